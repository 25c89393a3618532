#include "app/ProgramPageServices.h"

#include "app/CCorvaneApp.h"
#include "app/CFolderOptions.h"
#include "app/CMainFrame.h"
#include "app/ShellMessages.h"
#include "comms/MainFrameMessages.h"
#include "display/CControlHandler.h"
#include "display/DisplayServices.h"
#include "netdoc/CNetDoc.h"
#include "pages/CWebDoc.h"
#include "pages/PageFileNames.h"
#include "platform/ChildFrame.h"
#include "platform/DocTemplate.h"
#include "shell/LoggerFileNames.h"

namespace corvane {

DisplayServices& ProgramPageServices::Display() { return app_.Display(); }

SettingsStore& ProgramPageServices::Settings() { return app_.Settings(); }

std::string ProgramPageServices::ControlLibrary()
{
    // The library of the main frame's binding; none without display controls.
    const CControlHandler* handler = app_.Display().ControlHandler();
    return handler != nullptr ? handler->LibraryName() : std::string{};
}

std::string ProgramPageServices::ControlLibVersion() { return app_.Connection().GetControlLibVersion(); }

std::string ProgramPageServices::NetCacheFolder()
{
    const CFolderOptions* folders = app_.FolderOptions();
    return folders != nullptr ? GetNetCacheFolder(folders->GetTempFolder()) : std::string{};
}

std::uint32_t ProgramPageServices::MessageTimeoutMs() { return app_.Connection().GetMessageTimeout(); }

void ProgramPageServices::AddRecentPage(const std::filesystem::path& path)
{
    app_.AddRecentFile(CCorvaneApp::RecentList::Web, path.string());
}

void ProgramPageServices::RefreshRecentPageMenu() { app_.RefreshRecentMenu(CCorvaneApp::RecentList::Web); }

void ProgramPageServices::RefreshRecentNetMenu() { app_.RefreshRecentMenu(CCorvaneApp::RecentList::Net); }

void ProgramPageServices::SaveRecentLists() { app_.SaveRecentFileLists(); }

void ProgramPageServices::RememberPageFolder(const std::filesystem::path& folder)
{
    // The net cache lasts only as long as the session: the folder of the
    // user's pages stays the one last chosen outside it.
    if (LiesInFolder(folder / "page", NetCacheFolder()))
        return;
    if (CFolderOptions* folders = app_.FolderOptions())
        folders->SetWebViewFileFolder(folder.string() + "/");
}

void ProgramPageServices::PostNotice(std::string text, int captionChoice)
{
    app_.PostToMainFrame(kShowNoticeMessage, static_cast<std::uintptr_t>(static_cast<std::intptr_t>(captionChoice)),
        std::make_unique<ValuePayload<std::string>>(std::move(text)));
}

CConnectionDetails* ProgramPageServices::Connection() { return &app_.Connection(); }

StatusSink* ProgramPageServices::Status() { return app_.MainFrame(); }

const CNetDoc* ProgramPageServices::OpenNetDocument() { return dynamic_cast<const CNetDoc*>(app_.NetDocument()); }

std::string ProgramPageServices::WebViewFolder()
{
    const CFolderOptions* folders = app_.FolderOptions();
    if (folders == nullptr)
        return {};
    // A net cache folder kept by an earlier version gives way to the default.
    const std::string folder = folders->MakeWebViewFilePath({});
    return LiesInFolder(std::filesystem::path(folder) / "page", NetCacheFolder()) ? folders->GetDefaultFolder() : folder;
}

std::string ProgramPageServices::TrackFileCacheFolder()
{
    const CFolderOptions* folders = app_.FolderOptions();
    return folders != nullptr ? folders->GetTrackFileCacheFolder() : std::string{};
}

bool* ProgramPageServices::VerifyRemoteValues() { return &app_.VerifyRemoteValues(); }

CWebIcon* ProgramPageServices::EditedWebIcon() { return app_.EditedWebIcon(); }

void ProgramPageServices::SetEditedWebIcon(CWebIcon* icon) { app_.SetEditedWebIcon(icon); }

CWebDoc* ProgramPageServices::WebDocument() { return dynamic_cast<CWebDoc*>(app_.WebDocument()); }

CWebDoc* ProgramPageServices::OpenWebDocument(bool show)
{
    CMainFrame* frame = app_.MainFrame();
    DocTemplate* docTemplate = frame != nullptr ? frame->FindTemplate(kWebTemplate) : nullptr;
    if (CWebDoc* web = WebDocument()) {
        // A page opened unseen fills the frame once it is shown, as the
        // designer does.
        if (ChildFrame* child = docTemplate != nullptr ? docTemplate->Frame() : nullptr;
            show && child != nullptr && !child->IsVisible())
            child->ShowMaximized();
        return web;
    }
    // Leaving the designer closed its page: a new one is opened for the
    // next, without touching the page of the icon being edited. Opened for
    // a net's web icon, it stays unseen as the pages opened at start-up
    // are, until the designer is shown.
    if (docTemplate == nullptr)
        return nullptr;
    CWebIcon* edited = app_.EditedWebIcon();
    app_.SetEditedWebIcon(nullptr);
    const bool opened = docTemplate->OpenNew(show) != nullptr;
    app_.SetEditedWebIcon(edited);
    if (!opened)
        return nullptr;
    if (ChildFrame* child = docTemplate->Frame(); show && child != nullptr)
        child->ShowMaximized();
    return WebDocument();
}

void ProgramPageServices::ShowWebDesigner()
{
    if (CMainFrame* frame = app_.MainFrame())
        (void)frame->PostMessage(kActivateKindMessage, 0, kActivateWebDesign);
}

std::string ProgramPageServices::WebFileCacheFolder()
{
    const CFolderOptions* folders = app_.FolderOptions();
    return folders != nullptr ? folders->GetWebFileCacheFolder() : std::string{};
}

}  // namespace corvane
