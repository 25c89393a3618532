/*
 * Tests the card download dialog against a scratch folder used as the card's drive, with sessions
 * written under Log/<hex start>. A CFlashCardManager built on fake settings and a fake media probe
 * runs card jobs on its worker thread. ReportingCardDialog records the worker's progress and
 * report messages before passing them on, so tests can pump until a given report arrives. Open
 * creates the dialog and advances the test clock one refresh interval so the list fills; tests
 * then select lines, queue file answers and click. Outputs are compared with a direct
 * JoinCardSession and ConvertLoggedDataFile of the same session, under a time zone and time locale
 * pinned for the fixture's life.
 */
#include "download/CDownloadFromCardDialog.h"

#include "CardTestSupport.h"
#include "DownloadTestServices.h"
#include "PinnedTimeZone.h"
#include "base/AtomicFile.h"
#include "card/CFlashCardManager.h"
#include "data/ConvertLoggedDataFile.h"
#include "download/CardSessionJoin.h"
#include "download/XidConversionPlan.h"
#include "platform/ButtonControl.h"
#include "platform/ListViewControl.h"
#include "platform/ProgressControl.h"
#include "res/ResourceIds.h"
#include "tests/platform/TestOutput.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace corvane {
namespace c_download_from_card_dialog_test {
namespace {

using test::ScratchFolder;

// Start seconds of the sessions the fixture writes; Hex turns each into its session's folder name.
constexpr std::uint32_t kLogToFull = 0x6720A000;
constexpr std::uint32_t kRotary = 0x6720B000;
// Written with the flag false and mode 2; its end column shows as asterisks.
constexpr std::uint32_t kHistogram = 0x6720C000;  // still logging
constexpr std::uint32_t kHundredKb = 0x6720D000;

constexpr const char* kEraseText = "Continuing will delete all data contained in the selected sessions.\n\n"
                                   "Are you sure you want to delete the selected sessions?";

// Session folders are named by the card writer's hex form of the start.
std::string Hex(std::uint32_t seconds) { return CardImageWriter::HexName(seconds); }

// Reads at most 2^26 bytes (64 MiB); a read error fails the current test but still returns
// whatever bytes came back.
std::string ReadText(const std::filesystem::path& path)
{
    const FileContents contents = ReadWholeFile(path, std::size_t{1} << 26);
    EXPECT_FALSE(contents.error) << contents.error.message;
    return std::string(contents.bytes.begin(), contents.bytes.end());
}

// Date and time texts in the C locale's form for the test.
class TimeLocaleGuard {
public:
    // Saves the current LC_TIME name before switching to "C", and the destructor puts it back;
    // copying is deleted so the name is restored only once.
    TimeLocaleGuard() : old_(std::setlocale(LC_TIME, nullptr)) { std::setlocale(LC_TIME, "C"); }
    ~TimeLocaleGuard() { std::setlocale(LC_TIME, old_.c_str()); }
    TimeLocaleGuard(const TimeLocaleGuard&) = delete;
    TimeLocaleGuard& operator=(const TimeLocaleGuard&) = delete;

private:
    std::string old_;
};

// The dialog, noting the card worker's reports as they arrive.
class ReportingCardDialog final : public CDownloadFromCardDialog {
public:
    using CDownloadFromCardDialog::CDownloadFromCardDialog;

    // Ids from kCardJobDoneMessage through kCardOutputErrorMessage, in order of arrival.
    std::vector<MessageId> reports;
    // The lParam of each progress message, in order.
    std::vector<std::intptr_t> progress;

    std::intptr_t OnMessage(Message& message) override
    {
        if (message.id == kCardProgressMessage)
            progress.push_back(message.lParam);
        else if (message.id >= kCardJobDoneMessage && message.id <= kCardOutputErrorMessage)
            reports.push_back(message.id);
        // Every message still reaches the dialog's own handling after it is recorded.
        return CDownloadFromCardDialog::OnMessage(message);
    }
    int Count(MessageId id) const { return static_cast<int>(std::count(reports.begin(), reports.end(), id)); }
};

class CDownloadFromCardDialogTest : public test::PlatformTest {
protected:
    // The manager is built only after settings_.drive points at the card folder.
    CDownloadFromCardDialogTest()
    {
        settings_.drive = card_.Path().string();
        manager_ = std::make_unique<CFlashCardManager>(App(), settings_, probe_);
    }
    // The dialog goes before the manager it was given, and both go before the folders are removed.
    ~CDownloadFromCardDialogTest() override
    {
        dialog_.reset();
        manager_.reset();
    }

    std::filesystem::path Session(std::uint32_t start) const { return card_.Path() / "Log" / Hex(start); }

