/*
 * Gives the communications window the parts of the application it needs, mostly by forwarding each
 * call to CCorvaneApp or its main frame. The constructor builds the card settings, media probe,
 * download, diagnostic log, reflash folder and notice helpers from the same app and places, while
 * the engineering test services are made on first request. Calls that reach the main frame, the
 * value cache or the display control handler check for null, but Status dereferences the main
 * frame directly.
 */
#include "app/CommWindowShellServices.h"

#include "app/CCorvaneApp.h"
#include "app/CFolderOptions.h"
#include "app/CMainFrame.h"
#include "app/ShellNeighbours.h"
#include "display/CControlHandler.h"
#include "netdoc/CNetDoc.h"
#include "platform/Application.h"
#include "platform/Document.h"
#include "platform/SettingsStore.h"
#include "platform/View.h"
#include "production/CMeterIo.h"

#include <optional>
#include <string>
#include <utility>

namespace corvane {

CommWindowShellServices::CommWindowShellServices(
    CCorvaneApp& app, Places places, std::function<void()> updateNetIconBar)
    : app_(app), places_(std::move(places)), updateNetIconBar_(std::move(updateNetIconBar)),
      cardSettings_(app.Settings(), app.DataFolder()), mediaProbe_(places_.mountTable, places_.sysBlockRoot),
      downloads_(app), diagnosticLogs_(app), reflashFolder_(app), notices_(app)
{}

CConnectionDetails& CommWindowShellServices::Connection() { return app_.Connection(); }

SettingsStore& CommWindowShellServices::Settings() { return app_.Settings(); }

StatusSink& CommWindowShellServices::Status()
{
    // The main frame exists before any window of the program is made and
    // goes after the last one.
    return *app_.MainFrame();
}

Window* CommWindowShellServices::MainWindow() { return app_.MainFrame(); }

void CommWindowShellServices::ShowProgramSettings(Window* owner) { app_.ShowProgramSettings(owner); }

void CommWindowShellServices::OpenLastDownloadFile()
{
    // The key is the recent root and the download profile section joined by a backslash.
    const std::string key
        = std::string(CCorvaneApp::kRecentRoot) + "\\" + std::string(DownloadShellServices::kProfileSection);
    const std::optional<SettingsValue> value
        = app_.Settings().GetValue(key, DownloadShellServices::kLastDownloadFileValue);
    const std::string* path = value ? value->AsString() : nullptr;
    // A missing, non-string or empty value shows a notice instead of opening anything.
    if (path != nullptr && !path->empty())
        app_.OpenWithDesktop(*path);
    else
        app_.ShowOpenFileNotice("No data file has been downloaded yet.");
}

// The message is posted with 0 as its second argument, and the result of the post is dropped.
void CommWindowShellServices::PostToMainWindow(std::uint32_t messageId) { (void)app_.PostToMainFrame(messageId, 0); }

// Returns a reference into the app, so a caller that writes through it changes the program-wide
// flag.
bool& CommWindowShellServices::VerifyRemoteValues() { return app_.VerifyRemoteValues(); }

void CommWindowShellServices::SetNetworkPasswordWarningAccepted(bool accepted)
{
    app_.SetNetworkPasswordWarningAccepted(accepted);
}

void CommWindowShellServices::SetLoggerInfoText(std::string_view text) { app_.SetLoggerInfoText(text); }

void CommWindowShellServices::SetLoggerStateWords(
    std::uint32_t status, std::uint32_t memoryKb, std::uint32_t memoryUsedKb)
{
    app_.SetLoggerStateWords(status, memoryKb, memoryUsedKb);
}

LoggerTimeZone& CommWindowShellServices::TimeZone() { return app_.TimeZone(); }

void CommWindowShellServices::UpdateNetIconBar()
{
    if (updateNetIconBar_)
        updateNetIconBar_();
}

std::filesystem::path CommWindowShellServices::DirectoryFile() const { return app_.DataFolder() / "dir.bin"; }

// Gives null both when there is no net document and when the document is not a CNetDoc.
CNetDoc* CommWindowShellServices::NetDocument() { return dynamic_cast<CNetDoc*>(app_.NetDocument()); }

std::uint32_t CommWindowShellServices::LoggerStatusWord() const { return app_.LoggerStatusWord(); }

void CommWindowShellServices::SetLoggerStatusWord(std::uint32_t status)
{
    // Only the status word changes; the two memory totals are passed back exactly as the app holds
    // them.
    app_.SetLoggerStateWords(status, app_.LoggerMemoryKb(), app_.LoggerMemoryUsedKb());
}

bool CommWindowShellServices::NetworkPasswordWarningAccepted() const
{
    return app_.GetNetworkPasswordWarningAccepted();
}

std::uint32_t CommWindowShellServices::LoggerMemoryKb() const { return app_.LoggerMemoryKb(); }

std::uint32_t CommWindowShellServices::LoggerMemoryUsedKb() const { return app_.LoggerMemoryUsedKb(); }

void CommWindowShellServices::EnableUsbLinkCheck(bool enable)
{
    if (CMainFrame* frame = app_.MainFrame())
        frame->EnableUsbLinkCheck(enable);
}

bool CommWindowShellServices::ShouldResetLoggerAfterConfigUpdate() const
{
    return app_.ShouldResetLoggerAfterConfigUpdate();
}

void CommWindowShellServices::WriteDiagnosticLine(std::string_view line) { app_.WriteDiagnosticLine(line); }

AdvisorySuppressions* CommWindowShellServices::Advisories() { return &app_.Advisories(); }

void CommWindowShellServices::DisableValueCache()
{
    if (ValueCache* cache = app_.Cache())
        cache->Disable();
}

bool CommWindowShellServices::TrendingDocumentExists() const { return app_.TrendingDocument() != nullptr; }

int CommWindowShellServices::StartControlLibrary(std::string& version)
{
    // A program put together without display controls has nothing to start.
    CControlHandler* handler = app_.Display().ControlHandler();
    // Gives 0 when there is no handler; otherwise the result of loading the library is ignored,
    // and the result is that of GetLibVersion, which fills version.
    if (handler == nullptr)
        return 0;
    (void)handler->LoadControlLibrary(WindowHandle{});
    return handler->GetLibVersion(version);
}

void CommWindowShellServices::PostToWebView(std::uint32_t messageId)
{
    Document* web = app_.WebDocument();
    // Only the first view of the web document gets the message; with no web document or no view,
    // nothing is posted.
    if (View* view = web != nullptr ? web->FirstView() : nullptr)
        (void)view->PostMessage(messageId);
}

EngineTestServices* CommWindowShellServices::EngineTests()
{
    if (!engineTests_) {
        // The test results come through the comms thread: without it there
        // are no engineering tests.
        const std::uint32_t commsThread = app_.CommsThreadId();
        // Nothing is stored on this path, so a later call tries again once the comms thread
        // exists; once made, the services keep the thread id they were built with.
        if (commsThread == 0)
            return nullptr;
        engineTests_ = std::make_unique<ProgramEngineTestServices>(
            Application::Instance(), commsThread, app_, std::string(CMeterIo::kDefaultLibrary));
    }
    return engineTests_.get();
}

}  // namespace corvane
