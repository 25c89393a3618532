#include "PageDesignerTestSupport.h"

#include "base/Cp1252.h"
#include "controls/DosStringEdit.h"
#include "icons/reporting/CWebIcon.h"
#include "netdoc/CNetDoc.h"
#include "netdoc/IconFactory.h"
#include "pages/CWebDialog.h"
#include "pages/CWebDoc.h"
#include "pages/CWebView.h"
#include "pages/PageXml.h"
#include "platform/ButtonControl.h"
#include "platform/ControlAutomation.h"
#include "platform/EditControl.h"
#include "res/WebDialog.h"
#include "testsupport/QuietNetDocServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace corvane::test {
namespace c_web_dialog_test {
namespace {

constexpr int kGaugeCell = 7;

FileDialogResult Chosen(const std::filesystem::path& path)
{
    FileDialogResult result;
    result.paths.push_back(path.string());
    return result;
}

bool IsRefusal(const MessageBoxRequest& box)
{
    return box.text == DosStringEdit::kRefusalText && box.caption == DosStringEdit::kRefusalCaption
        && box.icon == MessageBoxIcon::Warning;
}

class CWebDialogTest : public PageDesignerTest {
protected:
    CWebDialogTest() : net(netServices, factory)
    {
        services.webCache = (Folder() / "webcache").string() + "/";
        services.net = &net;
        makeDocument = [this] { return std::make_unique<CWebDoc>(services); };
        makeView = [this](EditorEnvironment& environment) { return std::make_unique<CWebView>(environment, services); };
        icon.SetName("Home");
        icon.SetPageFileName({});
    }
    void SetUp() override
    {
        PageDesignerTest::SetUp();
        services.webDocument = &dynamic_cast<CWebDoc&>(Doc());
    }
    std::string Field(Dialog& dialog, int id) { return dialog.GetControl(id)->GetText(); }
    void Click(Dialog& dialog, int id)
    {
        dialog.GetControlAs<ButtonControl>(id)->Click();
        App().ProcessPending();
    }

