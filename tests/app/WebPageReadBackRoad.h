#pragma once

// The road of a net read back from a logger that holds its web pages: the
// program with the display controls connected to the simulated logger, a
// net with a web icon whose page another computer made, the logger's web
// store filled as the program packs it, another program's link sending
// pages, and the steps a user takes (read back, the icon's dialog, Design,
// leaving the designer, Send Web Pages, disconnecting).
#include "LoggerConnectionTest.h"
#include "TestOutput.h"
#include "app/CFolderOptions.h"
#include "app/ControlHandlerBinding.h"
#include "app/DataCacheValueCache.h"
#include "base/Cp1252.h"
#include "base/Crc32.h"
#include "base/NoticeSink.h"
#include "display/CControlHandler.h"
#include "halvix/protocol/RequestTypes.h"
#include "halvix/protocol/WebStoreLayout.h"
#include "icons/reporting/CWebIcon.h"
#include "loggersim/WebStoreRequests.h"
#include "netdoc/CNetDownloadDialog.h"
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
#include "platform/StatusBar.h"
#include "res/ResourceIds.h"
#include "res/WebDialog.h"
#include "shell/LoggerFileNames.h"
#include "tests/loggersim/WireClient.h"
#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::test {
namespace web_page_read_back_road {

constexpr int kSampleClockCell = 0;
constexpr int kMemoryCell = 1;
constexpr int kImageCell = 14;
constexpr int kThermometerCell = 0;
constexpr RgbColour kLogoColour{0x20, 0x60, 0xC0};
constexpr RgbColour kSkyColour{0xC0, 0xE0, 0xF0};
constexpr RgbColour kOtherColour{0xE0, 0x40, 0x20};
// Where the page was designed: another computer's folder.
constexpr std::string_view kElsewhere = "C:\\Users\\x\\";

inline std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct FailingNotices final : NoticeSink {
    void ShowNotice(std::string_view text, std::string_view, NoticeStyle) override { ADD_FAILURE() << text; }
};

class WebPageReadBackRoad : public LoggerConnectionTest {
protected:
    void StartConnected(std::string_view connection = "Plant network")
    {
        StartProgram({}, [](ShellNeighbours& neighbours) {
            neighbours.valueCache = [] { return std::make_unique<DataCacheValueCache>(); };
            neighbours.displayControls
                = [] { return std::make_unique<ControlHandlerBinding>(CORVANE_OMCONTROLS_LIBRARY); };
        });
        ConnectThroughTheDialog(connection);
        ASSERT_TRUE(Shell().Connection().IsConnected());
    }

