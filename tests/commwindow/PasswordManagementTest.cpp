/*
 * Drives the Communication Window's password commands end to end against a simulated logger that
 * listens on the local host. Each test seeds the logger's user table and password switch in its
 * own state folder through StartLogger, and sets the shared connection state directly or through a
 * real login. It then queues a script of dialog steps on a ModalDriver and routes a window
 * command. The driver runs those steps one tick at a time inside whatever modal loops the command
 * opens. RunCommand expects every queued step to have run by the time the command returns, and the
 * test then checks the recorded message boxes and the logger's saved state.
 */
#include "EditorTestSupport.h"
#include "LaunchTestServices.h"
#include "TestOutput.h"

#include "commwindow/CConnectDialog.h"
#include "commwindow/CLaunchDoc.h"
#include "commwindow/CLaunchView.h"
#include "commwindow/CUserLoginDialog.h"
#include "halvix/HalvixLib.h"
#include "halvix/HalvixLibrary.h"
#include "halvix/HalvixMessages.h"
#include "halvix/MessagePoster.h"
#include "halvix/protocol/RequestTypes.h"
#include "logger/CChangePasswordDialog.h"
#include "logger/CUserProperties.h"
#include "logger/CUserSelectionDialog.h"
#include "loggersim/LoggerStateFile.h"
#include "loggersim/SimulatedLogger.h"
#include "platform/ButtonControl.h"
#include "platform/ControlAutomation.h"
#include "platform/EditControl.h"
#include "platform/ListViewControl.h"
#include "res/LoggerUserIds.h"
#include "res/Pictures.h"
#include "res/ResourceIds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace corvane::test {
namespace password_management_test {
namespace {

// Firmware value that StateBlock writes into the block given to CheckCommLibVersion.
constexpr std::uint32_t kMatchingFirmware = 0x01010000;
// All 64 bits set, so both the low and the high rights words in LoggedIn become 0xFFFFFFFF.
constexpr std::uint64_t kEveryRight = ~std::uint64_t{0};
constexpr std::uint64_t kViewer = 0x12000;  // program access and status
// Upper bound, in milliseconds, for every polling loop below; ModalDriver also derives its tick
// limit from it.
constexpr std::uint32_t kWaitLimitMs = 15000;

// Builds a zeroed state block of the size the view expects, with kMatchingFirmware stored least
// significant byte first at offsets 44 to 47; for 0x01010000 those bytes are 00, 00, 01, 01.
std::vector<std::uint8_t> StateBlock()
{
    std::vector<std::uint8_t> block(CLaunchView::kStateBlockSize);
    for (std::size_t i = 0; i < 4; ++i)
        block[44 + i] = static_cast<std::uint8_t>(kMatchingFirmware >> (8 * i));
    return block;
}

// Runs steps from inside whatever modal loop runs now, one per tick: a step
// that returns false is tried again on a later tick. A step may open a
// modal dialog; the steps after it then run inside that dialog's loop.
class ModalDriver final : public Window {
public:
    using Step = std::function<bool()>;

    // Steps run in the order they are queued; nothing runs until Start posts the first tick.
    void Then(Step step) { steps_.push_back(std::move(step)); }
    // Posting rather than running directly lets the first step run from the next message loop that
    // pumps, which is the command's modal loop when RunCommand calls this just before routing the
    // command.
    void Start() { PostMessage(kUserMessage); }
    bool Finished() const { return steps_.empty(); }

    // Each user message is one tick, and every tick posts the next one while steps remain, so the
    // script keeps running in whichever loop is current.
    std::intptr_t OnMessage(Message& message) override
    {
        if (message.id != kUserMessage || steps_.empty())
            return 0;
        Step step = std::move(steps_.front());
        steps_.pop_front();
        // The next tick is posted before the step runs, so if the step opens a modal dialog, that
        // dialog's own loop picks the tick up and the later steps run inside it.
        PostMessage(kUserMessage);
        // The short sleep paces retries, so a step that waits on a logger reply does not spin the
        // message loop flat out.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // With 2 ms per tick the limit of 7500 ticks spans at least 15 s without a successful
        // step. ticks_ is not reset here, so each later tick closes one more dialog until none
        // remain open.
        if (++ticks_ > kWaitLimitMs / 2) {
            // A step that never comes true: end whatever is open.
            if (Dialog* open = control_automation::OpenModalDialog())
                open->EndDialog(kIdAbort);
            // Only once every modal dialog is closed can the failure be reported and the script
            // dropped; until then the step goes back to the front so the next tick closes the next
            // dialog out.
            if (control_automation::OpenModalDialog() == nullptr) {
                ADD_FAILURE() << "step " << done_ << " of the script never came true";
                steps_.clear();
            } else {
                steps_.push_front(std::move(step));
            }
            return 0;
        }
        // A step that succeeds restarts the time-out count; one that fails goes back to the front,
        // so later steps never run before it.
        if (step()) {
            ticks_ = 0;
            ++done_;
        } else
            steps_.push_front(std::move(step));
        return 0;
    }

private:
    // Steps still waiting; empty means Finished.
    std::deque<Step> steps_;
    // Ticks since the last successful step, or since construction.
    std::uint32_t ticks_ = 0;
    // Number of steps that have succeeded, used to name the stuck step in the failure message.
    int done_ = 0;
};

// Null both when no modal dialog is open and when the open one is not a T, which lets steps poll
// until the expected dialog appears.
template <class T> T* Open() { return dynamic_cast<T*>(control_automation::OpenModalDialog()); }

void Type(Dialog& dialog, int id, std::string_view text) { dialog.GetControlAs<EditControl>(id)->SetText(text); }
void ClickButton(Dialog& dialog, int id) { dialog.GetControlAs<ButtonControl>(id)->Click(); }
ListViewControl& List(Dialog& dialog, int id) { return *dialog.GetControlAs<ListViewControl>(id); }

// Texts of the first column of the user list, top row first.
std::vector<std::string> Rows(Dialog& dialog)
{
    std::vector<std::string> rows;
    ListViewControl& list = List(dialog, res::kIdcUserList);
    for (int row = 0; row < list.GetItemCount(); ++row)
        rows.push_back(list.GetItemText(row, 0));
    return rows;
}

// Names in the iteration order of the logger state's user container.
std::vector<std::string> Names(const LoggerState& state)
{
    std::vector<std::string> names;
    for (const auto& [name, user] : state.users)
        names.push_back(name);
    return names;
}

// The Communication Window connected to an in-process simulated logger
// over TCP, running the password commands.
class PasswordManagement : public EditorTest {
protected:
    // The document and the view are both built over the same services, so the connection and
    // status that tests change here are the ones the window reads.
    PasswordManagement() : EditorTest(true)
    {
        res::RegisterPictures(App().Bitmaps());
        makeDocument = [this] { return std::make_unique<CLaunchDoc>(services); };
        makeView
            = [this](EditorEnvironment& environment) { return std::make_unique<CLaunchView>(environment, services); };
    }

