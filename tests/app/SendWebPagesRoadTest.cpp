// "Send Web Pages to Logger" through the whole program against the
// simulated logger: a web icon without a page and a page left unsaved are
// refused before anything is sent; a saved page with one picture is sent
// from the designer and served back by path; a step the logger refuses ends
// with the box naming it and the logger keeps the pages it had; the net
// editor's command sends the changed picture; the image is made in the
// per-user data folder, never in the start folder.
#include "CurrentFolder.h"
#include "LoggerConnectionTest.h"

#include "app/ControlHandlerBinding.h"
#include "app/DataCacheValueCache.h"
#include "base/Cp1252.h"
#include "display/CControlHandler.h"
#include "halvix/HalvixLib.h"
#include "halvix/HalvixMessages.h"
#include "halvix/protocol/RequestTypes.h"
#include "icons/reporting/CWebIcon.h"
#include "loggersim/WebStoreRequests.h"
#include "netdoc/CNetView.h"
#include "pages/CWebDoc.h"
#include "pages/CWebFileImage.h"
#include "pages/CWebImageUploader.h"
#include "pages/CWebView.h"
#include "pages/PageViewMessages.h"
#include "pages/WebPageSender.h"
#include "platform/Bitmap.h"
#include "platform/StatusBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <ranges>
#include <string>
#include <vector>

namespace corvane::test {
namespace send_web_pages_road_test {
namespace {

constexpr int kThermometerCell = 0;
constexpr int kImageCell = 14;
constexpr std::string_view kLeftOutText = "These pictures of the image controls after them are not sent to the logger:";

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a folder holds of the image's two files: whether each is there and
// when it was last written.
std::vector<std::optional<std::filesystem::file_time_type>> ImageFilesIn(const std::filesystem::path& folder)
{
    std::vector<std::optional<std::filesystem::file_time_type>> files;
    for (const std::string_view name : {CWebFileImage::kImageName, CWebFileImage::kScratchName}) {
        std::error_code error;
        const auto written = std::filesystem::last_write_time(folder / name, error);
        files.push_back(error ? std::nullopt : std::optional(written));
    }
    return files;
}

class SendWebPagesRoadTest : public LoggerConnectionTest {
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
    CWebIcon* WebIcon()
    {
        for (CCorvaneIcon* icon : Net().Icons())
            if (auto* web = dynamic_cast<CWebIcon*>(icon))
                return web;
        return nullptr;
    }
    std::filesystem::path StateFolder() { return Scratch() / "logger"; }
    std::filesystem::path Home() { return Scratch() / "home"; }
    std::string StatusMessage()
    {
        StatusBar* bar = Shell().MainFrame()->GetStatusBar();
        return bar->PaneText(bar->IndexOf(kPaneStatus2));
    }
    std::vector<std::uint8_t> Served(const std::string& path)
    {
        const std::vector<std::uint8_t> store = LoadWebStore(StateFolder());
        const auto file = FindWebStoreFile(store, path);
        return file ? std::vector<std::uint8_t>(file->begin(), file->end()) : std::vector<std::uint8_t>{};
    }
    bool AnyWebStoreRequest()
    {
        return std::ranges::any_of(logger_->RequestTypes(), [](std::uint16_t type) { return IsWebStoreRequest(type); });
    }

    // Runs the command in the window of that kind and pumps until the
    // sending has ended; the boxes it showed, and whether the status bar
    // showed the upload's progress meanwhile. The message pane tells the
    // logger's run state before.
    std::vector<MessageBoxRequest> Send(WindowKind kind, bool* progressShown = nullptr)
    {
        ShowWindow(kind);
        Prompts().messageBoxes.clear();
        Shell().MainFrame()->SetStatusMessage("Logger Enabled");
        EXPECT_TRUE(Shell().MainFrame()->QueryCommand(WebPageSender::kSendCommand).IsEnabled());
        EXPECT_TRUE(Shell().MainFrame()->RunEnabledCommand(WebPageSender::kSendCommand));
        bool shown = StatusMessage() == CWebImageUploader::kProgressText;
        // A box naming pictures left out comes before the sending, not at its end.
        EXPECT_TRUE(RunUntil([&] {
            shown = shown || StatusMessage() == CWebImageUploader::kProgressText;
            return !Prompts().messageBoxes.empty()
                && Prompts().messageBoxes.back().text.find(kLeftOutText) == std::string::npos;
        }));
        App().ProcessPending();
        if (progressShown != nullptr)
            *progressShown = shown;
        return Prompts().messageBoxes;
    }

