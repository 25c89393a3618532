// A user with few rights, logged in to a logger with passwords on, through
// the whole program as a user goes: every command that would change the
// logger is refused with the rights text and the logger's state and web
// pages stay as they were; so are the writes that need rights of their own
// (a bus module's name, serial number and firmware, the diagnostic levels
// and log, the certificates), which a user holding every right makes. With
// the program's own test bypassed, the logger's refusal of a write is
// reported as a failure, never as done.
#include "LoggerConnectionTest.h"
#include "ModalDialogDriver.h"

#include "app/ControlHandlerBinding.h"
#include "app/DataCacheValueCache.h"
#include "base/AtomicFile.h"
#include "commwindow/CChangeModuleName.h"
#include "commwindow/CUserLoginDialog.h"
#include "halvix/protocol/RequestTypes.h"
#include "icons/reporting/CWebIcon.h"
#include "logger/CCfgCommPage.h"
#include "logger/CCommDialog.h"
#include "logger/CConfigDlgs.h"
#include "logger/CConfigSheet.h"
#include "logger/CDiagnosticLogSettingsDlgQuv.h"
#include "logger/CEnableIntMem.h"
#include "logger/CLoggerTimeDlg.h"
#include "logger/CResetLoggerDialog.h"
#include "logger/CStatusDialog.h"
#include "logger/CSysConfigPage.h"
#include "logger/CertificateUpdateFile.h"
#include "logger/LoggerClockReplies.h"
#include "loggersim/CertificateStore.h"
#include "loggersim/DiagnosticLogFile.h"
#include "pages/CWebDoc.h"
#include "pages/CWebImageUploader.h"
#include "pages/CWebView.h"
#include "pages/WebPageSender.h"
#include "platform/ButtonControl.h"
#include "platform/ComboBoxControl.h"
#include "platform/ControlAutomation.h"
#include "platform/EditControl.h"
#include "platform/ListBoxControl.h"
#include "platform/SettingsStore.h"
#include "res/CfgCommIds.h"
#include "res/ClockIds.h"
#include "res/DiagnosticLogIds.h"
#include "res/LoggerConfigIds.h"
#include "res/LoggerStatusIds.h"
#include "res/ModuleNodeIds.h"
#include "res/SysConfigIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <source_location>
#include <string>
#include <vector>

namespace corvane::test {
namespace limited_user_road_test {
namespace {

// "Corvane Access" and "Get Status".
constexpr std::uint64_t kViewerRights = 0x12000;
// "Corvane Access", "Get Status" and "Read Configuration Info".
constexpr std::uint64_t kReaderRights = 0x10012000;

// These are the Communication Window's menu command identifiers, and Choose passes them to frame
// automation. A value that names no menu item makes ChooseMenuItem fail, and the expectation
// inside Choose reports it.
constexpr int kEnableLoggingCommand = 32809;
constexpr int kLoggerConfigurationCommand = 32839;
constexpr int kSetLoggerTimeCommand = 32812;
constexpr int kUploadNetCommand = 32799;
constexpr int kViewLoggerStatusCommand = 32817;

// Reads the whole file as raw bytes into a string, so two reads can be compared byte for byte. A
// file that cannot be opened gives an empty string, because the failed stream ends the iteration
// at once.
std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fixture's checks work by comparing the simulated logger's saved files before and after an
// action. The checks also list the write requests the logger received, so a refusal is proven by
// what did not reach the logger as well as by the box the program showed.
class LimitedUserRoadTest : public LoggerConnectionTest {
protected:
    // The simulated logger keeps its files in this folder under the test's scratch folder.
    // StoredState reads its whole state file, so any change to that state shows up as a difference
    // in the bytes.
    std::filesystem::path StateFolder() const { return Scratch() / "logger"; }
    std::string StoredState() const { return ReadBytes(StateFolder() / kLoggerStateFileName); }
    // The logger's web pages: absent, or the bytes of its web store.
    std::string StoredPages() const
    {
        // "(none)" stands for a missing store, so a missing store before and after an action
        // compares equal. A store that a write created would compare unequal.
        const std::filesystem::path store = StateFolder() / "web.bin";
        return std::filesystem::exists(store) ? ReadBytes(store) : std::string("(none)");
    }
    // Accessors to the shell's main frame and to its net and web documents, cast to the types
    // these tests drive.
    CMainFrame& Frame() { return *Shell().MainFrame(); }
    CNetDoc& Net() { return *dynamic_cast<CNetDoc*>(Shell().NetDocument()); }
    CWebDoc& Web() { return *dynamic_cast<CWebDoc*>(Shell().WebDocument()); }

    // A logger with passwords on whose one more user has the rights given,
    // and the program connected to it with that user logged in.
    void ConnectAs(std::string_view user, std::uint64_t rights, const std::function<void(LoggerState&)>& adjust = {})
    {
        // The extra user is given the password "secret", which ConnectLoggingIn uses below. adjust
        // runs afterwards inside the same callback, so a test can change more of the logger's
        // starting state on top of the user entry.
        ASSERT_NO_FATAL_FAILURE(StartLogger(true, false, LoggerState{}.firmwareVersion, [&](LoggerState& state) {
            state.users[std::string(user)] = LoggerUser{"secret", rights, true};
            if (adjust)
                adjust(state);
        }));
        // The connections are saved before the program starts, and the connection is then chosen
        // by its name, "Plant network".
        ASSERT_NO_FATAL_FAILURE(SaveConnections());
        // The shell's value cache and display controls are supplied as factories that build the
        // concrete kinds when the shell asks for them.
        ASSERT_NO_FATAL_FAILURE(StartProgram({}, [](ShellNeighbours& neighbours) {
            neighbours.valueCache = [] { return std::make_unique<DataCacheValueCache>(); };
            neighbours.displayControls
                = [] { return std::make_unique<ControlHandlerBinding>(CORVANE_OMCONTROLS_LIBRARY); };
        }));
        // The login is checked to be authenticated and to be under this user's name, so each later
        // refusal comes from the user's rights and not from a failed login.
        ASSERT_TRUE(ConnectLoggingIn("Plant network", user, "secret"));
        ASSERT_TRUE(Shell().Connection().IsAuthenticated());
        ASSERT_EQ(Shell().Connection().GetLoginUserName(), user);
    }

