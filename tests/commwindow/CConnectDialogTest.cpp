/*
 * Tests the connect dialog end to end against an in-process simulated logger, over TCP or a
 * pseudo-terminal, with the communications library and the application's message loop running. The
 * fixture builds, in order, the application, the program-side services, the library and its
 * installation. Its destructor releases the dialog, drops any link and stops the simulator. Each
 * test saves a connection directory, opens the dialog and drives it by sending messages and
 * waiting. The scripted dialog subclass replaces the settings editor with queued answers and the
 * login prompt with a real login dialog. Recording hooks and sinks collect what the handshake
 * hands the program, and the tests assert on what they collected.
 */
#include "commwindow/CConnectDialog.h"

#include "DiagnosticTestServices.h"
#include "DownloadTestServices.h"
#include "PlatformTestSupport.h"
#include "ScratchFolder.h"
#include "base/AtomicFile.h"
#include "base/LoggerTimeZone.h"
#include "base/NoticeSink.h"
#include "card/CardSettings.h"
#include "card/RemovableMediaProbe.h"
#include "comms/CConnectionDetails.h"
#include "comms/CommsSettings.h"
#include "comms/MainFramePoster.h"
#include "comms/ProgramVersion.h"
#include "commwindow/CUserLoginDialog.h"
#include "commwindow/CommWindowHooks.h"
#include "commwindow/CommWindowServices.h"
#include "halvix/HalvixLib.h"
#include "halvix/MessagePoster.h"
#include "loggersim/LoggerStateFile.h"
#include "loggersim/SimulatedLogger.h"
#include "platform/Application.h"
#include "platform/ButtonControl.h"
#include "platform/DialogLayoutCheck.h"
#include "platform/EditControl.h"
#include "platform/ListViewControl.h"
#include "platform/SettingsStore.h"
#include "res/ResourceIds.h"
#include "shell/StatusSink.h"
#include "shell/Waits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace corvane {
namespace c_connect_dialog_test {
namespace {

using test::RecordingPromptSink;
using test::ScratchFolder;

// Registry-style key the fixture creates and the firmware test writes IgnoreVersion under; the
// tests expect a false return from these settings calls.
constexpr std::string_view kProductKey = "Software\\Tarnwick\\Corvane";

// Bounds that only keep a broken build from hanging; no timing is asserted.
constexpr int kConnectLimitRounds = 400;
// With 400 rounds of 50 ms, a connect waits at most about 20 seconds before the test reads
// whatever result the dialog has.
constexpr std::uint32_t kRoundMs = 50;

// Accepts every post to the main frame, drops its payload and reports success.
struct QuietPoster final : MainFramePoster {
    bool PostToMainFrame(MessageId, std::uintptr_t, std::unique_ptr<Payload>) override { return true; }
};

// The retry time is a plain field so a test can shorten it: 5000 ms by default, 200 ms in the
// time-out test.
struct FixedSettings final : CommsSettings {
    std::uint32_t LoggerRetryTime() const override { return retryTimeMs; }
    std::uint32_t retryTimeMs = 5000;
};

// Appends every text to texts in call order and keeps the latest of each kind in panes. Every
// progress call does nothing, and HasProgress always answers false.
struct QuietStatus final : StatusSink {
    void SetStatusText(std::string_view text) override
    {
        texts.emplace_back(text);
        // Pane 0 takes SetStatusText; the failure tests check that it never ends up showing
        // "Connection Failed".
        panes[0] = text;
    }
    void SetStatusMessage(std::string_view text) override
    {
        texts.emplace_back(text);
        // Pane 1 takes SetStatusMessage, which is where the failure tests expect "Connection
        // Failed" to land.
        panes[1] = text;
    }
    bool HasProgress() const override { return false; }
    void CreateProgress() override {}
    void SetProgressPos(int) override {}
    void SetProgressRange(std::uint16_t) override {}
    void StartProgressAnimation() override {}
    void StopProgressAnimation() override {}
    std::vector<std::string> texts;
    // What each pane shows now: the general text and the operation's message.
    std::string panes[2];
};

// No memory card in the PC: the connect dialog does not look for one.
struct NoCard final : CardSettings, RemovableMediaProbe {
    // Gives an empty drive and work folder and a split limit of 0, and treats no path as removable
    // or as holding a medium.
    std::string Drive() const override { return {}; }
    std::uint32_t OutputSplitLimit() const override { return 0; }
    std::filesystem::path WorkFolder() const override { return {}; }
    bool IsRemovable(const std::filesystem::path&) const override { return false; }
    bool IsMediumPresent(const std::filesystem::path&) const override { return false; }
};

// The program around the dialog, recording what the handshake hands it.
class FakeServices final : public CommWindowServices {
public:
    // Builds the downloads root from the argument rather than from folder_: folder_ is declared
    // after downloads, so it is initialised later.
    explicit FakeServices(const std::filesystem::path& folder) : downloads(folder / "downloads"), folder_(folder) {}

