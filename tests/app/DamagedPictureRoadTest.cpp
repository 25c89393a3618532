// A net read back while the logger's answers to the web store's reads are
// cut short (to 504 bytes, as a link that loses the end of a long answer
// does): the web page's background arrives as its first 500 bytes, which
// the protocol takes for the whole file. The read-back names the picture as
// arrived but not whole; Design names it as the designer shows the page
// without it; Send Web Pages refuses it, naming it, sends nothing, and the
// logger keeps its whole copy.
#include "LoggerConnectionTest.h"

#include "TestOutput.h"
#include "app/CFolderOptions.h"
#include "app/ControlHandlerBinding.h"
#include "app/DataCacheValueCache.h"
#include "base/NoticeSink.h"
#include "display/CControlHandler.h"
#include "halvix/protocol/RequestTypes.h"
#include "icons/reporting/CWebIcon.h"
#include "loggersim/SimFault.h"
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
#include "platform/PromptSink.h"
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
namespace damaged_picture_road_test {
namespace {

constexpr int kSampleClockCell = 0;
constexpr int kMemoryCell = 1;
constexpr int kImageCell = 14;
constexpr RgbColour kLogoColour{0x20, 0x60, 0xC0};
// Where the page was designed: another computer's folder.
constexpr std::string_view kElsewhere = "C:\\Users\\x\\";
// What a cut answer keeps: the block's offset and 500 bytes of the file.
constexpr std::uint32_t kCutAnswerBytes = 504;

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct FailingNotices final : NoticeSink {
    void ShowNotice(std::string_view text, std::string_view, NoticeStyle) override { ADD_FAILURE() << text; }
};

class DamagedPictureRoadTest : public LoggerConnectionTest {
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
    std::vector<std::string> MessageBoxTexts()
    {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& box : Prompts().messageBoxes)
            texts.push_back(box.text);
        return texts;
    }

    // A net the logger runs (a sample-rate clock and the Memory icon) with
    // a web icon named Tank.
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
        WebIcon()->SetName("Tank");
    }

    // The page another computer made: one image control showing logo.png
    // on the background bg2.png, both named by that computer's paths.
    std::string PageOfAnotherComputer()
    {
        ShowWindow(WindowKind::WebDesign);
        WebView().PostMessage(kPlaceControlMessage, kImageCell, PackPagePoint({40, 40}));
        App().ProcessPending();
        const std::string logo = std::string(kElsewhere) + "logo.png";
        EXPECT_EQ(Handler().SetOriginalFileLocation(WebView().Handle(), 0, logo), 0);
        EXPECT_EQ(Handler().SetFilename(WebView().Handle(), 0, logo), 0);
        Web().SetBackgroundImage((Scratch() / "there" / "bg2.png").string());
        Web().BuildPageXml();
        std::string page = Web().BuiltPageXml();
        EXPECT_NE(page.find("<BackgroundImage>bg2.png</BackgroundImage>"), std::string::npos) << page;
        (void)Handler().ReleaseWindowControls(WebView().Handle());
        Web().DeleteAllTrackers();
        Web().SetBackgroundImage({});
        Web().SetModified(false);
        ShowWindow(WindowKind::CommWindow);
        return page;
    }

    // The logger's web store: the page under the icon's name, the logo (one
    // colour, a short file) and the background, a picture of many colours
    // whose file takes several blocks of the store.
    void FillWebStore(const std::string& page)
    {
        const std::filesystem::path there = Scratch() / "there";
        std::filesystem::create_directories(there);
        Bitmap logo(24, 24);
        logo.Fill(kLogoColour);
        ASSERT_TRUE(logo.SavePng((there / "logo.png").string()));
        Bitmap background(64, 48);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                background.SetPixel(x, y,
                    {static_cast<std::uint8_t>(x * 37 + y * 11), static_cast<std::uint8_t>(x * y * 7 + 3),
                        static_cast<std::uint8_t>((x ^ y) * 29)});
        ASSERT_TRUE(background.SavePng((there / "bg2.png").string()));
        ASSERT_GT(FileBytes(there / "bg2.png").size(), 2 * kWebStoreBlockBytes);
        ASSERT_LT(FileBytes(there / "logo.png").size(), kCutAnswerBytes - 4);
        FailingNotices notices;
        CWebFileImage image(there, notices);
        ASSERT_EQ(image.Open(), 1);
        ASSERT_EQ(image.AddFile(std::vector<std::uint8_t>(page.begin(), page.end()), "Tank", true), 1);
        for (const char* picture : {"logo.png", "bg2.png"})
            ASSERT_EQ(image.AddFile(FileBytes(there / picture), picture, false), 1);
        image.Finish();
        ASSERT_TRUE(SaveWebStore(Scratch() / "logger", FileBytes(image.ImagePath())));
    }

