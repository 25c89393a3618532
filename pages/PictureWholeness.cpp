/*
 * Judges whether a picture file's bytes are whole: empty bytes fail at once, an unrecognized
 * format counts as whole, and a recognized one must reach its format's end and decode to a
 * non-empty picture.
 */
#include "pages/PictureWholeness.h"

#include "platform/DecodedPicture.h"

namespace corvane {

PictureWholeness CheckPictureWholeness(std::span<const std::uint8_t> bytes)
{
    PictureWholeness result;
    if (bytes.empty()) {
        result.whole = false;
        result.fault = "it holds no bytes";
        return result;
    }
    const PictureEnd end = FindPictureEnd(bytes);
    result.format = end.format;
    if (end.format == PictureFormat::None)
        return result;
    const std::string format(PictureFormatName(end.format));
    const std::string count = std::to_string(bytes.size());
    // With no end found, the cut flag tells bytes that stop early apart from a picture damaged
    // within.
    if (!end.end)
        result.fault = end.cut ? "its " + count + " bytes end before the " + format + " picture does"
                               : "the " + format + " picture in its " + count + " bytes is damaged";
    else if (DecodePicture(bytes).IsEmpty())
        result.fault = "its " + format + " picture cannot be decoded";
    result.whole = result.fault.empty();
    return result;
}

}  // namespace corvane
