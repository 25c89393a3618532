#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace corvane {

// One request of a certificate transfer: CxSslWrite or CxSslRead (its
// request type) with a code byte and data.
struct CertificateRequest {
    std::uint16_t type = 0;
    std::uint8_t code = 0;
    std::vector<std::uint8_t> data;

    bool operator==(const CertificateRequest&) const = default;
};

// The exchange of one certificate operation with the logger, one request
// per reply (layout in halvix/protocol/CertificateLayout.h):
// - install: the start (0x80 and the name), then blocks 0, 1, 2 ... of at
//   most 1024 bytes; the first block shorter than 1024 bytes is the last,
//   so a certificate whose size is a multiple of 1024 ends with an empty
//   block; the answer to the last block completes it.
// - delete: 0x81 and the name; the answer 0x81 completes it.
// - read: the start (0x82 and the name), then blocks 0, 1, 2 ... until a
//   block of fewer than 1024 bytes; more than kMaxCertificateBytes in all
//   fails it.
// Each answer must start with the code of the request it answers, else the
// operation fails. Nothing here sends: the caller sends the requests the
// steps give and reports what the logger answered.
class CertificateTransfer {
public:
    enum class Operation { None, Install, Delete, Read };
    enum class Result {
        Ignored,    // not an answer this operation waits for
        Send,       // send the request given
        Installed,  // the last block was answered
        Deleted,
        ReadBack,  // the certificate is in Bytes()
        Failed,    // the logger answered out of step, or sent too much
    };
    struct Step {
        Result result = Result::Ignored;
        std::optional<CertificateRequest> request;
    };

    CertificateRequest BeginInstall(std::string name, std::vector<std::uint8_t> bytes);
    CertificateRequest BeginDelete(std::string name);
    CertificateRequest BeginRead(std::string name);

    // The data of an answer (error flag clear) of request type type.
    Step OnReply(std::uint16_t type, std::span<const std::uint8_t> data);
    // Ends the operation without success (a request refused or timed out,
    // an error reply); later answers are ignored.
    void Abandon();

    Operation Current() const { return operation_; }
    bool Busy() const { return operation_ != Operation::None; }
    const std::string& Name() const { return name_; }
    // The bytes of a finished read.
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    Step Finish(Result result);
    Step InstallStep(std::span<const std::uint8_t> data);
    Step ReadStep(std::span<const std::uint8_t> data);

    Operation operation_ = Operation::None;
    std::string name_;
    std::vector<std::uint8_t> bytes_;
    std::size_t cursor_ = 0;      // install: the next byte to send
    std::uint8_t expected_ = 0;   // the code the next answer must start with
    std::uint8_t nextBlock_ = 0;  // the number of the next block to send or ask for
    bool moreToSend_ = false;     // install: a block is still to go
};

}  // namespace corvane
