/*
 * Checks the two text-to-number helpers used by the engineering tests, one forgiving and one
 * strict.
 */
#include "production/EngineTestNumbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace corvane::test {
namespace engine_test_numbers_test {
namespace {

TEST(EngineTestNumbersTest, ForgivingDecimalTakesTheLeadingNumberAndGivesZeroForNone)
{
    const struct {
        std::string_view text;
        double value;
    } cases[] = {
        {"23.5", 23.5},
        {"  -4.25", -4.25},
        {"+7", 7.0},
        {"21.5 C", 21.5},
        {"1e1", 10.0},
        {".5", 0.5},
        {"", 0.0},
        {"abc", 0.0},
        {"+-3", 0.0},
        {"inf", 0.0},
        {"nan", 0.0},
    };
    // Leading spaces and trailing text are allowed. Text with no leading number, a doubled sign,
    // inf or nan gives 0.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ForgivingDecimal(c.text), c.value) << '"' << c.text << '"';
}

TEST(EngineTestNumbersTest, DacOutputCodeScalesTheVoltageToAByteAndRefusesWhatWouldWrap)
{
    const struct {
        std::string_view text;
        std::optional<std::uint16_t> code;
    } cases[] = {
        {"5.0", 0x0F7F},
        {"0", 0x0F00},
        {"10", 0x0FFF},
        {" 2.5 ", 0x0F3F},
        {"9.99", 0x0FFE},
        {"10.01", std::nullopt},
        {"11", std::nullopt},
        {"-0.1", std::nullopt},
        {"abc", std::nullopt},
        {"5V", std::nullopt},
        {"", std::nullopt},
    };
    // Values outside 0 to 10 V, trailing text such as a unit, and empty text give no code. Spaces
    // on both sides are allowed. The low byte runs from 0x00 at 0 V to 0xFF at 10 V.
    for (const auto& c : cases)
        EXPECT_EQ(DacOutputCode(c.text), c.code) << '"' << c.text << '"';
}

}  // namespace
}  // namespace engine_test_numbers_test
}  // namespace corvane::test
