/*
 * Drives the filtered download dialog against a simulated logger reached through SimulatorLink,
 * with the zone pinned two hours east of UTC. Each test calls Connect to write one logger session
 * and link it. It then calls Open or OpenWithPoints, whose dialog first fetches the session's head
 * and lists its points. Tests work buttons, pickers and posted reply messages, pump pending work
 * through RunUntil, and check the results. They look at the dialog's phase and end code, the
 * message boxes, the status lines, the raw download file and the converted CSV. Faults come either
 * from the simulated logger's injected faults or from replies posted straight to the dialog.
 */
#include "download/CFilterDownloadDialog.h"

#include "DownloadTestServices.h"
#include "FillingRawFile.h"
#include "PinnedTimeZone.h"
#include "PlatformTestSupport.h"
#include "ScratchFolder.h"
#include "SimulatorLink.h"

#include "base/ByteWriter.h"
#include "data/LogRecords.h"
#include "download/SessionEntry.h"
#include "halvix/CReplyMessage.h"
#include "halvix/HalvixLib.h"
#include "halvix/HalvixMessages.h"
#include "loggersim/LoggedSessionFile.h"
#include "loggersim/LoggedSessionGenerator.h"
#include "loggersim/LoggerStateFile.h"
#include "loggersim/SessionRequests.h"
#include "platform/ButtonControl.h"
#include "platform/Control.h"
#include "platform/DateTimeControl.h"
#include "platform/ListBoxControl.h"
#include "res/ResourceIds.h"
#include "shell/ErrorBoxes.h"
#include "tests/platform/TestOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace corvane {
namespace c_filter_download_dialog_test {
namespace {

// Bounds that only keep a broken build from hanging; no timing is asserted.
constexpr int kLimitRounds = 2000;
// Each round of RunUntil sleeps this long, so replies arriving in real time have a chance to be
// queued.
constexpr auto kRound = std::chrono::milliseconds(5);
// 2024-03-15 10:00:00 UTC.
constexpr std::uint32_t kSessionStart = 1710496800;
// Fixes the session length used by window, row-count and empty-window checks below: 600 scans give
// 600 rows for a whole-session conversion.
constexpr std::uint32_t kScans = 600;  // one a second

// Reads a text file into lines without their line ends.
std::vector<std::string> Lines(const std::filesystem::path& path)
{
    // Binary mode leaves a CRLF file's carriage returns in the text, so they are stripped by hand
    // below and rows compare the same on every platform.
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The lines after the units row.
std::vector<std::string> DataRows(const std::vector<std::string>& lines)
{
    // The units row is recognised only by its first cell; the heading row with column names comes
    // before it.
    const auto units = std::find_if(
        lines.begin(), lines.end(), [](const std::string& line) { return line.starts_with("mm/dd/yyyy"); });
    // A file with no units row yields no rows, so callers cannot tell that apart from an empty
    // window by this result alone.
    if (units == lines.end())
        return {};
    return {units + 1, lines.end()};
}

// The UTC seconds of a row that starts " MM/DD/YYYY, HH:MM:SS".
std::int64_t RowSeconds(const std::string& row)
{
    std::tm fields{};
    // The fields are read as month, day and year, in that order; anything but all six matched
    // gives -1, which fails the range checks of any caller.
    if (std::sscanf(row.c_str(), " %d/%d/%d, %d:%d:%d", &fields.tm_mon, &fields.tm_mday, &fields.tm_year,
            &fields.tm_hour, &fields.tm_min, &fields.tm_sec)
        != 6)
        return -1;
    // std::tm counts months from 0, so a row's month 3 is stored as 2.
    fields.tm_mon -= 1;
    // std::tm counts years from 1900.
    fields.tm_year -= 1900;
    // timegm reads the fields as UTC whatever the pinned zone, matching the UTC columns the
    // fixture asks for.
    return ::timegm(&fields);
}

// The dialog against an in-process simulated logger over TCP, through the
// communications library. The application runs on a manual clock, so the
// watchdog moves only when a test advances it; the logger's replies come
// in real time and the test handles them as they arrive.
class FilterDownload : public test::PlatformTest {
protected:
    // services is built from scratch's path, which relies on scratch being declared first. The
    // POSIX zone string names a fixed zone two hours east of UTC, since POSIX offsets count
    // westward.
    FilterDownload() : services(scratch.Path()), zone("<+02>-2")
    {
        // Every test starts with a CSV output; tests that need another type or a bad folder
        // overwrite this path.
        entry.outputPath = services.downloads / "filtered.csv";
        // Makes the converted file's date and time columns UTC, which RowSeconds and the "UTC
        // Date" heading checks depend on.
        services.timeColumns = TimeColumns::Utc;
    }

    // Destroys the dialog in the destructor's body, so it goes before every fixture member it was
    // built against.
    ~FilterDownload() override { dialog.reset(); }

    // Starts the logger with one session and takes it as the entry.
    void Connect(bool stopped = true, std::uint32_t scans = kScans)
    {
        // The logger's state and session files live under the scratch folder, so every test starts
        // from an empty logger.
        const auto folder = scratch.Path() / "logger";
        std::filesystem::create_directories(folder);
        const LoggerState state = LoggerState::Fresh();
        // The save functions give a true result on failure, hence ASSERT_FALSE; a fatal failure
        // here returns only from Connect.
        ASSERT_FALSE(SaveLoggerState(folder, state));
        LoggedSessionPlan plan;
        plan.startSeconds = kSessionStart;
        plan.scanCount = scans;
        plan.stopped = stopped;
        ASSERT_FALSE(SaveLoggedSessions(folder, {plan}));
        // The entry's stop and size are taken from a generator over the same state and plan, so
        // they match what the simulated logger will stream.
        const LoggedSessionGenerator generator(state, plan);
        entry.name = SessionName(plan);
        entry.start = plan.startSeconds;
        entry.stop = generator.StopSeconds();
        // entry.size is the full stream length, which later tests compare with the raw file's size
        // after a complete download.
        entry.size = static_cast<std::uint32_t>(SessionStreamSize(state, plan));

        // The link is made only after the files exist, since the logger is started on that folder.
        ASSERT_NO_FATAL_FAILURE(link.Connect(App(), folder));
    }

    void Open()
    {
        // The dialog takes the fixture's services and entry by reference, and it is the entry that
        // it updates with the chosen points and window.
        dialog = std::make_unique<CFilterDownloadDialog>(services, entry);
        // Creating the dialog also starts the head download; tests that want the head to arrive
        // see it only after pumping pending work.
        ASSERT_TRUE(dialog->Create());
    }

    // Handles what arrives until done says so (or the bound is reached).
    void RunUntil(const std::function<bool()>& done)
    {
        // With 2000 rounds of 5 ms, a condition that never holds gives up after roughly ten
        // seconds of sleeping; the caller's own assertion then reports the failure.
        for (int round = 0; round < kLimitRounds && !done(); ++round) {
            // Replies reach the dialog only as posted messages, so nothing is handled unless
            // pending work is processed here.
            App().ProcessPending();
            std::this_thread::sleep_for(kRound);
        }
    }

    // Opens the dialog and waits for the session's points.
    void OpenWithPoints()
    {
        Open();
        // Stopping also on a closed dialog keeps a failed head from waiting out the whole bound.
        RunUntil([&] { return List().GetCount() > 0 || !dialog->IsOpen(); });
        // The simulated session's head defines four points; every test built on this helper relies
        // on that count.
        ASSERT_EQ(List().GetCount(), 4);
        // Idle means the head is complete and a data download may be started.
        EXPECT_EQ(dialog->CurrentPhase(), CFilterDownloadDialog::Phase::Idle);
    }

    // Waits for the data phase to take its first block from a logger that
    // then falls silent. The raw file is written unbuffered, so that each
    // block the dialog takes is on the disk at once.
    void StartStalledDataPhase()
    {
        // The factory replaces the raw file's stream for the data phase; each call opens the file
        // anew and truncates it.
        services.rawFile = [path = RawPath()]() -> std::unique_ptr<std::ostream> {
            auto file = std::make_unique<std::ofstream>();
            // pubsetbuf with a null buffer and zero size is set before open, so the file buffer
            // writes each block straight through.
            file->rdbuf()->pubsetbuf(nullptr, 0);
            file->open(path, std::ios::binary | std::ios::out | std::ios::trunc);
            if (!file->is_open())
                return nullptr;
            return file;
        };
        // The stall fault is tied to the data start request, so the logger sends a block and then
        // stays quiet, leaving the dialog waiting in the data phase.
        SimFault stall;
        stall.kind = SimFault::Kind::SdlStall;
        stall.requestType = kRequestSdlStart;
        link.Logger().InjectFault(stall);
        Button(res::kIdcFilterGetLogData).Click();
        // The click switches to the data phase at once, before any reply is handled.
        ASSERT_EQ(dialog->CurrentPhase(), CFilterDownloadDialog::Phase::Data);
        // The first block on disk shows that the data phase has begun receiving; later checks
        // compare against this size.
        RunUntil([&] { return std::filesystem::file_size(RawPath()) > 0; });
        ASSERT_GT(std::filesystem::file_size(RawPath()), 0u);
    }

    // Counts how many requests of a type the simulated logger has received so far.
    std::ptrdiff_t Requests(std::uint16_t requestType) const
    {
        const auto types = link.Logger().RequestTypes();
        return std::count(types.begin(), types.end(), requestType);
    }
    // Waits for the logger to take one more request of the type than before.
    void ExpectLoggerTold(std::uint16_t requestType, std::ptrdiff_t before)
    {
        RunUntil([&] { return Requests(requestType) > before; });
        // Exactly one more, so a request that is sent twice also fails.
        EXPECT_EQ(Requests(requestType), before + 1);
    }

    // The accessors dereference the control without a check, so they must only be used while
    // dialog holds a created dialog.
    ListBoxControl& List() const { return *dialog->GetControlAs<ListBoxControl>(res::kIdcFilterPointList); }
    ButtonControl& Button(int id) const { return *dialog->GetControlAs<ButtonControl>(id); }
    DateTimeControl& Picker(int id) const { return *dialog->GetControlAs<DateTimeControl>(id); }
    bool Visible(int id) const { return dialog->GetControl(id)->IsVisible(); }
    // The raw download's name comes from the dialog itself, inside the services' working folder.
    std::filesystem::path RawPath() const { return services.working / CFilterDownloadDialog::kRawFileName; }

    // Shows seconds on a date and time picker pair, as local time.
    void Pick(int dateId, int timeId, std::int64_t seconds)
    {
        // Both pickers of a pair get the same seconds.
        Picker(dateId).SetTimeSeconds(seconds);
        Picker(timeId).SetTimeSeconds(seconds);
    }

    // Downloads and converts with the points and pickers as they are now.
    void DownloadAndConvert()
    {
        Button(res::kIdcFilterGetLogData).Click();
        // Waiting for the dialog to close covers both the download and the conversion that follows
        // it.
        RunUntil([&] { return !dialog->IsOpen(); });
        ASSERT_FALSE(dialog->IsOpen());
        // An OK end code means the conversion succeeded, unlike the Cancel that the failure tests
        // expect.
        EXPECT_EQ(dialog->EndCode(), kIdOk);
    }

    // Collects the text of every message box shown so far, in the order shown.
    std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const auto& box : Prompts().messageBoxes)
            texts.push_back(box.text);
        return texts;
    }

public:
    // Declaration order is construction order: services needs scratch's path, and dialog, last, is
    // built from services and entry.
    test::ScratchFolder scratch;
    test::DownloadTestServices services;
    test::PinnedTimeZone zone;
    SessionEntry entry;
    test::SimulatorLink link;
    std::unique_ptr<CFilterDownloadDialog> dialog;
};

// Checks the head's points as listed, the default selection, and the pickers' starting values
// after a complete head.
TEST_F(FilterDownload, ListsThePointsOfTheSessionsHead)
{
    Connect();
    OpenWithPoints();

    const std::vector<std::string> expected
        = {"1\tTank Temperature\tdegC", "2\tLine Pressure\tkPa", "3\tPulse Count\tpulses", "4\tPump Running\t"};
    for (int i = 0; i < List().GetCount(); ++i) {
        EXPECT_EQ(List().GetText(i), expected[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(List().GetSel(i));
    }
    EXPECT_TRUE(dialog->GetControl(res::kIdcFilterGetLogData)->IsEnabled());
    // The pickers show the session's ends in local time (UTC+2), am/pm by the hour.
    EXPECT_EQ(Picker(res::kIdcFilterStartTime).GetTime().hour, 12);
    EXPECT_EQ(Button(res::kIdcFilterStartPm).GetCheck(), 1);
    // For a stopped session, the stop picker shows the generator's stop seconds unchanged.
    EXPECT_EQ(Picker(res::kIdcFilterStopTime).GetTimeSeconds(), entry.stop);
    EXPECT_FALSE(Visible(res::kIdcFilterStillLoggingNotice));
    EXPECT_FALSE(Visible(res::kIdcFilterStopUnknownNotice));
    EXPECT_TRUE(BoxTexts().empty());
    // Writes an image of the dialog to the test output for inspection; only the save's success is
    // checked.
    EXPECT_TRUE(dialog->SaveImage(test::OutputFile("FilterDownloadDialog.png").string()));
}

// The logger keeps a session's name in Windows-1252; the title shows it in UTF-8.
TEST_F(FilterDownload, TheTitleNamesTheSessionAsTheLoggerNamesIt)
{
    Connect();
    // The literal is split so that the d is not read as part of the \xFC hex escape.
    entry.name = "S\xFC"
                 "d\x80";
    Open();
    EXPECT_EQ(dialog->Caption(), "Filtered Download of S\u00FCd\u20AC Data");
}

// Feeds the head to the dialog by hand to check that only a block shorter than 1024 bytes ends the
// head.
TEST_F(FilterDownload, TheHeadEndsWithItsFirstShortBlock)
{
    // A head of a unit header and 25 point definitions: one full block of
    // 1024 bytes and a short one.
    std::vector<std::uint8_t> head(logrec::kUnitHeaderLength + 25 * logrec::kPointDefinitionLength);
    ByteWriter writer(head);
    writer.U8(logrec::kTypeUnitHeader);
    for (std::int16_t id = 1; id <= 25; ++id) {
        // Each point definition sits at a fixed slot after the header, so Seek skips whatever the
        // writer did not fill.
        writer.Seek(logrec::kUnitHeaderLength + static_cast<std::size_t>(id - 1) * logrec::kPointDefinitionLength);
        writer.U8(logrec::kTypePointDefinition);
        writer.U8(1);
        writer.I16LE(id);
        writer.U16LE(0);
        writer.FixedText("Point " + std::to_string(id), logrec::kPointNameWidth);
    }
    ASSERT_FALSE(writer.Failed());
    Connect();
    // With the logger silent on the start request, only the replies posted below reach the dialog.
    SimFault silent;
    silent.kind = SimFault::Kind::NoReply;
    silent.requestType = kRequestSdlStart;
    link.Logger().InjectFault(silent);
    Open();
    // Posts bytes from..to of the head as one stream reply and handles it at once, so the checks
    // that follow see its effect.
    auto postHead = [&](std::size_t from, std::size_t to) {
        dialog->PostMessage(kReplyMessage, kReplySdlStream, 0,
            std::make_unique<CReplyMessage>(kReplySdlStream, 0, false, std::string(),
                std::vector<std::uint8_t>(
                    head.begin() + static_cast<std::ptrdiff_t>(from), head.begin() + static_cast<std::ptrdiff_t>(to))));
        App().ProcessPending();
    };
    postHead(0, 1024);
    // A full 1024-byte block does not end the head, so no points are listed yet and download stays
    // disabled.
    EXPECT_EQ(dialog->CurrentPhase(), CFilterDownloadDialog::Phase::Head);
    EXPECT_EQ(List().GetCount(), 0);
    EXPECT_FALSE(dialog->GetControl(res::kIdcFilterGetLogData)->IsEnabled());
    postHead(1024, head.size());
    // The short block ends the head: all 25 points are listed and selected, and download is
    // enabled.
    EXPECT_EQ(dialog->CurrentPhase(), CFilterDownloadDialog::Phase::Idle);
    ASSERT_EQ(List().GetCount(), 25);
    // Built points carry no unit, so their rows end with an empty unit cell.
    EXPECT_EQ(List().GetText(24), "25\tPoint 25\t");
    EXPECT_EQ(List().GetSelCount(), 25);
    EXPECT_TRUE(dialog->GetControl(res::kIdcFilterGetLogData)->IsEnabled());
}

// Checks that only the chosen points and the scans within the picked window reach the CSV, and
// that the entry records both.
TEST_F(FilterDownload, ConvertsTheChosenPointsInsideTheWindow)
{
    Connect();
    OpenWithPoints();
    Button(res::kIdcFilterDeselectAll).Click();
    // List indices 1 and 3 hold the points with ids 2 and 4.
    List().SetSel(1, true);
    List().SetSel(3, true);
    const std::uint32_t from = kSessionStart + 100;
    // The window is inclusive at both ends, so 100 through 199 gives 100 rows at one scan a
    // second.
    const std::uint32_t to = kSessionStart + 199;
    Pick(res::kIdcFilterStartDate, res::kIdcFilterStartTime, from);
    Pick(res::kIdcFilterStopDate, res::kIdcFilterStopTime, to);
    DownloadAndConvert();

    EXPECT_TRUE(entry.filtered);
    EXPECT_EQ(entry.pointIds, (std::vector<std::int16_t>{2, 4}));
    EXPECT_EQ(entry.start, from);
    EXPECT_EQ(entry.stop, to);
    const auto lines = Lines(entry.outputPath);
    const auto heads = std::find_if(
        lines.begin(), lines.end(), [](const std::string& line) { return line.starts_with("UTC Date"); });
    ASSERT_NE(heads, lines.end());
    // The heading names the date, time and elapsed columns and then only the chosen points, with a
    // trailing comma.
    EXPECT_EQ(*heads, "UTC Date,UTC Time,Elapsed,Line Pressure,Pump Running,");
    const auto rows = DataRows(lines);
    EXPECT_EQ(rows.size(), to - from + 1);
    for (const std::string& row : rows) {
        const std::int64_t seconds = RowSeconds(row);
        EXPECT_GE(seconds, from) << row;
        EXPECT_LE(seconds, to) << row;
        // Five commas: date, time, elapsed, the two chosen points, and the trailing comma.
        EXPECT_EQ(std::count(row.begin(), row.end(), ','), 5) << row;
    }
    // After a successful conversion the raw download is removed.
    EXPECT_FALSE(std::filesystem::exists(RawPath()));
    // The converted file is named in a box and becomes the last downloaded one.
    EXPECT_EQ(
        BoxTexts(), std::vector<std::string>{"Data Download Complete\n\nWritten to:\n" + entry.outputPath.string()});
    EXPECT_EQ(services.notedFiles, std::vector<std::string>{entry.outputPath.string()});
    const auto& messages = services.status.messages;
    // Progress is reported in the status lines while blocks arrive, and the last report marks
    // completion.
    EXPECT_NE(std::find(messages.begin(), messages.end(), "10 KBytes received"), messages.end());
    EXPECT_NE(std::find(messages.begin(), messages.end(), "Download complete"), messages.end());
}

// Checks that a window holding no scans still writes a full file with headings, and is treated as
// a success.
TEST_F(FilterDownload, AnEmptyWindowGivesTheHeaderAndNoRows)
{
    struct Case {
        const char* what;
        std::uint32_t from;
        std::uint32_t to;
    };
    const Case cases[] = {
        {"a window ending before it starts", kSessionStart + 300, kSessionStart + 200},
        {"a window after the last scan", kSessionStart + kScans + 10, kSessionStart + kScans + 100},
        {"a window before the first scan", kSessionStart - 100, kSessionStart - 1},
    };
    Connect();
    // Each case opens a new dialog on the same logger and clears the status lines and boxes, so
    // its checks see only its own run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        services.status.messages.clear();
        OpenWithPoints();
        Pick(res::kIdcFilterStartDate, res::kIdcFilterStartTime, c.from);
        Pick(res::kIdcFilterStopDate, res::kIdcFilterStopTime, c.to);
        DownloadAndConvert();

        const auto lines = Lines(entry.outputPath);
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(lines.front().starts_with("UNIT ID:"));
        // With every point selected, the units row lists each unit, the fourth point's empty one
        // included, and ends with a trailing comma.
        EXPECT_NE(std::find(lines.begin(), lines.end(), "mm/dd/yyyy,hh:mm:ss,Seconds,degC,kPa,pulses,,"), lines.end());
        EXPECT_TRUE(DataRows(lines).empty());
        EXPECT_EQ(BoxTexts().size(), 1u) << "only the box naming the file written";
        Prompts().messageBoxes.clear();
        EXPECT_EQ(services.status.Last(), "Download complete") << "the file is what the window asks for";
        // The dialog is destroyed and its output removed, so the next case cannot pass on the
        // previous case's file.
        dialog.reset();
        std::filesystem::remove(entry.outputPath);
    }
}

// Checks that a download with no point chosen warns first and then still converts the times of the
// whole session.
TEST_F(FilterDownload, NoPointChosenConvertsTheTimesAloneAfterANotice)
{
    Connect();
    OpenWithPoints();
    Button(res::kIdcFilterDeselectAll).Click();
    DownloadAndConvert();

    ASSERT_EQ(Prompts().messageBoxes.size(), 2u) << "the notice, then the file written";
    EXPECT_EQ(Prompts().messageBoxes[0].text, "Nothing selected");
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Download Data");
    EXPECT_TRUE(entry.pointIds.empty());
    const auto rows = DataRows(Lines(entry.outputPath));
    // The pickers are left as opened, so the window covers the whole session and every scan gives
    // a row.
    ASSERT_EQ(rows.size(), kScans);
    // Three commas: date, time, elapsed and the trailing comma, with no point columns.
    EXPECT_EQ(std::count(rows[0].begin(), rows[0].end(), ','), 3) << rows[0];
}

TEST_F(FilterDownload, AFailedConversionIsReportedAndKeepsTheRawDownload)
{
    Connect();
    OpenWithPoints();
    // The folder does not exist, so the download completes but writing the converted file fails.
    entry.outputPath = services.downloads / "no such folder" / "filtered.csv";
    Button(res::kIdcFilterGetLogData).Click();
    RunUntil([&] { return !dialog->IsOpen(); });
    ASSERT_FALSE(dialog->IsOpen());
    EXPECT_EQ(dialog->EndCode(), kIdCancel);
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_FALSE(Prompts().messageBoxes[0].text.empty());
    // The raw file stays at the full stream length, so nothing downloaded is lost when the
    // conversion fails.
    EXPECT_EQ(std::filesystem::file_size(RawPath()), entry.size);
    const auto& messages = services.status.messages;
    EXPECT_EQ(std::find(messages.begin(), messages.end(), "Download complete"), messages.end());
    EXPECT_EQ(services.status.Last(), "Data Download Error");
}

// Checks a raw file that refuses every write, both while the head is fetched and during the data
// phase.
TEST_F(FilterDownload, ARawFileThatCannotBeWrittenEndsTheDialogWithoutCompleting)
{
    // /dev/full refuses every write as if the disk were full; the test depends on that device.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full on this machine";
    Connect();
    for (const bool inHead : {true, false}) {
        SCOPED_TRACE(inHead ? "the head" : "the data");
        Prompts().messageBoxes.clear();
        services.status.messages.clear();
        std::filesystem::remove(RawPath());
        if (inHead) {
            // The link is in place before Open, so the head's first write fails.
            std::filesystem::create_symlink("/dev/full", RawPath());
            Open();
        } else {
            OpenWithPoints();
            // The head's raw file is removed after the points arrive, so the link replaces it only
            // for the data phase.
            std::filesystem::remove(RawPath());
            std::filesystem::create_symlink("/dev/full", RawPath());
            Button(res::kIdcFilterGetLogData).Click();
        }
        RunUntil([&] { return !dialog->IsOpen(); });
        EXPECT_FALSE(dialog->IsOpen());
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{std::string(CFilterDownloadDialog::kWriteFailedText)});
        EXPECT_EQ(services.status.Last(), "Data Download Error");
        // A failed raw write never leads to a converted output file.
        EXPECT_FALSE(std::filesystem::exists(entry.outputPath));
        dialog.reset();
    }
}

// The disk fills at several blocks of the data, the failure seen at the
// write or at a flush: the run ends at most kRawFlushBlocks blocks later
// with the write failure's box, and nothing is converted. The file is
// flushed once an interval, not after every block.
TEST_F(FilterDownload, ARawFileThatFailsEndsTheRunWithinTheFlushInterval)
{
    using test::FillingRawFile;
    using Fails = FillingRawFile::Fails;
    // Cases place the failure relative to this flush interval.
    constexpr std::uint32_t kFlush = CFilterDownloadDialog::kRawFlushBlocks;
    Connect(true, 2000);
    // Rounds the stream up to whole 1024-byte blocks; a stream of 2049 bytes gives 3 blocks.
    const std::uint32_t blocks = (entry.size + 1023) / 1024;
    // The session of 2000 scans must span more than two flush intervals, so the cases at and after
    // kFlush + 1 lie before the last block.
    ASSERT_GT(blocks, 2 * kFlush + 2);
    struct Case {
        Fails fails;
        std::uint32_t fullAtBlock;
    };
    const Case cases[] = {
        {Fails::Write, 1},           // the first block
        {Fails::Write, 7},           // between flushes
        {Fails::Write, kFlush + 1},  // just after a flush
        {Fails::Write, blocks},      // the last block
        {Fails::Flush, 1},           // seen by the first flush
        {Fails::Flush, kFlush},      // seen by the flush after it
        {Fails::Flush, kFlush + 1},  // seen a whole interval later
        {Fails::Flush, blocks},      // seen by the flush at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fails == Fails::Write ? "write" : "flush") + " fails at block "
            + std::to_string(c.fullAtBlock) + " of " + std::to_string(blocks));
        // Clearing the factory lets the head go to the default raw file, so the points load
        // normally in each case.
        services.rawFile = nullptr;  // the head goes to its file, for the points
        OpenWithPoints();
        Prompts().messageBoxes.clear();
        // raw must outlive the dialog that writes to it, hence the reset at the end of each loop
        // pass.
        FillingRawFile raw(c.fails, c.fullAtBlock);
        // The dialog's stream writes through raw as its buffer, which counts blocks and flushes
        // and fails from the chosen block.
        services.rawFile = [&raw] { return std::make_unique<std::ostream>(&raw); };
        Button(res::kIdcFilterGetLogData).Click();
        RunUntil([&] { return !dialog->IsOpen(); });

        EXPECT_FALSE(dialog->IsOpen());
        EXPECT_EQ(dialog->EndCode(), kIdCancel);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{std::string(CFilterDownloadDialog::kWriteFailedText)});
        EXPECT_FALSE(std::filesystem::exists(entry.outputPath));
        EXPECT_GE(raw.Blocks(), c.fullAtBlock);
        // A failure seen only at a flush may let the dialog take up to kFlush - 1 more blocks
        // before the run ends.
        EXPECT_LT(raw.Blocks() - c.fullAtBlock, kFlush);
        if (c.fails == Fails::Write) {
            EXPECT_EQ(raw.Blocks(), c.fullAtBlock) << "a failed write is seen at once";
        }
        // With 20 blocks and an interval of 8, at most 20 / 8 + 1 = 3 flushes are allowed.
        EXPECT_LE(raw.Flushes(), raw.Blocks() / kFlush + 1) << "flushed by the interval, not block by block";
        dialog.reset();
    }
}

