// The web store's files read back whatever the logger's answers and the
// files' kinds. An answer cut on its way (as a link that loses the end of a
// long answer does) is read on from where it stopped, so a WebP, an SVG or
// a picture cut inside its signature arrives byte for byte as the store
// holds it; one whose further read is refused or brings no bytes is named
// at the read-back and refused by Send Web Pages, the logger keeping its
// copy. A picture the logger itself holds cut short is named at the
// read-back and in the designer and refused at Send. A JPEG with bytes
// after its end marker and a BMP whose header gives its size as 0 are
// whole: the designer draws them and Send sends them.
#include "WebPageReadBackRoad.h"

#include "TestOutput.h"
#include "halvix/protocol/RequestTypes.h"
#include "loggersim/SimFault.h"
#include "loggersim/WebStoreRequests.h"
#include "platform/DecodedPicture.h"
#include "res/WebDialog.h"
#include "tests/loggersim/TestWebStoreImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace corvane::test {
namespace damaged_picture_road_test {
namespace {

using namespace web_page_read_back_road;
using Bytes = std::vector<std::uint8_t>;
using NamedFiles = std::vector<std::pair<std::string, Bytes>>;

// The bytes of the answer to a web store read before the file's: its
// offset and the file's length.
constexpr std::uint32_t kReadHeader = kWebStoreReadHeaderBytes;

// A picture file of the fuzz seeds (whole pictures of each format).
Bytes SeedPicture(const char* name) { return FileBytes(std::filesystem::path(CORVANE_PICTURE_SEEDS_DIR) / name); }

class DamagedPictureRoadTest : public WebPageReadBackRoad {
protected:
    // A web store image of the page under the icon's name and the files
    // given, laid out as the logger keeps it but packed without the
    // program's checks (a store another tool filled).
    static Bytes RawStoreImage(const std::string& page, const std::string& iconName, const NamedFiles& pictures)
    {
        NamedFiles files{{"/" + iconName + ".xml", Bytes(page.begin(), page.end())}};
        for (const auto& [name, bytes] : pictures)
            files.emplace_back("/" + name, bytes);
        return MakeTestWebStoreImage(files);
    }

    // The web file image of the page and the files given, as Send Web
    // Pages packs it.
    Bytes ProgramsStoreImage(const std::string& page, const std::string& iconName, const NamedFiles& pictures)
    {
        const std::filesystem::path there = Scratch() / "there";
        std::filesystem::create_directories(there);
        FailingNotices notices;
        CWebFileImage image(there, notices);
        EXPECT_EQ(image.Open(), 1);
        EXPECT_EQ(image.AddFile(Bytes(page.begin(), page.end()), iconName, true), 1);
        for (const auto& [name, bytes] : pictures)
            EXPECT_EQ(image.AddFile(bytes, name, false), 1) << name;
        image.Finish();
        return FileBytes(image.ImagePath());
    }

    // Reads the net back; true once the logger's files are in and done()
    // holds.
    bool ReadBackUntilDone(const std::function<bool()>& done)
    {
        Prompts().messageBoxes.clear();
        ReadNetBack();
        const bool finished = RunUntil([&] { return WebIcon() != nullptr && DownloadsIdle() && done(); });
        App().ProcessPending();
        return finished && DownloadsIdle();
    }

