// A net read back from a logger that holds its web pages, through the
// program's own "Download Net from Logger": the net's web icon names its page
// file and background by paths of the computer the page was designed on; the
// program fetches the page (stored under the icon's name) and its pictures
// into the net cache, the icon's dialog then shows the page file and the
// background by the names the cache holds them under, and Design opens the
// designer on the page with its picture and background; saving it asks
// where, proposing the folder of the user's pages. A net whose page the
// logger's store lacks is read back with a notice naming the page; a net
// opened from a file takes its page from this computer. A background the
// logger's store lacks too is named wherever it is needed until the user
// chooses or removes it.
#include "WebPageReadBackRoad.h"

#include "base/Cp1252.h"
#include "halvix/protocol/RequestTypes.h"
#include "loggersim/WebStoreRequests.h"
#include "res/PageIds.h"
#include "res/ResourceIds.h"
#include "res/WebDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace corvane::test {
namespace web_page_read_back_road_test {
namespace {

using namespace web_page_read_back_road;

class WebPageReadBackRoadTest : public WebPageReadBackRoad {};

TEST_F(WebPageReadBackRoadTest, TheReadBackNetsWebIconShowsItsFetchedPageAndPicturesByName)
{
    StartLogger(false, false);
    SaveConnections();
    StartConnected();
    BuildNet();
    const std::string iconName = WebIcon()->Name();
    // The net names the page's file and background as the other computer
    // had them; the page itself stays in the logger's web store.
    std::string page;
    ASSERT_NO_FATAL_FAILURE(PutNetAndPageOnLogger(page, "sky.png", "garden.xml"));

    // This computer: a fresh program with an empty net cache reads the net
    // back from the logger, restarted since with the pages in its store.
    ASSERT_NO_FATAL_FAILURE(StartAfreshOnTheRestartedLogger());
    ReadNetBack();
    ASSERT_NE(WebIcon(), nullptr);
    EXPECT_EQ(WebIcon()->GetPageFileName(), std::string(kElsewhere) + "garden.xml");
    EXPECT_EQ(WebIcon()->GetBackgroundImageName(), std::string(kElsewhere) + "sky.png");
    ASSERT_TRUE(RunUntil([&] {
        return std::filesystem::exists(NetCache() / "logo.png") && std::filesystem::exists(NetCache() / "sky.png")
            && DownloadsIdle();
    }));
    App().ProcessPending();
    EXPECT_EQ(FileBytes(NetCache() / (iconName + ".xml")), std::vector<std::uint8_t>(page.begin(), page.end()));
    EXPECT_EQ(FileBytes(NetCache() / "logo.png"), FileBytes(Scratch() / "there" / "logo.png"));
    EXPECT_EQ(FileBytes(NetCache() / "sky.png"), FileBytes(Scratch() / "there" / "sky.png"));
    // The designer holding the fetched page shows the picture once it came.
    std::string shown;
    ASSERT_EQ(Handler().GetFilename(WebView().Handle(), 0, shown), 0);
    EXPECT_EQ(std::filesystem::path(shown), NetCache() / "logo.png");

    // The dialog shows the page's file and background as the cache holds them.
    ShowWindow(WindowKind::ProgramDevelopment);
    InDialog([&](Dialog& dialog) {
        EXPECT_EQ(dialog.GetControl(res::kIdcWebPageFile)->GetText(), iconName + ".xml");
        EXPECT_EQ(dialog.GetControl(res::kIdcWebBackground)->GetText(), "sky.png");
        EXPECT_TRUE(dialog.SaveImage(OutputFile("web-icon-dialog-read-back.png").string()));
        dialog.GetControlAs<ButtonControl>(res::kIdcWebDesign)->Click();
    });

    // Design: the designer shows the page, its image and background from the cache.
    EXPECT_EQ(Shell().MainFrame()->ActiveDocument(), &Web());
    App().ProcessPending();
    int count = 0;
    ASSERT_EQ(Handler().GetNumberOfWindowControls(WebView().Handle(), count), 0);
    ASSERT_EQ(count, 1);
    ASSERT_EQ(Handler().GetFilename(WebView().Handle(), 0, shown), 0);
    EXPECT_EQ(std::filesystem::path(shown), NetCache() / "logo.png");
    EXPECT_EQ(std::filesystem::path(Web().GetBackgroundImagePath()), NetCache() / "sky.png");
    const Bitmap drawn = WebView().RenderToBitmap();
    EXPECT_TRUE(drawn.SavePng(OutputFile("web-page-read-back-designer.png").string()));
    EXPECT_EQ(drawn.PixelAt(5, 5), kSkyColour) << "the background";
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    ASSERT_EQ(Handler().GetWindowControlLocationAndSize(WebView().Handle(), 0, x, y, width, height), 0);
    // The picture keeps its own size at the control's corner.
    EXPECT_EQ(drawn.PixelAt(x + 5, y + 5), kLogoColour) << "the image control's picture";

    // Ctrl+S keeps the page where the user chooses, never in the net cache,
    // which lasts only for the session: the dialog proposes the folder of
    // the user's pages and the page's name, and the status bar names the
    // file first, whole in its pane at the window's default size, then its
    // folder.
    const std::filesystem::path home = Scratch() / "home";
    std::filesystem::create_directories(home);
    Prompts().fileDialogs.clear();
    FileDialogResult chosen;
    chosen.paths.push_back((home / "garden.xml").string());
    Prompts().fileDialogAnswers.push_back(chosen);
    ASSERT_TRUE(frame_automation::PressKey(*Shell().MainFrame(), 'S', key_modifier::kCtrl));
    App().ProcessPending();
    ASSERT_EQ(Prompts().fileDialogs.size(), 1u) << "saved without asking";
    EXPECT_EQ(std::filesystem::path(Prompts().fileDialogs[0].folder), home);
    EXPECT_EQ(Prompts().fileDialogs[0].fileName, iconName + ".xml");
    EXPECT_TRUE(std::filesystem::exists(home / "garden.xml"));
    StatusBar* bar = Shell().MainFrame()->GetStatusBar();
    const std::string note = bar->PaneText(bar->IndexOf(kPaneStatus));
    EXPECT_EQ(note, "Saved garden.xml in " + home.string());
    const std::size_t nameEnd = note.find("garden.xml");
    ASSERT_NE(nameEnd, std::string::npos) << note;
    EXPECT_TRUE(bar->PaneShowsWhole(bar->IndexOf(kPaneStatus), note.substr(0, nameEnd + 10))) << note;
    // The designer's notes on keys show whole in the same pane.
    for (const char* keyNote : {CWebView::kNoSelectionText, CWebView::kCannotCopyText})
        EXPECT_TRUE(bar->PaneShowsWhole(bar->IndexOf(kPaneStatus), keyNote)) << keyNote;
}

// A net read back from a logger whose web store holds another net's page:
// the download dialog says what it did, reading the net, and a notice then
// names the page the logger lacks and its web icon, which the status bar
// says too, where a time-out was said before.
TEST_F(WebPageReadBackRoadTest, ANetWhosePageTheLoggerLacksIsReadBackWithANoticeNamingIt)
{
    StartLogger(false, false);
    SaveConnections();
    StartConnected();
    BuildNet();
    // The icon's name as its record keeps it, in Windows-1252.
    WebIcon()->SetName("Tank\xE9");
    FillWebStore("<WendaroPage></WendaroPage>\r\n", "Boiler");
    const std::vector<std::string> findings = UploadNet();
    ASSERT_TRUE(findings.empty()) << testing::PrintToString(findings);

    ASSERT_NO_FATAL_FAILURE(StartAfreshOnTheRestartedLogger());
    Net().SetModified(false);
    ShowWindow(WindowKind::CommWindow);
    Prompts().messageBoxes.clear();
    // Logger > Download Net from Logger; Done once the net is read.
    std::string dialogSaid;
    RecordingWindow driver;
    driver.onMessage = [&](Message&) {
        auto* dialog = dynamic_cast<CNetDownloadDialog*>(view_->OpenTransferDialog());
        if (dialog == nullptr || dialog->CurrentState() < CNetDownloadDialog::kDone)
            return std::intptr_t{0};
        dialogSaid = dialog->GetControl(res::kIdcNetDownloadStatus)->GetText();
        dialog->GetControlAs<ButtonControl>(kIdOk)->Click();
        return std::intptr_t{0};
    };
    driver.SetTimer(1, 50);
    ASSERT_TRUE(frame_automation::ChooseMenuItem(*Shell().MainFrame(), CLaunchView::kDownloadNetCommand));
    driver.KillTimer(1);
    EXPECT_EQ(dialogSaid, "Program Net Downloaded Successfully\n\nClick Done to Close Dialog");
    ASSERT_NE(WebIcon(), nullptr);
    EXPECT_EQ(WebIcon()->Name(), "Tank\xE9");

    ASSERT_TRUE(RunUntil([&] { return NoticeOfAWebPage() && DownloadsIdle(); }));
    App().ProcessPending();
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text,
        "The logger holds no web page /Tank\xC3\xA9.xml for the web icon Tank\xC3\xA9; the net was read without it.");
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Warning");
    StatusBar* bar = Shell().MainFrame()->GetStatusBar();
    const int pane = bar->IndexOf(kPaneStatus2);
    EXPECT_EQ(bar->PaneText(pane), "Logger has no Tank\xC3\xA9.xml");
    EXPECT_TRUE(bar->PaneShowsWhole(pane, bar->PaneText(pane)));
    EXPECT_FALSE(std::filesystem::exists(NetCache() / "Tank\xC3\xA9.xml"));
}

// A logger holding a page an older version sent, under the web icon's name
// in Windows-1252 (fifteen euro signs, 45 bytes in UTF-8, so that the page's
// UTF-8 file name is cut to the web store's 44 bytes): the read-back finds it
// under that name, keeps it in the net cache under the UTF-8 name the net
// document refreshes the icon from, and fetches its pictures, telling of
// nothing missing.
TEST_F(WebPageReadBackRoadTest, APageStoredUnderItsOlderWindows1252NameIsReadBackWithoutANotice)
{
    StartLogger(false, false);
    SaveConnections();
    StartConnected();
    BuildNet();
    const std::string euros(15, '\x80');
    WebIcon()->SetName(euros);
    std::string page;
    ASSERT_NO_FATAL_FAILURE(PutNetAndPageOnLogger(page, "sky.png"));

    ASSERT_NO_FATAL_FAILURE(StartAfreshOnTheRestartedLogger());
    Prompts().messageBoxes.clear();
    ReadNetBack();
    ASSERT_NE(WebIcon(), nullptr);
    const std::filesystem::path cached = NetCache() / WebIconPageFileName(euros);
    ASSERT_TRUE(RunUntil([&] {
        return std::filesystem::exists(cached) && std::filesystem::exists(NetCache() / "logo.png")
            && std::filesystem::exists(NetCache() / "sky.png") && DownloadsIdle();
    }));
    App().ProcessPending();
    EXPECT_TRUE(Prompts().messageBoxes.empty()) << Prompts().messageBoxes.front().text;
    EXPECT_EQ(FileBytes(cached), std::vector<std::uint8_t>(page.begin(), page.end()));
    EXPECT_FALSE(WebIcon()->GetPageText().empty()) << "the icon was refreshed from the page";
    int count = 0;
    ASSERT_EQ(Handler().GetNumberOfWindowControls(WebView().Handle(), count), 0);
    EXPECT_EQ(count, 1);
}

// File > Open of a saved net while the program is connected to a logger that
// serves another net's pages: the web icon's page is the page file it names
// on this computer, with its picture beside it, taken without a notice and
// without asking the logger anything; a page file on neither this computer
// nor the logger is told, naming it, without saying that the net was read
// without it, which only a net read from the logger is.
TEST_F(WebPageReadBackRoadTest, ANetOpenedFromAFileTakesItsPageFromThisComputer)
{
    StartLogger(false, false);
    SaveConnections();
    StartConnected();
    BuildNet();
    WebIcon()->SetName("Tank");
    const std::string page = PageOfAnotherComputer();
    FillWebStore("<WendaroPage></WendaroPage>\r\n", "Boiler");
    // The page and its picture on this computer; the net saved naming it.
    const std::filesystem::path home = Scratch() / "home";
    std::filesystem::create_directories(home);
    {
        std::ofstream out(home / "Tank.xml", std::ios::binary);
        out << page;
    }
    std::filesystem::copy_file(Scratch() / "there" / "logo.png", home / "logo.png");
    ASSERT_TRUE(WebIcon()->SetPageFileName((home / "Tank.xml").string()));
    const std::filesystem::path netFile = home / "plant.nt3";
    ASSERT_TRUE(Net().SaveNetFile(true, netFile));

    ASSERT_NO_FATAL_FAILURE(StartAfreshOnTheRestartedLogger());
    ShowWindow(WindowKind::ProgramDevelopment);
    const auto reads = [&] { return std::ranges::count(logger_->RequestTypes(), kRequestVfsRead); };
    const auto open = [&] {
        Prompts().messageBoxes.clear();
        FileDialogResult chosen;
        chosen.paths.push_back(netFile.string());
        Prompts().fileDialogAnswers.push_back(chosen);
        ASSERT_TRUE(frame_automation::ChooseMenuItem(*Shell().MainFrame(), CNetView::kOpenCommand));
        App().ProcessPending();
        // A comms window is made only to fetch a file.
        ASSERT_TRUE(RunUntil([&] { return WebView().CommsWindow() == nullptr || DownloadsIdle(); }));
        App().ProcessPending();
    };
    const auto readsBefore = reads();
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(Net().PathName(), netFile);
    EXPECT_TRUE(Prompts().messageBoxes.empty()) << Prompts().messageBoxes.front().text;
    EXPECT_EQ(reads(), readsBefore) << "the logger was asked for a file";
    EXPECT_EQ(WebIcon()->GetPageText().empty(), false) << "the icon took the page";
    int count = 0;
    ASSERT_EQ(Handler().GetNumberOfWindowControls(WebView().Handle(), count), 0);
    ASSERT_EQ(count, 1);
    std::string shown;
    ASSERT_EQ(Handler().GetFilename(WebView().Handle(), 0, shown), 0);
    EXPECT_EQ(std::filesystem::path(shown), home / "logo.png");

    // The page file gone from this computer, and the logger without it.
    std::filesystem::remove(home / "Tank.xml");
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(RunUntil([&] { return NoticeOfAWebPage() && DownloadsIdle(); }));
    App().ProcessPending();
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text,
        "The web icon Tank names the page file " + (home / "Tank.xml").string()
            + ", which is not on this computer, and the logger holds no web page /Tank.xml.");
}