// Checks the stop side of a session that was not stopped, with the clock set to a known calendar
// time.
TEST_F(FilterDownload, ShowsTheStopOfASessionWithoutOne)
{
    struct Case {
        const char* what;
        std::uint32_t stop;
        int notice;
        int otherNotice;
        bool stopPickersShown;
    };
    constexpr std::int64_t kNow = 1767605400;  // the manual clock's calendar time
    const Case cases[] = {
        {"still logging: the window ends now", 0, res::kIdcFilterStillLoggingNotice, res::kIdcFilterStopUnknownNotice,
            true},
        {"stop unreadable", 0x7FFFFFFF, res::kIdcFilterStopUnknownNotice, res::kIdcFilterStillLoggingNotice, false},
    };
    // The logger's session is not marked stopped; each case then sets the entry's stop itself
    // before opening.
    Connect(false);
    TestClock().SetCalendarSeconds(kNow);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        entry.stop = c.stop;
        Open();
        EXPECT_TRUE(Visible(c.notice));
        EXPECT_FALSE(Visible(c.otherNotice));
        for (const int id :
            {res::kIdcFilterStopDate, res::kIdcFilterStopTime, res::kIdcFilterStopAm, res::kIdcFilterStopPm})
            EXPECT_EQ(Visible(id), c.stopPickersShown) << id;
        if (c.stop == 0) {
            // A still-logging session takes the clock's current seconds as its stop, in the entry
            // as well as on the picker.
            EXPECT_EQ(entry.stop, kNow);
            EXPECT_EQ(Picker(res::kIdcFilterStopTime).GetTimeSeconds(), kNow);
        }
        // Waits for the head to finish before destroying the dialog and opening the next case.
        RunUntil([&] { return dialog->CurrentPhase() == CFilterDownloadDialog::Phase::Idle; });
        dialog.reset();
    }
}

