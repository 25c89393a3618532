/*
 * Drives LoggerReflash through a FakePort that records every request, log line, box and progress
 * change, and that answers file choices and questions from queued values. The tests feed replies,
 * time-outs and timer ticks by hand. Start chooses and checks a file and sends the flash-init
 * request. Each data reply sends the next 1024-byte block, and the reply to the last block sends
 * the execute request. The execute reply posts a disconnect and waits WaitSeconds ticks, and each
 * tick after that asks a hidden reconnect for its result until it connects, fails, or its login
 * ends it. The cases pin the states reached, the lines logged and boxed, and that nothing moves a
 * run once it has ended or been cancelled.
 */
#include "logger/LoggerReflash.h"

#include "halvix/protocol/RequestTypes.h"
#include "logger/HiddenReconnect.h"
#include "tests/logger/FirmwareImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace corvane::test {
namespace {

// A reconnect reading its answers through pointers into FakePort, so a test can change what an
// already made reconnect reports between ticks, and its disconnect and connect posts are counted
// on the port.
struct FakeReconnect final : HiddenReconnect {
    int* disconnects;
    int* connects;
    const int* result;
    const bool* loginOpen;
    const bool* loginNotMade;
    const bool* loginCancelled;
    FakeReconnect(int* d, int* c, const int* r, const bool* open, const bool* notMade, const bool* cancelled)
        : disconnects(d), connects(c), result(r), loginOpen(open), loginNotMade(notMade), loginCancelled(cancelled)
    {}
    void PostDisconnect() override { ++*disconnects; }
    void PostConnectWaiting() override { ++*connects; }
    int Result() const override { return *result; }
    bool LoginOpen() const override { return *loginOpen; }
    bool LoginNotMade() const override { return *loginNotMade; }
    bool LoginCancelled() const override { return *loginCancelled; }
};

// Records what the reflash asks of its dialog and answers as set up.
struct FakePort final : LoggerReflashPort {
    // ChooseFirmwareFile pops the front entry; once the queue is empty it returns nullopt, which
    // reads as no file chosen.
    std::deque<std::optional<std::filesystem::path>> choices;
    // Answers to AskOkCancel, taken in order; once the queue is empty every question is answered
    // OK.
    std::deque<bool> okAnswers;
    bool yesAnswer = true;
    bool cellular = false;
    // A nonzero value makes every SendFlashData fail with that code without recording a block.
    int flashDataResult = 0;
    // Read by every FakeReconnect each time its result is asked; the tests use 1 for a connect
    // made, 0 for no answer yet and -1 for a failed attempt.
    int reconnectResult = 0;
    bool loginOpen = false;
    bool loginNotMade = false;
    bool loginCancelled = false;

    // A copy of each block sent, because the span given to SendFlashData only lives for that call.
    struct Block {
        std::uint32_t offset;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Block> blocks;
    std::vector<std::string> log;
    std::vector<std::string> boxes;  // "caption|text"
    int stops = 0, inits = 0, chooses = 0;
    std::uint32_t loggerVersion = 0x03010203;
    // The relay argument of each execute request: Start(true) leads to 1, Start(false) to 0.
    std::vector<std::uint16_t> execs;
    int disconnects = 0, connects = 0;
    bool reflashing = false, timer = false, closeButton = false, cancelled = false, timeoutStatus = false;
    bool linkLost = false;
    // The progress bar's upper end and position; tests read position == upper as a bar that shows
    // the reflash done.
    std::uint32_t upper = 0, position = 0;