    // The link is dropped first. The installation goes before the library because it was built
    // over a reference to it, and the simulator stops last, after nothing can still talk to it.
    ~PasswordManagement() override
    {
        CxLoggerConnect(0);
        installation_.reset();
        library_.reset();
        if (sim_)
            sim_->Stop();
    }

    // The cast holds because makeView always builds a CLaunchView.
    CLaunchView& Launch() { return static_cast<CLaunchView&>(View()); }
    CConnectionDetails& Connection() { return services.connection; }

    // Starts the logger with users (in this order), connects the window
    // and the link; the connection state is the caller's to set.
    void StartLogger(const std::vector<std::pair<std::string, LoggerUser>>& users, bool passwordsOn)
    {
        // Each test gets its own folder, named after the test and emptied first, so a logger state
        // left by an earlier run cannot leak in.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = OutputFolder() / "password-management" / info->name();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        // The fresh state's users are replaced by exactly the given ones; full access is reported
        // only when the table is empty.
        LoggerState state = LoggerState::Fresh();
        state.users.clear();
        for (const auto& [name, user] : users)
            state.users[name] = user;
        state.passwordsOn = passwordsOn ? 1 : 0;
        state.fullAccess = users.empty() ? 1 : 0;
        // SaveLoggerState is expected to give a false result when the save succeeds.
        ASSERT_FALSE(SaveLoggerState(folder_, state));
        SimulatorOptions options;
        options.stateFolder = folder_;
        sim_ = std::make_unique<SimulatedLogger>(options);
        ASSERT_TRUE(sim_->Start()) << sim_->StartError();

        // The window takes the connection first, while the library has no
        // link, so that its hardware query ends at once.
        library_ = std::make_unique<HalvixLibrary>(MakeApplicationPoster(App()));
        installation_ = std::make_unique<HalvixInstallation>(*library_);
        Launch().SetCommType(CLaunchView::kEthernet);
        // The state block carries kMatchingFirmware, so the version check passes; ProcessPending
        // then handles what that check posted before the connection name is set.
        Launch().CheckCommLibVersion(StateBlock());
        App().ProcessPending();
        Connection().SetConnectionName("Sim");
        ASSERT_TRUE(Launch().IsConnected());
        LinkUp();
    }

    void LinkUp()
    {
        // Retries are set to zero, so a request the simulator does not answer times out instead of
        // being sent again.
        ASSERT_EQ(CxInitHalvixLib(), kCxOk);
        ASSERT_EQ(CxSetMaxRetries(0), kCxOk);
        ASSERT_EQ(CxSetRetryTime(1000), kCxOk);
        // Points the library at the simulator's own port on the local host, then selects the
        // network type and opens the link.
        ASSERT_EQ(CxSetNetworkServer("127.0.0.1", sim_->Port()), kCxOk);
        ASSERT_EQ(CxSetCommunicationType(kCommTypeNetwork), kCxOk);
        ASSERT_EQ(CxLoggerConnect(1), kCxOk) << library_->LastLinkError();
    }

    // A user logged in over the given link kind, with the rights given.
    // A logger with passwords on guards its rights per link, so the user
    // logs in on the link first, through the login dialog.
    void LoggedIn(std::string_view name, std::uint64_t rights, ConnectionKind kind = ConnectionKind::Usb)
    {
        const LoggerState logger = sim_->State();
        // A real login is made only when passwords are on and the logger does not report full
        // access; otherwise only the connection fields below are set. The password comes from the
        // simulator's table, so name must be one of its users.
        if (logger.passwordsOn != 0 && logger.fullAccess == 0) {
            CUserLoginDialog login(Connection(), services.status);
            ASSERT_TRUE(login.Create());
            Type(login, res::kIdcLoginUserName, name);
            Type(login, res::kIdcLoginPassword, logger.users.find(name)->second.password);
            const std::size_t boxes = Prompts().messageBoxes.size();
            ClickButton(login, kIdOk);
            // Waits up to 5000 ms, in 5 ms steps, for the box that the login's reply raises.
            for (int waited = 0; Prompts().messageBoxes.size() == boxes && waited < 5000; waited += 5)
                App().WaitMilliseconds(5);
            ASSERT_TRUE(Connection().IsAuthenticated()) << "the login on the link";
            // Drops the login's own boxes, so tests that compare the box list see only the boxes
            // of their commands.
            Prompts().messageBoxes.resize(boxes);
        }
        Connection().SetConnectionKind(kind);
        Connection().SetFullAccessFlag(false);
        Connection().SetRightsLoaded(true);
        Connection().SetAuthenticated(true);
        Connection().SetLoginUserName(name);
        // The 64-bit rights are split into two 32-bit words: kViewer 0x12000 gives a low word of
        // 0x12000 and a high word of 0.
        Connection().SetRightsLow(static_cast<std::uint32_t>(rights));
        Connection().SetRightsHigh(static_cast<std::uint32_t>(rights >> 32));
    }

    // Runs a command of the window with the script running inside it.
    void RunCommand(int command)
    {
        // The driver must be started before the command, because RouteCommand returns only after
        // the modal loops the script runs in have ended.
        driver_.Start();
        EXPECT_TRUE(View().RouteCommand(command));
        EXPECT_TRUE(driver_.Finished()) << "the command ended before its script";
        EXPECT_EQ(control_automation::OpenModalDialog(), nullptr);
    }

