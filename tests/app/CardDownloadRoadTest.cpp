// A memory card's session converted through the whole program: the card
// reader's mount point set in the settings dialog, Scan Card, and Download
// Card Data's dialog converting a session whose data file cannot be read
// part-way through the session, one whose last data file is cut short, one
// stopped before its first scan and one with a damaged record.
#include "LoggerConnectionTest.h"
#include "ModalDialogDriver.h"

#include "app/ProgramSettings.h"
#include "download/CDownloadFromCardDialog.h"
#include "loggersim/CardImageWriter.h"
#include "loggersim/LoggedSessionGenerator.h"
#include "platform/ButtonControl.h"
#include "platform/FrameAutomation.h"
#include "platform/ListViewControl.h"
#include "res/ResourceIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace corvane::test {
namespace card_download_road_test {
namespace {

namespace fa = frame_automation;

class CardDownloadRoadTest : public LoggerConnectionTest {
protected:
    // A card in a folder that the mount table shows as an SD card, with the
    // program started and the card reader's mount point set, as the user
    // sets it, and the card scanned.
    void StartWithCard(const std::filesystem::path& card)
    {
        const std::filesystem::path media = Scratch() / "media";
        std::filesystem::create_directories(media / "block" / "mmcblk0");
        std::ofstream(media / "block" / "mmcblk0" / "size") << "62333952\n";
        std::ofstream(media / "mounts") << "/dev/mmcblk0 " << std::filesystem::canonical(card).string()
                                        << " vfat rw 0 0\n";
        StartProgram(media);
        CMainFrame& frame = *Shell().MainFrame();
        ChooseWithDialogs(App(), frame, CLaunchView::kProgramSettingsCommand, [&](Dialog*) {
            Dialog* dialog = Shell().OpenSettingsDialog();
            if (dialog == nullptr)
                return;
            dialog->GetControl(res::kIdcCardDriveLetter)->SetText(card.string());
            dialog->GetControlAs<ButtonControl>(kIdOk)->Click();
        });
        ASSERT_TRUE(fa::ChooseMenuItem(frame, CLaunchView::kScanCardCommand));
        ASSERT_TRUE(view_->IsCardAnalysed());
    }
};

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A converted file's lines from its column heads on.
std::vector<std::string> TableOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    bool inTable = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        inTable = inTable || line.starts_with("Local Date");
        if (inTable)
            lines.push_back(line);
    }
    return lines;
}

TEST_F(CardDownloadRoadTest, ACardDataFileThatCannotBeReadEndsTheConversionNamingTheFileAndOffset)
{
    // A card with one session of several data files, in a folder that the
    // mount table shows as an SD card; its second data file reads as this
    // process's memory, which fails at the first read.
    const std::filesystem::path card = Scratch() / "card";
    LoggedSessionPlan plan;
    plan.startSeconds = 0x6720A000;
    plan.scanCount = 3000;
    LoggedSessionGenerator session(LoggerState::Fresh(), plan);
    ASSERT_EQ(CardImageWriter(card).WriteSession(session), "");
    const std::filesystem::path folder = card / "Log" / CardImageWriter::HexName(plan.startSeconds);
    ASSERT_TRUE(std::filesystem::exists(folder / "00000002.vrd"));
    const std::filesystem::path damaged = folder / "00000001.vrd";
    std::filesystem::remove(damaged);
    std::filesystem::create_symlink("/proc/self/mem", damaged);
    ASSERT_NO_FATAL_FAILURE(StartWithCard(card));
    CMainFrame& frame = *Shell().MainFrame();

    const std::filesystem::path output = Scratch() / "out" / "card.csv";
    std::filesystem::create_directories(output.parent_path());
    bool pressed = false;
    std::string status;
    ChooseWithDialogs(App(), frame, CLaunchView::kDownloadCardDataCommand, [&](Dialog* top) {
        auto* dialog = dynamic_cast<CDownloadFromCardDialog*>(top);
        if (dialog == nullptr)
            return;
        auto& list = *dialog->GetControlAs<ListViewControl>(res::kIdcCardSessionList);
        const int line = list.FindItemData(-1, static_cast<std::intptr_t>(plan.startSeconds));
        if (line < 0)
            return;
        if (!pressed) {
            pressed = true;
            list.SetItemSelected(line, true);
            FileDialogResult answer;
            answer.paths = {output.string()};
            Prompts().fileDialogAnswers.push_back(answer);
            Prompts().messageBoxes.clear();
            dialog->GetControlAs<ButtonControl>(res::kIdcCardDownload)->Click();
            return;
        }
        status = dialog->GetControl(res::kIdcCardStatus)->GetText();
        EXPECT_TRUE(dialog->SaveImage(OutputFile("CardConversionReadError.png").string()));
        dialog->GetControlAs<ButtonControl>(kIdCancel)->Click();
    });
    ASSERT_TRUE(pressed);
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    const std::string& text = Prompts().messageBoxes[0].text;
    EXPECT_NE(text.find("'" + damaged.string() + "' could not be read at offset 0"), std::string::npos) << text;
    EXPECT_EQ(text.find("Complete"), std::string::npos) << text;
    EXPECT_EQ(status.find("Complete"), std::string::npos) << status;
    // Nothing was converted from a session read only in part.
    EXPECT_FALSE(std::filesystem::exists(output));
}

