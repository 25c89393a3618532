// Where the web page designer's page comes from and goes to, through the
// whole program: File > New starts an untitled page also while a web icon is
// edited, so the Save after it asks where and never writes over the icon's
// page file unasked, and the icon keeps its own page until the new one is
// saved under a name; and a net opened from a file whose page file is not on
// this computer takes the connected logger's page, which the user is told
// once, naming that logger.
#include "WebPageReadBackRoad.h"

#include "ModalDialogDriver.h"
#include "res/PageIds.h"
#include "res/WebDialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace corvane::test {
namespace web_page_origin_road_test {
namespace {

using namespace web_page_read_back_road;

class WebPageOriginRoadTest : public WebPageReadBackRoad {
protected:
    // Image controls placed in the designer, each showing the picture.
    void PlaceImages(int count, const std::string& picture)
    {
        const int before = ControlCount();
        for (int i = 0; i < count; ++i)
            WebView().PostMessage(kPlaceControlMessage, kImageCell, PackPagePoint({40 + 120 * i, 40}));
        App().ProcessPending();
        ASSERT_EQ(ControlCount(), before + count);
        for (int i = before; i < before + count; ++i) {
            ASSERT_EQ(Handler().SetOriginalFileLocation(WebView().Handle(), i, picture), 0);
            ASSERT_EQ(Handler().SetFilename(WebView().Handle(), i, picture), 0);
        }
    }

    // A page as another computer made it: image controls showing logo.png
    // of that computer's folder. The designer is left empty.
    std::string PageOfImages(int images)
    {
        ShowWindow(WindowKind::WebDesign);
        PlaceImages(images, std::string(kElsewhere) + "logo.png");
        Web().BuildPageXml();
        std::string page = Web().BuiltPageXml();
        (void)Handler().ReleaseWindowControls(WebView().Handle());
        Web().DeleteAllTrackers();
        Web().SetModified(false);
        return page;
    }

    static FileDialogResult ChosenFile(const std::filesystem::path& path)
    {
        FileDialogResult chosen;
        chosen.paths.push_back(path.string());
        return chosen;
    }

    // Chooses a command of the main frame's menu.
    bool Choose(int command)
    {
        const bool chosen = frame_automation::ChooseMenuItem(*Shell().MainFrame(), command);
        App().ProcessPending();
        return chosen;
    }

    // What the web icon holds of its page: the text, the page file, the
    // background and whether it is modified.
    std::vector<std::string> IconsPage()
    {
        const CWebIcon& icon = *WebIcon();
        return {icon.GetPageText(), icon.GetPageFileName(), icon.GetBackgroundImageName(),
            icon.IsModified() ? "modified" : "saved"};
    }