    // A web icon placed in the open net, its page edited in the designer.
    void PlaceWebIcon()
    {
        ShowWindow(WindowKind::ProgramDevelopment);
        std::unique_ptr<CCorvaneIcon> made = Net().CreateIcon(CWebIcon::kTypeCode, 0);
        CCorvaneIcon& placed = *made;
        Net().AddObject(std::move(made));
        placed.Layout();
        ASSERT_NE(WebIcon(), nullptr);
    }

    void WritePicture(RgbColour colour)
    {
        Bitmap logo(24, 24);
        logo.Fill(colour);
        ASSERT_TRUE(logo.SavePng((Home() / "logo.png").string()));
    }
};

TEST_F(SendWebPagesRoadTest, TheNetsPageAndPictureReachTheLoggerAndAFailedStepKeepsItsPages)
{
    StartLogger(false, false);
    SaveConnections();
    // Started from a folder of its own, watched for the image's files.
    const std::filesystem::path start = Scratch() / "start";
    std::filesystem::create_directories(start);
    const CurrentFolder current(start);
    const auto startFolderBefore = ImageFilesIn(start);
    StartConnected();
    std::uint32_t retryBefore = 0;
    ASSERT_EQ(CxGetRetryTime(retryBefore), kCxOk);

    // A net with a web icon that has no page yet.
    ShowWindow(WindowKind::ProgramDevelopment);
    auto* netView = dynamic_cast<CNetView*>(Net().FirstView());
    ASSERT_NE(netView, nullptr);
    EXPECT_FALSE(Shell().MainFrame()->QueryCommand(WebPageSender::kSendCommand).IsEnabled()) << "no web icon";
    netView->OnQueryLoggerConfiguration();
    for (int i = 0; i < 500 && Net().GetHardwarePoll().IsRunning(); ++i)
        App().WaitMilliseconds(20);
    App().ProcessPending();
    std::unique_ptr<CCorvaneIcon> made = Net().CreateIcon(CWebIcon::kTypeCode, 0);
    CCorvaneIcon& placed = *made;
    Net().AddObject(std::move(made));
    placed.Layout();
    ASSERT_NE(WebIcon(), nullptr);
    const std::string iconName = WebIcon()->Name();
    const std::vector<std::uint8_t> stateBefore = FileBytes(StateFolder() / kLoggerStateFileName);

    std::vector<MessageBoxRequest> boxes = Send(WindowKind::ProgramDevelopment);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("has no page"), std::string::npos) << boxes[0].text;

    // The page designed with one picture, not yet saved.
    std::filesystem::create_directories(Home());
    WritePicture({0x20, 0x60, 0xC0});
    Shell().SetEditedWebIcon(WebIcon());
    ShowWindow(WindowKind::WebDesign);
    WebView().PostMessage(kPlaceControlMessage, kImageCell, PackPagePoint({40, 40}));
    App().ProcessPending();
    CControlHandler& handler = *Shell().Display().ControlHandler();
    ASSERT_EQ(handler.SetOriginalFileLocation(WebView().Handle(), 0, (Home() / "logo.png").string()), 0);
    ASSERT_EQ(handler.SetFilename(WebView().Handle(), 0, (Home() / "logo.png").string()), 0);
    Web().BuildPageXml();
    Web().SetModified(true);
    boxes = Send(WindowKind::WebDesign);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("not saved"), std::string::npos) << boxes[0].text;
    // Neither refusal sent anything.
    EXPECT_FALSE(AnyWebStoreRequest());
    EXPECT_FALSE(std::filesystem::exists(StateFolder() / "web.bin"));
    EXPECT_EQ(FileBytes(StateFolder() / kLoggerStateFileName), stateBefore);

    // Saved, it is sent from the designer: the logger serves the page under
    // the icon's name and the picture under its own.
    FileDialogResult saveAs;
    saveAs.paths.push_back((Home() / "garden.xml").string());
    Prompts().fileDialogAnswers.push_back(saveAs);
    ASSERT_TRUE(WebView().HandleCommand(CWebView::kSaveAsCommand));
    App().ProcessPending();
    const std::string page = WebIcon()->GetPageText();
    ASSERT_FALSE(page.empty());
    bool progress = false;
    boxes = Send(WindowKind::WebDesign, &progress);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, WebPageSender::kSentText);
    EXPECT_TRUE(progress);
    EXPECT_EQ(StatusMessage(), "Logger Enabled") << "the run state comes back";
    EXPECT_EQ(Served("/custom/" + iconName + ".xml"), std::vector<std::uint8_t>(page.begin(), page.end()));
    const std::vector<std::uint8_t> firstLogo = FileBytes(Home() / "logo.png");
    EXPECT_EQ(Served("/custom/logo.png"), firstLogo);
    EXPECT_FALSE(Served("/custom/pagelist.xml").empty());
    const std::filesystem::path dataFolder = Scratch() / "work";
    EXPECT_TRUE(std::filesystem::exists(dataFolder / CWebFileImage::kImageName));

