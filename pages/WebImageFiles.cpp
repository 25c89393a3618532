#include "pages/WebImageFiles.h"

#include "base/AtomicFile.h"
#include "halvix/protocol/WebStoreLayout.h"
#include "icons/reporting/CWebIcon.h"
#include "pages/CCustomWebPageHelper.h"
#include "pages/CWebFileImage.h"
#include "pages/FindFileIgnoringCase.h"
#include "shell/LoggerFileNames.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace corvane {
namespace {

static_assert(static_cast<std::size_t>(kWebStoreNameBytes) == CWebFileImage::kStoredNameChars);

std::optional<std::filesystem::path> FindPicture(std::string_view name, std::span<const std::filesystem::path> folders)
{
    for (const std::filesystem::path& folder : folders) {
        if (folder.empty())
            continue;
        if (auto found = FindFileIgnoringCase(folder, name))
            return found;
    }
    return std::nullopt;
}

}  // namespace

WebImageFiles CollectWebImageFiles(
    std::string_view iconName, std::string_view pageText, std::span<const std::filesystem::path> folders)
{
    WebImageFiles result;
    if (pageText.empty()) {
        result.refusal = "The web icon " + std::string(iconName) + " has no page to send.";
        return result;
    }
    std::vector<WebImageFile> files;
    // The page goes under the name the net document fetches it by
    // (WebIconPageFileName of the icon's record name).
    files.push_back({WebStoreFileName(std::string(iconName) + ".xml"),
        std::vector<std::uint8_t>(pageText.begin(), pageText.end()), true});
    // The web icon keeps the pictures of the first 20 image controls, in
    // page order, and fetches only those back from the logger: the others'
    // pictures are not sent.
    CCustomWebPageHelper::PagePictures pictures = CCustomWebPageHelper::PicturesOfPage(pageText);
    std::vector<std::string> sent;
    std::vector<std::string> beyond;
    for (std::string& picture : pictures.imageControls) {
        if (std::cmp_less(sent.size(), CWebIcon::kMaxAssignments))
            sent.push_back(std::move(picture));
        else
            beyond.push_back(std::move(picture));
    }
    const bool withBackground = !pictures.background.empty();
    if (withBackground)
        sent.push_back(std::move(pictures.background));
    for (std::size_t n = 0; n < sent.size(); ++n) {
        const std::string& picture = sent[n];
        std::string name;
        const int made = MakePictureFileName(name, picture, nullptr);
        if (made == kLoggerFileNameUnusable) {
            result.refusal = "The picture " + picture + " has no name the logger can keep.";
            return result;
        }
        // A page saved here names its pictures by the names the web store
        // keeps; a longer name (a page saved elsewhere) would be stored
        // under a name the page does not ask for.
        if (made == kLoggerFileNameShortened) {
            result.refusal = "The picture " + picture + " has a longer name than the logger keeps ("
                + std::to_string(CWebFileImage::kStoredNameChars)
                + " characters). Save the page again to copy it beside the page under a name the logger keeps.";
            return result;
        }
        if (std::ranges::any_of(files, [&](const WebImageFile& file) { return !file.page && file.name == name; }))
            continue;
        const std::optional<std::filesystem::path> found = FindPicture(picture, folders);
        if (!found) {
            // The background is the last picture sent.
            const bool background = withBackground && n + 1 == sent.size();
            result.refusal = (background ? "The background picture " + picture + " of the web page"
                                         : "The picture " + picture + " of an image control on the web page")
                + " is neither on this computer nor on the logger.\nChoose it again, or remove it, "
                + (background ? "with " + std::string(kChooseBackgroundText)
                              : "in " + std::string(kChooseImagePictureText))
                + " in the web page designer.";
            return result;
        }
        FileContents contents = ReadWholeFile(*found, kWebStoreLargestImage);
        if (contents.error.kind == FileErrorKind::TooLarge) {
            result.refusal = "The picture " + found->string() + " is too large for the logger.";
            return result;
        }
        if (contents.error.kind != FileErrorKind::None) {
            result.refusal = "The picture " + found->string() + " could not be read.";
            return result;
        }
        if (contents.bytes.empty()) {
            result.refusal = "The picture " + found->string() + " is empty.";
            return result;
        }
        files.push_back({std::move(name), std::move(contents.bytes), false});
    }
    // A picture an earlier control or the background shows is sent all the same.
    for (std::string& picture : beyond) {
        std::string name;
        (void)MakePictureFileName(name, picture, nullptr);
        const bool carried
            = std::ranges::any_of(files, [&](const WebImageFile& file) { return !file.page && file.name == name; });
        if (!carried && std::ranges::find(result.leftOut, picture) == result.leftOut.end())
            result.leftOut.push_back(std::move(picture));
    }
    result.files = std::move(files);
    return result;
}

}  // namespace corvane
