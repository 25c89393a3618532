/*
 * Checks the web icon: its net record, the names it keeps there, finding and reading page files,
 * and the image assignments it holds for a page. WebIconTest builds records by hand with Record
 * and Tail, loads them through the net document and compares saved bytes, which pins the layout: a
 * header for icon 7 named Web7, four fixed bytes ending at offset 76, then the page file name, the
 * background image name and the page text, each ending in a zero byte and padded together to an
 * even length. WebPageFiles adds real files in a pages folder and a NetCache folder for
 * FindPageFile and LoadPageFile, and the last cases cover the net check, the dialog maker and the
 * net cache refresh.
 */
#include "icons/reporting/CWebIcon.h"

#include "ReportingIconTestSupport.h"

#include "icons/reporting/RegisterWebIcon.h"
#include "netdoc/PageSources.h"
#include "netdoc/WebPageCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace corvane {
namespace c_web_icon_test {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;
using test::RecordBytes;
namespace fs = std::filesystem;

// Used for multi-byte UTF-8 pieces such as é, whose length in bytes is twice the count.
std::string Repeat(std::string_view piece, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

void WriteFile(const fs::path& path, std::string_view contents)
{
    fs::create_directories(path.parent_path());
    // Missing folders are made first, and the stream is binary so the contents are written byte
    // for byte.
    std::ofstream(path, std::ios::binary) << contents;
}

class WebIconTest : public test::ReportingNetTest {
protected:
    // A new icon added to the net under the given id.
    CWebIcon& PlaceWithId(std::uint16_t id)
    {
        // The id is set before the icon joins the net and is laid out, so the icon's name follows
        // it: 7 gives Web7.
        auto icon = std::make_unique<CWebIcon>();
        icon->SetUniqueId(id);
        CWebIcon& placed = *icon;
        doc.AddObject(std::move(icon));
        placed.Layout();
        return placed;
    }

    // A record of icon 7 "Web7" at (0, 0) with its fixed part and the tail
    // as given; the length field counts them unless told otherwise.
    static std::vector<std::uint8_t> Record(std::string_view tail, std::optional<std::uint16_t> length = {})
    {
        RecordBytes bytes;
        // The length covers the fixed part and the tail; for "home.xml", "back.png" and "<p/>"
        // that is 76 + 24 = 100.
        const auto whole = static_cast<std::uint16_t>(CWebIcon::kRecordLength + tail.size());
        // Zeros(4) is the fixed part at bytes 72 to 75, so the tail begins at byte 76.
        bytes.Header(length.value_or(whole), 7, CWebIcon::kTypeCode, 0, 0, 0, 0, "Web7").Zeros(4).Text(tail);
        return bytes.Bytes();
    }

    // The tail as the icon writes it.
    static std::string Tail(std::string_view pageFile, std::string_view background, std::string_view pageText)
    {
        std::string tail = std::string(pageFile) + '\0' + std::string(background) + '\0' + std::string(pageText) + '\0';
        // Pads the tail to an even length: 9 + 9 + 5 = 23 bytes for the names above becomes 24.
        if (tail.size() % 2 != 0)
            tail += '\0';
        return tail;
    }

    CWebIcon* LoadWeb(const std::vector<std::uint8_t>& record)
    {
        // The loaded icon is kept in the fixture so the returned pointer stays valid until the
        // next load.
        loaded_ = Load(record);
        return dynamic_cast<CWebIcon*>(loaded_.get());
    }

    std::optional<RecordError> LoadError(const std::vector<std::uint8_t>& record)
    {
        // Loads into a fresh icon of the web type so the detailed RecordError can be checked, not
        // just a null icon.
        std::unique_ptr<CCorvaneIcon> icon = doc.CreateIcon(CWebIcon::kTypeCode, 0);
        return doc.LoadIconFromRecord(icon, record, CWebIcon::kTypeCode, 0, false);
    }

private:
    std::unique_ptr<CCorvaneIcon> loaded_;
};

TEST_F(WebIconTest, NewIconIsNamedAfterItsIdAndWritesEmptyTexts)
{
    CWebIcon& web = PlaceWithId(7);
    EXPECT_EQ(web.Name(), "Web7");
    // A new icon reports an empty page file name, while SetPageFileName("") falls back to the
    // icon's name.
    EXPECT_EQ(web.GetPageFileName(), "");
    EXPECT_EQ(web.InputCount(), 0);
    EXPECT_EQ(web.OutputCount(), 0);
    EXPECT_EQ(web.AssignmentCount(), 0);
    EXPECT_FALSE(web.IsModified());
    EXPECT_FALSE(web.GetDesignFlag());

    const auto saved = Saved(web);
    RecordBytes expected;
    // Length 80: 76 bytes up to the texts, then three empty texts and one pad byte.
    expected.Header(80, 7, CWebIcon::kTypeCode, web.Header().x, web.Header().y, 0, 0, "Web7").Zeros(4).Zeros(4);
    EXPECT_EQ(saved, expected.Bytes());
}

TEST_F(WebIconTest, RecordCarriesBothNamesWhateverThePageTextHolds)
{
    struct Case {
        std::string_view label;
        std::string_view pageFile;  // set through SetPageFileName
        std::string_view background;
        std::string_view pageText;
        std::string_view tail;
    };
    // An empty page file name becomes Web7.xml; the page text never reaches the record, so the
    // tail changes only with the names; UTF-8 names are written as Windows-1252, é as 0xE9 and €
    // as 0x80.
    const Case cases[] = {
        {"a page file after the icon's name", "", "", "", "Web7.xml\0\0\0\0"sv},
        {"names with an empty page text", "home.htm", "back.png", "", "home.htm\0back.png\0\0\0"sv},
        {"a page text is never written", "home.htm", "", "<page/>", "home.htm\0\0\0\0"sv},
        {"names are Windows-1252 in the record", "Café.htm", "Fond€.png", "", "Caf\xE9.htm\0Fond\x80.png\0\0"sv},
    };
    CWebIcon& web = PlaceWithId(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        web.SetPageFileName(c.pageFile);
        web.SetBackgroundImageName(c.background);
        web.SetPageText(c.pageText);
        const auto saved = Saved(web);
        EXPECT_EQ(saved, Record(c.tail));

        const CWebIcon* copy = LoadWeb(saved);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetPageFileName(), web.GetPageFileName());
        EXPECT_EQ(copy->GetBackgroundImageName(), c.background);
        // The page text is not written, so every copy comes back without one.
        EXPECT_EQ(copy->GetPageText(), "");
    }
    web.SetPageFileName("");
    web.SetBackgroundImageName("");
    // With both names cleared the page file name falls back to Web7.xml, giving 76 + 12 = 88
    // bytes.
    EXPECT_EQ(Saved(web).size(), 88U);
}

TEST_F(WebIconTest, ReadingNamesAPageFileWithoutALoggerNameAfterTheIcon)
{
    struct Case {
        std::string_view pageFile;
        std::string_view background;
        std::string_view pageText;
        std::string_view expectedPageFile;
        std::string_view expectedText;
    };
    // An empty page file name, or one with no name before .xml or after its folder, falls back to
    // the icon's name; the page text is read from the record as Windows-1252 and turned into
    // UTF-8.
    const Case cases[] = {
        {"", "", "", "Web7.xml", ""},
        {".xml", "", "", "Web7.xml", ""},
        {"pages/", "", "", "Web7.xml", ""},
        {"home.htm", "back.png", "<p>Caf\xE9</p>", "home.htm", "<p>Café</p>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pageFile);
        const CWebIcon* web = LoadWeb(Record(Tail(c.pageFile, c.background, c.pageText)));
        ASSERT_NE(web, nullptr);
        EXPECT_EQ(web->Name(), "Web7");
        EXPECT_EQ(web->GetPageFileName(), c.expectedPageFile);
        EXPECT_EQ(web->GetBackgroundImageName(), c.background);
        EXPECT_EQ(web->GetPageText(), c.expectedText) << "the page text is taken as read";
    }
}

TEST_F(WebIconTest, FixedPartKeepsByte73AndWritesTheRestAsZero)
{
    std::vector<std::uint8_t> record = Record(Tail("home.htm", "", ""));
    // Bytes 72 to 75 form the fixed part; only byte 73 survives a load and save, and the other
    // three are written as zero.
    record[72] = 0x11;
    record[73] = 0x5A;
    record[74] = 0x34;
    record[75] = 0x12;
    CWebIcon* web = LoadWeb(record);
    ASSERT_NE(web, nullptr);
    const auto saved = Saved(*web);
    ASSERT_EQ(saved.size(), record.size());
    EXPECT_EQ(std::vector<std::uint8_t>(saved.begin() + 72, saved.begin() + 76),
        (std::vector<std::uint8_t>{0x00, 0x5A, 0x00, 0x00}));
}

TEST_F(WebIconTest, RefusesEveryTruncationOfAGoodRecord)
{
    const auto good = Record(Tail("home.xml", "back.png", "<p/>"));
    // 76 bytes up to the texts plus the 24-byte tail.
    ASSERT_EQ(good.size(), 100U);
    ASSERT_FALSE(LoadError(good).has_value());
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        SCOPED_TRACE(cut);
        // Each cut keeps the stored length 100, which then lies past the bytes.
        std::vector<std::uint8_t> part(good.begin(), good.begin() + static_cast<long>(cut));
        EXPECT_TRUE(LoadError(part).has_value()) << "the stored length is past the bytes";
        // For even cuts past the header the length is rewritten to the cut, so the record ends in
        // the middle of a text and must still be refused; every cut is under 100, so its low byte
        // alone holds it.
        if (cut >= kIconRecordHeaderSize && cut % 2 == 0) {
            part[0] = static_cast<std::uint8_t>(cut);
            part[1] = 0;
            EXPECT_TRUE(LoadError(part).has_value()) << "the stored length ends inside a field";
        }
    }
}

TEST_F(WebIconTest, RefusesACorruptedFieldNamingItAndItsOffset)
{
    // 261 bytes is one over the 260 a name may take.
    const std::string longName(261, 'a');
    struct Case {
        std::string_view label;
        std::vector<std::uint8_t> record;
        RecordErrorKind kind;
        std::size_t offset;
        std::string_view field;
    };
    // The page file name starts at 76, the background at 85 (76 + 9 for "home.xml" and its zero)
    // and the page text at 94. A length of 87 is odd, 70 lies inside the header, and 90 runs past
    // the 88 bytes of the record, reported at 88.
    const Case cases[] = {
        {"page file name without its terminator", Record("home.xml"), RecordErrorKind::Truncated, 76, "page file name"},
        {"background without its terminator", Record("home.xml\0back.pn"sv), RecordErrorKind::Truncated, 85,
            "background image name"},
        {"page text without its terminator", Record("home.xml\0back.png\0<p/>"sv), RecordErrorKind::Truncated, 94,
            "page text"},
        {"page file name over 260 bytes", Record(longName + '\0' + '\0' + '\0'), RecordErrorKind::BadValue, 76,
            "page file name"},
        {"background over 260 bytes", Record("home.xml\0"s + longName + '\0' + '\0'), RecordErrorKind::BadValue, 85,
            "background image name"},
        {"odd record length", Record(Tail("home.xml", "", ""), 87), RecordErrorKind::BadLength, 0, "record length"},
        {"record length past the bytes", Record(Tail("home.xml", "", ""), 90), RecordErrorKind::Truncated, 88,
            "record length"},
        {"record length inside the header", Record(Tail("", "", ""), 70), RecordErrorKind::BadLength, 0,
            "record length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto error = LoadError(c.record);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->kind, c.kind);
        EXPECT_EQ(error->offset, c.offset);
        EXPECT_EQ(error->field, c.field);
    }
}

TEST_F(WebIconTest, NamesLongerThan260RecordBytesAreRefused)
{
    CWebIcon& web = PlaceWithId(7);
    ASSERT_TRUE(web.SetBackgroundImageName("sky.png"));
    ASSERT_TRUE(web.SetPageFileName("home.xml"));
    struct Case {
        std::string name;
        bool taken;
        std::string background;  // the name kept
    };
    // Limits count record bytes: 259 b's plus é is 260 Windows-1252 bytes and fits, while adding €
    // makes 261; a zero byte ends the name, keeping only back.
    const Case cases[] = {
        {std::string(261, 'b'), false, "sky.png"},
        {std::string(259, 'b') + "é€", false, "sky.png"},
        {std::string(259, 'b') + "é", true, std::string(259, 'b') + "é"},
        {"back\0ground.png"s, true, "back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from sky.png so a refusal can be seen to keep the old name.
        ASSERT_TRUE(web.SetBackgroundImageName("sky.png"));
        EXPECT_EQ(web.SetBackgroundImageName(c.name), c.taken);
        EXPECT_EQ(web.GetBackgroundImageName(), c.background);
    }
    // A page file name without an extension is refused when the one added makes it too long.
    EXPECT_FALSE(web.SetPageFileName(std::string(257, 'p')));
    EXPECT_FALSE(web.SetPageFileName(std::string(261, 'p') + ".xml"));
    EXPECT_EQ(web.GetPageFileName(), "home.xml");
    EXPECT_TRUE(web.SetPageFileName(std::string(256, 'p')));
    EXPECT_EQ(web.GetPageFileName(), std::string(256, 'p') + ".xml");

    // 260 characters of two UTF-8 bytes each are 260 record bytes and come
    // back whole.
    const std::string accented = Repeat("é", 260);
    EXPECT_TRUE(web.SetBackgroundImageName(accented));
    const std::string pageFile = std::string(256, 'p') + ".xml";
    EXPECT_TRUE(web.SetPageFileName(pageFile));
    EXPECT_EQ(web.GetBackgroundImageName(), accented);
    const auto saved = Saved(web);
    // 76 bytes, 261 for each name with its zero, one zero for the empty page text and one pad
    // byte, 600 in all and even.
    EXPECT_EQ(saved.size(), 76U + 261 + 261 + 1 + 1);
    const CWebIcon* copy = LoadWeb(saved);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetBackgroundImageName(), accented);
    EXPECT_EQ(copy->GetPageFileName(), pageFile);
}

// The record keeps the names in Windows-1252: a name with a character
// that code page lacks (or bytes that are no UTF-8 character) would be
// kept with '?', so the setters refuse it and the words name it.
TEST_F(WebIconTest, NamesWithACharacterWindows1252LacksAreRefusedAndNamed)
{
    CWebIcon& web = PlaceWithId(7);
    struct Case {
        std::string name;
        std::string named;  // how the words name the character; empty when the name is taken
    };
    // € and é exist in Windows-1252 and are taken; ł and the emoji do not, and the lone 0xE9 byte
    // is no UTF-8 at all, so the words name it as a byte.
    const Case cases[] = {
        {"/srv/Preise \xE2\x82\xAC/sky.png", ""},
        {"/home/caf\xC3\xA9/sky.png", ""},
        {"/home/\xC5\x82ukasz/sky.png", "\"\xC5\x82\""},
        {"/home/\xE2\x82\xAC\xF0\x9F\x98\x80/sky.png", "\"\xF0\x9F\x98\x80\""},
        {"/home/caf\xE9/sky.png", "the byte 0xE9 (no UTF-8 character)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool taken = c.named.empty();
        ASSERT_TRUE(web.SetBackgroundImageName("sky.png"));
        ASSERT_TRUE(web.SetPageFileName("home.xml"));
        EXPECT_EQ(CWebIcon::FitsTheRecord(c.name), taken);
        EXPECT_EQ(web.SetBackgroundImageName(c.name), taken);
        EXPECT_EQ(web.SetPageFileName(c.name), taken);
        EXPECT_EQ(web.GetBackgroundImageName(), taken ? c.name : "sky.png");
        EXPECT_EQ(web.GetPageFileName(), taken ? c.name : "home.xml");
        if (taken)
            continue;
        // UnkeptPathText builds both halves of the refusal: what cannot be kept and the way out.
        const CWebIcon::PathRefusal refusal = CWebIcon::UnkeptPathText("Web7", "background picture", "picture", c.name);
        EXPECT_EQ(refusal.words,
            "The web icon Web7 keeps the path of its background picture in characters of Western European text "
            "(Windows-1252), and the path of the picture "
                + c.name + " holds " + c.named + ", which it cannot keep");
        EXPECT_EQ(refusal.way, "Save the page in a folder whose path has only such characters");
    }
    // A path too long and of such characters only is told as too long.
    const CWebIcon::PathRefusal tooLong = CWebIcon::UnkeptPathText("Web7", "page file", "page", std::string(261, 'p'));
    EXPECT_EQ(tooLong.words,
        "The web icon Web7 keeps the path of its page file in 260 characters at most, and the path of the page "
            + std::string(261, 'p') + " is longer");
    EXPECT_EQ(tooLong.way, "Save the page in a folder with a shorter path");
}

TEST_F(WebIconTest, NetFileKeepsBothNamesButNotThePage)
{
    PlaceProgram(doc);
    CWebIcon& web = PlaceWithId(7);
    web.SetPageFileName("/srv/pages/home.xml");
    web.SetBackgroundImageName("/srv/pages/Fond.png");
    // The page text is not in the net file, so only the two names survive the save and load.
    web.SetPageText("<WendaroPage/>");

    const auto image = doc.BuildSaveImage();
    const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&image);
    ASSERT_NE(bytes, nullptr);
    test::FakeNetServices otherServices;
    CNetDoc other(otherServices, factory);
    ASSERT_FALSE(other.LoadNetImage(*bytes, false).has_value());

    auto* loaded = dynamic_cast<CWebIcon*>(other.FindIconById(web.UniqueId()));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Name(), "Web7");
    EXPECT_EQ(loaded->GetPageFileName(), "/srv/pages/home.xml");
    EXPECT_EQ(loaded->GetBackgroundImageName(), "/srv/pages/Fond.png");
    EXPECT_EQ(loaded->GetPageText(), "");
    EXPECT_EQ(Saved(*loaded), Saved(web));
}

TEST_F(WebIconTest, PageFileNameFallsBackToTheIconNameAndEndsInXml)
{
    CWebIcon& web = PlaceWithId(7);
    // A name without an extension gets .xml, judged from its file part only, so a dot in a folder
    // (my.pages, My.Pages) does not count; an existing extension is kept in any letter case.
    const std::pair<std::string, std::string> cases[] = {
        {"", "Web7.xml"},
        {"home", "home.xml"},
        {"home.htm", "home.htm"},
        {"/srv/pages/home.XML", "/srv/pages/home.XML"},
        {"/srv/my.pages/home", "/srv/my.pages/home.xml"},
        {"C:\\My.Pages\\home", "C:\\My.Pages\\home.xml"},
    };
    for (const auto& [name, expected] : cases) {
        web.SetPageFileName(name);
        EXPECT_EQ(web.GetPageFileName(), expected) << name;
    }
    web.SetName("Caf\xE9");  // record text
    web.SetPageFileName("");
    // The name, set as Windows-1252, comes out as UTF-8 in the fallback page file name.
    EXPECT_EQ(web.GetPageFileName(), "Café.xml");
}

class WebPageFiles : public WebIconTest {
protected:
    // pages holds this computer's files and NetCache the logger's copies; the 41-l name is the
    // 50-l name cut to 45 characters, and folder.xml is a folder, not a file.
    WebPageFiles()
    {
        WriteFile(Pages() / "Home.xml", "<home/>");
        WriteFile(Pages() / (std::string(50, 'l') + ".xml"), "<long/>");
        WriteFile(Pages() / (std::string(50, 'm') + ".xml"), "<long/>");
        WriteFile(Cache() / "cached.xml", "<cached/>");
        WriteFile(Cache() / "Mixed.XML", "<mixed/>");
        WriteFile(Cache() / (std::string(41, 'l') + ".xml"), "<cut/>");
        fs::create_directories(Pages() / "folder.xml");
    }
    fs::path Pages() const { return Folder() / "pages"; }
    fs::path Cache() const { return Folder() / "NetCache"; }
    // The cache folder is passed with a trailing slash.
    std::string CacheFolder() const { return Cache().string() + "/"; }
};

TEST_F(WebPageFiles, FindPageFileTriesTheNameThenTheNetCache)
{
    struct Case {
        std::string name;
        std::optional<fs::path> found;
    };
    const Case cases[] = {
        {(Pages() / "Home.xml").string(), Pages() / "Home.xml"},
        {(Pages() / "home.xml").string(), Pages() / "Home.xml"},
        {(Pages() / "cached.xml").string(), Cache() / "cached.xml"},
        {"C:\\Pages\\cached.xml", Cache() / "cached.xml"},
        {"mixed.xml", Cache() / "Mixed.XML"},
        // A name cut to the logger's 45 characters is looked for only in
        // the cache, under its cut name.
        {(Pages() / (std::string(50, 'l') + ".xml")).string(), Cache() / (std::string(41, 'l') + ".xml")},
        {(Pages() / (std::string(50, 'm') + ".xml")).string(), std::nullopt},
        {"<none>", std::nullopt},
        {"<NONE>", std::nullopt},
        {"", std::nullopt},
        {".xml", std::nullopt},
        {(Pages() / "folder.xml").string(), std::nullopt},
        {"missing.xml", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = c.name;
        // On success FindPageFile replaces the name with the path it found; on failure it leaves
        // the name as it was.
        EXPECT_EQ(CWebIcon::FindPageFile(name, CacheFolder()), c.found.has_value());
        EXPECT_EQ(name, c.found ? c.found->string() : c.name);
    }

    std::string cachedOnly = "cached.xml";
    EXPECT_FALSE(CWebIcon::FindPageFile(cachedOnly, "")) << "no cache folder to look in";
    std::string given = (Pages() / "Home.xml").string();
    // A path that exists is found without any cache folder.
    EXPECT_TRUE(CWebIcon::FindPageFile(given, ""));
}

// With the open net's page sources, a file of the net cache is found only
// as the logger's copy for the net, under the name it arrived with, whether
// found by its name there or named by its path in the cache (Mixed.XML, left
// by an earlier read-back, is a letter-case twin of the arrived mixed.xml
// and never taken); a file of this computer is found as before.
TEST_F(WebPageFiles, FindPageFileTakesACacheFileOnlyAsTheLoggersCopyForTheNet)
{
    PageSources sources;
    // The sources say the net came from the logger and that mixed.xml and gone.xml arrived for it.
    sources.Start(NetSource::Logger);
    sources.Arrived("mixed.xml");
    sources.Arrived("gone.xml");
    WriteFile(Cache() / "mixed.xml", "<arrived/>");
    // Only GONE.xml exists on disk, the letter-case twin of the arrived gone.xml.
    WriteFile(Cache() / "GONE.xml", "<left/>");
    const struct {
        std::string name;
        const PageSources* sources;
        std::optional<fs::path> found;
    } cases[] = {
        {(Pages() / "Home.xml").string(), nullptr, Pages() / "Home.xml"},
        {"Mixed.xml", &sources, Cache() / "mixed.xml"},
        {"MIXED.XML", &sources, Cache() / "mixed.xml"},
        {(Cache() / "Mixed.XML").string(), &sources, Cache() / "mixed.xml"},
        // Left by an earlier read-back: not the net's.
        {"cached.xml", &sources, std::nullopt},
        {(Cache() / "cached.xml").string(), &sources, std::nullopt},
        {"Mixed.xml", nullptr, std::nullopt},
        // Arrived, but only its twin is in the cache now.
        {"gone.xml", &sources, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = c.name;
        EXPECT_EQ(CWebIcon::FindPageFile(name, CacheFolder(), c.sources), c.found.has_value());
        EXPECT_EQ(name, c.found ? c.found->string() : c.name);
    }
}

TEST_F(WebPageFiles, LoadPageFileReadsTheFileFoundOrLeavesThePageEmpty)
{
    CWebIcon& web = PlaceWithId(7);
    web.SetPageText("<old/>");
    web.SetModified(true);
    // LoadPageFile reads the file it found into the page text and clears the modified flag.
    EXPECT_TRUE(web.LoadPageFile((Pages() / "home.xml").string(), CacheFolder())) << "found in any case";
    EXPECT_EQ(web.GetPageText(), "<home/>");
    EXPECT_FALSE(web.IsModified());

    // One byte over kMaxPageFileBytes makes the cached file too big to load.
    fs::resize_file(Cache() / "cached.xml", CWebIcon::kMaxPageFileBytes + 1);
    // A missing, too big or empty name fails, yet each still leaves an empty page and a clear
    // modified flag.
    for (const std::string_view name : {"missing.xml"sv, "cached.xml"sv, ""sv}) {
        SCOPED_TRACE(name);
        web.SetPageText("<old/>");
        web.SetModified(true);
        EXPECT_FALSE(web.LoadPageFile(name, CacheFolder()));
        EXPECT_EQ(web.GetPageText(), "");
        EXPECT_FALSE(web.IsModified());
    }
}

std::vector<WebImageControl> ImageControls(int count)
{
    std::vector<WebImageControl> images;
    for (int i = 0; i < count; ++i)
        images.push_back({100 + i, "/pics/image" + std::to_string(i) + ".png"});
    return images;
}

TEST_F(WebIconTest, CheckImageNamesAssignsTwentyImagesInPageOrder)
{
    CWebIcon& web = PlaceWithId(7);
    test::RecordingNoticeSink notices;
    web.CheckImageNames(ImageControls(20), notices);
    EXPECT_TRUE(notices.shown.empty());
    ASSERT_EQ(web.AssignmentCount(), 20);
    for (int n = 0; n < 20; ++n) {
        std::string path;
        std::string loggerName;
        // The logger name is the file part of the path.
        EXPECT_TRUE(web.GetControlAssignment(n, path, loggerName));
        EXPECT_EQ(path, "/pics/image" + std::to_string(n) + ".png");
        EXPECT_EQ(loggerName, "image" + std::to_string(n) + ".png");
        EXPECT_EQ(web.GetControlIndex(n), 100 + n);
    }

    // A second check replaces the assignments instead of adding to them.
    web.CheckImageNames(ImageControls(3), notices);
    EXPECT_EQ(web.AssignmentCount(), 3) << "every check starts again";
    EXPECT_EQ(web.GetControlIndex(3), -1);
}

TEST_F(WebIconTest, CheckImageNamesTellsOfEveryImageItCannotUse)
{
    const std::string accents = Repeat("é", 40);
    struct Case {
        std::string_view label;
        std::vector<WebImageControl> images;
        int count;
        std::vector<std::string> notices;
        std::vector<int> indices;
    };
    std::vector<WebImageControl> withHoles = ImageControls(2);
    // Puts an image with no path and one with only a folder between the two good images.
    withHoles.insert(withHoles.begin() + 1, {{7, ""}, {8, "/pics/"}});
    // Only 20 images are taken and the 21st gets a notice; the two holes are skipped with notices,
    // so the good images keep indices 100 and 101; "Could not use image name /x" is 27 bytes, and
    // 26 é of two bytes each bring it to 79, since a 27th would pass 80.
    const Case cases[] = {
        {"a 21st image", ImageControls(21), 20, {"Could not use image name /pics/image20.png"}, {}},
        {"images without a file or a file name", withHoles, 2,
            {"Image not specified", "Could not use image name /pics/"}, {100, 101}},
        {"a notice is cut to 80 bytes at a character", {{3, "/x" + accents + "/"}}, 0,
            {"Could not use image name /x" + Repeat("é", 26)}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CWebIcon& web = PlaceWithId(7);
        test::RecordingNoticeSink notices;
        web.CheckImageNames(c.images, notices);
        EXPECT_EQ(web.AssignmentCount(), c.count);
        EXPECT_EQ(notices.Texts(), c.notices);
        for (const auto& shown : notices.shown) {
            EXPECT_LE(shown.text.size(), CWebIcon::kMaxNoticeBytes);
            EXPECT_EQ(shown.caption, "Open File");
        }
        for (std::size_t n = 0; n < c.indices.size(); ++n)
            EXPECT_EQ(web.GetControlIndex(static_cast<int>(n)), c.indices[n]);
    }
}

TEST_F(WebIconTest, ControlAssignmentsKeepTheirPlacesAndBounds)
{
    CWebIcon& web = PlaceWithId(7);
    struct Case {
        int n;
        std::string path;
        bool accepted;
        std::string storedPath;  // when accepted
        std::string loggerName;
    };
    // Not part of the icon's record: kept whole.
    const std::string longPath = "/" + Repeat("é", 200) + "/x.png";
    const std::string longName = "/p/" + std::string(40, 'a') + ".png";
    // Places must be filled without gaps, so 2 is refused while only place 0 is filled; empty
    // paths, folder paths and negative places are refused; a path is kept whole however long, its
    // logger name is cut to 28 characters before .png, and an existing place is replaced.
    const Case cases[] = {
        {0, "/pics/logo.png", true, "/pics/logo.png", "logo.png"},
        {2, "/pics/gap.png", false, "", ""},
        {1, "", false, "", ""},
        {1, "/pics/", false, "", ""},
        {-1, "/pics/logo.png", false, "", ""},
        {1, longPath, true, longPath, "x.png"},
        {2, longName, true, longName, std::string(28, 'a') + ".png"},
        {0, "/pics/other.gif", true, "/pics/other.gif", "other.gif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const int before = web.AssignmentCount();
        EXPECT_EQ(web.SetControlAssignment(c.n, c.path), c.accepted);
        std::string path = "stale";
        std::string loggerName = "stale";
        if (c.accepted) {
            EXPECT_EQ(web.AssignmentCount(), std::max(before, c.n + 1));
            EXPECT_TRUE(web.GetControlAssignment(c.n, path, loggerName));
            EXPECT_EQ(path, c.storedPath);
            EXPECT_EQ(loggerName, c.loggerName);
        } else {
            EXPECT_EQ(web.AssignmentCount(), before);
        }
    }
    // Places outside the filled range report false, clear both outputs and give index -1.
    for (const int n : {-1, 3, 20}) {
        std::string path = "stale";
        std::string loggerName = "stale";
        EXPECT_FALSE(web.GetControlAssignment(n, path, loggerName));
        EXPECT_EQ(path, "");
        EXPECT_EQ(loggerName, "");
        EXPECT_EQ(web.GetControlIndex(n), -1);
    }

    // Fills every place up to kMaxAssignments, after which one more is refused.
    for (int n = web.AssignmentCount(); n < CWebIcon::kMaxAssignments; ++n)
        ASSERT_TRUE(web.SetControlAssignment(n, "/pics/more.png"));
    EXPECT_FALSE(web.SetControlAssignment(CWebIcon::kMaxAssignments, "/pics/one-too-many.png"));
    EXPECT_EQ(web.AssignmentCount(), CWebIcon::kMaxAssignments);
}

TEST_F(WebIconTest, UnconnectedWebIconPassesTheNetCheck)
{
    // BuildSmallNet gives the check a real net to compile; the web icon has no connectors and must
    // raise no message.
    BuildSmallNet(doc);
    CWebIcon& web = PlaceWithId(200);
    bool isolated = false;
    EXPECT_EQ(web.CheckIconConnections(isolated), 0);

    std::vector<std::string> messages;
    (void)doc.CompileNet(messages, Folder() / "net.quv", CompileMode::CheckOnly);
    for (const std::string& message : messages)
        EXPECT_EQ(message.find("Web200"), std::string::npos) << message;
    const auto& ordered = doc.OrderedList();
    // The unconnected icon still takes a place in the ordered list.
    EXPECT_NE(std::find(ordered.begin(), ordered.end(), &web), ordered.end());
}

class CountingDialog final : public IconDialog {
public:
    // Counts RunModal calls and answers OK or cancel as told.
    CountingDialog(int& runs, bool ok) : runs_(runs), ok_(ok) {}
    bool RunModal() override
    {
        ++runs_;
        return ok_;
    }

private:
    int& runs_;
    bool ok_;
};

TEST_F(WebIconTest, DialogComesFromTheMakerTheApplicationInstalls)
{
    // Before RegisterWebIcon the factory already makes CWebIcon, but without a dialog maker it has
    // no properties and opening it does nothing.
    std::unique_ptr<CCorvaneIcon> made = doc.CreateIcon(CWebIcon::kTypeCode, 0);
    auto* bare = dynamic_cast<CWebIcon*>(made.get());
    ASSERT_NE(bare, nullptr) << "the factory makes web icons, not opaque ones";
    EXPECT_FALSE(bare->HasProperties());
    EXPECT_EQ(bare->CreateIconDialog(), nullptr);
    doc.AddObject(std::move(made));
    bare->OnOpen();
    EXPECT_FALSE(doc.IsModified()) << "without a maker opening does nothing";

    int runs = 0;
    const CWebIcon* askedFor = nullptr;
    // The maker is handed the icon that asked, and its dialog answers OK.
    RegisterWebIcon(factory, [&](CWebIcon& icon) {
        askedFor = &icon;
        return std::make_unique<CountingDialog>(runs, true);
    });
    made = doc.CreateIcon(CWebIcon::kTypeCode, 0);
    auto* web = dynamic_cast<CWebIcon*>(made.get());
    ASSERT_NE(web, nullptr);
    EXPECT_TRUE(web->HasProperties());
    doc.AddObject(std::move(made));
    web->OnOpen();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(askedFor, web);
    EXPECT_TRUE(doc.IsModified()) << "OK changed the net";
}

// Records which icons the net document asked to have refreshed.
struct RecordingPageCache final : WebPageCache {
    // Records each request, the net's source and whether the file is the logger's copy, then
    // answers as set.
    bool Refresh(CCorvaneIcon& icon, std::string_view fileName, const PageSources& pageSources) override
    {
        asked.emplace_back(icon.Name(), std::string(fileName));
        sources.push_back(pageSources.Source());
        arrived.push_back(pageSources.IsLoggersCopy(fileName));
        return answer;
    }
    std::vector<std::pair<std::string, std::string>> asked;
    std::vector<NetSource> sources;
    std::vector<bool> arrived;
    bool answer = true;
};

TEST_F(WebIconTest, TheNetRefreshesTheWebIconNamedByThePageFile)
{
    const std::string name = PlaceWithId(7).Name();
    RecordingPageCache cache;
    EXPECT_FALSE(doc.UpdateNetCache("Web7.xml")) << "nothing is refreshed without the designer's side";
    doc.SetWebPageCache(&cache);
    EXPECT_TRUE(doc.UpdateNetCache("Web7.xml"));
    EXPECT_FALSE(doc.UpdateNetCache("Other.xml"));
    cache.answer = false;
    EXPECT_FALSE(doc.UpdateNetCache("Web7.xml"));
    // Two requests reached the cache, the two for Web7.xml after the cache was set; Other.xml
    // named no web icon.
    ASSERT_EQ(cache.asked.size(), 2u);
    EXPECT_EQ(cache.asked[0], (std::pair<std::string, std::string>{"Web7", "Web7.xml"}));

    // Opening a net refreshes every web icon in it.
    PlaceProgram(doc);
    const fs::path file = Folder() / "web.nt3";
    ASSERT_TRUE(doc.SaveNetFile(true, file));
    // The refresh is told where the net came from: a net file here, the
    // logger there; the page that arrived for the net before is no longer
    // the logger's copy for the net opened or read back.
    for (const NetSource source : {NetSource::File, NetSource::Logger}) {
        cache.asked.clear();
        cache.sources.clear();
        cache.arrived.clear();
        // The page is marked as arrived so the open can be seen to reset that mark.
        doc.NotePageFileArrived(name + ".xml");
        ASSERT_TRUE(doc.GetPageSources().IsLoggersCopy(name + ".xml"));
        fs::path opened = file;
        ASSERT_TRUE(doc.OpenNetFile(source == NetSource::Logger, true, opened));
        ASSERT_EQ(cache.asked.size(), 1u);
        EXPECT_EQ(cache.asked[0].second, name + ".xml");
        EXPECT_EQ(cache.sources, std::vector<NetSource>{source});
        EXPECT_EQ(cache.arrived, std::vector<bool>{false});
    }
}

}  // namespace
}  // namespace c_web_icon_test
}  // namespace corvane
