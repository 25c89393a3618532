/*
 * Tests the web store's request handling in two layers: calls to AnswerWebStoreRequest on a bare
 * WebStore, then a SimulatedLogger driven over TCP frame by frame. An upload is one init frame
 * carrying the volume and key, data frames carrying an offset and bytes, and a verify frame
 * carrying the length and CRC. Only a verify that passes replaces the store. The logger tests
 * check that a verified image is written to the state folder and served again after a restart.
 * They also check that failed, unfinished, damaged or unwritable images leave the previous pages
 * served.
 */
#include "loggersim/WebStoreRequests.h"

#include "base/Crc32.h"
#include "halvix/protocol/RequestTypes.h"
#include "halvix/protocol/WebStoreLayout.h"
#include "loggersim/SimulatedLogger.h"
#include "tests/loggersim/TestWebStoreImage.h"
#include "tests/loggersim/WireClient.h"
#include "tests/platform/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace corvane {
namespace web_store_requests_test {
namespace {

using test::ScratchFolder;
using test::WireClient;

// Appends value little-endian, low byte first; 36, for example, becomes 24 00 00 00 in hex.
void PutU32(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The smallest sound image: u32 4, the root record and the end record.
std::vector<std::uint8_t> SoundImage()
{
    // The bytes total 4 + 4 + 1 + 1 + 12 + 18 + 7 + 1 = 48, which is why the tests can split the
    // image at byte 20 and still send a second block.
    std::vector<std::uint8_t> image;
    PutU32(image, 4);
    PutU32(image, 36);
    image.push_back(2);
    image.push_back(0);
    image.resize(image.size() + 12, 0);
    image.resize(image.size() + 18, 0);
    const std::string root = "/custom";
    image.insert(image.end(), root.begin(), root.end());
    image.push_back(0);
    return image;
}

// Each test gets a fresh WebStore. Within one test, the requests of every case go to the same
// store.
class WebStoreRequestsTest : public ::testing::Test {
protected:
    // The reply's code (0 when answered without error) and whether the store changed.
    std::pair<std::uint16_t, bool> Send(std::uint16_t type, std::vector<std::uint8_t> payload)
    {
        // The frame is handed straight to AnswerWebStoreRequest, so no link or codec is involved.
        Frame frame;
        frame.requestType = type;
        frame.requestId = ++id_;
        frame.payload = std::move(payload);
        bool changed = false;
        const RequestOutcome outcome = AnswerWebStoreRequest(store, frame, changed);
        EXPECT_TRUE(outcome.reply.has_value());
        // 0xFFFF marks a missing reply so that it cannot pass for either success (0) or a refusal
        // code.
        if (!outcome.reply)
            return {0xFFFF, changed};
        EXPECT_GE(outcome.reply->payload.size(), 2u) << "every reply carries data";
        return {outcome.reply->error ? outcome.reply->code : std::uint16_t{0}, changed};
    }
    std::vector<std::uint8_t> Init(std::string key = "MintRook", std::uint8_t volume = 1)
    {
        // The init payload is the volume byte followed by the key with no terminator. Passing a
        // different key or volume builds the refused cases.
        std::vector<std::uint8_t> payload{volume};
        payload.insert(payload.end(), key.begin(), key.end());
        return payload;
    }
    std::vector<std::uint8_t> Data(std::uint32_t offset, std::span<const std::uint8_t> bytes)
    {
        // Volume 1, then the u32 offset of the first byte in the block, then the block's bytes.
        std::vector<std::uint8_t> payload{1};
        PutU32(payload, offset);
        payload.insert(payload.end(), bytes.begin(), bytes.end());
        return payload;
    }
    std::vector<std::uint8_t> Verify(std::uint32_t length, std::uint32_t crc)
    {
        // Volume 1, then the whole image's length and its CRC-32, which the store compares with
        // what it received.
        std::vector<std::uint8_t> payload{1};
        PutU32(payload, length);
        PutU32(payload, crc);
        return payload;
    }

    WebStore store;
    std::uint32_t id_ = 0;
};

TEST_F(WebStoreRequestsTest, ASoundImageSentInOrderReplacesTheStore)
{
    const std::vector<std::uint8_t> image = SoundImage();
    // The two data blocks are contiguous: 0..20, then 20..48. The store only has to accept blocks
    // that continue where the last one ended.
    EXPECT_EQ(Send(kRequestVfsInit, Init()).first, 0);
    EXPECT_EQ(Send(kRequestVfsData, Data(0, std::span(image).first(20))).first, 0);
    EXPECT_EQ(Send(kRequestVfsData, Data(20, std::span(image).subspan(20))).first, 0);
    const auto [code, changed]
        = Send(kRequestVfsVerify, Verify(static_cast<std::uint32_t>(image.size()), Crc32(image)));
    EXPECT_EQ(code, 0);
    // changed is true only on the verify that takes the image. The earlier frames are answered
    // without touching the store.
    EXPECT_TRUE(changed);
    EXPECT_EQ(store.image, image);
}

TEST_F(WebStoreRequestsTest, EachFaultIsRefusedWithItsCodeAndTheStoreKept)
{
    const std::vector<std::uint8_t> image = SoundImage();
    const std::uint32_t length = static_cast<std::uint32_t>(image.size());
    std::vector<std::uint8_t> damaged = image;
    // Byte 4 is the low byte of the second u32, so 36 becomes 255. That is past the end of the
    // 48-byte image, although the length and CRC sent with it are correct.
    damaged[4] = 0xFF;  // the root's name beyond the image
    struct Case {
        std::string label;
        std::vector<std::uint8_t> init;
        std::uint32_t offset;
        std::vector<std::uint8_t> body;
        std::vector<std::uint8_t> verify;
        std::uint16_t code;
    };
    const std::vector<Case> cases{
        {"wrong key", Init("MintRoot"), 0, image, Verify(length, Crc32(image)), kSimErrorWebStoreKey},
        {"wrong volume", Init("MintRook", 2), 0, image, Verify(length, Crc32(image)), kSimErrorWebStoreKey},
        {"block out of order", Init(), 4, image, Verify(length, Crc32(image)), kSimErrorWebStoreSequence},
        {"wrong length", Init(), 0, image, Verify(length + 1, Crc32(image)), kSimErrorWebStoreCheck},
        {"wrong CRC", Init(), 0, image, Verify(length, Crc32(image) ^ 1u), kSimErrorWebStoreCheck},
        {"damaged image", Init(), 0, damaged, Verify(length, Crc32(damaged)), kSimErrorWebStoreCheck},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::uint16_t refused = 0;
        // All three frames are sent even after a refusal. Later frames may be refused as well, so
        // only the first non-zero code is kept.
        for (const auto& [type, payload] : {std::pair{kRequestVfsInit, c.init},
                 std::pair{kRequestVfsData, Data(c.offset, c.body)}, std::pair{kRequestVfsVerify, c.verify}}) {
            const auto [code, changed] = Send(type, payload);
            EXPECT_FALSE(changed);
            if (code != 0 && refused == 0)
                refused = code;
        }
        EXPECT_EQ(refused, c.code);
        // The store starts empty and no case may fill it, so it must still be empty after every
        // case.
        EXPECT_TRUE(store.image.empty());
    }
}

using Files = test::TestWebStoreFiles;

std::vector<std::uint8_t> ImageOf(const Files& files) { return test::MakeTestWebStoreImage(files); }

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// An image holding "/logo.gif" of 2100 bytes and "/pagelist.xml".
std::vector<std::uint8_t> ImageWithLogo()
{
    return ImageOf({{"/logo.gif", std::vector<std::uint8_t>(2100, 0x47)}, {"/pagelist.xml", Bytes("<list/>")}});
}

TEST_F(WebStoreRequestsTest, AStoredFileIsReadInBlocksByItsPath)
{
    store.image = ImageWithLogo();
    // Read payload: volume 1, u32 offset, then the path ending in a NUL. A missing reply becomes a
    // default Frame, so the expectations below fail instead of throwing.
    const auto read = [&](std::uint32_t offset, const std::string& path) {
        std::vector<std::uint8_t> payload{1};
        PutU32(payload, offset);
        payload.insert(payload.end(), path.begin(), path.end());
        payload.push_back(0);
        Frame frame;
        frame.requestType = kRequestVfsRead;
        frame.payload = payload;
        bool changed = false;
        return AnswerWebStoreRequest(store, frame, changed).reply.value_or(Frame{});
    };
    struct Case {
        std::uint32_t offset;
        std::string path;
        bool error;
        std::size_t bytes;  // after the u32 offset and the u32 file length
        std::uint32_t length;
    };
    // Replies hold at most 1000 bytes. The offset need not fall on a block boundary: 1999 leaves
    // 2100 - 1999 = 101 bytes. An offset exactly at the end (2100) gives an empty answer, one past
    // it (2101) is refused, and a path without the /custom prefix is not found.
    const std::vector<Case> cases{{0, "/custom/logo.gif", false, 1000, 2100},
        {2000, "/custom/logo.gif", false, 100, 2100}, {1999, "/custom/logo.gif", false, 101, 2100},
        {2100, "/custom/logo.gif", false, 0, 2100}, {2101, "/custom/logo.gif", true, 0, 0},
        {0, "/custom/pagelist.xml", false, 7, 7}, {0, "/custom/none.gif", true, 0, 0}, {0, "/logo.gif", true, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " at " + std::to_string(c.offset));
        const Frame reply = read(c.offset, c.path);
        EXPECT_EQ(reply.error, c.error);
        if (!c.error) {
            ASSERT_EQ(reply.payload.size(), kWebStoreReadHeaderBytes + c.bytes);
            // Only the reply's first two bytes are compared with the low 16 bits of the requested
            // offset. Bytes 4..7 hold the file's full length, little-endian.
            EXPECT_EQ(reply.payload[0] | (reply.payload[1] << 8), static_cast<int>(c.offset & 0xFFFF));
            EXPECT_EQ(reply.payload[4] | (reply.payload[5] << 8) | (reply.payload[6] << 16) | (reply.payload[7] << 24),
                static_cast<int>(c.length));
        } else {
            EXPECT_EQ(reply.code, kSimErrorWebStoreNoFile);
        }
    }
    // A three-byte buffer too short to be an image yields no file instead of a read past its end.
    EXPECT_TRUE(FindWebStoreFile(std::vector<std::uint8_t>{1, 2, 3}, "/custom/logo.gif") == std::nullopt);
}

// The pages a test stores first (a picture of three blocks and a bit), and
// the ones a later upload tries to put in their place.
Files FirstPages()
{
    // 3001 bytes: three full 1000-byte blocks and one byte more. Each byte depends on its index,
    // so a block stored at the wrong offset would change the file.
    std::vector<std::uint8_t> logo(3001);
    for (std::size_t i = 0; i < logo.size(); ++i)
        logo[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return {{"/tank.xml", Bytes("<WendaroPage>tank</WendaroPage>")}, {"/logo.gif", logo},
        {"/pagelist.xml", Bytes("tank.xml\n")}};
}

Files SecondPages()
{
    // This set replaces tank.xml, adds pump.xml and drops logo.gif. Reading pump.xml therefore
    // shows which image is being served.
    return {{"/pump.xml", Bytes("<WendaroPage>pump</WendaroPage>")}, {"/tank.xml", Bytes("<WendaroPage/>")},
        {"/pagelist.xml", Bytes("pump.xml\ntank.xml\n")}};
}

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The simulated logger keeping its web store in its state folder, driven
// frame by frame over a network link.
class WebStoreKeptTest : public ::testing::Test {
protected:
    struct Verify {
        std::uint32_t length;
        std::uint32_t crc;
    };
    static Verify VerifyOf(const std::vector<std::uint8_t>& image)
    {
        return {static_cast<std::uint32_t>(image.size()), Crc32(image)};
    }

    // Every logger keeps its state in the given folder. A second logger started on the same folder
    // sees what the first one saved.
    std::unique_ptr<SimulatedLogger> StartLogger(const std::filesystem::path& folder)
    {
        SimulatorOptions options;
        options.stateFolder = folder;
        auto logger = std::make_unique<SimulatedLogger>(options);
        EXPECT_TRUE(logger->Start()) << logger->StartError();
        return logger;
    }

    // The code of the reply (0 when answered without error).
    std::uint16_t Exchange(WireClient& client, std::uint16_t type, std::vector<std::uint8_t> payload)
    {
        // Request ids count up per fixture, so each frame has its own id.
        client.Send(type, ++id_, std::move(payload));
        const std::vector<Frame> frames = client.Receive(1);
        EXPECT_EQ(frames.size(), 1u);
        // 0xFFFF stands for "no reply came", apart from every real code.
        if (frames.empty())
            return 0xFFFF;
        return frames[0].error ? frames[0].code : std::uint16_t{0};
    }

    // Starts an image, sends its first `sent` bytes in blocks of 1000 and,
    // when given, the verify; the first refusal's code, else 0.
    std::uint16_t Upload(
        WireClient& client, const std::vector<std::uint8_t>& image, std::size_t sent, std::optional<Verify> verify)
    {
        // The init uses the library's volume and key, so only the data or the verify can be at
        // fault.
        std::vector<std::uint8_t> init{kWebStoreVolume};
        init.insert(init.end(), kWebStoreKey.begin(), kWebStoreKey.end());
        if (const std::uint16_t code = Exchange(client, kRequestVfsInit, init))
            return code;
        for (std::size_t offset = 0; offset < sent; offset += kWebStoreBlockBytes) {
            std::vector<std::uint8_t> block{kWebStoreVolume};
            PutU32(block, static_cast<std::uint32_t>(offset));
            // The last block is cut at sent instead of at the image's end. For example, sent = 60
            // sends one 60-byte block and leaves the upload unfinished.
            const auto end = image.begin() + static_cast<std::ptrdiff_t>(std::min(sent, offset + kWebStoreBlockBytes));
            block.insert(block.end(), image.begin() + static_cast<std::ptrdiff_t>(offset), end);
            if (const std::uint16_t code = Exchange(client, kRequestVfsData, block))
                return code;
        }
        // Without a verify the upload stays pending, which is the unfinished case.
        if (!verify)
            return 0;
        std::vector<std::uint8_t> payload{kWebStoreVolume};
        PutU32(payload, verify->length);
        PutU32(payload, verify->crc);
        return Exchange(client, kRequestVfsVerify, payload);
    }

    // The file at path read back block by block; nothing when refused.
    std::optional<std::vector<std::uint8_t>> ReadFile(WireClient& client, std::string_view path)
    {
        std::vector<std::uint8_t> file;
        for (;;) {
            std::vector<std::uint8_t> payload{kWebStoreVolume};
            // Each request asks for the bytes following those already read, so the offset is
            // simply the length so far.
            PutU32(payload, static_cast<std::uint32_t>(file.size()));
            payload.insert(payload.end(), path.begin(), path.end());
            payload.push_back(0);
            client.Send(kRequestVfsRead, ++id_, payload);
            const std::vector<Frame> frames = client.Receive(1);
            const std::size_t header = kWebStoreReadHeaderBytes;
            if (frames.size() != 1 || frames[0].error || frames[0].payload.size() < header)
                return std::nullopt;
            const auto& answer = frames[0].payload;
            // The top byte is widened to uint32 before its shift, so a value of 0x80 or more does
            // not go through a signed int.
            const std::uint32_t length = static_cast<std::uint32_t>(answer[4] | answer[5] << 8 | answer[6] << 16)
                | std::uint32_t{answer[7]} << 24;
            file.insert(file.end(), answer.begin() + static_cast<std::ptrdiff_t>(header), answer.end());
            // Stops once the file's stated length is reached. An answer with only the header also
            // stops the loop, so a zero-length file or a short reply cannot loop for ever.
            if (file.size() >= length || answer.size() == header)
                return file;
        }
    }

    void ExpectServes(const SimulatedLogger& logger, const Files& files)
    {
        // A new connection is opened for every call, so each read is independent of the upload's
        // link.
        WireClient client(logger.Port());
        for (const auto& [path, bytes] : files) {
            SCOPED_TRACE(path);
            // Files are stored under their bare path but are read with the /custom prefix.
            EXPECT_EQ(ReadFile(client, "/custom" + path), bytes);
        }
    }

    ScratchFolder scratch_;
    std::uint32_t id_ = 0;
};

TEST_F(WebStoreKeptTest, AVerifiedImageIsServedFromTheStateFolderAfterARestart)
{
    const auto folder = scratch_.Path();
    const std::vector<std::uint8_t> image = ImageOf(FirstPages());
    {
        // The inner scope destroys the logger, which happens before its saved file is compared.
        auto logger = StartLogger(folder);
        WireClient client(logger->Port());
        EXPECT_EQ(Upload(client, image, image.size(), VerifyOf(image)), 0);
        EXPECT_TRUE(logger->SaveError().empty()) << logger->SaveError();
    }
    // The saved file holds exactly the verified image bytes.
    EXPECT_EQ(FileBytes(folder / kWebStoreFileName), image);
    auto logger = StartLogger(folder);
    // An empty notice means the saved file was loaded without complaint.
    EXPECT_TRUE(logger->StateNotice().empty()) << logger->StateNotice();
    ExpectServes(*logger, FirstPages());
}

TEST_F(WebStoreKeptTest, AFailedOrUnfinishedUploadLeavesTheStoredPages)
{
    const std::vector<std::uint8_t> first = ImageOf(FirstPages());
    const std::vector<std::uint8_t> second = ImageOf(SecondPages());
    const Verify good = VerifyOf(second);
    struct Case {
        std::string label;
        std::size_t sent;
        std::optional<Verify> verify;
        std::uint16_t code;
    };
    // Both checks fail only on the verify, after every block has gone through. The unfinished case
    // never sends a verify, so Upload returns 0.
    const std::vector<Case> cases{
        {"wrong CRC", second.size(), Verify{good.length, good.crc ^ 1u}, kSimErrorWebStoreCheck},
        {"wrong length", second.size(), Verify{good.length - 1, good.crc}, kSimErrorWebStoreCheck},
        {"unfinished", 60, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case has its own state folder, so a case can only see the first image it uploaded
        // itself.
        const auto folder = scratch_.Path() / c.label;
        auto logger = StartLogger(folder);
        {
            WireClient client(logger->Port());
            ASSERT_EQ(Upload(client, first, first.size(), VerifyOf(first)), 0);
            EXPECT_EQ(Upload(client, second, c.sent, c.verify), c.code);
            // Until an image is verified the stored pages are the ones served.
            EXPECT_EQ(ReadFile(client, "/custom/tank.xml"), FirstPages()[0].second);
        }
        // The link and the logger go down with the second image never taken.
        logger.reset();
        // Neither a refused verify nor a dropped link rewrites the saved file.
        EXPECT_EQ(FileBytes(folder / kWebStoreFileName), first);
        logger = StartLogger(folder);
        EXPECT_TRUE(logger->StateNotice().empty()) << logger->StateNotice();
        ExpectServes(*logger, FirstPages());
        WireClient client(logger->Port());
        // After the restart pump.xml, which exists only in the second image, must not be found.
        EXPECT_EQ(ReadFile(client, "/custom/pump.xml"), std::nullopt);
    }
}

TEST_F(WebStoreKeptTest, ADamagedStoredFileIsIgnoredWithANoteUntilAnUploadReplacesIt)
{
    const std::vector<std::uint8_t> image = ImageOf(FirstPages());
    std::vector<std::uint8_t> oversized = image;
    oversized.resize(kWebStoreLargestImage + 1, 0);
    // Each case is a state file that must not load: empty, not an image, truncated by 30 bytes, or
    // one byte over kWebStoreLargestImage.
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases{
        {"empty", {}},
        {"not an image", Bytes("<html>pages</html>")},
        {"cut short", std::vector<std::uint8_t>(image.begin(), image.end() - 30)},
        {"over 1 MiB", oversized},
    };
    for (const auto& [label, stored] : cases) {
        SCOPED_TRACE(label);
        const auto folder = scratch_.Path() / label;
        // The file is written before the logger starts, as if a previous run had left it.
        std::filesystem::create_directories(folder);
        std::ofstream(folder / kWebStoreFileName, std::ios::binary)
            .write(reinterpret_cast<const char*>(stored.data()), static_cast<std::streamsize>(stored.size()));
        auto logger = StartLogger(folder);
        // The notice names the state file, and the logger still starts, serving no pages.
        EXPECT_NE(logger->StateNotice().find(std::string(kWebStoreFileName)), std::string::npos)
            << logger->StateNotice();
        {
            WireClient client(logger->Port());
            EXPECT_EQ(ReadFile(client, "/custom/tank.xml"), std::nullopt);
            // A good upload replaces the damaged file, and the next start loads it without a
            // notice.
            EXPECT_EQ(Upload(client, image, image.size(), VerifyOf(image)), 0);
        }
        logger.reset();
        logger = StartLogger(folder);
        EXPECT_TRUE(logger->StateNotice().empty()) << logger->StateNotice();
        ExpectServes(*logger, FirstPages());
    }
}

TEST_F(WebStoreKeptTest, AVerifiedImageThatCannotBeStoredIsRefusedAndTheOldPagesStay)
{
    const auto folder = scratch_.Path();
    const std::vector<std::uint8_t> first = ImageOf(FirstPages());
    const std::vector<std::uint8_t> second = ImageOf(SecondPages());
    auto logger = StartLogger(folder);
    WireClient client(logger->Port());
    ASSERT_EQ(Upload(client, first, first.size(), VerifyOf(first)), 0);
    // A folder in the file's place: the atomic write cannot replace it.
    std::filesystem::remove(folder / kWebStoreFileName);
    std::filesystem::create_directory(folder / kWebStoreFileName);
    // The image passes verification but cannot be saved. The verify is then refused with the
    // storage code, and the pages in memory stay the old ones.
    EXPECT_EQ(Upload(client, second, second.size(), VerifyOf(second)), kSimErrorStorage);
    EXPECT_FALSE(logger->SaveError().empty());
    EXPECT_EQ(ReadFile(client, "/custom/tank.xml"), FirstPages()[0].second);
    EXPECT_EQ(ReadFile(client, "/custom/pump.xml"), std::nullopt);
}

}  // namespace
}  // namespace web_store_requests_test
}  // namespace corvane
