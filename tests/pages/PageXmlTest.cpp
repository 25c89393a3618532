/*
 * Checks how a page is written as XML and read back. BuildPageXml writes the declaration, then a
 * WendaroPage root holding each control and a PageSetup block, then a checksum trailer.
 * VerifyChecksum checks and strips that trailer, and ReadPageXml turns the remaining text into
 * control texts and page-setup fields. ApplyPageSetup copies those fields into the window
 * settings, and CheckPageText runs the checksum and the read together and reports the first
 * problem. Control texts are read back with CMarkup, the way the display-controls library would
 * read them.
 */
#include "pages/PageXml.h"

#include "TestOutput.h"
#include "markup/CMarkup.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace corvane {
namespace page_xml_test {
namespace {

// A new page: no controls, the default settings, no library version.
constexpr std::string_view kNewPage = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                      "<WendaroPage>\r\n"
                                      "<PageSetup>\r\n"
                                      "<Width>1000</Width>\r\n"
                                      "<Height>1000</Height>\r\n"
                                      "<BackgroundImage/>\r\n"
                                      "<PageName/>\r\n"
                                      "<BackgroundMode>1</BackgroundMode>\r\n"
                                      "<ControlLibVersion/>\r\n"
                                      "<SecurityLevel>0</SecurityLevel>\r\n"
                                      "</PageSetup>\r\n"
                                      "</WendaroPage>\r\n"
                                      "<Checksum>080</Checksum>\r\n";

// Starts over from the top of the document on each call, so children can be asked for in any
// order. A missing Control or child gives an empty string.
std::string ChildData(CMarkup& markup, std::string_view name)
{
    markup.ResetPosition();
    if (!markup.FindSiblingElement("Control") || !markup.FindChildElement(name))
        return {};
    return markup.GetChildData();
}

// The control as the display-controls library would read its Control text.
PageControlRecord RecordOf(const PageControlText& control)
{
    CMarkup markup(control.text);
    // std::stoi throws on an empty or non-numeric child, so a control missing a coordinate fails
    // the test instead of reading as 0.
    const auto number = [&](std::string_view name) { return std::stoi(ChildData(markup, name)); };
    // The record takes its type from the kind ReadPageXml already parsed rather than reading
    // ControlType again.
    return {ChildData(markup, "Style"), control.kind, number("X"), number("Y"), number("Width"), number("Height"),
        ChildData(markup, "Settings")};
}

// Builds a settings document whose title can hold markup characters, so the escaping on write and
// read is exercised.
std::string SettingsText(std::string_view filename, std::string_view title)
{
    CMarkup settings;
    settings.AddElement("VALUES");
    settings.AddChildElement("Title", title);
    settings.AddChildElement("Filename", filename);
    return settings.GetDocument();
}

std::vector<PageControlRecord> SeveralControls()
{
    // Covers a title with <, & and quotes, an empty style with a negative kind and x, and settings
    // that are plain text rather than markup.
    return {
        {"Thermometer", 3, 10, 20, 60, 200, SettingsText("", "Boiler <1> & 'two'")},
        {"Image", 25, 300, 40, 128, 96, SettingsText("/home/u/pages/pump.gif", "Pump")},
        {"", -1, -5, 0, 16, 16, ""},
        {"Scrolling Chart", 29, 100, 400, 500, 250, "plain text > not markup"},
    };
}

// Every setup field differs from the new-page defaults, and the page name holds an ampersand, so a
// round trip shows each field is written and read.
ControlWindowSettings ChangedSettings()
{
    ControlWindowSettings settings;
    settings.pageWidth = 800;
    settings.pageHeight = 600;
    settings.securityLevel = 3;
    settings.backgroundImageName = "back.gif";
    settings.backgroundImagePath = "/home/u/pages/back.gif";
    settings.backgroundMode = 2;
    settings.pageName = "/home/u/pages/Boiler & Pump.xml";
    return settings;
}

// The text before the trailer of a built page.
std::string Body(const std::string& page) { return page.substr(0, page.size() - kChecksumTrailerLength); }

TEST(PageXmlTest, ANewPageIsTheDeclarationItsSetupAndTheTrailer)
{
    // An empty control list, default settings and an empty library version give exactly kNewPage.
    // That is 293 bytes, of which the trailer takes the last 26; VerifyChecksum removes them and
    // leaves 267.
    const std::string page = BuildPageXml({}, ControlWindowSettings{}, "");
    EXPECT_EQ(page, kNewPage);
    EXPECT_EQ(page.size(), 293u);
    std::string checked = page;
    EXPECT_EQ(VerifyChecksum(checked), kPageChecksumOk);
    EXPECT_EQ(checked.size(), 267u);
}

TEST(PageXmlTest, TrailerIsCheckedAndCut)
{
    // The first 267 bytes are the body without its trailer. Changing the first 1000 to 1001 raises
    // the byte sum by one, so the stored 080 no longer matches.
    const std::string body(kNewPage.substr(0, 267));
    std::string changed = body;
    changed.replace(changed.find("1000"), 4, "1001");
    // Two bytes of 0x80 sum to 256, a multiple of 256.
    const std::string zeroSum = "\x80\x80";
    struct Case {
        const char* name;
        std::string text;
        int result;
        std::string left;
    };
    // Text shorter than a trailer, such as 25 bytes, or text without one, is reported missing and
    // left untouched. A mismatch still strips the trailer. The tag matches in any case, and the
    // number counts only modulo 256, so 336 passes where 080 does.
    const std::vector<Case> cases = {
        {"empty", "", kPageChecksumMissing, ""},
        {"25 bytes", "<Checksum>080</Checksum>\r", kPageChecksumMissing, "<Checksum>080</Checksum>\r"},
        {"no trailer", body, kPageChecksumMissing, body},
        {"trailer alone of a sum 0", "<Checksum>000</Checksum>\r\n", kPageChecksumOk, ""},
        {"whole page", std::string(kNewPage), kPageChecksumOk, body},
        {"changed byte", changed + "<Checksum>080</Checksum>\r\n", kPageChecksumMismatch, changed},
        {"other digits", body + "<Checksum>081</Checksum>\r\n", kPageChecksumMismatch, body},
        {"upper-case trailer", body + "<CHECKSUM>080</CHECKSUM>\r\n", kPageChecksumOk, body},
        {"low 8 bits of the number", body + "<Checksum>336</Checksum>\r\n", kPageChecksumOk, body},
        {"sum multiple of 256", zeroSum + ChecksumTrailer(zeroSum), kPageChecksumOk, zeroSum},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.text;
        EXPECT_EQ(VerifyChecksum(text), c.result);
        EXPECT_EQ(text, c.left);
    }
    // A sum that wraps to zero is written as three zero digits.
    EXPECT_EQ(ChecksumTrailer(zeroSum), "<Checksum>000</Checksum>\r\n");
    EXPECT_EQ(ChecksumTrailer(body).size(), kChecksumTrailerLength);
}

TEST(PageXmlTest, SettingsAreEscapedOnceAndReadBackExactly)
{
    // The settings already hold &amp;. The page escapes the whole text once more, turning &amp;
    // into &amp;amp; and < into &lt;, while quotes and apostrophes stay as they are.
    const std::string settings = "<VALUES>\r\n<Title>A &amp; B < C's \"gauge\"</Title>\r\n</VALUES>\r\n";
    const std::vector<PageControlRecord> controls = {{"Gauge", 3, 1, 2, 3, 4, settings}};
    const std::string page = BuildPageXml(controls, ControlWindowSettings{}, "");
    EXPECT_NE(page.find("<Settings>&lt;VALUES&gt;\r\n&lt;Title&gt;A &amp;amp; B &lt; C's \"gauge\"&lt;/Title&gt;"),
        std::string::npos);

    const PageXmlContent content = ReadPageXml(Body(page));
    ASSERT_EQ(content.controls.size(), 1u);
    // The library is handed the settings escaped exactly once.
    EXPECT_NE(content.controls[0].text.find("<Settings>&lt;VALUES&gt;"), std::string::npos);
    // &amp;lt; in the control text would mean the markup had been escaped a second time.
    EXPECT_EQ(content.controls[0].text.find("&amp;lt;"), std::string::npos);
    // Parsing the control text unescapes it once, which restores the original settings byte for
    // byte.
    EXPECT_EQ(RecordOf(content.controls[0]).settings, settings);
}

TEST(PageXmlTest, ControlTextHoldsTheControlElementAlone)
{
    const std::vector<PageControlRecord> controls = {{"LED", 2, 10, 20, 30, 30, ""}};
    const PageXmlContent content = ReadPageXml(Body(BuildPageXml(controls, ControlWindowSettings{}, "")));
    ASSERT_EQ(content.controls.size(), 1u);
    EXPECT_EQ(content.controls[0].kind, 2);
    // The text runs from the Control start tag to the CRLF after its end tag. Children are written
    // as Style, ControlType, X, Y, Width and Height, and empty settings write no Settings element.
    EXPECT_EQ(content.controls[0].text,
        "<Control>\r\n<Style>LED</Style>\r\n<ControlType>2</ControlType>\r\n<X>10</X>\r\n<Y>20</Y>\r\n"
        "<Width>30</Width>\r\n<Height>30</Height>\r\n</Control>\r\n");
}

TEST(PageXmlTest, BackgroundNameIsWrittenInLowerCase)
{
    ControlWindowSettings settings;
    settings.backgroundImageName = "My Logo.GIF";
    const std::string page = BuildPageXml({}, settings, "");
    // The whole name, extension included, is lowered as it is written.
    EXPECT_NE(page.find("\r\n<BackgroundImage>my logo.gif</BackgroundImage>\r\n"), std::string::npos);
}

TEST(PageXmlTest, BuildVerifyReadBuildGivesTheSameBytes)
{
    const std::vector<PageControlRecord> controls = SeveralControls();
    // Setup values and a library version go in with the controls, so the round trip covers every
    // part of the page.
    const std::string first = BuildPageXml(controls, ChangedSettings(), "2.1.0");

    std::string text = first;
    ASSERT_EQ(VerifyChecksum(text), kPageChecksumOk);
    const PageXmlContent content = ReadPageXml(text);
    ASSERT_TRUE(content.hasRoot);
    ASSERT_EQ(content.controls.size(), controls.size());
    std::vector<PageControlRecord> records;
    for (const PageControlText& control : content.controls)
        records.push_back(RecordOf(control));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        EXPECT_EQ(records[i].style, controls[i].style);
        EXPECT_EQ(records[i].type, controls[i].type);
        EXPECT_EQ(records[i].settings, controls[i].settings);
    }
    ControlWindowSettings settings;
    std::string libVersion;
    // The setup fields came from the page itself, so applying them recovers the library version
    // and the page name with its ampersand unescaped.
    ApplyPageSetup(content.pageSetup, settings, libVersion, "");
    EXPECT_EQ(libVersion, "2.1.0");
    EXPECT_EQ(settings.pageName, "/home/u/pages/Boiler & Pump.xml");

