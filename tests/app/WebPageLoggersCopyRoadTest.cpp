// The web page designer on a net read back from a logger, starting from what
// a user may have: earlier read-backs' files in the net cache and pictures
// named by another computer's paths. The designer draws only the files that
// arrived in this read-back, under the names they arrived with, and an
// unedited Send gives the logger back its page byte for byte, never a page
// naming the net cache's copies it drew from.
#include "WebPageReadBackRoad.h"

#include "halvix/protocol/WebStoreLayout.h"
#include "loggersim/SimFault.h"
#include "loggersim/WebStoreRequests.h"
#include "res/WebDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace corvane::test {
namespace web_page_loggers_copy_road_test {
namespace {

using namespace web_page_read_back_road;

constexpr RgbColour kSecondSkyColour{0x30, 0xA0, 0x50};
constexpr RgbColour kWhite{0xFF, 0xFF, 0xFF};
// A picture an earlier read-back left in the net cache.
constexpr RgbColour kEarlierColour{0x80, 0x10, 0x80};

class WebPageLoggersCopyRoadTest : public WebPageReadBackRoad {
protected:
    // A picture file of one colour.
    static void WritePicture(const std::filesystem::path& file, RgbColour colour)
    {
        std::filesystem::create_directories(file.parent_path());
        Bitmap bitmap(24, 24);
        bitmap.Fill(colour);
        ASSERT_TRUE(bitmap.SavePng(file.string()));
    }

    // Reads the net back; true once the logger's files are in and done()
    // holds.
    bool ReadBackUntil(const std::function<bool()>& done)
    {
        Prompts().messageBoxes.clear();
        ReadNetBack();
        const bool finished = RunUntil([&] { return WebIcon() != nullptr && DownloadsIdle() && done(); });
        App().ProcessPending();
        return finished && DownloadsIdle();
    }

    // The colour the designer draws near the corner of a control (the
    // first unless named).
    RgbColour ControlColour(int index = 0)
    {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        EXPECT_EQ(Handler().GetWindowControlLocationAndSize(WebView().Handle(), index, x, y, width, height), 0);
        return WebView().RenderToBitmap().PixelAt(x + 5, y + 5);
    }

    std::string ShownFile(int index = 0)
    {
        std::string shown;
        EXPECT_EQ(Handler().GetFilename(WebView().Handle(), index, shown), 0);
        return shown;
    }

    // The page as another computer made it: an image control for each
    // picture, named by that computer's path, on the background (none when
    // empty); a control of originals made with another file than it shows
    // keeps that file's name as the one it was made with.
    std::string PageOfPictures(const std::vector<std::string>& pictures, const std::string& background,
        const std::vector<std::string>& originals = {})
    {
        ShowWindow(WindowKind::WebDesign);
        for (std::size_t i = 0; i < pictures.size(); ++i)
            WebView().PostMessage(
                kPlaceControlMessage, kImageCell, PackPagePoint({40 + 160 * static_cast<int>(i), 40}));
        App().ProcessPending();
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const std::string path = std::string(kElsewhere) + pictures[i];
            const std::string original = std::string(kElsewhere) + (i < originals.size() ? originals[i] : pictures[i]);
            EXPECT_EQ(Handler().SetOriginalFileLocation(WebView().Handle(), static_cast<int>(i), original), 0);
            EXPECT_EQ(Handler().SetFilename(WebView().Handle(), static_cast<int>(i), path), 0);
        }
        if (!background.empty())
            Web().SetBackgroundImage((Scratch() / "there" / background).string());
        Web().BuildPageXml();
        const std::string page = Web().BuiltPageXml();
        (void)Handler().ReleaseWindowControls(WebView().Handle());
        Web().DeleteAllTrackers();
        Web().SetBackgroundImage({});
        Web().SetModified(false);
        ShowWindow(WindowKind::CommWindow);
        return page;
    }

    // A second logger, started on a copy of the first one's state (its
    // net) with the web store given, while the first keeps running; a
    // fresh program (keeping its net cache) connects to it.
    void MoveToSecondLogger(const std::vector<std::uint8_t>& store)
    {
        Stop();
        if (first_)
            logger_.reset();
        else
            first_ = std::move(logger_);
        const std::filesystem::path folder = Scratch() / "second logger";
        std::filesystem::remove_all(folder);
        std::filesystem::copy(Scratch() / "logger", folder, std::filesystem::copy_options::recursive);
        ASSERT_TRUE(SaveWebStore(folder, store));
        SimulatorOptions options;
        options.stateFolder = folder;
        logger_ = std::make_unique<SimulatedLogger>(options);
        ASSERT_TRUE(logger_->Start()) << logger_->StartError();
        ASSERT_NO_FATAL_FAILURE(SaveConnections());
        ASSERT_NO_FATAL_FAILURE(StartConnected());
    }

