/*
 * Turns a send that stopped early into the message the user sees. Group sorts each setting that
 * differs between held and sent by where its key stands against the cut key. Text joins the reason
 * for the stop, a summary, those groups page by page and a closing hint. OverwrittenText reuses
 * the same page formatting.
 */
#include "logger/ConfigSendReport.h"

#include "logger/ConfigImage.h"

#include <cstdio>
#include <string_view>

namespace corvane {

namespace {

std::string Reason(const ConfigSendCut& cut)
{
    switch (cut.end) {
    case ConfigSendEnd::LinkLost: return "The link to the logger was lost while the configuration was being sent.";
    case ConfigSendEnd::TimedOut: return "The logger did not answer in time while the configuration was being sent.";
    case ConfigSendEnd::ErrorReply: {
        char code[16] = {};
        // The code is masked to 16 bits and printed as four uppercase hex digits, e.g. a code of
        // 0x1A2 shows as 01A2.
        std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(cut.code & 0xFFFF));
        return "The logger refused a configuration item (error " + std::string(code) + ": " + cut.text
            + "), and the send stopped there.";
    }
    case ConfigSendEnd::NotSent:
        return "A configuration item could not be sent (error " + std::to_string(cut.code)
            + "), and the send stopped there.";
    }
    return {};
}

// One line per page, in the sheet's order, each naming its settings.
void AppendByPage(std::string& text, const std::vector<ConfigSettingName>& names)
{
    // Lines follow the sheet's page order, not the order of names; a name whose page is not in
    // PageOrder is never printed.
    for (const std::string_view page : ConfigItemFields::PageOrder()) {
        std::string line;
        for (const ConfigSettingName& name : names) {
            if (name.page != page)
                continue;
            // The first setting of a page opens a new indented line with the page name, and later
            // ones are joined by commas, e.g. "Page: A, B"; a page with no names adds nothing.
            line += line.empty() ? "\n    " + std::string(page) + ": " : std::string(", ");
            line += name.field;
        }
        text += line;
    }
}

void AppendGroup(std::string& text, std::string_view head, const std::vector<ConfigSettingName>& names)
{
    text += "\n";
    text += head;
    if (names.empty()) {
        // An empty group still prints its heading followed by none, so every heading shown has a
        // body.
        text += "\n    none";
        return;
    }
    AppendByPage(text, names);
}

// Appends the settings of the key whose values differ between the images.
void AppendChanges(
    std::vector<ConfigSettingName>& names, const ConfigImage& before, const ConfigImage& after, std::uint8_t key)
{
    for (const ConfigItemField& field : ConfigItemFields::OfKey(key))
        if (field.Differs(before, after))
            names.push_back(field.Name());
    // A change in bytes that no listed field covers is named by its item, so it is reported even
    // when every field matches.
    if (ConfigItemFields::UncoveredChange(before, after, key))
        names.push_back(ConfigItemFields::ItemName(key));
}

}  // namespace

ConfigSendGroups ConfigSendReport::Group(const ConfigImage& held, const ConfigImage& sent, const ConfigSendCut& cut)
{
    ConfigSendGroups groups;
    const auto groupOf = [&](std::uint8_t key) -> std::vector<ConfigSettingName>* {
        // Keys go in ascending order, so keys below the cut were acknowledged and keys above it
        // never went; e.g. after a time-out at key 42, key 7 is written, 42 may be written and 92
        // is not sent.
        if (key < cut.key)
            return &groups.written;
        if (key > cut.key)
            return &groups.notSent;
        switch (cut.end) {
        case ConfigSendEnd::LinkLost:
        case ConfigSendEnd::TimedOut: return &groups.maybeWritten;
        case ConfigSendEnd::ErrorReply: return &groups.refused;
        case ConfigSendEnd::NotSent: return &groups.notSent;
        }
        return &groups.notSent;
    };
    for (const ConfigKeyField& field : ConfigImage::KeyTable()) {
        std::vector<ConfigSettingName>* group = groupOf(field.key);
        // Only the written and maybe-written groups can have reached the logger, so only they can
        // set the link flag.
        const bool reached = group == &groups.written || group == &groups.maybeWritten;
        for (const ConfigItemField& setting : ConfigItemFields::OfKey(field.key))
            if (setting.Differs(held, sent))
                groups.linkSettingWritten = groups.linkSettingWritten || (setting.link && reached);
        AppendChanges(*group, held, sent, field.key);
    }
    return groups;
}

std::string ConfigSendReport::Text(const ConfigImage& held, const ConfigImage& sent, const ConfigSendCut& cut)
{
    const ConfigSendGroups groups = Group(held, sent, cut);
    std::string text = Reason(cut);
    // Empty means held and sent agree on every key, so the reason is followed only by the
    // reassurance and the closing hint.
    if (groups.Empty()) {
        text += "\n\nNo setting was changed, so the logger holds its configuration as before.";
    } else {
        // The send stopped after the last changed item: every change is in
        // the logger, but the reset that ends a full send did not follow.
        if (!groups.written.empty() && groups.maybeWritten.empty() && groups.refused.empty() && groups.notSent.empty())
            text += " The logger holds the whole change, but it was not reset.";
        else if (!groups.written.empty())
            text += " The logger holds part of the change.";
        else if (!groups.maybeWritten.empty())
            text += " The logger may hold part of the change.";
        else
            text += " The logger holds none of the change.";
        text += "\n\nOf the settings changed:";
        AppendGroup(text, "Written to the logger:", groups.written);
        // The maybe-written and refused groups appear only for the endings that can fill them; the
        // written and not-sent groups always appear.
        if (cut.end == ConfigSendEnd::LinkLost || cut.end == ConfigSendEnd::TimedOut)
            AppendGroup(text, "May have been written (no reply came):", groups.maybeWritten);
        if (cut.end == ConfigSendEnd::ErrorReply)
            AppendGroup(text, "Refused by the logger:", groups.refused);
        AppendGroup(text, "Not sent:", groups.notSent);
        if (groups.linkSettingWritten)
            text += "\n\nA changed port or address takes effect at the logger's next reset.";
    }
    text += "\n\nClose this dialog and, once connected to the logger, open Logger Configuration again to see what "
            "the logger now holds.";
    return text;
}

std::string ConfigSendReport::OverwrittenText(const std::vector<ConfigSettingName>& names)
{
    std::string text = "After this window read the logger, another program changed these settings, and this window "
                       "changed them too. The logger now holds them as this window sent them:";
    AppendByPage(text, names);
    return text;
}

}  // namespace corvane
