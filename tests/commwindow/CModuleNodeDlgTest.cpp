/*
 * Tests the module node dialog and its rename dialog against an in-process simulated logger, plus
 * the calibration time text they show. Each fixture test first builds a logger state, starts the
 * simulator on it and links the communications library to it over TCP. It then opens the dialog
 * and pumps the application's message loop until the expected text or message box appears. Prompts
 * such as message boxes, file dialogs and help requests go to a recording sink instead of the
 * screen, so tests can read them and answer them. Faults injected into the simulator drive the
 * time-out, error-reply and refused-file paths.
 */
#include "LaunchTestServices.h"
#include "PinnedTimeZone.h"
#include "PlatformTestSupport.h"
#include "ScratchFolder.h"
#include "TestOutput.h"

#include "commwindow/CChangeModuleName.h"
#include "commwindow/CModuleNodeDlg.h"
#include "commwindow/CalibrationTimeText.h"
#include "halvix/CReplyMessage.h"
#include "halvix/HalvixLib.h"
#include "halvix/HalvixMessages.h"
#include "halvix/MessagePoster.h"
#include "halvix/protocol/ModuleReplies.h"
#include "halvix/protocol/RequestTypes.h"
#include "loggersim/LoggerStateFile.h"
#include "loggersim/SimulatedLogger.h"
#include "platform/ButtonControl.h"
#include "platform/EditControl.h"
#include "platform/LocaleFormats.h"
#include "platform/ProgressControl.h"
#include "res/ModuleNodeIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace corvane::test {
namespace c_module_node_dlg_test {
namespace {

// Upper bound on each WaitUntil, in milliseconds of message-loop time; a condition still false
// after this fails the test rather than hanging it.
constexpr std::uint32_t kWaitLimitMs = 15000;
// Bus addresses of the two modules present in LoggerState::Fresh(); tests use them both to open
// the dialog and to index the simulator's state.
constexpr std::uint8_t kAnalogAddress = 1;
constexpr std::uint8_t kDigitalAddress = 4;
// How long the library waits for a reply: the simulator answers at once,
// but a machine busy with a full parallel test run may take its time.
constexpr std::uint32_t kReplyTimeoutMs = 2000;
// The wait where a test makes the simulator keep silent on purpose.
constexpr std::uint32_t kSilenceTimeoutMs = 300;

// Box text expected when the module never answers a reflash request; the no-answer case in the
// failure table compares against it.
const char* const kSendFailedText = "A problem was encountered while sending\nthe message to the module.\n\nUnable to "
                                    "continue with the reflash operation.";

// Reads the file byte for byte so two snapshots can be compared exactly.
std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // An unopened stream yields no characters here, so a missing file reads as an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A module firmware file for type whose payload carries version at its
// bytes 10..12, as the simulated module reads it.
std::vector<std::uint8_t> FirmwareFile(std::uint8_t type, std::size_t payload, std::array<std::uint8_t, 3> version)
{
    // Layout: a 32-byte header, then payload bytes filled with 0x5A. The first 10 header bytes
    // take the magic text and byte 28 (0x1C) takes the type. Version bytes land at file offsets
    // 42..44 (0x2A..0x2C).
    std::vector<std::uint8_t> file(32 + payload, 0x5A);
    std::memcpy(file.data(), "TVLKMODULE", 10);
    file[28] = type;
    // The bound stops writing at the payload's end, which builds the too-short files. With payload
    // 12, only i = 0 and 1 pass (10 + 2 is not below 12), so the build number at 0x2C is missing.
    // With payload 0, no version byte is written at all.
    for (std::size_t i = 0; i < 3 && 10 + i < payload; ++i)
        file[32 + 10 + i] = version[i];
    return file;
}

// The node dialogs, modeless, against an in-process simulated logger with
// its shipped analog module at 1 and digital module at 4, reached over TCP
// through the communications library and the application's message loop.
class CModuleNodeDlgTest : public ::testing::Test {
protected:
    // Runs before every fixture test, before Connect, so the dialog always sees an offscreen
    // platform, a sink for prompts, fixed number formats and open write rights.
    CModuleNodeDlgTest()
    {
        // The last argument 0 keeps any platform value already set in the environment.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        app_ = std::make_unique<Application>(std::vector<std::string>{"corvane-test"});
        app_->SetPromptSink(&prompts_);
        SetFormatLocale("en_US");
        // Passwords off, as the logger is shipped: every user may write.
        services_.connection.SetRightsLoaded(false);
    }

    // Tears down in the reverse of Open and Connect. The dialog goes first, then the link is
    // closed, then the library objects, and last the simulator, which is stopped only if Connect
    // got as far as creating it.
    ~CModuleNodeDlgTest() override
    {
        dialog_.reset();
        CxLoggerConnect(0);
        installation_.reset();
        library_.reset();
        if (sim_)
            sim_->Stop();
        // Resets the format locale that the constructor set, so it does not carry into later
        // tests.
        SetFormatLocale("");
    }

