#include "shell/LoggerFileNames.h"

#include "base/Cp1252.h"
#include "base/NoticeSink.h"

#include <cstdint>

namespace corvane {

namespace {

constexpr std::size_t kFileNamePartBaseMax = 59;
constexpr std::size_t kFileNamePartExtensionMax = 4;
constexpr std::string_view kNoticeCaption = "Warning";

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// The part after the last separator (and after a drive such as "C:").
std::string_view FileNameOf(std::string_view path)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < path.size(); ++i)
        if (IsSeparator(path[i]))
            start = i + 1;
    if (start == 0 && path.size() >= 2 && path[1] == ':')
        start = 2;
    return path.substr(start);
}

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

}  // namespace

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
    const SplitName name = SplitFileName(FileNameOf(sourcePath));
    if (name.base.empty())
        return kLoggerFileNameUnusable;
    constexpr auto kLimit = static_cast<std::size_t>(kWebStoreNameBytes);
    if (name.base.size() + name.extension.size() <= kLimit) {
        destination = std::string(name.base) + std::string(name.extension);
        return kLoggerFileNameUnchanged;
    }
    if (name.extension.size() >= kLimit)
        return kLoggerFileNameUnusable;
    // The cut falls before the first byte of a character, never inside one.
    std::size_t keep = kLimit - name.extension.size();
    while (keep > 0 && IsContinuationByte(name.base[keep]))
        --keep;
    if (keep == 0)
        return kLoggerFileNameUnusable;
    if (notices != nullptr)
        notices->ShowNotice(
            FormatFileNameCutNotice(name.base, kWebStoreNameBytes), kNoticeCaption, NoticeStyle::Warning);
    destination = std::string(name.base.substr(0, keep)) + std::string(name.extension);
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

std::string WebIconPageFileName(std::string_view iconRecordName) { return Cp1252ToUtf8(iconRecordName) + ".xml"; }

}  // namespace corvane
