// The web icon from the palette against the simulated logger: its cell
// places the net's one web icon on a logger with network features (a
// second is refused with the palette's message, and the cell is greyed and
// places nothing on a logger without them); placing opens nothing, a
// double click opens the icon's dialog; the View menu opens the web page
// designer on the icon's page while the net holds one; and the net keeps
// the icon's record byte for byte through saving and opening.
#include "LoggerConnectionTest.h"

#include "app/ControlHandlerBinding.h"
#include "display/CControlHandler.h"
#include "icons/reporting/CWebIcon.h"
#include "netdoc/CNetDoc.h"
#include "netdoc/CNetFrm.h"
#include "netdoc/CNetView.h"
#include "netmodel/CIconBar.h"
#include "pages/CWebDialog.h"
#include "pages/CWebDoc.h"
#include "pages/CWebView.h"
#include "pages/PageViewMessages.h"
#include "platform/ChildFrame.h"
#include "platform/ControlAutomation.h"
#include "platform/DocTemplate.h"
#include "platform/FrameAutomation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace corvane::test {
namespace web_icon_palette_test {
namespace {

namespace fa = frame_automation;

constexpr int kWebCell = 48;
constexpr int kGaugeCell = 7;  // of the designer's palette
constexpr const char* kOneWebIconMessage = "A program net may contain only one\nWeb Page icon.";

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WebIconPaletteTest : public LoggerConnectionTest {
protected:
    CNetDoc& Net() { return *dynamic_cast<CNetDoc*>(Shell().NetDocument()); }
    CNetView& NetView() { return *dynamic_cast<CNetView*>(Net().FirstView()); }
    CIconBar& Palette() { return *dynamic_cast<CNetFrm&>(*NetView().ParentFrame()).IconBar(); }

    // Connects to a logger of the given interface kind (the simulator's own
    // when none is given) and starts a net from its hardware.
    void ConnectAndQuery(std::optional<std::uint8_t> hardwareType = std::nullopt)
    {
        StartLogger(false, false, LoggerState{}.firmwareVersion, [&](LoggerState& state) {
            if (hardwareType)
                state.hardwareType = *hardwareType;
        });
        // The display-controls library, so that the designer's page takes controls.
        StartProgram({}, [](ShellNeighbours& neighbours) {
            neighbours.displayControls
                = [] { return std::make_unique<ControlHandlerBinding>(CORVANE_OMCONTROLS_LIBRARY); };
        });
        SaveConnections();
        ConnectThroughTheDialog("Plant network");
        ASSERT_TRUE(Shell().Connection().IsConnected());
        ShowWindow(WindowKind::ProgramDevelopment);
        NetView().OnQueryLoggerConfiguration();
        ASSERT_TRUE(RunUntil([&] { return !Net().GetHardwarePoll().IsRunning(); }));
        App().ProcessPending();
        ASSERT_FALSE(Net().Icons().empty());
    }

    // Drags the web page cell from the expanded palette onto the net view
    // as the user does. The message shown, if any; a dialog that placing
    // opened is counted and closed.
    std::string DragWebCell(Point inView)
    {
        if (Palette().State().IsCollapsed())
            Palette().TogglePalette();
        App().ProcessPending();
        EXPECT_FALSE(Palette().WindowRect().Contains(NetView().ClientToScreen(inView))) << "the palette covers it";
        const Point over = Palette().ScreenToClient(NetView().ClientToScreen(inView));
        const std::size_t boxes = Prompts().messageBoxes.size();
        RecordingWindow driver;
        driver.onMessage = [&](Message&) {
            if (Dialog* open = control_automation::OpenModalDialog()) {
                ++dialogsOpened_;
                open->EndDialog(kIdCancel);
            }
            return std::intptr_t{0};
        };
        driver.SetTimer(1, 50);
        EXPECT_TRUE(fa::SendMouse(
            Palette(), fa::MouseAction::Press, MouseButton::Left, kIconPaletteLayout.CellRect(kWebCell).Centre()));
        EXPECT_TRUE(Palette().IsDragging());
        fa::SendMouse(Palette(), fa::MouseAction::Move, MouseButton::Left, over);
        fa::SendMouse(Palette(), fa::MouseAction::Release, MouseButton::Left, over);
        App().ProcessPending();
        driver.KillTimer(1);
        return Prompts().messageBoxes.size() > boxes ? Prompts().messageBoxes.back().text : std::string();
    }

    std::vector<CWebIcon*> WebIcons()
    {
        std::vector<CWebIcon*> icons;
        for (CCorvaneIcon* icon : Net().Icons())
            if (auto* web = dynamic_cast<CWebIcon*>(icon))
                icons.push_back(web);
        return icons;
    }

    int dialogsOpened_ = 0;
};

TEST_F(WebIconPaletteTest, TheCellPlacesOneWebIconWhoseDialogAndDesignerOpen)
{
    ConnectAndQuery();
    ASSERT_NE(Shell().Connection().GetLoggerCapabilityByte() & 0x07, 0) << "the simulator has a network interface";
    EXPECT_TRUE(Palette().IsCellEnabled(kWebCell));
    EXPECT_EQ(Palette().CellPicture(kWebCell), 10049);
    MdiFrame& frame = *Shell().MainFrame();
    const fa::MenuItemLook before = fa::LookAtMenuItem(frame, kCmdWebPageDesign);
    ASSERT_TRUE(before.found) << "the net window's View menu lists the designer";
    EXPECT_EQ(before.text, "&Web Page Design");
    EXPECT_FALSE(before.enabled) << "no web icon in the net yet";

    // Placed from the palette, the icon opens nothing; a second is refused.
    EXPECT_EQ(DragWebCell({520, 260}), "");
    ASSERT_EQ(WebIcons().size(), 1u);
    CWebIcon& icon = *WebIcons().front();
    EXPECT_EQ(icon.Name(), "Web" + std::to_string(icon.UniqueId()));
    EXPECT_EQ(dialogsOpened_, 0);
    EXPECT_EQ(DragWebCell({620, 400}), kOneWebIconMessage);
    EXPECT_EQ(WebIcons().size(), 1u);
    EXPECT_EQ(dialogsOpened_, 0);

    // A double click opens the icon's dialog.
    std::string caption;
    RecordingWindow driver;
    driver.onMessage = [&](Message&) {
        if (auto* dialog = dynamic_cast<CWebDialog*>(control_automation::OpenModalDialog())) {
            caption = dialog->Caption();
            EXPECT_EQ(&dialog->WebIcon(), &icon);
            dialog->EndDialog(kIdCancel);
        }
        return std::intptr_t{0};
    };
    driver.SetTimer(1, 50);
    const Point centre = NetView().LogicalToClient(icon.Position().Centre());
    fa::SendMouse(NetView(), fa::MouseAction::Press, MouseButton::Left, centre);
    fa::SendMouse(NetView(), fa::MouseAction::Release, MouseButton::Left, centre);
    fa::SendMouse(NetView(), fa::MouseAction::DoubleClick, MouseButton::Left, centre);
    driver.KillTimer(1);
    App().ProcessPending();
    EXPECT_EQ(caption, CWebDialog::kTitle);

    // The View menu opens the designer on the icon's page, titled by it.
    const fa::MenuItemLook after = fa::LookAtMenuItem(frame, kCmdWebPageDesign);
    EXPECT_TRUE(after.enabled);
    ASSERT_TRUE(fa::ChooseMenuItem(frame, kCmdWebPageDesign));
    App().ProcessPending();
    auto* web = dynamic_cast<CWebDoc*>(Shell().WebDocument());
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(frame.ActiveDocument(), web);
    EXPECT_EQ(Shell().EditedWebIcon(), &icon);
    EXPECT_EQ(web->Title(), icon.Name());
    DocTemplate* designer = frame.FindTemplate(kWebTemplate);
    ASSERT_NE(designer, nullptr);
    ASSERT_NE(designer->Frame(), nullptr);
    EXPECT_NE(designer->Frame()->Title().find(icon.Name()), std::string::npos) << designer->Frame()->Title();

    // Back in the net and again to the designer: it comes to the front
    // with what was placed on the page meanwhile.
    auto* page = dynamic_cast<CWebView*>(web->FirstView());
    ASSERT_NE(page, nullptr);
    page->PostMessage(kPlaceControlMessage, kGaugeCell, PackPagePoint({30, 30}));
    App().ProcessPending();
    const auto controls = [&] {
        int count = -1;
        CControlHandler* handler = Shell().Display().ControlHandler();
        if (handler == nullptr || handler->GetNumberOfWindowControls(page->Handle(), count) != 0)
            return -1;
        return count;
    };
    ASSERT_EQ(controls(), 1);
    ShowWindow(WindowKind::ProgramDevelopment);
    ASSERT_EQ(frame.ActiveDocument(), &Net());
    ASSERT_TRUE(fa::ChooseMenuItem(frame, kCmdWebPageDesign));
    App().ProcessPending();
    EXPECT_EQ(frame.ActiveDocument(), web);
    EXPECT_EQ(controls(), 1);
    // Exit asks to save the page by its name; not saved, the net comes back.
    Prompts().messageBoxAnswers.push_back(kIdNo);
    ASSERT_TRUE(frame.RouteCommand(CWebView::kExitCommand));
    App().ProcessPending();
    ASSERT_FALSE(Prompts().messageBoxes.empty());
    EXPECT_EQ(Prompts().messageBoxes.back().text, "Save changes to " + icon.Name() + "?");
    EXPECT_EQ(frame.ActiveDocument(), &Net());

    // Saved and opened again, the net carries the icon's record unchanged.
    const std::filesystem::path file = Scratch() / "web-page.nt3";
    ASSERT_TRUE(Net().SaveNetFile(true, file));
    const std::string saved = ReadBytes(file);
    Net().SetModified(false);
    ASSERT_NE(Shell().OpenDocumentFile(file), nullptr);
    ASSERT_EQ(WebIcons().size(), 1u);
    EXPECT_EQ(WebIcons().front()->GetPageFileName(), WebIcons().front()->Name() + ".xml");
    ASSERT_TRUE(Net().SaveNetFile(true, file));
    EXPECT_TRUE(ReadBytes(file) == saved) << "the net changed through saving and opening";
    EXPECT_TRUE(fa::LookAtMenuItem(frame, kCmdWebPageDesign).enabled);
}

TEST_F(WebIconPaletteTest, WithoutNetworkFeaturesTheCellIsGreyedAndPlacesNothing)
{
    ConnectAndQuery(0);
    EXPECT_EQ(Shell().Connection().GetLoggerCapabilityByte() & 0x07, 0);
    EXPECT_EQ(Palette().CellPicture(kWebCell), 590);
    EXPECT_EQ(DragWebCell({520, 260}), "") << "refused without a word, as the e-mail and FTP cells are";
    EXPECT_TRUE(WebIcons().empty());
    EXPECT_FALSE(fa::LookAtMenuItem(*Shell().MainFrame(), kCmdWebPageDesign).enabled);
}

}  // namespace
}  // namespace web_icon_palette_test
}  // namespace corvane::test
