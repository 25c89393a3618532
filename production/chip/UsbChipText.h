#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane {

// The text in a buffer the other side of the chip library filled: up to its
// NUL, never past the buffer's size (a missing NUL is not trusted). Empty
// for a null buffer.
std::string UsbChipTextOf(const char* buffer, std::size_t size);

// Puts a text into a caller's buffer of that size, cut to leave room for the
// NUL that always ends it. Nothing for a null or empty buffer.
void CopyUsbChipText(std::string_view text, char* buffer, std::size_t size);

}  // namespace corvane