    CConnectionDetails& Connection() override { return connection; }
    SettingsStore& Settings() override { return settings; }
    StatusSink& Status() override { return status; }
    // There is no main window, so anything the dialog parents to it gets null.
    Window* MainWindow() override { return nullptr; }
    void PostToMainWindow(std::uint32_t) override {}
    void SetNetworkPasswordWarningAccepted(bool) override {}
    void SetLoggerInfoText(std::string_view text) override { infoText = text; }
    // Only the first word is kept, and it is the same value LoggerStatusWord returns and
    // SetLoggerStatusWord overwrites.
    void SetLoggerStateWords(std::uint32_t word, std::uint32_t, std::uint32_t) override { stateWord = word; }
    std::uint32_t LoggerStatusWord() const override { return stateWord; }
    void SetLoggerStatusWord(std::uint32_t word) override { stateWord = word; }
    LoggerTimeZone& TimeZone() override { return zone; }
    std::uint32_t LoggerMemoryKb() const override { return 0; }
    std::uint32_t LoggerMemoryUsedKb() const override { return 0; }
    // Counts calls; a completed handshake is expected to make exactly one.
    void UpdateNetIconBar() override { ++iconBarUpdates; }
    // The saved connection directory; SaveEntries writes it before the dialog opens, and
    // SavedDirectory reads it back.
    std::filesystem::path DirectoryFile() const override { return folder_ / "dir.bin"; }
    // The sysfs root that PlugUsbLogger fills in; the fixture creates it before the services are
    // built.
    std::filesystem::path UsbDeviceRoot() const override { return folder_ / "sys"; }
    // The device-node folder where LinkNode and MakeNode put their nodes.
    std::filesystem::path DeviceFolder() const override { return folder_ / "dev"; }
    CNetDoc* NetDocument() override { return nullptr; }
    // The same NoCard object serves as both the card settings and the media probe.
    const CardSettings& CardSettingsSource() override { return noCard; }
    const RemovableMediaProbe& MediaProbe() override { return noCard; }
    DownloadServices& Downloads() override { return downloads; }
    // Any call fails the test, because the connect dialog must never reach these actions.
    void ShowProgramSettings(Window*) override { ADD_FAILURE() << "the connect dialog opens no program settings"; }
    void OpenLastDownloadFile() override { ADD_FAILURE() << "the connect dialog opens no data file"; }
    void DisableValueCache() override {}
    // Returns a reference to the field, so the dialog can change it in place.
    bool& VerifyRemoteValues() override { return verifyRemoteValues; }
    bool verifyRemoteValues = true;
    bool NetworkPasswordWarningAccepted() const override { return false; }
    DiagnosticLogServices& DiagnosticLogs() override { return diagnostics; }
    NoticeSink& MainFrameNotices() override { return notices; }

    QuietPoster poster;
    FixedSettings commsSettings;
    // Built from poster and commsSettings, so those two must stay declared above it: members are
    // initialised in declaration order.
    CConnectionDetails connection{poster, commsSettings};
    struct Notices final : NoticeSink {
        // Drops every notice without recording it.
        void ShowNotice(std::string_view, std::string_view, NoticeStyle) override {}
    } notices;
    SettingsStore settings;
    QuietStatus status;
    LoggerTimeZone zone;
    NoCard noCard;
    test::DownloadTestServices downloads;
    test::DiagnosticTestServices diagnostics;
    std::string infoText;
    std::uint32_t stateWord = 0;
    int iconBarUpdates = 0;

private:
    std::filesystem::path folder_;
};

// Records each comm type the dialog sets and the size of each state block handed to the version
// check, one per handshake that gets that far. Also counts reconnects.
struct RecordingHooks final : CommWindowHooks {
    void SetCommType(int kind) override { kinds.push_back(kind); }
    void CheckCommLibVersion(std::span<const std::uint8_t> block) override { stateBlocks.push_back(block.size()); }
    // Drops the library's link and counts the call; the tests read disconnects from this count.
    void Reconnect(int) override
    {
        CxLoggerConnect(0);
        ++disconnects;
    }
    std::vector<int> kinds;
    std::vector<std::size_t> stateBlocks;
    int disconnects = 0;
};

// The connect dialog with the settings dialog's answers scripted (each
// answer is the entry as the user leaves it, or nothing for Cancel) and a
// login that lets the user in or not.
class ScriptedConnectDialog final : public CConnectDialog {
public:
    using CConnectDialog::CConnectDialog;
    // Each EditInSettingsDialog call consumes the front answer; std::nullopt stands for Cancel.
    std::deque<std::optional<OM_DIRECTORY_ENTRY>> answers;
    // The name of each entry the editor was opened on, in order, including any reopen after a
    // refusal.
    std::vector<std::string> editedNames;
    bool loginSucceeds = false;
    int logins = 0;

protected:
    // A user let in logs in on the link as the logger's "admin", through
    // the login dialog: a logger with passwords on answers only the user
    // logged in on the link.
    int RunLoginDialog() override
    {
        ++logins;
        if (loginSucceeds)
            LogInAsAdmin();
        return kIdOk;
    }

