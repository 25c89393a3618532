#include "pages/CWebDoc.h"

#include "base/Cp1252.h"
#include "base/NoticeSink.h"
#include "display/CControlHandler.h"
#include "icons/reporting/CWebIcon.h"
#include "netdoc/PageSources.h"
#include "pages/CCustomWebPageHelper.h"
#include "pages/CWebView.h"
#include "pages/PageFileNames.h"
#include "pages/PageServices.h"
#include "pages/WebImageFiles.h"
#include "platform/Application.h"
#include "platform/View.h"
#include "shell/StatusHelpers.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

namespace corvane {
namespace {

bool IsXmlExtension(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".xml";
}

std::string WithSeparator(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

}  // namespace

CWebDoc::CWebDoc(PageServices& services) : CControlHandlingDoc(services) { SetTitle(kInitialTitle); }

CWebDoc::~CWebDoc() = default;

void CWebDoc::SetPageFolder(const std::optional<std::filesystem::path>& path)
{
    if (!path) {
        SetPageFolderValue(Services().WebFileCacheFolder());
        return;
    }
    if (IsXmlExtension(*path)) {
        SetPageFolderValue(WithSeparator(path->parent_path().string()));
        return;
    }
    // Another extension, or none: a folder named after the file.
    std::filesystem::path folder = *path;
    folder.replace_extension();
    SetPageFolderValue(WithSeparator(folder.string()));
}

bool CWebDoc::OnNewDocument()
{
    if (View* view = FirstView()) {
        SetControlWindow(view->Handle());
        if (CControlHandler* binding = Binding())
            (void)binding->AttachWindow(view->Handle(), kAttachFlags);
    }
    // The page before goes: its trackers and the library's controls.
    DeleteContents();
    ForgetLoggerCopy();
    const bool made = CControlHandlingDoc::OnNewDocument();
    SetBackgroundImage({});
    // A new page is no web icon's until it is saved under a name: the icon
    // under edit keeps its page text, page file, background and modified
    // flag, so leaving the designer, or a Save after it, never puts an
    // empty page in the place of the icon's.
    unsavedNewPage_ = true;
    return made;
}

bool CWebDoc::OnOpenDocument(const std::filesystem::path& path)
{
    if (path.empty())
        return OnNewDocument();
    if (const auto refusal = WebFileRefusal(path)) {
        // The file is named under the refusal, so the user knows which was refused.
        Services().PostNotice(*refusal + "\n\n" + path.string(), PageServices::kNoticeError);
        return false;
    }
    if (View* view = FirstView(); view != nullptr && !ControlWindow())
        SetControlWindow(view->Handle());
    if (!CControlHandlingDoc::OnOpenDocument(path))
        return false;
    ForgetLoggerCopy();
    unsavedNewPage_ = false;
    if (CWebIcon* icon = Services().EditedWebIcon()) {
        // Another page than the icon's own becomes the page the logger is
        // sent: the status bar's first pane says so, the icon's and the
        // page's names first, where the pane shows them, the folder after.
        const bool another = !IsIconsPageFile(*icon, path);
        const bool given = GiveIconThePage(path);
        StatusSink* status = Services().Status();
        if (given && another && status != nullptr)
            SetStatusText(*status, Cp1252ToUtf8(icon->Name()) + " now uses the page " + NameThenFolder(path));
    }
    return true;
}

bool CWebDoc::IsIconsPageFile(const CWebIcon& icon, const std::filesystem::path& path) const
{
    std::string current = icon.GetPageFileName();
    if (!CWebIcon::FindPageFile(current, Services().NetCacheFolder(), Services().GetNetPageSources()))
        return false;
    std::error_code error;
    return std::filesystem::equivalent(current, path, error) && !error;
}

void CWebDoc::NoteLoggerCopy(std::filesystem::path cacheFile, std::string pageText)
{
    loggerCopyFile_ = std::move(cacheFile);
    loggerCopyText_ = std::move(pageText);
}

std::optional<std::filesystem::path> CWebDoc::LoggerCopyOf(std::string_view pageText) const
{
    if (loggerCopyFile_.empty() || pageText.empty() || pageText != loggerCopyText_)
        return std::nullopt;
    return loggerCopyFile_;
}

void CWebDoc::ForgetLoggerCopy()
{
    loggerCopyFile_.clear();
    loggerCopyText_.clear();
    saveAsProposal_.reset();
}

bool CWebDoc::OnSaveDocument(const std::filesystem::path& path) { return SaveWebPage(path); }

bool CWebDoc::RefuseMissingBackground()
{
    const std::string& path = GetBackgroundImagePath();
    if (path.empty())
        return false;
    // The file the page is drawn with: for a background in the net cache of
    // a net read from the logger, only the copy that arrived for it, so a
    // copy an earlier read-back left is never saved beside the page.
    const std::string drawn = BackgroundToDraw();
    std::error_code error;
    if (!drawn.empty() && std::filesystem::is_regular_file(drawn, error))
        return false;
    // A picture of the net cache that the open net read from the logger
    // asked the logger too, which has none; a copy an earlier read-back
    // left asked nobody but this computer. A picture in either cache folder
    // (the net's, or the designer's copy of a chosen picture) is named as
    // the page names it, not by a folder the user never chose.
    const bool inNetCache = LiesInFolder(path, Services().NetCacheFolder());
    const PageSources* sources = Services().GetNetPageSources();
    const bool fromLogger = inNetCache && sources != nullptr && sources->AnyArrived();
    const std::string shown
        = inNetCache || LiesInFolder(path, Services().WebFileCacheFolder()) ? GetBackgroundImageName() : path;
    const std::string where = shown
        + (fromLogger ? " of the web page is neither on this computer nor on the logger."
                      : " of the web page is not on this computer.");
    Services().PostNotice("The background picture " + where + "\nChoose it again, or remove it, with "
            + std::string(kChooseBackgroundText) + "; the page was not saved.",
        PageServices::kNoticeError);
    return true;
}

bool CWebDoc::SaveWebPage(const std::filesystem::path& path)
{
    if (RefuseMissingBackground() || !CControlHandlingDoc::OnSaveDocument(path))
        return false;
    ForgetLoggerCopy();
    unsavedNewPage_ = false;
    SetPathName(path, false);
    SetTitle(path.filename().string());
    if (IsXmlExtension(path))
        Services().AddRecentPage(path);
    if (Services().EditedWebIcon() != nullptr && !path.empty())
        GiveIconThePage(path);
    // An image control whose picture a web icon cannot keep is told now,
    // as the icon's OK tells it, not first when the page comes back from
    // the logger without it. The check leaves every icon as it is.
    CWebIcon check;
    CheckImageNames(check);
    return true;
}

bool CWebDoc::GiveIconThePage(const std::filesystem::path& path)
{
    CWebIcon* icon = Services().EditedWebIcon();
    if (icon == nullptr)
        return false;
    SetPathName(path, false);
    SetTitle(path.stem().string());
    icon->SetPageText(GetPageXml());
    if (!icon->SetPageFileName(path.string())) {
        // The icon's record keeps the page file's path in a field of fixed
        // length and in Windows-1252. The icon holds the page all the same,
        // as a page no file it names holds: sending asks for it to be saved
        // first.
        icon->SetModified(true);
        KeepIconsPage(*icon);
        const CWebIcon::PathRefusal refusal
            = CWebIcon::UnkeptPathText(Cp1252ToUtf8(icon->Name()), "page file", "page", path.string());
        Services().PostNotice(refusal.words + ".\n" + refusal.way + ".", PageServices::kNoticeError);
        return false;
    }
    icon->SetModified(false);
    KeepIconsPage(*icon);
    return true;
}

void CWebDoc::KeepIconsPage(const CWebIcon& icon)
{
    keptFor_ = &icon;
    keptText_ = icon.GetPageText();
    keptModified_ = icon.IsModified();
    unsavedNewPage_ = false;
}

std::string CWebDoc::IconsBackground() const
{
    // A page no file held yet keeps a chosen background's copy in the
    // designer's cache folder, which the next start of the program clears:
    // a net names the user's own picture instead.
    const std::string& path = GetBackgroundImagePath();
    if (const std::string chosen = BackgroundChosenFrom();
        !chosen.empty() && LiesInFolder(path, Services().WebFileCacheFolder()))
        return chosen;
    return path;
}

void CWebDoc::FinishForNet()
{
    CWebIcon* icon = Services().EditedWebIcon();
    // A new page no name was saved under leaves the icon as it is.
    if (icon == nullptr || unsavedNewPage_)
        return;
    icon->SetPageText(GetPageXml());
    // A page left unsaved is one the icon holds but no file does.
    if (IsModified())
        icon->SetModified(true);
    CopyPicturesToNetCache(*icon);
}

void CWebDoc::DropChanges()
{
    CWebIcon* icon = Services().EditedWebIcon();
    // Changes to a new page no name was saved under never reached the icon.
    if (icon == nullptr || icon != keptFor_ || unsavedNewPage_) {
        SetModified(false);
        return;
    }
    icon->SetPageText(keptText_);
    icon->SetModified(keptModified_);
    SetModified(false);
    CopyPicturesToNetCache(*icon);
}

void CWebDoc::CopyPicturesToNetCache(const CWebIcon& icon)
{
    // A saved page's pictures were copied beside its file.
    const std::string source = PathName().empty() ? GetPageFolder() : WithSeparator(PathName().parent_path().string());
    CCustomWebPageHelper helper;
    (void)helper.CopyReferencedPictures(icon.GetPageText(), source, Services().NetCacheFolder());
}

void CWebDoc::CheckImageNames(CWebIcon& icon)
{
    constexpr int kImageKind = 25;
    std::vector<WebImageControl> images;
    CControlHandler* binding = Binding();
    int count = 0;
    if (binding != nullptr && ControlWindow() && binding->GetNumberOfWindowControls(ControlWindow(), count) == 0) {
        for (int i = 0; i < count; ++i) {
            int kind = -1;
            std::string path;
            if (binding->GetWindowControlType(ControlWindow(), i, kind) != 0 || kind != kImageKind)
                continue;
            if (binding->GetOriginalFileLocation(ControlWindow(), i, path) != 0)
                path.clear();
            images.push_back({i, path});
        }
    }
    // The refusals are shown by the main frame, captioned "Open File".
    class Posted final : public NoticeSink {
    public:
        explicit Posted(PageServices& services) : services_(services) {}
        void ShowNotice(std::string_view text, std::string_view, NoticeStyle) override
        {
            services_.PostNotice(std::string(text), PageServices::kNoticeError);
        }

    private:
        PageServices& services_;
    } notices(Services());
    icon.CheckImageNames(images, notices);
}

bool CWebDoc::SaveModified() { return OfferToSave() != SaveAnswer::Kept; }

CWebDoc::SaveAnswer CWebDoc::OfferToSave()
{
    return AskToSaveChanges([this] {
        if (auto* view = dynamic_cast<CWebView*>(FirstView()))
            return view->SaveWebFile(false);
        return DoFileSave();
    });
}

}  // namespace corvane
