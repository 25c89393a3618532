#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace corvane::test {

// A web store's files, each by its path ("/logo.gif") with its bytes.
using TestWebStoreFiles = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;

// An image of the files laid out as the logger takes it, packed without
// the program's checks (as another tool may fill a store): u32 4, an
// 18-byte record per file, the root "/custom" and the all-zero end record,
// then the files' data and their names (offsets counted from the end of
// the leading u32).
inline std::vector<std::uint8_t> MakeTestWebStoreImage(const TestWebStoreFiles& files)
{
    const auto putU32 = [](std::vector<std::uint8_t>& bytes, std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    };
    const auto base = static_cast<std::uint32_t>(18 * (files.size() + 2));
    std::uint32_t data = 0;
    for (const auto& file : files)
        data += static_cast<std::uint32_t>(file.second.size());
    std::vector<std::uint8_t> image;
    putU32(image, 4);
    const auto record = [&](std::uint32_t name, std::uint8_t kind, std::uint32_t offset, std::uint32_t length) {
        putU32(image, name);
        image.push_back(kind);
        image.push_back(0);
        putU32(image, offset);
        putU32(image, length);
        putU32(image, 0);
    };
    std::uint32_t offset = base;
    std::uint32_t name = base + data;
    for (const auto& [path, bytes] : files) {
        record(name, 0, offset, static_cast<std::uint32_t>(bytes.size()));
        offset += static_cast<std::uint32_t>(bytes.size());
        name += static_cast<std::uint32_t>(path.size() + 1);
    }
    record(name, 2, 0, 0);
    image.resize(image.size() + 18, 0);
    for (const auto& file : files)
        image.insert(image.end(), file.second.begin(), file.second.end());
    for (const auto& file : files) {
        image.insert(image.end(), file.first.begin(), file.first.end());
        image.push_back(0);
    }
    const std::string root = "/custom";
    image.insert(image.end(), root.begin(), root.end());
    image.push_back(0);
    return image;
}

}  // namespace corvane::test