    // The file the logger serves at path, as its web store keeps it.
    std::vector<std::uint8_t> Served(const std::string& path)
    {
        const std::vector<std::uint8_t> store = LoadWebStore(Scratch() / "logger");
        const auto file = FindWebStoreFile(store, path);
        return file ? std::vector<std::uint8_t>(file->begin(), file->end()) : std::vector<std::uint8_t>{};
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

TEST_F(DamagedPictureRoadTest, APictureCutShortIsToldAtTheReadBackNamedInTheDesignerAndRefusedAtSend)
{
    StartLogger(false, false);
    SaveConnections();
    StartConnected();
    BuildNet();
    const std::string page = PageOfAnotherComputer();
    ASSERT_NO_FATAL_FAILURE(FillWebStore(page));
    WebIcon()->SetPageText(page);
    WebIcon()->SetBackgroundImageName(std::string(kElsewhere) + "bg2.png");
    const std::vector<std::string> findings = UploadNet();
    ASSERT_TRUE(findings.empty()) << testing::PrintToString(findings);
    const std::vector<std::uint8_t> wholeBackground = FileBytes(Scratch() / "there" / "bg2.png");

    // Another computer, with an empty net cache, reads the net back from
    // the logger, restarted since; the logger's answers to the reads after
    // the page's are cut to 504 bytes (the logo's answer is shorter).
    Stop();
    ASSERT_NO_FATAL_FAILURE(RestartLogger());
    ASSERT_NO_FATAL_FAILURE(SaveConnections());
    ASSERT_NO_FATAL_FAILURE(StartConnected());
    SimFault cut;
    cut.kind = SimFault::Kind::Cut;
    cut.requestType = kRequestVfsRead;
    cut.keptBytes = kCutAnswerBytes;
    cut.skip = static_cast<int>(page.size() / kWebStoreBlockBytes + 1);
    logger_->InjectFault(cut);
    Prompts().messageBoxes.clear();
    ReadNetBack();
    ASSERT_NE(WebIcon(), nullptr);
    const auto told = [&](std::string_view text) {
        return std::ranges::any_of(Prompts().messageBoxes,
            [&](const MessageBoxRequest& box) { return box.text.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(RunUntil([&] { return told("/bg2.png") && DownloadsIdle(); }));
    App().ProcessPending();
    logger_->ClearFaults();
    EXPECT_EQ(FileBytes(NetCache() / "Tank.xml"), std::vector<std::uint8_t>(page.begin(), page.end()));
    EXPECT_EQ(FileBytes(NetCache() / "logo.png"), FileBytes(Scratch() / "there" / "logo.png"));
    ASSERT_EQ(FileBytes(NetCache() / "bg2.png"),
        std::vector<std::uint8_t>(wholeBackground.begin(), wholeBackground.begin() + kCutAnswerBytes - 4))
        << "the background arrived as the first 500 bytes of the logger's";
    const std::string notWhole
        = "arrived from the logger but not whole: its 500 bytes end before the PNG picture does.";
    EXPECT_EQ(MessageBoxTexts(),
        std::vector<std::string>{"The picture /bg2.png " + notWhole
            + "\nThe web page is shown without it, and Send Web Pages refuses it. Read the net back again, or choose "
              "the picture again in the web page designer."});

    // Design: the designer shows the page and its logo, and names the
    // background it shows the page without.
    Prompts().messageBoxes.clear();
    ShowWindow(WindowKind::ProgramDevelopment);
    InDialog([&](Dialog& dialog) { dialog.GetControlAs<ButtonControl>(res::kIdcWebDesign)->Click(); });
    App().ProcessPending();
    EXPECT_EQ(Shell().MainFrame()->ActiveDocument(), &Web());
    EXPECT_EQ(MessageBoxTexts(),
        std::vector<std::string>{"The picture bg2.png " + notWhole
            + "\nThe designer shows the page without it. Choose it again, or remove it, with Page > Background..."});
    int count = 0;
    ASSERT_EQ(Handler().GetNumberOfWindowControls(WebView().Handle(), count), 0);
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(WebView().RenderToBitmap().SavePng(OutputFile("web-page-picture-not-whole-designer.png").string()));

    // Send Web Pages, the page unedited: refused, naming the picture;
    // nothing goes to the logger, which keeps its whole copy.
    const auto webStoreRequests = [&] {
        return std::ranges::count_if(
            logger_->RequestTypes(), [](std::uint16_t type) { return IsWebStoreRequest(type); });
    };
    const auto storeRequestsBefore = webStoreRequests();
    Prompts().messageBoxes.clear();
    ASSERT_TRUE(Shell().MainFrame()->RunEnabledCommand(WebPageSender::kSendCommand));
    ASSERT_TRUE(RunUntil([&] { return !Prompts().messageBoxes.empty(); }));
    App().ProcessPending();
    EXPECT_EQ(MessageBoxTexts(),
        std::vector<std::string>{"The picture " + (NetCache() / "bg2.png").string() + " " + notWhole
            + "\nChoose it again, or remove it, with Page > Background... in the web page designer.\nNothing was "
              "sent to the logger."});
    EXPECT_EQ(webStoreRequests(), storeRequestsBefore);
    EXPECT_EQ(Served("/custom/bg2.png"), wholeBackground);
    EXPECT_EQ(Served("/custom/Tank.xml"), std::vector<std::uint8_t>(page.begin(), page.end()));
}

}  // namespace
}  // namespace damaged_picture_road_test
}  // namespace corvane::test
