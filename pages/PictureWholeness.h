#pragma once

#include "base/PictureEnd.h"

#include <cstdint>
#include <span>
#include <string>

namespace corvane {

// Whether a picture file holds the whole of its picture: a file of 0 bytes
// does not, nor a JPEG, PNG, GIF or BMP whose data ends before the
// format's end or that the picture decoder cannot decode. A file of another
// kind counts as whole: nothing in it says where it should end (the web
// store's read makes the end of every file it delivers certain).
struct PictureWholeness {
    PictureFormat format = PictureFormat::None;
    bool whole = true;
    // Why it is not whole, in words that follow a colon ("its 1500 bytes
    // end before the PNG picture does"); empty when whole.
    std::string fault;
};

PictureWholeness CheckPictureWholeness(std::span<const std::uint8_t> bytes);

}  // namespace corvane
