/*
 * Checks the simulator's table of configuration items: the length of each key, the absence of
 * unlisted keys, and the default bytes each item starts with. ConfigItemLength answers by key with
 * an optional, and ConfigItemDefault gives an item's starting bytes. ByteReader reads multi-byte
 * defaults back little-endian.
 */
#include "loggersim/ConfigItemTable.h"

#include "base/ByteReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace corvane {
namespace config_item_table_test {
namespace {

TEST(ConfigItemTableTest, EveryItemHasItsLength)
{
    const struct {
        std::uint8_t key;
        std::uint16_t length;
    } cases[] = {{1, 6}, {7, 4}, {16, 22}, {17, 22}, {22, 128}, {41, 4}, {42, 102}, {64, 72}, {65, 72}, {66, 4},
        {67, 4}, {68, 4}, {71, 8}, {72, 134}, {73, 4}, {74, 2}, {76, 14}, {78, 64}, {79, 64}, {80, 64}, {81, 128},
        {82, 4}, {83, 4}, {84, 64}, {85, 64}, {86, 128}, {87, 4}, {88, 4}, {89, 4}, {90, 1}, {91, 1}, {92, 16}, {93, 1},
        {94, 1}, {95, 1}};
    // The table size must equal the number of cases, so every table entry appears here and no key
    // is left unchecked.
    EXPECT_EQ(ConfigItemTable().size(), std::size(cases));
    for (const auto& c : cases)
        EXPECT_EQ(ConfigItemLength(c.key), c.length) << int(c.key);
    // Keys outside the table give no length, whether they fall in gaps between listed keys, such
    // as 2 and 75, or lie past either end.
    for (const std::uint8_t missing : std::array<std::uint8_t, 5>{0, 2, 75, 96, 255})
        EXPECT_FALSE(ConfigItemLength(missing).has_value()) << int(missing);
}

TEST(ConfigItemTableTest, DefaultsAreZeroButForTheItemsWithTheirOwn)
{
    const auto modbus = ConfigItemDefault(42);
    // Item 42 starts with two 16-bit values and holds a third at byte 100 of its 102 bytes.
    ByteReader reader(modbus);
    EXPECT_EQ(reader.U16LE(), 1);
    EXPECT_EQ(reader.U16LE(), 502);
    reader.Seek(100);
    EXPECT_EQ(reader.U16LE(), 10);

    const std::vector<std::uint8_t> retries = {5, 0, 0x2C, 0x01};
    EXPECT_EQ(ConfigItemDefault(67), retries);
    EXPECT_EQ(ConfigItemDefault(68), retries);
    const std::vector<std::uint8_t> sequence = {'D', 'S', 'B', 'D', 'S', 'U', 0, 0};
    EXPECT_EQ(ConfigItemDefault(71), sequence);
    const std::vector<std::uint8_t> intervals = {2, 4, 8, 16};
    EXPECT_EQ(ConfigItemDefault(89), intervals);
    const auto server = ConfigItemDefault(78);
    ASSERT_EQ(server.size(), 64u);
    // The server default is a NUL-terminated text in a 64-byte field, and building a string from
    // the data stops at that NUL.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(server.data())), "pool.ntp.org");

    // MQTT: retries, minutes and port, then a heartbeat the program accepts
    // (1 to 60 minutes) with MQTT not switched off.
    const auto mqtt = ConfigItemDefault(72);
    ASSERT_EQ(mqtt.size(), 134u);
    EXPECT_EQ(std::vector<std::uint8_t>(mqtt.begin(), mqtt.begin() + 7),
        (std::vector<std::uint8_t>{5, 0, 0x2C, 0x01, 0xB3, 0x22, 0}));
    EXPECT_EQ(ConfigItemDefault(73), (std::vector<std::uint8_t>{0, 0, 10, 0}));
    const auto battery = ConfigItemDefault(92);
    ByteReader thresholds(battery);
    for (const float volts : {3.3f, 3.1f, 3.0f, 2.8f})
        EXPECT_EQ(thresholds.F32LE(), volts);

    // These items have no defaults of their own: they come back zero-filled at their full table
    // length.
    for (const std::uint8_t key : std::array<std::uint8_t, 5>{22, 41, 64, 81, 95}) {
        const auto value = ConfigItemDefault(key);
        EXPECT_EQ(value.size(), ConfigItemLength(key)) << int(key);
        EXPECT_TRUE(std::all_of(value.begin(), value.end(), [](std::uint8_t b) { return b == 0; })) << int(key);
    }
    // A key outside the table gives an empty default, not a run of zeros.
    EXPECT_TRUE(ConfigItemDefault(200).empty());
}

}  // namespace
}  // namespace config_item_table_test
}  // namespace corvane
