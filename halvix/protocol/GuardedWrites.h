#pragma once

#include "halvix/protocol/DiagnosticLogLayout.h"
#include "halvix/protocol/ModuleReplies.h"
#include "halvix/protocol/RequestTypes.h"
#include "halvix/protocol/RightsMask.h"

#include <cstdint>
#include <optional>
#include <span>

namespace corvane {

// Logger writes whose request the rights table lets any user make (the
// module bus and diagnostic controls need "any right", the certificate
// writes nothing), and which change the logger for good: a module's name,
// serial number or firmware, the diagnostic levels and log, the stored
// certificates. The program tests these bits before it sends such a write
// and a logger with passwords on before it carries one out; the reads the
// same requests carry stay as the table has them.

// "Write Configuration Info".
inline constexpr std::uint32_t kWriteConfigurationRight = std::uint32_t{1} << 27;
// "Flash Programming and Debug".
inline constexpr std::uint32_t kFlashProgrammingRight = std::uint32_t{1} << 29;

// A module's name or serial number (CxTlTran commands 7 and 6).
inline constexpr RightsMask kModuleWriteRights{kWriteConfigurationRight, 0};
// Every step of a module reflash (CxTlFlash).
inline constexpr RightsMask kModuleReflashRights{kFlashProgrammingRight, 0};
// A level change, a trace request or a clear of the diagnostic log
// (CxQuvDbFCtl operations 0 and 2): either right.
inline constexpr RightsMask kDiagnosticControlRights{kWriteConfigurationRight | kFlashProgrammingRight, 0};
// Every certificate write: the start and blocks of an install, a delete (CxSslWrite).
inline constexpr RightsMask kCertificateWriteRights{kWriteConfigurationRight, 0};

// The rights a request needs for what its payload asks, beyond its row in
// the rights table; nothing when the row alone applies. The payload is the
// request's frame data as the library sends it: CxTlTran's address then
// command, CxQuvDbFCtl's level block then operation.
constexpr std::optional<RightsMask> GuardedWriteRights(std::uint16_t requestType, std::span<const std::uint8_t> payload)
{
    switch (requestType) {
    case kRequestTlTran:
        if (payload.size() > 1 && (payload[1] == kModuleCmdWriteName || payload[1] == kModuleCmdWriteSerial))
            return kModuleWriteRights;
        return std::nullopt;
    case kRequestTlFlash: return kModuleReflashRights;
    case kRequestQuvDbFCtl:
        if (payload.size() > kDiagnosticControlOperationOffset
            && (payload[kDiagnosticControlOperationOffset] == kDiagnosticOpStart
                || payload[kDiagnosticControlOperationOffset] == kDiagnosticOpClear))
            return kDiagnosticControlRights;
        return std::nullopt;
    case kRequestSslWrite: return kCertificateWriteRights;
    default: return std::nullopt;
    }
}

}  // namespace corvane