    // Writes a fresh logger state, changed by adjust if one is given, into the scratch folder and
    // starts the simulator from it. It then creates the library with a poster into the
    // application's message loop, configures it and connects. An ASSERT failure here returns only
    // from Connect, so the calling test continues and fails on its own checks.
    void Connect(const std::function<void(LoggerState&)>& adjust = {})
    {
        const auto folder = folder_.Path() / "logger";
        std::filesystem::create_directories(folder);
        LoggerState state = LoggerState::Fresh();
        if (adjust)
            adjust(state);
        // The call is expected to return false here; only then does the simulator start from the
        // written state.
        ASSERT_FALSE(SaveLoggerState(folder, state));
        SimulatorOptions options;
        options.stateFolder = folder;
        sim_ = std::make_unique<SimulatedLogger>(options);
        ASSERT_TRUE(sim_->Start()) << sim_->StartError();
        // Replies reach the dialog as posted messages on the application's loop, which is why
        // tests must pump the loop with WaitUntil to see them.
        library_ = std::make_unique<HalvixLibrary>(MakeApplicationPoster(*app_));
        installation_ = std::make_unique<HalvixInstallation>(*library_);
        ASSERT_EQ(CxInitHalvixLib(), kCxOk);
        // With no retries, one unanswered request becomes a time-out after a single retry time.
        // ARenameThatTimesOutShowsQuestionMarks relies on this.
        ASSERT_EQ(CxSetMaxRetries(0), kCxOk);
        ASSERT_EQ(CxSetRetryTime(kReplyTimeoutMs), kCxOk);
        ASSERT_EQ(CxSetNetworkServer("127.0.0.1", sim_->Port()), kCxOk);
        ASSERT_EQ(CxSetCommunicationType(kCommTypeNetwork), kCxOk);
        ASSERT_EQ(CxLoggerConnect(1), kCxOk) << library_->LastLinkError();
    }

    void Open(std::uint8_t type, std::uint8_t address)
    {
        // Assigning to dialog_ destroys any dialog an earlier loop pass opened, after the new one
        // has been constructed.
        dialog_ = std::make_unique<CModuleNodeDlg>(type, address, services_);
        ASSERT_TRUE(dialog_->Create());
    }

    // These helpers look controls up by resource id on the current dialog_, so they need Open to
    // have run first.
    std::string Text(int id) const { return dialog_->GetControl(id)->GetText(); }
    bool Visible(int id) const { return dialog_->GetControl(id)->IsVisible(); }
    void Click(int id) { dialog_->GetControlAs<ButtonControl>(id)->Click(); }

    // Runs the message loop until done says so; false after the bound.
    bool WaitUntil(const std::function<bool()>& done)
    {
        // The condition is checked before each 5 ms wait, so the bound allows about 3000 waits.
        // The final call after the loop still reports a condition that came true on the last wait.
        for (std::uint32_t waited = 0; !done() && waited < kWaitLimitMs; waited += 5)
            app_->WaitMilliseconds(5);
        return done();
    }
    void WaitForText(int id, const std::string& text)
    {
        // EXPECT rather than ASSERT, so a wrong text is reported with what the control shows and
        // the test goes on.
        EXPECT_TRUE(WaitUntil([&] { return Text(id) == text; })) << id << " shows \"" << Text(id) << "\"";
    }
    void WaitForBox(std::size_t count = 1)
    {
        // A fatal failure here returns only from this helper, so callers that must stop follow it
        // with their own ASSERT on the box count.
        ASSERT_TRUE(WaitUntil([&] { return prompts_.messageBoxes.size() >= count; }));
    }
    // at() throws if fewer boxes than index + 1 were recorded.
    const MessageBoxRequest& Box(std::size_t index = 0) const { return prompts_.messageBoxes.at(index); }

    std::filesystem::path WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        // Files go under a "firmware" subfolder of the scratch folder. The reflash test checks
        // that this subfolder, with a trailing slash, becomes the new reflash folder.
        const std::filesystem::path path = folder_.Path() / "firmware" / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // Chooses the file in the reflash file dialog and presses Reflash.
    void Reflash(const std::filesystem::path& file)
    {
        FileDialogResult chosen;
        chosen.paths = {file.string()};
        // The sink hands out queued answers in order, so this must be queued before the click that
        // opens the file dialog.
        prompts_.fileDialogAnswers.push_back(chosen);
        Click(res::kIdcNodeReflash);
    }

    // The reflash has ended with its box and the module has been read again.
    void WaitForReflashEnd(std::size_t boxes = 1)
    {
        // The box comes first, then the reflash must stop running and the firmware field must be
        // filled again, which marks the module's re-read. The extra 50 ms lets messages still
        // queued after that be handled before the test checks state.
        WaitForBox(boxes);
        EXPECT_TRUE(WaitUntil([&] { return !dialog_->Reflash().Running() && !Text(res::kIdcNodeFirmware).empty(); }));
        app_->WaitMilliseconds(50);
    }