    // Three sessions: kLogToFull with 3000 scans in the default mode, kRotary with 500 scans in
    // mode 1, and kHistogram with 100 scans in mode 2.
    void WriteSessions()
    {
        test::WriteCardSession(card_.Path(), test::CardSession(kLogToFull, 3000));
        LoggedSessionPlan rotary = test::CardSession(kRotary, 500);
        rotary.loggingMode = 1;
        test::WriteCardSession(card_.Path(), rotary);
        LoggedSessionPlan histogram = test::CardSession(kHistogram, 100, false);
        histogram.loggingMode = 2;
        test::WriteCardSession(card_.Path(), histogram);
    }

    // A session of 100 KB of data files (listed as 101 KB).
    void WriteHundredKbSession() const
    {
        // Three files of 32768 bytes and one of 4096 make 102400 bytes, or 100 KB, which the list
        // shows as 101 (see SizeText).
        const std::string folder = "Log/" + Hex(kHundredKb) + "/";
        std::filesystem::create_directories(card_.Path() / folder);
        for (const char* name : {"00000000.vrd", "00000001.vrd", "00000002.vrd"})
            card_.Write(folder + name, std::string(32768, 'd'));
        card_.Write(folder + "00000003.vrd", std::string(4096, 'd'));
        card_.Write(folder + "HEADER", "head");
    }

    // Opens the dialog and lets its first timer tick fill the list.
    void Open()
    {
        dialog_ = std::make_unique<ReportingCardDialog>(services_, *manager_);
        ASSERT_TRUE(dialog_->Create());
        // Advancing the clock by one refresh interval and processing pending messages runs the
        // first timer tick, which fills the list.
        TestClock().Advance(CDownloadFromCardDialog::kRefreshTimerMs);
        App().ProcessPending();
    }

    ListViewControl& List() const { return *dialog_->GetControlAs<ListViewControl>(res::kIdcCardSessionList); }
    std::string Status() const { return dialog_->GetControl(res::kIdcCardStatus)->GetText(); }
    void Click(int id) const { dialog_->GetControlAs<ButtonControl>(id)->Click(); }
    // Each line carries its session's start as item data; the result is -1 when no line has it.
    int LineOf(std::uint32_t start) const { return List().FindItemData(-1, static_cast<std::intptr_t>(start)); }
    void Select(std::initializer_list<std::uint32_t> starts) const
    {
        for (int line = 0; line < List().GetItemCount(); ++line)
            List().SetItemSelected(line, false);
        for (const std::uint32_t start : starts)
            List().SetItemSelected(LineOf(start), true);
    }
    std::vector<std::string> Line(int line) const
    {
        std::vector<std::string> texts;
        // Reads the six columns that the expected tables list.
        for (int column = 0; column < 6; ++column)
            texts.push_back(List().GetItemText(line, column));
        return texts;
    }
    std::string SizeText(std::uint32_t start) const
    {
        std::uintmax_t size = 0;
        for (const auto& entry : std::filesystem::directory_iterator(Session(start)))
            if (entry.path().extension() == ".vrd")
                size += entry.file_size();
        // Kilobytes of the .vrd files, truncated, plus one: 0 bytes show as 1 and 1024 bytes as 2.
        return std::to_string(size / 1024 + 1);
    }
    std::vector<std::string> MessageTexts()
    {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& box : Prompts().messageBoxes)
            texts.push_back(box.text);
        return texts;
    }

