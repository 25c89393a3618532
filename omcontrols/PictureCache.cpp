/*
 * Loads picture files and keeps the decoded pictures in a small list ordered by use. Find checks
 * the file's modification time. A matching entry is moved to the back and returned. Otherwise the
 * picture is decoded through LoadPictureFile and appended, and the front entry is dropped when the
 * list is full.
 */
#include "omcontrols/PictureCache.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <system_error>

namespace corvane::omc {

DecodedPicture LoadPictureFile(const std::filesystem::path& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A size of zero or over kMaxPictureFileBytes is refused before any buffer is allocated.
    if (error || size == 0 || size > kMaxPictureFileBytes)
        return {};
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Shrinks the buffer to the bytes actually read, in case the file got shorter after its size
    // was taken.
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    return DecodePicture(bytes);
}

PictureCache::PictureCache(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {}

std::shared_ptr<const DecodedPicture> PictureCache::Find(const std::filesystem::path& path)
{
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(path, error);
    // A file whose time cannot be read gets a new empty picture that is not cached.
    if (error)
        return std::make_shared<const DecodedPicture>();
    const auto found
        = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.path == path; });
    if (found != entries_.end()) {
        if (found->modified == modified) {
            // Moves the hit to the back, so the front is always the least recently used entry.
            std::rotate(found, found + 1, entries_.end());
            return entries_.back().picture;
        }
        // A stale entry is removed, so its new decode is appended as most recent.
        entries_.erase(found);
    }
    if (entries_.size() >= capacity_)
        entries_.erase(entries_.begin());
    entries_.push_back({path, modified, std::make_shared<const DecodedPicture>(LoadPictureFile(path))});
    return entries_.back().picture;
}

}  // namespace corvane::omc
