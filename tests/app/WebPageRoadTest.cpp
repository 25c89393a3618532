// The web page road as a user takes it, through the whole program against
// the simulated logger running a net of three data tags: the web icon placed
// from the palette, its page designed from the icon's dialog, the page's
// controls bound to the net's data tags in their properties dialogs (however
// the designer was reached, also after a scan in the trending window), a
// page of another window taken from the page recent-file list named as the
// icon's page, and the page with its picture sent to the logger and read
// back by a fresh program exactly as it was saved. A picture of the main
// window is kept at each stage under the test output folder.
#include "TrendingPageTest.h"

#include "TestOutput.h"
#include "app/ShellMessages.h"
#include "icons/program/CGlobalDialog.h"
#include "icons/program/CGlobalSheet.h"
#include "icons/program/CGlobalSystemPage.h"
#include "icons/reporting/CWebIcon.h"
#include "loggersim/WebStoreRequests.h"
#include "netdoc/CGlobalIcon.h"
#include "netdoc/CNetFrm.h"
#include "netdoc/CNetView.h"
#include "netmodel/CIconBar.h"
#include "netmodel/PaletteCells.h"
#include "omcontrols/PropertiesDialogTemplates.h"
#include "pages/CCommsWindow.h"
#include "pages/CWebDialog.h"
#include "pages/CWebDoc.h"
#include "pages/CWebView.h"
#include "pages/WebPageSender.h"
#include "platform/Bitmap.h"
#include "platform/ComboBoxControl.h"
#include "platform/ControlAutomation.h"
#include "platform/KeyCodes.h"
#include "platform/Screen.h"
#include "platform/StatusBar.h"
#include "res/PageIds.h"
#include "res/ResourceIds.h"
#include "res/WebDialog.h"
#include "shell/LoggerFileNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace corvane::test {
namespace web_page_road_test {
namespace {

namespace fa = frame_automation;
namespace ca = control_automation;

constexpr int kSampleClockCell = 0;
constexpr int kMemoryCell = 1;
constexpr int kWebCell = 48;
// Object bar cells of the designer.
constexpr int kGaugeCell = 7;
constexpr int kReadoutCell = 19;
constexpr int kImageCell = 14;
constexpr std::string_view kMismatchCaption = "Probe Point Assignment Mismatch";

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// How a page text names the probe point a control is bound to (the
// control's settings are text of the page, escaped).
std::string BoundTo(std::uint16_t tag) { return "&lt;ProbePoint&gt;" + std::to_string(tag) + "&lt;"; }

FileDialogResult Chosen(const std::filesystem::path& path)
{
    FileDialogResult result;
    result.paths.push_back(path.string());
    return result;
}

class WebPageRoadTest : public TrendingPageTest {
protected:
    void SetUp() override { StartWithNet(false); }

    // The net the logger runs, opened from its file, with the logger connected.
    void OpenNetConnected()
    {
        const std::filesystem::path net = SaveNetFile("plant.nt3");
        // Kept beside the pictures, so the road can be tried by hand on the same net.
        std::filesystem::create_directories(OutputFolder() / "web-page-road");
        std::filesystem::copy_file(
            net, OutputFolder() / "web-page-road" / "plant.nt3", std::filesystem::copy_options::overwrite_existing);
        ASSERT_NE(Shell().OpenDocumentFile(net), nullptr);
        ConnectThroughTheDialog("Plant network");
        ASSERT_TRUE(Shell().Connection().IsConnected());
        ShowWindow(WindowKind::ProgramDevelopment);
    }

    MdiFrame& Frame() { return *Shell().MainFrame(); }
    CNetDoc& Net() { return *dynamic_cast<CNetDoc*>(Shell().NetDocument()); }
    CNetView& NetView() { return *dynamic_cast<CNetView*>(Net().FirstView()); }
    CIconBar& Palette() { return *dynamic_cast<CNetFrm&>(*NetView().ParentFrame()).IconBar(); }
    CWebDoc& Web() { return *dynamic_cast<CWebDoc*>(Shell().WebDocument()); }
    CWebView& WebView() { return *dynamic_cast<CWebView*>(Web().FirstView()); }
    CWebIcon* WebIcon()
    {
        for (CCorvaneIcon* icon : Net().Icons())
            if (auto* web = dynamic_cast<CWebIcon*>(icon))
                return web;
        return nullptr;
    }
    std::string StatusText()
    {
        StatusBar* bar = Frame().GetStatusBar();
        return bar->PaneText(bar->IndexOf(kPaneStatus));
    }
    std::filesystem::path NetCache() { return GetNetCacheFolder(Shell().FolderOptions()->GetTempFolder()); }
    bool MismatchShown()
    {
        return std::ranges::any_of(
            Prompts().messageBoxes, [](const MessageBoxRequest& box) { return box.caption == kMismatchCaption; });
    }

