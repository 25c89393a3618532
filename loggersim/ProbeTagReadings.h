#pragma once

#include "halvix/protocol/Frame.h"
#include "loggersim/LoggerInstant.h"
#include "loggersim/StoredNetIcons.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>

namespace corvane {

// The simulated process behind the stored net's Data Tag icons: each tag
// follows a waveform of its kind on the logger's clock, its shape taken
// from the tag id so that tags differ. Both the real-time stream and
// CxRtGet read the tags through TagReadingAt, so at one moment they give
// the same values.
//
// The logger does not evaluate its net: a tag's only link it follows is the
// tag's own input. A tag fed straight by a remote constant or switch that
// was written over the link (CxIconMsg) reads the value written, so a value
// written is the value the tag then reports; every other tag keeps its
// waveform.
//
// A real tag is a sine about its centre with its amplitude and a period of
// whole seconds; an integer tag counts up one a second, from 0 to
// kTagCounterWrap - 1 and round again; a boolean tag is a square wave, High
// (1) for the first half of its period and Low (0) for the second.
struct TagWaveform {
    std::uint8_t dataType = kProbeReal;  // kProbeBoolean, kProbeInteger or kProbeReal
    std::uint32_t periodSeconds = 0;     // the sine's or the square wave's
    std::uint32_t phaseSeconds = 0;      // where in its period the wave stands at 0 seconds
    float centre = 0.0f;                 // the sine's
    float amplitude = 0.0f;              // the sine's
};

constexpr std::uint32_t kTagCounterWrap = 100000;

// What a tag fed by a written remote icon reads, by the icon's id: a
// constant's value, a switch's 1 (High) or 0 (Low).
using RemoteReadings = std::map<std::uint16_t, float>;

// The readings of the remote icons written (the values kept by icon id, as
// LoggerState::remoteValues holds them), each read as the icon's kind;
// written ids that are no remote icon of the net are left out.
RemoteReadings WrittenRemoteReadings(
    std::span<const StoredRemoteIcon> icons, const std::map<std::uint16_t, std::array<std::uint8_t, 4>>& written);

TagWaveform WaveformOf(const StoredProbeTag& tag);
// The value of the tag's waveform at that moment of the logger's clock.
float TagValueAt(const StoredProbeTag& tag, LoggerInstant loggerTime);
// The tag's reading while the logger runs and something feeds the tag: the
// value written to the remote icon at its input (a boolean tag 1 for any
// value but 0), else its waveform's value; none (no reading yet) on a
// stopped logger or for a tag with nothing at its input.
std::optional<float> TagReadingAt(
    const StoredProbeTag& tag, bool running, LoggerInstant loggerTime, const RemoteReadings& written);

// The id of the real-time stream of a net: the CRC the image ends with
// (most significant byte first), so it holds while the net stays and
// changes with a new net; 0 without a net.
std::uint32_t ProbeStreamId(std::span<const std::uint8_t> netImage);

// The real-time message (type 71) at loggerTime: one item per tag, in the
// order given (the order CxRttId lists them), each its reading (0 without
// one; a boolean 1 High, 0 Low).
Frame MakeProbeStreamMessage(std::uint32_t streamId, std::span<const StoredProbeTag> tags, bool running,
    LoggerInstant loggerTime, const RemoteReadings& written);

}  // namespace corvane