    // What the web icon's dialog, opened from the net and cancelled, shows:
    // the page file, the background and "(Modified)" when it is shown.
    std::vector<std::string> DialogShows()
    {
        ShowWindow(WindowKind::ProgramDevelopment);
        std::vector<std::string> shown;
        InDialog([&](Dialog& dialog) {
            shown = {dialog.GetControl(res::kIdcWebPageFile)->GetText(),
                dialog.GetControl(res::kIdcWebBackground)->GetText(),
                dialog.GetControl(res::kIdcWebModified)->IsVisible() ? "(Modified)" : ""};
        });
        return shown;
    }
};

// A web icon's page saved under the icon's name, one image control on it;
// File > New, then Ctrl+S: the Save asks where, proposing an untitled page's
// name; cancelled, nothing is written; a file chosen takes the new page and
// becomes the icon's page file. The page file saved before keeps its bytes.
TEST_F(WebPageOriginRoadTest, FileNewThenSaveAsksWhereAndLeavesTheSavedPageFile)
{
    StartLogger(false, false);
    SaveConnections();
    ASSERT_NO_FATAL_FAILURE(StartConnected("Plant network"));
    ASSERT_NO_FATAL_FAILURE(BuildNet());
    const std::string iconName = WebIcon()->Name();
    const std::filesystem::path home = Scratch() / "home";
    std::filesystem::create_directories(home);
    Bitmap logo(24, 24);
    ASSERT_TRUE(logo.SavePng((home / "logo.png").string()));

    ASSERT_NO_FATAL_FAILURE(Design());
    ASSERT_NO_FATAL_FAILURE(PlaceImages(1, (home / "logo.png").string()));
    const std::filesystem::path saved = home / (iconName + ".xml");
    FileDialogResult chosen;
    chosen.paths.push_back(saved.string());
    Prompts().fileDialogAnswers.push_back(chosen);
    ASSERT_TRUE(frame_automation::ChooseMenuItem(*Shell().MainFrame(), CWebView::kSaveAsCommand));
    App().ProcessPending();
    ASSERT_TRUE(std::filesystem::exists(saved));
    ASSERT_EQ(WebIcon()->GetPageFileName(), saved.string());
    const std::vector<std::uint8_t> savedBytes = FileBytes(saved);
    const std::string savedPage = WebIcon()->GetPageText();
    ASSERT_NE(savedPage.find("logo.png"), std::string::npos) << savedPage;

    ASSERT_TRUE(frame_automation::ChooseMenuItem(*Shell().MainFrame(), CWebView::kNewCommand));
    App().ProcessPending();
    EXPECT_EQ(ControlCount(), 0);
    EXPECT_EQ(Web().Title(), "WebPage");
    EXPECT_EQ(WebIcon()->GetPageText(), savedPage) << "the icon keeps its page until the new one is saved";
    EXPECT_FALSE(WebIcon()->IsModified());
    EXPECT_EQ(WebIcon()->GetPageFileName(), saved.string()) << "the page file changes only at the Save";

    // Ctrl+S asks where; cancelled, nothing is written.
    Prompts().fileDialogs.clear();
    Prompts().messageBoxes.clear();
    Prompts().fileDialogAnswers.push_back(std::nullopt);
    ASSERT_TRUE(frame_automation::PressKey(*Shell().MainFrame(), 'S', key_modifier::kCtrl));
    App().ProcessPending();
    ASSERT_EQ(Prompts().fileDialogs.size(), 1u) << "saved without asking";
    EXPECT_EQ(Prompts().fileDialogs[0].fileName, "WebPage.xml");
    EXPECT_EQ(FileBytes(saved), savedBytes);
    EXPECT_EQ(WebIcon()->GetPageFileName(), saved.string());

    // A file chosen takes the new page and is the icon's page file now.
    const std::filesystem::path fresh = home / "fresh.xml";
    chosen.paths = {fresh.string()};
    Prompts().fileDialogAnswers.push_back(chosen);
    ASSERT_TRUE(frame_automation::PressKey(*Shell().MainFrame(), 'S', key_modifier::kCtrl));
    App().ProcessPending();
    EXPECT_EQ(Prompts().fileDialogs.size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(fresh));
    EXPECT_EQ(FileBytes(saved), savedBytes);
    EXPECT_EQ(WebIcon()->GetPageFileName(), fresh.string());
    const std::vector<std::uint8_t> freshBytes = FileBytes(fresh);
    EXPECT_EQ(WebIcon()->GetPageText(), std::string(freshBytes.begin(), freshBytes.end()));
    EXPECT_FALSE(WebIcon()->IsModified());
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{});

