// A memory card's session converted through the whole program: the card
// reader's mount point set in the settings dialog, Scan Card, and Download
// Card Data's dialog converting a session whose data file cannot be read
// part-way through the session.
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
#include <string>

namespace corvane::test {
namespace card_download_road_test {
namespace {

namespace fa = frame_automation;
using CardDownloadRoadTest = LoggerConnectionTest;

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
    const std::filesystem::path media = Scratch() / "media";
    std::filesystem::create_directories(media / "block" / "mmcblk0");
    std::ofstream(media / "block" / "mmcblk0" / "size") << "62333952\n";
    std::ofstream(media / "mounts") << "/dev/mmcblk0 " << std::filesystem::canonical(card).string() << " vfat rw 0 0\n";
    StartProgram(media);
    CMainFrame& frame = *Shell().MainFrame();

    // The card reader's mount point, as the user sets it.
    ChooseWithDialogs(App(), frame, CLaunchView::kProgramSettingsCommand, [&](Dialog*) {
        Dialog* dialog = Shell().OpenSettingsDialog();
        if (dialog == nullptr)
            return;
        dialog->GetControl(res::kIdcCardDriveLetter)->SetText(card.string());
        dialog->GetControlAs<ButtonControl>(kIdOk)->Click();
    });
    ASSERT_TRUE(fa::ChooseMenuItem(frame, CLaunchView::kScanCardCommand));
    ASSERT_TRUE(view_->IsCardAnalysed());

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

}  // namespace
}  // namespace card_download_road_test
}  // namespace corvane::test