    testsupport::QuietNetDocServices netServices;
    IconFactory factory;
    CNetDoc net;
    CWebIcon icon;
};

TEST_F(CWebDialogTest, ShowsThePageFileByItsNameInTheNetCacheAndTheModifiedMark)
{
    {
        std::ofstream((Folder() / "cache" / "Home.xml").string()) << "page";
    }
    services.pageSources.Arrived("Home.xml");
    icon.SetModified(true);
    CWebDialog dialog(icon, services);
    ASSERT_TRUE(dialog.Create());
    App().ProcessPending();
    EXPECT_EQ(Field(dialog, res::kIdcWebPageName), "Home");
    EXPECT_EQ(Field(dialog, res::kIdcWebPageFile), "Home.xml");
    EXPECT_EQ(Field(dialog, res::kIdcWebBackground), "<none>");
    EXPECT_EQ(Field(dialog, res::kIdcWebComponents), "Home Page Components");
    EXPECT_TRUE(dialog.GetControl(res::kIdcWebModified)->IsVisible());
    EXPECT_TRUE(dialog.SaveImage(OutputFile("web-icon-dialog.png").string()));
    Click(dialog, kIdCancel);

    icon.SetModified(false);
    icon.SetPageFileName("/nowhere/else.xml");
    std::filesystem::remove(Folder() / "cache" / "Home.xml");
    CWebDialog second(icon, services);
    ASSERT_TRUE(second.Create());
    EXPECT_EQ(Field(second, res::kIdcWebPageFile), "<none>");
    EXPECT_FALSE(second.GetControl(res::kIdcWebModified)->IsVisible());
    Click(second, kIdCancel);
}

TEST_F(CWebDialogTest, NamesOfAnotherComputerShowTheFilesFetchedIntoTheNetCache)
{
    const std::filesystem::path cache = Folder() / "cache";
    const std::filesystem::path here = Folder() / "here";
    std::filesystem::create_directories(here);
    // A folder of another computer's: never made here.
    const std::string other = (Folder() / "other").string();
    for (const std::filesystem::path& file : {cache / "page.xml", cache / "sky.png", here / "local.png"})
        std::ofstream(file.string()) << "x";
    // The cache's files arrived from the logger for the open net.
    for (const char* name : {"page.xml", "sky.png", "Home.xml"})
        services.pageSources.Arrived(name);
    struct Case {
        std::string pageFile;
        std::string background;
        bool iconPageCached;  // the cache holds Home.xml, the icon's page by its name
        std::string shownPage;
        std::string shownBackground;
    };
    const std::vector<Case> cases{
        {"C:\\Users\\x\\page.xml", "C:\\Users\\x\\sky.png", false, "page.xml", "sky.png"},
        {other + "/page.xml", other + "/sky.png", false, "page.xml", "sky.png"},
        {"D:\\Pages\\PAGE.XML", "D:\\Pictures\\Sky.PNG", false, "page.xml", "sky.png"},
        // The page was stored under the icon's name, not its file's. A
        // background on neither this computer nor the logger stays named.
        {"C:\\Users\\x\\garden.xml", "C:\\Users\\x\\gone.png", true, "Home.xml", "C:\\Users\\x\\gone.png"},
        {other + "/garden.xml", "", true, "Home.xml", "<none>"},
        {other + "/garden.xml", (here / "local.png").string(), false, "<none>", (here / "local.png").string()},
        {other + "/garden.xml", (here / "gone.png").string(), false, "<none>", (here / "gone.png").string()},
        {other + "/garden.xml", (cache / "gone.png").string(), false, "<none>", "gone.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pageFile + " | " + c.background);
        if (c.iconPageCached)
            std::ofstream((cache / "Home.xml").string()) << "page";
        else
            std::filesystem::remove(cache / "Home.xml");
        icon.SetPageFileName(c.pageFile);
        icon.SetBackgroundImageName(c.background);
        CWebDialog dialog(icon, services);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(Field(dialog, res::kIdcWebPageFile), c.shownPage);
        EXPECT_EQ(Field(dialog, res::kIdcWebBackground), c.shownBackground);
        Click(dialog, kIdCancel);
    }
}

TEST_F(CWebDialogTest, OkMakesThePageNameALoggerFileName)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"garden", "garden"}, {"", "web"}, {"Plant page", "Plant page"}, {"   ", "web"}};
    for (const auto& [typed, name] : cases) {
        SCOPED_TRACE(typed);
        services.editedWebIcon = &icon;
        CWebDialog dialog(icon, services);
        ASSERT_TRUE(dialog.Create());
        dialog.GetControl(res::kIdcWebPageName)->SetText(typed);
        Click(dialog, kIdOk);
        EXPECT_FALSE(dialog.IsOpen());
        EXPECT_EQ(icon.Name(), name);
        EXPECT_EQ(services.editedWebIcon, nullptr) << "OK ends the editing";
    }
}

TEST_F(CWebDialogTest, ThePageNameFieldTakesOnlyNameCharactersTypedOrPasted)
{
    CWebDialog dialog(icon, services);
    ASSERT_TRUE(dialog.Create());
    auto& name = *dialog.GetControlAs<EditControl>(res::kIdcWebPageName);
    const auto refusals
        = [this] { return std::count_if(Prompts().messageBoxes.begin(), Prompts().messageBoxes.end(), IsRefusal); };
    name.SetFocus();
    name.SetSel(0, -1);
    name.ReplaceSel("Tank Page/1 \xC3\xA9");  // pasted
    EXPECT_EQ(name.GetText(), "Home") << "a refused paste changes nothing";
    EXPECT_EQ(refusals(), 1);
    name.SetText("");
    ASSERT_TRUE(control_automation::TypeText(name, "Tank Page/1 \xC3\xA9"));
    EXPECT_EQ(name.GetText(), "Tank Page1 ") << "the slash and the accented letter are dropped";
    EXPECT_EQ(refusals(), 3);
    EXPECT_EQ(Prompts().messageBoxes.size(), 3u);
    // The file fields show paths and "<none>" without a word.
    EXPECT_EQ(Field(dialog, res::kIdcWebPageFile), "<none>");
    Click(dialog, kIdCancel);
    EXPECT_EQ(icon.Name(), "Home");
}

