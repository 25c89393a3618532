/*
 * Tests CCardManagerWorkerThread end to end. Sessions are written into a scratch card folder, and
 * each job is posted through CFlashCardManager or through ScriptedWorker. The test thread then
 * pumps App() messages until CardReportWindow has seen the job end. Outputs are compared with what
 * LoggedDataRenderer gives when it reads the same session directly. The cases cover comma and tab
 * rendering, splitting, raw copies with gap reports, deleting after success, and cancelling
 * before, during and by Stop. The static helpers MakeSplitName, CutAtLastLine and IsExcluded are
 * tested on their own.
 */
#include "card/CCardManagerWorkerThread.h"

#include "CardTestSupport.h"
#include "base/AtomicFile.h"
#include "card/CFlashCardManager.h"
#include "data/LoggedDataRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace corvane {
namespace c_card_manager_worker_thread_test {
namespace {

using test::CardReportWindow;
using test::ScratchFolder;

// Session start times; Hex turns each one into the name of its folder under Log.
constexpr std::uint32_t kSmall = 0x6720A000;
constexpr std::uint32_t kLarge = 0x6720C000;  // the session of the cancelled jobs

std::string Hex(std::uint32_t seconds) { return CardImageWriter::HexName(seconds); }

std::string ReadText(const std::filesystem::path& path)
{
    // The read is capped at 2^28 bytes (256 MiB); a read error is reported as a test failure and
    // yields an empty string.
    const FileContents contents = ReadWholeFile(path, std::size_t{1} << 28);
    EXPECT_FALSE(contents.error) << contents.error.message;
    return std::string(contents.bytes.begin(), contents.bytes.end());
}

// The renderer's own output for the session, and its header lines.
struct Rendering {
    std::string text;
    std::string header;
};

// Reads the rendering in chunks of up to 700 bytes until LoggedDataRead returns 0. A negative
// count also ends the loop but fails the check that follows. The header lines are read after the
// whole text, and they are empty when the renderer has none.
Rendering Render(const std::filesystem::path& folder, char mode)
{
    LoggedDataContext context;
    LoggedDataRenderOptions options;
    options.mode = mode;
    EXPECT_EQ(LoggedDataOpen(context, folder, options), 0);
    Rendering rendering;
    std::array<char, 700> buffer{};
    int count = 0;
    while ((count = LoggedDataRead(context, buffer)) > 0)
        rendering.text.append(buffer.data(), static_cast<std::size_t>(count));
    EXPECT_EQ(count, 0);
    rendering.header = std::string(LoggedDataHeaderLines(context).value_or(""));
    EXPECT_EQ(LoggedDataClose(context), 0);
    return rendering;
}

class CCardManagerWorkerThreadTest : public test::PlatformTest {
protected:
    // Points the card setting at the scratch card folder and tells the manager's worker which
    // window to notify before any job is posted. The window handle travels in lParam.
    CCardManagerWorkerThreadTest()
    {
        settings_.drive = card_.Path().string();
        EXPECT_TRUE(App().PostThreadMessage(manager_.GetWorkerThreadId(), kCardSetNotifyWindowMessage, 0,
            static_cast<std::intptr_t>(window_.Handle().value)));
    }

    std::filesystem::path Session(std::uint32_t start) const { return card_.Path() / "Log" / Hex(start); }
    std::filesystem::path Output(const char* name) const { return out_.Path() / name; }

    CardJob Job(std::uint32_t start, CardJobKind kind, const char* output) const
    {
        CardJob job;
        job.sessionName = Hex(start);
        job.kind = kind;
        job.outputFilePath = Output(output);
        return job;
    }

    // Posts the job and handles the worker's reports until it has ended.
    void Run(const CardJob& job, bool deleteAfter = false)
    {
        // Counts are taken before posting, so the waits below look for reports from this run and
        // not from an earlier run in the same test.
        const int before = Ended();
        const int doneBefore = window_.Count(kCardJobDoneMessage);
        const int deletedBefore = window_.Count(kCardDeleteDoneMessage);
        ASSERT_TRUE(manager_.PostCardJob(job, deleteAfter));
        test::PumpUntil(App(), [&] { return Ended() > before; });
        // A delete follows only a job that reported done. Waiting for a delete report after a
        // failed job would never end.
        if (deleteAfter && window_.Count(kCardJobDoneMessage) > doneBefore)
            test::PumpUntil(App(), [&] { return window_.Count(kCardDeleteDoneMessage) > deletedBefore; });
    }
    int Ended() const
    {
        // A job has ended when it reports done, an output error or a failure; each job sends
        // exactly one of these.
        return window_.Count(kCardJobDoneMessage) + window_.Count(kCardOutputErrorMessage)
            + window_.Count(kCardJobFailedMessage);
    }

