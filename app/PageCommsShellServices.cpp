/*
 * Answers the page views' comms window from the application object: the display handler and cache
 * come through the application's display services, the main frame is the status sink, and the
 * served page is the web designer's document. The cache folder sits under the temporary folder,
 * and the open net document supplies the web icons. Each document lookup goes through
 * dynamic_cast, so a missing document, or one of another type, yields null or an empty answer.
 */
#include "app/PageCommsShellServices.h"

#include "app/CCorvaneApp.h"
#include "app/CFolderOptions.h"
#include "app/CMainFrame.h"
#include "base/Cp1252.h"
#include "comms/MainFrameMessages.h"
#include "icons/reporting/CWebIcon.h"
#include "netdoc/CNetDoc.h"
#include "netdoc/WebPageCache.h"
#include "pages/CWebDoc.h"
#include "pages/PageServices.h"
#include "shell/LoggerFileNames.h"

#include <memory>
#include <utility>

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
    // Missing folder options or an empty temporary folder both give an empty path, so no cache
    // folder is derived from nothing.
    if (folders == nullptr || folders->GetTempFolder().empty())
        return {};
    return GetNetCacheFolder(folders->GetTempFolder());
}

void PageCommsShellServices::PageFileArrived(const std::filesystem::path& file)
{
    // The file is the logger's copy for the open net from now on; a page
    // that arrived refreshes its web icon.
    if (auto* net = dynamic_cast<CNetDoc*>(app_.NetDocument())) {
        // Only the file name part is passed on, once to note the arrival and once to refresh the
        // net cache; the refresh's result is ignored.
        net->NotePageFileArrived(file.filename().string());
        (void)net->UpdateNetCache(file.filename().string());
    }
}

std::optional<WebIconOfPageFile> PageCommsShellServices::WebIconOfPage(std::string_view fileName)
{
    const auto* net = dynamic_cast<const CNetDoc*>(app_.NetDocument());
    if (net == nullptr)
        return std::nullopt;
    // A linear search in which the first web icon whose derived page file name equals fileName
    // wins. Its name is returned twice, converted from Windows-1252 to UTF-8 and as stored.
    for (const CCorvaneIcon* icon : net->Icons()) {
        const auto* web = dynamic_cast<const CWebIcon*>(icon);
        if (web != nullptr && WebIconPageFileName(web->Name()) == fileName)
            return WebIconOfPageFile{
                Cp1252ToUtf8(web->Name()), web->Name(), net->ReadFromLogger(), web->GetPageFileName()};
    }
    return std::nullopt;
}

void PageCommsShellServices::PostNotice(std::string text)
{
    app_.PostToMainFrame(kShowNoticeMessage, static_cast<std::uintptr_t>(std::intptr_t{PageServices::kNoticeWarning}),
        std::make_unique<ValuePayload<std::string>>(std::move(text)));
}

}  // namespace corvane
