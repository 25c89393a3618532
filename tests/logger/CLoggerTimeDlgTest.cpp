#include "logger/CLoggerTimeDlg.h"

#include "LoggerLinkTestSupport.h"
#include "PinnedTimeZone.h"
#include "TestOutput.h"

#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "halvix/protocol/RequestTypes.h"
#include "logger/LoggerClockRules.h"
#include "loggersim/SimFault.h"
#include "platform/ButtonControl.h"
#include "res/ClockIds.h"
#include "shell/ErrorBoxes.h"
#include "tests/loggersim/WireClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace corvane::test {
namespace c_logger_time_dlg_test {
namespace {

// 2026-01-05 09:30:00.250 UTC, the PC's clock in these tests.
constexpr std::int64_t kPcSeconds = 1767605400;
// How long a request waits for its answer: the library's own time, as the
// logger stores its state on disk before it answers a change, which on a
// loaded machine takes longer than the link tests' short wait. The tests
// of a time-out shorten it for the requests meant to time out.
constexpr std::uint32_t kAnswerWaitMs = 5000;
constexpr std::uint32_t kTimeOutWaitMs = 400;

// The dialog on a fixed PC clock, with the reset it runs noted.
class TestTimeDlg final : public CLoggerTimeDlg {
public:
    using CLoggerTimeDlg::CLoggerTimeDlg;
    int resets = 0;
    bool resetResult = true;

protected:
    PcTime PcNow() const override { return {kPcSeconds, 250}; }
    bool RunResetDialog() override
    {
        ++resets;
        return resetResult;
    }
};

class CLoggerTimeDlgTest : public LoggerLinkTest {
protected:
    CLoggerTimeDlgTest() : LoggerLinkTest(false) {}

    // A logger whose clock reads the PC's UTC time now, changed by adjust.
    void StartClockLogger(const std::function<void(LoggerState&)>& adjust = {})
    {
        StartLogger([&](LoggerState& state) {
            state.clockOffsetSeconds = kPcSeconds - static_cast<std::int64_t>(std::time(nullptr));
            if (adjust)
                adjust(state);
        });
        ASSERT_EQ(CxSetRetryTime(kAnswerWaitMs), kCxOk);
    }

    std::unique_ptr<TestTimeDlg> Open(bool readOnly = false)
    {
        auto dialog = std::make_unique<TestTimeDlg>(connection, zone, status, reconnects, usbLinkCheck);
        dialog->SetReadOnly(readOnly);
        EXPECT_TRUE(dialog->Create());
        EXPECT_TRUE(RunUntil([&] { return !Text(*dialog, res::kIdcLoggerTimeText).empty(); }));
        return dialog;
    }

    static std::string Text(const Dialog& dialog, int id) { return dialog.GetControl(id)->GetText(); }
    static void Click(const Dialog& dialog, int id) { dialog.GetControlAs<ButtonControl>(id)->Click(); }

    std::string ServerItem() const
    {
        const auto& items = logger_->State().items;
        const auto found = items.find(78);
        return found == items.end() ? std::string() : std::string(reinterpret_cast<const char*>(found->second.data()));
    }

    std::size_t Sent(std::uint16_t type) const
    {
        const std::vector<std::uint16_t> types = logger_->RequestTypes();
        return static_cast<std::size_t>(std::count(types.begin(), types.end(), type));
    }