    // The zone and locale are the first members, so they are in place before anything else is
    // built and are restored last.
    const test::PinnedTimeZone zone_{"XYZ-9"};
    const TimeLocaleGuard locale_;
    ScratchFolder card_;
    ScratchFolder folder_;
    test::DownloadTestServices services_{folder_.Path()};
    test::FakeCardSettings settings_;
    test::FakeMediaProbe probe_;
    std::unique_ptr<CFlashCardManager> manager_;
    std::unique_ptr<ReportingCardDialog> dialog_;
};

TEST_F(CDownloadFromCardDialogTest, ListsTheCardsEntriesColumnByColumn)
{
    WriteSessions();
    // Plain files in Log are listed as well; the expected table shows them with "?" or "N/A"
    // columns and a size of 1.
    card_.Write("Log/00000001.txt");  // plain files are listed too, with no mode of their own
    card_.Write("Log/notes");
    services_.timeColumns = TimeColumns::Both;
    Open();

    // The plain file 00000001.txt comes first and notes last, with the sessions between them in
    // start order.
    const std::vector<std::vector<std::string>> expected = {
        {"?", "?", "Thu Jan  1 09:00:01 1970", "**/**/** **:**:**", "1", "00000001.txt"},
        {"Log To Full", "Sequential", "Tue Oct 29 17:42:40 2024", "Tue Oct 29 17:52:40 2024", SizeText(kLogToFull),
            Hex(kLogToFull)},
        {"Rotary", "Sequential", "Tue Oct 29 18:50:56 2024", "Tue Oct 29 18:52:36 2024", SizeText(kRotary),
            Hex(kRotary)},
        {"N/A", "Histogram", "Tue Oct 29 19:59:12 2024", "**/**/** **:**:**", SizeText(kHistogram), Hex(kHistogram)},
        {"N/A", "Histogram", "Thu Jan  1 09:00:00 1970", "**/**/** **:**:**", "1", "notes"},
    };
    ASSERT_EQ(List().GetItemCount(), static_cast<int>(expected.size()));
    for (int line = 0; line < List().GetItemCount(); ++line)
        EXPECT_EQ(Line(line), expected[static_cast<std::size_t>(line)]) << line;
    EXPECT_EQ(List().GetItemData(1), static_cast<std::intptr_t>(kLogToFull));
    EXPECT_EQ(List().GetColumnWidth(5), 178);
    EXPECT_EQ(dialog_->GetControlAs<ButtonControl>(res::kIdcCardBothTimes)->GetCheck(), 1);
    EXPECT_EQ(dialog_->GetControlAs<ProgressControl>(res::kIdcCardProgress)->GetPos(), 0);
    EXPECT_TRUE(dialog_->GetControl(res::kIdcCardDownload)->IsVisible());
    EXPECT_FALSE(dialog_->GetControl(res::kIdcCardCancelDownload)->IsVisible());

    // Filled once: later ticks leave the list alone.
    std::filesystem::remove_all(Session(kRotary));
    TestClock().Advance(10 * CDownloadFromCardDialog::kRefreshTimerMs);
    App().ProcessPending();
    EXPECT_EQ(List().GetItemCount(), static_cast<int>(expected.size()));

    Click(kIdHelp);
    EXPECT_EQ(Prompts().helpIds, std::vector<std::uint32_t>{CDownloadFromCardDialog::kHelpTopic});

    Select({kLogToFull});
    EXPECT_TRUE(dialog_->SaveImage(test::OutputFile("CardDownloadDialog.png").string()));
}

TEST_F(CDownloadFromCardDialogTest, ConvertsTheSelectedSessionAsTheConverterDoes)
{
    WriteSessions();
    // Named an hour after its first time stamp: the header shows the name's time.
    const std::uint32_t start = kLogToFull + 3600;
    std::filesystem::rename(Session(kLogToFull), Session(start));
    Open();
    ScratchFolder expectedFolder;
    const std::filesystem::path raw = expectedFolder.Path() / "joined.bin";
    // The expected stream is joined once and reused for each extension.
    ASSERT_TRUE(JoinCardSession(Session(start), raw));

    for (const char* extension : {"csv", "txt", "xid"}) {
        const std::filesystem::path output = services_.downloads / (std::string("session.") + extension);
        Prompts().fileDialogs.clear();
        Prompts().fileDialogAnswers.push_back(FileDialogResult{{output.string()}, 1, {}});
        // UTC is chosen on every pass, which is what the services record and what the expected
        // conversion uses.
        Click(res::kIdcCardUtcTime);
        Select({start});
        Click(res::kIdcCardDownload);

        ASSERT_EQ(Prompts().fileDialogs.size(), 1u) << extension;
        const FileDialogRequest& request = Prompts().fileDialogs.front();
        EXPECT_FALSE(request.open);
        EXPECT_EQ(request.title, "Download File Save");
        EXPECT_EQ(request.defaultExtension, "csv");
        EXPECT_EQ(request.fileName, services_.MakeDownloadFilePath("*.csv"));
        EXPECT_EQ(request.filter, "Comma Separated (*.csv)|*.csv|Text (*.txt)|*.txt|Raw Data (*.xid)|*.xid||");
        EXPECT_TRUE(request.overwritePrompt);
        // Every extra control of the save dialog is hidden.
        for (const auto& [id, visible] : request.extraVisible)
            EXPECT_FALSE(visible) << id;

        FileConvertRequest same;
        same.input = raw;
        same.output = expectedFolder.Path() / (std::string("expected.") + extension);
        same.timeColumns = TimeColumns::Utc;
        same.sessionStart = start;
        ASSERT_TRUE(ConvertLoggedDataFile(same).ok);
        EXPECT_EQ(ReadText(output), ReadText(same.output)) << extension;
        EXPECT_EQ(services_.notedFiles.back(), output.string());
        EXPECT_EQ(services_.chosenFolders.back(), output.string());
        EXPECT_EQ(services_.timeColumns, TimeColumns::Utc);
        // The joined working copy is removed after each download; with deleteRawData set false
        // below, it is kept.
        EXPECT_FALSE(std::filesystem::exists(services_.working / "quvBinDownload.bin"));
        EXPECT_TRUE(dialog_->GetControl(res::kIdcCardDownload)->IsEnabled());
        // The download ends in words that stay: the dialog's and a box naming the file.
        EXPECT_EQ(Status(), "Data Download Complete.");
        EXPECT_EQ(
            MessageTexts(), std::vector<std::string>{"Data Download Complete.\n\nWritten to:\n" + output.string()});
        Prompts().messageBoxes.clear();
    }

    // An administrator who keeps raw downloads finds the joined stream.
    services_.deleteRawData = false;
    Prompts().fileDialogAnswers.push_back(FileDialogResult{{(services_.downloads / "kept.csv").string()}, 1, {}});
    Click(res::kIdcCardDownload);
    EXPECT_EQ(ReadText(services_.working / "quvBinDownload.bin"), ReadText(raw));
}

TEST_F(CDownloadFromCardDialogTest, ASessionWithMissingDataFilesIsConvertedWholeAndTheGapShown)
{
    WriteSessions();
    // 00000002.vrd exists, so removing 00000001.vrd leaves a gap between data files rather than a
    // shorter session.
    ASSERT_TRUE(std::filesystem::exists(Session(kLogToFull) / "00000002.vrd"));
    ASSERT_TRUE(std::filesystem::remove(Session(kLogToFull) / "00000001.vrd"));
    Open();
    ScratchFolder expectedFolder;
    const std::filesystem::path raw = expectedFolder.Path() / "joined.bin";
    ASSERT_TRUE(JoinCardSession(Session(kLogToFull), raw));

    const std::filesystem::path output = services_.downloads / "session.xid";
    Prompts().fileDialogAnswers.push_back(FileDialogResult{{output.string()}, 1, {}});
    Select({kLogToFull});
    Click(res::kIdcCardDownload);

    // The gap gets its own box before the completion box, and the .xid copy equals the join of the
    // files that are present.
    EXPECT_EQ(MessageTexts(),
        (std::vector<std::string>{"Data files missing from session " + Hex(kLogToFull)
                + ": 00000001.vrd.\nThe data files present are downloaded without them.",
            "Data Download Complete.\n\nWritten to:\n" + output.string()}));
    const std::string joined = ReadText(raw);
    EXPECT_EQ(ReadText(output), joined);
    // The output is longer than HEADER plus the first data file, so the files after the gap were
    // included.
    EXPECT_GT(joined.size(),
        std::filesystem::file_size(Session(kLogToFull) / "HEADER")
            + std::filesystem::file_size(Session(kLogToFull) / "00000000.vrd"))
        << "the data files after the gap are downloaded";
}

TEST_F(CDownloadFromCardDialogTest, RefusesWhatCannotBeDownloaded)
{
    WriteSessions();
    // The kHundredKb folder has no HEADER: it is listed but cannot be opened.
    std::filesystem::create_directories(Session(kHundredKb));  // no HEADER
    Open();
    struct Case {
        const char* what;
        std::vector<std::uint32_t> selected;
        std::string chosen;  // empty: no file dialog expected
        std::string message;
    };
    const std::string downloads = services_.downloads.string();
    const std::vector<Case> cases = {
        {"no line", {}, "", "Please select one session"},
        {"two lines", {kLogToFull, kRotary}, "", "Please select one session"},
        {"unknown type", {kLogToFull}, downloads + "/session.dat", "Invalid File Type"},
        {"no HEADER", {kHundredKb}, downloads + "/session.csv",
            "Log data file could not be opened,\n'" + (Session(kHundredKb) / "HEADER").string()
                + "': No such file or directory"},
        {"missing output folder", {kLogToFull}, downloads + "/gone/session.csv",
            "Output file \"" + downloads + "/gone/session.csv\" could not be opened."},
    };
    for (const Case& c : cases) {
        Prompts().messageBoxes.clear();
        Prompts().fileDialogs.clear();
        services_.notedFiles.clear();
        // An answer is queued only when a file dialog is expected, so the selection cases are
        // refused before any file is asked for.
        if (!c.chosen.empty())
            Prompts().fileDialogAnswers.push_back(FileDialogResult{{c.chosen}, 1, {}});
        for (int line = 0; line < List().GetItemCount(); ++line)
            List().SetItemSelected(line, false);
        for (const std::uint32_t start : c.selected)
            List().SetItemSelected(LineOf(start), true);
        Click(res::kIdcCardDownload);

        EXPECT_EQ(MessageTexts(), std::vector<std::string>{c.message}) << c.what;
        EXPECT_EQ(Prompts().fileDialogs.size(), c.chosen.empty() ? 0u : 1u) << c.what;
        // exists gives false for an empty path, so this also holds for the cases that chose no
        // file.
        EXPECT_EQ(std::filesystem::exists(c.chosen), false) << c.what;
    }
    EXPECT_FALSE(std::filesystem::exists(services_.downloads / "session.csv"));
}

TEST_F(CDownloadFromCardDialogTest, ErasesSelectedSessionsThroughTheWorkerAndRelists)
{
    WriteSessions();
    WriteHundredKbSession();
    Open();
    ASSERT_EQ(List().GetItemText(LineOf(kHundredKb), 4), "101");

    // With nothing selected, the erase is refused with a box before any confirmation.
    Click(res::kIdcCardEraseSelected);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Please select at least one session"});

    Prompts().messageBoxes.clear();
    // Answering No to the confirmation deletes nothing; the next click answers Yes.
    Prompts().messageBoxAnswers.push_back(kIdNo);
    Select({kHundredKb});
    Click(res::kIdcCardEraseSelected);
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, kEraseText);
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Clearing Memory");
    EXPECT_EQ(Prompts().messageBoxes[0].buttons, MessageBoxButtons::YesNo);

