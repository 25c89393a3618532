/*
 * Reads and writes certificate update files. Parsing walks the records in order, checking each
 * header and length before copying the name and certificate out. The first problem clears all
 * records and reports its kind, offset and field. Encoding sizes the whole file first, then writes
 * each record's header and bytes into a zeroed buffer.
 */
#include "logger/CertificateUpdateFile.h"

#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "halvix/protocol/CertificateLayout.h"

#include <algorithm>
#include <string_view>

namespace corvane {

ParsedCertificateUpdate ParseCertificateUpdateFile(std::span<const std::uint8_t> bytes)
{
    ParsedCertificateUpdate parsed;
    ByteReader reader(bytes);
    const auto refuse = [&](CertificateUpdateError::Kind kind, std::size_t offset, std::string field) {
        parsed.records.clear();
        parsed.error = {kind, offset, std::move(field)};
        return parsed;
    };
    for (std::size_t number = 1; reader.Remaining() > 0; ++number) {
        const std::string record = "record " + std::to_string(number);
        const std::size_t start = reader.Offset();
        // From here on at least 60 bytes remain, so the length and name reads below stay inside
        // the data.
        if (reader.Remaining() < kCertificateUpdateHeaderSize)
            return refuse(CertificateUpdateError::Kind::ShortHeader, start, record + " header");
        const std::int32_t length = reader.I32LE("length");
        // The name field's last byte is never part of the name.
        const std::span<const std::uint8_t> field = reader.Bytes(kCertificateUpdateNameSize, "name");
        const std::span<const std::uint8_t> room = field.first(kCertificateUpdateNameSize - 1);
        const auto end = std::find(room.begin(), room.end(), std::uint8_t{0});
        // This is checked after the whole header is read, so a record with both a bad length and
        // an empty name reports the length, at the record's start.
        if (length < 0 || static_cast<std::size_t>(length) > kMaxCertificateBytes)
            return refuse(CertificateUpdateError::Kind::BadLength, start, record + " length");
        // The name is empty when the field's first byte is NUL; the error points at byte 4, where
        // the field starts.
        if (end == room.begin())
            return refuse(CertificateUpdateError::Kind::EmptyName, start + 4, record + " name");
        const auto size = static_cast<std::size_t>(length);
        // The offset here is just past the 60-byte header, where the data would start.
        if (reader.Remaining() < size)
            return refuse(CertificateUpdateError::Kind::ShortData, reader.Offset(), record + " data");
        const std::span<const std::uint8_t> data = reader.Bytes(size, "data");
        // A name without a NUL in its first 55 bytes is taken as all 55 bytes.
        parsed.records.push_back({std::string(room.begin(), end), {data.begin(), data.end()}});
    }
    return parsed;
}

std::vector<std::uint8_t> EncodeCertificateUpdateFile(std::span<const CertificateUpdateRecord> records)
{
    std::size_t total = 0;
    for (const CertificateUpdateRecord& record : records)
        total += kCertificateUpdateHeaderSize + record.bytes.size();
    // The buffer starts as zeros, and names are cut to 55 bytes, so the name field's 56th byte
    // stays zero as the parser expects.
    std::vector<std::uint8_t> bytes(total, 0);
    ByteWriter writer(bytes);
    for (const CertificateUpdateRecord& record : records) {
        writer.U32LE(static_cast<std::uint32_t>(record.bytes.size()));
        writer.FixedText(std::string_view(record.name).substr(0, kCertificateUpdateNameSize - 1),
            kCertificateUpdateNameSize, "name");
        writer.Bytes(record.bytes);
    }
    return bytes;
}

}  // namespace corvane
