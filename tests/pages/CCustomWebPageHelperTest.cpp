/*
 * Tests for the page helper that copies pictures into a page's folder. Each fixture test gets a
 * fresh source folder and an empty page folder, writes small files into them and then checks four
 * things: the status codes the helper returns, the path string it rewrites, and the bytes on disk
 * afterwards. The tests cover single-image copies, whole-folder copies and copying the pictures a
 * built page refers to. Free tests then check the case-insensitive file lookup and the two
 * picture-size thresholds.
 */
#include "pages/CCustomWebPageHelper.h"

#include "TestOutput.h"
#include "markup/CMarkup.h"
#include "pages/FindFileIgnoringCase.h"
#include "pages/PageXml.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace corvane {
namespace c_custom_web_page_helper_test {
namespace {

namespace fs = std::filesystem;
using Helper = CCustomWebPageHelper;
using namespace std::string_view_literals;

// Short byte string used as the contents of every picture file. The tests only compare it back
// byte for byte and never read it as an image.
constexpr std::string_view kPicture = "GIF89a\x01\x00\x01\x00 picture bytes"sv;

// Reads the whole file in binary mode. If the file cannot be opened, the stream yields no
// characters, so the result is an empty string rather than an error.
std::string Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream truncates or creates the file and flushes the bytes when it is destroyed at
// the end of the statement.
void Write(const fs::path& path, std::string_view bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Each test works in a fresh folder of its own: a source folder with
// pictures and an empty page folder.
class WebPageHelperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is named after the running test so tests never share files. remove_all clears
        // whatever a previous run left before the folders are made again.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        root_ = test::OutputFolder() / "CCustomWebPageHelperTest" / name;
        source_ = root_ / "source";
        page_ = root_ / "page";
        fs::remove_all(root_);
        fs::create_directories(source_);
        fs::create_directories(page_);
    }

