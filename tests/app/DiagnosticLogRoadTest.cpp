// The diagnostic log through the whole program against the simulated
// logger, from the Communication Window's menu: the levels are read,
// changed and the log started; the log is downloaded, converted and listed,
// a saved file is viewed (files that are no diagnostic log refused), and the
// log is cleared.
#include "LoggerConnectionTest.h"

#include "PinnedTimeZone.h"
#include "TestOutput.h"
#include "app/CFolderOptions.h"
#include "halvix/HalvixLib.h"
#include "halvix/protocol/RequestTypes.h"
#include "logger/CDiagnosticFilesDialog.h"
#include "logger/CDiagnosticLogSettingsDlgQuv.h"
#include "logger/CDiagnosticLogViewer.h"
#include "loggersim/DiagnosticLogFile.h"
#include "platform/ComboBoxControl.h"
#include "platform/ControlAutomation.h"
#include "platform/FrameAutomation.h"
#include "res/DiagnosticLogIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace corvane::test {
namespace diagnostic_log_road_test {
namespace {

namespace fa = frame_automation;
using DiagnosticLogRoadTest = LoggerConnectionTest;

// Each row of the viewer's event list becomes its first two columns joined by two spaces, the same
// form as a line of the saved log file, so rows and file lines compare directly; a missing list
// gives no rows.
std::vector<std::string> ListRows(const CDiagnosticLogViewer& viewer)
{
    std::vector<std::string> rows;
    const auto* list = viewer.GetControlAs<ListViewControl>(res::kIdcDiagnosticEventList);
    for (int row = 0; list != nullptr && row < list->GetItemCount(); ++row)
        rows.push_back(list->GetItemText(row, 0) + "  " + list->GetItemText(row, 1));
    return rows;
}

// Binary mode keeps a \r that comes before \n, since std::getline splits at \n only; a file that
// cannot be opened reads as no lines.
std::vector<std::string> FileLines(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST_F(DiagnosticLogRoadTest, LevelsDownloadViewAndClearFromTheMenu)
{
    const PinnedTimeZone zone("UTC0");
    const std::filesystem::path loggerFolder = Scratch() / "logger";
    std::filesystem::create_directories(loggerFolder);
    // The generated log is stored in the simulated logger's folder before the logger starts, so
    // the later download has content; a false result from SaveDiagnosticLog is what the test takes
    // as success.
    ASSERT_FALSE(SaveDiagnosticLog(loggerFolder, GenerateDiagnosticLog(1, 1500)));
    StartLogger(false, false);
    StartProgram();
    SaveConnections();
    ConnectThroughTheDialog("Plant network");
    ASSERT_TRUE(Shell().Connection().IsConnected());
    CMainFrame& frame = *Shell().MainFrame();
    ASSERT_TRUE(fa::LookAtMenuItem(frame, CLaunchView::kLoggerDiagnosticsCommand).enabled);

    const std::filesystem::path saved = Scratch() / "events.dlf";
    // Queues the saved path as the answer to the next file dialog the program shows; it is called
    // just before the download and before the view of the saved file, so both use the same file.
    auto answerFile = [&] {
        FileDialogResult result;
        result.paths = {saved.string()};
        Prompts().fileDialogAnswers.push_back(result);
    };
    // Clicks that open a dialog run from a posted message, so that the
    // watcher's timer goes on while the dialog is open.
    RecordingWindow clicker;
    std::deque<std::function<void()>> clicks;
    // Each posted message runs at most one queued click, oldest first; the click is taken off the
    // queue before it runs, so a message loop the click starts finds the queue without it.
    clicker.onMessage = [&](Message&) {
        if (!clicks.empty()) {
            auto click = std::move(clicks.front());
            clicks.pop_front();
            click();
        }
        return std::intptr_t{0};
    };
    // The dialog is captured by reference, so it has to stay open until the posted message is
    // handled.
    auto clickLater = [&](Dialog& dialog, int id) {
        clicks.push_back([&dialog, id] { dialog.GetControlAs<ButtonControl>(id)->Click(); });
        clicker.PostMessage(kUserMessage);
    };

    // Each case below breaks without advancing until its dialog is the open modal and ready, so a
    // step can take many ticks.
    int step = 0;
    // Counts every tick; past 2000 ticks of 20 ms, about 40 seconds, the open dialog is aborted so
    // a stuck run fails instead of hanging.
    int rounds = 0;
    std::vector<std::string> converted;
    std::vector<std::string> viewed;
    RecordingWindow watcher;
    // Each tick takes the open modal dialog and tries it as each of the three dialog types; a cast
    // that does not match gives null, and that is how each step tells whether its dialog is on
    // top.
    watcher.onMessage = [&](Message&) {
        Dialog* modal = control_automation::OpenModalDialog();
        auto* settings = dynamic_cast<CDiagnosticLogSettingsDlgQuv*>(modal);
        auto* files = dynamic_cast<CDiagnosticFilesDialog*>(modal);
        auto* viewer = dynamic_cast<CDiagnosticLogViewer*>(modal);
        if (++rounds > 2000 && modal != nullptr) {
            ADD_FAILURE() << "stuck at step " << step;
            modal->EndDialog(kIdAbort);
            return std::intptr_t{0};
        }
        switch (step) {
        case 0:  // the levels have come: the files dialog
            // Acts only once the settings dialog has no pending operation, so the check and the
            // picture see the levels as received.
            if (settings == nullptr || settings->PendingOp() != CDiagnosticLogSettingsDlgQuv::Pending::None)
                break;
            EXPECT_TRUE(settings->GetControl(res::kIdcDiagnosticLevelFirst + 1)->IsEnabled());
            EXPECT_TRUE(settings->SaveImage(OutputFile("DiagnosticLogSettingsInProgram.png").string()));
            // The step is advanced before the click, so the ticks that handle what the click opens
            // already see the new step.
            step = 1;
            clickLater(*settings, res::kIdcDiagnosticFiles);
            break;
        case 1:  // download the logger's log into the chosen file
            if (files == nullptr)
                break;
            EXPECT_TRUE(files->SaveImage(OutputFile("DiagnosticFilesInProgram.png").string()));
            // The answer is queued before the click, because the file dialog that the download
            // opens takes it from the queue.
            answerFile();
            step = 2;
            files->GetControlAs<ButtonControl>(res::kIdcDiagnosticDownload)->Click();
            break;
        case 2:  // converted and listed
            // The viewer can be open before it has finished; its rows are read only once
            // Finished() is true.
            if (viewer == nullptr || !viewer->Finished())
                break;
            converted = ListRows(*viewer);
            EXPECT_TRUE(viewer->SaveImage(OutputFile("DiagnosticLogViewerInProgram.png").string()));
            step = 3;
            viewer->EndDialog(kIdOk);
            break;
        case 3:  // back in the settings: the files dialog again, to view the saved file
            if (settings == nullptr)
                break;
            step = 4;
            clickLater(*settings, res::kIdcDiagnosticFiles);
            break;
        case 4:
            if (files == nullptr)
                break;
            // The same saved file is given again, so this viewer shows the file the download
            // wrote.
            answerFile();
            step = 5;
            clickLater(*files, res::kIdcDiagnosticViewSaved);
            break;
        case 5:
            if (viewer == nullptr || !viewer->Finished())
                break;
            viewed = ListRows(*viewer);
            step = 6;
            viewer->EndDialog(kIdOk);
            break;
        case 6:  // clear the log, change a level and start
            if (settings == nullptr)
                break;
            step = 7;
            // Clearing shows a message box that the prompts record; step 7 waits for that record
            // before going on.
            settings->GetControlAs<ButtonControl>(res::kIdcDiagnosticClearLog)->Click();
            break;
        case 7:
            if (settings == nullptr || Prompts().messageBoxes.empty())
                break;
            // The combo at kIdcDiagnosticLevelFirst + 4 belongs to level index 4: the end checks
            // that the logger's diagnosticLevels[4] became 3.
            settings->GetControlAs<ComboBoxControl>(res::kIdcDiagnosticLevelFirst + 4)->SetCurSel(3);
            step = 8;
            clickLater(*settings, kIdOk);
            break;
        default: break;
        }
        return std::intptr_t{0};
    };
    // The timer has to run before the menu is chosen, because ChooseMenuItem returns only after
    // its dialogs have closed, and the watcher's ticks are what move and close them.
    watcher.SetTimer(1, 20);
    ASSERT_TRUE(fa::ChooseMenuItem(frame, CLaunchView::kLoggerDiagnosticsCommand));
    watcher.KillTimer(1);
    // Step 8 shows that every stage ran; a lower value shows where the run stopped.
    EXPECT_EQ(step, 8);

    const std::vector<std::string> lines = FileLines(saved);
    EXPECT_FALSE(lines.empty());
    // The rows converted from the download and the rows of the viewed saved file must both equal
    // the saved file, line for line.
    EXPECT_EQ(converted, lines);
    EXPECT_EQ(viewed, lines);
    // No file with the saved file's name plus "~" is left behind.
    EXPECT_FALSE(std::filesystem::exists(saved.string() + "~"));
    const auto types = logger_->RequestTypes();
    // Over the whole run the simulated logger saw exactly two requests of type kRequestDbFGet.
    EXPECT_EQ(std::count(types.begin(), types.end(), kRequestDbFGet), 2);
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "Diagnostic log file is cleared.");
    EXPECT_EQ(logger_->State().diagnosticLevels[4], 3);
    // The log was emptied, then the start left its event in it.
    const std::vector<std::uint8_t> log = LoadDiagnosticLog(loggerFolder).bytes;
    EXPECT_GT(log.size(), 6u);
    EXPECT_LT(log.size(), 100u);
    // The chosen file's folder is where the file dialogs open next.
    ASSERT_NE(Shell().FolderOptions(), nullptr);
    EXPECT_EQ(Shell().FolderOptions()->MakeDiagnosticLogFilePath("*.dlf"), (Scratch() / "*.dlf").string());
}

// View a Saved Diagnostic File, from the menu, on files that are no
// diagnostic log: each is refused with its name and why and opens no
// viewer; a saved log shows as before.
TEST_F(DiagnosticLogRoadTest, ViewingASavedFileRefusesFilesThatAreNoDiagnosticLog)
{
    StartLogger(false, false);
    StartProgram();
    SaveConnections();
    ConnectThroughTheDialog("Plant network");
    ASSERT_TRUE(Shell().Connection().IsConnected());

    // 4096 bytes that are the same on every run: each is the top eight bits of the next step of a
    // linear congruential sequence from a fixed seed.
    std::string noise(4096, '\0');
    std::uint32_t seed = 0x2545F491;
    for (char& byte : noise) {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<char>(seed >> 24);
    }
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;  // empty: a log that shows
    };
    // The table has no event time on its first line and is refused at offset 0; the noise is
    // matched only up to its offset, which depends on the bytes; the kept log ends one line with
    // \n and the other with \r\n, and its expected rows hold no \r.
    const Case cases[] = {
        {"wiring.dlf", "Terminal  Wire  Point\r\nTB1-1  red  Tank Temperature\r\nTB1-2  black  0 V\r\n",
            "line 1 (offset 0), event time"},
        {"noise.dlf", noise, "line 1 (offset "},
        {"kept.dlf", "01/15/2026  08:00:00.001  System: up\n01/15/2026  08:00:02.500  Modbus: unit 1\r\n", ""},
    };
    for (const Case& c : cases)
        std::ofstream(Scratch() / c.name, std::ios::binary) << c.bytes;

