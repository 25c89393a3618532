/*
 * Converts between fixed-size C text buffers and strings, and bounds every read and every write by
 * the buffer's size.
 */
#include "production/chip/UsbChipText.h"

#include <algorithm>
#include <cstring>

namespace corvane {

std::string UsbChipTextOf(const char* buffer, std::size_t size)
{
    if (buffer == nullptr)
        return {};
    return std::string(buffer, strnlen(buffer, size));
}

void CopyUsbChipText(std::string_view text, char* buffer, std::size_t size)
{
    if (buffer == nullptr || size == 0)
        return;
    // With a size of 4, at most 3 characters fit, so "hello" is stored as "hel".
    const std::size_t length = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

}  // namespace corvane
