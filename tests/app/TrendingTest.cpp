// Real-time trending through the whole program: a running simulated logger
// holds a net with a real, a whole-number and an on/off data tag; the
// program has the same net open. In the trending window the user scans the
// net and the logger for tags, places a gauge, a digital readout, an LED and
// a scrolling chart from the object bar, binds each in its properties
// dialog, saves and reopens the probe file, runs, pauses, resumes and stops
// the live values, and opens the remote controls.
#include "TrendingPageTest.h"

#include "TestOutput.h"
#include "app/ControlHandlerBinding.h"
#include "app/DataCacheValueCache.h"
#include "display/CControlHandler.h"
#include "display/CDataCache.h"
#include "halvix/HalvixLib.h"
#include "logger/CRemoteCtrlDialog.h"
#include "loggersim/NetImageFile.h"
#include "netdoc/CNetDoc.h"
#include "omcontrols/ControlKinds.h"
#include "omcontrols/ControlWindow.h"
#include "omcontrols/PropertiesDialogTemplates.h"
#include "pages/CCommsWindow.h"
#include "pages/CControlHandlingFrm.h"
#include "pages/CTrackDoc.h"
#include "pages/CTrackView.h"
#include "pages/CWebObjBar.h"
#include "pages/OldValuesBanner.h"
#include "platform/ComboBoxControl.h"
#include "platform/ControlAutomation.h"
#include "platform/FrameAutomation.h"
#include "tests/loggersim/RemoteIconNet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace corvane::test {
namespace trending_test {
namespace {

namespace fa = frame_automation;
namespace kind = omc::kind;

// The net's real tag (a sine), whole-number one (a counter) and on/off one
// (a square wave).
constexpr std::uint16_t kLevelId = kTrendingLevelId;
constexpr std::uint16_t kCountId = kTrendingCountId;
constexpr std::uint16_t kPumpId = kTrendingPumpId;

// Object bar cells.
constexpr int kThermometerCell = 0;
constexpr int kGaugeCell = 7;
constexpr int kLedCell = 17;
constexpr int kReadoutCell = 19;
constexpr int kChartCell = 21;

std::string FileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

FileDialogResult Chosen(const std::filesystem::path& path)
{
    FileDialogResult result;
    result.paths.push_back(path.string());
    return result;
}

class TrendingTest : public TrendingPageTest {
protected:
    void SetUp() override { StartWithNet(false); }

    void ShowTrending()
    {
        ASSERT_TRUE(Shell().MainFrame()->PostMessage(
            kActivateKindMessage, 0, static_cast<std::intptr_t>(WindowKind::Trending)));
        App().ProcessPending();
    }
    void Command(int id)
    {
        ASSERT_TRUE(Track().HandleCommand(id)) << id;
        App().ProcessPending();
    }
    // Runs a command that opens a modal dialog; act works in the dialog and closes it.
    void CommandWithDialog(int id, const std::function<void(Dialog&)>& act)
    {
        RecordingWindow driver;
        bool acted = false;
        driver.onMessage = [&](Message&) {
            if (Dialog* dialog = control_automation::OpenModalDialog(); dialog != nullptr && !acted) {
                acted = true;
                act(*dialog);
                if (dialog->IsOpen())
                    dialog->EndDialog(kIdCancel);
            }
            return std::intptr_t{0};
        };
        driver.SetTimer(1, 30);
        Command(id);
        driver.KillTimer(1);
        EXPECT_TRUE(acted) << "no dialog opened for " << id;
    }

    // Selects a control with a click and binds it to the probe point listed
    // at row (1 the first point) in its properties dialog.
    void Bind(Point at, int row)
    {
        WaitPastDoubleClick();
        fa::SendMouse(Track(), fa::MouseAction::Press, MouseButton::Left, at);
        fa::SendMouse(Track(), fa::MouseAction::Release, MouseButton::Left, at);
        App().ProcessPending();
        CommandWithDialog(CControlHandlingView::kPropertiesCommand, [&](Dialog& dialog) {
            auto* combo = dialog.GetControlAs<ComboBoxControl>(omc::properties_id::kProbe);
            ASSERT_NE(combo, nullptr);
            ASSERT_GT(combo->GetCount(), row);
            EXPECT_TRUE(combo->SetCurSel(row));
            dialog.GetControlAs<ButtonControl>(kIdOk)->Click();
        });
    }
    // Disconnects through the connect dialog and closes it.
    void Disconnect()
    {
        RecordingWindow driver;
        bool clicked = false;
        int rounds = 0;
        driver.onMessage = [&](Message&) {
            CConnectDialog* dialog = view_->OpenConnectDialog();
            if (dialog == nullptr)
                return std::intptr_t{0};
            if (!clicked) {
                clicked = true;
                dialog->GetControlAs<ButtonControl>(res::kIdcConnectDisconnect)->Click();
            } else if (!Shell().Connection().IsConnected()) {
                dialog->EndDialog(kIdCancel);
            } else if (++rounds > 600) {
                // A bound that only keeps a broken build from hanging.
                ADD_FAILURE() << "the logger stayed connected";
                dialog->EndDialog(kIdAbort);
            }
            return std::intptr_t{0};
        };
        driver.SetTimer(1, 50);
        view_->ShowConnectDialog();
        driver.KillTimer(1);
        App().ProcessPending();
    }
    // Clicks apart from each other are never taken for a double-click.
    void WaitPastDoubleClick() { App().WaitMilliseconds(600); }