    // Chooses the Communication Window's command, answering the modal
    // dialogs it opens with drive. A command whose dialog opens on a reply,
    // after the command returned, is waited for until that dialog closed.
    void Choose(int command, const std::function<void(Dialog*)>& drive = [](Dialog*) {}, bool opensLater = false,
        std::source_location where = std::source_location::current())
    {
        // The Communication Window is shown first so that the menu command is chosen in that
        // window.
        ShowWindow(WindowKind::CommWindow);
        // seen records that a modal dialog was open at least once. With opensLater, the wait ends
        // only when a dialog has appeared and none is open any more. Without seen, the wait would
        // end at once, before the dialog that the reply opens had appeared.
        bool seen = false;
        WithModalDialogs(
            App(),
            [&] {
                EXPECT_TRUE(frame_automation::ChooseMenuItem(Frame(), command)) << command;
                if (opensLater) {
                    EXPECT_TRUE(RunUntil([&] { return seen && control_automation::OpenModalDialog() == nullptr; }));
                }
            },
            [&](Dialog* top) {
                // The driver is also called when no dialog is open, with a null top. Each drive
                // given to Choose therefore casts top and returns when the cast gives null.
                seen = seen || top != nullptr;
                drive(top);
            },
            where);
        // Lets work that the command queued run to its end before the caller inspects the boxes or
        // the logger's state.
        App().ProcessPending();
    }

    // The open net with one web icon (no page yet).
    CWebIcon& AddWebIcon()
    {
        // The net editor's window is shown before the icon is created in the net document.
        ShowWindow(WindowKind::ProgramDevelopment);
        // The reference is taken before ownership moves to the net. The net then holds the object,
        // so the returned reference refers to an icon that the net keeps.
        std::unique_ptr<CCorvaneIcon> made = Net().CreateIcon(CWebIcon::kTypeCode, 0);
        auto& web = dynamic_cast<CWebIcon&>(*made);
        Net().AddObject(std::move(made));
        web.Layout();
        return web;
    }

    // Send Web Pages of the window of that kind, pumped until its box.
    void SendWebPages(WindowKind kind)
    {
        // Every send ends in one message box, whether it is a refusal, a failure or a success.
        // Waiting for the first box therefore waits for the whole send, which may finish after the
        // command returns.
        ShowWindow(kind);
        EXPECT_TRUE(Frame().RunEnabledCommand(WebPageSender::kSendCommand));
        EXPECT_TRUE(RunUntil([&] { return !Prompts().messageBoxes.empty(); }));
        App().ProcessPending();
    }

    // Returns the write requests the logger received from position start onward in its request
    // log, and drops every request type that is not in kWrites. For example, a log since start of
    // a read, kRequestCfSet and another read gives {kRequestCfSet}. Tests can then compare against
    // an exact list of writes whatever reads the program made.
    std::vector<std::uint16_t> WritesSince(std::size_t start) const
    {
        // The request types counted as writes. kRequestTlFlash and kRequestSslWrite are not in
        // this list, so the guarded-writes test counts them on its own.
        static constexpr std::uint16_t kWrites[] = {kRequestCfSet, kRequestNetSet, kRequestNetInit,
            kRequestQuvTimeSet, kRequestRun, kRequestReset, kRequestSFlagClr, kRequestEraseAll, kRequestVfsInit,
            kRequestVfsData, kRequestVfsVerify};
        const std::vector<std::uint16_t> types = logger_->RequestTypes();
        std::vector<std::uint16_t> writes;
        for (std::size_t i = start; i < types.size(); ++i)
            if (std::ranges::find(kWrites, types[i]) != std::end(kWrites))
                writes.push_back(types[i]);
        return writes;
    }
};

// A viewer drives each changing command through the real windows. Each command must end in exactly
// one rights box, and afterwards the logger must have received no write and must keep its saved
// state and web pages.
TEST_F(LimitedUserRoadTest, AViewerIsRefusedEveryWriteAndTheLoggerKeepsItsStateAndPages)
{
    ASSERT_NO_FATAL_FAILURE(ConnectAs("viewer", kViewerRights));
    // The web icon is added before the baseline is taken, so the net editor and the designer each
    // have a page to send.
    CWebIcon& web = AddWebIcon();
    const std::string stateBefore = StoredState();
    const std::string pagesBefore = StoredPages();
    // The request log's length is taken after connecting and adding the icon, so only requests
    // caused by the refused commands are checked.
    const std::size_t start = logger_->RequestTypes().size();

    // what names the action in the trace, run drives it, and caption is the expected start of the
    // box's caption. A starts_with test is used because some captions carry more text after that
    // start.
    struct Refusal {
        const char* what;
        std::function<void()> run;
        std::string_view caption;
    };
    const Refusal refusals[] = {
        {"Send Web Pages from the net editor", [&] { SendWebPages(WindowKind::ProgramDevelopment); },
            CWebImageUploader::kCaption},
        {"Send Web Pages from the designer", [&] { SendWebPages(WindowKind::WebDesign); },
            CWebImageUploader::kCaption},
        {"Upload Net", [&] { Choose(kUploadNetCommand); }, "Upload Net"},
        {"Logger Configuration", [&] { Choose(kLoggerConfigurationCommand); }, "Logger Configuration"},
        {"Enable Logging", [&] { Choose(kEnableLoggingCommand); }, "Enable Logger"},
        {"Reset Logger", [&] { Choose(CLaunchView::kResetLoggerCommand); }, CResetLoggerDialog::kRefusalCaption},
        {"Set Logger Time",
            [&] {
                // The clock dialog opens on the logger's reply, so this entry passes opensLater.
                // The drive presses Update Clock once, after the time server name has been read
                // in, and cancels the dialog on any later call, which lets Choose's wait for a
                // closed dialog finish.
                bool pressed = false;
                Choose(kSetLoggerTimeCommand, [&](Dialog* top) {
                    auto* clock = dynamic_cast<CLoggerTimeDlg*>(top);
                    if (clock == nullptr)
                        return;
                    // Pressed once the logger's clock settings are read.
                    if (!pressed && clock->GetControl(res::kIdcTimeServerName)->GetText().empty())
                        return;
                    if (!pressed) {
                        pressed = true;
                        clock->GetControlAs<ButtonControl>(res::kIdcUpdateClock)->Click();
                        return;
                    }
                    clock->EndDialog(kIdCancel);
                }, true);
            },
            "Set Time"},
        {"clearing a status flag",
            [&] {
                // The watchdog flag's button is pressed once to ask for the flag to be cleared.
                // Any later call, such as the one made while the rights box is shown, cancels the
                // status dialog.
                bool pressed = false;
                Choose(kViewLoggerStatusCommand, [&](Dialog* top) {
                    auto* status = dynamic_cast<CStatusDialog*>(top);
                    if (status == nullptr)
                        return;
                    auto* watchdog = status->GetControlAs<ButtonControl>(res::kIdcFlagWatchdog);
                    if (!pressed) {
                        pressed = true;
                        watchdog->Click();
                        return;
                    }
                    status->EndDialog(kIdCancel);
                });
            },
            "Logger Status"},
    };
    // Each entry must show exactly one box, and that box must carry the rights text under the
    // expected caption.
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        // The list of boxes is cleared before each command, so the count belongs to that command
        // alone.
        Prompts().messageBoxes.clear();
        refusal.run();
        ASSERT_EQ(Prompts().messageBoxes.size(), 1u) << Prompts().messageBoxes.front().text;
        EXPECT_EQ(Prompts().messageBoxes[0].text, CCommDialog::kNoRightsText);
        EXPECT_TRUE(Prompts().messageBoxes[0].caption.starts_with(refusal.caption))
            << Prompts().messageBoxes[0].caption;
    }
    // Across all the refused commands the logger received no write request, and its saved state
    // and web store are unchanged byte for byte.
    EXPECT_EQ(WritesSince(start), std::vector<std::uint16_t>{});
    EXPECT_EQ(StoredState(), stateBefore);
    EXPECT_EQ(StoredPages(), pagesBefore);

