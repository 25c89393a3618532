/*
 * Tests how ConfigSendReport judges a send that stopped part way. Each case compares the image as
 * read ("held") with the image sent, and takes a ConfigSendCut that gives how the send ended, the
 * item key it stopped at, an error code and the error's text. Group sorts the changed settings by
 * key against the cut. Keys before the cut are written. At the cut, a lost link or time-out gives
 * maybe written, an error reply gives refused and NotSent gives not sent. Keys after it are not
 * sent. Text turns the same groups into the words of the dialog.
 */
#include "logger/ConfigSendReport.h"

#include "logger/ConfigImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::test {
namespace config_send_report_test {
namespace {

using Names = std::vector<ConfigSettingName>;

// Each name is a page and a field label; these four are what the report lists for items 7, 16, 17
// and 92, the items ChangePortIdNameAndBattery changes.
const ConfigSettingName kHttpPort{"Email / FTP / MQTT / Comm", "Via Browser (HTTP) port"};
const ConfigSettingName kUnitId{"System", "Unit ID"};
const ConfigSettingName kUnitName{"System", "Unit Name"};
const ConfigSettingName kBatteryLow{"System", "Battery threshold LOW"};

// What a user changes on the System and Communications pages.
void ChangePortIdNameAndBattery(ConfigImage& image)
{
    // Arguments are the item key, the offset within the item, then the value, so this is item 7's
    // first word.
    image.SetU16(7, 0, 8080);
    image.SetText(16, 0, 22, "PUMP-7");
    image.SetText(17, 0, 22, "Pump house");
    // The first float of item 92, which the report names Battery threshold LOW.
    image.SetF32(92, 0, 3.4f);
}

// Settings are grouped by how far the send came with their item: before
// the item under way written, the item under way by how it ended, after it
// not sent; only what changed since the read is named.
TEST(ConfigSendReportTest, GroupsTheChangedSettingsByHowFarTheSendCame)
{
    // The four lists are the expected groups in the order Group fills them; linkSettingWritten is
    // true in these cases only when a port or address setting is written or may have been.
    struct Case {
        const char* what;
        // Most cases change only the sent image; the text case also needs the held one.
        std::function<void(ConfigImage& held, ConfigImage& sent)> edit;
        ConfigSendCut cut;
        Names written;
        Names maybeWritten;
        Names refused;
        Names notSent;
        bool linkSettingWritten;
    };
    const Case cases[] = {
        {"the link lost at the unit ID", [](ConfigImage&, ConfigImage& sent) { ChangePortIdNameAndBattery(sent); },
            {ConfigSendEnd::LinkLost, 16, 0, {}}, {kHttpPort}, {kUnitId}, {}, {kUnitName, kBatteryLow}, true},
        {"a time-out at the port", [](ConfigImage&, ConfigImage& sent) { ChangePortIdNameAndBattery(sent); },
            {ConfigSendEnd::TimedOut, 7, 0, {}}, {}, {kHttpPort}, {}, {kUnitId, kUnitName, kBatteryLow}, true},
        {"the unit name refused", [](ConfigImage&, ConfigImage& sent) { ChangePortIdNameAndBattery(sent); },
            {ConfigSendEnd::ErrorReply, 17, 0x4104, "too long"}, {kHttpPort, kUnitId}, {}, {kUnitName}, {kBatteryLow},
            true},
        {"the first item not sent", [](ConfigImage&, ConfigImage& sent) { ChangePortIdNameAndBattery(sent); },
            {ConfigSendEnd::NotSent, 1, -1, {}}, {}, {}, {}, {kHttpPort, kUnitId, kUnitName, kBatteryLow}, false},
        {"a text written again is no change, whatever followed its NUL",
            [](ConfigImage& held, ConfigImage& sent) {
                // A text of "Pump", its NUL, then bytes left behind it, stored raw in both images
                // so the two start equal.
                const std::vector<std::uint8_t> read{'P', 'u', 'm', 'p', 0, 'x', 'y'};
                (void)held.StoreValue(17, read);
                (void)sent.StoreValue(17, read);
                // Writing the same text again may change the bytes after the NUL, yet no setting
                // is named, so the comparison stops at the NUL.
                sent.SetText(17, 0, 22, "Pump");
            },
            {ConfigSendEnd::LinkLost, 1, 0, {}}, {}, {}, {}, {}, false},
        {"Modbus bits and port",
            [](ConfigImage&, ConfigImage& sent) {
                // Sets bit 0x1000 of the word at offset 100 of item 42, named Modbus TCP Server,
                // while offset 2 is the Logger TCP Port; item 42 lies before the cut at 64, so
                // both are written.
                sent.SetU16(42, 100, static_cast<std::uint16_t>(sent.U16(42, 100) | 0x1000));
                sent.SetU16(42, 2, 1502);
            },
            {ConfigSendEnd::TimedOut, 64, 0, {}}, {{"Modbus", "Logger TCP Port"}, {"Modbus", "Modbus TCP Server"}}, {},
            {}, {}, true},
        {"an item no setting names", [](ConfigImage&, ConfigImage& sent) { sent.SetU32(41, 0, 7); },
            {ConfigSendEnd::TimedOut, 41, 0, {}}, {}, {{"Other items", "configuration item 41"}}, {}, {}, false},
        {"a new address not yet sent needs no word of the reset",
            [](ConfigImage&, ConfigImage& sent) { sent.SetU32(64, 0, 0x3201A8C0); },
            {ConfigSendEnd::TimedOut, 22, 0, {}}, {}, {}, {}, {{"Network", "IP address"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigImage held;
        ConfigImage sent;
        c.edit(held, sent);
        // Both images start as fresh defaults, so only the edits of the case count as changes.
        const ConfigSendGroups groups = ConfigSendReport::Group(held, sent, c.cut);
        EXPECT_EQ(groups.written, c.written);
        EXPECT_EQ(groups.maybeWritten, c.maybeWritten);
        EXPECT_EQ(groups.refused, c.refused);
        EXPECT_EQ(groups.notSent, c.notSent);
        EXPECT_EQ(groups.linkSettingWritten, c.linkSettingWritten);
    }
}

// Settings of one page share a line, joined by commas; here Written to the logger appears even
// when empty, as "none", while an empty refused or maybe-written group has no heading.
TEST(ConfigSendReportTest, TheBoxNamesEachGroupByPageAndSaysHowToSeeWhatTheLoggerHolds)
{
    ConfigImage held;
    ConfigImage sent;
    ChangePortIdNameAndBattery(sent);
    EXPECT_EQ(ConfigSendReport::Text(held, sent, {ConfigSendEnd::LinkLost, 16, 0, {}}),
        "The link to the logger was lost while the configuration was being sent. The logger holds part of the "
        "change.\n\n"
        "Of the settings changed:\n"
        "Written to the logger:\n"
        "    Email / FTP / MQTT / Comm: Via Browser (HTTP) port\n"
        "May have been written (no reply came):\n"
        "    System: Unit ID\n"
        "Not sent:\n"
        "    System: Unit Name, Battery threshold LOW\n\n"
        "A changed port or address takes effect at the logger's next reset.\n\n"
        "Close this dialog and, once connected to the logger, open Logger Configuration again to see what the "
        "logger now holds.");

    // The code 0x4104 is printed as its hex digits, 4104, beside the reply's text; the HTTP port
    // is the first changed item, so its refusal leaves none of the change and no reset sentence.
    EXPECT_EQ(ConfigSendReport::Text(held, sent, {ConfigSendEnd::ErrorReply, 7, 0x4104, "Item too long"}),
        "The logger refused a configuration item (error 4104: Item too long), and the send stopped there. The "
        "logger holds none of the change.\n\n"
        "Of the settings changed:\n"
        "Written to the logger:\n"
        "    none\n"
        "Refused by the logger:\n"
        "    Email / FTP / MQTT / Comm: Via Browser (HTTP) port\n"
        "Not sent:\n"
        "    System: Unit ID, Unit Name, Battery threshold LOW\n\n"
        "Close this dialog and, once connected to the logger, open Logger Configuration again to see what the "
        "logger now holds.");

    // With the same image on both sides nothing changed, so the list and the reset sentence give
    // way to a single sentence.
    EXPECT_EQ(ConfigSendReport::Text(held, held, {ConfigSendEnd::TimedOut, 42, 0, {}}),
        "The logger did not answer in time while the configuration was being sent.\n\n"
        "No setting was changed, so the logger holds its configuration as before.\n\n"
        "Close this dialog and, once connected to the logger, open Logger Configuration again to see what the "
        "logger now holds.");
}

// The words after the reason follow the list: a send cut after the last
// changed item leaves the whole change in the logger, only not reset.
TEST(ConfigSendReportTest, TheWordsAfterTheReasonFollowTheList)
{
    // The four endings of the opening; which one appears depends on where the cut falls among the
    // changed keys 7, 16, 17 and 92.
    constexpr std::string_view whole = " The logger holds the whole change, but it was not reset.";
    constexpr std::string_view part = " The logger holds part of the change.";
    constexpr std::string_view maybe = " The logger may hold part of the change.";
    constexpr std::string_view none = " The logger holds none of the change.";
    // A cut past 92 gives the whole change, even an error at 100. Any end at 92 gives part, since
    // 7, 16 and 17 went before it. A lost link at 7 gives maybe, and a refusal at 7 gives none.
    const struct {
        const char* what;
        ConfigSendCut cut;
        std::string_view words;
    } cases[] = {
        {"the link lost after the last changed item", {ConfigSendEnd::LinkLost, 93, 0, {}}, whole},
        {"no reply after the last changed item", {ConfigSendEnd::TimedOut, 120, 0, {}}, whole},
        {"a later item refused", {ConfigSendEnd::ErrorReply, 100, 0x4104, "bad"}, whole},
        {"the link lost at the last changed item", {ConfigSendEnd::LinkLost, 92, 0, {}}, part},
        {"the last changed item refused", {ConfigSendEnd::ErrorReply, 92, 0x4104, "bad"}, part},
        {"the last changed item not sent", {ConfigSendEnd::NotSent, 92, -1, {}}, part},
        {"the link lost at the first changed item", {ConfigSendEnd::LinkLost, 7, 0, {}}, maybe},
        {"the first changed item refused", {ConfigSendEnd::ErrorReply, 7, 0x4104, "bad"}, none},
    };
    ConfigImage held;
    ConfigImage sent;
    ChangePortIdNameAndBattery(sent);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = ConfigSendReport::Text(held, sent, c.cut);
        // The opening is everything up to the first blank line; find returning npos keeps the
        // whole text.
        const std::string_view opening = std::string_view(text).substr(0, text.find("\n\n"));
        EXPECT_TRUE(opening.ends_with(c.words)) << opening;
    }
}

}  // namespace
}  // namespace config_send_report_test
}  // namespace corvane::test
