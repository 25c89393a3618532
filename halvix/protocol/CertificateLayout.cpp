/*
 * Converts certificate names and name lists to and from the byte data of the transfer and list
 * requests. A single name is its bytes plus one NUL, and a list is NUL-terminated names closed by
 * an empty name. Reading refuses malformed data outright rather than returning part of it.
 */
#include "halvix/protocol/CertificateLayout.h"

#include <algorithm>

namespace corvane {

bool IsSystemCertificate(std::string_view name)
{
    return std::find(kSystemCertificateNames.begin(), kSystemCertificateNames.end(), name)
        != kSystemCertificateNames.end();
}

std::vector<std::uint8_t> CertificateNameData(std::string_view name)
{
    std::vector<std::uint8_t> data(name.begin(), name.end());
    data.push_back(0);
    return data;
}

std::optional<std::string> ReadCertificateName(std::span<const std::uint8_t> data)
{
    // Only the bytes before the first NUL count, so "ab\0cd" reads as "ab".
    const auto end = std::find(data.begin(), data.end(), std::uint8_t{0});
    if (end == data.end())
        return std::nullopt;
    const auto length = static_cast<std::size_t>(end - data.begin());
    if (length == 0 || length > kMaxCertificateNameBytes)
        return std::nullopt;
    return std::string(data.begin(), end);
}

ParsedCertificateList ParseCertificateList(std::span<const std::uint8_t> data)
{
    ParsedCertificateList parsed;
    std::size_t offset = 0;
    for (;;) {
        // Labels the entry being read from 1. Once kMaxCertificates names are held, the next entry
        // can only be the closing empty name, so it is labelled "list end".
        const std::string field
            = parsed.names.size() < kMaxCertificates ? "name " + std::to_string(parsed.names.size() + 1) : "list end";
        const auto start = data.begin() + static_cast<std::ptrdiff_t>(offset);
        const auto end = std::find(start, data.end(), std::uint8_t{0});
        // With no NUL left (an empty span included), the list is Unterminated, and names are
        // cleared so a refused list never returns the names read before.
        if (end == data.end()) {
            parsed.error = {CertificateListError::Kind::Unterminated, offset, field};
            parsed.names.clear();
            return parsed;
        }
        // An empty name closes the list, and any bytes after it stay unread.
        if (end == start)
            return parsed;
        if (parsed.names.size() == kMaxCertificates) {
            parsed.error = {CertificateListError::Kind::TooMany, offset, field};
            parsed.names.clear();
            return parsed;
        }
        parsed.names.emplace_back(start, end);
        // Skips the name and its NUL, so "ab\0c\0\0" reads names at offsets 0 and 3 and ends at 5.
        offset += parsed.names.back().size() + 1;
    }
}

std::vector<std::uint8_t> EncodeCertificateList(std::span<const std::string> names)
{
    std::vector<std::uint8_t> data;
    for (const std::string& name : names) {
        data.insert(data.end(), name.begin(), name.end());
        data.push_back(0);
    }
    // The final NUL is the closing empty name, so no names encode as one zero byte, which
    // ParseCertificateList reads as an empty list.
    data.push_back(0);
    return data;
}

}  // namespace corvane
