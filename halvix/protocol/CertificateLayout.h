#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The TLS certificates a logger keeps, as the program and the simulated
// logger both see them: the list (`CxSslList`, request 21), installing and
// deleting (`CxSslWrite`, request 20) and reading one back (`CxSslRead`,
// request 19). Each of the two transfer requests carries a code byte and
// then its data; names travel as Windows-1252 bytes with their NUL.
//
//   CxSslWrite 0x80 + name   starts an install; answered with byte 0 = 0x80
//   CxSslWrite N + block     the install's block N (0, 1, 2, ...) of at most
//                            1024 bytes; answered with byte 0 = N. A block
//                            shorter than 1024 bytes (also an empty one)
//                            is the last and stores the certificate.
//   CxSslWrite 0x81 + name   deletes; answered with byte 0 = 0x81
//   CxSslRead  0x82 + name   starts a read; answered with byte 0 = 0x82
//   CxSslRead  N             asks for block N; answered with byte 0 = N,
//                            byte 1 = 0, then up to 1024 bytes; a block
//                            shorter than 1024 bytes is the last.
//   CxSslList                answered with the names, each NUL-terminated,
//                            then an empty name.
// Every answer of request 20 and 19 holds two bytes before any data: the
// code it answers and 0. An install never reaches block 0x81, as a
// certificate holds at most 8192 bytes, so its answers never start with
// the delete's code.
constexpr std::uint8_t kCertificateInstallCode = 0x80;
constexpr std::uint8_t kCertificateDeleteCode = 0x81;
constexpr std::uint8_t kCertificateReadCode = 0x82;
constexpr std::size_t kCertificateBlockSize = 1024;
constexpr std::size_t kCertificateReplyHeaderSize = 2;
constexpr std::size_t kMaxCertificateBytes = 8192;
constexpr std::size_t kMaxCertificates = 20;
// The longest name a logger takes (a server name of the configuration).
constexpr std::size_t kMaxCertificateNameBytes = 64;

// The logger's own certificates, which cannot be deleted.
inline constexpr std::array<std::string_view, 4> kSystemCertificateNames{"amazon", "quvCert", "quvKey", "awsRoot"};
bool IsSystemCertificate(std::string_view name);

// The data of a start or delete request: the name and its NUL.
std::vector<std::uint8_t> CertificateNameData(std::string_view name);
// The name of such data: the bytes before the first NUL; nothing when the
// data holds no NUL, the name is empty or longer than
// kMaxCertificateNameBytes.
std::optional<std::string> ReadCertificateName(std::span<const std::uint8_t> data);

// Why a list reply was refused: the kind, where the name concerned starts,
// and which name it is.
struct CertificateListError {
    enum class Kind { None, Unterminated, TooMany };
    Kind kind = Kind::None;
    std::size_t offset = 0;
    std::string field;

    explicit operator bool() const { return kind != Kind::None; }
};

struct ParsedCertificateList {
    std::vector<std::string> names;  // Windows-1252 bytes, in the logger's order
    CertificateListError error;      // set when the list was refused (names then empty)
};

// Reads a list reply: names up to the empty one (bytes after it are not
// read). A name without its NUL, or a list without its empty name, is
// Unterminated; a 21st name is TooMany.
ParsedCertificateList ParseCertificateList(std::span<const std::uint8_t> data);
// The reply's data for names (each without a NUL).
std::vector<std::uint8_t> EncodeCertificateList(std::span<const std::string> names);

}  // namespace corvane