    fs::path root_;
    fs::path source_;
    fs::path page_;
};

TEST_F(WebPageHelperTest, RefusesMissingFolderPathOrFileName)
{
    Write(source_ / "logo.gif", kPicture);
    struct Case {
        std::string path;
        std::string folder;
        int result;
    };
    // An empty folder is reported as kNoFolder and an empty path as kNoPath. A folder given as the
    // path is kPathIsFolder, with or without a trailing separator.
    const Case cases[] = {
        {(source_ / "logo.gif").string(), "", Helper::kNoFolder},
        {"", page_.string(), Helper::kNoPath},
        {source_.string() + "/", page_.string(), Helper::kPathIsFolder},
        {source_.string(), page_.string(), Helper::kPathIsFolder},
    };
    for (const Case& c : cases) {
        Helper helper;
        std::string path = c.path;
        EXPECT_EQ(helper.CopyImageToFolder(path, c.folder), c.result) << c.path << " to " << c.folder;
        // A refused call must leave the caller's path string untouched.
        EXPECT_EQ(path, c.path);
    }
    EXPECT_TRUE(fs::is_empty(page_));
}

TEST_F(WebPageHelperTest, CopiesUnderTheNameWithSpacesTurnedToUnderscores)
{
    Write(source_ / "my logo.gif", kPicture);
    // The target is given both with and without a trailing separator. Both must produce the same
    // copy, while TargetFolder reports the folder exactly as it was passed.
    for (const std::string& folder : {page_.string(), page_.string() + "/"}) {
        Helper helper;
        std::string path = (source_ / "my logo.gif").string();
        EXPECT_EQ(helper.CopyImageToFolder(path, folder), Helper::kCopied);
        // On success the in/out path is rewritten to where the copy now lives, with the space
        // turned into an underscore.
        EXPECT_EQ(path, (page_ / "my_logo.gif").string());
        EXPECT_EQ(Contents(page_ / "my_logo.gif"), kPicture);
        EXPECT_EQ(helper.TargetFolder(), folder);
    }
    // A copy already there is replaced.
    Write(source_ / "my logo.gif", "new bytes");
    std::string path = (source_ / "my logo.gif").string();
    // The second copy of the changed source must overwrite the existing my_logo.gif rather than
    // fail or keep the old bytes.
    EXPECT_EQ(Helper().CopyImageToFolder(path, page_.string()), Helper::kCopied);
    EXPECT_EQ(Contents(page_ / "my_logo.gif"), "new bytes");
}

TEST_F(WebPageHelperTest, APictureIsNeverCopiedOntoItself)
{
    Write(page_ / "logo.gif", kPicture);
    // The symlink makes link/logo.gif and page/logo.gif the same file under two different paths.
    const fs::path link = root_ / "linked page";
    fs::create_directory_symlink(page_, link);
    // The same path, and the same file through a linked folder.
    for (const fs::path& source : {page_ / "logo.gif", link / "logo.gif"}) {
        std::string path = source.string();
        // Copying a file onto itself still counts as kCopied. The path comes back as the
        // page-folder spelling even when the source was reached through the link.
        EXPECT_EQ(Helper().CopyImageToFolder(path, page_.string()), Helper::kCopied) << source;
        EXPECT_EQ(path, (page_ / "logo.gif").string());
        EXPECT_EQ(Contents(page_ / "logo.gif"), kPicture) << source;

        std::error_code error;
        // Even when both paths name the same file, CopyFileIfDifferent must report success with no
        // error. The contents check that follows proves the file was not truncated by copying it
        // onto itself.
        EXPECT_TRUE(Helper::CopyFileIfDifferent(source, link / "logo.gif", error)) << source;
        EXPECT_FALSE(error);
        EXPECT_EQ(Contents(page_ / "logo.gif"), kPicture) << source;
    }
}

TEST_F(WebPageHelperTest, AFailedCopyLeavesPathAndTargetAsTheyWere)
{
    Write(source_ / "logo.gif", kPicture);
    Write(page_ / "kept.gif", "old bytes");
    Write(root_ / "not a folder", "a file");
    struct Case {
        const char* name;
        std::string path;
        std::string folder;
    };
    // Three failure cases. In the first, kept.gif exists only in the page folder, so the source is
    // missing and the existing target must survive. In the second, the target folder is really a
    // file. In the third, the folder does not exist.
    const Case cases[] = {
        {"missing source", (source_ / "kept.gif").string(), page_.string()},
        {"folder is a file", (source_ / "logo.gif").string(), (root_ / "not a folder").string()},
        {"missing folder", (source_ / "logo.gif").string(), (root_ / "missing").string()},
    };
    for (const Case& c : cases) {
        std::string path = c.path;
        EXPECT_EQ(Helper().CopyImageToFolder(path, c.folder), Helper::kCopyFailed) << c.name;
        EXPECT_EQ(path, c.path) << c.name;
    }
    EXPECT_EQ(Contents(page_ / "kept.gif"), "old bytes");
    EXPECT_EQ(Contents(root_ / "not a folder"), "a file");

    // A source that cannot be read leaves the target whole.
    std::error_code error;
    // Here source_ is a directory, so reading it fails and the error is set. The old target bytes
    // stay in place.
    EXPECT_FALSE(Helper::CopyFileIfDifferent(source_, page_ / "kept.gif", error));
    EXPECT_TRUE(error);
    EXPECT_EQ(Contents(page_ / "kept.gif"), "old bytes");
    // Exactly one entry must remain in the page folder, so a failed copy leaves no extra file
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(page_), fs::directory_iterator()), 1);

    // The message is simply the source path and the folder as given, joined into one sentence.
    EXPECT_EQ(Helper::FormatCannotWrite("/home/u/logo.gif", "/home/u/pages/"),
        "Cannot write /home/u/logo.gif to /home/u/pages/");
}

TEST_F(WebPageHelperTest, CopyFolderCopiesEveryFile)
{
    Write(source_ / "a.gif", "a");
    Write(source_ / "b.jpg", "b");
    fs::create_directories(source_ / "inner");
    const fs::path target = root_ / "new" / "pages";
    // The target's parent folders do not exist yet, so CopyFolder must create them. Only plain
    // files are copied: the inner subfolder is not recreated.
    EXPECT_TRUE(Helper().CopyFolder(source_, target));
    EXPECT_EQ(Contents(target / "a.gif"), "a");
    EXPECT_EQ(Contents(target / "b.jpg"), "b");
    EXPECT_FALSE(fs::exists(target / "inner"));
    // A source folder that does not exist makes CopyFolder return false.
    EXPECT_FALSE(Helper().CopyFolder(root_ / "missing", target));
}

// Builds an image control's settings document: a VALUES root with a Title that holds only the
// "File Type = Ti" marker and a Filename child.
std::string ImageSettings(std::string_view filename)
{
    CMarkup settings;
    settings.AddElement("VALUES");
    settings.AddChildElement("Title", "File Type = Ti");
    settings.AddChildElement("Filename", filename);
    return settings.GetDocument();
}

