#include "pages/WebPageRefresher.h"

#include "base/AtomicFile.h"
#include "base/Cp1252.h"
#include "comms/CConnectionDetails.h"
#include "icons/reporting/CWebIcon.h"
#include "netdoc/PageSources.h"
#include "pages/CControlHandlingView.h"
#include "pages/CCustomWebPageHelper.h"
#include "pages/CWebDoc.h"
#include "pages/PageFileNames.h"
#include "pages/PageServices.h"
#include "pages/PageViewHints.h"
#include "pages/PageXml.h"
#include "shell/LoggerFileNames.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

void WebPageRefresher::TellPageFromLogger(const CWebIcon& icon, std::string_view fileName)
{
    // The logger as the main window's title names it, else by its
    // connection's name.
    std::string logger = "the connected logger";
    if (const CConnectionDetails* connection = services_.Connection()) {
        const std::string& named
            = connection->GetTitleText().empty() ? connection->GetConnectionName() : connection->GetTitleText();
        if (!named.empty())
            logger += " (" + named + ")";
    }
    services_.PostNotice("The web page shown for the web icon " + Cp1252ToUtf8(icon.Name()) + " was read from " + logger
            + " as /" + std::string(fileName) + ", because the page file " + icon.GetPageFileName()
            + " that the net names is not on this computer.",
        PageServices::kNoticeWarning);
}

bool WebPageRefresher::Refresh(CCorvaneIcon& icon, std::string_view fileName, const PageSources& sources)
{
    auto* webIcon = dynamic_cast<CWebIcon*>(&icon);
    const std::string cache = services_.NetCacheFolder();
    if (webIcon == nullptr || cache.empty() || fileName.empty())
        return false;
    // Leaving the designer closed its page: it is opened again, unseen
    // until the designer is shown, to take the icon's page, and its view
    // asks the logger for the files.
    CWebDoc* web = services_.OpenWebDocument(false);
    if (web == nullptr)
        return false;
    // A page the icon holds is the one the cache keeps under its name.
    const bool held = !webIcon->GetPageText().empty();
    if (held)
        (void)WriteFileAtomically(cache + std::string(fileName), std::string_view(webIcon->GetPageText()));
    // A net opened from a file takes its page from the page file its icon
    // names, as Design opens it, when this computer holds it: the logger,
    // which may serve another net's pages, is not asked for it. A file of
    // that name in the net cache is no page of the user's own.
    std::optional<std::filesystem::path> ownPage;
    if (!held && sources.TakesUsersFile()) {
        std::string named = webIcon->GetPageFileName();
        if (CWebIcon::FindPageFile(named, {}) && !LiesInFolder(named, cache) && webIcon->LoadPageFile(named, {}))
            ownPage = named;
    }
    // Otherwise the page is the logger's answer for this net: the cache's
    // file once it arrived, never a copy an earlier read-back left.
    const bool loggersAnswer = !held && !ownPage && sources.IsLoggersCopy(fileName);
    if (loggersAnswer)
        (void)webIcon->LoadPageFile(fileName, cache);
    // A net opened from a file shows the connected logger's page only
    // because the page file it names is not on this computer: the user is
    // told so, once, as the page arrives (the icon holds it from then on).
    if (loggersAnswer && sources.Source() == NetSource::File && !webIcon->GetPageText().empty())
        TellPageFromLogger(*webIcon, fileName);
    const bool loggersCopy = !held && !ownPage;
    auto* view = dynamic_cast<CControlHandlingView*>(web->FirstView());
    if (webIcon->GetPageText().empty()) {
        // A page that has not arrived for this net is asked of the logger,
        // whose web store keeps it under the same name; when it arrives the
        // icon is refreshed again. One that arrived but cannot be read is
        // not asked for again.
        if (view == nullptr || loggersAnswer)
            return false;
        view->PostCustomPagePath(std::string(fileName));
        return true;
    }

    services_.SetEditedWebIcon(webIcon);
    // The page is the user's own file, its pictures found beside it, or the
    // cache's file, its pictures arriving beside it.
    web->SetPageFolder(ownPage ? *ownPage : std::filesystem::path(cache) / std::string(fileName));
    web->UpdateAllViews(nullptr, page_hint::kLoadText, std::string(webIcon->GetPageText()));
    web->CheckImageNames(*webIcon);
    // The pictures of the user's own page that this computer holds are not
    // asked of the logger.
    const auto heldHere = [&](std::string path) { return ownPage && CWebIcon::FindPageFile(path, cache, &sources); };
    int queued = 0;
    if (view != nullptr) {
        for (int n = 0; n < webIcon->AssignmentCount(); ++n) {
            std::string path;
            std::string loggerName;
            if (webIcon->GetControlAssignment(n, path, loggerName) && !heldHere(path)) {
                view->PostCustomPagePath(path);
                ++queued;
            }
        }
        // The backgrounds: the one the icon names (it keeps the path as the
        // designer chose it; the page, and so the web store, holds the name
        // in lower case) and the one the page itself names, which a net
        // saved without the icon's is read back with.
        std::vector<std::string> backgrounds;
        if (!webIcon->GetBackgroundImageName().empty() && !heldHere(webIcon->GetBackgroundImageName()))
            backgrounds.push_back(PageBackgroundName(webIcon->GetBackgroundImageName()));
        if (std::string own = CCustomWebPageHelper::PicturesOfPage(webIcon->GetPageText()).background;
            !own.empty() && !heldHere(web->GetBackgroundImagePath()))
            backgrounds.push_back(std::move(own));
        std::vector<std::string> asked;
        for (const std::string& background : backgrounds) {
            std::string name;
            if (MakePictureFileName(name, background, nullptr) == kLoggerFileNameUnusable
                || std::ranges::find(asked, name) != asked.end())
                continue;
            asked.push_back(name);
            view->PostCustomPagePath(background);
            ++queued;
        }
    }
    webIcon->SetPageText(web->GetPageXml());
    web->KeepIconsPage(*webIcon);
    if (loggersCopy)
        web->NoteLoggerCopy(std::filesystem::path(cache) / std::string(fileName), webIcon->GetPageText());
    else if (ownPage)
        // The designer shows the user's own file, not a copy the logger
        // gave before.
        web->NoteLoggerCopy({}, {});
    return queued > 0;
}

}  // namespace corvane