// Sessions whose last data file is cut short: each file holds the whole
// scans before the cut, and the closing words name where the session's
// data stops and say when its last row, not whole, was left out. Cut
// inside the value of its last scan, that scan is left out; cut 1, 2 or 4
// bytes into the 4th time stamp of four, whose bytes so far are those of
// the 3rd (whole-second stamps), the 3rd scan is kept. Another session
// stopped before its first scan (its "HEADER" alone): its file is empty,
// and the closing words say that no row was converted.
TEST_F(CardDownloadRoadTest, ACutDataFileGivesItsWholeRowsAndTheWordsSayWhereTheSessionStops)
{
    const std::filesystem::path card = Scratch() / "card";
    constexpr std::size_t kScan = 5 * 8;  // a time stamp and four values
    struct Case {
        const char* name;     // of the output file
        std::uint32_t scans;
        std::size_t back;     // where the cut record starts, counted back from the end record; 0: no cut
        std::size_t cutInto;  // bytes of that record kept
        const char* record;   // its kind
        const char* field;    // the field cut short
        std::size_t fieldAt;  // where that field starts in the record
        std::size_t rows;     // whole scans converted
        const char* kept;     // the words of what was converted
    };
    const char* const allRows = ". The rows before it were converted.";
    const Case cases[] = {
        {"value.csv", 300, 8, 5, "boolean value", "value", 4, 299,
            ". The rows before it were converted; the last row was left out, as not all of its values arrived."},
        {"flags.csv", 4, kScan, 1, "time stamp", "flags", 1, 3, allRows},
        {"ticks.csv", 4, kScan, 2, "time stamp", "ticks", 2, 3, allRows},
        {"seconds.csv", 4, kScan, 4, "time stamp", "seconds", 4, 3, allRows},
        {"empty.csv", 0, 0, 0, "", "", 0, 0, ""},
    };
    std::vector<std::uint32_t> starts;
    std::vector<std::string> stops;  // the closing words after the file's name
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoggedSessionPlan plan;
        plan.startSeconds = 0x6720A000 + 86400 * static_cast<std::uint32_t>(starts.size());
        plan.scanCount = c.scans;
        LoggedSessionGenerator session(LoggerState::Fresh(), plan);
        ASSERT_EQ(CardImageWriter(card).WriteSession(session), "");
        starts.push_back(plan.startSeconds);
        stops.emplace_back();
        if (c.back == 0)
            continue;
        const std::filesystem::path folder = card / "Log" / CardImageWriter::HexName(plan.startSeconds);
        const std::filesystem::path last = folder / "00000000.vrd";
        ASSERT_FALSE(std::filesystem::exists(folder / "00000001.vrd"));
        std::string data = ReadBytes(last);
        ASSERT_EQ(static_cast<std::uint8_t>(data[data.size() - 8]), 0xFF) << "the session's end record";
        const std::size_t record = data.size() - 8 - c.back;
        if (c.back == kScan) {
            ASSERT_EQ(data[record], 13) << "a time stamp";
            ASSERT_EQ(data.substr(record, c.cutInto), data.substr(record - kScan, c.cutInto)) << "the 3rd's bytes";
        } else {
            ASSERT_EQ(data[record], 0) << "a Boolean value";
        }
        data.resize(record + c.cutInto);
        std::ofstream(last, std::ios::binary | std::ios::trunc) << data;
        // Offsets count in the session's data: its "HEADER", then its data files.
        const std::size_t at = std::filesystem::file_size(folder / "HEADER") + record;
        stops.back() = "\n\nThe logged data in '" + folder.string() + "' stops at the " + c.record + " at offset "
            + std::to_string(at) + ": " + c.field + " is cut short at offset " + std::to_string(at + c.fieldAt)
            + " (the stream ends)" + c.kept;
    }
    ASSERT_NO_FATAL_FAILURE(StartWithCard(card));

    std::filesystem::create_directories(Scratch() / "out");
    std::size_t next = 0;
    bool busy = false;
    std::vector<std::string> boxes;
    ChooseWithDialogs(App(), *Shell().MainFrame(), CLaunchView::kDownloadCardDataCommand, [&](Dialog* top) {
        auto* dialog = dynamic_cast<CDownloadFromCardDialog*>(top);
        if (dialog == nullptr || busy)
            return;
        if (next == std::size(cases)) {
            dialog->GetControlAs<ButtonControl>(kIdCancel)->Click();
            return;
        }
        auto& list = *dialog->GetControlAs<ListViewControl>(res::kIdcCardSessionList);
        const int line = list.FindItemData(-1, static_cast<std::intptr_t>(starts[next]));
        if (line < 0)
            return;
        for (int i = 0; i < list.GetItemCount(); ++i)
            list.SetItemSelected(i, i == line);
        FileDialogResult answer;
        answer.paths = {(Scratch() / "out" / cases[next].name).string()};
        Prompts().fileDialogAnswers.push_back(answer);
        Prompts().messageBoxes.clear();
        busy = true;
        dialog->GetControlAs<ButtonControl>(res::kIdcCardDownload)->Click();
        busy = false;
        boxes.push_back(Prompts().messageBoxes.empty() ? "" : Prompts().messageBoxes.back().text);
        ++next;
    });
    ASSERT_EQ(next, std::size(cases));

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = Scratch() / "out" / c.name;
        if (c.rows == 0) {
            EXPECT_EQ(boxes[i], "Data Download Complete.\n\nWritten to:\n" + file.string() + "\n\nNo row was converted.");
            EXPECT_TRUE(std::filesystem::exists(file));
            if (std::filesystem::exists(file)) {
                EXPECT_EQ(std::filesystem::file_size(file), 0u);
            }
            continue;
        }
        EXPECT_EQ(boxes[i], "Data Download Complete.\n\nWritten to:\n" + file.string() + stops[i]);
        const std::vector<std::string> table = TableOf(file);
        EXPECT_EQ(table.size(), 2u + c.rows) << "the heads, the units and the whole scans";
        for (std::size_t row = 2; row < table.size(); ++row)
            EXPECT_EQ(table[row].find(",,"), std::string::npos) << "no value is missing: " << table[row];
        if (table.size() > 2) {
            EXPECT_NE(table.back().find("," + std::to_string(c.rows - 1) + ","), std::string::npos) << table.back();
        }
    }
}