    // Back in the net with a changed picture: a step the logger refuses ends
    // with its box, and the logger keeps the pages it had.
    ASSERT_TRUE(Shell().MainFrame()->RouteCommand(CWebView::kExitCommand));
    App().ProcessPending();
    WritePicture({0xC0, 0x30, 0x30});
    const std::vector<std::uint8_t> storeBefore = FileBytes(StateFolder() / "web.bin");
    ASSERT_FALSE(storeBefore.empty());
    struct Refused {
        std::uint16_t request;
        std::string_view step;
    };
    for (const Refused& refused : {Refused{kRequestVfsInit, "Starting"}, Refused{kRequestVfsData, "Sending"},
             Refused{kRequestVfsVerify, "Verifying"}}) {
        SCOPED_TRACE(refused.step);
        logger_->ClearFaults();
        logger_->InjectFault({SimFault::Kind::ErrorReply, refused.request, 0, 0x4999, "Store is busy", 1});
        boxes = Send(WindowKind::ProgramDevelopment);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, CWebImageUploader::kCaption);
        EXPECT_TRUE(boxes[0].text.starts_with(std::string(refused.step) + " the web page image failed"))
            << boxes[0].text;
        EXPECT_EQ(FileBytes(StateFolder() / "web.bin"), storeBefore);
        EXPECT_EQ(StatusMessage(), "Logger Enabled");
        std::uint32_t retry = 0;
        ASSERT_EQ(CxGetRetryTime(retry), kCxOk);
        EXPECT_EQ(retry, retryBefore);
    }

    // The net editor's command sends the changed picture.
    logger_->ClearFaults();
    boxes = Send(WindowKind::ProgramDevelopment);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, WebPageSender::kSentText);
    EXPECT_EQ(Served("/custom/logo.png"), FileBytes(Home() / "logo.png"));
    EXPECT_NE(Served("/custom/logo.png"), firstLogo);
    std::uint32_t retry = 0;
    ASSERT_EQ(CxGetRetryTime(retry), kCxOk);
    EXPECT_EQ(retry, retryBefore);

    // The picture renamed on this computer: the box names the file looked
    // for beside the page, and no logger, which was neither asked nor read
    // from, though it holds the picture; nothing is sent.
    std::filesystem::rename(Home() / "logo.png", Home() / "logo-old.png");
    const auto requestsBefore = logger_->RequestTypes().size();
    boxes = Send(WindowKind::ProgramDevelopment);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
        "The picture logo.png of an image control on the web page is not on this computer ("
            + (Home() / "logo.png").string()
            + ").\nChoose it again, or remove it, in the image control's properties in the web page designer."
              "\nNothing was sent to the logger.");
    EXPECT_FALSE(std::ranges::any_of(logger_->RequestTypes() | std::views::drop(requestsBefore),
        [](std::uint16_t type) { return IsWebStoreRequest(type); }));
    EXPECT_FALSE(Served("/custom/logo.png").empty());

    // Nothing of the image in the start folder.
    EXPECT_EQ(ImageFilesIn(start), startFolderBefore);
}