    // Left with File > Exit, the icon keeps the page saved last.
    ASSERT_NO_FATAL_FAILURE(LeaveTheDesigner());
    EXPECT_EQ(IconsPage(),
        (std::vector<std::string>{std::string(freshBytes.begin(), freshBytes.end()), fresh.string(), "", "saved"}));
}

// A web icon's page saved as Tank.xml, two image controls on a background.
// Design, File > New, the icon's dialog opened from the net meanwhile,
// Ctrl+S cancelled at the Save As, then File > Exit: the icon keeps its page
// text, page file, background and modified flag, its dialog shows them as
// before, Send Web Pages sends the saved page, and the next Design shows
// it. A new page saved once the icon's dialog was closed with OK is no
// longer the icon's either.
TEST_F(WebPageOriginRoadTest, ANewPageNotSavedLeavesTheIconItsSavedPage)
{
    StartLogger(false, false);
    SaveConnections();
    ASSERT_NO_FATAL_FAILURE(StartConnected("Plant network"));
    ASSERT_NO_FATAL_FAILURE(BuildNet());
    WebIcon()->SetName("Tank");
    const std::filesystem::path home = Scratch() / "home";
    std::filesystem::create_directories(home);
    Bitmap logo(24, 24);
    logo.Fill(kLogoColour);
    ASSERT_TRUE(logo.SavePng((home / "logo.png").string()));
    Bitmap sky(64, 48);
    sky.Fill(kSkyColour);
    const std::filesystem::path background = home / "sky.png";
    ASSERT_TRUE(sky.SavePng(background.string()));

    // The page, on its background chosen in Page > Background, saved as
    // Tank.xml; File > Exit.
    ASSERT_NO_FATAL_FAILURE(Design());
    ASSERT_NO_FATAL_FAILURE(PlaceImages(2, (home / "logo.png").string()));
    bool backgroundChosen = false;
    WithModalDialogs(
        App(), [&] { EXPECT_TRUE(Choose(CControlHandlingView::kBackgroundCommand)); },
        [&](Dialog* dialog) {
            if (dialog == nullptr || backgroundChosen)
                return;
            backgroundChosen = true;
            dialog->GetControlAs<ButtonControl>(res::kIdcBackgroundEnabled)->Click();
            Prompts().fileDialogAnswers.push_back(ChosenFile(background));
            dialog->GetControlAs<ButtonControl>(res::kIdcBackgroundBrowse)->Click();
            App().ProcessPending();
            dialog->GetControlAs<ButtonControl>(kIdOk)->Click();
        });
    ASSERT_TRUE(backgroundChosen) << "Page > Background opened no dialog";
    const std::filesystem::path saved = home / "Tank.xml";
    Prompts().fileDialogAnswers.push_back(ChosenFile(saved));
    ASSERT_TRUE(Choose(CWebView::kSaveAsCommand));
    ASSERT_NO_FATAL_FAILURE(LeaveTheDesigner());
    const std::vector<std::string> before = IconsPage();
    ASSERT_EQ(before, (std::vector<std::string>{before[0], saved.string(), background.string(), "saved"}));
    ASSERT_NE(before[0].find("logo.png"), std::string::npos) << before[0];
    const std::vector<std::uint8_t> savedBytes = FileBytes(saved);
    const std::vector<std::string> shownBefore = DialogShows();
    ASSERT_EQ(shownBefore, (std::vector<std::string>{saved.string(), background.string(), ""}));

    // File > New; the icon's dialog meanwhile, cancelled; Ctrl+S cancelled
    // at the Save As; File > Exit.
    ASSERT_NO_FATAL_FAILURE(Design());
    ASSERT_EQ(ControlCount(), 2);
    ASSERT_TRUE(Choose(CWebView::kNewCommand));
    ASSERT_EQ(ControlCount(), 0);
    EXPECT_EQ(IconsPage(), before) << "after File > New";
    EXPECT_EQ(DialogShows(), shownBefore) << "while the designer holds the new page";
    ShowWindow(WindowKind::WebDesign);
    Prompts().fileDialogs.clear();
    Prompts().fileDialogAnswers.push_back(std::nullopt);
    ASSERT_TRUE(frame_automation::PressKey(*Shell().MainFrame(), 'S', key_modifier::kCtrl));
    App().ProcessPending();
    ASSERT_EQ(Prompts().fileDialogs.size(), 1u) << "saved without asking";
    ASSERT_NO_FATAL_FAILURE(LeaveTheDesigner());
    EXPECT_EQ(IconsPage(), before) << "after File > Exit";
    EXPECT_EQ(FileBytes(saved), savedBytes);
    EXPECT_EQ(DialogShows(), shownBefore) << "after File > Exit";

    // Send Web Pages sends the saved page; the next Design shows it on its
    // background.
    std::vector<std::string> boxes;
    for (const MessageBoxRequest& box : Send())
        boxes.push_back(box.text);
    EXPECT_EQ(boxes, std::vector<std::string>{std::string(WebPageSender::kSentText)});
    EXPECT_EQ(Served("/custom/Tank.xml"), savedBytes);
    ASSERT_NO_FATAL_FAILURE(Design());
    EXPECT_EQ(ControlCount(), 2);
    EXPECT_EQ(Web().GetBackgroundImageName(), "sky.png");
    EXPECT_EQ(WebView().RenderToBitmap().PixelAt(5, 5), kSkyColour) << "the background";

    // File > New, then the icon's dialog closed with OK: the icon is no
    // longer edited, so the new page saved afterwards is not its page.
    ASSERT_TRUE(Choose(CWebView::kNewCommand));
    ShowWindow(WindowKind::ProgramDevelopment);
    InDialog([](Dialog& dialog) { dialog.GetControlAs<ButtonControl>(kIdOk)->Click(); });
    ShowWindow(WindowKind::WebDesign);
    const std::filesystem::path fresh = home / "fresh.xml";
    Prompts().fileDialogAnswers.push_back(ChosenFile(fresh));
    ASSERT_TRUE(frame_automation::PressKey(*Shell().MainFrame(), 'S', key_modifier::kCtrl));
    App().ProcessPending();
    ASSERT_TRUE(std::filesystem::exists(fresh));
    EXPECT_EQ(IconsPage(), before) << "after a new page saved once the dialog's OK ended the edit";
    EXPECT_EQ(DialogShows(), shownBefore) << "after a new page saved once the dialog's OK ended the edit";
}

// A net read back from logger A, whose page (one image control) arrives,
// saved to a file; then, connected to logger B, whose web store holds
// another page (two image controls) under the same name, the net file is
// opened with File > Open. The page file the net names is not on this
// computer: B's page is shown, and one notice says it was read from the
// connected logger, naming B. Design after it says nothing more.
TEST_F(WebPageOriginRoadTest, ANetFromAFileTellsOnceThatItsPageCameFromTheConnectedLogger)
{
    StartLogger(false, false);
    // Logger B: a fresh logger of another name in its own folder.
    const std::filesystem::path folderB = Scratch() / "logger-b";
    std::filesystem::create_directories(folderB);
    LoggerState stateB = LoggerState::Fresh();
    stateB.unitName = "Logger B";
    stateB.unitId = "SIM-0002";
    stateB.passwordsOn = 0;
    stateB.fullAccess = 0;
    ASSERT_FALSE(SaveLoggerState(folderB, stateB));
    SimulatorOptions options;
    options.stateFolder = folderB;
    SimulatedLogger loggerB(options);
    ASSERT_TRUE(loggerB.Start()) << loggerB.StartError();
    ConnectionDirectory directory;
    for (const auto& [name, port] : {std::pair<std::string, std::uint16_t>{"Logger A", logger_->Port()},
             std::pair<std::string, std::uint16_t>{"Logger B", loggerB.Port()}}) {
        OM_DIRECTORY_ENTRY entry;
        entry.name = name;
        entry.kind = 0;
        entry.address = "127.0.0.1";
        entry.ipPort = port;
        directory.Append(entry);
    }
    ASSERT_FALSE(directory.Save(Scratch() / "work" / "dir.bin"));

    // Logger A runs the net; each logger holds its own page for the icon.
    ASSERT_NO_FATAL_FAILURE(StartConnected("Logger A"));
    ASSERT_NO_FATAL_FAILURE(BuildNet());
    WebIcon()->SetName("Tank");
    const std::string pageA = PageOfImages(1);
    const std::string pageB = PageOfImages(2);
    ASSERT_TRUE(OtherLinkSendsPages(logger_->Port(), PackPages(pageA, "Tank", {{"logo.png", kLogoColour}})));
    ASSERT_TRUE(OtherLinkSendsPages(loggerB.Port(), PackPages(pageB, "Tank", {{"logo.png", kOtherColour}})));
    ShowWindow(WindowKind::CommWindow);
    const std::vector<std::string> findings = UploadNet();
    ASSERT_TRUE(findings.empty()) << testing::PrintToString(findings);

    // Read back from A: A's page arrives; the net is saved to a file.
    ReadNetBack();
    ASSERT_NE(WebIcon(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(NetCache() / "logo.png") && DownloadsIdle(); }));
    App().ProcessPending();
    ASSERT_EQ(ControlCount(), 1);
    const std::filesystem::path home = Scratch() / "home";
    std::filesystem::create_directories(home);
    const std::filesystem::path netFile = home / "plant.nt3";
    ASSERT_TRUE(Net().SaveNetFile(true, netFile));
    const std::string pageFile = WebIcon()->GetPageFileName();

