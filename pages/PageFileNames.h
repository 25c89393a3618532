#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// The names of the page designers' files (".xml" page files): the trending
// page's probe files and the web pages.

// The title of a trending page that has no file yet, and of a web page.
inline constexpr std::string_view kUntitledTrendingTitle = "Real-Time Trending";
inline constexpr std::string_view kUntitledWebTitle = "WebPage";

// Why a file cannot be opened as a probe file: its extension, when it has
// one, is not ".xml" in any letter case. The text names the extension
// ("*.txt file cannot be opened for RTT as *.xml"); nothing for a name
// without an extension, which is read as a probe file.
std::optional<std::string> ProbeFileRefusal(const std::filesystem::path& path);
// The same for a web page ("*.txt file cannot be opened as webpage").
std::optional<std::string> WebFileRefusal(const std::filesystem::path& path);

// Where Save writes a trending page, and whether it must ask first.
struct ProbeSaveName {
    std::string path;
    bool askFirst = false;
};

// A page titled "Real-Time..." (in any letter case) has no file of its own
// yet: its name is always asked for, proposing the title + ".xml". A
// title without a folder goes into the folder probe files are saved to (a
// saved page's title is its file name); without that folder the name is
// asked for.
ProbeSaveName ProposeProbeSaveName(std::string_view title, std::string_view folder);
// The same for a web page, untitled while its title begins "WebPage".
ProbeSaveName ProposeWebSaveName(std::string_view title, std::string_view folder);

// Whether a file lies in the folder (given with or without its closing
// separator) or in a folder below it, judged by the names alone.
bool LiesInFolder(const std::filesystem::path& file, std::string_view folder);

// A file as a note in the status bar names it: its name first, so that it
// shows in a narrow pane, then the folder it lies in ("trend1.xml in
// /home/user/pages"); the name alone when the path names no folder.
std::string NameThenFolder(const std::filesystem::path& file);

}  // namespace corvane
