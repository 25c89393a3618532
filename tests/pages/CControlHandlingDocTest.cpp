/*
 * Exercises saving and opening of the page document through the designer fixture: the default text
 * of a new page, byte-for-byte round trips, refusal of damaged or missing files without touching
 * the open page, refused file names, and the copying of image-control and background pictures
 * beside the saved page. Each test places controls by palette cell with Drop, or image controls
 * with AddImage. It then saves through DoSave or OnSaveDocument. Finally it checks the written
 * file, the names the control library stores, and the notices and message boxes the fixture
 * records.
 */
#include "PageDesignerTestSupport.h"

#include "base/AtomicFile.h"
#include "pages/PageXml.h"
#include "platform/PromptAutomation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

namespace corvane::test {
namespace c_control_handling_doc_test {
namespace {

// Palette cells passed to Drop; cell 17 is also used by number in the tests below.
constexpr int kThermometerCell = 0;
constexpr int kImageCell = 14;  // kind 25
constexpr int kTextLabelCell = 15;

// Reads the whole file as raw bytes. A file that cannot be opened yields an empty string, because
// both iterators then start at the end.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes exactly size copies of fill, giving a file of a chosen byte count whose content need not
// be a valid picture.
void WriteBytes(const std::filesystem::path& path, std::size_t size, char fill = 'x')
{
    std::ofstream out(path, std::ios::binary);
    out << std::string(size, fill);
}

// A small picture the library can show.
void WritePicture(const std::filesystem::path& path)
{
    // An ASSERT inside a void helper only returns from this helper, so the calling test goes on
    // even if the save failed.
    Bitmap picture(8, 8);
    picture.Fill({200, 30, 30});
    ASSERT_TRUE(picture.SavePng(path.string()));
}

// Adds image-control helpers to the designer fixture.
class CControlHandlingDocTest : public PageDesignerTest {
protected:
    // An image control showing the picture.
    void AddImage(Point at, const std::filesystem::path& picture)
    {
        // The index relies on Drop appending the new control last, so the count minus one is its
        // index.
        Drop(kImageCell, at);
        const int index = ControlCount() - 1;
        // Both the shown file and the original location start at the source picture; the tests
        // expect a save to move both to the copy beside the page.
        ASSERT_EQ(Handler().SetFilename(Page().Handle(), index, picture.string()), 0);
        ASSERT_EQ(Handler().SetOriginalFileLocation(Page().Handle(), index, picture.string()), 0);
    }
    std::string OriginalLocation(int index)
    {
        std::string path;
        // EXPECT rather than ASSERT lets this still return the string, possibly empty, when the
        // call fails.
        EXPECT_EQ(Handler().GetOriginalFileLocation(Page().Handle(), index, 305, path), 0);
        return path;
    }
};

TEST_F(CControlHandlingDocTest, ANewPageIsTheDefaultPageTextThatPassesItsOwnTrailer)
{
    EXPECT_EQ(PageDoc().GetPageWidth(), 1000);
    EXPECT_EQ(PageDoc().GetPageHeight(), 1000);
    EXPECT_EQ(PageDoc().GetBackgroundMode(), 1);
    EXPECT_TRUE(PageDoc().Trackers().empty());
    std::string text = PageDoc().GetPageXml();
    // The trailer line "<Checksum>…</Checksum>\r\n" is 26 bytes, so in the 293-byte text it starts
    // at 293 − 26 = 267. VerifyChecksum returning 0 shows that this trailer matches the text
    // before it.
    EXPECT_EQ(text.size(), 293u);
    EXPECT_EQ(text.substr(267), "<Checksum>080</Checksum>\r\n");
    EXPECT_EQ(VerifyChecksum(text), 0);
}

TEST_F(CControlHandlingDocTest, APageOfTheLibrarysControlsSavesOpensAndSavesAgainByteForByte)
{
    // Three controls and a security level of 3 give the round trip something to keep; both are
    // checked again after reopening.
    Drop(kThermometerCell, {40, 50});
    Drop(kTextLabelCell, {200, 60});
    Drop(17, {400, 300});
    PageDoc().SetSecurityLevel(3);
    const std::filesystem::path page = Folder() / "page.xml";
    ASSERT_TRUE(PageDoc().DoSave(page));
    const std::string first = ReadText(page);
    ASSERT_FALSE(first.empty());
    // A successful save also appends the path to the services' recent list.
    EXPECT_EQ(services.recent.back(), page);

    ASSERT_TRUE(PageDoc().OnOpenDocument(page));
    App().ProcessPending();
    // The reopened page holds the three controls read from the file, each with a tracker, and
    // takes the file name without its extension as title.
    ASSERT_EQ(ControlCount(), 3);
    EXPECT_EQ(ControlRect(1).TopLeft(), (Point{200, 60}));
    EXPECT_EQ(PageDoc().Trackers().size(), 3u);
    EXPECT_EQ(PageDoc().GetSecurityLevel(), 3);
    EXPECT_EQ(PageDoc().Title(), "page");
    // Saving the reopened page must reproduce the first file exactly.
    ASSERT_TRUE(PageDoc().DoSave(page));
    EXPECT_EQ(ReadText(page), first);
}

TEST_F(CControlHandlingDocTest, AChangedByteIsRefusedAndThePageStaysAsItWas)
{
    Drop(kThermometerCell, {40, 50});
    const std::filesystem::path page = Folder() / "page.xml";
    ASSERT_TRUE(PageDoc().DoSave(page));
    std::string text = ReadText(page);
    // find gives the '<' of "<X>40", and plus 3 lands on the '4'. The stored X of 40 becomes 70
    // while the trailer's checksum stays as it was.
    text[text.find("<X>40") + 3] = '7';
    ASSERT_EQ(WriteFileAtomically(Folder() / "edited.xml", std::string_view(text)).kind, FileErrorKind::None);
    // A control added after the save means the refused load must leave a page of two controls, not
    // the one in the file.
    Drop(kTextLabelCell, {200, 60});

    EXPECT_FALSE(PageDoc().LoadPageXml(text));
    ASSERT_FALSE(Prompts().messageBoxes.empty());
    EXPECT_EQ(Prompts().messageBoxes.back().text, "Selected file appears to be corrupted");
    EXPECT_EQ(Prompts().messageBoxes.back().caption, "Checksum mismatch");
    EXPECT_EQ(ControlCount(), 2);
    EXPECT_EQ(PageDoc().Trackers().size(), 2u);
}

TEST_F(CControlHandlingDocTest, ARefusedPageFileNamesItselfAndChangesNothing)
{
    Drop(kThermometerCell, {40, 50});
    Drop(kTextLabelCell, {200, 60});
    const std::filesystem::path page = Folder() / "page.xml";
    ASSERT_TRUE(PageDoc().DoSave(page));
    const std::string good = ReadText(page);
    // The open page is snapshotted below. Every refused open must leave its text, title, folder,
    // path and modified flag as they are now.
    Drop(17, {400, 300});  // the open page now differs from its file
    const std::string openText = PageDoc().GetPageXml();
    const std::string title = PageDoc().Title();
    const std::string folder = PageDoc().GetPageFolder();
    ASSERT_TRUE(PageDoc().IsModified());

    std::string flipped = good;
    // Same one-byte change as above: X of 40 becomes 70.
    flipped[good.find("<X>40") + 3] = '7';
    // 1024 deterministic bytes. Because 131 is odd, i * 131 + 7 taken modulo 256 passes through
    // all 256 byte values every 256 steps, including zero, four times over.
    std::string random(1024, '\0');
    for (std::size_t i = 0; i < random.size(); ++i)
        random[i] = static_cast<char>((i * 131 + 7) & 0xFF);
    struct Case {
        std::string name;
        std::optional<std::string> bytes;  // none: the file does not exist
        std::string_view caption;
    };
    // Every file that exists, even an empty one or one cut by only its last 3 bytes, is refused as
    // a checksum mismatch. Only the absent file gets the "Open File" caption.
    const Case cases[] = {
        {"cut-short.xml", good.substr(0, good.size() / 2), "Checksum mismatch"},
        {"cut-trailer.xml", good.substr(0, good.size() - 3), "Checksum mismatch"},
        {"flipped.xml", flipped, "Checksum mismatch"},
        {"random.xml", random, "Checksum mismatch"},
        {"empty.xml", std::string(), "Checksum mismatch"},
        {"missing.xml", std::nullopt, "Open File"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path path = Folder() / c.name;
        if (c.bytes) {
            ASSERT_EQ(WriteFileAtomically(path, std::string_view(*c.bytes)).kind, FileErrorKind::None);
        }
        // Cleared per case, so exactly one message box is counted, and its text must contain this
        // file's path.
        Prompts().messageBoxes.clear();
        EXPECT_FALSE(PageDoc().OnOpenDocument(path)) << c.name;
        App().ProcessPending();
        ASSERT_EQ(Prompts().messageBoxes.size(), 1u) << c.name;
        EXPECT_NE(Prompts().messageBoxes[0].text.find(path.string()), std::string::npos) << c.name;
        EXPECT_EQ(Prompts().messageBoxes[0].caption, c.caption) << c.name;
        EXPECT_EQ(ControlCount(), 3) << c.name;
        EXPECT_EQ(PageDoc().Trackers().size(), 3u) << c.name;
        EXPECT_EQ(PageDoc().GetPageXml(), openText) << c.name;
        EXPECT_EQ(PageDoc().Title(), title) << c.name;
        // The document still names the good file it was last saved to, not the refused one.
        EXPECT_EQ(PageDoc().PathName(), page) << c.name;
        EXPECT_EQ(PageDoc().GetPageFolder(), folder) << c.name;
        EXPECT_TRUE(PageDoc().IsModified()) << c.name;
        // The refused file is read back to show the open did not rewrite it.
        if (c.bytes) {
            EXPECT_EQ(ReadText(path), *c.bytes) << c.name;
        }
    }
    // None of the refused opens touched the good file.
    EXPECT_EQ(ReadText(page), good);

    // The good file still opens, and into the page it was.
    ASSERT_TRUE(PageDoc().OnOpenDocument(page));
    App().ProcessPending();
    // Opening the good file brings back its two controls and drops the third one added after the
    // save.
    EXPECT_EQ(ControlCount(), 2);
    ASSERT_TRUE(PageDoc().DoSave(page));
    EXPECT_EQ(ReadText(page), good);
}

TEST_F(CControlHandlingDocTest, ANameWithAStarOrNoNameSavesNothing)
{
    // A name containing '*' and an empty path are both refused. Only the named one can be checked
    // for a file left behind.
    for (const std::filesystem::path& path : {Folder() / "a*.xml", std::filesystem::path{}}) {
        EXPECT_FALSE(PageDoc().OnSaveDocument(path)) << path;
        if (!path.empty()) {
            EXPECT_FALSE(std::filesystem::exists(path));
        }
    }
}

TEST_F(CControlHandlingDocTest, SavingCopiesPicturesNextToThePageAndASecondSaveCopiesNothing)
{
    std::filesystem::create_directories(Folder() / "pictures" / "elsewhere");
    const std::filesystem::path picture = Folder() / "pictures" / "elsewhere" / "Logo.png";
    WritePicture(picture);
    AddImage({20, 20}, picture);
    std::filesystem::create_directories(Folder() / "site");
    const std::filesystem::path page = Folder() / "site" / "page.xml";
    ASSERT_TRUE(PageDoc().DoSave(page));
    const std::filesystem::path copy = Folder() / "site" / "Logo.png";
    ASSERT_TRUE(std::filesystem::exists(copy));
    // After the save, the control's original location names the copy in site, not the source in
    // pictures/elsewhere.
    EXPECT_EQ(OriginalLocation(0), copy.string());
    const auto written = std::filesystem::last_write_time(copy);
    // Comparing the copy's write time and link count after the second save shows that it was
    // neither rewritten nor replaced.
    const auto inode = std::filesystem::hard_link_count(copy);

    std::filesystem::remove(picture);  // the page no longer needs the original
    // This save succeeds without the source, so it must not need to copy the picture again.
    ASSERT_TRUE(PageDoc().DoSave(page));
    EXPECT_EQ(std::filesystem::last_write_time(copy), written);
    EXPECT_EQ(std::filesystem::hard_link_count(copy), inode);
    EXPECT_EQ(OriginalLocation(0), copy.string());
}

TEST_F(CControlHandlingDocTest, AMissingPictureFailsTheSaveAndLeavesTheOldPageWhole)
{
    const std::filesystem::path page = Folder() / "page.xml";
    ASSERT_TRUE(PageDoc().DoSave(page));
    const std::string before = ReadText(page);
    // gone.png is never written, so the save cannot open the picture.
    AddImage({20, 20}, Folder() / "gone.png");
    PageDoc().SetModified();
    EXPECT_FALSE(PageDoc().OnSaveDocument(page));
    // The failed save leaves the earlier file byte-for-byte and posts an error notice naming the
    // missing picture.
    EXPECT_EQ(ReadText(page), before);
    ASSERT_FALSE(services.notices.empty());
    EXPECT_EQ(services.notices.back().first, "Cannot Open " + (Folder() / "gone.png").string());
    EXPECT_EQ(services.notices.back().second, PageServices::kNoticeError);
}

TEST_F(CControlHandlingDocTest, TwoPictureFilesOfOneNameAreRefusedAndNothingIsCopiedOverTheFirst)
{
    // Two folders' pictures of one name: each would be copied beside the
    // page as logo.png.
    std::filesystem::create_directories(Folder() / "a");
    std::filesystem::create_directories(Folder() / "b");
    const std::filesystem::path first = Folder() / "a" / "logo.png";
    const std::filesystem::path second = Folder() / "b" / "logo.png";
    WritePicture(first);
    {
        Bitmap other(12, 12);
        other.Fill({20, 200, 30});
        ASSERT_TRUE(other.SavePng(second.string()));
    }
    std::filesystem::create_directories(Folder() / "site");
    const std::filesystem::path page = Folder() / "site" / "page.xml";
    // Both sources would be copied to this one path.
    const std::filesystem::path copy = Folder() / "site" / "logo.png";
    AddImage({20, 20}, first);
    ASSERT_TRUE(PageDoc().DoSave(page));
    const std::string firstCopy = ReadText(copy);
    // The first save copied the first picture's bytes unchanged.
    ASSERT_EQ(firstCopy, ReadText(first));

    // The same file shown twice shares its copy; another file of the name
    // is refused, naming both, and nothing is written.
    AddImage({120, 20}, first);
    ASSERT_TRUE(PageDoc().DoSave(page));
    // A snapshot of the page after the shared copy, to show that the refused save below writes
    // nothing.
    const std::string kept = ReadText(page);
    AddImage({220, 20}, second);
    PageDoc().SetModified();
    services.notices.clear();
    EXPECT_FALSE(PageDoc().OnSaveDocument(page));
    ASSERT_EQ(services.notices.size(), 1u);
    const std::string& notice = services.notices[0].first;
    // The single error notice names both the copy's path and the second source.
    EXPECT_NE(notice.find(copy.string()), std::string::npos) << notice;
    EXPECT_NE(notice.find(second.string()), std::string::npos) << notice;
    EXPECT_EQ(services.notices[0].second, PageServices::kNoticeError);
    EXPECT_EQ(ReadText(copy), firstCopy) << "the first picture's copy was replaced";
    EXPECT_EQ(ReadText(page), kept);
    // The refused control keeps the second source as its original location; only a successful save
    // has moved such a location to the copy.
    EXPECT_EQ(OriginalLocation(2), second.string());

    // A background of the same name is refused alike.
    ASSERT_EQ(Handler().RemoveWindowControl(Page().Handle(), 2), 0);
    PageDoc().RemoveTracker(2);
    PageDoc().SetBackgroundImage(second.string());
    services.notices.clear();
    EXPECT_FALSE(PageDoc().OnSaveDocument(page));
    ASSERT_EQ(services.notices.size(), 1u);
    EXPECT_NE(services.notices[0].first.find(second.string()), std::string::npos) << services.notices[0].first;
    EXPECT_EQ(ReadText(copy), firstCopy);
    EXPECT_EQ(ReadText(page), kept);
}

TEST_F(CControlHandlingDocTest, PicturesOverTheLimitWarnButSave)
{
    struct Case {
        std::size_t size;
        bool warned;
    };
    // 184320 is 180 × 1024, the "180 K" of the warning. A file of exactly that size saves
    // silently, and one byte more saves with the warning as the first notice.
    for (const Case c : {Case{184320, false}, Case{184321, true}}) {
        services.notices.clear();
        // Each size gets its own file name.
        const std::filesystem::path picture = Folder() / ("big" + std::to_string(c.size) + ".gif");
        WriteBytes(picture, c.size);
        AddImage({20, 20}, picture);
        EXPECT_TRUE(PageDoc().DoSave(Folder() / "page.xml")) << c.size;
        const bool warned = !services.notices.empty()
            && services.notices.front().first
                == "Image Files should be limited to 180 K each, and all image files to 600 K total";
        EXPECT_EQ(warned, c.warned) << c.size;
        // Releasing the library's controls and then deleting the trackers empties the page, so the
        // next case saves only its own picture.
        ASSERT_EQ(Handler().ReleaseWindowControls(Page().Handle()), 0);
        PageDoc().DeleteAllTrackers();
    }
}

TEST_F(CControlHandlingDocTest, APictureOfAnUnsavedPageGoesWithItsFirstSave)
{
    std::filesystem::create_directories(Folder() / "pictures");
    const std::filesystem::path picture = Folder() / "pictures" / "Logo.png";
    WritePicture(picture);
    AddImage({20, 20}, picture);
    // The page has no path yet, so it has no folder to copy into before this first save.
    ASSERT_TRUE(PageDoc().PathName().empty());
    std::filesystem::create_directories(Folder() / "site");
    const std::filesystem::path page = Folder() / "site" / "page.xml";
    ASSERT_TRUE(PageDoc().DoSave(page));
    const std::filesystem::path copy = Folder() / "site" / "Logo.png";
    ASSERT_TRUE(std::filesystem::exists(copy));
    // The page names the copy beside it, never the picture's first place.
    const std::string saved = ReadText(page);
    // The saved text must not mention the pictures folder anywhere.
    EXPECT_EQ(saved.find((Folder() / "pictures").string()), std::string::npos) << saved;
    std::string shown;
    ASSERT_EQ(Handler().GetFilename(Page().Handle(), 0, shown), 0);
    EXPECT_EQ(shown, copy.string());

    // Without the first place, the page opens with its picture.
    std::filesystem::remove_all(Folder() / "pictures");
    // Opening after the source is gone still shows the picture, through the copy.
    ASSERT_TRUE(PageDoc().OnOpenDocument(page));
    App().ProcessPending();
    ASSERT_EQ(Handler().GetFilename(Page().Handle(), 0, shown), 0);
    EXPECT_EQ(shown, copy.string());
}

// A picture is copied beside the page under a name of at most 44 bytes,
// which the page then names: an image control's cut is told, the
// background's is not.
TEST_F(CControlHandlingDocTest, PictureNamesAreCutToWhatTheWebStoreKeepsAndThePageNamesTheCopies)
{
    std::filesystem::create_directories(Folder() / "site");
    std::filesystem::create_directories(Folder() / "pictures");
    // sixty is 56 bytes, so with ".png" the name is 60 bytes; fortyFive gives 45 and fortyFour
    // gives 44. Cut to 44 bytes, the first two keep 40 letters plus the extension, and the third
    // stays whole without a notice.
    const std::string sixty(56, 's');
    const std::string fortyFive(41, 'f');
    const std::string fortyFour(40, 'k');
    struct Picture {
        std::filesystem::path source;
        std::string copy;
        bool told;
    };
    // The first lies in the page's own folder already.
    const Picture pictures[] = {
        {Folder() / "site" / (sixty + ".png"), std::string(40, 's') + ".png", true},
        {Folder() / "pictures" / (fortyFive + ".png"), std::string(40, 'f') + ".png", true},
        {Folder() / "pictures" / (fortyFour + ".png"), fortyFour + ".png", false},
    };
    for (std::size_t i = 0; i < std::size(pictures); ++i) {
        WritePicture(pictures[i].source);
        // The controls sit 100 pixels apart, at x 20, 120 and 220.
        AddImage({20 + 100 * static_cast<int>(i), 20}, pictures[i].source);
    }
    // The background's name is 54 bytes and is cut to 40 'b's plus ".jpg", yet the notices checked
    // below include none for it.
    const std::filesystem::path background = Folder() / "pictures" / (std::string(50, 'b') + ".jpg");
    WritePicture(background);
    PageDoc().SetBackgroundImage(background.string());

    const std::filesystem::path page = Folder() / "site" / "page.xml";
    services.notices.clear();
    ASSERT_TRUE(PageDoc().DoSave(page));
    std::vector<std::string> notices;
    for (const auto& [text, caption] : services.notices)
        notices.push_back(text);
    // Exactly two notices, in control order, one for each image name over the limit.
    EXPECT_EQ(notices,
        (std::vector<std::string>{
            "The file name (" + sixty + ") will be truncated to 44 characters max when saved to Ombrelix memory..\n",
            "The file name (" + fortyFive
                + ") will be truncated to 44 characters max when saved to Ombrelix memory..\n",
        }));
    const std::string saved = ReadText(page);
    for (std::size_t i = 0; i < std::size(pictures); ++i) {
        const std::filesystem::path copy = Folder() / "site" / pictures[i].copy;
        EXPECT_TRUE(std::filesystem::exists(copy)) << copy;
        std::string shown;
        ASSERT_EQ(Handler().GetFilename(Page().Handle(), static_cast<int>(i), shown), 0);
        EXPECT_EQ(shown, copy.string());
        EXPECT_EQ(OriginalLocation(static_cast<int>(i)), copy.string());
    }
    // Neither long name appears in the saved text, which names only the cut copies.
    EXPECT_EQ(saved.find(sixty), std::string::npos) << saved;
    EXPECT_EQ(saved.find(fortyFive), std::string::npos) << saved;
    const std::string backgroundCopy = std::string(40, 'b') + ".jpg";
    EXPECT_TRUE(std::filesystem::exists(Folder() / "site" / backgroundCopy));
    EXPECT_EQ(PageDoc().GetBackgroundImageName(), backgroundCopy);
    EXPECT_NE(saved.find("<BackgroundImage>" + backgroundCopy + "</BackgroundImage>"), std::string::npos) << saved;
}

TEST_F(CControlHandlingDocTest, BackgroundNamesAndNone)
{
    PageDoc().SetBackgroundImage("Sky.GIF");
    // A bare name is taken to lie in the services' netCache folder, with its case kept in the
    // path.
    EXPECT_EQ(PageDoc().GetBackgroundImagePath(), services.netCache + "Sky.GIF");
    EXPECT_EQ(PageDoc().GetBackgroundImageName(), "Sky.GIF");
    // The page text stores the bare name in lower case.
    EXPECT_NE(PageDoc().BuiltPageXml().find("<BackgroundImage>sky.gif</BackgroundImage>"), std::string::npos);
    // A full path is kept as given.
    PageDoc().SetBackgroundImage("/srv/pictures/Sea.jpg");
    EXPECT_EQ(PageDoc().GetBackgroundImagePath(), "/srv/pictures/Sea.jpg");
    // "<NONE>" clears both the path and the name, and the text then holds an empty BackgroundImage
    // element.
    PageDoc().SetBackgroundImage("<NONE>");
    EXPECT_TRUE(PageDoc().GetBackgroundImagePath().empty());
    EXPECT_TRUE(PageDoc().GetBackgroundImageName().empty());
    EXPECT_NE(PageDoc().BuiltPageXml().find("<BackgroundImage/>"), std::string::npos);
}

TEST_F(CControlHandlingDocTest, AStoredLowerCasePictureNameIsFoundInThePageFolderIgnoringCase)
{
    std::filesystem::create_directories(Folder() / "site");
    WritePicture(Folder() / "site" / "Logo.png");
    // The picture already lies in the page's folder, and the same file also serves as the
    // background.
    AddImage({20, 20}, Folder() / "site" / "Logo.png");
    PageDoc().SetBackgroundImage((Folder() / "site" / "Logo.png").string());
    const std::filesystem::path page = Folder() / "site" / "page.xml";
    ASSERT_TRUE(PageDoc().DoSave(page));
    ASSERT_TRUE(PageDoc().OnOpenDocument(page));
    // After reopening, the background resolves to the file as written, capital L included, in the
    // page's folder.
    EXPECT_EQ(PageDoc().GetBackgroundImagePath(), (Folder() / "site" / "Logo.png").string());
}

}  // namespace
}  // namespace c_control_handling_doc_test
}  // namespace corvane::test
