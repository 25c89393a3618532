/*
 * Checks how ModbusAddressTables holds the allowed and priority address lists of a
 * ModbusConfigItem. Tidy is tested directly on vectors built by Make and read back through Of,
 * which drops the third field so cases compare only address and mask. Load and Store move the
 * tables into and out of the item's word arrays, and the serial word chooses between sixteen
 * single addresses and eight address/mask pairs. StoreChanged writes back only a table edited
 * since Load, and ClearAllowed resets the allowed table alone.
 */
#include "icons/reporting/ModbusAddressTables.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane {
namespace modbus_address_tables_test {
namespace {

// Address/mask pair that lets cases be written as brace lists and compared with EXPECT_EQ through
// the defaulted equality.
struct Entry {
    std::uint32_t address;
    std::uint32_t mask;
    friend bool operator==(const Entry&, const Entry&) = default;
};

std::vector<CModbusAddress> Make(const std::vector<Entry>& entries)
{
    std::vector<CModbusAddress> made;
    for (const Entry& e : entries)
        made.push_back({e.address, e.mask, 0});
    return made;
}

std::vector<Entry> Of(const std::vector<CModbusAddress>& entries)
{
    std::vector<Entry> made;
    for (const CModbusAddress& e : entries)
        made.push_back({e.address, e.subnetMask});
    return made;
}

TEST(ModbusAddressTablesTest, TidyClearsRepeatsAndMovesEmptyEntriesBehind)
{
    struct Case {
        const char* name;
        bool pairs;
        std::vector<Entry> before;
        std::vector<Entry> after;
    };
    // How to read the cases: an entry whose address repeats an earlier one becomes address 0 but
    // keeps its mask, as {5, 1} turning into {0, 1} shows. Every entry with address 0 then moves
    // behind the others, in a stable order. With pairs false, the mask plays no part in deciding a
    // repeat.
    const Case cases[] = {
        {"a repeated single address keeps only the first", false, {{5, 0}, {7, 0}, {5, 0}, {9, 0}},
            {{5, 0}, {7, 0}, {9, 0}, {0, 0}}},
        {"empty entries move behind, the others keep their order", false, {{0, 0}, {3, 0}, {0, 0}, {1, 0}},
            {{3, 0}, {1, 0}, {0, 0}, {0, 0}}},
        {"pairs repeat only with address and mask together", true, {{5, 1}, {5, 2}, {5, 1}, {6, 1}},
            {{5, 1}, {5, 2}, {6, 1}, {0, 1}}},
        {"single addresses ignore the mask", false, {{5, 1}, {5, 2}}, {{5, 1}, {0, 2}}},
        {"nothing to do", true, {{1, 1}, {2, 2}}, {{1, 1}, {2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CModbusAddress> entries = Make(c.before);
        ModbusAddressTables::Tidy(entries, c.pairs);
        EXPECT_EQ(Of(entries), c.after);
    }
}

TEST(ModbusAddressTablesTest, StoresSingleAddressesOrPairsByTheSerialWord)
{
    ModbusAddressTables tables;
    // Entry 0 of a fresh table starts with kNewMask as its mask.
    EXPECT_EQ(tables.allowed[0].subnetMask, ModbusAddressTables::kNewMask);
    tables.allowed[0] = {0x0100000A, 0x00FFFFFF, 0};
    tables.allowed[1] = {0x0100000A, 0x0000FFFF, 0};
    tables.allowed[2] = {0x0100000A, 0x00FFFFFF, 0};  // repeats entry 0
    tables.allowed[9] = {0x0900000A, 0x00FFFFFF, 0};  // beyond the 8 pairs
    tables.priority[1] = {0x0200000A, 0, 0};
    tables.priority[3] = {0x0200000A, 0, 0};

    // The default item is stored in the pair layout, where entry n goes to words 2n and 2n+1.
    // Entries 0 and 1 fill words 0 to 3, and the repeat in entry 2 comes out as address 0 with its
    // mask kept in words 4 and 5. The priority gap is closed, so 0x0200000A lands in word 0 and
    // its repeat leaves word 1 zero.
    ModbusConfigItem pairs;
    tables.Store(pairs);
    EXPECT_EQ(pairs.allowed[0], 0x0100000Au);
    EXPECT_EQ(pairs.allowed[1], 0x00FFFFFFu);
    EXPECT_EQ(pairs.allowed[2], 0x0100000Au);
    EXPECT_EQ(pairs.allowed[3], 0x0000FFFFu);
    EXPECT_EQ(pairs.allowed[4], 0u);
    EXPECT_EQ(pairs.allowed[5], 0x00FFFFFFu);
    EXPECT_EQ(pairs.priority[0], 0x0200000Au);
    EXPECT_EQ(pairs.priority[1], 0u);

    ModbusAddressTables singles;
    singles.allowed[0] = {0x0100000A, 0, 0};
    singles.allowed[15] = {0x0F00000A, 0, 0};
    ModbusConfigItem single;
    // With kSingleAddresses each allowed word holds one address and all sixteen entries count, so
    // the gap between entries 0 and 15 is closed.
    single.serialWord = ModbusConfigItem::kSingleAddresses;
    singles.Store(single);
    EXPECT_EQ(single.allowed[0], 0x0100000Au);
    EXPECT_EQ(single.allowed[1], 0x0F00000Au);
    EXPECT_EQ(single.allowed[15], 0u);

    // Loading gives the tables back; pairs leave entries 8..15 alone.
    ModbusAddressTables loaded;
    loaded.allowed[12].address = 0x77;
    loaded.Load(pairs);
    EXPECT_EQ(loaded.allowed[1].address, 0x0100000Au);
    EXPECT_EQ(loaded.allowed[1].subnetMask, 0x0000FFFFu);
    EXPECT_EQ(loaded.allowed[12].address, 0x77u);
    EXPECT_EQ(loaded.priority[0].address, 0x0200000Au);
    // Loading the single layout rewrites every entry with mask 0. The 0x77 kept through the pair
    // load is gone, and entry 1 now holds the address stored from entry 15.
    loaded.Load(single);
    EXPECT_EQ(loaded.allowed[1].address, 0x0F00000Au);
    EXPECT_EQ(loaded.allowed[1].subnetMask, 0u);
    EXPECT_EQ(loaded.allowed[12].address, 0u);
}

// Tables as read hold a repeat and a gap in each; only an edited table is
// tidied and stored, and switching the layout counts as an edit.
TEST(ModbusAddressTablesTest, OnlyAnEditedTableIsStoredAndTidied)
{
    ModbusConfigItem asRead;
    asRead.serialWord = ModbusConfigItem::kSingleAddresses;
    asRead.allowed[0] = asRead.allowed[2] = 0x0100000A;
    asRead.priority[1] = asRead.priority[3] = 0x0200000A;
    struct Case {
        const char* name;
        void (*edit)(ModbusAddressTables&, ModbusConfigItem&);
        bool allowedTidied;
        bool priorityTidied;
    };
    const Case cases[] = {
        {"nothing edited", [](ModbusAddressTables&, ModbusConfigItem&) {}, false, false},
        {"an allowed address", [](ModbusAddressTables& t, ModbusConfigItem&) { t.allowed[5].address = 0x0500000A; },
            true, false},
        {"a priority address", [](ModbusAddressTables& t, ModbusConfigItem&) { t.priority[6].address = 0x0600000A; },
            false, true},
        {"the layout switched to pairs",
            [](ModbusAddressTables& t, ModbusConfigItem& item) {
                item.serialWord = 0;
                t.ClearAllowed();
            },
            true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModbusAddressTables tables;
        // Each case loads the same item afresh and passes StoreChanged both the item as read and
        // the item to write. The expectations show an unedited table copied as read, repeat
        // included.
        tables.Load(asRead);
        ModbusConfigItem item = asRead;
        c.edit(tables, item);
        tables.StoreChanged(asRead, item);
        if (c.allowedTidied)
            EXPECT_NE(item.allowed[2], 0x0100000Au) << "the repeat is cleared";
        else
            EXPECT_EQ(item.allowed, asRead.allowed) << "kept as read, repeat and all";
        if (c.priorityTidied) {
            EXPECT_EQ(item.priority[0], 0x0200000Au) << "the gap is closed";
            EXPECT_EQ(item.priority[3], 0u) << "the repeat is cleared";
        } else
            EXPECT_EQ(item.priority, asRead.priority);
    }
}

TEST(ModbusAddressTablesTest, ClearingTheAllowedTableLeavesNoAddressAndFullMasks)
{
    ModbusAddressTables tables;
    tables.allowed[4] = {0x0100000A, 0x00FFFFFF, 0};
    tables.priority[0] = {0x0200000A, 0, 0};
    tables.ClearAllowed();
    // Every allowed entry is reset, not only the one that was set, while the priority table keeps
    // its entry.
    for (const CModbusAddress& entry : tables.allowed) {
        EXPECT_EQ(entry.address, 0u);
        EXPECT_EQ(entry.subnetMask, 0xFFFFFFFFu);
    }
    EXPECT_EQ(tables.priority[0].address, 0x0200000Au);
}

}  // namespace
}  // namespace modbus_address_tables_test
}  // namespace corvane
