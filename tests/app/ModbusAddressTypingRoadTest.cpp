// Addresses typed into the Modbus page's address tables through the whole
// program against the simulated logger, key by key where the keyboard
// sends them and with clicks into the address's fields: what is typed
// reaches the logger's Modbus item at Send; Return, Tab and Escape end the
// edit in the table and never press the sheet's buttons.
#include "LoggerConfigurationRoad.h"

#include "TestOutput.h"
#include "controls/CTreeOptionsCtrl.h"
#include "controls/CTreeOptionsIPAddressCtrl.h"
#include "icons/reporting/CModbusPage.h"
#include "icons/reporting/ModbusConfigItem.h"
#include "logger/CConfigDlgs.h"
#include "logger/CConfigSheet.h"
#include "platform/ControlAutomation.h"
#include "platform/FrameAutomation.h"
#include "platform/IpAddressControl.h"
#include "platform/KeyCodes.h"
#include "platform/TreeViewControl.h"
#include "res/LoggerConfigIds.h"
#include "res/ResourceIds.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvane::test {
namespace modbus_address_typing_road_test {
namespace {

namespace automation = control_automation;
namespace fa = frame_automation;

constexpr int kAllowedTab = 1;
constexpr int kPriorityTab = 2;

// The logger's table entry for a.b.c.d, in network byte order.
std::uint32_t Entry(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    return htonl(a << 24 | b << 16 | c << 8 | d);
}

class ModbusAddressTypingRoadTest : public logger_configuration_road::LoggerConfigurationRoad {
protected:
    // Opens Logger Configuration from the menu and, once it has read the
    // logger, shows the Modbus page and calls onPage.
    void OnModbusPage(const std::function<void(CConfigDlgs&, CModbusPage&)>& onPage)
    {
        RunConfiguration([&](CConfigDlgs& config) {
            CConfigSheet& sheet = config.Sheet();
            ASSERT_TRUE(sheet.SetActivePage(sheet.GetPageIndex(*sheet.ModbusPage())));
            onPage(config, *sheet.ModbusPage());
        });
    }

    // The tree's row whose text starts with caption ("Address 3").
    static TreeItem Row(CModbusPage& page, std::string_view caption)
    {
        const TreeViewControl& tree = page.Tree()->View();
        for (TreeItem item = tree.GetRootItem(); item != 0; item = tree.GetNextSiblingItem(item))
            if (tree.GetItemText(item).starts_with(std::string(caption) + " "))
                return item;
        return 0;
    }

    static std::string RowText(CModbusPage& page, std::string_view caption)
    {
        return page.Tree()->View().GetItemText(Row(page, caption));
    }

    // The open address editor's control, null when none is open.
    static IpAddressControl* Editor(CModbusPage& page)
    {
        CTreeOptionsIPAddressCtrl* editor = page.Tree()->IpAddress();
        return editor != nullptr ? editor->AddressControl() : nullptr;
    }

    // The editor is open over the row and holds the keyboard.
    static bool EditingWithKeyboard(CModbusPage& page, std::string_view caption)
    {
        const IpAddressControl* editor = Editor(page);
        return page.Tree()->CurrentItem() == Row(page, caption) && editor != nullptr && editor->HasFocus();
    }

    // The edit ended: no editor open, the keyboard back on the tree.
    static bool EndedOnTheTree(CModbusPage& page)
    {
        return page.Tree()->CurrentItem() == 0 && Editor(page) == nullptr && page.Tree()->View().HasFocus();
    }

    static std::string EditorText(CModbusPage& page)
    {
        const IpAddressControl* editor = Editor(page);
        return editor != nullptr ? editor->GetText() : "(no editor)";
    }

    // Clicks into the open editor's field 0..3, as the pointer does.
    bool ClickField(CModbusPage& page, int field)
    {
        IpAddressControl* editor = Editor(page);
        if (editor == nullptr)
            return false;
        const DialogRect rect = editor->Rect();
        const bool clicked = automation::ClickWithMouseAt(*editor, {rect.width * (2 * field + 1) / 8, rect.height / 2});
        Settle();
        return clicked;
    }

    void Settle() { App().ProcessPending(); }

    bool ClickTab(CModbusPage& page, int tab)
    {
        const bool clicked = automation::ClickItem(*page.GetControl(res::kIdcModbusTabs), tab);
        Settle();
        return clicked;
    }

    // Clicks the row's text with the pointer: the tree takes the focus.
    bool ClickRow(CModbusPage& page, std::string_view caption)
    {
        TreeViewControl& tree = page.Tree()->View();
        const TreeItem row = Row(page, caption);
        tree.EnsureVisible(row);
        const std::optional<Rect> text = row != 0 ? tree.GetItemRect(row, true) : std::nullopt;
        const bool clicked = text && automation::ClickWithMouseAt(tree, text->Centre());
        Settle();
        return clicked;
    }

    bool Press(int key)
    {
        const bool pressed = fa::PressKeyInFocus(key);
        Settle();
        return pressed;
    }

    bool Type(std::string_view text)
    {
        const bool typed = fa::TypeTextInFocus(text);
        Settle();
        return typed;
    }
};

// The logger holds a Modbus item this program would not write (bit 13, an
// allowed table with a repeat and a gap) and priority address 3.1.1.10,
// set by another program. In the Address Table the user clicks a row and
// types an address, ending with Return; types another and takes it back
// with Escape; clicks into an address's last field, empties it and leaves
// with Tab; types one more ended by Tab. In the Priority Addresses the
// user clicks into 3.1.1.10's last field and changes it. No key sends the
// sheet; Send gives the logger the typed addresses.
TEST_F(ModbusAddressTypingRoadTest, AddressesTypedIntoBothTablesReachTheLoggerAndNoKeySendsTheSheet)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    ModbusConfigItem held = logger_configuration_road::OddModbusItem();
    held.priority[0] = Entry(3, 1, 1, 10);
    ASSERT_TRUE(OtherLinkSets({{ModbusConfigItem::kKey, logger_configuration_road::ModbusBytes(held)}}));
    const std::vector<std::uint8_t> heldBytes = logger_configuration_road::ModbusBytes(held);