    Prompts().messageBoxAnswers.push_back(kIdYes);
    Click(res::kIdcCardEraseSelected);
    // The delete runs on the worker thread, so the test pumps until its done report arrives.
    test::PumpUntil(App(), [&] { return dialog_->Count(kCardDeleteDoneMessage) == 1; });

    // Five files counted against an expected 3: 0, 1, 2, 3 and 4 thirds.
    EXPECT_EQ(dialog_->progress, (std::vector<std::intptr_t>{0, 33, 66, 100, 133}));
    EXPECT_EQ(dialog_->reports, (std::vector<MessageId>{kCardDeleteStartedMessage, kCardDeleteDoneMessage}));
    EXPECT_EQ(Status(), "Data Deletion Complete.");
    EXPECT_FALSE(std::filesystem::exists(Session(kHundredKb)));
    // Four lines before (three sessions plus kHundredKb); three after the relist.
    EXPECT_EQ(List().GetItemCount(), 3);
    EXPECT_EQ(LineOf(kHundredKb), -1);
    EXPECT_TRUE(std::filesystem::exists(Session(kLogToFull)));
}

// A card file that opens but cannot be read is not said to be unopened: the
// box names the file and the offset of the failed read, with a warning.
TEST_F(CDownloadFromCardDialogTest, ADataFileThatCannotBeReadSaysWhereAsAWarning)
{
    WriteSessions();
    // This process's memory reads as a data file whose first read fails.
    const std::filesystem::path unreadable = Session(kRotary) / "00000000.vrd";
    std::filesystem::remove(unreadable);
    // Opening succeeds, but reading fails at offset 0 with an input/output error.
    std::filesystem::create_symlink("/proc/self/mem", unreadable);
    Open();
    const std::string chosen = services_.downloads.string() + "/session.csv";
    Prompts().fileDialogAnswers.push_back(FileDialogResult{{chosen}, 1, {}});
    List().SetItemSelected(LineOf(kRotary), true);
    Click(res::kIdcCardDownload);
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text,
        "Log data file '" + unreadable.string() + "' could not be read at offset 0: Input/output error");
    // The read failure is shown as a warning and no output file is made.
    EXPECT_EQ(Prompts().messageBoxes[0].icon, MessageBoxIcon::Warning);
    EXPECT_FALSE(std::filesystem::exists(chosen));
}

