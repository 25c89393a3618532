/*
 * Records which page files arrived from the logger into the net cache since the net was opened or
 * read back, and decides whether a cache file may be taken as the logger's copy. Start empties the
 * record and Arrived adds names. The lookups match a name exactly first, then without regard to
 * ASCII letter case, and LoggersCopy finally checks the folder itself.
 */
#include "netdoc/PageSources.h"

#include <algorithm>
#include <system_error>

namespace corvane {

void PageSources::Start(NetSource source)
{
    source_ = source;
    arrived_.clear();
}

void PageSources::Arrived(std::string_view fileName)
{
    if (!fileName.empty())
        arrived_.emplace(fileName);
}

bool PageSources::IsLoggersCopy(std::string_view fileName) const
{
    return !fileName.empty() && arrived_.contains(std::string(fileName));
}

std::optional<std::string> PageSources::ArrivedName(std::string_view fileName) const
{
    if (IsLoggersCopy(fileName))
        return std::string(fileName);
    // Only A to Z are folded, so any other byte must match exactly: "Logo.PNG" finds an arrived
    // "logo.png", but letters outside ASCII differing in case do not match.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // The set keeps its names in byte order: the first that matches is the
    // smallest.
    for (const std::string& name : arrived_)
        if (name.size() == fileName.size()
            && std::ranges::equal(name, fileName, [&](char a, char b) { return lower(a) == lower(b); }))
            return name;
    return std::nullopt;
}

std::optional<std::filesystem::path> PageSources::LoggersCopy(
    const std::filesystem::path& netCache, std::string_view fileName) const
{
    if (netCache.empty())
        return std::nullopt;
    const std::optional<std::string> name = ArrivedName(fileName);
    if (!name)
        return std::nullopt;
    std::filesystem::path file = netCache / *name;
    // With the error_code overload, a missing folder or a failed check gives no copy instead of
    // throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return std::nullopt;
    return file;
}

}  // namespace corvane