    bool sheetOpenAfterKeys = false;
    bool boxedBeforeSend = true;
    std::vector<std::uint8_t> loggerBeforeSend;
    OnModbusPage([&](CConfigDlgs& config, CModbusPage& page) {
        ASSERT_TRUE(ClickTab(page, kAllowedTab));
        ASSERT_EQ(page.TreeShows(), CModbusPage::TreeTable::SingleAllowed);

        // Typed and kept with Return, which sends nothing.
        ASSERT_TRUE(ClickRow(page, "Address 3"));
        EXPECT_TRUE(EditingWithKeyboard(page, "Address 3")) << "a click opens the editor with the keyboard";
        ASSERT_TRUE(Type("192.168.7.20"));
        EXPECT_EQ(EditorText(page), "192.168.7.20") << "the digits and dots are typed";
        ASSERT_TRUE(Press(key_code::kReturn));
        EXPECT_TRUE(EndedOnTheTree(page)) << "Return ends the edit";
        EXPECT_EQ(RowText(page, "Address 3"), "Address 3  : 192.168.7.20") << "Return keeps the address";

        // Typed and taken back with Escape.
        ASSERT_TRUE(ClickRow(page, "Address 4"));
        ASSERT_TRUE(Type("172.16.0.9"));
        ASSERT_TRUE(Press(key_code::kEscape));
        EXPECT_TRUE(EndedOnTheTree(page)) << "Escape ends the edit";
        EXPECT_EQ(RowText(page, "Address 4"), "Address 4  : 10.0.0.3") << "Escape puts the entry back";

        // A click into the last field gives it the keyboard; emptied, the
        // address is not written back.
        ASSERT_TRUE(ClickRow(page, "Address 4"));
        ASSERT_TRUE(ClickField(page, 3));
        EXPECT_TRUE(EditingWithKeyboard(page, "Address 4")) << "a click into a field keeps the editor open";
        ASSERT_TRUE(Press(key_code::kEnd));
        ASSERT_TRUE(Press(key_code::kBackspace));
        EXPECT_EQ(EditorText(page), "10.0.0.") << "End and BackSpace edit the field";
        ASSERT_TRUE(Press(key_code::kTab));
        EXPECT_TRUE(EndedOnTheTree(page)) << "Tab ends the edit";
        EXPECT_EQ(RowText(page, "Address 4"), "Address 4  : 10.0.0.3") << "an address with an empty field is not kept";

        // A whole address ended by Tab is kept.
        ASSERT_TRUE(ClickRow(page, "Address 5"));
        ASSERT_TRUE(Type("10.9.8.7"));
        ASSERT_TRUE(Press(key_code::kTab));
        EXPECT_TRUE(EndedOnTheTree(page)) << "Tab ends the edit";
        EXPECT_EQ(RowText(page, "Address 5"), "Address 5  : 10.9.8.7") << "Tab keeps a whole address";

        // The priority table: the last field of 3.1.1.10 changed.
        ASSERT_TRUE(ClickTab(page, kPriorityTab));
        ASSERT_EQ(page.TreeShows(), CModbusPage::TreeTable::Priority);
        ASSERT_TRUE(ClickRow(page, "Priority 1"));
        ASSERT_TRUE(ClickField(page, 3));
        ASSERT_TRUE(Press(key_code::kEnd));
        ASSERT_TRUE(Press(key_code::kBackspace));
        ASSERT_TRUE(Press(key_code::kBackspace));
        ASSERT_TRUE(Type("77"));
        EXPECT_EQ(EditorText(page), "3.1.1.77") << "the priority address is typed";
        ASSERT_TRUE(Press(key_code::kReturn));
        EXPECT_TRUE(EndedOnTheTree(page)) << "Return ends the priority edit";
        (void)config.SaveImage(OutputFile("ModbusAddressTyped.png").string());

        sheetOpenAfterKeys = config.IsOpen();
        boxedBeforeSend = !Prompts().messageBoxes.empty();
        loggerBeforeSend = logger_->State().items.at(ModbusConfigItem::kKey);
        Prompts().messageBoxAnswers = {kIdCancel};  // no reset
        Click(config, res::kIdcLoggerConfigSend);
    });
    EXPECT_TRUE(sheetOpenAfterKeys) << "a key ended the sheet";
    EXPECT_FALSE(boxedBeforeSend) << "a key pressed Send (its reset question was asked)";
    EXPECT_EQ(loggerBeforeSend, heldBytes) << "a key sent the sheet";

    ModbusConfigItem expected = held;
    // The page's tidy: the repeat of 10.0.0.1 cleared, the empty entries behind.
    expected.allowed = {};
    expected.allowed[0] = Entry(10, 0, 0, 1);
    expected.allowed[1] = Entry(192, 168, 7, 20);
    expected.allowed[2] = Entry(10, 0, 0, 3);
    expected.allowed[3] = Entry(10, 9, 8, 7);
    expected.priority[0] = Entry(3, 1, 1, 77);
    EXPECT_EQ(logger_->State().items.at(ModbusConfigItem::kKey), logger_configuration_road::ModbusBytes(expected));
}

}  // namespace
}  // namespace modbus_address_typing_road_test
}  // namespace corvane::test