    // Members are destroyed in reverse order of declaration. So prompts_ outlives app_, which
    // holds a pointer to it, and the scratch folder outlives everything that writes into it.
    ScratchFolder folder_;
    RecordingPromptSink prompts_;
    std::unique_ptr<Application> app_;
    LaunchTestServices services_;
    std::unique_ptr<SimulatedLogger> sim_;
    std::unique_ptr<HalvixLibrary> library_;
    std::unique_ptr<HalvixInstallation> installation_;
    std::unique_ptr<CModuleNodeDlg> dialog_;
};

TEST(CalibrationTimeText, ShowsTheLocalDateAndTimeOrTheInvalidText)
{
    // A zone five hours behind UTC with no daylight saving, so every expected local time below is
    // UTC minus five hours. For example, time 0 shows as 19:00:00 on the previous day.
    PinnedTimeZone zone("EST5");
    SetFormatLocale("en_US");
    struct Case {
        std::int64_t seconds;
        int year, month, day, hour, minute, second;
    };
    const Case cases[] = {
        {0, 1969, 12, 31, 19, 0, 0},
        {1700000000, 2023, 11, 14, 17, 13, 20},
        {0x7FFFFFFF, 2038, 1, 18, 22, 14, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CalibrationTimeText(c.seconds),
            FormatLocaleShortDate(c.year, c.month, c.day) + " " + FormatLocaleTime(c.hour, c.minute, c.second))
            << c.seconds;
    }
    // A negative time shows the invalid date text instead of a date.
    EXPECT_EQ(CalibrationTimeText(-1), kInvalidDateTimeText);
    SetFormatLocale("");
}

// The name dialog offers the current name, keeps a new one only on OK and
// opens its help topic from Help and F1.
TEST(CChangeModuleName, KeepsTheNewNameOnlyOnOkAndOpensItsHelp)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application app(std::vector<std::string>{"corvane-test"});
    RecordingPromptSink prompts;
    app.SetPromptSink(&prompts);
    // Runs Cancel first and then OK on a fresh dialog each time. Each pass types a new name and
    // presses Help before closing.
    for (const int button : {kIdCancel, kIdOk}) {
        CChangeModuleName dialog("Digital I/O");
        ASSERT_TRUE(dialog.Create());
        auto* edit = dialog.GetControlAs<EditControl>(res::kIdcNewModuleName);
        EXPECT_EQ(edit->GetText(), "Digital I/O");
        // The edit is limited to 32 characters.
        EXPECT_EQ(edit->LimitText(), 32u);
        edit->SetText("Valve outputs");
        dialog.GetControlAs<ButtonControl>(kIdHelp)->Click();
        dialog.GetControlAs<ButtonControl>(button)->Click();
        // Cancel keeps the name the dialog was made with even though the edit was changed; OK
        // takes the edited text.
        EXPECT_EQ(dialog.Name(), button == kIdOk ? "Valve outputs" : "Digital I/O");
    }
    // Help was pressed once per pass, so exactly two help requests are recorded, both for the same
    // topic.
    EXPECT_EQ(prompts.helpIds, (std::vector<std::uint32_t>{2161, 2161}));
}

// A name the module cannot keep is refused on OK: a box says why, the
// dialog stays with the name's box in focus, and the old name is kept.
TEST(CChangeModuleName, RefusesAnEmptyNameAndStays)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application app(std::vector<std::string>{"corvane-test"});
    RecordingPromptSink prompts;
    app.SetPromptSink(&prompts);
    CChangeModuleName dialog("Digital I/O");
    ASSERT_TRUE(dialog.Create());
    // The dialog is shown so that the focus check below has a visible window to test.
    dialog.Show(true);
    auto* edit = dialog.GetControlAs<EditControl>(res::kIdcNewModuleName);
    // Both an empty name and one of only spaces are refused. The box list is cleared for each so
    // that exactly one box is counted per press.
    for (const char* name : {"", "   "}) {
        SCOPED_TRACE(name);
        prompts.messageBoxes.clear();
        edit->SetText(name);
        dialog.GetControlAs<ButtonControl>(kIdOk)->Click();
        ASSERT_EQ(prompts.messageBoxes.size(), 1u);
        EXPECT_EQ(prompts.messageBoxes.front().text, "Module name: enter a name; it cannot be empty.");
        EXPECT_TRUE(dialog.IsOpen());
        EXPECT_TRUE(edit->HasFocus());
        EXPECT_EQ(dialog.Name(), "Digital I/O");
    }
    // After the refusals, a real name closes the dialog and replaces the old one.
    edit->SetText("Valves");
    dialog.GetControlAs<ButtonControl>(kIdOk)->Click();
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_EQ(dialog.Name(), "Valves");
}

