#include "download/WrittenFilesText.h"

#include <algorithm>

namespace corvane {

std::string WrittenFilesText(std::string_view headline, std::span<const std::filesystem::path> files)
{
    std::string text(headline);
    if (files.empty())
        return text;
    if (files.size() == 1) {
        text += "\n\nWritten to:\n";
        text += files.front().string();
        return text;
    }
    const std::filesystem::path folder = files.front().parent_path();
    const bool oneFolder = std::all_of(files.begin(), files.end(),
        [&folder](const std::filesystem::path& file) { return file.parent_path() == folder; });
    text += "\n\n";
    text += std::to_string(files.size());
    text += " files written";
    if (oneFolder) {
        text += " to ";
        text += folder.string();
    }
    text += ':';
    const std::size_t listed = std::min(files.size(), kListedNames);
    for (std::size_t i = 0; i < listed; ++i) {
        text += '\n';
        text += oneFolder ? files[i].filename().string() : files[i].string();
    }
    if (listed < files.size()) {
        text += "\n... and ";
        text += std::to_string(files.size() - listed);
        text += " more";
    }
    return text;
}

}  // namespace corvane
