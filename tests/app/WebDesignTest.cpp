// The web page designer through the whole program: a net holding a web icon
// is saved and opened again, the icon's dialog opens the designer on the
// icon's page, a gauge and an image are placed and the page saved into the
// icon, Exit leaves the pictures in the net cache and brings the net back,
// and the icon's dialog reports the gauge bound to no data tag.
#include "AppTestSupport.h"

#include "TestOutput.h"
#include "app/CFolderOptions.h"
#include "app/CMainFrame.h"
#include "app/CSplashWnd.h"
#include "app/ControlHandlerBinding.h"
#include "app/DataCacheValueCache.h"
#include "app/NetEditorAssembly.h"
#include "app/ShellMessages.h"
#include "display/CControlHandler.h"
#include "icons/reporting/CWebIcon.h"
#include "netdoc/CNetDoc.h"
#include "netdoc/CNetView.h"
#include "pages/CWebDoc.h"
#include "pages/CWebView.h"
#include "pages/PageViewMessages.h"
#include "platform/Bitmap.h"
#include "platform/ButtonControl.h"
#include "platform/ControlAutomation.h"
#include "platform/Dialog.h"
#include "res/WebDialog.h"
#include "shell/LoggerFileNames.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace corvane::test {
namespace web_design_test {
namespace {

constexpr int kGaugeCell = 7;
constexpr int kImageCell = 14;

FileDialogResult Chosen(const std::filesystem::path& path)
{
    FileDialogResult result;
    result.paths.push_back(path.string());
    return result;
}

class WebDesignTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellNeighbours neighbours = MakePlaceholderNeighbours();
        InstallProgramWindows(neighbours, {Scratch() / "sys", Scratch() / "dev"});
        neighbours.valueCache = [] { return std::make_unique<DataCacheValueCache>(); };
        neighbours.displayControls = [] { return std::make_unique<ControlHandlerBinding>(CORVANE_OMCONTROLS_LIBRARY); };
        Start(std::move(neighbours));
        TestClock().Advance(CSplashWnd::kShowMilliseconds);
        App().ProcessPending();
        ASSERT_TRUE(Shell().MainFrame()->PostMessage(
            kActivateKindMessage, 0, static_cast<std::intptr_t>(WindowKind::ProgramDevelopment)));
        App().ProcessPending();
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
    // Opens the web icon's dialog; act works in it and closes it.
    void InDialog(const std::function<void(Dialog&)>& act)
    {
        CWebIcon* icon = WebIcon();
        ASSERT_NE(icon, nullptr);
        std::unique_ptr<IconDialog> dialog = icon->CreateIconDialog();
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
    void SaveAndReopenNet(const std::filesystem::path& path)
    {
        ASSERT_TRUE(Net().SaveNetFile(true, path));
        ASSERT_NE(Shell().OpenDocumentFile(path), nullptr);
    }
};

TEST_F(WebDesignTest, TheIconsDialogDesignsItsPageWhichTheNetKeepsByName)
{
    // A net with the Program icon and a web icon, saved and read again.
    auto* netView = dynamic_cast<CNetView*>(Net().FirstView());
    ASSERT_NE(netView, nullptr);
    Shell().Connection().SetFirmwareVersion(0x03010000);
    netView->OnQueryLoggerConfiguration();
    std::unique_ptr<CCorvaneIcon> made = Net().CreateIcon(CWebIcon::kTypeCode, 0);
    ASSERT_NE(dynamic_cast<CWebIcon*>(made.get()), nullptr);
    CCorvaneIcon& placed = *made;
    Net().AddObject(std::move(made));
    placed.Layout();
    const std::filesystem::path netFile = Scratch() / "home" / "plant.nt3";
    std::filesystem::create_directories(netFile.parent_path());
    SaveAndReopenNet(netFile);
    ASSERT_NE(WebIcon(), nullptr);
    const std::string iconName = WebIcon()->Name();
    EXPECT_EQ(WebIcon()->GetPageFileName(), iconName + ".xml");

    // Design brings the designer to the front on the icon's page.
    InDialog([](Dialog& dialog) {
        EXPECT_TRUE(dialog.SaveImage(OutputFile("web-icon-dialog-153.png").string()));
        dialog.GetControlAs<ButtonControl>(res::kIdcWebDesign)->Click();
    });
    EXPECT_EQ(Shell().MainFrame()->ActiveDocument(), &Web());
    EXPECT_TRUE(WebIcon()->GetDesignFlag());

    // A gauge and an image on the page; the picture comes from elsewhere.
    const std::filesystem::path picture = Scratch() / "home" / "logo.png";
    ASSERT_TRUE(Bitmap(16, 16).SavePng(picture.string()));
    WebView().PostMessage(kPlaceControlMessage, kGaugeCell, PackPagePoint({30, 30}));
    WebView().PostMessage(kPlaceControlMessage, kImageCell, PackPagePoint({260, 30}));
    App().ProcessPending();
    CControlHandler* handler = Shell().Display().ControlHandler();
    ASSERT_NE(handler, nullptr);
    int count = 0;
    ASSERT_EQ(handler->GetNumberOfWindowControls(WebView().Handle(), count), 0);
    ASSERT_EQ(count, 2);
    ASSERT_EQ(handler->SetOriginalFileLocation(WebView().Handle(), 1, picture.string()), 0);
    ASSERT_EQ(handler->SetFilename(WebView().Handle(), 1, picture.string()), 0);
    Web().BuildPageXml();
    EXPECT_TRUE(WebView().RenderToBitmap().SavePng(OutputFile("web-designer.png").string()));

    // Saved: the icon takes the page, its file and is no longer modified.
    const std::filesystem::path page = Scratch() / "home" / "garden.xml";
    Prompts().fileDialogAnswers.push_back(Chosen(page));
    ASSERT_TRUE(WebView().HandleCommand(CWebView::kSaveAsCommand));
    App().ProcessPending();
    ASSERT_TRUE(std::filesystem::exists(page));
    EXPECT_EQ(WebIcon()->GetPageFileName(), page.string());
    EXPECT_FALSE(WebIcon()->IsModified());
    EXPECT_FALSE(WebIcon()->GetPageText().empty());

    // Exit: the net comes back and carries the page's pictures in its cache.
    ASSERT_TRUE(Shell().MainFrame()->RouteCommand(CWebView::kExitCommand));
    App().ProcessPending();
    EXPECT_EQ(Shell().MainFrame()->ActiveDocument(), &Net());
    const std::string cache = GetNetCacheFolder(Shell().FolderOptions()->GetTempFolder());
    EXPECT_TRUE(std::filesystem::exists(cache + "logo.png")) << cache;

    // OK tells of the gauge bound to no data tag and closes.
    Prompts().messageBoxes.clear();
    InDialog([](Dialog& dialog) {
        EXPECT_FALSE(dialog.GetControl(res::kIdcWebModified)->IsVisible());
        dialog.GetControlAs<ButtonControl>(kIdOk)->Click();
    });
    ASSERT_FALSE(Prompts().messageBoxes.empty());
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Probe Point Assignment Mismatch");

    // The designer opens again after it was left.
    InDialog([](Dialog& dialog) { dialog.GetControlAs<ButtonControl>(res::kIdcWebDesign)->Click(); });
    ASSERT_NE(Shell().WebDocument(), nullptr);
    EXPECT_EQ(Shell().MainFrame()->ActiveDocument(), &Web());
    ASSERT_TRUE(Shell().MainFrame()->RouteCommand(CWebView::kExitCommand));
    App().ProcessPending();

    // The net keeps the page file's name, never the page: opened again, the
    // icon takes its page from the file it names.
    SaveAndReopenNet(netFile);
    ASSERT_NE(WebIcon(), nullptr);
    EXPECT_EQ(WebIcon()->GetPageFileName(), page.string());
    std::ifstream in(netFile, std::ios::binary);
    const std::string netBytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(netBytes.find("logo.png"), std::string::npos) << "the net holds the page";
    EXPECT_NE(WebIcon()->GetPageText().find(picture.string()), std::string::npos) << WebIcon()->GetPageText();
}

// Leaving the designer with File > Exit closes its page: the web icon it was
// opened on from its dialog takes the background the designer had then,
// which the dialog shows when it opens again; leaving it answering No to
// saving the changes leaves the icon the background it had.
TEST_F(WebDesignTest, LeavingTheDesignerHandsTheIconTheBackgroundItHadThen)
{
    std::unique_ptr<CCorvaneIcon> made = Net().CreateIcon(CWebIcon::kTypeCode, 0);
    CCorvaneIcon& placed = *made;
    Net().AddObject(std::move(made));
    placed.Layout();
    ASSERT_NE(WebIcon(), nullptr);
    const std::filesystem::path home = Scratch() / "home";
    std::filesystem::create_directories(home);
    const std::filesystem::path before = home / "before.png";
    const std::filesystem::path chosen = home / "sky.png";
    for (const auto& picture : {before, chosen})
        ASSERT_TRUE(Bitmap(16, 16).SavePng(picture.string()));

    const struct {
        const char* name;
        bool changed;  // the page is changed besides, and the change declined
        std::filesystem::path kept;
    } cases[] = {
        {"left", false, chosen},
        {"left declining the changes", true, before},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A page the icon held would bring its own background.
        WebIcon()->SetPageText({});
        if (!WebIcon()->SetBackgroundImageName(before.string())) {
            ADD_FAILURE() << c.name << ": the icon took no background";
            continue;
        }
        InDialog([](Dialog& dialog) { dialog.GetControlAs<ButtonControl>(res::kIdcWebDesign)->Click(); });
        if (Shell().WebDocument() == nullptr || Web().GetBackgroundImagePath() != before.string()) {
            ADD_FAILURE() << c.name << ": the designer is not open on the icon's background";
            continue;
        }
        Web().SetBackgroundImage(chosen.string());
        Web().SetModified(c.changed);
        Prompts().messageBoxAnswers.push_back(kIdNo);
        if (!Shell().MainFrame()->RouteCommand(CWebView::kExitCommand)) {
            ADD_FAILURE() << c.name << ": not left";
            continue;
        }
        App().ProcessPending();
        Prompts().messageBoxAnswers.clear();
        EXPECT_EQ(Shell().WebDocument(), nullptr) << "Exit closes the designer's page";
        EXPECT_EQ(WebIcon()->GetBackgroundImageName(), c.kept.string());

        std::string shown;
        InDialog([&](Dialog& dialog) { shown = dialog.GetControl(res::kIdcWebBackground)->GetText(); });
        EXPECT_EQ(shown, c.kept.string());
        EXPECT_EQ(WebIcon()->GetBackgroundImageName(), c.kept.string());
        EXPECT_FALSE(WebIcon()->GetDesignFlag());
    }
}

}  // namespace
}  // namespace web_design_test
}  // namespace corvane::test