// Reads each module's type, firmware, serial number, name and, for the analog module, calibration,
// and checks what the dialog shows.
TEST_F(CModuleNodeDlgTest, ShowsWhatTheModuleSaysOfItself)
{
    PinnedTimeZone zone("EST5");
    // The shipped analog module was calibrated 2026-01-15 00:00 UTC, due a year later.
    Connect([](LoggerState& state) {
        // Adds a digital module at address 7 whose firmware version bytes are all 0xFF; the dialog
        // shows this as needing a reflash.
        state.modules[7] = BusModule{kModuleTypeDigital, {0xFF, 0xFF, 0xFF}, 0x80000001u, "Blank"};
    });
    struct Case {
        std::uint8_t type;
        std::uint8_t address;
        const char* typeText;
        const char* firmware;
        const char* serial;
        const char* name;
        bool changeEnabled;
    };
    const Case cases[] = {
        {0, kAnalogAddress, "VEXA-7 Isolated Input Module", "02.01.00", "700101", "Analog Inputs", true},
        {1, kDigitalAddress, "VEXA-2 Digital Input/Output Module", "01.03.00", "700402", "Digital I/O", true},
        {1, 7, "VEXA-2 Digital Input/Output Module", "Reflash Needed", "-2147483647", "Blank", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.type, c.address);
        // The name is among the module data the dialog reads, so waiting for it keeps the later
        // checks from racing the reads.
        WaitForText(res::kIdcNodeName, c.name);
        EXPECT_EQ(Text(res::kIdcNodeModuleType), c.typeText);
        EXPECT_EQ(Text(res::kIdcNodeFirmware), c.firmware);
        EXPECT_EQ(Text(res::kIdcNodeSerial), c.serial);
        EXPECT_EQ(Text(res::kIdcNodeAddress), std::to_string(c.address));
        EXPECT_EQ(dialog_->GetControl(res::kIdcNodeChange)->IsEnabled(), c.changeEnabled);
        EXPECT_TRUE(Visible(res::kIdcNodeReflash));
        EXPECT_FALSE(Visible(res::kIdcNodeProgress));
        // Without the production setting there is no serial number to set.
        EXPECT_EQ(dialog_->GetControl(res::kIdcNodeSetSerial) != nullptr && Visible(res::kIdcNodeSetSerial), false);
        if (c.type == 0) {
            // Calibration comes from a later read than the name, so it needs its own wait.
            WaitForText(res::kIdcNodeComments, "Factory calibration");
            // Both calibration times fall at midnight UTC, one year apart, so in the pinned zone
            // they show at 19:00 on the previous day.
            EXPECT_EQ(Text(res::kIdcNodeLastCalibration),
                FormatLocaleShortDate(2026, 1, 14) + " " + FormatLocaleTime(19, 0, 0));
            EXPECT_EQ(Text(res::kIdcNodeCalibrationDue),
                FormatLocaleShortDate(2027, 1, 14) + " " + FormatLocaleTime(19, 0, 0));
            // Saves a picture of the dialog into the kept output folder for inspection; only its
            // success is checked.
            EXPECT_TRUE(dialog_->SaveImage((KeptOutputFolder() / "module-node-analog.png").string()));
        }
    }
    // A normal read raises no message box.
    EXPECT_TRUE(prompts_.messageBoxes.empty());
}

TEST_F(CModuleNodeDlgTest, AModuleWithoutCalibrationShowsNoComment)
{
    Connect([](LoggerState& state) {
        state.modules[kAnalogAddress].calibrationLast = 1700000000;
        // With no due time set, the due field shows the invalid text and the stored comment is not
        // shown, though the last calibration time still is.
        state.modules[kAnalogAddress].calibrationDue = kNoCalibrationDue;
        state.modules[kAnalogAddress].calibrationComment = "stale";
    });
    Open(0, kAnalogAddress);
    WaitForText(res::kIdcNodeLastCalibration, CalibrationTimeText(1700000000));
    EXPECT_EQ(Text(res::kIdcNodeCalibrationDue), kInvalidDateTimeText);
    EXPECT_EQ(Text(res::kIdcNodeComments), "");
}