    // Drives a real login dialog on the dialog's own connection, with a throwaway status sink. It
    // types admin/admin and clicks OK, then waits for the library to report authentication.
    void LogInAsAdmin()
    {
        QuietStatus quiet;
        CUserLoginDialog login(Connection(), quiet);
        ASSERT_TRUE(login.Create());
        login.GetControlAs<EditControl>(res::kIdcLoginUserName)->SetText("admin");
        login.GetControlAs<EditControl>(res::kIdcLoginPassword)->SetText("admin");
        login.GetControlAs<ButtonControl>(kIdOk)->Click();
        // Polls in 5 ms steps, up to 1000 of them, which is about 5 seconds.
        for (int waited = 0; !Connection().IsAuthenticated() && waited < 5000; waited += 5)
            WaitMilliseconds(5);
        ASSERT_TRUE(Connection().IsAuthenticated());
    }

    // Records the name, then cancels when the queue is empty or its front is nullopt, popping a
    // present nullopt. Otherwise it replaces the entry with the front answer and returns true.
    // Example: with answers {B:20, nullopt}, the first call turns C into B. After the dialog
    // refuses the name and reopens on C, the second call pops nullopt and cancels.
    bool EditInSettingsDialog(OM_DIRECTORY_ENTRY& entry) override
    {
        editedNames.push_back(entry.name);
        if (answers.empty() || !answers.front()) {
            if (!answers.empty())
                answers.pop_front();
            return false;
        }
        entry = *answers.front();
        answers.pop_front();
        return true;
    }
};

// Entry names in directory order, so the tests can compare order as well as contents.
std::vector<std::string> NamesOf(const ConnectionDirectory& directory)
{
    std::vector<std::string> names;
    for (const auto& entry : directory.Entries())
        names.push_back(entry.name);
    return names;
}

// Points the entry at the loopback address on the given port; the other fields keep their
// defaults.
OM_DIRECTORY_ENTRY NetworkEntry(std::string name, std::uint16_t port)
{
    OM_DIRECTORY_ENTRY entry;
    entry.name = std::move(name);
    entry.address = "127.0.0.1";
    entry.ipPort = port;
    return entry;
}

// The dialog against an in-process simulated logger over TCP, through the
// communications library and the application's message loop (real clock).
class CConnectDialogTest : public ::testing::Test {
protected:
    CConnectDialogTest()
    {
        // The last argument 0 keeps any QT_QPA_PLATFORM already set and otherwise selects the
        // offscreen platform.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        app_ = std::make_unique<Application>(std::vector<std::string>{"corvane-test"});
        // Message boxes go to prompts, which records them and answers them from messageBoxAnswers.
        app_->SetPromptSink(&prompts);
        // Creates sys and dev before the services, whose device and sysfs paths point into them.
        std::filesystem::create_directories(folder_.Path() / "sys");
        std::filesystem::create_directories(folder_.Path() / "dev");
        services = std::make_unique<FakeServices>(folder_.Path());
        // Creates the product key so the settings writes in the tests have somewhere to go.
        EXPECT_FALSE(services->settings.CreateKey(kProductKey));
        // The library posts through the application, and the installation is built on the library;
        // both must exist before CxInitHalvixLib.
        library_ = std::make_unique<HalvixLibrary>(MakeApplicationPoster(*app_));
        installation_ = std::make_unique<HalvixInstallation>(*library_);
        EXPECT_EQ(CxInitHalvixLib(), kCxOk);
        // By default the logger's firmware matches the program's version, so no incompatibility
        // box appears unless a test changes it.
        state.firmwareVersion = GetProgramVersion();
        // Item 42 is 102 bytes whose last two are 0x34 then 0x12; the handshake test reads them
        // back as polled config word 0x1234, low byte first.
        std::vector<std::uint8_t> polled(102, 0);
        polled[100] = 0x34;
        polled[101] = 0x12;
        state.items[42] = polled;
        // Item 80 is 64 zero-padded bytes beginning with the text that the handshake test expects
        // as the logger info text.
        std::vector<std::uint8_t> info(64, 0);
        const std::string infoText = "Pump station 4";
        std::copy(infoText.begin(), infoText.end(), info.begin());
        state.items[80] = info;
        // Comes back through the handshake as logger capability byte 5.
        state.hardwareType = 5;
    }

    ~CConnectDialogTest() override
    {
        // The dialog goes first, then any link, then the installation before the library it was
        // built on, and only then the simulator.
        dialog.reset();
        CxLoggerConnect(0);
        installation_.reset();
        library_.reset();
        if (sim_)
            sim_->Stop();
    }

    // Starts the logger with state; returns its TCP port. With pty it
    // also offers a serial link on a pseudo-terminal (PtyPath).
    std::uint16_t StartLogger(bool pty = false)
    {
        // The state is saved to disk and the simulator reads it from there, so a test must change
        // state before calling this. Each call replaces any earlier simulator.
        const auto folder = folder_.Path() / "logger";
        std::filesystem::create_directories(folder);
        EXPECT_FALSE(SaveLoggerState(folder, state));
        SimulatorOptions options;
        options.stateFolder = folder;
        options.pty = pty;
        sim_ = std::make_unique<SimulatedLogger>(options);
        EXPECT_TRUE(sim_->Start()) << sim_->StartError();
        return sim_->Port();
    }

