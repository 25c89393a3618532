// A user with few rights, logged in to a logger with passwords on, through
// the whole program as a user goes: every command that would change the
// logger is refused with the rights text and the logger's state and web
// pages stay as they were. With the program's own test bypassed, the
// logger's refusal of a write is reported as a failure, never as done.
#include "LoggerConnectionTest.h"
#include "ModalDialogDriver.h"

#include "app/ControlHandlerBinding.h"
#include "app/DataCacheValueCache.h"
#include "commwindow/CUserLoginDialog.h"
#include "halvix/protocol/RequestTypes.h"
#include "icons/reporting/CWebIcon.h"
#include "logger/CCommDialog.h"
#include "logger/CConfigDlgs.h"
#include "logger/CConfigSheet.h"
#include "logger/CLoggerTimeDlg.h"
#include "logger/LoggerClockReplies.h"
#include "logger/CEnableIntMem.h"
#include "logger/CResetLoggerDialog.h"
#include "logger/CStatusDialog.h"
#include "logger/CSysConfigPage.h"
#include "pages/CWebDoc.h"
#include "pages/CWebImageUploader.h"
#include "pages/CWebView.h"
#include "pages/WebPageSender.h"
#include "platform/ButtonControl.h"
#include "platform/ControlAutomation.h"
#include "platform/EditControl.h"
#include "res/ClockIds.h"
#include "res/LoggerConfigIds.h"
#include "res/LoggerStatusIds.h"
#include "res/SysConfigIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace corvane::test {
namespace limited_user_road_test {
namespace {

// "Corvane Access" and "Get Status".
constexpr std::uint64_t kViewerRights = 0x12000;
// "Corvane Access", "Get Status" and "Read Configuration Info".
constexpr std::uint64_t kReaderRights = 0x10012000;

constexpr int kEnableLoggingCommand = 32809;
constexpr int kLoggerConfigurationCommand = 32839;
constexpr int kSetLoggerTimeCommand = 32812;
constexpr int kUploadNetCommand = 32799;
constexpr int kViewLoggerStatusCommand = 32817;

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LimitedUserRoadTest : public LoggerConnectionTest {
protected:
    std::filesystem::path StateFolder() const { return Scratch() / "logger"; }
    std::string StoredState() const { return ReadBytes(StateFolder() / kLoggerStateFileName); }
    // The logger's web pages: absent, or the bytes of its web store.
    std::string StoredPages() const
    {
        const std::filesystem::path store = StateFolder() / "web.bin";
        return std::filesystem::exists(store) ? ReadBytes(store) : std::string("(none)");
    }
    CMainFrame& Frame() { return *Shell().MainFrame(); }
    CNetDoc& Net() { return *dynamic_cast<CNetDoc*>(Shell().NetDocument()); }
    CWebDoc& Web() { return *dynamic_cast<CWebDoc*>(Shell().WebDocument()); }

    // A logger with passwords on whose one more user has the rights given,
    // and the program connected to it with that user logged in.
    void ConnectAs(std::string_view user, std::uint64_t rights, const std::function<void(LoggerState&)>& adjust = {})
    {
        ASSERT_NO_FATAL_FAILURE(StartLogger(true, false, LoggerState{}.firmwareVersion, [&](LoggerState& state) {
            state.users[std::string(user)] = LoggerUser{"secret", rights, true};
            if (adjust)
                adjust(state);
        }));
        ASSERT_NO_FATAL_FAILURE(SaveConnections());
        ASSERT_NO_FATAL_FAILURE(StartProgram({}, [](ShellNeighbours& neighbours) {
            neighbours.valueCache = [] { return std::make_unique<DataCacheValueCache>(); };
            neighbours.displayControls
                = [] { return std::make_unique<ControlHandlerBinding>(CORVANE_OMCONTROLS_LIBRARY); };
        }));
        bool answered = false;
        ConnectThroughTheDialog("Plant network", [&] {
            CConnectDialog* dialog = view_->OpenConnectDialog();
            CUserLoginDialog* login = dialog != nullptr ? dialog->OpenLoginDialog() : nullptr;
            if (login == nullptr || answered)
                return;
            answered = true;
            login->GetControlAs<EditControl>(res::kIdcLoginUserName)->SetText(user);
            login->GetControlAs<EditControl>(res::kIdcLoginPassword)->SetText("secret");
            login->GetControlAs<ButtonControl>(kIdOk)->Click();
        });
        ASSERT_TRUE(answered);
        ASSERT_TRUE(Shell().Connection().IsAuthenticated());
        ASSERT_EQ(Shell().Connection().GetLoginUserName(), user);
    }

    // Chooses the Communication Window's command, answering the modal
    // dialogs it opens with drive. A command whose dialog opens on a reply,
    // after the command returned, is waited for until that dialog closed.
    void Choose(int command, const std::function<void(Dialog*)>& drive = [](Dialog*) {}, bool opensLater = false)
    {
        ShowWindow(WindowKind::CommWindow);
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
                seen = seen || top != nullptr;
                drive(top);
            });
        App().ProcessPending();
    }

    // The open net with one web icon (no page yet).
    CWebIcon& AddWebIcon()
    {
        ShowWindow(WindowKind::ProgramDevelopment);
        std::unique_ptr<CCorvaneIcon> made = Net().CreateIcon(CWebIcon::kTypeCode, 0);
        auto& web = dynamic_cast<CWebIcon&>(*made);
        Net().AddObject(std::move(made));
        web.Layout();
        return web;
    }

