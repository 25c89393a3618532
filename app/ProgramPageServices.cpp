#include "app/ProgramPageServices.h"

#include "app/CCorvaneApp.h"
#include "app/CFolderOptions.h"
#include "comms/MainFrameMessages.h"
#include "display/CControlHandler.h"
#include "display/DisplayServices.h"
#include "shell/LoggerFileNames.h"

namespace corvane {

DisplayServices& ProgramPageServices::Display() { return app_.Display(); }

SettingsStore& ProgramPageServices::Settings() { return app_.Settings(); }

std::string ProgramPageServices::ControlLibrary() { return std::string(CControlHandler::kDefaultLibraryName); }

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

void ProgramPageServices::SaveRecentLists() { app_.SaveRecentFileLists(); }

void ProgramPageServices::RememberPageFolder(const std::filesystem::path& folder)
{
    if (CFolderOptions* folders = app_.FolderOptions())
        folders->SetWebViewFileFolder(folder.string() + "/");
}

void ProgramPageServices::PostNotice(std::string text, int captionChoice)
{
    app_.PostToMainFrame(kShowNoticeMessage, static_cast<std::uintptr_t>(static_cast<std::intptr_t>(captionChoice)),
        std::make_unique<ValuePayload<std::string>>(std::move(text)));
}

}  // namespace corvane