// A session whose data stops inside its first record converts no row: no
// file is written, and the box says so as an error.
TEST_F(CDownloadFromCardDialogTest, AConversionThatWritesNoFileIsToldAsAnError)
{
    // A 4-scan session in one data file, cut to 3 bytes, so not even one record is whole.
    test::WriteCardSession(card_.Path(), test::CardSession(kLogToFull, 4));
    const std::filesystem::path data = Session(kLogToFull) / "00000000.vrd";
    ASSERT_FALSE(std::filesystem::exists(Session(kLogToFull) / "00000001.vrd"));
    std::filesystem::resize_file(data, 3);
    Open();
    const std::string chosen = services_.downloads.string() + "/session.csv";
    Prompts().fileDialogAnswers.push_back(FileDialogResult{{chosen}, 1, {}});
    Select({kLogToFull});
    Click(res::kIdcCardDownload);
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_TRUE(Prompts().messageBoxes[0].text.starts_with("The logged data in '" + Session(kLogToFull).string()))
        << Prompts().messageBoxes[0].text;
    EXPECT_TRUE(Prompts().messageBoxes[0].text.ends_with(". No row was converted; no file was written."))
        << Prompts().messageBoxes[0].text;
    EXPECT_EQ(Prompts().messageBoxes[0].icon, MessageBoxIcon::Error);
    EXPECT_EQ(Status(), "Data Download Aborted.");
    EXPECT_FALSE(std::filesystem::exists(chosen));
}

