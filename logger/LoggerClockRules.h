#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The rules of the logger clock dialog, apart from its window.

// Rule bits of a clock setting: bit 0 automatic daylight saving, bit 1
// Internet time synchronisation.
inline constexpr std::uint16_t kClockRuleDaylight = 0x1;
inline constexpr std::uint16_t kClockRuleInternetTime = 0x2;
constexpr std::uint16_t ClockRuleBits(bool internetTime, bool daylight)
{
    return static_cast<std::uint16_t>(
        (internetTime ? kClockRuleInternetTime : 0) | (daylight ? kClockRuleDaylight : 0));
}

// The most minutes a logger's offset may be set to, either side of UTC:
// 23 hours 59 minutes.
inline constexpr std::int32_t kMaxOffsetMinutes = 23 * 60 + 59;

// The offset text of minutes west of UTC, east positive: whole hours as
// the hours alone (300 gives "-5", -60 "+1", 0 "+0"), any other offset
// with its minutes (-330 gives "+5:30", 210 "-3:30", 30 "-0:30").
std::string FormatOffsetText(std::int32_t minutesWest);

// The offset field's text of minutes west of UTC: whole hours as the
// hours east alone (-300 gives "5", 180 "-3", 0 "0"), any other offset as
// the offset text (-330 gives "+5:30", 210 "-3:30").
std::string FormatOffsetField(std::int32_t minutesWest);

// A clock time as the dialog shows it: "Mon Jan 05 2026  09:30:00", the
// calendar fields of the value taken as UTC.
std::string FormatClockText(std::int64_t seconds);

// What the offset field's text means.
struct OffsetEntry {
    enum class Kind {
        Waiting,  // not an offset yet, but typing on can make it one
        Refused,  // it can no longer become an offset: the offset box
        Offset,   // the offset of minutesWest
    };
    Kind kind = Kind::Waiting;
    std::int32_t minutesWest = 0;
};
// The field's text (its first 63 characters count), blanks around it
// aside: an optional sign, whole hours, and optionally ':' and two-digit
// minutes from 00 to 59, within -23:59..+23:59 east of UTC. The sign
// applies to the hours and the minutes together ("-3:30" is 210 minutes
// west). A beginning of that form ("", "-", "5:", "5:3") is waited on;
// anything else ("5:7x", "5:6", "24", "1a") is refused.
OffsetEntry ReadOffsetEntry(std::string_view text);

// The offset field's text at an update, when the dialog showed the
// logger's own offset (heldMinutesWest) there: a text that still shows it
// (blanks around it aside) is that offset, taken as the logger holds it
// even beyond -23:59..+23:59; any other text is read as ReadOffsetEntry.
OffsetEntry ReadOffsetField(std::string_view text, std::int32_t heldMinutesWest);

// The PC's time-zone offset at a time, in minutes west of UTC, as the C
// library's local time gives it (TZ).
std::int32_t PcZoneOffsetMinutesWest(std::int64_t seconds);

// The clock settings an update of the logger's clock sends with the time:
// the offset, the two rule bits and the time server's name (UTF-8; empty
// on a logger without a network interface).
struct ClockSettings {
    std::int32_t offsetMinutesWest = 0;
    bool daylight = false;
    bool internetTime = false;
    std::string serverName;
};

// What an update sends, decided setting by setting, so that it does not
// put back what another program changed on the logger since the dialog
// read it.
struct ClockUpdatePlan {
    ClockSettings send;
    // The server name was changed in the dialog: it is written.
    bool writeServer = false;
    // The settings changed in the dialog that the logger changed too since
    // the dialog read it, as the dialog labels them; they go as chosen.
    std::vector<std::string_view> overwritten;
};
// asRead: the logger's settings as the dialog first read them; chosen: the
// dialog's at the update; now: the logger's as read again at the update.
// A setting counts as changed in the dialog when chosen differs from
// asRead; it goes as chosen, any other as now.
ClockUpdatePlan PlanClockUpdate(const ClockSettings& asRead, const ClockSettings& chosen, const ClockSettings& now);

// The box that names the settings an update sent over another program's
// change.
std::string OverwrittenClockSettingsText(std::span<const std::string_view> names);

// The update button's caption.
std::string_view UpdateButtonText(bool internetTime);

}  // namespace corvane