    // The program's own test bypassed, as if it had forgotten it: the
    // logger refuses the pages, and the sending is told as failed.
    Shell().SetEditedWebIcon(&web);
    ShowWindow(WindowKind::WebDesign);
    FileDialogResult saveAs;
    saveAs.paths.push_back((Scratch() / "home" / "tank.xml").string());
    std::filesystem::create_directories(Scratch() / "home");
    Prompts().fileDialogAnswers.push_back(saveAs);
    ASSERT_TRUE(dynamic_cast<CWebView&>(*Web().FirstView()).HandleCommand(CWebView::kSaveAsCommand));
    App().ProcessPending();
    ASSERT_FALSE(web.GetPageText().empty());
    // Setting both rights words to all ones makes the program's own rights check pass, so the
    // pages go to the logger, which still knows this user as a viewer. The send must then end in
    // one failure box and never in kSentText, and both saved files must stay unchanged.
    Shell().Connection().SetRightsLow(0xFFFFFFFFu);
    Shell().Connection().SetRightsHigh(0xFFFFFFFFu);
    Prompts().messageBoxes.clear();
    SendWebPages(WindowKind::WebDesign);
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_NE(Prompts().messageBoxes[0].text, WebPageSender::kSentText);
    EXPECT_TRUE(Prompts().messageBoxes[0].text.starts_with("Starting the web page image failed"))
        << Prompts().messageBoxes[0].text;
    EXPECT_EQ(StoredPages(), pagesBefore);
    EXPECT_EQ(StoredState(), stateBefore);
}

TEST_F(LimitedUserRoadTest, AUserWhoMayReadTheConfigurationSeesItButItsSendIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(ConnectAs("reader", kReaderRights));
    const std::string stateBefore = StoredState();
    const std::size_t start = logger_->RequestTypes().size();
    // Yes to reading without the right to write, OK to showing an enabled logger's settings.
    Prompts().messageBoxAnswers = {kIdYes, kIdOk};
    // The driver is called over and over, so stage records how far the test has got. Stage 0 waits
    // for the read to finish, changes the unit name and presses Send. Stage 1 records the
    // program's refusal, bypasses the check and presses Send again. Stage 2 records the logger's
    // report and cancels. Every stage acts only while the sheet is shown and no transfer is busy.
    int stage = 0;
    std::string refusal;
    std::string report;
    Choose(kLoggerConfigurationCommand, [&](Dialog* top) {
        auto* dialog = dynamic_cast<CConfigDlgs*>(top);
        if (dialog == nullptr || !dialog->Sheet().IsShown() || dialog->Transfer().Busy())
            return;
        // Only the first Send waits for the configuration to have been read in full. Later stages
        // need only an idle transfer.
        if (stage == 0 && !dialog->Transfer().ReadComplete())
            return;
        auto* send = dialog->GetControlAs<ButtonControl>(res::kIdcLoggerConfigSend);
        switch (stage) {
        case 0:
            dialog->Sheet().SystemPage().GetControl(res::kIdcSysUnitName)->SetText("Pump house");
            Prompts().messageBoxes.clear();
            stage = 1;
            send->Click();
            return;
        case 1:
            if (!Prompts().messageBoxes.empty())
                refusal = Prompts().messageBoxes[0].text + "|" + Prompts().messageBoxes[0].caption;
            // The program's own test bypassed: the logger refuses the first item.
            Shell().Connection().SetRightsLow(0xFFFFFFFFu);
            Shell().Connection().SetRightsHigh(0xFFFFFFFFu);
            // The connection's own record of the logger is set to not enabled before the second
            // Send.
            Shell().Connection().SetLoggerEnabled(false);
            Prompts().messageBoxes.clear();
            stage = 2;
            send->Click();
            return;
        case 2:
            // The report is taken from the boxes under the dialog's own caption, and if several
            // carry that caption the last one wins.
            for (const MessageBoxRequest& box : Prompts().messageBoxes)
                if (box.caption == CConfigDlgs::kCaption)
                    report = box.text;
            stage = 3;
            dialog->GetControlAs<ButtonControl>(kIdCancel)->Click();
            return;
        default: return;
        }
    });
    // Stage 3 proves that every step ran. Exactly one kRequestCfSet was sent, the one the logger
    // refused, and no reset followed it. The unit name stays the fresh logger's, and the saved
    // state is unchanged.
    ASSERT_EQ(stage, 3);
    EXPECT_EQ(refusal, std::string(CCommDialog::kNoRightsText) + "|" + std::string(CConfigDlgs::kCaption));
    EXPECT_TRUE(report.starts_with("The logger refused a configuration item")) << report;
    EXPECT_EQ(std::ranges::count(logger_->RequestTypes(), kRequestReset), 0);
    EXPECT_EQ(WritesSince(start), std::vector<std::uint16_t>{kRequestCfSet}) << "only the item the logger refused";
    EXPECT_EQ(logger_->State().unitName, LoggerState::Fresh().unitName);
    EXPECT_EQ(StoredState(), stateBefore);
}

TEST_F(LimitedUserRoadTest, AUserWhoMayEnableButNotClearIsRefusedEraseAndEnable)
{
    // "Corvane Access", "Get Status" and "Logger Enable/Stop"; a logger
    // logging into its internal memory, without a card.
    ASSERT_NO_FATAL_FAILURE(ConnectAs("operator", 0x112000, [](LoggerState& state) {
        // The mask clears the card-installed bit and keeps every other bit of the fresh status
        // word before the further bit is set.
        state.statusWord = (state.statusWord & ~kCardInstalled) | 0x80000;
    }));
    const std::string stateBefore = StoredState();
    const std::size_t start = logger_->RequestTypes().size();
    bool chose = false;
    Prompts().messageBoxes.clear();
    // This test waits for both the choice and a box itself instead of using Choose, because the
    // choice dialog opens on the logger's state reply.
    ShowWindow(WindowKind::CommWindow);
    // The choice opens on the logger's state reply, after the command returned.
    WithModalDialogs(
        App(),
        [&] {
            EXPECT_TRUE(frame_automation::ChooseMenuItem(Frame(), kEnableLoggingCommand));
            EXPECT_TRUE(RunUntil([&] { return chose && !Prompts().messageBoxes.empty(); }));
        },
        [&](Dialog* top) {
            // Only the first internal-memory choice dialog is answered, with Erase. Later calls,
            // and calls with other dialogs, are left alone.
            if (dynamic_cast<CEnableIntMem*>(top) == nullptr || chose)
                return;
            chose = true;
            top->GetControlAs<ButtonControl>(res::kIdcEnableErase)->Click();
        });
    ASSERT_TRUE(chose);
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, CCommDialog::kNoRightsText);
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Enable Logger");
    // The refused erase also stops the enabling. No write was sent, the logger is not running, and
    // its saved state is unchanged.
    EXPECT_EQ(WritesSince(start), std::vector<std::uint16_t>{});
    EXPECT_FALSE(logger_->State().running);
    EXPECT_EQ(StoredState(), stateBefore);
}

TEST_F(LimitedUserRoadTest, AUserWhoMaySetTheClockButNotTheConfigurationKeepsTheLoggersTimeServer)
{
    // "Corvane Access", "Get Status" and "Set Date and Time".
    ASSERT_NO_FATAL_FAILURE(ConnectAs("clock", 0x4012000));
    // The time server item is read before both rounds, so each round is checked against the value
    // the logger started with.
    const std::vector<std::uint8_t> serverBefore = logger_->State().items.at(static_cast<std::uint8_t>(kTimeServerItem));
    // The loop runs twice, once with the server name left as read and once with it changed. In
    // both rounds the time is set exactly once. Only the round with the changed name shows the
    // rights box, because that change needs the configuration right this user lacks.
    for (const bool changeServer : {false, true}) {
        SCOPED_TRACE(changeServer ? "server name changed" : "server name as read");
        const std::size_t start = logger_->RequestTypes().size();
        Prompts().messageBoxes.clear();
        bool pressed = false;
        Choose(kSetLoggerTimeCommand, [&](Dialog* top) {
            auto* clock = dynamic_cast<CLoggerTimeDlg*>(top);
            // The driver waits until the server name has been read in and presses Update Clock
            // only once. It never closes the dialog, so the dialog must close by itself after the
            // update for Choose's wait to end.
            if (clock == nullptr || pressed || clock->GetControl(res::kIdcTimeServerName)->GetText().empty())
                return;
            pressed = true;
            if (changeServer)
                clock->GetControl(res::kIdcTimeServerName)->SetText("time.example.org");
            clock->GetControlAs<ButtonControl>(res::kIdcUpdateClock)->Click();
        }, true);
        ASSERT_TRUE(pressed);
        const std::vector<std::uint16_t> types = logger_->RequestTypes();
        // Each round sends exactly one time set and no other write, so the server name, even when
        // changed, never reaches the logger as a configuration write.
        EXPECT_EQ(std::count(types.begin() + static_cast<std::ptrdiff_t>(start), types.end(), kRequestQuvTimeSet), 1);
        EXPECT_EQ(WritesSince(start), std::vector<std::uint16_t>{kRequestQuvTimeSet});
        const bool refused = std::ranges::any_of(
            Prompts().messageBoxes, [](const MessageBoxRequest& box) { return box.text == CCommDialog::kNoRightsText; });
        EXPECT_EQ(refused, changeServer);
        EXPECT_EQ(logger_->State().items.at(static_cast<std::uint8_t>(kTimeServerItem)), serverBefore);
    }
}

// The writes that need rights of their own, each made as a user makes it:
// on the analog module's dialog Change... and Reflash..., on the digital
// module's Set SN (with the production setting), in Logger Diagnostics a
// level changed and OK, then Clear Log File, and on the configuration's
// "Email / FTP / MQTT / Comm" page an update file installed, a
// certificate deleted and the e-mail server's certificate installed from a
// file of its own. Each records the boxes it showed and what the window
// showed after.
class GuardedWritesRoadTest : public LimitedUserRoadTest {
protected:
    // kNewSerial is checked twice: as text in the module dialog and as the number 987654321 in the
    // logger's state.
    static constexpr std::string_view kNewName = "Viewer Renamed";
    static constexpr std::string_view kNewSerial = "987654321";
    static constexpr std::string_view kNewCertificate = "new.example.com";
    static constexpr std::string_view kOldCertificate = "old.example.com";
    // The logger's e-mail server (configuration item 79), the name its
    // certificate is installed under.
    static constexpr std::uint8_t kMailServerItem = 79;
    static constexpr std::string_view kMailServer = "mail.example.com";