TEST_F(CDownloadFromCardDialogTest, AConversionThatCannotReadTheCardSaysWhichFileAndWhere)
{
    WriteSessions();
    // This process's memory reads as a data file that cannot be read.
    const std::filesystem::path unreadable = Session(kRotary) / "ZZZZZZZZ.vrd";
    std::filesystem::create_symlink("/proc/self/mem", unreadable);
    Open();
    CardJob job;
    // The job is posted to the manager directly, without the dialog's file prompt, and the test
    // pumps until it fails.
    job.sessionName = Hex(kRotary);
    job.kind = CardJobKind::CommaText;
    job.outputFilePath = services_.downloads / "session.csv";
    ASSERT_TRUE(manager_->PostCardJob(job, false));
    test::PumpUntil(App(), [&] { return dialog_->Count(kCardJobFailedMessage) > 0; });
    EXPECT_EQ(Status(),
        "Data Download Aborted. The card's data file '" + unreadable.string() + "' could not be read at offset 0.");
    EXPECT_EQ(dialog_->Count(kCardJobDoneMessage), 0);
}

// The byte of a card file at offset, changed to value.
void DamageByte(const std::filesystem::path& file, std::size_t offset, std::uint8_t value)
{
    // Rewrites the file atomically with the one byte changed; the write returns a value that tests
    // false on success. The asserts stop only this helper, and the caller's test is marked failed.
    std::string bytes = ReadText(file);
    ASSERT_LT(offset, bytes.size());
    bytes[offset] = static_cast<char>(value);
    ASSERT_FALSE(WriteFileAtomically(file, bytes));
}

// Where in a data file the first value of a scan lies, at or after the
// record index from: the record after a time stamp that begins no block
// (a block may begin with the stamp of a scan begun in the block before).
std::size_t FirstValueOfAScan(const std::string& data, std::size_t from)
{
    // Records are 8 bytes, so record r starts at byte 8r; kBlockBytes / 8 of them make a block.
    constexpr std::size_t kRecordsPerBlock = CardImageWriter::kBlockBytes / 8;
    // Starting at max(from, 1) keeps record - 1 valid; a partial record at the end is never read.
    for (std::size_t record = std::max<std::size_t>(from, 1); (record + 1) * 8 <= data.size(); ++record) {
        const auto type = static_cast<std::uint8_t>(data[record * 8]);
        // The record before must be a time stamp (type 13) that does not open a block, and this
        // record's type must be 0 to 2.
        if ((record - 1) % kRecordsPerBlock != 0 && data[(record - 1) * 8] == 13 && type <= 2)
            return record * 8;
    }
    // When no record matches, the data's size is returned.
    return data.size();
}

// The rows a conversion of the joined session writes before the record
// at offset: one per distinct time stamp before it, less the row of the
// scan it lies inside (after that scan's time stamp), which is not whole.
std::size_t RowsBefore(const std::string& joined, std::size_t head, std::size_t offset, bool insideAScan)
{
    std::size_t rows = 0;
    std::string last;
    for (std::size_t at = head; at < offset; at += 8) {
        // A stamp equal to the one before counts once, so a stamp repeated at a block's start does
        // not add a row.
        if (joined[at] == 13 && joined.compare(at, 8, last) != 0) {
            last = joined.substr(at, 8);
            ++rows;
        }
    }
    // With insideAScan, the damaged scan's stamp was counted but its row is not whole, so one is
    // taken off; with no stamps the count stays 0.
    return insideAScan && rows > 0 ? rows - 1 : rows;
}

// The converted file's rows under its column heads and units.
std::vector<std::string> RowsOf(const std::string& text)
{
    std::vector<std::string> rows;
    bool inTable = false;
    std::size_t heads = 0;
    for (std::size_t begin = 0; begin < text.size();) {
        // Lines end in CRLF; the last may lack it, and then end becomes text.size() and begin
        // passes the end, which stops the loop.
        const std::size_t end = std::min(text.find("\r\n", begin), text.size());
        const std::string line = text.substr(begin, end - begin);
        begin = end + 2;
        inTable = inTable || line.starts_with("UTC Date");
        // The table begins at the "UTC Date" heading; that line and the units line after it take
        // heads to 0 and 1, so rows are taken from the third line on.
        if (inTable && heads++ >= 2)
            rows.push_back(line);
    }
    return rows;
}

