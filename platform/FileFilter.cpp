/*
 * Parses filter strings of the form "Description|pattern;pattern|…" into FileFilterEntry lists and
 * turns them into the toolkit's "Description (p1 p2)" name filters. It also picks and appends a
 * default extension, splits file names typed into the name field, and splits a starting path into
 * a folder and a name. Paths are treated as '/'-separated text; the only filesystem-library use is
 * joining and testing paths, with no disk access.
 */
#include "platform/FileFilter.h"

#include <algorithm>
#include <filesystem>

namespace corvane {

namespace {

// Only space, tab, CR and LF are trimmed, from both ends.
std::string_view TrimFilter(std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Always yields at least one field. Example: "a|b|" gives "a", "b", "" and an empty text gives one
// empty field.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t at = text.find(separator);
        fields.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return fields;
        text.remove_prefix(at + 1);
    }
}

std::string_view WithoutLeadingDots(std::string_view extension)
{
    while (!extension.empty() && extension.front() == '.')
        extension.remove_prefix(1);
    return extension;
}

// Only A–Z are folded; every other byte must match exactly.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The part after the last '/'; "dir/" gives an empty name.
std::string_view LastComponent(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::vector<FileFilterEntry> ParseFileFilter(std::string_view filter)
{
    std::vector<FileFilterEntry> entries;
    const std::vector<std::string_view> fields = Split(filter, '|');
    // Fields are read in description/pattern pairs. Example: "Text|*.txt; *.log||" gives one entry
    // with patterns "*.txt" and "*.log", then stops at the empty description.
    for (std::size_t i = 0; i < fields.size(); i += 2) {
        const std::string_view description = TrimFilter(fields[i]);
        const std::string_view patternField = i + 1 < fields.size() ? fields[i + 1] : std::string_view{};
        if (description.empty())
            break;
        FileFilterEntry entry;
        for (std::string_view pattern : Split(patternField, ';'))
            if (pattern = TrimFilter(pattern); !pattern.empty())
                entry.patterns.emplace_back(pattern);
        // An entry with no pattern matches everything.
        if (entry.patterns.empty())
            entry.patterns.emplace_back("*");
        entry.description = description;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string ToToolkitNameFilter(const FileFilterEntry& entry)
{
    std::string patterns;
    for (const std::string& pattern : entry.patterns) {
        if (!patterns.empty())
            patterns += ' ';
        // "*.*" becomes "*". Example: {"All", {"*.*"}} gives "All (*)".
        patterns += pattern == "*.*" ? std::string("*") : pattern;
    }
    return entry.description + " (" + patterns + ")";
}

std::vector<std::string> ToToolkitNameFilters(std::span<const FileFilterEntry> entries)
{
    std::vector<std::string> filters;
    filters.reserve(entries.size());
    for (const FileFilterEntry& entry : entries)
        filters.push_back(ToToolkitNameFilter(entry));
    return filters;
}

// Indices are 1-based; an out-of-range index falls back to the first entry, and no entries give 0.
int ClampFilterIndex(int index, std::size_t count)
{
    if (count == 0)
        return 0;
    return index >= 1 && static_cast<std::size_t>(index) <= count ? index : 1;
}

std::string ConcreteExtension(const FileFilterEntry& entry)
{
    // Only a single "*.ext" pattern gives an extension. Example: "*.txt" gives "txt", while "*.*"
    // (wildcard) and "*.c;*.h" (two patterns) give nothing.
    if (entry.patterns.size() != 1)
        return {};
    const std::string_view pattern = entry.patterns.front();
    if (!pattern.starts_with("*."))
        return {};
    const std::string_view extension = pattern.substr(2);
    if (extension.empty() || HasWildcard(extension) || extension.find('/') != std::string_view::npos)
        return {};
    return std::string(extension);
}

std::string ChooseDefaultExtension(std::string_view requested, const FileFilterEntry* selected)
{
    requested = WithoutLeadingDots(requested);
    // Without a requested extension, no default is applied whatever the filter says.
    if (requested.empty())
        return {};
    if (selected != nullptr) {
        const std::string fromFilter = ConcreteExtension(*selected);
        if (!fromFilter.empty())
            return EqualIgnoringAsciiCase(fromFilter, requested) ? std::string(requested) : fromFilter;
    }
    return std::string(requested);
}

bool HasExtension(std::string_view path)
{
    const std::string_view name = LastComponent(path);
    const std::size_t dot = name.rfind('.');
    // A dot at the start of the name does not count, so ".profile" has no extension; "a.b/c" has
    // none either.
    return dot != std::string_view::npos && dot > 0;
}

std::string ApplyDefaultExtension(std::string_view path, std::string_view extension)
{
    extension = WithoutLeadingDots(extension);
    const std::string_view name = LastComponent(path);
    // Example: ("docs/report", "txt") gives "docs/report.txt", while "docs/report.md", "docs/" and
    // ".." are returned unchanged.
    if (extension.empty() || name.empty() || name == "." || name == ".." || HasExtension(path))
        return std::string(path);
    std::string result(path);
    result += '.';
    result += extension;
    return result;
}

std::vector<std::string> SplitTypedFileNames(std::string_view text, bool several)
{
    std::vector<std::string> names;
    // In single-name mode, or when nothing is quoted, the whole text is one name, with one pair of
    // surrounding quotes stripped.
    if (!several || text.find('"') == std::string_view::npos) {
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
            text = text.substr(1, text.size() - 2);
        if (!text.empty())
            names.emplace_back(text);
        return names;
    }
    // Example: "\"a.txt\" \"b.txt\"" gives a.txt and b.txt; an unclosed last quote takes the rest
    // of the text, and empty quotes are skipped.
    for (std::size_t open = text.find('"'); open != std::string_view::npos;) {
        const std::size_t close = text.find('"', open + 1);
        const std::string_view name = text.substr(open + 1, close == std::string_view::npos ? close : close - open - 1);
        if (!name.empty())
            names.emplace_back(name);
        open = close == std::string_view::npos ? close : text.find('"', close + 1);
    }
    return names;
}

// '[' counts because it opens a glob character class.
bool HasWildcard(std::string_view name) { return name.find_first_of("*?[") != std::string_view::npos; }

FileDialogStart SplitFileDialogStart(std::string_view folder, std::string_view fileName)
{
    FileDialogStart start{std::string(folder), {}};
    const std::size_t slash = fileName.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    if (slash != std::string_view::npos) {
        const std::string_view folderPart = slash == 0 ? fileName.substr(0, 1) : fileName.substr(0, slash);
        const std::filesystem::path part(folderPart);
        start.folder
            = part.is_absolute() || folder.empty() ? part.string() : (std::filesystem::path(folder) / part).string();
    }
    if (!HasWildcard(name))
        start.name = name;
    return start;
}

}  // namespace corvane