    // A fresh program connected to the logger restarted since; its net
    // cache holds what an earlier run left there.
    void StartAfreshOnTheRestartedLogger()
    {
        Stop();
        ASSERT_NO_FATAL_FAILURE(RestartLogger());
        ASSERT_NO_FATAL_FAILURE(SaveConnections());
        ASSERT_NO_FATAL_FAILURE(StartConnected());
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
    int ControlCount()
    {
        int count = -1;
        EXPECT_EQ(Handler().GetNumberOfWindowControls(WebView().Handle(), count), 0);
        return count;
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

    // The logger started, this program connected to it and the net built,
    // its web icon named iconName.
    void StartWithTheNet(std::string_view iconName)
    {
        StartLogger(false, false);
        SaveConnections();
        StartConnected();
        BuildNet();
        WebIcon()->SetName(iconName);
    }

    // The page as the other computer made it: one image control showing
    // its picture (logo.png unless named) from its folder, on the named
    // background if one is given.
    std::string PageOfAnotherComputer(
        std::string_view background = {}, std::string_view picture = "logo.png", std::string_view folder = kElsewhere)
    {
        ShowWindow(WindowKind::WebDesign);
        WebView().PostMessage(kPlaceControlMessage, kImageCell, PackPagePoint({40, 40}));
        App().ProcessPending();
        const std::string logo = std::string(folder) + std::string(picture);
        EXPECT_EQ(Handler().SetOriginalFileLocation(WebView().Handle(), 0, logo), 0);
        EXPECT_EQ(Handler().SetFilename(WebView().Handle(), 0, logo), 0);
        if (!background.empty())
            Web().SetBackgroundImage((Scratch() / "there" / background).string());
        Web().BuildPageXml();
        std::string page = Web().BuiltPageXml();
        EXPECT_NE(page.find(logo), std::string::npos) << page;
        if (!background.empty()) {
            EXPECT_NE(
                page.find("<BackgroundImage>" + std::string(background) + "</BackgroundImage>"), std::string::npos)
                << page;
        }
        (void)Handler().ReleaseWindowControls(WebView().Handle());
        Web().DeleteAllTrackers();
        if (!background.empty()) {
            Web().SetBackgroundImage({});
            Web().SetModified(false);
        }
        ShowWindow(WindowKind::CommWindow);
        return page;
    }

    // The web file image of a page under the icon's name and its pictures,
    // as the program packs it; each picture one colour, its bytes kept in
    // the scratch folder "there".
    std::vector<std::uint8_t> PackPages(const std::string& page, const std::string& iconName,
        const std::vector<std::pair<std::string, RgbColour>>& pictures)
    {
        const std::filesystem::path there = Scratch() / "there";
        std::filesystem::create_directories(there);
        FailingNotices notices;
        CWebFileImage image(there, notices);
        EXPECT_EQ(image.Open(), 1);
        EXPECT_EQ(image.AddFile(std::vector<std::uint8_t>(page.begin(), page.end()), iconName, true), 1);
        for (const auto& [picture, colour] : pictures) {
            Bitmap bitmap(24, 24);
            bitmap.Fill(colour);
            EXPECT_TRUE(bitmap.SavePng((there / picture).string()));
            EXPECT_EQ(image.AddFile(FileBytes(there / picture), picture, false), 1);
        }
        image.Finish();
        return FileBytes(image.ImagePath());
    }

    // Another program, on a second link to the logger, sends the web file
    // image as Send Web Pages does; true once the logger verified it.
    bool OtherLinkSendsPages(const std::vector<std::uint8_t>& image)
    {
        return OtherLinkSendsPages(logger_->Port(), image);
    }

    // The same on a link of its own to the logger on port.
    static bool OtherLinkSendsPages(std::uint16_t port, const std::vector<std::uint8_t>& image)
    {
        WireClient other(port);
        std::uint32_t id = 0;
        const auto exchange = [&](std::uint16_t type, std::vector<std::uint8_t> payload) {
            other.Send(type, ++id, std::move(payload));
            const std::vector<Frame> frames = other.Receive(1);
            return frames.size() == 1 && !frames[0].error;
        };
        const auto putU32 = [](std::vector<std::uint8_t>& bytes, std::uint32_t value) {
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back(static_cast<std::uint8_t>(value >> shift));
        };
        std::vector<std::uint8_t> init{kWebStoreVolume};
        init.insert(init.end(), kWebStoreKey.begin(), kWebStoreKey.end());
        if (!exchange(kRequestVfsInit, init))
            return false;
        for (std::size_t offset = 0; offset < image.size(); offset += kWebStoreBlockBytes) {
            std::vector<std::uint8_t> block{kWebStoreVolume};
            putU32(block, static_cast<std::uint32_t>(offset));
            const std::size_t end = std::min(image.size(), offset + kWebStoreBlockBytes);
            block.insert(block.end(), image.begin() + static_cast<std::ptrdiff_t>(offset),
                image.begin() + static_cast<std::ptrdiff_t>(end));
            if (!exchange(kRequestVfsData, block))
                return false;
        }
        std::vector<std::uint8_t> verify{kWebStoreVolume};
        putU32(verify, static_cast<std::uint32_t>(image.size()));
        putU32(verify, Crc32(image));
        return exchange(kRequestVfsVerify, verify);
    }

    // The file the logger serves at path, as its web store keeps it.
    std::vector<std::uint8_t> Served(const std::string& path)
    {
        const std::vector<std::uint8_t> store = LoadWebStore(Scratch() / "logger");
        const auto file = FindWebStoreFile(store, path);
        return file ? std::vector<std::uint8_t>(file->begin(), file->end()) : std::vector<std::uint8_t>{};
    }

    // The logger's web store: the page under the icon's name and its two
    // pictures, packed as the program packs them.
    void FillWebStore(const std::string& page, const std::string& iconName)
    {
        const std::filesystem::path there = Scratch() / "there";
        std::filesystem::create_directories(there);
        Bitmap logo(24, 24);
        logo.Fill(kLogoColour);
        ASSERT_TRUE(logo.SavePng((there / "logo.png").string()));
        Bitmap sky(64, 48);
        sky.Fill(kSkyColour);
        ASSERT_TRUE(sky.SavePng((there / "sky.png").string()));
        StoreOnLogger(page, iconName, {"logo.png", "sky.png"});
    }

    // The logger's web store: the page under the icon's name and the named
    // pictures of the scratch folder "there", packed as the program packs
    // them.
    void StoreOnLogger(
        const std::string& page, const std::string& iconName, std::initializer_list<const char*> pictures)
    {
        const std::filesystem::path there = Scratch() / "there";
        FailingNotices notices;
        CWebFileImage image(there, notices);
        ASSERT_EQ(image.Open(), 1);
        ASSERT_EQ(image.AddFile(std::vector<std::uint8_t>(page.begin(), page.end()), iconName, true), 1);
        for (const char* picture : pictures)
            ASSERT_EQ(image.AddFile(FileBytes(there / picture), picture, false), 1);
        image.Finish();
        ASSERT_TRUE(SaveWebStore(Scratch() / "logger", FileBytes(image.ImagePath())));
    }

    // The net on the logger with the other computer's page: the page in
    // the web icon and, under the icon's name, in the logger's web store;
    // the icon names the background and, when given, the page file by the
    // other computer's paths. page receives the page's text.
    void PutNetAndPageOnLogger(std::string& page, std::string_view background, std::string_view pageFile = {},
        std::string_view pageBackground = {})
    {
        page = PageOfAnotherComputer(pageBackground);
        ASSERT_NO_FATAL_FAILURE(FillWebStore(page, WebIcon()->Name()));
        WebIcon()->SetPageText(page);
        if (!pageFile.empty())
            WebIcon()->SetPageFileName(std::string(kElsewhere) + std::string(pageFile));
        WebIcon()->SetBackgroundImageName(std::string(kElsewhere) + std::string(background));
        const std::vector<std::string> findings = UploadNet();
        ASSERT_TRUE(findings.empty()) << testing::PrintToString(findings);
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

    // Opens the designer with the web icon's Design button.
    void Design()
    {
        ShowWindow(WindowKind::ProgramDevelopment);
        InDialog([](Dialog& dialog) { dialog.GetControlAs<ButtonControl>(res::kIdcWebDesign)->Click(); });
        App().ProcessPending();
        ASSERT_EQ(Shell().MainFrame()->ActiveDocument(), &Web());
    }

    // Runs Send Web Pages from the window shown; true once a box answered.
    bool SendFromTheWindowShown()
    {
        Prompts().messageBoxes.clear();
        if (!Shell().MainFrame()->RunEnabledCommand(WebPageSender::kSendCommand))
            return false;
        if (!RunUntil([&] { return !Prompts().messageBoxes.empty(); }))
            return false;
        App().ProcessPending();
        return true;
    }

    // Shows the web page designer and leaves it with File > Exit, which
    // closes its page.
    void LeaveTheDesigner()
    {
        ShowWindow(WindowKind::WebDesign);
        ASSERT_NE(Shell().WebDocument(), nullptr);
        ASSERT_TRUE(frame_automation::ChooseMenuItem(*Shell().MainFrame(), CWebView::kExitCommand));
        App().ProcessPending();
        ASSERT_EQ(Shell().WebDocument(), nullptr) << "Exit closes the designer's page";
    }

    // File > Open of a net file in the net window; whether the net opened.
    bool OpenNetFile(const std::filesystem::path& netFile)
    {
        ShowWindow(WindowKind::ProgramDevelopment);
        FileDialogResult chosen;
        chosen.paths.push_back(netFile.string());
        Prompts().fileDialogAnswers.push_back(chosen);
        const bool chosenItem = frame_automation::ChooseMenuItem(*Shell().MainFrame(), CNetView::kOpenCommand);
        App().ProcessPending();
        return chosenItem && Net().PathName() == netFile;
    }

    // Disconnects through the connect dialog and closes it.
    void Disconnect()
    {
        RecordingWindow driver;
        bool clicked = false;
        int rounds = 0;
        driver.onMessage = [&](Message&) {
            CConnectDialog* dialog = view_->OpenConnectDialog();
            if (dialog == nullptr)
                return std::intptr_t{0};
            if (!clicked) {
                clicked = true;
                dialog->GetControlAs<ButtonControl>(res::kIdcConnectDisconnect)->Click();
            } else if (!Shell().Connection().IsConnected()) {
                dialog->EndDialog(kIdCancel);
            } else if (++rounds > 600) {
                // A bound that only keeps a broken build from hanging.
                ADD_FAILURE() << "the logger stayed connected";
                dialog->EndDialog(kIdAbort);
            }
            return std::intptr_t{0};
        };
        driver.SetTimer(1, 50);
        view_->ShowConnectDialog();
        driver.KillTimer(1);
        App().ProcessPending();
    }

    // Whether a message box said text.
    bool Told(std::string_view text)
    {
        return std::ranges::any_of(Prompts().messageBoxes,
            [&](const MessageBoxRequest& box) { return box.text.find(text) != std::string::npos; });
    }
    bool NoticeOfAWebPage()
    {
        return std::ranges::any_of(Prompts().messageBoxes,
            [](const MessageBoxRequest& box) { return box.text.find("web page") != std::string::npos; });
    }
    std::vector<std::string> MessageBoxTexts()
    {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& box : Prompts().messageBoxes)
            texts.push_back(box.text);
        return texts;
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

}  // namespace web_page_read_back_road
}  // namespace corvane::test
