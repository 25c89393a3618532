/*
 * Tests ConfigImage, a byte image of a logger's configuration items addressed by item key, and
 * ReadConfigItemReply. The first test checks that the image's key table is the simulated logger's
 * item table without three items, at the same lengths, and that a fresh image matches the logger's
 * defaults. The other tests cover the little-endian typed accessors and bounded texts, the bytes a
 * write sends for each item, StoreValue's truncating copy, and splitting a reply into its key and
 * value.
 */
#include "logger/ConfigImage.h"
#include "logger/ConfigItemReply.h"
#include "loggersim/ConfigItemTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace corvane::test {
namespace config_image_test {
namespace {

// Copies a span into a vector so that gtest can compare and print the contents.
std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> span) { return {span.begin(), span.end()}; }

TEST(ConfigImageTest, TheImageHoldsEveryItemOfTheLoggerButTheConnectionsOwnAtTheLoggersLengths)
{
    // Items 76 and 91 live in the connection state, 78 (the time server)
    // is the clock dialog's: the image holds every other item of a logger.
    const std::set<std::uint8_t> notInImage{76, 78, 91};
    std::vector<std::uint8_t> expected;
    // Walking ConfigItemTable in its own order builds the expected key list. The key table must
    // then give exactly that order, and keys outside the image must report a field length of 0.
    for (const ConfigItem& item : ConfigItemTable()) {
        if (notInImage.contains(item.key)) {
            EXPECT_EQ(ConfigImage::FieldLength(item.key), 0) << int{item.key};
            continue;
        }
        expected.push_back(item.key);
        EXPECT_EQ(ConfigImage::FieldLength(item.key), item.length) << int{item.key};
    }
    std::vector<std::uint8_t> keys;
    for (const ConfigKeyField& field : ConfigImage::KeyTable())
        keys.push_back(field.key);
    EXPECT_EQ(keys, expected) << "ascending, each once";

    // A fresh image is a fresh logger, item for item.
    const ConfigImage image;
    // A default-constructed image must hold, for each key, ConfigItemDefault's bytes at full
    // length.
    for (const std::uint8_t key : keys) {
        std::vector<std::uint8_t> logger = ConfigItemDefault(key);
        // The logger's own identity, ports, MQTT and battery settings are
        // not the sheet's defaults.
        if (key == 1 || key == 7 || key == 72 || key == 73 || key == 92)
            std::fill(logger.begin(), logger.end(), 0);
        EXPECT_EQ(Bytes(image.GetItemField(key)), logger) << int{key};
    }
}

TEST(ConfigImageTest, TypedFieldsPackAndUnpackLittleEndianInsideTheirItem)
{
    ConfigImage image;
    struct Case {
        std::uint8_t key;
        std::size_t offset;
        int width;  // 1, 2 or 4 bytes; 0 a text of `size` bytes
        std::uint32_t value;
        std::vector<std::uint8_t> bytes;
    };
    // Values are written low byte first. For example, 8080 is 0x1F90 and is stored as 0x90, 0x1F,
    // and 0xC0A80164 is stored as 0x64, 0x01, 0xA8, 0xC0.
    const Case cases[] = {
        {7, 0, 2, 8080, {0x90, 0x1F}},
        {7, 2, 2, 4660, {0x34, 0x12}},
        {42, 100, 2, 20, {20, 0}},
        {64, 0, 4, 0xC0A80164, {0x64, 0x01, 0xA8, 0xC0}},
        {64, 20, 4, 1, {1, 0, 0, 0}},
        {65, 2, 1, 17, {17}},
        {67, 2, 2, 60, {60, 0}},
        {72, 4, 2, 8883, {0xB3, 0x22}},
        {73, 2, 2, 15, {15, 0}},
        {74, 0, 2, 1, {1, 0}},
        {82, 0, 4, 587, {0x4B, 0x02, 0, 0}},
        {83, 0, 4, 1, {1, 0, 0, 0}},
        {87, 0, 4, 2121, {0x49, 0x08, 0, 0}},
        {88, 0, 4, 2, {2, 0, 0, 0}},
        {89, 3, 1, 32, {32}},
        {90, 0, 1, 1, {1}},
        {93, 0, 1, 1, {1}},
        {94, 0, 1, 1, {1}},
        {95, 0, 1, 1, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << int{c.key} << " at " << c.offset);
        switch (c.width) {
        case 1: image.SetU8(c.key, c.offset, static_cast<std::uint8_t>(c.value)); break;
        case 2: image.SetU16(c.key, c.offset, static_cast<std::uint16_t>(c.value)); break;
        // Any width other than 1 or 2 goes to SetU32.
        default: image.SetU32(c.key, c.offset, c.value); break;
        }
        const auto field = image.GetItemField(c.key);
        // Only the bytes this case wrote are checked, starting at its offset.
        EXPECT_EQ(Bytes(field.subspan(c.offset, c.bytes.size())), c.bytes);
        // Reading back at the same width must return the value written.
        const std::uint32_t back = c.width == 1 ? image.U8(c.key, c.offset)
            : c.width == 2                      ? image.U16(c.key, c.offset)
                                                : image.U32(c.key, c.offset);
        EXPECT_EQ(back, c.value);
    }
    // The battery thresholds are four floats.
    for (std::size_t i = 0; i < 4; ++i)
        image.SetF32(92, 4 * i, 11.5f - static_cast<float>(i));
    EXPECT_FLOAT_EQ(image.F32(92, 12), 8.5f);
    // 11.5f in IEEE-754 single precision is 0x41380000, stored little-endian.
    EXPECT_EQ(Bytes(image.GetItemField(92).first(4)), (std::vector<std::uint8_t>{0x00, 0x00, 0x38, 0x41}));

    // Texts: cut to leave their NUL, the rest of their area zeroed.
    struct TextCase {
        std::uint8_t key;
        std::size_t offset;
        std::size_t size;
        std::string text;
        std::string kept;
    };
    // Texts are cut to size minus one to leave room for the NUL: 30 'n' in 22 bytes keeps 21, and
    // "ABCDEFGH" in 7 keeps "ABCDEF".
    const TextCase texts[] = {
        {16, 0, 22, "PLANT-7", "PLANT-7"},
        {17, 0, 22, std::string(30, 'n'), std::string(21, 'n')},
        {22, 32, 32, "2027-01-01", "2027-01-01"},
        {65, 3, 32, "Plant Wi-Fi", "Plant Wi-Fi"},
        {71, 0, 7, "ABCDEFGH", "ABCDEF"},
        {72, 6, 128, "mqtt.example.com", "mqtt.example.com"},
        {79, 0, 64, "smtp.example.com", "smtp.example.com"},
    };
    for (const TextCase& t : texts) {
        // Filling the area with 'x' first proves that the second SetText zeroes the tail rather
        // than just leaving it alone.
        image.SetText(t.key, t.offset, t.size, std::string(t.size, 'x'));
        image.SetText(t.key, t.offset, t.size, t.text);
        EXPECT_EQ(image.Text(t.key, t.offset, t.size), t.kept) << int{t.key};
        const auto area = image.GetItemField(t.key).subspan(t.offset, t.size);
        // Every byte from the end of the kept text to the end of the area must be 0, including the
        // terminating NUL.
        EXPECT_TRUE(std::all_of(area.begin() + static_cast<std::ptrdiff_t>(t.kept.size()), area.end(),
            [](std::uint8_t b) { return b == 0; }))
            << int{t.key};
    }

    // Outside the item nothing is written and nothing read.
    const std::vector<std::uint8_t> ports = Bytes(image.GetItemField(7));
    // A 4-byte write at offset 2 would run past item 7's end, so none of it lands, and U32 at the
    // same place reads 0.
    image.SetU32(7, 2, 0xFFFFFFFF);
    // Key 76 is not in the image, so the write is ignored and its field stays empty.
    image.SetU16(76, 0, 1);
    EXPECT_EQ(Bytes(image.GetItemField(7)), ports);
    EXPECT_EQ(image.U32(7, 2), 0u);
    EXPECT_TRUE(image.GetItemField(76).empty());
}

TEST(ConfigImageTest, WritesSendTheWholeFieldButTheNamesAndPasswordsUpToTheirNul)
{
    ConfigImage image;
    // "smtp.example.com" is 16 characters, so its write is 17 bytes with the NUL.
    image.SetText(79, 0, 64, "smtp.example.com");
    image.SetText(86, 0, 128, "");
    std::vector<std::uint8_t> unterminated(64, 'u');
    ASSERT_TRUE(image.StoreValue(84, unterminated));
    image.SetU32(82, 0, 25);
    struct Case {
        std::uint8_t key;
        std::size_t length;
    };
    // Key 72 sends 134 bytes, its text area at offset 6 plus 128. Keys 42 and 16 send their whole
    // fields.
    const Case cases[] = {
        {79, 17},  // text and NUL
        {80, 1},   // empty: the NUL alone
        {86, 1},
        {84, 64},  // no NUL in the field: all of it
        {82, 4},   // port and security choice keep their field
        {83, 4},
        {42, 102},
        {72, 134},  // the MQTT server name is part of a larger item
        {16, 22},
        {76, 0},  // not in the image
        {91, 0},
        {200, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(image.WriteBytes(c.key).size(), c.length) << int{c.key};
    EXPECT_EQ(image.WriteBytes(79).back(), 0);
}

TEST(ConfigImageTest, AStoredValueFillsAtMostItsFieldAndAShortOneLeavesTheRest)
{
    ConfigImage image;
    struct Case {
        std::uint8_t key;
        std::vector<std::uint8_t> value;
        std::vector<std::uint8_t> field;
        bool stored;
    };
    // All cases share one image, so the second key-89 case keeps the 9s left by the first: {1}
    // replaces only byte 0. An empty value still reports stored and leaves the field as it was.
    const Case cases[] = {
        {89, {9, 9, 9, 9, 9, 9}, {9, 9, 9, 9}, true},  // excess dropped
        {89, {1}, {1, 9, 9, 9}, true},                 // the rest as it was
        {90, {}, {0}, true},
        {76, {1, 2, 3}, {}, false},
        {96, {1}, {}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(image.StoreValue(c.key, c.value), c.stored) << int{c.key};
        EXPECT_EQ(Bytes(image.GetItemField(c.key)), c.field) << int{c.key};
    }
}

TEST(ConfigItemReplyTest, TheKeyComesFirstAndTheValueIsTheRest)
{
    struct Case {
        std::vector<std::uint8_t> data;
        bool read;
        std::uint16_t key;
        std::size_t valueSize;
    };
    // Fewer than two bytes cannot hold the key and fail as Truncated. The key is 16-bit
    // little-endian, so 0x2C, 0x01 gives 300, and whatever follows the key is the value.
    const Case cases[] = {
        {{}, false, 0, 0},
        {{7}, false, 0, 0},
        {{7, 0}, true, 7, 0},
        {{42, 0, 1, 0, 0xF6, 0x01}, true, 42, 4},
        {{0x2C, 0x01, 5}, true, 300, 1},
    };
    for (const Case& c : cases) {
        const auto reply = ReadConfigItemReply(c.data);
        ASSERT_EQ(std::holds_alternative<ConfigItemValue>(reply), c.read) << c.data.size();
        if (const auto* item = std::get_if<ConfigItemValue>(&reply)) {
            EXPECT_EQ(item->key, c.key);
            EXPECT_EQ(item->value.size(), c.valueSize);
            // The value must point into the reply's own buffer at offset 2, not into a copy.
            EXPECT_EQ(item->value.data(), c.data.data() + 2) << "a view into the reply";
        } else {
            const ByteError& error = std::get<ByteError>(reply);
            EXPECT_EQ(error.kind, ByteErrorKind::Truncated);
            EXPECT_EQ(error.offset, 0u);
            EXPECT_EQ(error.field, "item key");
        }
    }
}

}  // namespace
}  // namespace config_image_test
}  // namespace corvane::test