    // The colour the designer draws at a point of the first control.
    RgbColour DrawnInTheControl(Point at)
    {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        EXPECT_EQ(Handler().GetWindowControlLocationAndSize(WebView().Handle(), 0, x, y, width, height), 0);
        return WebView().RenderToBitmap().PixelAt(x + at.x, y + at.y);
    }
};

// The logger holds the page's background cut to its first 500 bytes (a
// store another tool filled). The read-back names the picture as arrived
// but not whole; Design names it as the designer shows the page without
// it; Send Web Pages refuses it, naming it, sends nothing, and the logger
// keeps its copy.
TEST_F(DamagedPictureRoadTest, APictureTheLoggerHoldsCutShortIsToldAtTheReadBackNamedInTheDesignerAndRefusedAtSend)
{
    StartWithTheNet("Tank");
    const std::string page = PageOfAnotherComputer("bg2.png");
    const std::filesystem::path there = Scratch() / "there";
    std::filesystem::create_directories(there);
    Bitmap logo(24, 24);
    logo.Fill(kLogoColour);
    ASSERT_TRUE(logo.SavePng((there / "logo.png").string()));
    Bitmap background(64, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            background.SetPixel(x, y,
                {static_cast<std::uint8_t>(x * 37 + y * 11), static_cast<std::uint8_t>(x * y * 7 + 3),
                    static_cast<std::uint8_t>((x ^ y) * 29)});
    ASSERT_TRUE(background.SavePng((there / "bg2.png").string()));
    Bytes heldBackground = FileBytes(there / "bg2.png");
    ASSERT_GT(heldBackground.size(), 2 * kWebStoreBlockBytes);
    heldBackground.resize(500);
    ASSERT_TRUE(SaveWebStore(Scratch() / "logger",
        RawStoreImage(page, "Tank", {{"logo.png", FileBytes(there / "logo.png")}, {"bg2.png", heldBackground}})));
    WebIcon()->SetPageText(page);
    WebIcon()->SetBackgroundImageName(std::string(kElsewhere) + "bg2.png");
    const std::vector<std::string> findings = UploadNet();
    ASSERT_TRUE(findings.empty()) << testing::PrintToString(findings);

    // Another computer, with an empty net cache, reads the net back from
    // the logger, restarted since.
    ASSERT_NO_FATAL_FAILURE(StartAfreshOnTheRestartedLogger());
    Prompts().messageBoxes.clear();
    ReadNetBack();
    ASSERT_NE(WebIcon(), nullptr);
    EXPECT_TRUE(RunUntil([&] { return Told("/bg2.png") && DownloadsIdle(); }));
    App().ProcessPending();
    EXPECT_EQ(FileBytes(NetCache() / "Tank.xml"), Bytes(page.begin(), page.end()));
    EXPECT_EQ(FileBytes(NetCache() / "logo.png"), FileBytes(there / "logo.png"));
    ASSERT_EQ(FileBytes(NetCache() / "bg2.png"), heldBackground) << "the background arrived as the logger holds it";
    const std::string notWhole
        = "arrived from the logger but not whole: its 500 bytes end before the PNG picture does.";
    EXPECT_EQ(MessageBoxTexts(),
        std::vector<std::string>{"The picture /bg2.png " + notWhole
            + "\nThe web page is shown without it, and Send Web Pages refuses it. Read the net back again, or choose "
              "the picture again in the web page designer."});

    // Design: the designer shows the page and its logo, and names the
    // background it shows the page without.
    Prompts().messageBoxes.clear();
    Design();
    EXPECT_EQ(MessageBoxTexts(),
        std::vector<std::string>{"The picture bg2.png " + notWhole
            + "\nThe designer shows the page without it. Choose it again, or remove it, with Page > Background..."});
    int count = 0;
    ASSERT_EQ(Handler().GetNumberOfWindowControls(WebView().Handle(), count), 0);
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(WebView().RenderToBitmap().SavePng(OutputFile("web-page-picture-not-whole-designer.png").string()));

    // Send Web Pages, the page unedited: refused, naming the picture;
    // nothing goes to the logger, which keeps its copy.
    const auto webStoreRequests = [&] {
        return std::ranges::count_if(
            logger_->RequestTypes(), [](std::uint16_t type) { return IsWebStoreRequest(type); });
    };
    const auto storeRequestsBefore = webStoreRequests();
    ASSERT_TRUE(SendFromTheWindowShown());
    EXPECT_EQ(MessageBoxTexts(),
        std::vector<std::string>{"The picture " + (NetCache() / "bg2.png").string() + " " + notWhole
            + "\nChoose it again, or remove it, with Page > Background... in the web page designer.\nNothing was "
              "sent to the logger."});
    EXPECT_EQ(webStoreRequests(), storeRequestsBefore);
    EXPECT_EQ(Served("/custom/bg2.png"), heldBackground);
    EXPECT_EQ(Served("/custom/Tank.xml"), Bytes(page.begin(), page.end()));
}

// One program and the logger; each row's page shows one picture, which
// another program sent to the logger. The logger's first answer to the
// picture's read is cut on its way to the bytes given; the read after it
// is answered, refused, or answered with no bytes. Answered, the picture
// arrives byte for byte, without a word, and an unedited Send gives the
// logger its web store byte for byte. Otherwise the read-back names the
// picture, the net cache does not keep it, and Send Web Pages refuses it,
// the logger keeping its web store.
TEST_F(DamagedPictureRoadTest, AFileCutOnItsWayArrivesWholeOrIsToldAndRefusedAtSendWhateverItsKind)
{
    Bytes webp{'R', 'I', 'F', 'F', 0xAC, 0x02, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8', 'L', 0x9F, 0x02, 0, 0};
    for (std::size_t i = webp.size(); i < 692; ++i)
        webp.push_back(static_cast<std::uint8_t>(i * 13 + 5));
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"48\">\n";
    for (int i = 0; svg.size() < 900; ++i)
        svg += "  <rect x=\"" + std::to_string(i % 64) + "\" y=\"" + std::to_string(i % 48)
            + "\" width=\"4\" height=\"4\" fill=\"#2060C0\"/>\n";
    svg += "</svg>\n";
    const std::filesystem::path there = Scratch() / "there";
    std::filesystem::create_directories(there);
    Bitmap logo(24, 24);
    logo.Fill(kLogoColour);
    ASSERT_TRUE(logo.SavePng((there / "sig.png").string()));

    enum class Further { Answered, Refused, NoBytes };
    const struct {
        const char* name;
        const char* picture;
        Bytes bytes;
        std::uint32_t firstBytes;  // of the file, in the cut answer
        Further further;
    } cases[] = {
        {"a WebP", "pic.webp", webp, 400, Further::Answered},
        {"an SVG", "pic.svg", Bytes(svg.begin(), svg.end()), 400, Further::Answered},
        {"a JPEG cut inside its signature", "sig.jpg", SeedPicture("still.jpg"), 2, Further::Answered},
        {"a WebP, its further read refused", "pic.webp", webp, 400, Further::Refused},
        {"an SVG, its further read refused", "pic.svg", Bytes(svg.begin(), svg.end()), 400, Further::Refused},
        {"a PNG cut inside its signature, its further read refused", "sig.png", FileBytes(there / "sig.png"), 5,
            Further::Refused},
        {"a WebP, its further read answered with no bytes", "pic.webp", webp, 400, Further::NoBytes},
    };

    // Another computer made the pages and put the net on the logger.
    StartWithTheNet("Tank");
    std::vector<std::string> pages;
    for (const auto& c : cases)
        pages.push_back(PageOfAnotherComputer({}, c.picture));
    WebIcon()->SetPageText(pages.front());
    const std::vector<std::string> findings = UploadNet();
    ASSERT_TRUE(findings.empty()) << testing::PrintToString(findings);
    ASSERT_NO_FATAL_FAILURE(StartAfreshOnTheRestartedLogger());
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const auto& c = cases[n];
        SCOPED_TRACE(c.name);
        const std::string& page = pages[n];
        ASSERT_TRUE(OtherLinkSendsPages(ProgramsStoreImage(page, "Tank", {{c.picture, c.bytes}})));
        const Bytes stored = LoadWebStore(Scratch() / "logger");
        ASSERT_EQ(Served(std::string("/custom/") + c.picture), c.bytes);
        std::filesystem::remove_all(NetCache());

        // The picture is read after the page's blocks.
        SimFault cut;
        cut.kind = SimFault::Kind::Cut;
        cut.requestType = kRequestVfsRead;
        cut.keptBytes = kReadHeader + c.firstBytes;
        cut.skip = static_cast<int>((page.size() + kWebStoreBlockBytes - 1) / kWebStoreBlockBytes);
        cut.count = 1;
        logger_->InjectFault(cut);
        if (c.further == Further::Refused)
            logger_->InjectFault({SimFault::Kind::ErrorReply, kRequestVfsRead, 0, 0x100F, "Store busy", 1});
        if (c.further == Further::NoBytes)
            logger_->InjectFault({SimFault::Kind::Cut, kRequestVfsRead, 0, 0, {}, 1, 0, kReadHeader});
        const std::filesystem::path cached = NetCache() / c.picture;
        const bool arrives = c.further == Further::Answered;
        const bool read = ReadBackUntilDone(
            [&] { return arrives ? FileBytes(cached) == c.bytes : Told(std::string("/") + c.picture); });
        logger_->ClearFaults();
        EXPECT_TRUE(read) << testing::PrintToString(MessageBoxTexts());

        if (arrives) {
            EXPECT_EQ(FileBytes(cached), c.bytes) << "the picture did not arrive whole";
            EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{});
            (void)Send();
            EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{std::string(WebPageSender::kSentText)});
        } else {
            if (c.further == Further::NoBytes) {
                EXPECT_TRUE(Told(std::string("/") + c.picture
                    + " from the logger failed: where the file ends is not certain (no bytes after byte 400 of the "
                      "692 bytes the logger gave as the file's length)"))
                    << testing::PrintToString(MessageBoxTexts());
            }
            EXPECT_FALSE(std::filesystem::exists(cached)) << "the net cache keeps a part of the picture";
            (void)Send();
            EXPECT_TRUE(Told(std::string("The picture ") + c.picture + " of an image control on the web page"))
                << testing::PrintToString(MessageBoxTexts());
            EXPECT_TRUE(Told("Nothing was sent to the logger."));
        }
        EXPECT_EQ(LoadWebStore(Scratch() / "logger"), stored) << "the logger's web store changed";
    }
}

// The logger holds the page with a JPEG whose file goes on after its end
// marker (as some writers leave it) and a background BMP whose header
// gives the file's size as 0 (as many writers leave it). The read-back and
// Design say nothing of them, the designer draws both, and Send Web Pages
// sends them as they are, the JPEG with its trailing bytes.
TEST_F(DamagedPictureRoadTest, AJpegWithBytesAfterItsEndAndABmpOfSizeZeroAreDrawnAndSent)
{
    Bytes jpeg = SeedPicture("still.jpg");
    const std::string trailer = "a note the camera left after the picture";
    jpeg.insert(jpeg.end(), trailer.begin(), trailer.end());
    Bytes bmp = SeedPicture("still.bmp");
    ASSERT_GT(bmp.size(), 6u);
    std::fill(bmp.begin() + 2, bmp.begin() + 6, std::uint8_t{0});
    const DecodedPicture drawnJpeg = DecodePicture(SeedPicture("still.jpg"));
    const DecodedPicture drawnBmp = DecodePicture(SeedPicture("still.bmp"));
    ASSERT_FALSE(drawnJpeg.IsEmpty());
    ASSERT_FALSE(drawnBmp.IsEmpty());

    StartWithTheNet("Tank");
    const std::string page = PageOfAnotherComputer("zero.bmp", "tail.jpg");
    WebIcon()->SetPageText(page);
    WebIcon()->SetBackgroundImageName(std::string(kElsewhere) + "zero.bmp");
    const std::vector<std::string> findings = UploadNet();
    ASSERT_TRUE(findings.empty()) << testing::PrintToString(findings);
    const Bytes held = RawStoreImage(page, "Tank", {{"tail.jpg", jpeg}, {"zero.bmp", bmp}});
    ASSERT_TRUE(OtherLinkSendsPages(held));

    ASSERT_TRUE(ReadBackUntilDone(
        [&] { return FileBytes(NetCache() / "tail.jpg") == jpeg && FileBytes(NetCache() / "zero.bmp") == bmp; }));
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{});

    Prompts().messageBoxes.clear();
    ASSERT_NO_FATAL_FAILURE(Design());
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{});
    const Bitmap drawn = WebView().RenderToBitmap();
    EXPECT_TRUE(drawn.SavePng(OutputFile("web-page-jpeg-tail-bmp-size-zero.png").string()));
    EXPECT_EQ(DrawnInTheControl({5, 5}), drawnJpeg.frames.front().image.PixelAt(5, 5)) << "the JPEG";
    EXPECT_EQ(drawn.PixelAt(5, 5), drawnBmp.frames.front().image.PixelAt(5, 5)) << "the background";

    ASSERT_TRUE(SendFromTheWindowShown());
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{std::string(WebPageSender::kSentText)});
    EXPECT_NE(LoadWebStore(Scratch() / "logger"), held) << "nothing was sent";
    EXPECT_EQ(Served("/custom/tail.jpg"), jpeg);
    EXPECT_EQ(Served("/custom/zero.bmp"), bmp);
    EXPECT_EQ(Served("/custom/Tank.xml"), Bytes(page.begin(), page.end()));
}

}  // namespace
}  // namespace damaged_picture_road_test
}  // namespace corvane::test