// A session whose record is damaged (not cut) is checked as Convert XID
// File checks its file: the rows before the damage are converted, the row
// at the damage kept only when whole, and the words name the card file
// that holds the damage and its offset there (the joined raw file is gone
// by then); the download is not told complete. Damage in "HEADER" leaves
// no row: no file is written. A ".xid" copy keeps the damaged bytes.
TEST_F(CDownloadFromCardDialogTest, ADamagedRecordStopsTheConversionNamingTheCardFileAndItsOffset)
{
    struct Case {
        const char* name;
        const char* file;   // the damaged file of the session
        bool last;          // in the session's last data file, 16 bytes before its end
        int shift;          // from a scan's first value: -8 its time stamp, 8 its second value
        std::uint8_t byte;  // the damaged type byte
        const char* kept;   // the words of what was converted
    };
    const char* const leftOut = ". The rows before it were converted; the last row was left out at the damage.";
    const char* const allRows = ". The rows before it were converted.";
    const Case cases[] = {
        {"a value's type byte of no record kind", "00000001.vrd", false, 8, 0x4B, leftOut},
        // Read by its low bits as a 38-byte point definition, it took the
        // records after it and read as cut short at the session's end.
        {"a scan's first type byte read as a point definition", "00000001.vrd", false, 0, 0x19, allRows},
        {"a time stamp's type byte with high bits", "00000002.vrd", false, -8, 0x1D, allRows},
        // 16 bytes before the end: a 38-byte record runs past it.
        {"the last value read as a point definition", "", true, 0, 0x29, leftOut},
        {"a control byte in the unit name", "HEADER", false, 0, 0x01, ""},
    };
    std::vector<std::filesystem::path> damaged;
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Each case's session starts a day (86400 s) after the previous one, so each has its own
        // folder.
        const std::uint32_t start = kLogToFull + static_cast<std::uint32_t>(i) * 86400;
        test::WriteCardSession(card_.Path(), test::CardSession(start, 3000));
        std::filesystem::path file = Session(start) / c.file;
        if (c.last) {
            // For the last-file case, the loop steps up from 00000000.vrd and keeps the highest
            // name that exists.
            for (int n = 0; std::filesystem::exists(Session(start) / ("0000000" + std::to_string(n) + ".vrd")); ++n)
                file = Session(start) / ("0000000" + std::to_string(n) + ".vrd");
        }
        const std::string data = ReadText(file);
        // This default is kept only for HEADER; the data-file cases replace it below.
        std::size_t offset = 7;  // the unit name's second byte
        if (c.last)
            offset = data.size() - 16;
        else if (std::string(c.file) != "HEADER")
            offset = FirstValueOfAScan(data, 200) + static_cast<std::size_t>(c.shift);
        DamageByte(file, offset, c.byte);
        damaged.push_back(file);
        offsets.push_back(offset);
    }
    // The first case's damage lies in a data file of full size, not in a short last file.
    ASSERT_GE(std::filesystem::file_size(damaged[0]), CardImageWriter::kDataFileBytes) << "a whole data file";
    // Opened once all the sessions are written, so the single fill of the list shows every one.
    Open();

    ScratchFolder expectedFolder;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const std::uint32_t start = kLogToFull + static_cast<std::uint32_t>(i) * 86400;
        const std::filesystem::path raw = expectedFolder.Path() / "joined.bin";
        const CardSessionJoinResult join = JoinCardSession(Session(start), raw);
        if (!join) {
            ADD_FAILURE() << "the session joins";
            continue;
        }
        const std::string joined = ReadText(raw);
        // The damage's offset in the joined session.
        std::size_t at = offsets[i];
        // Adds the sizes of every file joined before the damaged one to its offset within that
        // file, giving its offset in the joined stream.
        for (std::size_t f = 0; f < join.files.size() && join.files[f].path != damaged[i]; ++f)
            at += join.files[f].size;
        // The csv download converts and stops at the damage; the xid download copies the bytes as
        // they are and completes.
        for (const char* extension : {"csv", "xid"}) {
            const std::filesystem::path output
                = services_.downloads / (std::to_string(i) + (std::string(".") + extension));
            Prompts().messageBoxes.clear();
            Prompts().fileDialogAnswers.push_back(FileDialogResult{{output.string()}, 1, {}});
            // UTC is chosen on every pass to match the TimeColumns::Utc plan used for the expected
            // file.
            Click(res::kIdcCardUtcTime);
            Select({start});
            Click(res::kIdcCardDownload);
            if (std::string(extension) == "xid") {
                EXPECT_EQ(ReadText(output), joined) << "the raw copy holds the damaged bytes";
                EXPECT_EQ(Status(), "Data Download Complete.");
                continue;
            }
            const std::string where = "The logged data in '" + damaged[i].string() + "' stops at the ";
            if (std::string(c.file) == "HEADER") {
                EXPECT_EQ(MessageTexts(),
                    std::vector<std::string>{where
                        + "unit header at offset 0: unit name holds the byte 0x01, which is no text. No row was "
                          "converted; no file was written."});
                EXPECT_EQ(Status(), "Data Download Aborted.");
                EXPECT_FALSE(std::filesystem::exists(output));
                continue;
            }
            // Convert XID File on the joined session writes the same file.
            XidConversionPlan plan = PlanXidConversion(raw, expectedFolder.Path() / "expected.csv", TimeColumns::Utc);
            if (!plan.request) {
                ADD_FAILURE() << plan.refusal;
                continue;
            }
            plan.request->sessionStart = start;
            const ConvertResult xid = ConvertLoggedDataFile(*plan.request);
            // The conversion succeeds while also reporting damage.
            EXPECT_TRUE(xid.ok && xid.damage) << xid.message;
            const std::string text = ReadText(output);
            EXPECT_TRUE(text == ReadText(plan.request->output)) << "the file Convert XID File writes";

            std::stringstream byte;
            // The type byte in upper-case hex, such as 0x4B.
            byte << "0x" << std::uppercase << std::hex << int{c.byte};
            const std::string words = where + "record at offset " + std::to_string(offsets[i]) + ": type byte "
                + byte.str() + " names no record kind" + c.kept;
            EXPECT_EQ(MessageTexts(),
                std::vector<std::string>{
                    "Data Download Stopped at Damaged Data.\n\nWritten to:\n" + output.string() + "\n\n" + words});
            EXPECT_EQ(Prompts().messageBoxes.back().icon, MessageBoxIcon::Warning);
            EXPECT_EQ(Status(), "Data Download Stopped at Damaged Data.");
            EXPECT_FALSE(std::filesystem::exists(services_.working / "quvBinDownload.bin"))
                << "the joined copy goes: the card keeps the session";

            // The file holds the whole rows before the damage and nothing after.
            const std::size_t head = std::filesystem::file_size(Session(start) / "HEADER");
            const std::vector<std::string> rows = RowsOf(text);
            // A shift of 0 or 8 puts the damage inside a scan after its stamp, so that scan's row
            // is dropped; a shift of -8 damages the stamp itself, and every counted row is whole.
            EXPECT_EQ(rows.size(), RowsBefore(joined, head, at, c.shift >= 0));
            // No row has an empty field.
            EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                          [](const std::string& row) { return row.find(",,") != std::string::npos; }),
                0)
                << "rows without a value";
        }
    }
}

