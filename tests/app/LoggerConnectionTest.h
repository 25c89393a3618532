#pragma once

// What the tests that connect the whole program to the simulated logger
// share: the program with its own windows, a simulated logger on the
// network or on a USB-looking serial link, saved connections, and the
// connect dialog driven as a user would.
#include "AppTestSupport.h"

#include "app/CMainFrame.h"
#include "app/NetEditorAssembly.h"
#include "app/ShellMessages.h"
#include "comms/ConnectionDirectory.h"
#include "comms/ProgramVersion.h"
#include "commwindow/CConnectDialog.h"
#include "commwindow/CLaunchDoc.h"
#include "commwindow/CLaunchView.h"
#include "commwindow/CModuleNodeDlg.h"
#include "commwindow/CUserLoginDialog.h"
#include "icons/hardware/CTevlinkNode.h"
#include "loggersim/LoggerStateFile.h"
#include "loggersim/SimulatedLogger.h"
#include "loggersim/UsbDeviceTree.h"
#include "netdoc/CNetDoc.h"
#include "netdoc/CNetDownloadDialog.h"
#include "netdoc/CNetUploadDialog.h"
#include "platform/ButtonControl.h"
#include "platform/ControlAutomation.h"
#include "platform/EditControl.h"
#include "platform/FrameAutomation.h"
#include "platform/ListViewControl.h"
#include "res/ResourceIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace corvane::test {

inline constexpr std::uint32_t kCardInstalled = 0x800000;

// Prints after each failed check of a test what the program had at that
// moment, so that a wait that gave up, or a check after it, says what it
// got instead, also in a log of a run seen once.
class ProgramNowReporter final : public ::testing::EmptyTestEventListener {
public:
    explicit ProgramNowReporter(std::function<std::string()> now) : now_(std::move(now)) {}

    void OnTestPartResult(const ::testing::TestPartResult& result) override
    {
        if (result.failed())
            std::cout << "  At that failure the program had: " << now_() << std::endl;
    }

private:
    std::function<std::string()> now_;
};

// Real time: the link, the handshake's timer and its waits run on it.
class LoggerConnectionTest : public ShellTest {
protected:
    LoggerConnectionTest() : ShellTest(true) { ReportProgramAtFailures(); }
    // A steady clock of the test's own (one it may move on).
    explicit LoggerConnectionTest(std::unique_ptr<Clock> clock) : ShellTest(std::move(clock))
    {
        ReportProgramAtFailures();
    }
    ~LoggerConnectionTest() override { ::testing::UnitTest::GetInstance()->listeners().Release(reporter_.get()); }
    LoggerConnectionTest(const LoggerConnectionTest&) = delete;
    LoggerConnectionTest& operator=(const LoggerConnectionTest&) = delete;

    // What the program shows and the logger took, in one line: the dialog
    // on top, the connection, the last boxes and the last requests.
    std::string ProgramNow()
    {
        std::string now = "dialog on top: ";
        const Dialog* top = control_automation::OpenModalDialog();
        now += top != nullptr ? "\"" + std::string(top->Layout().caption) + "\"" : std::string("none");
        if (Started()) {
            const CConnectionDetails& connection = Shell().Connection();
            now += connection.IsConnected() ? "; connected" : "; not connected";
            if (connection.IsAuthenticated())
                now += " as \"" + connection.GetLoginUserName() + "\"";
        }
        constexpr std::size_t kLastBoxes = 4;
        const std::vector<MessageBoxRequest>& boxes = Prompts().messageBoxes;
        now += "; boxes shown: " + std::to_string(boxes.size());
        for (std::size_t i = boxes.size() - std::min(boxes.size(), kLastBoxes); i < boxes.size(); ++i)
            now += " \"" + boxes[i].caption + ": " + boxes[i].text + "\"";
        if (logger_ != nullptr) {
            constexpr std::size_t kLastRequests = 12;
            const std::vector<std::uint16_t> types = logger_->RequestTypes();
            now += "; the logger's last requests:";
            for (std::size_t i = types.size() - std::min(types.size(), kLastRequests); i < types.size(); ++i)
                now += " " + std::to_string(types[i]);
        }
        return now;
    }

    // With a media root, its "mounts" file and "block" folder stand for the
    // mount table and the block devices the card reader is judged by;
    // adjust changes the program's neighbours before it starts.
    void StartProgram(
        const std::filesystem::path& mediaRoot = {}, const std::function<void(ShellNeighbours&)>& adjust = {})
    {
        ShellNeighbours neighbours = MakePlaceholderNeighbours();
        CommWindowShellServices::Places places{UsbTree().SysRoot(), UsbTree().DeviceFolder()};
        if (!mediaRoot.empty()) {
            places.mountTable = mediaRoot / "mounts";
            places.sysBlockRoot = mediaRoot / "block";
        }
        InstallProgramWindows(neighbours, places);
        if (adjust)
            adjust(neighbours);
        Start(std::move(neighbours));
        ASSERT_TRUE(Shell().MainFrame()->PostMessage(
            kActivateKindMessage, 0, static_cast<std::intptr_t>(WindowKind::CommWindow)));
        App().ProcessPending();
        auto* doc = dynamic_cast<CLaunchDoc*>(Shell().CommWindowDocument());
        ASSERT_NE(doc, nullptr);
        view_ = dynamic_cast<CLaunchView*>(doc->FirstView());
        ASSERT_NE(view_, nullptr);
    }

