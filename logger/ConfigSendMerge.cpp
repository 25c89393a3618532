/*
 * Builds the send plan from four images: send starts as the user's image and loggerBefore as the
 * read image. Each item the check read returned is overlaid with the logger's current bytes, and
 * then only the fields changed in this window go back in from the user's pack. Any change by
 * another program that those fields go over is noted.
 */
#include "logger/ConfigSendMerge.h"

#include <algorithm>
#include <span>

namespace corvane {

namespace {

// True when the field, or a field tied to it, changed in this window.
bool ChangedHere(std::span<const ConfigItemField> fields, const ConfigItemField& field, const ConfigImage& asLoaded,
    const ConfigImage& user)
{
    // An untied field stands alone; a field with a nonzero tie counts as changed when any field
    // sharing that tie differs, so tied fields go together.
    if (field.tie == 0)
        return field.Differs(asLoaded, user);
    return std::any_of(fields.begin(), fields.end(),
        [&](const ConfigItemField& other) { return other.tie == field.tie && other.Differs(asLoaded, user); });
}

}  // namespace

bool ConfigSendMerge::SameValue(const ConfigImage& a, const ConfigImage& b, std::uint8_t key)
{
    const auto left = a.WriteBytes(key);
    const auto right = b.WriteBytes(key);
    return std::equal(left.begin(), left.end(), right.begin(), right.end());
}

ConfigSendPlan ConfigSendMerge::Decide(const ConfigImage& asLoaded, const ConfigImage& user, const ConfigImage& asRead,
    const ConfigImage& now, const std::bitset<256>& returned, const std::bitset<256>& setWhole)
{
    ConfigSendPlan plan{user, asRead, {}, {}};
    for (const ConfigKeyField& item : ConfigImage::KeyTable()) {
        const std::uint8_t key = item.key;
        const std::span<const ConfigItemField> fields = ConfigItemFields::OfKey(key);
        const auto changed = [&](const ConfigItemField& field) {
            // An item a page set whole marks every one of its fields changed, even where asLoaded
            // and user pack the same.
            return setWhole.test(key) || ChangedHere(fields, field, asLoaded, user);
        };
        for (const ConfigItemField& field : fields)
            if (changed(field))
                plan.changedHere.push_back(&field);
        // Items the check read did not return keep the user's value that send already holds.
        if (!returned.test(key))
            continue;
        (void)plan.loggerBefore.StoreValue(key, now.GetItemField(key));
        (void)plan.send.StoreValue(key, now.GetItemField(key));
        if (fields.empty()) {
            if (!setWhole.test(key) && SameValue(asLoaded, user, key))
                continue;
            (void)plan.send.StoreValue(key, user.GetItemField(key));
            // Reported only when the logger's value moved away from what was read and also differs
            // from what this window sends, so two programs making the same change lose nothing.
            if (!SameValue(now, asRead, key) && !SameValue(now, user, key))
                plan.overwritten.push_back(ConfigItemFields::ItemName(key));
            continue;
        }
        for (const ConfigItemField& field : fields) {
            if (!changed(field))
                continue;
            field.CopyInto(plan.send, user);
            // Another program's change to this field is gone unless it set
            // what this window sends.
            if (field.Differs(now, asRead) && field.Differs(now, user))
                plan.overwritten.push_back(field.Name());
        }
    }
    return plan;
}

}  // namespace corvane
