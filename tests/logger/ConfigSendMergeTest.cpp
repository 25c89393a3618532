#include "logger/ConfigSendMerge.h"

#include "logger/ConfigImage.h"
#include "logger/ConfigSendReport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace corvane::test {
namespace config_send_merge_test {
namespace {

// The four images a send decides from, all starting as one read: what the
// pages pack from their loaded values, from the user's values, the image
// as read, and what the check read returned.
struct Images {
    ConfigImage asLoaded;
    ConfigImage user;
    ConfigImage asRead;
    ConfigImage now;
    std::bitset<256> returned;
    // The items a page set whole.
    std::bitset<256> setWhole;

    Images()
    {
        for (ConfigImage* image : {&asLoaded, &user, &asRead, &now}) {
            image->SetText(17, 0, 22, "Boiler house");
            image->SetU32(64, 12, 0x08080808);
            image->SetText(79, 0, 64, "smtp.example.com");
        }
        for (const ConfigKeyField& field : ConfigImage::KeyTable())
            returned.set(field.key);
    }
};

// Each item goes as the check read returned it with the fields changed in
// this window put in, and with the user's image when the check read did
// not return it; a field changed on both sides to different values is
// named as overwritten.
TEST(ConfigSendMergeTest, EachFieldGoesWithTheUsersValueOnlyWhenChangedInThisWindow)
{
    const ConfigSettingName primaryDns{"Network", "DNS Primary"};
    struct Case {
        const char* what;
        std::function<void(Images&)> edit;
        std::string unitNameSent;
        std::uint32_t dnsSent;
        std::uint32_t secondaryDnsSent;
        std::string mailServerSent;
        std::vector<ConfigSettingName> overwritten;
    };
    const Case cases[] = {
        {"nothing changed anywhere", [](Images&) {}, "Boiler house", 0x08080808, 0, "smtp.example.com", {}},
        {"another program changed the unit name", [](Images& i) { i.now.SetText(17, 0, 22, "Second Window"); },
            "Second Window", 0x08080808, 0, "smtp.example.com", {}},
        {"this window changed the name server, another the unit name",
            [](Images& i) {
                i.user.SetU32(64, 12, 0x01010101);
                i.now.SetText(17, 0, 22, "Second Window");
            },
            "Second Window", 0x01010101, 0, "smtp.example.com", {}},
        {"this window changed one name server, another the other one",
            [](Images& i) {
                i.user.SetU32(64, 12, 0x01010101);
                i.now.SetU32(64, 16, 0x09090909);
            },
            "Boiler house", 0x01010101, 0x09090909, "smtp.example.com", {}},
        {"both changed the same name server",
            [](Images& i) {
                i.user.SetU32(64, 12, 0x01010101);
                i.now.SetU32(64, 12, 0x09090909);
            },
            "Boiler house", 0x01010101, 0, "smtp.example.com", {primaryDns}},
        {"both changed the unit name to one value",
            [](Images& i) {
                i.user.SetText(17, 0, 22, "Pump house");
                i.now.SetText(17, 0, 22, "Pump house");
            },
            "Pump house", 0x08080808, 0, "smtp.example.com", {}},
        {"the check read did not return a changed item",
            [](Images& i) {
                i.user.SetText(17, 0, 22, "Pump house");
                i.returned.reset(17);
            },
            "Pump house", 0x08080808, 0, "smtp.example.com", {}},
        {"the check read did not return an unchanged item",
            [](Images& i) {
                i.now.SetText(17, 0, 22, "Second Window");
                i.returned.reset(17);
            },
            "Boiler house", 0x08080808, 0, "smtp.example.com", {}},
        // The page rewrote the bytes after the text's NUL both ways: no change.
        {"a text packed afresh over bytes left after its NUL",
            [](Images& i) {
                const std::vector<std::uint8_t> read{'B', 'o', 'i', 'l', 'e', 'r', 0, 'x', 'y'};
                (void)i.asRead.StoreValue(17, read);
                i.now.SetText(17, 0, 22, "Second Window");
            },
            "Second Window", 0x08080808, 0, "smtp.example.com", {}},
        // A server name goes as its text and NUL: what lies after is no change.
        {"a server name changed only after its NUL",
            [](Images& i) {
                i.user.SetU8(79, 40, 'z');
                i.now.SetText(79, 0, 64, "mail.example.org");
            },
            "Boiler house", 0x08080808, 0, "mail.example.org", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Images images;
        c.edit(images);
        const ConfigSendPlan plan
            = ConfigSendMerge::Decide(images.asLoaded, images.user, images.asRead, images.now, images.returned);
        EXPECT_EQ(plan.send.Text(17, 0, 22), c.unitNameSent);
        EXPECT_EQ(plan.send.U32(64, 12), c.dnsSent);
        EXPECT_EQ(plan.send.U32(64, 16), c.secondaryDnsSent);
        EXPECT_EQ(plan.send.Text(79, 0, 64), c.mailServerSent);
        EXPECT_EQ(plan.overwritten, c.overwritten);
        // What the logger held: the check read's value where it returned one.
        EXPECT_EQ(
            plan.loggerBefore.Text(17, 0, 22), (images.returned.test(17) ? images.now : images.asRead).Text(17, 0, 22));
    }
}

// Within one item: what another program changed in a field this window did
// not change stays, bytes no field covers stay as the logger holds them, a
// value the page rewrites in its own form goes as held while untouched,
// and tied fields go together, the box naming only the fields of theirs
// the other program changed to another value.
TEST(ConfigSendMergeTest, FieldsOfOneItemGoAsTheLoggerHoldsThemUnlessChangedHere)
{
    constexpr std::uint8_t kModbus = 42;
    constexpr std::uint8_t kPorts = 7;
    constexpr std::uint8_t kWireless = 65;
    constexpr std::uint8_t kMqtt = 72;
    constexpr std::uint8_t kMqttSwitch = 73;
    constexpr std::uint8_t kThresholds = 92;
    constexpr float kHeldLow = 3.1234567f;
    const auto item = [](const ConfigImage& image, std::uint8_t key) {
        const auto field = image.GetItemField(key);
        return std::vector<std::uint8_t>(field.begin(), field.end());
    };
    struct Case {
        const char* what;
        std::uint8_t key;
        // Sets every image as the read left it, then what each side changed.
        std::function<void(ConfigImage&)> read;
        std::function<void(Images&)> edit;
        // The item expected to be sent, made from the check read's.
        std::function<void(ConfigImage&)> expect;
        std::vector<ConfigSettingName> overwritten;
    };
    const Case cases[] = {
        {"another program's Modbus port stays through a changed time-out", kModbus,
            [](ConfigImage& i) { i.SetU16(kModbus, 2, 10502); },
            [](Images& i) {
                i.now.SetU16(kModbus, 2, 10600);
                i.user.SetU16(kModbus, 100, 30);
            },
            [](ConfigImage& e) { e.SetU16(kModbus, 100, 30); }, {}},
        {"another program's node address stays through a changed parity", kModbus, [](ConfigImage&) {},
            [](Images& i) {
                i.now.SetU16(kModbus, 0, 7);
                i.user.SetU16(kModbus, 0, 0x0801);
            },
            [](ConfigImage& e) { e.SetU16(kModbus, 0, 0x0807); }, {}},
        {"bit 13, which no field covers, stays", kModbus, [](ConfigImage& i) { i.SetU16(kModbus, 0, 0x2001); },
            [](Images& i) {
                i.asLoaded.SetU16(kModbus, 0, 0x0001);
                i.user.SetU16(kModbus, 0, 0x0002);
            },
            [](ConfigImage& e) { e.SetU16(kModbus, 0, 0x2002); }, {}},
        {"the roles go together: the other's RTU Master is named", kModbus,
            [](ConfigImage& i) { i.SetU16(kModbus, 100, 0x900A); },
            [](Images& i) {
                i.now.SetU16(kModbus, 100, 0x100A);
                i.user.SetU16(kModbus, 100, 0x800A);
            },
            [](ConfigImage& e) { e.SetU16(kModbus, 100, 0x800A); }, {{"Modbus", "Modbus RTU Master"}}},
        {"TCP Client goes apart from the roles: the other's RTU Master stays", kModbus,
            [](ConfigImage& i) { i.SetU16(kModbus, 100, 0x900A); },
            [](Images& i) {
                i.now.SetU16(kModbus, 100, 0x100A);
                i.user.SetU16(kModbus, 100, 0xB00A);
            },
            [](ConfigImage& e) { e.SetU16(kModbus, 100, 0x300A); }, {}},
        {"bit 15 goes with the allowed table: the other's table is named", kModbus,
            [](ConfigImage& i) {
                i.SetU16(kModbus, 0, 0xC001);
                i.SetU32(kModbus, 4, 0x0100000A);
            },
            [](Images& i) {
                i.now.SetU32(kModbus, 8, 0x0200000A);
                i.user.SetU16(kModbus, 0, 0x4001);
                i.user.SetU32(kModbus, 4, 0);
                i.user.SetU32(kModbus, 8, 0xFFFFFFFF);
            },
            [](ConfigImage& e) {
                e.SetU16(kModbus, 0, 0x4001);
                e.SetU32(kModbus, 4, 0);
                e.SetU32(kModbus, 8, 0xFFFFFFFF);
            },
            {{"Modbus", "Client addresses"}}},
        {"the two ports go apart", kPorts,
            [](ConfigImage& i) {
                i.SetU16(kPorts, 0, 80);
                i.SetU16(kPorts, 2, 4660);
            },
            [](Images& i) {
                i.now.SetU16(kPorts, 2, 4661);
                i.user.SetU16(kPorts, 0, 8080);
            },
            [](ConfigImage& e) { e.SetU16(kPorts, 0, 8080); }, {}},
        // A port of 0 typed on the page put both ports back to their defaults.
        {"a port item set whole goes whole", kPorts,
            [](ConfigImage& i) {
                i.SetU16(kPorts, 0, 8080);
                i.SetU16(kPorts, 2, 4660);
            },
            [](Images& i) {
                i.now.SetU16(kPorts, 2, 4661);
                i.user.SetU16(kPorts, 0, 80);
                i.setWhole.set(kPorts);
            },
            [](ConfigImage& e) {
                e.SetU16(kPorts, 0, 80);
                e.SetU16(kPorts, 2, 4660);
            },
            {{"Email / FTP / MQTT / Comm", "Via Corvane port"}}},
        {"an SSID goes with its key", kWireless, [](ConfigImage& i) { i.SetText(kWireless, 8, 32, "plant"); },
            [](Images& i) {
                i.now.SetText(kWireless, 40, 32, "other key");
                i.now.SetU8(kWireless, 2, 3);
                i.user.SetText(kWireless, 8, 32, "yard");
            },
            [](ConfigImage& e) {
                e.SetText(kWireless, 8, 32, "yard");
                e.SetText(kWireless, 40, 32, "");
            },
            {{"Network", "WiFi PSK"}}},
        {"another program's MQTT retries stay through a changed port", kMqtt, [](ConfigImage&) {},
            [](Images& i) {
                i.now.SetU16(kMqtt, 0, 2);
                i.user.SetU16(kMqtt, 4, 1883);
            },
            [](ConfigImage& e) { e.SetU16(kMqtt, 4, 1883); }, {}},
        {"the MQTT switch's byte 1 stays through a changed heartbeat", kMqttSwitch,
            [](ConfigImage& i) {
                i.SetU8(kMqttSwitch, 1, 3);
                i.SetU16(kMqttSwitch, 2, 10);
            },
            [](Images& i) {
                i.asLoaded.SetU8(kMqttSwitch, 1, 0);
                i.user.SetU8(kMqttSwitch, 1, 0);
                i.user.SetU16(kMqttSwitch, 2, 12);
            },
            [](ConfigImage& e) { e.SetU16(kMqttSwitch, 2, 12); }, {}},
        {"a held threshold stays through a changed neighbour", kThresholds,
            [](ConfigImage& i) { i.SetF32(kThresholds, 0, kHeldLow); },
            [](Images& i) {
                // The pack takes each threshold back from its "%.6g" text.
                i.asLoaded.SetF32(kThresholds, 0, 3.12346f);
                i.user.SetF32(kThresholds, 0, 3.12346f);
                i.user.SetF32(kThresholds, 12, 2.5f);
            },
            [](ConfigImage& e) { e.SetF32(kThresholds, 12, 2.5f); }, {}},
        {"both changed the heartbeat to different values", kMqttSwitch, [](ConfigImage&) {},
            [](Images& i) {
                i.now.SetU16(kMqttSwitch, 2, 7);
                i.user.SetU16(kMqttSwitch, 2, 12);
            },
            [](ConfigImage& e) { e.SetU16(kMqttSwitch, 2, 12); }, {{"Email / FTP / MQTT / Comm", "MQTT heartbeat"}}},
        // Item 41 has no field list: changed here, it goes whole.
        {"an item without fields goes whole", 41, [](ConfigImage& i) { i.SetU32(41, 0, 0x01020304); },
            [](Images& i) {
                i.now.SetU8(41, 3, 9);
                i.user.SetU8(41, 0, 7);
            },
            [](ConfigImage& e) { e.SetU32(41, 0, 0x01020307); }, {{"Other items", "configuration item 41"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Images images;
        for (ConfigImage* image : {&images.asLoaded, &images.user, &images.asRead, &images.now})
            c.read(*image);
        c.edit(images);
        ConfigImage expected = images.now;
        c.expect(expected);
        const ConfigSendPlan plan = ConfigSendMerge::Decide(
            images.asLoaded, images.user, images.asRead, images.now, images.returned, images.setWhole);
        EXPECT_EQ(item(plan.send, c.key), item(expected, c.key));
        EXPECT_EQ(plan.overwritten, c.overwritten);
    }
    EXPECT_EQ(ConfigSendReport::OverwrittenText(
                  {{"System", "Unit Name"}, {"Other items", "configuration item 41"}, {"Network", "DNS Secondary"}}),
        "After this window read the logger, another program changed these settings, and this window changed them "
        "too. The logger now holds them as this window sent them:\n    System: Unit Name\n    Network: DNS "
        "Secondary\n    Other items: configuration item 41");
}

}  // namespace
}  // namespace config_send_merge_test
}  // namespace corvane::test
