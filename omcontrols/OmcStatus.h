#pragma once

#include <cstdint>

namespace corvane::omc {

// The results the library's entry points give; 0 is success. 3 and 5 are
// left out: the program's binding gives them itself (not loaded, no window).
enum class OmcStatus : std::int32_t {
    kOk = 0,
    kCancelled = 1,        // a dialog the user closed with Cancel: nothing changed
    kBusy = 4,             // kept free: callers read 4 from the start of a batch as busy, which this library never is
    kUnknownWindow = 10,   // the handle names no window the library has or can attach
    kUnknownIndex = 11,    // the window has no control of that index
    kUnknownKind = 12,     // no control kind of that number
    kNullPointer = 13,     // a text, buffer or out-value pointer is null
    kBufferTooSmall = 14,  // the text and its terminating NUL do not fit
    kNotSupported = 15,    // an entry the library accepts but does not carry out
    kBadControlText = 16,  // a Control text that could not be read
    kUnknownProbePoint = 17,  // no probe point of that number is registered
    kBadArgument = 18,        // a size or count out of its range
    kNoApplication = 19,      // no program application runs to draw in
};

}  // namespace corvane::omc