    void Stage(std::string_view name)
    {
        App().ProcessPending();
        const std::filesystem::path folder = KeptOutputFolder() / "web-page-road";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(Frame().SaveImage(folder / (std::string(name) + ".png"))) << name;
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

    // Drags the web page cell from the net palette onto the net view.
    void PlaceWebIcon(Point inView)
    {
        PlaceFromPalette(kWebCell, inView);
        ASSERT_NE(WebIcon(), nullptr);
    }
    // Drags a cell of the net palette onto the net view.
    void PlaceFromPalette(int cell, Point inView)
    {
        ShowWindow(WindowKind::ProgramDevelopment);
        ASSERT_TRUE(Palette().IsCellEnabled(cell));
        if (Palette().State().IsCollapsed())
            Palette().TogglePalette();
        App().ProcessPending();
        const Point over = Palette().ScreenToClient(NetView().ClientToScreen(inView));
        ASSERT_TRUE(fa::SendMouse(
            Palette(), fa::MouseAction::Press, MouseButton::Left, kIconPaletteLayout.CellRect(cell).Centre()));
        fa::SendMouse(Palette(), fa::MouseAction::Move, MouseButton::Left, over);
        fa::SendMouse(Palette(), fa::MouseAction::Release, MouseButton::Left, over);
        App().ProcessPending();
    }

    // Double-clicks the web icon in the net; act works in its dialog.
    void InIconDialog(const std::function<void(Dialog&)>& act)
    {
        ShowWindow(WindowKind::ProgramDevelopment);
        ASSERT_NE(WebIcon(), nullptr);
        const Point centre = NetView().LogicalToClient(WebIcon()->Position().Centre());
        App().WaitMilliseconds(600);  // apart from the click before
        WithDialog(
            [&] {
                fa::SendMouse(NetView(), fa::MouseAction::Press, MouseButton::Left, centre);
                fa::SendMouse(NetView(), fa::MouseAction::Release, MouseButton::Left, centre);
                fa::SendMouse(NetView(), fa::MouseAction::DoubleClick, MouseButton::Left, centre);
                fa::SendMouse(NetView(), fa::MouseAction::Release, MouseButton::Left, centre);
                App().ProcessPending();
            },
            [&](Dialog& dialog) {
                EXPECT_NE(dynamic_cast<CWebDialog*>(&dialog), nullptr);
                act(dialog);
            });
    }
    void Design()
    {
        InIconDialog([](Dialog& dialog) { dialog.GetControlAs<ButtonControl>(res::kIdcWebDesign)->Click(); });
        App().ProcessPending();
        ASSERT_EQ(Frame().ActiveDocument(), &Web());
    }

    // Rests the pointer on the designer's object bar until it opens, then
    // drags a cell onto the page.
    void DragToPage(int cell, Point inView)
    {
        CWebObjBar& bar = *dynamic_cast<CControlHandlingFrm*>(WebView().ParentFrame())->ObjectBar();
        if (bar.State().IsCollapsed()) {
            ASSERT_TRUE(fa::MovePointer(bar.ClientToScreen({20, 20})));
            fa::SendMouse(bar, fa::MouseAction::Move, MouseButton::None, {20, 20});
            ASSERT_TRUE(RunUntil([&] { return !bar.State().IsCollapsed(); })) << "the bar stayed closed";
        }
        const Point centre = CWebObjBar::kLayout.CellRect(cell).Centre();
        const Point target = bar.ScreenToClient(WebView().ClientToScreen(inView));
        ASSERT_EQ(WindowFromScreenPoint(WebView().ClientToScreen(inView)), WebView().Handle()) << "the bar covers it";
        ASSERT_TRUE(fa::SendMouse(bar, fa::MouseAction::Press, MouseButton::Left, centre));
        fa::SendMouse(bar, fa::MouseAction::Move, MouseButton::Left, target);
        fa::SendMouse(bar, fa::MouseAction::Release, MouseButton::Left, target);
        App().ProcessPending();
    }
    Point PageControlCentre(int index)
    {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        EXPECT_EQ(Handler().GetWindowControlLocationAndSize(WebView().Handle(), index, x, y, width, height), 0);
        return {x + width / 2, y + height / 2};
    }
    // Selects the page's control at index and opens its properties from
    // the menu; act works in the dialog.
    void InProperties(int index, const std::function<void(Dialog&)>& act)
    {
        const Point at = PageControlCentre(index);
        App().WaitMilliseconds(600);  // apart from the click before
        fa::SendMouse(WebView(), fa::MouseAction::Press, MouseButton::Left, at);
        fa::SendMouse(WebView(), fa::MouseAction::Release, MouseButton::Left, at);
        App().ProcessPending();
        WithDialog([&] { EXPECT_TRUE(fa::ChooseMenuItem(Frame(), CControlHandlingView::kPropertiesCommand)); }, act);
    }
    // The probe points the control's properties offer, and the one chosen.
    std::vector<std::string> ProbeChoices(int index, int* chosen = nullptr)
    {
        std::vector<std::string> texts;
        InProperties(index, [&](Dialog& dialog) {
            auto* combo = dialog.GetControlAs<ComboBoxControl>(omc::properties_id::kProbe);
            ASSERT_NE(combo, nullptr);
            for (int i = 0; i < combo->GetCount(); ++i)
                texts.push_back(combo->GetLBText(i));
            if (chosen != nullptr)
                *chosen = combo->GetCurSel();
        });
        return texts;
    }
    void Bind(int index, int row)
    {
        InProperties(index, [&](Dialog& dialog) {
            auto* combo = dialog.GetControlAs<ComboBoxControl>(omc::properties_id::kProbe);
            ASSERT_NE(combo, nullptr);
            ASSERT_GT(combo->GetCount(), row) << "no probe point to bind";
            EXPECT_TRUE(combo->SetCurSel(row));
            dialog.GetControlAs<ButtonControl>(kIdOk)->Click();
        });
    }
    // Chooses the picture of the page's image control at index in its properties.
    void ChoosePicture(int index, const std::filesystem::path& picture)
    {
        InProperties(index, [&](Dialog& dialog) {
            Prompts().fileDialogAnswers.push_back(Chosen(picture));
            dialog.GetControlAs<ButtonControl>(omc::properties_id::kBrowse)->Click();
            App().ProcessPending();
            EXPECT_EQ(dialog.GetControl(omc::properties_id::kFile)->GetText(), picture.string());
            dialog.GetControlAs<ButtonControl>(kIdOk)->Click();
        });
    }
    // Sends the web pages from the designer's menu; the box that ends it.
    std::string SendFromTheDesigner()
    {
        ShowWindow(WindowKind::WebDesign);
        Prompts().messageBoxes.clear();
        EXPECT_TRUE(fa::ChooseMenuItem(Frame(), WebPageSender::kSendCommand));
        EXPECT_TRUE(RunUntil([&] { return !Prompts().messageBoxes.empty(); }));
        App().ProcessPending();
        return Prompts().messageBoxes.empty() ? std::string() : Prompts().messageBoxes.back().text;
    }
    // What the logger's web store serves under the path; empty when none.
    std::vector<std::uint8_t> Served(const std::string& path)
    {
        const std::vector<std::uint8_t> store = LoadWebStore(Scratch() / "logger");
        const auto file = FindWebStoreFile(store, path);
        return file ? std::vector<std::uint8_t>(file->begin(), file->end()) : std::vector<std::uint8_t>{};
    }
    int PageControls()
    {
        int count = 0;
        EXPECT_EQ(Handler().GetNumberOfWindowControls(WebView().Handle(), count), 0);
        return count;
    }
    // The user takes the connected logger's version into the program icon
    // (the net file carries none, and the upload would refuse it as made
    // for another logger family) and places a clock and memory.
    void MakeNetForTheLogger()
    {
        // The file's icons lie on one another, so the program icon's dialog
        // opens as a double-click does.
        WithDialog([&] { Net().ProgramIcon()->OpenProperties(); }, [&](Dialog& dialog) {
            auto* global = dynamic_cast<CGlobalDialog*>(&dialog);
            ASSERT_NE(global, nullptr);
            auto& system = global->Sheet().SystemPage();
            Prompts().messageBoxAnswers.push_back(kIdOk);
            system.GetControlAs<ButtonControl>(res::kIdcGlobalUpdateVersions)->Click();
            dialog.GetControlAs<ButtonControl>(kIdOk)->Click();
        });
        ASSERT_TRUE(Net().IsProgramNetForLogger());
        PlaceFromPalette(kSampleClockCell, {120, 360});
        PlaceFromPalette(kMemoryCell, {260, 360});
    }
    // Another user: a fresh program with empty per-user folders (so an
    // empty net cache), connected to the same logger.
    void StartAsAnotherUser()
    {
        Stop();
        for (const char* folder : {"home", "work"})
            std::filesystem::remove_all(Scratch() / folder);
        for (const auto& entry : std::filesystem::directory_iterator(Scratch() / "run"))
            std::filesystem::remove_all(entry.path());
        std::filesystem::remove(Scratch() / "settings.ini");
        std::filesystem::create_directories(Scratch() / "work");
        SaveConnections();
        StartProgram({}, [](ShellNeighbours& neighbours) {
            neighbours.valueCache = [] { return std::make_unique<DataCacheValueCache>(); };
            neighbours.displayControls
                = [] { return std::make_unique<ControlHandlerBinding>(CORVANE_OMCONTROLS_LIBRARY); };
        });
        ConnectThroughTheDialog("Plant network");
        ASSERT_TRUE(Shell().Connection().IsConnected());
    }
    bool DownloadsIdle()
    {
        const CCommsWindow* comms = WebView().CommsWindow();
        return comms != nullptr && !comms->DownloadActive() && comms->CurrentDownload().empty()
            && comms->QueuedDownloads().empty();
    }

    // The net's three data tags, after the choice of none.
    static void ExpectTheNetsTags(const std::vector<std::string>& choices)
    {
        ASSERT_EQ(choices.size(), 4u) << testing::PrintToString(choices);
        for (const char* tag : {"Level", "Count", "Pump"})
            EXPECT_TRUE(std::ranges::any_of(
                choices, [&](const std::string& text) { return text.find(tag) != std::string::npos; }))
                << tag << " in " << testing::PrintToString(choices);
    }
};

TEST_F(WebPageRoadTest, TheDesignersControlsOfferTheNetsDataTagsHoweverTheDesignerIsReached)
{
    OpenNetConnected();
    PlaceWebIcon({520, 260});
    const std::string iconName = WebIcon()->Name();
    Design();
    DragToPage(kGaugeCell, {340, 40});
    ExpectTheNetsTags(ProbeChoices(0));
    Bind(0, 1);
    // Saved: the icon takes the page.
    const std::filesystem::path page = Scratch() / "home" / "garden.xml";
    std::filesystem::create_directories(page.parent_path());
    Prompts().fileDialogAnswers.push_back(Chosen(page));
    ASSERT_TRUE(fa::ChooseMenuItem(Frame(), CWebView::kSaveAsCommand));
    App().ProcessPending();
    ASSERT_NE(WebIcon()->GetPageText().find(BoundTo(kTrendingLevelId)), std::string::npos) << WebIcon()->GetPageText();
    Stage("binding-01-gauge-bound");

    // Scans in the trending window, of the net and of the logger.
    ShowWindow(WindowKind::Trending);
    ASSERT_TRUE(Track().HandleCommand(CTrackView::kScanNetMenuCommand));
    App().ProcessPending();
    ASSERT_TRUE(Track().HandleCommand(CTrackView::kScanLoggerMenuCommand));
    ASSERT_TRUE(RunUntil([&] { return Handler().GetProbePointCount() == 3; }));
    // A trending page saved by the user goes to the shared page list.
    const std::filesystem::path trend = Scratch() / "home" / "trend.xml";
    Prompts().fileDialogAnswers.push_back(Chosen(trend));
    ASSERT_TRUE(Track().HandleCommand(CTrackView::kSaveAsCommand));
    App().ProcessPending();
    ASSERT_TRUE(std::filesystem::exists(trend));

    // Back through the View menu, and through Design again: the tags are
    // offered either way, and the gauge keeps its point.
    ShowWindow(WindowKind::ProgramDevelopment);
    ASSERT_TRUE(fa::ChooseMenuItem(Frame(), kCmdWebPageDesign));
    App().ProcessPending();
    ASSERT_EQ(Frame().ActiveDocument(), &Web());
    int chosen = -1;
    ExpectTheNetsTags(ProbeChoices(0, &chosen));
    EXPECT_EQ(chosen, 1);
    Design();
    ExpectTheNetsTags(ProbeChoices(0, &chosen));
    EXPECT_EQ(chosen, 1);
    Stage("binding-02-design-again");

    // Back in the net, the icon's OK finds every control bound.
    ASSERT_TRUE(Frame().RouteCommand(CWebView::kExitCommand));
    App().ProcessPending();
    Prompts().messageBoxes.clear();
    InIconDialog([](Dialog& dialog) { dialog.GetControlAs<ButtonControl>(kIdOk)->Click(); });
    EXPECT_FALSE(MismatchShown()) << Prompts().messageBoxes.front().text;

    // The trending page chosen from the page list in the designer becomes
    // the icon's page, and the status bar and the icon's dialog say so.
    ASSERT_TRUE(fa::ChooseMenuItem(Frame(), kCmdWebPageDesign));
    App().ProcessPending();
    ASSERT_EQ(fa::LookAtMenuItem(Frame(), kCmdRecentFirst).prompt, "1 " + trend.string());
    Prompts().messageBoxAnswers.push_back(kIdNo);
    ASSERT_TRUE(fa::ChooseMenuItem(Frame(), kCmdRecentFirst));
    App().ProcessPending();
    // The icon's and the page's names come first and show whole in the
    // pane at the window's default size; the folder follows.
    const std::string lead = iconName + " now uses the page trend.xml";
    EXPECT_EQ(StatusText(), lead + " in " + trend.parent_path().string());
    StatusBar* bar = Frame().GetStatusBar();
    const std::string note = StatusText();
    const std::size_t nameEnd = note.find("trend.xml");
    ASSERT_NE(nameEnd, std::string::npos) << note;
    EXPECT_TRUE(bar->PaneShowsWhole(bar->IndexOf(kPaneStatus), note.substr(0, nameEnd + 9))) << note;
    Stage("binding-03-trending-page-taken");
    InIconDialog(
        [&](Dialog& dialog) { EXPECT_EQ(dialog.GetControl(res::kIdcWebPageFile)->GetText(), trend.string()); });
}

TEST_F(WebPageRoadTest, APageMadeByHandReachesTheLoggerAndComesBackAsSavedWithItsBindingsAndPicture)
{
    OpenNetConnected();
    ASSERT_NO_FATAL_FAILURE(MakeNetForTheLogger());
    Stage("road-01-net-open");
    PlaceWebIcon({520, 260});
    const std::string iconName = WebIcon()->Name();
    Stage("road-02-web-icon-placed");
    Design();
    Stage("road-03-designer");

    // Two controls bound to two of the net's tags, and an image control
    // whose picture is chosen in its properties.
    DragToPage(kGaugeCell, {340, 40});
    DragToPage(kReadoutCell, {600, 40});
    DragToPage(kImageCell, {340, 320});
    Bind(0, 1);
    Bind(1, 2);
    const std::filesystem::path pictures = Scratch() / "home" / "pictures";
    std::filesystem::create_directories(pictures);
    Bitmap logo(24, 24);
    logo.Fill({0x20, 0x60, 0xC0});
    ASSERT_TRUE(logo.SavePng((pictures / "logo.png").string()));
    InProperties(2, [&](Dialog& dialog) {
        Prompts().fileDialogAnswers.push_back(Chosen(pictures / "logo.png"));
        dialog.GetControlAs<ButtonControl>(omc::properties_id::kBrowse)->Click();
        App().ProcessPending();
        EXPECT_EQ(dialog.GetControl(omc::properties_id::kFile)->GetText(), (pictures / "logo.png").string());
        EXPECT_TRUE(dialog.SaveImage((KeptOutputFolder() / "web-page-road" / "road-04-picture-chosen.png").string()));
        dialog.GetControlAs<ButtonControl>(kIdOk)->Click();
    });
    Stage("road-05-page-designed");

    // Saved under the user's name; the net and then the page go to the logger.
    const std::filesystem::path page = Scratch() / "home" / "pages" / "garden.xml";
    std::filesystem::create_directories(page.parent_path());
    Prompts().fileDialogAnswers.push_back(Chosen(page));
    ASSERT_TRUE(fa::ChooseMenuItem(Frame(), CWebView::kSaveAsCommand));
    App().ProcessPending();
    ASSERT_TRUE(std::filesystem::exists(page));
    const std::vector<std::uint8_t> savedPage = FileBytes(page);
    const std::vector<std::uint8_t> savedPicture = FileBytes(pictures / "logo.png");
    const std::string savedText(savedPage.begin(), savedPage.end());
    for (const std::uint16_t tag : {kTrendingLevelId, kTrendingCountId})
        EXPECT_NE(savedText.find(BoundTo(tag)), std::string::npos) << tag << savedText;
    Stage("road-06-saved");
    const std::vector<std::string> findings = UploadNet();
    ASSERT_TRUE(findings.empty()) << testing::PrintToString(findings);
    ShowWindow(WindowKind::WebDesign);
    Prompts().messageBoxes.clear();
    ASSERT_TRUE(fa::ChooseMenuItem(Frame(), WebPageSender::kSendCommand));
    ASSERT_TRUE(RunUntil([&] { return !Prompts().messageBoxes.empty(); }));
    EXPECT_EQ(Prompts().messageBoxes.back().text, WebPageSender::kSentText);
    Stage("road-07-sent");

    // A fresh program with empty per-user folders reads the net back.
    ASSERT_NO_FATAL_FAILURE(StartAsAnotherUser());
    ReadNetBack();
    ASSERT_NE(WebIcon(), nullptr);
    EXPECT_EQ(WebIcon()->Name(), iconName);
    const auto fetched = [&] {
        const CCommsWindow* comms = WebView().CommsWindow();
        return std::filesystem::exists(NetCache() / "logo.png") && comms != nullptr && !comms->DownloadActive()
            && comms->CurrentDownload().empty() && comms->QueuedDownloads().empty();
    };
    ASSERT_TRUE(RunUntil(fetched));
    App().ProcessPending();
    EXPECT_EQ(FileBytes(NetCache() / (iconName + ".xml")), savedPage) << "the page text with its bindings";
    EXPECT_EQ(FileBytes(NetCache() / "logo.png"), savedPicture);
    Stage("road-08-read-back");

    // The read-back page's controls are bound to tags of the net: OK finds no mismatch.
    Prompts().messageBoxes.clear();
    InIconDialog([](Dialog& dialog) {
        EXPECT_TRUE(dialog.SaveImage((KeptOutputFolder() / "web-page-road" / "road-09-icon-dialog.png").string()));
        dialog.GetControlAs<ButtonControl>(kIdOk)->Click();
    });
    EXPECT_FALSE(MismatchShown()) << Prompts().messageBoxes.front().text;
    Stage("road-10-icon-ok");
}

// A page with two image controls and a background (Page > Background...),
// saved and sent from the designer, then left: the net keeps no background
// name in its web icon. Another user reading the net back gets the page's
// background with its pictures, without a notice, sees it in the designer,
// and saves and sends the page with the background the logger had, byte
// for byte.
TEST_F(WebPageRoadTest, APagesBackgroundIsReadBackWithItAndSentAgainUnchanged)
{
    OpenNetConnected();
    ASSERT_NO_FATAL_FAILURE(MakeNetForTheLogger());
    PlaceWebIcon({520, 260});
    const std::string iconName = WebIcon()->Name();
    Design();
    const std::filesystem::path pictures = Scratch() / "home" / "pictures";
    std::filesystem::create_directories(pictures);
    constexpr RgbColour kSky{0x90, 0xC8, 0xF0};
    Bitmap background(96, 64);
    background.Fill(kSky);
    ASSERT_TRUE(background.SavePng((pictures / "bg.png").string()));
    for (const auto& [name, colour] :
        {std::pair{"logo.png", RgbColour{0x20, 0x60, 0xC0}}, std::pair{"pump.png", RgbColour{0xC0, 0x60, 0x20}}}) {
        Bitmap picture(24, 24);
        picture.Fill(colour);
        ASSERT_TRUE(picture.SavePng((pictures / name).string()));
    }
    DragToPage(kImageCell, {340, 80});
    DragToPage(kImageCell, {340, 320});
    ChoosePicture(0, pictures / "logo.png");
    ChoosePicture(1, pictures / "pump.png");
    WithDialog([&] { EXPECT_TRUE(fa::ChooseMenuItem(Frame(), CControlHandlingView::kBackgroundCommand)); },
        [&](Dialog& dialog) {
            // A page without a background opens the dialog with it off.
            dialog.GetControlAs<ButtonControl>(res::kIdcBackgroundEnabled)->Click();
            Prompts().fileDialogAnswers.push_back(Chosen(pictures / "bg.png"));
            dialog.GetControlAs<ButtonControl>(res::kIdcBackgroundBrowse)->Click();
            App().ProcessPending();
            EXPECT_EQ(dialog.GetControl(res::kIdcBackgroundPath)->GetText(), (pictures / "bg.png").string());
            dialog.GetControlAs<ButtonControl>(kIdOk)->Click();
        });
    const std::filesystem::path page = Scratch() / "home" / "pages" / "garden.xml";
    std::filesystem::create_directories(page.parent_path());
    Prompts().fileDialogAnswers.push_back(Chosen(page));
    ASSERT_TRUE(fa::ChooseMenuItem(Frame(), CWebView::kSaveAsCommand));
    App().ProcessPending();
    Stage("background-01-saved");
    const std::vector<std::string> findings = UploadNet();
    ASSERT_TRUE(findings.empty()) << testing::PrintToString(findings);
    ASSERT_EQ(SendFromTheDesigner(), WebPageSender::kSentText);
    const std::vector<std::uint8_t> sentPage = Served("/custom/" + iconName + ".xml");
    const std::string sentText(sentPage.begin(), sentPage.end());
    ASSERT_NE(sentText.find("bg.png"), std::string::npos) << sentText;
    const std::vector<std::uint8_t> sentBackground = Served("/custom/bg.png");
    ASSERT_EQ(sentBackground, FileBytes(pictures / "bg.png"));
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> sentPictures;
    for (const char* name : {"logo.png", "pump.png"}) {
        sentPictures.emplace_back(name, Served("/custom/" + std::string(name)));
        ASSERT_EQ(sentPictures.back().second, FileBytes(pictures / name)) << name;
    }
    ASSERT_TRUE(fa::ChooseMenuItem(Frame(), CWebView::kExitCommand));
    App().ProcessPending();

    // Another user reads the net back: the page, both pictures and the
    // background come, and nothing is missing.
    ASSERT_NO_FATAL_FAILURE(StartAsAnotherUser());
    Prompts().messageBoxes.clear();
    ReadNetBack();
    ASSERT_NE(WebIcon(), nullptr);
    const auto fetched = [&] {
        for (const char* name : {"logo.png", "pump.png", "bg.png"})
            if (!std::filesystem::exists(NetCache() / name))
                return false;
        return DownloadsIdle();
    };
    ASSERT_TRUE(RunUntil(fetched));
    App().ProcessPending();
    EXPECT_EQ(FileBytes(NetCache() / "bg.png"), sentBackground);
    EXPECT_TRUE(Prompts().messageBoxes.empty()) << Prompts().messageBoxes.front().text;

    // Design shows the page on its background; the page is saved where the
    // user chooses, with every picture beside it, and sent again.
    Design();
    Stage("background-02-read-back");
    EXPECT_EQ(std::filesystem::path(Web().GetBackgroundImagePath()), NetCache() / "bg.png");
    EXPECT_EQ(WebView().RenderToBitmap().PixelAt(5, 5), kSky) << "the background";
    const std::filesystem::path again = Scratch() / "home" / "mine" / "garden.xml";
    std::filesystem::create_directories(again.parent_path());
    Prompts().messageBoxes.clear();
    Prompts().fileDialogAnswers.push_back(Chosen(again));
    ASSERT_TRUE(fa::PressKey(Frame(), 'S', key_modifier::kCtrl));
    App().ProcessPending();
    EXPECT_TRUE(Prompts().messageBoxes.empty()) << Prompts().messageBoxes.front().text;
    ASSERT_TRUE(std::filesystem::exists(again));
    EXPECT_EQ(FileBytes(again.parent_path() / "bg.png"), sentBackground);
    EXPECT_EQ(SendFromTheDesigner(), WebPageSender::kSentText);
    Stage("background-03-sent-again");
    EXPECT_EQ(Served("/custom/bg.png"), sentBackground);
    const std::vector<std::uint8_t> resent = Served("/custom/" + iconName + ".xml");
    EXPECT_NE(std::string(resent.begin(), resent.end()).find("bg.png"), std::string::npos);
    for (const auto& [name, bytes] : sentPictures)
        EXPECT_EQ(Served("/custom/" + name), bytes) << name;
}

// Pictures whose names hold a colon, as a Linux file name may, are copied
// beside the page and sent to the logger each under its whole name:
// A:B.png and B:B.png are two pictures.
TEST_F(WebPageRoadTest, PicturesNamedWithAColonAreCopiedAndSentUnderTheirWholeNames)
{
    OpenNetConnected();
    PlaceWebIcon({520, 260});
    Design();
    const std::filesystem::path pages = Scratch() / "home" / "pages";
    const std::filesystem::path pictures = Scratch() / "home" / "pictures";
    std::filesystem::create_directories(pages);
    std::filesystem::create_directories(pictures);
    for (const auto& [name, colour] :
        {std::pair{"A:B.png", RgbColour{0x20, 0x60, 0xC0}}, std::pair{"B:B.png", RgbColour{0xC0, 0x60, 0x20}}}) {
        Bitmap picture(24, 24);
        picture.Fill(colour);
        ASSERT_TRUE(picture.SavePng((pictures / name).string()));
    }
    DragToPage(kImageCell, {340, 40});
    DragToPage(kImageCell, {340, 320});
    ChoosePicture(0, pictures / "A:B.png");
    ChoosePicture(1, pictures / "B:B.png");
    Prompts().fileDialogAnswers.push_back(Chosen(pages / "garden.xml"));
    ASSERT_TRUE(fa::ChooseMenuItem(Frame(), CWebView::kSaveAsCommand));
    App().ProcessPending();
    for (const char* name : {"A:B.png", "B:B.png"})
        EXPECT_EQ(FileBytes(pages / name), FileBytes(pictures / name)) << name;

    EXPECT_EQ(SendFromTheDesigner(), WebPageSender::kSentText);
    for (const char* name : {"A:B.png", "B:B.png"})
        EXPECT_EQ(Served("/custom/" + std::string(name)), FileBytes(pictures / name)) << name;
    EXPECT_TRUE(Served("/custom/B.png").empty());
}

// Pictures named with 60 and with 45 characters: saving the page tells of
// each cut and copies each beside the page under the 44 characters the
// logger's web store keeps, the page names those copies, and Send Web
// Pages sends the page with both pictures.
TEST_F(WebPageRoadTest, LongPictureNamesAreCutAtSavingAndThePageIsSentWithThem)
{
    OpenNetConnected();
    PlaceWebIcon({520, 260});
    const std::string iconName = WebIcon()->Name();
    Design();
    const std::filesystem::path pages = Scratch() / "home" / "pages";
    const std::filesystem::path pictures = Scratch() / "home" / "pictures";
    std::filesystem::create_directories(pages);
    std::filesystem::create_directories(pictures);
    const std::string sixty = "pump-station-north-side-seen-from-the-east-gate-at-dawn1.png";
    const std::string fortyFive = "tank-farm-overview-seen-from-the-tower-02.png";
    ASSERT_EQ(sixty.size(), 60u);
    ASSERT_EQ(fortyFive.size(), 45u);
    const std::filesystem::path first = pages / sixty;
    const std::filesystem::path second = pictures / fortyFive;
    for (const auto& [path, colour] : {std::pair{first, RgbColour{0x20, 0x60, 0xC0}}, {second, {0xC0, 0x60, 0x20}}}) {
        Bitmap picture(24, 24);
        picture.Fill(colour);
        ASSERT_TRUE(picture.SavePng(path.string()));
    }
    // The page is saved and opened again first, so a picture chosen then
    // is shown from the page's folder (the second from its copy there).
    DragToPage(kImageCell, {340, 40});
    DragToPage(kImageCell, {340, 320});
    const std::filesystem::path page = pages / "garden.xml";
    Prompts().fileDialogAnswers.push_back(Chosen(page));
    ASSERT_TRUE(fa::ChooseMenuItem(Frame(), CWebView::kSaveAsCommand));
    App().ProcessPending();
    Prompts().fileDialogAnswers.push_back(Chosen(page));
    ASSERT_TRUE(fa::ChooseMenuItem(Frame(), CWebView::kOpenCommand));
    App().ProcessPending();
    ASSERT_EQ(PageControls(), 2);
    ChoosePicture(0, first);
    ChoosePicture(1, second);
    Prompts().messageBoxes.clear();
    ASSERT_TRUE(fa::ChooseMenuItem(Frame(), CWebView::kSaveCommand));
    App().ProcessPending();
    Stage("long-names-01-saved");
    ASSERT_TRUE(std::filesystem::exists(page));
    const std::string kept[] = {sixty.substr(0, 40) + ".png", fortyFive.substr(0, 40) + ".png"};
    std::vector<std::string> told;
    for (const MessageBoxRequest& box : Prompts().messageBoxes)
        told.push_back(box.text);
    EXPECT_EQ(told,
        (std::vector<std::string>{
            FormatFileNameCutNotice(sixty.substr(0, 56), 44), FormatFileNameCutNotice(fortyFive.substr(0, 41), 44)}));
    const std::vector<std::uint8_t> savedPage = FileBytes(page);
    const std::string savedText(savedPage.begin(), savedPage.end());
    EXPECT_EQ(savedText.find(sixty), std::string::npos) << "the page names the copy";
    for (const std::string& name : kept) {
        EXPECT_NE(savedText.find(name), std::string::npos) << name;
        EXPECT_TRUE(std::filesystem::exists(pages / name)) << name;
    }

    EXPECT_EQ(SendFromTheDesigner(), WebPageSender::kSentText);
    Stage("long-names-02-sent");
    EXPECT_EQ(Served("/custom/" + iconName + ".xml"), savedPage);
    EXPECT_EQ(Served("/custom/" + kept[0]), FileBytes(first));
    EXPECT_EQ(Served("/custom/" + kept[1]), FileBytes(second));
}

// A picture whose path is 300 bytes long (a deep folder of the user's) is
// chosen for an image control: the control shows it, saving copies it
// beside the page, which names the copy, and Send Web Pages sends it.
TEST_F(WebPageRoadTest, APictureOfA300BytePathIsShownSavedAndSent)
{
    OpenNetConnected();
    PlaceWebIcon({520, 260});
    Design();
    const std::filesystem::path pictures = Scratch() / "home" / "pictures";
    const std::size_t fixed = pictures.native().size() + sizeof "/" + sizeof "/valve.png" - 2;
    ASSERT_LT(fixed, 300u);
    const std::filesystem::path picture = pictures / std::string(300 - fixed, 'd') / "valve.png";
    ASSERT_EQ(picture.native().size(), 300u);
    std::filesystem::create_directories(picture.parent_path());
    Bitmap valve(24, 24);
    valve.Fill({0x30, 0xA0, 0x40});
    ASSERT_TRUE(valve.SavePng(picture.string()));
    const std::vector<std::uint8_t> bytes = FileBytes(picture);

    DragToPage(kImageCell, {340, 40});
    ChoosePicture(0, picture);
    std::string location;
    ASSERT_EQ(Handler().GetOriginalFileLocation(WebView().Handle(), 0, location), 0);
    EXPECT_EQ(location, picture.string());
    std::string shown;
    ASSERT_EQ(Handler().GetFilename(WebView().Handle(), 0, shown), 0);
    EXPECT_EQ(FileBytes(shown), bytes) << shown;

    const std::filesystem::path page = Scratch() / "home" / "pages" / "valves.xml";
    std::filesystem::create_directories(page.parent_path());
    Prompts().messageBoxes.clear();
    Prompts().fileDialogAnswers.push_back(Chosen(page));
    ASSERT_TRUE(fa::ChooseMenuItem(Frame(), CWebView::kSaveAsCommand));
    App().ProcessPending();
    EXPECT_TRUE(Prompts().messageBoxes.empty()) << Prompts().messageBoxes.front().text;
    const std::filesystem::path copy = page.parent_path() / "valve.png";
    EXPECT_EQ(FileBytes(copy), bytes);
    ASSERT_EQ(Handler().GetFilename(WebView().Handle(), 0, shown), 0);
    EXPECT_EQ(shown, copy.string());
    const std::vector<std::uint8_t> savedPage = FileBytes(page);
    EXPECT_NE(std::string(savedPage.begin(), savedPage.end()).find("valve.png"), std::string::npos);

    EXPECT_EQ(SendFromTheDesigner(), WebPageSender::kSentText);
    EXPECT_EQ(Served("/custom/valve.png"), bytes);
}

// "No" at leaving the designer drops the changes: Design shows the page as
// saved again, and Send Web Pages sends what the page file holds.
TEST_F(WebPageRoadTest, NoAtLeavingTheDesignerDropsTheChangesForDesignAndSend)
{
    OpenNetConnected();
    PlaceWebIcon({520, 260});
    const std::string iconName = WebIcon()->Name();
    Design();
    DragToPage(kGaugeCell, {340, 40});
    int gaugeKind = -1;
    ASSERT_EQ(Handler().GetWindowControlType(WebView().Handle(), 0, gaugeKind), 0);
    const std::filesystem::path page = Scratch() / "home" / "garden.xml";
    std::filesystem::create_directories(page.parent_path());
    Prompts().fileDialogAnswers.push_back(Chosen(page));
    ASSERT_TRUE(fa::ChooseMenuItem(Frame(), CWebView::kSaveAsCommand));
    App().ProcessPending();
    const std::vector<std::uint8_t> savedPage = FileBytes(page);
    ASSERT_FALSE(savedPage.empty());

    // Changed: a readout added, the gauge deleted; then left, answering No.
    DragToPage(kReadoutCell, {600, 40});
    const Point gauge = PageControlCentre(0);
    App().WaitMilliseconds(600);
    fa::SendMouse(WebView(), fa::MouseAction::Press, MouseButton::Left, gauge);
    fa::SendMouse(WebView(), fa::MouseAction::Release, MouseButton::Left, gauge);
    App().ProcessPending();
    ASSERT_TRUE(fa::ChooseMenuItem(Frame(), CControlHandlingView::kDeleteCommand));
    App().ProcessPending();
    ASSERT_EQ(PageControls(), 1);
    Stage("declined-01-changed");
    Prompts().messageBoxes.clear();
    Prompts().messageBoxAnswers.push_back(kIdNo);
    ASSERT_TRUE(fa::ChooseMenuItem(Frame(), CWebView::kExitCommand));
    App().ProcessPending();
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "Save changes to garden?");
    EXPECT_EQ(Frame().ActiveDocument(), Shell().NetDocument());
    EXPECT_EQ(FileBytes(page), savedPage);

    // Design shows the saved page: the gauge alone, nothing to save.
    Design();
    Stage("declined-02-design-again");
    ASSERT_EQ(PageControls(), 1);
    int kind = -1;
    ASSERT_EQ(Handler().GetWindowControlType(WebView().Handle(), 0, kind), 0);
    EXPECT_EQ(kind, gaugeKind);
    EXPECT_FALSE(Web().IsModified());
    EXPECT_FALSE(WebIcon()->IsModified());

    EXPECT_EQ(SendFromTheDesigner(), WebPageSender::kSentText);
    EXPECT_EQ(Served("/custom/" + iconName + ".xml"), savedPage);
}

}  // namespace
}  // namespace web_page_road_test
}  // namespace corvane::test
