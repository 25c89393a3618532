/*
 * Builds the text of a completion box. A headline comes first, then the single written path, or a
 * count of the files followed by a list of them. When all files share one folder, that folder is
 * named once and the files are listed by name alone. A note about files that got no row comes
 * last.
 */
#include "download/WrittenFilesText.h"

#include <algorithm>

namespace corvane {
namespace {

bool InOneFolder(std::span<const std::filesystem::path> files)
{
    // No files is taken as one folder.
    if (files.empty())
        return true;
    const std::filesystem::path folder = files.front().parent_path();
    return std::all_of(files.begin(), files.end(),
        [&folder](const std::filesystem::path& file) { return file.parent_path() == folder; });
}

// One line per file, the first kListedNames of them, each by its name alone
// when byName, else by its whole path.
void AppendListedFiles(std::string& text, std::span<const std::filesystem::path> files, bool byName)
{
    const std::size_t listed = std::min(files.size(), kListedNames);
    for (std::size_t i = 0; i < listed; ++i) {
        text += '\n';
        text += byName ? files[i].filename().string() : files[i].string();
    }
    // Files beyond kListedNames are not listed; they are summed as "... and K more".
    if (listed < files.size()) {
        text += "\n... and ";
        text += std::to_string(files.size() - listed);
        text += " more";
    }
}

}  // namespace

std::string WrittenFilesText(std::string_view headline, std::span<const std::filesystem::path> files,
    std::span<const std::filesystem::path> withoutRows)
{
    std::string text(headline);
    if (files.empty())
        return text;
    const bool oneFolder = InOneFolder(files);
    if (files.size() == 1) {
        text += "\n\nWritten to:\n";
        text += files.front().string();
    } else {
        text += "\n\n";
        text += std::to_string(files.size());
        text += " files written";
        if (oneFolder) {
            text += " to ";
            text += files.front().parent_path().string();
        }
        text += ':';
        AppendListedFiles(text, files, oneFolder);
    }
    if (withoutRows.empty())
        return text;
    // A rowless count at or above the file count is taken to mean every file, without checking
    // which paths they are.
    if (withoutRows.size() >= files.size()) {
        text += files.size() == 1 ? "\n\nNo row was converted." : "\n\nNo row was converted into any of them.";
        return text;
    }
    text += "\n\nNo row was converted into ";
    text += std::to_string(withoutRows.size());
    text += " of them:";
    // The rowless files are listed the same way as above, by name alone when all share one folder.
    AppendListedFiles(text, withoutRows, oneFolder);
    return text;
}

}  // namespace corvane
