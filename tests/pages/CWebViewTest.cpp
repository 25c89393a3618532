#include "PageDesignerTestSupport.h"

#include "RecordingStatusSink.h"
#include "base/LoggerTimeZone.h"
#include "icons/reporting/CWebIcon.h"
#include "pages/CCommsWindow.h"
#include "pages/CWebDoc.h"
#include "pages/CWebView.h"
#include "pages/CommsWindowServices.h"
#include "pages/OpenWebIconDesigner.h"
#include "pages/PageFileNames.h"
#include "pages/PageViewHints.h"
#include "pages/WebPageRefresher.h"
#include "res/ResourceIds.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

namespace corvane::test {
namespace c_web_view_test {
namespace {

constexpr int kThermometerCell = 0;
constexpr int kImageCell = 14;

FileDialogResult Chosen(const std::filesystem::path& path)
{
    FileDialogResult result;
    result.paths.push_back(path.string());
    return result;
}

std::string FileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Comms final : CommsWindowServices {
    CControlHandler* ControlHandler() const override { return nullptr; }
    CDataCache* DataCache() const override { return nullptr; }
    StatusSink& Status() override { return status; }
    LoggerTimeZone& TimeZone() override { return zone; }
    CControlHandlingDoc* ServedPageDocument() override { return page; }
    RecordingStatusSink status;
    LoggerTimeZone zone;
    CControlHandlingDoc* page = nullptr;
};

class CWebViewTest : public PageDesignerTest {
protected:
    CWebViewTest()
    {
        services.webViewFolder = (Folder() / "pages").string() + "/";
        services.webCache = (Folder() / "webcache").string() + "/";
        std::filesystem::create_directories(Folder() / "pages");
        makeDocument = [this] { return std::make_unique<CWebDoc>(services); };
        makeView = [this](EditorEnvironment& environment) { return std::make_unique<CWebView>(environment, services); };
        icon.SetName("Home");
    }
    void SetUp() override
    {
        PageDesignerTest::SetUp();
        services.webDocument = &WebDoc();
    }

    CWebView& Web() { return dynamic_cast<CWebView&>(View()); }
    CWebDoc& WebDoc() { return dynamic_cast<CWebDoc&>(Doc()); }
    void Command(int id)
    {
        ASSERT_TRUE(Web().HandleCommand(id)) << id;
        App().ProcessPending();
    }
    // A page of one thermometer saved under the name, then a new page.
    std::filesystem::path SavedPage(const std::string& name)
    {
        Drop(kThermometerCell, {40, 50});
        const std::filesystem::path path = Folder() / "pages" / name;
        EXPECT_TRUE(WebDoc().SaveWebPage(path));
        WebDoc().SetModified(false);
        Command(CWebView::kNewCommand);
        return path;
    }

    // The open net's page sources as the refresh finds them: a net of that
    // source, the files named having arrived from the logger since.
    const PageSources& Sources(NetSource source, std::initializer_list<std::string_view> arrived = {})
    {
        services.pageSources.Start(source);
        for (const std::string_view name : arrived)
            services.pageSources.Arrived(name);
        return services.pageSources;
    }

