/*
 * Checks how the Modbus settings page turns its boxes into a ModbusConfigItem and back.
 * ModbusConfigItem::Read and Write map the item's little-endian fields to bytes, and FromItem
 * fills the boxes from an item. CheckModbusSettings refuses a bad box, comparing the port against
 * the port item bytes. StoreModbusSettings writes the boxes into the serial word, port and mode
 * word, while MergeModbusSettings changes, in the item as read, only the boxes that differ from
 * those shown. AfterClick keeps the role boxes from holding two roles that exclude each other.
 */
#include "icons/reporting/ModbusSettingsEntries.h"

#include "icons/reporting/ModbusConfigItem.h"

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <vector>

namespace corvane {
namespace modbus_settings_entries_test {
namespace {

// The page's settings as a fresh logger's item shows them.
ModbusSettingsEntries Valid()
{
    ModbusSettingsEntries entries;
    entries.timeoutText = "10";
    entries.delayText = "4";
    entries.portText = "502";
    entries.nodeAddressText = "1";
    return entries;
}

// Item 7 with HTTP port 8080 and the logger's own TCP port 4661.
constexpr std::array<std::uint8_t, 4> kPortItem{0x90, 0x1F, 0x35, 0x12};

TEST(ModbusConfigItemTest, ReadsAndWritesEveryFieldAtItsOffset)
{
    // Filling byte i with i + 1 makes each field's expected value show its offset: the serial word
    // at 0, the port at 2, the allowed words from 4, the priority words from 68 and the mode word
    // at 100, each little-endian.
    std::vector<std::uint8_t> bytes(ModbusConfigItem::kSize);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i + 1);
    const ModbusConfigItem item = ModbusConfigItem::Read(bytes);
    EXPECT_EQ(item.serialWord, 0x0201);
    EXPECT_EQ(item.tcpPort, 0x0403);
    EXPECT_EQ(item.allowed[0], 0x08070605u);
    EXPECT_EQ(item.allowed[15], 0x44434241u);
    EXPECT_EQ(item.priority[0], 0x48474645u);
    EXPECT_EQ(item.priority[7], 0x64636261u);
    EXPECT_EQ(item.modeWord, 0x6665);
    std::vector<std::uint8_t> written(ModbusConfigItem::kSize + 2, 0xEE);
    item.Write(written);
    // The item just read, written back, must give the same bytes, so Read and Write agree on every
    // offset.
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), written.begin()));
    EXPECT_EQ(written[ModbusConfigItem::kSize], 0xEE) << "nothing is written past the item";

    // A short span reads as zeros beyond its end and takes only what fits.
    const ModbusConfigItem shortItem = ModbusConfigItem::Read(std::span(bytes).first(3));
    EXPECT_EQ(shortItem.serialWord, 0x0201);
    // Only the port's low byte, value 3, lies inside the three bytes, so its high byte reads as
    // zero.
    EXPECT_EQ(shortItem.tcpPort, 0x0003);
    EXPECT_EQ(shortItem.modeWord, 0);
    std::array<std::uint8_t, 2> two{};
    // A two-byte buffer takes just the serial word's bytes, 1 and 2.
    item.Write(two);
    EXPECT_EQ(two, (std::array<std::uint8_t, 2>{1, 2}));
}

