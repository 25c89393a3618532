#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace corvane {

// A TLS certificate update file (".tcu"): records one after the other to
// the end of the file, each a 60-byte header and the certificate:
//   0   i32 n, the certificate's length (0 to 8192), little-endian
//   4   char[56] the certificate's name, NUL-terminated; a name that fills
//       the field without a NUL is cut at 55 characters
//   60  n bytes, the certificate
constexpr std::size_t kCertificateUpdateHeaderSize = 60;
constexpr std::size_t kCertificateUpdateNameSize = 56;
// The largest update file taken.
constexpr std::size_t kMaxCertificateUpdateFileBytes = 100000;

struct CertificateUpdateRecord {
    std::string name;  // Windows-1252 bytes
    std::vector<std::uint8_t> bytes;

    bool operator==(const CertificateUpdateRecord&) const = default;
};

// Why an update file was refused: the kind, where the field concerned
// starts and its name ("record 2 length", ...).
struct CertificateUpdateError {
    enum class Kind {
        None,
        ShortHeader,  // fewer than 60 bytes left for a record's header
        BadLength,    // a length below 0 or above kMaxCertificateBytes
        ShortData,    // fewer bytes left than the length says
        EmptyName,    // a record without a name
    };
    Kind kind = Kind::None;
    std::size_t offset = 0;
    std::string field;

    explicit operator bool() const { return kind != Kind::None; }
};

struct ParsedCertificateUpdate {
    std::vector<CertificateUpdateRecord> records;  // empty when refused
    CertificateUpdateError error;
};

// Reads the whole file; the first bad record refuses it all. An empty file
// holds no record.
ParsedCertificateUpdate ParseCertificateUpdateFile(std::span<const std::uint8_t> bytes);

// The bytes of a file holding records (names cut to 55 bytes).
std::vector<std::uint8_t> EncodeCertificateUpdateFile(std::span<const CertificateUpdateRecord> records);

}  // namespace corvane
