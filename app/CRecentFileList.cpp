/*
 * Keeps a fixed row of recently used file paths, newest in slot 0, stored in one settings section
 * as values file0, file1 and so on. Load refills every slot from the store, Add puts a path in
 * front, Save writes the non-empty slots back, and MenuEntries keeps only files that still exist.
 */
#include "app/CRecentFileList.h"

#include "platform/SettingsStore.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

namespace corvane {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // Folds only ASCII capitals, so "DATA.BIN" matches "data.bin", but any other letters must
    // match exactly.
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::string EntryName(std::size_t index) { return "file" + std::to_string(index); }

}  // namespace

CRecentFileList::CRecentFileList(std::string sectionKey) : sectionKey_(std::move(sectionKey)) {}

void CRecentFileList::Load(const SettingsStore& store)
{
    for (std::size_t index = 0; index < kSlots; ++index) {
        slots_[index].clear();
        const auto value = store.GetValue(sectionKey_, EntryName(index));
        if (!value) {
            continue;
        }
        const std::string* text = value->AsString();
        // A value that is not a string, is empty, is too long or holds a NUL leaves its slot
        // empty, the same rules Add applies.
        if (text != nullptr && !text->empty() && text->size() <= kMaxPathBytes
            && text->find('\0') == std::string::npos) {
            slots_[index] = *text;
        }
    }
}

void CRecentFileList::Save(SettingsStore& store) const
{
    if (std::all_of(slots_.begin(), slots_.end(), [](const std::string& slot) { return slot.empty(); })) {
        return;
    }
    SettingsStore::Batch batch(store);
    // When CreateKey gives a true result, no value is written.
    if (store.CreateKey(sectionKey_)) {
        return;
    }
    for (std::size_t index = 0; index < kSlots; ++index) {
        if (!slots_[index].empty()) {
            (void)store.SetValue(sectionKey_, EntryName(index), SettingsValue::String(slots_[index]));
        }
    }
}

bool CRecentFileList::Add(std::string_view path)
{
    if (path.empty() || path.size() > kMaxPathBytes || path.find('\0') != std::string_view::npos) {
        return false;
    }
    for (const std::string& slot : slots_) {
        // A path that is already listed, ignoring ASCII case, is refused and keeps its place
        // rather than moving to the front.
        if (EqualsIgnoringCase(slot, path)) {
            return false;
        }
    }
    // Each slot moves down one and the last is dropped: with four slots [a,b,c,d], adding x gives
    // [x,a,b,c].
    std::move_backward(slots_.begin(), slots_.end() - 1, slots_.end());
    slots_[0] = std::string(path);
    return true;
}

std::vector<std::string> CRecentFileList::MenuEntries() const
{
    std::vector<std::string> entries;
    for (const std::string& slot : slots_) {
        std::error_code error;
        // The error_code form does not throw, so a path that cannot be checked is left out like a
        // missing one.
        if (!slot.empty() && std::filesystem::exists(slot, error)) {
            entries.push_back(slot);
        }
    }
    return entries;
}

}  // namespace corvane