    std::size_t Requests(std::uint16_t type) const
    {
        const auto types = logger_->RequestTypes();
        return static_cast<std::size_t>(std::count(types.begin(), types.end(), type));
    }
};

TEST_F(TrendingTest, TagsAreBoundSavedAndTrendedLiveThenPausedResumedAndStopped)
{
    ASSERT_NE(Shell().OpenDocumentFile(SaveNetFile("plant.nt3")), nullptr);
    auto* net = dynamic_cast<CNetDoc*>(Shell().NetDocument());
    ASSERT_NE(net, nullptr);
    ASSERT_EQ(net->CountConnectedDataTags(), 3);

    ConnectThroughTheDialog("Plant network");
    ASSERT_TRUE(Shell().Connection().IsConnected());
    ShowTrending();
    ASSERT_EQ(Cache().ControlHandler(), &Handler());

    // The open net's tags, then the logger's.
    EXPECT_EQ(Track().ScanNetForTags(true), 3);
    EXPECT_EQ(Handler().GetProbePointCount(), 3);
    EXPECT_EQ(Cache().ElementCapacity(), 3);
    ASSERT_FALSE(Prompts().messageBoxes.empty());
    EXPECT_EQ(Prompts().messageBoxes.back().text, "3 data tags of the open net can now be chosen as probe points.");
    Command(CTrackView::kScanLoggerCommand);
    ASSERT_NE(Track().CommsWindow(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return Track().CommsWindow()->Points().size() == 3; }));
    ASSERT_TRUE(RunUntil([&] {
        return Prompts().messageBoxes.back().text == "3 data tags of the logger can now be chosen as probe points.";
    }));
    EXPECT_EQ(Track().CommsWindow()->Points()[1].probeNumber, kCountId);

    DragFromBar(kGaugeCell, {20, 20});
    DragFromBar(kReadoutCell, {280, 20});
    DragFromBar(kLedCell, {340, 120});
    DragFromBar(kChartCell, {20, 260});
    std::vector<const omc::ControlWindow*> windows = ControlWindows();
    ASSERT_EQ(windows.size(), 4u);
    EXPECT_EQ(windows[0]->Control().kind, kind::kAngularGauge);
    EXPECT_EQ(windows[1]->Control().kind, kind::kDigitalReadout);
    EXPECT_EQ(windows[2]->Control().kind, kind::kLed);
    EXPECT_EQ(windows[3]->Control().kind, kind::kScrollingChart);
    Bind({60, 60}, 1);    // the gauge on Level
    Bind({300, 30}, 2);   // the readout on Count
    Bind({350, 130}, 3);  // the LED on Pump
    Bind({60, 300}, 1);   // the chart on Level
    EXPECT_EQ(windows[0]->Control().properties.probe.number, kLevelId);
    EXPECT_EQ(windows[1]->Control().properties.probe.number, kCountId);
    EXPECT_EQ(windows[2]->Control().properties.probe.number, kPumpId);
    EXPECT_EQ(windows[3]->Control().properties.probe.number, kLevelId);

    // Saved (an untitled page always asks), reopened and saved in place: the same bytes.
    const std::filesystem::path page = Scratch() / "home" / "plant.xml";
    std::filesystem::create_directories(page.parent_path());
    Prompts().fileDialogAnswers.push_back(Chosen(page));
    Command(CTrackView::kSaveCommand);
    ASSERT_TRUE(std::filesystem::exists(page));
    EXPECT_EQ(Prompts().fileDialogs.back().fileName, "Real-Time Trending.xml");
    const std::string saved = FileText(page);
    Command(CTrackView::kNewCommand);
    EXPECT_TRUE(ControlWindows().empty());
    Prompts().fileDialogAnswers.push_back(Chosen(page));
    Command(CTrackView::kOpenCommand);
    EXPECT_EQ(TrackDoc().Title(), "plant.xml");
    std::filesystem::remove(page);
    const std::size_t dialogs = Prompts().fileDialogs.size();
    Command(CTrackView::kSaveCommand);
    EXPECT_EQ(Prompts().fileDialogs.size(), dialogs) << "a saved page is saved without asking";
    EXPECT_EQ(FileText(page), saved);
    windows = ControlWindows();
    ASSERT_EQ(windows.size(), 4u);
    Track().OnActivateView(true, &Track(), nullptr);
    EXPECT_EQ(TrackDoc().GetPageWidth(), 5000);

