#include "icons/reporting/CWebIcon.h"

#include "base/AtomicFile.h"
#include "base/Cp1252.h"
#include "base/NoticeSink.h"
#include "netdoc/PageSources.h"
#include "netmodel/RecordTransfer.h"
#include "res/ResourceIds.h"
#include "shell/LoggerFileNames.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

namespace corvane {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPageExtension = ".xml";
constexpr std::string_view kNamePrefix = "Web";
constexpr std::string_view kImageRefusedText = "Could not use image name ";
constexpr std::string_view kImageMissingText = "Image not specified";
// A page text read from a record is bounded only by the record.
constexpr std::size_t kMaxRecordPageText = 0xFFFF;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

// The text before its first NUL, cut to at most maxBytes bytes without
// splitting a UTF-8 character.
std::string CutUtf8(std::string_view text, std::size_t maxBytes)
{
    text = text.substr(0, text.find('\0'));
    if (text.size() <= maxBytes)
        return std::string(text);
    std::size_t end = maxBytes;
    while (end > 0 && IsContinuationByte(text[end]))
        --end;
    return std::string(text.substr(0, end));
}

bool OpensForReading(const fs::path& path)
{
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return false;
    const std::ifstream file(path, std::ios::binary);
    return file.is_open();
}

// The path itself when it names a regular file that opens for reading,
// otherwise such a file of its folder whose name differs from it only in
// the case of ASCII letters (the first in byte order when several do).
std::optional<fs::path> FindReadableFile(const fs::path& path)
{
    if (OpensForReading(path))
        return path;
    const std::string name = path.filename().string();
    if (name.empty() || name == "." || name == "..")
        return std::nullopt;
    const fs::path folder = path.parent_path();
    std::error_code error;
    fs::directory_iterator entries(folder.empty() ? fs::path(".") : folder, error);
    const fs::directory_iterator end;
    std::optional<fs::path> found;
    std::string foundName;
    for (; !error && entries != end; entries.increment(error)) {
        const std::string entryName = entries->path().filename().string();
        if (!EqualIgnoringAsciiCase(entryName, name) || (found && entryName >= foundName))
            continue;
        if (OpensForReading(entries->path())) {
            found = folder / entryName;
            foundName = entryName;
        }
    }
    return found;
}

// A character of a path as the words show it: in quotes, or by its byte
// when the path's bytes there are no UTF-8 character.
std::string CharacterNamed(std::string_view character)
{
    if (IsValidUtf8(character))
        return "\"" + std::string(character) + "\"";
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(character.front()));
    return "the byte " + std::string(byte) + " (no UTF-8 character)";
}

}  // namespace

CWebIcon::CWebIcon() { Init(); }

CWebIcon::CWebIcon(const Rect& position) : CCorvaneIcon(position) { Init(); }

void CWebIcon::Init()
{
    SetMinimumInputs(0);
    InitIcon(Position().left, Position().top, 0, 0, kTypeCode, false, false, false);
    SetBitmapId(res::kBitmapWebPage);
}

bool CWebIcon::SetPageFileName(std::string_view name)
{
    // The icon's name is record text.
    std::string path = name.empty() ? Cp1252ToUtf8(Name()) : std::string(name.substr(0, name.find('\0')));
    if (FileNameOf(path).find('.') == std::string_view::npos)
        path += kPageExtension;
    if (!FitsTheRecord(path))
        return false;
    pageFileName_ = std::move(path);
    return true;
}

bool CWebIcon::SetBackgroundImageName(std::string_view name)
{
    std::string path(name.substr(0, name.find('\0')));
    if (!FitsTheRecord(path))
        return false;
    backgroundImageName_ = std::move(path);
    return true;
}

bool CWebIcon::FitsTheRecord(std::string_view name)
{
    return Cp1252Length(name) <= kMaxNameChars && !FindCharWithoutCp1252Form(name);
}

CWebIcon::PathRefusal CWebIcon::UnkeptPathText(
    std::string_view iconName, std::string_view kept, std::string_view file, std::string_view path)
{
    const std::string start = "The web icon " + std::string(iconName) + " keeps the path of its " + std::string(kept);
    const std::string named = "the path of the " + std::string(file) + " " + std::string(path);
    if (const std::optional<std::string_view> foreign = FindCharWithoutCp1252Form(path))
        return {start + " in characters of Western European text (Windows-1252), and " + named + " holds "
                + CharacterNamed(*foreign) + ", which it cannot keep",
            "Save the page in a folder whose path has only such characters"};
    return {start + " in " + std::to_string(kMaxNameChars) + " characters at most, and " + named + " is longer",
        "Save the page in a folder with a shorter path"};
}

bool CWebIcon::FindPageFile(std::string& name, std::string_view netCacheFolder, const PageSources* sources)
{
    std::string found = name;
    if (!FindPageFile(found, netCacheFolder))
        return false;
    // A file of the net cache, found by its name there or named by its path
    // in it, is the page only as the logger's copy for the open net.
    const fs::path path(found);
    fs::path cache = fs::path(netCacheFolder).lexically_normal();
    if (!cache.has_filename())
        cache = cache.parent_path();
    const bool inCache = !netCacheFolder.empty() && path.parent_path().lexically_normal() == cache;
    if (!inCache) {
        name = std::move(found);
        return true;
    }
    // The letter-case search may have taken a file an earlier read-back
    // left under a name differing in case: the logger's copy is the file
    // under the name it arrived with.
    const std::optional<fs::path> copy
        = sources != nullptr ? sources->LoggersCopy(path.parent_path(), path.filename().string()) : std::nullopt;
    if (!copy || !OpensForReading(*copy))
        return false;
    name = copy->string();
    return true;
}

