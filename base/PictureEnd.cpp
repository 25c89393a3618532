#include "base/PictureEnd.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace corvane {
namespace {

constexpr std::array<std::uint8_t, 3> kJpegSignature{0xFF, 0xD8, 0xFF};
constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::array<std::uint8_t, 6> kGif87Signature{'G', 'I', 'F', '8', '7', 'a'};
constexpr std::array<std::uint8_t, 6> kGif89Signature{'G', 'I', 'F', '8', '9', 'a'};
constexpr std::array<std::uint8_t, 2> kBmpSignature{'B', 'M'};
// A BMP's file header (14 bytes) and its smallest information header (12).
constexpr std::uint32_t kSmallestBmp = 14 + 12;
// A PNG chunk's length is at most 2^31 - 1.
constexpr std::uint32_t kLargestPngChunk = 0x7FFFFFFF;

template <std::size_t N> bool StartsWith(std::span<const std::uint8_t> bytes, const std::array<std::uint8_t, N>& sign)
{
    return bytes.size() >= N && std::equal(sign.begin(), sign.end(), bytes.begin());
}

std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8
        | bytes[at + 3];
}

std::uint32_t LittleEndian32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16
        | std::uint32_t{bytes[at + 3]} << 24;
}

PictureEnd Cut(PictureFormat format) { return {format, std::nullopt, true}; }
PictureEnd Broken(PictureFormat format) { return {format, std::nullopt, false}; }
PictureEnd EndsAt(PictureFormat format, std::size_t end) { return {format, end, false}; }

// Segments from the start marker on; after a scan's header its entropy-coded
// data runs to the next marker (0xFF not followed by a stuffed 0x00, a
// restart marker or another fill byte).
PictureEnd FindJpegEnd(std::span<const std::uint8_t> bytes)
{
    constexpr PictureFormat kFormat = PictureFormat::Jpeg;
    const std::size_t size = bytes.size();
    std::size_t at = 2;
    for (;;) {
        if (at >= size)
            return Cut(kFormat);
        if (bytes[at] != 0xFF)
            return Broken(kFormat);
        while (at < size && bytes[at] == 0xFF)
            ++at;
        if (at >= size)
            return Cut(kFormat);
        const std::uint8_t marker = bytes[at++];
        if (marker == 0xD9)
            return EndsAt(kFormat, at);
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        if (marker == 0x00 || marker == 0xD8)
            return Broken(kFormat);
        if (size - at < 2)
            return Cut(kFormat);
        const std::size_t length = std::size_t{bytes[at]} << 8 | bytes[at + 1];
        if (length < 2)
            return Broken(kFormat);
        if (length > size - at)
            return Cut(kFormat);
        at += length;
        if (marker != 0xDA)
            continue;
        for (;;) {
            if (at >= size)
                return Cut(kFormat);
            if (bytes[at] != 0xFF) {
                ++at;
                continue;
            }
            if (size - at < 2)
                return Cut(kFormat);
            const std::uint8_t next = bytes[at + 1];
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7))
                at += 2;
            else if (next == 0xFF)
                ++at;
            else
                break;
        }
    }
}

