/*
 * Checks the text helpers behind the system page. They turn a serial number into nine zero-padded
 * digits, pull the serial and revision out of an identification byte block, write a MAC address as
 * colon-separated hex pairs, and pick a model name from the hardware type and the APU flag. Each
 * test is table-driven or a few direct expectations, and the tests share no state.
 */
#include "logger/SystemPageTexts.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace corvane {
namespace system_page_texts_test {
namespace {

TEST(SystemPageTexts, SerialNumberIsNineDigitsUnsigned)
{
    struct Case {
        std::uint32_t serial;
        const char* text;
    };
    // The serial is taken as unsigned and only its first nine digits are kept. 0xFFFFFFFF is
    // 4294967295, ten digits, so it becomes 429496729, while 100001 is padded to 000100001.
    const Case cases[] = {
        {100001, "000100001"},
        {0, "000000000"},
        {999999999, "999999999"},
        {1234567890, "123456789"},   // ten digits: the tenth is cut
        {0x80000000u, "214748364"},  // above the signed range: still positive
        {0xFFFFFFFFu, "429496729"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatSerialNumber(c.serial), c.text) << c.serial;
}

TEST(SystemPageTexts, IdentificationBlockGivesSerialAndRevision)
{
    // Serial 100001, revision "A", hardware type 1: the simulator's logger.
    const std::array<std::uint8_t, 14> block{0xA1, 0x86, 0x01, 0x00, 0, 0, 'A', 0, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(SerialNumberOf(block), 100001U);
    EXPECT_EQ(FormatBrandText(block), "Quv40    Rev.A");

    // A revision without NUL ends before the hardware type byte.
    const std::array<std::uint8_t, 14> full{0xFF, 0xFF, 0xFF, 0xFF, 9, 9, 'R', 'E', 'V', '1', '2', '3', '4', 2};
    EXPECT_EQ(SerialNumberOf(full), 0xFFFFFFFFU);
    EXPECT_EQ(FormatBrandText(full), "Quv40    Rev.REV1234");

    // An empty block still gives the fixed prefix, with an empty revision after it.
    EXPECT_EQ(FormatBrandText({}), "Quv40    Rev.");
    // Bytes missing from a short block count as zero: the two given bytes, read little-endian,
    // give 0x0201.
    EXPECT_EQ(SerialNumberOf(std::vector<std::uint8_t>{1, 2}), 0x0201U);
}

TEST(SystemPageTexts, MacAddressIsUpperCaseHexPairs)
{
    const std::array<std::uint8_t, 6> mac{0x02, 0x00, 0x5E, 0x10, 0xAB, 0xFF};
    EXPECT_EQ(FormatMacAddress(mac), "02:00:5E:10:AB:FF");
    // A short address is padded with zero bytes to six pairs.
    EXPECT_EQ(FormatMacAddress(std::vector<std::uint8_t>{0x0A}), "0A:00:00:00:00:00");
}

TEST(SystemPageTexts, ModelFollowsHardwareTypeAndApu)
{
    struct Case {
        std::uint8_t type;
        bool apu;
        const char* text;
    };
    // Type 0 splits on the APU flag, while type 1 gives the same text either way; types 4 and 255
    // give an empty text.
    const Case cases[] = {
        {0, false, "Basic (AA)"},
        {0, true, "Basic (APU)"},
        {1, false, "Wired Ethernet"},
        {1, true, "Wired Ethernet"},
        {2, false, "WiFi Network"},
        {3, true, "Cell Network"},
        {4, false, ""},
        {255, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoggerModelText(c.type, c.apu), c.text) << int{c.type} << " " << c.apu;
}

}  // namespace
}  // namespace system_page_texts_test
}  // namespace corvane