// A web icon keeps the pictures of 20 image controls: a page of 21 says so
// when it is saved, and its sending names the 21st picture in a box before
// it sends the page, the other 20 pictures and the background.
TEST_F(SendWebPagesRoadTest, TheTwentyFirstPictureIsToldAtSavingAndLeftOutOfTheSending)
{
    StartLogger(false, false);
    SaveConnections();
    StartConnected();
    PlaceWebIcon();
    const std::string iconName = WebIcon()->Name();
    std::filesystem::create_directories(Home());
    const auto picture = [&](int n) { return Home() / ("p" + std::to_string(n) + ".png"); };
    for (int n = 1; n <= 21; ++n) {
        Bitmap bitmap(8, 8);
        bitmap.Fill({static_cast<std::uint8_t>(10 * n), 0x40, 0x80});
        ASSERT_TRUE(bitmap.SavePng(picture(n).string()));
    }
    Bitmap sky(16, 16);
    sky.Fill({0x80, 0xC0, 0xF0});
    ASSERT_TRUE(sky.SavePng((Home() / "sky.png").string()));

    Shell().SetEditedWebIcon(WebIcon());
    ShowWindow(WindowKind::WebDesign);
    CControlHandler& handler = *Shell().Display().ControlHandler();
    for (int n = 1; n <= 21; ++n) {
        WebView().PostMessage(kPlaceControlMessage, kImageCell, PackPagePoint({10 + 30 * (n % 7), 10 + 40 * (n / 7)}));
        App().ProcessPending();
        const std::string path = picture(n).string();
        ASSERT_EQ(handler.SetOriginalFileLocation(WebView().Handle(), n - 1, path), 0);
        ASSERT_EQ(handler.SetFilename(WebView().Handle(), n - 1, path), 0);
    }
    Web().SetBackgroundImage((Home() / "sky.png").string());
    Web().BuildPageXml();
    Web().SetModified(true);

    // Saving tells of the 21st picture, as the icon's OK does.
    Prompts().messageBoxes.clear();
    FileDialogResult saveAs;
    saveAs.paths.push_back((Home() / "many.xml").string());
    Prompts().fileDialogAnswers.push_back(saveAs);
    ASSERT_TRUE(WebView().HandleCommand(CWebView::kSaveAsCommand));
    App().ProcessPending();
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    // The icon's notice is cut to 80 bytes, as at its OK.
    EXPECT_EQ(Prompts().messageBoxes[0].text,
        ("Could not use image name " + picture(21).string()).substr(0, CWebIcon::kMaxNoticeBytes));

    const std::vector<MessageBoxRequest> boxes = Send(WindowKind::WebDesign);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, CWebImageUploader::kCaption);
    EXPECT_EQ(boxes[0].text,
        "The web icon " + iconName + " keeps the pictures of 20 image controls. " + std::string(kLeftOutText)
            + "\np21.png");
    EXPECT_EQ(boxes[1].text, WebPageSender::kSentText);
    for (int n = 1; n <= 20; ++n)
        EXPECT_EQ(Served("/custom/p" + std::to_string(n) + ".png"), FileBytes(picture(n))) << n;
    EXPECT_TRUE(Served("/custom/p21.png").empty());
    EXPECT_EQ(Served("/custom/sky.png"), FileBytes(Home() / "sky.png"));
    EXPECT_FALSE(Served("/custom/" + iconName + ".xml").empty());
}

// An older net's web icon keeps a name outside plain ASCII as record text
// (Windows-1252 "Tank\xE9"): the status note says it in UTF-8, and the
// logger's web store keeps the page under its UTF-8 name, as the page list
// (declared UTF-8) names it.
TEST_F(SendWebPagesRoadTest, AnOlderIconsNameIsUtf8InTheNotesAndTheWebStore)
{
    StartLogger(false, false);
    SaveConnections();
    StartConnected();
    PlaceWebIcon();
    WebIcon()->SetName("Tank\xE9");
    const std::string name = "Tank\xC3\xA9";
    std::filesystem::create_directories(Home());
    Shell().SetEditedWebIcon(WebIcon());
    ShowWindow(WindowKind::WebDesign);
    WebView().PostMessage(kPlaceControlMessage, kThermometerCell, PackPagePoint({40, 40}));
    App().ProcessPending();
    for (const char* file : {"first.xml", "second.xml"}) {
        FileDialogResult saveAs;
        saveAs.paths.push_back((Home() / file).string());
        Prompts().fileDialogAnswers.push_back(saveAs);
        ASSERT_TRUE(Shell().MainFrame()->RunEnabledCommand(CWebView::kSaveAsCommand));
        App().ProcessPending();
    }
    // The first page taken back is named as the icon's page.
    FileDialogResult open;
    open.paths.push_back((Home() / "first.xml").string());
    Prompts().fileDialogAnswers.push_back(open);
    ASSERT_TRUE(Shell().MainFrame()->RunEnabledCommand(CWebView::kOpenCommand));
    App().ProcessPending();
    StatusBar* bar = Shell().MainFrame()->GetStatusBar();
    EXPECT_EQ(bar->PaneText(bar->IndexOf(kPaneStatus)), name + " now uses the page first.xml in " + Home().string());
    const std::string page = WebIcon()->GetPageText();
    ASSERT_FALSE(page.empty());

    const std::vector<MessageBoxRequest> boxes = Send(WindowKind::WebDesign);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, WebPageSender::kSentText);
    EXPECT_EQ(Served("/custom/" + name + ".xml"), std::vector<std::uint8_t>(page.begin(), page.end()));
    const std::vector<std::uint8_t> list = Served("/custom/pagelist.xml");
    const std::string listText(list.begin(), list.end());
    EXPECT_NE(listText.find("<PageListEntry>/" + name + ".xml</PageListEntry>"), std::string::npos) << listText;
    EXPECT_TRUE(IsValidUtf8(listText)) << listText;
}

}  // namespace
}  // namespace send_web_pages_road_test
}  // namespace corvane::test