TEST_F(WebPageHelperTest, CopiesThePicturesAPageRefersTo)
{
    Write(source_ / "Pump.JPG", "pump");
    Write(source_ / "Back.gif", "back");
    Write(source_ / "gauge.png", "gauge");
    Write(source_ / "unused.gif", "unused");
    // The first Image control names Pump.JPG at a foreign absolute path, yet it is copied from the
    // source folder by file name alone. The Thermometer's gauge.png is never copied. The Image
    // control's missing.gif is skipped without changing the overall result.
    const std::vector<PageControlRecord> controls = {
        {"Image", 25, 0, 0, 10, 10, ImageSettings("/somewhere/else/Pump.JPG")},
        {"Thermometer", 3, 0, 0, 10, 10, ImageSettings("gauge.png")},
        {"Image", 25, 0, 0, 10, 10, ImageSettings("C:\\pictures\\missing.gif")},
    };
    ControlWindowSettings settings;
    settings.backgroundImageName = "Back.gif";  // stored as back.gif
    const std::string page = BuildPageXml(controls, settings, "");

    Helper helper;
    // Back.gif arrives through the window settings' background name, not through any control.
    EXPECT_EQ(helper.CopyReferencedPictures(page, source_.string(), page_.string()), Helper::kPicturesCopied);
    EXPECT_EQ(Contents(page_ / "Pump.JPG"), "pump");
    EXPECT_EQ(Contents(page_ / "Back.gif"), "back");
    EXPECT_FALSE(fs::exists(page_ / "gauge.png"));
    EXPECT_FALSE(fs::exists(page_ / "unused.gif"));
    // The page text is kept exactly as given; copying pictures does not rewrite the names inside
    // it.
    EXPECT_EQ(helper.PageText(), page);

    struct Case {
        std::string text;
        std::string source;
        std::string target;
        int result;
    };
    // Either empty folder gives kPicturesNoFolder and empty text gives kPicturesNoText. A target
    // equal to the source, even spelled with a trailing separator or "/.", gives
    // kPicturesSameFolder, so the folders are compared by location rather than by string.
    const Case cases[] = {
        {page, "", page_.string(), Helper::kPicturesNoFolder},
        {page, source_.string(), "", Helper::kPicturesNoFolder},
        {"", source_.string(), page_.string(), Helper::kPicturesNoText},
        {page, source_.string(), source_.string() + "/", Helper::kPicturesSameFolder},
        {page, source_.string(), (source_ / ".").string(), Helper::kPicturesSameFolder},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Helper().CopyReferencedPictures(c.text, c.source, c.target), c.result) << c.source << " " << c.target;
}

TEST_F(WebPageHelperTest, FindsNamesInAnyLetterCase)
{
    Write(source_ / "Logo.GIF", "upper");
    Write(source_ / "logo.gif", "lower");
    Write(source_ / "Only.Png", "only");
    // When an exact-case name exists it is the one returned, even though Logo.GIF also matches.
    EXPECT_EQ(FindFileIgnoringCase(source_, "logo.gif"), source_ / "logo.gif");
    // With no exact match and two case-variants present, the test expects Logo.GIF to be returned.
    EXPECT_EQ(FindFileIgnoringCase(source_, "LOGO.gif"), source_ / "Logo.GIF");
    EXPECT_EQ(FindFileIgnoringCase(source_, "only.png"), source_ / "Only.Png");
    EXPECT_FALSE(FindFileIgnoringCase(source_, "other.png"));
    // An empty name, a name containing a folder part, and a folder that does not exist all find
    // nothing.
    EXPECT_FALSE(FindFileIgnoringCase(source_, ""));
    EXPECT_FALSE(FindFileIgnoringCase(root_, "source/only.png"));
    EXPECT_FALSE(FindFileIgnoringCase(root_ / "missing", "logo.gif"));
}

TEST(WebPageImageRulesTest, LargePicturesWarnAndWebBackgroundsHaveALimit)
{
    // Both limits are inclusive: a size equal to the limit does not trip the check, and one byte
    // more does.
    EXPECT_FALSE(WarnsOfImageSize(184320));
    EXPECT_TRUE(WarnsOfImageSize(184321));
    EXPECT_FALSE(ExceedsWebBackgroundLimit(81920));
    EXPECT_TRUE(ExceedsWebBackgroundLimit(81921));
}

}  // namespace
}  // namespace c_custom_web_page_helper_test
}  // namespace corvane
