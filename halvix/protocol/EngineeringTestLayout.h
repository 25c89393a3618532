#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace corvane {

// The engineering requests the production test tools send, as the program
// and the simulated logger both see them. Numbers are little-endian.
//
//   CxHTest  (0x8020) u16 test code: high byte the test, low byte its
//            parameter; answered with the code echoed (u16). While the
//            engineering message mode is -1 the logger then reports the
//            test's results as 0xE021 text messages, after the reply.
//   CxReadCal (0x8021) u8 selector (0, 1 or 2), u8 channel index (0..9);
//            answered with the 14-byte reading below.
//   CxDbmSet (0x8022) i32 engineering message mode; answered with no data.

// Test codes of CxHTest that report results.
constexpr std::uint16_t kHTestFrontPanel = 0x0500;
constexpr std::uint16_t kHTestTemperatures = 0x0600;
constexpr std::uint16_t kHTestSerialLoopback = 0x0800;
constexpr std::uint16_t kHTestTevlinkLoopback = 0x0900;
constexpr std::uint16_t kHTestMemoryCard = 0x1200;
constexpr std::uint16_t kHTestFrequencies = 0x1300;

// The engineering message mode under which CxHTest reports its texts.
constexpr std::int32_t kEngineeringMessagesOn = -1;

// CxReadCal's limits.
constexpr std::uint8_t kReadCalSelectors = 3;
constexpr std::uint8_t kReadCalChannels = 10;

// The reply of CxReadCal:
//   0 u8 selector   1 u8 channel index   2 f32 reading (volts)
//   6 f32 calibration gain   10 f32 calibration offset
// Bytes past the 14 are ignored.
constexpr std::size_t kReadCalSelectorOffset = 0;
constexpr std::size_t kReadCalIndexOffset = 1;
constexpr std::size_t kReadCalReadingOffset = 2;
constexpr std::size_t kReadCalGainOffset = 6;
constexpr std::size_t kReadCalOffsetOffset = 10;
constexpr std::size_t kReadCalReplyBytes = 14;

// A test result message (0xE021): its text starts at data byte 10 and ends
// at its NUL or the end of the data; a longer text is cut here.
constexpr std::size_t kTestResultTextOffset = 10;
constexpr std::size_t kMaxTestResultTextBytes = 1024;

struct CalibrationReading {
    std::uint8_t selector = 0;
    std::uint8_t index = 0;
    float reading = 0.0f;
    float gain = 0.0f;
    float offset = 0.0f;

    bool operator==(const CalibrationReading&) const = default;
};

// Why a CxReadCal reply was refused: the kind, where the field starts and
// its name. A selector or index outside its range, or a number that is
// not finite, is BadValue.
struct EngineeringReplyError {
    enum class Kind { None, Truncated, BadValue };
    Kind kind = Kind::None;
    std::size_t offset = 0;
    std::string field;

    explicit operator bool() const { return kind != Kind::None; }
};

std::variant<CalibrationReading, EngineeringReplyError> ParseReadCalReply(std::span<const std::uint8_t> data);
// The reply's 14 bytes.
std::vector<std::uint8_t> BuildReadCalReply(const CalibrationReading& reading);

// The payloads the program sends.
std::vector<std::uint8_t> HTestPayload(std::uint16_t code);
std::vector<std::uint8_t> ReadCalPayload(std::uint8_t selector, std::uint8_t index);
std::vector<std::uint8_t> DbmSetPayload(std::int32_t mode);

// The text of a test result message's data (Windows-1252 bytes as sent);
// nothing when the data is shorter than kTestResultTextOffset.
std::optional<std::string> ReadTestResultText(std::span<const std::uint8_t> messageData);

}  // namespace corvane
