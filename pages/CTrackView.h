#pragma once

#include "pages/CControlHandlingView.h"
#include "pages/TrendingValuesOrigin.h"
#include "platform/PromptSink.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace corvane {

class OldValuesBanner;

class CControlHandler;
class CConnectionDetails;
class CDataCache;
class CReplyMessage;
class CTrackDoc;

// The view of the real-time trending page: a page designer's view in edit
// mode with an embedded comms window, from which the user scans the open
// net or the logger for data tags, runs, pauses and stops the live values,
// opens the remote controls and opens and saves probe files. The run state
// is the value cache's: Run asks the logger's state, has the comms window
// load the tag list and poll the current values, pushes them and switches
// the logger's stream on; Pause holds the cache; Stop and Flush switches
// the stream off and empties the cache.
class CTrackView : public CControlHandlingView {
public:
    // Commands: toolbar and menu ids reaching one handler.
    static constexpr int kNewCommand = 57600;
    static constexpr int kOpenCommand = 57601;
    static constexpr int kOpenToolbarCommand = 32832;
    static constexpr int kSaveCommand = 32831;
    static constexpr int kSaveAsCommand = 32844;
    static constexpr int kToCommunicationsCommand = 32883;
    static constexpr int kToProgramDevelopmentCommand = 32884;
    static constexpr int kScanNetCommand = 32886;
    static constexpr int kScanNetMenuCommand = 40025;
    static constexpr int kScanLoggerCommand = 32885;
    static constexpr int kScanLoggerMenuCommand = 40026;
    static constexpr int kLockCommand = 32882;
    static constexpr int kLockMenuCommand = 40028;
    static constexpr int kRunCommand = 32877;
    static constexpr int kRunMenuCommand = 40029;
    static constexpr int kPauseCommand = 32878;
    static constexpr int kPauseMenuCommand = 40030;
    static constexpr int kStopCommand = 32881;
    static constexpr int kStopMenuCommand = 40031;
    static constexpr int kRemoteControlsCommand = 32843;
    // The main frame's window-kind commands the view hands on.
    static constexpr int kMainCommunicationsCommand = 32806;
    static constexpr int kMainProgramDevelopmentCommand = 32802;

    // Rights.
    static constexpr std::uint32_t kRunRight = 0x8000;
    static constexpr std::uint32_t kRemoteControlsRight = 0x20000;
    static constexpr std::uint16_t kTagListRequest = 68;

    // Captions and texts.
    static constexpr std::string_view kCaption = "Real Time Trending";
    static constexpr std::string_view kRunCaption = "Run Data Stream";
    static constexpr std::string_view kScanLoggerCaption = "Refresh Logger Probes";
    static constexpr std::string_view kRemoteControlsCaption = "Show Remote Controls";
    static constexpr std::string_view kNotEnabledCaption = "Logger is not Enabled";
    static constexpr std::string_view kNotEnabledText
        = "The logger is not currently enabled.\n\nUnable to start Real Time "
          "Trending.\n\nEnable the Logger before selecting Run.";
    // The logger offers as probe points only the data tags its net's Probe
    // Point icon lists; a net may well have others.
    static constexpr std::string_view kNoLoggerPointsText
        = "The logger's net has no probe points: none of its data tags is listed in a Probe Point icon.";
    static constexpr std::string_view kNoNetCaption = "Loading Net Probe Points";
    static constexpr std::string_view kNoNetText = "There is no active net in Corvane";
    static constexpr std::string_view kSaveCaption = "Real-Time Trending";
    // The page is always this large while it is trended.
    static constexpr int kPageSide = 5000;

    CTrackView(EditorEnvironment& environment, PageServices& services);
    ~CTrackView() override;

    CTrackDoc* GetTrackDoc() const;
    bool IsTrendingView() const override { return true; }

    bool RunRequested() const { return runRequested_; }
    std::uint32_t LoggerTime() const { return loggerTime_; }

    void OnRunDataStream();
    void OnPauseDataStream();
    void OnStopAndFlushDataStream();
    // Registers the open net's connected data tags as the probe points:
    // their count, 0 when they could not be read, -1 without an open net.
    // With none and showMessage set, tells that there is no active net.
    int ScanNetForTags(bool showMessage);
    void OnScanLoggerForTags();
    void OnShowRemoteControls();
    void OnFileNew();
    void OnFileOpen();
    // Saves the page, asking for its name when it has none or saveAs is
    // set; false when cancelled or failed.
    bool SaveProbeFile(bool saveAs);

    // What the page says of its values when they are not live values of
    // the connected logger: the link is down, they came under an earlier
    // connect (until values of the connected logger are shown) or the
    // logger stopped; empty while they are live or there are none.
    std::string OldValuesNote() const;
    // The banner that shows the note over the page, or null before any.
    const OldValuesBanner* Banner() const { return banner_.get(); }

    void OnActivateView(bool activate, View* activated, View* deactivated) override;
    void OnUpdate(View* sender, int hint, const std::any& object) override;
    std::intptr_t OnMessage(Message& message) override;

private:
    void RegisterTrendingCommands();
    void OnReply(const CReplyMessage& reply);
    void OnCommTimeout();
    void OnTagsReady(std::intptr_t pointCount);
    // Tells the user how a scan of the logger's data tags ended.
    void ReportLoggerScan(std::uintptr_t outcome, std::intptr_t detail);
    void OnValuesReady();
    void ShowBox(std::string_view text, std::string_view caption, MessageBoxIcon icon = MessageBoxIcon::Warning);
    void ShowRightsRefusal(std::string_view caption);
    void RouteToMainFrame(int command);
    CDataCache* Cache() const;
    CControlHandler* Handler() const;
    bool IsConnected() const;
    // Shows or hides the old-values banner as the note now says.
    void UpdateOldValuesNote();
    // The page's controls bound to a point the connected logger does not
    // list (its points as the comms window loaded them), headed as the
    // page designer heads them; empty when there are none.
    std::string ControlsMissingTheirPoints();

    bool runRequested_ = false;
    // Whether the page's controls show values, and under which connect
    // they were read.
    TrendingValuesOrigin shownValues_;
    std::unique_ptr<OldValuesBanner> banner_;
    std::uint32_t loggerTime_ = 0;
};

}  // namespace corvane
