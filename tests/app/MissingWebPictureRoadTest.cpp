// A net read back from a logger whose web store lacks the background of the
// web icon's page, through the whole program: the read-back names the
// missing picture; Send Web Pages names it as on neither this computer nor
// the logger and says where to choose it again or remove it, and sends
// nothing; the icon's dialog keeps the background named, Design hands it to
// the designer named and missing, and Ctrl+S says the same of it without
// asking for a name or saying that a file could not be written or saved.
// Removed in the designer, the page saves and is sent.
#include "LoggerConnectionTest.h"

#include "app/CFolderOptions.h"
#include "app/ControlHandlerBinding.h"
#include "app/DataCacheValueCache.h"
#include "base/NoticeSink.h"
#include "display/CControlHandler.h"
#include "icons/reporting/CWebIcon.h"
#include "loggersim/WebStoreRequests.h"
#include "netdoc/CNetView.h"
#include "netmodel/PaletteMessages.h"
#include "pages/CCommsWindow.h"
#include "pages/CWebDoc.h"
#include "pages/CWebFileImage.h"
#include "pages/CWebView.h"
#include "pages/PageViewMessages.h"
#include "pages/WebPageSender.h"
#include "platform/Bitmap.h"
#include "platform/ButtonControl.h"
#include "platform/ControlAutomation.h"
#include "platform/FrameAutomation.h"
#include "platform/KeyCodes.h"
#include "platform/PromptSink.h"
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
namespace missing_web_picture_road_test {
namespace {

constexpr int kSampleClockCell = 0;
constexpr int kMemoryCell = 1;
constexpr int kImageCell = 14;
// Where the page was designed: another computer's folder.
constexpr std::string_view kElsewhere = "C:\\Users\\x\\";

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct FailingNotices final : NoticeSink {
    void ShowNotice(std::string_view text, std::string_view, NoticeStyle) override { ADD_FAILURE() << text; }
};

class MissingWebPictureRoadTest : public LoggerConnectionTest {
protected:
    void StartConnected()
    {
        StartProgram({}, [](ShellNeighbours& neighbours) {
            neighbours.valueCache = [] { return std::make_unique<DataCacheValueCache>(); };
            neighbours.displayControls
                = [] { return std::make_unique<ControlHandlerBinding>(CORVANE_OMCONTROLS_LIBRARY); };
        });
        ConnectThroughTheDialog("Plant network");
        ASSERT_TRUE(Shell().Connection().IsConnected());
    }

    CNetDoc& Net() { return *dynamic_cast<CNetDoc*>(Shell().NetDocument()); }
    CWebDoc& Web() { return *dynamic_cast<CWebDoc*>(Shell().WebDocument()); }
    CWebView& WebView() { return *dynamic_cast<CWebView*>(Web().FirstView()); }
    CControlHandler& Handler() { return *Shell().Display().ControlHandler(); }
    CWebIcon* WebIcon()
    {
        for (CCorvaneIcon* icon : Net().Icons())
            if (auto* web = dynamic_cast<CWebIcon*>(icon))
                return web;
        return nullptr;
    }
    std::filesystem::path NetCache() { return GetNetCacheFolder(Shell().FolderOptions()->GetTempFolder()); }
    bool DownloadsIdle()
    {
        const CCommsWindow* comms = WebView().CommsWindow();
        return comms != nullptr && !comms->DownloadActive() && comms->CurrentDownload().empty()
            && comms->QueuedDownloads().empty();
    }

    // A net the logger runs (a sample-rate clock and the Memory icon) with
    // a web icon.
    void BuildNet()
    {
        ShowWindow(WindowKind::ProgramDevelopment);
        auto* netView = dynamic_cast<CNetView*>(Net().FirstView());
        ASSERT_NE(netView, nullptr);
        netView->OnQueryLoggerConfiguration();
        for (int i = 0; i < 500 && Net().GetHardwarePoll().IsRunning(); ++i)
            App().WaitMilliseconds(20);
        App().ProcessPending();
        for (const auto& [cell, point] :
            {std::pair{kSampleClockCell, Point{300, 100}}, std::pair{kMemoryCell, Point{400, 300}}})
            App().SendMessage(netView->Handle(), kPaletteDropMessage, static_cast<std::uintptr_t>(cell), 0,
                std::make_unique<PaletteDropPayload>(point));
        std::unique_ptr<CCorvaneIcon> made = Net().CreateIcon(CWebIcon::kTypeCode, 0);
        CCorvaneIcon& placed = *made;
        Net().AddObject(std::move(made));
        placed.Layout();
        ASSERT_NE(WebIcon(), nullptr);
    }

    // The page as the other computer made it: one image control showing
    // its logo.png, on the background bg2.jpg.
    std::string PageOfAnotherComputer()
    {
        ShowWindow(WindowKind::WebDesign);
        WebView().PostMessage(kPlaceControlMessage, kImageCell, PackPagePoint({40, 40}));
        App().ProcessPending();
        const std::string logo = std::string(kElsewhere) + "logo.png";
        EXPECT_EQ(Handler().SetOriginalFileLocation(WebView().Handle(), 0, logo), 0);
        EXPECT_EQ(Handler().SetFilename(WebView().Handle(), 0, logo), 0);
        Web().SetBackgroundImage((Scratch() / "there" / "bg2.jpg").string());
        Web().BuildPageXml();
        std::string page = Web().BuiltPageXml();
        EXPECT_NE(page.find("<BackgroundImage>bg2.jpg</BackgroundImage>"), std::string::npos) << page;
        (void)Handler().ReleaseWindowControls(WebView().Handle());
        Web().DeleteAllTrackers();
        Web().SetBackgroundImage({});
        Web().SetModified(false);
        ShowWindow(WindowKind::CommWindow);
        return page;
    }