    // Only exact matches count; a box whose text merely starts with text does not.
    bool HasBox(std::string_view text)
    {
        for (const MessageBoxRequest& box : Prompts().messageBoxes)
            if (box.text == text)
                return true;
        return false;
    }
    std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& box : Prompts().messageBoxes)
            texts.push_back(box.text);
        return texts;
    }
    // Counts every request of the password-management type that the simulator has received so far,
    // across all dialogs.
    std::size_t PassManRequests() const
    {
        std::size_t count = 0;
        for (std::uint16_t type : sim_->RequestTypes())
            count += type == kRequestPassMan ? 1 : 0;
        return count;
    }

    // The selection dialog once its listing has ended with count users.
    void OnSelection(std::size_t count, std::function<void(CUserSelectionDialog&)> action)
    {
        // The step is retried until the selection dialog is open, idle and listing exactly count
        // users, so the action never runs on a list still being read or changed.
        driver_.Then([count, action] {
            CUserSelectionDialog* dialog = Open<CUserSelectionDialog>();
            if (dialog == nullptr || dialog->GetMode() != CUserSelectionDialog::Mode::Idle
                || dialog->Users().Count() != count)
                return false;
            action(*dialog);
            return true;
        });
    }
    template <class T> void OnDialog(std::function<void(T&)> action)
    {
        // Retried until a modal dialog of type T is open; the action then runs once on it.
        driver_.Then([action] {
            T* dialog = Open<T>();
            if (dialog == nullptr)
                return false;
            action(*dialog);
            return true;
        });
    }
    // Holds the script back until a reply has raised the box, so the following steps act on the
    // dialog only after the logger has answered.
    void WaitForBox(std::string text)
    {
        driver_.Then([this, text] { return HasBox(text); });
    }

    // Logs in on the simulated logger through the login dialog.
    std::string LogIn(std::string_view name, std::string_view password)
    {
        // Clears all boxes first, so the first box that appears is the login's reply.
        Prompts().messageBoxes.clear();
        CUserLoginDialog login(Connection(), services.status);
        EXPECT_TRUE(login.Create());
        Type(login, res::kIdcLoginUserName, name);
        Type(login, res::kIdcLoginPassword, password);
        ClickButton(login, kIdOk);
        // The reply is asynchronous, so this pumps the application until a box appears or
        // kWaitLimitMs has passed. The result is the last box's text, or an empty string when none
        // came.
        for (std::uint32_t waited = 0; Prompts().messageBoxes.empty() && waited < kWaitLimitMs; waited += 5)
            App().WaitMilliseconds(5);
        return Prompts().messageBoxes.empty() ? std::string() : Prompts().messageBoxes.back().text;
    }

    // Per-test state folder that the simulator loads and saves the logger state in.
    std::filesystem::path folder_;
    // Shared by the document, the view and the dialogs the tests create themselves.
    LaunchTestServices services;
    std::unique_ptr<SimulatedLogger> sim_;
    std::unique_ptr<HalvixLibrary> library_;
    std::unique_ptr<HalvixInstallation> installation_;
    ModalDriver driver_;
};

// A logger with no users starts with full access, and passwords off.
TEST_F(PasswordManagement, ALoggerWithoutUsersGetsItsTableAndTheFirstUserLogsInAfterTheReconnect)
{
    StartLogger({}, false);
    Connection().SetConnectionKind(ConnectionKind::Ethernet);
    Connection().SetFullAccessFlag(true);
    Connection().SetRightsLoaded(false);
    // The single Yes answers the first, Yes/No, box of the command.
    Prompts().messageBoxAnswers = {kIdYes};
    OnSelection(0, [this](CUserSelectionDialog& dialog) {
        EXPECT_TRUE(Connection().GetFullAccessFlag());
        EXPECT_FALSE(dialog.GetControl(res::kIdcDisablePasswords)->IsEnabled());
        EXPECT_TRUE(dialog.SaveImage(OutputFile("password-management-empty.png").string()));
        ClickButton(dialog, res::kIdcAddUser);
    });
    OnDialog<CUserProperties>([](CUserProperties& properties) {
        // The first user holds every right, none of which can be taken away.
        for (std::size_t row = 0; row < PermissionRows::kRowCount; ++row)
            EXPECT_EQ(List(properties, res::kIdcPermissionList).GetItemState(static_cast<int>(row)), 3) << row;
        EXPECT_TRUE(properties.SaveImage(OutputFile("user-properties-first-user.png").string()));
        Type(properties, res::kIdcUserName, "chief");
        Type(properties, res::kIdcUserPassword, "pw1");
        ClickButton(properties, kIdOk);
    });
    // Cancelling the reconnect prompt leaves the window disconnected, which the checks below rely
    // on.
    OnDialog<CConnectDialog>([](CConnectDialog& connect) { connect.EndDialog(kIdCancel); });
    RunCommand(CLaunchView::kPasswordManagementCommand);

    ASSERT_GE(Prompts().messageBoxes.size(), 3u);
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Password management");
    EXPECT_EQ(Prompts().messageBoxes[0].buttons, MessageBoxButtons::YesNo);
    EXPECT_EQ(Prompts().messageBoxes[1].caption, "Password Management");
    EXPECT_EQ(
        Prompts().messageBoxes[1].text.substr(0, 60), "A password management table will be created in the connected");
    EXPECT_EQ(Prompts().messageBoxes[2].text, "Re-connect to the logger to enable Password Management.");
    EXPECT_TRUE(services.passwordWarningAccepted);

    // Operation 1 for index 0, then passwords on.
    const LoggerState state = sim_->State();
    ASSERT_EQ(Names(state), std::vector<std::string>{"chief"});
    // Adding the first user gives it the rights word 0xBFFFA038.
    EXPECT_EQ(state.users.at("chief").rights, 0xBFFFA038ull);
    EXPECT_EQ(state.passwordsOn, 1);
    EXPECT_FALSE(Launch().IsConnected());
    EXPECT_FALSE(Connection().IsConnected());

    // The login that the reconnect leads to: the logger checks the digest.
    Launch().CheckCommLibVersion(StateBlock());
    App().ProcessPending();
    LinkUp();
    // The rights are marked loaded so that LogIn goes through the login dialog on the new link.
    Connection().SetRightsLoaded(true);
    // The wrong password is refused first, then the right one is accepted.
    EXPECT_EQ(LogIn("chief", "wrong"), "Unable to authenticate user\n\nLogin Unsuccessful");
    EXPECT_EQ(LogIn("chief", "pw1"), "Successfully Logged In");

    // The warning is asked once a run: the list now opens at once.
    Prompts().messageBoxes.clear();
    // One user now, and passwords are on, so disabling them is offered.
    OnSelection(1, [](CUserSelectionDialog& dialog) {
        EXPECT_EQ(Rows(dialog), std::vector<std::string>{"chief"});
        EXPECT_TRUE(dialog.GetControl(res::kIdcDisablePasswords)->IsEnabled());
        ClickButton(dialog, kIdOk);
    });
    RunCommand(CLaunchView::kPasswordManagementCommand);
    EXPECT_TRUE(Prompts().messageBoxes.empty());
}

