// Reads arbitrary bytes as a bench meter's reply: the first byte chooses
// the buffer's size (1 to 64) and whether the error bit is set, the rest is
// what the read received, cut to the buffer. The text made always ends
// inside the buffer, the bytes around it stay untouched, and a failed
// read's text reads as 0.
#include "production/MeterResponse.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t room = 1 + (data[0] & 0x3F);
    const int status = (data[0] & 0x40) != 0 ? corvane::kGpibErrorBit : 0;
    const std::size_t received = size - 1 < room ? size - 1 : room;
    constexpr char kGuard = '\x5A';
    std::vector<char> storage(room + 2, kGuard);
    char* buffer = storage.data() + 1;
    std::memset(buffer, 0, room);
    if (received != 0)
        std::memcpy(buffer, data + 1, received);
    const bool ok = corvane::FinishMeterResponse({buffer, room}, static_cast<long>(received), status);
    if (storage.front() != kGuard || storage.back() != kGuard)
        std::abort();
    if (strnlen(buffer, room) >= room)
        std::abort();
    if (ok && (status != 0 || received == 0 || received >= room))
        std::abort();
    const double value = corvane::MeterReadingValue({buffer, room});
    if (!ok && value != 0.0)
        std::abort();
    return 0;
}
