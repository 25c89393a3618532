/*
 * Checks that SerialNumberOfText reads the leading decimal number of a text, after blanks and an
 * optional sign, and gives 0 when there is none. Numbers beyond the 32-bit range are held to
 * INT32_MAX or INT32_MIN, however many digits they have.
 */
#include "production/SerialNumberEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane::test {
namespace serial_number_entry_test {
namespace {

TEST(SerialNumberEntryTest, TheLeadingDecimalNumberHeldToThe32BitRange)
{
    struct Case {
        std::string text;
        std::int32_t number;
    };
    // "0x1F" gives 0 because only decimal digits are read and the reading stops at the x. The
    // lowest value is written as -2147483647 - 1 because the literal 2147483648 does not fit an
    // int.
    const std::vector<Case> cases = {
        {"12345", 12345},
        {"000123", 123},
        {"  \t42", 42},
        {"+7", 7},
        {"-15", -15},
        {"12ab34", 12},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"0x1F", 0},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"999999999999", 2147483647},
        {"99999999999999999999999999", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-999999999999", -2147483647 - 1},
    };
    // The text is printed in quotes so empty and blank cases can be told apart in a failure.
    for (const Case& c : cases)
        EXPECT_EQ(SerialNumberOfText(c.text), c.number) << '"' << c.text << '"';
}

}  // namespace
}  // namespace serial_number_entry_test
}  // namespace corvane::test