    // A logger on USB as sysfs shows it; its node is made by LinkNode.
    void PlugUsbLogger(const std::string& tty, const std::string& serial)
    {
        namespace fs = std::filesystem;
        // Lays out a device folder with vendor, product and serial files and an interface
        // subfolder. The tty's class entry gets a device link to that interface, whose parent
        // holds the ids.
        const fs::path device = folder_.Path() / "sys" / "devices" / "usb1" / "1-1";
        fs::create_directories(device / "1-1:1.0");
        std::ofstream(device / "idVendor") << "1209\n";
        std::ofstream(device / "idProduct") << "c0a7\n";
        std::ofstream(device / "serial") << serial << "\n";
        fs::create_directories(folder_.Path() / "sys" / "class" / "tty" / tty);
        fs::create_directory_symlink(device / "1-1:1.0", folder_.Path() / "sys" / "class" / "tty" / tty / "device");
    }

    // The device node name, a link to the logger's pseudo-terminal.
    void LinkNode(const std::string& name)
    {
        const std::filesystem::path node = folder_.Path() / "dev" / name;
        // Removes any earlier node first, so a test can point the same name at a new simulator's
        // pseudo-terminal on each case.
        std::filesystem::remove(node);
        std::filesystem::create_symlink(sim_->PtyPath(), node);
    }

    // A device node that exists, with nothing behind it.
    void MakeNode(const std::string& name) { std::ofstream(folder_.Path() / "dev" / name); }

    void InjectFault(const SimFault& fault) { sim_->InjectFault(fault); }
    void ClearFaults() { sim_->ClearFaults(); }

    void StopLogger()
    {
        // Drops the library's link before the simulator stops, so the next connect starts without
        // a link.
        CxLoggerConnect(0);
        sim_->Stop();
    }

    // Entries are appended in the given order and last names the last connection. The dialog reads
    // this file when it is created, so call this before OpenDialog.
    void SaveEntries(std::vector<OM_DIRECTORY_ENTRY> entries, std::string last)
    {
        ConnectionDirectory directory;
        for (auto& entry : entries)
            directory.Append(std::move(entry));
        directory.SetLastConnection(std::move(last));
        ASSERT_FALSE(directory.Save(services->DirectoryFile()));
    }

    void OpenDialog()
    {
        // Replaces any earlier dialog. The third argument is false here and true in the
        // hidden-dialog test.
        dialog = std::make_unique<ScriptedConnectDialog>(*services, &hooks, false, nullptr);
        ASSERT_TRUE(dialog->Create());
    }

    // Runs a command as its button would, then what it posted.
    void RunCommand(int controlId)
    {
        // SendMessage runs the handler at once; the pump then lets whatever the handler posted run
        // too.
        app_->SendMessage(dialog->Handle(), CConnectDialog::kCommandMessage, static_cast<std::uintptr_t>(controlId), 0);
        PumpMessages(10);
    }

    void SelectRow(std::string_view name)
    {
        auto* list = dialog->GetControlAs<ListViewControl>(res::kIdcConnectList);
        // FindListRow gives -1 for a name that is not listed, so selecting a missing row fails the
        // assertion.
        ASSERT_TRUE(list->SetItemSelected(dialog->FindListRow(name)));
    }

    ConnectionDirectory SavedDirectory() const
    {
        // Loads from disk, so it shows what the dialog saved rather than what it holds in memory.
        ConnectionDirectory saved;
        EXPECT_EQ(saved.Load(services->DirectoryFile()).status, DirectoryReadStatus::Read);
        return saved;
    }

    // Connects without waiting and runs the loop until the handshake ends.
    int Connect()
    {
        // ConnectResult stays 0 while the handshake runs; the tests expect 1 on success and -1 on
        // failure. If the rounds run out, 0 is returned.
        app_->SendMessage(dialog->Handle(), CConnectDialog::kConnectNowMessage, 0, 0);
        for (int round = 0; round < kConnectLimitRounds && dialog->ConnectResult() == 0; ++round)
            WaitMilliseconds(kRoundMs);
        return dialog->ConnectResult();
    }

    std::vector<std::string> BoxCaptions() const
    {
        std::vector<std::string> captions;
        // Box captions in the order the boxes were shown.
        for (const auto& box : prompts.messageBoxes)
            captions.push_back(box.caption);
        return captions;
    }

