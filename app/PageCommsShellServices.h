#pragma once

#include "pages/CommsWindowServices.h"

namespace corvane {

class CCorvaneApp;

// The services of the page views' comms window as the application gives
// them: the program's one display-controls binding and value cache (through
// CCorvaneApp::Display), the main frame's status bar, the connected
// logger's time zone, the web page designer's document, the net cache
// folder under the program's temporary folder, the open net's web icons and
// the main frame's notices.
class PageCommsShellServices final : public CommsWindowServices {
public:
    explicit PageCommsShellServices(CCorvaneApp& app) : app_(app) {}

    CControlHandler* ControlHandler() const override;
    CDataCache* DataCache() const override;
    StatusSink& Status() override;
    LoggerTimeZone& TimeZone() override;
    CControlHandlingDoc* ServedPageDocument() override;
    std::filesystem::path NetCacheFolder() override;
    // A page file that arrived refreshes the open net's web icon of its name.
    void PageFileArrived(const std::filesystem::path& file) override;
    // The open net's web icon whose page file is so named.
    std::optional<WebIconOfPageFile> WebIconOfPage(std::string_view fileName) override;
    // Posted to the main frame with the warning caption.
    void PostNotice(std::string text) override;

private:
    CCorvaneApp& app_;
};

}  // namespace corvane