    // Send Web Pages of the window of that kind, pumped until its box.
    void SendWebPages(WindowKind kind)
    {
        ShowWindow(kind);
        EXPECT_TRUE(Frame().RunEnabledCommand(WebPageSender::kSendCommand));
        EXPECT_TRUE(RunUntil([&] { return !Prompts().messageBoxes.empty(); }));
        App().ProcessPending();
    }

    std::vector<std::uint16_t> WritesSince(std::size_t start) const
    {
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

TEST_F(LimitedUserRoadTest, AViewerIsRefusedEveryWriteAndTheLoggerKeepsItsStateAndPages)
{
    ASSERT_NO_FATAL_FAILURE(ConnectAs("viewer", kViewerRights));
    CWebIcon& web = AddWebIcon();
    const std::string stateBefore = StoredState();
    const std::string pagesBefore = StoredPages();
    const std::size_t start = logger_->RequestTypes().size();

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
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        Prompts().messageBoxes.clear();
        refusal.run();
        ASSERT_EQ(Prompts().messageBoxes.size(), 1u) << Prompts().messageBoxes.front().text;
        EXPECT_EQ(Prompts().messageBoxes[0].text, CCommDialog::kNoRightsText);
        EXPECT_TRUE(Prompts().messageBoxes[0].caption.starts_with(refusal.caption))
            << Prompts().messageBoxes[0].caption;
    }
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
    int stage = 0;
    std::string refusal;
    std::string report;
    Choose(kLoggerConfigurationCommand, [&](Dialog* top) {
        auto* dialog = dynamic_cast<CConfigDlgs*>(top);
        if (dialog == nullptr || !dialog->Sheet().IsShown() || dialog->Transfer().Busy())
            return;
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
            Shell().Connection().SetLoggerEnabled(false);
            Prompts().messageBoxes.clear();
            stage = 2;
            send->Click();
            return;
        case 2:
            for (const MessageBoxRequest& box : Prompts().messageBoxes)
                if (box.caption == CConfigDlgs::kCaption)
                    report = box.text;
            stage = 3;
            dialog->GetControlAs<ButtonControl>(kIdCancel)->Click();
            return;
        default: return;
        }
    });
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
        state.statusWord = (state.statusWord & ~kCardInstalled) | 0x80000;
    }));
    const std::string stateBefore = StoredState();
    const std::size_t start = logger_->RequestTypes().size();
    bool chose = false;
    Prompts().messageBoxes.clear();
    ShowWindow(WindowKind::CommWindow);
    // The choice opens on the logger's state reply, after the command returned.
    WithModalDialogs(
        App(),
        [&] {
            EXPECT_TRUE(frame_automation::ChooseMenuItem(Frame(), kEnableLoggingCommand));
            EXPECT_TRUE(RunUntil([&] { return chose && !Prompts().messageBoxes.empty(); }));
        },
        [&](Dialog* top) {
            if (dynamic_cast<CEnableIntMem*>(top) == nullptr || chose)
                return;
            chose = true;
            top->GetControlAs<ButtonControl>(res::kIdcEnableErase)->Click();
        });
    ASSERT_TRUE(chose);
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, CCommDialog::kNoRightsText);
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Enable Logger");
    EXPECT_EQ(WritesSince(start), std::vector<std::uint16_t>{});
    EXPECT_FALSE(logger_->State().running);
    EXPECT_EQ(StoredState(), stateBefore);
}

TEST_F(LimitedUserRoadTest, AUserWhoMaySetTheClockButNotTheConfigurationKeepsTheLoggersTimeServer)
{
    // "Corvane Access", "Get Status" and "Set Date and Time".
    ASSERT_NO_FATAL_FAILURE(ConnectAs("clock", 0x4012000));
    const std::vector<std::uint8_t> serverBefore = logger_->State().items.at(static_cast<std::uint8_t>(kTimeServerItem));
    for (const bool changeServer : {false, true}) {
        SCOPED_TRACE(changeServer ? "server name changed" : "server name as read");
        const std::size_t start = logger_->RequestTypes().size();
        Prompts().messageBoxes.clear();
        bool pressed = false;
        Choose(kSetLoggerTimeCommand, [&](Dialog* top) {
            auto* clock = dynamic_cast<CLoggerTimeDlg*>(top);
            if (clock == nullptr || pressed || clock->GetControl(res::kIdcTimeServerName)->GetText().empty())
                return;
            pressed = true;
            if (changeServer)
                clock->GetControl(res::kIdcTimeServerName)->SetText("time.example.org");
            clock->GetControlAs<ButtonControl>(res::kIdcUpdateClock)->Click();
        }, true);
        ASSERT_TRUE(pressed);
        const std::vector<std::uint16_t> types = logger_->RequestTypes();
        EXPECT_EQ(std::count(types.begin() + static_cast<std::ptrdiff_t>(start), types.end(), kRequestQuvTimeSet), 1);
        EXPECT_EQ(WritesSince(start), std::vector<std::uint16_t>{kRequestQuvTimeSet});
        const bool refused = std::ranges::any_of(
            Prompts().messageBoxes, [](const MessageBoxRequest& box) { return box.text == CCommDialog::kNoRightsText; });
        EXPECT_EQ(refused, changeServer);
        EXPECT_EQ(logger_->State().items.at(static_cast<std::uint8_t>(kTimeServerItem)), serverBefore);
    }
}

}  // namespace
}  // namespace limited_user_road_test
}  // namespace corvane::test
