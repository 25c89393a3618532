/*
 * Chooses and checks the names of page files. It says whether a file's extension may be opened as
 * a page, proposes where Save should write a page from its title and folder, and tests or shows a
 * path by its names alone. ProposeProbeSaveName and ProposeWebSaveName differ only in the untitled
 * prefix and the default title they hand to one shared routine.
 */
#include "pages/PageFileNames.h"

#include <algorithm>
#include <cctype>

namespace corvane {
namespace {

bool IEquals(std::string_view a, std::string_view b)
{
    // tolower compares byte by byte; the cast to unsigned char keeps its argument in range for
    // bytes above 127.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::optional<std::string> Refusal(const std::filesystem::path& path, std::string_view rest)
{
    const std::string extension = path.extension().string();
    // Example: "page.XML" is no refusal, and neither is a name without an extension, while
    // "page.txt" gives "*.txt" followed by rest.
    if (extension.empty() || IEquals(extension, ".xml"))
        return std::nullopt;
    return "*" + extension + std::string(rest);
}

ProbeSaveName ProposeSaveName(
    std::string_view title, std::string_view folder, std::string_view untitledPrefix, std::string_view untitled)
{
    ProbeSaveName name;
    std::string file(title);
    // A title that begins with the untitled prefix marks a page with no file. file is emptied, so
    // the proposal becomes the title plus ".xml", and askFirst is set.
    if (file.size() >= untitledPrefix.size()
        && IEquals(std::string_view(file).substr(0, untitledPrefix.size()), untitledPrefix)) {
        file.clear();
        name.askFirst = true;
    }
    std::string prefix(folder);
    if (!prefix.empty() && prefix.back() != '/')
        prefix += '/';
    if (file.empty()) {
        // Example: the title "Real-Time Trending" with the folder "/p" gives "/p/Real-Time
        // Trending.xml"; an empty title falls back to untitled.
        name.path = prefix + std::string(title.empty() ? untitled : title) + ".xml";
        name.askFirst = true;
        return name;
    }
    // A title shown without its extension (a web page's) names an ".xml" file.
    if (std::filesystem::path(file).extension().empty())
        file += ".xml";
    // Only a bare name is given the folder; a title holding '/' is kept as a path of its own.
    if (file.find('/') == std::string::npos) {
        // Never a name relative to the folder the program was started from.
        if (prefix.empty())
            name.askFirst = true;
        file = prefix + file;
    }
    name.path = file;
    return name;
}

}  // namespace

std::optional<std::string> ProbeFileRefusal(const std::filesystem::path& path)
{
    return Refusal(path, " file cannot be opened for RTT as *.xml");
}

std::optional<std::string> WebFileRefusal(const std::filesystem::path& path)
{
    return Refusal(path, " file cannot be opened as webpage");
}

ProbeSaveName ProposeProbeSaveName(std::string_view title, std::string_view folder)
{
    return ProposeSaveName(title, folder, "Real-Time", kUntitledTrendingTitle);
}

ProbeSaveName ProposeWebSaveName(std::string_view title, std::string_view folder)
{
    return ProposeSaveName(title, folder, kUntitledWebTitle, kUntitledWebTitle);
}

bool LiesInFolder(const std::filesystem::path& file, std::string_view folder)
{
    if (folder.empty() || file.empty())
        return false;
    std::string inside = std::filesystem::path(folder).lexically_normal().string();
    // Trailing separators are cut, so that "/p/" and "/p" compare alike; "/" alone is kept as it
    // is.
    while (inside.size() > 1 && inside.back() == '/')
        inside.pop_back();
    const std::string parent = file.parent_path().lexically_normal().string();
    // The '/' added before starts_with keeps "/pages2/a.xml" out of "/pages". Example:
    // "/p/sub/a.xml" has the parent "/p/sub", which starts with "/p/".
    return parent == inside || parent.starts_with(inside == "/" ? inside : inside + "/");
}

std::string NameThenFolder(const std::filesystem::path& file)
{
    std::string text = file.filename().string();
    if (file.has_parent_path()) {
        text += " in ";
        text += file.parent_path().string();
    }
    return text;
}

}  // namespace corvane
