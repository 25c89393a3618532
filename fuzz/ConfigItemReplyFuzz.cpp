// Reads arbitrary bytes as a configuration item reply and stores its value
// into a fresh configuration image: the value is the data after the key,
// the store never reaches past the key's field, and no other item changes.
#include "logger/ConfigImage.h"
#include "logger/ConfigItemReply.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <variant>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace corvane;
    const std::span<const std::uint8_t> input = size == 0 ? std::span<const std::uint8_t>{} : std::span(data, size);
    const auto reply = ReadConfigItemReply(input);
    const auto* item = std::get_if<ConfigItemValue>(&reply);
    if ((item != nullptr) != (size >= 2))
        std::abort();
    if (item == nullptr)
        return 0;
    if (item->value.size() != size - 2 || item->key != (data[0] | (data[1] << 8)))
        std::abort();
    const ConfigImage fresh;
    ConfigImage image;
    const bool inTable = item->key <= 0xFF && ConfigImage::FieldLength(static_cast<std::uint8_t>(item->key)) != 0;
    if (item->key <= 0xFF && image.StoreValue(static_cast<std::uint8_t>(item->key), item->value) != inTable)
        std::abort();
    for (const ConfigKeyField& field : ConfigImage::KeyTable()) {
        const auto now = image.GetItemField(field.key);
        const auto before = fresh.GetItemField(field.key);
        if (now.size() != field.length)
            std::abort();
        if (field.key == item->key) {
            const std::size_t copied = std::min(now.size(), item->value.size());
            if (!std::equal(now.begin(), now.begin() + static_cast<std::ptrdiff_t>(copied), item->value.begin())
                || !std::equal(now.begin() + static_cast<std::ptrdiff_t>(copied), now.end(),
                    before.begin() + static_cast<std::ptrdiff_t>(copied)))
                std::abort();
        } else if (!std::equal(now.begin(), now.end(), before.begin())) {
            std::abort();
        }
    }
    return 0;
}
