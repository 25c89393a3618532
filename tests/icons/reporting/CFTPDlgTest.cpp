/*
 * Drives the FTP icon's property dialog through its modal loop and checks what OK and Cancel leave
 * on the icon. Each test places icons in doc and opens the icon's own dialog through Run. A
 * callback then acts on the sheet's destination, attach and tag-picker pages while the dialog is
 * modal. After Run returns, assertions inspect the icon's text blocks, option word and lists, and
 * the message boxes the fixture recorded. The first test also saves images of the dialog and each
 * page to the test output folder.
 */
#include "icons/reporting/CFTPDlg.h"

#include "ModalDriver.h"
#include "ReportingIconTestSupport.h"
#include "TestOutput.h"

#include "icons/reporting/CDataTagIcon.h"
#include "icons/reporting/CEmailAttachPage.h"
#include "icons/reporting/CFTPDestPage.h"
#include "icons/reporting/CFTPIcon.h"
#include "icons/reporting/CFTPSheet.h"
#include "icons/reporting/CTagPickerPage.h"
#include "platform/ButtonControl.h"
#include "platform/ListBoxControl.h"
#include "res/ResourceIds.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace corvane {
namespace c_ftp_dlg_test {
namespace {

using test::Place;

// One drop rectangle serves every icon placed in this file.
constexpr Rect kDrop{100, 100, 132, 132};

class FtpDialog : public test::ReportingNetTest {
protected:
    // Places a named data tag so the FTP dialog's tag picker has an entry to list; bits sets its
    // assignment bits, which the Cancel test checks afterwards.
    CDataTagIcon& PlaceTag(std::string_view name, std::uint16_t bits)
    {
        auto& tag = Place<CDataTagIcon>(doc, kDrop);
        tag.SetName(name);
        tag.SetAssignmentBits(bits);
        return tag;
    }
    // Opens the icon's own dialog, runs drive inside it and returns whether
    // it ended with OK.
    bool Run(CFTPIcon& ftp, const std::function<void(CFTPDlg&)>& drive)
    {
        std::unique_ptr<IconDialog> made = ftp.CreateIconDialog();
        auto* dialog = dynamic_cast<CFTPDlg*>(made.get());
        // A dialog of another type fails this expectation and returns false, so the callback never
        // runs on a null pointer.
        EXPECT_NE(dialog, nullptr);
        if (dialog == nullptr)
            return false;
        // The driver is built before RunModal is entered, because drive has to act from inside the
        // modal loop.
        test::ModalDriver driver(*dialog, [&] { drive(*dialog); });
        return dialog->RunModal();
    }
    static bool Checked(Dialog& d, int id) { return d.GetControlAs<ButtonControl>(id)->GetCheck() != 0; }
    static void Click(Dialog& d, int id) { d.GetControlAs<ButtonControl>(id)->Click(); }
    static std::string Text(Dialog& d, int id) { return d.GetControl(id)->GetText(); }
    static void SetText(Dialog& d, int id, std::string_view text) { d.GetControl(id)->SetText(text); }
};

TEST_F(FtpDialog, NewIconNeedsAFilenameAndStoresAnEmptyDirectoryAsTheRoot)
{
    auto& ftp = Place<CFTPIcon>(doc, kDrop);
    EXPECT_TRUE(ftp.HasProperties());
    bool stayedOpen = false;
    const bool ok = Run(ftp, [&](CFTPDlg& d) {
        CFTPDestPage& dest = d.Sheet().DestPage();
        EXPECT_TRUE(Checked(dest, res::kIdcFtpPassive));
        EXPECT_FALSE(Checked(dest, res::kIdcFtpSubdirectory));
        // Empties the directory so the test can see what an empty directory is stored as.
        SetText(dest, res::kIdcFtpDirectory, "");
        EXPECT_TRUE(d.SaveImage(test::OutputFile("ftp-dialog.png").string()));
        EXPECT_TRUE(d.Sheet().SaveImage(test::OutputFile("ftp-destination-page.png").string()));
        EXPECT_TRUE(d.Sheet().SetActivePage(1));
        EXPECT_TRUE(d.Sheet().SaveImage(test::OutputFile("ftp-file-specification-page.png").string()));
        // OK pressed on another page: the refusal brings the field's page to the front.
        EXPECT_TRUE(d.Sheet().SetActivePage(0));
        // This OK comes while the base filename is still empty, so it is refused with one message
        // box and the dialog stays open.
        Click(d, kIdOk);
        stayedOpen = d.IsOpen();
        EXPECT_EQ(d.Sheet().GetActivePage(), &d.Sheet().AttachPage());
        // With a base filename typed, the second OK is accepted.
        SetText(d.Sheet().AttachPage(), res::kIdcAttachBaseFilename, "tank");
        EXPECT_TRUE(d.Sheet().SetActivePage(2));
        EXPECT_TRUE(d.Sheet().SaveImage(test::OutputFile("ftp-tag-picker-page.png").string()));
        Click(d, kIdOk);
    });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(Prompts().messageBoxes.size(), 1U);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "Filename Base is required for Data Files");
    EXPECT_EQ(ftp.SelectTextBlock(0), "tank");
    // The emptied directory is stored as "/".
    EXPECT_EQ(ftp.SelectTextBlock(1), "/");
    EXPECT_EQ(ftp.ConfirmedMarker(), CFTPIcon::kConfirmedMarker);
    // A new icon with Passive checked and Subdirectory unchecked must read 0x2000 under the 0x3000
    // mask; the next test expects 0x1000 after Active and Subdirectory are clicked.
    EXPECT_EQ(ftp.OptionWord() & 0x3000, 0x2000);
    // The settings record must carry the same option word as the icon.
    EXPECT_EQ(ftp.Settings().optionWord, ftp.OptionWord());
}

TEST_F(FtpDialog, ActiveModeSubdirectoryAndDirectoryReachTheIconOnOk)
{
    auto& ftp = Place<CFTPIcon>(doc, kDrop);
    // A base filename is set in advance so that OK is not refused for lacking one.
    ftp.SetTextBlock(0, "tank");
    const bool ok = Run(ftp, [&](CFTPDlg& d) {
        CFTPDestPage& dest = d.Sheet().DestPage();
        Click(dest, res::kIdcFtpActive);
        Click(dest, res::kIdcFtpSubdirectory);
        SetText(dest, res::kIdcFtpDirectory, "plant/tanks");
        Click(d, kIdOk);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(ftp.SelectTextBlock(1), "plant/tanks");
    EXPECT_EQ(ftp.OptionWord() & 0x3000, 0x1000);
}

TEST_F(FtpDialog, CancelRestoresThePickersListsAndLeavesTheIconAsItWas)
{
    auto& flow = PlaceTag("Flow", 0x0008);
    PlaceTag("Level", 0);
    auto& ftp = Place<CFTPIcon>(doc, kDrop);
    // Snapshots the saved form and both picker lists before the dialog opens, so the state after
    // Cancel can be compared with them.
    const auto before = Saved(ftp);
    const auto lists = ftp.Lists();
    const bool ok = Run(ftp, [&](CFTPDlg& d) {
        CTagPickerPage& picker = d.Sheet().PickerPage();
        EXPECT_TRUE(d.Sheet().SetActivePage(2));
        // Add All moves both placed tags, Flow and Level, into the selected list, hence the count
        // of 2.
        Click(picker, res::kIdcTagPickerAddAll);
        EXPECT_EQ(picker.GetControlAs<ListBoxControl>(res::kIdcTagPickerSelected)->GetCount(), 2);
        Click(d, kIdCancel);
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(Saved(ftp), before);
    EXPECT_EQ(ftp.Lists().Selected().size(), lists.Selected().size());
    EXPECT_EQ(ftp.Lists().Available().size(), lists.Available().size());
    // Flow keeps its assignment bits of 0x0008 after the cancelled picker edit.
    EXPECT_EQ(flow.AssignmentBits(), 0x0008);
}

}  // namespace
}  // namespace c_ftp_dlg_test
}  // namespace corvane