TEST_F(FilterDownload, AmAndPmMoveTheirTimeByTwelveHours)
{
    Connect();
    OpenWithPoints();
    // 3:15 is set as an AM hour, so PM should move it to 15.
    Picker(res::kIdcFilterStartTime).SetTime({2024, 3, 15, 3, 15, 0});
    Button(res::kIdcFilterStartPm).Click();
    EXPECT_EQ(Picker(res::kIdcFilterStartTime).GetTime().hour, 15);
    Button(res::kIdcFilterStartPm).Click();
    // Clicking PM when the time is already PM leaves the hour where it is.
    EXPECT_EQ(Picker(res::kIdcFilterStartTime).GetTime().hour, 15);
    Button(res::kIdcFilterStartAm).Click();
    EXPECT_EQ(Picker(res::kIdcFilterStartTime).GetTime().hour, 3);
}

// Checks that each fault during the data phase stops the logger, shows its own box and leaves the
// raw file as it was.
TEST_F(FilterDownload, AFaultInTheDataPhaseStopsTheLoggerAndEndsTheDialog)
{
    struct Case {
        const char* what;
        std::function<void()> fault;
        std::string text;
    };
    // Posts a reply of the given type, error flag and bytes to the dialog; it is handled only when
    // RunUntil pumps pending work.
    auto post = [this](std::uint16_t type, bool error, std::vector<std::uint8_t> data) {
        dialog->PostMessage(
            kReplyMessage, type, 0, std::make_unique<CReplyMessage>(type, 0, error, std::string(), std::move(data)));
    };
    const Case cases[] = {
        {"a block whose offset does not follow on",
            [&] {
                // The first four bytes carry an offset that does not match what is already on
                // disk, so the dialog rejects the block.
                post(kReplySdlData, false, {0x39, 0x30, 0, 0, 1, 2, 3});
            },
            std::string(CFilterDownloadDialog::kSequenceErrorText)},
        {"5000 ms of silence", [this] { TestClock().Advance(CFilterDownloadDialog::kWatchdogMs); },
            std::string(CFilterDownloadDialog::kTimeoutText)},
        {"the logger's error",
            [&] {
                // An error reply carries a two-byte code, low byte first, and zero-terminated
                // text; together they form the code and text of the expected box.
                post(kReplySdlData, true, {0x0F, 0x41, 'B', 'u', 's', 'y', 0});
            },
            FormatCommError(0x410F, "Busy")},
        {"a reply of another type", [&] { post(kReplySdlOther, false, {}); },
            "Invalid message type in filterdownloaddialog"},
    };
    Connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prompts().messageBoxes.clear();
        // StartStalledDataPhase injects a stall each time, so earlier faults are cleared first.
        link.Logger().ClearFaults();
        OpenWithPoints();
        StartStalledDataPhase();
        // The size of the raw file and the count of logger error requests are taken before the
        // fault, as baselines.
        const auto kept = std::filesystem::file_size(RawPath());
        const auto told = Requests(kRequestSdlError);
        c.fault();
        RunUntil([&] { return !dialog->IsOpen(); });
        EXPECT_FALSE(dialog->IsOpen());
        EXPECT_EQ(dialog->EndCode(), kIdCancel);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.text});
        // The logger must receive exactly one error request, which the dialog sends to stop it.
        ExpectLoggerTold(kRequestSdlError, told);
        EXPECT_EQ(std::filesystem::file_size(RawPath()), kept) << "the raw download stays as it was";
        EXPECT_FALSE(std::filesystem::exists(entry.outputPath));
        EXPECT_EQ(services.status.Last(), "Data Download Error");
        dialog.reset();
    }
}

