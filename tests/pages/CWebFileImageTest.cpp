/*
 * Tests CWebFileImage, which packs web pages and pictures into one binary image file, and the
 * upload that sends that image to a simulated logger. The tests read the image back in this order:
 * a leading u32, a table of 18-byte little-endian records ending in an all-zero record, the file
 * bodies, the generated page list, and a table of NUL-ended stored names. The offsets in the
 * records count from just after the leading u32. Each image goes through Open, then AddFile per
 * file, then Finish, before ImagePath, GetImageSize or an upload can use it. The upload tests
 * drive CWebImageUploader through the application's message pump and check what the logger stored
 * and which requests it saw.
 */
#include "pages/CWebFileImage.h"

#include "PlatformTestSupport.h"
#include "RecordingStatusSink.h"
#include "ScratchFolder.h"
#include "TestOutput.h"
#include "base/ByteReader.h"
#include "base/Crc32.h"
#include "base/NoticeSink.h"
#include "halvix/CReplyMessage.h"
#include "halvix/HalvixLib.h"
#include "halvix/HalvixLibrary.h"
#include "halvix/HalvixMessages.h"
#include "halvix/MessagePoster.h"
#include "halvix/protocol/RequestTypes.h"
#include "loggersim/LoggerStateFile.h"
#include "loggersim/SimulatedLogger.h"
#include "loggersim/WebStoreRequests.h"
#include "pages/CWebImageUploader.h"
#include "shell/LoggerFileNames.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace corvane {
namespace c_web_file_image_test {
namespace {

// Keeps each notice's text and caption in step, so texts[i] and captions[i] belong to the same
// notice; the style is dropped.
struct Notices final : NoticeSink {
    void ShowNotice(std::string_view text, std::string_view caption, NoticeStyle) override
    {
        texts.emplace_back(text);
        captions.emplace_back(caption);
    }
    std::vector<std::string> texts;
    std::vector<std::string> captions;
};

// The text's bytes with no terminator, as the image stores them.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The whole file as bytes; a file that cannot be opened reads as an empty vector.
std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One record of the image's table: 4 + 2 + 4 + 4 + 4 = 18 bytes, in this order. The defaulted ==
// lets EXPECT_EQ compare whole records.
struct Record {
    std::uint32_t nameOffset;
    std::uint16_t kind;
    std::uint32_t dataOffset;
    std::uint32_t length;
    std::uint32_t spare;
    bool operator==(const Record&) const = default;
};

// Reads a Record field by field from offset; callers pass 4 + 18 * i for the table's i-th entry.
Record RecordAt(const std::vector<std::uint8_t>& image, std::size_t offset)
{
    ByteReader reader(image);
    reader.Seek(offset);
    Record record{};
    record.nameOffset = reader.U32LE();
    record.kind = reader.U16LE();
    record.dataOffset = reader.U32LE();
    record.length = reader.U32LE();
    record.spare = reader.U32LE();
    return record;
}

// Declaration order matters: image is built from scratch's path and a reference to notices, so
// both must exist first.
class CWebFileImageTest : public ::testing::Test {
protected:
    test::ScratchFolder scratch;
    Notices notices;
    CWebFileImage image{scratch.Path(), notices};
};

TEST_F(CWebFileImageTest, OneLogoMakesTheImageOfItAndThePageList)
{
    ASSERT_EQ(image.Open(), 1);
    ASSERT_EQ(image.AddFile(Bytes("AAAAAAAAAA"), "logo.gif", false), 1);
    image.Finish();
    // Size traced: 4 leading bytes + 4 records of 18 = 76, + 10 logo bytes = 86, + 149 page-list
    // bytes = 235, + 32 name bytes = 267.
    const std::vector<std::uint8_t> bytes = FileBytes(image.ImagePath());
    ASSERT_EQ(bytes.size(), 267u);
    EXPECT_EQ(image.GetImageSize(), 267u);
    // The leading u32 is read through a record's first field.
    EXPECT_EQ(RecordAt(bytes, 0).nameOffset, 4u) << "the leading u32";
    // Offsets count from byte 4: the logo's data at 72 lies at byte 76, and its name at 231 lies
    // at byte 235, the start of the name table.
    EXPECT_EQ(RecordAt(bytes, 4), (Record{231, 0, 72, 10, 0}));
    // The page list follows the logo at 72 + 10 = 82, and its name follows the 10 bytes of
    // /logo.gif and its NUL at 231 + 10 = 241.
    EXPECT_EQ(RecordAt(bytes, 22), (Record{241, 0, 82, 149, 0}));
    // The /custom record has kind 2 and no data; its name at 255 follows /pagelist.xml and its
    // NUL, 14 bytes after 241.
    EXPECT_EQ(RecordAt(bytes, 40), (Record{255, 2, 0, 0, 0}));
    EXPECT_EQ(RecordAt(bytes, 58), (Record{0, 0, 0, 0, 0}));
    EXPECT_EQ(std::string(bytes.begin() + 76, bytes.begin() + 86), "AAAAAAAAAA");
    // The page list is read from byte 86 for the 149 bytes its record gives.
    const std::string list(bytes.begin() + 86, bytes.begin() + 86 + 149);
    EXPECT_EQ(list.substr(0, 59), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<WendaroPageList>\r\n");
    EXPECT_NE(list.find("<ImageListEntry>/logo.gif</ImageListEntry>\r\n"), std::string::npos);
    EXPECT_EQ(list.substr(list.size() - 26), "<Checksum>149</Checksum>\r\n");
    EXPECT_EQ(std::string(bytes.begin() + 235, bytes.end()), std::string("/logo.gif\0/pagelist.xml\0/custom\0", 32));
    // The CRC-32 of the whole file pins every byte, including those the checks above skip.
    EXPECT_EQ(Crc32(bytes), 0x04B391A9u);
}

TEST_F(CWebFileImageTest, TwoPagesAndThreePicturesMakeTheirImageInTheOrderGiven)
{
    ASSERT_EQ(image.Open(), 1);
    ASSERT_EQ(image.AddFile(Bytes("<p1/>"), "home", true), 1);
    ASSERT_EQ(image.AddFile(Bytes("<page2/>"), "status.xml", true), 1);
    ASSERT_EQ(image.AddFile(Bytes("GIF"), "a.gif", false), 1);
    ASSERT_EQ(image.AddFile(Bytes("PNG!"), "b.png", false), 1);
    ASSERT_EQ(image.AddFile(Bytes("JP"), "c.jpg", false), 1);
    image.Finish();
    const std::vector<std::uint8_t> bytes = FileBytes(image.ImagePath());
    // Size traced: 4 + 8 records of 18 = 148, + 22 body bytes = 170, + 314 page-list bytes = 484,
    // + 65 name bytes = 549.
    ASSERT_EQ(bytes.size(), 549u);
    // Six files with the page list, the root and the end: data from 144.
    const std::vector<Record> records{{480, 0, 144, 5, 0}, {490, 0, 149, 8, 0}, {502, 0, 157, 3, 0},
        {509, 0, 160, 4, 0}, {516, 0, 164, 2, 0}, {523, 0, 166, 314, 0}, {537, 2, 0, 0, 0}, {0, 0, 0, 0, 0}};
    // Record i sits at 4 + 18 * i.
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(RecordAt(bytes, 4 + 18 * i), records[i]) << i;
    // Bodies lie back to back in AddFile order, pages and pictures mixed as given.
    EXPECT_EQ(std::string(bytes.begin() + 148, bytes.begin() + 170), "<p1/><page2/>GIFPNG!JP");
    const std::string list(bytes.begin() + 170, bytes.begin() + 170 + 314);
    // In the list the pages come first, straight after the 59-byte XML header, and home is listed
    // as /home.xml; the pictures start at 59 + 86 = 145.
    EXPECT_EQ(list.substr(59, 86),
        "<PageListEntry>/home.xml</PageListEntry>\r\n<PageListEntry>/status.xml</PageListEntry>\r\n");
    EXPECT_EQ(list.substr(145, 123),
        "<ImageListEntry>/a.gif</ImageListEntry>\r\n<ImageListEntry>/b.png</ImageListEntry>\r\n"
        "<ImageListEntry>/c.jpg</ImageListEntry>\r\n");
    EXPECT_EQ(list.substr(268), "</WendaroPageList>\r\n<Checksum>203</Checksum>\r\n");
    // The name table starts at 480 + 4 = 484 and holds the stored names, so home appears there as
    // /home.xml too.
    EXPECT_EQ(std::string(bytes.begin() + 484, bytes.end()),
        std::string("/home.xml\0/status.xml\0/a.gif\0/b.png\0/c.jpg\0/pagelist.xml\0/custom\0", 65));
    EXPECT_EQ(Crc32(bytes), 0xB921E30Eu);
}

TEST_F(CWebFileImageTest, StoredNamesAndPagesListedOnce)
{
    const std::string fifty(50, 'p');
    // StoredName prefixes a slash, adds .xml to a name without an extension and keeps an existing
    // one; a 50-character page stem is cut to 44, a 50-character picture stem to 40.
    const std::vector<std::pair<std::string, std::string>> names{{"home", "/home.xml"}, {"home.htm", "/home.htm"},
        {fifty, "/" + fifty.substr(0, 44) + ".xml"}, {fifty + ".gif", "/" + fifty.substr(0, 40) + ".gif"}};
    for (const auto& [given, stored] : names)
        EXPECT_EQ(CWebFileImage::StoredName(given), stored) << given;

    ASSERT_EQ(image.Open(), 1);
    EXPECT_EQ(image.AddFile(Bytes("<page/>"), "home", true), 1);
    // HOME.xml differs from the stored /home.xml only in case, and the count stays at 1.
    EXPECT_EQ(image.AddFile(Bytes("<page/>"), "HOME.xml", true), 1);
    EXPECT_EQ(image.FileCount(), 1) << "one page however it was named";
    EXPECT_EQ(image.AddFile(Bytes("GIF"), "logo.gif", false), 1);
    EXPECT_EQ(image.AddFile(Bytes("GIF"), "logo.gif", false), 1);
    EXPECT_EQ(image.FileCount(), 3) << "pictures are listed each time";
    // Empty data is refused with 0 and not counted.
    EXPECT_EQ(image.AddFile({}, "empty.gif", false), 0);

    // A page named longer than the store keeps is listed once, under the
    // name it is fetched by.
    std::string euros;
    for (int i = 0; i < 16; ++i)
        euros += "\xE2\x82\xAC";
    // WebIconPageFileName is given 16 bytes of 0x80 plus ab; StoredName of the 16 three-byte UTF-8
    // characters plus ab.xml must equal that name with a leading slash.
    const std::string fetched = WebIconPageFileName(std::string(16, '\x80') + "ab");
    EXPECT_EQ(CWebFileImage::StoredName(euros + "ab.xml"), "/" + fetched);
    // Added under either name the page is counted once: the count goes from 3 to 4, not 5.
    EXPECT_EQ(image.AddFile(Bytes("<page/>"), euros + "ab.xml", true), 1);
    EXPECT_EQ(image.AddFile(Bytes("<page/>"), fetched, true), 1);
    EXPECT_EQ(image.FileCount(), 4);
}

// A picture cut short would replace the logger's whole copy: it is refused
// and nothing is listed; a page is not judged as a picture.
TEST_F(CWebFileImageTest, APictureCutShortIsRefusedAndNothingListed)
{
    const std::vector<std::uint8_t> cut{'G', 'I', 'F', '8', '9', 'a', 5, 0, 4, 0};
    ASSERT_EQ(image.Open(), 1);
    // These ten bytes are refused as a picture, with 0 and no entry.
    EXPECT_EQ(image.AddFile(cut, "logo.gif", false), 0);
    EXPECT_EQ(image.FileCount(), 0);
    // Passed as a page (third argument true), the same bytes are taken without the picture check.
    EXPECT_EQ(image.AddFile(cut, "home", true), 1);
    EXPECT_EQ(image.FileCount(), 1);
}

TEST_F(CWebFileImageTest, AThousandFilesFitAndTheNextIsRefusedAndNoImageIsWrittenWithoutItsList)
{
    ASSERT_EQ(image.Open(), 1);
    // All kMaxFiles pictures are accepted without a notice.
    for (int i = 0; i < CWebFileImage::kMaxFiles; ++i)
        ASSERT_EQ(image.AddFile(Bytes("x"), "p" + std::to_string(i) + ".gif", false), 1) << i;
    EXPECT_TRUE(notices.texts.empty());
    // The next one is refused with a warning notice.
    EXPECT_EQ(image.AddFile(Bytes("x"), "one-more.gif", false), 0);
    ASSERT_EQ(notices.texts.size(), 1u);
    EXPECT_EQ(notices.texts[0], "Only 1000 files allowed at one time");
    EXPECT_EQ(notices.captions[0], "Warning");
    // Finish cannot add the page list past the limit: it gives a second notice and the image size
    // stays 0.
    image.Finish();
    EXPECT_EQ(notices.texts.size(), 2u);
    EXPECT_EQ(image.GetImageSize(), 0u);
}

TEST_F(CWebFileImageTest, FilesThatCannotBeMadeAreToldAndNothingIsListed)
{
    // The folder does not exist, so Open cannot create temp.bin or web.bin; it gives a notice for
    // each, in that order, and returns 0.
    CWebFileImage nowhere(scratch.Path() / "missing", notices);
    EXPECT_EQ(nowhere.Open(), 0);
    EXPECT_EQ(notices.texts,
        (std::vector<std::string>{"temp.bin File Could Not be Opened", "web.bin File Could Not be Opened"}));
    // After a failed Open, AddFile refuses and Finish leaves no image.
    EXPECT_EQ(nowhere.AddFile(Bytes("x"), "a.gif", false), 0);
    nowhere.Finish();
    EXPECT_EQ(nowhere.GetImageSize(), 0u);
}

// The image sent to the simulated logger over the network, one request a
// reply, as the upload's driver sends it.
class WebImageUploadTest : public test::PlatformTest {
protected:
    // Builds the library on the application's poster and starts a simulated logger from a fresh
    // state file in scratch/logger. It connects to the logger over the network on the loopback
    // address with a 400 ms retry time and 0 retries.
    WebImageUploadTest() : PlatformTest(true)
    {
        library_ = std::make_unique<HalvixLibrary>(MakeApplicationPoster(App()));
        installation_ = std::make_unique<HalvixInstallation>(*library_);
        EXPECT_EQ(CxInitHalvixLib(), kCxOk);
        const auto folder = scratch.Path() / "logger";
        std::filesystem::create_directories(folder);
        EXPECT_FALSE(SaveLoggerState(folder, LoggerState::Fresh()));
        SimulatorOptions options;
        options.stateFolder = folder;
        logger_ = std::make_unique<SimulatedLogger>(options);
        EXPECT_TRUE(logger_->Start()) << logger_->StartError();
        EXPECT_EQ(CxSetRetryTime(400), kCxOk);
        EXPECT_EQ(CxSetMaxRetries(0), kCxOk);
        EXPECT_EQ(CxSetNetworkServer("127.0.0.1", logger_->Port()), kCxOk);
        EXPECT_EQ(CxSetCommunicationType(kCommTypeNetwork), kCxOk);
        EXPECT_EQ(CxLoggerConnect(1), kCxOk) << library_->LastLinkError();
    }
    // Disconnects first, then releases the installation before the library it was built on, and
    // only then stops the logger.
    ~WebImageUploadTest() override
    {
        CxLoggerConnect(0);
        installation_.reset();
        library_.reset();
        logger_->Stop();
    }

    // An image of a page and a picture of 2500 bytes: blocks of 1000, 1000
    // and a short one.
    void BuildImage()
    {
        ASSERT_EQ(image.Open(), 1);
        ASSERT_EQ(image.AddFile(Bytes("<page/>"), "home", true), 1);
        ASSERT_EQ(image.AddFile(std::vector<std::uint8_t>(2500, 0x47), "logo.gif", false), 1);
        image.Finish();
        ASSERT_GT(image.GetImageSize(), 2000u);
    }
    // Sends the image through the upload's window; its outcome, or none
    // after a bound that only keeps a broken build from hanging.
    std::optional<bool> Upload()
    {
        CWebImageUploader uploader(image, &status);
        std::optional<bool> outcome;
        // A refused Start counts as a failed upload.
        if (!uploader.Start([&](bool uploaded) { outcome = uploaded; }))
            return false;
        // Each round pumps pending messages so the uploader's window receives the library's
        // replies; 1000 rounds of 5 ms is about 5 s.
        for (int round = 0; round < 1000 && !outcome; ++round) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            App().ProcessPending();
        }
        return outcome;
    }

    // scratch is declared before image, which uses its path; the logger's state lives in its
    // logger subfolder.
    test::ScratchFolder scratch;
    Notices notices;
    test::RecordingStatusSink status;
    CWebFileImage image{scratch.Path(), notices};
    std::unique_ptr<HalvixLibrary> library_;
    std::unique_ptr<HalvixInstallation> installation_;
    std::unique_ptr<SimulatedLogger> logger_;
};

TEST_F(WebImageUploadTest, TheLoggerStoresTheImageSentInBlocksAndCheckedByItsCrc)
{
    BuildImage();
    const std::vector<std::uint8_t> sent = FileBytes(image.ImagePath());
    EXPECT_EQ(Upload(), std::optional<bool>(true));
    // The logger's stored copy must equal the file byte for byte.
    EXPECT_EQ(LoadWebStore(scratch.Path() / "logger"), sent);
    EXPECT_TRUE(Prompts().messageBoxes.empty());
    EXPECT_FALSE(status.messages.empty()) << "the progress ran";
    const auto types = logger_->RequestTypes();
    // Three data requests match the two full blocks and the short one; one verify request checks
    // the whole image.
    EXPECT_EQ(std::count(types.begin(), types.end(), kRequestVfsData), 3);
    EXPECT_EQ(std::count(types.begin(), types.end(), kRequestVfsVerify), 1);
    EXPECT_EQ(image.UploadState(), 4);

    // The logger serves the picture back by its path, block by block.
    test::RecordingWindow replies;
    // The reply goes to the replies window; the handler set just after still catches it, because
    // replies are only delivered while ProcessPending runs.
    ASSERT_EQ(CxVfsRead(replies.Handle(), 1, 2000, "/custom/logo.gif"), kCxOk);
    std::unique_ptr<CReplyMessage> block;
    replies.onMessage = [&](Message& message) {
        if (message.id == kReplyMessage)
            block = message.TakePayload<CReplyMessage>();
        return std::intptr_t{0};
    };
    // Waits up to 400 rounds of 5 ms, about 2 s, for the read's reply.
    for (int round = 0; round < 400 && !block; ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        App().ProcessPending();
    }
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(block->ErrorFlag());
    EXPECT_EQ(block->DataLength(), kWebStoreReadHeaderBytes + 500u)
        << "offset and the file's length, then the last 500 of 2500 bytes";
}

TEST_F(WebImageUploadTest, AnErrorReplyOrATimeOutEndsTheUploadNamingItsStepAndResetsTheImage)
{
    // Each case makes the logger answer one request type with an error; the box names the failing
    // step, then gives the logger's text on a second line.
    const struct {
        SimFault fault;
        const char* box;
    } cases[] = {
        {{SimFault::Kind::ErrorReply, kRequestVfsInit, 0, kSimErrorWebStoreKey, "Web store key refused", 1},
            "Starting the web page image failed:\nWeb store key refused"},
        {{SimFault::Kind::ErrorReply, kRequestVfsData, 0, kSimErrorWebStoreSequence, "Web store block out of order", 1},
            "Sending the web page image failed:\nWeb store block out of order"},
        {{SimFault::Kind::ErrorReply, kRequestVfsVerify, 0, kSimErrorWebStoreCheck, "Web store image CRC error", 1},
            "Verifying the web page image failed:\nWeb store image CRC error"},
    };
    // The library must hold this retry time of 100 again after each upload ends.
    image.SetRetryTime(100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        Prompts().messageBoxes.clear();
        // The image is rebuilt each round because a failed upload empties it.
        BuildImage();
        logger_->InjectFault(c.fault);
        EXPECT_EQ(Upload(), std::optional<bool>(false));
        ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
        EXPECT_EQ(Prompts().messageBoxes[0].text, c.box);
        EXPECT_EQ(Prompts().messageBoxes[0].caption, "Web Page Upload");
        EXPECT_EQ(image.FileCount(), 0) << "the image was reset";
        // The logger keeps nothing from a failed upload.
        EXPECT_TRUE(LoadWebStore(scratch.Path() / "logger").empty());
        std::uint32_t retry = 0;
        ASSERT_EQ(CxGetRetryTime(retry), kCxOk);
        EXPECT_EQ(retry, 100u) << "the raised retry time went back";
        // Faults are cleared so the next case meets only its own.
        logger_->ClearFaults();
    }

    // A block the logger never answers: the upload runs with the retry time
    // raised by 30 s, so the library's time-out is posted here.
    Prompts().messageBoxes.clear();
    BuildImage();
    logger_->InjectFault({SimFault::Kind::NoReply, kRequestVfsData, 0, 0, {}, -1});
    CWebImageUploader uploader(image, &status);
    std::optional<bool> outcome;
    ASSERT_TRUE(uploader.Start([&](bool uploaded) { outcome = uploaded; }));
    // Waits for the first bytes to go, so the upload is in its sending step with the raised retry
    // time in force.
    for (int round = 0; round < 400 && image.BytesSent() == 0; ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        App().ProcessPending();
    }
    std::uint32_t retry = 0;
    ASSERT_EQ(CxGetRetryTime(retry), kCxOk);
    // 100 raised by 30000 ms.
    EXPECT_EQ(retry, 30100u);
    // SendMessage delivers the time-out at once, so the outcome and the box are checked without
    // another pump.
    App().SendMessage(uploader.Handle(), kTimeoutMessage, kRequestVfsData, 0);
    EXPECT_EQ(outcome, std::optional<bool>(false));
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "Sending the web page image failed:\n** TIMEOUT **");
    EXPECT_EQ(image.FileCount(), 0);
    ASSERT_EQ(CxGetRetryTime(retry), kCxOk);
    // The retry time goes back to 100 after a time-out too.
    EXPECT_EQ(retry, 100u);
}

}  // namespace
}  // namespace c_web_file_image_test
}  // namespace corvane
