#pragma once

#include "base/FileError.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The simulated logger's TLS certificates, kept in the state folder.
constexpr std::string_view kCertificateFileName = "certificates.txt";

struct StoredCertificate {
    std::string name;  // Windows-1252 bytes, 1 to kMaxCertificateNameBytes
    std::vector<std::uint8_t> bytes;

    bool operator==(const StoredCertificate&) const = default;
};

// The certificates a logger holds, in the order they were first installed
// (at most kMaxCertificates), and the install and the read under way.
struct CertificateStore {
    std::vector<StoredCertificate> certificates;

    // An install receiving its blocks: the next block's number and the
    // bytes so far. Not kept between runs.
    struct PendingInstall {
        std::string name;
        std::uint8_t nextBlock = 0;
        std::vector<std::uint8_t> bytes;
    };
    std::optional<PendingInstall> install;
    // A read handing out its blocks: the next block's number. Not kept.
    struct PendingRead {
        std::string name;
        std::uint8_t nextBlock = 0;
    };
    std::optional<PendingRead> read;

    // A fresh logger's store: its four own certificates.
    static CertificateStore Fresh();

    std::vector<std::string> Names() const;
    const StoredCertificate* Find(std::string_view name) const;
    // Replaces the certificate of that name, or adds it at the end; false
    // (nothing changed) when a new name finds the store full.
    bool Put(std::string_view name, std::vector<std::uint8_t> bytes);
    enum class Removal { Removed, NotFound, System };
    Removal Remove(std::string_view name);
};

// The store's file: one line per certificate, "certificate NAME DATA" with
// name and data in hexadecimal; lines starting with '#' and blank lines are
// comments. Names must be valid and distinct, data at most
// kMaxCertificateBytes, and at most kMaxCertificates lines.
std::string FormatCertificateStore(const CertificateStore& store);
struct ParsedCertificateStore {
    std::optional<CertificateStore> store;
    std::string error;  // why the text was refused, naming its line
};
ParsedCertificateStore ParseCertificateStore(std::string_view text);

struct LoadedCertificateStore {
    CertificateStore store;
    // Empty, or what went wrong: a damaged file is renamed aside and the
    // logger starts with a fresh store.
    std::string notice;
};
// Reads the folder's certificate file; a missing file gives a fresh store.
LoadedCertificateStore LoadCertificateStore(const std::filesystem::path& folder);
// Writes the file atomically.
FileError SaveCertificateStore(const std::filesystem::path& folder, const CertificateStore& store);

}  // namespace corvane
