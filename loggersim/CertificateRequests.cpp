/*
 * Answers the simulated logger's certificate requests against a CertificateStore. A list request
 * returns the encoded names. A write request starts an install, deletes a certificate, or appends
 * the next numbered block of the install under way. A read request opens a read by name or returns
 * the next numbered block. The store keeps each transfer between requests (install, read); a wrong
 * block number or a refusal of the transfer itself ends it.
 */
#include "loggersim/CertificateRequests.h"

#include "halvix/protocol/CertificateLayout.h"
#include "halvix/protocol/RequestTypes.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace corvane {

namespace {

RequestOutcome BadData(const Frame& request)
{
    return RefuseRequest(
        request, kSimErrorBadRequestData, "Request " + std::to_string(request.requestType) + " carries bad data");
}

RequestOutcome OutOfSequence(const Frame& request)
{
    return RefuseRequest(request, kSimErrorCertificateSequence, "Certificate block out of sequence");
}

RequestOutcome NoCertificate(const Frame& request, const std::string& name)
{
    return RefuseRequest(request, kSimErrorNoCertificate, "No certificate named " + name);
}

// Every answer starts with the code it answers and a zero byte.
std::vector<std::uint8_t> Answer(std::uint8_t code) { return {code, 0}; }

RequestOutcome Write(CertificateStore& store, const Frame& request, bool& storeChanged)
{
    // An empty payload has no code byte to dispatch on.
    if (request.payload.empty())
        return BadData(request);
    const std::uint8_t code = request.payload[0];
    const std::span<const std::uint8_t> data = std::span<const std::uint8_t>(request.payload).subspan(1);
    // A payload holds at most the code byte and one block of data.
    if (data.size() > kCertificateBlockSize)
        return BadData(request);
    if (code == kCertificateInstallCode) {
        const auto name = ReadCertificateName(data);
        if (!name)
            return BadData(request);
        // Only a name not yet in the store needs a free slot, so reinstalling an existing name
        // passes even when the list is full. A full list also drops any install under way.
        if (store.Find(*name) == nullptr && store.certificates.size() >= kMaxCertificates) {
            store.install.reset();
            return RefuseRequest(request, kSimErrorCertificateListFull, "Certificate list is full");
        }
        // A new install replaces any install under way and expects block 0 first.
        store.install = CertificateStore::PendingInstall{*name, 0, {}};
        return AnswerRequest(request, Answer(code));
    }
    if (code == kCertificateDeleteCode) {
        const auto name = ReadCertificateName(data);
        if (!name)
            return BadData(request);
        switch (store.Remove(*name)) {
        case CertificateStore::Removal::System:
            return RefuseRequest(request, kSimErrorSystemCertificate, "Certificate " + *name + " cannot be deleted");
        case CertificateStore::Removal::NotFound: return NoCertificate(request, *name);
        case CertificateStore::Removal::Removed: break;
        }
        storeChanged = true;
        return AnswerRequest(request, Answer(code));
    }
    // Block numbers run below the install code; any other code at or above it is bad data.
    if (code >= kCertificateInstallCode)
        return BadData(request);
    // A block of the install under way; a wrong number ends it.
    if (!store.install || code != store.install->nextBlock) {
        store.install.reset();
        return OutOfSequence(request);
    }
    CertificateStore::PendingInstall& install = *store.install;
    // The size limit is checked before appending, so a refused block leaves no bytes behind, and
    // the refusal ends the install.
    if (install.bytes.size() + data.size() > kMaxCertificateBytes) {
        store.install.reset();
        return RefuseRequest(request, kSimErrorCertificateTooLarge, "Certificate too large");
    }
    install.bytes.insert(install.bytes.end(), data.begin(), data.end());
    ++install.nextBlock;
    // A full block means more blocks follow. A shorter one, even an empty one, is the last, so a
    // certificate of exactly two full blocks is stored only on a third, empty block.
    if (data.size() == kCertificateBlockSize)
        return AnswerRequest(request, Answer(code));
    // When Put refuses to store the bytes, the refusal is reported as a full list, and the
    // collected bytes are dropped along with the install.
    const bool stored = store.Put(install.name, std::move(install.bytes));
    store.install.reset();
    if (!stored)
        return RefuseRequest(request, kSimErrorCertificateListFull, "Certificate list is full");
    storeChanged = true;
    return AnswerRequest(request, Answer(code));
}

RequestOutcome Read(CertificateStore& store, const Frame& request)
{
    if (request.payload.empty())
        return BadData(request);
    const std::uint8_t code = request.payload[0];
    const std::span<const std::uint8_t> data = std::span<const std::uint8_t>(request.payload).subspan(1);
    if (code == kCertificateReadCode) {
        const auto name = ReadCertificateName(data);
        if (!name)
            return BadData(request);
        if (store.Find(*name) == nullptr) {
            store.read.reset();
            return NoCertificate(request, *name);
        }
        store.read = CertificateStore::PendingRead{*name, 0};
        return AnswerRequest(request, Answer(code));
    }
    // A block request carries only its number in the code byte; any data after it is bad.
    if (code >= kCertificateInstallCode || !data.empty())
        return BadData(request);
    if (!store.read || code != store.read->nextBlock) {
        store.read.reset();
        return OutOfSequence(request);
    }
    // The certificate is looked up again for each block, since a delete between blocks can remove
    // it.
    const StoredCertificate* certificate = store.Find(store.read->name);
    if (certificate == nullptr) {
        const std::string name = store.read->name;
        store.read.reset();
        return NoCertificate(request, name);
    }
    // Block n starts at n times the block size. Its count is what is left of the certificate, at
    // most one block, and 0 once the offset reaches the end.
    const std::size_t offset = std::size_t{code} * kCertificateBlockSize;
    const std::size_t size = certificate->bytes.size();
    const std::size_t count = offset >= size ? 0 : std::min(kCertificateBlockSize, size - offset);
    std::vector<std::uint8_t> answer = Answer(code);
    // The start is clamped to the end of the bytes, so a count of 0 never forms an iterator past
    // them.
    const auto from = certificate->bytes.begin() + static_cast<std::ptrdiff_t>(offset < size ? offset : size);
    answer.insert(answer.end(), from, from + static_cast<std::ptrdiff_t>(count));
    // A short block, or an empty one when the size is a whole number of blocks, ends the read.
    if (count < kCertificateBlockSize)
        store.read.reset();
    else
        ++store.read->nextBlock;
    return AnswerRequest(request, std::move(answer));
}

}  // namespace

bool IsCertificateRequest(std::uint16_t requestType)
{
    return requestType == kRequestSslRead || requestType == kRequestSslWrite || requestType == kRequestSslList;
}

RequestOutcome AnswerCertificateRequest(CertificateStore& store, const Frame& request, bool& storeChanged)
{
    // Cleared first, so it is true only when a delete or a finished install changed the store.
    storeChanged = false;
    switch (request.requestType) {
    case kRequestSslList: {
        const std::vector<std::string> names = store.Names();
        return AnswerRequest(request, EncodeCertificateList(names));
    }
    case kRequestSslWrite: return Write(store, request, storeChanged);
    case kRequestSslRead: return Read(store, request);
    // Request types that IsCertificateRequest does not accept are answered as bad data.
    default: return BadData(request);
    }
}

}  // namespace corvane
