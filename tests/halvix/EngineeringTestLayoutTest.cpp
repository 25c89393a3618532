/*
 * Checks the byte layouts of the engineering tests. The read-calibration reply is built and parsed
 * at its named offsets; a cut reply or an out-of-range value is reported with its offset and field
 * name. Request payloads are checked to be little-endian. A test result message's text is read
 * from its fixed offset up to a NUL, the end of the data or a length cap. Building a reply and
 * parsing it back checks each offset constant from both sides.
 */
#include "halvix/protocol/EngineeringTestLayout.h"

#include "base/ByteWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace corvane {
namespace engineering_test_layout_test {
namespace {

using Kind = EngineeringReplyError::Kind;

// The selector 2 and channel index 9 are below the values the range test refuses (3 and 10), and
// all three numbers are finite, so the reply parses.
const CalibrationReading kReading{2, 9, 1.25f, 0.998f, -0.0035f};

TEST(ReadCalReply, RoundTripsEveryFieldAtItsOffset)
{
    const std::vector<std::uint8_t> data = BuildReadCalReply(kReading);
    ASSERT_EQ(data.size(), kReadCalReplyBytes);
    EXPECT_EQ(data[kReadCalSelectorOffset], 2);
    EXPECT_EQ(data[kReadCalIndexOffset], 9);
    // 1.25f is 0x3FA00000, little-endian.
    EXPECT_EQ(std::vector<std::uint8_t>(data.begin() + kReadCalReadingOffset, data.begin() + kReadCalGainOffset),
        (std::vector<std::uint8_t>{0x00, 0x00, 0xA0, 0x3F}));

    const auto parsed = ParseReadCalReply(data);
    ASSERT_TRUE(std::holds_alternative<CalibrationReading>(parsed));
    EXPECT_EQ(std::get<CalibrationReading>(parsed), kReading);

    // Bytes past the reply are not read.
    std::vector<std::uint8_t> longer = data;
    // One trailing byte must not change the result.
    longer.push_back(0xEE);
    const auto withExtra = ParseReadCalReply(longer);
    ASSERT_TRUE(std::holds_alternative<CalibrationReading>(withExtra));
    EXPECT_EQ(std::get<CalibrationReading>(withExtra), kReading);
}

TEST(ReadCalReply, EveryShorterReplyIsTruncatedAtTheFieldItCuts)
{
    const std::vector<std::uint8_t> data = BuildReadCalReply(kReading);
    for (std::size_t length = 0; length < data.size(); ++length) {
        SCOPED_TRACE(length);
        const auto parsed = ParseReadCalReply(std::span(data).first(length));
        ASSERT_TRUE(std::holds_alternative<EngineeringReplyError>(parsed));
        const EngineeringReplyError& error = std::get<EngineeringReplyError>(parsed);
        EXPECT_EQ(error.kind, Kind::Truncated);
        // Maps each cut length to the start of the field it cuts. Selector and index are one byte
        // each, at 0 and 1, followed by three 4-byte floats at 2, 6 and 10. For example, length 7
        // cuts the gain, which starts at 6.
        const std::size_t fieldStart = length < 2 ? length : length < 6 ? 2 : length < 10 ? 6 : 10;
        EXPECT_EQ(error.offset, fieldStart);
        EXPECT_FALSE(error.field.empty());
    }
}

TEST(ReadCalReply, AFieldOutsideItsRangeIsRefusedByName)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // byte is used for the one-byte fields and number for the floats. NaN and both infinities are
    // refused as values out of range.
    const struct {
        std::size_t offset;
        const char* field;
        std::uint8_t byte;  // for the one-byte fields
        float number;       // for the numbers
    } cases[] = {
        {kReadCalSelectorOffset, "selector", 3, 0},
        {kReadCalSelectorOffset, "selector", 0xFF, 0},
        {kReadCalIndexOffset, "channel index", 10, 0},
        {kReadCalReadingOffset, "reading", 0, nan},
        {kReadCalGainOffset, "calibration gain", 0, infinity},
        {kReadCalOffsetOffset, "calibration offset", 0, -infinity},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " at " + std::to_string(c.offset));
        std::vector<std::uint8_t> data = BuildReadCalReply(kReading);
        ByteWriter writer(data);
        writer.Seek(c.offset);
        // Offsets below the reading hold the one-byte fields, so one byte is written there and a
        // little-endian float elsewhere. The rest of the reply stays as built, so only the
        // tampered field can be named.
        if (c.offset < kReadCalReadingOffset)
            writer.U8(c.byte);
        else
            writer.F32LE(c.number);
        const auto parsed = ParseReadCalReply(data);
        ASSERT_TRUE(std::holds_alternative<EngineeringReplyError>(parsed));
        const EngineeringReplyError& error = std::get<EngineeringReplyError>(parsed);
        EXPECT_EQ(error.kind, Kind::BadValue);
        EXPECT_EQ(error.offset, c.offset);
        EXPECT_EQ(error.field, c.field);
    }
}

