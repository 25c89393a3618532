#pragma once

#include "app/PageCommsShellServices.h"
#include "pages/PageServices.h"

namespace corvane {

class CCorvaneApp;

// The page designers' services as the application gives them: the main
// frame's display-controls binding, the comms window's services, the
// library version of the connection state, the net cache folder in the
// program's temporary folder, the page recent-file list ("MRUweb"), the
// folder page files were opened from and notices posted to the main frame;
// for the trending page the connection state, the status bar, the open net,
// the trending file cache folder and the remote-value confirmation choice.
class ProgramPageServices final : public PageServices {
public:
    explicit ProgramPageServices(CCorvaneApp& app) : app_(app), comms_(app) {}

    DisplayServices& Display() override;
    CommsWindowServices* CommsServices() override { return &comms_; }
    SettingsStore& Settings() override;
    std::string ControlLibrary() override;
    std::string ControlLibVersion() override;
    std::string NetCacheFolder() override;
    std::uint32_t MessageTimeoutMs() override;
    void AddRecentPage(const std::filesystem::path& path) override;
    void RefreshRecentPageMenu() override;
    void RefreshRecentNetMenu() override;
    void SaveRecentLists() override;
    void RememberPageFolder(const std::filesystem::path& folder) override;
    void PostNotice(std::string text, int captionChoice) override;
    CConnectionDetails* Connection() override;
    StatusSink* Status() override;
    const CNetDoc* OpenNetDocument() override;
    std::string WebViewFolder() override;
    std::string TrackFileCacheFolder() override;
    bool* VerifyRemoteValues() override;
    CWebIcon* EditedWebIcon() override;
    void SetEditedWebIcon(CWebIcon* icon) override;
    std::string WebFileCacheFolder() override;
    CWebDoc* WebDocument() override;
    CWebDoc* OpenWebDocument(bool show) override;
    void ShowWebDesigner() override;

private:
    CCorvaneApp& app_;
    PageCommsShellServices comms_;
};

}  // namespace corvane
