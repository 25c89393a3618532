/*
 * Keeps the simulated logger's TLS certificates as named byte strings, writes them to a text file
 * of hexadecimal lines and reads them back. Fresh seeds a store with four certificates generated
 * from their names, and Put, Find and Remove edit the certificate list, which keeps install order.
 * LoadCertificateStore reads the state folder's file through ParseCertificateStore. When the file
 * cannot be read or parsed, it renames the file aside and keeps the fresh store, with a notice.
 * SaveCertificateStore formats the whole list and replaces the file atomically; only the
 * certificate list reaches the file, not the pending install or read.
 */
#include "loggersim/CertificateStore.h"

#include "base/AtomicFile.h"
#include "halvix/protocol/CertificateLayout.h"

#include <algorithm>
#include <cstdint>
#include <system_error>

namespace corvane {

namespace {

// Far more than kMaxCertificates lines of hexadecimal certificates need.
constexpr std::size_t kMaxCertificateFileBytes = 1 << 20;

// A certificate of the logger's own, made up from its name: the same name
// gives the same text.
std::vector<std::uint8_t> MadeUpCertificate(std::string_view name, std::string_view kind, std::size_t lines)
{
    // The alphabet has 64 characters, so the six bits taken from the seed below always index
    // inside it.
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Each byte of name is folded into the seed (xor, then multiply), so one name always starts
    // the character sequence from the same seed.
    std::uint32_t seed = 2166136261u;
    for (const char c : name)
        seed = (seed ^ static_cast<std::uint8_t>(c)) * 16777619u;
    std::string text = "-----BEGIN " + std::string(kind) + "-----\n";
    for (std::size_t line = 0; line < lines; ++line) {
        for (int i = 0; i < 64; ++i) {
            // Each character steps the seed with a linear congruential rule and uses its top bits.
            // A certificate of 20 lines thus holds 1280 generated characters between its BEGIN and
            // END lines.
            seed = seed * 1664525u + 1013904223u;
            text += kAlphabet[(seed >> 24) & 63u];
        }
        text += '\n';
    }
    text += "-----END " + std::string(kind) + "-----\n";
    return {text.begin(), text.end()};
}

// Either case is accepted; -1 marks any other character, which CertificateFromHex treats as a
// refusal.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::vector<std::uint8_t>> CertificateFromHex(std::string_view text)
{
    // An odd digit count can't form whole bytes. Empty text gives an empty vector, not a refusal,
    // and "0aFf" gives the bytes 0x0A and 0xFF.
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = HexValue(text[i]);
        const int low = HexValue(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}

// Always writes lowercase, two digits per byte, high nibble first; the name "ab" becomes "6162".
void AppendHex(std::string& text, std::string_view bytes)
{
    constexpr std::string_view kDigits = "0123456789abcdef";
    for (const char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15u];
    }
}

// A free name beside the damaged file: "<name>.damaged", then ".damaged-2" ...
std::filesystem::path CertificateAsideName(const std::filesystem::path& file)
{
    std::filesystem::path aside = file;
    aside += ".damaged";
    // Tries ".damaged", then ".damaged-2" and onward up to ".damaged-999". The search stops there
    // and returns the last name tried.
    for (int n = 2; std::filesystem::exists(aside) && n < 1000; ++n) {
        aside = file;
        aside += ".damaged-" + std::to_string(n);
    }
    return aside;
}

}  // namespace

CertificateStore CertificateStore::Fresh()
{
    CertificateStore store;
    // The line counts differ per certificate, and the key is written with its own header kind.
    store.certificates = {
        {"amazon", MadeUpCertificate("amazon", "CERTIFICATE", 20)},
        {"quvCert", MadeUpCertificate("quvCert", "CERTIFICATE", 19)},
        {"quvKey", MadeUpCertificate("quvKey", "RSA PRIVATE KEY", 25)},
        {"awsRoot", MadeUpCertificate("awsRoot", "CERTIFICATE", 18)},
    };
    return store;
}

std::vector<std::string> CertificateStore::Names() const
{
    std::vector<std::string> names;
    names.reserve(certificates.size());
    for (const StoredCertificate& certificate : certificates)
        names.push_back(certificate.name);
    return names;
}

const StoredCertificate* CertificateStore::Find(std::string_view name) const
{
    const auto found = std::find_if(certificates.begin(), certificates.end(),
        [&](const StoredCertificate& certificate) { return certificate.name == name; });
    // The pointer points into certificates, so it holds only until the next Put or Remove changes
    // the vector.
    return found == certificates.end() ? nullptr : &*found;
}

bool CertificateStore::Put(std::string_view name, std::vector<std::uint8_t> bytes)
{
    const auto found = std::find_if(certificates.begin(), certificates.end(),
        [&](const StoredCertificate& certificate) { return certificate.name == name; });
    // An existing name keeps its place and is replaced even when the store is full.
    if (found != certificates.end()) {
        found->bytes = std::move(bytes);
        return true;
    }
    if (certificates.size() >= kMaxCertificates)
        return false;
    certificates.push_back({std::string(name), std::move(bytes)});
    return true;
}

CertificateStore::Removal CertificateStore::Remove(std::string_view name)
{
    // IsSystemCertificate is checked before the lookup, so such a name is answered System even
    // when it is absent.
    if (IsSystemCertificate(name))
        return Removal::System;
    const auto found = std::find_if(certificates.begin(), certificates.end(),
        [&](const StoredCertificate& certificate) { return certificate.name == name; });
    if (found == certificates.end())
        return Removal::NotFound;
    certificates.erase(found);
    return Removal::Removed;
}

std::string FormatCertificateStore(const CertificateStore& store)
{
    // Only the certificate list is written; a pending install or read does not appear in the file.
    std::string text = "# The logger's TLS certificates: certificate NAME DATA, both in hexadecimal.\n";
    for (const StoredCertificate& certificate : store.certificates) {
        text += "certificate ";
        AppendHex(text, certificate.name);
        text += ' ';
        AppendHex(
            text, std::string_view(reinterpret_cast<const char*>(certificate.bytes.data()), certificate.bytes.size()));
        text += '\n';
    }
    return text;
}

ParsedCertificateStore ParseCertificateStore(std::string_view text)
{
    ParsedCertificateStore parsed;
    CertificateStore store;
    std::size_t lineNumber = 0;
    // lineNumber counts every line, blank and comment lines included, so an error names the line
    // as a text editor numbers it.
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline is still read. A final newline leaves text empty, which
        // ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Strips a CR line end, so a file saved with CRLF parses the same as one saved with LF.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        const auto refuse = [&](std::string_view why) {
            parsed.error = "line " + std::to_string(lineNumber) + ": " + std::string(why);
            return parsed;
        };
        constexpr std::string_view kLead = "certificate ";
        if (!line.starts_with(kLead))
            return refuse("not a certificate line");
        line.remove_prefix(kLead.size());
        const std::size_t space = line.find(' ');
        if (space == std::string_view::npos)
            return refuse("no certificate data");
        const auto name = CertificateFromHex(line.substr(0, space));
        const auto bytes = CertificateFromHex(line.substr(space + 1));
        if (!name || !bytes)
            return refuse("not hexadecimal");
        // The name goes to ReadCertificateName with a 0 appended. The size comparison accepts it
        // only when the returned name covers every decoded byte.
        std::vector<std::uint8_t> nameData = *name;
        nameData.push_back(0);
        const auto checked = ReadCertificateName(nameData);
        if (!checked || checked->size() != name->size())
            return refuse("bad certificate name");
        if (bytes->size() > kMaxCertificateBytes)
            return refuse("certificate too large");
        // Checked here because Put would otherwise replace the earlier certificate of a repeated
        // name.
        if (store.Find(*checked) != nullptr)
            return refuse("certificate name listed twice");
        // Put fails only for a new name once kMaxCertificates certificates are held.
        if (!store.Put(*checked, *bytes))
            return refuse("too many certificates");
    }
    // An empty or comment-only text yields an empty store, not the fresh one.
    parsed.store = std::move(store);
    return parsed;
}