TEST(ModbusSettingsEntriesTest, StoresSerialWordPortAndModeWord)
{
    // Serial word layout as these cases show it: node in bits 0-7, bit rate in 8-9, parity in
    // 10-11, register order in 12 and client filter in 14, with bit 15 set only while subnet masks
    // are off. Node 247, rate 3, parity 2, order and filter thus give 0xDBF7.
    struct Case {
        const char* name;
        void (*change)(ModbusSettingsEntries&);
        std::uint16_t serialWord;
        std::uint16_t port;
        std::uint16_t modeWord;
    };
    // Mode word layout: time-out in bits 0-7 and delay minus one in bits 8-10, so delay 8 with
    // time-out 100 gives 0x0764. Retry is bit 11, and the roles are TCP server 12, TCP client 13,
    // RTU slave 14 and RTU master 15. With both slave and server ticked, only the server bit is
    // set, giving 0x130A.
    const Case cases[] = {
        {"fresh logger's values", [](ModbusSettingsEntries&) {}, 0x8001, 502, 0x030A},
        {"subnet masks clear bit 15", [](ModbusSettingsEntries& e) { e.useSubnetMasks = true; }, 0x0001, 502, 0x030A},
        {"node, bit rate, parity, order, filter",
            [](ModbusSettingsEntries& e) {
                e.nodeAddressText = "247";
                e.bitRate = 3;
                e.parity = 2;
                e.highWordFirst = true;
                e.filterClients = true;
            },
            0xDBF7, 502, 0x030A},
        {"delay 8 is stored as 7, time-out 100",
            [](ModbusSettingsEntries& e) {
                e.delayText = "8";
                e.timeoutText = "100";
            },
            0x8001, 502, 0x0764},
        {"delay 1 and time-out 0",
            [](ModbusSettingsEntries& e) {
                e.delayText = "1";
                e.timeoutText = "0";
            },
            0x8001, 502, 0x0000},
        {"every role and retry",
            [](ModbusSettingsEntries& e) {
                e.roles = {true, false, true, true};
                // Roles are listed as RTU master, RTU slave, TCP client, TCP server, so this ticks
                // master, client and server, giving 0xB in the top four bits. Retry plus delay
                // bits 3 give the next 0xB.
                e.retry = true;
            },
            0x8001, 502, 0xBB0A},
        {"RTU slave alone", [](ModbusSettingsEntries& e) { e.roles.rtuSlave = true; }, 0x8001, 502, 0x430A},
        {"TCP server wins over RTU slave",
            [](ModbusSettingsEntries& e) {
                e.roles.rtuSlave = true;
                e.roles.tcpServer = true;
            },
            0x8001, 502, 0x130A},
        {"port 1502 with blanks", [](ModbusSettingsEntries& e) { e.portText = " 1502 "; }, 0x8001, 1502, 0x030A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModbusSettingsEntries entries = Valid();
        c.change(entries);
        // Each case must first pass the check, so the stored words below come only from entries
        // the check accepts.
        ASSERT_FALSE(CheckModbusSettings(entries, kPortItem));
        ModbusConfigItem item;
        item.allowed[3] = 0x01020304;
        StoreModbusSettings(entries, item);
        EXPECT_EQ(item.serialWord, c.serialWord);
        EXPECT_EQ(item.tcpPort, c.port);
        EXPECT_EQ(item.modeWord, c.modeWord);
        EXPECT_EQ(item.allowed[3], 0x01020304u) << "the tables are not the entries' business";
    }
}

// A logger's item that this program would not write itself: a TCP server
// that is also an RTU slave, on a port of five digits, with the serial
// word's unused bit 13 set.
ModbusConfigItem OddItem()
{
    ModbusConfigItem item;
    item.serialWord = 0x7905;  // node 5, 9600 bps, even parity, order, bit 13, filter, pairs
    item.tcpPort = 10502;
    item.modeWord = 0x530A;  // slave, server, delay 4, time-out 10
    // A repeat the page would clear.
    item.allowed[0] = item.allowed[2] = 0x0100000A;
    return item;
}

TEST(ModbusSettingsEntriesTest, OnlyTheBoxesChangedGoIntoTheItemAsRead)
{
    struct Case {
        const char* name;
        void (*change)(ModbusSettingsEntries&);
        std::uint16_t serialWord;
        std::uint16_t port;
        std::uint16_t modeWord;
    };
    // Each expected word differs from the item as read only in the changed box's bits. For
    // example, delay 8 turns 0x530A into 0x570A, raising bits 8-10 from 3 to 7. The time-out typed
    // as 010 equals the held 10, so nothing changes.
    const Case cases[] = {
        {"nothing changed", [](ModbusSettingsEntries&) {}, 0x7905, 10502, 0x530A},
        {"time-out", [](ModbusSettingsEntries& e) { e.timeoutText = "20"; }, 0x7905, 10502, 0x5314},
        {"time-out typed as the same value", [](ModbusSettingsEntries& e) { e.timeoutText = "010"; }, 0x7905, 10502,
            0x530A},
        {"delay", [](ModbusSettingsEntries& e) { e.delayText = "8"; }, 0x7905, 10502, 0x570A},
        {"retry", [](ModbusSettingsEntries& e) { e.retry = true; }, 0x7905, 10502, 0x5B0A},
        {"port", [](ModbusSettingsEntries& e) { e.portText = "1502"; }, 0x7905, 1502, 0x530A},
        {"node address", [](ModbusSettingsEntries& e) { e.nodeAddressText = "7"; }, 0x7907, 10502, 0x530A},
        {"bit rate", [](ModbusSettingsEntries& e) { e.bitRate = 3; }, 0x7B05, 10502, 0x530A},
        {"parity", [](ModbusSettingsEntries& e) { e.parity = 0; }, 0x7105, 10502, 0x530A},
        {"register order", [](ModbusSettingsEntries& e) { e.highWordFirst = false; }, 0x6905, 10502, 0x530A},
        {"filter", [](ModbusSettingsEntries& e) { e.filterClients = false; }, 0x3905, 10502, 0x530A},
        {"subnet masks", [](ModbusSettingsEntries& e) { e.useSubnetMasks = false; }, 0xF905, 10502, 0x530A},
        {"TCP client", [](ModbusSettingsEntries& e) { e.roles.tcpClient = true; }, 0x7905, 10502, 0x730A},
        {"RTU master, which unticks RTU slave",
            [](ModbusSettingsEntries& e) {
                // The case unticks slave itself, as AfterClick would after master is clicked, so
                // the merge sees master without slave and gives 0x930A.
                e.roles.rtuMaster = true;
                e.roles.rtuSlave = false;
            },
            0x7905, 10502, 0x930A},
        {"TCP server unticked", [](ModbusSettingsEntries& e) { e.roles.tcpServer = false; }, 0x7905, 10502, 0x430A},
        {"RTU slave unticked", [](ModbusSettingsEntries& e) { e.roles.rtuSlave = false; }, 0x7905, 10502, 0x130A},
    };
    const ModbusConfigItem asRead = OddItem();
    // Merging measures changes against the entries shown, so untouched boxes keep the held bits.
    // This includes the unused bit 13 and the slave-with-server pair that StoreModbusSettings
    // would not write.
    const ModbusSettingsEntries shown = ModbusSettingsEntries::FromItem(asRead);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModbusSettingsEntries entries = shown;
        c.change(entries);
        ASSERT_FALSE(CheckModbusSettings(entries, kPortItem));
        const ModbusConfigItem merged = MergeModbusSettings(asRead, shown, entries);
        EXPECT_EQ(merged.serialWord, c.serialWord);
        EXPECT_EQ(merged.tcpPort, c.port);
        EXPECT_EQ(merged.modeWord, c.modeWord);
        EXPECT_EQ(merged.allowed, asRead.allowed) << "the tables stay as read";
    }

    // A stored port of 0 becomes the standard port, changed or not.
    ModbusConfigItem noPort = asRead;
    noPort.tcpPort = 0;
    const ModbusSettingsEntries noPortShown = ModbusSettingsEntries::FromItem(noPort);
    EXPECT_EQ(MergeModbusSettings(noPort, noPortShown, noPortShown).tcpPort, 502);
    ModbusSettingsEntries timeout = noPortShown;
    timeout.timeoutText = "20";
    EXPECT_EQ(MergeModbusSettings(noPort, noPortShown, timeout).tcpPort, 502);
}

