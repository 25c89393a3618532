#pragma once

#include "netdoc/WebPageCache.h"

namespace corvane {

class CWebIcon;
class PageServices;

// The web page designer's side of the net document's web icon pages: the
// icon's page file in the net cache folder is loaded into the designer
// (the icon becomes the one being edited), its pictures and backgrounds
// (the icon's and the one the page names) are queued for fetching from the logger through the designer view's comms
// window, and the page as the designer rebuilt it goes back into the icon.
// A page file that has not arrived from the logger for the open net is
// itself queued for fetching, whatever the cache holds under its name (a
// copy an earlier read-back left); the program refreshes the icon again
// when it arrives (PageSources decides). The page of a net opened from a
// file is the page file its icon names when this computer holds it outside
// the net cache, and then only the pictures this computer lacks are
// fetched; otherwise the logger is asked for it, and the page it gives is
// told as read from the connected logger, naming it.
// The designer's page, closed when the designer was left, is opened again
// (unseen) to take the page.
class WebPageRefresher final : public WebPageCache {
public:
    explicit WebPageRefresher(PageServices& services) : services_(services) {}

    bool Refresh(CCorvaneIcon& webIcon, std::string_view fileName, const PageSources& sources) override;

private:
    // Tells that the icon's page shown is the connected logger's file
    // fileName, the page file the net names not being on this computer.
    void TellPageFromLogger(const CWebIcon& icon, std::string_view fileName);

    PageServices& services_;
};

}  // namespace corvane