TEST(EngineeringRequestPayloads, AreLittleEndian)
{
    // 0x1300 goes low byte first as 00 13. -1 as a 32-bit value is four FF bytes. ReadCal is two
    // single bytes.
    EXPECT_EQ(HTestPayload(0x1300), (std::vector<std::uint8_t>{0x00, 0x13}));
    EXPECT_EQ(ReadCalPayload(1, 7), (std::vector<std::uint8_t>{1, 7}));
    EXPECT_EQ(DbmSetPayload(-1), (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(DbmSetPayload(0x01020304), (std::vector<std::uint8_t>{4, 3, 2, 1}));
}

// The data of a test result message: the 10-byte head, then text.
std::vector<std::uint8_t> Message(std::string_view text)
{
    // Ten head bytes come before the text, which starts at byte 10.
    std::vector<std::uint8_t> data{0, 0, 0, 0, 0x10, 0x20, 0x30, 0x40, 0, 0};
    data.insert(data.end(), text.begin(), text.end());
    return data;
}

TEST(TestResultText, IsTheTextFromByteTenToItsNulOrTheEnd)
{
    // Five bytes past the cap make the cut visible: the reader keeps exactly
    // kMaxTestResultTextBytes.
    const std::string longText(kMaxTestResultTextBytes + 5, 'x');
    const struct {
        const char* what;
        std::vector<std::uint8_t> data;
        std::optional<std::string> text;
    } cases[] = {
        {"with its NUL", Message(std::string_view("Tevlink Loopback Passed\0", 24)), "Tevlink Loopback Passed"},
        {"bytes after the NUL", Message(std::string_view("Cjc [25.00]\0junk", 16)), "Cjc [25.00]"},
        {"without a NUL", Message("panel[Chg]0c"), "panel[Chg]0c"},
        {"the head alone", Message(""), ""},
        {"cut at 1024 bytes", Message(longText), std::string(kMaxTestResultTextBytes, 'x')},
        {"nine bytes", std::vector<std::uint8_t>(9, 'a'), std::nullopt},
        {"nothing", {}, std::nullopt},
    };
    // Fewer than ten bytes give no text at all, while the bare head gives an empty text.
    for (const auto& c : cases)
        EXPECT_EQ(ReadTestResultText(c.data), c.text) << c.what;
}

TEST(TestResultText, EveryShorterMessageGivesThePartOfTheTextItHolds)
{
    const std::vector<std::uint8_t> data = Message(std::string_view("f1:10000\0", 9));
    // Goes through every length up to the whole message. Below offset 10 there is no text. From
    // there the text is the part held, e.g. length 13 gives "f1:". The trailing NUL ends the text
    // at full length.
    for (std::size_t length = 0; length <= data.size(); ++length) {
        SCOPED_TRACE(length);
        const auto text = ReadTestResultText(std::span(data).first(length));
        if (length < kTestResultTextOffset) {
            EXPECT_FALSE(text.has_value());
            continue;
        }
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, std::string("f1:10000").substr(0, length - kTestResultTextOffset));
    }
}

}  // namespace
}  // namespace engineering_test_layout_test
}  // namespace corvane