    // One outcome per write, so a test can check every write's boxes and resulting display side by
    // side.
    struct Outcome {
        std::vector<MessageBoxRequest> boxes;
        std::string shown;  // the module's name or serial, the System level, the certificate list
    };
    struct Outcomes {
        Outcome rename, reflash, serial, level, clear, install, remove, mailCertificate;
    };

    // A logger with passwords on, a diagnostic log, an e-mail server and a
    // certificate of the user's own besides the logger's four, with the
    // program connected and the user logged in; the whole Communication
    // Window picture in view.
    void ConnectWithLogAndCertificates(std::string_view user, std::uint64_t rights)
    {
        // The diagnostic log and the certificate store are saved into the state folder before the
        // logger starts. The helpers must return false, which these assertions treat as success.
        std::filesystem::create_directories(StateFolder());
        ASSERT_FALSE(SaveDiagnosticLog(StateFolder(), GenerateDiagnosticLog(1, 3008)));
        // The fresh store holds the logger's four certificates, here amazon, quvCert, quvKey and
        // awsRoot. old.example.com, 40 bytes of 'c', is added after them and becomes fifth in
        // every listing below.
        CertificateStore certificates = CertificateStore::Fresh();
        ASSERT_TRUE(certificates.Put(kOldCertificate, std::vector<std::uint8_t>(40, 'c')));
        ASSERT_FALSE(SaveCertificateStore(StateFolder(), certificates));
        ASSERT_NO_FATAL_FAILURE(ConnectAs(user, rights, [](LoggerState& state) {
            // Configuration item 79 gets the server name's characters without a terminator. The
            // later mail certificate install is looked up under this name.
            const std::vector<std::uint8_t> name(kMailServer.begin(), kMailServer.end());
            EXPECT_TRUE(state.SetItem(kMailServerItem, name));
        }));
        // The production setting is written to the program's settings, with the key created first,
        // before the serial write looks for its Set SN controls.
        ASSERT_FALSE(Shell().Settings().CreateKey("Software\\Tarnwick\\Corvane\\Admin"));
        ASSERT_FALSE(Shell().Settings().SetValue(
            "Software\\Tarnwick\\Corvane\\Admin", "ShowProduction", SettingsValue::Dword(1)));
        Frame().MoveTo({0, 0, 1200, 1000});
        App().ProcessPending();
    }

