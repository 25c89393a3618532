#pragma once

#include "app/ProgramPageServices.h"
#include "pages/WebPageRefresher.h"
#include "pages/WebPageSender.h"

#include <memory>

namespace corvane {

class CCorvaneApp;
class DocTemplate;
class EditorEnvironment;

// The web page designer as the shell puts it together: the page services
// over the application object, the template that makes its document, its
// frame with the palette of display objects and its view, the web icon's
// dialog, the refreshing of the net's web icon pages and the sending of
// them to the logger (in the per-user data folder).
class WebDesignAssembly {
public:
    WebDesignAssembly(CCorvaneApp& app, EditorEnvironment& environment);
    ~WebDesignAssembly();
    WebDesignAssembly(const WebDesignAssembly&) = delete;
    WebDesignAssembly& operator=(const WebDesignAssembly&) = delete;

    std::unique_ptr<DocTemplate> MakeTemplate();
    ProgramPageServices& Services() { return services_; }
    // What the net document refreshes its web icons' pages with.
    WebPageRefresher& Refresher() { return refresher_; }
    // "Send Web Pages to Logger", which the net editor offers too.
    WebPageSender& Sender() { return sender_; }
    // Runs the command, the image made in the application's data folder.
    void SendWebPages();

private:
    CCorvaneApp& app_;
    EditorEnvironment& environment_;
    ProgramPageServices services_;
    WebPageRefresher refresher_{services_};
    WebPageSender sender_{services_};
};

}  // namespace corvane