    // The comma operator counts the call and then returns 0, so every stop and init request is
    // sent without error.
    int SendStop() override { return ++stops, 0; }
    int SendFlashInit() override { return ++inits, 0; }
    int SendFlashData(std::uint32_t offset, std::span<const std::uint8_t> block) override
    {
        // Only sends that succeed are recorded, so blocks holds exactly what the logger would have
        // received.
        if (flashDataResult == 0)
            blocks.push_back({offset, {block.begin(), block.end()}});
        return flashDataResult;
    }
    int SendFlashExec(std::uint16_t relay) override { return execs.push_back(relay), 0; }
    std::optional<std::filesystem::path> ChooseFirmwareFile() override
    {
        ++chooses;
        if (choices.empty())
            return std::nullopt;
        auto choice = choices.front();
        choices.pop_front();
        return choice;
    }
    void AppendLog(std::string_view line) override { log.emplace_back(line); }
    void SetProgressRange(std::uint32_t u) override { upper = u; }
    void SetProgressPosition(std::uint32_t p) override { position = p; }
    // Steps stop at the upper end, so extra steps cannot carry the bar past its range.
    void StepProgress() override { position = std::min(position + 1, upper); }
    void ShowCloseButton() override { closeButton = true; }
    void ShowBox(std::string_view text, std::string_view caption, BoxIcon) override
    {
        boxes.push_back(std::string(caption) + "|" + std::string(text));
    }
    // Questions are recorded as boxes too, so the "selected, continue?" prompt is always boxes[0],
    // and tests compare the boxes from index 1 on.
    bool AskOkCancel(std::string_view text, std::string_view caption) override
    {
        ShowBox(text, caption, BoxIcon::Question);
        if (okAnswers.empty())
            return true;
        const bool ok = okAnswers.front();
        okAnswers.pop_front();
        return ok;
    }
    bool AskYesNo(std::string_view text, std::string_view caption) override
    {
        ShowBox(text, caption, BoxIcon::Question);
        return yesAnswer;
    }
    void ShowTimeoutStatus() override { timeoutStatus = true; }
    bool LinkLost() override { return linkLost; }
    void StartTimer() override { timer = true; }
    void StopTimer() override { timer = false; }
    // Every reconnect made shares the port's counters and answers, so a test steers all of them
    // through the port's fields.
    std::unique_ptr<HiddenReconnect> MakeHiddenReconnect() override
    {
        return std::make_unique<FakeReconnect>(
            &disconnects, &connects, &reconnectResult, &loginOpen, &loginNotMade, &loginCancelled);
    }
    void SetReflashing(bool on) override { reflashing = on; }
    bool IsCellularLogger() override { return cellular; }
    std::uint32_t LoggerFirmwareVersion() override { return loggerVersion; }
    void CloseCancelled() override { cancelled = true; }

    // Logged tests for an exact whole line, and Count counts repeats of that line.
    bool Logged(std::string_view line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    long Count(std::string_view line) const { return std::count(log.begin(), log.end(), line); }
};

// One mebibyte is the full image size, 1048576 bytes, which LoggerFirmwareFile requires exactly.
constexpr std::size_t kMiB = 1024 * 1024;
// Logged, and shown in kInterruptedBox, once blocks have gone out and the run ends without the
// logger coming back.
constexpr std::string_view kInterruptedLine
    = "The reflash was interrupted. The logger may be left without a working firmware.";
constexpr std::string_view kInterruptedBox
    = "Reflash|The reflash was interrupted. The logger may be left without a working firmware.\n\nReconnect to the "
      "logger and reflash it again. If it does not answer, connect it by USB and reflash it again over USB.";

class LoggerReflashTest : public ::testing::Test {
protected:
    FakePort port;
    // Declared after port, so the port already exists when the reflash is built with it.
    LoggerReflash reflash{port};

    // Chooses a firmware file of the image and answers every reply up to
    // the execute request with success.
    // The file is named after the test: the test program's shards share
    // its output folder and run at once.
    void SendWholeFile(const std::vector<std::uint8_t>& image)
    {
        const std::string name = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".bin";
        port.choices.push_back(WriteFirmwareFile(name, image));
        // Start(true) makes the execute request carry relay 1.
        reflash.Start(true);
        ASSERT_EQ(reflash.State(), LoggerReflash::kBlocks);
        Reply(kRequestFlashInit);
        // Each data reply sends the next block until the last block is out and the state leaves
        // kBlocks; the reply to that last block still has to come and sends the execute request.
        while (reflash.State() == LoggerReflash::kBlocks)
            Reply(kRequestFlashData);
        Reply(kRequestFlashData);  // the last block's reply
    }

    // A nonzero code marks the reply as an error; the second argument says the reply carries data.
    void Reply(std::uint16_t type, std::uint16_t code = 0, std::string_view text = {})
    {
        reflash.OnReply(type, true, code != 0, code, text);
    }

