#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace corvane {

// The closing words of an operation that wrote files: the headline, then
// where the files went. One file is named by its whole path; several in one
// folder by the folder and their names, the first kListedNames of them;
// files in different folders by their whole paths.
inline constexpr std::size_t kListedNames = 8;
std::string WrittenFilesText(std::string_view headline, std::span<const std::filesystem::path> files);

}  // namespace corvane
