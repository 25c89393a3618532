#include "loggersim/WebStoreRequests.h"

#include "base/Crc32.h"
#include "halvix/protocol/RequestTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace web_store_requests_test {
namespace {

void PutU32(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The smallest sound image: u32 4, the root record and the end record.
std::vector<std::uint8_t> SoundImage()
{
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

class WebStoreRequestsTest : public ::testing::Test {
protected:
    // The reply's code (0 when answered without error) and whether the store changed.
    std::pair<std::uint16_t, bool> Send(std::uint16_t type, std::vector<std::uint8_t> payload)
    {
        Frame frame;
        frame.requestType = type;
        frame.requestId = ++id_;
        frame.payload = std::move(payload);
        bool changed = false;
        const RequestOutcome outcome = AnswerWebStoreRequest(store, frame, changed);
        EXPECT_TRUE(outcome.reply.has_value());
        if (!outcome.reply)
            return {0xFFFF, changed};
        EXPECT_GE(outcome.reply->payload.size(), 2u) << "every reply carries data";
        return {outcome.reply->error ? outcome.reply->code : std::uint16_t{0}, changed};
    }
    std::vector<std::uint8_t> Init(std::string key = "MintRook", std::uint8_t volume = 1)
    {
        std::vector<std::uint8_t> payload{volume};
        payload.insert(payload.end(), key.begin(), key.end());
        return payload;
    }
    std::vector<std::uint8_t> Data(std::uint32_t offset, std::span<const std::uint8_t> bytes)
    {
        std::vector<std::uint8_t> payload{1};
        PutU32(payload, offset);
        payload.insert(payload.end(), bytes.begin(), bytes.end());
        return payload;
    }
    std::vector<std::uint8_t> Verify(std::uint32_t length, std::uint32_t crc)
    {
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
    EXPECT_EQ(Send(kRequestVfsInit, Init()).first, 0);
    EXPECT_EQ(Send(kRequestVfsData, Data(0, std::span(image).first(20))).first, 0);
    EXPECT_EQ(Send(kRequestVfsData, Data(20, std::span(image).subspan(20))).first, 0);
    const auto [code, changed]
        = Send(kRequestVfsVerify, Verify(static_cast<std::uint32_t>(image.size()), Crc32(image)));
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(changed);
    EXPECT_EQ(store.image, image);
}

TEST_F(WebStoreRequestsTest, EachFaultIsRefusedWithItsCodeAndTheStoreKept)
{
    const std::vector<std::uint8_t> image = SoundImage();
    const std::uint32_t length = static_cast<std::uint32_t>(image.size());
    std::vector<std::uint8_t> damaged = image;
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
        for (const auto& [type, payload] : {std::pair{kRequestVfsInit, c.init},
                 std::pair{kRequestVfsData, Data(c.offset, c.body)}, std::pair{kRequestVfsVerify, c.verify}}) {
            const auto [code, changed] = Send(type, payload);
            EXPECT_FALSE(changed);
            if (code != 0 && refused == 0)
                refused = code;
        }
        EXPECT_EQ(refused, c.code);
        EXPECT_TRUE(store.image.empty());
    }
}

// An image holding "/logo.gif" of 2100 bytes and "/pagelist.xml".
std::vector<std::uint8_t> ImageWithLogo()
{
    const std::vector<std::uint8_t> logo(2100, 0x47);
    const std::string list = "<list/>";
    const std::uint32_t base = 18 * 4;
    const std::uint32_t data = static_cast<std::uint32_t>(logo.size() + list.size());
    std::vector<std::uint8_t> image;
    PutU32(image, 4);
    const auto record = [&](std::uint32_t name, std::uint16_t kind, std::uint32_t offset, std::uint32_t length) {
        PutU32(image, name);
        image.push_back(static_cast<std::uint8_t>(kind));
        image.push_back(0);
        PutU32(image, offset);
        PutU32(image, length);
        PutU32(image, 0);
    };
    record(base + data, 0, base, static_cast<std::uint32_t>(logo.size()));
    record(
        base + data + 10, 0, base + static_cast<std::uint32_t>(logo.size()), static_cast<std::uint32_t>(list.size()));
    record(base + data + 24, 2, 0, 0);
    image.resize(image.size() + 18, 0);
    image.insert(image.end(), logo.begin(), logo.end());
    image.insert(image.end(), list.begin(), list.end());
    for (const std::string name : {"/logo.gif", "/pagelist.xml", "/custom"}) {
        image.insert(image.end(), name.begin(), name.end());
        image.push_back(0);
    }
    return image;
}

TEST_F(WebStoreRequestsTest, AStoredFileIsReadInBlocksByItsPath)
{
    store.image = ImageWithLogo();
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
        std::size_t bytes;  // after the u32 offset
    };
    const std::vector<Case> cases{{0, "/custom/logo.gif", false, 1000}, {2000, "/custom/logo.gif", false, 100},
        {2100, "/custom/logo.gif", false, 0}, {2101, "/custom/logo.gif", true, 0},
        {0, "/custom/pagelist.xml", false, 7}, {0, "/custom/none.gif", true, 0}, {0, "/logo.gif", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " at " + std::to_string(c.offset));
        const Frame reply = read(c.offset, c.path);
        EXPECT_EQ(reply.error, c.error);
        if (!c.error) {
            ASSERT_EQ(reply.payload.size(), 4 + c.bytes);
            EXPECT_EQ(reply.payload[0] | (reply.payload[1] << 8), static_cast<int>(c.offset & 0xFFFF));
        } else {
            EXPECT_EQ(reply.code, kSimErrorWebStoreNoFile);
        }
    }
    EXPECT_TRUE(FindWebStoreFile(std::vector<std::uint8_t>{1, 2, 3}, "/custom/logo.gif") == std::nullopt);
}

}  // namespace
}  // namespace web_store_requests_test
}  // namespace corvane