    // Each OnTick advances TickCount by one, so this runs the timer up to the given tick.
    void TickUntil(int tick)
    {
        while (reflash.TickCount() < tick)
            reflash.OnTick();
    }
};

TEST_F(LoggerReflashTest, AOneMegabyteFileGoesInOrderedBlocksThenTheLoggerRestartsAndReconnects)
{
    const auto image = FirmwareImage(kMiB);
    SendWholeFile(image);
    // 1048576 / 1024 gives 1024 blocks, at offsets 0, 1024, 2048 and so on, which together rebuild
    // the image exactly.
    ASSERT_EQ(port.blocks.size(), kMiB / 1024);
    std::vector<std::uint8_t> joined;
    for (std::size_t i = 0; i < port.blocks.size(); ++i) {
        EXPECT_EQ(port.blocks[i].offset, i * 1024);
        joined.insert(joined.end(), port.blocks[i].bytes.begin(), port.blocks[i].bytes.end());
    }
    EXPECT_EQ(joined, image);
    EXPECT_EQ(port.execs, (std::vector<std::uint16_t>{1}));
    EXPECT_EQ(reflash.State(), LoggerReflash::kRestart);
    EXPECT_TRUE(port.timer);
    // The bar's range is 30, the same as the non-cellular wait in ticks.
    EXPECT_EQ(port.upper, 30u);
    // The execute reply posts the disconnect and starts the wait, with the reflashing mark set.
    Reply(kRequestFlashExec);
    EXPECT_EQ(reflash.State(), LoggerReflash::kWaitReconnect);
    EXPECT_TRUE(port.reflashing);
    EXPECT_EQ(port.disconnects, 1);
    // No connect is posted during the wait; the first one goes out on tick 30, when polling
    // begins.
    TickUntil(29);
    EXPECT_EQ(port.connects, 0);
    TickUntil(30);
    EXPECT_EQ(port.connects, 1);
    EXPECT_TRUE(port.Logged("Begin poll for reflash completion"));
    port.reconnectResult = 1;
    // The first tick after the poll sees result 1, so the run completes at tick 31, stopping the
    // timer, closing the file and filling the bar.
    TickUntil(31);
    EXPECT_EQ(reflash.State(), LoggerReflash::kComplete);
    EXPECT_FALSE(port.reflashing);
    EXPECT_FALSE(port.timer);
    EXPECT_FALSE(reflash.FileOpen());
    EXPECT_TRUE(port.closeButton);
    EXPECT_EQ(port.position, port.upper);
    const std::vector<std::string> expected = {"Opening File " + reflash.FilePath(), "Sending firmware update...",
        "Initiating Reprogramming Operation", "Logger Reprogramming Sequence Started - Please Wait...",
        "Begin poll for reflash completion", "The logger restarted with firmware 03.01.02.03.", "Reflash Complete..."};
    EXPECT_EQ(port.log, expected);
    // The only box is the confirmation prompt, which shows the version read from the file.
    EXPECT_EQ(port.boxes, (std::vector<std::string>{"Reflash|Reflash file 03.01.02.03 is selected.\n\nContinue?"}));
}

// The final log reports what LoggerFirmwareVersion returns after the restart and, when that
// differs from the file's version, adds a line saying so.
TEST_F(LoggerReflashTest, TheVersionShownAtTheEndIsTheOneTheRestartedLoggerReports)
{
    // The logger came back with a firmware other than the file's.
    port.loggerVersion = 0x03000900;
    SendWholeFile(FirmwareImage(kMiB));
    Reply(kRequestFlashExec);
    TickUntil(30);
    port.reconnectResult = 1;
    TickUntil(31);
    ASSERT_EQ(reflash.State(), LoggerReflash::kComplete);
    ASSERT_GE(port.log.size(), 3u);
    EXPECT_EQ(port.log[port.log.size() - 3], "The logger restarted with firmware 03.00.09.00.");
    EXPECT_EQ(port.log[port.log.size() - 2], "The logger does not run the firmware of the file sent (03.01.02.03).");
    EXPECT_EQ(port.log.back(), "Reflash Complete...");
}

// Per case: the wait is 30 ticks, or 120 for a cellular logger. A non-cellular run retries each
// failed attempt until tick 100, so "fails at 100 ticks" logs 70 failures on ticks 31 to 100. A
// run that never answers fails 100 ticks after the wait, at tick 130, with one failure line. A
// cellular run fails on its first refused attempt, at tick 121. "succeeds after two failures"
// reads -1, -1, 0, 1 on ticks 31 to 34.
TEST_F(LoggerReflashTest, TheReconnectIsRetriedBelow100TicksAndNeverWaitsForEver)
{
    struct Case {
        const char* name;
        bool cellular;
        std::vector<int> results;  // from the first tick after the wait, the last repeated
        int endState;
        int endTick;
        long failedReconnects;
    };
    const Case cases[] = {
        {"fails at 100 ticks", false, {-1}, LoggerReflash::kFailed, 100, 100 - 30},
        {"succeeds after two failures", false, {-1, -1, 0, 1}, LoggerReflash::kComplete, 34, 2},
        {"never answers", false, {0}, LoggerReflash::kFailed, 130, 1},
        {"cellular fails at once", true, {-1}, LoggerReflash::kFailed, 121, 1},
        {"cellular connects", true, {0, 1}, LoggerReflash::kComplete, 122, 0},
    };
    for (const Case& c : cases) {
        FakePort casePort;
        casePort.cellular = c.cellular;
        LoggerReflash run(casePort);
        casePort.choices.push_back(WriteFirmwareFile("reconnect.bin", FirmwareImage(kMiB)));
        run.Start(false);
        run.OnReply(kRequestFlashInit, true, false, 0, {});
        // The loop also covers kExecute, the state after the last block goes out, whose reply
        // sends the execute request.
        while (run.State() == LoggerReflash::kBlocks || run.State() == LoggerReflash::kExecute)
            run.OnReply(kRequestFlashData, true, false, 0, {});
        // Start(false) sends the execute request with relay 0.
        EXPECT_EQ(casePort.execs, (std::vector<std::uint16_t>{0})) << c.name;
        run.OnReply(kRequestFlashExec, true, false, 0, {});
        const int wait = c.cellular ? 120 : 30;
        EXPECT_EQ(run.WaitSeconds(), wait) << c.name;
        while (run.TickCount() < wait)
            run.OnTick();
        // The bound of 1000 ticks keeps a run that never ends from looping forever; the index
        // stops at the last result, which then repeats.
        for (std::size_t i = 0; run.State() == LoggerReflash::kWaitReconnect && run.TickCount() < 1000; ++i) {
            casePort.reconnectResult = c.results[std::min(i, c.results.size() - 1)];
            run.OnTick();
        }
        EXPECT_EQ(run.State(), c.endState) << c.name;
        EXPECT_EQ(run.TickCount(), c.endTick) << c.name;
        EXPECT_EQ(casePort.Count("Reconnect failed"), c.failedReconnects) << c.name;
        EXPECT_EQ(casePort.Count("Cell modem delay..."), c.cellular ? 7 : 0) << c.name;
        EXPECT_EQ(casePort.Logged("Reflash Failed"), c.endState == LoggerReflash::kFailed) << c.name;
        // A logger that does not come back after reprogramming may be left without firmware.
        EXPECT_EQ(casePort.Logged(kInterruptedLine), c.endState == LoggerReflash::kFailed) << c.name;
        // Only a completed reflash leaves the bar at its end.
        EXPECT_EQ(casePort.position == casePort.upper, c.endState == LoggerReflash::kComplete) << c.name;
        // A run that does not complete keeps the reflashing mark until OnClose clears it.
        EXPECT_EQ(casePort.reflashing, c.endState != LoggerReflash::kComplete) << c.name;
        EXPECT_FALSE(casePort.timer) << c.name;
        // Closing after a failure clears the reflashing mark.
        run.OnClose();
        EXPECT_FALSE(casePort.reflashing) << c.name;
    }
}

// The reconnect's login box left open past the no-answer limit: those ticks
// are the user's, so the reflash waits for the login and ends as it does. A
// refused login is a failed reconnect, told as a login not made, not as an
// interrupted reflash.
TEST_F(LoggerReflashTest, ALoginBoxLeftOpenPastTheLimitEndsTheReflashAsTheLoginDoes)
{
    // The login box is opened only after the first attempt has been posted, on tick 31.
    const struct {
        const char* name;
        int result;  // the reconnect's result once the login box closed
        bool loginNotMade;
        int endState;
    } cases[] = {
        {"login made", 1, false, LoggerReflash::kComplete},
        {"login refused", -1, true, LoggerReflash::kFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakePort casePort;
        LoggerReflash run(casePort);
        casePort.choices.push_back(WriteFirmwareFile("reconnect-login.bin", FirmwareImage(kMiB)));
        run.Start(true);
        run.OnReply(kRequestFlashInit, true, false, 0, {});
        while (run.State() == LoggerReflash::kBlocks || run.State() == LoggerReflash::kExecute)
            run.OnReply(kRequestFlashData, true, false, 0, {});
        run.OnReply(kRequestFlashExec, true, false, 0, {});
        while (run.TickCount() <= run.WaitSeconds())
            run.OnTick();
        // The login box stays open 95 s, well past WaitSeconds + 100 ticks.
        casePort.loginOpen = true;
        // 95 + kReconnectRetryTicks ticks with the box open go past the no-answer limit, yet the
        // run keeps waiting and logs no failure.
        for (int tick = 0; tick < 95 + LoggerReflash::kReconnectRetryTicks; ++tick)
            run.OnTick();
        EXPECT_EQ(run.State(), LoggerReflash::kWaitReconnect);
        EXPECT_FALSE(casePort.Logged("Reconnect failed"));
        casePort.loginOpen = false;
        casePort.reconnectResult = c.result;
        casePort.loginNotMade = c.loginNotMade;
        // The first tick after the box closes ends the run as its login did.
        run.OnTick();
        EXPECT_EQ(run.State(), c.endState);
        ASSERT_FALSE(casePort.log.empty());
        EXPECT_EQ(
            casePort.log.back(), c.endState == LoggerReflash::kComplete ? "Reflash Complete..." : "Reflash Failed");
        // Only the logger's silence leaves it maybe without firmware.
        EXPECT_FALSE(casePort.Logged(kInterruptedLine)) << ::testing::PrintToString(casePort.log);
        // Only a refused login adds this line and the box that explains it.
        EXPECT_EQ(casePort.Logged("The logger answered, but the login was not made."), c.loginNotMade);
        const std::vector<std::string> failureBoxes{
            "Reflash|The logger answered after its restart, but the login was not made, so the firmware it now runs "
            "was not read.\n\nConnect to the logger again and log in to see its firmware version."};
        ASSERT_FALSE(casePort.boxes.empty());
        EXPECT_EQ(std::vector<std::string>(casePort.boxes.begin() + 1, casePort.boxes.end()),
            c.loginNotMade ? failureBoxes : std::vector<std::string>{});
    }
}

// The reconnect reaches the restarted logger and its login is not made, long
// before the retry limit. A login the logger refused is a failed reconnect,
// tried again; one the user cancelled ends the reflash at that tick, without
// another attempt, its log's last line saying what its box says: the login
// was not made, not that the reflash failed.
TEST_F(LoggerReflashTest, ACancelledReconnectLoginEndsTheReflashAtOnceWhileARefusedOneIsTriedAgain)
{
    // Each case reaches tick WaitSeconds + 5 with a single connect posted, then has the login
    // refused, either by the logger or by the user's cancel.
    const std::string notMade = "The logger answered after its restart, but the login was not made, so the firmware "
                                "it now runs was not read.";
    const std::string again = "Connect to the logger again and log in to see its firmware version.";
    const struct {
        const char* name;
        bool cancelled;
        int endState;
        int connects;  // waiting connects posted to the hidden dialog
        std::string lastLine;
        std::vector<std::string> endBoxes;
    } cases[] = {
        {"refused", false, LoggerReflash::kWaitReconnect, 2, "The logger answered, but the login was not made.", {}},
        {"cancelled", true, LoggerReflash::kFailed, 1, notMade + " " + again, {"Reflash|" + notMade + "\n\n" + again}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakePort casePort;
        LoggerReflash run(casePort);
        casePort.choices.push_back(WriteFirmwareFile("reconnect-login-end.bin", FirmwareImage(kMiB)));
        run.Start(true);
        run.OnReply(kRequestFlashInit, true, false, 0, {});
        while (run.State() == LoggerReflash::kBlocks || run.State() == LoggerReflash::kExecute)
            run.OnReply(kRequestFlashData, true, false, 0, {});
        run.OnReply(kRequestFlashExec, true, false, 0, {});
        while (run.TickCount() < run.WaitSeconds() + 5)
            run.OnTick();
        ASSERT_EQ(casePort.connects, 1);
        casePort.reconnectResult = -1;
        casePort.loginNotMade = true;
        casePort.loginCancelled = c.cancelled;
        // A refused login is logged and retried with a second connect. A cancelled one ends the
        // run on this tick, with the close button shown, the timer stopped and the bar left at 0.
        run.OnTick();
        EXPECT_EQ(run.State(), c.endState);
        EXPECT_EQ(casePort.connects, c.connects);
        ASSERT_FALSE(casePort.log.empty());
        EXPECT_EQ(casePort.log.back(), c.lastLine) << ::testing::PrintToString(casePort.log);
        EXPECT_FALSE(casePort.Logged("Reflash Failed")) << ::testing::PrintToString(casePort.log);
        EXPECT_FALSE(casePort.Logged(kInterruptedLine));
        EXPECT_EQ(casePort.closeButton, c.cancelled);
        EXPECT_EQ(casePort.timer, !c.cancelled);
        EXPECT_EQ(casePort.position == 0, c.cancelled) << "a bar at its end would read as done";
        ASSERT_FALSE(casePort.boxes.empty());
        EXPECT_EQ(std::vector<std::string>(casePort.boxes.begin() + 1, casePort.boxes.end()), c.endBoxes);
        // Nothing more follows the cancelled login; the refused one goes on
        // to the retry limit.
        const std::size_t lines = casePort.log.size();
        // kReconnectRetryTicks more ticks carry the refused run to its retry limit, where it
        // fails, while the cancelled run logs nothing more.
        for (int tick = 0; tick < LoggerReflash::kReconnectRetryTicks; ++tick)
            run.OnTick();
        EXPECT_EQ(casePort.log.size() == lines, c.cancelled);
        EXPECT_EQ(casePort.connects > c.connects, !c.cancelled);
        EXPECT_EQ(run.State(), LoggerReflash::kFailed);
    }
}

// Each fault must leave the run in kFailed with the file closed, the close button shown and the
// bar at 0. Once a block has been recorded, the interrupted line and box must appear, once each.
TEST(LoggerReflashFailureTest, EachFailureEndsInTheFailedStateWithTheFileClosed)
{
    const auto reply = [](LoggerReflash& r, std::uint16_t type, std::uint16_t code = 0, std::string_view text = {}) {
        r.OnReply(type, true, code != 0, code, text);
    };
    struct Case {
        const char* name;
        std::function<void(FakePort&, LoggerReflash&)> fault;
        std::string logged;
        std::string box;
        std::size_t blocksSent;
    };
    // "block refused" records one block, the one sent on the init reply, before its error reply
    // ends the run. The two time-out cases during the transfer record two blocks. "block cannot be
    // sent" records none, because the first SendFlashData already fails.
    const Case cases[] = {
        {"init refused",
            [&](FakePort&, LoggerReflash& r) { reply(r, kRequestFlashInit, 0x4120, "Flash access denied"); },
            "Reflash Error Code (0x4120) Encountered: Flash access denied",
            "Error Encountered|Reflash Error Code (0x4120) Encountered\n\nFlash access denied", 0},
        {"block refused",
            [&](FakePort&, LoggerReflash& r) {
                reply(r, kRequestFlashInit);
                reply(r, kRequestFlashData, 0x4121, "out of sequence");
            },
            "Reflash Error Code (0x4121) Encountered: out of sequence",
            "Error Encountered|Reflash Error Code (0x4121) Encountered\n\nout of sequence", 1},
        {"time-out", [](FakePort&, LoggerReflash& r) { r.OnTimeout(kRequestFlashData); }, "Reflash Failed",
            "Communication Timeout|** TIMEOUT **", 0},
        {"time-out during the transfer",
            [&](FakePort&, LoggerReflash& r) {
                reply(r, kRequestFlashInit);
                reply(r, kRequestFlashData);
                r.OnTimeout(kRequestFlashData);
            },
            std::string(kInterruptedLine), std::string(kInterruptedBox), 2},
        // The library answers the waiting request with a time-out when the
        // link goes: no time-out box, the lost link said instead.
        {"link lost during the transfer",
            [&](FakePort& p, LoggerReflash& r) {
                reply(r, kRequestFlashInit);
                reply(r, kRequestFlashData);
                p.linkLost = true;
                r.OnTimeout(kRequestFlashData);
                EXPECT_TRUE(p.Logged("The link to the logger was lost."));
                EXPECT_FALSE(p.timeoutStatus);
                EXPECT_EQ(std::count(p.boxes.begin(), p.boxes.end(), "Communication Timeout|** TIMEOUT **"), 0);
            },
            std::string(kInterruptedLine), std::string(kInterruptedBox), 2},
        {"block cannot be sent",
            [&](FakePort& p, LoggerReflash& r) {
                p.flashDataResult = 3;
                reply(r, kRequestFlashInit);
            },
            "***Error 3 sending CxFlashData***", "", 0},
        {"file cut short after it was chosen",
            [&](FakePort&, LoggerReflash& r) {
                reply(r, kRequestFlashInit);
                // The file is cut to 3000 bytes after the first block has gone out; two blocks are
                // sent before reading the cut file fails.
                std::filesystem::resize_file(r.FilePath(), 3000);
                for (int i = 0; i < 5; ++i)
                    reply(r, kRequestFlashData);
            },
            "****Exception while attempting to read firmware file***", "", 2},
        {"stop refused", [&](FakePort&, LoggerReflash& r) { reply(r, kRequestRun, 0x4101, "no"); },
            "Reflash Error Code (0x4101) Encountered: no",
            "Error Encountered|Reflash Error Code (0x4101) Encountered\n\nno", 0},
    };
    for (const Case& c : cases) {
        FakePort port;
        port.choices.push_back(WriteFirmwareFile("failure.bin", FirmwareImage(kMiB)));
        LoggerReflash reflash(port);
        reflash.Start(true);
        c.fault(port, reflash);
        EXPECT_EQ(reflash.State(), LoggerReflash::kFailed) << c.name;
        EXPECT_TRUE(port.Logged(c.logged)) << c.name;
        // Whatever the fault, the last log line is "Reflash Failed".
        EXPECT_EQ(port.log.back(), "Reflash Failed") << c.name;
        EXPECT_FALSE(reflash.FileOpen()) << c.name;
        EXPECT_TRUE(port.closeButton) << c.name;
        EXPECT_EQ(port.position, 0u) << c.name << ": a full bar reads as done";
        EXPECT_EQ(port.blocks.size(), c.blocksSent) << c.name;
        // Once a block has gone out, the user is told the logger may be left without firmware.
        EXPECT_EQ(port.Logged(kInterruptedLine), c.blocksSent > 0) << c.name;
        EXPECT_EQ(std::count(port.boxes.begin(), port.boxes.end(), kInterruptedBox), c.blocksSent > 0 ? 1 : 0)
            << c.name;
        if (!c.box.empty()) {
            EXPECT_EQ(port.boxes.back(), c.box) << c.name;
        }
        // Nothing moves a failed reflash again.
        const std::size_t lines = port.log.size();
        // A late reply, a time-out, a new Start and a tick must all leave the failed run unchanged
        // and log nothing.
        reply(reflash, kRequestFlashData);
        reflash.OnTimeout(kRequestFlashData);
        reflash.Start(true);
        reflash.OnTick();
        EXPECT_EQ(port.log.size(), lines) << c.name;
        EXPECT_EQ(reflash.State(), LoggerReflash::kFailed) << c.name;
    }
}

TEST_F(LoggerReflashTest, TheStopBeforeAReflashAcceptsAHaltedOrStoppedLogger)
{
    // Begin(false) sends no stop request; Begin(true) asks yes or no and sends the stop only on
    // yes.
    EXPECT_TRUE(reflash.Begin(false));
    EXPECT_EQ(port.stops, 0);
    port.yesAnswer = false;
    EXPECT_FALSE(reflash.Begin(true));
    EXPECT_EQ(port.stops, 0);
    port.yesAnswer = true;
    EXPECT_TRUE(reflash.Begin(true));
    EXPECT_EQ(port.stops, 1);
    // A stop reply with code 0, logger halted or already stopped is accepted and leaves the run in
    // kSelect with nothing logged.
    for (const std::uint16_t code :
        {std::uint16_t{0}, LoggerReflash::kCodeLoggerHalted, LoggerReflash::kCodeAlreadyStopped})
        Reply(kRequestRun, code, "halted");
    EXPECT_EQ(reflash.State(), LoggerReflash::kSelect);
    EXPECT_TRUE(port.log.empty());
    // A reply without data changes nothing.
    reflash.OnReply(kRequestRun, false, true, 0x4101, "no");
    // A reply without data is ignored, even when it carries an error code.
    EXPECT_EQ(reflash.State(), LoggerReflash::kSelect);
}

// Each refused file leaves the run in kSelect with no file open, so the user can press Start
// again.
TEST_F(LoggerReflashTest, ChoosingTheFileRefusesOtherTypesAndLetsTheUserChooseAgain)
{
    // No file chosen: the dialog closes.
    reflash.Start(true);
    // With no file chosen, Start closes the dialog through CloseCancelled.
    EXPECT_TRUE(port.cancelled);
    port.cancelled = false;

    // A file for another logger type, one too short to hold the version,
    // one that cannot be opened, then a good one that the user declines,
    // then the good one accepted.
    port.choices.push_back(WriteFirmwareFile("type4.bin", FirmwareImage(kMiB, 4)));
    port.choices.push_back(WriteFirmwareFile("short.bin", FirmwareImage(4096)));
    port.choices.push_back(WriteFirmwareFile("good.bin", FirmwareImage(kMiB)));
    port.choices.push_back(WriteFirmwareFile("good.bin", FirmwareImage(kMiB)));
    // The first good file is declined and the second accepted; the two bad files cause no question
    // and take no answer.
    port.okAnswers = {false, true};
    for (int press = 0; press < 3; ++press) {
        reflash.Start(true);
        EXPECT_EQ(reflash.State(), LoggerReflash::kSelect) << press;
        EXPECT_FALSE(reflash.FileOpen()) << press;
    }
    // The box names the chosen path and the Reason text, ending with a full stop.
    EXPECT_EQ(port.boxes[0],
        "Reflash|error, bin file does not match logger type\n\n" + OutputFile("type4.bin").string()
            + ":\nthe logger type at offset 0xF7FF8 is 4, not 3.");
    EXPECT_EQ(port.boxes[1],
        "Reflash|error, bin file is not a logger firmware image\n\n" + OutputFile("short.bin").string()
            + ":\nthe file is 4096 bytes long; a logger firmware image is exactly 1048576 bytes.");
    // Declining a good file closes it and terminates the reflash without sending the init request.
    EXPECT_TRUE(port.Logged(reflash.FilePath() + " closed."));
    EXPECT_TRUE(port.Logged("Reflash Terminated."));
    EXPECT_EQ(port.inits, 0);
    // Start(false) takes the fourth choice, whose OK answer starts the transfer and sends the init
    // request.
    reflash.Start(false);
    EXPECT_EQ(reflash.State(), LoggerReflash::kBlocks);
    EXPECT_EQ(port.inits, 1);
    EXPECT_FALSE(port.cancelled);

    // The start button does nothing while the reflash runs.
    const int chooses = port.chooses;
    // While a run is going, Start asks for no file and sends nothing.
    reflash.Start(true);
    EXPECT_EQ(port.chooses, chooses);
    EXPECT_EQ(port.inits, 1);
    EXPECT_FALSE(reflash.RetainRelay());

    port.choices.push_back(OutputFile("missing-firmware.bin"));
    // A second LoggerReflash is used because the first one is busy; a path that cannot be opened
    // shows a box and closes the dialog.
    LoggerReflash other(port);
    other.Start(true);
    EXPECT_TRUE(port.cancelled);
    EXPECT_EQ(
        port.boxes.back(), "Reflash|File (" + OutputFile("missing-firmware.bin").string() + ") Could Not be Opened");
}

TEST_F(LoggerReflashTest, AnExecuteErrorOnlyLogsAndTheUserCloses)
{
    SendWholeFile(FirmwareImage(kMiB));
    // An error reply to the execute request only logs it: no disconnect is posted, no reflashing
    // mark is set, and 200 ticks never start a reconnect.
    Reply(kRequestFlashExec, 0x4122, "Firmware image does not suit this logger");
    EXPECT_TRUE(port.Logged("VXM_FLASHEXEC error response received"));
    EXPECT_EQ(reflash.State(), LoggerReflash::kRestart);
    EXPECT_FALSE(port.reflashing);
    EXPECT_EQ(port.disconnects, 0);
    TickUntil(200);
    EXPECT_EQ(reflash.State(), LoggerReflash::kRestart);
    // Only OnClose stops the timer and closes the file in this state.
    reflash.OnClose();
    EXPECT_FALSE(port.timer);
    EXPECT_FALSE(reflash.FileOpen());
}

// Cancel tells what the logger is left with, by how far the reflash came,
// and nothing moves the sequence afterwards.
TEST_F(LoggerReflashTest, CancelSaysWhatTheLoggerIsLeftWithAndStopsTheSequence)
{
    struct Case {
        const char* what;
        int dataReplies;  // -2: no file chosen; -1: only the start request out; 1024: every block and the execute
        bool executeTaken;
        std::string box;  // empty: none
    };
    const std::string keeps
        = "Reflash|The reflash was cancelled before any firmware was sent. The logger keeps its firmware.";
    const Case cases[] = {
        {"nothing chosen", -2, false, ""},
        {"only the start request out", -1, false, keeps},
        {"blocks out", 3, false, std::string(kInterruptedBox)},
        {"the request to reprogram out", 1024, false, std::string(kInterruptedBox)},
        {"the request to reprogram taken", 1024, true,
            "Reflash|The reflash was cancelled after the logger took the request to reprogram itself. The logger is "
            "taking firmware 03.01.02.03 and will restart.\n\nConnect to the logger again once it has restarted."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakePort fake;
        LoggerReflash cancelled(fake);
        if (c.dataReplies > -2) {
            // Each case writes its own file, named by the case's index in the table.
            fake.choices.push_back(
                WriteFirmwareFile("cancel-" + std::to_string(&c - cases) + ".bin", FirmwareImage(kMiB)));
            cancelled.Start(true);
        }
        // i == 0 answers the init request and each later i answers a data reply. The loop stops at
        // kRestart, so 1024 sends every block and then the execute request.
        for (int i = 0; i <= c.dataReplies && cancelled.State() != LoggerReflash::kRestart; ++i)
            cancelled.OnReply(i == 0 ? kRequestFlashInit : kRequestFlashData, true, false, 0, {});
        if (c.executeTaken)
            cancelled.OnReply(kRequestFlashExec, true, false, 0, {});
        // The confirmation prompt is cleared, so only the box Cancel shows is counted.
        fake.boxes.clear();
        const std::size_t blocks = fake.blocks.size();
        const int connects = fake.connects;

        // The box depends on how far the run came: none before a file, "keeps its firmware" with
        // only the init request out, interrupted once blocks are out, and restart-soon once the
        // execute request was taken.
        cancelled.Cancel();
        cancelled.OnClose();
        EXPECT_EQ(fake.boxes, c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
        EXPECT_FALSE(fake.timer);
        EXPECT_FALSE(cancelled.FileOpen());
        EXPECT_FALSE(fake.reflashing);
        // A late reply or tick sends nothing more and shows nothing more.
        cancelled.OnReply(kRequestFlashData, true, false, 0, {});
        cancelled.OnTimeout(kRequestFlashData);
        // 40 ticks go past the 30-tick wait, when a running reflash would post a connect.
        for (int tick = 0; tick < 40; ++tick)
            cancelled.OnTick();
        EXPECT_EQ(fake.blocks.size(), blocks);
        EXPECT_EQ(fake.connects, connects);
        EXPECT_EQ(fake.boxes.size(), c.box.empty() ? 0u : 1u);
    }

    // Once the reflash has ended, Cancel (now reading "Close") says nothing more.
    SendWholeFile(FirmwareImage(kMiB));
    // Completes a normal run on the fixture's reflash, so Cancel can be checked after kComplete.
    Reply(kRequestFlashExec);
    TickUntil(30);
    port.reconnectResult = 1;
    TickUntil(31);
    ASSERT_EQ(reflash.State(), LoggerReflash::kComplete);
    const std::size_t boxes = port.boxes.size();
    // After completion Cancel shows no further box.
    reflash.Cancel();
    EXPECT_EQ(port.boxes.size(), boxes);
}

}  // namespace
}  // namespace corvane::test