// A logger that reports full access although it has users: adding one
// does not switch passwords on, so no reconnect is offered, "Disable
// Passwords..." stays off, and the next Password Management offers to
// enable them.
TEST_F(PasswordManagement, ALoggerWithUsersButFullAccessIsOfferedToEnablePasswordsNotAReconnect)
{
    // One user, yet StartLogger sets full access to 0 whenever there are users; the connection
    // below claims full access instead.
    StartLogger({{"admin", {"admin", kEveryRight, true}}}, false);
    Connection().SetConnectionKind(ConnectionKind::Usb);
    Connection().SetFullAccessFlag(true);
    Connection().SetRightsLoaded(false);
    OnSelection(1, [](CUserSelectionDialog& dialog) {
        EXPECT_FALSE(dialog.GetControl(res::kIdcDisablePasswords)->IsEnabled());
        ClickButton(dialog, res::kIdcAddUser);
    });
    OnDialog<CUserProperties>([](CUserProperties& properties) {
        Type(properties, res::kIdcUserName, "amy");
        Type(properties, res::kIdcUserPassword, "a1");
        ClickButton(properties, kIdOk);
    });
    OnSelection(2, [](CUserSelectionDialog& dialog) {
        EXPECT_FALSE(dialog.GetControl(res::kIdcDisablePasswords)->IsEnabled());
        ClickButton(dialog, kIdOk);
    });
    RunCommand(CLaunchView::kPasswordManagementCommand);
    EXPECT_FALSE(HasBox("Re-connect to the logger to enable Password Management."));
    EXPECT_TRUE(Launch().IsConnected());
    EXPECT_EQ(sim_->State().passwordsOn, 0);
    // The add cleared the connection's full-access flag, although the logger's passwords stayed
    // off.
    EXPECT_FALSE(Connection().GetFullAccessFlag());

    Prompts().messageBoxes.clear();
    // Answering No to the enable prompt ends the command after its single box.
    Prompts().messageBoxAnswers = {kIdNo};
    RunCommand(CLaunchView::kPasswordManagementCommand);
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Enable Passwords");
}

// An add at index 0 may come from a list that could not be read: User
// Properties switches passwords on only when told that the logger had no
// user.
TEST_F(PasswordManagement, AnAddSwitchesPasswordsOnOnlyWhenToldItIsTheLoggersFirstUser)
{
    StartLogger({{"admin", {"admin", kEveryRight, true}}}, false);
    Connection().SetConnectionKind(ConnectionKind::Usb);
    for (const bool first : {false, true}) {
        SCOPED_TRACE(first ? "told it is the first user" : "not told");
        // Each pass builds its own Add dialog at index 0; only the SetFirstUser flag differs,
        // together with the user name so that both adds succeed.
        CUserProperties properties(Connection(), services.status, CUserProperties::Mode::Add, 0, {}, nullptr);
        properties.SetForcedAdministrator(true);
        properties.SetFirstUser(first);
        ASSERT_TRUE(properties.Create());
        Type(properties, res::kIdcUserName, first ? "first" : "zero");
        Type(properties, res::kIdcUserPassword, "p1");
        ClickButton(properties, kIdOk);
        // The add is asynchronous: the dialog closes only once the logger has answered.
        for (std::uint32_t waited = 0; properties.IsOpen() && waited < kWaitLimitMs; waited += 5)
            App().WaitMilliseconds(5);
        EXPECT_FALSE(properties.IsOpen());
        EXPECT_EQ(properties.Result(), CUserProperties::kResultAdded);
        EXPECT_EQ(properties.PasswordsSwitchedOn(), first);
        EXPECT_EQ(sim_->State().passwordsOn, first ? 1 : 0);
    }
}

