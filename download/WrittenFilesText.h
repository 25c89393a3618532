#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace corvane {

// The closing words of an operation that wrote files: the headline, then
// where the files went. One file is named by its whole path; several in one
// folder by the folder and their names, the first kListedNames of them;
// files in different folders by their whole paths. A conversion names
// among them the files into which no row was converted (withoutRows), in
// a closing sentence: "No row was converted." when that is its only file.
inline constexpr std::size_t kListedNames = 8;
std::string WrittenFilesText(std::string_view headline, std::span<const std::filesystem::path> files,
    std::span<const std::filesystem::path> withoutRows = {});

}  // namespace corvane
