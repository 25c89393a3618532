#pragma once

#include "app/ProgramPageServices.h"
#include "pages/WebPageRefresher.h"

#include <memory>

namespace corvane {

class CCorvaneApp;
class DocTemplate;
class EditorEnvironment;

// The web page designer as the shell puts it together: the page services
// over the application object, the template that makes its document, its
// frame with the palette of display objects and its view, the web icon's
// dialog and the refreshing of the net's web icon pages.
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

private:
    EditorEnvironment& environment_;
    ProgramPageServices services_;
    WebPageRefresher refresher_{services_};
};

}  // namespace corvane