// The designer left with File > Exit, which closes its page, before a net
// is read back: the read-back still fetches the web icon's page and its
// pictures, and Design opens on them; after leaving it again, File > Open of
// a net whose page is on neither this computer nor the logger is told.
TEST_F(WebPageReadBackRoadTest, AfterTheDesignerWasLeftAReadBackFetchesThePageAndAPageFoundNowhereIsTold)
{
    StartLogger(false, false);
    SaveConnections();
    StartConnected();
    BuildNet();
    const std::string iconName = WebIcon()->Name();
    std::string page;
    ASSERT_NO_FATAL_FAILURE(PutNetAndPageOnLogger(page, "sky.png"));

    ASSERT_NO_FATAL_FAILURE(StartAfreshOnTheRestartedLogger());
    ASSERT_NO_FATAL_FAILURE(LeaveTheDesigner());
    Prompts().messageBoxes.clear();
    ReadNetBack();
    ASSERT_NE(WebIcon(), nullptr);
    ASSERT_NE(Shell().WebDocument(), nullptr) << "nothing took the page";
    ASSERT_TRUE(RunUntil([&] {
        return std::filesystem::exists(NetCache() / "logo.png") && std::filesystem::exists(NetCache() / "sky.png")
            && DownloadsIdle();
    }));
    App().ProcessPending();
    EXPECT_TRUE(Prompts().messageBoxes.empty()) << Prompts().messageBoxes.front().text;
    EXPECT_EQ(FileBytes(NetCache() / (iconName + ".xml")), std::vector<std::uint8_t>(page.begin(), page.end()));
    EXPECT_EQ(FileBytes(NetCache() / "logo.png"), FileBytes(Scratch() / "there" / "logo.png"));
    EXPECT_EQ(FileBytes(NetCache() / "sky.png"), FileBytes(Scratch() / "there" / "sky.png"));
    EXPECT_FALSE(WebIcon()->GetPageText().empty()) << "the icon took the page";

    // Design opens the designer on the page, its picture and its background.
    ShowWindow(WindowKind::ProgramDevelopment);
    InDialog([&](Dialog& dialog) {
        EXPECT_EQ(dialog.GetControl(res::kIdcWebPageFile)->GetText(), iconName + ".xml");
        dialog.GetControlAs<ButtonControl>(res::kIdcWebDesign)->Click();
    });
    EXPECT_EQ(Shell().MainFrame()->ActiveDocument(), &Web());
    App().ProcessPending();
    int count = 0;
    ASSERT_EQ(Handler().GetNumberOfWindowControls(WebView().Handle(), count), 0);
    EXPECT_EQ(count, 1);
    std::string shown;
    ASSERT_EQ(Handler().GetFilename(WebView().Handle(), 0, shown), 0);
    EXPECT_EQ(std::filesystem::path(shown), NetCache() / "logo.png");
    EXPECT_EQ(std::filesystem::path(Web().GetBackgroundImagePath()), NetCache() / "sky.png");
    EXPECT_TRUE(Web().FirstView()->ParentFrame()->IsMaximized()) << "the designer fills the frame";

    // A net saved naming a page file this computer lacks, under a name
    // whose page the logger lacks too, opened after leaving the designer.
    const std::filesystem::path home = Scratch() / "home";
    std::filesystem::create_directories(home);
    WebIcon()->SetName("Tank");
    ASSERT_TRUE(WebIcon()->SetPageFileName((home / "Tank.xml").string()));
    const std::filesystem::path netFile = home / "plant.nt3";
    ASSERT_TRUE(Net().SaveNetFile(true, netFile));
    ASSERT_NO_FATAL_FAILURE(LeaveTheDesigner());
    Prompts().messageBoxes.clear();
    ASSERT_TRUE(OpenNetFile(netFile));
    ASSERT_NE(Shell().WebDocument(), nullptr) << "nothing asked the logger for the page";
    ASSERT_TRUE(RunUntil([&] { return NoticeOfAWebPage() && DownloadsIdle(); }));
    App().ProcessPending();
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text,
        "The web icon Tank names the page file " + (home / "Tank.xml").string()
            + ", which is not on this computer, and the logger holds no web page /Tank.xml.");
}