    ScratchFolder card_;
    ScratchFolder out_;
    test::FakeCardSettings settings_;
    test::FakeMediaProbe probe_;
    // The manager is declared after the settings and the probe it is given, because members are
    // built in declaration order.
    CFlashCardManager manager_{App(), settings_, probe_};
    CardReportWindow window_;
};

class RenderKindTest : public CCardManagerWorkerThreadTest, public ::testing::WithParamInterface<CardJobKind> {};

TEST_P(RenderKindTest, RendersTheSessionWithItsSeparator)
{
    test::WriteCardSession(card_.Path(), test::CardSession(kSmall, 2000));
    // The same separator is passed to the renderer, so the expected text uses the separator that
    // matches the job kind.
    const char mode = GetParam() == CardJobKind::TabText ? '\t' : ',';
    Run(Job(kSmall, GetParam(), "data.csv"));

    EXPECT_EQ(window_.Ids(), (std::vector<MessageId>{kCardJobStartedMessage, kCardJobDoneMessage}));
    EXPECT_EQ(window_.sessionNames, std::vector<std::string>{Hex(kSmall)});
    const std::string text = ReadText(Output("data.csv"));
    EXPECT_EQ(text, Render(Session(kSmall), mode).text);
    EXPECT_NE(text.find(std::string("Tank Temperature") + mode), std::string::npos);
    ASSERT_FALSE(window_.progress.empty());
    // Progress reports never go down.
    EXPECT_TRUE(std::is_sorted(window_.progress.begin(), window_.progress.end()));
}

INSTANTIATE_TEST_SUITE_P(Kinds, RenderKindTest, ::testing::Values(CardJobKind::CommaText, CardJobKind::TabText));

TEST_F(CCardManagerWorkerThreadTest, SplitPartsEachBeginWithTheHeaderLines)
{
    test::WriteCardSession(card_.Path(), test::CardSession(kSmall, 2000));
    constexpr std::uint32_t kLimit = 8192;
    // Splitting is on: each part is at most 8192 bytes, and the header lines are written to
    // header.txt in the work folder.
    settings_.splitLimit = kLimit;
    settings_.workFolder = out_.Path();
    Run(Job(kSmall, CardJobKind::CommaText, "data.csv"));
    ASSERT_TRUE(window_.Got(kCardJobDoneMessage));

    const Rendering whole = Render(Session(kSmall), ',');
    ASSERT_FALSE(whole.header.empty());
    EXPECT_TRUE(whole.text.starts_with(whole.header));
    EXPECT_EQ(ReadText(Output("header.txt")), whole.header);
    // A split job writes no file under the unsplit name.
    EXPECT_FALSE(std::filesystem::exists(Output("data.csv")));

    std::string joined;
    int parts = 0;
    // Parts are numbered from 0 without gaps, so the loop stops at the first index whose file is
    // missing.
    for (; std::filesystem::exists(
             Output("data.csv").parent_path() / CCardManagerWorkerThread::MakeSplitName("data.csv", parts));
         ++parts) {
        const std::string part
            = ReadText(Output("data.csv").parent_path() / CCardManagerWorkerThread::MakeSplitName("data.csv", parts));
        EXPECT_TRUE(part.starts_with(whole.header)) << parts;
        EXPECT_LE(part.size(), kLimit) << parts;
        EXPECT_TRUE(part.ends_with("\n")) << parts;
        // Each part repeats the header lines. Dropping them from every part but the first must
        // give back the whole rendering.
        joined += parts == 0 ? part : part.substr(whole.header.size());
    }
    // More than five parts shows the limit actually cut the output many times.
    EXPECT_GT(parts, 5);
    EXPECT_EQ(joined, whole.text);
}

TEST_F(CCardManagerWorkerThreadTest, ARenderingThatFailsIsReportedAsAFailure)
{
    // The session folder is empty, so the renderer cannot open it.
    std::filesystem::create_directories(Session(kSmall));  // no HEADER
    Run(Job(kSmall, CardJobKind::CommaText, "data.csv"));
    EXPECT_EQ(window_.Ids(), (std::vector<MessageId>{kCardJobStartedMessage, kCardJobFailedMessage}));
    EXPECT_EQ(window_.Failures(), std::vector<std::uintptr_t>{std::uintptr_t(CardJobFailure::RenderFailed)});
    EXPECT_FALSE(std::filesystem::exists(Output("data.csv")));
}

TEST_F(CCardManagerWorkerThreadTest, ADataFileThatCannotBeReadFailsTheJobNamingItsFileAndOffset)
{
    test::WriteCardSession(card_.Path(), test::CardSession(kSmall, 20));
    // This process's memory reads as a file that cannot be sized or read;
    // named last, it comes after the session's own data.
    const std::filesystem::path unreadable = Session(kSmall) / "ZZZZZZZZ.vrd";
    std::filesystem::create_symlink("/proc/self/mem", unreadable);
    Run(Job(kSmall, CardJobKind::CommaText, "data.csv"));
    EXPECT_EQ(window_.Ids(), (std::vector<MessageId>{kCardJobStartedMessage, kCardJobFailedMessage}))
        << "a read error is no end of the data: nothing is reported as done";
    EXPECT_EQ(window_.Failures(), std::vector<std::uintptr_t>{std::uintptr_t(CardJobFailure::RenderFailed)});
    ASSERT_FALSE(window_.sessionNames.empty());
    // The failure text reaches the window as the last entry of sessionNames and names both the
    // file and the offset.
    EXPECT_EQ(window_.sessionNames.back(),
        "The card's data file '" + unreadable.string() + "' could not be read at offset 0.");
}

TEST_F(CCardManagerWorkerThreadTest, AnOutputThatCannotBeCreatedIsReported)
{
    test::WriteCardSession(card_.Path(), test::CardSession(kSmall, 20));
    // A missing parent folder is reported as an output error for both a rendering and a raw copy.
    for (const CardJobKind kind : {CardJobKind::CommaText, CardJobKind::RawCopy}) {
        // Clearing the received messages lets Ids show only this pass of the loop.
        window_.received.clear();
        Run(Job(kSmall, kind, "missing-folder/data.csv"));
        EXPECT_EQ(window_.Ids(), (std::vector<MessageId>{kCardJobStartedMessage, kCardOutputErrorMessage}));
    }
}

TEST_F(CCardManagerWorkerThreadTest, CopiesHeaderThenDataFilesByNameAndReportsGapsAndSkippedFiles)
{
    // WriteCardSession returns the session's stop time, which names the .vre file that the copy
    // must list as skipped.
    const std::uint32_t stop = test::WriteCardSession(card_.Path(), test::CardSession(kSmall, 6000));
    const std::filesystem::path session = Session(kSmall);
    // This rename and the changes below set up the cases the copy must handle: a lower-case header
    // is still taken, and removed files become gaps. A lone gap is named by itself and a run of
    // gaps is given as a range with "to". An upper-case extension is still taken, and a foreign
    // file is skipped.
    std::filesystem::rename(session / "HEADER", session / "header");
    std::filesystem::remove(session / "00000001.vrd");
    std::filesystem::remove(session / "00000003.vrd");
    std::filesystem::remove(session / "00000004.vrd");
    std::filesystem::rename(session / "00000002.vrd", session / "00000002.VRD");
    std::ofstream(session / "notes.txt") << "not logged data";
    // The expected bytes are the header first, then the data files that remain, in name order.
    const std::string expected = ReadText(session / "header") + ReadText(session / "00000000.vrd")
        + ReadText(session / "00000002.VRD") + ReadText(session / "00000005.vrd") + ReadText(session / "00000006.vrd")
        + ReadText(session / "00000007.vrd");
    // The check confirms 00000007 is the last data file, so no gap follows it.
    EXPECT_FALSE(std::filesystem::exists(session / "00000008.vrd"));

    Run(Job(kSmall, CardJobKind::RawCopy, "data.xid"));
    EXPECT_EQ(window_.Ids(), (std::vector<MessageId>{kCardJobStartedMessage, kCardJobDoneMessage}));
    EXPECT_EQ(ReadText(Output("data.xid")), expected);
    ASSERT_EQ(window_.copyReports.size(), 1u);
    EXPECT_EQ(
        window_.copyReports[0].missing, (std::vector<std::string>{"00000001.vrd", "00000003.vrd to 00000004.vrd"}));
    EXPECT_EQ(window_.copyReports[0].skipped, (std::vector<std::string>{Hex(stop) + ".vre", "notes.txt"}));
    ASSERT_FALSE(window_.progress.empty());
    // A finished copy reports 100 as its last progress value.
    EXPECT_EQ(window_.progress.back(), 100);
}

TEST_F(CCardManagerWorkerThreadTest, ACopyWithoutHeaderFails)
{
    test::WriteCardSession(card_.Path(), test::CardSession(kSmall, 20));
    std::filesystem::remove(Session(kSmall) / "HEADER");
    Run(Job(kSmall, CardJobKind::RawCopy, "data.xid"));
    EXPECT_EQ(window_.Failures(), std::vector<std::uintptr_t>{std::uintptr_t(CardJobFailure::CopyFailed)});
    // A failed copy leaves no output file.
    EXPECT_FALSE(std::filesystem::exists(Output("data.xid")));
}

TEST_F(CCardManagerWorkerThreadTest, DeletesTheSessionAfterASuccessfulJobOnlyWhenAsked)
{
    test::WriteCardSession(card_.Path(), test::CardSession(kSmall, 20));
    Run(Job(kSmall, CardJobKind::RawCopy, "first.xid"));
    EXPECT_TRUE(std::filesystem::exists(Session(kSmall)));

    std::filesystem::create_directories(Session(kLarge));  // no HEADER: the job fails
    // This job asks for deletion but fails, and its session must stay.
    Run(Job(kLarge, CardJobKind::CommaText, "failed.csv"), true);
    EXPECT_TRUE(std::filesystem::exists(Session(kLarge)));

    window_.received.clear();
    // The deletion runs only after the job has reported done.
    Run(Job(kSmall, CardJobKind::CommaText, "second.csv"), true);
    EXPECT_EQ(window_.Ids(),
        (std::vector<MessageId>{
            kCardJobStartedMessage, kCardJobDoneMessage, kCardDeleteStartedMessage, kCardDeleteDoneMessage}));
    EXPECT_FALSE(std::filesystem::exists(Session(kSmall)));
    EXPECT_TRUE(std::filesystem::exists(Output("second.csv")));
}

TEST_F(CCardManagerWorkerThreadTest, ACancelEndsEveryJobAtItsStartUntilCleared)
{
    test::WriteCardSession(card_.Path(), test::CardSession(kSmall, 20));
    // The cancel stays set across jobs: each job fails with failure value 0 and sends no started
    // report, until ClearCancel is called.
    manager_.CancelJob();
    Run(Job(kSmall, CardJobKind::CommaText, "data.csv"));
    Run(Job(kSmall, CardJobKind::RawCopy, "data.xid"));
    EXPECT_EQ(window_.Ids(), (std::vector<MessageId>{kCardJobFailedMessage, kCardJobFailedMessage}));
    EXPECT_EQ(window_.Failures(), (std::vector<std::uintptr_t>{0, 0}));
    EXPECT_FALSE(std::filesystem::exists(Output("data.csv")));

    manager_.ClearCancel();
    Run(Job(kSmall, CardJobKind::CommaText, "data.csv"));
    EXPECT_TRUE(window_.Got(kCardJobDoneMessage));
}

// A worker of its own whose first progress report runs a step on the worker
// thread itself, so the test acts while a job is surely running. Jobs are
// posted before Resume, so they queue in order.
class ScriptedWorker {
public:
    // The notify callback runs on the worker thread. It calls onFirstProgress_ once, on the first
    // progress report, and then forwards every message to the application as usual. Because the
    // callback runs before forwarding, the step happens while the job is still inside that report.
    ScriptedWorker(
        Application& app, WindowHandle window, std::function<void(CCardManagerWorkerThread&)> onFirstProgress)
        : app_(app), onFirstProgress_(std::move(onFirstProgress)),
          worker_(app,
              [this, &app](WindowHandle notify, MessageId id, std::uintptr_t wParam, std::intptr_t lParam,
                  std::unique_ptr<Payload> payload) {
                  if (id == kCardProgressMessage && !fired_) {
                      fired_ = true;
                      onFirstProgress_(worker_);
                  }
                  return app.PostMessage(notify, id, wParam, lParam, std::move(payload));
              })
    {
        // The worker is not resumed yet, so this message waits in its queue ahead of any job.
        EXPECT_TRUE(app.PostThreadMessage(
            worker_.ThreadId(), kCardSetNotifyWindowMessage, 0, static_cast<std::intptr_t>(window.value)));
    }

