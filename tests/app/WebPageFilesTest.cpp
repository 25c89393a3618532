// The logger's web pages through the whole program: a net with a web icon
// whose page holds a gauge, an image and a background is designed, its web
// file image sent to the simulated logger's web store and the net sent too;
// a fresh program with an empty net cache reads the net back, fetches the
// page and its pictures from the logger's store and shows them in the
// designer; a missing picture is named in a notice and the fetching goes
// on, an unanswered read stops it with "Download Timeout", and neither
// leaves a part of a file in the cache.
#include "LoggerConnectionTest.h"

#include "TestOutput.h"
#include "app/CFolderOptions.h"
#include "app/ControlHandlerBinding.h"
#include "app/DataCacheValueCache.h"
#include "base/NoticeSink.h"
#include "display/CControlHandler.h"
#include "halvix/HalvixLib.h"
#include "halvix/protocol/RequestTypes.h"
#include "icons/reporting/CWebIcon.h"
#include "loggersim/WebStoreRequests.h"
#include "netdoc/CNetView.h"
#include "netmodel/PaletteMessages.h"
#include "pages/CCommsWindow.h"
#include "pages/CWebDoc.h"
#include "pages/CWebFileImage.h"
#include "pages/CWebImageUploader.h"
#include "pages/CWebView.h"
#include "pages/PageViewMessages.h"
#include "platform/Bitmap.h"
#include "platform/StatusBar.h"
#include "shell/LoggerFileNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace corvane::test {
namespace web_page_files_test {
namespace {

constexpr int kSampleClockCell = 0;
constexpr int kMemoryCell = 1;
constexpr int kGaugeCell = 7;
constexpr int kImageCell = 14;

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct FailingNotices final : NoticeSink {
    void ShowNotice(std::string_view text, std::string_view, NoticeStyle) override { ADD_FAILURE() << text; }
};

class WebPageFilesTest : public LoggerConnectionTest {
protected:
    void StartConnected()
    {
        StartProgram({}, [](ShellNeighbours& neighbours) {
            neighbours.valueCache = [] { return std::make_unique<DataCacheValueCache>(); };
            neighbours.displayControls
                = [] { return std::make_unique<ControlHandlerBinding>(CORVANE_OMCONTROLS_LIBRARY); };
        });
        // The Communication Window started the display-controls library.
        EXPECT_FALSE(Shell().Connection().GetControlLibVersion().empty());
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
    std::string StatusMessage()
    {
        StatusBar* bar = Shell().MainFrame()->GetStatusBar();
        return bar->PaneText(bar->IndexOf(kPaneStatus2));
    }
    // Pumps until done() holds, noting every status text shown meanwhile.
    bool RunNotingStatus(const std::function<bool()>& done)
    {
        return RunUntil([&] {
            const std::string text = StatusMessage();
            if (statuses.empty() || statuses.back() != text)
                statuses.push_back(text);
            return done();
        });
    }
    bool Shown(std::string_view text) const { return std::ranges::find(statuses, text) != statuses.end(); }
    bool DownloadsIdle()
    {
        const CCommsWindow* comms = WebView().CommsWindow();
        return comms != nullptr && !comms->DownloadActive() && comms->CurrentDownload().empty()
            && comms->QueuedDownloads().empty();
    }

    // The page designed on the net's new web icon: a gauge and an image
    // showing logo.png, on the background sky.png; saved into the icon.
    void DesignThePage()
    {
        ShowWindow(WindowKind::ProgramDevelopment);
        auto* netView = dynamic_cast<CNetView*>(Net().FirstView());
        ASSERT_NE(netView, nullptr);
        netView->OnQueryLoggerConfiguration();
        for (int i = 0; i < 500 && Net().GetHardwarePoll().IsRunning(); ++i)
            App().WaitMilliseconds(20);
        App().ProcessPending();
        // A net the logger runs: a sample-rate clock and the Memory icon.
        for (const auto& [cell, point] :
            {std::pair{kSampleClockCell, Point{300, 100}}, std::pair{kMemoryCell, Point{400, 300}}})
            App().SendMessage(netView->Handle(), kPaletteDropMessage, static_cast<std::uintptr_t>(cell), 0,
                std::make_unique<PaletteDropPayload>(point));
        std::unique_ptr<CCorvaneIcon> made = Net().CreateIcon(CWebIcon::kTypeCode, 0);
        CCorvaneIcon& placed = *made;
        Net().AddObject(std::move(made));
        placed.Layout();
        ASSERT_NE(WebIcon(), nullptr);

        // As the icon's Design button does it.
        Shell().SetEditedWebIcon(WebIcon());
        ShowWindow(WindowKind::WebDesign);
        const std::filesystem::path home = Scratch() / "home";
        std::filesystem::create_directories(home);
        Bitmap logo(24, 24);
        logo.Fill({0x20, 0x60, 0xC0});
        ASSERT_TRUE(logo.SavePng((home / "logo.png").string()));
        Bitmap sky(64, 48);
        sky.Fill({0xC0, 0xE0, 0xF0});
        ASSERT_TRUE(sky.SavePng((home / "sky.png").string()));
        WebView().PostMessage(kPlaceControlMessage, kGaugeCell, PackPagePoint({30, 30}));
        WebView().PostMessage(kPlaceControlMessage, kImageCell, PackPagePoint({260, 30}));
        App().ProcessPending();
        ASSERT_EQ(Handler().SetOriginalFileLocation(WebView().Handle(), 1, (home / "logo.png").string()), 0);
        ASSERT_EQ(Handler().SetFilename(WebView().Handle(), 1, (home / "logo.png").string()), 0);
        Web().SetBackgroundImage((home / "sky.png").string());
        FileDialogResult saveAs;
        saveAs.paths.push_back((home / "garden.xml").string());
        Prompts().fileDialogAnswers.push_back(saveAs);
        ASSERT_TRUE(WebView().HandleCommand(CWebView::kSaveAsCommand));
        App().ProcessPending();
        ASSERT_FALSE(WebIcon()->GetPageText().empty());
        WebIcon()->SetBackgroundImageName((home / "sky.png").string());
        ASSERT_TRUE(Shell().MainFrame()->RouteCommand(CWebView::kExitCommand));
        App().ProcessPending();
    }

    // The web file image of the icon's page (by the icon's name) and its two
    // pictures, sent through the upload's window.
    void UploadWebImage()
    {
        FailingNotices notices;
        const std::filesystem::path folder = Scratch() / "image";
        std::filesystem::create_directories(folder);
        CWebFileImage image(folder, notices);
        ASSERT_EQ(image.Open(), 1);
        const std::string& page = WebIcon()->GetPageText();
        ASSERT_EQ(image.AddFile(std::vector<std::uint8_t>(page.begin(), page.end()), WebIcon()->Name(), true), 1);
        for (const char* picture : {"logo.png", "sky.png"})
            ASSERT_EQ(image.AddFile(FileBytes(Scratch() / "home" / picture), picture, false), 1);
        image.Finish();
        CWebImageUploader uploader(image, Shell().MainFrame());
        std::optional<bool> uploaded;
        ASSERT_TRUE(uploader.Start([&](bool done) { uploaded = done; }));
        ASSERT_TRUE(RunUntil([&] { return uploaded.has_value(); }));
        EXPECT_TRUE(*uploaded);
    }

    std::vector<std::string> statuses;
};

TEST_F(WebPageFilesTest, AFreshProgramFetchesTheReadBackNetsPageAndPicturesFromTheLogger)
{
    StartLogger(false, false);
    SaveConnections();
    StartConnected();
    DesignThePage();
    const std::string iconName = WebIcon()->Name();
    const std::string page = WebIcon()->GetPageText();
    UploadWebImage();
    // The logger's store serves the page, the pictures and the page list.
    const std::vector<std::uint8_t> store = LoadWebStore(Scratch() / "logger");
    const auto served = [&](const std::string& path) {
        const auto file = FindWebStoreFile(store, path);
        return file ? std::vector<std::uint8_t>(file->begin(), file->end()) : std::vector<std::uint8_t>{};
    };
    EXPECT_EQ(served("/custom/" + iconName + ".xml"), std::vector<std::uint8_t>(page.begin(), page.end()));
    EXPECT_EQ(served("/custom/logo.png"), FileBytes(Scratch() / "home" / "logo.png"));
    EXPECT_EQ(served("/custom/sky.png"), FileBytes(Scratch() / "home" / "sky.png"));
    EXPECT_FALSE(served("/custom/pagelist.xml").empty());
    ShowWindow(WindowKind::CommWindow);
    const std::vector<std::string> findings = UploadNet();
    ASSERT_TRUE(findings.empty()) << testing::PrintToString(findings);

    // A fresh program with nothing in its net cache reads the net back.
    Stop();
    std::filesystem::remove_all(Scratch() / "home" / "garden.xml");
    StartConnected();
    std::filesystem::remove_all(NetCache());
    // Each block comes a while after it is asked for, long enough for the
    // status to be seen between the pumps.
    logger_->InjectFault({SimFault::Kind::Delay, kRequestVfsRead, 300, 0, {}, -1});
    ReadNetBack();
    ASSERT_NE(WebIcon(), nullptr);
    ASSERT_TRUE(RunNotingStatus([&] { return std::filesystem::exists(NetCache() / "sky.png") && DownloadsIdle(); }));
    EXPECT_TRUE(Shown("Downloading logo.png"));
    EXPECT_TRUE(Shown("Downloading sky.png"));
    EXPECT_EQ(FileBytes(NetCache() / (iconName + ".xml")), std::vector<std::uint8_t>(page.begin(), page.end()));
    EXPECT_EQ(FileBytes(NetCache() / "logo.png"), FileBytes(Scratch() / "home" / "logo.png"));
    // The designer holds the page, its image control showing the fetched picture.
    App().ProcessPending();
    EXPECT_EQ(Shell().EditedWebIcon(), WebIcon());
    int count = 0;
    ASSERT_EQ(Handler().GetNumberOfWindowControls(WebView().Handle(), count), 0);
    EXPECT_EQ(count, 2);
    std::string shown;
    ASSERT_EQ(Handler().GetFilename(WebView().Handle(), 1, shown), 0);
    EXPECT_EQ(std::filesystem::path(shown), NetCache() / "logo.png");
    ShowWindow(WindowKind::WebDesign);
    EXPECT_TRUE(WebView().RenderToBitmap().SavePng(OutputFile("web-page-files-fetched.png").string()));
    std::uint32_t retry = 0;
    ASSERT_EQ(CxGetRetryTime(retry), kCxOk);

    // A picture the logger does not have is named in a notice and leaves
    // no file; the page's own background after it is still fetched.
    statuses.clear();
    Prompts().messageBoxes.clear();
    WebIcon()->SetBackgroundImageName("gone.png");
    std::filesystem::remove(NetCache() / "sky.png");
    Shell().MainFrame()->SetStatusMessage("");
    EXPECT_TRUE(Net().UpdateNetCache(iconName + ".xml"));
    App().ProcessPending();
    ASSERT_TRUE(RunNotingStatus([&] { return std::filesystem::exists(NetCache() / "sky.png") && DownloadsIdle(); }));
    App().ProcessPending();
    EXPECT_TRUE(Shown("Downloading gone.png"));
    EXPECT_FALSE(std::filesystem::exists(NetCache() / "gone.png"));
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text,
        "The logger holds no picture /gone.png shown on the web page; the page was read without it.");

    // A read the logger never answers: the same, after the raised retry time.
    statuses.clear();
    logger_->ClearFaults();
    logger_->InjectFault({SimFault::Kind::NoReply, kRequestVfsRead, 0, 0, {}, -1});
    ASSERT_EQ(CxSetRetryTime(300), kCxOk);
    std::filesystem::remove(NetCache() / "logo.png");
    Shell().MainFrame()->SetStatusMessage("");
    EXPECT_TRUE(Net().UpdateNetCache(iconName + ".xml"));
    App().ProcessPending();
    ASSERT_TRUE(RunNotingStatus([&] { return StatusMessage() == "Download Timeout" && DownloadsIdle(); }));
    EXPECT_TRUE(Shown("Downloading logo.png"));
    EXPECT_FALSE(std::filesystem::exists(NetCache() / "logo.png"));
    ASSERT_EQ(CxGetRetryTime(retry), kCxOk);
    EXPECT_EQ(retry, 300u) << "restored after the download";
    EXPECT_TRUE(std::ranges::none_of(std::filesystem::directory_iterator(NetCache()),
        [](const auto& entry) { return entry.path().filename().string().find(".tmp-") != std::string::npos; }));
}

}  // namespace
}  // namespace web_page_files_test
}  // namespace corvane::test
