#include "pages/WebImageFiles.h"

#include "base/AtomicFile.h"
#include "halvix/protocol/WebStoreLayout.h"
#include "icons/reporting/CWebIcon.h"
#include "netdoc/PageSources.h"
#include "pages/CCustomWebPageHelper.h"
#include "pages/CWebFileImage.h"
#include "pages/FindFileIgnoringCase.h"
#include "pages/PictureWholeness.h"
#include "shell/LoggerFileNames.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace corvane {
namespace {

static_assert(static_cast<std::size_t>(kWebStoreNameBytes) == CWebFileImage::kStoredNameChars);

bool InFolder(const std::filesystem::path& file, const std::filesystem::path& folder)
{
    std::filesystem::path inside = folder.lexically_normal();
    if (!inside.has_filename())
        inside = inside.parent_path();
    return !folder.empty() && file.parent_path().lexically_normal() == inside;
}

// The page's folder, when it is one of this computer's own (not the net
// cache, whose files are the logger's copies).
std::filesystem::path OwnFolder(const PicturePlaces& places)
{
    return places.pageFolder.empty() || InFolder(places.pageFolder / "page", places.netCache) ? std::filesystem::path{}
                                                                                              : places.pageFolder;
}

bool LooksInCache(const PicturePlaces& places)
{
    return !places.netCache.empty() && places.loggerCopies != nullptr && places.loggerCopies->AnyArrived();
}

std::optional<std::filesystem::path> FindPicture(std::string_view name, const PicturePlaces& places)
{
    if (const std::filesystem::path own = OwnFolder(places); !own.empty())
        if (auto found = FindFileIgnoringCase(own, name))
            return found;
    // In the net cache, the file that arrived under the name or another
    // letter case of it, never a twin an earlier read-back left.
    if (LooksInCache(places))
        return places.loggerCopies->LoggersCopy(places.netCache, name);
    return std::nullopt;
}

// Where a missing picture was looked for, in words after its name.
std::string WhereLookedFor(std::string_view name, const PicturePlaces& places)
{
    const std::filesystem::path own = OwnFolder(places);
    const bool cache = LooksInCache(places);
    if (own.empty())
        return cache ? " was not read from the logger." : " is not on this computer: the page has no folder here.";
    const std::string here = " is not on this computer (" + (own / std::string(name)).string() + ")";
    return here + (cache ? " and was not read from the logger." : ".");
}

}  // namespace

WebImageFiles CollectWebImageFiles(std::string_view iconName, std::string_view pageText, const PicturePlaces& places)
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
        const std::optional<std::filesystem::path> found = FindPicture(picture, places);
        if (!found) {
            // The background is the last picture sent.
            const bool background = withBackground && n + 1 == sent.size();
            result.refusal = (background ? "The background picture " + picture + " of the web page"
                                         : "The picture " + picture + " of an image control on the web page")
                + WhereLookedFor(name, places) + "\nChoose it again, or remove it, "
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
        // A picture cut short on its way from the logger arrives as a file
        // of its own; sent, it would replace the logger's whole copy.
        if (const PictureWholeness wholeness = CheckPictureWholeness(contents.bytes); !wholeness.whole) {
            const bool background = withBackground && n + 1 == sent.size();
            result.refusal = "The picture " + found->string()
                + (InFolder(*found, places.netCache) ? " arrived from the logger but not whole: " : " is not whole: ")
                + wholeness.fault + ".\nChoose it again, or remove it, "
                + (background ? "with " + std::string(kChooseBackgroundText)
                              : "in " + std::string(kChooseImagePictureText))
                + " in the web page designer.";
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