// A net opened from a file whose web icon names a page file this computer
// lacks: a file of the page's name in the net cache (here another net's
// empty page) is not taken for the page. The logger is asked: the page it
// holds replaces the cache's file and is the icon's, told as read from the
// connected logger, and a page it lacks is told as found nowhere.
TEST_F(WebPageReadBackRoadTest, ANetOpenedFromAFileTakesNoNetCacheFileForItsPage)
{
    StartLogger(false, false);
    SaveConnections();
    StartConnected();
    BuildNet();
    const std::string page = PageOfAnotherComputer();
    FillWebStore(page, "Tank");
    // Two nets naming page files gone from this computer; the logger holds
    // Tank's page and not Pump's.
    const std::filesystem::path home = Scratch() / "home";
    std::filesystem::create_directories(home);
    for (const char* name : {"Tank", "Pump"}) {
        WebIcon()->SetName(name);
        ASSERT_TRUE(WebIcon()->SetPageFileName((home / "moved" / (std::string(name) + ".xml")).string()));
        ASSERT_TRUE(Net().SaveNetFile(true, home / (std::string(name) + ".nt3")));
    }

    ASSERT_NO_FATAL_FAILURE(StartAfreshOnTheRestartedLogger());
    const std::string stale = "<WendaroPage></WendaroPage>\r\n";
    const auto reads = [&] { return std::ranges::count(logger_->RequestTypes(), kRequestVfsRead); };
    const struct {
        const char* name;
        bool loggerHoldsIt;
    } cases[] = {{"Tank", true}, {"Pump", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path cached = NetCache() / (std::string(c.name) + ".xml");
        std::filesystem::create_directories(NetCache());
        {
            std::ofstream out(cached, std::ios::binary);
            out << stale;
        }
        std::filesystem::remove(NetCache() / "logo.png");
        Prompts().messageBoxes.clear();
        const auto readsBefore = reads();
        if (!OpenNetFile(home / (std::string(c.name) + ".nt3")) || WebIcon() == nullptr
            || Shell().WebDocument() == nullptr) {
            ADD_FAILURE() << c.name << ": the net, its web icon or the designer's page did not open";
            continue;
        }
        const bool done = RunUntil([&] {
            return DownloadsIdle()
                && (c.loggerHoldsIt ? std::filesystem::exists(NetCache() / "logo.png") : NoticeOfAWebPage());
        });
        App().ProcessPending();
        if (!done) {
            ADD_FAILURE() << c.name << ": the page was not fetched or told";
            continue;
        }
        EXPECT_GT(reads(), readsBefore) << "the logger was not asked";
        int count = -1;
        EXPECT_EQ(Handler().GetNumberOfWindowControls(WebView().Handle(), count), 0);
        if (c.loggerHoldsIt) {
            EXPECT_EQ(MessageBoxTexts(),
                std::vector<std::string>{"The web page shown for the web icon Tank was read from the connected logger ("
                    + Shell().Connection().GetTitleText() + ") as /Tank.xml, because the page file "
                    + (home / "moved" / "Tank.xml").string() + " that the net names is not on this computer."});
            EXPECT_EQ(FileBytes(cached), std::vector<std::uint8_t>(page.begin(), page.end()));
            EXPECT_EQ(count, 1) << "the designer holds the logger's page";
            EXPECT_FALSE(WebIcon()->GetPageText().empty());
        } else {
            EXPECT_EQ(MessageBoxTexts(),
                std::vector<std::string>{"The web icon Pump names the page file "
                    + (home / "moved" / "Pump.xml").string()
                    + ", which is not on this computer, and the logger holds no web page /Pump.xml."});
            EXPECT_TRUE(WebIcon()->GetPageText().empty()) << "the cache's file was taken";
            EXPECT_EQ(FileBytes(cached), std::vector<std::uint8_t>(stale.begin(), stale.end()));
        }
    }
}

// A net read back twice while another program, on a second link, sends a
// changed page showing another picture in between: the second read-back
// asks the logger for the page again rather than taking the copy the first
// left in the net cache, and tells of nothing missing; the icon's dialog
// and Design show the new page, and an unedited Send Web Pages from the
// designer leaves the other program's page on the logger byte for byte.
TEST_F(WebPageReadBackRoadTest, EachReadBackShowsThePageTheLoggerHoldsNow)
{
    StartLogger(false, false);
    SaveConnections();
    StartConnected();
    BuildNet();
    WebIcon()->SetName("Tank");
    std::string page;
    ASSERT_NO_FATAL_FAILURE(PutNetAndPageOnLogger(page, "sky.png"));
    const std::string changed = PageOfAnotherComputer({}, "other.png");
    ASSERT_NE(changed, page);
    const std::vector<std::uint8_t> image = PackPages(changed, "Tank.xml", {{"other.png", kOtherColour}});

    ASSERT_NO_FATAL_FAILURE(StartAfreshOnTheRestartedLogger());
    // Reads the net back; true once the logger's files came.
    const auto readBack = [&](const std::string& picture) {
        Prompts().messageBoxes.clear();
        ReadNetBack();
        const bool done = RunUntil(
            [&] { return WebIcon() != nullptr && DownloadsIdle() && std::filesystem::exists(NetCache() / picture); });
        App().ProcessPending();
        return done && DownloadsIdle();
    };
    ASSERT_TRUE(readBack("logo.png"));
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{});
    EXPECT_EQ(FileBytes(NetCache() / "Tank.xml"), std::vector<std::uint8_t>(page.begin(), page.end()));

    // The other program's store lacks the background the icon names: it is
    // told, and the copy the first read-back left is gone, not shown.
    ASSERT_TRUE(OtherLinkSendsPages(image));
    ASSERT_TRUE(readBack("other.png"));
    EXPECT_EQ(MessageBoxTexts(),
        std::vector<std::string>{
            "The logger holds no picture /sky.png shown on the web page; the page was read without it."});
    EXPECT_EQ(FileBytes(NetCache() / "Tank.xml"), std::vector<std::uint8_t>(changed.begin(), changed.end()));
    EXPECT_FALSE(std::filesystem::exists(NetCache() / "sky.png"));
    Prompts().messageBoxes.clear();

    ShowWindow(WindowKind::ProgramDevelopment);
    InDialog([&](Dialog& dialog) {
        EXPECT_EQ(dialog.GetControl(res::kIdcWebPageFile)->GetText(), "Tank.xml");
        dialog.GetControlAs<ButtonControl>(res::kIdcWebDesign)->Click();
    });
    App().ProcessPending();
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{});
    int count = 0;
    ASSERT_EQ(Handler().GetNumberOfWindowControls(WebView().Handle(), count), 0);
    ASSERT_EQ(count, 1);
    std::string shown;
    ASSERT_EQ(Handler().GetFilename(WebView().Handle(), 0, shown), 0);
    EXPECT_EQ(std::filesystem::path(shown), NetCache() / "other.png");

    ShowWindow(WindowKind::WebDesign);
    Prompts().messageBoxes.clear();
    ASSERT_TRUE(Shell().MainFrame()->RunEnabledCommand(WebPageSender::kSendCommand));
    ASSERT_TRUE(RunUntil([&] { return !Prompts().messageBoxes.empty(); }));
    App().ProcessPending();
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{std::string(WebPageSender::kSentText)});
    EXPECT_EQ(Served("/custom/Tank.xml"), std::vector<std::uint8_t>(changed.begin(), changed.end()));
    EXPECT_EQ(Served("/custom/other.png"), FileBytes(Scratch() / "there" / "other.png"));
}

