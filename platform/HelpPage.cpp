/*
 * Works out where context help pages live and which file belongs to a help id, and builds the
 * texts shown when a page is missing or cannot be opened. HelpFolder picks the folder and
 * FindHelpPage looks in it for the id's name, trying lower-case hex and then upper-case. Both
 * report failure as an empty or absent result rather than an exception.
 */
#include "platform/HelpPage.h"

#include <array>
#include <cstdio>
#include <system_error>

namespace corvane {

namespace {

std::string Hex8(std::uint32_t value, bool upper)
{
    std::array<char, 9> digits{};
    // Nine chars hold eight digits plus the terminator; 0x20064 gives "00020064".
    std::snprintf(digits.data(), digits.size(), upper ? "%08X" : "%08x", static_cast<unsigned>(value));
    return digits.data();
}

bool IsRegularFile(const std::filesystem::path& path)
{
    std::error_code error;
    // The error_code overload turns a missing or unreadable path into false instead of an
    // exception.
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::filesystem::path HelpFolder(std::string_view helpDirVariable, const std::filesystem::path& programFolder)
{
    if (!helpDirVariable.empty())
        return std::filesystem::path(helpDirVariable);
    if (programFolder.empty())
        return {};
    return (programFolder / ".." / "share" / "corvane" / "help").lexically_normal();
}

std::string HelpPageName(std::uint32_t helpId) { return Hex8(helpId, false) + ".html"; }

std::optional<std::filesystem::path> FindHelpPage(const std::filesystem::path& folder, std::uint32_t helpId)
{
    if (folder.empty())
        return std::nullopt;
    for (const bool upper : {false, true}) {
        std::filesystem::path page = folder / (Hex8(helpId, upper) + ".html");
        if (IsRegularFile(page))
            return page;
    }
    return std::nullopt;
}

std::string MissingHelpText() { return "No help is available for this window."; }

std::string UnopenedHelpText(const std::filesystem::path& page)
{
    std::string text = "The help page ";
    text += page.string();
    text += " could not be opened.";
    return text;
}

}  // namespace corvane
