/*
 * Drives the dialogs of the e-mail, FTP, MQTT and Modbus server icons through a table of rows.
 * Each row types a text into one field, or leaves the stored one, then presses OK and checks
 * whether the dialog closes or shows a single Configuration Error box naming the page and field.
 * The fixture places each icon in the test net with the content a stored net would hold.
 * ModalDriver runs the typing while the dialog is modal. After a refusal the test reads the
 * field's focus and text, cancels, and compares the icon's saved record with the one taken before
 * the dialog.
 */
#include "ModalDriver.h"
#include "ReportingIconTestSupport.h"

#include "icons/common/CIconDialog.h"
#include "icons/reporting/CBigMqttIcon.h"
#include "icons/reporting/CEmailAttachPage.h"
#include "icons/reporting/CEmailDlgs.h"
#include "icons/reporting/CEmailIcon.h"
#include "icons/reporting/CEmailMsgPage.h"
#include "icons/reporting/CEmailSheet.h"
#include "icons/reporting/CFTPDestPage.h"
#include "icons/reporting/CFTPDlg.h"
#include "icons/reporting/CFTPIcon.h"
#include "icons/reporting/CFTPSheet.h"
#include "icons/reporting/CModbusServerIcon.h"
#include "platform/ButtonControl.h"
#include "platform/ListBoxControl.h"
#include "res/EmailAttachPage.h"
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

// The rectangle every placed e-mail, FTP, MQTT and Modbus icon is given.
constexpr Rect kDrop{100, 100, 132, 164};
// Tails of the expected refusal texts: kCodePage follows a quoted character that is not in the
// code page (it opens with the closing quote), and kPrintable follows a named control character
// such as a tab.
const std::string kCodePage = "\"; use only characters of Western European text (Windows-1252).";
const std::string kPrintable = "; use only printable characters of Western European text (Windows-1252).";

// The caption of the page that holds the base filename, which its refusals name.
std::string AttachPageCaption() { return std::string(res::kEmailAttachPage.caption); }

// Every row places a new icon into the same net document, and only that icon's dialog and record
// are examined.
class TypedTextRefusal : public test::ReportingNetTest {
protected:
    // A logger with network features: the Modbus icon offers TCP.
    TypedTextRefusal() { services.capabilityByte = 1; }

    // An e-mail icon as a stored net holds it: its addresses and a message
    // showing input 0, a number, and input 1, fed by a clock, by the names
    // of its states.
    CCorvaneIcon& PlaceEmail()
    {
        // The constant source feeds input 0, and the clock feeds both input 1 and the trigger
        // slot, so the message's ^0 and ^1 refer to wired inputs.
        auto& email = Place<CEmailIcon>(doc, kDrop);
        auto& clock = Place<test::ClockIcon>(doc);
        Link(Place<test::SourceIcon>(doc, test::kTestConstType), 0, email, 0);
        Link(clock, 0, email, 1);
        Link(clock, 0, email, kTriggerSlot);
        email.Content().message = "Level ^0, pump ^1";
        // Each ^n in the message maps through references to an input, and inputTexts hold the low
        // and high names of each input.
        email.Content().references[0] = 0;
        email.Content().references[1] = 1;
        email.Content().inputTexts[0] = {"xxx", "x"};
        email.Content().inputTexts[1] = {"off", "on"};
        email.SetTextSection(CEmailIcon::TextSection::To, "ops@plant.example");
        email.SetTextSection(CEmailIcon::TextSection::From, "logger@plant.example");
        email.SetTextSection(CEmailIcon::TextSection::Subject, "Tank");
        return email;
    }
    CCorvaneIcon& PlaceFtp()
    {
        auto& ftp = Place<CFTPIcon>(doc, kDrop);
        // Gives the FTP icon a stored text in block 0 before its dialog opens.
        ftp.SetTextBlock(0, "tank");
        return ftp;
    }
    // MQTT icon placed with no settings store.
    CCorvaneIcon& PlaceMqtt() { return Place<CBigMqttIcon>(doc, kDrop, nullptr); }
    CCorvaneIcon& PlaceModbus(std::string_view note = "Pump")
    {
        auto& server = Place<CModbusServerIcon>(doc, kDrop);
        // The default note holds only printable characters; the last row passes one with a tab to
        // stand for text a stored net gave.
        server.SetNote(note);
        return server;
    }