    CWebIcon icon;
    Comms comms;
};

TEST_F(CWebViewTest, OpeningAPageWritesItIntoTheIconUnderEditOnly)
{
    const std::filesystem::path page = SavedPage("mypage.xml");
    Prompts().fileDialogAnswers.push_back(Chosen(page));
    Command(CWebView::kOpenToolbarCommand);
    ASSERT_EQ(ControlCount(), 1);
    EXPECT_TRUE(icon.GetPageText().empty()) << "no icon is being edited";
    EXPECT_EQ(Prompts().fileDialogs.back().filter, "Custom Web Files (*.xml)|*.xml||");

    // While an icon is edited the page opened becomes its page, and the
    // status bar's wide pane says so; its own page again says nothing.
    test::RecordingStatusSink status;
    services.status = &status;
    services.editedWebIcon = &icon;
    icon.SetModified(true);
    Prompts().fileDialogAnswers.push_back(Chosen(page));
    Command(CWebView::kOpenCommand);
    EXPECT_EQ(icon.GetPageText(), FileText(page));
    EXPECT_EQ(icon.GetPageFileName(), page.string());
    EXPECT_FALSE(icon.IsModified());
    EXPECT_EQ(WebDoc().Title(), "mypage");
    ASSERT_EQ(status.messages.size(), 1u);
    EXPECT_EQ(status.messages[0], "Home now uses the page mypage.xml in " + page.parent_path().string());
    Prompts().fileDialogAnswers.push_back(Chosen(page));
    Command(CWebView::kOpenCommand);
    EXPECT_EQ(status.messages.size(), 1u) << status.Last();
    services.status = nullptr;

    // A file of another extension is refused with the posted text.
    std::filesystem::copy_file(page, Folder() / "pages" / "page.txt");
    Prompts().fileDialogAnswers.push_back(Chosen(Folder() / "pages" / "page.txt"));
    Command(CWebView::kOpenCommand);
    ASSERT_FALSE(services.notices.empty());
    EXPECT_EQ(services.notices.back().first,
        "*.txt file cannot be opened as webpage\n\n" + (Folder() / "pages" / "page.txt").string());
    EXPECT_EQ(services.notices.back().second, PageServices::kNoticeError);
}

TEST_F(CWebViewTest, SavingWhileEditingAnIconGivesItThePageAndItsFile)
{
    test::RecordingStatusSink status;
    services.status = &status;
    services.editedWebIcon = &icon;
    Command(CWebView::kNewCommand);
    EXPECT_EQ(WebDoc().Title(), "WebPage") << "a new page for an icon is untitled too";
    EXPECT_FALSE(icon.IsModified()) << "the icon takes the new page only once it is saved";
    Drop(kThermometerCell, {40, 50});

    // The untitled proposal is the title in the web-view folder; Save As asks always.
    const std::filesystem::path page = Folder() / "pages" / "mypage.xml";
    Prompts().fileDialogAnswers.push_back(Chosen(page));
    Command(CWebView::kSaveAsCommand);
    ASSERT_EQ(Prompts().fileDialogs.size(), 1u);
    EXPECT_EQ(Prompts().fileDialogs[0].fileName, "WebPage.xml");
    EXPECT_EQ(Prompts().fileDialogs[0].filter, "Probe Files (*.xml)|*.xml||");
    ASSERT_TRUE(std::filesystem::exists(page));
    EXPECT_EQ(icon.GetPageFileName(), page.string());
    EXPECT_EQ(icon.GetPageText(), FileText(page));
    EXPECT_FALSE(icon.IsModified());
    EXPECT_EQ(WebDoc().Title(), "mypage");
    ASSERT_FALSE(services.recent.empty());
    EXPECT_EQ(services.recent.back(), page);
    EXPECT_EQ(status.Last(), "Saved mypage.xml in " + page.parent_path().string());

    // A titled page saves without a dialog; the status bar says where.
    Drop(kThermometerCell, {140, 50});
    Command(CWebView::kSaveCommand);
    EXPECT_EQ(Prompts().fileDialogs.size(), 1u);
    EXPECT_EQ(status.Last(), "Saved mypage.xml in " + (Folder() / "pages").string());
    services.status = nullptr;
}

TEST_F(CWebViewTest, APageKeptInTheNetCacheIsSavedWhereTheUserChooses)
{
    // The icon's page file is the copy read back into the net cache.
    test::RecordingStatusSink status;
    services.status = &status;
    Drop(kThermometerCell, {40, 50});
    WebDoc().BuildPageXml();
    const std::string text = WebDoc().BuiltPageXml();
    const std::filesystem::path cached = Folder() / "cache" / "Web7.xml";
    {
        std::ofstream out(cached.string(), std::ios::binary);
        out << text;
    }
    services.pageSources.Arrived("Web7.xml");
    WebDoc().SetModified(false);
    icon.SetPageFileName(cached.string());
    icon.SetPageText(text);
    OpenWebIconDesigner(icon, services, {"Home", cached.string(), {}, text});
    App().ProcessPending();
    ASSERT_EQ(WebDoc().PathName(), cached);

    // Save asks, proposing the folder of the user's pages and the page's name.
    const std::filesystem::path chosen = Folder() / "pages" / "Web7.xml";
    Prompts().fileDialogAnswers.push_back(Chosen(chosen));
    Command(CWebView::kSaveCommand);
    ASSERT_EQ(Prompts().fileDialogs.size(), 1u);
    EXPECT_EQ(
        Prompts().fileDialogs[0].folder + "/" + Prompts().fileDialogs[0].fileName, services.webViewFolder + "Web7.xml");
    EXPECT_TRUE(std::filesystem::exists(chosen));
    EXPECT_EQ(FileText(cached), text);
    EXPECT_EQ(status.Last(), "Saved Web7.xml in " + chosen.parent_path().string());
    EXPECT_EQ(icon.GetPageFileName(), chosen.string());
    // Saved outside the cache, the page saves again without a dialog.
    Command(CWebView::kSaveCommand);
    EXPECT_EQ(Prompts().fileDialogs.size(), 1u);
    services.status = nullptr;
}

TEST_F(CWebViewTest, TheLoggersCopyOfAPageLeavesTheUsersOwnPageFileAsItIs)
{
    services.comms = &comms;
    comms.page = &WebDoc();
    // The user's page file holds one thermometer; the logger's copy, kept
    // in the net cache under the icon's name, holds two.
    const std::filesystem::path users = SavedPage("mypage.xml");
    const std::string usersText = FileText(users);
    Drop(kThermometerCell, {40, 50});
    Drop(kThermometerCell, {140, 50});
    WebDoc().BuildPageXml();
    {
        std::ofstream out((Folder() / "cache" / "Home.xml").string(), std::ios::binary);
        out << WebDoc().BuiltPageXml();
    }
    WebDoc().SetModified(false);
    Command(CWebView::kNewCommand);

    struct Case {
        std::string name;
        bool sameAsUsers;
    };
    for (const Case& c : {Case{"differs", false}, Case{"same bytes", true}}) {
        SCOPED_TRACE(c.name);
        if (c.sameAsUsers)
            std::filesystem::copy_file(
                users, Folder() / "cache" / "Home.xml", std::filesystem::copy_options::overwrite_existing);
        services.notices.clear();
        Prompts().fileDialogs.clear();
        icon.SetPageText({});
        icon.SetPageFileName(users.string());
        services.editedWebIcon = nullptr;
        WebPageRefresher refresher(services);
        (void)refresher.Refresh(icon, "Home.xml", Sources(NetSource::Logger, {"Home.xml"}));
        App().ProcessPending();
        // Design opens the designer on it, as the icon's dialog does.
        OpenWebIconDesigner(icon, services, {"Home", users.string(), {}, icon.GetPageText()});
        App().ProcessPending();
        EXPECT_EQ(ControlCount(), c.sameAsUsers ? 1 : 2) << "the designer shows the logger's copy";
        EXPECT_EQ(FileText(users), usersText);
        if (c.sameAsUsers) {
            EXPECT_TRUE(services.notices.empty());
            Command(CWebView::kSaveCommand);
            EXPECT_TRUE(Prompts().fileDialogs.empty()) << "the same page saves as it always did";
            continue;
        }
        ASSERT_EQ(services.notices.size(), 1u);
        EXPECT_NE(services.notices[0].first.find(users.string()), std::string::npos) << services.notices[0].first;
        EXPECT_NE(services.notices[0].first.find((Folder() / "cache" / "Home.xml").string()), std::string::npos)
            << services.notices[0].first;
        // Coming to the front again says nothing more.
        OpenWebIconDesigner(icon, services);
        EXPECT_EQ(services.notices.size(), 1u);

        // Save asks first, proposing the user's file; cancelled, the file stays.
        Prompts().fileDialogAnswers.push_back(std::nullopt);
        Command(CWebView::kSaveCommand);
        ASSERT_EQ(Prompts().fileDialogs.size(), 1u);
        EXPECT_EQ(Prompts().fileDialogs[0].folder + "/" + Prompts().fileDialogs[0].fileName, users.string());
        EXPECT_TRUE(Prompts().fileDialogs[0].overwritePrompt);
        EXPECT_EQ(FileText(users), usersText);
        // Chosen, the user's file takes the page shown; then Save goes as usual.
        Prompts().fileDialogAnswers.push_back(Chosen(users));
        Command(CWebView::kSaveCommand);
        ASSERT_EQ(Prompts().fileDialogs.size(), 2u);
        EXPECT_EQ(FileText(users), WebDoc().BuiltPageXml());
        Command(CWebView::kSaveCommand);
        EXPECT_EQ(Prompts().fileDialogs.size(), 2u);
        // The user's file is the logger's copy now: the next case starts from one thermometer.
        {
            std::ofstream out(users.string(), std::ios::binary);
            out << usersText;
        }
    }
}

TEST_F(CWebViewTest, AnUntitledPageAsksForWebPageXmlAndAFailedSaveIsTold)
{
    services.editedWebIcon = nullptr;
    Command(CWebView::kNewCommand);
    ASSERT_EQ(WebDoc().Title(), "WebPage");
    Drop(kThermometerCell, {40, 50});
    const std::filesystem::path missing = Folder() / "nowhere" / "page.xml";
    Prompts().fileDialogAnswers.push_back(Chosen(missing));
    Command(CWebView::kSaveCommand);
    ASSERT_EQ(Prompts().fileDialogs.size(), 1u);
    EXPECT_EQ(Prompts().fileDialogs[0].folder + "/" + Prompts().fileDialogs[0].fileName,
        services.webViewFolder + "WebPage.xml");
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "Web File " + missing.string() + " Could Not be Saved");
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Web Design Window");
    EXPECT_TRUE(WebDoc().IsModified());