    void Post(const CardJob& job, const std::filesystem::path& logFolder, bool deleteAfter)
    {
        // Builds the request that the manager would post. The session folder is derived from the
        // log folder, and the deleteAfter flag travels in wParam.
        auto request = std::make_unique<CardJobRequest>();
        request->job = job;
        request->job.sessionFolderPath = logFolder / job.sessionName;
        request->logFolder = logFolder;
        EXPECT_TRUE(app_.PostThreadMessage(
            worker_.ThreadId(), kCardStartJobMessage, deleteAfter ? 1 : 0, 0, std::move(request)));
    }
    CCardManagerWorkerThread& Worker() { return worker_; }

private:
    Application& app_;
    std::function<void(CCardManagerWorkerThread&)> onFirstProgress_;
    bool fired_ = false;  // worker thread only
    // The worker is declared last, so the callback it holds only runs once app_, onFirstProgress_
    // and fired_ are built.
    CCardManagerWorkerThread worker_;
};

TEST_F(CCardManagerWorkerThreadTest, CancelsARunningRenderingAndTheJobQueuedBehindIt)
{
    test::WriteCardSession(card_.Path(), test::CardSession(kLarge, 4000));
    // The cancel is set from inside the first progress report, on the worker thread.
    ScriptedWorker scripted(
        App(), window_.Handle(), [](CCardManagerWorkerThread& worker) { worker.CancelEvent().Set(); });
    scripted.Post(Job(kLarge, CardJobKind::CommaText, "running.csv"), card_.Path() / "Log", true);
    // The cancel is still set when this queued job comes up, so it fails before it starts and
    // sends no started report.
    scripted.Post(Job(kLarge, CardJobKind::RawCopy, "queued.xid"), card_.Path() / "Log", false);
    scripted.Worker().Resume();
    test::PumpUntil(App(), [&] { return window_.Failures().size() == 2; });

    EXPECT_EQ(
        window_.Ids(), (std::vector<MessageId>{kCardJobStartedMessage, kCardJobFailedMessage, kCardJobFailedMessage}));
    EXPECT_EQ(window_.Failures(),
        (std::vector<std::uintptr_t>{
            std::uintptr_t(CardJobFailure::RenderCancelled), std::uintptr_t(CardJobFailure::CancelledBeforeStart)}));
    // What was rendered stays; the queued job wrote nothing, and nothing was deleted.
    const std::string whole = Render(Session(kLarge), ',').text;
    // The partial output is kept, and it equals the first 2048 bytes of the full rendering.
    EXPECT_EQ(ReadText(Output("running.csv")), whole.substr(0, 2048));
    EXPECT_FALSE(std::filesystem::exists(Output("queued.xid")));
    // The running job asked for deletion, but a cancelled job deletes nothing.
    EXPECT_TRUE(std::filesystem::exists(Session(kLarge) / "HEADER"));
}

TEST_F(CCardManagerWorkerThreadTest, CancelsARunningCopy)
{
    test::WriteCardSession(card_.Path(), test::CardSession(kLarge, 4000));
    ScriptedWorker scripted(
        App(), window_.Handle(), [](CCardManagerWorkerThread& worker) { worker.CancelEvent().Set(); });
    scripted.Post(Job(kLarge, CardJobKind::RawCopy, "data.xid"), card_.Path() / "Log", true);
    scripted.Worker().Resume();
    // A cancelled copy reports two failures: the cancel and then the copy failure.
    test::PumpUntil(App(), [&] { return window_.Failures().size() == 2; });

    EXPECT_EQ(window_.Failures(),
        (std::vector<std::uintptr_t>{
            std::uintptr_t(CardJobFailure::CopyCancelled), std::uintptr_t(CardJobFailure::CopyFailed)}));
    EXPECT_FALSE(window_.Got(kCardJobDoneMessage));
    // Unlike a cancelled rendering, a cancelled copy leaves no output file.
    EXPECT_FALSE(std::filesystem::exists(Output("data.xid")));
    EXPECT_TRUE(std::filesystem::exists(Session(kLarge)));
}

TEST_F(CCardManagerWorkerThreadTest, StoppingEndsARunningJobAndJoinsTheThread)
{
    test::WriteCardSession(card_.Path(), test::CardSession(kLarge, 4000));
    // A manual-reset event stays set once signalled, so the wait below cannot miss it.
    Event running(Event::Reset::Manual);
    // The job waits inside its first report until the stop cancels it.
    ScriptedWorker scripted(App(), window_.Handle(), [&running](CCardManagerWorkerThread& worker) {
        running.Set();
        // Blocks the worker inside the report until Stop sets the cancel event; the 60-second
        // bound keeps the test from hanging forever.
        EXPECT_TRUE(worker.CancelEvent().Wait(std::chrono::seconds(60)));
    });
    scripted.Post(Job(kLarge, CardJobKind::CommaText, "data.csv"), card_.Path() / "Log", false);
    scripted.Worker().Resume();
    ASSERT_TRUE(running.Wait(std::chrono::seconds(60)));

    // Stop cancels the running job and returns Joined once the thread has ended.
    EXPECT_EQ(scripted.Worker().Stop(), WorkerThread::StopResult::Joined);
    EXPECT_FALSE(scripted.Worker().Running());
    // No pump runs here, so pending messages are delivered by hand to bring in the failure that
    // was posted before the join.
    App().ProcessPending();
    EXPECT_EQ(window_.Failures(), std::vector<std::uintptr_t>{std::uintptr_t(CardJobFailure::RenderCancelled)});
}

TEST(CCardManagerWorkerThreadNames, SplitNamesCarryTheIndexBeforeTheExtension)
{
    // The index is padded to six digits and placed before the extension; the folder part of the
    // path is kept.
    EXPECT_EQ(
        CCardManagerWorkerThread::MakeSplitName("/out/data.csv", 0), std::filesystem::path("/out/data-000000.csv"));
    EXPECT_EQ(
        CCardManagerWorkerThread::MakeSplitName("/out/data.csv", 3), std::filesystem::path("/out/data-000003.csv"));
    EXPECT_EQ(CCardManagerWorkerThread::MakeSplitName("log.txt", 123456), std::filesystem::path("log-123456.txt"));
}

TEST(CCardManagerWorkerThreadNames, CutsABlockAfterItsLastLineFeed)
{
    // Each case is the input, the text kept up to and including the last line feed, and the
    // remainder. The carry is replaced, not appended to, as the starting value "old" shows.
    const std::array<std::array<const char*, 3>, 4> cases = {{
        {"a,b\r\nc,d\r\ne,", "a,b\r\nc,d\r\n", "e,"},
        {"a,b\r\n", "a,b\r\n", ""},
        {"no line end", "", "no line end"},
        {"", "", ""},
    }};
    for (const auto& [text, kept, carried] : cases) {
        std::string block = text;
        std::string carry = "old";
        CCardManagerWorkerThread::CutAtLastLine(block, carry);
        EXPECT_EQ(block, kept) << text;
        EXPECT_EQ(carry, carried) << text;
    }
}

TEST(CCardManagerWorkerThreadNames, TheCopyTakesHeaderAndDataFilesOnly)
{
    // Accepted names are a header in any case, or an eight-character stem with a .vrd extension in
    // any case. Other stem lengths, other extensions, an empty stem and HEADER.bak are excluded.
    for (const char* taken : {"HEADER", "header", "00000000.vrd", "00000012.VRD", "ABCDEFGH.Vrd"})
        EXPECT_FALSE(CCardManagerWorkerThread::IsExcluded(taken)) << taken;
    for (const char* excluded : {"6720A000.vre", "HEADER.bak", "0.vrd", "000000000.vrd", "notes.txt", ".vrd"})
        EXPECT_TRUE(CCardManagerWorkerThread::IsExcluded(excluded)) << excluded;
}

}  // namespace
}  // namespace c_card_manager_worker_thread_test
}  // namespace corvane