    std::string StoredLog() const { return ReadBytes(StateFolder() / kDiagnosticLogFileName); }
    std::string StoredCertificates() const { return ReadBytes(StateFolder() / kCertificateFileName); }

    // Boxes shown since the last call.
    std::vector<MessageBoxRequest> TakeBoxes()
    {
        // A moved-from vector is left in an unspecified state, so the clear makes sure the next
        // step starts with an empty list of boxes.
        std::vector<MessageBoxRequest> boxes = std::move(Prompts().messageBoxes);
        Prompts().messageBoxes.clear();
        return boxes;
    }

    // The writes run in a fixed order. Each one takes the boxes left over before it starts, so one
    // write's boxes are never counted against another.
    Outcomes MakeTheWrites()
    {
        Outcomes outcomes;
        ModuleWrites(outcomes);
        SerialWrite(outcomes);
        DiagnosticWrites(outcomes);
        CertificateWrites(outcomes);
        return outcomes;
    }

    void ModuleWrites(Outcomes& outcomes)
    {
        // The file is 32 bytes followed by 3000 bytes of 0x5A. It starts with the ten-character
        // tag, and the three bytes 10 past the first 32 hold the version 9.9.9 that the dialog
        // later shows as "09.09.09".
        std::vector<std::uint8_t> firmware(32 + 3000, 0x5A);
        std::memcpy(firmware.data(), "TVLKMODULE", 10);
        firmware[28] = 0;  // the analog module's firmware, version 9.9.9
        firmware[32 + 10] = firmware[32 + 11] = firmware[32 + 12] = 9;
        const std::filesystem::path file = Scratch() / "home" / "module-9.9.9.bin";
        std::filesystem::create_directories(file.parent_path());
        // WriteFileAtomically must return false, which these checks treat as a successful write.
        EXPECT_FALSE(WriteFileAtomically(file, firmware));
        // Taken by the reflash's file dialog, when it opens.
        Prompts().fileDialogAnswers.push_back(FileDialogResult{{file.string()}, 1, {}});
        TakeBoxes();
        int stage = 0;
        // DoubleClickNode calls the predicate until it returns true. The rename dialog is checked
        // before anything else: whenever Change... has opened it, the new name is typed and OK
        // pressed, whatever the stage.
        DoubleClickNode(1, [&] {
            CModuleNodeDlg* dialog = view_->OpenNodeDialog();
            if (dialog == nullptr)
                return false;
            if (CChangeModuleName* rename = dialog->OpenNameDialog()) {
                rename->GetControlAs<EditControl>(res::kIdcNewModuleName)->SetText(kNewName);
                rename->GetControlAs<ButtonControl>(kIdOk)->Click();
                return false;
            }
            const std::string name = dialog->GetControl(res::kIdcNodeName)->GetText();
            switch (stage) {
            case 0:
                // Stage 0 waits until the module's name has been read in, so the name is neither
                // empty nor the updating text.
                if (name.empty() || name == CModuleNodeDlg::kUpdatingText)
                    return false;
                stage = 1;
                dialog->GetControlAs<ButtonControl>(res::kIdcNodeChange)->Click();
                return false;
            case 1:
                // Stage 1 ends on either a box or the new name shown. For a refused rename the box
                // comes and the old name stays shown.
                if (name == CModuleNodeDlg::kUpdatingText || (Prompts().messageBoxes.empty() && name != kNewName))
                    return false;
                outcomes.rename = {TakeBoxes(), name};
                stage = 2;
                dialog->GetControlAs<ButtonControl>(res::kIdcNodeReflash)->Click();
                return false;
            case 2:
                // Stage 2 ends only when the reflash has stopped running and a box, either success
                // or refusal, has been shown.
                if (dialog->Reflash().Running() || Prompts().messageBoxes.empty())
                    return false;
                outcomes.reflash.boxes = TakeBoxes();
                stage = 3;
                return false;
            case 3: {
                // The module is read again after every reflash: its version
                // as the logger has it now.
                const std::array<std::uint8_t, 3> version = logger_->State().modules.at(1).firmware;
                char expected[16];
                std::snprintf(expected, sizeof expected, "%02d.%02d.%02d", version[0], version[1], version[2]);
                outcomes.reflash.shown = dialog->GetControl(res::kIdcNodeFirmware)->GetText();
                if (outcomes.reflash.shown != expected)
                    return false;
                dialog->GetControlAs<ButtonControl>(kIdOk)->Click();
                return true;
            }
            default: return false;
            }
        });
    }

    void SerialWrite(Outcomes& outcomes)
    {
        TakeBoxes();
        bool pressed = false;
        // Node 4 is the digital module. The driver waits until its serial number has been read in,
        // then types and sets the new serial once.
        DoubleClickNode(4, [&] {
            CModuleNodeDlg* dialog = view_->OpenNodeDialog();
            if (dialog == nullptr)
                return false;
            const std::string serial = dialog->GetControl(res::kIdcNodeSerial)->GetText();
            if (serial.empty())
                return false;
            if (!pressed) {
                pressed = true;
                dialog->GetControlAs<EditControl>(res::kIdcNodeNewSerial)->SetText(kNewSerial);
                dialog->GetControlAs<ButtonControl>(res::kIdcNodeSetSerial)->Click();
                return false;
            }
            // After the press, the driver waits for either a box or the new serial shown, and
            // records what the dialog shows.
            if (Prompts().messageBoxes.empty() && serial != kNewSerial)
                return false;
            outcomes.serial = {TakeBoxes(), serial};
            dialog->GetControlAs<ButtonControl>(kIdOk)->Click();
            return true;
        });
    }