TEST(ModbusSettingsEntriesTest, RefusesEachValueWithItsBoxInOrder)
{
    constexpr const char* kTimeout = "Invalid Response timeout";
    constexpr const char* kDelay = "Invalid Inter-message delay";
    constexpr const char* kPort = "Invalid Modbus port selection";
    constexpr const char* kUnit = "Invalid Modbus unit number";
    struct Case {
        const char* timeout;
        const char* delay;
        const char* port;
        const char* node;
        const char* caption;  // null: accepted
    };
    // The accepted ranges the cases pin down: time-out 0 to 100 in digits only, delay 1 to 8, node
    // 1 to 247, and port 1 to 65535 except 80, 4660 and the two ports in the port item. The last
    // three rows each drop the earlier bad box, which shows the order time-out, delay, port, node.
    const Case cases[] = {
        {"100", "8", "502", "247", nullptr},
        {"101", "4", "502", "1", kTimeout},
        {"", "4", "502", "1", kTimeout},
        {"1a", "4", "502", "1", kTimeout},
        {"10", "0", "502", "1", kDelay},
        {"10", "9", "502", "1", kDelay},
        {"10", "1", "502", "1", nullptr},
        {"10", "4", "0", "1", kPort},
        {"10", "4", "80", "1", kPort},
        {"10", "4", "4660", "1", kPort},
        {"10", "4", "8080", "1", kPort},  // the logger's HTTP port
        {"10", "4", "4661", "1", kPort},  // the logger's own TCP port
        {"10", "4", "", "1", kPort},
        {"10", "4", "9999", "1", nullptr},
        {"10", "4", "502", "0", kUnit},
        {"10", "4", "502", "248", kUnit},
        {"101", "9", "80", "0", kTimeout},  // the first refusal wins
        {"10", "9", "80", "0", kDelay},
        {"10", "4", "80", "0", kPort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.timeout) + "/" + c.delay + "/" + c.port + "/" + c.node);
        ModbusSettingsEntries entries = Valid();
        entries.timeoutText = c.timeout;
        entries.delayText = c.delay;
        entries.portText = c.port;
        entries.nodeAddressText = c.node;
        // The refusal converts to false when the entries are accepted. When set, it carries a
        // caption naming the box, a text and a field.
        const auto refusal = CheckModbusSettings(entries, kPortItem);
        if (c.caption == nullptr) {
            EXPECT_FALSE(refusal);
            continue;
        }
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->caption, c.caption);
    }
    // A clash is named as one; a port outside 1..65535 gets the range.
    const struct {
        const char* port;
        const char* text;
    } portTexts[] = {
        {"0", "Logger TCP Port must be between 1 and 65535"},
        {"", "Logger TCP Port must be between 1 and 65535"},
        {"65536", "Logger TCP Port must be between 1 and 65535"},
        {"80", "Selected Modbus TCP port conflicts with HTTP or Quv TCP port"},
        {"4660", "Selected Modbus TCP port conflicts with HTTP or Quv TCP port"},
        {"8080", "Selected Modbus TCP port conflicts with HTTP or Quv TCP port"},
        {"4661", "Selected Modbus TCP port conflicts with HTTP or Quv TCP port"},
    };
    // Range failures and clashes share the Port field and caption and differ only in text.
    for (const auto& t : portTexts) {
        ModbusSettingsEntries entries = Valid();
        entries.portText = t.port;
        const auto refusal = CheckModbusSettings(entries, kPortItem);
        ASSERT_TRUE(refusal) << t.port;
        EXPECT_EQ(refusal->text, t.text) << t.port;
        EXPECT_EQ(refusal->field, ModbusSettingsRefusal::Field::Port) << t.port;
    }
    ModbusSettingsEntries port = Valid();
    port.portText = "8080";
    EXPECT_FALSE(CheckModbusSettings(port, {})) << "without the port item only the fixed ports clash";
    port.portText = "80";
    const auto refusal = CheckModbusSettings(port, {});
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, "Selected Modbus TCP port conflicts with HTTP or Quv TCP port");
}

