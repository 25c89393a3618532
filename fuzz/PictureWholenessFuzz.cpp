// Feeds arbitrary bytes to the check of a picture's end. The end found
// lies within the bytes, the bytes up to it end there too, one byte fewer
// has no end (unless the end is the bytes' own, for a BMP whose header
// gives no size), and a picture judged whole is of no known format or has
// its end.
#include "pages/PictureWholeness.h"

#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace corvane;
    const std::span<const std::uint8_t> bytes = size == 0 ? std::span<const std::uint8_t>{} : std::span(data, size);
    const PictureEnd end = FindPictureEnd(bytes);
    if (end.format != PictureFormatOf(bytes) || (end.format == PictureFormat::None && (end.end || end.cut)))
        __builtin_trap();
    if (end.atBytesEnd && !end.end)
        __builtin_trap();
    if (end.end) {
        if (*end.end > size || *end.end == 0 || end.cut)
            __builtin_trap();
        if (FindPictureEnd(bytes.first(*end.end)).end != end.end)
            __builtin_trap();
        if (end.atBytesEnd) {
            if (*end.end != size || end.format != PictureFormat::Bmp)
                __builtin_trap();
        } else if (FindPictureEnd(bytes.first(*end.end - 1)).end) {
            __builtin_trap();
        }
    }
    const PictureWholeness wholeness = CheckPictureWholeness(bytes);
    if (wholeness.whole != wholeness.fault.empty() || (wholeness.whole && size == 0))
        __builtin_trap();
    if (wholeness.whole && wholeness.format != PictureFormat::None && !end.end)
        __builtin_trap();
    return 0;
}
