// Passwords switched on and off from the program against the simulated
// logger as it ships (passwords off, its one user "admin"): enabling them
// through Password Management, adding a user with few rights, logging in
// as that user after a reconnect, being refused what those rights forbid,
// changing that user's password, and switching passwords off again as the
// administrator. The logger's state shows each change. And an edit made
// from a user list that a second program's link changed meanwhile.
#include "LoggerConnectionTest.h"
#include "ModalDialogDriver.h"
#include "OtherLink.h"

#include "base/ByteWriter.h"
#include "commwindow/CUserLoginDialog.h"
#include "halvix/protocol/LoginDigest.h"
#include "halvix/protocol/RequestTypes.h"
#include "halvix/protocol/UserAuthLayout.h"
#include "halvix/protocol/UserRecords.h"
#include "logger/CChangePasswordDialog.h"
#include "logger/CCommDialog.h"
#include "logger/CUserProperties.h"
#include "logger/CUserSelectionDialog.h"
#include "logger/PermissionRows.h"
#include "loggersim/SimFault.h"
#include "platform/ButtonControl.h"
#include "platform/ControlAutomation.h"
#include "platform/EditControl.h"
#include "platform/ListViewControl.h"
#include "res/LoggerUserIds.h"
#include "tests/loggersim/WireClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <source_location>
#include <string>
#include <tuple>
#include <utility>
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

// The logger's users as name, password and rights, in its order.
using UserRows = std::vector<std::tuple<std::string, std::string, std::uint64_t>>;
UserRows UsersOf(const LoggerState& state)
{
    UserRows rows;
    for (const auto& [name, user] : state.users)
        rows.emplace_back(name, user.password, user.rights);
    return rows;
}

// A change of the logger's state that leaves it holding exactly the users
// given; with passwords on, nobody has full access.
std::function<void(LoggerState&)> HoldingUsers(UserRows rows, bool passwordsOn = false)
{
    return [rows = std::move(rows), passwordsOn](LoggerState& state) {
        state.users.clear();
        for (const auto& [name, password, rights] : rows)
            state.users[name] = LoggerUser{password, rights, true};
        if (passwordsOn) {
            state.passwordsOn = 1;
            state.fullAccess = 0;
        }
    };
}

// The users the Password Management dialog holds, as UsersOf gives the logger's.
UserRows ListedUsers(const CUserSelectionDialog& dialog)
{
    UserRows rows;
    for (std::size_t i = 0; i < dialog.Users().Count(); ++i) {
        const CUserInfo& user = dialog.Users().At(i);
        rows.emplace_back(user.name, user.password, user.rights.low | (std::uint64_t{user.rights.high} << 32));
    }
    return rows;
}

