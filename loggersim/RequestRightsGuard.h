#pragma once

#include "halvix/protocol/RequestRightsTable.h"
#include "loggersim/LoggerState.h"

#include <cstdint>
#include <optional>
#include <span>

namespace corvane {

// Error code of a request that the user logged in on the link (or nobody)
// has no right to.
constexpr std::uint16_t kSimErrorNoRights = 0x4115;

// The rights a request needs on the logger: its row of kRequestRightsTable,
// and for the web store writes (CxVfsInit, CxVfsData, CxVfsVerify) bit 24,
// the right that sends the program net.
const RequestRights& LoggerRequestRights(std::uint16_t requestType);

// The requests that open, close or log in a connection, answered to
// anybody: the ping, CxOobS, CxMsgTimeout and CxPwStatus the connect sends
// before its login, both stages of the login (type 4 also carries
// CxPassWd, which proves itself with the current password) and CxDisco.
bool IsLinkSessionRequest(std::uint16_t requestType);

// Whether the logger carries out the request, with its frame data payload,
// on a link whose logged-in user holds userRights (nothing: nobody is
// logged in). With passwords off or full access every request is; with
// passwords on a request needs the rights of LoggerRequestRights unless it
// is a link session request, and a write that GuardedWriteRights names
// (a module's name, serial number or firmware, a diagnostic level change
// or clear, a certificate install or delete) needs those bits too.
bool LinkMayRequest(const LoggerState& state, std::uint16_t requestType, std::span<const std::uint8_t> payload,
    std::optional<std::uint64_t> userRights);

}  // namespace corvane