    // Logger Diagnostics once for the System level set to Trace and OK,
    // once for Clear Log File.
    void DiagnosticWrites(Outcomes& outcomes)
    {
        // The System level is the combo box after the first level control, which matches index 1
        // of the logger's diagnosticLevels. Selection 3 is checked later as "3" in the outcome and
        // as 3 in the logger's state.
        constexpr int kSystemLevel = res::kIdcDiagnosticLevelFirst + 1;
        constexpr int kTrace = 3;
        for (const bool clear : {false, true}) {
            TakeBoxes();
            int stage = 0;
            // outcome refers to the field this round fills, level in the first round and clear in
            // the second.
            Outcome& outcome = clear ? outcomes.clear : outcomes.level;
            Choose(CLaunchView::kLoggerDiagnosticsCommand, [&](Dialog* top) {
                auto* settings = dynamic_cast<CDiagnosticLogSettingsDlgQuv*>(top);
                // The driver does nothing while the dialog is still querying the logger's levels,
                // so it never acts on controls that have not been filled in.
                if (settings == nullptr || settings->PendingOp() == CDiagnosticLogSettingsDlgQuv::Pending::Query)
                    return;
                auto* system = settings->GetControlAs<ComboBoxControl>(kSystemLevel);
                if (stage == 0) {
                    stage = 1;
                    if (clear) {
                        settings->GetControlAs<ButtonControl>(res::kIdcDiagnosticClearLog)->Click();
                    } else {
                        system->SetCurSel(kTrace);
                        settings->GetControlAs<ButtonControl>(kIdOk)->Click();
                    }
                    return;
                }
                // Still open: refused by the program, or the log cleared.
                if (stage == 1 && !Prompts().messageBoxes.empty()) {
                    stage = 2;
                    outcome = {TakeBoxes(), std::to_string(system->GetCurSel())};
                    settings->GetControlAs<ButtonControl>(kIdCancel)->Click();
                }
            });
            // Closed by the logger's answer: its box, if any, came before.
            if (stage == 1)
                outcome = {TakeBoxes(), std::to_string(logger_->State().diagnosticLevels[1])};
        }
    }

    void CertificateWrites(Outcomes& outcomes)
    {
        // The update file carries one certificate, new.example.com, of 100 bytes of 'n'. The mail
        // file holds 60 bytes of 'm', which the all-rights test later finds stored under the mail
        // server's name.
        const std::vector<CertificateUpdateRecord> records{
            {std::string(kNewCertificate), std::vector<std::uint8_t>(100, 'n')}};
        const std::filesystem::path update = Scratch() / "home" / "update.tcu";
        std::filesystem::create_directories(update.parent_path());
        EXPECT_FALSE(WriteFileAtomically(update, EncodeCertificateUpdateFile(records)));
        const std::filesystem::path mail = Scratch() / "home" / "mail.pem";
        EXPECT_FALSE(WriteFileAtomically(mail, std::vector<std::uint8_t>(60, 'm')));
        const auto listed = [](const CCfgCommPage& page, std::string_view name) {
            return std::ranges::find(page.CertificateNames(), name) != page.CertificateNames().end();
        };
        // Joins the page's certificate names, each followed by ';'. For example the starting list
        // gives "amazon;quvCert;quvKey;awsRoot;old.example.com;".
        const auto names = [](const CCfgCommPage& page) {
            std::string joined;
            for (const std::string& name : page.CertificateNames())
                joined += name + ";";
            return joined;
        };
        int stage = 0;
        // The answers are copied in before the command: Yes for a reader, who is asked about
        // reading without write rights, and none for a user who may write.
        Prompts().messageBoxAnswers = configurationAnswers_;
        Choose(kLoggerConfigurationCommand, [&](Dialog* top) {
            auto* dialog = dynamic_cast<CConfigDlgs*>(top);
            // Every stage waits until the sheet is shown, the transfer is idle and the read is
            // complete.
            if (dialog == nullptr || !dialog->Sheet().IsShown() || dialog->Transfer().Busy()
                || !dialog->Transfer().ReadComplete())
                return;
            CCfgCommPage* page = dialog->Sheet().CommPage();
            if (page == nullptr) {
                ADD_FAILURE() << "the logger's configuration has no communications page";
                dialog->GetControlAs<ButtonControl>(kIdCancel)->Click();
                return;
            }
            switch (stage) {
            case 0:
                // Stage 0 waits until the certificate list shows old.example.com, which proves the
                // list has been read. It then queues the update file for the file dialog before
                // pressing the button that can open one.
                if (!listed(*page, kOldCertificate))
                    return;
                EXPECT_TRUE(dialog->Sheet().SetActivePage(dialog->Sheet().GetPageIndex(*page)));
                TakeBoxes();
                Prompts().fileDialogAnswers.push_back(FileDialogResult{{update.string()}, 1, {}});
                stage = 1;
                page->GetControlAs<ButtonControl>(res::kIdcCommMqttCerts)->Click();
                return;
            case 1:
                // Stage 1 ends on a box or on the new certificate appearing in the list.
                if (Prompts().messageBoxes.empty() && !listed(*page, kNewCertificate))
                    return;
                outcomes.install = {TakeBoxes(), names(*page)};
                stage = 2;
                {
                    auto* list = page->GetControlAs<ListBoxControl>(res::kIdcCommCertList);
                    EXPECT_TRUE(list->SetCurSel(list->FindStringExact(-1, std::string(kOldCertificate))));
                }
                page->GetControlAs<ButtonControl>(res::kIdcCommCertDelete)->Click();
                return;
            case 2:
                // Stage 2 ends on a box or on the old certificate leaving the list.
                if (Prompts().messageBoxes.empty() && listed(*page, kOldCertificate))
                    return;
                outcomes.remove = {TakeBoxes(), names(*page)};
                stage = 3;
                // "Upload Email certificate"; its file dialog, if it opens,
                // is not given the update file a refused install left.
                Prompts().fileDialogAnswers.clear();
                Prompts().fileDialogAnswers.push_back(FileDialogResult{{mail.string()}, 1, {}});
                page->GetControlAs<ButtonControl>(res::kIdcCommEmailCert)->Click();
                return;
            case 3:
                // Stage 3 ends on a box or on the mail server's name appearing as a certificate.
                if (Prompts().messageBoxes.empty() && !listed(*page, kMailServer))
                    return;
                outcomes.mailCertificate = {TakeBoxes(), names(*page)};
                stage = 4;
                dialog->GetControlAs<ButtonControl>(kIdCancel)->Click();
                return;
            default: return;
            }
        });
        // Stage 4 proves that all four certificate steps ran and the dialog was cancelled.
        EXPECT_EQ(stage, 4);
    }

