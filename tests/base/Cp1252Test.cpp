#include "base/Cp1252.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace corvane {
namespace cp1252_test {
namespace {

TEST(Cp1252Test, EveryByteSurvivesARoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = Cp1252ToUtf8(all);
    EXPECT_EQ(Utf8ToCp1252(utf8), all);
    EXPECT_EQ(Cp1252Length(utf8), 256u);
}

TEST(Cp1252Test, ConvertsBothWays)
{
    struct Case {
        std::string utf8;
        std::string cp1252;
    };
    const Case cases[] = {
        {"Tank 3", "Tank 3"},
        {"\xE2\x82\xAC"
         "5",
            "\x80"
            "5"},  // euro sign
        {"\xC2\xB0"
         "C",
            "\xB0"
            "C"},                                    // degree sign
        {"\xE2\x80\x9Cq\xE2\x80\x9D", "\x93q\x94"},  // curly quotes
        {"\xC3\xBF\xC5\xB8", "\xFF\x9F"},            // y with diaeresis, both cases
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
        EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8) << c.utf8;
    }
}

TEST(Cp1252Test, UnmappableAndMalformedBecomeQuestionMarks)
{
    struct Case {
        std::string utf8;
        std::string cp1252;
    };
    const Case cases[] = {
        {"\xCE\xA9", "?"},  // Greek omega: no Windows-1252 form
        {"a\xF0\x9F\x98\x80"
         "b",
            "a?b"},     // emoji outside the BMP
        {"\xFF", "?"},  // invalid lead byte
        {"\xC3", "?"},  // sequence cut at the end
        {"\xE2\x82"
         "x",
            "?"
            "?"
            "x"},                 // missing continuation byte
        {"\xC0\xAF", "??"},       // overlong form
        {"\xED\xA0\x80", "???"},  // surrogate
        {"\x80"
         "z",
            "?z"},  // stray continuation byte
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
}

TEST(Cp1252Test, FindsTheFirstCharacterWithoutACodePageForm)
{
    struct Case {
        std::string utf8;
        std::optional<std::string> found;
    };
    const Case cases[] = {
        {"", std::nullopt}, {"Tank 3", std::nullopt},
        {"S\xC3\xBC"
         "d\xC2\xB0\xE2\x82\xAC",
            std::nullopt},                                       // u umlaut, degree, euro
        {"\xC5\x92\xC5\xA0\xE2\x80\x9C\xC2\x81", std::nullopt},  // OE, S caron, quote, kept C1 control
        {"S\xC3\xBC"
         "d\xC2\xB0\xE2\x82\xAC\xC5\x81x",
            "\xC5\x81"},                            // L with stroke
        {"a\xCE\xA9\xC5\x81", "\xCE\xA9"},          // the first of two: omega
        {"a\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // emoji outside the BMP
        {"ab\xC3", "\xC3"},                         // sequence cut at the end
        {"\x80z", "\x80"},                          // stray continuation byte
    };
    for (const Case& c : cases) {
        const std::optional<std::string_view> found = FindCharWithoutCp1252Form(c.utf8);
        ASSERT_EQ(found.has_value(), c.found.has_value()) << c.utf8;
        if (found) {
            EXPECT_EQ(std::string(*found), *c.found) << c.utf8;
        }
        // Found nothing exactly when the text survives the conversion.
        EXPECT_EQ(!found, Cp1252ToUtf8(Utf8ToCp1252(c.utf8)) == c.utf8) << c.utf8;
    }
}

TEST(Cp1252Test, LimitCountsCodePageBytes)
{
    // Four two-byte UTF-8 characters are four bytes in the record.
    const std::string text = "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F";
    EXPECT_EQ(Cp1252Length(text), 4u);
    EXPECT_EQ(Utf8ToCp1252(text, 4), "\xE4\xF6\xFC\xDF");
    EXPECT_EQ(Utf8ToCp1252(text, 3), "\xE4\xF6\xFC");
    EXPECT_EQ(Utf8ToCp1252(text, 0), "");
}

TEST(Cp1252Test, TellsWellFormedUtf8)
{
    struct Case {
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"", true}, {"Tank 3", true},
        {"S\xC3\xBC"
         "d\xC2\xB0\xE2\x82\xAC",
            true},                    // u umlaut, degree, euro
        {"a\xF0\x9F\x98\x80", true},  // outside the BMP
        {"S\xFC"
         "d\xB0\x80",
            false},                   // the same text in Windows-1252
        {"ab\xC3", false},            // sequence cut at the end
        {"\xE2\x82x", false},         // missing continuation byte
        {"\xC0\xAF", false},          // overlong form
        {"\xED\xA0\x80", false},      // surrogate
        {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
        {"\x80z", false},             // stray continuation byte
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
}

}  // namespace
}  // namespace cp1252_test
}  // namespace corvane