TEST_F(CWebDialogTest, ANameChangedToCharactersOutsideTheFieldsSetIsRefused)
{
    // Text put in the field by other means than typing or pasting, on OK
    // and on Design.
    struct Case {
        std::string name;
        int button;
    };
    const std::vector<Case> cases{
        {"Tank Page/1 \xC3\xA9", kIdOk},
        {"Tank \xC3\xA9", kIdOk},
        {"garden.xml", kIdOk},
        {"Tank \xC3\xA9", res::kIdcWebDesign},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prompts().messageBoxes.clear();
        services.editedWebIcon = &icon;
        CWebDialog dialog(icon, services);
        ASSERT_TRUE(dialog.Create());
        dialog.GetControl(res::kIdcWebPageName)->SetText(c.name);
        Click(dialog, c.button);
        ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
        EXPECT_TRUE(IsRefusal(Prompts().messageBoxes[0]));
        EXPECT_TRUE(Prompts().messageBoxes[0].beep);
        EXPECT_TRUE(dialog.IsOpen());
        EXPECT_EQ(Field(dialog, res::kIdcWebPageName), c.name) << "left for the user to mend";
        EXPECT_EQ(icon.Name(), "Home");
        EXPECT_EQ(services.editedWebIcon, &icon);
        EXPECT_EQ(services.webDesignerShown, 0);
        EXPECT_TRUE(services.notices.empty());
        Click(dialog, kIdCancel);
    }
}

TEST_F(CWebDialogTest, ANameFromAnOlderNetLeftAsItIsIsTakenAsBefore)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"garden.xml", "garden"}, {"Tank \xE9", "Tank \xE9"}, {"a/b", "b"}};  // record text (Windows-1252)
    for (const auto& [stored, taken] : cases) {
        SCOPED_TRACE(stored);
        icon.SetName(stored);
        CWebDialog dialog(icon, services);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(Field(dialog, res::kIdcWebPageName), Cp1252ToUtf8(stored));
        Click(dialog, kIdOk);
        EXPECT_FALSE(dialog.IsOpen());
        EXPECT_EQ(icon.Name(), taken);
        EXPECT_TRUE(Prompts().messageBoxes.empty());
    }
}

TEST_F(CWebDialogTest, OkReportsControlsBoundToNoKnownPoint)
{
    Drop(kGaugeCell, {40, 40});
    auto& web = dynamic_cast<CWebDoc&>(Doc());
    web.BuildPageXml();
    icon.SetPageText(web.BuiltPageXml());
    CWebDialog dialog(icon, services);
    ASSERT_TRUE(dialog.Create());
    Click(dialog, kIdOk);
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Probe Point Assignment Mismatch");
    EXPECT_NE(Prompts().messageBoxes[0].text.find("Angular Gauge"), std::string::npos);
    EXPECT_FALSE(dialog.IsOpen()) << "reported, not refused";
}

TEST_F(CWebDialogTest, DesignOpensTheDesignerOnTheIconsPage)
{
    Drop(kGaugeCell, {40, 40});
    auto& web = dynamic_cast<CWebDoc&>(Doc());
    web.BuildPageXml();
    const std::string page = web.BuiltPageXml();
    (void)Handler().ReleaseWindowControls(Page().Handle());
    web.DeleteAllTrackers();
    ASSERT_EQ(ControlCount(), 0);
    icon.SetPageText(page);

    CWebDialog dialog(icon, services);
    ASSERT_TRUE(dialog.Create());
    Click(dialog, res::kIdcWebDesign);
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_EQ(dialog.EndCode(), kIdCancel);
    EXPECT_EQ(services.editedWebIcon, &icon);
    EXPECT_TRUE(icon.GetDesignFlag());
    EXPECT_EQ(services.webDesignerShown, 1);
    EXPECT_EQ(ControlCount(), 1) << "the designer holds the icon's page";
    EXPECT_EQ(web.Title(), "Home");

    // Back in the dialog the designer's background is the icon's, and the
    // net recent-file menu is refreshed.
    const int netMenuRefreshes = services.netMenuRefreshes;
    CWebDialog again(icon, services);
    ASSERT_TRUE(again.Create());
    EXPECT_FALSE(icon.GetDesignFlag());
    EXPECT_EQ(services.netMenuRefreshes, netMenuRefreshes + 1);
    Click(again, kIdCancel);
}

