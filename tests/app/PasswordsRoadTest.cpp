// Passwords switched on and off from the program against the simulated
// logger as it ships (passwords off, its one user "admin"): enabling them
// through Password Management, adding a user with few rights, logging in
// as that user after a reconnect, being refused what those rights forbid,
// changing that user's password, and switching passwords off again as the
// administrator. The logger's state shows each change.
#include "LoggerConnectionTest.h"
#include "ModalDialogDriver.h"

#include "commwindow/CUserLoginDialog.h"
#include "halvix/protocol/RequestTypes.h"
#include "logger/CChangePasswordDialog.h"
#include "logger/CCommDialog.h"
#include "logger/CUserProperties.h"
#include "logger/CUserSelectionDialog.h"
#include "logger/PermissionRows.h"
#include "platform/ButtonControl.h"
#include "platform/ControlAutomation.h"
#include "platform/EditControl.h"
#include "platform/ListViewControl.h"
#include "res/LoggerUserIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace corvane::test {
namespace passwords_road_test {
namespace {

constexpr std::size_t kGetStatusRow = 16;
// "Corvane Access" and "Get Status".
constexpr std::uint64_t kViewerRights = 0x12000;

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Click(Dialog& dialog, int id) { dialog.GetControlAs<ButtonControl>(id)->Click(); }
void Type(Dialog& dialog, int id, std::string_view text) { dialog.GetControlAs<EditControl>(id)->SetText(text); }

class PasswordsRoadTest : public LoggerConnectionTest {
protected:
    std::filesystem::path StateFolder() const { return Scratch() / "logger"; }
    LoggerState Logger() const { return logger_->State(); }
    CMainFrame& Frame() { return *Shell().MainFrame(); }

    // The logger with nothing but its shipped defaults: an empty state
    // folder.
    void StartShippedLogger()
    {
        SimulatorOptions options;
        options.stateFolder = StateFolder();
        logger_ = std::make_unique<SimulatedLogger>(options);
        ASSERT_TRUE(logger_->Start()) << logger_->StartError();
    }

    void Choose(
        int command, const std::function<void(Dialog*)>& drive = [](Dialog*) {})
    {
        ChooseWithDialogs(App(), Frame(), command, drive);
    }

    // "Logger Connection...": disconnects first when connected, then
    // connects the network logger and answers the login it asks for with
    // user and password. True when it asked for one.
    bool Connect(std::string_view user = "", std::string_view password = "")
    {
        bool started = false;
        bool asked = false;
        Choose(CLaunchView::kLoggerConnectionCommand, [&](Dialog* top) {
            if (auto* login = dynamic_cast<CUserLoginDialog*>(top)) {
                if (!asked) {
                    asked = true;
                    Type(*login, res::kIdcLoginUserName, user);
                    Type(*login, res::kIdcLoginPassword, password);
                    Click(*login, kIdOk);
                }
                return;
            }
            auto* dialog = dynamic_cast<CConnectDialog*>(top);
            if (dialog == nullptr || started)
                return;
            started = true;
            if (dialog->GetControl(res::kIdcConnectDisconnect)->IsEnabled())
                Click(*dialog, res::kIdcConnectDisconnect);
            EXPECT_TRUE(dialog->GetControlAs<ListViewControl>(res::kIdcConnectList)
                            ->SetItemSelected(dialog->FindListRow("Plant network")));
            Click(*dialog, res::kIdcConnectNow);
        });
        return asked;
    }

