/*
 * Copies picture files into a page's folder. CopyFileIfDifferent is the single copier: it reads
 * the whole source (up to kMaxCopiedBytes), writes it atomically, and turns a FileError into a
 * std::error_code through ErrorCodeOf. CopyImageToFolder, CopyFolder and CopyReferencedPictures
 * build target paths on top of it. Each of them first stores its folders (and page text) in the
 * members the getters return, even when it then returns early. PicturesOfPage and
 * ReferencedPictures read picture names from a page's XML: image controls' Filename settings and
 * the background.
 */
#include "pages/CCustomWebPageHelper.h"

#include "base/AtomicFile.h"
#include "markup/CMarkup.h"
#include "pages/FindFileIgnoringCase.h"
#include "pages/PageXml.h"
#include "shell/LoggerFileNames.h"

#include <algorithm>
#include <vector>

namespace corvane {

namespace {

namespace fs = std::filesystem;

// Pictures are read whole before they are written; none comes near this.
constexpr std::size_t kMaxCopiedBytes = std::size_t{256} << 20;
constexpr int kImageControlKind = 25;

// None maps to an empty code. Failed keeps a nonzero systemError in the generic category and
// otherwise becomes io_error. A kind outside the listed cases also falls through to the final
// return.
std::error_code ErrorCodeOf(const FileError& failure)
{
    switch (failure.kind) {
    case FileErrorKind::None: return {};
    case FileErrorKind::NotFound: return std::make_error_code(std::errc::no_such_file_or_directory);
    case FileErrorKind::TooLarge: return std::make_error_code(std::errc::file_too_large);
    case FileErrorKind::Failed: break;
    }
    return failure.systemError != 0 ? std::error_code(failure.systemError, std::generic_category())
                                    : std::make_error_code(std::errc::io_error);
}

// folder followed by name, with one separator between them.
fs::path JoinFolder(std::string_view folder, std::string_view name)
{
    // "pics" and "a.png" give "pics/a.png"; "pics/" gives the same path; an empty folder gives
    // just "a.png".
    std::string joined(folder);
    if (!joined.empty() && joined.back() != '/')
        joined += '/';
    joined += name;
    return fs::path(joined);
}

bool SameFolder(const std::string& first, const std::string& second)
{
    // Normalizing and then dropping an empty filename makes "a/b/" compare equal to "a/b"; the
    // root path is left as it is.
    const auto normal = [](const std::string& folder) {
        fs::path path = fs::path(folder).lexically_normal();
        if (!path.has_filename() && path.has_parent_path() && path != path.root_path())
            path = path.parent_path();
        return path;
    };
    if (normal(first) == normal(second))
        return true;
    // fs::equivalent catches different spellings of the same existing folder; if it reports an
    // error, the folders count as different.
    std::error_code ignored;
    return fs::equivalent(first, second, ignored);
}

// The picture file named in the settings of an image control's text.
std::string PictureOfImageControl(const std::string& controlText)
{
    // The Settings data is itself markup, so it is parsed a second time; a missing Control,
    // Settings, VALUES or Filename gives an empty name.
    CMarkup control(controlText);
    if (!control.FindSiblingElement("Control") || !control.FindChildElement("Settings"))
        return {};
    CMarkup settings(control.GetChildData());
    if (!settings.FindSiblingElement("VALUES") || !settings.FindChildElement("Filename"))
        return {};
    return std::string(FileNameOf(settings.GetChildData()));
}

}  // namespace

bool CCustomWebPageHelper::CopyFileIfDifferent(const fs::path& source, const fs::path& target, std::error_code& error)
{
    error.clear();
    std::error_code ignored;
    // fs::equivalent is only asked when both paths exist, so a missing target goes straight to the
    // copy; copying a file onto itself is skipped.
    if (fs::exists(source, ignored) && fs::exists(target, ignored) && fs::equivalent(source, target, ignored))
        return true;
    const FileContents contents = ReadWholeFile(source, kMaxCopiedBytes);
    if (contents.error) {
        error = ErrorCodeOf(contents.error);
        return false;
    }
    // A FileError tests true only when the write failed.
    if (const FileError written = WriteFileAtomically(target, contents.bytes)) {
        error = ErrorCodeOf(written);
        return false;
    }
    return true;
}

int CCustomWebPageHelper::CopyImageToFolder(std::string& path, const std::string& folder)
{
    // The folder is recorded before any check, so TargetFolder reports it even when this returns
    // early.
    targetFolder_ = folder;
    if (folder.empty())
        return kNoFolder;
    if (path.empty())
        return kNoPath;
    std::error_code ignored;
    // A trailing '/' rejects a folder path that does not exist yet; is_directory covers folders
    // that do exist.
    if (path.back() == '/' || fs::is_directory(path, ignored))
        return kPathIsFolder;
    std::string name = fs::path(path).filename().string();
    // For example, "my pic.png" becomes "my_pic.png" in the target folder.
    std::replace(name.begin(), name.end(), ' ', '_');
    if (name.empty())
        return kNoFileName;
    const fs::path target = JoinFolder(folder, name);
    std::error_code error;
    if (!CopyFileIfDifferent(path, target, error))
        return kCopyFailed;
    // The caller's path is replaced only after the copy succeeded.
    path = target.string();
    return kCopied;
}

std::string CCustomWebPageHelper::FormatCannotWrite(std::string_view path, std::string_view folder)
{
    constexpr std::string_view kDrive;
    return "Cannot write " + std::string(path) + " to " + std::string(kDrive) + std::string(folder);
}

bool CCustomWebPageHelper::CopyFolder(const fs::path& source, const fs::path& target)
{
    sourceFolder_ = source.string();
    targetFolder_ = target.string();
    std::error_code error;
    // An existing target is not an error here; only a real failure stops the copy.
    fs::create_directories(target, error);
    if (error)
        return false;
    fs::directory_iterator entries(source, error);
    bool copied = !error;
    // An error while iterating ends the loop and makes the result false; a file that fails to copy
    // only clears copied, so the remaining files are still tried.
    for (const fs::directory_iterator end; !error && entries != end; entries.increment(error)) {
        std::error_code kind;
        // Subfolders and other non-regular entries are skipped, so the copy does not go down into
        // folders.
        if (!entries->is_regular_file(kind))
            continue;
        std::error_code failed;
        if (!CopyFileIfDifferent(entries->path(), target / entries->path().filename(), failed))
            copied = false;
    }
    return copied && !error;
}

int CCustomWebPageHelper::CopyReferencedPictures(
    std::string_view pageText, const std::string& sourceFolder, const std::string& targetFolder)
{
    sourceFolder_ = sourceFolder;
    targetFolder_ = targetFolder;
    pageText_ = std::string(pageText);
    if (sourceFolder.empty() || targetFolder.empty())
        return kPicturesNoFolder;
    if (pageText.empty())
        return kPicturesNoText;
    // When both names refer to the same folder, each source would be its own target, so nothing is
    // copied.
    if (SameFolder(sourceFolder, targetFolder))
        return kPicturesSameFolder;

    for (const std::string& name : ReferencedPictures(pageText)) {
        // The copy takes the file name as it is spelled on disk, not as the page writes it: a page
        // naming "Logo.PNG" with "logo.png" on disk yields "logo.png".
        const std::optional<fs::path> source = FindFileIgnoringCase(sourceFolder, name);
        if (!source)
            continue;
        std::error_code failed;
        (void)CopyFileIfDifferent(*source, JoinFolder(targetFolder, source->filename().string()), failed);
    }
    return kPicturesCopied;
}

CCustomWebPageHelper::PagePictures CCustomWebPageHelper::PicturesOfPage(std::string_view pageText)
{
    const PageXmlContent content = ReadPageXml(pageText);
    PagePictures pictures;
    for (const PageControlText& control : content.controls) {
        if (control.kind != kImageControlKind)
            continue;
        if (std::string name = PictureOfImageControl(control.text); !name.empty())
            pictures.imageControls.push_back(std::move(name));
    }
    // A page with no background leaves pictures.background empty, which ReferencedPictures treats
    // as no picture.
    if (content.pageSetup.backgroundImage)
        pictures.background = std::string(FileNameOf(*content.pageSetup.backgroundImage));
    return pictures;
}

std::vector<std::string> CCustomWebPageHelper::ReferencedPictures(std::string_view pageText)
{
    PagePictures pictures = PicturesOfPage(pageText);
    std::vector<std::string> names = std::move(pictures.imageControls);
    if (!pictures.background.empty())
        names.push_back(std::move(pictures.background));
    return names;
}

}  // namespace corvane
