/*
 * Checks DecimalTextToUnsigned, which skips leading spaces and a plus sign and reads digits up to
 * the first non-digit ("12ab" gives 12). No digits or a minus sign gives 0, and anything above
 * 4294967295 clamps to it: "4294967296" gives 4294967295, not 0.
 */
#include "shell/DdxTextUnsigned.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace corvane {
namespace ddx_text_unsigned_test {
namespace {

TEST(DdxTextUnsigned, TheTextsLeadingDigitsAreTheNumberAndNothingIsRefused)
{
    const struct {
        const char* text;
        std::uint32_t value;
    } cases[] = {
        {"", 0},
        {"80", 80},
        {"  4660", 4660},
        {"+12", 12},
        {"65536", 65536},
        {"12ab", 12},
        {"abc", 0},
        {"-5", 0},
        {"4294967295", 4294967295u},
        {"4294967296", 4294967295u},
        {"99999999999999999999999", 4294967295u},
    };
    // Quoting the text makes an empty or space-led case visible in a failure.
    for (const auto& c : cases)
        EXPECT_EQ(DecimalTextToUnsigned(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace ddx_text_unsigned_test
}  // namespace corvane