// Replies and time-outs posted to the dialog as the library posts them.
TEST_F(CModuleNodeDlgTest, RepliesOfTheWrongLengthAndOtherTimeOutsAreReported)
{
    // Builds a reply whose second byte names the module command, with length bytes in total. The
    // case table below uses lengths the dialog refuses for each command.
    const auto reply = [](std::uint8_t command, std::size_t length) {
        std::vector<std::uint8_t> data(length, 0);
        data[1] = command;
        return std::make_unique<CReplyMessage>(kRequestTlTran, 0, false, "", std::move(data));
    };
    struct Case {
        std::uint8_t type;
        std::uint8_t command;
        std::size_t length;
    };
    const Case cases[] = {
        {1, kModuleCmdInformation, 41},
        {0, kModuleCmdInformation, 43},
        {0, kModuleCmdCalibration, 33},
        {0, kModuleCmdCalibration, 42},
    };
    for (const Case& c : cases) {
        // No Connect is made here. Address 2 is used and replies are sent straight to the dialog's
        // window synchronously, so each check follows its send with no waiting.
        Open(c.type, 2);
        app_->SendMessage(dialog_->Handle(), kReplyMessage, kRequestTlTran, 0, reply(c.command, c.length));
        // Each refused reply puts the problem text in the module type field without raising a box.
        EXPECT_EQ(Text(res::kIdcNodeModuleType), "Problem obtaining module data") << int{c.command} << " " << c.length;
    }
    EXPECT_TRUE(prompts_.messageBoxes.empty());

    Open(1, 2);
    // A time-out, unlike a bad reply, raises a box, writes "Timeout" to the status messages and
    // turns the progress indicator off.
    app_->SendMessage(dialog_->Handle(), kTimeoutMessage, kRequestCfGet, 0);
    ASSERT_EQ(prompts_.messageBoxes.size(), 1u);
    EXPECT_EQ(Box().text, "** TIMEOUT **");
    EXPECT_EQ(Box().caption, "Communication Timeout");
    EXPECT_EQ(services_.status.messages.back(), "Timeout");
    EXPECT_FALSE(services_.status.progress);
}

TEST_F(CModuleNodeDlgTest, ChangeRenamesTheModule)
{
    Connect();
    Open(1, kDigitalAddress);
    WaitForText(res::kIdcNodeName, "Digital I/O");

    // The name dialog opens with the module's name; the user types a new one.
    std::string offered;
    // The name dialog runs inside Click, which does not return until that dialog closes. A 20 ms
    // timer on a second window is what reaches into the open dialog, fills it in and presses OK.
    // The handler does nothing on ticks before OpenNameDialog returns a dialog.
    RecordingWindow driver;
    driver.onMessage = [&](Message&) {
        if (CChangeModuleName* names = dialog_->OpenNameDialog()) {
            auto* edit = names->GetControlAs<EditControl>(res::kIdcNewModuleName);
            offered = edit->GetText();
            edit->SetText("Pump house I/O");
            EXPECT_TRUE(names->SaveImage((KeptOutputFolder() / "module-name-dialog.png").string()));
            names->GetControlAs<ButtonControl>(kIdOk)->Click();
        }
        return std::intptr_t{0};
    };
    driver.SetTimer(1, 20);
    Click(res::kIdcNodeChange);
    // Click has returned here, so the name dialog has closed; stopping the timer keeps later ticks
    // from driving the next dialog.
    driver.KillTimer(1);
    EXPECT_EQ(offered, "Digital I/O");
    // Right after OK, the name field shows the updating text and Change is hidden until the
    // module's reply arrives.
    EXPECT_EQ(Text(res::kIdcNodeName), "   >> Updating : Please Wait <<");
    EXPECT_FALSE(Visible(res::kIdcNodeChange));
    EXPECT_TRUE(dialog_->IsUpdating());

    WaitForText(res::kIdcNodeName, "Pump house I/O");
    EXPECT_TRUE(Visible(res::kIdcNodeChange));
    EXPECT_FALSE(dialog_->IsUpdating());
    // The new name must also have reached the simulated module, not just the display.
    EXPECT_EQ(sim_->State().modules.at(kDigitalAddress).name, "Pump house I/O");

    // Cancel in the name dialog sends nothing.
    const std::size_t requests = sim_->RequestTypes().size();
    driver.onMessage = [&](Message&) {
        if (CChangeModuleName* names = dialog_->OpenNameDialog())
            names->GetControlAs<ButtonControl>(kIdCancel)->Click();
        return std::intptr_t{0};
    };
    driver.SetTimer(1, 20);
    Click(res::kIdcNodeChange);
    driver.KillTimer(1);
    // Gives any request that Cancel might have sent time to arrive before the count is compared.
    app_->WaitMilliseconds(50);
    EXPECT_EQ(sim_->RequestTypes().size(), requests);
    EXPECT_EQ(Text(res::kIdcNodeName), "Pump house I/O");
}

TEST_F(CModuleNodeDlgTest, ARenameThatTimesOutShowsQuestionMarks)
{
    Connect();
    Open(0, kAnalogAddress);
    // The calibration is the dialog's last read: only the rename goes unanswered.
    WaitForText(res::kIdcNodeComments, "Factory calibration");
    // Silences exactly one module-command request, the rename. The shorter retry time makes the
    // time-out come after 300 ms instead of the normal reply wait.
    sim_->InjectFault({SimFault::Kind::NoReply, kRequestTlTran, 0, 0, {}, 1});
    ASSERT_EQ(CxSetRetryTime(kSilenceTimeoutMs), kCxOk);
    RecordingWindow driver;
    driver.onMessage = [&](Message&) {
        if (CChangeModuleName* names = dialog_->OpenNameDialog()) {
            names->GetControlAs<EditControl>(res::kIdcNewModuleName)->SetText("Analog 2");
            names->GetControlAs<ButtonControl>(kIdOk)->Click();
        }
        return std::intptr_t{0};
    };
    driver.SetTimer(1, 20);
    Click(res::kIdcNodeChange);
    driver.KillTimer(1);
    // A rename that times out shows question marks as the name and ends the updating state without
    // a box.
    WaitForText(res::kIdcNodeName, "???");
    EXPECT_FALSE(dialog_->IsUpdating());
    EXPECT_TRUE(Visible(res::kIdcNodeChange));
    EXPECT_TRUE(prompts_.messageBoxes.empty());
}

