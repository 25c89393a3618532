/*
 * Formats and parses the clock dialog's offset and time texts, and decides what a clock update
 * sends. Offsets are held as minutes west of UTC and shown east-positive. ReadOffsetField first
 * compares the field with FormatOffsetField of the logger's held offset, and only then falls back
 * to ReadOffsetEntry. PlanClockUpdate merges three ClockSettings snapshots setting by setting, and
 * OverwrittenClockSettingsText lists the names it collects.
 */
#include "logger/LoggerClockRules.h"

#include "base/CivilTime.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <ctime>

namespace corvane {

namespace {

constexpr std::size_t kOffsetTextLimit = 63;
constexpr std::array<std::string_view, 7> kDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonthNames
    = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string FormatOffsetText(std::int32_t minutesWest)
{
    // East of UTC is positive in the text; zero shows as "+0".
    const char sign = minutesWest <= 0 ? '+' : '-';
    // Widened to 64 bits so that negating the most negative int32 cannot overflow.
    const std::int64_t minutes = minutesWest < 0 ? -static_cast<std::int64_t>(minutesWest) : minutesWest;
    char text[32];
    // For example, 90 minutes west gives sign '-' and 90 % 60 = 30, so the text is "-1:30".
    if (minutes % 60 == 0)
        std::snprintf(text, sizeof text, "%c%lld", sign, static_cast<long long>(minutes / 60));
    else
        std::snprintf(text, sizeof text, "%c%lld:%02lld", sign, static_cast<long long>(minutes / 60),
            static_cast<long long>(minutes % 60));
    return text;
}

std::string FormatOffsetField(std::int32_t minutesWest)
{
    // For whole hours there is no plus sign: -(-300)/60 = 5 gives "5", where FormatOffsetText
    // gives "+5".
    if (minutesWest % 60 != 0)
        return FormatOffsetText(minutesWest);
    return std::to_string(-static_cast<std::int64_t>(minutesWest) / 60);
}

std::string FormatClockText(std::int64_t seconds)
{
    const CivilTime civil = BreakDownUtc(seconds);
    char text[50];
    // %.3s prints at most three characters of each name; the tables start at Sunday for weekday 0
    // and at January for month 1.
    std::snprintf(text, sizeof text, "%.3s %.3s %02d %04d  %02d:%02d:%02d",
        kDayNames[static_cast<std::size_t>(civil.weekday % 7)].data(),
        kMonthNames[static_cast<std::size_t>((civil.month - 1) % 12)].data(), civil.day, civil.year, civil.hour,
        civil.minute, civil.second);
    return text;
}

OffsetEntry ReadOffsetEntry(std::string_view text)
{
    constexpr OffsetEntry kWaiting{OffsetEntry::Kind::Waiting, 0};
    constexpr OffsetEntry kRefused{OffsetEntry::Kind::Refused, 0};
    // The text is cut to 63 characters first, and the blanks are trimmed afterwards.
    text = text.substr(0, kOffsetTextLimit);
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    bool west = false;
    // A '-' means west. The sign is removed before the digits are read, so "-" alone leaves empty
    // text and waits.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        west = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return kWaiting;
    // Any number of hours beyond the range is refused, however many digits
    // it has.
    std::int32_t hours = 0;
    std::size_t at = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
        hours = hours * 10 + (text[at] - '0');
        // The check runs after each digit, so "0024" still reaches 24 hours, and 1440 > 1439
        // refuses it; a long run of digits stops here before it can overflow.
        if (hours * 60 > kMaxOffsetMinutes)
            return kRefused;
    }
    // No digit after the optional sign, as in "+:30" or "a", is refused.
    if (at == 0)
        return kRefused;
    std::int32_t minutes = 0;
    if (at < text.size()) {
        if (text[at] != ':')
            return kRefused;
        const std::string_view rest = text.substr(at + 1);
        // Minutes are two digits, 00 to 59: a first digit above 5 can
        // never become them.
        if (!rest.empty() && (!IsDigit(rest[0]) || rest[0] > '5'))
            return kRefused;
        if (rest.size() > 1 && !IsDigit(rest[1]))
            return kRefused;
        if (rest.size() > 2)
            return kRefused;
        // Zero or one minute digit waits ("5:", "5:3"); the minutes are combined only when both
        // digits are there.
        if (rest.size() < 2)
            return kWaiting;
        minutes = (rest[0] - '0') * 10 + (rest[1] - '0');
    }
    // The largest possible value is 23*60+59 = 1439. For "-3:30", east is 210 and west is true, so
    // the result is 210 minutes west.
    const std::int32_t east = hours * 60 + minutes;
    return {OffsetEntry::Kind::Offset, west ? east : -east};
}

OffsetEntry ReadOffsetField(std::string_view text, std::int32_t heldMinutesWest)
{
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::string_view trimmed = text;
    while (!trimmed.empty() && blank(trimmed.front()))
        trimmed.remove_prefix(1);
    while (!trimmed.empty() && blank(trimmed.back()))
        trimmed.remove_suffix(1);
    // The trimmed text is compared with the same formatting that filled the field, so an untouched
    // field returns the held value exactly, even one ReadOffsetEntry would refuse. The untrimmed
    // text goes on because ReadOffsetEntry trims it itself.
    if (trimmed == FormatOffsetField(heldMinutesWest))
        return {OffsetEntry::Kind::Offset, heldMinutesWest};
    return ReadOffsetEntry(text);
}

std::int32_t PcZoneOffsetMinutesWest(std::int64_t seconds)
{
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (::localtime_r(&time, &local) == nullptr)
        return 0;
    // tm_gmtoff is seconds east, so negating it and dividing by 60 gives minutes west: 3600 east
    // gives -60. A failed localtime_r gives 0.
    return static_cast<std::int32_t>(-local.tm_gmtoff / 60);
}

ClockUpdatePlan PlanClockUpdate(const ClockSettings& asRead, const ClockSettings& chosen, const ClockSettings& now)
{
    ClockUpdatePlan plan;
    // Each setting goes as chosen when the dialog changed it, else as the
    // logger holds it now; a change on both sides is named.
    const auto decide = [&plan](const auto& read, const auto& mine, const auto& held, std::string_view name) {
        // The dialog left this setting alone, so the logger's current value goes, and another
        // program's change is kept.
        if (mine == read)
            return held;
        // Both sides changed it: the dialog's value wins and the setting's name is recorded.
        if (held != read)
            plan.overwritten.push_back(name);
        return mine;
    };
    plan.send.offsetMinutesWest
        = decide(asRead.offsetMinutesWest, chosen.offsetMinutesWest, now.offsetMinutesWest, "UTC offset");
    plan.send.daylight = decide(asRead.daylight, chosen.daylight, now.daylight, "Enable automatic DST adjustment");
    plan.send.internetTime
        = decide(asRead.internetTime, chosen.internetTime, now.internetTime, "Enable Internet time synchronization");
    plan.send.serverName = decide(asRead.serverName, chosen.serverName, now.serverName, "Network Time Server");
    // The comparison is with asRead, not with what is sent, so a name that only another program
    // changed is not written.
    plan.writeServer = chosen.serverName != asRead.serverName;
    return plan;
}

std::string OverwrittenClockSettingsText(std::span<const std::string_view> names)
{
    std::string text = "After this window read the logger, another program changed these clock settings, and this "
                       "window changed the same settings. The logger now holds them as this window sent them:";
    for (const std::string_view name : names) {
        text += "\n    ";
        text += name;
    }
    return text;
}

std::string_view UpdateButtonText(bool internetTime)
{
    return internetTime ? "Update logger clock\nsettings" : "Update logger clock\nand time settings";
}

}  // namespace corvane
