#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace corvane {

// A picture larger than this is warned about when a page is saved (184320
// bytes gives no warning, 184321 does).
inline constexpr std::uintmax_t kImageWarningBytes = 184320;
// The largest background picture a web page accepts.
inline constexpr std::uintmax_t kWebBackgroundByteLimit = 81920;

constexpr bool WarnsOfImageSize(std::uintmax_t bytes) { return bytes > kImageWarningBytes; }
constexpr bool ExceedsWebBackgroundLimit(std::uintmax_t bytes) { return bytes > kWebBackgroundByteLimit; }

// Copies picture files into a page's folder, so that a page and its
// pictures can be moved and sent to the logger together.
class CCustomWebPageHelper {
public:
    // Results of CopyImageToFolder.
    enum CopyImageResult : int {
        kCopied = 0,
        kNoFolder = 1,
        kNoPath = 2,
        kPathIsFolder = 3,
        kNoFileName = 4,
        kCopyFailed = 5,
    };
    // Results of CopyReferencedPictures.
    enum CopyPicturesResult : int {
        kPicturesCopied = 0,
        kPicturesNoFolder = 1,
        kPicturesNoText = 2,
        kPicturesSameFolder = 3,
    };

    // Copies source to target, creating or replacing it. The bytes go to a
    // temporary file in the target's folder that is then renamed over the
    // target, so a failed copy leaves the target as it was. When both name
    // the same file on disk (the same path, or another path to it) nothing
    // is copied and the copy succeeds. False, with the reason in error, on
    // failure.
    static bool CopyFileIfDifferent(
        const std::filesystem::path& source, const std::filesystem::path& target, std::error_code& error);

    // Copies the picture at path into folder under its file name with every
    // space turned into '_', and on success makes path the copy's path.
    // Returns kCopied, or kNoFolder, kNoPath, kPathIsFolder (path ends in a
    // separator or names a folder), kNoFileName, kCopyFailed; path is
    // changed only on success.
    int CopyImageToFolder(std::string& path, const std::string& folder);

    // The text shown when a picture cannot be copied: "Cannot write %s to
    // %s%s" with the path, the drive (none on this system) and the folder.
    static std::string FormatCannotWrite(std::string_view path, std::string_view folder);

    // Copies every file of source into target, making target when missing.
    // False when the folder cannot be read or made or a file fails to copy.
    bool CopyFolder(const std::filesystem::path& source, const std::filesystem::path& target);

    // Copies the pictures a page text refers to from sourceFolder into
    // targetFolder: the Filename under VALUES in the settings of every
    // image control (kind 25) and the page's background picture. Names are
    // found in the source folder in any letter case. Returns
    // kPicturesNoFolder, kPicturesNoText, kPicturesSameFolder, else
    // kPicturesCopied (a picture that cannot be copied is passed over).
    int CopyReferencedPictures(
        std::string_view pageText, const std::string& sourceFolder, const std::string& targetFolder);

    // The file names (without folder) of the pictures a page text refers
    // to: the Filename of each image control (kind 25) that has one, in
    // page order, and the page's background picture (empty for none).
    struct PagePictures {
        std::vector<std::string> imageControls;
        std::string background;
    };
    static PagePictures PicturesOfPage(std::string_view pageText);
    // The same as one list: the image controls' pictures, then the background.
    static std::vector<std::string> ReferencedPictures(std::string_view pageText);

    const std::string& TargetFolder() const { return targetFolder_; }
    const std::string& SourceFolder() const { return sourceFolder_; }
    const std::string& PageText() const { return pageText_; }

private:
    std::string targetFolder_;
    std::string sourceFolder_;
    std::string pageText_;
};

}  // namespace corvane
