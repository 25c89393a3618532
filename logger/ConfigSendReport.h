#pragma once

#include "logger/ConfigItemFields.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

class ConfigImage;

// How a send of the configuration items ended before the last item.
enum class ConfigSendEnd {
    LinkLost,    // the link went while an item was under way
    TimedOut,    // no reply came for the item under way
    ErrorReply,  // the logger refused the item under way
    NotSent,     // the library would not send the item
};

// Where the send stopped: the item under way then, and for an error reply
// the logger's code and text (for NotSent the library's result in code).
struct ConfigSendCut {
    ConfigSendEnd end = ConfigSendEnd::TimedOut;
    std::uint8_t key = 0;
    int code = 0;
    std::string text;
};

// The settings changed since the read, by how far the send came with
// them. Items go in ascending key order, so an item before the one under
// way was acknowledged and an item after it was not sent.
struct ConfigSendGroups {
    std::vector<ConfigSettingName> written;
    // The item under way when no reply came: the logger may have taken it.
    std::vector<ConfigSettingName> maybeWritten;
    // The item under way that the logger refused.
    std::vector<ConfigSettingName> refused;
    std::vector<ConfigSettingName> notSent;
    // A changed port or address was or may have been written.
    bool linkSettingWritten = false;

    bool Empty() const { return written.empty() && maybeWritten.empty() && refused.empty() && notSent.empty(); }
};

// What the user is told when a send of the configuration ends early: which
// of the settings changed since the read the logger now holds, may hold or
// does not hold, by page and field. A setting is changed when its value in
// the image sent differs from the image as read (texts compared as texts,
// so what lies after a text's NUL does not count); a change in bytes that
// no named setting covers is named by its item.
class ConfigSendReport {
public:
    static ConfigSendGroups Group(const ConfigImage& held, const ConfigImage& sent, const ConfigSendCut& cut);
    // The box's text: why the send stopped, how much of the change the
    // logger holds (the whole of it, not reset, when nothing is left unsent,
    // refused or uncertain), the groups page by page, that a
    // changed port or address takes effect at the logger's next reset, and
    // how to see what the logger now holds.
    static std::string Text(const ConfigImage& held, const ConfigImage& sent, const ConfigSendCut& cut);

    // The box after a send that went over changes another program made
    // since the read to settings this window changed too: those settings,
    // page by page.
    static std::string OverwrittenText(const std::vector<ConfigSettingName>& names);
};

}  // namespace corvane