    // The logger's web store: the page under the icon's name and its logo,
    // without its background.
    void FillWebStore(const std::string& page, const std::string& iconName)
    {
        const std::filesystem::path there = Scratch() / "there";
        std::filesystem::create_directories(there);
        Bitmap logo(24, 24);
        logo.Fill({0x20, 0x60, 0xC0});
        ASSERT_TRUE(logo.SavePng((there / "logo.png").string()));
        FailingNotices notices;
        CWebFileImage image(there, notices);
        ASSERT_EQ(image.Open(), 1);
        ASSERT_EQ(image.AddFile(std::vector<std::uint8_t>(page.begin(), page.end()), iconName, true), 1);
        ASSERT_EQ(image.AddFile(FileBytes(there / "logo.png"), "logo.png", false), 1);
        image.Finish();
        ASSERT_TRUE(SaveWebStore(Scratch() / "logger", FileBytes(image.ImagePath())));
    }

    // Runs Send Web Pages from the net editor; the boxes it showed.
    std::vector<MessageBoxRequest> Send()
    {
        ShowWindow(WindowKind::ProgramDevelopment);
        Prompts().messageBoxes.clear();
        EXPECT_TRUE(Shell().MainFrame()->RunEnabledCommand(WebPageSender::kSendCommand));
        EXPECT_TRUE(RunUntil([&] { return !Prompts().messageBoxes.empty(); }));
        App().ProcessPending();
        return Prompts().messageBoxes;
    }

    // Opens the web icon's dialog as a double-click does; act works in it
    // and closes it.
    void InDialog(const std::function<void(Dialog&)>& act)
    {
        std::unique_ptr<IconDialog> dialog = WebIcon()->CreateIconDialog();
        ASSERT_NE(dialog, nullptr);
        RecordingWindow driver;
        bool acted = false;
        driver.onMessage = [&](Message&) {
            if (Dialog* open = control_automation::OpenModalDialog(); open != nullptr && !acted) {
                acted = true;
                act(*open);
                if (open->IsOpen())
                    open->EndDialog(kIdCancel);
            }
            return std::intptr_t{0};
        };
        driver.PostMessage(kUserMessage);
        (void)dialog->RunModal();
        App().ProcessPending();
        EXPECT_TRUE(acted);
    }
};

TEST_F(MissingWebPictureRoadTest, ABackgroundOnNeitherThisComputerNorTheLoggerIsNamedWhereverItIsNeeded)
{
    StartLogger(false, false);
    SaveConnections();
    StartConnected();
    BuildNet();
    const std::string iconName = WebIcon()->Name();
    const std::string page = PageOfAnotherComputer();
    FillWebStore(page, iconName);
    WebIcon()->SetPageText(page);
    WebIcon()->SetPageFileName(std::string(kElsewhere) + "garden.xml");
    WebIcon()->SetBackgroundImageName(std::string(kElsewhere) + "bg2.jpg");
    const std::vector<std::string> findings = UploadNet();
    ASSERT_TRUE(findings.empty()) << testing::PrintToString(findings);

    // Another computer: a fresh program with an empty net cache reads the
    // net back from the logger, restarted since with the pages in its store.
    Stop();
    ASSERT_NO_FATAL_FAILURE(RestartLogger());
    ASSERT_NO_FATAL_FAILURE(SaveConnections());
    ASSERT_NO_FATAL_FAILURE(StartConnected());
    std::filesystem::remove_all(NetCache());
    Prompts().messageBoxes.clear();
    ReadNetBack();
    ASSERT_NE(WebIcon(), nullptr);
    const auto told = [&](std::string_view text) {
        return std::ranges::any_of(Prompts().messageBoxes,
            [&](const MessageBoxRequest& box) { return box.text.find(text) != std::string::npos; });
    };
    ASSERT_TRUE(RunUntil([&] { return told("/bg2.jpg") && DownloadsIdle(); }));
    App().ProcessPending();
    EXPECT_TRUE(std::filesystem::exists(NetCache() / "logo.png"));
    EXPECT_FALSE(std::filesystem::exists(NetCache() / "bg2.jpg"));
    EXPECT_TRUE(told("The logger holds no picture /bg2.jpg shown on the web page; the page was read without it."));

    // Send Web Pages names the picture and where to choose it again, and
    // sends nothing.
    const auto webStoreRequests = [&] {
        return std::ranges::count_if(
            logger_->RequestTypes(), [](std::uint16_t type) { return IsWebStoreRequest(type); });
    };
    const auto storeRequestsBefore = webStoreRequests();
    const std::string neither = "The background picture bg2.jpg of the web page is neither on this computer nor on the "
                                "logger.\nChoose it again, or remove it, with Page > Background...";
    std::vector<MessageBoxRequest> boxes = Send();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, neither + " in the web page designer.\nNothing was sent to the logger.");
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

}  // namespace
}  // namespace missing_web_picture_road_test
}  // namespace corvane::test
