/*
 * Gives the Communication Window its services from the application object: most calls are declared
 * here to forward to the CCorvaneApp held in app_, while card settings, the removable-media probe,
 * downloads, diagnostic logs, the reflash folder and the main-frame notices are members owned by
 * this object. The accessors for those members return references or pointers into this object, so
 * callers must not keep them beyond its life. Places holds the filesystem roots that device and
 * media lookups start from, and UsbDeviceRoot and DeviceFolder return copies of two of them.
 */
#pragma once

#include "app/DiagnosticLogShellServices.h"
#include "app/DownloadShellServices.h"
#include "app/MainFrameNoticeSink.h"
#include "app/ReflashFolderOptions.h"
#include "card/MountTableProbe.h"
#include "card/StoreCardSettings.h"
#include "commwindow/CommWindowServices.h"
#include "production/ProgramEngineTestServices.h"

#include <functional>
#include <memory>

namespace corvane {

class CCorvaneApp;

// Connecting and the Communication Window's services as the application
// object gives them.
class CommWindowShellServices final : public CommWindowServices {
public:
    // The defaults are the running system's own paths; ProgramDevicePlaces replaces them with
    // folders under CORVANE_USB_ROOT or CORVANE_MEDIA_ROOT when those variables are set and not
    // empty.
    struct Places {
        std::filesystem::path usbDeviceRoot = "/sys";
        std::filesystem::path deviceFolder = "/dev";
        // What tells whether the card reader's mount point holds a card.
        std::filesystem::path mountTable = "/proc/self/mounts";
        std::filesystem::path sysBlockRoot = "/sys/class/block";
    };

    // The app is held by reference, so it must outlive this object; places and updateNetIconBar
    // are kept as members.
    CommWindowShellServices(CCorvaneApp& app, Places places, std::function<void()> updateNetIconBar);

    CConnectionDetails& Connection() override;
    SettingsStore& Settings() override;
    StatusSink& Status() override;
    Window* MainWindow() override;
    void PostToMainWindow(std::uint32_t messageId) override;
    void SetNetworkPasswordWarningAccepted(bool accepted) override;
    void SetLoggerInfoText(std::string_view text) override;
    void SetLoggerStateWords(std::uint32_t status, std::uint32_t memoryKb, std::uint32_t memoryUsedKb) override;
    LoggerTimeZone& TimeZone() override;
    void UpdateNetIconBar() override;
    std::filesystem::path DirectoryFile() const override;
    std::filesystem::path UsbDeviceRoot() const override { return places_.usbDeviceRoot; }
    std::filesystem::path DeviceFolder() const override { return places_.deviceFolder; }
    CNetDoc* NetDocument() override;
    std::uint32_t LoggerStatusWord() const override;
    void SetLoggerStatusWord(std::uint32_t status) override;
    // Returned by reference to a member, so the result lives only as long as this object.
    const CardSettings& CardSettingsSource() override { return cardSettings_; }
    const RemovableMediaProbe& MediaProbe() override { return mediaProbe_; }
    DownloadServices& Downloads() override { return downloads_; }
    void ShowProgramSettings(Window* owner) override;
    void OpenLastDownloadFile() override;
    // A reference to a flag, which callers can also write through.
    bool& VerifyRemoteValues() override;
    bool NetworkPasswordWarningAccepted() const override;
    DiagnosticLogServices& DiagnosticLogs() override { return diagnosticLogs_; }
    // Never null here: it always points at the owned reflashFolder_.
    ReflashFolder* ReflashFiles() override { return &reflashFolder_; }
    std::uint32_t LoggerMemoryKb() const override;
    std::uint32_t LoggerMemoryUsedKb() const override;
    NoticeSink& MainFrameNotices() override { return notices_; }
    void EnableUsbLinkCheck(bool enable) override;
    bool ShouldResetLoggerAfterConfigUpdate() const override;
    void WriteDiagnosticLine(std::string_view line) override;
    AdvisorySuppressions* Advisories() override;
    void DisableValueCache() override;
    bool TrendingDocumentExists() const override;
    int StartControlLibrary(std::string& version) override;
    void PostToWebView(std::uint32_t messageId) override;
    // Made when first asked for, once the comms thread runs; null without it.
    EngineTestServices* EngineTests() override;

private:
    // A reference, not ownership: the application object must outlive these services.
    CCorvaneApp& app_;
    Places places_;
    std::function<void()> updateNetIconBar_;
    StoreCardSettings cardSettings_;
    MountTableProbe mediaProbe_;
    DownloadShellServices downloads_;
    DiagnosticLogShellServices diagnosticLogs_;
    ReflashFolderOptions reflashFolder_;
    MainFrameNoticeSink notices_;
    // Stays null until EngineTests makes it.
    std::unique_ptr<ProgramEngineTestServices> engineTests_;
};

}  // namespace corvane
