// "Download Net from Logger" over a changed net, through the whole program:
// the question to save the changes first is answered Yes, and the Save As
// window it opens is cancelled, or the save fails. Either way the read-back
// ends without opening the logger's net and without saying that the net
// read could not be parsed; a failed save is told by the save's own notice.
#include "LoggerConnectionTest.h"

#include "netdoc/CNetDoc.h"
#include "netdoc/CNetDownloadDialog.h"
#include "netdoc/CNetView.h"
#include "netmodel/CCorvaneIcon.h"
#include "netmodel/PaletteMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace corvane::test {
namespace net_read_back_save_question_road_test {
namespace {

constexpr int kSampleClockCell = 0;
constexpr int kMemoryCell = 1;
constexpr int kConstantCell = 6;

class NetReadBackSaveQuestionRoadTest : public LoggerConnectionTest {
protected:
    CNetDoc& Net() { return *dynamic_cast<CNetDoc*>(Shell().NetDocument()); }
    CNetView& NetView() { return *dynamic_cast<CNetView*>(Net().FirstView()); }

    void Drop(int cell, Point point)
    {
        App().SendMessage(NetView().Handle(), kPaletteDropMessage, static_cast<std::uintptr_t>(cell), 0,
            std::make_unique<PaletteDropPayload>(point));
    }

    // A net for the connected logger (its hardware from the query, a
    // sample-rate clock and the Memory icon), sent to it.
    void PutNetOnLogger()
    {
        ShowWindow(WindowKind::ProgramDevelopment);
        NetView().OnQueryLoggerConfiguration();
        for (int i = 0; i < 500 && Net().GetHardwarePoll().IsRunning(); ++i)
            App().WaitMilliseconds(20);
        App().ProcessPending();
        Drop(kSampleClockCell, {300, 100});
        Drop(kMemoryCell, {400, 300});
        ShowWindow(WindowKind::CommWindow);
        const std::vector<std::string> findings = UploadNet();
        ASSERT_TRUE(findings.empty()) << testing::PrintToString(findings);
    }

    // Runs Download Net from Logger to its end; every status text the
    // dialog showed, in order, without repeats.
    std::vector<std::string> DownloadNet()
    {
        std::vector<std::string> shown;
        RunTransferCommand(CLaunchView::kDownloadNetCommand, [&](Dialog& dialog) {
            auto& download = dynamic_cast<CNetDownloadDialog&>(dialog);
            if (shown.empty() || shown.back() != download.StatusText())
                shown.push_back(download.StatusText());
            if (download.CurrentState() == CNetDownloadDialog::kDone
                || download.CurrentState() == CNetDownloadDialog::kFailed)
                dialog.EndDialog(kIdOk);
        });
        return shown;
    }
};

// The net on the logger, then changed here (a constant added); Download
// Net from Logger, Yes to saving the changes first, then the Save As window
// cancelled, or a file chosen in a folder that does not exist.
TEST_F(NetReadBackSaveQuestionRoadTest, AReadBackWhoseSaveIsCancelledOrFailsEndsWithoutParseWords)
{
    StartLogger(false, false);
    SaveConnections();
    StartProgram();
    ConnectThroughTheDialog("Plant network");
    ASSERT_TRUE(Shell().Connection().IsConnected());
    ASSERT_NO_FATAL_FAILURE(PutNetOnLogger());
    ShowWindow(WindowKind::ProgramDevelopment);
    Drop(kConstantCell, {200, 200});
    ASSERT_TRUE(Net().IsModified());
    const std::size_t icons = Net().Icons().size();
    ShowWindow(WindowKind::CommWindow);

    const std::filesystem::path nowhere = Scratch() / "nowhere" / "plant.nt3";
    const struct {
        const char* name;
        std::optional<std::filesystem::path> chosen;  // none: Save As cancelled
    } cases[] = {{"Save As cancelled", std::nullopt}, {"save failed", nowhere}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prompts().messageBoxes.clear();
        Prompts().fileDialogs.clear();
        Prompts().messageBoxAnswers.push_back(kIdYes);
        if (c.chosen) {
            FileDialogResult result;
            result.paths.push_back(c.chosen->string());
            Prompts().fileDialogAnswers.push_back(result);
        } else {
            Prompts().fileDialogAnswers.push_back(std::nullopt);
        }
        const std::vector<std::string> shown = DownloadNet();
        App().ProcessPending();

        ASSERT_FALSE(Prompts().messageBoxes.empty());
        EXPECT_EQ(Prompts().messageBoxes[0].text.rfind("Would you like to save the changes made to the currently open "
                                                       "Net (",
                      0),
            0u)
            << Prompts().messageBoxes[0].text;
        EXPECT_EQ(Prompts().fileDialogs.size(), 1u) << "Yes opens the Save As window";
        for (const std::string& text : shown)
            EXPECT_EQ(text.find("Problem parsing"), std::string::npos) << text;
        std::vector<std::string> after;
        for (std::size_t i = 1; i < Prompts().messageBoxes.size(); ++i)
            after.push_back(Prompts().messageBoxes[i].text);
        if (c.chosen) {
            // The save's own notice, then the dialog's words for a net not opened.
            EXPECT_EQ(after, std::vector<std::string>{"Net File " + c.chosen->string() + " Could Not be Saved"});
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown.back(), CNetDownloadDialog::kNotSavedText);
        } else {
            EXPECT_EQ(after, std::vector<std::string>{}) << "a cancelled save says nothing more";
        }
        // The changed net stays as it was, still to be saved.
        EXPECT_EQ(Net().Icons().size(), icons);
        EXPECT_TRUE(Net().IsModified());
        EXPECT_FALSE(std::filesystem::exists(nowhere));
    }
}

}  // namespace
}  // namespace net_read_back_save_question_road_test
}  // namespace corvane::test