    // Run: state, tag list, poll, first push, stream.
    const std::size_t states = Requests(0);
    Prompts().messageBoxes.clear();
    Command(CTrackView::kRunCommand);
    EXPECT_TRUE(Track().RunRequested());
    const omc::LiveControl& gauge = windows[0]->Control();
    const omc::LiveControl& readout = windows[1]->Control();
    const omc::LiveControl& chart = windows[3]->Control();
    ASSERT_TRUE(RunUntil([&] { return gauge.state.hasValue && readout.state.hasValue; }))
        << "no values reached the controls";
    EXPECT_EQ(Requests(0), states + 1);
    EXPECT_GT(Track().LoggerTime(), 0u);
    EXPECT_FALSE(Cache().IsDisabled());
    ASSERT_TRUE(RunUntil([&] { return chart.state.pens.size() > 0 && chart.state.pens[0].Size() >= 3; }));
    EXPECT_TRUE(Track().RenderToBitmap().SavePng(OutputFile("trending-running-1.png")));
    const double firstLevel = gauge.state.value;
    ASSERT_TRUE(RunUntil([&] { return gauge.state.value != firstLevel; })) << "the gauge stayed still";
    EXPECT_TRUE(Track().RenderToBitmap().SavePng(OutputFile("trending-running-2.png")));
    EXPECT_TRUE(Prompts().messageBoxes.empty());

    // Pause holds the controls while the stream goes on.
    Command(CTrackView::kPauseCommand);
    EXPECT_TRUE(Cache().IsPaused());
    App().WaitMilliseconds(100);
    const double held = gauge.state.value;
    const std::size_t heldSamples = chart.state.pens[0].Size();
    App().WaitMilliseconds(700);
    EXPECT_EQ(gauge.state.value, held);
    EXPECT_EQ(chart.state.pens[0].Size(), heldSamples);
    EXPECT_TRUE(Track().RenderToBitmap().SavePng(OutputFile("trending-paused.png")));

    // Run resumes without asking the logger again.
    Command(CTrackView::kRunCommand);
    EXPECT_FALSE(Cache().IsPaused());
    ASSERT_TRUE(RunUntil([&] { return chart.state.pens[0].Size() > heldSamples; })) << "the values did not resume";
    EXPECT_EQ(Requests(0), states + 1);

    // Stop and Flush switches the stream off and empties the cache.
    const std::size_t streamRequests = Requests(70);
    Command(CTrackView::kStopCommand);
    EXPECT_TRUE(Cache().IsDisabled());
    ASSERT_TRUE(RunUntil([&] { return Requests(70) > streamRequests; }));
    EXPECT_TRUE(Track().RenderToBitmap().SavePng(OutputFile("trending-stopped.png")));

    // Remote controls open with the right.
    bool remoteOpened = false;
    CommandWithDialog(CTrackView::kRemoteControlsCommand, [&](Dialog& dialog) {
        remoteOpened = dynamic_cast<CRemoteCtrlDialog*>(&dialog) != nullptr;
        dialog.EndDialog(kIdCancel);
    });
    EXPECT_TRUE(remoteOpened);

    // A stopped logger: Run says so and the cache stays stopped.
    RecordingWindow replies;
    ASSERT_EQ(CxRun(replies.Handle(), 0, 0), kCxOk);
    ASSERT_TRUE(RunUntil([&] { return !logger_->State().running; }));
    Prompts().messageBoxes.clear();
    Command(CTrackView::kRunCommand);
    ASSERT_TRUE(RunUntil([&] { return !Prompts().messageBoxes.empty(); }));
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Logger is not Enabled");
    EXPECT_TRUE(Cache().IsDisabled());