    // The answers to the boxes Logger Configuration shows before its sheet.
    std::deque<int> configurationAnswers_;
};

// The boxes' texts and captions, one line each.
std::vector<std::string> Shown(const std::vector<MessageBoxRequest>& boxes)
{
    // Each box becomes "text | caption". A box with an empty caption gives "text | ", which
    // Refusal("") also builds.
    std::vector<std::string> shown;
    for (const MessageBoxRequest& box : boxes)
        shown.push_back(box.text + " | " + box.caption);
    return shown;
}

// The line a rights refusal gives under that caption, in the same form as Shown.
std::string Refusal(std::string_view caption)
{
    return std::string(CCommDialog::kNoRightsText) + " | " + std::string(caption);
}

TEST_F(GuardedWritesRoadTest, AUserWithoutTheirRightsIsRefusedAndTheLoggerKeepsItsModulesLogAndCertificates)
{
    // A user who may read the configuration (so the sheet opens) but hold
    // neither "Write Configuration Info" nor "Flash Programming and Debug".
    ASSERT_NO_FATAL_FAILURE(ConnectWithLogAndCertificates("reader", kReaderRights));
    const std::string stateBefore = StoredState();
    const std::string logBefore = StoredLog();
    const std::string certificatesBefore = StoredCertificates();
    // The saved log is exactly the 3008 bytes generated for it, so a cleared log would show up as
    // a change in size.
    ASSERT_EQ(logBefore.size(), 3008u);
    const std::uint8_t levelBefore = logger_->State().diagnosticLevels[1];
    const std::size_t start = logger_->RequestTypes().size();
    // Yes to reading the configuration without the right to write it.
    configurationAnswers_ = {kIdYes};

    const Outcomes outcomes = MakeTheWrites();

    // Every write is refused by the program with the rights box, and each display still shows the
    // logger's value: the old name, version 02.01.00, serial 700402, the level as read and the
    // certificate list with old.example.com.
    EXPECT_EQ(Shown(outcomes.rename.boxes), std::vector{Refusal("VEXA-7 Module Properties")});
    EXPECT_EQ(outcomes.rename.shown, "Analog Inputs");
    EXPECT_EQ(Shown(outcomes.reflash.boxes), std::vector{Refusal("VEXA-7 Module Properties")});
    EXPECT_EQ(outcomes.reflash.shown, "02.01.00");
    EXPECT_EQ(Shown(outcomes.serial.boxes), std::vector{Refusal("VEXA-2 Module Properties")});
    EXPECT_EQ(outcomes.serial.shown, "700402");
    EXPECT_EQ(Shown(outcomes.level.boxes), std::vector{Refusal("Diagnostic Log Settings")});
    EXPECT_EQ(outcomes.level.shown, std::to_string(levelBefore)) << "the dialog shows the levels as read";
    EXPECT_EQ(Shown(outcomes.clear.boxes), std::vector{Refusal("Diagnostic Log Settings")});
    EXPECT_EQ(Shown(outcomes.install.boxes), std::vector{Refusal("")});
    EXPECT_EQ(Shown(outcomes.remove.boxes), std::vector{Refusal("")});
    EXPECT_EQ(outcomes.remove.shown, "amazon;quvCert;quvKey;awsRoot;old.example.com;");
    EXPECT_EQ(Shown(outcomes.mailCertificate.boxes), std::vector{Refusal("")});
    EXPECT_EQ(outcomes.mailCertificate.shown, "amazon;quvCert;quvKey;awsRoot;old.example.com;");
    // Refused before any file dialog opened; no write was sent.
    EXPECT_TRUE(Prompts().fileDialogs.empty());
    const std::vector<std::uint16_t> types = logger_->RequestTypes();
    // Flash and certificate writes are not in WritesSince's list, so their request types are
    // counted here from start onward. Neither may appear.
    for (const std::uint16_t write : {kRequestTlFlash, kRequestSslWrite})
        EXPECT_EQ(std::count(types.begin() + static_cast<std::ptrdiff_t>(start), types.end(), write), 0) << write;
    EXPECT_EQ(StoredState(), stateBefore);
    EXPECT_EQ(StoredLog(), logBefore);
    EXPECT_EQ(StoredCertificates(), certificatesBefore);
}

TEST_F(GuardedWritesRoadTest, AUserHoldingEveryRightMakesEachWrite)
{
    // Inverting zero sets every bit, so this user holds every right.
    ASSERT_NO_FATAL_FAILURE(ConnectWithLogAndCertificates("engineer", ~std::uint64_t{0}));
    const std::string certificatesBefore = StoredCertificates();

    const Outcomes outcomes = MakeTheWrites();

    EXPECT_EQ(Shown(outcomes.rename.boxes), std::vector<std::string>{});
    EXPECT_EQ(outcomes.rename.shown, kNewName);
    EXPECT_EQ(
        Shown(outcomes.reflash.boxes), std::vector<std::string>{"Reflash operation successful. | Reflash Complete"});
    EXPECT_EQ(outcomes.reflash.shown, "09.09.09");
    EXPECT_EQ(Shown(outcomes.serial.boxes), std::vector<std::string>{});
    EXPECT_EQ(outcomes.serial.shown, kNewSerial);
    EXPECT_EQ(Shown(outcomes.level.boxes), std::vector<std::string>{});
    EXPECT_EQ(outcomes.level.shown, "3");
    EXPECT_EQ(Shown(outcomes.clear.boxes), std::vector<std::string>{"Diagnostic log file is cleared. | "});
    EXPECT_EQ(Shown(outcomes.install.boxes), std::vector<std::string>{});
    EXPECT_EQ(Shown(outcomes.remove.boxes), std::vector<std::string>{});
    EXPECT_EQ(outcomes.remove.shown, "amazon;quvCert;quvKey;awsRoot;new.example.com;");
    EXPECT_EQ(Shown(outcomes.mailCertificate.boxes), std::vector<std::string>{});
    EXPECT_EQ(outcomes.mailCertificate.shown, "amazon;quvCert;quvKey;awsRoot;new.example.com;mail.example.com;");

    const LoggerState state = logger_->State();
    EXPECT_EQ(state.modules.at(1).name, kNewName);
    EXPECT_EQ(state.modules.at(1).firmware, (std::array<std::uint8_t, 3>{9, 9, 9}));
    EXPECT_EQ(state.modules.at(4).serialNumber, 987654321u);
    EXPECT_EQ(state.diagnosticLevels[1], 3);
    EXPECT_LT(StoredLog().size(), 100u) << "cleared, then the start's own event";
    // The store read back from disk lists the new certificate in the old one's place, and the mail
    // certificate after it with the 60 bytes from mail.pem.
    const CertificateStore stored = LoadCertificateStore(StateFolder()).store;
    EXPECT_EQ(stored.Names(),
        (std::vector<std::string>{"amazon", "quvCert", "quvKey", "awsRoot", "new.example.com", "mail.example.com"}));
    const StoredCertificate* mail = stored.Find(kMailServer);
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->bytes, std::vector<std::uint8_t>(60, 'm'));
    EXPECT_NE(StoredCertificates(), certificatesBefore);
}

