// Where the web page designer's page comes from and goes to, through the
// whole program: File > New starts an untitled page also while a web icon is
// edited, so the Save after it asks where and never writes over the icon's
// page file unasked; and a net opened from a file whose page file is not on
// this computer takes the connected logger's page, which the user is told
// once, naming that logger.
#include "LoggerConnectionTest.h"

#include "app/CFolderOptions.h"
#include "app/ControlHandlerBinding.h"
#include "app/DataCacheValueCache.h"
#include "base/Crc32.h"
#include "base/NoticeSink.h"
#include "display/CControlHandler.h"
#include "halvix/protocol/RequestTypes.h"
#include "halvix/protocol/WebStoreLayout.h"
#include "icons/reporting/CWebIcon.h"
#include "netdoc/CNetView.h"
#include "netmodel/PaletteMessages.h"
#include "pages/CCommsWindow.h"
#include "pages/CWebDoc.h"
#include "pages/CWebFileImage.h"
#include "pages/CWebView.h"
#include "pages/PageViewMessages.h"
#include "platform/Bitmap.h"
#include "platform/ButtonControl.h"
#include "platform/ControlAutomation.h"
#include "platform/FrameAutomation.h"
#include "platform/KeyCodes.h"
#include "platform/PromptSink.h"
#include "res/WebDialog.h"
#include "shell/LoggerFileNames.h"
#include "tests/loggersim/WireClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace corvane::test {
namespace web_page_origin_road_test {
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

class WebPageOriginRoadTest : public LoggerConnectionTest {
protected:
    void StartConnected(std::string_view connection)
    {
        StartProgram({}, [](ShellNeighbours& neighbours) {
            neighbours.valueCache = [] { return std::make_unique<DataCacheValueCache>(); };
            neighbours.displayControls
                = [] { return std::make_unique<ControlHandlerBinding>(CORVANE_OMCONTROLS_LIBRARY); };
        });
        ConnectThroughTheDialog(connection);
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
    void Design()
    {
        ShowWindow(WindowKind::ProgramDevelopment);
        InDialog([](Dialog& dialog) { dialog.GetControlAs<ButtonControl>(res::kIdcWebDesign)->Click(); });
        ASSERT_EQ(Shell().MainFrame()->ActiveDocument(), &Web());
    }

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
    std::string PageOfAnotherComputer(int images)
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

    // The web file image of the page under the icon's name and its picture
    // (one colour), as the program packs it.
    std::vector<std::uint8_t> PackPage(const std::string& page, const std::string& iconName, RgbColour colour)
    {
        const std::filesystem::path there = Scratch() / "there";
        std::filesystem::create_directories(there);
        FailingNotices notices;
        CWebFileImage image(there, notices);
        EXPECT_EQ(image.Open(), 1);
        EXPECT_EQ(image.AddFile(std::vector<std::uint8_t>(page.begin(), page.end()), iconName, true), 1);
        Bitmap logo(24, 24);
        logo.Fill(colour);
        EXPECT_TRUE(logo.SavePng((there / "logo.png").string()));
        EXPECT_EQ(image.AddFile(FileBytes(there / "logo.png"), "logo.png", false), 1);
        image.Finish();
        return FileBytes(image.ImagePath());
    }

    // Another program, on a link of its own to the logger on port, sends
    // the web file image as Send Web Pages does; true once it is verified.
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

    std::vector<std::string> MessageBoxTexts()
    {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& box : Prompts().messageBoxes)
            texts.push_back(box.text);
        return texts;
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

    ASSERT_TRUE(frame_automation::ChooseMenuItem(*Shell().MainFrame(), CWebView::kNewCommand));
    App().ProcessPending();
    EXPECT_EQ(ControlCount(), 0);
    EXPECT_EQ(Web().Title(), "WebPage");
    EXPECT_TRUE(WebIcon()->GetPageText().empty()) << "New empties the icon's page";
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
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{});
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
    const std::string pageA = PageOfAnotherComputer(1);
    const std::string pageB = PageOfAnotherComputer(2);
    ASSERT_TRUE(OtherLinkSendsPages(logger_->Port(), PackPage(pageA, "Tank", {0x20, 0x60, 0xC0})));
    ASSERT_TRUE(OtherLinkSendsPages(loggerB.Port(), PackPage(pageB, "Tank", {0xE0, 0x40, 0x20})));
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
    FileDialogResult chosen;
    chosen.paths.push_back(netFile.string());
    Prompts().fileDialogAnswers.push_back(chosen);
    ASSERT_TRUE(frame_automation::ChooseMenuItem(*Shell().MainFrame(), CNetView::kOpenCommand));
    App().ProcessPending();
    ASSERT_EQ(Net().PathName(), netFile);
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