    bool Boxed(std::string_view text)
    {
        return std::ranges::any_of(
            Prompts().messageBoxes, [&](const MessageBoxRequest& box) { return box.text == text; });
    }
};

// What another program, on a link of its own to the same logger, sets
// while the dialog is open: its clock with an offset and rule bits, and
// the time server's name.
struct OtherProgram {
    std::optional<std::int16_t> offset;
    std::uint16_t rules = 0;
    std::optional<std::string> server;
};

// True when the other program's requests were answered without error.
bool OtherProgramSets(std::uint16_t port, const OtherProgram& other)
{
    WireClient link(port);
    std::uint32_t id = 0;
    const auto exchange = [&](std::uint16_t type, std::vector<std::uint8_t> payload) {
        link.Send(type, ++id, std::move(payload));
        for (;;) {
            const std::vector<Frame> frames = link.Receive(1);
            if (frames.empty())
                return false;
            if (frames[0].kind == FrameKind::Reply)
                return !frames[0].error;
        }
    };
    if (other.offset) {
        std::vector<std::uint8_t> time(10);
        ByteWriter writer(time);
        writer.I32LE(static_cast<std::int32_t>(kPcSeconds));
        writer.U16LE(other.rules);
        writer.I16LE(*other.offset);
        writer.U16LE(0);
        if (!exchange(kRequestQuvTimeSet, time))
            return false;
    }
    if (other.server) {
        std::vector<std::uint8_t> item{static_cast<std::uint8_t>(kTimeServerItem)};
        item.insert(item.end(), other.server->begin(), other.server->end());
        item.push_back(0);
        if (!exchange(kRequestCfSet, item))
            return false;
    }
    return true;
}

TEST_F(CLoggerTimeDlgTest, TheClocksShowAndATypedOffsetMovesTheLoggerClockAndIsSentOnUpdate)
{
    const PinnedTimeZone pcZone(kCentralEurope);
    StartClockLogger();
    auto dialog = Open();
    ASSERT_TRUE(RunUntil([&] { return Text(*dialog, res::kIdcTimeServerName) == "pool.ntp.org"; }));
    EXPECT_EQ(Text(*dialog, res::kIdcLoggerTimeText).substr(0, 24), "Mon Jan 05 2026  09:30:0");
    EXPECT_EQ(Text(*dialog, res::kIdcLoggerOffsetText), "+0");
    EXPECT_EQ(Text(*dialog, res::kIdcPcTimeText), "Mon Jan 05 2026  10:30:00");
    EXPECT_EQ(Text(*dialog, res::kIdcPcOffsetText), "+1");
    EXPECT_EQ(Text(*dialog, res::kIdcUtcTimeText), "Mon Jan 05 2026  09:30:00");
    EXPECT_TRUE(dialog->NtpSupported());
    EXPECT_TRUE(dialog->GetControl(res::kIdcInternetTimeCheck)->IsVisible());
    EXPECT_EQ(Text(*dialog, res::kIdcUpdateClock), "Update logger clock\nand time settings");

    // A sign and a letter are refused; a lone sign is waited on.
    dialog->GetControl(res::kIdcLoggerOffsetHours)->SetText("+1a");
    ASSERT_FALSE(Prompts().messageBoxes.empty());
    EXPECT_EQ(Prompts().messageBoxes.back().text, CLoggerTimeDlg::kOffsetText);
    const std::size_t boxes = Prompts().messageBoxes.size();
    dialog->GetControl(res::kIdcLoggerOffsetHours)->SetText("-");
    dialog->GetControl(res::kIdcLoggerOffsetHours)->SetText("+1");
    EXPECT_EQ(Prompts().messageBoxes.size(), boxes);
    EXPECT_EQ(dialog->OffsetMinutes(), -60);
    ASSERT_TRUE(
        RunUntil([&] { return Text(*dialog, res::kIdcLoggerTimeText).rfind("Mon Jan 05 2026  10:30", 0) == 0; }));
    EXPECT_EQ(Text(*dialog, res::kIdcLoggerOffsetText), "+1");
    // Only shown so far: neither the logger nor the program's zone changed.
    EXPECT_EQ(zone.OffsetMinutes(), 0);
    EXPECT_FALSE(Took(kRequestQuvTimeSet));

    // Daylight saving alone asks no reboot.
    Click(*dialog, res::kIdcDaylightCheck);
    (void)dialog->SaveImage(OutputFile("SetLoggerClock.png").string());
    Click(*dialog, res::kIdcUpdateClock);
    ASSERT_TRUE(RunUntil([&] { return !dialog->IsOpen(); }));
    EXPECT_EQ(dialog->EndCode(), kIdCancel);
    EXPECT_EQ(dialog->resets, 0);
    ASSERT_FALSE(Prompts().messageBoxes.empty());
    EXPECT_EQ(Prompts().messageBoxes.back().text, "Logger time set to Mon Jan 05 2026  10:30:00");
    EXPECT_NE(std::find(status.messages.begin(), status.messages.end(), "Clock Set"), status.messages.end());
    const LoggerState state = logger_->State();
    EXPECT_EQ(state.timeZoneMinutes, -60);
    EXPECT_EQ(state.daylightRule, 1);
    EXPECT_NEAR(static_cast<double>(std::time(nullptr) + state.clockOffsetSeconds), kPcSeconds, 5.0);
    EXPECT_EQ(ServerItem(), "pool.ntp.org");
    EXPECT_EQ(zone.OffsetMinutes(), -60);
    EXPECT_EQ(zone.Flags(), 1u);
}

TEST_F(CLoggerTimeDlgTest, ALoggerWithoutANetworkInterfaceNeverSeesInternetTime)
{
    // Interface kind 4: low bits 00. The logger's own rule bits claim
    // Internet time; the dialog neither shows nor sends it.
    StartClockLogger([](LoggerState& state) {
        state.hardwareType = 4;
        state.daylightRule = 3;
    });
    auto dialog = Open();
    EXPECT_FALSE(dialog->NtpSupported());
    EXPECT_FALSE(dialog->NtpEnabled());
    for (const int id : {res::kIdcInternetTimeCheck, res::kIdcTimeServerName, res::kIdcTimeServerLabel})
        EXPECT_FALSE(dialog->GetControl(id)->IsVisible()) << id;
    Click(*dialog, res::kIdcUpdateClock);
    ASSERT_TRUE(RunUntil([&] { return !dialog->IsOpen(); }));
    EXPECT_EQ(dialog->EndCode(), kIdCancel);
    EXPECT_EQ(logger_->State().daylightRule, 1);
    EXPECT_FALSE(Took(kRequestCfGet));
    EXPECT_FALSE(Took(kRequestCfSet));
    EXPECT_EQ(dialog->resets, 0);
}

TEST_F(CLoggerTimeDlgTest, AnInternetTimeChangeAsksThenResetsTheLoggerOnceTheServerIsWritten)
{
    StartClockLogger();
    auto dialog = Open();
    ASSERT_TRUE(RunUntil([&] { return Text(*dialog, res::kIdcTimeServerName) == "pool.ntp.org"; }));
    Click(*dialog, res::kIdcInternetTimeCheck);
    EXPECT_EQ(Text(*dialog, res::kIdcUpdateClock), "Update logger clock\nsettings");
    dialog->GetControl(res::kIdcTimeServerName)->SetText("time.example.org");

    // Cancel the reboot question: nothing is sent.
    Prompts().messageBoxAnswers = {kIdCancel};
    Click(*dialog, res::kIdcUpdateClock);
    EXPECT_EQ(Prompts().messageBoxes.back().text, CLoggerTimeDlg::kRebootText);
    EXPECT_TRUE(dialog->IsOpen());

    Prompts().messageBoxAnswers = {kIdOk};
    dialog->resetResult = false;
    const std::size_t boxes = Prompts().messageBoxes.size();
    Click(*dialog, res::kIdcUpdateClock);
    ASSERT_TRUE(RunUntil([&] { return !dialog->IsOpen(); }));
    // No "Logger time set" box while Internet time is on; the reset that
    // did not bring the logger back ends the dialog as a failure.
    EXPECT_EQ(Prompts().messageBoxes.size(), boxes + 1);
    EXPECT_EQ(dialog->resets, 1);
    EXPECT_TRUE(dialog->ResetFailed());
    EXPECT_EQ(dialog->EndCode(), kIdAbort);
    EXPECT_EQ(logger_->State().daylightRule, 2);
    EXPECT_EQ(ServerItem(), "time.example.org");
}

TEST_F(CLoggerTimeDlgTest, ARefusedOffsetPutsTheFieldAndTheShownClockBackToTheLoggersOffset)
{
    // The logger is at +0; the user types towards -30 one key at a time.
    StartClockLogger();
    auto dialog = Open();
    Control* field = dialog->GetControl(res::kIdcLoggerOffsetHours);
    field->SetText("-");
    field->SetText("-3");
    ASSERT_TRUE(
        RunUntil([&] { return Text(*dialog, res::kIdcLoggerTimeText).rfind("Mon Jan 05 2026  06:30", 0) == 0; }));
    EXPECT_EQ(Text(*dialog, res::kIdcLoggerOffsetText), "-3");

    const struct Case {
        const char* typed;
    } cases[] = {{"-30"}, {"-3a"}, {"+"}, {"24"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        field->SetText("-3");
        ASSERT_TRUE(RunUntil([&] { return Text(*dialog, res::kIdcLoggerOffsetText) == "-3"; }));
        const std::size_t boxes = Prompts().messageBoxes.size();
        field->SetText(c.typed);
        if (std::string_view(c.typed) == "+") {
            // A lone sign is waited on: nothing is refused or changed.
            EXPECT_EQ(Prompts().messageBoxes.size(), boxes);
            EXPECT_EQ(dialog->OffsetMinutes(), 180);
            continue;
        }
        ASSERT_EQ(Prompts().messageBoxes.size(), boxes + 1);
        EXPECT_EQ(Prompts().messageBoxes.back().text, CLoggerTimeDlg::kOffsetText);
        EXPECT_EQ(Text(*dialog, res::kIdcLoggerOffsetHours), "0");
        EXPECT_EQ(dialog->OffsetMinutes(), 0);
        ASSERT_TRUE(RunUntil([&] { return Text(*dialog, res::kIdcLoggerOffsetText) == "+0"; }));
        EXPECT_EQ(Text(*dialog, res::kIdcLoggerTimeText).substr(0, 22), "Mon Jan 05 2026  09:30");
        // Refresh reads the logger again and keeps its offset.
        dialog->GetControl(res::kIdcLoggerTimeText)->SetText("");
        Click(*dialog, res::kIdcRefreshClock);
        ASSERT_TRUE(RunUntil([&] { return !Text(*dialog, res::kIdcLoggerTimeText).empty(); }));
        EXPECT_EQ(Text(*dialog, res::kIdcLoggerOffsetHours), "0");
        EXPECT_EQ(Text(*dialog, res::kIdcLoggerOffsetText), "+0");
        EXPECT_EQ(Text(*dialog, res::kIdcLoggerTimeText).substr(0, 22), "Mon Jan 05 2026  09:30");
    }
    EXPECT_EQ(Prompts().messageBoxes.size(), 3u);
    EXPECT_EQ(zone.OffsetMinutes(), 0);
    EXPECT_FALSE(Took(kRequestQuvTimeSet));
}

TEST_F(CLoggerTimeDlgTest, InternetTimeWithoutAServerNameIsRefusedAndNothingIsSent)
{
    StartClockLogger();
    auto dialog = Open();
    ASSERT_TRUE(RunUntil([&] { return Text(*dialog, res::kIdcTimeServerName) == "pool.ntp.org"; }));
    Click(*dialog, res::kIdcInternetTimeCheck);
    for (const char* name : {"", "   "}) {
        SCOPED_TRACE(std::string("\"") + name + "\"");
        dialog->GetControl(res::kIdcTimeServerName)->SetText(name);
        const std::size_t boxes = Prompts().messageBoxes.size();
        Click(*dialog, res::kIdcUpdateClock);
        ASSERT_EQ(Prompts().messageBoxes.size(), boxes + 1) << "no reboot question before the refusal";
        EXPECT_EQ(Prompts().messageBoxes.back().text, CLoggerTimeDlg::kNoServerText);
        EXPECT_EQ(Prompts().messageBoxes.back().caption, "Set Time");
        EXPECT_TRUE(dialog->IsOpen());
    }
    App().ProcessPending();
    EXPECT_FALSE(Took(kRequestQuvTimeSet));
    EXPECT_FALSE(Took(kRequestCfSet));
    EXPECT_EQ(dialog->resets, 0);
    EXPECT_EQ(ServerItem(), "pool.ntp.org");

    // Without Internet time an empty server name is no reason to refuse.
    Click(*dialog, res::kIdcInternetTimeCheck);
    Click(*dialog, res::kIdcUpdateClock);
    ASSERT_TRUE(RunUntil([&] { return !dialog->IsOpen(); }));
    EXPECT_EQ(dialog->EndCode(), kIdCancel);
    EXPECT_TRUE(Took(kRequestQuvTimeSet));
}

// The logger keeps a time server's name in 63 characters: a longer typed
// name is refused on its field rather than sent cut; 63 are sent whole.
TEST_F(CLoggerTimeDlgTest, ATypedServerNameLongerThanTheLoggerKeepsIsRefused)
{
    StartClockLogger();
    auto dialog = Open();
    ASSERT_TRUE(RunUntil([&] { return Text(*dialog, res::kIdcTimeServerName) == "pool.ntp.org"; }));
    const std::string longest = std::string(63 - 12, 'a') + ".example.org";
    dialog->GetControl(res::kIdcTimeServerName)->SetText(longest + "x");
    const std::size_t boxes = Prompts().messageBoxes.size();
    Click(*dialog, res::kIdcUpdateClock);
    ASSERT_EQ(Prompts().messageBoxes.size(), boxes + 1);
    EXPECT_EQ(Prompts().messageBoxes.back().text, "Network Time Server: enter no more than 63 characters.");
    EXPECT_TRUE(dialog->IsOpen());
    App().ProcessPending();
    EXPECT_FALSE(Took(kRequestQuvTimeSet));
    EXPECT_FALSE(Took(kRequestCfSet));
    EXPECT_EQ(ServerItem(), "pool.ntp.org");

    dialog->GetControl(res::kIdcTimeServerName)->SetText(longest);
    Click(*dialog, res::kIdcUpdateClock);
    ASSERT_TRUE(RunUntil([&] { return !dialog->IsOpen(); }));
    EXPECT_EQ(ServerItem(), longest);
}

TEST_F(CLoggerTimeDlgTest, ReadOnlyShowsChoicesButSendsNothingAndCancelKeepsTheProgramsZone)
{
    StartClockLogger([](LoggerState& state) { state.timeZoneMinutes = 300; });
    auto dialog = Open(true);
    EXPECT_FALSE(dialog->GetControl(res::kIdcUpdateClock)->IsEnabled());
    EXPECT_EQ(Text(*dialog, res::kIdcLoggerOffsetHours), "-5");
    EXPECT_EQ(Text(*dialog, res::kIdcLoggerTimeText).substr(0, 24), "Mon Jan 05 2026  04:30:0");
    dialog->GetControl(res::kIdcLoggerOffsetHours)->SetText("3");
    ASSERT_TRUE(
        RunUntil([&] { return Text(*dialog, res::kIdcLoggerTimeText).rfind("Mon Jan 05 2026  12:30", 0) == 0; }));
    (void)dialog->SaveImage(OutputFile("SetLoggerClockReadOnly.png").string());
    Click(*dialog, kIdCancel);
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(zone.OffsetMinutes(), 300);
    EXPECT_FALSE(Took(kRequestQuvTimeSet));
    EXPECT_EQ(logger_->State().timeZoneMinutes, 300);
}

// Two programs on one logger: this dialog is open when another program
// changes the logger's clock settings. The update sends each setting
// changed here as typed and every other one as the logger holds it then,
// names a setting both changed once the update is done, and asks for the
// reboot and resets only for an Internet time change made here.
TEST_F(CLoggerTimeDlgTest, AnUpdateKeepsWhatAnotherProgramChangedAndNamesWhatBothChanged)
{
    StartClockLogger();
    const LoggerState shipped = logger_->State();
    ASSERT_EQ(shipped.timeZoneMinutes, 0);
    ASSERT_EQ(shipped.daylightRule, 0);
    const struct Case {
        const char* name;
        OtherProgram other;
        // What the user changes here: the hours typed, the boxes clicked,
        // the server typed (nullptr: untouched).
        const char* hours;
        bool daylight;
        bool internetTime;
        const char* server;
        // The logger after the update.
        std::int16_t offset;
        std::uint16_t rules;
        std::string serverItem;
        std::vector<std::string_view> named;
    } cases[] = {
        {"another program's offset, nothing changed here", {-120, 0, {}}, nullptr, false, false, nullptr, -120, 0,
            "pool.ntp.org", {}},
        {"the offset changed on both sides", {-120, 0, {}}, "+3", false, false, nullptr, -180, 0, "pool.ntp.org",
            {"UTC offset"}},
        {"another program's daylight saving, the offset changed here", {0, 1, {}}, "-5", false, false, nullptr, 300, 1,
            "pool.ntp.org", {}},
        {"daylight saving switched on both sides", {0, 1, {}}, nullptr, true, false, nullptr, 0, 1, "pool.ntp.org",
            {"Enable automatic DST adjustment"}},
        {"another program's Internet time, no reboot asked", {0, 2, {}}, nullptr, false, false, nullptr, 0, 2,
            "pool.ntp.org", {}},
        {"another program's server, the offset changed here", {{}, 0, "other.example.org"}, "+1", false, false, nullptr,
            -60, 0, "other.example.org", {}},
        {"the server changed on both sides", {{}, 0, "other.example.org"}, nullptr, false, false, "mine.example.org", 0,
            0, "mine.example.org", {"Network Time Server"}},
        {"Internet time switched here, another program's offset kept", {-120, 0, {}}, nullptr, false, true, nullptr,
            -120, 2, "pool.ntp.org", {}},
        {"the offset and the server changed on both sides", {-120, 0, "other.example.org"}, "+3", false, false,
            "mine.example.org", -180, 0, "mine.example.org", {"UTC offset", "Network Time Server"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logger_->ChangeState([&](LoggerState& state) {
            state.timeZoneMinutes = shipped.timeZoneMinutes;
            state.daylightRule = shipped.daylightRule;
            state.items = shipped.items;
        });
        Prompts().messageBoxes.clear();
        Prompts().messageBoxAnswers = {kIdOk};
        auto dialog = Open();
        if (!RunUntil([&] { return Text(*dialog, res::kIdcTimeServerName) == "pool.ntp.org"; })) {
            ADD_FAILURE() << "the server name was not read";
            continue;
        }
        if (!OtherProgramSets(logger_->Port(), c.other)) {
            ADD_FAILURE() << "the other program's change was refused";
            continue;
        }
        const std::size_t serverWrites = Sent(kRequestCfSet);
        if (c.hours != nullptr) {
            dialog->GetControl(res::kIdcLoggerOffsetHours)->SetText(c.hours);
            App().ProcessPending();
        }
        if (c.daylight)
            Click(*dialog, res::kIdcDaylightCheck);
        if (c.internetTime)
            Click(*dialog, res::kIdcInternetTimeCheck);
        if (c.server != nullptr)
            dialog->GetControl(res::kIdcTimeServerName)->SetText(c.server);
        // "Logger time set" comes with the logger's answer to the time set;
        // while it is open, as a box the user has not yet answered, the
        // update waits for it.
        std::optional<std::size_t> boxesWhileOpen;
        bool openWhileBox = false;
        Prompts().whileMessageBoxOpen = [&] {
            if (!Prompts().messageBoxes.back().text.starts_with("Logger time set to "))
                return;
            // Said once the logger set its clock, before the server is written.
            EXPECT_EQ(logger_->State().timeZoneMinutes, c.offset);
            EXPECT_EQ(Sent(kRequestCfSet), serverWrites);
            App().ProcessPending();
            boxesWhileOpen = Prompts().messageBoxes.size();
            openWhileBox = dialog->IsOpen();
        };
        Click(*dialog, res::kIdcUpdateClock);
        const bool closed = RunUntil([&] { return !dialog->IsOpen(); });
        Prompts().whileMessageBoxOpen = nullptr;
        if (!closed) {
            ADD_FAILURE() << "the dialog stayed open";
            continue;
        }
        const bool timeSetBox = (c.rules & kClockRuleInternetTime) == 0;
        EXPECT_EQ(boxesWhileOpen.has_value(), timeSetBox);
        if (boxesWhileOpen) {
            EXPECT_TRUE(openWhileBox) << "the update ended before the box was answered";
            EXPECT_EQ(*boxesWhileOpen, Prompts().messageBoxes.size() - (c.named.empty() ? 0 : 1))
                << "a box came while the box before it was open";
        }
        const LoggerState state = logger_->State();
        EXPECT_EQ(state.timeZoneMinutes, c.offset);
        EXPECT_EQ(state.daylightRule, c.rules);
        EXPECT_EQ(ServerItem(), c.serverItem);
        EXPECT_EQ(Sent(kRequestCfSet) - serverWrites, c.server != nullptr ? 1u : 0u)
            << "the server is written only when changed here";
        EXPECT_EQ(zone.OffsetMinutes(), c.offset);
        EXPECT_EQ(zone.Flags(), c.rules);
        EXPECT_EQ(Boxed(CLoggerTimeDlg::kRebootText), c.internetTime);
        EXPECT_EQ(dialog->resets, c.internetTime ? 1 : 0);
        EXPECT_EQ(dialog->EndCode(), kIdCancel);
        const auto& boxes = Prompts().messageBoxes;
        const auto named = std::find_if(boxes.begin(), boxes.end(),
            [](const MessageBoxRequest& box) { return box.text.starts_with("After this window read the logger"); });
        if (c.named.empty()) {
            EXPECT_EQ(named, boxes.end()) << named->text;
            continue;
        }
        if (named == boxes.end()) {
            ADD_FAILURE() << "no box names the settings both changed";
            continue;
        }
        EXPECT_EQ(named->text, OverwrittenClockSettingsText(c.named));
        EXPECT_EQ(named->caption, "Set Time");
        EXPECT_EQ(named, boxes.end() - 1) << "named once the update is done";
    }
}

// The read at the update fails: an error answer, no answer, or a block
// too short or unreadable. Nothing is set, the user is told, and the next
// update, once the logger answers, goes through.
TEST_F(CLoggerTimeDlgTest, AnUpdateWhoseReadFailsSendsNothingAndSaysSo)
{
    StartClockLogger();
    const struct Case {
        const char* name;
        SimFault fault;
        std::string box;
    } cases[] = {
        {"the state refused", {SimFault::Kind::ErrorReply, kRequestStateGet, 0, 0x0123, "Busy", 1},
            FormatCommError(0x0123, "Busy")},
        {"the state not answered", {SimFault::Kind::NoReply, kRequestStateGet, 0, 0, {}, 1}, "** TIMEOUT **"},
        {"the state cut short", {SimFault::Kind::Cut, kRequestStateGet, 0, 0, {}, 1, 0, 68},
            std::string(CLoggerTimeDlg::kNotReadText)},
        {"the server refused", {SimFault::Kind::ErrorReply, kRequestCfGet, 0, 0x0124, "Item busy", 1},
            FormatCommError(0x0124, "Item busy")},
        {"the server not answered", {SimFault::Kind::NoReply, kRequestCfGet, 0, 0, {}, 1}, "** TIMEOUT **"},
        {"the server unreadable", {SimFault::Kind::Garble, kRequestCfGet, 0, 0, {}, 1},
            std::string(CLoggerTimeDlg::kNotReadText)},
    };
    auto dialog = Open();
    ASSERT_TRUE(RunUntil([&] { return Text(*dialog, res::kIdcTimeServerName) == "pool.ntp.org"; }));
    dialog->GetControl(res::kIdcLoggerOffsetHours)->SetText("+2");
    ASSERT_TRUE(RunUntil([&] { return Text(*dialog, res::kIdcLoggerOffsetText) == "+2"; }));
    const Control* update = dialog->GetControl(res::kIdcUpdateClock);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prompts().messageBoxes.clear();
        logger_->InjectFault(c.fault);
        const bool timesOut = c.fault.kind == SimFault::Kind::NoReply;
        EXPECT_EQ(CxSetRetryTime(timesOut ? kTimeOutWaitMs : kAnswerWaitMs), kCxOk);
        Click(*dialog, res::kIdcUpdateClock);
        EXPECT_FALSE(update->IsEnabled()) << "offered again while the update is under way";
        if (!RunUntil([&] { return !Prompts().messageBoxes.empty(); })) {
            ADD_FAILURE() << "nothing was told";
            continue;
        }
        App().ProcessPending();
        EXPECT_EQ(Prompts().messageBoxes.size(), 1u);
        EXPECT_EQ(Prompts().messageBoxes.front().text, c.box);
        EXPECT_TRUE(dialog->IsOpen());
        EXPECT_TRUE(update->IsEnabled()) << "the update is offered again";
        EXPECT_FALSE(Took(kRequestQuvTimeSet));
        EXPECT_FALSE(Took(kRequestCfSet));
        EXPECT_EQ(logger_->State().timeZoneMinutes, 0);
        EXPECT_EQ(zone.OffsetMinutes(), 0);
    }
    logger_->ClearFaults();
    ASSERT_EQ(CxSetRetryTime(kAnswerWaitMs), kCxOk);
    Click(*dialog, res::kIdcUpdateClock);
    ASSERT_TRUE(RunUntil([&] { return !dialog->IsOpen(); }));
    EXPECT_EQ(logger_->State().timeZoneMinutes, -120);
    EXPECT_EQ(Sent(kRequestQuvTimeSet), 1u);
}

// A zone half an hour off whole hours, on the PC and on the logger, shows
// with its minutes.
TEST_F(CLoggerTimeDlgTest, AHalfHourZoneShowsItsMinutes)
{
    const PinnedTimeZone pcZone("IST-5:30");
    StartClockLogger([](LoggerState& state) { state.timeZoneMinutes = -330; });
    auto dialog = Open();
    EXPECT_EQ(Text(*dialog, res::kIdcPcOffsetText), "+5:30");
    EXPECT_EQ(Text(*dialog, res::kIdcPcTimeText), "Mon Jan 05 2026  15:00:00");
    EXPECT_EQ(Text(*dialog, res::kIdcLoggerOffsetText), "+5:30");
    EXPECT_EQ(Text(*dialog, res::kIdcLoggerTimeText).substr(0, 22), "Mon Jan 05 2026  15:00");
    // The field shows the logger's offset in full, and an update that
    // leaves it alone keeps it.
    EXPECT_EQ(Text(*dialog, res::kIdcLoggerOffsetHours), "+5:30");
    // The opening's reads end with the time server's name.
    ASSERT_TRUE(RunUntil([&] { return Text(*dialog, res::kIdcTimeServerName) == "pool.ntp.org"; }));
    Click(*dialog, res::kIdcUpdateClock);
    ASSERT_TRUE(RunUntil([&] { return !dialog->IsOpen(); }));
    EXPECT_EQ(logger_->State().timeZoneMinutes, -330);
    EXPECT_EQ(zone.OffsetMinutes(), -330);
    EXPECT_TRUE(Boxed("Logger time set to Mon Jan 05 2026  15:00:00"));
}

// The logger holds an offset beyond -23:59..+23:59, which the field
// refuses when typed: an update that leaves the field alone is not held up
// by the offset box but sends the time with the logger's own offset, and
// the logger's answer decides (this simulated logger refuses a day or
// more, and says so); typed, such an offset is refused.
TEST_F(CLoggerTimeDlgTest, AnOffsetBeyondTheRangeThatTheLoggerHoldsGoesAsHeldOnAnUntouchedUpdate)
{
    StartClockLogger([](LoggerState& state) { state.timeZoneMinutes = 1500; });
    auto dialog = Open();
    ASSERT_TRUE(RunUntil([&] { return Text(*dialog, res::kIdcTimeServerName) == "pool.ntp.org"; }));
    EXPECT_EQ(Text(*dialog, res::kIdcLoggerOffsetHours), "-25");
    Prompts().messageBoxes.clear();
    Click(*dialog, res::kIdcUpdateClock);
    ASSERT_TRUE(RunUntil([&] { return Took(kRequestQuvTimeSet) && !Prompts().messageBoxes.empty(); }));
    EXPECT_FALSE(Boxed(CLoggerTimeDlg::kOffsetText));
    EXPECT_NE(Prompts().messageBoxes.front().text.find("carries bad data"), std::string::npos)
        << "the logger's refusal is shown: " << Prompts().messageBoxes.front().text;
    EXPECT_EQ(logger_->State().timeZoneMinutes, 1500);
    EXPECT_EQ(zone.OffsetMinutes(), 1500) << "the program's zone stays the logger's";
    EXPECT_TRUE(dialog->IsOpen());

    dialog->GetControl(res::kIdcLoggerOffsetHours)->SetText("-26");
    EXPECT_TRUE(Boxed(CLoggerTimeDlg::kOffsetText)) << "an offset typed beyond the range is refused";
    EXPECT_EQ(Text(*dialog, res::kIdcLoggerOffsetHours), "-25") << "back to the logger's own";
}

// An offset typed a key at a time, in hours and minutes: what can still
// become an offset is waited on, the logger's clock shows under each
// offset reached, and the update sends it in minutes.
TEST_F(CLoggerTimeDlgTest, AnOffsetTypedInHoursAndMinutesIsSentInMinutes)
{
    StartClockLogger();
    const struct Case {
        std::vector<const char*> keys;
        std::string offsetText;
        std::int16_t sent;
    } cases[] = {
        {{"+", "+5", "+5:", "+5:3", "+5:30"}, "+5:30", -330},
        {{"-", "-3", "-3:", "-3:3", "-3:30"}, "-3:30", 210},
        {{"5", "5:", "5:4", "5:45"}, "+5:45", -345},
        {{"-", "-0", "-0:", "-0:3", "-0:30"}, "-0:30", 30},
        {{"2", "23", "23:", "23:5", "23:59"}, "+23:59", -1439},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.back());
        logger_->ChangeState([](LoggerState& state) { state.timeZoneMinutes = 0; });
        Prompts().messageBoxes.clear();
        auto dialog = Open();
        ASSERT_TRUE(RunUntil([&] { return Text(*dialog, res::kIdcTimeServerName) == "pool.ntp.org"; }));
        Control* field = dialog->GetControl(res::kIdcLoggerOffsetHours);
        for (const char* typed : c.keys)
            field->SetText(typed);
        EXPECT_TRUE(Prompts().messageBoxes.empty()) << Prompts().messageBoxes.front().text;
        EXPECT_EQ(Text(*dialog, res::kIdcLoggerOffsetHours), c.keys.back()) << "the typed text is kept";
        EXPECT_EQ(dialog->OffsetMinutes(), c.sent);
        ASSERT_TRUE(RunUntil([&] { return Text(*dialog, res::kIdcLoggerOffsetText) == c.offsetText; }));
        // The shown clock follows the offset typed, and a later answer
        // leaves the typed text as it is.
        const std::string minute = FormatClockText(kPcSeconds - c.sent * 60).substr(0, 22);
        ASSERT_TRUE(RunUntil([&] { return Text(*dialog, res::kIdcLoggerTimeText).starts_with(minute); }))
            << Text(*dialog, res::kIdcLoggerTimeText);
        EXPECT_EQ(Text(*dialog, res::kIdcLoggerOffsetHours), c.keys.back());
        Click(*dialog, res::kIdcUpdateClock);
        ASSERT_TRUE(RunUntil([&] { return !dialog->IsOpen(); }));
        EXPECT_EQ(logger_->State().timeZoneMinutes, c.sent);
        EXPECT_EQ(zone.OffsetMinutes(), c.sent);
    }
}

// An unfinished or broken offset at the update is refused on its field and
// nothing is sent.
TEST_F(CLoggerTimeDlgTest, AnUnfinishedOffsetIsRefusedAtTheUpdate)
{
    StartClockLogger();
    auto dialog = Open();
    ASSERT_TRUE(RunUntil([&] { return Text(*dialog, res::kIdcTimeServerName) == "pool.ntp.org"; }));
    Control* field = dialog->GetControl(res::kIdcLoggerOffsetHours);
    for (const char* typed : {"5:", "5:3", "-"}) {
        SCOPED_TRACE(typed);
        field->SetText(typed);
        const std::size_t boxes = Prompts().messageBoxes.size();
        Click(*dialog, res::kIdcUpdateClock);
        ASSERT_EQ(Prompts().messageBoxes.size(), boxes + 1);
        EXPECT_EQ(Prompts().messageBoxes.back().text, CLoggerTimeDlg::kOffsetText);
        EXPECT_TRUE(dialog->IsOpen());
        EXPECT_EQ(Text(*dialog, res::kIdcLoggerOffsetHours), typed);
    }
    App().ProcessPending();
    EXPECT_FALSE(Took(kRequestQuvTimeSet));
    EXPECT_EQ(logger_->State().timeZoneMinutes, 0);
}

// "Logger time set" says what the logger did: it comes with the logger's
// answer to the time set, before the time server is written; an error
// answer shows the error instead, and an answer that never comes (no
// answer, or the link gone) is followed by one box saying the clock may
// not have been set.
TEST_F(CLoggerTimeDlgTest, LoggerTimeSetIsSaidOnlyOnceTheLoggerAnswered)
{
    StartClockLogger();
    const LoggerState shipped = logger_->State();
    const struct Case {
        const char* name;
        std::optional<SimFault> fault;
        std::vector<std::string> boxes;  // the boxes after the update, in order
    } cases[] = {
        {"answered", {}, {"Logger time set to Mon Jan 05 2026  11:30:00"}},
        {"refused", SimFault{SimFault::Kind::ErrorReply, kRequestQuvTimeSet, 0, 0x0131, "Clock busy", 1},
            {FormatCommError(0x0131, "Clock busy")}},
        {"not answered", SimFault{SimFault::Kind::NoReply, kRequestQuvTimeSet, 0, 0, {}, 1},
            {"** TIMEOUT **", std::string(CLoggerTimeDlg::kTimeNotConfirmedText)}},
        // Last: the link does not come back.
        {"the link gone", SimFault{SimFault::Kind::DropLink, kRequestQuvTimeSet, 0, 0, {}, 1},
            {"** TIMEOUT **", std::string(CLoggerTimeDlg::kTimeNotConfirmedText)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logger_->ChangeState([&](LoggerState& state) {
            state.timeZoneMinutes = shipped.timeZoneMinutes;
            state.items = shipped.items;
        });
        auto dialog = Open();
        ASSERT_TRUE(RunUntil([&] { return Text(*dialog, res::kIdcTimeServerName) == "pool.ntp.org"; }));
        dialog->GetControl(res::kIdcLoggerOffsetHours)->SetText("+2");
        dialog->GetControl(res::kIdcTimeServerName)->SetText("mine.example.org");
        ASSERT_TRUE(RunUntil([&] { return Text(*dialog, res::kIdcLoggerOffsetText) == "+2"; }));
        if (c.fault)
            logger_->InjectFault(*c.fault);
        const bool timesOut = c.fault && c.fault->kind == SimFault::Kind::NoReply;
        ASSERT_EQ(CxSetRetryTime(timesOut ? kTimeOutWaitMs : kAnswerWaitMs), kCxOk);
        Prompts().messageBoxes.clear();
        std::optional<std::size_t> serverWritesWhileOpen;
        Prompts().whileMessageBoxOpen = [&] {
            if (Prompts().messageBoxes.back().text.starts_with("Logger time set to ")) {
                EXPECT_EQ(logger_->State().timeZoneMinutes, -120) << "said before the logger set it";
                serverWritesWhileOpen = Sent(kRequestCfSet);
            }
        };
        Click(*dialog, res::kIdcUpdateClock);
        const bool told = RunUntil([&] { return Prompts().messageBoxes.size() >= c.boxes.size(); });
        App().ProcessPending();
        Prompts().whileMessageBoxOpen = nullptr;
        ASSERT_TRUE(told);
        std::vector<std::string> boxes;
        for (const MessageBoxRequest& box : Prompts().messageBoxes)
            boxes.push_back(box.text);
        EXPECT_EQ(boxes, c.boxes);
        // The program takes the zone sent only from a logger that set it.
        EXPECT_EQ(zone.OffsetMinutes(), c.fault ? shipped.timeZoneMinutes : -120);
        if (!c.fault) {
            ASSERT_TRUE(RunUntil([&] { return !dialog->IsOpen(); }));
            EXPECT_EQ(serverWritesWhileOpen, 0u) << "the server was written before the box closed";
            EXPECT_EQ(ServerItem(), "mine.example.org");
            continue;
        }
        EXPECT_TRUE(dialog->IsOpen());
        EXPECT_TRUE(dialog->GetControl(res::kIdcUpdateClock)->IsEnabled()) << "the update is offered again";
        EXPECT_EQ(Sent(kRequestCfSet), 1u) << "only the answered update wrote the server";
        Click(*dialog, kIdCancel);
        logger_->ClearFaults();
    }
}

}  // namespace
}  // namespace c_logger_time_dlg_test
}  // namespace corvane::test
