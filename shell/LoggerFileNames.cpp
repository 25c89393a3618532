#include "shell/LoggerFileNames.h"

#include "base/Cp1252.h"
#include "base/NoticeSink.h"

#include <cstdint>

namespace corvane {

namespace {

constexpr std::size_t kFileNamePartBaseMax = 59;
constexpr std::size_t kFileNamePartExtensionMax = 4;
constexpr std::string_view kNoticeCaption = "Warning";

struct SplitName {
    std::string_view base;
    std::string_view extension;  // with its dot
};

SplitName SplitFileName(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return {name, {}};
    return {name.substr(0, dot), name.substr(dot)};
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Characters of UTF-8 text (each one byte once stored as record text).
std::size_t CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    for (char c : text)
        if (!IsContinuationByte(c))
            ++count;
    return count;
}

// The first count characters of UTF-8 text, never splitting a character.
std::string_view FirstCharacters(std::string_view text, std::size_t count)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsContinuationByte(text[i])) {
            if (seen == count)
                return text.substr(0, i);
            ++seen;
        }
    }
    return text;
}

// The length of the longest start of text, at most limit bytes, that ends
// at a whole UTF-8 character.
std::size_t WholeCharacterBytes(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit)
        return text.size();
    std::size_t keep = limit;
    while (keep > 0 && IsContinuationByte(text[keep]))
        --keep;
    return keep;
}

}  // namespace

std::string_view FileNameOf(std::string_view path)
{
    // "C:\x" and "C:/x" lose their drive with the separator; a colon
    // without one is part of the name, as Linux allows.
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string WebStoreFileName(std::string_view name)
{
    constexpr auto kLimit = static_cast<std::size_t>(kWebStoreNameBytes);
    if (name.size() <= kLimit)
        return std::string(name);
    // The cut falls in the base name, so that a page stays ".xml" and a
    // picture keeps its kind; without room for a character of it, the
    // whole name is cut.
    const SplitName split = SplitFileName(name);
    if (!split.base.empty() && split.extension.size() < kLimit) {
        const std::size_t keep = WholeCharacterBytes(split.base, kLimit - split.extension.size());
        if (keep > 0)
            return std::string(split.base.substr(0, keep)) + std::string(split.extension);
    }
    return std::string(name.substr(0, WholeCharacterBytes(name, kLimit)));
}

std::string FormatFileNameCutNotice(std::string_view baseName, int maximum)
{
    return "The file name (" + std::string(baseName) + ") will be truncated to " + std::to_string(maximum)
        + " characters max when saved to Ombrelix memory..\n";
}

int MakeLoggerFileName(std::string& destination, std::string_view sourcePath, int limit, NoticeSink* notices)
{
    const SplitName name = SplitFileName(FileNameOf(sourcePath));
    if (name.base.empty())
        return kLoggerFileNameUnusable;
    const auto baseLength = static_cast<std::int64_t>(CharacterCount(name.base));
    const auto extensionLength = static_cast<std::int64_t>(CharacterCount(name.extension));
    if (baseLength + extensionLength <= limit) {
        destination = std::string(name.base) + std::string(name.extension);
        return kLoggerFileNameUnchanged;
    }
    const std::int64_t keep = limit - extensionLength;
    if (keep <= 0)
        return kLoggerFileNameUnusable;
    if (notices != nullptr)
        notices->ShowNotice(FormatFileNameCutNotice(name.base, limit - 1), kNoticeCaption, NoticeStyle::Warning);
    destination = std::string(FirstCharacters(name.base, static_cast<std::size_t>(keep))) + std::string(name.extension);
    return kLoggerFileNameShortened;
}

int MakePictureFileName(std::string& destination, std::string_view sourcePath, NoticeSink* notices)
{
    const std::string_view whole = FileNameOf(sourcePath);
    const SplitName name = SplitFileName(whole);
    if (name.base.empty())
        return kLoggerFileNameUnusable;
    std::string stored = WebStoreFileName(whole);
    if (stored.size() == whole.size()) {
        destination = std::move(stored);
        return kLoggerFileNameUnchanged;
    }
    // A picture keeps its extension: a cut that would have to take it
    // leaves no usable name.
    constexpr auto kLimit = static_cast<std::size_t>(kWebStoreNameBytes);
    if (name.extension.size() >= kLimit || WholeCharacterBytes(name.base, kLimit - name.extension.size()) == 0)
        return kLoggerFileNameUnusable;
    if (notices != nullptr)
        notices->ShowNotice(
            FormatFileNameCutNotice(name.base, kWebStoreNameBytes), kNoticeCaption, NoticeStyle::Warning);
    destination = std::move(stored);
    return kLoggerFileNameShortened;
}

std::string GetFileNamePart(std::string_view path)
{
    const SplitName name = SplitFileName(FileNameOf(path));
    return std::string(FirstCharacters(name.base, kFileNamePartBaseMax))
        + std::string(FirstCharacters(name.extension, kFileNamePartExtensionMax));
}

std::string GetDirectoryPart(std::string_view path)
{
    const std::string_view name = FileNameOf(path);
    return std::string(path.substr(0, path.size() - name.size()));
}

std::string GetNetCacheFolder(std::string_view tempFolder) { return std::string(tempFolder) + "NetCache/"; }

std::string WebIconPageFileName(std::string_view iconRecordName)
{
    return WebStoreFileName(Cp1252ToUtf8(iconRecordName) + ".xml");
}

}  // namespace corvane
