// A net read back while the logger's answers to the web store's reads are
// cut short (to 504 bytes, as a link that loses the end of a long answer
// does): the web page's background arrives as its first 500 bytes, which
// the protocol takes for the whole file. The read-back names the picture as
// arrived but not whole; Design names it as the designer shows the page
// without it; Send Web Pages refuses it, naming it, sends nothing, and the
// logger keeps its whole copy.
#include "WebPageReadBackRoad.h"

#include "TestOutput.h"
#include "halvix/protocol/RequestTypes.h"
#include "loggersim/SimFault.h"
#include "loggersim/WebStoreRequests.h"
#include "res/WebDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace corvane::test {
namespace damaged_picture_road_test {
namespace {

using namespace web_page_read_back_road;

// What a cut answer keeps: the block's offset and 500 bytes of the file.
constexpr std::uint32_t kCutAnswerBytes = 504;

class DamagedPictureRoadTest : public WebPageReadBackRoad {
protected:
    // The logger's web store: the page under the icon's name, the logo (one
    // colour, a short file) and the background, a picture of many colours
    // whose file takes several blocks of the store.
    void FillWebStoreWithALongBackground(const std::string& page)
    {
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
        ASSERT_GT(FileBytes(there / "bg2.png").size(), 2 * kWebStoreBlockBytes);
        ASSERT_LT(FileBytes(there / "logo.png").size(), kCutAnswerBytes - 4);
        StoreOnLogger(page, "Tank", {"logo.png", "bg2.png"});
    }
};

TEST_F(DamagedPictureRoadTest, APictureCutShortIsToldAtTheReadBackNamedInTheDesignerAndRefusedAtSend)
{
    StartWithTheNet("Tank");
    const std::string page = PageOfAnotherComputer("bg2.png");
    ASSERT_NO_FATAL_FAILURE(FillWebStoreWithALongBackground(page));
    WebIcon()->SetPageText(page);
    WebIcon()->SetBackgroundImageName(std::string(kElsewhere) + "bg2.png");
    const std::vector<std::string> findings = UploadNet();
    ASSERT_TRUE(findings.empty()) << testing::PrintToString(findings);
    const std::vector<std::uint8_t> wholeBackground = FileBytes(Scratch() / "there" / "bg2.png");

    // Another computer, with an empty net cache, reads the net back from
    // the logger, restarted since; the logger's answers to the reads after
    // the page's are cut to 504 bytes (the logo's answer is shorter).
    ASSERT_NO_FATAL_FAILURE(StartAfreshOnTheRestartedLogger());
    SimFault cut;
    cut.kind = SimFault::Kind::Cut;
    cut.requestType = kRequestVfsRead;
    cut.keptBytes = kCutAnswerBytes;
    cut.skip = static_cast<int>(page.size() / kWebStoreBlockBytes + 1);
    logger_->InjectFault(cut);
    Prompts().messageBoxes.clear();
    ReadNetBack();
    ASSERT_NE(WebIcon(), nullptr);
    EXPECT_TRUE(RunUntil([&] { return Told("/bg2.png") && DownloadsIdle(); }));
    App().ProcessPending();
    logger_->ClearFaults();
    EXPECT_EQ(FileBytes(NetCache() / "Tank.xml"), std::vector<std::uint8_t>(page.begin(), page.end()));
    EXPECT_EQ(FileBytes(NetCache() / "logo.png"), FileBytes(Scratch() / "there" / "logo.png"));
    ASSERT_EQ(FileBytes(NetCache() / "bg2.png"),
        std::vector<std::uint8_t>(wholeBackground.begin(), wholeBackground.begin() + kCutAnswerBytes - 4))
        << "the background arrived as the first 500 bytes of the logger's";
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
    // nothing goes to the logger, which keeps its whole copy.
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
    EXPECT_EQ(Served("/custom/bg2.png"), wholeBackground);
    EXPECT_EQ(Served("/custom/Tank.xml"), std::vector<std::uint8_t>(page.begin(), page.end()));
}

}  // namespace
}  // namespace damaged_picture_road_test
}  // namespace corvane::test