    RecordingPromptSink prompts;
    LoggerState state = LoggerState::Fresh();
    std::unique_ptr<FakeServices> services;
    RecordingHooks hooks;
    std::unique_ptr<ScriptedConnectDialog> dialog;

private:
    ScratchFolder folder_;
    std::unique_ptr<Application> app_;
    std::unique_ptr<HalvixLibrary> library_;
    std::unique_ptr<HalvixInstallation> installation_;
    std::unique_ptr<SimulatedLogger> sim_;
};

TEST_F(CConnectDialogTest, ASavedConnectionConnectsThroughTheWholeHandshake)
{
    state.fullAccess = 0;
    // "Other" comes first, so "Station" lands on row 1. The test selects no row, so the connect
    // goes to the saved last connection.
    SaveEntries({NetworkEntry("Other", 1), NetworkEntry("Station", StartLogger())}, "Station");
    OpenDialog();
    EXPECT_EQ(dialog->FindListRow("Station"), 1);
    // The details of a network entry are its address and port; 4660 is just a sample port.
    EXPECT_EQ(dialog->GetDetailsText(NetworkEntry("Station", 4660)), "127.0.0.1:4660");

    // On failure, the message adds the handshake state and the first box's text.
    ASSERT_EQ(Connect(), 1) << "state " << dialog->HandshakeState() << " "
                            << (prompts.messageBoxes.empty() ? "" : prompts.messageBoxes[0].text);
    EXPECT_TRUE(prompts.messageBoxes.empty()) << prompts.messageBoxes[0].text;
    const CConnectionDetails& connection = services->connection;
    EXPECT_EQ(connection.GetConnectionKind(), ConnectionKind::Ethernet);
    EXPECT_EQ(connection.GetConnectionName(), "Station");
    EXPECT_FALSE(connection.GetFullAccessFlag());
    EXPECT_FALSE(connection.IsRightsLoaded());
    EXPECT_EQ(connection.GetPolledConfigWord(), 0x1234);
    EXPECT_EQ(connection.GetLoggerCapabilityByte(), 5);
    EXPECT_EQ(services->infoText, "Pump station 4");
    EXPECT_EQ(connection.GetTitleText(), "Logger Name: Simulated Logger - ID: SIM-0001");
    EXPECT_EQ(services->iconBarUpdates, 1);
    // A network link is set as comm type 0; the unplugged-USB test expects 3.
    EXPECT_EQ(hooks.kinds, (std::vector<int>{0}));
    ASSERT_EQ(hooks.stateBlocks.size(), 1u);
    EXPECT_GE(hooks.stateBlocks[0], ConnectHandshake::kStateBlockSize);

    // The first three status texts must come in this order, before anything the rest of the
    // handshake shows.
    const std::vector<std::string> linking = {"Initializing Communications...", "Connecting...", "Pinging..."};
    ASSERT_GE(services->status.texts.size(), linking.size());
    EXPECT_EQ(std::vector<std::string>(services->status.texts.begin(), services->status.texts.begin() + 3), linking);
    // The connection is saved as the last one used.
    EXPECT_EQ(SavedDirectory().LastConnection(), "Station");
}

// How firmware reflash and reset reconnect: a hidden dialog told to
// disconnect and then to connect, waiting for the logger.
TEST_F(CConnectDialogTest, AHiddenDialogReconnectsOnPostedCommands)
{
    SaveEntries({NetworkEntry("Station", StartLogger())}, "Station");
    dialog = std::make_unique<ScriptedConnectDialog>(*services, &hooks, true, nullptr);
    ASSERT_TRUE(dialog->CreateHidden());
    // Both messages are queued, so the disconnect is handled before the connect-now; the test then
    // expects one reconnect and one state block.
    dialog->PostMessage(CConnectDialog::kCommandMessage, res::kIdcConnectDisconnect);
    dialog->PostMessage(CConnectDialog::kConnectNowMessage, 1);
    for (int round = 0; round < kConnectLimitRounds && dialog->ConnectResult() == 0; ++round)
        WaitMilliseconds(kRoundMs);
    EXPECT_EQ(dialog->ConnectResult(), 1);
    EXPECT_EQ(hooks.disconnects, 1);
    EXPECT_EQ(hooks.stateBlocks.size(), 1u);
}

// A request the logger leaves unanswered: the stream request's time-out
// lets the chain go on quietly, the state request's ends the attempt.
TEST_F(CConnectDialogTest, UnansweredRequestsTimeOutAsTheirTypeSays)
{
    // A stream request that gets no reply still lets the connect succeed with no box. A state
    // request that gets no reply ends it at -1 with a time-out box and "Connection Failed".
    const struct {
        std::uint16_t type;
        int result;
        std::vector<std::string> captions;
        bool failedShown;
    } cases[] = {
        {kRequestRtStreamReq, 1, {}, false},
        {kRequestStateGet, -1, {"Communication Timeout"}, true},
    };
    // A 200 ms retry time keeps each unanswered request short; the default is 5000 ms.
    services->commsSettings.retryTimeMs = 200;
    SaveEntries({NetworkEntry("Station", StartLogger())}, "Station");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // One simulator serves both cases, so the records are cleared before each case, and the
        // dialog, link and fault are dropped after it.
        prompts.messageBoxes.clear();
        services->status.texts.clear();
        SimFault fault;
        fault.kind = SimFault::Kind::NoReply;
        fault.requestType = c.type;
        // The fault must be in place before the dialog opens, so that it covers the whole
        // handshake.
        InjectFault(fault);
        OpenDialog();
        EXPECT_EQ(Connect(), c.result);
        EXPECT_EQ(BoxCaptions(), c.captions);
        const auto& texts = services->status.texts;
        EXPECT_EQ(std::find(texts.begin(), texts.end(), "Connection Failed") != texts.end(), c.failedShown);
        dialog.reset();
        CxLoggerConnect(0);
        ClearFaults();
    }
}

TEST_F(CConnectDialogTest, ConnectingWithoutASelectionExplainsAndFails)
{
    OpenDialog();
    EXPECT_EQ(Connect(), -1);
    ASSERT_EQ(prompts.messageBoxes.size(), 1u);
    EXPECT_EQ(
        prompts.messageBoxes[0].text, "No logger is selected.\n\nPlease select a logger from the list and retry.");
    EXPECT_EQ(prompts.messageBoxes[0].caption, "Unable to connect");
    EXPECT_TRUE(hooks.kinds.empty());
}

TEST_F(CConnectDialogTest, ANetworkLoggerThatDoesNotAnswerFails)
{
    // Nothing listens on the port of a logger that has stopped.
    const std::uint16_t port = StartLogger();
    // The port came from a real logger, but nothing listens on it any more.
    StopLogger();
    SaveEntries({NetworkEntry("Gone", port)}, "Gone");
    OpenDialog();
    EXPECT_EQ(Connect(), -1);
    EXPECT_EQ(BoxCaptions(), (std::vector<std::string>{"Communications Error"}));
    EXPECT_EQ(prompts.messageBoxes[0].text, "Can't connect to network logger");
    // At least one reconnect: the failed attempt drops the link.
    EXPECT_GE(hooks.disconnects, 1);
    EXPECT_FALSE(services->connection.IsConnected());
    // The pane that said the link was being set up says it failed.
    ASSERT_FALSE(services->status.texts.empty());
    EXPECT_EQ(services->status.texts.front(), "Initializing Communications...");
    EXPECT_EQ(services->status.panes[1], "Connection Failed");
    EXPECT_NE(services->status.panes[0], "Connection Failed");
}

TEST_F(CConnectDialogTest, AnUnpluggedUsbLoggerIsListedOnlyWhenAllAreShownAndFailsAtOnce)
{
    OM_DIRECTORY_ENTRY usb;
    usb.name = "Bench";
    usb.kind = static_cast<std::int32_t>(ConnectionKind::Usb);
    usb.usbPortName = "ttyACM0";
    SaveEntries({usb}, "Bench");
    OpenDialog();
    EXPECT_EQ(dialog->FindListRow("Bench"), -1);
    // The check box is set first because the Show All command reads its state; only then is the
    // unplugged entry listed.
    dialog->GetControlAs<ButtonControl>(res::kIdcConnectShowAll)->SetCheck(1);
    RunCommand(res::kIdcConnectShowAll);
    ASSERT_EQ(dialog->FindListRow("Bench"), 0);
    // With no device behind it, a USB entry's details read "Unknown".
    EXPECT_EQ(dialog->GetDetailsText(usb), "Unknown");
    SelectRow("Bench");
    EXPECT_EQ(Connect(), -1);
    ASSERT_EQ(BoxCaptions(), (std::vector<std::string>{"Communications Error"}));
    EXPECT_EQ(prompts.messageBoxes[0].text, "The selected logger does not appear to be connected");
    EXPECT_EQ(hooks.kinds, (std::vector<int>{3}));
    EXPECT_EQ(services->status.panes[1], "Connection Failed");
}

// Every kind of link shows its whole details, the longest USB serial number
// too, at the dialog font ("Sans Serif" at 9 points, DejaVu Sans here).
TEST_F(CConnectDialogTest, TheListShowsEachConnectionsDetailsWhole)
{
    // A plugged USB logger and existing nodes let both serial kinds find a device while the layout
    // is measured.
    PlugUsbLogger("ttyACM0", "LG0123456789ABC");
    MakeNode("ttyACM0");
    MakeNode("ttyUSB0");
    OM_DIRECTORY_ENTRY usb;
    usb.name = "Bench logger on USB";
    usb.kind = static_cast<std::int32_t>(ConnectionKind::Usb);
    usb.usbPortName = "ttyACM0";
    OM_DIRECTORY_ENTRY serial;
    serial.name = "Bench logger on RS-232";
    serial.kind = static_cast<std::int32_t>(ConnectionKind::Rs232);
    serial.comIndex = 0;
    OM_DIRECTORY_ENTRY network;
    network.name = "Pump station";
    network.kind = static_cast<std::int32_t>(ConnectionKind::Cellular);
    network.address = "192.168.100.200";
    network.ipPort = 4660;
    SaveEntries({usb, serial, network}, "Pump station");
    // Fixes the dialog font for the layout check, so its findings do not depend on the machine's
    // fonts.
    const DialogFontScope font({"DejaVu Sans", 9});
    OpenDialog();
    for (const auto* entry : {&usb, &serial, &network})
        ASSERT_GE(dialog->FindListRow(entry->name), 0) << entry->name;
    // Every finding becomes its own failure, naming what did not fit.
    for (const LayoutFinding& finding : CheckBuiltDialogLayout(*dialog))
        ADD_FAILURE() << finding.message;
}

// A USB logger found through sysfs, and an RS-232 port chosen by its
// device's name, each a link to the logger's pseudo-terminal.
TEST_F(CConnectDialogTest, SerialLinksConnectThroughTheirDevices)
{
    const struct {
        ConnectionKind kind;
        std::string node;
        std::string details;
        // usbComPort is what UsbComPort() reports after connecting: 2001 over USB and 0 over
        // RS-232.
        int usbComPort;
    } cases[] = {
        {ConnectionKind::Usb, "ttyACM0", "Virtual ttyACM0    SN LG42", 2001},
        {ConnectionKind::Rs232, "ttyS7", "ttyS7  115200 bps", 0},
    };
    PlugUsbLogger("ttyACM0", "LG42");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.details);
        // Each case starts a logger with a pseudo-terminal and relinks the node to it, because the
        // previous case stopped its logger.
        StartLogger(true);
        LinkNode(c.node);
        OM_DIRECTORY_ENTRY entry;
        entry.name = "Bench";
        entry.kind = static_cast<std::int32_t>(c.kind);
        // The entry carries both a USB port and a COM index; only its kind decides which one is
        // used.
        entry.usbPortName = "ttyACM0";
        entry.comIndex = 7;  // ttyS7
        SaveEntries({entry}, "Bench");
        OpenDialog();
        ASSERT_EQ(dialog->FindListRow("Bench"), 0);
        EXPECT_EQ(dialog->GetDetailsText(entry), c.details);
        EXPECT_EQ(Connect(), 1) << (prompts.messageBoxes.empty() ? "" : prompts.messageBoxes[0].text);
        EXPECT_EQ(dialog->UsbComPort(), c.usbComPort);
        EXPECT_EQ(services->connection.GetConnectionKind(), c.kind);
        dialog.reset();
        StopLogger();
    }
    // Both cases complete a handshake, so each one hands over one state block.
    EXPECT_EQ(hooks.stateBlocks.size(), 2u);
}

