/*
 * Drives the program icon's global settings dialog through a scripted modal run and checks what it
 * shows and what it writes back to the icon. Each test builds the fixture icon from fixed version
 * words, hands Run a lambda that works the System page (page 0) and the LCD page (page 1), and
 * then inspects the icon's stored record, option flags and the message boxes and help requests
 * gathered by the platform test support. The fake services decide whether the version warning and
 * the Update control appear. Only OK writes the pages' edits to the icon, and a value that fails
 * validation keeps the dialog open with nothing written.
 */
#include "icons/program/CGlobalDialog.h"

#include "ModalDriver.h"
#include "PlatformTestSupport.h"
#include "icons/program/CGlobalLCDPage.h"
#include "icons/program/CGlobalSheet.h"
#include "icons/program/CGlobalSystemPage.h"
#include "icons/program/ProgramSheetServices.h"
#include "icons/program/RegisterProgramIcon.h"
#include "netdoc/CGlobalIcon.h"
#include "netdoc/IconFactory.h"
#include "platform/ButtonControl.h"
#include "platform/ComboBoxControl.h"
#include "platform/EditControl.h"
#include "res/ResourceIds.h"

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace corvane {
namespace c_global_dialog_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The fixture icon stores kModelWord as its saved logger version and kSecondWord as its saved
// program version; Update replaces them with kFirmwareWord and kProgramWord.
constexpr std::uint32_t kModelWord = 0x03010203;
constexpr std::uint32_t kSecondWord = 0x02050007;
constexpr std::uint32_t kProgramWord = 0x02060001;
constexpr std::uint32_t kFirmwareWord = 0x03020000;

// CheckNetVersion returns whatever warning a test sets. The default nullopt hides the Update
// control and the current versions, and a string shows them.
class FakeSheetServices final : public ProgramSheetServices {
public:
    std::optional<std::string> warning;
    std::optional<std::string> CheckNetVersion(std::uint32_t, std::uint32_t) const override { return warning; }
    std::uint32_t ProgramVersionWord() const override { return kProgramWord; }
    std::uint32_t LoggerFirmwareWord() const override { return kFirmwareWord; }
};

// Saves in Save mode. A result that is not bytes fails the test and yields an empty vector, so the
// caller's comparison still runs and fails visibly.
Bytes Store(CGlobalIcon& icon)
{
    auto stored = icon.StoreRecord(TransferMode::Save);
    EXPECT_TRUE(std::holds_alternative<Bytes>(stored));
    return std::holds_alternative<Bytes>(stored) ? std::get<Bytes>(stored) : Bytes{};
}

class CGlobalDialogTest : public test::PlatformTest {
protected:
    CGlobalDialogTest()
    {
        // Each test starts from an icon built with the fixed model and second version words, so
        // the version texts on the System page are known.
        CHardwarePoll poll;
        icon = std::make_unique<CGlobalIcon>(Rect{20, 20, 52, 52}, poll, kModelWord, kSecondWord, 0x21);
    }

    // Opens the dialog, runs drive inside it and returns whether it ended with OK.
    bool Run(const std::function<void(CGlobalDialog&)>& drive)
    {
        // The dialog works on the fixture's icon and services, so whatever OK or Update wrote can
        // be read through icon after Run returns.
        CGlobalDialog dialog(*icon, services);
        test::ModalDriver driver(dialog, [&] { drive(dialog); });
        return dialog.RunModal();
    }
    // The System page is sheet page 0 and the LCD page is page 1. Tests activate page 1 before
    // reading LCD controls.
    static CGlobalSystemPage& System(CGlobalDialog& d) { return d.Sheet().SystemPage(); }
    static CGlobalLCDPage& Lcd(CGlobalDialog& d) { return d.Sheet().LcdPage(); }
    static ButtonControl& Button(Dialog& page, int id) { return *page.GetControlAs<ButtonControl>(id); }
    static void Click(Dialog& dialog, int id) { Button(dialog, id).Click(); }
    static std::string Text(Dialog& page, int id) { return page.GetControl(id)->GetText(); }
    // Only non-empty markers are kept, in slot order. An empty slot is skipped and does not end
    // the scan, so the result holds what was written and not where it was written.
    static std::vector<std::string> Markers(const CGlobalIcon& icon)
    {
        std::vector<std::string> markers;
        for (int slot = 0; slot < CGlobalIcon::kMarkerCount; ++slot)
            if (!icon.GetLcdMarker(slot).empty())
                markers.emplace_back(icon.GetLcdMarker(slot));
        return markers;
    }

    FakeSheetServices services;
    std::unique_ptr<CGlobalIcon> icon;
};

TEST_F(CGlobalDialogTest, ANewProgramIconShowsItsDefaults)
{
    EXPECT_FALSE(Run([&](CGlobalDialog& d) {
        EXPECT_EQ(Text(d, CIconDialog::kIdcName), "Global Settings");
        CGlobalSystemPage& system = System(d);
        EXPECT_EQ(Text(system, res::kIdcGlobalNetName), "Global Settings");
        EXPECT_EQ(Button(system, res::kIdcGlobalMemoryContinue).GetCheck(), 1);
        EXPECT_EQ(Text(system, res::kIdcGlobalSavedProgram), "2.05.00.07");
        EXPECT_EQ(Text(system, res::kIdcGlobalSavedLogger), "3.01.02.03");
        // The fake services return no warning here, so the Update button and the current version
        // fields stay hidden.
        EXPECT_FALSE(system.GetControl(res::kIdcGlobalUpdateVersions)->IsVisible()) << "the versions suit";
        EXPECT_FALSE(system.GetControl(res::kIdcGlobalCurrentProgram)->IsVisible());
        // The LCD page's controls are read only after the page is made active.
        ASSERT_TRUE(d.Sheet().SetActivePage(1));
        CGlobalLCDPage& lcd = Lcd(d);
        EXPECT_EQ(Text(lcd, res::kIdcGlobalUpdateRate), "2");
        EXPECT_EQ(Button(lcd, res::kIdcGlobalAllowOverride).GetCheck(), 1);
        EXPECT_EQ(Button(lcd, res::kIdcGlobalAllowErasure).GetCheck(), 1);
        EXPECT_EQ(Button(lcd, res::kIdcGlobalSdFormatting).GetCheck(), 1);
        EXPECT_EQ(Button(lcd, res::kIdcGlobalLockout).GetCheck(), 0);
        EXPECT_EQ(Button(lcd, res::kIdcGlobalActiveMessages).GetCheck(), 0);
        // Active messages starts unchecked, and system messages is disabled while it is off.
        EXPECT_FALSE(lcd.GetControl(res::kIdcGlobalSystemMessages)->IsEnabled());
        // Cancel makes RunModal, and with it Run, return false.
        Click(d, kIdCancel);
    }));
}

TEST_F(CGlobalDialogTest, OkWithoutChangesRoundTripsTheRecord)
{
    icon->SetDescription("Pump station");
    icon->SetOptionFlags(0x5DB0);
    icon->SetUpdateRate(17);
    icon->SetLcdMarker(0, "alpha");
    icon->SetLcdMarker(1, "beta");
    const Bytes before = Store(*icon);
    // A fresh icon loaded from the saved bytes makes the dialog start from a loaded record. A
    // successful load is the size_t alternative.
    icon = std::make_unique<CGlobalIcon>();
    ASSERT_TRUE(std::holds_alternative<std::size_t>(icon->LoadRecord(before)));

    EXPECT_TRUE(Run([&](CGlobalDialog& d) {
        // Visiting both pages and coming back before OK must change no byte of the record.
        ASSERT_TRUE(d.Sheet().SetActivePage(1));
        ASSERT_TRUE(d.Sheet().SetActivePage(0));
        Click(d, kIdOk);
    }));
    EXPECT_EQ(Store(*icon), before);
    // No message box means none of these values tripped a validation check.
    EXPECT_TRUE(Prompts().messageBoxes.empty());
}

TEST_F(CGlobalDialogTest, OkWritesEveryPageAndCancelWritesNothing)
{
    const Bytes before = Store(*icon);
    // The same edits run under both Cancel and OK, so the two outcomes can be compared against one
    // starting record.
    const auto edit = [&](CGlobalDialog& d) {
        d.GetControl(CIconDialog::kIdcName)->SetText("Station 4");
        EXPECT_EQ(Text(System(d), res::kIdcGlobalNetName), "Station 4") << "the page follows the icon name";
        System(d).GetControl(res::kIdcGlobalDescription)->SetText("North pump");
        Click(System(d), res::kIdcGlobalMemoryStop);
        ASSERT_TRUE(d.Sheet().SetActivePage(1));
        CGlobalLCDPage& lcd = Lcd(d);
        lcd.GetControl(res::kIdcGlobalUpdateRate)->SetText("45");
        Click(lcd, res::kIdcGlobalAllowOverride);
        Click(lcd, res::kIdcGlobalLockout);
        Click(lcd, res::kIdcGlobalProbePoints);
        Click(lcd, res::kIdcGlobalActiveMessages);
        Click(lcd, res::kIdcGlobalSystemMessages);
    };
    // Cancel after every edit must leave the record byte for byte as it was.
    EXPECT_FALSE(Run([&](CGlobalDialog& d) {
        edit(d);
        Click(d, kIdCancel);
    }));
    EXPECT_EQ(Store(*icon), before);

    EXPECT_TRUE(Run([&](CGlobalDialog& d) {
        edit(d);
        Click(d, kIdOk);
    }));
    EXPECT_EQ(icon->Header().name, "Station 4");
    EXPECT_EQ(icon->GetDescription(), "North pump");
    EXPECT_EQ(icon->GetUpdateRate(), 45);
    // 0x8C80 with the memory mode Stop (0x4000 for 0x8000), override off
    // (0x0400), lockout (0x0010), probe points (0x0200), active (0x0100)
    // and system messages (0x0020) on.
    EXPECT_EQ(icon->GetOptionFlags(), 0x4BB0);
    // The lockout option bit is also seen through IsFrontPanelLockout.
    EXPECT_TRUE(icon->IsFrontPanelLockout());
}

TEST_F(CGlobalDialogTest, BothMemoryModeBitsShowFifoAndOkClearsThem)
{
    // Both memory mode bits set at once show as FIFO. Writing FIFO back on OK leaves neither bit
    // set, so the whole word becomes 0.
    icon->SetOptionFlags(0xC000);
    EXPECT_TRUE(Run([&](CGlobalDialog& d) {
        EXPECT_EQ(Button(System(d), res::kIdcGlobalMemoryFifo).GetCheck(), 1);
        Click(d, kIdOk);
    }));
    EXPECT_EQ(icon->GetOptionFlags(), 0x0000);
}

TEST_F(CGlobalDialogTest, MarkersComeBackSortedWithoutTheBlankEntry)
{
    struct Case {
        std::vector<std::string> stored;
        std::vector<std::string> written;
        bool present;
    };
    // Two cases. Stored b, a comes back as a, b with the present flag kept. A single all-space
    // marker is dropped, and with no markers left the present flag is cleared.
    for (const Case& c : {Case{{"b", "a"}, {"a", "b"}, true}, Case{{"                   "}, {}, false}}) {
        // A new icon for each case, so markers from the previous case cannot leak into this one.
        icon = std::make_unique<CGlobalIcon>();
        for (std::size_t i = 0; i < c.stored.size(); ++i)
            icon->SetLcdMarker(static_cast<int>(i), c.stored[i]);
        icon->SetOptionFlags(0x8C80 | CGlobalIcon::kLcdMarkersPresent);
        EXPECT_TRUE(Run([&](CGlobalDialog& d) {
            // The LCD page is opened before OK so that its markers go through the page.
            ASSERT_TRUE(d.Sheet().SetActivePage(1));
            Click(d, kIdOk);
        }));
        EXPECT_EQ(Markers(*icon), c.written);
        EXPECT_EQ((icon->GetOptionFlags() & CGlobalIcon::kLcdMarkersPresent) != 0, c.present);
    }
}

TEST_F(CGlobalDialogTest, AnUpdateRateOutOfRangeKeepsTheDialogOpenAndWritesNothing)
{
    const Bytes before = Store(*icon);
    EXPECT_TRUE(Run([&](CGlobalDialog& d) {
        System(d).GetControl(res::kIdcGlobalDescription)->SetText("Changed");
        ASSERT_TRUE(d.Sheet().SetActivePage(1));
        Control& rate = *Lcd(d).GetControl(res::kIdcGlobalUpdateRate);
        // Each of 61, 1 and 0 makes OK show a box and keep the dialog open. The description edited
        // on the other page is not written either.
        for (const char* bad : {"61", "1", "0"}) {
            rate.SetText(bad);
            Click(d, kIdOk);
            EXPECT_TRUE(d.IsOpen()) << bad;
            EXPECT_EQ(Store(*icon), before) << bad;
        }
        rate.SetText("61");
        // Trying to leave the LCD page with a bad rate is refused as well, which adds a fourth
        // box.
        EXPECT_FALSE(d.Sheet().SetActivePage(0)) << "leaving the page is refused too";
        // 60 is the upper bound and is accepted, so this OK closes the dialog.
        rate.SetText("60");
        Click(d, kIdOk);
    }));
    // Three refused OK presses and one refused page change make four boxes. The OK boxes use the
    // short wording and the page-change box names the message auto-sequence rate.
    ASSERT_EQ(Prompts().messageBoxes.size(), 4u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "Update Rate must be between 2 and 60");
    EXPECT_EQ(Prompts().messageBoxes[3].text, "Message auto-sequence Update Rate must be between 2 and 60");
    EXPECT_EQ(icon->GetUpdateRate(), 60);
    EXPECT_EQ(icon->GetDescription(), "Changed");
}

// Unlike OK, leaving the page with rate 0 is accepted without a box, and the field is rewritten to
// the minimum of 2.
TEST_F(CGlobalDialogTest, LeavingThePageWithRateZeroTakesTwo)
{
    EXPECT_TRUE(Run([&](CGlobalDialog& d) {
        ASSERT_TRUE(d.Sheet().SetActivePage(1));
        Lcd(d).GetControl(res::kIdcGlobalUpdateRate)->SetText("0");
        ASSERT_TRUE(d.Sheet().SetActivePage(0));
        EXPECT_EQ(Text(Lcd(d), res::kIdcGlobalUpdateRate), "2");
        Click(d, kIdOk);
    }));
    EXPECT_EQ(icon->GetUpdateRate(), 2);
    EXPECT_TRUE(Prompts().messageBoxes.empty());
}

TEST_F(CGlobalDialogTest, ClearingActiveMessagesClearsAndDisablesSystemMessages)
{
    // Active messages (0x0100) and system messages (0x0020) are set on top of 0x8C80, the base
    // flags of the other tests.
    icon->SetOptionFlags(0x8C80 | 0x0100 | 0x0020);
    EXPECT_FALSE(Run([&](CGlobalDialog& d) {
        ASSERT_TRUE(d.Sheet().SetActivePage(1));
        CGlobalLCDPage& lcd = Lcd(d);
        EXPECT_TRUE(lcd.GetControl(res::kIdcGlobalSystemMessages)->IsEnabled());
        EXPECT_EQ(Button(lcd, res::kIdcGlobalSystemMessages).GetCheck(), 1);
        // Unchecking active messages clears system messages as well as disabling it, so a hidden
        // checked state cannot be written.
        Click(lcd, res::kIdcGlobalActiveMessages);
        EXPECT_FALSE(lcd.GetControl(res::kIdcGlobalSystemMessages)->IsEnabled());
        EXPECT_EQ(Button(lcd, res::kIdcGlobalSystemMessages).GetCheck(), 0);
        Click(d, kIdCancel);
    }));
}

TEST_F(CGlobalDialogTest, TheDescriptionIsCutAtTwentyCharactersWhileTyped)
{
    EXPECT_TRUE(Run([&](CGlobalDialog& d) {
        auto& edit = *System(d).GetControlAs<EditControl>(res::kIdcGlobalDescription);
        // The field keeps only the first 20 characters: the 22 characters typed become "A
        // description too lo".
        edit.SetText("A description too long");
        EXPECT_EQ(edit.GetText(), "A description too lo");
        Click(d, kIdOk);
    }));
    EXPECT_EQ(icon->GetDescription(), "A description too lo");
}

// A description the logger cannot store is refused by OK, even after the
// user went on to the other page: the System page comes back to the front
// with the field focused and kept as typed, and nothing is written. A
// description the stored net gave and the user left alone passes.
TEST_F(CGlobalDialogTest, OkRefusesATypedDescriptionTheLoggerCannotStore)
{
    // Every refusal box text starts with the page and field name, followed by the reason.
    const std::string field = "System page, Program Net Description: the logger cannot store ";
    const struct {
        const char* what;
        std::string stored;
        std::optional<std::string> typed;  // nullopt: left as the net gave it
        std::string box;                   // empty: OK closes the dialog
    } rows[] = {
        {"outside the code page", "Pump station", "Pump \xC5\x81" "2",
            field + "\"\xC5\x81\"; use only characters of Western European text (Windows-1252)."},
        {"a pasted tab", "Pump station", "Pump\tA",
            field + "a tab; use only printable characters of Western European text (Windows-1252)."},
        {"a stored tab, left alone", "Pump\tA", std::nullopt, ""},
    };
    // Prompts persist for the whole test, so the boxes are cleared per row and each row counts
    // only its own.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Prompts().messageBoxes.clear();
        icon->SetDescription(row.stored);
        const Bytes before = Store(*icon);
        bool stayedOpen = false;
        // A value of -1 and the other defaults stay in place when OK closes the dialog, so a
        // closed run cannot pass the open-dialog checks.
        int activePage = -1;
        bool focused = false;
        std::string shown;
        const bool ok = Run([&](CGlobalDialog& d) {
            CGlobalSystemPage& system = System(d);
            // A nullopt row leaves the field as loaded from the stored description.
            if (row.typed)
                system.GetControl(res::kIdcGlobalDescription)->SetText(*row.typed);
            // Moving to the LCD page first shows that a refusal brings the System page back to the
            // front.
            ASSERT_TRUE(d.Sheet().SetActivePage(1));
            Click(d, kIdOk);
            stayedOpen = d.IsOpen();
            // When OK closed the dialog there is nothing more to read, and the row is checked as a
            // success below.
            if (!stayedOpen)
                return;
            activePage = d.Sheet().GetActiveIndex();
            focused = system.GetControl(res::kIdcGlobalDescription)->HasFocus();
            shown = Text(system, res::kIdcGlobalDescription);
            Click(d, kIdCancel);
        });
        // A tab that came from the stored record and was not retyped passes, and the description
        // stays as stored.
        if (row.box.empty()) {
            EXPECT_TRUE(ok);
            EXPECT_TRUE(Prompts().messageBoxes.empty());
            EXPECT_EQ(icon->GetDescription(), row.stored);
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(activePage, 0);
        EXPECT_TRUE(focused);
        EXPECT_EQ(shown, *row.typed);
        std::vector<std::string> boxes;
        for (const MessageBoxRequest& box : Prompts().messageBoxes)
            boxes.push_back(box.caption + ": " + box.text);
        // Exactly one box, with the caption "Configuration Error", for each refused row.
        EXPECT_EQ(boxes, std::vector<std::string>{"Configuration Error: " + row.box});
        EXPECT_EQ(Store(*icon), before);
    }
}

TEST_F(CGlobalDialogTest, UpdateRewritesTheVersionWordsAtOnceAfterAsking)
{
    services.warning = "This net was made for other versions.";
    // The queued answers decline the first Update question with Cancel and accept the second with
    // OK.
    Prompts().messageBoxAnswers = {kIdCancel, kIdOk};
    EXPECT_FALSE(Run([&](CGlobalDialog& d) {
        CGlobalSystemPage& system = System(d);
        // A version warning makes the Update control and the current version fields visible.
        EXPECT_TRUE(system.GetControl(res::kIdcGlobalUpdateVersions)->IsVisible());
        EXPECT_EQ(Text(system, res::kIdcGlobalCurrentProgram), "2.06.00.01");
        EXPECT_EQ(Text(system, res::kIdcGlobalCurrentLogger), "3.02.00.00");
        Click(system, res::kIdcGlobalUpdateVersions);
        EXPECT_EQ(icon->GetModelWord(), kModelWord) << "declined";
        Click(system, res::kIdcGlobalUpdateVersions);
        // An accepted Update writes the logger firmware word into the model word and the program
        // word into the second word at once, while the dialog is still open. The saved version
        // fields refresh to match.
        EXPECT_EQ(icon->GetModelWord(), kFirmwareWord);
        EXPECT_EQ(icon->GetSecondVersionWord(), kProgramWord);
        EXPECT_EQ(Text(system, res::kIdcGlobalSavedProgram), "2.06.00.01");
        EXPECT_EQ(Text(system, res::kIdcGlobalSavedLogger), "3.02.00.00");
        Click(d, kIdCancel);
    }));
    ASSERT_EQ(Prompts().messageBoxes.size(), 2u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, CGlobalSystemPage::kUpdateQuestion);
    EXPECT_EQ(Prompts().messageBoxes[0].buttons, MessageBoxButtons::OkCancel);
    // The later Cancel does not undo what Update already wrote to the icon.
    EXPECT_EQ(icon->GetModelWord(), kFirmwareWord) << "Cancel keeps what Update wrote";
}

TEST_F(CGlobalDialogTest, HelpOpensTheDialogsDefaultContext)
{
    EXPECT_FALSE(Run([&](CGlobalDialog& d) {
        // Help records one help request and leaves the dialog open, so Cancel is still needed to
        // end the run.
        Click(d, kIdHelp);
        Click(d, kIdCancel);
    }));
    EXPECT_EQ(Prompts().helpIds, (std::vector<std::uint32_t>{0x20000 + 351}));
}

TEST_F(CGlobalDialogTest, ProgramIconsOfTheFactoryOpenTheSheet)
{
    // A plain icon with no program sheet installed creates no dialog.
    EXPECT_EQ(CGlobalIcon().CreateIconDialog(), nullptr) << "no dialog without the sheet's library";
    IconFactory factory;
    // Registering the program icon with the factory makes the icons it creates open a
    // CGlobalDialog.
    RegisterProgramIcon(factory, services);
    std::unique_ptr<CCorvaneIcon> made = factory.Create(CGlobalIcon::kTypeCode, 0);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<CGlobalDialog*>(made->CreateIconDialog().get()), nullptr);

    // Installing the sheet on an existing icon gives the same result as creating the icon through
    // the factory.
    InstallProgramSheet(*icon, services);
    EXPECT_NE(dynamic_cast<CGlobalDialog*>(icon->CreateIconDialog().get()), nullptr);
}

}  // namespace
}  // namespace c_global_dialog_test
}  // namespace corvane