TEST(ModbusSettingsEntriesTest, ClickedRoleWinsOverTheRoleItExcludes)
{
    using Box = ModbusRoles::Box;
    struct Case {
        ModbusRoles before;  // with the clicked box already toggled
        Box clicked;
        ModbusRoles after;
    };
    // RTU master and RTU slave exclude each other, as do TCP server and RTU slave. TCP client
    // excludes nothing, so master, client and server can stand together.
    const Case cases[] = {
        {{true, true, false, false}, Box::RtuMaster, {true, false, false, false}},
        {{true, true, false, false}, Box::RtuSlave, {false, true, false, false}},
        {{false, true, false, true}, Box::TcpServer, {false, false, false, true}},
        {{false, true, false, true}, Box::RtuSlave, {false, true, false, false}},
        {{true, false, true, true}, Box::TcpClient, {true, false, true, true}},
        {{true, false, false, true}, Box::RtuMaster, {true, false, false, true}},
        // A box clicked off excludes nothing: the others stay as they are.
        {{false, false, false, true}, Box::RtuSlave, {false, false, false, true}},
        {{false, true, false, false}, Box::TcpServer, {false, true, false, false}},
        {{true, false, false, false}, Box::RtuSlave, {true, false, false, false}},
        {{false, true, false, false}, Box::RtuMaster, {false, true, false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModbusRoles::AfterClick(c.before, c.clicked), c.after);
}

// The logger holds values the page would refuse, set by another program.
// A box the user left as shown is not checked and goes as held; one the
// user changed is checked; a clash across the two port items is checked
// when either port changed, and a refusal of a port this window did not
// change says the logger holds it.
TEST(ModbusSettingsEntriesTest, HeldValuesTheUserLeftAloneAreNotChecked)
{
    // Item 7 as the logger holds it: HTTP 8080, the logger's TCP port 4661.
    constexpr std::array<std::uint8_t, 4> kHeldPorts = kPortItem;
    // HTTP changed to 8081 elsewhere; the logger's TCP port changed to 10502.
    constexpr std::array<std::uint8_t, 4> kHttpChanged{0x91, 0x1F, 0x35, 0x12};
    constexpr std::array<std::uint8_t, 4> kProgramOn10502{0x90, 0x1F, 0x06, 0x29};
    constexpr const char* kHeldClash = "Selected Modbus TCP port conflicts with HTTP or Quv TCP port\n\nThe logger "
                                       "holds Logger TCP Port 10502; this window did not change it.";
    constexpr const char* kClash = "Selected Modbus TCP port conflicts with HTTP or Quv TCP port";
    struct Case {
        const char* name;
        std::uint16_t serialWord;  // node in bits 0-7
        std::uint16_t tcpPort;
        std::uint16_t modeWord;  // time-out in bits 0-7
        std::span<const std::uint8_t> heldPorts;
        std::span<const std::uint8_t> ports;
        void (*change)(ModbusSettingsEntries&);
        const char* refusal;  // null: accepted
    };
    // none leaves every box as shown, so a case using it checks only held values and ports changed
    // elsewhere.
    const auto none = [](ModbusSettingsEntries&) {};
    // The time-out 0x96 is 150, above the limit of 100, and nodes 0 and 248 lie outside 1 to 247.
    // Yet each passes while untouched and is refused once typed. For clashes, 8080 against a held
    // HTTP 8080 passes, and 4661 against an unchanged TCP port passes though HTTP moved. But 10502
    // fails once the logger's TCP port moved onto it, and the text names the held port.
    const Case cases[] = {
        {"time-out 150 untouched", 0x8001, 502, 0x0396, kHeldPorts, kHeldPorts, none, nullptr},
        {"time-out 150, the node changed", 0x8001, 502, 0x0396, kHeldPorts, kHeldPorts,
            [](ModbusSettingsEntries& e) { e.nodeAddressText = "9"; }, nullptr},
        {"time-out 150 typed as 120", 0x8001, 502, 0x0396, kHeldPorts, kHeldPorts,
            [](ModbusSettingsEntries& e) { e.timeoutText = "120"; }, "Max response timeout is 100 (10 seconds)"},
        {"node 0 untouched", 0x8000, 502, 0x030A, kHeldPorts, kHeldPorts, none, nullptr},
        {"node 248 untouched", 0x80F8, 502, 0x030A, kHeldPorts, kHeldPorts, none, nullptr},
        {"node 0 typed as 300", 0x8000, 502, 0x030A, kHeldPorts, kHeldPorts,
            [](ModbusSettingsEntries& e) { e.nodeAddressText = "300"; }, "Modbus unit number is between 1 and 247"},
        {"port 4660 untouched", 0x8001, 4660, 0x030A, kHeldPorts, kHeldPorts, none, nullptr},
        {"port 8080 clashing with held HTTP, untouched", 0x8001, 8080, 0x030A, kHeldPorts, kHeldPorts, none, nullptr},
        {"port 4661 clashing with the held TCP port, HTTP changed elsewhere", 0x8001, 4661, 0x030A, kHeldPorts,
            kHttpChanged, none, nullptr},
        {"port 10502 held, the TCP port changed elsewhere to it", 0x8001, 10502, 0x030A, kHeldPorts, kProgramOn10502,
            none, kHeldClash},
        {"port typed as the held HTTP port", 0x8001, 502, 0x030A, kHeldPorts, kHeldPorts,
            [](ModbusSettingsEntries& e) { e.portText = "8080"; }, kClash},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModbusConfigItem asRead;
        asRead.serialWord = c.serialWord;
        asRead.tcpPort = c.tcpPort;
        asRead.modeWord = c.modeWord;
        const ModbusSettingsEntries shown = ModbusSettingsEntries::FromItem(asRead);
        ModbusSettingsEntries entries = shown;
        c.change(entries);
        // The third and fourth arguments give the entries as shown and the port item as held,
        // which untouched boxes and unchanged ports are measured against.
        const auto refusal = CheckModbusSettings(entries, c.ports, &shown, c.heldPorts);
        if (c.refusal != nullptr) {
            ASSERT_TRUE(refusal);
            EXPECT_EQ(refusal->text, c.refusal);
            continue;
        }
        // gtest builds the streamed message only when the expectation fails, so refusal->text is
        // read only when a refusal exists.
        EXPECT_FALSE(refusal) << refusal->text;
        const ModbusConfigItem merged = MergeModbusSettings(asRead, shown, entries);
        // Only bits 0-7 hold the time-out, so only they are compared. The serial word is compared
        // only when the node box is as shown, since a node change alters it.
        EXPECT_EQ(merged.modeWord & 0xFF, asRead.modeWord & 0xFF) << "the time-out as held";
        if (entries.nodeAddressText == shown.nodeAddressText) {
            EXPECT_EQ(merged.serialWord, asRead.serialWord) << "the node as held";
        }
        EXPECT_EQ(merged.tcpPort, asRead.tcpPort) << "the port as held";
    }
}

TEST(ModbusSettingsEntriesTest, EntriesShowTheItemAndAStoredPortOfZeroAs502)
{
    ModbusConfigItem item;
    item.serialWord = 0x5FD2;  // node 210, 38400 bps (3), odd parity (3), order, filter, pairs
    item.tcpPort = 0;
    item.modeWord = 0xA964;  // master, client, retry, delay 2, time-out 100
    // FromItem shows the delay as the stored bits plus one, so bits 8-10 of 0xA964 hold 1 and show
    // as 2, and it shows a stored port of 0 as 502.
    const ModbusSettingsEntries entries = ModbusSettingsEntries::FromItem(item);
    EXPECT_EQ(entries.roles, (ModbusRoles{true, false, true, false}));
    EXPECT_EQ(entries.nodeAddressText, "210");
    EXPECT_EQ(entries.bitRate, 3);
    EXPECT_EQ(entries.parity, 3);
    EXPECT_TRUE(entries.highWordFirst);
    EXPECT_TRUE(entries.filterClients);
    EXPECT_TRUE(entries.useSubnetMasks);
    EXPECT_TRUE(entries.retry);
    EXPECT_EQ(entries.delayText, "2");
    EXPECT_EQ(entries.timeoutText, "100");
    EXPECT_EQ(entries.portText, "502");
}

}  // namespace
}  // namespace modbus_settings_entries_test
}  // namespace corvane
