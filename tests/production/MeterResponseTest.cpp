/*
 * Tests the bench meter helpers. MeterCommandBytes appends one line feed to a command.
 * FinishMeterResponse turns the bytes a read left in a buffer into NUL-ended text in place, or
 * writes "el problemo" and returns false. MeterReadingValue reads the leading number of a reply
 * and gives 0 when none can be read or it overflows.
 */
#include "production/MeterResponse.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>
#include <string>

namespace corvane::test {
namespace meter_response_test {
namespace {

TEST(MeterResponseTest, CommandsEndWithOneLineFeed)
{
    // Even an empty command gets its line feed, giving a single "\n".
    EXPECT_EQ(MeterCommandBytes("READ?"), std::string("READ?\n"));
    EXPECT_EQ(MeterCommandBytes("READ?").size(), 6u);
    EXPECT_EQ(MeterCommandBytes(""), "\n");
}

// A reply read into a buffer that has a guard byte on each side, so a write
// outside the buffer shows.
struct ResponseCase {
    // Names the case in the trace.
    const char* what;
    std::string received;  // the bytes the read put at the buffer's start
    // Empty stands for a read that reported no count at all.
    std::optional<long> count;
    // The library's status word; 0x2100 has the end and complete bits, and 0x8100 adds the error
    // bit.
    int status;
    // The buffer's length in bytes, at most 40 so both guard bytes fit in the 42-byte storage.
    std::size_t size;
    bool ok;
    std::string text;
};

// The last byte counted is always given up for the NUL. Sixteen bytes ending in '\n' leave 15
// characters, and 31 sevens in a 32-byte buffer leave 30. A count of 32 leaves no room and fails.
// The failure text is cut to the buffer, so 5 bytes hold "el p" and its NUL.
TEST(MeterResponseTest, TheTerminatorEndsTheTextAndEveryBadReadGivesElProblemo)
{
    const std::string reading = "+1.00050000E+04\n";
    const ResponseCase cases[] = {
        {"a whole reply", reading, 16, 0x2100, 32, true, "+1.00050000E+04"},
        {"one byte", "\n", 1, 0x2100, 32, true, ""},
        {"a reply one byte short of filling", std::string(31, '7'), 31, 0x2100, 32, true, std::string(30, '7')},
        {"a reply that fills the buffer", std::string(32, '7'), 32, 0x2100, 32, false, "el problemo"},
        {"a count beyond the buffer", std::string(32, '7'), 40, 0x2100, 32, false, "el problemo"},
        {"the error bit", reading, 16, 0x8100, 32, false, "el problemo"},
        {"no count", reading, std::nullopt, 0x2100, 32, false, "el problemo"},
        {"nothing received", "", 0, 0x2100, 32, false, "el problemo"},
        {"a negative count", "", -1, 0x2100, 32, false, "el problemo"},
        {"a failure in a small buffer", "", 0, 0x2100, 5, false, "el p"},
    };
    for (const ResponseCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Index 0 and the byte just past the buffer are guards. A buffer of 32 bytes spans indexes
        // 1 to 32, with the guard at 33.
        std::array<char, 42> storage;
        storage.fill('#');
        char* buffer = storage.data() + 1;
        // Filling with 'x' instead of NUL means any terminator found later was written by
        // FinishMeterResponse itself.
        std::memset(buffer, 'x', c.size);
        std::memcpy(buffer, c.received.data(), std::min(c.received.size(), c.size));
        EXPECT_EQ(FinishMeterResponse({buffer, c.size}, c.count, c.status), c.ok);
        // strnlen stops at the buffer's size, so a missing terminator cannot make the check read
        // past it.
        EXPECT_EQ(std::string(buffer, strnlen(buffer, c.size)), c.text);
        EXPECT_LT(strnlen(buffer, c.size), c.size) << "the text is not ended";
        EXPECT_EQ(storage[0], '#') << "a byte before the buffer was written";
        EXPECT_EQ(storage[1 + c.size], '#') << "a byte after the buffer was written";
    }
}

TEST(MeterResponseTest, ReadingsAreReadAsTheCLibraryReadsThemWhateverFollows)
{
    // Leading blanks are skipped and trailing letters ignored. "1e999" overflows, so it expects
    // 0.0 and not an infinity.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"+1.00050000E+04", 10005.0},
        {"-1.23450000E-03", -0.0012345},
        {"  \t+2.5xyz", 2.5},
        {"42", 42.0},
        {".5", 0.5},
        {"el problemo", 0.0},
        {"", 0.0},
        {"+-1", 0.0},
        {"-", 0.0},
        {"1e999", 0.0},
    };
    // The span's length includes the NUL, the way a filled reply buffer looks.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(MeterReadingValue(std::span<const char>(c.text, std::strlen(c.text) + 1)), c.value) << c.text;
    // The text ends at the first NUL, or else at the buffer's end.
    const char cut[] = {'1', '2', '\0', '3'};
    // The span covers all four bytes, but the reading stops at the NUL, so the 3 after it is not
    // read.
    EXPECT_DOUBLE_EQ(MeterReadingValue(cut), 12.0);
    const char whole[] = {'1', '2', '3'};
    // A span of two bytes with no NUL stops at its own end and never reaches the '3'.
    EXPECT_DOUBLE_EQ(MeterReadingValue(std::span<const char>(whole, 2)), 12.0);
}

}  // namespace
}  // namespace meter_response_test
}  // namespace corvane::test