    std::unique_ptr<SimulatedLogger> first_;
};

// Three programs on one logger. Program 1 put the net and its page there.
// Program 3 reads it back, opens Design and leaves with File > Exit;
// program 2 sends the page again with the picture changed under its name,
// named by program 2's own folder; program 3 reads back again, opens Design
// and sends without an edit. The designer drew the logger's copy that
// arrived, and the logger keeps program 2's page and pictures byte for
// byte: so when program 2's folder is not on this computer (the first
// read-back's copy is in the net cache when the page is read) and when it
// is (program 2 working on this computer under another login).
TEST_F(WebPageLoggersCopyRoadTest, AnUneditedSendAfterASecondReadBackGivesTheLoggerItsPageByteForByte)
{
    for (const bool secondFolderHere : {false, true}) {
        SCOPED_TRACE(secondFolderHere ? "program 2's folder on this computer" : "program 2's folder elsewhere");
        if (secondFolderHere)
            Stop();
        StartWithTheNet("Tank");
        std::string page;
        ASSERT_NO_FATAL_FAILURE(PutNetAndPageOnLogger(page, "sky.png"));
        const std::vector<std::uint8_t> firstLogo = FileBytes(Scratch() / "there" / "logo.png");
        const std::filesystem::path secondHome = Scratch() / "second home";
        const std::string changed = PageOfAnotherComputer("sky.png", "logo.png", secondHome.string() + "/");
        ASSERT_NE(changed, page);
        const std::vector<std::uint8_t> image
            = PackPages(changed, "Tank.xml", {{"logo.png", kOtherColour}, {"sky.png", kSkyColour}});
        const std::vector<std::uint8_t> secondLogo = FileBytes(Scratch() / "there" / "logo.png");
        std::filesystem::remove_all(secondHome);
        if (secondFolderHere) {
            // Program 2's picture in its own folder: another picture than
            // the one it sent, as a file edited since.
            ASSERT_NO_FATAL_FAILURE(WritePicture(secondHome / "logo.png", kLogoColour));
        }

        // Program 3: the first read-back, Design, File > Exit.
        ASSERT_NO_FATAL_FAILURE(StartAfreshOnTheRestartedLogger());
        ASSERT_TRUE(ReadBackUntil([&] { return FileBytes(NetCache() / "logo.png") == firstLogo; }));
        ASSERT_NO_FATAL_FAILURE(Design());
        ASSERT_NO_FATAL_FAILURE(LeaveTheDesigner());

        // Program 2 sends; program 3 reads back again.
        ASSERT_TRUE(OtherLinkSendsPages(image));
        const std::vector<std::uint8_t> stored = LoadWebStore(Scratch() / "logger");
        ASSERT_TRUE(ReadBackUntil([&] { return FileBytes(NetCache() / "logo.png") == secondLogo; }));
        EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{});
        EXPECT_EQ(WebIcon()->GetPageText(), changed) << "the icon holds the page as the logger does";

        ASSERT_NO_FATAL_FAILURE(Design());
        EXPECT_EQ(std::filesystem::path(ShownFile()), NetCache() / "logo.png");
        EXPECT_EQ(ControlColour(), kOtherColour);
        Web().BuildPageXml();
        EXPECT_EQ(Web().BuiltPageXml(), changed) << "the page names its picture as it did";

        ShowWindow(WindowKind::WebDesign);
        ASSERT_TRUE(SendFromTheWindowShown());
        EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{std::string(WebPageSender::kSentText)});
        EXPECT_EQ(Served("/custom/Tank.xml"), std::vector<std::uint8_t>(changed.begin(), changed.end()));
        EXPECT_EQ(Served("/custom/logo.png"), secondLogo);
        EXPECT_EQ(LoadWebStore(Scratch() / "logger"), stored) << "the logger's web store changed";
    }
}

