/*
 * Tests the two certificate formats. In the update file, each record has a fixed-size header, a
 * 4-byte little-endian signed length followed by a name field at offset 4, and then that many data
 * bytes. The certificate list is a run of NUL-terminated names closed by an empty name. Each
 * parser returns either every record or name, or an error with its kind, byte offset and a field
 * label naming the record; any error leaves the result empty. The round-trip and truncation checks
 * build their input with the matching encoders.
 */
#include "logger/CertificateUpdateFile.h"

#include "halvix/protocol/CertificateLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

using Kind = CertificateUpdateError::Kind;

// The seed gives each record different bytes, so records that were swapped or merged would not
// compare equal.
std::vector<std::uint8_t> Bytes(std::size_t count, std::uint8_t seed)
{
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(seed + i * 3);
    return bytes;
}

// Covers a middle size, an empty record and the largest allowed size.
const std::vector<CertificateUpdateRecord> kRecords = {
    {"awsRoot", Bytes(1200, 1)},
    {"quvCert", Bytes(0, 2)},
    {"quvKey", Bytes(kMaxCertificateBytes, 3)},
};

// A record's header with its length field set to n.
std::vector<std::uint8_t> Header(std::int32_t n, const std::string& name)
{
    // The header starts zeroed, so a name shorter than its field ends in a NUL.
    std::vector<std::uint8_t> header(kCertificateUpdateHeaderSize, 0);
    // Casting to unsigned encodes a negative length in two's complement, so -1 becomes FF FF FF
    // FF.
    const auto u = static_cast<std::uint32_t>(n);
    // Byte i holds bits 8i to 8i+7, the least significant byte first.
    for (int i = 0; i < 4; ++i)
        header[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(u >> (8 * i));
    std::copy(name.begin(), name.end(), header.begin() + 4);
    return header;
}

TEST(CertificateUpdateFile, ReadsEveryRecordOfAFile)
{
    const std::vector<std::uint8_t> file = EncodeCertificateUpdateFile(kRecords);
    const ParsedCertificateUpdate parsed = ParseCertificateUpdateFile(file);
    EXPECT_FALSE(parsed.error);
    EXPECT_EQ(parsed.records, kRecords);
    // An empty file is a valid file with no records.
    EXPECT_TRUE(ParseCertificateUpdateFile({}).records.empty());
    EXPECT_FALSE(ParseCertificateUpdateFile({}).error);
}

TEST(CertificateUpdateFile, EveryCutOfAFileIsRefusedAtTheRecordItCuts)
{
    const std::vector<std::uint8_t> file = EncodeCertificateUpdateFile(kRecords);
    // Record 2 starts after record 1's header and its 1200 data bytes. Record 2 has no data, so
    // record 3 starts right after its header.
    const std::size_t second = kCertificateUpdateHeaderSize + 1200;
    const std::size_t third = second + kCertificateUpdateHeaderSize;
    for (std::size_t size = 1; size < file.size(); ++size) {
        // A cut at a record boundary leaves whole records, which form a valid shorter file.
        if (size == second || size == third)
            continue;  // whole records: a good, shorter file
        const ParsedCertificateUpdate parsed = ParseCertificateUpdateFile(std::span(file).first(size));
        ASSERT_TRUE(parsed.error) << size;
        EXPECT_TRUE(parsed.records.empty()) << size;
        // Traced for size = second + 3: the cut lands in record 2, whose header is incomplete, so
        // the error is ShortHeader at offset second, labelled "record 2 header".
        const std::size_t start = size < second ? 0 : size < third ? second : third;
        const std::string record = "record " + std::to_string(size < second ? 1 : size < third ? 2 : 3);
        if (size - start < kCertificateUpdateHeaderSize) {
            EXPECT_EQ(parsed.error.kind, Kind::ShortHeader) << size;
            EXPECT_EQ(parsed.error.offset, start) << size;
            EXPECT_EQ(parsed.error.field, record + " header") << size;
        } else {
            EXPECT_EQ(parsed.error.kind, Kind::ShortData) << size;
            EXPECT_EQ(parsed.error.offset, start + kCertificateUpdateHeaderSize) << size;
            EXPECT_EQ(parsed.error.field, record + " data") << size;
        }
    }
}

TEST(CertificateUpdateFile, LengthAndNameFieldsAreChecked)
{
    // A file holding only the first record, followed in each case by a bad second header.
    const std::vector<std::uint8_t> good = EncodeCertificateUpdateFile(std::span(kRecords).first(1));
    struct Case {
        const char* what;
        std::vector<std::uint8_t> second;  // the bytes after a good first record
        Kind kind;
        std::string field;
    };
    const std::vector<Case> cases = {
        {"n = 8193", Header(8193, "big"), Kind::BadLength, "record 2 length"},
        {"n below 0", Header(-1, "neg"), Kind::BadLength, "record 2 length"},
        {"no name", Header(0, ""), Kind::EmptyName, "record 2 name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> file = good;
        file.insert(file.end(), c.second.begin(), c.second.end());
        // 9000 filler bytes supply enough data after the header, so the refusal can only come from
        // the length or name check and never from short data.
        file.resize(file.size() + 9000, 0x41);
        const ParsedCertificateUpdate parsed = ParseCertificateUpdateFile(file);
        EXPECT_EQ(parsed.error.kind, c.kind);
        EXPECT_EQ(parsed.error.field, c.field);
        // Length errors point at the record's start, where the length field sits; an empty name
        // points 4 bytes later, at the name field.
        EXPECT_EQ(parsed.error.offset, good.size() + (c.kind == Kind::EmptyName ? 4 : 0));
        EXPECT_TRUE(parsed.records.empty()) << "a bad record refuses the whole file";
    }

    // A name that fills its field without a NUL is cut at 55 characters.
    const std::string full(kCertificateUpdateNameSize, 'n');
    // A length of 2 followed by exactly two data bytes, so the name is the only thing being
    // tested.
    std::vector<std::uint8_t> file = Header(2, full);
    file.push_back('a');
    file.push_back('b');
    const ParsedCertificateUpdate parsed = ParseCertificateUpdateFile(file);
    ASSERT_EQ(parsed.records.size(), 1U);
    EXPECT_EQ(parsed.records[0].name, std::string(55, 'n'));
    EXPECT_EQ(parsed.records[0].bytes, (std::vector<std::uint8_t>{'a', 'b'}));
}

TEST(CertificateList, ReadsNamesToTheEmptyOneAndRefusesDamagedLists)
{
    const std::vector<std::string> names = {"amazon", "mail.example.com"};
    // Each name is written with its NUL, and an empty name closes the list.
    std::vector<std::uint8_t> data = EncodeCertificateList(names);
    data.push_back('z');  // after the empty name: not read
    EXPECT_EQ(ParseCertificateList(data).names, names);
    // A lone NUL is the closing empty name, so the list has no entries.
    EXPECT_TRUE(ParseCertificateList(std::vector<std::uint8_t>{0}).names.empty());

    // "a" is name 1. "bc" at offset 2 has no NUL, so name 2 is reported as unterminated at its
    // start.
    const std::vector<std::uint8_t> unterminated = {'a', 0, 'b', 'c'};
    const ParsedCertificateList cut = ParseCertificateList(unterminated);
    EXPECT_EQ(cut.error.kind, CertificateListError::Kind::Unterminated);
    EXPECT_EQ(cut.error.offset, 2U);
    EXPECT_EQ(cut.error.field, "name 2");
    // A list that ends after name 1 without the closing empty name fails on name 2.
    EXPECT_EQ(ParseCertificateList(std::vector<std::uint8_t>{'a', 0}).error.field, "name 2")
        << "no empty name at the end";

    // Each name "n" takes 2 bytes with its NUL, so the first name beyond the limit starts at 2 *
    // kMaxCertificates, where the error points.
    std::vector<std::string> many(kMaxCertificates + 1, "n");
    const ParsedCertificateList tooMany = ParseCertificateList(EncodeCertificateList(many));
    EXPECT_EQ(tooMany.error.kind, CertificateListError::Kind::TooMany);
    EXPECT_EQ(tooMany.error.offset, 2 * kMaxCertificates);
    EXPECT_TRUE(tooMany.names.empty());
}

}  // namespace
}  // namespace corvane