// A background the icon of a net read from the logger names that is on
// neither this computer nor the logger stays named: the dialog shows it,
// Design hands it to the designer
// as named and missing (a path of another computer as the picture of its
// name in the net cache, where the logger's copy would be), Save names it
// and writes nothing, and the dialog shows it again back from the
// designer, until the user removes it there.
TEST_F(CWebDialogTest, ABackgroundFoundNowhereStaysNamedThroughDesignUntilRemoved)
{
    auto& web = dynamic_cast<CWebDoc&>(Doc());
    Drop(kGaugeCell, {40, 40});
    web.BuildPageXml();
    const std::string page = web.BuiltPageXml();
    const std::filesystem::path here = Folder() / "here" / "Gone.png";
    const std::string choose = "\nChoose it again, or remove it, with Page > Background...; the page was not saved.";
    struct Case {
        std::string named;
        std::filesystem::path designed;
        std::string shownBack;
        std::string told;
    };
    const Case cases[] = {
        {"C:\\Users\\x\\Gone.png", Folder() / "cache" / "Gone.png", "Gone.png",
            "The background picture Gone.png of the web page is neither on this computer nor on the logger." + choose},
        {here.string(), here, here.string(),
            "The background picture " + here.string() + " of the web page is not on this computer." + choose},
    };
    // The net's page arrived from the logger, which was asked for its
    // pictures too.
    services.pageSources.Start(NetSource::Logger);
    services.pageSources.Arrived("Web1.xml");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        (void)Handler().ReleaseWindowControls(Page().Handle());
        web.DeleteAllTrackers();
        icon.SetPageText(page);
        EXPECT_TRUE(icon.SetBackgroundImageName(c.named));
        {
            CWebDialog dialog(icon, services);
            if (!dialog.Create()) {
                ADD_FAILURE() << c.named;
                continue;
            }
            EXPECT_EQ(Field(dialog, res::kIdcWebBackground), c.named);
            Click(dialog, res::kIdcWebDesign);
        }
        EXPECT_EQ(services.editedWebIcon, &icon);
        EXPECT_EQ(std::filesystem::path(web.GetBackgroundImagePath()), c.designed);
        EXPECT_EQ(web.GetBackgroundImageName(), "Gone.png");
        EXPECT_NE(web.BuiltPageXml().find("<BackgroundImage>gone.png</BackgroundImage>"), std::string::npos);

        services.notices.clear();
        Prompts().fileDialogs.clear();
        EXPECT_TRUE(View().HandleCommand(CWebView::kSaveCommand));
        App().ProcessPending();
        EXPECT_TRUE(Prompts().fileDialogs.empty());
        EXPECT_EQ(services.notices, (std::vector<std::pair<std::string, int>>{{c.told, PageServices::kNoticeError}}));

        CWebDialog again(icon, services);
        if (!again.Create()) {
            ADD_FAILURE() << c.named;
            continue;
        }
        EXPECT_EQ(Field(again, res::kIdcWebBackground), c.shownBack);
        Click(again, kIdCancel);
    }

    // Removed in the designer, the background is none.
    web.SetBackgroundImage({});
    icon.SetDesignFlag(true);
    CWebDialog removed(icon, services);
    ASSERT_TRUE(removed.Create());
    EXPECT_EQ(Field(removed, res::kIdcWebBackground), "<none>");
    EXPECT_EQ(icon.GetBackgroundImageName(), "");
    Click(removed, kIdCancel);
}