// Two loggers. The net cache holds the first logger's page pictures from an
// earlier read-back; the second logger holds the same net with pictures of
// its own, and reading its picture fails with other words than "no such
// file". The designer draws no file for the picture rather than the first
// logger's copy, and a background that did not arrive is hidden; the
// pictures that arrived are drawn.
TEST_F(WebPageLoggersCopyRoadTest, APictureWhoseReadFailedIsNotDrawnFromAnEarlierReadBacksCopy)
{
    StartWithTheNet("Tank");
    std::string page;
    ASSERT_NO_FATAL_FAILURE(PutNetAndPageOnLogger(page, "sky.png", {}, "sky.png"));
    const std::vector<std::uint8_t> secondStore
        = PackPages(page, "Tank.xml", {{"logo.png", kOtherColour}, {"sky.png", kSecondSkyColour}});
    const std::vector<std::uint8_t> secondSky = FileBytes(Scratch() / "there" / "sky.png");

    // The earlier read-back, from the first logger.
    ASSERT_NO_FATAL_FAILURE(StartAfreshOnTheRestartedLogger());
    ASSERT_TRUE(ReadBackUntil([&] {
        return std::filesystem::exists(NetCache() / "logo.png") && std::filesystem::exists(NetCache() / "sky.png");
    }));
    const std::vector<std::uint8_t> firstLogo = FileBytes(NetCache() / "logo.png");
    const std::vector<std::uint8_t> firstSky = FileBytes(NetCache() / "sky.png");

    // The page's picture is read after the page's blocks, then the
    // background.
    const int pageReads = static_cast<int>(page.size() / kWebStoreBlockBytes) + 1;
    const struct {
        const char* name;
        SimFault::Kind kind;
        int reads;  // the reads that fail
        bool backgroundArrives;
    } cases[] = {{"malformed block", SimFault::Kind::Garble, 1, true}, {"refused", SimFault::Kind::ErrorReply, 1, true},
        {"both refused", SimFault::Kind::ErrorReply, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(NetCache());
        for (const auto& [name, bytes] : {std::pair{"logo.png", firstLogo}, std::pair{"sky.png", firstSky}}) {
            std::ofstream out(NetCache() / name, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        ASSERT_NO_FATAL_FAILURE(MoveToSecondLogger(secondStore));
        SimFault fault;
        fault.kind = c.kind;
        fault.requestType = kRequestVfsRead;
        fault.code = 0x0105;
        fault.text = "Busy";
        fault.skip = pageReads;
        fault.count = c.reads;
        logger_->InjectFault(fault);
        ASSERT_TRUE(ReadBackUntil([&] {
            return std::ranges::any_of(MessageBoxTexts(),
                [](const std::string& text) { return text.starts_with("Reading /logo.png from the logger failed"); });
        }));
        EXPECT_EQ(FileBytes(NetCache() / "logo.png"), firstLogo) << "the earlier copy stays in the net cache";
        EXPECT_EQ(FileBytes(NetCache() / "sky.png") == secondSky, c.backgroundArrives);

        ASSERT_NO_FATAL_FAILURE(Design());
        EXPECT_EQ(ShownFile(), "") << "the control is given no file";
        EXPECT_NE(ControlColour(), kLogoColour) << "the earlier read-back's picture is drawn";
        const Bitmap drawn = WebView().RenderToBitmap();
        EXPECT_TRUE(drawn.SavePng(OutputFile(std::string("designer-after-") + c.name + ".png").string()));
        EXPECT_EQ(drawn.PixelAt(5, 5), c.backgroundArrives ? kSecondSkyColour : kWhite) << "the background";
        Web().BuildPageXml();
        EXPECT_EQ(Web().BuiltPageXml(), page) << "the page still names its picture";
        if (!c.backgroundArrives) {
            // A save neither takes the earlier read-back's background as
            // the page's nor puts it beside the page.
            const std::filesystem::path saved = Scratch() / "saved" / "Tank.xml";
            std::filesystem::create_directories(saved.parent_path());
            Prompts().messageBoxes.clear();
            EXPECT_FALSE(Web().SaveWebPage(saved));
            EXPECT_TRUE(RunUntil([&] {
                return std::ranges::any_of(MessageBoxTexts(),
                    [](const std::string& text) { return text.starts_with("The background picture sky.png"); });
            }));
            EXPECT_FALSE(std::filesystem::exists(saved.parent_path() / "sky.png"));
        }
        ASSERT_NO_FATAL_FAILURE(LeaveTheDesigner());
    }
}

// The logger refuses the first read of one picture of its page (error
// 4111), whose copy an earlier read-back left in the net cache: the page's
// other picture and its background are still read, one notice at the end
// of the read-back names the refused picture alone, and Design draws every
// picture but that one, which it draws from no file. A link lost at that
// read still ends the read-back: nothing after it is asked for.
TEST_F(WebPageLoggersCopyRoadTest, ARefusedPictureIsNamedOnceAtTheEndWhileThePagesOtherFilesArrive)
{
    StartWithTheNet("Tank");
    const std::filesystem::path there = Scratch() / "there";
    ASSERT_NO_FATAL_FAILURE(WritePicture(there / "pic.png", kLogoColour));
    ASSERT_NO_FATAL_FAILURE(WritePicture(there / "pic2.png", kOtherColour));
    Bitmap background(64, 48);
    background.Fill(kSkyColour);
    ASSERT_TRUE(background.SavePng((there / "bg.png").string()));
    const std::string page = PageOfPictures({"pic.png", "pic2.png"}, "bg.png");
    ASSERT_NO_FATAL_FAILURE(StoreOnLogger(page, "Tank", {"pic.png", "pic2.png", "bg.png"}));
    WebIcon()->SetPageText(page);
    WebIcon()->SetBackgroundImageName(std::string(kElsewhere) + "bg.png");
    const std::vector<std::string> findings = UploadNet();
    ASSERT_TRUE(findings.empty()) << testing::PrintToString(findings);

    // The pictures are read after the page's blocks, in page order, then
    // the background.
    const int pageReads = static_cast<int>(page.size() / kWebStoreBlockBytes) + 1;
    const std::string refused = "Reading /pic.png from the logger failed: the logger answered with error 4111 "
                                "(Read refused). The file was left out.";
    // Last: the link does not come back.
    for (const SimFault::Kind kind : {SimFault::Kind::ErrorReply, SimFault::Kind::DropLink}) {
        const bool lost = kind == SimFault::Kind::DropLink;
        SCOPED_TRACE(lost ? "the link lost" : "refused");
        ASSERT_NO_FATAL_FAILURE(StartAfreshOnTheRestartedLogger());
        for (const char* name : {"pic.png", "pic2.png", "bg.png"})
            std::filesystem::remove(NetCache() / name);
        ASSERT_NO_FATAL_FAILURE(WritePicture(NetCache() / "pic.png", kEarlierColour));
        SimFault fault;
        fault.kind = kind;
        fault.requestType = kRequestVfsRead;
        fault.code = 0x4111;
        fault.text = "Read refused";
        fault.skip = pageReads;
        fault.count = 1;
        logger_->InjectFault(fault);
        if (lost) {
            Prompts().messageBoxes.clear();
            ReadNetBack();
            ASSERT_TRUE(RunUntil([&] { return !Shell().Connection().IsConnected() && DownloadsIdle(); }));
            App().ProcessPending();
            EXPECT_EQ(std::ranges::count(logger_->RequestTypes(), kRequestVfsRead), pageReads + 1);
            EXPECT_FALSE(std::filesystem::exists(NetCache() / "pic2.png"));
            EXPECT_FALSE(std::filesystem::exists(NetCache() / "bg.png"));
            EXPECT_FALSE(Told("Reading /")) << testing::PrintToString(MessageBoxTexts());
            continue;
        }
        ASSERT_TRUE(ReadBackUntil([&] { return Told("/pic.png"); }));
        EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{refused});
        EXPECT_EQ(FileBytes(NetCache() / "pic2.png"), FileBytes(there / "pic2.png"));
        EXPECT_EQ(FileBytes(NetCache() / "bg.png"), FileBytes(there / "bg.png"));

        ASSERT_NO_FATAL_FAILURE(Design());
        ASSERT_EQ(ControlCount(), 2);
        EXPECT_EQ(ShownFile(0), "") << "the refused picture is given no file";
        EXPECT_NE(ControlColour(0), kEarlierColour) << "the earlier read-back's picture is drawn";
        EXPECT_EQ(std::filesystem::path(ShownFile(1)), NetCache() / "pic2.png");
        EXPECT_EQ(ControlColour(1), kOtherColour);
        const Bitmap drawn = WebView().RenderToBitmap();
        EXPECT_TRUE(drawn.SavePng(OutputFile("designer-after-a-refused-picture.png").string()));
        EXPECT_EQ(drawn.PixelAt(5, 5), kSkyColour) << "the background";
        ASSERT_NO_FATAL_FAILURE(LeaveTheDesigner());
    }
}

// A file counts as the logger's only under the name it arrived with. An
// earlier read-back left TANK.XML and Sky.PNG in the net cache; the net's web
// icon names its page file and background by the other computer's paths in
// other letter cases; the logger's page arrives as Tank.xml and the
// background as sky.png, the name the web store keeps. The icon's dialog names the arrived page, and the
// designer draws the arrived background, never the files left behind.
TEST_F(WebPageLoggersCopyRoadTest, AFileLeftUnderALetterCaseTwinOfAnArrivedNameIsNeverTaken)
{
    StartWithTheNet("Tank");
    std::string page;
    ASSERT_NO_FATAL_FAILURE(PutNetAndPageOnLogger(page, "Sky.PNG", "tank.xml"));

    ASSERT_NO_FATAL_FAILURE(StartAfreshOnTheRestartedLogger());
    // What an earlier read-back left.
    ASSERT_NO_FATAL_FAILURE(WritePicture(NetCache() / "Sky.PNG", kOtherColour));
    {
        const std::string other = "<WendaroPage></WendaroPage>\r\n";
        std::ofstream out(NetCache() / "TANK.XML", std::ios::binary);
        out << other;
    }
    ASSERT_TRUE(ReadBackUntil([&] {
        return std::filesystem::exists(NetCache() / "Tank.xml") && std::filesystem::exists(NetCache() / "sky.png");
    }));
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{});

    ShowWindow(WindowKind::ProgramDevelopment);
    InDialog([&](Dialog& dialog) {
        EXPECT_EQ(dialog.GetControl(res::kIdcWebPageFile)->GetText(), "Tank.xml");
        dialog.GetControlAs<ButtonControl>(res::kIdcWebDesign)->Click();
    });
    App().ProcessPending();
    ASSERT_EQ(Shell().MainFrame()->ActiveDocument(), &Web());
    EXPECT_EQ(std::filesystem::path(Web().GetBackgroundImagePath()), NetCache() / "sky.png");
    EXPECT_EQ(WebView().RenderToBitmap().PixelAt(5, 5), kSkyColour) << "the background";
    EXPECT_NE(Web().PathName(), NetCache() / "TANK.XML");
}

// A picture arrives under another letter case than the page shows it by
// when the page's image control was made with a file of that case: a page
// another program put on the logger, whose control shows Pump.png and was
// made with pump.PNG, the name the web icon asks the logger for and the
// web store keeps. An earlier read-back left a twin PUMP.png in the net
// cache. An unedited Send takes the picture that arrived and sends the set.
TEST_F(WebPageLoggersCopyRoadTest, APictureThatArrivedUnderAnotherLetterCaseIsSentBesideATwinLeftInTheCache)
{
    StartWithTheNet("Tank");
    const std::filesystem::path there = Scratch() / "there";
    ASSERT_NO_FATAL_FAILURE(WritePicture(there / "pump.PNG", kOtherColour));
    const std::string page = PageOfPictures({"Pump.png"}, {}, {"pump.PNG"});
    ASSERT_NO_FATAL_FAILURE(StoreOnLogger(page, "Tank", {"pump.PNG"}));
    WebIcon()->SetPageText(page);
    const std::vector<std::string> findings = UploadNet();
    ASSERT_TRUE(findings.empty()) << testing::PrintToString(findings);

    ASSERT_NO_FATAL_FAILURE(StartAfreshOnTheRestartedLogger());
    ASSERT_NO_FATAL_FAILURE(WritePicture(NetCache() / "PUMP.png", kEarlierColour));
    ASSERT_TRUE(ReadBackUntil([&] { return std::filesystem::exists(NetCache() / "pump.PNG"); }));
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{});
    EXPECT_EQ(WebIcon()->GetPageText(), page);

    (void)Send();
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{std::string(WebPageSender::kSentText)});
    EXPECT_EQ(Served("/custom/Tank.xml"), std::vector<std::uint8_t>(page.begin(), page.end()));
    EXPECT_EQ(Served("/custom/Pump.png"), FileBytes(there / "pump.PNG"));
}

}  // namespace
}  // namespace web_page_loggers_copy_road_test
}  // namespace corvane::test
