#pragma once

#include "halvix/protocol/Frame.h"
#include "loggersim/CertificateStore.h"
#include "loggersim/LoggerRequests.h"

#include <cstdint>

namespace corvane {

// Error codes of the certificate requests.
constexpr std::uint16_t kSimErrorCertificateSequence = 0x4140;  // a block out of sequence, or no transfer under way
constexpr std::uint16_t kSimErrorCertificateTooLarge = 0x4141;  // an install past kMaxCertificateBytes
constexpr std::uint16_t kSimErrorCertificateListFull = 0x4142;  // a 21st name
constexpr std::uint16_t kSimErrorNoCertificate = 0x4143;        // no certificate of that name
constexpr std::uint16_t kSimErrorSystemCertificate = 0x4144;    // the logger's own certificates stay

bool IsCertificateRequest(std::uint16_t requestType);

// CxSslList, CxSslWrite and CxSslRead over store (layout in
// halvix/protocol/CertificateLayout.h). storeChanged tells that a
// certificate was stored or deleted, so the store must be saved.
RequestOutcome AnswerCertificateRequest(CertificateStore& store, const Frame& request, bool& storeChanged);

}  // namespace corvane