// The web icon keeps the paths of its page file and its background in
// record fields of 260 characters: a page saved, or a background chosen,
// at a longer path is refused with a notice naming it, and the icon keeps
// the name it had; one of 260 characters is taken.
TEST_F(CWebDialogTest, APageOrBackgroundPathLongerThanTheIconKeepsIsRefusedNamingIt)
{
    auto& web = dynamic_cast<CWebDoc&>(Doc());
    services.editedWebIcon = &icon;
    ASSERT_TRUE(icon.SetBackgroundImageName("/srv/pages/sky.png"));
    Drop(kGaugeCell, {40, 40});
    // A file of the name in a folder deep enough for a path of that many bytes.
    const auto pathOf = [&](std::size_t bytes, std::string_view name, std::string_view folder) {
        const std::size_t fixed = Folder().native().size() + folder.size() + name.size() + 3;
        EXPECT_GT(bytes, fixed);
        const std::filesystem::path path
            = Folder() / folder / std::string(bytes - fixed, folder.front()) / std::string(name);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path.string()) << "x";
        EXPECT_EQ(path.native().size(), bytes);
        return path;
    };
    for (const std::size_t bytes : {CWebIcon::kMaxNameChars, CWebIcon::kMaxNameChars + 1}) {
        SCOPED_TRACE(bytes);
        const bool kept = bytes <= CWebIcon::kMaxNameChars;
        const std::string pageBefore = icon.GetPageFileName();
        const std::string backgroundBefore = icon.GetBackgroundImageName();

        // Saved into the icon from the designer.
        const std::filesystem::path page = pathOf(bytes, "garden.xml", "pages");
        services.notices.clear();
        ASSERT_TRUE(web.DoSave(page));
        EXPECT_EQ(icon.GetPageText(), web.BuiltPageXml());
        EXPECT_EQ(icon.GetPageFileName(), kept ? page.string() : pageBefore);
        EXPECT_EQ(icon.IsModified(), !kept) << "a page the icon holds but no file it names is unsaved";
        ASSERT_EQ(services.notices.size(), kept ? 0u : 1u);
        if (!kept) {
            EXPECT_NE(services.notices[0].first.find(page.string()), std::string::npos) << services.notices[0].first;
            EXPECT_NE(services.notices[0].first.find("shorter path"), std::string::npos) << services.notices[0].first;
        }

        // Back from the designer, whose background is the picture.
        const std::filesystem::path picture = pathOf(bytes, "sky.png", "backgrounds");
        web.SetBackgroundImage(picture.string());
        icon.SetDesignFlag(true);
        services.notices.clear();
        CWebDialog dialog(icon, services);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(icon.GetBackgroundImageName(), kept ? picture.string() : backgroundBefore);
        ASSERT_EQ(services.notices.size(), kept ? 0u : 1u);
        if (!kept) {
            EXPECT_NE(services.notices[0].first.find(picture.string()), std::string::npos) << services.notices[0].first;
        }
        Click(dialog, kIdCancel);
    }
}

