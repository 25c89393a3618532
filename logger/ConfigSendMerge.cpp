#include "logger/ConfigSendMerge.h"

#include <algorithm>

namespace corvane {

bool ConfigSendMerge::SameValue(const ConfigImage& a, const ConfigImage& b, std::uint8_t key)
{
    const auto left = a.WriteBytes(key);
    const auto right = b.WriteBytes(key);
    return std::equal(left.begin(), left.end(), right.begin(), right.end());
}

ConfigSendPlan ConfigSendMerge::Decide(const ConfigImage& asLoaded, const ConfigImage& user, const ConfigImage& asRead,
    const ConfigImage& now, const std::bitset<256>& returned)
{
    ConfigSendPlan plan{user, asRead, {}};
    for (const ConfigKeyField& field : ConfigImage::KeyTable()) {
        const std::uint8_t key = field.key;
        if (!returned.test(key))
            continue;
        (void)plan.loggerBefore.StoreValue(key, now.GetItemField(key));
        if (SameValue(asLoaded, user, key)) {
            (void)plan.send.StoreValue(key, now.GetItemField(key));
            continue;
        }
        if (!SameValue(now, asRead, key))
            plan.overwritten.push_back(key);
    }
    return plan;
}

}  // namespace corvane