TEST_F(PasswordManagement, UsersAreListedAddedCopiedEditedAndDeletedWithinTheRules)
{
    // Passwords on with two users, so LoggedIn makes a real login before setting admin's rights.
    StartLogger({{"admin", {"admin", kEveryRight, true}}, {"amy", {"a1", kViewer, true}}}, true);
    LoggedIn("admin", kEveryRight);
    std::size_t requestsBeforeUnchangedEdit = 0;

    OnSelection(2, [](CUserSelectionDialog& dialog) {
        EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"admin", "amy"}));
        EXPECT_TRUE(dialog.SaveImage(OutputFile("password-management-users.png").string()));
        ClickButton(dialog, res::kIdcAddUser);
    });
    OnDialog<CUserProperties>([](CUserProperties& properties) {
        // A new user starts with the program access row in state 2.
        EXPECT_EQ(List(properties, res::kIdcPermissionList).GetItemState(PermissionRows::kProgramAccessRow), 2);
        Type(properties, res::kIdcUserName, "bob");
        Type(properties, res::kIdcUserPassword, "b1");
        ClickButton(properties, kIdOk);
    });
    // A second "bob": the logger refuses, the dialog stays open.
    OnSelection(3, [](CUserSelectionDialog& dialog) { ClickButton(dialog, res::kIdcAddUser); });
    OnDialog<CUserProperties>([](CUserProperties& properties) {
        Type(properties, res::kIdcUserName, "bob");
        Type(properties, res::kIdcUserPassword, "x");
        ClickButton(properties, kIdOk);
    });
    WaitForBox("Unable to add user.\n\nThere is already a user of that name");
    OnDialog<CUserProperties>([](CUserProperties& properties) {
        EXPECT_TRUE(properties.IsOpen());
        properties.EndDialog(kIdCancel);
    });
    // Copy bob as carl: bob's rights, an empty name and password.
    OnSelection(3, [](CUserSelectionDialog& dialog) {
        List(dialog, res::kIdcUserList).SetItemSelected(2);
        ClickButton(dialog, res::kIdcCopyUser);
    });
    OnDialog<CUserProperties>([](CUserProperties& properties) {
        EXPECT_EQ(properties.GetControl(res::kIdcUserName)->GetText(), "");
        Type(properties, res::kIdcUserName, "carl");
        Type(properties, res::kIdcUserPassword, "c1");
        ClickButton(properties, kIdOk);
    });
    // Editing without a change sends nothing.
    OnSelection(4, [&](CUserSelectionDialog& dialog) {
        // The copy carried bob's rights word 0x10000 over to carl, who sits in row 3.
        EXPECT_EQ(sim_->State().users.at("carl").rights, 0x10000u);
        // Taken while the list is idle, so every request made up to now is counted before the
        // unchanged edit.
        requestsBeforeUnchangedEdit = PassManRequests();
        List(dialog, res::kIdcUserList).SetItemSelected(3);
        ClickButton(dialog, res::kIdcEditUser);
    });
    OnDialog<CUserProperties>([this](CUserProperties& properties) {
        // Help is recorded in Prompts rather than shown, so the dialog stays open for the OK
        // below.
        ClickButton(properties, kIdHelp);
        EXPECT_EQ(Prompts().helpIds, std::vector<std::uint32_t>{131549});
        // OK with nothing changed closes the dialog with the cancel code, and the next step checks
        // that no request was sent.
        ClickButton(properties, kIdOk);
        EXPECT_FALSE(properties.IsOpen());
        EXPECT_EQ(properties.EndCode(), kIdCancel);
    });
    OnSelection(4, [&](CUserSelectionDialog& dialog) {
        EXPECT_EQ(PassManRequests(), requestsBeforeUnchangedEdit);
        List(dialog, res::kIdcUserList).SetItemSelected(3);
        ClickButton(dialog, res::kIdcEditUser);
    });
    // "Net Program Upload" fixes "Memory Clear" and "Logger Enable/Stop".
    OnDialog<CUserProperties>([](CUserProperties& properties) {
        ListViewControl& permissions = List(properties, res::kIdcPermissionList);
        // Row 6 is the one the comment above names; clicking its image sets it to state 2 and puts
        // rows 9 and 10 in state 3.
        EXPECT_TRUE(control_automation::ClickItemImage(permissions, 6));
        EXPECT_EQ(permissions.GetItemState(6), 2);
        EXPECT_EQ(permissions.GetItemState(9), 3);
        EXPECT_EQ(permissions.GetItemState(10), 3);
        EXPECT_TRUE(control_automation::ClickItemImage(permissions, 9));
        EXPECT_EQ(permissions.GetItemState(9), 3) << "a fixed row does not change";
        EXPECT_TRUE(properties.SaveImage(OutputFile("user-properties-fixed-rows.png").string()));
        ClickButton(properties, kIdOk);
    });
    // Without "Password Management" users cannot change their own permissions.
    OnSelection(4, [this](CUserSelectionDialog& dialog) {
        // After that edit carl's rights word is 0x1310000.
        EXPECT_EQ(sim_->State().users.at("carl").rights, 0x1310000u);
        // Pretending carl is logged in makes carl the user being edited for himself, and he lacks
        // the right named in the comment above.
        Connection().SetLoginUserName("carl");
        List(dialog, res::kIdcUserList).SetItemSelected(3);
        ClickButton(dialog, res::kIdcEditUser);
    });
    OnDialog<CUserProperties>([this](CUserProperties& properties) {
        ListViewControl& permissions = List(properties, res::kIdcPermissionList);
        EXPECT_TRUE(control_automation::ClickItemImage(permissions, 2));
        EXPECT_EQ(permissions.GetItemState(2), 1);
        EXPECT_EQ(Prompts().messageBoxes.back().text, "Users cannot modify their own permissions");
        // The refusal's box is removed, so it does not appear in the final box list.
        Prompts().messageBoxes.pop_back();
        Connection().SetLoginUserName("admin");
        properties.EndDialog(kIdCancel);
    });
    // The logged-in user and the last administrator cannot be deleted.
    OnSelection(4, [this](CUserSelectionDialog& dialog) {
        // Row 0 is admin, the logged-in user, so the first delete is refused.
        List(dialog, res::kIdcUserList).SetItemSelected(0);
        ClickButton(dialog, res::kIdcDeleteUser);
        // With amy as the logged-in user, admin is no longer the logged-in user but is still the
        // last administrator, which gives the second refusal.
        Connection().SetLoginUserName("amy");
        ClickButton(dialog, res::kIdcDeleteUser);
        Connection().SetLoginUserName("admin");
        // Back as admin, the Yes answers the confirmation for carl in row 3, which is the last box
        // in the expected list.
        Prompts().messageBoxAnswers = {kIdYes};
        List(dialog, res::kIdcUserList).SetItemSelected(3);
        ClickButton(dialog, res::kIdcDeleteUser);
    });
    OnSelection(3, [](CUserSelectionDialog& dialog) {
        EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"admin", "amy", "bob"}));
        ClickButton(dialog, kIdOk);
    });
    RunCommand(CLaunchView::kPasswordManagementCommand);

    const LoggerState state = sim_->State();
    EXPECT_EQ(Names(state), (std::vector<std::string>{"admin", "amy", "bob"}));
    EXPECT_EQ(state.users.at("bob").password, "b1");
    EXPECT_EQ(state.users.at("bob").rights, 0x10000u);
    EXPECT_EQ(BoxTexts(),
        (std::vector<std::string>{
            "Unable to add user.\n\nThere is already a user of that name",
            "Deleting the currently logged in user is\nnot permitted while other users are\ndefined.\n\nOperation "
            "Aborted...",
            "Deleting the last remaining administrator is\nnot permitted while other users are\ndefined.\n\n"
            "Operation Aborted...",
            "Are you sure you want to permanently delete\nuser 'carl' ?",
        }));
}