TEST_F(GuardedWritesRoadTest, TheLoggersRefusalOfEachWriteAndOfAResetIsReportedAsAFailure)
{
    ASSERT_NO_FATAL_FAILURE(ConnectWithLogAndCertificates("reader", kReaderRights));
    const std::string stateBefore = StoredState();
    const std::string logBefore = StoredLog();
    const std::string certificatesBefore = StoredCertificates();
    const std::uint8_t levelBefore = logger_->State().diagnosticLevels[1];
    // The program's own tests bypassed, as if it had forgotten them: the
    // logger refuses each write itself.
    Shell().Connection().SetRightsLow(0xFFFFFFFFu);
    Shell().Connection().SetRightsHigh(0xFFFFFFFFu);
    // Each write refused by the logger must show exactly one box starting with this text, the
    // logger's error, and nothing else.
    const std::string refusal = "Error (4115) while processing request.";
    const auto refusedOnce = [&](const Outcome& outcome) {
        return outcome.boxes.size() == 1 && outcome.boxes[0].text.starts_with(refusal);
    };

    const Outcomes outcomes = MakeTheWrites();

    EXPECT_TRUE(refusedOnce(outcomes.rename)) << testing::PrintToString(Shown(outcomes.rename.boxes));
    EXPECT_EQ(outcomes.rename.shown, "???");
    EXPECT_TRUE(refusedOnce(outcomes.reflash)) << testing::PrintToString(Shown(outcomes.reflash.boxes));
    EXPECT_EQ(outcomes.reflash.shown, "02.01.00");
    EXPECT_TRUE(refusedOnce(outcomes.serial)) << testing::PrintToString(Shown(outcomes.serial.boxes));
    EXPECT_EQ(outcomes.serial.shown, "700402");
    EXPECT_TRUE(refusedOnce(outcomes.level)) << testing::PrintToString(Shown(outcomes.level.boxes));
    EXPECT_EQ(outcomes.level.shown, std::to_string(levelBefore));
    EXPECT_TRUE(refusedOnce(outcomes.clear)) << testing::PrintToString(Shown(outcomes.clear.boxes));
    // The update file's install is told as failed after the logger's box.
    ASSERT_EQ(outcomes.install.boxes.size(), 2u) << testing::PrintToString(Shown(outcomes.install.boxes));
    EXPECT_TRUE(outcomes.install.boxes[0].text.starts_with(refusal)) << outcomes.install.boxes[0].text;
    EXPECT_EQ(Shown(outcomes.install.boxes)[1], "Error installing TLS certificate update. | ");
    // The certificate list still shows old.example.com after the failed install, and the refused
    // delete and mail install leave it the same.
    EXPECT_EQ(outcomes.install.shown, "amazon;quvCert;quvKey;awsRoot;old.example.com;");
    EXPECT_TRUE(refusedOnce(outcomes.remove)) << testing::PrintToString(Shown(outcomes.remove.boxes));
    EXPECT_EQ(outcomes.remove.shown, "amazon;quvCert;quvKey;awsRoot;old.example.com;");
    EXPECT_TRUE(refusedOnce(outcomes.mailCertificate))
        << testing::PrintToString(Shown(outcomes.mailCertificate.boxes));
    EXPECT_EQ(outcomes.mailCertificate.shown, "amazon;quvCert;quvKey;awsRoot;old.example.com;");

    // Reset Logger: the logger's refusal ends the dialog as not reconnected,
    // with no wait for a restart.
    Shell().Connection().SetLoggerEnabled(false);
    TakeBoxes();
    std::string status;
    int end = 0;
    // The driver waits until the reset sequence reaches Failed, records the status text, presses
    // OK and keeps the dialog's end code.
    Choose(CLaunchView::kResetLoggerCommand, [&](Dialog* top) {
        auto* reset = dynamic_cast<CResetLoggerDialog*>(top);
        if (reset == nullptr || reset->Sequence().Current() != ResetSequence::State::Failed)
            return;
        status = reset->StatusText();
        reset->GetControlAs<ButtonControl>(kIdOk)->Click();
        end = reset->EndCode();
    });
    const std::vector<std::string> boxes = Shown(TakeBoxes());
    ASSERT_EQ(boxes.size(), 2u) << testing::PrintToString(boxes);
    // Two boxes are expected: the reset question, then the logger's refusal. The dialog ends with
    // kIdAbort and the connection stays up, because a refused reset does not wait for a restart.
    EXPECT_EQ(boxes[0], std::string(CResetLoggerDialog::kQuestionText) + " | ");
    EXPECT_TRUE(boxes[1].starts_with(refusal)) << boxes[1];
    EXPECT_EQ(status, ResetSequence::kRefusedText);
    EXPECT_EQ(end, kIdAbort);
    EXPECT_TRUE(Shell().Connection().IsConnected());

    // The refused writes and the refused reset leave the logger's saved state, log and
    // certificates unchanged byte for byte.
    EXPECT_EQ(StoredState(), stateBefore);
    EXPECT_EQ(StoredLog(), logBefore);
    EXPECT_EQ(StoredCertificates(), certificatesBefore);
}

}  // namespace
}  // namespace limited_user_road_test
}  // namespace corvane::test
