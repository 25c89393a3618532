/*
 * Gives the trending page document its library, file and folder handling. A new page gets its
 * view's window as the page window and attaches it to the control handler with kAttachFlags, while
 * an opened page takes that window only if it has none yet. Saving goes through SaveProbePage,
 * which updates the path and title and records ".xml" pages in the recent list. SaveModified hands
 * a changed page to the view's own Save, so the user sees the same prompts as for the Save
 * command.
 */
#include "pages/CTrackDoc.h"

#include "display/CControlHandler.h"
#include "pages/CTrackView.h"
#include "pages/PageFileNames.h"
#include "pages/PageServices.h"
#include "platform/Application.h"
#include "platform/View.h"

#include <algorithm>
#include <cctype>

namespace corvane {
namespace {

// Compares case-blind, so "page.XML" yields ".xml" and matches; a name without an extension yields
// "" and does not.
bool IsXmlExtension(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".xml";
}

}  // namespace

CTrackDoc::CTrackDoc(PageServices& services) : CControlHandlingDoc(services) {}

CTrackDoc::~CTrackDoc() = default;

// An opened page's folder is its file's parent with one trailing '/', so "/data/page.xml" gives
// "/data/". A bare name has an empty parent, which stays empty. Without a path, the trending file
// cache folder is used.
void CTrackDoc::SetPageFolder(const std::optional<std::filesystem::path>& path)
{
    if (path) {
        std::string folder = path->parent_path().string();
        if (!folder.empty() && folder.back() != '/')
            folder += '/';
        SetPageFolderValue(std::move(folder));
        return;
    }
    SetPageFolderValue(Services().TrackFileCacheFolder());
}

void CTrackDoc::RemoveAllControls()
{
    CControlHandler* binding = Binding();
    if (binding == nullptr || !ControlWindow())
        return;
    int count = 0;
    // A failed count query leaves the controls and the trackers untouched.
    if (binding->GetNumberOfWindowControls(ControlWindow(), count) != 0)
        return;
    // Removes index 0 count times, taking the controls from the front of the list. A failed
    // removal is not checked, and the loop still runs count times.
    for (int i = 0; i < count; ++i)
        (void)binding->RemoveWindowControl(ControlWindow(), 0);
    DeleteAllTrackers();
}

bool CTrackDoc::OnNewDocument()
{
    SetTitle(kUntitledTrendingTitle);
    if (View* view = FirstView()) {
        SetControlWindow(view->Handle());
        if (CControlHandler* binding = Binding())
            (void)binding->AttachWindow(view->Handle(), kAttachFlags);
    }
    return CControlHandlingDoc::OnNewDocument();
}

bool CTrackDoc::OnOpenDocument(const std::filesystem::path& path)
{
    // A refused file never reaches the base open, so the page keeps its current content.
    if (const auto refusal = ProbeFileRefusal(path)) {
        // The file is named under the refusal, so the user knows which was refused.
        Services().PostNotice(*refusal + "\n\n" + path.string(), PageServices::kNoticeError);
        return false;
    }
    // Only sets the page window when none is set yet, so a window already attached by
    // OnNewDocument is kept.
    if (View* view = FirstView(); view != nullptr && !ControlWindow())
        SetControlWindow(view->Handle());
    return CControlHandlingDoc::OnOpenDocument(path);
}

void CTrackDoc::ClearForOpen() { RemoveAllControls(); }

bool CTrackDoc::OnSaveDocument(const std::filesystem::path& path) { return SaveProbePage(path); }

bool CTrackDoc::SaveProbePage(const std::filesystem::path& path)
{
    // Path and title change only after the base write succeeds, so a failed save leaves the
    // document named as before.
    if (!CControlHandlingDoc::OnSaveDocument(path))
        return false;
    SetPathName(path, false);
    SetTitle(path.filename().string());
    // Saves under other extensions are written but do not touch the recent list or the probe-file
    // folder.
    if (IsXmlExtension(path)) {
        Services().AddRecentPage(path);
        Services().RememberPageFolder(path.parent_path());
    }
    return true;
}

bool CTrackDoc::SaveModified()
{
    // Prefers the view's SaveProbeFile, which may ask for a name. Without a trending view it falls
    // back to DoFileSave.
    return AskToSave([this] {
        if (auto* view = dynamic_cast<CTrackView*>(FirstView()))
            return view->SaveProbeFile(false);
        return DoFileSave();
    });
}

}  // namespace corvane
