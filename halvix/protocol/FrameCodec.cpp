/*
 * Turns frames into bytes: a header with its own CRC, the payload, then a trailer CRC over
 * everything before it. AppendFrame copies a ready payload behind the header, and EncodeFrame does
 * the same into a fresh vector. BeginFrame and EndFrame let the caller write the payload straight
 * into out and seal it afterwards. Error replies get their own payload helpers.
 */
#include "halvix/protocol/FrameCodec.h"

#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "base/Crc32.h"

#include <algorithm>

namespace corvane {

namespace {

// Writes the header of frame into bytes, whose payload is in place behind
// it, and the CRCs; bytes is the whole frame.
void SealFrame(std::span<std::uint8_t> bytes, const FrameView& frame)
{
    ByteWriter writer(bytes.first(kFrameHeaderSize));
    writer.U8(kFrameMagic0, "magic");
    writer.U8(kFrameMagic1, "magic");
    writer.U8(kFrameVersion, "version");
    writer.U8(static_cast<std::uint8_t>(frame.kind), "kind");
    writer.U8(frame.error ? kFrameFlagError : 0, "flags");
    writer.U8(0, "reserved");
    writer.U16LE(frame.requestType, "request type");
    writer.U32LE(frame.requestId, "request id");
    writer.U16LE(frame.code, "code");
    writer.U16LE(0, "reserved");
    writer.U32LE(static_cast<std::uint32_t>(frame.payload.size()), "payload length");
    // The header CRC covers every header byte before it. It is written before the frame CRC is
    // taken, because the frame CRC covers the whole header, this field included.
    writer.U32LE(Crc32(bytes.first(kFrameHeaderSize - 4)), "header crc");
    ByteWriter trailer(bytes.last(kFrameTrailerSize));
    trailer.U32LE(Crc32(bytes.first(bytes.size() - kFrameTrailerSize)), "frame crc");
}

}  // namespace

bool AppendFrame(const Frame& frame, std::vector<std::uint8_t>& out)
{
    // Tested before out is touched, so a refused frame leaves out as it was.
    if (frame.payload.size() > kMaxFramePayload)
        return false;
    const std::size_t start = out.size();
    out.resize(start + kFrameOverhead + frame.payload.size());
    const std::span<std::uint8_t> bytes = std::span(out).subspan(start);
    std::copy(frame.payload.begin(), frame.payload.end(), bytes.begin() + kFrameHeaderSize);
    FrameView view{frame.kind, frame.error, frame.requestType, frame.requestId, frame.code, frame.payload};
    SealFrame(bytes, view);
    return true;
}

std::span<std::uint8_t> BeginFrame(std::vector<std::uint8_t>& out, std::size_t maxPayload)
{
    maxPayload = std::min(maxPayload, kMaxFramePayload);
    const std::size_t start = out.size();
    out.resize(start + kFrameOverhead + maxPayload);
    return std::span(out).subspan(start + kFrameHeaderSize, maxPayload);
}

void EndFrame(std::vector<std::uint8_t>& out, const FrameView& frame)
{
    // The payload lies in out, behind the header's room that BeginFrame left.
    const auto start = static_cast<std::size_t>(frame.payload.data() - out.data()) - kFrameHeaderSize;
    // out must not have been reallocated since BeginFrame, or frame.payload no longer points into
    // it and start is meaningless.
    const std::size_t size = kFrameOverhead + frame.payload.size();
    // Shrinks out to the frame's true length. With maxPayload 100 and a 40-byte payload, the 60
    // unused bytes of room are cut.
    out.resize(start + size);
    SealFrame(std::span(out).subspan(start, size), frame);
}

std::optional<std::vector<std::uint8_t>> EncodeFrame(const Frame& frame)
{
    std::vector<std::uint8_t> bytes;
    // Reserving the exact size lets AppendFrame's resize allocate only once.
    bytes.reserve(kFrameOverhead + frame.payload.size());
    if (!AppendFrame(frame, bytes))
        return std::nullopt;
    return bytes;
}

std::vector<std::uint8_t> MakeErrorPayload(std::uint16_t code, std::string_view text)
{
    // Three bytes are kept for the u16 code and the NUL, so the payload never exceeds
    // kMaxFramePayload. For "bad" it is 2 + 3 + 1 = 6 bytes, and the last byte stays 0 from the
    // fill.
    const std::size_t textLength = std::min(text.size(), kMaxFramePayload - 3);
    std::vector<std::uint8_t> data(2 + textLength + 1, 0);
    ByteWriter writer(data);
    writer.U16LE(code, "code");
    writer.FixedText(text.substr(0, textLength), textLength + 1, "text");
    return data;
}

ErrorPayload ParseErrorPayload(std::span<const std::uint8_t> data)
{
    ErrorPayload result;
    ByteReader reader(data);
    result.code = reader.U16LE("code");
    // The text is read only after a code was read, so with fewer than two bytes it stays empty.
    if (!reader.Failed())
        result.text = std::string(reader.FixedText(reader.Remaining(), "text"));
    return result;
}

}  // namespace corvane