// A page found nowhere is not replaced by a copy of its name: an earlier
// run read the net back, leaving its page Tank.xml in the net cache; now the
// logger holds another net's pages, and File > Open of the net, whose web
// icon names a page file gone from this computer, tells the page missing;
// the icon's dialog names no page file and Design opens no page.
TEST_F(WebPageReadBackRoadTest, APageFoundNowhereIsNotReplacedByACopyAnEarlierReadBackLeft)
{
    StartLogger(false, false);
    SaveConnections();
    StartConnected();
    BuildNet();
    WebIcon()->SetName("Tank");
    std::string page;
    ASSERT_NO_FATAL_FAILURE(PutNetAndPageOnLogger(page, "sky.png"));
    const std::filesystem::path home = Scratch() / "home";
    std::filesystem::create_directories(home);
    ASSERT_TRUE(WebIcon()->SetPageFileName((home / "Tank.xml").string()));
    const std::filesystem::path netFile = home / "plant.nt3";
    ASSERT_TRUE(Net().SaveNetFile(true, netFile));

    // The earlier run: the net read back, its page kept in the net cache.
    ASSERT_NO_FATAL_FAILURE(StartAfreshOnTheRestartedLogger());
    ReadNetBack();
    ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(NetCache() / "Tank.xml") && DownloadsIdle(); }));
    App().ProcessPending();

    // Now: the logger holds another net's pages.
    FillWebStore("<WendaroPage></WendaroPage>\r\n", "Boiler");
    ASSERT_NO_FATAL_FAILURE(StartAfreshOnTheRestartedLogger());
    ASSERT_EQ(FileBytes(NetCache() / "Tank.xml"), std::vector<std::uint8_t>(page.begin(), page.end()));
    Prompts().messageBoxes.clear();
    ASSERT_TRUE(OpenNetFile(netFile));
    ASSERT_TRUE(RunUntil([&] { return NoticeOfAWebPage() && DownloadsIdle(); }));
    App().ProcessPending();
    EXPECT_EQ(MessageBoxTexts(),
        std::vector<std::string>{"The web icon Tank names the page file " + (home / "Tank.xml").string()
            + ", which is not on this computer, and the logger holds no web page /Tank.xml."});

    Prompts().messageBoxes.clear();
    ShowWindow(WindowKind::ProgramDevelopment);
    InDialog([&](Dialog& dialog) {
        EXPECT_EQ(dialog.GetControl(res::kIdcWebPageFile)->GetText(), "<none>");
        dialog.GetControlAs<ButtonControl>(res::kIdcWebDesign)->Click();
    });
    App().ProcessPending();
    EXPECT_EQ(Shell().MainFrame()->ActiveDocument(), &Web());
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{});
    EXPECT_NE(Web().PathName(), NetCache() / "Tank.xml");
    int count = -1;
    ASSERT_EQ(Handler().GetNumberOfWindowControls(WebView().Handle(), count), 0);
    EXPECT_EQ(count, 0) << "the designer opened a copy of the page";
    EXPECT_TRUE(WebIcon()->GetPageText().empty());
}

