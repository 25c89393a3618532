/*
 * Tests the reflash dialog against stub collaborators: a poster that accepts every post, a fixed
 * logger retry time, a status sink that ignores every call, a reconnect maker that makes none, and
 * a folder that records kept paths. Each test runs the dialog modally through Run, which queues
 * one user message to a driver window so the given action runs while the dialog is open. The test
 * then checks the dialog's end code and the message boxes and file dialogs recorded by the
 * platform test support.
 */
#include "PlatformTestSupport.h"

#include "comms/CConnectionDetails.h"
#include "comms/CommsSettings.h"
#include "comms/MainFramePoster.h"
#include "logger/CReflashDialog.h"
#include "logger/HiddenReconnect.h"
#include "logger/ReflashFolder.h"
#include "platform/ButtonControl.h"
#include "res/ReflashIds.h"
#include "shell/StatusSink.h"
#include "tests/logger/FirmwareImages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace corvane::test {
namespace c_reflash_dialog_test {
namespace {

struct QuietPoster final : MainFramePoster {
    bool PostToMainFrame(MessageId, std::uintptr_t, std::unique_ptr<Payload>) override { return true; }
};

struct FixedSettings final : CommsSettings {
    std::uint32_t LoggerRetryTime() const override { return 5000; }
};

struct QuietStatus final : StatusSink {
    void SetStatusText(std::string_view) override {}
    void SetStatusMessage(std::string_view) override {}
    bool HasProgress() const override { return false; }
    void CreateProgress() override {}
    void SetProgressPos(int) override {}
    void SetProgressRange(std::uint16_t) override {}
    void StartProgressAnimation() override {}
    void StopProgressAnimation() override {}
};

struct NoReconnects final : HiddenReconnectMaker {
    std::unique_ptr<HiddenReconnect> MakeHiddenReconnect(Window&) override { return nullptr; }
};

// Reports "/fw/" as the reflash folder and records each path passed to KeepFolderOf, so a test can
// see which chosen files had their folder kept.
struct KeptFolder final : ReflashFolder {
    std::string folder = "/fw/";
    std::vector<std::string> kept;
    std::string Folder() const override { return folder; }
    void KeepFolderOf(std::string_view path) override { kept.emplace_back(path); }
};

class CReflashDialogTest : public PlatformTest {
protected:
    QuietPoster poster;
    FixedSettings settings;
    // Built from poster and settings, so those members must be declared above it, because members
    // are initialised in declaration order.
    CConnectionDetails connection{poster, settings};
    QuietStatus status;
    NoReconnects reconnects;
    KeptFolder folder;

    // Runs the dialog modally; while it runs, act is called with it once.
    int Run(const std::function<void(CReflashDialog&)>& act)
    {
        CReflashDialog dialog(connection, reconnects, &folder, status);
        RecordingWindow driver;
        // The queued message reaches this handler from within DoModal's message loop; the IsOpen
        // check keeps the action from running on a dialog that is not shown.
        driver.onMessage = [&](Message&) {
            if (dialog.IsOpen())
                act(dialog);
            return std::intptr_t{0};
        };
        // Posting before DoModal queues the message, so it is dispatched only once the modal loop
        // runs.
        driver.PostMessage(kUserMessage);
        return dialog.DoModal();
    }
};

TEST_F(CReflashDialogTest, AnEnabledLoggerKeepsTheDialogClosedUnlessTheUserStopsIt)
{
    // With the logger enabled a Yes/No question comes first; answering No gives kIdCancel, not the
    // kIdAbort the action would give, and no file dialog is shown.
    connection.SetLoggerEnabled(true);
    Prompts().messageBoxAnswers = {kIdNo};
    EXPECT_EQ(Run([](CReflashDialog& dialog) { dialog.EndDialog(kIdAbort); }), kIdCancel);
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    const MessageBoxRequest& box = Prompts().messageBoxes[0];
    EXPECT_EQ(box.caption, "Reflash");
    EXPECT_EQ(box.buttons, MessageBoxButtons::YesNo);
    EXPECT_EQ(box.icon, MessageBoxIcon::Question);
    EXPECT_TRUE(Prompts().fileDialogs.empty());
}

TEST_F(CReflashDialogTest, TheFileIsChosenFromTheReflashFolderAndNoChoiceClosesTheDialog)
{
    std::string info;
    bool retainChecked = false;
    EXPECT_EQ(Run([&](CReflashDialog& dialog) {
        info = dialog.GetControl(res::kIdcReflashInfo)->GetText();
        retainChecked = dialog.GetControlAs<ButtonControl>(res::kIdcReflashRetainRelay)->GetCheck() != 0;
        // No file-dialog answer is queued, so the Start click gets no choice, and the dialog
        // closes with kIdCancel.
        dialog.GetControlAs<ButtonControl>(res::kIdcReflashStart)->Click();
    }),
        kIdCancel);
    EXPECT_TRUE(retainChecked);
    // An rfind from position 0 matches only at the start, so this checks the info text begins with
    // that sentence.
    EXPECT_EQ(info.rfind("This Reflash operation will update the operating firmware", 0), 0u);
    ASSERT_EQ(Prompts().fileDialogs.size(), 1u);
    const FileDialogRequest& request = Prompts().fileDialogs[0];
    EXPECT_TRUE(request.open);
    EXPECT_EQ(request.folder, "/fw/");
    EXPECT_EQ(request.fileName, "*.bin");
    EXPECT_EQ(request.filter, "Firmware Files (*.bin)| *.bin||");
    EXPECT_EQ(request.defaultExtension, "bin");
    EXPECT_TRUE(folder.kept.empty());

    // A chosen file's folder is kept; a file for another logger type is
    // refused and the dialog stays open for another choice.
    const auto wrong = WriteFirmwareFile("dialog-type5.bin", FirmwareImage(LoggerFirmwareFile::kImageBytes, 5));
    FileDialogResult chosen;
    chosen.paths = {wrong.string()};
    Prompts().fileDialogAnswers.push_back(chosen);
    bool stayedOpen = false;
    EXPECT_EQ(Run([&](CReflashDialog& dialog) {
        dialog.GetControlAs<ButtonControl>(res::kIdcReflashStart)->Click();
        // After the refusal the reflash is still in kSelect, so another file can be chosen; the OK
        // click then ends the run with kIdOk.
        stayedOpen = dialog.IsOpen() && dialog.Reflash().State() == LoggerReflash::kSelect;
        dialog.GetControlAs<ButtonControl>(kIdOk)->Click();
    }),
        kIdOk);
    EXPECT_TRUE(stayedOpen);
    // The wrong file's folder is kept even though the file is refused.
    EXPECT_EQ(folder.kept, std::vector<std::string>{wrong.string()});
    EXPECT_EQ(Prompts().messageBoxes.back().text,
        "error, bin file does not match logger type\n\n" + wrong.string()
            + ":\nthe logger type at offset 0xF7FF8 is 5, not 3.");
}

}  // namespace
}  // namespace c_reflash_dialog_test
}  // namespace corvane::test