    // A logger with the fresh logger's two bus modules and a memory card,
    // whose firmware suits this program unless another is given; adjust
    // changes anything else of its state before it starts.
    void StartLogger(bool passwordsOn, bool pty, std::uint32_t firmware = LoggerState{}.firmwareVersion,
        const std::function<void(LoggerState&)>& adjust = {})
    {
        LoggerState state = LoggerState::Fresh();
        state.firmwareVersion = firmware;
        state.statusWord |= kCardInstalled;
        state.passwordsOn = passwordsOn ? 1 : 0;
        state.fullAccess = 0;
        if (adjust)
            adjust(state);
        const std::filesystem::path folder = Scratch() / "logger";
        std::filesystem::create_directories(folder);
        ASSERT_FALSE(SaveLoggerState(folder, state));
        SimulatorOptions options;
        options.stateFolder = folder;
        options.pty = pty;
        logger_ = std::make_unique<SimulatedLogger>(options);
        ASSERT_TRUE(logger_->Start()) << logger_->StartError();
        if (pty) {
            ASSERT_EQ(UsbTree().Write(logger_->PtyPath()), "");
        }
    }

    // The same logger started again on its state folder as it was left (a
    // new port: SaveConnections again), as after a power cycle.
    void RestartLogger()
    {
        SimulatorOptions options;
        options.stateFolder = Scratch() / "logger";
        logger_.reset();
        logger_ = std::make_unique<SimulatedLogger>(options);
        ASSERT_TRUE(logger_->Start()) << logger_->StartError();
    }

    // Pumps the program's messages until done() holds; false after a bound
    // that only keeps a broken build from hanging (no timing is asserted).
    bool RunUntil(const std::function<bool()>& done, int rounds = 400)
    {
        for (int round = 0; round < rounds; ++round) {
            if (done())
                return true;
            App().WaitMilliseconds(50);
        }
        return done();
    }

    UsbDeviceTree UsbTree() const { return {Scratch() / "usb", "LOGGERSIM"}; }

    // The saved connections the connect dialog lists, in the start folder.
    void SaveConnections()
    {
        ConnectionDirectory directory;
        OM_DIRECTORY_ENTRY network;
        network.name = "Plant network";
        network.kind = 0;
        network.address = "127.0.0.1";
        network.ipPort = logger_->Port();
        directory.Append(network);
        OM_DIRECTORY_ENTRY usb;
        usb.name = "Bench USB";
        usb.kind = 3;
        usb.usbPortName = std::string(UsbDeviceTree::kTtyName);
        directory.Append(usb);
        ASSERT_FALSE(directory.Save(Scratch() / "work" / "dir.bin"));
    }

    // Opens the connect dialog from the Communication Window, connects the
    // named connection and lets the dialog close itself when the hardware
    // query has ended; a dialog still open after the bound is ended.
    void ConnectThroughTheDialog(std::string_view name, const std::function<void()>& whileConnecting = {})
    {
        RecordingWindow driver;
        int rounds = 0;
        driver.onMessage = [&](Message& message) {
            CConnectDialog* dialog = view_->OpenConnectDialog();
            if (message.id == kUserMessage && dialog != nullptr) {
                auto* list = dialog->GetControlAs<ListViewControl>(res::kIdcConnectList);
                EXPECT_TRUE(list->SetItemSelected(dialog->FindListRow(name)));
                dialog->GetControlAs<ButtonControl>(res::kIdcConnectNow)->Click();
                return std::intptr_t{0};
            }
            if (whileConnecting)
                whileConnecting();
            // A bound that only keeps a broken build from hanging.
            if (dialog != nullptr && ++rounds > 600) {
                ADD_FAILURE() << "the connect dialog did not close";
                dialog->EndDialog(kIdAbort);
            }
            return std::intptr_t{0};
        };
        driver.PostMessage(kUserMessage);
        driver.SetTimer(1, 50);
        view_->ShowConnectDialog();
        driver.KillTimer(1);
        App().ProcessPending();
    }

    // Connects the named connection through the connect dialog and answers
    // the login box that comes up inside the handshake, once, with the user
    // and password; beforeOk sees the filled box first. False when no login
    // box came.
    bool ConnectLoggingIn(std::string_view name, std::string_view user, std::string_view password,
        const std::function<void(CUserLoginDialog&)>& beforeOk = {})
    {
        bool answered = false;
        ConnectThroughTheDialog(name, [&] {
            CConnectDialog* dialog = view_->OpenConnectDialog();
            CUserLoginDialog* login = dialog != nullptr ? dialog->OpenLoginDialog() : nullptr;
            if (login == nullptr || answered)
                return;
            answered = true;
            login->GetControlAs<EditControl>(res::kIdcLoginUserName)->SetText(user);
            login->GetControlAs<EditControl>(res::kIdcLoginPassword)->SetText(password);
            if (beforeOk)
                beforeOk(*login);
            login->GetControlAs<ButtonControl>(kIdOk)->Click();
        });
        return answered;
    }