// A web icon named with 16 euro signs and "ab" (50 bytes in UTF-8): its page
// is sent with Send Web Pages and read back by a fresh program under one
// name of at most 44 bytes, whole characters ending in ".xml".
TEST_F(WebPageReadBackRoadTest, AnIconNameOfFiftyUtf8BytesIsSentAndReadBackUnderOneName)
{
    StartLogger(false, false);
    SaveConnections();
    StartConnected();
    BuildNet();
    // The record keeps the euro sign as the Windows-1252 byte 0x80.
    WebIcon()->SetName(std::string(16, '\x80') + "ab");
    ASSERT_EQ(Cp1252ToUtf8(WebIcon()->Name()).size(), 50u);
    const std::string stored = WebIconPageFileName(WebIcon()->Name());
    EXPECT_LE(stored.size(), 44u);
    EXPECT_TRUE(stored.ends_with(".xml")) << stored;
    EXPECT_TRUE(IsValidUtf8(stored)) << stored;

    const std::filesystem::path home = Scratch() / "home";
    std::filesystem::create_directories(home);
    Shell().SetEditedWebIcon(WebIcon());
    ShowWindow(WindowKind::WebDesign);
    WebView().PostMessage(kPlaceControlMessage, kThermometerCell, PackPagePoint({40, 40}));
    App().ProcessPending();
    FileDialogResult saveAs;
    saveAs.paths.push_back((home / "long.xml").string());
    Prompts().fileDialogAnswers.push_back(saveAs);
    ASSERT_TRUE(Shell().MainFrame()->RunEnabledCommand(CWebView::kSaveAsCommand));
    App().ProcessPending();
    const std::string page = WebIcon()->GetPageText();
    ASSERT_FALSE(page.empty());
    Prompts().messageBoxes.clear();
    ASSERT_TRUE(Shell().MainFrame()->RunEnabledCommand(WebPageSender::kSendCommand));
    ASSERT_TRUE(RunUntil([&] { return !Prompts().messageBoxes.empty(); }));
    App().ProcessPending();
    EXPECT_EQ(Prompts().messageBoxes.back().text, WebPageSender::kSentText);
    const std::vector<std::string> findings = UploadNet();
    ASSERT_TRUE(findings.empty()) << testing::PrintToString(findings);

    ASSERT_NO_FATAL_FAILURE(StartAfreshOnTheRestartedLogger());
    Prompts().messageBoxes.clear();
    ReadNetBack();
    ASSERT_NE(WebIcon(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(NetCache() / stored) && DownloadsIdle(); }));
    App().ProcessPending();
    EXPECT_TRUE(Prompts().messageBoxes.empty()) << Prompts().messageBoxes.front().text;
    EXPECT_EQ(FileBytes(NetCache() / stored), std::vector<std::uint8_t>(page.begin(), page.end()));
    EXPECT_FALSE(WebIcon()->GetPageText().empty()) << "the icon was refreshed from the page";
}