    // Casts to the concrete dialog to reach its property sheet; a dialog of another type makes the
    // reference cast throw std::bad_cast and fails the row.
    static CEmailSheet& EmailSheet(CIconDialog& d) { return dynamic_cast<CEmailDlgs&>(d).Sheet(); }
    static CFTPSheet& FtpSheet(CIconDialog& d) { return dynamic_cast<CFTPDlg&>(d).Sheet(); }
    static void SelectInput(Dialog& page, int row)
    {
        // Sets the selection and then sends the SelectionChanged notification, as a user's click
        // on the list would.
        page.GetControlAs<ListBoxControl>(res::kIdcEmailInputList)->SetCurSel(row);
        NotifyEvent select{Notification::SelectionChanged, res::kIdcEmailInputList};
        page.Notify(select);
    }
    // A page of the dialog's sheet, shown.
    static Dialog& Shown(PropertySheet& sheet, PropertyPage& page)
    {
        // Makes the page the sheet's active one before typing; the page is returned even if
        // activation fails, and that failure is recorded.
        EXPECT_TRUE(sheet.SetActivePage(sheet.GetPageIndex(page)));
        return page;
    }
};

// A text typed in an icon's dialog that the logger cannot store is refused
// by OK: one box names the field (with its page in a sheet), the field has
// the focus, the dialog stays open and the icon keeps its record. A text
// the stored net gave and the user left alone passes, and a message keeps
// its line breaks and tabs.
TEST_F(TypedTextRefusal, OkRefusesATypedTextTheLoggerCannotStoreNamingItsField)
{
    // Each row gives its case name, how to place its icon and ready the field's dialog or page,
    // the control, the text to type, and the expected box.
    const struct {
        const char* what;
        std::function<CCorvaneIcon&()> place;
        // The dialog or page holding the field, made ready for typing.
        std::function<Dialog&(CIconDialog&)> field;
        int control;
        std::optional<std::string> typed;  // nullopt: left as the net gave it
        std::string box;                   // empty: OK closes the dialog
        std::string kept = {};             // what the field shows after a refusal; empty: typed
    } rows[] = {
        {"e-mail To", [&]() -> CCorvaneIcon& { return PlaceEmail(); },
            [](CIconDialog& d) -> Dialog& { return EmailSheet(d).MessagePage(); }, res::kIdcEmailTo,
            "\xC5\x81ukasz@plant.example",
            "Message page, To: the logger cannot store \"\xC5\x81" + kCodePage},
        {"e-mail subject", [&]() -> CCorvaneIcon& { return PlaceEmail(); },
            [](CIconDialog& d) -> Dialog& { return EmailSheet(d).MessagePage(); }, res::kIdcEmailSubject,
            "Tank\tA", "Message page, Subject: the logger cannot store a tab" + kPrintable},
        {"e-mail message", [&]() -> CCorvaneIcon& { return PlaceEmail(); },
            [](CIconDialog& d) -> Dialog& { return EmailSheet(d).MessagePage(); }, res::kIdcEmailMessage,
            "Pump \xC5\x81 ^1", "Message page, Message: the logger cannot store \"\xC5\x81" + kCodePage},
        {"e-mail message with line breaks and a tab", [&]() -> CCorvaneIcon& { return PlaceEmail(); },
            [](CIconDialog& d) -> Dialog& { return EmailSheet(d).MessagePage(); }, res::kIdcEmailMessage,
            "Level ^0\n\tpump ^1", ""},
        {"e-mail state name", [&]() -> CCorvaneIcon& { return PlaceEmail(); },
            [](CIconDialog& d) -> Dialog& {
                // Typed for input 1, then input 0 selected: the refusal
                // selects input 1 again, whose field shows the name.
                CEmailMsgPage& page = EmailSheet(d).MessagePage();
                SelectInput(page, 1);
                page.GetControl(res::kIdcEmailHighText)->SetText("\xC5\x81on");
                // Since typed is nullopt for this row, nothing more is typed into the field, and
                // kept names the text the field must show after the refusal.
                SelectInput(page, 0);
                return page;
            },
            res::kIdcEmailHighText, std::nullopt,
            "Message page, Input names for Low and High state conditions: the logger cannot store \"\xC5\x81"
                + kCodePage,
            "\xC5\x81on"},
        {"e-mail attachment filename", [&]() -> CCorvaneIcon& { return PlaceEmail(); },
            [](CIconDialog& d) -> Dialog& { return Shown(EmailSheet(d), EmailSheet(d).AttachPage()); },
            res::kIdcAttachBaseFilename, "tank\xC5\x81",
            AttachPageCaption() + " page, Attachment Base Filename: the logger cannot store \"\xC5\x81" + kCodePage},
        {"FTP filename", [&]() -> CCorvaneIcon& { return PlaceFtp(); },
            [](CIconDialog& d) -> Dialog& { return Shown(FtpSheet(d), FtpSheet(d).AttachPage()); },
            res::kIdcAttachBaseFilename, "tank\tA",
            AttachPageCaption() + " page, FTP Base Filename: the logger cannot store a tab" + kPrintable},
        {"FTP directory", [&]() -> CCorvaneIcon& { return PlaceFtp(); },
            [](CIconDialog& d) -> Dialog& { return FtpSheet(d).DestPage(); }, res::kIdcFtpDirectory,
            "/\xC5\x81\xC3\xB3" "d\xC5\xBA",
            "Destination page, Directory: the logger cannot store \"\xC5\x81" + kCodePage},
        {"MQTT series", [&]() -> CCorvaneIcon& { return PlaceMqtt(); },
            [](CIconDialog& d) -> Dialog& { return d; }, res::kIdcBigDataSeries, "Pump \xC5\x81",
            "Series Name: the logger cannot store \"\xC5\x81" + kCodePage},
        {"Modbus note", [&]() -> CCorvaneIcon& { return PlaceModbus(); },
            [](CIconDialog& d) -> Dialog& { return d; }, res::kIdcMbNote, "Pump\tA",
            "Note: the logger cannot store a tab" + kPrintable},
        {"Modbus server", [&]() -> CCorvaneIcon& { return PlaceModbus(); },
            [](CIconDialog& d) -> Dialog& {
                // Selects TCP before the server name is typed; the fixture's capability byte makes
                // the dialog offer it.
                d.GetControlAs<ButtonControl>(res::kIdcMbTcp)->Click();
                return d;
            },
            res::kIdcMbServer, "\xC5\x81" "od\xC5\xBA.example",
            "Server: the logger cannot store \"\xC5\x81" + kCodePage},
        {"a stored note with a tab, left alone", [&]() -> CCorvaneIcon& { return PlaceModbus("Pump\tA"); },
            [](CIconDialog& d) -> Dialog& { return d; }, res::kIdcMbNote, std::nullopt, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Boxes from earlier rows are cleared, so the list holds only this row's boxes.
        Prompts().messageBoxes.clear();
        CCorvaneIcon& icon = row.place();
        // The record is taken before the dialog opens, so a refused OK can be shown to leave it
        // unchanged.
        const auto before = Saved(icon);
        std::unique_ptr<IconDialog> made = icon.CreateIconDialog();
        auto* dialog = dynamic_cast<CIconDialog*>(made.get());
        ASSERT_NE(dialog, nullptr);
        bool stayedOpen = false;
        bool focused = false;
        std::string shown;
        // The driver runs this lambda while the dialog is modal: it types and clicks OK, and after
        // a refusal it reads focus and text and then cancels so RunModal returns.
        test::ModalDriver driver(*dialog, [&] {
            Dialog& holder = row.field(*dialog);
            if (row.typed)
                holder.GetControl(row.control)->SetText(*row.typed);
            dialog->GetControlAs<ButtonControl>(kIdOk)->Click();
            stayedOpen = dialog->IsOpen();
            // Once OK has closed the dialog, its controls are no longer read; RunModal's result
            // reports the close.
            if (!stayedOpen)
                return;
            focused = holder.GetControl(row.control)->HasFocus();
            shown = holder.GetControl(row.control)->GetText();
            dialog->GetControlAs<ButtonControl>(kIdCancel)->Click();
        });
        // True when OK closed the dialog; the Cancel that follows a refusal gives false.
        const bool ok = dialog->RunModal();
        if (row.box.empty()) {
            EXPECT_TRUE(ok);
            EXPECT_TRUE(Prompts().messageBoxes.empty());
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_TRUE(stayedOpen);
        EXPECT_TRUE(focused);
        // Where kept is set, it is what the field must show; for the state name row, that is the
        // name typed for input 1, which the refusal selects again.
        EXPECT_EQ(shown, row.kept.empty() ? row.typed.value_or("") : row.kept) << "the text stays as typed";
        std::vector<std::string> boxes;
        for (const MessageBoxRequest& box : Prompts().messageBoxes)
            boxes.push_back(box.caption + ": " + box.text);
        // Exactly one box, captioned Configuration Error, whose text is the row's box string.
        EXPECT_EQ(boxes, std::vector<std::string>{"Configuration Error: " + row.box});
        // A refused OK must not write anything into the icon's record.
        EXPECT_EQ(Saved(icon), before) << "the icon keeps its record";
    }
}

}  // namespace
}  // namespace typed_text_refusal_test
}  // namespace corvane
