#include "app/PageCommsShellServices.h"

#include "app/CCorvaneApp.h"
#include "app/CFolderOptions.h"
#include "app/CMainFrame.h"
#include "netdoc/CNetDoc.h"
#include "pages/CWebDoc.h"
#include "shell/LoggerFileNames.h"

namespace corvane {

CControlHandler* PageCommsShellServices::ControlHandler() const { return app_.Display().ControlHandler(); }

CDataCache* PageCommsShellServices::DataCache() const { return app_.Display().DataCache(); }

StatusSink& PageCommsShellServices::Status()
{
    // The page views live in windows of the main frame, which goes after
    // the last of them.
    return *app_.MainFrame();
}

LoggerTimeZone& PageCommsShellServices::TimeZone() { return app_.TimeZone(); }

CControlHandlingDoc* PageCommsShellServices::ServedPageDocument() { return dynamic_cast<CWebDoc*>(app_.WebDocument()); }

std::filesystem::path PageCommsShellServices::NetCacheFolder()
{
    const CFolderOptions* folders = app_.FolderOptions();
    if (folders == nullptr || folders->GetTempFolder().empty())
        return {};
    return GetNetCacheFolder(folders->GetTempFolder());
}

void PageCommsShellServices::PageFileArrived(const std::filesystem::path& file)
{
    if (auto* net = dynamic_cast<CNetDoc*>(app_.NetDocument()))
        (void)net->UpdateNetCache(file.filename().string());
}

}  // namespace corvane
