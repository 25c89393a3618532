/*
 * Computes the simulated values of the stored net's tags and packs them into real-time messages.
 * WaveformOf derives each tag's period, phase, centre and amplitude from its id, and TagValueAt
 * evaluates that wave at a logger instant. TagReadingAt chooses between a written remote value and
 * the wave, and gives nothing while the logger is stopped or the tag is unfed.
 * WrittenRemoteReadings turns the raw written bytes into the map TagReadingAt consults.
 * MakeProbeStreamMessage reads the tags in order, under the stream id ProbeStreamId takes from the
 * CRC bytes that end the net image.
 */
#include "loggersim/ProbeTagReadings.h"

#include "loggersim/LoggerRequests.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <vector>

namespace corvane {

namespace {

// Seconds past the start of the wave's period, whatever the sign of the time.
std::int64_t PositionIn(std::int64_t seconds, std::uint32_t phase, std::uint32_t period)
{
    // C++ % keeps the dividend's sign, so the length is added and % is taken again to land in [0,
    // length): seconds -3, phase 1, period 4 give -3, -2, 2, then 2. A period of 0 would divide by
    // zero; every period used below is at least 4.
    const std::int64_t length = period;
    return ((seconds % length + phase) % length + length) % length;
}

}  // namespace

TagWaveform WaveformOf(const StoredProbeTag& tag)
{
    const std::uint32_t id = tag.tagId;
    TagWaveform wave;
    wave.dataType = tag.dataType;
    switch (tag.dataType) {
    case kProbeBoolean:
        // Boolean id 5: period 4+2*1 = 6 seconds, phase 5.
        wave.periodSeconds = 4 + 2 * (id % 4);
        wave.phaseSeconds = id % wave.periodSeconds;
        break;
    // Integer tags leave periodSeconds at 0 and use only a phase spread over the counter's range:
    // id 3 starts at 291.
    case kProbeInteger: wave.phaseSeconds = (97 * id) % kTagCounterWrap; break;
    default:
        // Real tags, and any other data type: id 9 gives period 50, phase 117%50 = 17, centre 60,
        // amplitude 10.
        wave.periodSeconds = 30 + 10 * (id % 7);
        wave.phaseSeconds = (13 * id) % wave.periodSeconds;
        wave.centre = 20.0f + 10.0f * static_cast<float>(id % 5);
        wave.amplitude = 5.0f + 5.0f * static_cast<float>(id % 4);
        break;
    }
    return wave;
}

float TagValueAt(const StoredProbeTag& tag, LoggerInstant loggerTime)
{
    const TagWaveform wave = WaveformOf(tag);
    switch (wave.dataType) {
    case kProbeBoolean: {
        const std::int64_t position = PositionIn(loggerTime.seconds, wave.phaseSeconds, wave.periodSeconds);
        // Period 6: positions 0 to 2 read 1, positions 3 to 5 read 0.
        return 2 * position < wave.periodSeconds ? 1.0f : 0.0f;
    }
    case kProbeInteger: return static_cast<float>(PositionIn(loggerTime.seconds, wave.phaseSeconds, kTagCounterWrap));
    default: {
        // The position in the period is taken in whole seconds first, so the
        // sine keeps its precision however far the clock has run.
        const std::uint16_t ticks = std::min<std::uint16_t>(loggerTime.ticks, kLoggerTicksPerSecond - 1);
        const double position
            = static_cast<double>(PositionIn(loggerTime.seconds, wave.phaseSeconds, wave.periodSeconds))
            + static_cast<double>(ticks) / kLoggerTicksPerSecond;
        const double angle = 2.0 * std::numbers::pi * position / wave.periodSeconds;
        return static_cast<float>(wave.centre + wave.amplitude * std::sin(angle));
    }
    }
}

RemoteReadings WrittenRemoteReadings(
    std::span<const StoredRemoteIcon> icons, const std::map<std::uint16_t, std::array<std::uint8_t, 4>>& written)
{
    RemoteReadings readings;
    for (const StoredRemoteIcon& icon : icons) {
        const auto value = written.find(icon.iconId);
        if (value == written.end())
            continue;
        // A switch reads 1 only when its first byte is exactly 1; a constant's four bytes are
        // bit_cast to a float in the host's byte order.
        readings[icon.iconId]
            = icon.isSwitch ? (value->second[0] == 1 ? 1.0f : 0.0f) : std::bit_cast<float>(value->second);
    }
    return readings;
}

std::optional<float> TagReadingAt(
    const StoredProbeTag& tag, bool running, LoggerInstant loggerTime, const RemoteReadings& written)
{
    if (!running || !tag.fed)
        return std::nullopt;
    const auto fedBy = written.find(tag.sourceId);
    if (fedBy == written.end())
        return TagValueAt(tag, loggerTime);
    // Any nonzero written value reads High.
    if (tag.dataType == kProbeBoolean)
        return fedBy->second != 0.0f ? 1.0f : 0.0f;
    return fedBy->second;
}

std::uint32_t ProbeStreamId(std::span<const std::uint8_t> netImage)
{
    // A short image gives 0, the same id as no net.
    if (netImage.size() < 4)
        return 0;
    const auto crc = netImage.last(4);
    // Bytes 12 34 56 78 give 0x12345678.
    return static_cast<std::uint32_t>(crc[0]) << 24 | static_cast<std::uint32_t>(crc[1]) << 16
        | static_cast<std::uint32_t>(crc[2]) << 8 | crc[3];
}

Frame MakeProbeStreamMessage(std::uint32_t streamId, std::span<const StoredProbeTag> tags, bool running,
    LoggerInstant loggerTime, const RemoteReadings& written)
{
    std::vector<RealTimeItem> items;
    items.reserve(tags.size());
    for (const StoredProbeTag& tag : tags)
        items.push_back({tag.tagId, TagReadingAt(tag, running, loggerTime, written).value_or(0.0f)});
    return MakeRealTimeMessage(streamId, loggerTime.seconds, loggerTime.ticks, items);
}

}  // namespace corvane