    // Records read back, together with the applied settings, must rebuild the same bytes, checksum
    // included. This shows writing and reading agree on every field the page holds.
    EXPECT_EQ(BuildPageXml(records, settings, libVersion), first);
}

TEST(PageXmlTest, TruncatedPagesAreNeverRead)
{
    const std::string page = BuildPageXml(SeveralControls(), ChangedSettings(), "2.1.0");
    // Every prefix, from empty up to one byte short, fails the checksum, so a partly written page
    // is never accepted.
    for (std::size_t length = 0; length < page.size(); ++length) {
        std::string text = page.substr(0, length);
        ASSERT_NE(VerifyChecksum(text), kPageChecksumOk) << length;
    }
    // Without its trailer, every cut before the root's end tag closes reads nothing.
    const std::string body = Body(page);
    // The bound stops before the last two bytes, the CRLF after the root's end tag, because from
    // there on a cut already holds the whole root.
    for (std::size_t length = 0; length + 2 < body.size(); ++length) {
        const PageXmlContent content = ReadPageXml(std::string_view(body).substr(0, length));
        ASSERT_FALSE(content.hasRoot) << length;
        ASSERT_TRUE(content.controls.empty()) << length;
        // A cut page also yields no setup values, not just no controls.
        ASSERT_FALSE(content.pageSetup.width || content.pageSetup.backgroundImage) << length;
    }
}

TEST(PageXmlTest, CheckPageTextPassesOnlyWholePagesAndSaysWhatIsWrong)
{
    const std::string page = BuildPageXml(SeveralControls(), ChangedSettings(), "2.1.0");
    // A good result keeps the text without its trailer, along with the parsed content.
    const CheckedPageText good = CheckPageText(page);
    ASSERT_TRUE(good.good) << good.problem;
    EXPECT_EQ(good.text, Body(page));
    EXPECT_EQ(good.content.controls.size(), SeveralControls().size());

    // Every cut of a good page is refused as a checksum problem.
    for (std::size_t length = 0; length < page.size(); ++length) {
        // The checksum is tested first, so every prefix is refused for it, even where the cut body
        // would not parse either.
        const CheckedPageText cut = CheckPageText(page.substr(0, length));
        ASSERT_FALSE(cut.good) << length;
        ASSERT_TRUE(cut.checksumProblem) << length;
        ASSERT_FALSE(cut.problem.empty()) << length;
    }

    // A text with a right trailer but no page inside it is refused as no page.
    std::string foreign = "<?xml version=\"1.0\"?>\r\n<Net>\r\n</Net>\r\n";
    // The trailer is computed for this text, so it passes the checksum and is refused only at the
    // root check.
    foreign += ChecksumTrailer(foreign);
    // An unclosed root and Control with a valid trailer reach the parser, and the parser's own
    // error is carried into the problem text.
    const std::string broken = "<WendaroPage><Control>";
    struct Case {
        std::string text;
        bool checksumProblem;
        std::string_view says;
    };
    std::string flipped = page;
    // XOR with 1 keeps a digit a digit, so the byte sum moves by one while the XML stays well
    // formed.
    flipped[page.find("<X>") + 3] ^= 0x01;
    // Whatever is refused, the result carries no text and no controls.
    const Case cases[] = {
        {flipped, true, "does not match"},
        {"random bytes, no page at all", true, "no checksum line"},
        {foreign, false, "no WendaroPage element"},
        {broken + ChecksumTrailer(broken), false, "cannot be read as a page: End tag of Control"},
    };
    for (const Case& c : cases) {
        const CheckedPageText checked = CheckPageText(c.text);
        EXPECT_FALSE(checked.good) << c.text;
        EXPECT_EQ(checked.checksumProblem, c.checksumProblem) << c.text;
        EXPECT_NE(checked.problem.find(c.says), std::string::npos) << checked.problem;
        EXPECT_TRUE(checked.text.empty());
        EXPECT_TRUE(checked.content.controls.empty());
    }
}

TEST(PageXmlTest, EachFieldChangedReadsForgivingly)
{
    const std::vector<PageControlRecord> controls = {{"Tank", 11, 10, 20, 80, 120, ""}};
    // Each case replaces the first occurrence of one piece of a valid body and reads it without a
    // checksum, showing how the reader treats one bad field.
    const std::string body = Body(BuildPageXml(controls, ChangedSettings(), "2.1.0"));
    using Check = std::function<void(const PageXmlContent&)>;
    struct Case {
        const char* from;
        const char* to;
        Check check;
    };
    // ControlType is parsed leniently: leading space is skipped and parsing stops at the first
    // non-digit, so " -7x" gives -7. Text that is not a number, or an empty element, gives 0.
    const auto kindIs = [](int kind) {
        return [kind](const PageXmlContent& c) {
            ASSERT_EQ(c.controls.size(), 1u);
            EXPECT_EQ(c.controls[0].kind, kind);
        };
    };
    // Used where the change breaks the XML itself: one unmatched tag makes the reader drop the
    // root, the controls and the setup.
    const Check readsNothing = [](const PageXmlContent& c) {
        EXPECT_FALSE(c.hasRoot);
        EXPECT_TRUE(c.controls.empty());
        EXPECT_FALSE(c.pageSetup.width);
    };
    // Children of Control must match exactly, so a lowercase controltype drops the control, yet a
    // lowercase control element still counts when its tags match. Setup names match in any case,
    // so " 600px" in height gives 600. Numbers out of range clamp to INT_MAX or INT_MIN, and an
    // escaped background name is unescaped.
    const Case cases[] = {
        {"<ControlType>11<", "<ControlType>tank<", kindIs(0)},
        {"<ControlType>11<", "<ControlType> -7x<", kindIs(-7)},
        {"<ControlType>11</ControlType>", "<ControlType/>", kindIs(0)},
        {"<ControlType>11</ControlType>", "<controltype>11</controltype>",
            [](const PageXmlContent& c) { EXPECT_TRUE(c.controls.empty()); }},
        {"<Control>", "<CONTROL>", readsNothing},  // its end tag no longer matches
        {"<Control>\r\n<Style>Tank</Style>\r\n<ControlType>11</ControlType>\r\n<X>10</X>\r\n<Y>20</Y>\r\n"
         "<Width>80</Width>\r\n<Height>120</Height>\r\n</Control>",
            "<control><ControlType>12</ControlType></control>", kindIs(12)},
        {"<Width>80</Width>", "<Width>wide</Width>",
            [](const PageXmlContent& c) {
                // A bad Width does not drop the control; its text is passed on unchanged for the
                // library to judge.
                ASSERT_EQ(c.controls.size(), 1u);
                EXPECT_NE(c.controls[0].text.find("<Width>wide</Width>"), std::string::npos);
            }},
        {"<Width>800</Width>", "<Width>wide</Width>", [](const PageXmlContent& c) { EXPECT_EQ(c.pageSetup.width, 0); }},
        {"<Height>600</Height>", "<height> 600px</height>",
            [](const PageXmlContent& c) { EXPECT_EQ(c.pageSetup.height, 600); }},
        {"<BackgroundMode>2</BackgroundMode>", "<BackgroundMode/>",
            [](const PageXmlContent& c) { EXPECT_EQ(c.pageSetup.backgroundMode, 0); }},
        {"<SecurityLevel>3</SecurityLevel>", "<SecurityLevel>99999999999</SecurityLevel>",
            [](const PageXmlContent& c) { EXPECT_EQ(c.pageSetup.securityLevel, INT_MAX); }},
        {"<SecurityLevel>3</SecurityLevel>", "<SecurityLevel>-99999999999</SecurityLevel>",
            [](const PageXmlContent& c) { EXPECT_EQ(c.pageSetup.securityLevel, INT_MIN); }},
        {"<BackgroundImage>back.gif</BackgroundImage>", "<BackgroundImage>a&lt;b</BackgroundImage>",
            [](const PageXmlContent& c) { EXPECT_EQ(c.pageSetup.backgroundImage, "a<b"); }},
        {"<ControlLibVersion>2.1.0</ControlLibVersion>", "<Unknown>2.1.0</Unknown>",
            [](const PageXmlContent& c) {
                // An unknown setup element is skipped, and the fields after it are still read.
                EXPECT_FALSE(c.pageSetup.controlLibVersion);
                EXPECT_EQ(c.pageSetup.width, 800);
            }},
        {"<WendaroPage>\r\n", "<WendaroPage>\r\n<Stray>x</Stray>\r\n", kindIs(11)},
        {"<PageSetup>", "<PAGESETUP>", readsNothing},
        {"<WendaroPage>", "<wendaropage>", readsNothing},
        {"<WendaroPage>\r\n", "<WendaroPage>\r\n<Open>\r\n", readsNothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        std::string text = body;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        // The ASSERT above makes sure each "from" text exists, so a change in the written format
        // cannot quietly turn a case into a no-op.
        text.replace(at, std::string_view(c.from).size(), c.to);
        c.check(ReadPageXml(text));
    }
}

TEST(PageXmlTest, PageSetupNamesMatchInAnyCaseAndTheLastWins)
{
    // Only setup blocks directly under the root are read, so the Width inside Other is ignored.
    // Both blocks are read in order, and the second block's 320 replaces 640.
    const std::string text = "<WendaroPage><Other><Width>5</Width></Other>"
                             "<pagesetup><WIDTH>640</WIDTH><backgroundimage>one.gif</backgroundimage></pagesetup>"
                             "<PageSetup><Width>320</Width><BackgroundImage/></PageSetup></WendaroPage>";
    const PageXmlContent content = ReadPageXml(text);
    ASSERT_TRUE(content.hasRoot);
    EXPECT_EQ(content.pageSetup.width, 320);
    // An empty name read later changes nothing.
    EXPECT_EQ(content.pageSetup.backgroundImage, "one.gif");
    // Neither block gives a height, so it stays unset.
    EXPECT_FALSE(content.pageSetup.height);

    // The root's name alone is matched exactly.
    const PageXmlContent lower = ReadPageXml("<wendaropage><PageSetup><Width>5</Width></PageSetup></wendaropage>");
    EXPECT_FALSE(lower.hasRoot);
    EXPECT_FALSE(lower.pageSetup.width);
}

// Gives each test a fresh folder holding one background file whose name differs in case from the
// name the pages use.
class ApplyPageSetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = test::OutputFolder() / "ApplyPageSetupTest";
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        // The file only needs to exist. The mixed case of its name is what the lookup must match.
        std::ofstream(folder_ / "Back Ground.GIF") << "GIF89a";
    }

