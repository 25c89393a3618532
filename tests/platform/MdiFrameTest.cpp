/*
 * Drives an MDI main frame through the FrameTest fixture, which opens net and trend documents from
 * their templates and gives each view's recorded activations, keys and drawing through ViewOf. The
 * tests check that the menu bar, caption and active view follow the active child, and that a
 * command goes from the view through the document, the child frame and the main frame to the
 * application target, the nearest handler winning. Update handlers decide how menu items, toolbar
 * buttons and status panes look, and whether a click or shortcut key runs anything. Menu edits by
 * place and by command, lazily drawn toolbar pictures, command prompts, a saved picture of the
 * frame, placement, and dialog positions are checked too.
 */
#include "platform/MdiFrame.h"

#include "FrameTestSupport.h"
#include "TestOutput.h"
#include "base/ByteReader.h"
#include "platform/BitmapCatalog.h"
#include "platform/CommandPrompts.h"
#include "platform/ControlAutomation.h"
#include "platform/Dialog.h"
#include "platform/FrameAutomation.h"
#include "platform/Screen.h"
#include "platform/StatusProgress.h"

#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

namespace corvane {
namespace mdi_frame_test {
namespace {

using test::FrameTest;
using test::TestDocument;
using test::TestView;
namespace fa = frame_automation;
using test::kEditCut;
using test::kEditPaste;
using test::kFileNew;
using test::kFileSave;
using test::kTrendPause;
using test::kViewGrid;

// The menu bar titles with no document open, with a net document active, and with a trend document
// active.
const std::vector<std::string> kMainTitles{"&File", "&Help"};
const std::vector<std::string> kNetTitles{"&File", "&Edit", "&View", "&Help"};
const std::vector<std::string> kTrendTitles{"&File", "&Trend", "&Help"};

TEST_F(FrameTest, MenuBarFollowsTheActiveChild)
{
    frame_.ShowNormal();
    EXPECT_EQ(fa::MenuBarTitles(frame_), kMainTitles);
    TestDocument* net = OpenNet();
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(frame_.ActiveDocument(), net);
    EXPECT_EQ(fa::MenuBarTitles(frame_), kNetTitles);
    EXPECT_EQ(frame_.Caption(), "Corvane - ProgramNet");
    TestDocument* trend = OpenTrend();
    ASSERT_NE(trend, nullptr);
    EXPECT_EQ(fa::MenuBarTitles(frame_), kTrendTitles);
    EXPECT_EQ(frame_.Caption(), "Corvane - Real-Time Trending");

    // Activating the net child again brings back its view and its menu bar without reopening
    // anything.
    frame_.ActivateChild(*netTemplate_->Frame());
    EXPECT_EQ(frame_.ActiveView(), net->FirstView());
    EXPECT_EQ(fa::MenuBarTitles(frame_), kNetTitles);

    // The views hear of it, in order: the trend view lost, the net view won.
    const auto& netActivations = ViewOf(*net).activations;
    ASSERT_FALSE(netActivations.empty());
    EXPECT_TRUE(netActivations.back().activate);
    // The activation record of the winning view names the view that lost, here the trend
    // document's view.
    EXPECT_EQ(netActivations.back().deactivated, trend->FirstView());
    EXPECT_FALSE(ViewOf(*trend).activations.back().activate);
    EXPECT_TRUE(net->FirstView()->IsActive());
    EXPECT_FALSE(trend->FirstView()->IsActive());

    // With both documents closed no child is left, so the menu bar and caption fall back to the
    // frame's own.
    ASSERT_TRUE(netTemplate_->CloseDocument());
    ASSERT_TRUE(trendTemplate_->CloseDocument());
    EXPECT_EQ(frame_.ActiveChild(), nullptr);
    EXPECT_TRUE(frame_.Children().empty());
    EXPECT_EQ(fa::MenuBarTitles(frame_), kMainTitles);
    EXPECT_EQ(frame_.Caption(), "Corvane");
}

// Each link of the chain records the commands it takes.
struct Recorder {
    // Entries read "name:id" in the order the handlers ran, so the list shows which link answered
    // each command.
    std::vector<std::string> taken;
    // Adds one handler per id to the target; each handler captures this, so the Recorder has to
    // outlive any routing through those targets.
    void Take(CommandTarget& target, const std::string& name, std::initializer_list<int> ids)
    {
        for (int id : ids)
            target.AddCommand(id, [this, name](int command) { taken.push_back(name + ":" + std::to_string(command)); });
    }
};

TEST_F(FrameTest, CommandsTravelFromTheViewToTheApplication)
{
    TestDocument* net = OpenNet();
    ASSERT_NE(net, nullptr);
    Recorder recorder;
    CommandTarget application;
    frame_.SetApplicationTarget(&application);
    // Each id from 1 to 6 is claimed by two neighbouring links, so the expected log shows that the
    // nearer one wins: 2 goes to the view and not the document, 3 to the document and not the
    // child frame, and so on up to 6 for the application.
    recorder.Take(*net->FirstView(), "view", {1, 2});
    recorder.Take(*net, "document", {2, 3});
    recorder.Take(*netTemplate_->Frame(), "child", {3, 4});
    recorder.Take(frame_, "main", {4, 5});
    recorder.Take(application, "app", {5, 6});
    for (int id = 1; id <= 7; ++id)
        EXPECT_EQ(frame_.RouteCommand(id), id != 7) << id;
    EXPECT_EQ(
        recorder.taken, (std::vector<std::string>{"view:1", "view:2", "document:3", "child:4", "main:5", "app:6"}));
}

TEST_F(FrameTest, UpdateHandlersDecideHowMenuItemsLook)
{
    frame_.ShowNormal();
    TestDocument* net = OpenNet();
    ASSERT_NE(net, nullptr);
    View& view = *net->FirstView();
    bool grid = false;
    int pasted = 0;
    // The update handler sets the check from grid, so choosing the item flips the mark shown the
    // next time the menu is looked at.
    view.AddCommand(kViewGrid, [&](int) { grid = !grid; });
    view.AddUpdate(kViewGrid, [&](CommandState& state) { state.SetCheck(grid); });
    view.AddCommand(kEditPaste, [&](int) { ++pasted; });
    view.AddUpdate(kEditPaste, [&](CommandState& state) {
        // Paste stays enabled only until the first paste, and its text carries the count, so the
        // item's look is rebuilt from the handler each time.
        state.Enable(pasted == 0);
        state.SetText("&Paste " + std::to_string(pasted));
    });
    net->AddCommand(kEditCut, [](int) {});  // a handler alone enables

    EXPECT_FALSE(fa::LookAtMenuItem(frame_, kViewGrid).checked);
    EXPECT_TRUE(fa::ChooseMenuItem(frame_, kViewGrid));
    EXPECT_TRUE(grid);
    const fa::MenuItemLook gridLook = fa::LookAtMenuItem(frame_, kViewGrid);
    EXPECT_TRUE(gridLook.enabled);
    EXPECT_TRUE(gridLook.checked);

    EXPECT_EQ(fa::LookAtMenuItem(frame_, kEditPaste).text, "&Paste 0");
    EXPECT_TRUE(fa::ChooseMenuItem(frame_, kEditPaste));
    EXPECT_EQ(pasted, 1);
    const fa::MenuItemLook pasteLook = fa::LookAtMenuItem(frame_, kEditPaste);
    EXPECT_FALSE(pasteLook.enabled);
    EXPECT_EQ(pasteLook.text, "&Paste 1");
    EXPECT_FALSE(fa::ChooseMenuItem(frame_, kEditPaste)) << "a disabled item cannot be chosen";
    EXPECT_EQ(pasted, 1);

    EXPECT_TRUE(fa::LookAtMenuItem(frame_, kEditCut).enabled);
    // kNoHandler is on the net menu but no target has a handler for it.
    const fa::MenuItemLook nothing = fa::LookAtMenuItem(frame_, test::kNoHandler);
    EXPECT_TRUE(nothing.found);
    EXPECT_FALSE(nothing.enabled) << "an item no target answers is disabled";
    EXPECT_FALSE(fa::LookAtMenuItem(frame_, kTrendPause).found) << "not on the net's menu";
}

TEST_F(FrameTest, ShortcutKeysOfTheActiveKindComeFirst)
{
    frame_.ShowNormal();
    int news = 0;
    frame_.AddCommand(kFileNew, [&](int) { ++news; });
    // Ctrl+N reaches the frame's own handler while no child is open.
    EXPECT_TRUE(fa::PressKey(frame_, 'N', key_modifier::kCtrl));
    EXPECT_EQ(news, 1) << "the frame's own keys work without a document";

    TestDocument* net = OpenNet();
    ASSERT_NE(net, nullptr);
    int saves = 0;
    int cuts = 0;
    net->AddCommand(kFileSave, [&](int) { ++saves; });
    bool cutEnabled = false;
    net->AddCommand(kEditCut, [&](int) { ++cuts; });
    net->AddUpdate(kEditCut, [&](CommandState& state) { state.Enable(cutEnabled); });
    // The view gets focus so that keys go through the net kind's key table before the frame's.
    net->FirstView()->SetFocus();
    fa::PressKey(frame_, 'S', key_modifier::kCtrl);
    // Ctrl+N still reaches the frame's handler while the net child is active, which takes news
    // from 1 to 2.
    fa::PressKey(frame_, 'N', key_modifier::kCtrl);
    // Delete is a net-kind key for Cut, whose update handler disables it for now.
    fa::PressKey(frame_, key_code::kDelete);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(news, 2);
    EXPECT_EQ(cuts, 0) << "the key of a disabled command does nothing";
    EXPECT_TRUE(ViewOf(*net).keys.empty()) << "a shortcut key does not reach the view";
    cutEnabled = true;
    fa::PressKey(frame_, key_code::kDelete);
    EXPECT_EQ(cuts, 1);

    // The trend kind has no keys of its own: Ctrl+S means nothing there.
    TestDocument* trend = OpenTrend();
    ASSERT_NE(trend, nullptr);
    trend->FirstView()->SetFocus();
    fa::PressKey(frame_, 'S', key_modifier::kCtrl);
    EXPECT_EQ(saves, 1);
    ASSERT_EQ(ViewOf(*trend).keys.size(), 1u) << "an unclaimed key goes to the view";
    EXPECT_EQ(ViewOf(*trend).keys[0].key, 'S');
}

// Command ids for the items these tests insert into the template menus.
constexpr int kOne = 150;
constexpr int kTwo = 151;
// The net kind's File menu as the template gives it, used to check that inserts and removals leave
// no trace.
const std::vector<std::string> kDocFileTexts{"&New", "&Save\tCtrl+S", "&Nothing"};

TEST_F(FrameTest, MenuItemsAreInsertedAndRemovedByPlaceAndByCommand)
{
    frame_.ShowNormal();
    ASSERT_NE(OpenNet(), nullptr);
    const auto file = [&] { return fa::MenuItemTexts(frame_, "&File"); };
    const auto edit = [&] { return fa::MenuItemTexts(frame_, "&Edit"); };

    // Place {0, 1} is popup 0 (File) at position 1: New, Save, Nothing becomes New, One, Save,
    // Nothing, so position 4 is then just past the end.
    EXPECT_TRUE(frame_.InsertMenuItem(test::kNetMenu, {0, 1}, MenuCommand(kOne, "&One")));
    EXPECT_TRUE(frame_.InsertMenuItem(test::kNetMenu, {0, 4}, MenuSeparator())) << "just past the last appends";
    // Inserting before Paste puts Two at Edit position 1, which FindMenuCommand then reports as
    // {1, 1}.
    EXPECT_TRUE(frame_.InsertMenuItemBefore(test::kNetMenu, kEditPaste, MenuCommand(kTwo, "&Two")));
    EXPECT_EQ(file(), (std::vector<std::string>{"&New", "&One", "&Save\tCtrl+S", "&Nothing", ""}));
    EXPECT_EQ(edit(), (std::vector<std::string>{"Cu&t", "&Two", "&Paste"}));
    EXPECT_EQ(frame_.FindMenuCommand(test::kNetMenu, kTwo), (MenuPlace{1, 1}));
    EXPECT_EQ(frame_.MenuItemCount(test::kNetMenu, 0), 5);

    // Places and commands that are not there change nothing.
    EXPECT_FALSE(frame_.InsertMenuItem(test::kNetMenu, {0, 6}, MenuCommand(kOne, "x")));
    EXPECT_FALSE(frame_.InsertMenuItem(test::kNetMenu, {4, 0}, MenuCommand(kOne, "x")));
    EXPECT_FALSE(frame_.InsertMenuItem(test::kNetMenu, {0, -1}, MenuCommand(kOne, "x")));
    EXPECT_FALSE(frame_.InsertMenuItemBefore(test::kNetMenu, test::kTrendPause, MenuCommand(kOne, "x")));
    EXPECT_FALSE(frame_.RemoveMenuItem(test::kNetMenu, {0, 5}));
    EXPECT_FALSE(frame_.RemoveMenuCommand(test::kNetMenu, test::kTrendPause));
    EXPECT_FALSE(frame_.FindMenuCommand(test::kNetMenu, test::kTrendPause));
    // A missing popup is counted as -1, while a real one keeps its count of 5.
    EXPECT_EQ(frame_.MenuItemCount(test::kNetMenu, 4), -1);
    EXPECT_EQ(frame_.MenuItemCount(test::kNetMenu, 0), 5);

    // Removing the separator by place and the two commands by id brings File and Edit back to
    // their template texts.
    EXPECT_TRUE(frame_.RemoveMenuItem(test::kNetMenu, {0, 4}));
    EXPECT_TRUE(frame_.RemoveMenuCommand(test::kNetMenu, kOne));
    EXPECT_TRUE(frame_.RemoveMenuCommand(test::kNetMenu, kTwo));
    EXPECT_EQ(file(), kDocFileTexts);
    EXPECT_EQ(edit(), (std::vector<std::string>{"Cu&t", "&Paste"}));

    // A kind's menu changes before it shows, for every child of the kind,
    // and the other kinds' menus stay as they are.
    EXPECT_TRUE(frame_.InsertMenuItem(test::kTrendMenu, {1, 1}, MenuCommand(kOne, "&One")));
    ASSERT_NE(OpenTrend(), nullptr);
    EXPECT_EQ(fa::MenuItemTexts(frame_, "&Trend"), (std::vector<std::string>{"&Pause", "&One"}));
    EXPECT_EQ(file(), kDocFileTexts);
    frame_.ActivateChild(*netTemplate_->Frame());
    EXPECT_FALSE(fa::LookAtMenuItem(frame_, kOne).found);
}

TEST_F(FrameTest, InsertedItemsUpdateRunAndKeepTheirShortcutKeys)
{
    frame_.ShowNormal();
    TestDocument* net = OpenNet();
    ASSERT_NE(net, nullptr);
    View& view = *net->FirstView();
    int ones = 0;
    bool oneEnabled = false;
    view.AddCommand(kOne, [&](int) { ++ones; });
    view.AddUpdate(kOne, [&](CommandState& state) {
        state.Enable(oneEnabled);
        state.SetText("&One " + std::to_string(ones));
    });
    // The inserted item's prompt is taken from its text at once: "&One" gives "One".
    ASSERT_TRUE(frame_.InsertMenuItem(test::kNetMenu, {1, 0}, MenuCommand(kOne, "&One")));
    EXPECT_EQ(frame_.CommandPrompt(kOne), "One");
    // The update handler decides at once that the new item is disabled, so choosing it fails until
    // oneEnabled is set.
    EXPECT_FALSE(fa::LookAtMenuItem(frame_, kOne).enabled);
    EXPECT_FALSE(fa::ChooseMenuItem(frame_, kOne));
    oneEnabled = true;
    EXPECT_TRUE(fa::ChooseMenuItem(frame_, kOne));
    EXPECT_EQ(ones, 1);
    EXPECT_EQ(fa::LookAtMenuItem(frame_, kOne).text, "&One 1");

    // Save moves from File to Edit; its key still runs it, and only while enabled.
    int saves = 0;
    bool saveEnabled = true;
    net->AddCommand(kFileSave, [&](int) { ++saves; });
    net->AddUpdate(kFileSave, [&](CommandState& state) { state.Enable(saveEnabled); });
    ASSERT_TRUE(frame_.RemoveMenuCommand(test::kNetMenu, kFileSave));
    // Edit is then One, Cut, Save, Paste, so Save sits at {1, 2}, and its Ctrl+S key still belongs
    // to the net kind.
    ASSERT_TRUE(frame_.InsertMenuItemBefore(test::kNetMenu, kEditPaste, MenuCommand(kFileSave, "&Save\tCtrl+S")));
    EXPECT_EQ(frame_.FindMenuCommand(test::kNetMenu, kFileSave), (MenuPlace{1, 2}));
    view.SetFocus();
    fa::PressKey(frame_, 'S', key_modifier::kCtrl);
    saveEnabled = false;
    // The second Ctrl+S finds Save disabled, so saves stays 1 and the key is not passed on to the
    // view either.
    fa::PressKey(frame_, 'S', key_modifier::kCtrl);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(ViewOf(*net).keys.empty());

    // A command may take its own item away while it runs.
    view.AddCommand(kOne, [&](int) { EXPECT_TRUE(frame_.RemoveMenuCommand(test::kNetMenu, kOne)); });
    EXPECT_TRUE(fa::ChooseMenuItem(frame_, kOne));
    // Pending work is processed before the menu is looked at again, and the removed item takes its
    // prompt with it.
    App().ProcessPending();
    EXPECT_FALSE(fa::LookAtMenuItem(frame_, kOne).found);
    EXPECT_EQ(frame_.CommandPrompt(kOne), "");
}

constexpr int kStripId = 7001;
// The separator takes no button, so the bar has three buttons and Cut is at index 1.
constexpr std::array kButtons = {kFileNew, kToolBarSeparator, kEditCut, kViewGrid};
constexpr ToolBarTemplate kToolBar{4, kStripId, {16, 15}, kButtons};
// Five panes: 122, 123 and 124 are pane ids that update handlers and IndexOf use, and the last
// pane is the one that stretches.
constexpr std::array kPanes = {StatusPaneLayout{0, 250}, StatusPaneLayout{0, 120}, StatusPaneLayout{122, 30},
    StatusPaneLayout{123, 150}, StatusPaneLayout{124, 100, true}};
constexpr int kConnectedPicture = 286;

// Builds a strip of 16 by 15 cells on a magenta fill, with a square in each cell from x 3 to 12
// and y 2 to 12 whose colour depends on the cell; cell 2 gets (160, 120, 80), and three buttons
// give a 48-pixel-wide strip.
Bitmap ColouredStrip(int buttons)
{
    Bitmap strip(16 * buttons, 15);
    strip.Fill({255, 0, 255});
    for (int b = 0; b < buttons; ++b)
        for (int y = 2; y < 13; ++y)
            for (int x = 3; x < 13; ++x)
                strip.SetPixel(
                    16 * b + x, y, {static_cast<std::uint8_t>(80 * b), 120, static_cast<std::uint8_t>(200 - 60 * b)});
    return strip;
}

TEST_F(FrameTest, ToolBarButtonsRunAndFollowTheirCommands)
{
    // The strip's maker is registered before the bar is added, because the bar takes its pictures
    // from the application's bitmaps by kStripId.
    App().Bitmaps().Register(kStripId, [] { return ColouredStrip(3); });
    ToolBar& bar = frame_.AddToolBar(kToolBar);
    frame_.ShowNormal();
    EXPECT_EQ(bar.ButtonCount(), 3);
    EXPECT_EQ(bar.CommandAt(1), kEditCut);

    TestDocument* net = OpenNet();
    ASSERT_NE(net, nullptr);
    bool grid = false;
    net->FirstView()->AddCommand(kViewGrid, [&](int) { grid = !grid; });
    net->FirstView()->AddUpdate(kViewGrid, [&](CommandState& state) { state.SetCheck(grid); });
    // Buttons take their enabled and checked state only when UpdateCommandUi runs, so it is called
    // before each look at them.
    frame_.UpdateCommandUi();
    EXPECT_TRUE(bar.IsButtonEnabled(kViewGrid));
    EXPECT_FALSE(bar.IsButtonChecked(kViewGrid));
    EXPECT_FALSE(bar.IsButtonEnabled(kEditCut)) << "no handler";
    // Clicking the disabled Cut button runs nothing and reports false.
    EXPECT_FALSE(fa::ClickToolBarButton(frame_, kEditCut));

    EXPECT_TRUE(fa::ClickToolBarButton(frame_, kViewGrid));
    EXPECT_TRUE(grid);
    frame_.UpdateCommandUi();
    EXPECT_TRUE(bar.IsButtonChecked(kViewGrid));

    // Bars are shown and hidden by their index in the frame; floating and docking again keep the
    // bar shown.
    frame_.ShowToolBar(0, false);
    EXPECT_FALSE(bar.IsShown());
    frame_.ShowToolBar(0, true);
    EXPECT_TRUE(bar.IsShown());
    bar.Float({300, 200});
    EXPECT_TRUE(bar.IsFloating());
    EXPECT_TRUE(bar.IsShown());
    bar.Dock(DockSide::Top);
    EXPECT_FALSE(bar.IsFloating());
    EXPECT_TRUE(bar.IsShown());
}

TEST_F(FrameTest, ToolBarPicturesAreDrawnWhenTheBarFirstComesIntoSight)
{
    constexpr int kHiddenStripId = 7002;
    constexpr ToolBarTemplate kHiddenBar{5, kHiddenStripId, {16, 15}, kButtons};
    // The counts are shared so that every copy of the registered maker counts into the same place,
    // which the test reads afterwards.
    const auto shownDrawn = std::make_shared<int>(0);
    const auto hiddenDrawn = std::make_shared<int>(0);
    App().Bitmaps().Register(kStripId, [shownDrawn] {
        ++*shownDrawn;
        return ColouredStrip(3);
    });
    App().Bitmaps().Register(kHiddenStripId, [hiddenDrawn] {
        ++*hiddenDrawn;
        return ColouredStrip(3);
    });
    const ToolBar& shown = frame_.AddToolBar(kToolBar);
    const ToolBar& hidden = frame_.AddToolBar(kHiddenBar);
    // The second bar is hidden before the frame ever shows, so its pictures are never wanted until
    // it is shown.
    frame_.ShowToolBar(1, false);
    EXPECT_EQ(*shownDrawn, 0) << "nothing is drawn while the frame is hidden";

    frame_.ShowNormal();
    EXPECT_EQ(*shownDrawn, 1);
    EXPECT_EQ(*hiddenDrawn, 0);
    // A bar without its pictures still has its buttons and their commands.
    EXPECT_EQ(hidden.ButtonCount(), 3);
    EXPECT_EQ(hidden.CommandAt(2), kViewGrid);
    EXPECT_EQ(hidden.ButtonToolTip(kEditCut), shown.ButtonToolTip(kEditCut));

    // The hidden bar's strip is made the first time the bar is shown and not again when it is
    // hidden and shown once more.
    frame_.ShowToolBar(1, true);
    EXPECT_EQ(*hiddenDrawn, 1);
    frame_.ShowToolBar(1, false);
    frame_.ShowToolBar(1, true);
    EXPECT_EQ(*hiddenDrawn, 1);
}

TEST_F(FrameTest, ToolBarButtonRunsItsCommandOnlyWhenItsHandlerEnablesItAtTheClick)
{
    App().Bitmaps().Register(kStripId, [] { return ColouredStrip(3); });
    frame_.AddToolBar(kToolBar);
    frame_.ShowNormal();
    TestDocument* net = OpenNet();
    ASSERT_NE(net, nullptr);
    // Enabled when the buttons are updated, disabled by the time of the click.
    int queries = 0;
    int runs = 0;
    net->FirstView()->AddCommand(kViewGrid, [&](int) { ++runs; });
    // Queries alternate: the first, odd, enables the button so the click lands, and the one made
    // at the click, even, disables it, so nothing runs.
    net->FirstView()->AddUpdate(kViewGrid, [&](CommandState& state) { state.Enable(++queries % 2 == 1); });
    EXPECT_TRUE(fa::ClickToolBarButton(frame_, kViewGrid));
    EXPECT_EQ(runs, 0);

    // An update handler that always enables replaces the alternating one, and the click then runs
    // the command.
    net->FirstView()->AddUpdate(kViewGrid, [](CommandState& state) { state.Enable(); });
    EXPECT_TRUE(fa::ClickToolBarButton(frame_, kViewGrid));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(frame_.RunEnabledCommand(test::kNoHandler));
}

TEST_F(FrameTest, CommandPromptsComeFromTheMenuTexts)
{
    struct Case {
        const char* menuText;
        const char* prompt;
    };
    // Prompts drop the single & of a mnemonic and whatever follows a tab, turn && into a literal
    // &, and keep any ellipsis; a lone & leaves nothing.
    const Case cases[] = {
        {"&Save\tCtrl+S", "Save"},
        {"Cu&t", "Cut"},
        {"Corvane Settings", "Corvane Settings"},
        {"Fish && &Chips", "Fish & Chips"},
        {"Logger &Connection...", "Logger Connection..."},
        {"&", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandPromptFromMenuText(c.menuText), c.prompt) << c.menuText;

    // The first menu that names a command gives its prompt.
    static constexpr std::array kInner = {MenuCommand(7, "&Inner"), MenuCommand(8, "&Again")};
    constexpr std::array kItems
        = {MenuPopup("&Outer", kInner), MenuSeparator(), MenuCommand(8, "&Later"), MenuCommand(0, "&None")};
    std::map<int, std::string> prompts{{7, "Kept"}};
    CollectCommandPrompts(kItems, prompts);
    EXPECT_EQ(prompts, (std::map<int, std::string>{{7, "Kept"}, {8, "Again"}}));
}

TEST_F(FrameTest, ButtonsShowTheirCommandsPromptAsTooltipAndInTheStatusBar)
{
    App().Bitmaps().Register(kStripId, [] { return ColouredStrip(3); });
    ToolBar& bar = frame_.AddToolBar(kToolBar);
    StatusBar& status = frame_.CreateStatusBar(kPanes);
    frame_.ShowNormal();
    // Tooltips come from the prompts: New from the frame's own menu, Cut from a document kind's
    // menu even though no document is open yet.
    EXPECT_EQ(bar.ButtonToolTip(kFileNew), "New");
    EXPECT_EQ(bar.ButtonToolTip(kEditCut), "Cut") << "from a document's menu";
    EXPECT_EQ(frame_.CommandPrompt(kFileSave), "Save");
    EXPECT_EQ(frame_.CommandPrompt(4242), "");

    status.SetPaneText(0, "Ready");
    frame_.UpdateCommandUi();
    ASSERT_FALSE(bar.IsButtonEnabled(kEditCut));
    // Hovering shows the prompt in its own place in the status bar, leaving the text of pane 0
    // untouched, and moving away clears it.
    ASSERT_TRUE(fa::HoverToolBarButton(frame_, kEditCut));
    EXPECT_EQ(status.Prompt(), "Cut") << "a greyed button says what it is too";
    EXPECT_EQ(status.PaneText(0), "Ready");
    ASSERT_TRUE(fa::HoverToolBarButton(frame_, kEditCut, false));
    EXPECT_EQ(status.Prompt(), "");

    TestDocument* net = OpenNet();
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(fa::LookAtMenuItem(frame_, kFileSave).prompt, "Save");
    EXPECT_EQ(fa::MenuItemTexts(frame_, "&Edit"), (std::vector<std::string>{"Cu&t", "&Paste"}));
    EXPECT_TRUE(fa::MenuItemTexts(frame_, "&Nowhere").empty());
}

TEST_F(FrameTest, StatusPanesTakeTextsFromTheirUpdateHandlers)
{
    StatusBar& status = frame_.CreateStatusBar(kPanes);
    frame_.ShowNormal();
    std::string connection = "Disconnected";
    // Status panes are updated by pane id through the same update handlers as commands: 123 takes
    // text, and 122 is disabled.
    frame_.AddUpdate(123, [&](CommandState& state) { state.SetText(connection); });
    frame_.AddUpdate(122, [](CommandState& state) { state.Enable(false); });
    status.SetPaneText(2, "hidden");
    status.SetPaneText(0, "Ready");
    frame_.UpdateCommandUi();
    EXPECT_EQ(status.PaneText(3), "Disconnected");
    EXPECT_FALSE(status.IsPaneEnabled(2));
    EXPECT_TRUE(status.IsPaneEnabled(4)) << "a pane nobody updates stays as it is";
    EXPECT_EQ(status.PaneText(0), "Ready");
    connection = "Connected: Tank farm";
    frame_.UpdateCommandUi();
    EXPECT_EQ(status.PaneText(3), "Connected: Tank farm");
    EXPECT_EQ(status.IndexOf(124), 4);
    EXPECT_EQ(status.IndexOf(77), -1);

    // The stretching pane takes what the others leave.
    const Rect last = status.PaneRect(4);
    EXPECT_GT(last.Width(), 100);
    EXPECT_EQ(status.PaneRect(0).Width(), 250);

    StatusProgress* progress = status.ShowProgress(4);
    ASSERT_NE(progress, nullptr);
    progress->SetRange(0, 10);
    // SetPos returns the position it replaces: 0, then 4, and 40 is held at the top of the 0 to 10
    // range.
    EXPECT_EQ(progress->SetPos(4), 0);
    EXPECT_EQ(progress->SetPos(40), 4);
    EXPECT_EQ(progress->GetPos(), 10) << "kept within the range";
    status.HideProgress();
    EXPECT_EQ(status.Progress(), nullptr);
    // There is no pane 9, so no progress is shown there.
    EXPECT_EQ(status.ShowProgress(9), nullptr);
}

// Reads the whole file as raw bytes, so the saved picture can be checked both by its header and by
// its pixels.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(FrameTest, PictureOfAFrameWithItsBars)
{
    App().Bitmaps().Register(kStripId, [] { return ColouredStrip(3); });
    App().Bitmaps().Register(kConnectedPicture, [] {
        Bitmap picture(16, 16);
        picture.Fill({0, 160, 0});
        return picture;
    });
    frame_.AddToolBar(kToolBar);
    StatusBar& status = frame_.CreateStatusBar(kPanes);
    frame_.AddUpdate(123, [](CommandState& state) { state.SetText("Connected: Tank farm"); });
    frame_.AddCommand(kFileNew, [](int) {});
    frame_.ShowNormal();
    TestDocument* net = OpenNet();
    ASSERT_NE(net, nullptr);
    ViewOf(*net).onDraw = [](DeviceContext& dc) {
        dc.SelectBrush(SolidBrush({250, 230, 120}));
        dc.Rectangle({20, 20, 140, 90});
    };
    status.SetPaneText(0, "Ready");
    status.SetPaneText(1, "Program development");
    status.SetPanePicture(2, App().Bitmaps().Get(kConnectedPicture));
    status.ShowProgress(4)->SetRange(0, 10);
    status.Progress()->SetPos(6);
    frame_.UpdateCommandUi();
    App().ProcessPending();

    const std::filesystem::path png = test::OutputFile("MdiFrame.png");
    ASSERT_TRUE(frame_.SaveImage(png));
    const std::vector<std::uint8_t> bytes = ReadBytes(png);
    ByteReader reader(bytes);
    // A PNG's eight-byte signature and its IHDR chunk's length and type take 16 bytes, so the
    // big-endian width and height follow.
    reader.Seek(16);
    const Rect window = frame_.WindowRect();
    EXPECT_EQ(reader.U32BE("width"), static_cast<std::uint32_t>(window.Width()));
    EXPECT_EQ(reader.U32BE("height"), static_cast<std::uint32_t>(window.Height()));
    EXPECT_FALSE(reader.Failed());

    // Really drawn: the status bar's picture pane shows its green.
    const Bitmap picture = Bitmap::FromImageBytes(bytes);
    ASSERT_EQ(picture.Width(), window.Width());
    const Rect pane = status.PaneRect(2);
    // Pane rectangles lie within the status bar, so the bar's top in the window is added to the
    // pane's centre before the picture is read.
    const int barTop = window.Height() - (status.PaneRect(0).Height() + 2);
    EXPECT_EQ(picture.PixelAt(pane.Centre().x, barTop + pane.Centre().y), (RgbColour{0, 160, 0}));
}

TEST_F(FrameTest, PlacementRoundTrip)
{
    // A placement holds the normal rectangle and whether the frame is maximized, and both come
    // back from GetPlacement as they were set.
    frame_.SetPlacement({{120, 90, 820, 610}, false});
    EXPECT_FALSE(frame_.IsMaximized());
    EXPECT_EQ(frame_.GetPlacement(), (WindowPlacement{{120, 90, 820, 610}, false}));

    frame_.SetPlacement({{140, 100, 740, 500}, true});
    EXPECT_TRUE(frame_.IsMaximized());
    const WindowPlacement maximized = frame_.GetPlacement();
    EXPECT_TRUE(maximized.maximized);
    EXPECT_EQ(maximized.normal, (Rect{140, 100, 740, 500})) << "the size it returns to";

    frame_.SetPlacement({{}, false});
    EXPECT_TRUE(frame_.IsMaximized()) << "no rectangle: maximized";
}

TEST_F(FrameTest, ChildFramesTellOfTheMainFrameMoving)
{
    // Records the old and new top-left corner each time it hears that the main frame moved.
    struct MovingFrame : ChildFrame {
        std::vector<std::pair<Point, Point>> moves;
        void OnMainFrameMoved(Point oldTopLeft, Point newTopLeft) override
        {
            moves.emplace_back(oldTopLeft, newTopLeft);
        }
    };
    MovingFrame* child = nullptr;
    DocTemplate& palette = frame_.AddDocTemplate(std::make_unique<DocTemplate>(
        DocTemplateResources{5, nullptr, nullptr, "Palette", {}, {}}, [] { return std::make_unique<TestDocument>(); },
        [&] {
            auto made = std::make_unique<MovingFrame>();
            child = made.get();
            return made;
        },
        [] { return std::make_unique<TestView>(); }));
    frame_.ShowNormal();
    ASSERT_NE(palette.OpenNew(), nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(fa::MenuBarTitles(frame_), kMainTitles) << "a kind without a menu shows the frame's";
    const Rect before = frame_.WindowRect();
    // Only the differences between the corners are checked, so the test does not depend on where
    // the frame started.
    frame_.MoveTo(before.Offset(30, -20));
    App().ProcessPending();
    ASSERT_FALSE(child->moves.empty());
    const auto& [from, to] = child->moves.back();
    EXPECT_EQ(to.x - from.x, 30);
    EXPECT_EQ(to.y - from.y, -20);
}

// A dialog opens centred over the main window it belongs to, whether a view
// of that window is its parent or it has none, and inside the screen: moved
// in from an edge, or, larger than the screen, at the screen's top-left
// corner, so that its title bar shows.
TEST_F(FrameTest, DialogsOpenOverTheirMainWindowInsideTheScreen)
{
    frame_.ShowNormal();
    TestDocument* net = OpenNet();
    ASSERT_NE(net, nullptr);
    App().ProcessPending();
    TestView& view = ViewOf(*net);
    const Rect screen = VirtualScreenRect();
    ASSERT_GE(screen.Width(), 640);
    ASSERT_GE(screen.Height(), 480);
    constexpr std::array kControls = {ControlTemplate{ControlKind::PushButton, kIdOk, "OK", {10, 10, 80, 28}}};
    const DialogTemplate small{9101, "Small", 300, 200, kControls};
    // The large layout is 100 pixels wider and taller than the whole screen, so no place inside
    // the screen can hold it.
    const DialogTemplate large{9102, "Large", screen.Width() + 100, screen.Height() + 100, kControls};
    // Gives a rectangle placed relative to the screen's top-left corner, which need not be at (0,
    // 0).
    const auto at = [&](int x, int y, int width, int height) {
        return Rect::FromPointAndSize({screen.left + x, screen.top + y}, {width, height});
    };
    // Where the dialog's window (with its frame) is to lie.
    enum class Place { OverTheFrame, AtTheScreensBottomRight, AtTheScreensTopLeft };
    struct Case {
        const char* what;
        Rect frame;
        const DialogTemplate* layout;
        bool ofView;
        Place place;
    };
    const std::array cases = {
        Case{"of a view", at(40, 30, 440, 360), &small, true, Place::OverTheFrame},
        Case{"without a parent", at(40, 30, 440, 360), &small, false, Place::OverTheFrame},
        Case{"at the screen's corner", at(screen.Width() - 200, screen.Height() - 150, 400, 300), &small, true,
            Place::AtTheScreensBottomRight},
        Case{"larger than the screen", at(40, 30, 440, 360), &large, true, Place::AtTheScreensTopLeft},
    };
    for (const Case& c : cases) {
        frame_.MoveTo(c.frame);
        App().ProcessPending();
        // With no parent given, the dialog still has to centre over the main frame.
        Dialog dialog(*c.layout, c.ofView ? static_cast<Window*>(&view) : nullptr);
        ASSERT_TRUE(dialog.Create()) << c.what;
        App().ProcessPending();
        const Rect shown = control_automation::DialogScreenRect(dialog);
        // The shown rectangle includes the window's frame, so it is at least the template's size
        // and not exactly that size.
        EXPECT_GE(shown.Width(), c.layout->width) << c.what;
        EXPECT_GE(shown.Height(), c.layout->height) << c.what;
        switch (c.place) {
        case Place::OverTheFrame: EXPECT_EQ(shown.Centre(), c.frame.Centre()) << c.what; break;
        case Place::AtTheScreensBottomRight:
            EXPECT_EQ(shown.right, screen.right) << c.what;
            EXPECT_EQ(shown.bottom, screen.bottom) << c.what;
            break;
        case Place::AtTheScreensTopLeft:
            EXPECT_EQ(shown.left, screen.left) << c.what;
            EXPECT_EQ(shown.top, screen.top) << c.what;
            break;
        }
        // Each dialog is ended before the frame moves for the next case.
        dialog.EndDialog(kIdCancel);
    }
}

}  // namespace
}  // namespace mdi_frame_test
}  // namespace corvane