    // New offers a changed page for saving first; Cancel keeps it.
    Prompts().messageBoxAnswers.push_back(kIdCancel);
    Command(CWebView::kNewCommand);
    EXPECT_EQ(ControlCount(), 1);
}

// A page whose background picture is missing is not saved, by Save or Save
// As: before any name is asked for, one notice names the picture (one the
// net cache lacks, of a page read back from the logger, as on neither this
// computer nor the logger) and says where to choose it again or remove it;
// no box says that the file could not be saved or written. Removed, the
// page saves. An image control's missing picture is told as before.
TEST_F(CWebViewTest, APageWhoseBackgroundIsMissingIsNotSavedNamingThePicture)
{
    services.comms = &comms;
    comms.page = &WebDoc();
    // A page of a thermometer on the background sky.png beside it, saved;
    // the logger's copy of it in the net cache.
    const std::filesystem::path sky = Folder() / "pages" / "sky.png";
    ASSERT_TRUE(Bitmap(8, 8).SavePng(sky.string()));
    Drop(kThermometerCell, {40, 50});
    WebDoc().SetBackgroundImage(sky.string());
    const std::filesystem::path own = Folder() / "pages" / "tank.xml";
    ASSERT_TRUE(WebDoc().SaveWebPage(own));
    WebDoc().SetModified(false);
    const std::string saved = FileText(own);
    std::filesystem::copy_file(own, Folder() / "cache" / "Home.xml");
    std::filesystem::remove(sky);

    WebPageRefresher refresher(services);
    struct Case {
        std::string road;
        std::function<void()> open;
        std::filesystem::path missing;
        std::string told;
    };
    const std::string choose = "\nChoose it again, or remove it, with Page > Background...; the page was not saved.";
    const Case cases[] = {
        {"read back from the logger",
            [&] { (void)refresher.Refresh(icon, "Home.xml", Sources(NetSource::Logger, {"Home.xml"})); },
            Folder() / "cache" / "sky.png",
            "The background picture sky.png of the web page is neither on this computer nor on the logger." + choose},
        {"opened from this computer",
            [&] {
                services.editedWebIcon = nullptr;
                Prompts().fileDialogAnswers.push_back(Chosen(own));
                Command(CWebView::kOpenCommand);
            },
            sky, "The background picture " + sky.string() + " of the web page is not on this computer." + choose},
        // A picture an earlier read-back left in the net cache, the open net
        // having read nothing from the logger: only this computer was asked.
        {"left in the net cache by an earlier read-back",
            [&] {
                (void)Sources(NetSource::File);
                WebDoc().SetBackgroundImage((Folder() / "cache" / "sky.png").string());
            },
            Folder() / "cache" / "sky.png",
            "The background picture sky.png of the web page is not on this computer." + choose},
        // The designer's own copy of a chosen picture, gone since: named as
        // the page names it, not by the designer's cache folder.
        {"chosen into the designer's cache",
            [&] { WebDoc().SetBackgroundImage((std::filesystem::path(services.webCache) / "sky.png").string()); },
            std::filesystem::path(services.webCache) / "sky.png",
            "The background picture sky.png of the web page is not on this computer." + choose},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        Command(CWebView::kNewCommand);
        c.open();
        App().ProcessPending();
        if (std::filesystem::path(WebDoc().GetBackgroundImagePath()) != c.missing) {
            ADD_FAILURE() << c.road << ": " << WebDoc().GetBackgroundImagePath();
            continue;
        }
        Drop(kThermometerCell, {140, 50});
        for (const int command : {CWebView::kSaveCommand, CWebView::kSaveAsCommand}) {
            Prompts().fileDialogs.clear();
            Prompts().messageBoxes.clear();
            services.notices.clear();
            Command(command);
            EXPECT_TRUE(Prompts().fileDialogs.empty()) << command;
            EXPECT_TRUE(Prompts().messageBoxes.empty()) << command << ": " << Prompts().messageBoxes.front().text;
            EXPECT_EQ(
                services.notices, (std::vector<std::pair<std::string, int>>{{c.told, PageServices::kNoticeError}}))
                << command;
        }
        EXPECT_EQ(FileText(own), saved);
        EXPECT_TRUE(WebDoc().IsModified());

        // Removed, as Page > Background... removes it, the page saves.
        WebDoc().SetBackgroundImage({});
        const std::filesystem::path chosen = Folder() / "pages" / "chosen.xml";
        services.notices.clear();
        Prompts().fileDialogAnswers.push_back(Chosen(chosen));
        Command(CWebView::kSaveAsCommand);
        EXPECT_TRUE(std::filesystem::exists(chosen));
        EXPECT_TRUE(services.notices.empty()) << services.notices.front().first;
        std::filesystem::remove(chosen);
    }

    // An image control's missing picture is told by its path, as before.
    Drop(kImageCell, {240, 50});
    const std::filesystem::path gone = Folder() / "pages" / "gone.png";
    ASSERT_EQ(Handler().SetOriginalFileLocation(Page().Handle(), ControlCount() - 1, gone.string()), 0);
    services.notices.clear();
    Prompts().fileDialogAnswers.push_back(Chosen(own));
    Command(CWebView::kSaveAsCommand);
    ASSERT_FALSE(services.notices.empty());
    EXPECT_EQ(services.notices[0].first, "Cannot Open " + gone.string());
    EXPECT_EQ(FileText(own), saved);
}

TEST_F(CWebViewTest, APagesPicturesAreFoundBesideItsFile)
{
    struct Case {
        std::string path;
        std::string folder;
    };
    const std::vector<Case> cases{
        {"/srv/pages/home.XML", "/srv/pages/"},
        {"/srv/pages/home.htm", "/srv/pages/home/"},
        {"/srv/pages/home", "/srv/pages/home/"},
    };
    for (const Case& c : cases) {
        WebDoc().SetPageFolder(std::filesystem::path(c.path));
        EXPECT_EQ(WebDoc().GetPageFolder(), c.folder) << c.path;
    }
    WebDoc().SetPageFolder(std::nullopt);
    EXPECT_EQ(WebDoc().GetPageFolder(), services.webCache);
}

TEST_F(CWebViewTest, APicturePathThisComputerLacksIsFoundByNameInThePageFolder)
{
    // A page made elsewhere: its picture's path is gone here, a copy of the
    // picture came into the page's folder.
    const std::filesystem::path elsewhere = Folder() / "elsewhere" / "logo.png";
    std::filesystem::create_directories(elsewhere.parent_path());
    ASSERT_TRUE(Bitmap(8, 8).SavePng(elsewhere.string()));
    const std::filesystem::path kept = Folder() / "pages" / "kept.png";
    ASSERT_TRUE(Bitmap(8, 8).SavePng(kept.string()));
    Drop(kImageCell, {40, 50});
    Drop(kImageCell, {140, 50});
    ASSERT_EQ(Handler().SetFilename(Page().Handle(), 0, elsewhere.string()), 0);
    ASSERT_EQ(Handler().SetFilename(Page().Handle(), 1, kept.string()), 0);
    WebDoc().BuildPageXml();
    const std::string text = WebDoc().BuiltPageXml();
    std::filesystem::remove_all(elsewhere.parent_path());

    // The user's page, in a folder of this computer: the picture is found
    // there by its name, and a path this computer has stays.
    const std::filesystem::path own = Folder() / "copied";
    std::filesystem::create_directories(own);
    std::filesystem::copy_file(kept, own / "logo.png");
    WebDoc().SetPageFolder(own / "Home.xml");
    WebDoc().UpdateAllViews(nullptr, page_hint::kLoadText, text);
    std::string first;
    std::string second;
    ASSERT_EQ(Handler().GetFilename(Page().Handle(), 0, first), 0);
    ASSERT_EQ(Handler().GetFilename(Page().Handle(), 1, second), 0);
    EXPECT_EQ(std::filesystem::path(first), own / "logo.png");
    EXPECT_EQ(std::filesystem::path(second), kept) << "a path this computer has stays";

    // The logger's page, read into the net cache for the open net: only the
    // pictures that arrived for it are drawn, and the page keeps naming its
    // pictures as it does.
    std::filesystem::copy_file(kept, Folder() / "cache" / "logo.png");
    std::filesystem::copy_file(kept, Folder() / "cache" / "kept.png");
    services.pageSources.Start(NetSource::Logger);
    services.pageSources.Arrived("logo.png");
    WebDoc().SetPageFolder(Folder() / "cache" / "Home.xml");
    WebDoc().UpdateAllViews(nullptr, page_hint::kLoadText, text);
    ASSERT_EQ(Handler().GetFilename(Page().Handle(), 0, first), 0);
    ASSERT_EQ(Handler().GetFilename(Page().Handle(), 1, second), 0);
    EXPECT_EQ(std::filesystem::path(first), Folder() / "cache" / "logo.png");
    EXPECT_EQ(second, "") << "a picture that did not arrive is drawn from no file";
    WebDoc().BuildPageXml();
    EXPECT_EQ(WebDoc().BuiltPageXml(), text);
}

// Design names a picture of the page that arrived from the logger but not
// whole, also when it arrived under another letter case than the page
// names it, beside a whole twin of a third case that an earlier read-back
// left in the net cache (PUMP.png comes before pump.PNG in byte order).
TEST_F(CWebViewTest, APictureThatArrivedNotWholeIsNamedBesideAWholeLetterCaseTwin)
{
    Drop(kImageCell, {40, 50});
    const std::string named = "C:\\Users\\x\\Pump.png";
    ASSERT_EQ(Handler().SetOriginalFileLocation(Page().Handle(), 0, named), 0);
    ASSERT_EQ(Handler().SetFilename(Page().Handle(), 0, named), 0);
    WebDoc().BuildPageXml();
    const std::string text = WebDoc().BuiltPageXml();
    const std::filesystem::path twin = Folder() / "cache" / "PUMP.png";
    ASSERT_TRUE(Bitmap(8, 8).SavePng(twin.string()));
    const std::string whole = FileText(twin);
    {
        std::ofstream out((Folder() / "cache" / "pump.PNG").string(), std::ios::binary);
        out << whole.substr(0, whole.size() / 2);
    }
    (void)Sources(NetSource::Logger, {"Home.xml", "pump.PNG"});
    services.notices.clear();
    OpenWebIconDesigner(icon, services, {"Home", {}, {}, text});
    App().ProcessPending();
    ASSERT_EQ(services.notices.size(), 1u);
    EXPECT_TRUE(services.notices[0].first.starts_with("The picture pump.PNG arrived from the logger but not whole: "))
        << services.notices[0].first;
}

TEST_F(CWebViewTest, ExitGivesTheIconItsPageAndPutsItsPicturesInTheNetCache)
{
    services.editedWebIcon = &icon;
    Command(CWebView::kNewCommand);
    // A picture beside the page, shown by an image control.
    const std::filesystem::path picture = Folder() / "pages" / "logo.png";
    ASSERT_TRUE(Bitmap(8, 8).SavePng(picture.string()));
    Drop(kImageCell, {40, 50});
    ASSERT_EQ(Handler().SetOriginalFileLocation(Page().Handle(), 0, picture.string()), 0);
    ASSERT_EQ(Handler().SetFilename(Page().Handle(), 0, picture.string()), 0);
    WebDoc().SetPageFolder(Folder() / "pages" / "home.xml");
    WebDoc().BuildPageXml();

    // Saved at the question, the new page where the user chooses.
    Prompts().messageBoxAnswers.push_back(kIdYes);
    Prompts().fileDialogAnswers.push_back(Chosen(Folder() / "pages" / "Home.xml"));
    EXPECT_FALSE(Web().HandleCommand(CWebView::kExitCommand)) << "the main frame leaves the designer";
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "Save changes to WebPage?");
    EXPECT_EQ(Prompts().fileDialogs.size(), 1u);
    EXPECT_EQ(icon.GetPageText(), FileText(Folder() / "pages" / "Home.xml"));
    EXPECT_TRUE(std::filesystem::exists(Folder() / "cache" / "logo.png"));
    EXPECT_FALSE(WebDoc().IsModified());
    EXPECT_FALSE(icon.IsModified());