std::vector<std::string> ListedNames(Dialog& dialog)
{
    std::vector<std::string> names;
    const auto& list = *dialog.GetControlAs<ListViewControl>(res::kIdcUserList);
    for (int row = 0; row < list.GetItemCount(); ++row)
        names.push_back(list.GetItemText(row, 0));
    return names;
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
        int command, const std::function<void(Dialog*)>& drive = [](Dialog*) {},
        std::source_location where = std::source_location::current())
    {
        ChooseWithDialogs(App(), Frame(), command, drive, where);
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

TEST_F(PasswordsRoadTest, AnEditFromAListAnotherProgramChangedIsRefusedAndTheListIsReadAgain)
{
    constexpr std::uint64_t kEveryRight = ~std::uint64_t{0};
    // One right besides the viewer's.
    constexpr std::uint64_t kWiderRights = kViewerRights | 0x100;
    const UserRows shipped{
        {"admin", "admin", kEveryRight}, {"viewer", "v1", kViewerRights}, {"Lukasz", "l1", kViewerRights}};
    const auto setUsers = HoldingUsers(shipped);
    ASSERT_NO_FATAL_FAILURE(StartLogger(true, false, LoggerState{}.firmwareVersion, setUsers));
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(SaveConnections());
    ASSERT_TRUE(Connect("admin", "admin"));
    ASSERT_TRUE(Shell().Connection().IsAuthenticated());
    OtherLink other(logger_->Port());
    ASSERT_EQ(other.LogIn("admin", "admin"), 0);
    // The network connection's question, once.
    Prompts().messageBoxAnswers = {kIdYes};

    const struct {
        const char* name;
        // What the other program does while this one's list is open.
        std::function<std::uint16_t()> meanwhile;
        bool refused;
    } cases[] = {
        {"another program deleted the user", [&] { return other.PassMan(kPassManDelete, 0, "viewer", "", 0); }, true},
        {"another program changed its rights",
            [&] { return other.PassMan(kPassManChange, 1, "viewer", "v1", kWiderRights); }, true},
        {"another program changed its password",
            [&] { return other.PassMan(kPassManChange, 1, "viewer", "v9", kViewerRights); }, true},
        {"the logger refused the read before the change",
            [&] {
                logger_->InjectFault({SimFault::Kind::ErrorReply, kRequestPassMan, 0, 0x0101, "Busy", 1});
                return std::uint16_t{0};
            },
            true},
        {"nobody changed the list", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logger_->ChangeState(setUsers);
        Prompts().messageBoxes.clear();
        UserRows before;
        std::vector<std::string> listedAfter;
        bool editing = false;
        bool typed = false;
        Choose(CLaunchView::kPasswordManagementCommand, [&](Dialog* top) {
            if (auto* properties = dynamic_cast<CUserProperties*>(top)) {
                if (!typed) {
                    typed = true;
                    Type(*properties, res::kIdcUserPassword, "new1");
                    Click(*properties, kIdOk);
                }
                return;
            }
            auto* list = dynamic_cast<CUserSelectionDialog*>(top);
            if (list == nullptr || list->GetMode() != CUserSelectionDialog::Mode::Idle)
                return;
            if (!editing) {
                if (list->Users().Count() != shipped.size())
                    return;
                editing = true;
                if (c.meanwhile) {
                    EXPECT_EQ(c.meanwhile(), 0);
                }
                before = UsersOf(Logger());
                EXPECT_TRUE(list->GetControlAs<ListViewControl>(res::kIdcUserList)->SetItemSelected(1));
                Click(*list, res::kIdcEditUser);
                return;
            }
            // The list read again comes after the edit's box; what the
            // list shows before that is not the end of the edit.
            std::vector<std::string> loggerNames;
            for (const auto& row : UsersOf(Logger()))
                loggerNames.push_back(std::get<0>(row));
            if (ListedNames(*list) != loggerNames)
                return;
            listedAfter = ListedNames(*list);
            Click(*list, kIdOk);
        });
        if (!typed) {
            ADD_FAILURE() << c.name << ": no user was edited";
            continue;
        }
        const UserRows after = UsersOf(Logger());
        std::vector<std::string> loggerNames;
        for (const auto& row : after)
            loggerNames.push_back(std::get<0>(row));
        // The list shows the logger's users, read again after a refusal.
        EXPECT_EQ(listedAfter, loggerNames);
        const bool told = std::ranges::any_of(Prompts().messageBoxes, [](const MessageBoxRequest& box) {
            return box.text == CUserProperties::kUsersChangedText && box.caption == "User Properties";
        });
        EXPECT_EQ(told, c.refused);
        if (c.refused) {
            EXPECT_EQ(after, before) << "the logger's users are as the other program left them";
        } else {
            UserRows changed = shipped;
            std::get<1>(changed[1]) = "new1";
            EXPECT_EQ(after, changed);
        }
    }
}

// The logger's answer to a change in User Properties arrives too short to
// read (the simulator cuts it): the box says the change may or may not
// have been made, closes, and the user list is read again, so that it
// shows what the logger holds.
TEST_F(PasswordsRoadTest, AChangeWhoseAnswerCannotBeReadIsToldAndTheListIsReadAgain)
{
    const UserRows shipped{{"admin", "admin", ~std::uint64_t{0}}, {"viewer", "v1", kViewerRights}};
    const auto setUsers = HoldingUsers(shipped);
    ASSERT_NO_FATAL_FAILURE(StartLogger(true, false, LoggerState{}.firmwareVersion, setUsers));
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(SaveConnections());
    ASSERT_TRUE(Connect("admin", "admin"));
    ASSERT_TRUE(Shell().Connection().IsAuthenticated());
    // The network connection's question, once.
    Prompts().messageBoxAnswers = {kIdYes};

    const struct {
        const char* name;
        const char* fault;  // applied to the user-management requests after the list was read
        bool add;           // Add User; else the viewer's password is edited
        std::string_view told;
        bool changed;  // the logger made the change
    } cases[] = {
        {"the answer to an added user", "cut:5/1:1", true, CUserProperties::kAnswerUnreadText, true},
        {"the answer to a changed password", "cut:5+1/1:1", false, CUserProperties::kAnswerUnreadText, true},
        {"an answer without data", "cut:5+1/1:0", false, CUserProperties::kAnswerUnreadText, true},
        {"the answer to the read before a change", "cut:5/1:1", false, CUserProperties::kCheckUnreadText, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logger_->ChangeState(setUsers);
        logger_->ClearFaults();
        Prompts().messageBoxes.clear();
        std::vector<std::string> listedAfter;
        bool acted = false;
        bool typed = false;
        Choose(CLaunchView::kPasswordManagementCommand, [&](Dialog* top) {
            if (auto* properties = dynamic_cast<CUserProperties*>(top)) {
                if (!typed) {
                    typed = true;
                    if (c.add)
                        Type(*properties, res::kIdcUserName, "extra");
                    Type(*properties, res::kIdcUserPassword, "new1");
                    Click(*properties, kIdOk);
                }
                return;
            }
            auto* list = dynamic_cast<CUserSelectionDialog*>(top);
            if (list == nullptr || list->GetMode() != CUserSelectionDialog::Mode::Idle)
                return;
            if (!acted) {
                if (list->Users().Count() != shipped.size())
                    return;
                acted = true;
                logger_->InjectFault(*ParseSimFault(c.fault));
                if (!c.add) {
                    EXPECT_TRUE(list->GetControlAs<ListViewControl>(res::kIdcUserList)->SetItemSelected(1));
                }
                Click(*list, c.add ? res::kIdcAddUser : res::kIdcEditUser);
                return;
            }
            // The list read again shows what the logger holds, which the
            // list held before only where nothing was sent.
            if (ListedUsers(*list) != UsersOf(Logger()))
                return;
            listedAfter = ListedNames(*list);
            Click(*list, kIdOk);
        });
        ASSERT_TRUE(typed) << "no user was changed";
        EXPECT_TRUE(std::ranges::any_of(Prompts().messageBoxes,
            [&](const MessageBoxRequest& box) { return box.text == c.told && box.caption == "User Properties"; }));
        UserRows expected = shipped;
        if (c.changed && !c.add)
            std::get<1>(expected[1]) = "new1";
        const UserRows after = UsersOf(Logger());
        std::vector<std::string> loggerNames;
        for (const auto& row : after)
            loggerNames.push_back(std::get<0>(row));
        // The list read again shows the logger's users.
        EXPECT_EQ(listedAfter, loggerNames);
        if (c.add) {
            EXPECT_EQ(loggerNames, (std::vector<std::string>{"admin", "viewer", "extra"}));
        } else {
            EXPECT_EQ(after, expected);
        }
    }
}

// Another program gave "dora" two rights that no row of User Properties
// shows (bits 30 and 40) besides "Corvane Access". An OK that changes
// nothing sends nothing; a change sends the rows' rights as the rows give
// them, rules included, with those two bits as the logger holds them.
TEST_F(PasswordsRoadTest, UserPropertiesKeepsTheRightsNoRowShowsAndSendsNothingUntouched)
{
    constexpr std::uint64_t kDoraRights = 0x10040010000;
    constexpr std::uint64_t kUnshown = 0x10040000000;
    constexpr std::size_t kSetTimeRow = 4;
    constexpr std::size_t kRemoteControlRow = 13;
    // "Corvane Access", "Set Date and Time" and the "Logger Enable/Stop" it fixes.
    constexpr std::uint64_t kTimeRows = 0x10000 | (1u << 26) | (1u << 20);
    ASSERT_NO_FATAL_FAILURE(StartLogger(true, false));
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(SaveConnections());
    ASSERT_TRUE(Connect("admin", "admin"));
    ASSERT_TRUE(Shell().Connection().IsAuthenticated());
    OtherLink other(logger_->Port());
    ASSERT_EQ(other.LogIn("admin", "admin"), 0);
    ASSERT_EQ(other.PassMan(kPassManAdd, 1, "dora", "d1", kDoraRights), 0);
    // The network connection's question, once.
    Prompts().messageBoxAnswers = {kIdYes};

    const struct {
        const char* name;
        std::vector<std::size_t> clicks;  // rows whose check image is clicked
        const char* password;             // typed, or nullptr
        bool sends;
        std::uint64_t rights;  // dora's rights afterwards
    } cases[] = {
        {"nothing touched", {}, nullptr, false, kDoraRights},
        {"a row clicked and clicked back", {kRemoteControlRow, kRemoteControlRow}, nullptr, false, kDoraRights},
        {"the password changed", {}, "d2", true, kDoraRights},
        {"a row checked", {kSetTimeRow}, nullptr, true, kTimeRows | kUnshown},
    };
    // Ticks of the dialog driver (50 ms) that the list may take to show
    // the edited user once User Properties has closed.
    constexpr int kRowWaitTicks = 200;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(other.PassMan(kPassManChange, 1, "dora", "d1", kDoraRights), 0);
        const std::tuple<std::string, std::string, std::uint64_t> edited{
            "dora", c.password != nullptr ? c.password : "d1", c.rights};
        std::size_t sentAtOpening = 0;
        bool editing = false;
        bool done = false;
        int rowTicks = 0;
        Choose(CLaunchView::kPasswordManagementCommand, [&](Dialog* top) {
            if (auto* properties = dynamic_cast<CUserProperties*>(top)) {
                if (done)
                    return;
                done = true;
                sentAtOpening = Sent(kRequestPassMan);
                auto& permissions = *properties->GetControlAs<ListViewControl>(res::kIdcPermissionList);
                for (const std::size_t row : c.clicks) {
                    EXPECT_TRUE(control_automation::ClickItemImage(permissions, static_cast<std::intptr_t>(row)));
                }
                if (c.password != nullptr)
                    Type(*properties, res::kIdcUserPassword, c.password);
                Click(*properties, kIdOk);
                return;
            }
            auto* list = dynamic_cast<CUserSelectionDialog*>(top);
            if (list == nullptr || list->GetMode() != CUserSelectionDialog::Mode::Idle || list->Users().Count() != 2)
                return;
            if (!editing) {
                editing = true;
                EXPECT_TRUE(list->GetControlAs<ListViewControl>(res::kIdcUserList)->SetItemSelected(1));
                Click(*list, res::kIdcEditUser);
            } else if (done) {
                // The list shows the edit once User Properties has returned
                // to it, which can come after the list is on top again: the
                // edited row, as the user would see it, is waited for.
                const UserRows rows = ListedUsers(*list);
                if ((rows.size() != 2 || rows[1] != edited) && ++rowTicks < kRowWaitTicks)
                    return;
                EXPECT_EQ(rows, UsersOf(Logger())) << "the list shows what the logger holds";
                Click(*list, kIdOk);
            }
        });
        ASSERT_TRUE(done) << "User Properties was not opened";
        if (c.sends) {
            EXPECT_EQ(Sent(kRequestPassMan), sentAtOpening + 2) << "the read before the change and the change";
        } else {
            EXPECT_EQ(Sent(kRequestPassMan), sentAtOpening) << "nothing was sent";
        }
        ASSERT_EQ(Logger().users.count("dora"), 1u);
        EXPECT_EQ(Logger().users.at("dora").rights, c.rights);
        EXPECT_EQ(Logger().users.at("dora").password, c.password != nullptr ? c.password : "d1");
    }
}

// Password Management's own answers arrive too short to read (the
// simulator cuts them) while the list is read, a user is deleted or
// passwords are disabled: each is told, the logger's state is read again
// once (after a disable its passwords' state first), and the dialog ends
// usable, or closed when passwords went off. A second unreadable answer
// is told and leaves every button working.
TEST_F(PasswordsRoadTest, AnUnreadableAnswerInPasswordManagementIsToldReadAgainAndLeavesWorkingButtons)
{
    using Dlg = CUserSelectionDialog;
    const UserRows held{{"admin", "admin", ~std::uint64_t{0}}, {"dora", "d1", 0x10040010000}};
    const auto setUsers = HoldingUsers(held, true);
    ASSERT_NO_FATAL_FAILURE(StartLogger(true, false, LoggerState{}.firmwareVersion, setUsers));
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(SaveConnections());
    OtherLink other(logger_->Port());
    ASSERT_EQ(other.LogIn("admin", "admin"), 0);

    enum class Act { None, DeleteDora, Disable };
    const std::vector<std::string> both{"admin", "dora"};
    const std::vector<std::string> admin{"admin"};
    const std::vector<std::string> none;
    const struct {
        const char* name;
        Act act;
        std::vector<const char*> faults;  // before opening for Act::None, else before the act
        bool otherSwitchesOn;             // the other program switches passwords on while the first box is open
        std::vector<std::string_view> told;
        bool closes;  // passwords went off: the dialog closes as the disable's answer closes it
        std::vector<std::string> listed;
        std::vector<std::string> loggerUsers;
        int passwordsOn;
    } cases[] = {
        {"a list answer cut short", Act::None, {"cut:5+1/1:1"}, false, {Dlg::kListUnreadText}, false, both, both, 1},
        {"a list answer without data", Act::None, {"cut:5+1/1:0"}, false, {Dlg::kListUnreadText}, false, both, both, 1},
        {"a user record cut short", Act::None, {"cut:5+1/1:20"}, false, {Dlg::kListUnreadText}, false, both, both, 1},
        {"a list answer cut, and again when read again", Act::None, {"cut:5+1/2:1"}, false,
            {Dlg::kListUnreadText, Dlg::kAgainUnreadText}, false, none, both, 1},
        {"a delete's answer cut short", Act::DeleteDora, {"cut:5/1:1"}, false, {Dlg::kDeleteUnreadText}, false, admin,
            admin, 1},
        {"a delete's answer cut, and the list read again cut", Act::DeleteDora, {"cut:5/2:1"}, false,
            {Dlg::kDeleteUnreadText, Dlg::kAgainUnreadText}, false, none, admin, 1},
        {"a disable's answer cut short", Act::Disable, {"cut:5/1:1"}, false, {Dlg::kDisableUnreadText}, true, both,
            both, 0},
        {"a disable's answer cut while another program switches passwords on", Act::Disable, {"cut:5/1:1"}, true,
            {Dlg::kDisableUnreadText}, false, both, both, 1},
        {"a disable's answer cut, and the passwords' state cut", Act::Disable, {"cut:5/1:1", "cut:17/1:1"}, false,
            {Dlg::kDisableUnreadText, Dlg::kAgainUnreadText}, false, both, both, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logger_->ClearFaults();
        logger_->ChangeState(setUsers);
        // A link whose passwords went off is made anew, with a login.
        const bool connect = !Shell().Connection().IsAuthenticated() || !Shell().Connection().IsRightsLoaded();
        if (connect) {
            ASSERT_TRUE(Connect("admin", "admin"));
            ASSERT_TRUE(Shell().Connection().IsAuthenticated());
        }
        Prompts().messageBoxes.clear();
        // The network connection's question, once for each connection,
        // then the act's confirmation.
        Prompts().messageBoxAnswers = connect ? std::deque<int>{kIdYes, kIdYes} : std::deque<int>{kIdYes};
        Prompts().whileMessageBoxOpen = [&] {
            if (c.otherSwitchesOn && Prompts().messageBoxes.back().text == Dlg::kDisableUnreadText) {
                EXPECT_EQ(other.PassMan(kPassManSwitch, 1, "", "", 0), 0);
            }
        };
        const auto inject = [&] {
            for (const char* fault : c.faults)
                logger_->InjectFault(*ParseSimFault(fault));
        };
        if (c.act == Act::None)
            inject();
        const auto toldNow = [&] {
            std::vector<std::string_view> told;
            for (const MessageBoxRequest& box : Prompts().messageBoxes) {
                if (box.caption == "Password Management")
                    told.push_back(box.text);
            }
            return told;
        };
        enum class Stage { Act, Settle, Add, Close, Closed };
        Stage stage = c.act == Act::None ? Stage::Settle : Stage::Act;
        std::vector<std::string> listed;
        bool buttonsWork = false;
        Choose(CLaunchView::kPasswordManagementCommand, [&](Dialog* top) {
            if (auto* properties = dynamic_cast<CUserProperties*>(top)) {
                // Add User opened User Properties: it works.
                if (stage == Stage::Add) {
                    stage = Stage::Close;
                    Click(*properties, kIdCancel);
                }
                return;
            }
            auto* list = dynamic_cast<CUserSelectionDialog*>(top);
            if (list == nullptr || list->GetMode() != Dlg::Mode::Idle)
                return;
            switch (stage) {
            case Stage::Act:
                if (list->Users().Count() != held.size())
                    return;
                stage = Stage::Settle;
                inject();
                if (c.act == Act::DeleteDora) {
                    EXPECT_TRUE(list->GetControlAs<ListViewControl>(res::kIdcUserList)->SetItemSelected(1));
                    Click(*list, res::kIdcDeleteUser);
                } else {
                    Click(*list, res::kIdcDisablePasswords);
                }
                return;
            case Stage::Settle: {
                if (toldNow().size() < c.told.size())
                    return;
                listed = ListedNames(*list);
                buttonsWork = true;
                for (const int id : {res::kIdcUserList, res::kIdcAddUser, res::kIdcEditUser, res::kIdcCopyUser,
                         res::kIdcDeleteUser, res::kIdcDisablePasswords, int{kIdOk}}) {
                    if (!list->GetControl(id)->IsEnabled()) {
                        ADD_FAILURE() << "control " << id << " is disabled";
                        buttonsWork = false;
                    }
                }
                stage = Stage::Add;
                Click(*list, res::kIdcAddUser);
                return;
            }
            case Stage::Add:
                ADD_FAILURE() << "Add User opened nothing";
                stage = Stage::Close;
                [[fallthrough]];
            case Stage::Close:
                stage = Stage::Closed;
                Click(*list, kIdOk);
                return;
            case Stage::Closed: return;
            }
        });
        Prompts().whileMessageBoxOpen = nullptr;
        EXPECT_EQ(toldNow(), c.told);
        if (c.closes) {
            EXPECT_EQ(stage, Stage::Settle) << "the dialog closed itself";
            EXPECT_FALSE(Shell().Connection().IsRightsLoaded());
        } else {
            EXPECT_EQ(stage, Stage::Closed);
            EXPECT_TRUE(buttonsWork);
            EXPECT_EQ(listed, c.listed);
        }
        std::vector<std::string> loggerNames;
        for (const auto& row : UsersOf(Logger()))
            loggerNames.push_back(std::get<0>(row));
        EXPECT_EQ(loggerNames, c.loggerUsers);
        EXPECT_EQ(Logger().passwordsOn, c.passwordsOn);
    }
}

// A delete whose answer and the list read after it were both cut leaves
// the list empty while the logger still has users, and another program
// switches passwords off meanwhile. Add User reads the list once more and
// places the new user after the logger's users, without taking it for the
// logger's first user: nothing switches passwords on and the dialog stays
// open. When the list still cannot be read, the add is refused with words.
TEST_F(PasswordsRoadTest, AnAddAfterAListThatCouldNotBeReadReadsItOnceMoreAndNeverSwitchesPasswordsOn)
{
    using Dlg = CUserSelectionDialog;
    const UserRows held{{"admin", "admin", ~std::uint64_t{0}}, {"dora", "d1", 0x10040010000}};
    const auto setUsers = HoldingUsers(held, true);
    ASSERT_NO_FATAL_FAILURE(StartLogger(true, false, LoggerState{}.firmwareVersion, setUsers));
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(SaveConnections());
    ASSERT_TRUE(Connect("admin", "admin"));
    OtherLink other(logger_->Port());
    ASSERT_EQ(other.LogIn("admin", "admin"), 0);
    // The network connection's question, once.
    Prompts().messageBoxAnswers = {kIdYes};

    const struct {
        const char* name;
        const char* readAgain;  // a fault on the list read before the add, or nullptr
        std::vector<std::string_view> told;
        bool propertiesOpen;
        std::vector<std::string> loggerUsers;
    } cases[] = {
        {"the list is read once more", nullptr, {Dlg::kDeleteUnreadText, Dlg::kAgainUnreadText}, true,
            {"admin", "erin"}},
        {"the list still cannot be read", "cut:5/1:1",
            {Dlg::kDeleteUnreadText, Dlg::kAgainUnreadText, Dlg::kAddUnreadText}, false, {"admin"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logger_->ClearFaults();
        logger_->ChangeState(setUsers);
        Prompts().messageBoxes.clear();
        // The delete's confirmation.
        Prompts().messageBoxAnswers.push_back(kIdYes);
        const auto told = [&] {
            std::vector<std::string_view> texts;
            for (const MessageBoxRequest& box : Prompts().messageBoxes) {
                if (box.caption == "Password Management")
                    texts.push_back(box.text);
            }
            return texts;
        };
        enum class Stage { Delete, Add, Added, Closed };
        Stage stage = Stage::Delete;
        bool propertiesOpened = false;
        std::vector<std::string> listed;
        Choose(CLaunchView::kPasswordManagementCommand, [&](Dialog* top) {
            if (auto* properties = dynamic_cast<CUserProperties*>(top)) {
                if (!propertiesOpened) {
                    propertiesOpened = true;
                    Type(*properties, res::kIdcUserName, "erin");
                    Type(*properties, res::kIdcUserPassword, "e1");
                    Click(*properties, kIdOk);
                }
                return;
            }
            auto* list = dynamic_cast<Dlg*>(top);
            if (list == nullptr || list->GetMode() != Dlg::Mode::Idle)
                return;
            switch (stage) {
            case Stage::Delete:
                if (list->Users().Count() != held.size())
                    return;
                stage = Stage::Add;
                logger_->InjectFault(*ParseSimFault("cut:5/2:1"));
                EXPECT_TRUE(list->GetControlAs<ListViewControl>(res::kIdcUserList)->SetItemSelected(1));
                Click(*list, res::kIdcDeleteUser);
                return;
            case Stage::Add:
                if (told().size() < 2)
                    return;
                EXPECT_TRUE(ListedNames(*list).empty());
                EXPECT_TRUE(list->GetControl(res::kIdcAddUser)->IsEnabled());
                EXPECT_EQ(other.PassMan(kPassManSwitch, 0, "", "", 0), 0);
                if (c.readAgain != nullptr)
                    logger_->InjectFault(*ParseSimFault(c.readAgain));
                stage = Stage::Added;
                Click(*list, res::kIdcAddUser);
                return;
            case Stage::Added:
                // What the user sees once the add has run its course: the
                // new user listed, or the refusal.
                if (c.propertiesOpen ? ListedNames(*list) != c.loggerUsers : told().size() < c.told.size())
                    return;
                listed = ListedNames(*list);
                stage = Stage::Closed;
                Click(*list, kIdOk);
                return;
            case Stage::Closed: return;
            }
        });
        EXPECT_EQ(stage, Stage::Closed) << "Password Management stays open until the user closes it";
        EXPECT_EQ(told(), c.told);
        EXPECT_EQ(propertiesOpened, c.propertiesOpen);
        EXPECT_EQ(listed, c.propertiesOpen ? c.loggerUsers : std::vector<std::string>{});
        std::vector<std::string> loggerNames;
        for (const auto& row : UsersOf(Logger()))
            loggerNames.push_back(std::get<0>(row));
        EXPECT_EQ(loggerNames, c.loggerUsers) << "the new user goes after the logger's users";
        EXPECT_EQ(Logger().passwordsOn, 0) << "the other program's switch is kept";
    }
}

}  // namespace
}  // namespace passwords_road_test
}  // namespace corvane::test
