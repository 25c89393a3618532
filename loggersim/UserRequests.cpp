/*
 * Answers two user-table requests of the simulated logger. The first is the password-management
 * request, whose operation field picks read, add, change, delete, delete-the-only-user, or
 * switching passwords on or off. The second lets a user change their own password. Both work on
 * the users list and the access flags of the shared LoggerState, and reply through AnswerRequest
 * or RefuseRequest. Every accepted change sets stateChanged on the outcome. A user's 64-bit rights
 * travel in the record as two 32-bit halves, which are joined and split here.
 */
#include "loggersim/UserRequests.h"

#include "halvix/protocol/RequestTypes.h"
#include "halvix/protocol/UserAuthLayout.h"
#include "halvix/protocol/UserRecords.h"

#include <algorithm>
#include <string>

namespace corvane {

namespace {

// Bit 31 of the rights: the switch-on operation requires at least one user to hold it.
constexpr std::uint64_t kPasswordManagementRight = std::uint64_t{1} << 31;

// Example: rightsHigh 1 and rightsLow 0x80000000 join to 0x180000000.
std::uint64_t RightsOf(const UserRecord& record) { return (std::uint64_t{record.rightsHigh} << 32) | record.rightsLow; }

// Acknowledges with the operation code and a zero byte, and marks the outcome as changing state
// when changed is set.
RequestOutcome Done(const Frame& request, std::uint8_t operation, bool changed)
{
    RequestOutcome outcome = AnswerRequest(request, {operation, 0});
    outcome.stateChanged = changed;
    return outcome;
}

// A name must be non-empty and both texts must be within the logger's limits. Only add and change
// apply this check; read and delete by name do not.
bool FitsLogger(const UserRecord& record)
{
    return !record.name.empty() && record.name.size() <= kMaxLoggerUserName
        && record.password.size() <= kMaxLoggerPassword;
}

}  // namespace

RequestOutcome AnswerUserTable(LoggerState& state, const Frame& request)
{
    const ParsedUserRecord parsed = ParseUserRecord(request.payload);
    // The payload must be exactly one user record long, even when ParseUserRecord accepts it.
    if (!parsed.record || request.payload.size() != kUserRecordSize)
        return RefuseRequest(request, kSimErrorBadRequestData, "User table request carries bad data");
    const UserRecord& record = *parsed.record;
    // subCode is the table index for read, add and change, and the on/off selector for the switch
    // operation.
    const std::size_t index = record.subCode;
    switch (record.operation) {
    case kPassManRead: {
        if (index >= state.users.size())
            return RefuseRequest(request, kSimErrorNoSuchUser, "No user at that index");
        const auto& [name, user] = state.users.AtIndex(index);
        // Splits the 64-bit rights back into the record's low and high halves.
        UserRecord answer{kPassManRead, record.subCode, name, user.password, static_cast<std::uint32_t>(user.rights),
            static_cast<std::uint32_t>(user.rights >> 32)};
        return AnswerRequest(request, EncodeUserRecord(answer));
    }
    case kPassManAdd:
        if (!FitsLogger(record))
            return RefuseRequest(request, kSimErrorBadRequestData, "User name or password does not fit");
        if (state.users.count(record.name) != 0)
            return RefuseRequest(request, kCodeUserExists, "A user of that name exists");
        if (state.users.size() >= kMaxLoggerUsers)
            return RefuseRequest(request, kSimErrorUserTableFull, "The user table is full");
        // Insert takes the requested index. Name uniqueness and the table limit have already been
        // checked above.
        state.users.Insert(index, record.name, LoggerUser{record.password, RightsOf(record), true});
        // The logger now has a user table: managing it takes a login.
        state.fullAccess = 0;
        return Done(request, record.operation, true);
    case kPassManChange: {
        if (!FitsLogger(record))
            return RefuseRequest(request, kSimErrorBadRequestData, "User name or password does not fit");
        if (index >= state.users.size())
            return RefuseRequest(request, kSimErrorNoSuchUser, "No user at that index");
        auto& [name, user] = state.users.AtIndex(index);
        // Keeping the user's own name is allowed; taking another user's name is refused.
        if (record.name != name && state.users.count(record.name) != 0)
            return RefuseRequest(request, kCodeUserExists, "A user of that name exists");
        name = record.name;
        user.password = record.password;
        user.rights = RightsOf(record);
        return Done(request, record.operation, true);
    }
    case kPassManDelete: {
        const auto found = state.users.find(record.name);
        if (found == state.users.end())
            return RefuseRequest(request, kSimErrorNoSuchUser, "No user of that name");
        // Deleting by name never empties the table; the last user can go only through
        // kPassManDeleteOnly.
        if (state.users.size() < 2)
            return RefuseRequest(request, kSimErrorLastUser, "The only user is deleted with operation 4");
        state.users.Erase(found);
        return Done(request, record.operation, true);
    }
    case kPassManDeleteOnly:
        if (state.users.size() != 1)
            return RefuseRequest(request, kSimErrorLastUser, "Operation 4 deletes the only user");
        // With no users left, the logger returns to passwords off and full access.
        state.users.clear();
        state.passwordsOn = 0;
        state.fullAccess = 1;
        return Done(request, record.operation, true);
    case kPassManSwitch:
        // Example: subCode 1 turns passwords on only if some user holds bit 31. Any other subCode
        // turns them off, and full access follows only when the table is empty.
        if (record.subCode == 1) {
            const bool administrator = std::any_of(state.users.begin(), state.users.end(),
                [](const LoggerUserList::Entry& e) { return (e.second.rights & kPasswordManagementRight) != 0; });
            if (!administrator)
                return RefuseRequest(request, kSimErrorNoAdministrator, "No user may manage passwords");
            state.passwordsOn = 1;
            state.fullAccess = 0;
        } else {
            state.passwordsOn = 0;
            state.fullAccess = state.users.empty() ? 1 : 0;
        }
        // Either way, a login in progress is dropped.
        state.pendingLogin.reset();
        return Done(request, record.operation, true);
    default: return RefuseRequest(request, kSimErrorBadRequestData, "Unknown user table operation");
    }
}

RequestOutcome AnswerPasswordChange(LoggerState& state, const Frame& request)
{
    const ParsedPasswordChange parsed = ParsePasswordChange(request.payload);
    if (!parsed.change)
        return RefuseRequest(request, kSimErrorBadRequestData, "Password change carries bad data");
    const PasswordChange& change = *parsed.change;
    const auto user = state.users.find(change.userName);
    // An unknown user and a wrong current password get the same refusal.
    if (user == state.users.end() || user->second.password != change.currentPassword)
        return RefuseRequest(request, kCodeLoginRefused, "Current password refused");
    user->second.password = change.newPassword;
    // Unlike Done, this acknowledgement carries no operation code.
    RequestOutcome outcome = AnswerRequest(request, {0, 0});
    outcome.stateChanged = true;
    return outcome;
}

}  // namespace corvane
