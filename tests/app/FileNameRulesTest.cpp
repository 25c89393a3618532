/*
 * Checks CheckNetVersionCompatibility, which compares two net versions with the firmware and
 * program versions and returns a warning text only when they do not fit together.
 */
#include "app/FileNameRules.h"

#include <gtest/gtest.h>

namespace corvane {
namespace file_name_rules_test {
namespace {

TEST(FileNameRulesTest, VersionsMustShareMajorAndMinor)
{
    constexpr std::uint32_t k1200 = 0x01020000;
    struct Case {
        std::uint32_t firmware;
        std::uint32_t program;
        std::uint32_t netFirst;
        std::uint32_t netSecond;
        bool warns;
    };
    // Only the upper 16 bits decide these cases: the first differs only below them and gives no
    // warning, while each of the others changes an upper byte of one value and warns.
    const Case cases[] = {
        {k1200, 0x0102FFFF, 0x01020001, 0x01020300, false},
        {k1200, 0x0102FFFF, 0x01030000, 0x01020300, true},
        {k1200, 0x0102FFFF, 0x01020001, 0x02020300, true},
        {k1200, 0x01030000, 0x01020001, 0x01030000, true},
    };
    for (const Case& c : cases) {
        const auto warning = CheckNetVersionCompatibility(c.netFirst, c.netSecond, c.firmware, c.program);
        EXPECT_EQ(warning.has_value(), c.warns);
    }
    // With no firmware version and a zero second net version there is no warning, even though the
    // upper bytes differ from the program's.
    EXPECT_FALSE(CheckNetVersionCompatibility(0x09090000, 0, std::nullopt, k1200));
    const auto text = CheckNetVersionCompatibility(0x01030000, k1200, k1200, k1200);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->substr(0, 67), "This Program Net may be incompatible with the current version of  C");
    EXPECT_TRUE(text->ends_with("\n\nView the Global Icon dialog for version details."));
}

}  // namespace
}  // namespace file_name_rules_test
}  // namespace corvane