    // Cancelled: the designer stays.
    Drop(kThermometerCell, {200, 50});
    Prompts().messageBoxAnswers.push_back(kIdCancel);
    EXPECT_TRUE(Web().HandleCommand(CWebView::kExitCommand));
}

// No at leaving the designer drops its changes: the icon holds what it
// took at the last open or save there, else what it held when the designer
// opened on it, modified as it was then.
TEST_F(CWebViewTest, NoAtLeavingGivesTheIconThePageItHeldBeforeTheChanges)
{
    Drop(kThermometerCell, {40, 50});
    const std::string held = WebDoc().GetPageXml();
    Command(CWebView::kNewCommand);
    const std::filesystem::path saved = Folder() / "pages" / "home.xml";
    enum class Step { Nothing, NewPage, Save, Open };
    struct Case {
        bool modifiedAtDesign;
        Step step;
        bool givesSavedPage;
    };
    const Case cases[] = {
        {false, Step::Nothing, false},
        {true, Step::Nothing, false},
        {false, Step::NewPage, false},
        {true, Step::Save, true},
        {true, Step::Open, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        icon.SetPageText(held);
        icon.SetModified(c.modifiedAtDesign);
        OpenWebIconDesigner(icon, services, {"Home", {}, {}, held});
        App().ProcessPending();
        ASSERT_EQ(ControlCount(), 1);
        switch (c.step) {
        case Step::Nothing: break;
        case Step::NewPage: Command(CWebView::kNewCommand); break;
        case Step::Save:
            Drop(kThermometerCell, {200, 50});
            ASSERT_TRUE(WebDoc().SaveWebPage(saved));
            break;
        case Step::Open:
            Prompts().fileDialogAnswers.push_back(Chosen(saved));
            Command(CWebView::kOpenCommand);
            break;
        }
        // A change, declined at leaving.
        Drop(kThermometerCell, {300, 200});
        WebDoc().SetModified(true);
        Prompts().messageBoxes.clear();
        Prompts().messageBoxAnswers.push_back(kIdNo);
        EXPECT_FALSE(Web().HandleCommand(CWebView::kExitCommand));
        ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
        EXPECT_EQ(icon.GetPageText(), c.givesSavedPage ? FileText(saved) : held);
        EXPECT_EQ(icon.IsModified(), c.givesSavedPage ? false : c.modifiedAtDesign);
        EXPECT_FALSE(WebDoc().IsModified());
    }
}

TEST_F(CWebViewTest, RefreshingAnIconLoadsItsCachedPageAndQueuesItsPictures)
{
    services.comms = &comms;
    comms.page = &WebDoc();
    // The page the logger serves, kept in the net cache: an image control
    // showing logo.png, on a background.
    const std::filesystem::path picture = Folder() / "pages" / "logo.png";
    ASSERT_TRUE(Bitmap(8, 8).SavePng(picture.string()));
    Drop(kImageCell, {40, 50});
    ASSERT_EQ(Handler().SetOriginalFileLocation(Page().Handle(), 0, picture.string()), 0);
    WebDoc().BuildPageXml();
    {
        std::ofstream out((Folder() / "cache" / "Home.xml").string(), std::ios::binary);
        out << WebDoc().BuiltPageXml();
    }
    WebDoc().SetModified(false);
    Command(CWebView::kNewCommand);
    ASSERT_EQ(ControlCount(), 0);
    // The icon names the background as the designer chose it, capitals
    // and all; the logger keeps it under the page's lower-case name.
    icon.SetBackgroundImageName("C:\\Users\\x\\Sky.JPG");

    WebPageRefresher refresher(services);
    EXPECT_TRUE(refresher.Refresh(icon, "Home.xml", Sources(NetSource::Logger, {"Home.xml"})));
    App().ProcessPending();
    EXPECT_EQ(services.editedWebIcon, &icon);
    EXPECT_EQ(ControlCount(), 1) << "the designer holds the page";
    ASSERT_EQ(icon.AssignmentCount(), 1);
    ASSERT_NE(Web().CommsWindow(), nullptr);
    EXPECT_EQ(
        Web().CommsWindow()->QueuedDownloads(), (std::vector<std::string>{"/custom/logo.png", "/custom/sky.jpg"}));
    EXPECT_EQ(icon.GetPageText(), WebDoc().BuiltPageXml());

    // A page the cache lacks is asked of the logger itself; one the cache
    // holds but that says nothing is not asked for again.
    CWebIcon other;
    other.SetName("Other");
    EXPECT_TRUE(refresher.Refresh(other, "Other.xml", Sources(NetSource::Logger, {"Home.xml"})));
    std::ofstream((Folder() / "cache" / "Empty.xml").string(), std::ios::binary);
    EXPECT_FALSE(refresher.Refresh(other, "Empty.xml", Sources(NetSource::Logger, {"Home.xml", "Empty.xml"})));
    App().ProcessPending();
    EXPECT_EQ(Web().CommsWindow()->QueuedDownloads(),
        (std::vector<std::string>{"/custom/logo.png", "/custom/sky.jpg", "/custom/Other.xml"}));
}

// A net opened from a file takes its web icon's page from the page file the
// icon names, where this computer holds it, rather than the net cache's
// copy of the logger's page of that name; of its pictures only the one this
// computer lacks is asked of the logger. A page file this computer lacks
// leaves the page to the cache's copy, or to the logger.
TEST_F(CWebViewTest, ANetFromAFileTakesItsPageAndPicturesFromThisComputer)
{
    services.comms = &comms;
    comms.page = &WebDoc();
    // The user's page: two image controls, one showing the logo beside it,
    // one a picture gone since; the background beside it too.
    const std::filesystem::path logo = Folder() / "pages" / "logo.png";
    const std::filesystem::path gone = Folder() / "pages" / "gone.png";
    const std::filesystem::path sky = Folder() / "pages" / "sky.png";
    for (const auto& picture : {logo, gone, sky})
        ASSERT_TRUE(Bitmap(8, 8).SavePng(picture.string()));
    Drop(kImageCell, {40, 50});
    Drop(kImageCell, {140, 50});
    ASSERT_EQ(Handler().SetOriginalFileLocation(Page().Handle(), 0, logo.string()), 0);
    ASSERT_EQ(Handler().SetOriginalFileLocation(Page().Handle(), 1, gone.string()), 0);
    const std::filesystem::path own = Folder() / "pages" / "tank.xml";
    ASSERT_TRUE(WebDoc().SaveWebPage(own));
    WebDoc().SetModified(false);
    std::filesystem::remove(gone);
    // The logger's page of the same name, in the cache: another net's, empty.
    Command(CWebView::kNewCommand);
    WebDoc().BuildPageXml();
    const std::string loggers = WebDoc().BuiltPageXml();
    {
        std::ofstream out((Folder() / "cache" / "Home.xml").string(), std::ios::binary);
        out << loggers;
    }
    WebDoc().SetModified(false);
    Command(CWebView::kNewCommand);

    icon.SetPageText({});
    icon.SetPageFileName(own.string());
    icon.SetBackgroundImageName(sky.string());
    WebPageRefresher refresher(services);
    EXPECT_TRUE(refresher.Refresh(icon, "Home.xml", Sources(NetSource::File)));
    App().ProcessPending();
    EXPECT_EQ(ControlCount(), 2) << "the designer holds the user's page";
    EXPECT_EQ(icon.GetPageText(), WebDoc().BuiltPageXml());
    ASSERT_NE(Web().CommsWindow(), nullptr);
    EXPECT_EQ(Web().CommsWindow()->QueuedDownloads(), std::vector<std::string>{"/custom/gone.png"});

    // A page file this computer lacks, or one in the net cache: a file of
    // the page's name there (a copy an earlier read-back left, or another
    // net's page) is not the page, and the logger is asked for it; the copy
    // the logger sends, once it arrived, is the page, and the designer is
    // said to show the logger's copy.
    const std::filesystem::path elsewhere = Folder() / "pages" / "moved" / "tank.xml";
    const struct {
        const char* name;
        std::filesystem::path named;  // the page file the icon names
        bool cached;                  // the cache holds a page of the name before
    } cases[] = {
        {"a page file moved, the cache holding a page", elsewhere, true},
        {"a page file moved, the cache holding none", elsewhere, false},
        {"the cache's page file", Folder() / "cache" / "Home.xml", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(Folder() / "cache" / "Home.xml");
        if (c.cached) {
            std::ofstream out((Folder() / "cache" / "Home.xml").string(), std::ios::binary);
            out << loggers;
        }
        icon.SetPageText({});
        icon.SetPageFileName(c.named.string());
        icon.SetBackgroundImageName({});
        EXPECT_TRUE(refresher.Refresh(icon, "Home.xml", Sources(NetSource::File)));
        App().ProcessPending();
        EXPECT_EQ(icon.GetPageText(), std::string());
        EXPECT_EQ(Web().CommsWindow()->QueuedDownloads().back(), "/custom/Home.xml");

        {
            std::ofstream out((Folder() / "cache" / "Home.xml").string(), std::ios::binary);
            out << loggers;
        }
        (void)refresher.Refresh(icon, "Home.xml", Sources(NetSource::File, {"Home.xml"}));
        App().ProcessPending();
        EXPECT_EQ(icon.GetPageText(), loggers);
        EXPECT_TRUE(WebDoc().LoggerCopyOf(icon.GetPageText()).has_value());
    }

    // The same page read from the logger before: once the user's own file
    // is taken, the designer is no longer said to show the logger's copy.
    std::filesystem::copy_file(own, Folder() / "cache" / "Home.xml", std::filesystem::copy_options::overwrite_existing);
    icon.SetPageText({});
    icon.SetPageFileName(own.string());
    (void)refresher.Refresh(icon, "Home.xml", Sources(NetSource::Logger, {"Home.xml"}));
    ASSERT_TRUE(WebDoc().LoggerCopyOf(icon.GetPageText()).has_value());
    icon.SetPageText({});
    (void)refresher.Refresh(icon, "Home.xml", Sources(NetSource::File));
    App().ProcessPending();
    EXPECT_FALSE(WebDoc().LoggerCopyOf(icon.GetPageText()).has_value());
}

}  // namespace
}  // namespace c_web_view_test
}  // namespace corvane::test
