#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class PageSources;

// Where the web page designer chooses a page's pictures again, or removes
// them: the background through its Page menu, an image control's picture
// in the control's properties.
inline constexpr std::string_view kChooseBackgroundText = "Page > Background...";
inline constexpr std::string_view kChooseImagePictureText = "the image control's properties";

// One file of a web icon's page as it goes into the web file image: the
// name the logger serves it under (after "/custom/"), its bytes, and
// whether it is the page or a picture.
struct WebImageFile {
    std::string name;
    std::vector<std::uint8_t> data;
    bool page = false;
};

// The files that carry a web icon's page to the logger, or why they
// cannot be made (refusal not empty, no files).
struct WebImageFiles {
    std::vector<WebImageFile> files;
    std::string refusal;
    // The pictures of image controls after the 20th, by name as the page
    // gives it, each once: the web icon cannot keep them, so they are not
    // sent (none that is sent for an earlier control or the background).
    std::vector<std::string> leftOut;
};

// Where a page's pictures are looked for: the folder of the page's file on
// this computer (empty: none), and the net cache folder, where a file is
// taken only as the logger's copy for the open net (loggerCopies; null:
// the cache is not looked in).
struct PicturePlaces {
    std::filesystem::path pageFolder;
    std::filesystem::path netCache;
    const PageSources* loggerCopies = nullptr;
};

// The page, under the icon's name with ".xml" as the web store keeps it
// (WebStoreFileName; the name the net document later fetches it by), then the pictures the web icon keeps (the pictures
// of its first 20 image controls in page order, then its background), each
// once, under its logger file name; the pictures of later image controls
// are named in leftOut. A picture is taken from the page's folder, its name
// matched in any letter case, else as the logger's copy in the net cache:
// the file that arrived under its name or another letter case of it
// (PageSources::LoggersCopy), never a twin of another case left there.
// A page without text, or a picture sent that is missing, cannot be read,
// is larger than the logger's web store, or is not whole (empty, or a
// picture whose data ends before its format's end or cannot be decoded:
// CheckPictureWholeness; one read from the logger is named as arrived but
// not whole), refuses the whole set: the logger
// is sent all it can keep of a page or nothing. A missing picture is named
// with the places looked at (the file looked for on this computer; the
// files read from the logger when any were), and with where the designer
// chooses it again or removes it. The logger itself is not asked.
WebImageFiles CollectWebImageFiles(std::string_view iconName, std::string_view pageText, const PicturePlaces& places);

}  // namespace corvane