TEST_F(PasswordManagement, With101UsersAddIsRefusedAndCopyLeavesItToTheLogger)
{
    // admin plus user1 to user100 makes 101 users, the count at which adding is refused.
    std::vector<std::pair<std::string, LoggerUser>> users{{"admin", {"admin", kEveryRight, true}}};
    for (int i = 1; i < 101; ++i)
        users.push_back({"user" + std::to_string(i), {"p", kViewer, true}});
    StartLogger(users, true);
    LoggedIn("admin", kEveryRight);
    OnSelection(101, [](CUserSelectionDialog& dialog) {
        ClickButton(dialog, res::kIdcAddUser);
        // The refusal is a box raised before any dialog, so nothing of the type is open right
        // after the click.
        EXPECT_EQ(Open<CUserProperties>(), nullptr);
        List(dialog, res::kIdcUserList).SetItemSelected(1);
        // Copy does not check the count and sends the add to the logger, which rejects it.
        ClickButton(dialog, res::kIdcCopyUser);
    });
    OnDialog<CUserProperties>([](CUserProperties& properties) {
        Type(properties, res::kIdcUserName, "extra");
        Type(properties, res::kIdcUserPassword, "p");
        ClickButton(properties, kIdOk);
    });
    WaitForBox("There was an error (4112) adding this user\n\nError Text: 'The user table is full'");
    OnDialog<CUserProperties>([](CUserProperties& properties) { properties.EndDialog(kIdCancel); });
    OnSelection(101, [](CUserSelectionDialog& dialog) { ClickButton(dialog, kIdOk); });
    // Opened from the picture's padlock.
    Environment().pictureActions = &Launch();
    driver_.Start();
    DoubleClick({533, 183});
    // Pumps the application while the command's dialogs run the script, allowing three times the
    // usual limit for the longer script.
    for (std::uint32_t waited = 0; !driver_.Finished() && waited < 3 * kWaitLimitMs; waited += 5)
        App().WaitMilliseconds(5);
    EXPECT_TRUE(driver_.Finished());
    ASSERT_FALSE(Prompts().messageBoxes.empty());
    // The first box is the refusal from the Add click, raised before the logger's own rejection.
    EXPECT_EQ(Prompts().messageBoxes[0].text,
        "The Maximum number of users has been reached.\n\nYou cannot add more users to the system.");
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Add User");
    EXPECT_EQ(sim_->State().users.size(), 101u);
}

TEST_F(PasswordManagement, DisablingPasswordsClosesAndClearsTheRightsAndEnablingReconnects)
{
    StartLogger({{"admin", {"admin", kEveryRight, true}}, {"amy", {"a1", kViewer, true}}}, true);
    LoggedIn("admin", kEveryRight);
    // A running logger blocks disabling passwords, so the first click is refused even with Yes
    // answered.
    Connection().SetLoggerEnabled(true);
    OnSelection(2, [this](CUserSelectionDialog& dialog) {
        Prompts().messageBoxAnswers = {kIdYes};
        ClickButton(dialog, res::kIdcDisablePasswords);
        EXPECT_EQ(Prompts().messageBoxes.back().caption, "Unable to Disable Passwords");
        Connection().SetLoggerEnabled(false);
        Prompts().messageBoxAnswers = {kIdYes};
        ClickButton(dialog, res::kIdcDisablePasswords);
        // After the disable, adding users is switched off in the still-open list.
        EXPECT_FALSE(dialog.GetControl(res::kIdcAddUser)->IsEnabled());
    });
    RunCommand(CLaunchView::kPasswordManagementCommand);
    EXPECT_FALSE(Connection().IsRightsLoaded());
    EXPECT_FALSE(Connection().IsAuthenticated());
    EXPECT_EQ(sim_->State().passwordsOn, 0);

    // Passwords back on: the logger's answer reconnects, so that the user logs in.
    Prompts().messageBoxes.clear();
    Prompts().messageBoxAnswers = {kIdYes};
    RunCommand(CLaunchView::kPasswordManagementCommand);
    // The first box is the prompt that the Yes answers.
    EXPECT_EQ(Prompts().messageBoxes.at(0).caption, "Enable Passwords");
    // Enabling goes on after the command returns; the loop pumps until the view stops waiting for
    // the logger's answer, and ProcessPending handles what that answer posted.
    for (std::uint32_t waited = 0; Launch().PasswordsBeingEnabled() && waited < kWaitLimitMs; waited += 5)
        App().WaitMilliseconds(5);
    App().ProcessPending();
    EXPECT_FALSE(Launch().PasswordsBeingEnabled());
    // The user is told why the logger goes away before it does.
    ASSERT_EQ(Prompts().messageBoxes.size(), 2u);
    EXPECT_EQ(Prompts().messageBoxes[1].text,
        "Passwords are now on: the logger asks for a login.\n\nThe program disconnects from the logger now; connect "
        "to it again and log in.");
    EXPECT_EQ(Prompts().messageBoxes[1].caption, "Enable Passwords");
    EXPECT_TRUE(Connection().IsRightsLoaded());
    EXPECT_FALSE(Launch().IsConnected());
    EXPECT_EQ(sim_->State().passwordsOn, 1);
}

