#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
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
};

// Walks the picture's structure (segments, chunks, blocks, the header's
// size), reading only within the bytes. A format of None has no end.
PictureEnd FindPictureEnd(std::span<const std::uint8_t> bytes);

// Whether a picture file holds the whole of its picture: a file of 0 bytes
// does not, nor a JPEG, PNG, GIF or BMP whose data ends before the
// format's end or that the picture decoder cannot decode. A file of another
// kind counts as whole: nothing in it says where it should end.
struct PictureWholeness {
    PictureFormat format = PictureFormat::None;
    bool whole = true;
    // Why it is not whole, in words that follow a colon ("its 1500 bytes
    // end before the PNG picture does"); empty when whole.
    std::string fault;
};

PictureWholeness CheckPictureWholeness(std::span<const std::uint8_t> bytes);

}  // namespace corvane
