/*
 * Finds a file in a folder by name. The exact name is tried first, and the folder is scanned only
 * when that name is absent, matching entries whose names are equal once ASCII letters are lowered.
 */
#include "pages/FindFileIgnoringCase.h"

#include <string>
#include <system_error>

namespace corvane {

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

}  // namespace

std::optional<std::filesystem::path> FindFileIgnoringCase(const std::filesystem::path& folder, std::string_view name)
{
    // A name with a separator, or "." or "..", would not be one entry of the folder, so it is
    // refused before any lookup.
    if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..")
        return std::nullopt;
    std::error_code error;
    const std::filesystem::path exact = folder / std::string(name);
    if (std::filesystem::exists(exact, error))
        return exact;
    std::optional<std::filesystem::path> found;
    std::filesystem::directory_iterator entries(folder, error);
    const std::filesystem::directory_iterator end;
    // A read error ends the scan and keeps any match found so far. Among several case variants,
    // such as Logo.PNG and logo.png, the name smaller in bytes wins ('L' < 'l'), so the result
    // does not depend on directory order.
    for (; !error && entries != end; entries.increment(error)) {
        const std::string entryName = entries->path().filename().string();
        if (EqualIgnoringCase(entryName, name) && (!found || entryName < found->filename().string()))
            found = entries->path();
    }
    return found;
}

}  // namespace corvane
