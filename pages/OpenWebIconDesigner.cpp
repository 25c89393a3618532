#include "pages/OpenWebIconDesigner.h"

#include "display/CControlHandler.h"
#include "display/DisplayServices.h"
#include "icons/reporting/CWebIcon.h"
#include "pages/CWebDoc.h"
#include "pages/PageServices.h"
#include "pages/PageViewHints.h"
#include "shell/LoggerFileNames.h"

#include <algorithm>
#include <filesystem>

namespace corvane {

void OpenWebIconDesigner(CWebIcon& icon, PageServices& services, const WebIconPage& page)
{
    icon.SetDesignFlag(true);
    CWebDoc* web = services.OpenWebDocument();
    const std::string cache = services.NetCacheFolder();
    std::string pageFile = page.pageFile;
    const bool found = CWebIcon::FindPageFile(pageFile, cache);
    if (found) {
        if (web != nullptr)
            web->SetPathName(pageFile, false);
    } else {
        icon.SetPageFileName({});
    }
    if (const std::string folder = GetDirectoryPart(pageFile); !folder.empty())
        services.RememberPageFolder(std::filesystem::path(folder).parent_path());
    std::string background = page.background;
    if (!CWebIcon::FindPageFile(background, cache))
        background.clear();

    if (CControlHandler* handler = services.Display().ControlHandler())
        (void)handler->RemoveAllProbePoints();
    services.SetEditedWebIcon(&icon);
    if (web != nullptr) {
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
        }
    }
    services.ShowWebDesigner();
    services.RefreshRecentPageMenu();
}

void OpenWebIconDesigner(CWebIcon& icon, PageServices& services)
{
    if (services.EditedWebIcon() == &icon && services.WebDocument() != nullptr) {
        services.ShowWebDesigner();
        return;
    }
    OpenWebIconDesigner(
        icon, services, {icon.Name(), icon.GetPageFileName(), icon.GetBackgroundImageName(), icon.GetPageText()});
}

}  // namespace corvane
