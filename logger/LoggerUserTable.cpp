/*
 * Holds the logger's user list in the logger's own order and builds the CxPassMan request for each
 * change to it. The list is filled with Append from the records read, each converted by
 * UserFromRecord. It is kept in step with Replace and Remove after each change. The request
 * builders address users by list index, so an add or delete moves the indexes that later requests
 * must use. CheckDeleteAllowed gates deletion and relies on IsLastAdministrator.
 */
#include "logger/LoggerUserTable.h"

#include "base/Cp1252.h"
#include "halvix/protocol/UserRecords.h"

#include <algorithm>

namespace corvane {

namespace {

constexpr std::uint32_t kPasswordManagementBit = 0x80000000u;
// IsFull uses >=, so it turns true once the count reaches 101.
constexpr std::size_t kMaxUsers = 101;

constexpr std::uint8_t kOperationRead = 0;
constexpr std::uint8_t kOperationAdd = 1;
constexpr std::uint8_t kOperationChange = 2;
constexpr std::uint8_t kOperationDelete = 3;
constexpr std::uint8_t kOperationDeleteOnly = 4;
constexpr std::uint8_t kOperationSwitch = 5;

// The test reads only bit 31 of the low rights word; the high word plays no part.
bool IsAdministrator(const CUserInfo& user) { return (user.rights.low & kPasswordManagementBit) != 0; }

// Indexes travel in the one-byte sub-code; the logger never has more than
// 101 users, so a larger index is never sent.
std::uint8_t IndexByte(std::size_t index) { return static_cast<std::uint8_t>(std::min<std::size_t>(index, 0xFF)); }

}  // namespace

bool LoggerUserTable::Replace(std::size_t index, CUserInfo user)
{
    if (index >= users_.size())
        return false;
    users_[index] = std::move(user);
    return true;
}

bool LoggerUserTable::Remove(std::size_t index)
{
    if (index >= users_.size())
        return false;
    // Every later user moves down one index, so an index taken before the removal now points one
    // user further on.
    users_.erase(users_.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

bool LoggerUserTable::IsFull() const { return users_.size() >= kMaxUsers; }

bool LoggerUserTable::IsLastAdministrator(std::size_t index) const
{
    if (users_.size() == 1)
        return true;
    if (index >= users_.size() || !IsAdministrator(users_[index]))
        return false;
    // The count includes the user at index. If that user is the only administrator the count is 1
    // and the answer is true; with two or more administrators it is false.
    return std::count_if(users_.begin(), users_.end(), IsAdministrator) < 2;
}

int LoggerUserTable::CheckDeleteAllowed(std::size_t index, std::string_view loggedInName) const
{
    // An out-of-range index is also answered kDeleteAllowed. The logged-in test runs first, so
    // deleting oneself as the last administrator reports kDeleteLoggedInUser. Names are compared
    // byte for byte.
    if (users_.size() == 1 || index >= users_.size())
        return kDeleteAllowed;
    if (users_[index].name == loggedInName)
        return kDeleteLoggedInUser;
    if (IsLastAdministrator(index))
        return kDeleteLastAdministrator;
    return kDeleteAllowed;
}

CUserInfo LoggerUserTable::UserFromRecord(const UserRecord& record)
{
    // Both rights words are copied unchanged; only the texts are converted.
    return {{record.rightsLow, record.rightsHigh}, Cp1252ToUtf8(record.password), Cp1252ToUtf8(record.name)};
}

bool LoggerUserTable::RecordHolds(const UserRecord& record, const CUserInfo& user)
{
    return UserFromRecord(record) == user;
}

PassManArguments LoggerUserTable::ReadArguments(std::size_t index)
{
    return {kOperationRead, IndexByte(index), {}, {}, {}};
}

PassManArguments LoggerUserTable::AddArguments(const CUserInfo& user) const
{
    // The new user's index is the current count: with 3 users the sub-code is 3, one past the
    // last.
    return {kOperationAdd, IndexByte(users_.size()), user.name, user.password, user.rights};
}

PassManArguments LoggerUserTable::ChangeArguments(std::size_t index, const CUserInfo& user)
{
    return {kOperationChange, IndexByte(index), user.name, user.password, user.rights};
}

PassManArguments LoggerUserTable::DeleteArguments(std::size_t index) const
{
    // A named delete always sends sub-code 0. With one user, or a bad index, the delete-only
    // operation goes out without a name.
    if (users_.size() > 1 && index < users_.size())
        return {kOperationDelete, 0, users_[index].name, {}, {}};
    return {kOperationDeleteOnly, 0, {}, {}, {}};
}

PassManArguments LoggerUserTable::SwitchArguments(bool on)
{
    return {kOperationSwitch, static_cast<std::uint8_t>(on ? 1 : 0), {}, {}, {}};
}

}  // namespace corvane