    RecordingWindow clicker;
    std::deque<std::function<void()>> clicks;
    clicker.onMessage = [&](Message&) {
        if (!clicks.empty()) {
            auto click = std::move(clicks.front());
            clicks.pop_front();
            click();
        }
        return std::intptr_t{0};
    };
    auto clickLater = [&](Dialog& dialog, int id) {
        clicks.push_back([&dialog, id] { dialog.GetControlAs<ButtonControl>(id)->Click(); });
        clicker.PostMessage(kUserMessage);
    };

    // For each case: the files dialog from the settings, the file chosen,
    // the viewer closed once it has finished.
    struct Seen {
        std::vector<std::string> rows;
        std::vector<MessageBoxRequest> boxes;
    };
    std::vector<Seen> seen;
    // filesAsked means the files dialog has been asked for the current case; viewAsked means its
    // view-saved click has been queued; together they tell the branches below how far a case has
    // got.
    bool filesAsked = false;
    bool viewAsked = false;
    int rounds = 0;
    RecordingWindow watcher;
    watcher.onMessage = [&](Message&) {
        Dialog* modal = control_automation::OpenModalDialog();
        auto* settings = dynamic_cast<CDiagnosticLogSettingsDlgQuv*>(modal);
        auto* files = dynamic_cast<CDiagnosticFilesDialog*>(modal);
        auto* viewer = dynamic_cast<CDiagnosticLogViewer*>(modal);
        if (++rounds > 2000 && modal != nullptr) {
            ADD_FAILURE() << "stuck after " << seen.size() << " files";
            modal->EndDialog(kIdAbort);
            return std::intptr_t{0};
        }
        // With the settings on top and nothing pending, either every case has been seen and
        // cancelling ends the menu command, or the files dialog is asked for the next case.
        if (settings != nullptr && !filesAsked
            && settings->PendingOp() == CDiagnosticLogSettingsDlgQuv::Pending::None) {
            if (seen.size() == std::size(cases)) {
                settings->EndDialog(kIdCancel);
                return std::intptr_t{0};
            }
            filesAsked = true;
            viewAsked = false;
            clickLater(*settings, res::kIdcDiagnosticFiles);
        } else if (files != nullptr && viewAsked && !Prompts().messageBoxes.empty()) {
            // A refused file opens no viewer: the files dialog stays for the
            // next choice.
            seen.push_back({{}, Prompts().messageBoxes});
            viewAsked = false;
            // After the last case the files dialog is closed here and filesAsked is reset, so the
            // settings branch above then cancels.
            if (seen.size() == std::size(cases)) {
                filesAsked = false;
                files->EndDialog(kIdCancel);
            }
        } else if (files != nullptr && !viewAsked) {
            FileDialogResult result;
            // seen.size() is the index of the next case, since each case adds exactly one entry to
            // seen.
            result.paths = {(Scratch() / cases[seen.size()].name).string()};
            Prompts().fileDialogAnswers.push_back(result);
            // Cleared so that the entry recorded for this file holds only this file's box.
            Prompts().messageBoxes.clear();
            viewAsked = true;
            clickLater(*files, res::kIdcDiagnosticViewSaved);
        } else if (viewer != nullptr && viewer->Finished()) {
            // A finished viewer belongs to a file that was accepted; its rows and any boxes are
            // recorded, and filesAsked is reset so the settings branch moves on.
            seen.push_back({ListRows(*viewer), Prompts().messageBoxes});
            filesAsked = false;
            viewer->EndDialog(kIdOk);
        }
        return std::intptr_t{0};
    };
    watcher.SetTimer(1, 20);
    ASSERT_TRUE(fa::ChooseMenuItem(*Shell().MainFrame(), CLaunchView::kLoggerDiagnosticsCommand));
    watcher.KillTimer(1);

