// A trending page designed by hand through the whole program, against a
// running simulated logger with its shipped defaults and a net of three
// data tags fed by one remote constant: six kinds of controls placed from
// the object bar and bound, the page saved, a damaged copy refused without
// touching the page or the good file, the good file reopened as it was, a
// control's properties opened by a double-click and closed with the mouse,
// a control beyond the first screen scrolled to and moved, a value written
// through Access Remote Icon Values shown on the page, and the values marked
// old once the link drops. A picture of the main window is kept at each
// stage under the test output folder.
#include "TrendingPageTest.h"

#include "TestOutput.h"
#include "app/ShellMessages.h"
#include "controls/CTreeOptionsCtrl.h"
#include "logger/CRemoteCtrlDialog.h"
#include "netdoc/CNetDoc.h"
#include "omcontrols/ControlKinds.h"
#include "omcontrols/ControlWindow.h"
#include "omcontrols/PropertiesDialogTemplates.h"
#include "pages/CControlHandlingFrm.h"
#include "pages/CTrackDoc.h"
#include "pages/CTrackView.h"
#include "pages/CWebObjBar.h"
#include "pages/OldValuesBanner.h"
#include "pages/PageXml.h"
#include "platform/ComboBoxControl.h"
#include "platform/ControlAutomation.h"
#include "platform/FrameAutomation.h"
#include "platform/StatusBar.h"
#include "res/RemoteProbeIds.h"
#include "res/ResourceIds.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace corvane::test {
namespace page_designer_road_test {
namespace {

namespace fa = frame_automation;
namespace ca = control_automation;
namespace kind = omc::kind;

// Object bar cells and where their controls go on the page.
struct Placed {
    int cell;
    int kind;
    Point at;
    int row;  // the probe point bound, 1 the first
};
const std::vector<Placed> kPage{
    {0, kind::kThermometer, {20, 20}, 1},
    {1, kind::kVerticalBarMeter, {130, 20}, 2},
    {7, kind::kAngularGauge, {250, 20}, 1},
    {17, kind::kLed, {450, 20}, 3},
    {19, kind::kDigitalReadout, {450, 90}, 2},
    {21, kind::kScrollingChart, {20, 290}, 1},
};
constexpr int kGaugeIndex = 2;

std::string FileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

FileDialogResult Chosen(const std::filesystem::path& path)
{
    FileDialogResult result;
    result.paths.push_back(path.string());
    return result;
}

// The page coordinates the page text stores for the control at index.
Point StoredPlace(const std::string& pageText, std::size_t index)
{
    std::string text = pageText;
    const CheckedPageText checked = CheckPageText(text);
    if (!checked.good || index >= checked.content.controls.size())
        return {-1, -1};
    const std::string& control = checked.content.controls[index].text;
    const auto number = [&](std::string_view tag) {
        const std::string open = "<" + std::string(tag) + ">";
        const std::size_t at = control.find(open);
        return at == std::string::npos ? -1 : std::stoi(control.substr(at + open.size()));
    };
    return {number("X"), number("Y")};
}

class PageDesignerRoadTest : public TrendingPageTest {
protected:
    // The tags are fed by a remote constant: until the user writes it the
    // logger reports a wave of its own for each.
    void SetUp() override
    {
        StartWithNet(true);
        std::filesystem::create_directories(Pictures());
    }

    std::filesystem::path Pictures() const { return KeptOutputFolder() / "page-designer-road"; }

    void Stage(std::string_view name)
    {
        App().ProcessPending();
        EXPECT_TRUE(Shell().MainFrame()->SaveImage(Pictures() / (std::string(name) + ".png"))) << name;
    }
    std::string StatusTexts()
    {
        StatusBar* bar = Shell().MainFrame()->GetStatusBar();
        return bar->PaneText(bar->IndexOf(kPaneStatus)) + "|" + bar->PaneText(bar->IndexOf(kPaneStatus2));
    }
    void Command(int id)
    {
        ASSERT_TRUE(Track().HandleCommand(id)) << id;
        App().ProcessPending();
    }
    // Runs trigger, which opens a modal dialog; act works in the dialog and
    // closes it (a dialog left open is cancelled).
    void WithDialog(const std::function<void()>& trigger, const std::function<void(Dialog&)>& act)
    {
        RecordingWindow driver;
        bool acted = false;
        driver.onMessage = [&](Message&) {
            if (Dialog* dialog = ca::OpenModalDialog(); dialog != nullptr && !acted) {
                acted = true;
                act(*dialog);
                if (dialog->IsOpen())
                    dialog->EndDialog(kIdCancel);
            }
            return std::intptr_t{0};
        };
        driver.SetTimer(1, 30);
        trigger();
        App().ProcessPending();
        driver.KillTimer(1);
        EXPECT_TRUE(acted) << "no dialog opened";
    }