    std::filesystem::path folder_;
};

TEST_F(ApplyPageSetupTest, BackgroundIsFoundInThePageFolderInAnyCase)
{
    const std::string folder = folder_.string();
    struct Case {
        std::optional<std::string> image;
        std::string pageFolder;
        std::string name;
        std::string path;
    };
    // A name found in the page folder takes the file's own spelling in the path, while the name
    // setting keeps the page's spelling. A name not found is joined to the folder with one
    // separator, or stands alone when there is no folder. An empty or absent name leaves both old
    // values.
    const Case cases[] = {
        {"back ground.gif", folder, "back ground.gif", (folder_ / "Back Ground.GIF").string()},
        {"back ground.gif", folder + "/", "back ground.gif", (folder_ / "Back Ground.GIF").string()},
        {"missing.gif", folder, "missing.gif", folder + "/missing.gif"},
        {"missing.gif", "", "missing.gif", "missing.gif"},
        {"", folder, "old.gif", "/old/old.gif"},
        {std::nullopt, folder, "old.gif", "/old/old.gif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image.value_or("(none)") + " in " + c.pageFolder);
        PageSetupFields fields;
        fields.backgroundImage = c.image;
        fields.width = 640;
        ControlWindowSettings settings;
        settings.backgroundImageName = "old.gif";
        settings.backgroundImagePath = "/old/old.gif";
        std::string libVersion = "1.0";
        ApplyPageSetup(fields, settings, libVersion, c.pageFolder);
        EXPECT_EQ(settings.backgroundImageName, c.name);
        EXPECT_EQ(settings.backgroundImagePath, c.path);
        EXPECT_EQ(settings.pageWidth, 640);
        // The fields give no height, so the ControlWindowSettings default of 1000 stays. They give
        // no library version either, so the caller's string is kept.
        EXPECT_EQ(settings.pageHeight, 1000);
        EXPECT_EQ(libVersion, "1.0");
    }
}

}  // namespace
}  // namespace page_xml_test
}  // namespace corvane