// A background on neither this computer nor the logger: the read-back
// names the missing picture; Send Web Pages names it as not read from the
// logger, says where to choose it again or remove it, and sends nothing;
// the icon's dialog keeps the background named, Design hands it to the
// designer named and missing, and Ctrl+S names it as on neither this
// computer nor the logger without asking for a name. Removed in the designer, the page saves and is
// sent.
TEST_F(WebPageReadBackRoadTest, ABackgroundOnNeitherThisComputerNorTheLoggerIsNamedWhereverItIsNeeded)
{
    StartLogger(false, false);
    SaveConnections();
    StartConnected();
    BuildNet();
    std::string page;
    ASSERT_NO_FATAL_FAILURE(PutNetAndPageOnLogger(page, "bg2.jpg", "garden.xml", "bg2.jpg"));

    // Another computer: a fresh program with an empty net cache reads the
    // net back from the logger, restarted since with the pages in its store
    // (the logo and another picture, but not bg2.jpg).
    ASSERT_NO_FATAL_FAILURE(StartAfreshOnTheRestartedLogger());
    Prompts().messageBoxes.clear();
    ReadNetBack();
    ASSERT_NE(WebIcon(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return Told("/bg2.jpg") && DownloadsIdle(); }));
    App().ProcessPending();
    EXPECT_TRUE(std::filesystem::exists(NetCache() / "logo.png"));
    EXPECT_FALSE(std::filesystem::exists(NetCache() / "bg2.jpg"));
    EXPECT_TRUE(Told("The logger holds no picture /bg2.jpg shown on the web page; the page was read without it."));

    // Send Web Pages names the picture, where it looked for it (the files
    // read from the logger; the page has no folder on this computer) and
    // where to choose it again, and sends nothing.
    const auto webStoreRequests = [&] {
        return std::ranges::count_if(
            logger_->RequestTypes(), [](std::uint16_t type) { return IsWebStoreRequest(type); });
    };
    const auto storeRequestsBefore = webStoreRequests();
    const std::string neither = "The background picture bg2.jpg of the web page is neither on this computer nor on the "
                                "logger.\nChoose it again, or remove it, with Page > Background...";
    std::vector<MessageBoxRequest> boxes = Send();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
        "The background picture bg2.jpg of the web page was not read from the logger.\nChoose it again, or remove "
        "it, with Page > Background... in the web page designer.\nNothing was sent to the logger.");
    App().ProcessPending();
    EXPECT_EQ(webStoreRequests(), storeRequestsBefore);

    // The icon's dialog keeps the background named; Design hands it to the
    // designer named and missing.
    ShowWindow(WindowKind::ProgramDevelopment);
    InDialog([&](Dialog& dialog) {
        EXPECT_EQ(dialog.GetControl(res::kIdcWebBackground)->GetText(), std::string(kElsewhere) + "bg2.jpg");
        dialog.GetControlAs<ButtonControl>(res::kIdcWebDesign)->Click();
    });
    App().ProcessPending();
    EXPECT_EQ(Shell().MainFrame()->ActiveDocument(), &Web());
    EXPECT_EQ(std::filesystem::path(Web().GetBackgroundImagePath()), NetCache() / "bg2.jpg");

    // Ctrl+S names the picture, asks for no name, and says nothing of a
    // file that could not be written or saved.
    Prompts().messageBoxes.clear();
    Prompts().fileDialogs.clear();
    ASSERT_TRUE(frame_automation::PressKey(*Shell().MainFrame(), 'S', key_modifier::kCtrl));
    App().ProcessPending();
    EXPECT_TRUE(Prompts().fileDialogs.empty());
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, neither + "; the page was not saved.");

    // Removed in the designer, the page saves where the user chooses and is sent.
    Web().SetBackgroundImage({});
    Web().SetModified();
    const std::filesystem::path home = Scratch() / "home";
    std::filesystem::create_directories(home);
    Prompts().messageBoxes.clear();
    FileDialogResult chosen;
    chosen.paths.push_back((home / "garden.xml").string());
    Prompts().fileDialogAnswers.push_back(chosen);
    ASSERT_TRUE(frame_automation::PressKey(*Shell().MainFrame(), 'S', key_modifier::kCtrl));
    App().ProcessPending();
    EXPECT_TRUE(std::filesystem::exists(home / "garden.xml"));
    EXPECT_TRUE(Prompts().messageBoxes.empty()) << Prompts().messageBoxes.front().text;
    boxes = Send();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, WebPageSender::kSentText);
}