    // Connected to B, File > Open of the net file.
    Disconnect();
    ConnectThroughTheDialog("Logger B");
    ASSERT_TRUE(Shell().Connection().IsConnected());
    const std::string titleB = Shell().Connection().GetTitleText();
    ASSERT_NE(titleB.find("Logger B"), std::string::npos) << titleB;
    ShowWindow(WindowKind::ProgramDevelopment);
    Prompts().messageBoxes.clear();
    ASSERT_TRUE(OpenNetFile(netFile));
    ASSERT_NE(Shell().WebDocument(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return ControlCount() == 2 && DownloadsIdle() && !Prompts().messageBoxes.empty(); }));
    App().ProcessPending();
    EXPECT_EQ(WebIcon()->GetPageText().empty(), false);
    EXPECT_EQ(MessageBoxTexts(),
        std::vector<std::string>{"The web page shown for the web icon Tank was read from the connected logger ("
            + titleB + ") as /Tank.xml, because the page file " + pageFile
            + " that the net names is not on this computer."});

    // Design shows B's page and says nothing more.
    ASSERT_NO_FATAL_FAILURE(Design());
    App().ProcessPending();
    EXPECT_EQ(ControlCount(), 2);
    EXPECT_EQ(Prompts().messageBoxes.size(), 1u) << Prompts().messageBoxes.back().text;
}

}  // namespace
}  // namespace web_page_origin_road_test
}  // namespace corvane::test
