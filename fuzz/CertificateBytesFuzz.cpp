// Feeds arbitrary bytes to the readers of certificate bytes from outside:
// a TLS certificate update file (".tcu") and the logger's certificate list
// reply; and plays them as a logger's answers to a certificate read. A file
// that is taken must hold sound records and encode back to the same bytes
// (names that filled their field come back with a NUL); a list taken must
// hold at most 20 non-empty names; a read never holds more than the
// largest certificate.
#include "halvix/protocol/CertificateLayout.h"
#include "halvix/protocol/RequestTypes.h"
#include "logger/CertificateTransfer.h"
#include "logger/CertificateUpdateFile.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> input = size == 0 ? std::span<const std::uint8_t>{} : std::span(data, size);
    using namespace corvane;

    const ParsedCertificateUpdate update = ParseCertificateUpdateFile(input);
    if (static_cast<bool>(update.error) && !update.records.empty())
        __builtin_trap();
    if (!update.error) {
        std::size_t total = 0;
        for (const CertificateUpdateRecord& record : update.records) {
            if (record.name.empty() || record.name.size() >= kCertificateUpdateNameSize
                || record.bytes.size() > kMaxCertificateBytes)
                __builtin_trap();
            total += kCertificateUpdateHeaderSize + record.bytes.size();
        }
        if (total != input.size())
            __builtin_trap();
        const ParsedCertificateUpdate again = ParseCertificateUpdateFile(EncodeCertificateUpdateFile(update.records));
        if (again.error || again.records != update.records)
            __builtin_trap();
    }

    const ParsedCertificateList list = ParseCertificateList(input);
    if (list.names.size() > kMaxCertificates || (list.error && !list.names.empty()))
        __builtin_trap();
    for (const std::string& name : list.names)
        if (name.empty())
            __builtin_trap();

    // The input as answers to a read: a length byte, then that many bytes.
    CertificateTransfer read;
    read.BeginRead("name");
    std::span<const std::uint8_t> rest = input;
    while (!rest.empty() && read.Busy()) {
        const std::size_t count = std::min<std::size_t>(rest[0] * 8u, rest.size() - 1);
        (void)read.OnReply(kRequestSslRead, rest.subspan(1, count));
        rest = rest.subspan(1 + count);
    }
    if (read.Bytes().size() > kMaxCertificateBytes)
        __builtin_trap();
    return 0;
}