    Rect ControlRect(int index)
    {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        EXPECT_EQ(Handler().GetWindowControlLocationAndSize(Track().Handle(), index, x, y, width, height), 0);
        return {x, y, x + width, y + height};
    }

    void Click(Point at)
    {
        App().WaitMilliseconds(600);  // apart from the click before
        fa::SendMouse(Track(), fa::MouseAction::Press, MouseButton::Left, at);
        fa::SendMouse(Track(), fa::MouseAction::Release, MouseButton::Left, at);
        App().ProcessPending();
    }
    // Selects a control and binds it to the probe point at row in its properties dialog.
    void Bind(Point at, int row)
    {
        Click(at);
        WithDialog([&] { Command(CControlHandlingView::kPropertiesCommand); },
            [&](Dialog& dialog) {
                auto* combo = dialog.GetControlAs<ComboBoxControl>(omc::properties_id::kProbe);
                ASSERT_NE(combo, nullptr);
                ASSERT_GT(combo->GetCount(), row);
                EXPECT_TRUE(combo->SetCurSel(row));
                dialog.GetControlAs<ButtonControl>(kIdOk)->Click();
            });
    }
    // Turns the wheel over the view until the scroll position reaches y.
    void WheelTo(int y)
    {
        const Point over{400, 300};
        for (int turn = 0; turn < 400 && Track().ScrollPosition().y != y; ++turn) {
            const int notches = Track().ScrollPosition().y < y ? -1 : 1;
            fa::TurnWheel(Track(), over, notches);
            App().ProcessPending();
            if ((notches < 0 && Track().ScrollPosition().y >= y) || (notches > 0 && Track().ScrollPosition().y <= y))
                break;
        }
    }
};

TEST_F(PageDesignerRoadTest, ATrendingPageIsDesignedKeptRefusedReopenedEditedAndTrendedByHand)
{
    // The net the logger runs, open in the program; connected; its tags scanned.
    ASSERT_NE(Shell().OpenDocumentFile(SaveNetFile("plant.nt3")), nullptr);
    ConnectThroughTheDialog("Plant network");
    ASSERT_TRUE(Shell().Connection().IsConnected());
    ASSERT_TRUE(
        Shell().MainFrame()->PostMessage(kActivateKindMessage, 0, static_cast<std::intptr_t>(WindowKind::Trending)));
    App().ProcessPending();
    Command(CTrackView::kScanNetMenuCommand);
    ASSERT_FALSE(Prompts().messageBoxes.empty());
    EXPECT_EQ(Prompts().messageBoxes.back().text, "3 data tags of the open net can now be chosen as probe points.");
    Stage("01-scanned");

    // Six kinds of controls, each bound to a point of the logger.
    for (const Placed& placed : kPage)
        DragFromBar(placed.cell, placed.at);
    std::vector<const omc::ControlWindow*> windows = ControlWindows();
    ASSERT_EQ(windows.size(), kPage.size());
    for (std::size_t i = 0; i < kPage.size(); ++i) {
        EXPECT_EQ(windows[i]->Control().kind, kPage[i].kind) << i;
        Bind(ControlRect(static_cast<int>(i)).Centre(), kPage[i].row);
        EXPECT_GT(windows[i]->Control().properties.probe.number, 0) << i;
    }
    Stage("02-designed");

    // Saved under a name of the user's.
    const std::filesystem::path page = Scratch() / "home" / "plant.xml";
    std::filesystem::create_directories(page.parent_path());
    Prompts().fileDialogAnswers.push_back(Chosen(page));
    Command(CTrackView::kSaveCommand);
    ASSERT_TRUE(std::filesystem::exists(page));
    EXPECT_FALSE(TrackDoc().IsModified());
    const std::string good = FileText(page);
    Stage("03-saved");

    // Damaged copies are refused with their names; the open page and the good file stay.
    std::string flipped = good;
    flipped[good.find("<Width>")] ^= 0x20;
    const std::vector<std::pair<std::string, std::string>> damaged{
        {"plant-cut.xml", good.substr(0, good.size() * 2 / 3)}, {"plant-edited.xml", flipped}};
    const std::string openPage = TrackDoc().GetPageXml();
    for (const auto& [name, bytes] : damaged) {
        const std::filesystem::path path = page.parent_path() / name;
        WriteText(path, bytes);
        Prompts().messageBoxes.clear();
        Prompts().fileDialogAnswers.push_back(Chosen(path));
        Command(CTrackView::kOpenCommand);
        ASSERT_EQ(Prompts().messageBoxes.size(), 1u) << name;
        EXPECT_NE(Prompts().messageBoxes[0].text.find(path.string()), std::string::npos) << name;
        EXPECT_EQ(Prompts().messageBoxes[0].caption, "Checksum mismatch") << name;
        EXPECT_EQ(ControlWindows().size(), kPage.size()) << name;
        EXPECT_EQ(TrackDoc().GetPageXml(), openPage) << name;
        EXPECT_EQ(TrackDoc().PathName(), page) << name;
        EXPECT_EQ(FileText(path), bytes) << name;
    }
    EXPECT_EQ(FileText(page), good);
    EXPECT_EQ(Shell().MainFrame()->ActiveView(), &Track()) << "the trending window stays the user's";
    Stage("04-damaged-refused");

    // The good file reopens as it was.
    Prompts().fileDialogAnswers.push_back(Chosen(page));
    Command(CTrackView::kOpenCommand);
    windows = ControlWindows();
    ASSERT_EQ(windows.size(), kPage.size());
    EXPECT_EQ(TrackDoc().GetPageXml(), good);
    Command(CTrackView::kSaveCommand);
    EXPECT_EQ(FileText(page), good);
    Stage("05-reopened");

    // A double-click opens the gauge's properties; OK is pressed with the
    // mouse, and the gauge stays where it was, free of the pointer.
    const Rect gaugeBefore = ControlRect(kGaugeIndex);
    const Point onGauge = gaugeBefore.Centre();
    App().WaitMilliseconds(600);
    bool sawProperties = false;
    WithDialog(
        [&] {
            fa::SendMouse(Track(), fa::MouseAction::Press, MouseButton::Left, onGauge);
            fa::SendMouse(Track(), fa::MouseAction::Release, MouseButton::Left, onGauge);
            fa::SendMouse(Track(), fa::MouseAction::DoubleClick, MouseButton::Left, onGauge);
            fa::SendMouse(Track(), fa::MouseAction::Release, MouseButton::Left, onGauge);
            App().ProcessPending();
        },
        [&](Dialog& dialog) {
            sawProperties = dialog.GetControlAs<ComboBoxControl>(omc::properties_id::kProbe) != nullptr;
            EXPECT_TRUE(dialog.SaveImage((Pictures() / "06-properties.png").string()));
            EXPECT_FALSE(Track().HasCapture()) << "the page holds the mouse under its dialog";
            auto* ok = dialog.GetControl(kIdOk);
            ASSERT_NE(ok, nullptr);
            EXPECT_TRUE(ca::ClickWithMouse(*ok));
            App().ProcessPending();
            EXPECT_FALSE(dialog.IsOpen()) << "OK did not take the mouse";
        });
    EXPECT_TRUE(sawProperties);
    EXPECT_FALSE(Track().HasCapture());
    fa::SendMouse(Track(), fa::MouseAction::Move, MouseButton::None, onGauge + Point{150, 120});
    App().ProcessPending();
    EXPECT_EQ(ControlRect(kGaugeIndex), gaugeBefore) << "the gauge followed the pointer";
    Stage("07-properties-closed");

    // A control beyond the first screen: scrolled to with the wheel, placed,
    // scrolled away from and back to, and moved with the mouse.
    const int farY = 1800;
    WheelTo(farY);
    ASSERT_GE(Track().ScrollPosition().y, 1000) << "the wheel did not scroll the page";
    const Point scroll = Track().ScrollPosition();
    DragFromBar(19, {400, 200});
    windows = ControlWindows();
    ASSERT_EQ(windows.size(), kPage.size() + 1);
    const std::size_t farIndex = kPage.size();
    const Point placedAt = StoredPlace(TrackDoc().GetPageXml(), farIndex);
    EXPECT_EQ(placedAt.y, scroll.y + 200);
    WheelTo(0);
    EXPECT_EQ(Track().ScrollPosition().y, 0);
    EXPECT_GT(ControlRect(static_cast<int>(farIndex)).top, Track().ClientRect().bottom)
        << "the far control came onto the first screen";
    WheelTo(scroll.y);
    const Rect farRect = ControlRect(static_cast<int>(farIndex));
    EXPECT_EQ(farRect.top, placedAt.y - Track().ScrollPosition().y);
    App().WaitMilliseconds(600);
    const Point grip = farRect.Centre();
    fa::SendMouse(Track(), fa::MouseAction::Press, MouseButton::Left, grip);
    App().ProcessPending();
    fa::SendMouse(Track(), fa::MouseAction::Move, MouseButton::Left, grip + Point{30, 20});
    App().ProcessPending();
    fa::SendMouse(Track(), fa::MouseAction::Move, MouseButton::Left, grip + Point{60, 40});
    App().ProcessPending();
    fa::SendMouse(Track(), fa::MouseAction::Release, MouseButton::Left, grip + Point{60, 40});
    App().ProcessPending();
    const Point movedTo = StoredPlace(TrackDoc().GetPageXml(), farIndex);
    EXPECT_EQ(movedTo.x, placedAt.x + 60);
    EXPECT_EQ(movedTo.y, placedAt.y + 40);
    EXPECT_TRUE(TrackDoc().IsModified());
    Stage("08-far-control-moved");
    WheelTo(0);

    // Live values, then a value written through Access Remote Icon Values
    // is what the page shows.
    Command(CTrackView::kRunCommand);
    const omc::LiveControl& gauge = windows[kGaugeIndex]->Control();
    ASSERT_TRUE(RunUntil([&] { return gauge.state.hasValue; })) << "no values reached the page";
    Stage("09-running");
    WithDialog([&] { Command(CTrackView::kRemoteControlsCommand); },
        [&](Dialog& dialog) {
            auto* remote = dynamic_cast<CRemoteCtrlDialog*>(&dialog);
            ASSERT_NE(remote, nullptr);
            ASSERT_TRUE(RunUntil([&] { return !remote->Constants().empty(); }));
            remote->Tree()->SetEditText(remote->Constants()[0]->Item, "42.5");
            // The dialog asks before it sends; the user says yes.
            Prompts().messageBoxAnswers = {kIdYes};
            dialog.GetControlAs<ButtonControl>(res::kIdcRemoteSend)->Click();
            ASSERT_TRUE(RunUntil([&] { return StatusTexts().find("Values sent to the logger") != std::string::npos; }))
                << StatusTexts();
            EXPECT_TRUE(dialog.SaveImage((Pictures() / "10-remote-values-sent.png").string()));
            dialog.EndDialog(kIdOk);
        });
    ASSERT_TRUE(RunUntil([&] { return gauge.state.value == 42.5; })) << "the page kept " << gauge.state.value;
    // The chart draws the written value as a line of its own.
    const omc::LiveControl& chart = windows[5]->Control();
    const std::size_t samples = chart.state.pens.empty() ? 0 : chart.state.pens[0].Size();
    ASSERT_TRUE(RunUntil([&] { return !chart.state.pens.empty() && chart.state.pens[0].Size() >= samples + 3; }));
    EXPECT_TRUE(Track().OldValuesNote().empty());
    Stage("11-written-value-shown");

    // The link drops: the page says its values are old, and the status bar
    // no longer says the logger is logging.
    Prompts().messageBoxes.clear();
    logger_->Stop();
    ASSERT_TRUE(RunUntil([&] { return !Shell().Connection().IsConnected(); })) << "the lost link was not noticed";
    App().ProcessPending();
    EXPECT_EQ(Track().OldValuesNote(), "NOTE: Old Values - Logger Not Connected");
    ASSERT_NE(Track().Banner(), nullptr);
    EXPECT_TRUE(Track().Banner()->IsShown());
    EXPECT_EQ(Track().Banner()->Text(), Track().OldValuesNote());
    EXPECT_EQ(StatusTexts().find("Logger Enabled"), std::string::npos) << StatusTexts();
    Stage("12-link-lost-values-old");
}

}  // namespace
}  // namespace page_designer_road_test
}  // namespace corvane::test
