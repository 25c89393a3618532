// Feeds the logger's test texts, split at each line feed, to the step
// machines of the miscellaneous engineering tests: the front-panel key
// states and the memory-card steps. Their steps stay within their ranges
// whatever the logger sends.
#include "production/FrontPanelKeySteps.h"
#include "production/MemoryCardSteps.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace corvane;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    FrontPanelKeySteps keys;
    keys.Start();
    MemoryCardSteps card;
    (void)card.Start();
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view text = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (const auto state = FrontPanelKeySteps::KeyState(text)) {
            if (state->size() != 2)
                __builtin_trap();
            (void)keys.Take(*state);
        }
        (void)keys.Take(text);
        if (card.Take(text) == MemoryCardSteps::Action::UnknownStep)
            __builtin_trap();
        if (keys.Step() < FrontPanelKeySteps::kFirstKey || keys.Step() > FrontPanelKeySteps::kFailed
            || card.Step() < MemoryCardSteps::kIdle || card.Step() > MemoryCardSteps::kAwaitingPassed)
            __builtin_trap();
    }
    return 0;
}