TEST_F(FilterDownload, TheWatchdogWaitsFiveSecondsFromTheLastBlock)
{
    Connect();
    OpenWithPoints();
    StartStalledDataPhase();
    // A block that follows on, 3 s into the silence, starts the wait again.
    TestClock().Advance(3000);
    const auto total = static_cast<std::uint32_t>(std::filesystem::file_size(RawPath()));
    // The block's first four bytes, low byte first, give the offset equal to the raw file's
    // current size; the eight bytes after them are its data.
    std::vector<std::uint8_t> block = {static_cast<std::uint8_t>(total), static_cast<std::uint8_t>(total >> 8),
        static_cast<std::uint8_t>(total >> 16), static_cast<std::uint8_t>(total >> 24), 13, 0, 0, 0, 0, 0, 0, 0};
    dialog->PostMessage(kReplyMessage, kReplySdlData, 0,
        std::make_unique<CReplyMessage>(kReplySdlData, 0, false, std::string(), std::move(block)));
    App().ProcessPending();
    // Only the data after the offset is written, so the file grows by eight bytes.
    EXPECT_EQ(std::filesystem::file_size(RawPath()), total + 8u);

    // One millisecond short of the watchdog period after the block, the dialog is still in the
    // data phase.
    TestClock().Advance(CFilterDownloadDialog::kWatchdogMs - 1);
    App().ProcessPending();
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_EQ(dialog->CurrentPhase(), CFilterDownloadDialog::Phase::Data);
    // The final millisecond completes the period counted from the last block, not from the start
    // of the silence.
    TestClock().Advance(1);
    App().ProcessPending();
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{std::string(CFilterDownloadDialog::kTimeoutText)});
}