    bool Boxed(std::string_view text)
    {
        return std::ranges::any_of(
            Prompts().messageBoxes, [&](const MessageBoxRequest& box) { return box.text == text; });
    }
    std::size_t Sent(std::uint16_t type) const
    {
        const std::vector<std::uint16_t> seen = logger_->RequestTypes();
        return static_cast<std::size_t>(std::count(seen.begin(), seen.end(), type));
    }
};

TEST_F(PasswordsRoadTest, PasswordsGoOnALimitedUserIsRefusedAndChangesTheirPasswordAndTheyGoOffAgain)
{
    ASSERT_NO_FATAL_FAILURE(StartShippedLogger());
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(SaveConnections());
    CConnectionDetails& connection = Shell().Connection();

    // Passwords off: no login, and the rights of the logged-in user do not apply.
    EXPECT_FALSE(Connect());
    ASSERT_TRUE(view_->IsConnected());
    EXPECT_FALSE(connection.IsRightsLoaded());
    EXPECT_FALSE(connection.GetFullAccessFlag()) << "the logger has a user table";

    // Password Management offers to enable them; the user list is not shown.
    Prompts().messageBoxAnswers = {kIdYes, kIdYes};
    Choose(CLaunchView::kPasswordManagementCommand,
        [](Dialog* top) { EXPECT_EQ(dynamic_cast<CUserSelectionDialog*>(top), nullptr); });
    EXPECT_TRUE(Boxed("Passwords are currently disabled.\n\nWould you like to enable them?\n\nYou will be required to "
                      "log in once enabled."));
    EXPECT_FALSE(std::ranges::any_of(Prompts().messageBoxes,
        [](const MessageBoxRequest& box) { return box.text.starts_with("A password management table"); }));
    // The logger's answer disconnects, so that the next connect logs in.
    ASSERT_TRUE(RunUntil([&] { return !view_->IsConnected(); }));
    EXPECT_EQ(Logger().passwordsOn, 1);
    EXPECT_TRUE(connection.IsRightsLoaded());

    // The administrator logs in and adds a user with few rights.
    ASSERT_TRUE(Connect("admin", "admin"));
    ASSERT_TRUE(view_->IsConnected());
    ASSERT_TRUE(connection.IsAuthenticated());
    // Each connection over the network asks once whether to go on without USB.
    Prompts().messageBoxAnswers = {kIdYes};
    bool added = false;
    bool filled = false;
    Choose(CLaunchView::kPasswordManagementCommand, [&](Dialog* top) {
        if (auto* properties = dynamic_cast<CUserProperties*>(top)) {
            if (filled)
                return;
            filled = true;
            auto& permissions = *properties->GetControlAs<ListViewControl>(res::kIdcPermissionList);
            EXPECT_TRUE(control_automation::ClickItemImage(permissions, static_cast<std::intptr_t>(kGetStatusRow)));
            Type(*properties, res::kIdcUserName, "viewer");
            Type(*properties, res::kIdcUserPassword, "v1");
            Click(*properties, kIdOk);
            return;
        }
        auto* list = dynamic_cast<CUserSelectionDialog*>(top);
        if (list == nullptr || list->GetMode() != CUserSelectionDialog::Mode::Idle || list->Users().Empty())
            return;
        if (!added) {
            added = true;
            EXPECT_TRUE(list->GetControl(res::kIdcDisablePasswords)->IsEnabled());
            Click(*list, res::kIdcAddUser);
        } else if (list->Users().Count() == 2) {
            Click(*list, kIdOk);
        }
    });
    ASSERT_EQ(Logger().users.count("viewer"), 1u);
    EXPECT_EQ(Logger().users.at("viewer").rights, kViewerRights);
    EXPECT_EQ(Logger().users.at("viewer").password, "v1");

    // Reconnected as that user.
    ASSERT_TRUE(Connect("viewer", "v1"));
    ASSERT_TRUE(connection.IsAuthenticated());
    EXPECT_EQ(connection.GetLoginUserName(), "viewer");

    // What the rights forbid is refused, and nothing reaches the logger.
    const struct {
        int command;
        std::string_view caption;
        std::uint16_t request;
    } forbidden[] = {
        {CLaunchView::kClearMemoryCommand, "Clear Memory", kRequestEraseAll},
        {CLaunchView::kStopLoggingCommand, "Stop Logger", kRequestRun},
    };
    const std::string stateBefore = ReadBytes(StateFolder() / kLoggerStateFileName);
    for (const auto& c : forbidden) {
        Prompts().messageBoxes.clear();
        const std::size_t sentBefore = Sent(c.request);
        Choose(c.command);
        App().ProcessPending();
        ASSERT_EQ(Prompts().messageBoxes.size(), 1u) << c.caption;
        EXPECT_EQ(Prompts().messageBoxes[0].text, CCommDialog::kNoRightsText) << c.caption;
        EXPECT_EQ(Prompts().messageBoxes[0].caption, c.caption);
        EXPECT_EQ(Sent(c.request), sentBefore) << c.caption;
    }
    EXPECT_EQ(ReadBytes(StateFolder() / kLoggerStateFileName), stateBefore);

    // Password Management leads that user to Change Password.
    Prompts().messageBoxes.clear();
    Prompts().messageBoxAnswers = {kIdYes};
    bool typed = false;
    Choose(CLaunchView::kPasswordManagementCommand, [&](Dialog* top) {
        EXPECT_EQ(dynamic_cast<CUserSelectionDialog*>(top), nullptr);
        auto* change = dynamic_cast<CChangePasswordDialog*>(top);
        if (change == nullptr || typed)
            return;
        typed = true;
        Type(*change, res::kIdcCurrentPassword, "v1");
        Type(*change, res::kIdcNewPassword, "v2");
        Type(*change, res::kIdcConfirmPassword, "v2");
        Click(*change, kIdOk);
    });
    EXPECT_TRUE(typed);
    EXPECT_TRUE(Boxed("Password Change Successful"));
    EXPECT_EQ(Logger().users.at("viewer").password, "v2");

    // The administrator switches passwords off again.
    ASSERT_TRUE(Connect("admin", "admin"));
    ASSERT_TRUE(connection.IsAuthenticated());
    bool disabling = false;
    Prompts().messageBoxAnswers = {kIdYes, kIdYes};
    Choose(CLaunchView::kPasswordManagementCommand, [&](Dialog* top) {
        auto* list = dynamic_cast<CUserSelectionDialog*>(top);
        if (list == nullptr || disabling || list->GetMode() != CUserSelectionDialog::Mode::Idle
            || list->Users().Count() != 2)
            return;
        disabling = true;
        Click(*list, res::kIdcDisablePasswords);
    });
    EXPECT_TRUE(Boxed("Are you sure you want to disable passwords?"));
    EXPECT_EQ(Logger().passwordsOn, 0);
    EXPECT_EQ(Logger().users.size(), 2u) << "the users stay";
    EXPECT_FALSE(connection.IsRightsLoaded());

    // The next connect asks for no login.
    EXPECT_FALSE(Connect());
    EXPECT_TRUE(view_->IsConnected());
    EXPECT_FALSE(connection.IsRightsLoaded());
}

}  // namespace
}  // namespace passwords_road_test
}  // namespace corvane::test
