#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace corvane {

// The file called name in folder: the exact name when it exists, otherwise
// the entry whose name differs from it only in the case of ASCII letters
// (the first such name in byte order when several do). Page files keep
// picture names in lower case, while names on Linux keep their case.
// Nothing for an empty name, a name holding a separator, or a folder that
// cannot be read.
std::optional<std::filesystem::path> FindFileIgnoringCase(const std::filesystem::path& folder, std::string_view name);

}  // namespace corvane