TEST_F(FilterDownload, CancelDuringTheDownloadTellsTheLogger)
{
    Connect();
    OpenWithPoints();
    StartStalledDataPhase();
    const auto told = Requests(kRequestSdlError);
    // Cancel closes the dialog at once, with no pumping; the logger's error request is then
    // awaited separately.
    Button(kIdCancel).Click();
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(dialog->EndCode(), kIdCancel);
    ExpectLoggerTold(kRequestSdlError, told);
    // A cancel shows no box, unlike the faults above.
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(services.status.Last(), "Data Download Cancelled");
}

// Checks that output types the filter cannot write are refused before any data is requested.
TEST_F(FilterDownload, RefusesOutputTypesThatCannotBeFiltered)
{
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"raw.xid", std::string(CFilterDownloadDialog::kRawTypeRefusedText)},
        {"data.dat", "Unknown output file type \"dat.\""},
    };
    Connect();
    OpenWithPoints();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prompts().messageBoxes.clear();
        entry.outputPath = services.downloads / c.name;
        Button(res::kIdcFilterGetLogData).Click();
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.text});
        // A refused type leaves the dialog open and idle, so the user can choose again.
        EXPECT_EQ(dialog->CurrentPhase(), CFilterDownloadDialog::Phase::Idle);
        EXPECT_TRUE(dialog->IsOpen());
        EXPECT_FALSE(std::filesystem::exists(entry.outputPath));
    }
    const auto types = link.Logger().RequestTypes();
    // The single data start request is the one the head download made when the dialog opened.
    EXPECT_EQ(std::count(types.begin(), types.end(), kRequestSdlStart), 1) << "nothing was downloaded";
}

}  // namespace
}  // namespace c_filter_download_dialog_test
}  // namespace corvane