TEST_F(PasswordManagement, ARefusalToEnablePasswordsIsShownAndTheUserLogsInAnewAllTheSame)
{
    // Without a user holding "Password Management" the logger refuses.
    StartLogger({{"amy", {"a1", kViewer, true}}}, false);
    Connection().SetConnectionKind(ConnectionKind::Usb);
    Connection().SetFullAccessFlag(false);
    // Rights not loaded and passwords off make the command offer to enable them instead of opening
    // the user list.
    Connection().SetRightsLoaded(false);
    Prompts().messageBoxAnswers = {kIdYes};
    RunCommand(CLaunchView::kPasswordManagementCommand);
    // The command has returned while the enable request is still waiting on the logger.
    EXPECT_TRUE(Launch().PasswordsBeingEnabled());
    for (std::uint32_t waited = 0; Launch().PasswordsBeingEnabled() && waited < kWaitLimitMs; waited += 5)
        App().WaitMilliseconds(5);
    App().ProcessPending();
    ASSERT_EQ(Prompts().messageBoxes.size(), 2u);
    EXPECT_EQ(Prompts().messageBoxes[0].text,
        "Passwords are currently disabled.\n\nWould you like to enable them?\n\nYou will be required to log in once "
        "enabled.");
    EXPECT_EQ(Prompts().messageBoxes[1].text,
        "A problem (Error code 16660) was encountered while enabling passwords\n\nError Text: 'No user may manage "
        "passwords'");
    EXPECT_EQ(Prompts().messageBoxes[1].caption, "Enable Passwords");
    EXPECT_TRUE(Connection().IsRightsLoaded());
    // Even after the refusal, the window is disconnected, as the test name says.
    EXPECT_FALSE(Launch().IsConnected());
    EXPECT_EQ(sim_->State().passwordsOn, 0);
}

TEST_F(PasswordManagement, ChangePasswordNeedsALoginAndAStoppedLoggerAndTheRightCurrentPassword)
{
    StartLogger({{"admin", {"admin", kEveryRight, true}}, {"amy", {"a1", kViewer, true}}}, true);
    Connection().SetConnectionKind(ConnectionKind::Usb);
    Connection().SetRightsLoaded(true);
    // Rights are loaded but no login was made, so the command stops at its first box.
    RunCommand(CLaunchView::kChangePasswordCommand);
    ASSERT_EQ(BoxTexts(), std::vector<std::string>{"You must log in before changing passwords"});

    LoggedIn("amy", kViewer);
    // Logged in now, but a running logger still blocks the change.
    Connection().SetLoggerEnabled(true);
    Prompts().messageBoxes.clear();
    RunCommand(CLaunchView::kChangePasswordCommand);
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Unable to Change Password");

    // Without Password Management, the command leads here too.
    Connection().SetLoggerEnabled(false);
    Prompts().messageBoxes.clear();
    OnDialog<CChangePasswordDialog>([](CChangePasswordDialog& dialog) {
        EXPECT_TRUE(dialog.SaveImage(OutputFile("change-password.png").string()));
        Type(dialog, res::kIdcCurrentPassword, "wrong");
        Type(dialog, res::kIdcNewPassword, "n1");
        // The first OK stops at the mismatch box without asking the logger; the second, with
        // matching entries, sends the wrong current password.
        Type(dialog, res::kIdcConfirmPassword, "N1");
        ClickButton(dialog, kIdOk);
        Type(dialog, res::kIdcConfirmPassword, "n1");
        ClickButton(dialog, kIdOk);
    });
    WaitForBox("Password Change Unsuccessful\n\nReenter Current Password and try again.\n\n");
    OnDialog<CChangePasswordDialog>([](CChangePasswordDialog& dialog) {
        // The refusal has arrived, so the dialog no longer waits and the right current password
        // can be sent.
        EXPECT_FALSE(dialog.IsPending());
        Type(dialog, res::kIdcCurrentPassword, "a1");
        ClickButton(dialog, kIdOk);
    });
    RunCommand(CLaunchView::kPasswordManagementCommand);
    EXPECT_EQ(BoxTexts(),
        (std::vector<std::string>{
            "The new password and confirmation password\ndo not match.\n\nPlease correct this before retrying.",
            "Password Change Unsuccessful\n\nReenter Current Password and try again.\n\n",
            "Password Change Successful"}));
    EXPECT_EQ(sim_->State().users.at("amy").password, "n1");
    // The logger's table now holds the new password: the old one is refused and the new one
    // accepted.
    EXPECT_EQ(LogIn("amy", "a1"), "Unable to authenticate user\n\nLogin Unsuccessful");
    EXPECT_EQ(LogIn("amy", "n1"), "Successfully Logged In");
}

TEST_F(PasswordManagement, DeletingTheOnlyUserLeavesTheWindowDisconnected)
{
    StartLogger({{"solo", {"s1", kEveryRight, true}}}, true);
    LoggedIn("solo", kEveryRight);
    OnSelection(1, [this](CUserSelectionDialog& dialog) {
        // The only user is the last administrator, yet deleting it is allowed because no other
        // user is defined.
        EXPECT_TRUE(dialog.IsLastAdministrator(0));
        EXPECT_EQ(dialog.CheckDeleteAllowed(0), LoggerUserTable::kDeleteAllowed);
        Prompts().messageBoxAnswers = {kIdYes};
        List(dialog, res::kIdcUserList).SetItemSelected(0);
        ClickButton(dialog, res::kIdcDeleteUser);
    });
    OnSelection(0, [](CUserSelectionDialog& dialog) {
        EXPECT_FALSE(dialog.GetControl(res::kIdcDisablePasswords)->IsEnabled());
        ClickButton(dialog, kIdOk);
    });
    RunCommand(CLaunchView::kPasswordManagementCommand);
    EXPECT_FALSE(Launch().IsConnected());
    EXPECT_FALSE(Connection().IsConnected());
    // The connection name is cleared along with the link, and the full-access flag is set again.
    EXPECT_EQ(Connection().GetConnectionName(), "");
    EXPECT_FALSE(Connection().IsRightsLoaded());
    EXPECT_FALSE(Connection().IsAuthenticated());
    EXPECT_TRUE(Connection().GetFullAccessFlag());
    const LoggerState state = sim_->State();
    EXPECT_TRUE(state.users.empty());
    EXPECT_EQ(state.passwordsOn, 0);
}

