/*
 * Tests the logger clock page's rules. Offsets are held as minutes west of UTC and shown as hours
 * east, so 300 minutes west reads "-5". ReadOffsetEntry parses typed text as an offset, as text
 * still waiting on more typing, or as refused. FormatOffsetField writes text it reads back.
 * ReadOffsetField also takes the logger's own offset beyond the range when the field still shows
 * it.
 */
#include "logger/LoggerClockRules.h"

#include "PinnedTimeZone.h"

#include <gtest/gtest.h>

namespace corvane {
namespace logger_clock_rules_test {
namespace {

// Every text carries a sign; minutes appear only when the offset is not whole hours, always with
// two digits.
TEST(LoggerClockRulesTest, OffsetTextsShowWholeHoursAloneAndAnyOtherOffsetWithItsMinutesEastPositive)
{
    const struct {
        std::int32_t minutesWest;
        const char* text;
    } cases[] = {
        {300, "-5"},
        {-60, "+1"},
        {0, "+0"},
        {1380, "-23"},
        {-1380, "+23"},
        {-330, "+5:30"},  // India
        {-345, "+5:45"},  // Nepal
        {210, "-3:30"},   // Newfoundland
        {30, "-0:30"},
        {-30, "+0:30"},
        {59, "-0:59"},
        {-1439, "+23:59"},
        {-32768, "+546:08"},  // the least the state block's field holds
    };
    // -32768 is 32768 minutes east: 546 × 60 = 32760, leaving 8, shown as +546:08.
    for (const auto& c : cases)
        EXPECT_EQ(FormatOffsetText(c.minutesWest), c.text) << c.minutesWest;
}

// Hours run from -23 to 23 and minutes from 00 to 59. Spaces are trimmed only at the ends, and
// text that could still become an offset waits instead of being refused.
TEST(LoggerClockRulesTest, OffsetFieldTextsAreReadInHoursAndMinutesWaitingOnWhatTypingOnCanComplete)
{
    using Kind = OffsetEntry::Kind;
    const struct {
        const char* text;
        Kind kind;
        std::int32_t minutesWest;
    } cases[] = {
        {"+1", Kind::Offset, -60},
        {"-5", Kind::Offset, 300},
        {" 7 ", Kind::Offset, -420},
        {"0", Kind::Offset, 0},
        {"23", Kind::Offset, -1380},
        {"-23", Kind::Offset, 1380},
        {"+5:30", Kind::Offset, -330},
        {"5:30", Kind::Offset, -330},
        {"-3:30", Kind::Offset, 210},  // the sign takes the minutes along
        {"-0:30", Kind::Offset, 30},
        {"5:45", Kind::Offset, -345},
        {"05:00", Kind::Offset, -300},
        {"23:59", Kind::Offset, -1439},
        {"-23:59", Kind::Offset, 1439},
        {"+", Kind::Waiting, 0},  // a lone sign is waited on
        {"-", Kind::Waiting, 0},
        {"", Kind::Waiting, 0},
        {"5:", Kind::Waiting, 0},  // minutes still to come
        {"5:3", Kind::Waiting, 0},
        {"-3:", Kind::Waiting, 0},
        {"24", Kind::Refused, 0},
        {"-24", Kind::Refused, 0},
        {"99999999999999999999", Kind::Refused, 0},
        {"5:60", Kind::Refused, 0},
        {"5:6", Kind::Refused, 0},  // no two digits from here are minutes
        {"5:7x", Kind::Refused, 0},
        {"5:3x", Kind::Refused, 0},
        {"5:305", Kind::Refused, 0},
        {"5::", Kind::Refused, 0},
        {"+:30", Kind::Refused, 0},
        {"+1a", Kind::Refused, 0},
        {"1a", Kind::Refused, 0},
        {"a1", Kind::Refused, 0},
        {"- 1", Kind::Refused, 0},
        {"5.5", Kind::Refused, 0},
    };
    for (const auto& c : cases) {
        const OffsetEntry entry = ReadOffsetEntry(c.text);
        EXPECT_EQ(entry.kind, c.kind) << c.text;
        EXPECT_EQ(entry.minutesWest, c.minutesWest) << c.text;
    }
    // Only the first 63 characters count.
    EXPECT_EQ(ReadOffsetEntry("+" + std::string(62, '1') + "x").kind, Kind::Refused);
    // "+" with 61 zeros and a 2 reads as +2 within the 63 characters, so the x past them is
    // ignored.
    EXPECT_EQ(ReadOffsetEntry("+" + std::string(61, '0') + "2x").kind, Kind::Offset);
}

// Whole hours drop the plus sign; each text reads back to the minutes it came from.
TEST(LoggerClockRulesTest, TheOffsetFieldShowsWholeHoursAloneAndAnyOtherOffsetAsItIsReadBack)
{
    const struct {
        std::int32_t minutesWest;
        const char* text;
    } cases[] = {
        {-300, "5"},
        {180, "-3"},
        {0, "0"},
        {-1380, "23"},
        {-330, "+5:30"},
        {210, "-3:30"},
        {-345, "+5:45"},
        {30, "-0:30"},
        {-30, "+0:30"},
        {1439, "-23:59"},
    };
    for (const auto& c : cases) {
        const std::string text = FormatOffsetField(c.minutesWest);
        EXPECT_EQ(text, c.text) << c.minutesWest;
        const OffsetEntry back = ReadOffsetEntry(text);
        EXPECT_EQ(back.kind, OffsetEntry::Kind::Offset) << text;
        EXPECT_EQ(back.minutesWest, c.minutesWest) << text;
    }
}

// The logger holds an offset beyond -23:59..+23:59, set by another
// program: the field showing it untouched is that offset, as held; what
// the user types is read as typed and held to the range.
TEST(LoggerClockRulesTest, TheLoggersOwnOffsetLeftInTheFieldIsTakenAsHeld)
{
    using Kind = OffsetEntry::Kind;
    const struct {
        std::int32_t held;
        const char* text;
        Kind kind;
        std::int32_t minutesWest;
    } cases[] = {
        {1500, "-25", Kind::Offset, 1500},
        {1500, " -25 ", Kind::Offset, 1500},
        {-1800, "30", Kind::Offset, -1800},
        {-1530, "+25:30", Kind::Offset, -1530},
        {-32768, "+546:08", Kind::Offset, -32768},
        {1500, "-24", Kind::Refused, 0},
        {1500, "-26", Kind::Refused, 0},
        {1500, "-5", Kind::Offset, 300},
        {300, "-5", Kind::Offset, 300},
        {300, "+1", Kind::Offset, -60},
    };
    for (const auto& c : cases) {
        // Text that shows the held offset, trimmed, returns that offset even past 23:59. Any other
        // text is read as typed, so "-24" and "-26" are refused with 1500 held.
        const OffsetEntry entry = ReadOffsetField(c.text, c.held);
        EXPECT_EQ(entry.kind, c.kind) << c.held << " " << c.text;
        EXPECT_EQ(entry.minutesWest, c.minutesWest) << c.held << " " << c.text;
    }
}

TEST(LoggerClockRulesTest, ClockTextsRuleBitsAndButtonCaption)
{
    // Seconds since 1970, written with two spaces between date and time; 951782400 checks the leap
    // day.
    EXPECT_EQ(FormatClockText(1767605400), "Mon Jan 05 2026  09:30:00");
    EXPECT_EQ(FormatClockText(0), "Thu Jan 01 1970  00:00:00");
    EXPECT_EQ(FormatClockText(951782400), "Tue Feb 29 2000  00:00:00");
    // The first flag gives bit 1 and the second bit 0.
    EXPECT_EQ(ClockRuleBits(false, false), 0);
    EXPECT_EQ(ClockRuleBits(false, true), 1);
    EXPECT_EQ(ClockRuleBits(true, false), 2);
    EXPECT_EQ(ClockRuleBits(true, true), 3);
    EXPECT_EQ(UpdateButtonText(true), "Update logger clock\nsettings");
    EXPECT_EQ(UpdateButtonText(false), "Update logger clock\nand time settings");
}

TEST(LoggerClockRulesTest, ThePcZoneFollowsTheLocalTimeOfEachMoment)
{
    // The zone is pinned for this test's scope, so the January moment gets standard time and the
    // July moment summer time.
    const test::PinnedTimeZone zone(test::kCentralEurope);
    EXPECT_EQ(PcZoneOffsetMinutesWest(1767605400), -60);   // January
    EXPECT_EQ(PcZoneOffsetMinutesWest(1783326600), -120);  // July, summer time
}

}  // namespace
}  // namespace logger_clock_rules_test
}  // namespace corvane