// A session whose value record has a type byte of no record kind (not
// cut): the conversion stops there as Convert XID File stops, keeps the
// whole scans before it and leaves out the scan the damage lies in; the
// words name the data file and the offset in it, and neither the box nor
// the dialog says that the download is complete.
TEST_F(CardDownloadRoadTest, ADamagedRecordIsToldByItsCardFileAndOffsetAndTheDownloadIsNotComplete)
{
    const std::filesystem::path card = Scratch() / "card";
    LoggedSessionPlan plan;
    plan.startSeconds = 0x6720A000;
    plan.scanCount = 3000;
    LoggedSessionGenerator session(LoggerState::Fresh(), plan);
    ASSERT_EQ(CardImageWriter(card).WriteSession(session), "");
    const std::filesystem::path folder = card / "Log" / CardImageWriter::HexName(plan.startSeconds);
    const std::filesystem::path damaged = folder / "00000001.vrd";
    std::string data = ReadBytes(damaged);
    // The second value of the scan whose time stamp is record 300 of the
    // file (a scan is a time stamp and four values; no block begins there).
    constexpr std::size_t kScan = 5 * 8;
    std::size_t stamp = 300 * 8;
    while (stamp < data.size() && data[stamp] != 13)
        stamp += 8;
    const std::size_t at = stamp + 2 * 8;
    ASSERT_LT(stamp + kScan, CardImageWriter::kBlockBytes) << "inside the file's first block";
    ASSERT_LE(data[at], 2) << "the scan's second value";
    data[at] = 0x4B;
    std::ofstream(damaged, std::ios::binary | std::ios::trunc) << data;
    // The scans before it, all whole: one per distinct time stamp of the
    // data before its scan's (a block may begin with the stamp of the scan
    // before it again).
    const std::string before = ReadBytes(folder / "00000000.vrd") + data.substr(0, stamp);
    std::size_t scans = 0;
    std::string last;
    for (std::size_t record = 0; record + 8 <= before.size(); record += 8) {
        if (before[record] == 13 && before.compare(record, 8, last) != 0) {
            last = before.substr(record, 8);
            ++scans;
        }
    }
    ASSERT_NO_FATAL_FAILURE(StartWithCard(card));

    const std::filesystem::path output = Scratch() / "out" / "damaged.csv";
    std::filesystem::create_directories(output.parent_path());
    bool pressed = false;
    std::string status;
    ChooseWithDialogs(App(), *Shell().MainFrame(), CLaunchView::kDownloadCardDataCommand, [&](Dialog* top) {
        auto* dialog = dynamic_cast<CDownloadFromCardDialog*>(top);
        if (dialog == nullptr || pressed)
            return;
        auto& list = *dialog->GetControlAs<ListViewControl>(res::kIdcCardSessionList);
        const int line = list.FindItemData(-1, static_cast<std::intptr_t>(plan.startSeconds));
        if (line < 0)
            return;
        pressed = true;
        list.SetItemSelected(line, true);
        FileDialogResult answer;
        answer.paths = {output.string()};
        Prompts().fileDialogAnswers.push_back(answer);
        Prompts().messageBoxes.clear();
        dialog->GetControlAs<ButtonControl>(res::kIdcCardDownload)->Click();
        status = dialog->GetControl(res::kIdcCardStatus)->GetText();
        EXPECT_TRUE(dialog->SaveImage(OutputFile("CardConversionDamage.png").string()));
        dialog->GetControlAs<ButtonControl>(kIdCancel)->Click();
    });
    ASSERT_TRUE(pressed);
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text,
        "Data Download Stopped at Damaged Data.\n\nWritten to:\n" + output.string() + "\n\nThe logged data in '"
            + damaged.string() + "' stops at the record at offset " + std::to_string(at)
            + ": type byte 0x4B names no record kind. The rows before it were converted; the last row was left out "
              "at the damage.");
    EXPECT_EQ(status, "Data Download Stopped at Damaged Data.");
    const std::vector<std::string> table = TableOf(output);
    ASSERT_EQ(table.size(), 2u + scans) << "the heads, the units and the whole scans before the damage";
    EXPECT_EQ(std::count_if(table.begin() + 2, table.end(),
                  [](const std::string& row) { return row.find(",,") != std::string::npos; }),
        0)
        << "no row lacks a value";
}

}  // namespace
}  // namespace card_download_road_test
}  // namespace corvane::test