// The web icon keeps the paths of its page file and its background in
// Windows-1252: a path with a character that code page lacks would be kept
// with '?' and no longer lead to its file. Such a page saved or opened in
// the designer, such a background brought back from it, and such a page
// file taken by OK are refused with words naming the path and the
// character, and the icon keeps what it had; "€" is one of the code page's
// characters and is taken.
TEST_F(CWebDialogTest, APageOrBackgroundPathWithACharacterTheIconCannotKeepIsRefusedNamingIt)
{
    auto& web = dynamic_cast<CWebDoc&>(Doc());
    struct Case {
        std::string folder;
        std::string refused;  // the character named, empty when the path is taken
    };
    const Case cases[] = {
        {"pages", ""},
        {"Preise \xE2\x82\xAC", ""},
        {"\xC5\x82ukasz", "\xC5\x82"},
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
            "\xC5\x81"},
    };
    const std::string pageBefore = (Folder() / "before" / "home.xml").string();
    const std::string backgroundBefore = (Folder() / "before" / "sky.png").string();
    Drop(kGaugeCell, {40, 40});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const bool taken = c.refused.empty();
        const std::filesystem::path folder = Folder() / c.folder;
        std::filesystem::create_directories(folder / "cache");
        const std::filesystem::path page = folder / "garden.xml";
        const std::filesystem::path picture = folder / "sky.png";
        std::ofstream(picture.string()) << "x";
        // The words name the icon, the path and the character, and say
        // what to do; one notice for each refusal, none for a path taken.
        const auto expectTold = [&](const std::filesystem::path& path, std::string_view where) {
            SCOPED_TRACE(where);
            ASSERT_EQ(services.notices.size(), taken ? 0u : 1u);
            if (taken)
                return;
            const std::string& words = services.notices[0].first;
            EXPECT_NE(words.find("The web icon Home keeps the path of its "), std::string::npos) << words;
            EXPECT_NE(
                words.find(path.string() + " holds \"" + c.refused + "\", which it cannot keep"), std::string::npos)
                << words;
            EXPECT_NE(words.find("Save the page in a folder whose path has only such characters"), std::string::npos)
                << words;
            EXPECT_EQ(services.notices[0].second, PageServices::kNoticeError);
        };

        // Save As in the designer while the icon is edited.
        services.editedWebIcon = &icon;
        ASSERT_TRUE(icon.SetPageFileName(pageBefore));
        icon.SetModified(false);
        services.notices.clear();
        Prompts().fileDialogAnswers.push_back(Chosen(page));
        ASSERT_TRUE(View().HandleCommand(CWebView::kSaveAsCommand));
        App().ProcessPending();
        EXPECT_TRUE(std::filesystem::exists(page)) << "the page itself is saved";
        EXPECT_EQ(icon.GetPageFileName(), taken ? page.string() : pageBefore);
        EXPECT_EQ(icon.IsModified(), !taken) << "a page the icon holds but no file it names is unsaved";
        expectTold(page, "Save As");

        // The same page opened in the designer.
        ASSERT_TRUE(icon.SetPageFileName(pageBefore));
        services.notices.clear();
        Prompts().fileDialogAnswers.push_back(Chosen(page));
        ASSERT_TRUE(View().HandleCommand(CWebView::kOpenCommand));
        App().ProcessPending();
        EXPECT_EQ(icon.GetPageFileName(), taken ? page.string() : pageBefore);
        expectTold(page, "Open");

        // The designer's background, taken when the dialog opens again.
        ASSERT_TRUE(icon.SetBackgroundImageName(backgroundBefore));
        web.SetBackgroundImage(picture.string());
        icon.SetDesignFlag(true);
        services.notices.clear();
        {
            CWebDialog dialog(icon, services);
            ASSERT_TRUE(dialog.Create());
            App().ProcessPending();
            EXPECT_EQ(icon.GetBackgroundImageName(), taken ? picture.string() : backgroundBefore);
            expectTold(picture, "background");
            Click(dialog, kIdCancel);
        }

        // A page file the dialog finds in a net cache folder of such a path,
        // taken by OK: the dialog stays open for another choice.
        services.netCache = (folder / "cache").string() + "/";
        const std::filesystem::path cached = folder / "cache" / "Home.xml";
        std::ofstream(cached.string()) << "page";
        services.pageSources.Arrived("Home.xml");
        const std::string elsewhere = (Folder() / "nowhere" / "Home.xml").string();
        ASSERT_TRUE(icon.SetPageFileName(elsewhere));
        services.notices.clear();
        {
            CWebDialog dialog(icon, services, false);
            ASSERT_TRUE(dialog.Create());
            App().ProcessPending();
            EXPECT_EQ(Field(dialog, res::kIdcWebPageFile), "Home.xml");
            Click(dialog, kIdOk);
            EXPECT_EQ(dialog.IsOpen(), !taken);
            EXPECT_EQ(icon.GetPageFileName(), taken ? cached.string() : elsewhere);
            expectTold(cached, "page file at OK");
            if (dialog.IsOpen())
                Click(dialog, kIdCancel);
        }
        services.netCache = (Folder() / "cache").string() + "/";
    }
}

}  // namespace
}  // namespace c_web_dialog_test
}  // namespace corvane::test