// Passwords off, or on with full access: no login, and the logger's own
// rights do not apply.
TEST_F(CConnectDialogTest, NoLoginIsAskedForWhenTheLoggerNeedsNone)
{
    const struct {
        std::uint8_t passwordsOn;
        std::uint8_t fullAccess;
    } cases[] = {{0, 1}, {1, 1}};
    for (const auto& c : cases) {
        state.passwordsOn = c.passwordsOn;
        state.fullAccess = c.fullAccess;
        SaveEntries({NetworkEntry("Station", StartLogger())}, "Station");
        // Rights are marked loaded beforehand to show that the handshake clears them when no login
        // is needed.
        services->connection.SetRightsLoaded(true);
        OpenDialog();
        EXPECT_EQ(Connect(), 1) << int{c.passwordsOn};
        EXPECT_TRUE(services->connection.GetFullAccessFlag());
        EXPECT_FALSE(services->connection.IsRightsLoaded());
        EXPECT_TRUE(prompts.messageBoxes.empty());
        dialog.reset();
        StopLogger();
    }
}

// Passwords on without full access: the login decides.
TEST_F(CConnectDialogTest, ALoginIsAskedForAndWithoutAUserTheConnectionFails)
{
    state.passwordsOn = 1;
    state.fullAccess = 0;
    SaveEntries({NetworkEntry("Station", StartLogger())}, "Station");
    for (bool succeeds : {true, false}) {
        // The first pass leaves the connection authenticated, so authentication is reset before
        // each pass.
        services->connection.SetAuthenticated(false);
        OpenDialog();
        dialog->loginSucceeds = succeeds;
        EXPECT_EQ(Connect(), succeeds ? 1 : -1);
        EXPECT_EQ(dialog->logins, 1);
        EXPECT_TRUE(services->connection.IsRightsLoaded());
        // The count stays at 1 across both passes, because the failed login never reaches the
        // version check.
        EXPECT_EQ(hooks.stateBlocks.size(), 1u) << "only the login that succeeded connects";
        dialog.reset();
        CxLoggerConnect(0);
    }
}