TEST_F(CModuleNodeDlgTest, SetSerialNumberTakesNineDigitsOnly)
{
    Connect();
    // Turns on the production setting that makes the serial number controls appear; both calls
    // return false on success here.
    ASSERT_FALSE(services_.settings.CreateKey("Software\\Tarnwick\\Corvane\\Admin"));
    ASSERT_FALSE(
        services_.settings.SetValue("Software\\Tarnwick\\Corvane\\Admin", "ShowProduction", SettingsValue::Dword(1)));
    Open(1, kDigitalAddress);
    WaitForText(res::kIdcNodeSerial, "700402");
    ASSERT_TRUE(Visible(res::kIdcNodeSetSerial));
    ASSERT_TRUE(Visible(res::kIdcNodeNewSerial));
    auto* edit = dialog_->GetControlAs<EditControl>(res::kIdcNodeNewSerial);
    // Eight digits, an empty field and "0" are all refused with the same box. Each refusal is
    // counted alone because the list is cleared first.
    for (const char* refused : {"12345678", "99999999", "", "0"}) {
        prompts_.messageBoxes.clear();
        edit->SetText(refused);
        Click(res::kIdcNodeSetSerial);
        ASSERT_EQ(prompts_.messageBoxes.size(), 1u) << refused;
        EXPECT_EQ(Box().text, "Valid serial numbers contain 9 decimal digits...");
        EXPECT_EQ(Box().caption, "Invalid serial number");
    }
    prompts_.messageBoxes.clear();
    edit->SetText("123456789");
    Click(res::kIdcNodeSetSerial);
    // The dialog reads the module again once the serial number is written.
    WaitForText(res::kIdcNodeSerial, "123456789");
    // The decimal 123456789 is written to the module as the 32-bit value 0x075BCD15.
    EXPECT_EQ(sim_->State().modules.at(kDigitalAddress).serialNumber, 0x075BCD15u);
    EXPECT_TRUE(prompts_.messageBoxes.empty());
}

TEST_F(CModuleNodeDlgTest, ReflashSendsTheFileAndShowsTheNewVersion)
{
    Connect();
    // A folder that does not exist, to check that the file dialog starts from it and that the
    // choice then replaces it.
    services_.reflashFolder = "/nowhere/";
    Open(1, kDigitalAddress);
    WaitForText(res::kIdcNodeFirmware, "01.03.00");
    // A 2041-byte payload with version 4.5.6.
    const auto file = WriteFile("digital.bin", FirmwareFile(kModuleTypeDigital, 2041, {4, 5, 6}));
    Reflash(file);
    ASSERT_EQ(prompts_.fileDialogs.size(), 1u);
    EXPECT_EQ(prompts_.fileDialogs[0].fileName, "/nowhere/*.bin");
    EXPECT_EQ(prompts_.fileDialogs[0].filter, "Firmware Files (*.bin)| *.bin||");
    EXPECT_EQ(prompts_.fileDialogs[0].defaultExtension, "bin");
    // After the choice, the reflash folder becomes the chosen file's folder with a trailing slash.
    EXPECT_EQ(services_.reflashFolder, file.parent_path().string() + "/");
    // While a reflash runs, the progress bar replaces the firmware field and the Reflash button is
    // hidden.
    EXPECT_TRUE(Visible(res::kIdcNodeProgress));
    EXPECT_FALSE(Visible(res::kIdcNodeFirmware));
    EXPECT_FALSE(Visible(res::kIdcNodeReflash));
    // Pressing Reflash again while one runs does nothing.
    Click(res::kIdcNodeReflash);
    EXPECT_EQ(prompts_.fileDialogs.size(), 1u);

    // Waits for part of the file to be sent, so the saved picture shows the progress bar
    // mid-transfer.
    ASSERT_TRUE(WaitUntil([&] { return dialog_->Reflash().BytesSent() >= 1020; }));
    EXPECT_TRUE(dialog_->SaveImage((KeptOutputFolder() / "module-node-digital-reflash.png").string()));
    WaitForReflashEnd();
    EXPECT_EQ(Box().text, "Reflash operation successful.");
    EXPECT_EQ(Box().caption, "Reflash Complete");
    EXPECT_EQ(Box().icon, MessageBoxIcon::Information);
    WaitForText(res::kIdcNodeFirmware, "04.05.06");
    EXPECT_FALSE(Visible(res::kIdcNodeProgress));
    EXPECT_TRUE(Visible(res::kIdcNodeFirmware));
    EXPECT_TRUE(Visible(res::kIdcNodeReflash));

    // Prepare, erase, three blocks, end, then the status until the module is done.
    std::vector<std::uint16_t> flashes;
    for (const std::uint16_t type : sim_->RequestTypes()) {
        if (type == kRequestTlFlash)
            flashes.push_back(type);
    }
    // Six requests cover prepare, erase, three blocks and end. Status is then asked once more than
    // the fresh digital module's flashBusy count.
    EXPECT_EQ(flashes.size(), 6u + 1u + LoggerState::Fresh().modules.at(kDigitalAddress).flashBusy);
}