    ASSERT_EQ(seen.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const std::string path = (Scratch() / c.name).string();
        // An empty reason marks the log that has to show its two lines with no box.
        if (std::string_view(c.reason).empty()) {
            EXPECT_TRUE(seen[i].boxes.empty());
            EXPECT_EQ(seen[i].rows,
                (std::vector<std::string>{
                    "01/15/2026  08:00:00.001  System: up", "01/15/2026  08:00:02.500  Modbus: unit 1"}));
            continue;
        }
        EXPECT_TRUE(seen[i].rows.empty());
        ASSERT_EQ(seen[i].boxes.size(), 1u);
        const std::string& text = seen[i].boxes[0].text;
        // The box has to name the full path, the refusal and the reason; for the noise only the
        // start of the reason is checked, because the offset that follows depends on the bytes.
        EXPECT_NE(text.find(path + " is not a diagnostic log file: " + c.reason), std::string::npos) << text;
        EXPECT_EQ(seen[i].boxes[0].caption, "File open problem");
        // The refused file is left as it was.
        std::ifstream in(path, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes);
    }
}

TEST_F(DiagnosticLogRoadTest, AnErrorReplyAndATimeOutShowTheirTexts)
{
    StartLogger(false, false);
    StartProgram();
    SaveConnections();
    ConnectThroughTheDialog("Plant network");
    ASSERT_TRUE(Shell().Connection().IsConnected());
    CMainFrame& frame = *Shell().MainFrame();

    // Ends the settings dialog once a box has come, or after a bound that
    // only keeps a broken build from hanging.
    int rounds = 0;
    RecordingWindow watcher;
    watcher.onMessage = [&](Message&) {
        auto* settings = dynamic_cast<CDiagnosticLogSettingsDlgQuv*>(control_automation::OpenModalDialog());
        // The || stops at a recorded box, so rounds grows only on ticks before any box; past 1000
        // of them, about 20 seconds at 20 ms, the dialog is ended anyway.
        if (settings != nullptr && (!Prompts().messageBoxes.empty() || ++rounds > 1000))
            settings->EndDialog(kIdAbort);
        return std::intptr_t{0};
    };
    watcher.SetTimer(1, 20);

    // An error reply to one kRequestQuvDbFCtl request, with its code and text; the box that
    // follows has to carry that text.
    SimFault refused;
    refused.kind = SimFault::Kind::ErrorReply;
    refused.requestType = kRequestQuvDbFCtl;
    refused.count = 1;
    refused.code = 0x4101;
    refused.text = "Diagnostics refused";
    logger_->InjectFault(refused);
    ASSERT_TRUE(fa::ChooseMenuItem(frame, CLaunchView::kLoggerDiagnosticsCommand));
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_NE(Prompts().messageBoxes[0].text.find("Diagnostics refused"), std::string::npos)
        << Prompts().messageBoxes[0].text;

    // Cleared so the second run's count and text checks see only the timeout box.
    Prompts().messageBoxes.clear();
    ASSERT_EQ(CxSetRetryTime(300), kCxOk);
    // The first sending and the library's two retries go unanswered.
    logger_->InjectFault(SimFault{SimFault::Kind::NoReply, kRequestQuvDbFCtl, 0, 0, {}, 3});
    // Reset so the second menu run gets the watcher's full bound.
    rounds = 0;
    ASSERT_TRUE(fa::ChooseMenuItem(frame, CLaunchView::kLoggerDiagnosticsCommand));
    watcher.KillTimer(1);
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "** TIMEOUT **");
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Communication Timeout");
}

}  // namespace
}  // namespace diagnostic_log_road_test
}  // namespace corvane::test