// The login of an earlier link (the logger dropped it when it restarted)
// does not stand in for the login the logger asks of this one: without a
// user let in now the handshake ends there, before any request the logger
// would refuse.
TEST_F(CConnectDialogTest, ALoginOfAnEarlierLinkDoesNotLetAUserIn)
{
    state.passwordsOn = 1;
    state.fullAccess = 0;
    SaveEntries({NetworkEntry("Station", StartLogger())}, "Station");
    // Marks a login as if left over from an earlier link, with every rights bit set. The handshake
    // must still ask for a login and clear it, and it fails because loginSucceeds is false by
    // default.
    services->connection.SetRightsLoaded(true);
    services->connection.SetLoginUserName("admin");
    services->connection.SetAuthenticated(true);
    services->connection.SetRightsLow(0xFFFFFFFFu);
    OpenDialog();
    EXPECT_EQ(Connect(), -1);
    EXPECT_EQ(dialog->logins, 1);
    EXPECT_FALSE(services->connection.IsAuthenticated());
    EXPECT_TRUE(hooks.stateBlocks.empty());
    EXPECT_TRUE(prompts.messageBoxes.empty()) << prompts.messageBoxes.front().text;
}

TEST_F(CConnectDialogTest, AFirmwareOfAnotherVersionIsReportedUnlessIgnored)
{
    // The second number differs; the box shows the logger's three numbers.
    state.firmwareVersion = (GetProgramVersion() ^ 0x00010000u) & 0x00FFFFFFu;
    // Even at three digits per number, "(255.255.255)" takes 13 characters plus the terminator,
    // which fits in 16.
    char shown[16];
    std::snprintf(shown, sizeof shown, "(%02u.%02u.%02u)", (state.firmwareVersion >> 16) & 0xFF,
        (state.firmwareVersion >> 8) & 0xFF, state.firmwareVersion & 0xFF);
    SaveEntries({NetworkEntry("Station", StartLogger())}, "Station");
    const struct {
        std::uint32_t ignoreVersion;
        std::vector<std::string> captions;
    } cases[] = {{0, {"Incompatible Firmware Version"}}, {1, {}}};
    for (const auto& c : cases) {
        prompts.messageBoxes.clear();
        // With IgnoreVersion at 0 the mismatch is boxed; at 1 it is not. The connect succeeds
        // either way.
        ASSERT_FALSE(services->settings.SetValue(kProductKey, "IgnoreVersion", SettingsValue::Dword(c.ignoreVersion)));
        OpenDialog();
        EXPECT_EQ(Connect(), 1) << c.ignoreVersion;
        EXPECT_EQ(BoxCaptions(), c.captions) << c.ignoreVersion;
        if (!prompts.messageBoxes.empty()) {
            EXPECT_NE(prompts.messageBoxes[0].text.find(shown), std::string::npos) << prompts.messageBoxes[0].text;
        }
        dialog.reset();
        CxLoggerConnect(0);
    }
}

