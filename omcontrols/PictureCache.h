#pragma once

#include "platform/DecodedPicture.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace corvane::omc {

// Picture files larger than this are not read.
inline constexpr std::uintmax_t kMaxPictureFileBytes = 64u * 1024u * 1024u;

// Reads and decodes a picture file; an empty picture when the file is
// missing, too large or no picture.
DecodedPicture LoadPictureFile(const std::filesystem::path& path);

// The pictures that image controls show, decoded once and kept while
// their file stays unchanged: an entry is found by its path and the
// file's modification time, so a file written anew is decoded again. The
// owner (a page or its view) keeps one cache for all its image controls;
// the least recently used picture gives way when the cache is full.
class PictureCache {
public:
    explicit PictureCache(std::size_t capacity = 16);

    // The picture of the file; empty when the file is missing or damaged
    // (a damaged file is remembered too, so it is not decoded on each paint).
    std::shared_ptr<const DecodedPicture> Find(const std::filesystem::path& path);

    std::size_t Size() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        std::filesystem::path path;
        std::filesystem::file_time_type modified;
        std::shared_ptr<const DecodedPicture> picture;
    };
    std::size_t capacity_;
    std::vector<Entry> entries_;  // most recently used last
};

}  // namespace corvane::omc