bool CWebIcon::FindPageFile(std::string& name, std::string_view netCacheFolder)
{
    std::string loggerName;
    const int made = MakeLoggerFileName(loggerName, name, kPageFileNameLimit, nullptr);
    if (loggerName.empty() || EqualIgnoringAsciiCase(name, kNoFileText))
        return false;
    std::optional<fs::path> found;
    if (made == kLoggerFileNameUnchanged)
        found = FindReadableFile(fs::path(name));
    if (!found && !netCacheFolder.empty())
        found = FindReadableFile(fs::path(netCacheFolder) / loggerName);
    if (!found)
        return false;
    name = found->string();
    return true;
}

bool CWebIcon::LoadPageFile(std::string_view name, std::string_view netCacheFolder)
{
    pageText_.clear();
    modified_ = false;
    std::string path(name);
    if (!FindPageFile(path, netCacheFolder))
        return false;
    const FileContents contents = ReadWholeFile(path, kMaxPageFileBytes);
    if (contents.error)
        return false;
    pageText_.assign(contents.bytes.begin(), contents.bytes.end());
    return true;
}

bool CWebIcon::SetControlAssignment(int n, std::string_view path)
{
    if (n < 0 || n >= kMaxAssignments || n > assignmentCount_)
        return false;
    std::string loggerName;
    (void)MakeLoggerFileName(loggerName, path, kMaxImageLoggerNameChars, nullptr);
    if (loggerName.empty())
        return false;
    WebImageAssignment& assignment = assignments_[static_cast<std::size_t>(n)];
    // The whole path, however deep its folder: the icon's record does not
    // carry it.
    assignment.imagePath = std::string(path.substr(0, path.find('\0')));
    assignment.loggerName = std::move(loggerName);
    if (n == assignmentCount_) {
        assignment.controlIndex = -1;
        ++assignmentCount_;
    }
    return true;
}

bool CWebIcon::GetControlAssignment(int n, std::string& imagePath, std::string& loggerName) const
{
    if (n < 0 || n >= assignmentCount_) {
        imagePath.clear();
        loggerName.clear();
        return false;
    }
    const WebImageAssignment& assignment = assignments_[static_cast<std::size_t>(n)];
    imagePath = assignment.imagePath;
    loggerName = assignment.loggerName;
    return true;
}

int CWebIcon::GetControlIndex(int n) const
{
    if (n < 0 || n >= assignmentCount_)
        return -1;
    return assignments_[static_cast<std::size_t>(n)].controlIndex;
}

void CWebIcon::CheckImageNames(std::span<const WebImageControl> images, NoticeSink& notices)
{
    assignmentCount_ = 0;
    for (const WebImageControl& image : images) {
        const int n = assignmentCount_;
        if (SetControlAssignment(n, image.path)) {
            assignments_[static_cast<std::size_t>(n)].controlIndex = image.index;
            continue;
        }
        const std::string text
            = image.path.empty() ? std::string(kImageMissingText) : std::string(kImageRefusedText) + image.path;
        notices.ShowNotice(CutUtf8(text, kMaxNoticeBytes), kNoticeCaption, NoticeStyle::Warning);
    }
}

std::unique_ptr<IconDialog> CWebIcon::CreateIconDialog() { return dialogMaker_ ? dialogMaker_(*this) : nullptr; }

void CWebIcon::Layout()
{
    // The base's layout hands a placed icon its id and places it.
    CCorvaneIcon::Layout();
    Header().length = kRecordLength;
    SetName(std::string(kNamePrefix) + std::to_string(UniqueId()));
    pageFileName_.clear();
}

std::variant<std::size_t, RecordError> CWebIcon::LoadRecord(std::span<const std::uint8_t> record)
{
    auto loaded = CCorvaneIcon::LoadRecord(record);
    if (std::holds_alternative<std::size_t>(loaded)) {
        std::string loggerName;
        (void)MakeLoggerFileName(loggerName, pageFileName_, kPageFileNameLimit, nullptr);
        if (loggerName.empty())
            (void)SetPageFileName({});
    }
    return loaded;
}

int CWebIcon::CheckIconConnections(bool& isolated) const
{
    // Nothing to connect: the check allows an isolated icon.
    return CheckConnections(isolated, false, false, false, 0, false, true);
}

void CWebIcon::CopyFixedPart(RecordTransfer& t)
{
    t.Zeros(1, "fixed part");
    t.U8(byte73_, "fixed part");
    t.Zeros(2, "fixed part");
}

std::size_t CWebIcon::TransferTail(RecordTransfer& t)
{
    const bool loading = t.IsLoading();
    std::string pageFile = loading ? std::string() : Utf8ToCp1252(pageFileName_, kMaxNameChars);
    std::string background = loading ? std::string() : Utf8ToCp1252(backgroundImageName_, kMaxNameChars);
    // A net file carries the page's names but never the page itself.
    std::string pageText;
    std::size_t length = t.NetString(pageFile, kMaxNameChars, false, "page file name");
    length += t.NetString(background, kMaxNameChars, false, "background image name");
    length += t.NetString(pageText, kMaxRecordPageText, false, "page text");
    if (length % 2 != 0) {
        t.Zeros(1, "page text");
        ++length;
    }
    if (loading && !t.Failed()) {
        pageFileName_ = Cp1252ToUtf8(pageFile);
        backgroundImageName_ = Cp1252ToUtf8(background);
        pageText_ = Cp1252ToUtf8(pageText);
    }
    return length;
}

}  // namespace corvane
