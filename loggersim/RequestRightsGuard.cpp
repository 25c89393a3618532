/*
 * Decides whether a link may carry out a request. The local rows for the three web store writes
 * are looked up first, and every other request uses the shared rights table. When passwords are on
 * and the request is not a link session request, the logged-in user's 64-bit rights must satisfy
 * that row. A payload-dependent guard from GuardedWriteRights may then demand further bits.
 */
#include "loggersim/RequestRightsGuard.h"

#include "halvix/protocol/GuardedWrites.h"
#include "halvix/protocol/RequestTypes.h"

#include <algorithm>
#include <array>

namespace corvane {

namespace {

// The rows the program's table lacks: the web store writes replace the
// pages the logger serves, as sending the program net replaces its net.
constexpr std::array<RequestRights, 3> kWebStoreWriteRights = {
    request_rights::AnyOf(kRequestVfsInit, {24}),
    request_rights::AnyOf(kRequestVfsData, {24}),
    request_rights::AnyOf(kRequestVfsVerify, {24}),
};

constexpr std::array<std::uint16_t, 7> kLinkSessionRequests = {
    kRequestPing, kRequestOobS, kRequestMsgTimeout, kRequestPwStatus, kRequestUserAuth, kRequestPassWd, kRequestDisco};

}  // namespace

const RequestRights& LoggerRequestRights(std::uint16_t requestType)
{
    const auto own = std::find_if(kWebStoreWriteRights.begin(), kWebStoreWriteRights.end(),
        [requestType](const RequestRights& row) { return row.code == requestType; });
    // Because the local rows are searched first, they win over any table row with the same code.
    return own != kWebStoreWriteRights.end() ? *own : LookupRequestRights(requestType);
}

bool IsLinkSessionRequest(std::uint16_t requestType)
{
    return std::find(kLinkSessionRequests.begin(), kLinkSessionRequests.end(), requestType)
        != kLinkSessionRequests.end();
}

bool LinkMayRequest(const LoggerState& state, std::uint16_t requestType, std::span<const std::uint8_t> payload,
    std::optional<std::uint64_t> userRights)
{
    // Passwords off, full access or a link session request all pass before any rights are looked
    // at.
    if (state.passwordsOn == 0 || state.fullAccess != 0 || IsLinkSessionRequest(requestType))
        return true;
    // With nobody logged in the rights are 0. They are split into the low and high 32 bits of the
    // mask.
    const std::uint64_t rights = userRights.value_or(0);
    const RightsMask user{static_cast<std::uint32_t>(rights), static_cast<std::uint32_t>(rights >> 32)};
    if (!RightsAllow(LoggerRequestRights(requestType).required, user))
        return false;
    const std::optional<RightsMask> guarded = GuardedWriteRights(requestType, payload);
    // A request with no guarded write passes on the table check alone.
    return !guarded || RightsAllow(*guarded, user);
}

}  // namespace corvane
