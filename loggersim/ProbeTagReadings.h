#pragma once

#include "halvix/protocol/Frame.h"
#include "loggersim/LoggerInstant.h"
#include "loggersim/StoredNetIcons.h"

#include <cstdint>
#include <optional>
#include <span>

namespace corvane {

// The simulated process behind the stored net's Data Tag icons: each tag
// follows a waveform of its kind on the logger's clock, its shape taken
// from the tag id so that tags differ. Both the real-time stream and
// CxRtGet read the tags through TagReadingAt, so at one moment they give
// the same values.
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

TagWaveform WaveformOf(const StoredProbeTag& tag);
// The value of the tag's waveform at that moment of the logger's clock.
float TagValueAt(const StoredProbeTag& tag, LoggerInstant loggerTime);
// The tag's reading: its waveform's value while the logger runs and
// something feeds the tag; none (no reading yet) on a stopped logger or for
// a tag with nothing at its input.
std::optional<float> TagReadingAt(const StoredProbeTag& tag, bool running, LoggerInstant loggerTime);

// The id of the real-time stream of a net: the CRC the image ends with
// (most significant byte first), so it holds while the net stays and
// changes with a new net; 0 without a net.
std::uint32_t ProbeStreamId(std::span<const std::uint8_t> netImage);

// The real-time message (type 71) at loggerTime: one item per tag, in the
// order given (the order CxRttId lists them), each its reading (0 without
// one; a boolean 1 High, 0 Low).
Frame MakeProbeStreamMessage(
    std::uint32_t streamId, std::span<const StoredProbeTag> tags, bool running, LoggerInstant loggerTime);

}  // namespace corvane