    void ShowWindow(WindowKind kind)
    {
        ASSERT_TRUE(Shell().MainFrame()->PostMessage(kActivateKindMessage, 0, static_cast<std::intptr_t>(kind)));
        App().ProcessPending();
    }

    // Runs a Communication Window command whose dialog drive() answers
    // (called while the dialog is open, until it closes); a dialog still
    // open after the bound is ended.
    void RunTransferCommand(int command, const std::function<void(Dialog&)>& drive)
    {
        RecordingWindow driver;
        int rounds = 0;
        driver.onMessage = [&](Message&) {
            Dialog* dialog = view_->OpenTransferDialog();
            if (dialog == nullptr)
                return std::intptr_t{0};
            drive(*dialog);
            // A bound that only keeps a broken build from hanging.
            if (++rounds == 600 && view_->OpenTransferDialog() != nullptr) {
                ADD_FAILURE() << "the transfer dialog did not close";
                dialog->EndDialog(kIdAbort);
            }
            return std::intptr_t{0};
        };
        driver.SetTimer(1, 50);
        EXPECT_TRUE(view_->RouteCommand(command));
        driver.KillTimer(1);
        App().ProcessPending();
    }

    // Sends the open net with "Upload"; the dialog is closed when it stopped
    // on a failure. The dialog's findings, when it had any.
    std::vector<std::string> UploadNet()
    {
        std::vector<std::string> findings;
        bool pressed = false;
        RunTransferCommand(CLaunchView::kUploadNetCommand, [&](Dialog& dialog) {
            auto& upload = dynamic_cast<CNetUploadDialog&>(dialog);
            if (!pressed) {
                pressed = true;
                dialog.GetControlAs<ButtonControl>(res::kIdcNetUploadButton)->Click();
            } else if (upload.State() == CNetUploadDialog::kStateAborted) {
                findings = upload.Findings();
                dialog.EndDialog(kIdCancel);
            }
        });
        return findings;
    }

    // Reads the logger's net back into the program net (marked saved first,
    // so nothing asks).
    void ReadNetBack()
    {
        if (Document* net = Shell().NetDocument())
            net->SetModified(false);
        RunTransferCommand(CLaunchView::kDownloadNetCommand, [&](Dialog& dialog) {
            auto& download = dynamic_cast<CNetDownloadDialog&>(dialog);
            if (download.CurrentState() == CNetDownloadDialog::kDone
                || download.CurrentState() == CNetDownloadDialog::kFailed)
                dialog.EndDialog(kIdOk);
        });
    }

    const CTevlinkNode* Node(std::uint8_t address) const
    {
        for (const auto& object : view_->GetLaunchDoc()->GetObjects()) {
            const auto* node = dynamic_cast<const CTevlinkNode*>(object.get());
            if (node != nullptr && node->Address() == address)
                return node;
        }
        return nullptr;
    }

    // Double-clicks the module's node in the Communication Window while
    // step runs every 50 ms (inside whatever dialog is open) until it
    // returns true or the bound is reached.
    void DoubleClickNode(std::uint8_t address, const std::function<bool()>& step = {})
    {
        const CTevlinkNode* node = Node(address);
        ASSERT_NE(node, nullptr) << int{address};
        RecordingWindow driver;
        bool done = false;
        int rounds = 0;
        driver.onMessage = [&](Message&) {
            if (!done && step)
                done = step();
            // A bound that only keeps a broken build from hanging.
            if (!done && ++rounds > 400) {
                ADD_FAILURE() << "the node dialog did not get where the test wanted";
                done = true;
                if (CModuleNodeDlg* dialog = view_->OpenNodeDialog())
                    dialog->EndDialog(kIdAbort);
            }
            return std::intptr_t{0};
        };
        driver.SetTimer(1, 50);
        const Point centre = view_->LogicalToClient(node->Position().Centre());
        using frame_automation::MouseAction;
        frame_automation::SendMouse(*view_, MouseAction::Press, MouseButton::Left, centre);
        frame_automation::SendMouse(*view_, MouseAction::Release, MouseButton::Left, centre);
        frame_automation::SendMouse(*view_, MouseAction::DoubleClick, MouseButton::Left, centre);
        driver.KillTimer(1);
        App().ProcessPending();
        // Without a step no dialog is expected to open.
        EXPECT_EQ(done, static_cast<bool>(step));
    }

    std::unique_ptr<SimulatedLogger> logger_;
    CLaunchView* view_ = nullptr;

private:
    void ReportProgramAtFailures()
    {
        reporter_ = std::make_unique<ProgramNowReporter>([this] { return ProgramNow(); });
        ::testing::UnitTest::GetInstance()->listeners().Append(reporter_.get());
    }

    // In gtest's listener list while the test runs, taken out before it goes.
    std::unique_ptr<ProgramNowReporter> reporter_;
};

}  // namespace corvane::test