TEST_F(PasswordManagement, UnansweredRequestsShowTheirTimeOutTexts)
{
    StartLogger({{"admin", {"admin", kEveryRight, true}}, {"amy", {"a1", kViewer, true}}}, true);
    // A shorter retry time makes the unanswered requests below time out sooner.
    ASSERT_EQ(CxSetRetryTime(200), kCxOk);
    LoggedIn("admin", kEveryRight);
    // Queued before the command, so the first list request goes unanswered.
    sim_->InjectFault({SimFault::Kind::NoReply, kRequestPassMan, 0, 0, {}, 1});
    WaitForBox("Timeout received while requesting User List.\n\nCheck Logger Connection");
    OnDialog<CUserSelectionDialog>([](CUserSelectionDialog& dialog) {
        EXPECT_EQ(dialog.GetMode(), CUserSelectionDialog::Mode::Idle);
        dialog.EndDialog(kIdCancel);
    });
    RunCommand(CLaunchView::kPasswordManagementCommand);

    // Adding and changing a user.
    OnSelection(2, [this](CUserSelectionDialog& dialog) {
        // Set just before Add, so the requests that the add leads to go unanswered.
        sim_->InjectFault({SimFault::Kind::NoReply, kRequestPassMan, 0, 0, {}, 2});
        ClickButton(dialog, res::kIdcAddUser);
    });
    OnDialog<CUserProperties>([](CUserProperties& properties) {
        Type(properties, res::kIdcUserName, "bob");
        Type(properties, res::kIdcUserPassword, "b1");
        ClickButton(properties, kIdOk);
    });
    WaitForBox("There was a communication timeout error\nwhile attempting to modify the add the user");
    OnDialog<CUserProperties>([this](CUserProperties& properties) {
        EXPECT_EQ(properties.Result(), CUserProperties::kResultTimedOut);
        properties.EndDialog(kIdCancel);
        // Other time-outs of the dialog.
        CUserProperties alone(Connection(), services.status, CUserProperties::Mode::Add, 3, {}, nullptr);
        ASSERT_TRUE(alone.Create());
        App().SendMessage(alone.Handle(), kTimeoutMessage, kRequestPassWd);
        App().SendMessage(alone.Handle(), kTimeoutMessage, kRequestPassMan);
        App().SendMessage(alone.Handle(), kTimeoutMessage, kRequestPing);
    });
    OnSelection(2, [](CUserSelectionDialog& dialog) {
        List(dialog, res::kIdcUserList).SetItemSelected(1);
        ClickButton(dialog, res::kIdcEditUser);
    });
    OnDialog<CUserProperties>([](CUserProperties& properties) {
        Type(properties, res::kIdcUserPassword, "a2");
        ClickButton(properties, kIdOk);
    });
    // The read before the change goes unanswered: the change's time-out.
    WaitForBox("There was a communication timeout error\nwhile attempting to modify the user information");
    OnDialog<CUserProperties>([](CUserProperties& properties) {
        EXPECT_EQ(properties.Result(), CUserProperties::kResultTimedOut);
        properties.EndDialog(kIdCancel);
    });
    OnSelection(2, [this](CUserSelectionDialog& dialog) {
        // A deletion that goes unanswered shows nothing, but the dialog stops waiting.
        sim_->InjectFault({SimFault::Kind::NoReply, kRequestPassMan, 0, 0, {}, 1});
        Prompts().messageBoxAnswers = {kIdYes};
        List(dialog, res::kIdcUserList).SetItemSelected(1);
        ClickButton(dialog, res::kIdcDeleteUser);
        EXPECT_EQ(dialog.GetMode(), CUserSelectionDialog::Mode::Deleting);
    });
    OnSelection(2, [this](CUserSelectionDialog& dialog) {
        // Time-outs are sent by hand while the delete waits: first the raw type 12, then the ping
        // type; the dialog then closes with OK.
        App().SendMessage(dialog.Handle(), kTimeoutMessage, 12);
        App().SendMessage(dialog.Handle(), kTimeoutMessage, kRequestPing);
        ClickButton(dialog, kIdOk);
    });
    RunCommand(CLaunchView::kPasswordManagementCommand);

    // The password change.
    LoggedIn("amy", kViewer);
    // Only the password-change request goes unanswered here.
    sim_->InjectFault({SimFault::Kind::NoReply, kRequestPassWd, 0, 0, {}, 1});
    OnDialog<CChangePasswordDialog>([](CChangePasswordDialog& dialog) {
        Type(dialog, res::kIdcCurrentPassword, "a1");
        Type(dialog, res::kIdcNewPassword, "n1");
        Type(dialog, res::kIdcConfirmPassword, "n1");
        ClickButton(dialog, kIdOk);
    });
    WaitForBox("There was a communication timeout while\nrequesting the password change.\n\nPlease try again.");
    OnDialog<CChangePasswordDialog>([](CChangePasswordDialog& dialog) {
        EXPECT_FALSE(dialog.IsPending());
        EXPECT_TRUE(dialog.IsOpen());
        dialog.EndDialog(kIdCancel);
    });
    RunCommand(CLaunchView::kChangePasswordCommand);

    // Switching passwords on from the window.
    Connection().SetRightsLoaded(false);
    sim_->InjectFault({SimFault::Kind::NoReply, kRequestPassMan, 0, 0, {}, 1});
    Prompts().messageBoxAnswers = {kIdYes};
    RunCommand(CLaunchView::kPasswordManagementCommand);
    EXPECT_TRUE(Launch().PasswordsBeingEnabled());
    // Pumps until the time-out box appears; the enable is no longer pending after it.
    for (std::uint32_t waited = 0; !HasBox("*** Timeout ***\n\nMessageType : 5") && waited < kWaitLimitMs; waited += 5)
        App().WaitMilliseconds(5);
    EXPECT_FALSE(Launch().PasswordsBeingEnabled());
    // A time-out sent straight to the view with the raw type 12.
    App().SendMessage(View().Handle(), kTimeoutMessage, 12);

    // Every time-out text the steps above led to, looked up anywhere in the box list, in any
    // order.
    for (const char* text : {
             "Timeout received while requesting User List.\n\nCheck Logger Connection",
             "There was a communication timeout error\nwhile attempting to modify the add the user",
             "There was a communication timeout while\nattempting to login after adding the user.",
             "A communication timeout was detected",
             "** TIMEOUT **",
             "There was a communication timeout error\nwhile attempting to modify the user information",
             "There was a communication timeout while\nrequesting the password change.\n\nPlease try again.",
             "*** Timeout ***\n\nMessageType : 5",
             "A timeout was encountered while enabling passwords",
         })
        EXPECT_TRUE(HasBox(text)) << text;
}

}  // namespace
}  // namespace password_management_test
}  // namespace corvane::test