bool IsAsciiLetter(std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Chunks after the signature: u32 length (big-endian), 4-letter type,
// data, u32 CRC; the IEND chunk ends the picture.
PictureEnd FindPngEnd(std::span<const std::uint8_t> bytes)
{
    constexpr PictureFormat kFormat = PictureFormat::Png;
    const std::size_t size = bytes.size();
    std::size_t at = kPngSignature.size();
    for (;;) {
        if (size - at < 8)
            return Cut(kFormat);
        const std::uint32_t length = BigEndian32(bytes, at);
        const auto type = bytes.subspan(at + 4, 4);
        if (length > kLargestPngChunk || !std::ranges::all_of(type, IsAsciiLetter))
            return Broken(kFormat);
        if (size - at - 8 < std::size_t{length} + 4)
            return Cut(kFormat);
        at += 8 + std::size_t{length} + 4;
        if (std::ranges::equal(type, std::string_view("IEND")))
            return EndsAt(kFormat, at);
    }
}

// A GIF's colour table after a descriptor whose packed byte says it has
// one: 3 bytes for each of 2^(n+1) colours.
std::size_t GifColourTable(std::uint8_t packed) { return (packed & 0x80) != 0 ? 3u << ((packed & 7) + 1) : 0; }

// The header and logical screen descriptor (13 bytes), the global colour
// table, then blocks: extensions (0x21) and images (0x2C), each ending with
// its data sub-blocks, until the trailer (0x3B).
PictureEnd FindGifEnd(std::span<const std::uint8_t> bytes)
{
    constexpr PictureFormat kFormat = PictureFormat::Gif;
    const std::size_t size = bytes.size();
    if (size < 13)
        return Cut(kFormat);
    std::size_t at = 13;
    const std::size_t globalTable = GifColourTable(bytes[10]);
    if (globalTable > size - at)
        return Cut(kFormat);
    at += globalTable;
    // Sub-blocks, each led by its length, to the one of length 0; false when
    // the bytes end first.
    const auto skipSubBlocks = [&] {
        for (;;) {
            if (at >= size)
                return false;
            const std::size_t length = bytes[at++];
            if (length == 0)
                return true;
            if (length > size - at)
                return false;
            at += length;
        }
    };
    for (;;) {
        if (at >= size)
            return Cut(kFormat);
        const std::uint8_t introducer = bytes[at++];
        if (introducer == 0x3B)
            return EndsAt(kFormat, at);
        if (introducer == 0x21) {
            // The extension's label, then its sub-blocks.
            if (at >= size)
                return Cut(kFormat);
            ++at;
        } else if (introducer == 0x2C) {
            // Position and size (8 bytes) and a packed byte, the local
            // colour table, the LZW code size, then the image's sub-blocks.
            if (size - at < 9)
                return Cut(kFormat);
            const std::size_t localTable = GifColourTable(bytes[at + 8]);
            at += 9;
            if (localTable >= size - at)
                return Cut(kFormat);
            at += localTable + 1;
        } else {
            return Broken(kFormat);
        }
        if (!skipSubBlocks())
            return Cut(kFormat);
    }
}

// The file header's u32 at byte 2 gives the whole file's size, or is 0.
PictureEnd FindBmpEnd(std::span<const std::uint8_t> bytes)
{
    constexpr PictureFormat kFormat = PictureFormat::Bmp;
    if (bytes.size() < 6)
        return Cut(kFormat);
    const std::uint32_t fileSize = LittleEndian32(bytes, 2);
    // Many writers leave the size 0: the picture then ends with its bytes,
    // and only decoding it tells whether they hold all of it.
    if (fileSize == 0)
        return {kFormat, bytes.size(), false, true};
    if (fileSize < kSmallestBmp)
        return Broken(kFormat);
    if (bytes.size() < fileSize)
        return Cut(kFormat);
    return EndsAt(kFormat, fileSize);
}

}  // namespace

std::string_view PictureFormatName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Jpeg: return "JPEG";
    case PictureFormat::Png: return "PNG";
    case PictureFormat::Gif: return "GIF";
    case PictureFormat::Bmp: return "BMP";
    case PictureFormat::None: break;
    }
    return {};
}

PictureFormat PictureFormatOf(std::span<const std::uint8_t> bytes)
{
    if (StartsWith(bytes, kJpegSignature))
        return PictureFormat::Jpeg;
    if (StartsWith(bytes, kPngSignature))
        return PictureFormat::Png;
    if (StartsWith(bytes, kGif87Signature) || StartsWith(bytes, kGif89Signature))
        return PictureFormat::Gif;
    if (StartsWith(bytes, kBmpSignature))
        return PictureFormat::Bmp;
    return PictureFormat::None;
}

PictureEnd FindPictureEnd(std::span<const std::uint8_t> bytes)
{
    switch (PictureFormatOf(bytes)) {
    case PictureFormat::Jpeg: return FindJpegEnd(bytes);
    case PictureFormat::Png: return FindPngEnd(bytes);
    case PictureFormat::Gif: return FindGifEnd(bytes);
    case PictureFormat::Bmp: return FindBmpEnd(bytes);
    case PictureFormat::None: break;
    }
    return {};
}

}  // namespace corvane
