/*
 * Refuses files that cannot open as real-time trending pages and proposes the path a trending page
 * is saved under, setting askFirst whenever the user should confirm that path.
 */
#include "pages/ProbeFileNames.h"

#include <algorithm>
#include <cctype>

namespace corvane {
namespace {

bool IEquals(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

constexpr std::string_view kUntitledPrefix = "Real-Time";

}  // namespace

std::optional<std::string> ProbeFileRefusal(const std::filesystem::path& path)
{
    const std::string extension = path.extension().string();
    // No extension, or .xml in any letter case, is accepted; page.csv gives "*.csv file cannot be
    // opened for RTT as *.xml".
    if (extension.empty() || IEquals(extension, ".xml"))
        return std::nullopt;
    return "*" + extension + " file cannot be opened for RTT as *.xml";
}

ProbeSaveName ProposeProbeSaveName(std::string_view title, std::string_view folder)
{
    ProbeSaveName name;
    std::string file(title);
    // A title beginning with Real-Time in any letter case counts as untitled: it still makes the
    // proposed name below, but the user is asked first.
    if (file.size() >= kUntitledPrefix.size()
        && IEquals(std::string_view(file).substr(0, kUntitledPrefix.size()), kUntitledPrefix)) {
        file.clear();
        name.askFirst = true;
    }
    std::string prefix(folder);
    if (!prefix.empty() && prefix.back() != '/')
        prefix += '/';
    if (file.empty()) {
        // An empty title falls back to kUntitledTrendingTitle; folder logs with title Real-Time 2
        // gives logs/Real-Time 2.xml.
        name.path = prefix + std::string(title.empty() ? kUntitledTrendingTitle : title) + ".xml";
        name.askFirst = true;
        return name;
    }
    // A title holding a slash is taken as a path as it stands, without the folder.
    if (file.find('/') == std::string::npos) {
        // Never a name relative to the folder the program was started from.
        if (prefix.empty())
            name.askFirst = true;
        file = prefix + file;
    }
    name.path = file;
    return name;
}

}  // namespace corvane
