/*
 * Converts between a user's rights mask and the check states of the permission rows; each row
 * stands for the mask of its kUserPermissionTable entry. RightsKeepingUnshown adds back the bits
 * no row covers, so an edit leaves them as held. ApplyPermissionRules has to run again after the
 * states change. Toggle refuses fixed rows, and fixed rows count as set in Rights.
 */
#include "logger/PermissionRows.h"

namespace corvane {

namespace {

constexpr std::size_t kFlashRow = 1;
constexpr std::size_t kSetTimeRow = 4;
constexpr std::size_t kNetUploadRow = 6;
constexpr std::size_t kMemoryClearRow = 9;
constexpr std::size_t kEnableStopRow = 10;
constexpr std::size_t kMessageViewRow = 11;
constexpr std::size_t kMessageClearRow = 12;

}  // namespace

PermissionRows PermissionRows::FromRights(RightsMask rights)
{
    PermissionRows rows;
    for (std::size_t row = 0; row < kRowCount; ++row) {
        const RightsMask mask = kUserPermissionTable[row].bits;
        // A row is checked when any one of its bits is held. A row whose mask spans several bits
        // is therefore checked on a partial match, and Rights then returns all of its bits.
        const bool held = (mask.low & rights.low) != 0 || (mask.high & rights.high) != 0;
        rows.states_[row] = held ? PermissionState::Checked : PermissionState::Unchecked;
    }
    return rows;
}

RightsMask PermissionRows::Rights() const
{
    RightsMask rights;
    for (std::size_t row = 0; row < kRowCount; ++row) {
        if (!IsSet(row))
            continue;
        rights.low |= kUserPermissionTable[row].bits.low;
        rights.high |= kUserPermissionTable[row].bits.high;
    }
    return rights;
}

RightsMask PermissionRows::ShownBits()
{
    RightsMask shown;
    for (const UserPermission& permission : kUserPermissionTable) {
        shown.low |= permission.bits.low;
        shown.high |= permission.bits.high;
    }
    return shown;
}

RightsMask PermissionRows::RightsKeepingUnshown(RightsMask held) const
{
    const RightsMask shown = ShownBits();
    RightsMask rights = Rights();
    // Only bits outside every row's mask come from held. A shown bit that held has, but no set row
    // covers, is dropped.
    rights.low |= held.low & ~shown.low;
    rights.high |= held.high & ~shown.high;
    return rights;
}

void PermissionRows::ApplyPermissionRules(bool forcedAdministrator)
{
    // Fixed marks first become plain checks. A row that was fixed only by a rule that no longer
    // applies therefore stays checked, not unchecked.
    for (PermissionState& state : states_) {
        if (state == PermissionState::Fixed)
            state = PermissionState::Checked;
    }
    auto fix = [this](std::size_t row) { states_[row] = PermissionState::Fixed; };
    if (forcedAdministrator)
        fix(kPasswordManagementRow);
    // This runs after the forced fix, so forcedAdministrator also fixes every other row.
    if (IsSet(kPasswordManagementRow)) {
        for (std::size_t row = 0; row < kRowCount; ++row) {
            if (row != kPasswordManagementRow)
                fix(row);
        }
    }
    if (IsSet(kMessageClearRow))
        fix(kMessageViewRow);
    // Both this rule and the Set Date and Time rule can fix kEnableStopRow; fixing it twice
    // changes nothing.
    if (IsSet(kNetUploadRow) || IsSet(kFlashRow)) {
        fix(kMemoryClearRow);
        fix(kEnableStopRow);
    }
    if (IsSet(kSetTimeRow))
        fix(kEnableStopRow);
}

bool PermissionRows::Toggle(std::size_t row)
{
    if (row >= kRowCount)
        return false;
    switch (states_[row]) {
    case PermissionState::Unchecked: states_[row] = PermissionState::Checked; return true;
    case PermissionState::Checked: states_[row] = PermissionState::Unchecked; return true;
    case PermissionState::Fixed: return false;
    }
    // Reached only for a state value that is none of the three enumerators.
    return false;
}

}  // namespace corvane
