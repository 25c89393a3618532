#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace corvane {

// The picture formats a page shows, told by a file's first bytes.
enum class PictureFormat { None, Jpeg, Png, Gif, Bmp };

// The format's name as words show it ("JPEG"); empty for None.
std::string_view PictureFormatName(PictureFormat format);

// The format whose signature the bytes start with: JPEG (FF D8 FF), PNG
// (its 8-byte signature), GIF ("GIF87a" or "GIF89a") or BMP ("BM"); None
// for anything else, a part of a signature included.
PictureFormat PictureFormatOf(std::span<const std::uint8_t> bytes);

// Where a picture's data ends by its own structure: after the JPEG end
// marker (EOI), after the PNG IEND chunk, after the GIF trailer (0x3B), at
// the file size a BMP's header gives.
struct PictureEnd {
    PictureFormat format = PictureFormat::None;
    // The byte count up to and with the picture's end; nothing when the
    // bytes end before it (cut) or their structure is broken on the way.
    std::optional<std::size_t> end;
    // Nothing at the end: the bytes ran out before it, rather than holding
    // something no picture of the format holds.
    bool cut = false;
    // The structure gives no end (a BMP whose header's file size is 0): the
    // end is that of the bytes, whatever their count.
    bool atBytesEnd = false;
};

// Walks the picture's structure (segments, chunks, blocks, the header's
// size), reading only within the bytes. A format of None has no end.
PictureEnd FindPictureEnd(std::span<const std::uint8_t> bytes);

}  // namespace corvane