TEST_F(CDownloadFromCardDialogTest, ShowsTheWorkersJobReportsAndCancelsItsJobs)
{
    WriteSessions();
    Open();
    const auto runCopy = [&](MessageId last) {
        CardJob job;
        job.sessionName = Hex(kRotary);
        job.kind = CardJobKind::RawCopy;
        job.outputFilePath = services_.downloads / "copy.xid";
        const int before = dialog_->Count(last);
        ASSERT_TRUE(manager_->PostCardJob(job, false));
        test::PumpUntil(App(), [&] { return dialog_->Count(last) > before; });
    };

    // The cancel button is shown and clicked; the buttons swapping back, and the next job failing,
    // show that the cancel took effect.
    dialog_->GetControl(res::kIdcCardDownload)->Show(false);
    dialog_->GetControl(res::kIdcCardCancelDownload)->Show(true);
    Click(res::kIdcCardCancelDownload);
    EXPECT_TRUE(dialog_->GetControl(res::kIdcCardDownload)->IsVisible());
    EXPECT_FALSE(dialog_->GetControl(res::kIdcCardCancelDownload)->IsVisible());
    runCopy(kCardJobFailedMessage);
    EXPECT_EQ(Status(), "Data Download Aborted.");

    // ClearCancel lets the next job run; removing the histogram session leaves two lines when the
    // list is refilled after the copy.
    manager_->ClearCancel();
    std::filesystem::remove_all(Session(kHistogram));
    runCopy(kCardJobDoneMessage);
    EXPECT_EQ(
        dialog_->reports, (std::vector<MessageId>{kCardJobFailedMessage, kCardJobStartedMessage, kCardJobDoneMessage}));
    EXPECT_EQ(Status(), "Data Download Complete.");
    EXPECT_EQ(List().GetItemCount(), 2);  // refilled

    // Close cancels as well: a job posted afterwards does not start.
    dialog_->GetControlAs<ButtonControl>(kIdCancel)->Click();
    EXPECT_FALSE(dialog_->IsOpen());
    test::CardReportWindow window;
    ASSERT_TRUE(App().PostThreadMessage(manager_->GetWorkerThreadId(), kCardSetNotifyWindowMessage, 0,
        static_cast<std::intptr_t>(window.Handle().value)));
    CardJob job;
    job.sessionName = Hex(kRotary);
    job.kind = CardJobKind::RawCopy;
    job.outputFilePath = services_.downloads / "after.xid";
    ASSERT_TRUE(manager_->PostCardJob(job, false));
    test::PumpUntil(App(), [&] { return window.Got(kCardJobFailedMessage); });
    EXPECT_EQ(window.Failures(), std::vector<std::uintptr_t>{std::uintptr_t(CardJobFailure::CancelledBeforeStart)});

    // The next dialog starts without that cancel: a job runs again.
    Open();
    runCopy(kCardJobDoneMessage);
    EXPECT_EQ(Status(), "Data Download Complete.");
}

}  // namespace
}  // namespace c_download_from_card_dialog_test
}  // namespace corvane