// A background the user chose in the designer for a page no file held yet
// is the user's picture to the web icon, also when the icon's dialog is
// looked at while the designer still shows the page: the designer's copy
// of it is cleared at the next start of the program. The net saved after
// the page, opened in a later session, shows the picture in the icon's
// dialog, draws it in Design and sends it with Send Web Pages, with no
// word of a missing picture.
TEST_F(WebPageReadBackRoadTest, ABackgroundChosenInTheDesignerOutlivesTheSession)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheNet("garden"));
    const std::filesystem::path home = Scratch() / "home";
    std::filesystem::create_directories(home);
    const std::filesystem::path chosen = home / "sky.png";
    Bitmap sky(64, 48);
    sky.Fill(kSkyColour);
    ASSERT_TRUE(sky.SavePng(chosen));
    const std::vector<std::uint8_t> skyBytes = FileBytes(chosen);
    const auto namesChosen = [&](std::string shown) { return std::filesystem::path(shown) == chosen; };

    ASSERT_NO_FATAL_FAILURE(Design());
    RecordingWindow driver;
    bool picked = false;
    driver.onMessage = [&](Message&) {
        if (Dialog* open = control_automation::OpenModalDialog(); open != nullptr && !picked) {
            picked = true;
            open->GetControlAs<ButtonControl>(res::kIdcBackgroundEnabled)->Click();
            FileDialogResult picture;
            picture.paths.push_back(chosen.string());
            Prompts().fileDialogAnswers.push_back(picture);
            open->GetControlAs<ButtonControl>(res::kIdcBackgroundBrowse)->Click();
            App().ProcessPending();
            open->GetControlAs<ButtonControl>(kIdOk)->Click();
        }
        return std::intptr_t{0};
    };
    driver.PostMessage(kUserMessage);
    ASSERT_TRUE(frame_automation::ChooseMenuItem(*Shell().MainFrame(), CControlHandlingView::kBackgroundCommand));
    App().ProcessPending();
    ASSERT_TRUE(picked);
    // The icon's dialog, looked at while the designer shows the page.
    ShowWindow(WindowKind::ProgramDevelopment);
    InDialog([&](Dialog& dialog) { EXPECT_PRED1(namesChosen, dialog.GetControl(res::kIdcWebBackground)->GetText()); });
    EXPECT_PRED1(namesChosen, WebIcon()->GetBackgroundImageName());
    // Exit, saving the page where the designer proposes.
    Prompts().messageBoxAnswers = {kIdYes};
    ASSERT_NO_FATAL_FAILURE(LeaveTheDesigner());
    ASSERT_TRUE(std::filesystem::exists(WebIcon()->GetPageFileName()));
    FileDialogResult netFile;
    netFile.paths.push_back((home / "plant.nt3").string());
    Prompts().fileDialogAnswers.push_back(netFile);
    ShowWindow(WindowKind::ProgramDevelopment);
    ASSERT_TRUE(frame_automation::ChooseMenuItem(*Shell().MainFrame(), CNetView::kSaveAsCommand));
    App().ProcessPending();
    ASSERT_TRUE(std::filesystem::exists(home / "plant.nt3"));
    const std::vector<std::string> findings = UploadNet();
    ASSERT_TRUE(findings.empty()) << testing::PrintToString(findings);

    ASSERT_NO_FATAL_FAILURE(StartAfreshOnTheRestartedLogger());
    Prompts().messageBoxes.clear();
    ASSERT_TRUE(OpenNetFile(home / "plant.nt3"));
    // Whatever the net's opening asks the logger for has come.
    ASSERT_TRUE(RunUntil(
        [&] { return Shell().WebDocument() == nullptr || WebView().CommsWindow() == nullptr || DownloadsIdle(); }));
    App().ProcessPending();
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{});
    InDialog([&](Dialog& dialog) {
        EXPECT_PRED1(namesChosen, dialog.GetControl(res::kIdcWebBackground)->GetText());
        dialog.GetControlAs<ButtonControl>(res::kIdcWebDesign)->Click();
    });
    App().ProcessPending();
    EXPECT_EQ(WebView().RenderToBitmap().PixelAt(5, 5), kSkyColour) << "the background";
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{});
    ShowWindow(WindowKind::WebDesign);
    ASSERT_TRUE(SendFromTheWindowShown());
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{std::string(WebPageSender::kSentText)});
    EXPECT_EQ(Served("/custom/sky.png"), skyBytes);
}

}  // namespace
}  // namespace web_page_read_back_road_test
}  // namespace corvane::test