// Every way a reflash fails shows its text, restores the display and reads
// the module again, which the erase has left without firmware.
TEST_F(CModuleNodeDlgTest, EachReflashFailureShowsItsTextAndRestoresTheDisplay)
{
    // Text shared by every error code the table expects the module to report as retryable.
    const char* const retry = "Error response from the modue, but the operation may be retried.\nIf the error "
                              "continues to occur, the module must be returned to QZL.";
    struct Case {
        const char* what;
        SimFault::Kind kind;
        // A skip of 1 lets prepare pass and fails the erase. A skip of 2 fails the first block,
        // and with a 100-byte payload 3 fails the end. A skip of 4 or 5 fails the first or second
        // status.
        int skip;  // the reflash requests answered before the fault: prepare, erase, one block, end, statuses
        std::uint16_t code;
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        {"status 0x302", SimFault::Kind::ErrorReply, 4, 0x302, retry, "Reflash Error"},
        {"status 0x304", SimFault::Kind::ErrorReply, 5, 0x304, retry, "Reflash Error"},
        {"status 0x306", SimFault::Kind::ErrorReply, 4, 0x306, retry, "Reflash Error"},
        {"status 0x4305", SimFault::Kind::ErrorReply, 4, 0x4305, retry, "Reflash Error"},
        {"status 0x307", SimFault::Kind::ErrorReply, 4, 0x307,
            "Missing response from the modue, but the operation may be retried.\nIf the error continues to occur, "
            "the module must be returned to QZL.",
            "Reflash Error"},
        {"other status", SimFault::Kind::ErrorReply, 4, 0x1234,
            "Unexpected ErrorCode (0x1234) in status response\nText: Injected", "Reflash Error"},
        {"erase refused", SimFault::Kind::ErrorReply, 1, 0x0A0B, "Error (0A0B) while processing request.\n\nInjected",
            "Communication Error"},
        {"block refused", SimFault::Kind::ErrorReply, 2, 0x0A0C, "Error (0A0C) while processing request.\n\nInjected",
            "Communication Error"},
        {"no answer to the end", SimFault::Kind::NoReply, 3, 0, kSendFailedText, "Communication Error"},
    };
    Connect();
    Open(1, kDigitalAddress);
    WaitForText(res::kIdcNodeFirmware, "01.03.00");
    // One file for every case; the loop reuses the same dialog and module, which each failed pass
    // leaves without firmware.
    const auto file = WriteFile("digital.bin", FirmwareFile(kModuleTypeDigital, 100, {9, 9, 9}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompts_.messageBoxes.clear();
        // Each fault fires once on the first reflash request past its skip count. ClearFaults at
        // the end of the pass keeps a fault from reaching the next case.
        SimFault fault{c.kind, kRequestTlFlash, 0, c.code, "Injected", 1};
        fault.skip = c.skip;
        sim_->InjectFault(fault);
        Reflash(file);
        WaitForReflashEnd();
        ASSERT_EQ(prompts_.messageBoxes.size(), 1u);
        EXPECT_EQ(Box().text, c.text);
        EXPECT_EQ(Box().caption, c.title);
        EXPECT_EQ(Box().icon, MessageBoxIcon::Error);
        // Every failure gets past prepare, so the erase has already run and the re-read shows the
        // module as needing a reflash.
        WaitForText(res::kIdcNodeFirmware, "Reflash Needed");
        EXPECT_FALSE(Visible(res::kIdcNodeProgress));
        EXPECT_TRUE(Visible(res::kIdcNodeFirmware));
        EXPECT_TRUE(Visible(res::kIdcNodeReflash));
        EXPECT_FALSE(dialog_->Reflash().Running());
        sim_->ClearFaults();
    }
}

// A file the check refuses is named with its fault, and the module is
// asked nothing: its firmware and the simulator's state file stay as they were.
TEST_F(CModuleNodeDlgTest, ARefusedFileSendsNothingAndLeavesTheModuleAsItWas)
{
    const std::string invalid = "The selected file is not a valid Tevlink Module\nreflash file.\n\nUnable to "
                                "continue with the reflash operation.";
    // Box head for a file whose type byte does not match the module, naming the module the dialog
    // is for.
    const auto typeText = [](const char* module) {
        return std::string("The selected file is not a valid ") + module
            + " Module reflash file.\n\nUnable to continue with the reflash operation.";
    };
    // A file cut to 20 bytes, shorter than the 32-byte header.
    std::vector<std::uint8_t> cut = FirmwareFile(kModuleTypeAnalog, 0, {});
    cut.resize(20);
    struct Case {
        const char* name;
        std::uint8_t dialogType;
        std::uint8_t address;
        const char* firmware;  // the module's version, before and after
        std::vector<std::uint8_t> file;
        std::string head;
        const char* reason;
    };
    const Case cases[] = {
        {"digital file, analog module", kModuleTypeAnalog, kAnalogAddress, "02.01.00",
            FirmwareFile(kModuleTypeDigital, 100, {1, 1, 1}), typeText("VEXA-7"),
            "the module type at offset 0x1C is 1, not this module's type 0"},
        {"digital dialog on the analog module", kModuleTypeDigital, kAnalogAddress, "02.01.00",
            FirmwareFile(kModuleTypeDigital, 100, {1, 1, 1}), typeText("VEXA-7"),
            "the module type at offset 0x1C is 1, but the module reports type 0"},
        {"cut inside the header", kModuleTypeAnalog, kAnalogAddress, "02.01.00", cut,
            "A problem was encountered reading the\nreflash file.\n\nUnable to continue with the reflash operation.",
            "the file is 20 bytes long, shorter than its 32-byte header"},
        {"header only", kModuleTypeDigital, kDigitalAddress, "01.03.00", FirmwareFile(kModuleTypeDigital, 0, {}),
            invalid, "the file ends before the firmware major version at offset 0x2A"},
        {"payload too short for a firmware", kModuleTypeDigital, kDigitalAddress, "01.03.00",
            FirmwareFile(kModuleTypeDigital, 12, {}), invalid,
            "the file ends before the firmware build number at offset 0x2C"},
    };
    Connect();
    const std::filesystem::path stateFile = folder_.Path() / "logger" / kLoggerStateFileName;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts_.messageBoxes.clear();
        Open(c.dialogType, c.address);
        WaitForText(res::kIdcNodeFirmware, c.firmware);
        // Snapshots the state file and the request count before the attempt, to show that a
        // refused file changes neither.
        const std::string stateBefore = ReadWholeFile(stateFile);
        const std::size_t requestsBefore = sim_->RequestTypes().size();
        const auto file = WriteFile(std::string(c.name) + ".bin", c.file);
        Reflash(file);
        WaitForReflashEnd();
        ASSERT_EQ(prompts_.messageBoxes.size(), 1u);
        // The box text is the head, then the file's path and the reason the check gives for
        // refusing it.
        EXPECT_EQ(Box().text, c.head + "\n\n" + file.string() + ":\n" + c.reason + ".");
        EXPECT_EQ(Box().caption, "Communication Error");
        const std::vector<std::uint16_t> types = sim_->RequestTypes();
        // Only requests after requestsBefore count, so the reads done while opening the dialog do
        // not matter.
        EXPECT_EQ(
            std::count(types.begin() + static_cast<std::ptrdiff_t>(requestsBefore), types.end(), kRequestTlFlash), 0)
            << "the module was asked to prepare or erase";
        WaitForText(res::kIdcNodeFirmware, c.firmware);
        EXPECT_TRUE(Visible(res::kIdcNodeReflash));
        // The simulator's state file is byte for byte as before.
        EXPECT_EQ(ReadWholeFile(stateFile), stateBefore);
        // Closes the dialog before the next case opens one on the same or another module.
        dialog_.reset();
    }
}

TEST_F(CModuleNodeDlgTest, ClosingTheDialogDuringAReflashEndsIt)
{
    Connect();
    Open(1, kDigitalAddress);
    WaitForText(res::kIdcNodeFirmware, "01.03.00");
    // A 5000-byte payload keeps the reflash running long enough to close the dialog mid-transfer.
    Reflash(WriteFile("digital.bin", FirmwareFile(kModuleTypeDigital, 5000, {2, 2, 2})));
    ASSERT_TRUE(WaitUntil([&] { return dialog_->Reflash().BytesSent() > 0; }));
    // Pressing OK while bytes are being sent closes the dialog and stops the reflash at once.
    Click(kIdOk);
    EXPECT_FALSE(dialog_->IsOpen());
    EXPECT_FALSE(dialog_->Reflash().Running());
    // Waits past the point where late replies would arrive, to show that they raise no box once
    // the dialog is closed.
    app_->WaitMilliseconds(300);
    EXPECT_TRUE(prompts_.messageBoxes.empty());
}

}  // namespace
}  // namespace c_module_node_dlg_test
}  // namespace corvane::test
