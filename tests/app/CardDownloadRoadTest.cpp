// A memory card's session converted through the whole program: the card
// reader's mount point set in the settings dialog, Scan Card, and Download
// Card Data's dialog converting a session whose data file cannot be read
// part-way through the session, one whose last data file is cut short and
// one stopped before its first scan.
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

// The last data file of one session ends inside the value of its last
// scan: the file holds the scans before it, every one whole. Another
// session stopped before its first scan (its "HEADER" alone): its file is
// empty, and the closing words say that no row was converted.
TEST_F(CardDownloadRoadTest, ACutDataFileGivesOnlyWholeRowsAndASessionWithoutScansSaysNoRowWasConverted)
{
    const std::filesystem::path card = Scratch() / "card";
    LoggedSessionPlan cut;
    cut.startSeconds = 0x6720A000;
    cut.scanCount = 300;
    LoggedSessionPlan empty = cut;
    empty.startSeconds = cut.startSeconds + 86400;
    empty.scanCount = 0;
    for (const LoggedSessionPlan& plan : {cut, empty}) {
        LoggedSessionGenerator session(LoggerState::Fresh(), plan);
        ASSERT_EQ(CardImageWriter(card).WriteSession(session), "");
    }
    const std::filesystem::path last = card / "Log" / CardImageWriter::HexName(cut.startSeconds) / "00000000.vrd";
    ASSERT_FALSE(std::filesystem::exists(last.parent_path() / "00000001.vrd"));
    std::string data = ReadBytes(last);
    // The session's end record, then three bytes of the last scan's last value go.
    ASSERT_EQ(static_cast<std::uint8_t>(data[data.size() - 8]), 0xFF);
    ASSERT_EQ(static_cast<std::uint8_t>(data[data.size() - 16]), 0) << "a Boolean value";
    data.resize(data.size() - 8 - 3);
    std::ofstream(last, std::ios::binary | std::ios::trunc) << data;
    ASSERT_NO_FATAL_FAILURE(StartWithCard(card));

    struct Case {
        const LoggedSessionPlan* plan;
        const char* name;
    };
    const Case cases[] = {{&cut, "cut.csv"}, {&empty, "empty.csv"}};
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
        const int line = list.FindItemData(-1, static_cast<std::intptr_t>(cases[next].plan->startSeconds));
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

    const std::filesystem::path cutFile = Scratch() / "out" / "cut.csv";
    EXPECT_EQ(boxes[0], "Data Download Complete.\n\nWritten to:\n" + cutFile.string());
    const std::vector<std::string> table = TableOf(cutFile);
    ASSERT_EQ(table.size(), 2u + cut.scanCount - 1) << "the heads, the units and the scans before the cut one";
    for (std::size_t row = 2; row < table.size(); ++row)
        EXPECT_EQ(table[row].find(",,"), std::string::npos) << "no value is missing: " << table[row];
    const std::string lastRow = table.back();
    EXPECT_TRUE(lastRow.find("," + std::to_string(cut.scanCount - 2) + ",") != std::string::npos) << lastRow;

    const std::filesystem::path emptyFile = Scratch() / "out" / "empty.csv";
    EXPECT_EQ(boxes[1], "Data Download Complete.\n\nWritten to:\n" + emptyFile.string() + "\n\nNo row was converted.");
    ASSERT_TRUE(std::filesystem::exists(emptyFile));
    EXPECT_EQ(std::filesystem::file_size(emptyFile), 0u);
}

}  // namespace
}  // namespace card_download_road_test
}  // namespace corvane::test
