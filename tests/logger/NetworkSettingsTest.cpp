/*
 * Tests that NetworkSettings turns item 64 (five IPv4 addresses, a flag and trailing bytes) and
 * item 65 (wireless bytes and two texts) of a ConfigImage into fields, and writes those fields
 * back. FilledImage sets every byte to a known value, so a byte comparison of a whole item shows
 * exactly which bytes a write changed. The round-trip test reads one image and writes into a
 * second. The tests also pin the order in which the address checks name their fields.
 */
#include "logger/NetworkSettings.h"

#include "logger/ConfigImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace corvane {
namespace network_settings_test {
namespace {

// Copies a field out of the image so two items can be compared with EXPECT_EQ, which then reports
// the bytes that differ.
std::vector<std::uint8_t> Bytes(const ConfigImage& image, std::uint8_t key)
{
    const auto field = image.GetItemField(key);
    return {field.begin(), field.end()};
}

// Item 64 with every address, the flag and the text set, and item 65 with
// every byte set, the untouched ones to marks of their own.
ConfigImage FilledImage()
{
    ConfigImage image;
    image.SetU32(64, 0, 0xC0A8010A);   // 192.168.1.10
    image.SetU32(64, 4, 0xFFFFFF00);   // 255.255.255.0
    image.SetU32(64, 8, 0xC0A80101);   // 192.168.1.1
    image.SetU32(64, 12, 0x08080808);  // 8.8.8.8
    image.SetU32(64, 16, 0x01010101);  // 1.1.1.1
    image.SetU32(64, 20, 7);           // fixed address
    // The loop writes through this view and the image is returned afterwards, so GetItemField must
    // give the image's own bytes, not a copy.
    const auto ipv4 = image.GetItemField(64);
    // Each trailing byte gets its own value, for example byte 24 gets 0xB8, so a write that shifts
    // or clears any of them breaks the round trip.
    for (std::size_t i = 24; i < ipv4.size(); ++i)
        ipv4[i] = static_cast<std::uint8_t>(0xA0 + i);  // a text without NUL
    const auto wireless = image.GetItemField(65);
    // The 0xEE fill marks bytes that no later call sets; bytes 1, 3, 4, 5 and 7 keep it, and the
    // wireless write must leave them that way.
    std::fill(wireless.begin(), wireless.end(), std::uint8_t{0xEE});
    // Offsets 0, 2 and 6 hold what Read reports as standby, channel and txPower, as the first test
    // checks.
    image.SetU8(65, 0, 1);
    image.SetU8(65, 2, 11);
    image.SetU8(65, 6, 3);
    image.SetText(65, 8, 32, "Works WLAN");
    image.SetText(65, 40, 32, "secret key");
    return image;
}

TEST(NetworkSettings, ReadSplitsAddressesAndInvertsTheStaticFlag)
{
    // Each address is one u32 split into four segments, most significant first, so 0xC0A8010A
    // reads as 192, 168, 1, 10.
    const NetworkSettings settings = NetworkSettings::Read(FilledImage());
    EXPECT_EQ(settings.addresses[NetworkSettings::kIpAddress], (Ipv4Segments{192, 168, 1, 10}));
    EXPECT_EQ(settings.addresses[NetworkSettings::kNetMask], (Ipv4Segments{255, 255, 255, 0}));
    EXPECT_EQ(settings.addresses[NetworkSettings::kGateway], (Ipv4Segments{192, 168, 1, 1}));
    EXPECT_EQ(settings.addresses[NetworkSettings::kPrimaryServer], (Ipv4Segments{8, 8, 8, 8}));
    EXPECT_EQ(settings.addresses[NetworkSettings::kSecondaryServer], (Ipv4Segments{1, 1, 1, 1}));
    EXPECT_FALSE(settings.dhcp) << "any non-zero flag is a fixed address";
    EXPECT_TRUE(settings.standby);
    EXPECT_EQ(settings.channel, 11);
    EXPECT_EQ(settings.txPower, 3);
    EXPECT_EQ(settings.ssid, "Works WLAN");
    EXPECT_EQ(settings.psk, "secret key");
    // An all-zero flag reads as DHCP, so a fresh image and a flag of 7 give opposite results.
    EXPECT_TRUE(NetworkSettings::Read(ConfigImage()).dhcp) << "a fresh image uses DHCP";
}

TEST(NetworkSettings, WritingWhatWasReadChangesNoByte)
{
    const ConfigImage original = FilledImage();
    ConfigImage image = FilledImage();
    // Read turns the flag of 7 into dhcp false, and the write stores it as 1, so the expected
    // image takes 1 before the comparison while original keeps 7.
    image.SetU32(64, 20, 1);  // the flag is written as 0 or 1
    const ConfigImage expected = image;
    NetworkSettings::Read(original).WriteAddresses(image);
    EXPECT_EQ(Bytes(image, 64), Bytes(expected, 64)) << "the 48 bytes after the flag stay byte for byte";
    // Item 65 is compared with the original itself, because the wireless write keeps the 0xEE
    // bytes and rewrites the texts unchanged.
    NetworkSettings::Read(original).WriteWireless(image);
    EXPECT_EQ(Bytes(image, 65), Bytes(original, 65));
}

TEST(NetworkSettings, WritesAddressesMostSignificantSegmentFirstAndTheFlag)
{
    struct Case {
        bool dhcp;
        std::uint32_t flag;
    };
    // Each case pairs a dhcp value with the flag the write must store: true gives 0 and false
    // gives 1.
    for (const Case c : {Case{true, 0}, Case{false, 1}}) {
        ConfigImage image;
        NetworkSettings settings;
        settings.addresses[NetworkSettings::kIpAddress] = {192, 168, 1, 10};
        settings.addresses[NetworkSettings::kSecondaryServer] = {9, 9, 9, 10};
        settings.dhcp = c.dhcp;
        settings.WriteAddresses(image);
        const auto ipv4 = image.GetItemField(64);
        EXPECT_EQ(ipv4[0], 10) << "little-endian u32: the last segment in the first byte";
        EXPECT_EQ(ipv4[3], 192);
        EXPECT_EQ(image.U32(64, 0), 0xC0A8010AU);
        EXPECT_EQ(image.U32(64, 16), 0x0909090AU);
        EXPECT_EQ(image.U32(64, 20), c.flag);
    }
}

TEST(NetworkSettings, WirelessTextsAreZeroedAndHeldTo31Characters)
{
    ConfigImage image = FilledImage();
    NetworkSettings settings = NetworkSettings::Read(image);
    // Forty characters go into a 32-byte field, so 31 are kept and the last byte stays NUL.
    settings.ssid = std::string(40, 'S');
    settings.psk = "k\xC3\xA9y";  // "kéy": one Windows-1252 byte for é
    settings.channel = 0;
    settings.standby = false;
    settings.WriteWireless(image);
    EXPECT_EQ(image.Text(65, 8, 32), std::string(31, 'S'));
    EXPECT_EQ(image.U8(65, 39), 0) << "the NUL ends the field";
    // The key field is compared from offset 40 to the end of the item: three bytes of text, then
    // zeros where the old text was.
    const std::vector<std::uint8_t> psk(image.GetItemField(65).begin() + 40, image.GetItemField(65).end());
    EXPECT_EQ(psk,
        (std::vector<std::uint8_t>{
            'k', 0xE9, 'y', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // A channel of 0 and a standby of false are written as 0 bytes over the 1 and 11 the image
    // held.
    EXPECT_EQ(image.U8(65, 0), 0);
    EXPECT_EQ(image.U8(65, 2), 0);
    for (const std::size_t kept : std::array<std::size_t, 5>{1, 3, 4, 5, 7})
        EXPECT_EQ(image.U8(65, kept), 0xEE) << "byte " << kept << " is not the page's";
}

TEST(NetworkSettings, CheckOrderNamesTheServersFirst)
{
    // Only the names are collected, so the comparison shows the whole order at once.
    const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> list;
        for (const AddressCheck& check : kAddressCheckOrder)
            list.push_back(check.name);
        return list;
    }();
    EXPECT_EQ(names,
        (std::vector<std::string_view>{"Primary Server segment", "Secondary Server segment", "IP Address segment",
            "Net Mask segment", "Gateway segment"}));
    // Each entry also holds an index into addresses, and the names and indices must agree in
    // position.
    EXPECT_EQ(kAddressCheckOrder[0].address, NetworkSettings::kPrimaryServer);
    EXPECT_EQ(kAddressCheckOrder[3].address, NetworkSettings::kNetMask);
}

}  // namespace
}  // namespace network_settings_test
}  // namespace corvane