LoadedCertificateStore LoadCertificateStore(const std::filesystem::path& folder)
{
    // Starting from the fresh store means every failure path below returns it unchanged.
    LoadedCertificateStore loaded{CertificateStore::Fresh(), {}};
    const std::filesystem::path file = folder / kCertificateFileName;
    FileContents contents = ReadWholeFile(file, kMaxCertificateFileBytes);
    // A missing file gives the fresh store with no notice and no rename.
    if (contents.error.kind == FileErrorKind::NotFound)
        return loaded;
    std::string why;
    if (contents.error) {
        why = contents.error.message;
    } else {
        const std::string_view text(reinterpret_cast<const char*>(contents.bytes.data()), contents.bytes.size());
        ParsedCertificateStore parsed = ParseCertificateStore(text);
        if (parsed.store) {
            loaded.store = std::move(*parsed.store);
            return loaded;
        }
        why = parsed.error;
    }
    const std::filesystem::path aside = CertificateAsideName(file);
    std::error_code error;
    // The error_code overload reports a failed rename in the notice instead of throwing; the store
    // stays fresh either way.
    std::filesystem::rename(file, aside, error);
    loaded.notice = "The certificate file " + file.string() + " is damaged (" + why + "); "
        + (error ? "it could not be set aside (" + error.message() + ")" : "it was set aside as " + aside.string())
        + " and the logger starts with its own certificates only.";
    return loaded;
}

FileError SaveCertificateStore(const std::filesystem::path& folder, const CertificateStore& store)
{
    // The whole list is formatted anew on each save.
    return WriteFileAtomically(folder / kCertificateFileName, FormatCertificateStore(store));
}

}  // namespace corvane
