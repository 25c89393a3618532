// Feeds arbitrary logger test texts to the readers of the production tests:
// the frequency report's four channels and a bracketed value. A value read
// is always a finite number.
#include "production/TestMeasures.h"

#include <cmath>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace corvane;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (int channel = 0; channel < 4; ++channel)
        if (const auto value = ChannelFrequency(text, channel); value && !std::isfinite(*value))
            __builtin_trap();
    if (const auto value = BracketedValue(text); value && !std::isfinite(*value))
        __builtin_trap();
    return 0;
}
