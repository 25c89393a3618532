/*
 * Moves Modbus allowed and priority addresses between a config item's flat arrays and the editable
 * tables. In single mode each allowed slot holds an address. Otherwise slots 2i and 2i+1 hold an
 * address and its mask. Store tidies the tables and then writes them. StoreChanged tidies and
 * writes only the parts that differ from the item as read.
 */
#include "icons/reporting/ModbusAddressTables.h"

#include <algorithm>

namespace corvane {

ModbusAddressTables::ModbusAddressTables()
{
    // Every allowed entry starts with kNewMask until Load replaces it.
    for (CModbusAddress& entry : allowed)
        entry.subnetMask = kNewMask;
}

void ModbusAddressTables::Load(const ModbusConfigItem& item)
{
    if (item.SingleAddresses()) {
        for (std::size_t i = 0; i < ModbusConfigItem::kAllowedCount; ++i) {
            allowed[i].address = item.allowed[i];
            // In single-address mode an entry has no mask, so 0 is kept.
            allowed[i].subnetMask = 0;
        }
    } else {
        for (std::size_t i = 0; i < ModbusConfigItem::kPairCount; ++i) {
            allowed[i].address = item.allowed[2 * i];
            allowed[i].subnetMask = item.allowed[2 * i + 1];
        }
    }
    for (std::size_t i = 0; i < ModbusConfigItem::kPriorityCount; ++i)
        priority[i].address = item.priority[i];
}

void ModbusAddressTables::Store(ModbusConfigItem& item)
{
    const bool pairs = !item.SingleAddresses();
    const std::size_t allowedCount = pairs ? ModbusConfigItem::kPairCount : ModbusConfigItem::kAllowedCount;
    // Only the entries the current mode uses are tidied. In pair mode the entries past kPairCount
    // are left as they are.
    Tidy(std::span(allowed).first(allowedCount), pairs);
    Tidy(priority, false);
    CopyAllowed(item);
    CopyPriority(item);
}

void ModbusAddressTables::StoreChanged(const ModbusConfigItem& asRead, ModbusConfigItem& item)
{
    // The tables are copied untidied into a scratch item, so an unchanged part compares equal to
    // the item as read and keeps its order and duplicates.
    ModbusConfigItem untidied = item;
    CopyAllowed(untidied);
    CopyPriority(untidied);
    const bool pairs = !item.SingleAddresses();
    // Switching between single and pair mode rewrites the allowed part even when the slot values
    // match.
    if (item.SingleAddresses() != asRead.SingleAddresses() || untidied.allowed != asRead.allowed) {
        const std::size_t allowedCount = pairs ? ModbusConfigItem::kPairCount : ModbusConfigItem::kAllowedCount;
        Tidy(std::span(allowed).first(allowedCount), pairs);
        CopyAllowed(item);
    }
    if (untidied.priority != asRead.priority) {
        Tidy(priority, false);
        CopyPriority(item);
    }
}

void ModbusAddressTables::CopyAllowed(ModbusConfigItem& item) const
{
    if (!item.SingleAddresses()) {
        for (std::size_t i = 0; i < ModbusConfigItem::kPairCount; ++i) {
            item.allowed[2 * i] = allowed[i].address;
            item.allowed[2 * i + 1] = allowed[i].subnetMask;
        }
    } else {
        for (std::size_t i = 0; i < ModbusConfigItem::kAllowedCount; ++i)
            item.allowed[i] = allowed[i].address;
    }
}

void ModbusAddressTables::CopyPriority(ModbusConfigItem& item) const
{
    for (std::size_t i = 0; i < ModbusConfigItem::kPriorityCount; ++i)
        item.priority[i] = priority[i].address;
}

void ModbusAddressTables::ClearAllowed()
{
    for (CModbusAddress& entry : allowed) {
        entry.address = 0;
        // Cleared entries get kClearedMask, not the kNewMask a new table starts with.
        entry.subnetMask = kClearedMask;
    }
}

void ModbusAddressTables::Tidy(std::span<CModbusAddress> entries, bool pairs)
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // A zero address is an empty slot, so it is never treated as a duplicate.
        if (entries[i].address == 0)
            continue;
        for (std::size_t j = 0; j < i; ++j) {
            // In pair mode the same address with a different mask is kept. For {A/m, B/n, A/m},
            // the third entry is zeroed.
            if (entries[j].address == entries[i].address
                && (!pairs || entries[j].subnetMask == entries[i].subnetMask)) {
                entries[i].address = 0;
                break;
            }
        }
    }
    // The stable partition keeps the order of nonzero entries and moves zeroed ones to the end:
    // {A/m, B/n, 0}. Zeroed entries keep their old masks.
    std::stable_partition(entries.begin(), entries.end(), [](const CModbusAddress& e) { return e.address != 0; });
}

}  // namespace corvane
