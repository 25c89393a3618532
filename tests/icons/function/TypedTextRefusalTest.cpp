#include "ChildDialogDriver.h"
#include "MiscIconTestSupport.h"
#include "ModalDriver.h"

#include "icons/function/CConstIcon.h"
#include "icons/function/CLCDtextDialog.h"
#include "icons/function/CLCDtextIcon.h"
#include "icons/function/CMathIcon.h"
#include "icons/function/CTextInsSubDlg.h"
#include "icons/function/CTnoteIcon.h"
#include "platform/ButtonControl.h"
#include "platform/ListBoxControl.h"
#include "res/ResourceIds.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvane {
namespace typed_text_refusal_test {
namespace {

using test::Link;
using test::Place;

constexpr Rect kDrop{100, 100, 132, 132};
const std::string kCodePage = "\"; use only characters of Western European text (Windows-1252).";
const std::string kPrintable = "; use only printable characters of Western European text (Windows-1252).";

class TypedTextRefusal : public test::FunctionIconNetTest {
protected:
    // A conditional LCD message fed by a number (input 1, "Level") and an
    // on/off state (input 2, "Door"), whose message shows the door's state
    // by the names the stored net gives.
    CCorvaneIcon& PlaceLcd(std::string_view shut = "shut")
    {
        auto& lcd = Place<CLCDtextIcon>(doc, kDrop, res::kBitmapLcdConditional);
        auto& level = Place<CConstIcon>(doc, kDrop, res::kBitmapConstant);
        level.SetName("Level");
        auto& door = Place<CConstIcon>(doc, kDrop, res::kBitmapRemoteSwitch);
        door.SetName("Door");
        Link(level, 0, lcd, 1);
        Link(door, 0, lcd, 2);
        LcdMessageContext context = lcd.MakeEditContext();
        context.message = "Door ^2\r\n\r\n\r\n";
        context.lineInserts = {2, -1, -1};
        context.inputTexts[2] = {std::string(shut), "open"};
        lcd.ApplyEditContext(context);
        return lcd;
    }
    static void SelectRow(Dialog& editor, int row)
    {
        editor.GetControlAs<ListBoxControl>(res::kIdcLcdInputList)->SetCurSel(row);
        NotifyEvent select{Notification::SelectionChanged, res::kIdcLcdInputList};
        editor.Notify(select);
    }
};

// A text typed in an icon's dialog (or the LCD message editor) that the
// logger cannot store is refused by OK: one box names the field, the field
// has the focus and keeps the text, the dialog stays open and the icon
// keeps its record. A text the stored net gave and the user left alone
// passes, and a note keeps its line breaks and tabs.
TEST_F(TypedTextRefusal, OkRefusesATypedTextTheLoggerCannotStoreNamingItsField)
{
    const struct {
        const char* what;
        std::function<CCorvaneIcon&()> place;
        bool editor;  // the field is the LCD message editor's, opened by Edit Message
        std::function<void(Dialog&)> prepare;
        int control;
        std::optional<std::string> typed;  // nullopt: left as the net gave it
        std::string box;                   // empty: OK closes the dialog
        std::string kept;                  // what the field shows after a refusal; empty: typed
    } rows[] = {
        {"math equation", [&]() -> CCorvaneIcon& { return Place<CMathIcon>(doc, kDrop); }, false, {},
            res::kIdcMathEquation, "\xC5\x81 * w", "Equation: the logger cannot store \"\xC5\x81" + kCodePage, ""},
        {"math equation with a tab", [&]() -> CCorvaneIcon& { return Place<CMathIcon>(doc, kDrop); }, false, {},
            res::kIdcMathEquation, "w\t+ 1", "Equation: the logger cannot store a tab" + kPrintable, ""},
        {"text note", [&]() -> CCorvaneIcon& { return Place<CTnoteIcon>(doc, kDrop); }, false, {},
            res::kIdcNoteText, "Pump \xC5\x81" "2", "Text Note: the logger cannot store \"\xC5\x81" + kCodePage, ""},
        {"text note with line breaks and a tab", [&]() -> CCorvaneIcon& { return Place<CTnoteIcon>(doc, kDrop); },
            false, {}, res::kIdcNoteText, "Pump on\r\n\tat dawn", "", ""},
        {"LCD message", [&]() -> CCorvaneIcon& { return PlaceLcd(); }, true, {}, res::kIdcLcdMessage,
            "Door \xC5\x81 ^2", "Message: the logger cannot store \"\xC5\x81" + kCodePage, ""},
        {"LCD state name", [&]() -> CCorvaneIcon& { return PlaceLcd(); }, true,
            [](Dialog& editor) {
                // Typed for the door, then the level selected: the refusal
                // selects the door again, whose field shows the name.
                SelectRow(editor, 1);
                editor.GetControl(res::kIdcLcdFormatLow)->SetText("\xC5\x81shut");
                SelectRow(editor, 0);
            },
            res::kIdcLcdFormatLow, std::nullopt, "Low: the logger cannot store \"\xC5\x81" + kCodePage,
            "\xC5\x81shut"},
        {"a stored state name with a tab, left alone", [&]() -> CCorvaneIcon& { return PlaceLcd("sh\tut"); }, true,
            [](Dialog& editor) { SelectRow(editor, 1); }, res::kIdcLcdFormatLow, std::nullopt, "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Prompts().messageBoxes.clear();
        CCorvaneIcon& icon = row.place();
        const auto before = Saved(icon);
        std::unique_ptr<IconDialog> made = icon.CreateIconDialog();
        auto* dialog = dynamic_cast<CIconDialog*>(made.get());
        ASSERT_NE(dialog, nullptr);
        bool stayedOpen = false;
        bool focused = false;
        std::string shown;
        const auto typeAndPressOk = [&](Dialog& holder) {
            if (row.prepare)
                row.prepare(holder);
            if (row.typed)
                holder.GetControl(row.control)->SetText(*row.typed);
            holder.GetControlAs<ButtonControl>(kIdOk)->Click();
            stayedOpen = holder.IsOpen();
            if (!stayedOpen)
                return;
            focused = holder.GetControl(row.control)->HasFocus();
            shown = holder.GetControl(row.control)->GetText();
            holder.GetControlAs<ButtonControl>(kIdCancel)->Click();
        };
        test::ModalDriver driver(*dialog, [&] {
            if (!row.editor) {
                typeAndPressOk(*dialog);
                if (dialog->IsOpen())
                    dialog->GetControlAs<ButtonControl>(kIdCancel)->Click();
                return;
            }
            auto& lcd = dynamic_cast<CLCDtextDialog&>(*dialog);
            test::ChildDialogDriver editor([&] { return lcd.OpenEditor(); }, typeAndPressOk);
            lcd.GetControlAs<ButtonControl>(res::kIdcLcdEditMessage)->Click();
            EXPECT_EQ(editor.runs, 1);
            lcd.GetControlAs<ButtonControl>(row.box.empty() ? kIdOk : kIdCancel)->Click();
        });
        (void)dialog->RunModal();
        if (row.box.empty()) {
            EXPECT_FALSE(stayedOpen);
            EXPECT_TRUE(Prompts().messageBoxes.empty());
            continue;
        }
        EXPECT_TRUE(stayedOpen);
        EXPECT_TRUE(focused);
        EXPECT_EQ(shown, row.kept.empty() ? row.typed.value_or("") : row.kept) << "the text stays as typed";
        std::vector<std::string> boxes;
        for (const MessageBoxRequest& box : Prompts().messageBoxes)
            boxes.push_back(box.caption + ": " + box.text);
        EXPECT_EQ(boxes, std::vector<std::string>{"Configuration Error: " + row.box});
        EXPECT_EQ(Saved(icon), before) << "the icon keeps its record";
    }
}

}  // namespace
}  // namespace typed_text_refusal_test
}  // namespace corvane
