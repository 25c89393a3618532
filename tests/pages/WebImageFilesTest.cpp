#include "pages/WebImageFiles.h"

#include "ScratchFolder.h"
#include "markup/CMarkup.h"
#include "netdoc/PageSources.h"
#include "pages/PageXml.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace corvane {
namespace web_image_files_test {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, std::string_view bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

PageControlRecord Image(std::string_view filename)
{
    CMarkup settings;
    settings.AddElement("VALUES");
    settings.AddChildElement("Filename", filename);
    return {"Image", 25, 0, 0, 10, 10, settings.GetDocument()};
}

// A page of two image controls showing the same picture, a third showing
// another, and a background.
std::string Page(std::string_view second = "Pump.png", std::string_view background = "Sky.jpg")
{
    const std::vector<PageControlRecord> controls
        = {Image("/elsewhere/logo.gif"), Image(second), Image("C:\\pictures\\logo.gif")};
    ControlWindowSettings settings;
    settings.backgroundImageName = background;
    return BuildPageXml(controls, settings, "");
}

class WebImageFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(saved_);
        fs::create_directories(cache_);
        Write(saved_ / "logo.gif", "logo beside the page");
        Cache("logo.gif", "logo in the cache");
        Cache("pump.PNG", "pump");
        Write(saved_ / "sky.jpg", "sky");
    }
    // A file the logger gave for the open net.
    void Cache(const std::string& name, std::string_view bytes)
    {
        Write(cache_ / name, bytes);
        sources_.Arrived(name);
    }

    test::ScratchFolder scratch_;
    fs::path saved_ = scratch_.Path() / "saved";
    fs::path cache_ = scratch_.Path() / "cache";
    PageSources sources_;
    PicturePlaces folders_{saved_, cache_, &sources_};
};

TEST_F(WebImageFilesTest, ThePageFirstThenEachPictureOnceFromTheFirstFolderHoldingIt)
{
    const std::string page = Page();
    const WebImageFiles files = CollectWebImageFiles("Web3", page, folders_);
    ASSERT_EQ(files.refusal, "");
    struct Expected {
        std::string name;
        std::string data;
        bool page;
    };
    const std::vector<Expected> expected = {
        {"Web3.xml", page, true},
        {"logo.gif", "logo beside the page", false},
        {"Pump.png", "pump", false},
        // The page keeps its background's name in lower case.
        {"sky.jpg", "sky", false},
    };
    ASSERT_EQ(files.files.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(files.files[i].name, expected[i].name) << i;
        EXPECT_EQ(files.files[i].data, Bytes(expected[i].data)) << i;
        EXPECT_EQ(files.files[i].page, expected[i].page) << i;
    }
}

TEST_F(WebImageFilesTest, APageThatCannotBeSentWholeIsRefused)
{
    constexpr std::string_view kLongName = "a-picture-whose-name-runs-to-45-character.png";
    static_assert(kLongName.size() == 45);
    Cache("empty.gif", "");
    Cache("cut.gif", std::string_view("GIF89a\x05\x00", 8));
    Write(saved_ / "cut.bmp", std::string_view("BM\x8E\x02\x00\x00", 6));
    struct Case {
        std::string page;
        std::string said;
    };
    const Case cases[] = {
        {"", "The web icon Web3 has no page to send."},
        // A missing picture is named, with where the designer chooses it
        // again or removes it.
        {Page("gone.png"),
            "The picture gone.png of an image control on the web page is not on this computer ("
                + (saved_ / "gone.png").string()
                + ") and was not read from the logger.\nChoose it again, or remove it, in the image control's "
                  "properties in the web page designer."},
        {Page("Pump.png", "Gone.jpg"),
            "The background picture gone.jpg of the web page is not on this computer (" + (saved_ / "gone.jpg").string()
                + ") and was not read from the logger.\nChoose it again, or remove it, with Page > Background... in "
                  "the web page designer."},
        {Page("empty.gif"), "The picture " + (cache_ / "empty.gif").string() + " is empty."},
        // A picture whose data ends before its format's end: the logger's
        // copy as arrived but not whole, one of this computer as not whole.
        {Page("cut.gif"),
            "The picture " + (cache_ / "cut.gif").string()
                + " arrived from the logger but not whole: its 8 bytes end before the GIF picture does.\nChoose it "
                  "again, or remove it, in the image control's properties in the web page designer."},
        {Page("Pump.png", "cut.bmp"),
            "The picture " + (saved_ / "cut.bmp").string()
                + " is not whole: its 6 bytes end before the BMP picture does.\nChoose it again, or remove it, "
                  "with Page > Background... in the web page designer."},
        // 45 characters (a page saved elsewhere): the web store would keep
        // only 44 of them.
        {Page(kLongName),
            "The picture " + std::string(kLongName)
                + " has a longer name than the logger keeps (44 characters). Save the page again to copy it beside "
                  "the page under a name the logger keeps."},
    };
    Cache(std::string(kLongName), "found, but not sent");
    for (const Case& c : cases) {
        const WebImageFiles files = CollectWebImageFiles("Web3", c.page, folders_);
        EXPECT_EQ(files.refusal, c.said);
        EXPECT_TRUE(files.files.empty());
    }
}

