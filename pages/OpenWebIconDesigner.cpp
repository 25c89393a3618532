#include "pages/OpenWebIconDesigner.h"

#include "base/AtomicFile.h"
#include "base/Cp1252.h"
#include "display/CControlHandler.h"
#include "display/DisplayServices.h"
#include "halvix/protocol/WebStoreLayout.h"
#include "icons/reporting/CWebIcon.h"
#include "netdoc/CNetDoc.h"
#include "netdoc/PageSources.h"
#include "pages/CCustomWebPageHelper.h"
#include "pages/CWebDoc.h"
#include "pages/NetProbePoints.h"
#include "pages/PageFileNames.h"
#include "pages/PageServices.h"
#include "pages/PageViewHints.h"
#include "pages/PictureWholeness.h"
#include "pages/WebImageFiles.h"
#include "shell/LoggerFileNames.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace corvane {
namespace {

// The controls of a web page show the open net's data tags: they are the
// probe points the controls' properties offer, whatever another window
// (the trending page's scan of the logger) made them meanwhile.
void OfferNetProbePoints(PageServices& services)
{
    CControlHandler* handler = services.Display().ControlHandler();
    if (handler == nullptr)
        return;
    if (const CNetDoc* net = services.OpenNetDocument())
        (void)RegisterNetProbePoints(*net, handler);
    else
        (void)handler->RemoveAllProbePoints();
}

// The background a web icon names when this computer lacks it: the
// designer keeps it named, and missing, until the user chooses it again or
// removes it. A path of this computer stays as it is; a bare name, or a
// path of another computer, is the picture of its name in the net cache
// folder, where the logger's copy is fetched to.
std::string DesignedMissingBackground(std::string_view named)
{
    std::string none(named);
    std::ranges::transform(none, none.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (named.empty() || none == CWebIcon::kNoFileText)
        return {};
    if (named.front() == '/')
        return std::string(named);
    return std::string(FileNameOf(named));
}

bool SameBytes(const std::filesystem::path& a, const std::filesystem::path& b)
{
    constexpr std::size_t kLargest = std::size_t{16} << 20;
    const FileContents first = ReadWholeFile(a, kLargest);
    const FileContents second = ReadWholeFile(b, kLargest);
    return first.error.kind == FileErrorKind::None && second.error.kind == FileErrorKind::None
        && first.bytes == second.bytes;
}

// The designer shows the logger's copy of the icon's page while the icon
// names a page file of the user's that holds another page: the user is
// told, that file is left as it is, and Save asks first, proposing it.
void TellOfLoggersCopy(CWebDoc& web, PageServices& services, const CWebIcon& icon,
    const std::filesystem::path& loggersCopy, std::string pageFile)
{
    const std::string cache = services.NetCacheFolder();
    if (!CWebIcon::FindPageFile(pageFile, cache, services.GetNetPageSources()) || LiesInFolder(pageFile, cache)
        || SameBytes(pageFile, loggersCopy))
        return;
    web.SetSaveAsProposal(std::filesystem::path(pageFile));
    // Told once: the proposal stays until the page is saved.
    web.NoteLoggerCopy({}, {});
    services.PostNotice("The designer shows the logger's copy of the page of web icon " + Cp1252ToUtf8(icon.Name())
            + ":\n" + loggersCopy.string() + "\n\nIt differs from your page file, which is left as it is:\n" + pageFile
            + "\n\nSave asks where to save the page shown, proposing your file.",
        PageServices::kNoticeWarning);
}

// The pictures of the page (its image controls' and its background) whose
// copy arrived from the logger for the open net but not whole: the
// designer shows the page without them, so each is named, with where it is
// chosen again or removed.
void TellPicturesNotWhole(std::string_view pageText, std::string_view background, PageServices& services)
{
    const PageSources* sources = services.GetNetPageSources();
    if (sources == nullptr || !sources->AnyArrived())
        return;
    CCustomWebPageHelper::PagePictures pictures = CCustomWebPageHelper::PicturesOfPage(pageText);
    if (pictures.background.empty())
        pictures.background = std::string(background);
    std::vector<std::string> told;
    const auto tell = [&](const std::string& picture, bool isBackground) {
        std::string name;
        if (picture.empty() || MakePictureFileName(name, picture, nullptr) == kLoggerFileNameUnusable
            || std::ranges::find(told, name) != told.end())
            return;
        // The copy that arrived, whatever twin an earlier read-back left.
        const std::optional<std::filesystem::path> found
            = sources->LoggersCopy(std::filesystem::path(services.NetCacheFolder()), name);
        if (!found)
            return;
        const FileContents contents = ReadWholeFile(*found, kWebStoreLargestImage);
        if (contents.error)
            return;
        const PictureWholeness wholeness = CheckPictureWholeness(contents.bytes);
        if (wholeness.whole)
            return;
        told.push_back(name);
        services.PostNotice("The picture " + found->filename().string()
                + " arrived from the logger but not whole: " + wholeness.fault
                + ".\nThe designer shows the page without it. Choose it again, or remove it, "
                // The background's command ends with its own dots.
                + (isBackground ? "with " + std::string(kChooseBackgroundText)
                                : "in " + std::string(kChooseImagePictureText) + "."),
            PageServices::kNoticeWarning);
    };
    for (const std::string& picture : pictures.imageControls)
        tell(picture, false);
    tell(pictures.background, true);
}

}  // namespace

void OpenWebIconDesigner(CWebIcon& icon, PageServices& services, const WebIconPage& page)
{
    icon.SetDesignFlag(true);
    CWebDoc* web = services.OpenWebDocument(true);
    const std::optional<std::filesystem::path> loggersCopy
        = web != nullptr ? web->LoggerCopyOf(page.pageText) : std::nullopt;
    const std::string cache = services.NetCacheFolder();
    std::string pageFile = page.pageFile;
    // A file of the net cache is the page only when it arrived from the
    // logger for the open net; otherwise the page is missing.
    const bool found = CWebIcon::FindPageFile(pageFile, cache, services.GetNetPageSources());
    if (found) {
        if (web != nullptr)
            web->SetPathName(pageFile, false);
    } else {
        (void)icon.SetPageFileName({});
    }
    if (const std::string folder = GetDirectoryPart(pageFile); !folder.empty())
        services.RememberPageFolder(std::filesystem::path(folder).parent_path());
    std::string background = page.background;
    if (!CWebIcon::FindPageFile(background, cache, services.GetNetPageSources()))
        background = DesignedMissingBackground(page.background);

    OfferNetProbePoints(services);
    services.SetEditedWebIcon(&icon);
    if (web != nullptr) {
        // What the icon holds now is what leaving the designer without
        // saving gives back (an open of its page file below takes over).
        web->KeepIconsPage(icon);
        web->SetBackgroundImage(background);
        web->DeleteAllTrackers();
        if (CControlHandler* binding = web->Binding(); binding != nullptr && web->ControlWindow())
            (void)binding->ReleaseWindowControls(web->ControlWindow());
        if (page.pageText.empty()) {
            if (found && !icon.IsModified())
                (void)web->OnOpenDocument(pageFile);
            else
                web->SetTitle(page.name);
        } else {
            web->UpdateAllViews(nullptr, page_hint::kLoadText, page.pageText);
            std::string title;
            if (!found || MakeLoggerFileName(title, pageFile, 260, nullptr) == kLoggerFileNameUnusable
                || title.empty()) {
                if (MakeLoggerFileName(title, page.name, 260, nullptr) == kLoggerFileNameUnusable || title.empty())
                    title = "web";
            }
            title.erase(std::min(title.find('.'), title.size()));
            web->SetTitle(title);
            if (loggersCopy && found)
                TellOfLoggersCopy(*web, services, icon, *loggersCopy, pageFile);
        }
        TellPicturesNotWhole(page.pageText.empty() ? web->LoadedPageXml() : page.pageText, page.background, services);
    }
    services.ShowWebDesigner();
    services.RefreshRecentPageMenu();
}

void OpenWebIconDesigner(CWebIcon& icon, PageServices& services)
{
    if (CWebDoc* web = services.WebDocument(); services.EditedWebIcon() == &icon && web != nullptr) {
        OfferNetProbePoints(services);
        if (const auto loggersCopy = web->LoggerCopyOf(icon.GetPageText()))
            TellOfLoggersCopy(*web, services, icon, *loggersCopy, icon.GetPageFileName());
        TellPicturesNotWhole(web->LoadedPageXml(), web->GetBackgroundImageName(), services);
        services.ShowWebDesigner();
        return;
    }
    OpenWebIconDesigner(icon, services,
        {Cp1252ToUtf8(icon.Name()), icon.GetPageFileName(), icon.GetBackgroundImageName(), icon.GetPageText()});
}

std::string TakeDesignersBackground(CWebIcon& icon, const std::string& background, PageServices& services)
{
    if (!icon.SetBackgroundImageName(background)) {
        // The icon's record keeps the background's path in a field of fixed
        // length and in Windows-1252.
        const CWebIcon::PathRefusal refusal
            = CWebIcon::UnkeptPathText(Cp1252ToUtf8(icon.Name()), "background picture", "picture", background);
        services.PostNotice(refusal.words + "; the icon keeps the background it had.\n" + refusal.way + ".",
            PageServices::kNoticeError);
    }
    return icon.GetBackgroundImageName();
}

}  // namespace corvane