    // A state request the logger leaves unanswered ends in the time-out box.
    logger_->InjectFault({SimFault::Kind::NoReply, std::uint16_t{0}, 0, 0, {}, -1});
    ASSERT_EQ(CxSetRetryTime(300), kCxOk);
    Prompts().messageBoxes.clear();
    Command(CTrackView::kRunCommand);
    ASSERT_TRUE(RunUntil([&] {
        return std::any_of(Prompts().messageBoxes.begin(), Prompts().messageBoxes.end(),
            [](const MessageBoxRequest& box) { return box.text == "** TIMEOUT **"; });
    }));
    EXPECT_EQ(Prompts().messageBoxes.back().caption, "Real Time Trending");
    logger_->ClearFaults();
}

// Trending on one logger, then on a second saved logger whose net lists no
// probe point: the thermometer keeps the first logger's value, and the page
// keeps saying so until the connected logger's own values are shown.
TEST_F(TrendingTest, ValuesOfTheFirstLoggerStayMarkedOldWhenASecondLoggerIsConnected)
{
    // The second logger: running, with no net, in its own folder.
    const std::filesystem::path secondFolder = Scratch() / "logger-b";
    std::filesystem::create_directories(secondFolder);
    LoggerState secondState = LoggerState::Fresh();
    secondState.running = true;
    secondState.passwordsOn = 0;
    secondState.fullAccess = 0;
    ASSERT_FALSE(SaveLoggerState(secondFolder, secondState));
    SimulatorOptions options;
    options.stateFolder = secondFolder;
    SimulatedLogger second(options);
    ASSERT_TRUE(second.Start()) << second.StartError();
    ConnectionDirectory directory;
    const std::vector<std::pair<std::string, std::uint16_t>> loggers{
        {"Plant network", logger_->Port()}, {"Second logger", second.Port()}};
    for (const auto& [name, port] : loggers) {
        OM_DIRECTORY_ENTRY entry;
        entry.name = name;
        entry.kind = 0;
        entry.address = "127.0.0.1";
        entry.ipPort = port;
        directory.Append(entry);
    }
    ASSERT_FALSE(directory.Save(Scratch() / "work" / "dir.bin"));

    // A thermometer bound to the first logger's Level, run.
    ConnectThroughTheDialog("Plant network");
    ASSERT_TRUE(Shell().Connection().IsConnected());
    ShowTrending();
    Command(CTrackView::kScanLoggerCommand);
    ASSERT_TRUE(RunUntil([&] { return Track().CommsWindow()->Points().size() == 3; }));
    DragFromBar(kThermometerCell, {20, 20});
    const std::vector<const omc::ControlWindow*> windows = ControlWindows();
    ASSERT_EQ(windows.size(), 1u);
    ASSERT_EQ(windows[0]->Control().kind, kind::kThermometer);
    Bind({60, 100}, 1);
    ASSERT_EQ(windows[0]->Control().properties.probe.number, kLevelId);
    const omc::LiveControl& thermometer = windows[0]->Control();
    Prompts().messageBoxes.clear();
    Command(CTrackView::kRunCommand);
    ASSERT_TRUE(RunUntil([&] { return thermometer.state.hasValue; })) << "no value reached the thermometer";
    EXPECT_EQ(Track().OldValuesNote(), "");
    EXPECT_TRUE(Prompts().messageBoxes.empty()) << Prompts().messageBoxes.front().text;

    // Disconnected, then connected to the second logger: old values.
    Disconnect();
    ASSERT_FALSE(Shell().Connection().IsConnected());
    App().ProcessPending();
    EXPECT_EQ(Track().OldValuesNote(), "NOTE: Old Values - Logger Not Connected");
    ConnectThroughTheDialog("Second logger");
    ASSERT_TRUE(Shell().Connection().IsConnected());
    EXPECT_EQ(Shell().Connection().GetConnectionName(), "Second logger");
    App().ProcessPending();
    EXPECT_EQ(Track().OldValuesNote(), "NOTE: Old Values - From an Earlier Connection");
    const double firstValue = thermometer.state.value;

    // Run on the second logger: it lists no point; the thermometer is named
    // and its value stays marked as old.
    ShowTrending();
    Prompts().messageBoxes.clear();
    Command(CTrackView::kRunCommand);
    ASSERT_TRUE(RunUntil([&] { return !Prompts().messageBoxes.empty(); }));
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Run Data Stream");
    EXPECT_EQ(Prompts().messageBoxes[0].text,
        std::string(CTrackView::kNoLoggerPointsText)
            + "\n\nThese controls are assigned to icons that do not exist now:\nThermometer\r\n");
    App().ProcessPending();
    EXPECT_EQ(thermometer.state.value, firstValue);
    EXPECT_EQ(Track().OldValuesNote(), "NOTE: Old Values - From an Earlier Connection");
    ASSERT_NE(Track().Banner(), nullptr);
    EXPECT_TRUE(Track().Banner()->IsShown());
    EXPECT_EQ(Track().Banner()->Text(), Track().OldValuesNote());
    EXPECT_TRUE(Track().RenderToBitmap().SavePng(OutputFile("trending-second-logger.png")));
}

}  // namespace
}  // namespace trending_test
}  // namespace corvane::test