TEST_F(CConnectDialogTest, AnObsoleteDirectoryFileIsReportedAndGivesAnEmptyList)
{
    // A 40-byte file whose first byte is 3; the dialog reports it and starts with an empty list.
    std::vector<std::uint8_t> old(40, 0);
    old[0] = 3;
    ASSERT_FALSE(WriteFileAtomically(services->DirectoryFile(), old));
    OpenDialog();
    EXPECT_EQ(BoxCaptions(), (std::vector<std::string>{"Problem reading file"}));
    EXPECT_TRUE(dialog->Directory().Entries().empty());
}

TEST_F(CConnectDialogTest, EditingMovesTheEntryToTheEndAndANameTakenReopensEditOnTheEntryAsItWas)
{
    SaveEntries({NetworkEntry("A", 1), NetworkEntry("B", 2), NetworkEntry("C", 3)}, "A");
    OpenDialog();
    SelectRow("A");
    // A successful edit saves the renamed entry at the end: A, B, C become B, C, A2.
    dialog->answers = {NetworkEntry("A2", 10)};
    RunCommand(res::kIdcConnectEdit);
    EXPECT_EQ(NamesOf(SavedDirectory()), (std::vector<std::string>{"B", "C", "A2"}));
    EXPECT_TRUE(prompts.messageBoxes.empty());

    // "C" renamed to "B": refused, "C" is kept as it was and Edit opens on it again.
    SelectRow("C");
    // The first answer takes a name already in use, which the dialog refuses. It reopens on C, and
    // the nullopt answer cancels, so C and B are both saved unchanged.
    dialog->answers = {NetworkEntry("B", 20), std::nullopt};
    RunCommand(res::kIdcConnectEdit);
    EXPECT_EQ(dialog->editedNames, (std::vector<std::string>{"A", "C", "C"}));
    EXPECT_EQ(BoxCaptions(), (std::vector<std::string>{"Communications Error"}));
    EXPECT_EQ(prompts.messageBoxes[0].text, "An entry with that name already exists");
    const ConnectionDirectory saved = SavedDirectory();
    ASSERT_EQ(saved.GetEntry("C"), NetworkEntry("C", 3));
    EXPECT_EQ(saved.GetEntry("B"), NetworkEntry("B", 2));
}

TEST_F(CConnectDialogTest, ADeleteIsKeptWhateverWayTheDialogCloses)
{
    SaveEntries({NetworkEntry("A", 1), NetworkEntry("B", 2)}, "A");
    OpenDialog();
    SelectRow("A");
    // Answers Yes to the delete confirmation, so the delete goes ahead before the dialog closes.
    prompts.messageBoxAnswers = {kIdYes};
    RunCommand(res::kIdcConnectDelete);
    ASSERT_EQ(prompts.messageBoxes.size(), 1u);
    EXPECT_EQ(prompts.messageBoxes[0].text,
        "Are you sure you want to permanently delete\nthe following connection:\n\n 'A' ?");
    EXPECT_EQ(prompts.messageBoxes[0].caption, "Delete Connection");
    // Closed without its Close button.
    dialog->EndDialog(kIdCancel);
    dialog.reset();
    EXPECT_EQ(NamesOf(SavedDirectory()), (std::vector<std::string>{"B"}));
}

}  // namespace
}  // namespace c_connect_dialog_test
}  // namespace corvane