// The logger's copy of a picture is the file that arrived, also under
// another letter case than the page names it, and never a twin of another
// case an earlier read-back left in the net cache (PUMP.png comes before
// pump.PNG in byte order).
TEST_F(WebImageFilesTest, APictureIsTakenAsItArrivedBesideALetterCaseTwinLeftInTheCache)
{
    Write(cache_ / "PUMP.png", "an earlier read-back's twin");
    const std::vector<PageControlRecord> controls{Image("C:\\Users\\x\\Pump.png")};
    const std::string page = BuildPageXml(controls, {}, "");
    const WebImageFiles files = CollectWebImageFiles("Web3", page, {cache_, cache_, &sources_});
    ASSERT_EQ(files.refusal, "");
    ASSERT_EQ(files.files.size(), 2u);
    EXPECT_EQ(files.files[1].name, "Pump.png");
    EXPECT_EQ(files.files[1].data, Bytes("pump"));
}

// A picture missing is named with the places looked at: the file looked
// for in the page's folder on this computer, and the files read from the
// logger for the open net only when any were. A file of the net cache that
// did not arrive for this net (a copy an earlier read-back left) is not
// taken, and the page's folder is not this computer's when it is the cache.
TEST_F(WebImageFilesTest, AMissingPictureIsNamedWithThePlacesLookedAt)
{
    Write(cache_ / "pic2.png", "a copy an earlier read-back left");
    const std::vector<PageControlRecord> controls{Image("pic2.png")};
    const std::string picture = BuildPageXml(controls, {}, "");
    const PageSources none;
    const std::string choose
        = "\nChoose it again, or remove it, in the image control's properties in the web page designer.";
    const std::string start = "The picture pic2.png of an image control on the web page";
    const struct {
        const char* name;
        PicturePlaces places;
        std::string said;
    } cases[] = {
        {"a page of this computer, files read from the logger", {saved_, cache_, &sources_},
            start + " is not on this computer (" + (saved_ / "pic2.png").string()
                + ") and was not read from the logger."},
        {"a page of this computer, nothing read from the logger", {saved_, cache_, &none},
            start + " is not on this computer (" + (saved_ / "pic2.png").string() + ")."},
        {"the logger's page in the cache", {cache_, cache_, &sources_}, start + " was not read from the logger."},
        {"a page without a folder", {{}, cache_, nullptr},
            start + " is not on this computer: the page has no folder here."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WebImageFiles files = CollectWebImageFiles("Web3", picture, c.places);
        EXPECT_EQ(files.refusal, c.said + choose);
        EXPECT_TRUE(files.files.empty());
    }
}

// The web icon keeps the pictures of the first 20 image controls in page
// order: the later controls' pictures are named and not sent, unless an
// earlier control or the background sends them anyway; a picture left out
// need not exist.
TEST_F(WebImageFilesTest, PicturesOfImageControlsAfterTheTwentiethAreLeftOutAndNamed)
{
    std::vector<PageControlRecord> controls;
    for (int n = 1; n <= 20; ++n) {
        const std::string name = "p" + std::to_string(n) + ".png";
        Cache(name, name);
        controls.push_back(Image(name));
    }
    for (const std::string_view later : {"p21.png", "/elsewhere/p1.png", "sky.jpg", "gone.png", "p21.png"})
        controls.push_back(Image(later));
    Cache("p21.png", "p21");
    ControlWindowSettings settings;
    settings.backgroundImageName = "Sky.jpg";
    const std::string page = BuildPageXml(controls, settings, "");

    const WebImageFiles files = CollectWebImageFiles("Web3", page, folders_);
    ASSERT_EQ(files.refusal, "");
    std::vector<std::string> names;
    for (const WebImageFile& file : files.files)
        names.push_back(file.name);
    std::vector<std::string> expected{"Web3.xml"};
    for (int n = 1; n <= 20; ++n)
        expected.push_back("p" + std::to_string(n) + ".png");
    expected.emplace_back("sky.jpg");
    EXPECT_EQ(names, expected);
    EXPECT_EQ(files.leftOut, (std::vector<std::string>{"p21.png", "gone.png"}));

    // Twenty image controls leave nothing out.
    controls.resize(20);
    EXPECT_TRUE(CollectWebImageFiles("Web3", BuildPageXml(controls, settings, ""), folders_).leftOut.empty());
}

}  // namespace
}  // namespace web_image_files_test
}  // namespace corvane
