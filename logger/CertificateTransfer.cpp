/*
 * Drives a certificate install, delete or read one reply at a time. Each Begin call resets the
 * state for its operation, sets the code the first answer must carry and returns the start
 * request. OnReply checks an answer against the running operation and the expected code, then
 * hands it to that operation's step. The step either returns the next request or ends the
 * operation through Finish. Finish and Abandon clear the operation, so answers that arrive
 * afterwards are ignored.
 */
#include "logger/CertificateTransfer.h"

#include "halvix/protocol/CertificateLayout.h"
#include "halvix/protocol/RequestTypes.h"

#include <algorithm>
#include <utility>

namespace corvane {

CertificateRequest CertificateTransfer::BeginInstall(std::string name, std::vector<std::uint8_t> bytes)
{
    operation_ = Operation::Install;
    bytes_ = std::move(bytes);
    cursor_ = 0;
    nextBlock_ = 0;
    moreToSend_ = true;
    expected_ = kCertificateInstallCode;
    name_ = std::move(name);
    return {kRequestSslWrite, kCertificateInstallCode, CertificateNameData(name_)};
}

CertificateRequest CertificateTransfer::BeginDelete(std::string name)
{
    operation_ = Operation::Delete;
    bytes_.clear();
    expected_ = kCertificateDeleteCode;
    name_ = std::move(name);
    return {kRequestSslWrite, kCertificateDeleteCode, CertificateNameData(name_)};
}

CertificateRequest CertificateTransfer::BeginRead(std::string name)
{
    operation_ = Operation::Read;
    bytes_.clear();
    nextBlock_ = 0;
    expected_ = kCertificateReadCode;
    name_ = std::move(name);
    return {kRequestSslRead, kCertificateReadCode, CertificateNameData(name_)};
}

void CertificateTransfer::Abandon() { operation_ = Operation::None; }

CertificateTransfer::Step CertificateTransfer::Finish(Result result)
{
    operation_ = Operation::None;
    return {result, std::nullopt};
}

CertificateTransfer::Step CertificateTransfer::OnReply(std::uint16_t type, std::span<const std::uint8_t> data)
{
    const bool writeAnswer
        = type == kRequestSslWrite && (operation_ == Operation::Install || operation_ == Operation::Delete);
    const bool readAnswer = type == kRequestSslRead && operation_ == Operation::Read;
    // A wrong request type, no operation under way or empty data gives the default Ignored step
    // and leaves the state unchanged.
    if ((!writeAnswer && !readAnswer) || data.empty())
        return {};
    // The first byte must be the start code for the first answer and the block number after that;
    // a mismatch ends the operation as failed.
    if (data[0] != expected_)
        return Finish(Result::Failed);
    switch (operation_) {
    case Operation::Install: return InstallStep(data);
    case Operation::Delete: return Finish(Result::Deleted);
    case Operation::Read: return ReadStep(data);
    case Operation::None: break;
    }
    return {};
}

CertificateTransfer::Step CertificateTransfer::InstallStep(std::span<const std::uint8_t> /*data*/)
{
    // For 2048 bytes: the start's answer sends block 0 (1024 bytes), its answer sends block 1
    // (1024), that answer sends an empty block 2 with moreToSend_ false, and block 2's answer
    // completes. For 1500 bytes, block 1 holds 476 bytes and its answer completes.
    if (!moreToSend_)
        return Finish(Result::Installed);
    const std::size_t count = std::min(kCertificateBlockSize, bytes_.size() - cursor_);
    moreToSend_ = count == kCertificateBlockSize;
    const auto from = bytes_.begin() + static_cast<std::ptrdiff_t>(cursor_);
    CertificateRequest block{kRequestSslWrite, nextBlock_, {from, from + static_cast<std::ptrdiff_t>(count)}};
    expected_ = nextBlock_;
    ++nextBlock_;
    cursor_ += count;
    return {Result::Send, std::move(block)};
}

CertificateTransfer::Step CertificateTransfer::ReadStep(std::span<const std::uint8_t> data)
{
    // While expected_ is still the read code, only the start has been answered and no block has
    // come, so block 0 is asked for.
    if (expected_ != kCertificateReadCode) {
        // A block: the two header bytes, then the certificate's next bytes.
        if (data.size() < kCertificateReplyHeaderSize)
            return Finish(Result::Failed);
        const std::span<const std::uint8_t> block = data.subspan(kCertificateReplyHeaderSize);
        if (block.size() > kCertificateBlockSize || bytes_.size() + block.size() > kMaxCertificateBytes)
            return Finish(Result::Failed);
        bytes_.insert(bytes_.end(), block.begin(), block.end());
        // A full 1024-byte block asks for the next one; a shorter block, an empty one included,
        // ends the read.
        if (block.size() < kCertificateBlockSize)
            return Finish(Result::ReadBack);
    }
    CertificateRequest next{kRequestSslRead, nextBlock_, {}};
    expected_ = nextBlock_;
    ++nextBlock_;
    return {Result::Send, std::move(next)};
}

}  // namespace corvane
