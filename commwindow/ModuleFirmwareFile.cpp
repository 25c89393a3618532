/*
 * Checks the opening bytes of a module firmware file against its header layout and the module's
 * type, and sizes the payload and its blocks. CheckStart runs its checks in a fixed order and
 * stops at the first fault. CheckFile feeds it a file held in memory, and Reason turns the
 * returned Check into a sentence with the field and its hex offset.
 */
#include "commwindow/ModuleFirmwareFile.h"

#include "halvix/protocol/ModuleReplies.h"

#include <algorithm>
#include <cstdio>

namespace corvane {

namespace {

// Compared byte by byte with the file's first bytes; the assertion keeps it as long as the header
// field.
constexpr std::string_view kMagic = "TVLKMODULE";
static_assert(kMagic.size() == ModuleFirmwareFile::kMagicBytes);

constexpr std::array<std::string_view, ModuleFirmwareFile::kVersionBytes> kVersionFields
    = {"firmware major version", "firmware minor version", "firmware build number"};

std::string OffsetText(std::uint64_t offset)
{
    char text[32] = {};
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(offset));
    return text;
}

}  // namespace

ModuleFirmwareFile::Check ModuleFirmwareFile::CheckStart(std::span<const std::uint8_t> start, std::uint64_t length,
    std::uint8_t moduleType, std::optional<std::uint8_t> reportedType)
{
    Check check;
    // Bytes beyond the length taken are not part of what would be sent.
    if (start.size() > length)
        start = start.first(static_cast<std::size_t>(length));
    // A file shorter than kCheckedBytes can only supply its own length. Length 20 with 20 bytes
    // read passes here and fails as Short at offset 20, while length 1000 with 40 bytes read is a
    // read error at offset 40.
    const std::size_t promised = static_cast<std::size_t>(std::min<std::uint64_t>(length, kCheckedBytes));
    if (start.size() < promised) {
        check.fault = Fault::ReadError;
        check.offset = start.size();
        check.field = "file";
        return check;
    }
    if (start.size() < kHeaderBytes) {
        check.fault = Fault::Short;
        check.offset = start.size();
        check.field = "header";
        return check;
    }
    // At least kHeaderBytes bytes are present here, and the reported offset is that of the first
    // differing byte.
    const auto mismatch = std::mismatch(kMagic.begin(), kMagic.end(), start.begin(),
        [](char expected, std::uint8_t actual) { return static_cast<std::uint8_t>(expected) == actual; });
    if (mismatch.first != kMagic.end()) {
        check.fault = Fault::BadMagic;
        check.offset = static_cast<std::uint64_t>(mismatch.second - start.begin());
        check.field = "magic";
        return check;
    }
    // Set before the type tests so both type faults report byte 28 and the value found there.
    check.found = start[kModuleTypeOffset];
    check.offset = kModuleTypeOffset;
    check.field = "module type";
    if (check.found != moduleType) {
        check.fault = Fault::WrongType;
        check.expected = moduleType;
        return check;
    }
    if (reportedType && check.found != *reportedType) {
        check.fault = Fault::NotReportedType;
        check.expected = *reportedType;
        return check;
    }
    check.found = 0;
    for (std::size_t i = 0; i < kVersionBytes; ++i) {
        check.offset = kVersionOffset + i;
        check.field = kVersionFields[i];
        // Reports the first missing version byte: a 43-byte file passes the read check but fails
        // at offset 43, the minor version.
        if (start.size() <= kVersionOffset + i) {
            check.fault = Fault::NoVersion;
            return check;
        }
        check.version[i] = start[kVersionOffset + i];
    }
    check.fault = Fault::None;
    check.offset = 0;
    check.field = {};
    check.found = 0;
    return check;
}

ModuleFirmwareFile::Check ModuleFirmwareFile::CheckFile(
    std::span<const std::uint8_t> file, std::uint8_t moduleType, std::optional<std::uint8_t> reportedType)
{
    // The length is the file's own size, so the bytes given always match what it promises and no
    // read error arises here.
    return CheckStart(file.first(std::min(file.size(), kCheckedBytes)), file.size(), moduleType, reportedType);
}

std::string ModuleFirmwareFile::Reason(const Check& check, std::uint64_t length)
{
    // Offsets print as uppercase hex, so 28 shows as 0x1C.
    const std::string at = std::string(check.field) + " at offset " + OffsetText(check.offset);
    switch (check.fault) {
    case Fault::None: return {};
    case Fault::Short:
        return "the file is " + std::to_string(length) + " bytes long, shorter than its " + std::to_string(kHeaderBytes)
            + "-byte header";
    case Fault::ReadError: return "the file could not be read at offset " + OffsetText(check.offset);
    case Fault::BadMagic:
        return "the file does not start with \"" + std::string(kMagic) + "\" (it differs at offset "
            + OffsetText(check.offset) + ")";
    case Fault::WrongType:
        return "the " + at + " is " + std::to_string(check.found) + ", not this module's type "
            + std::to_string(check.expected);
    case Fault::NotReportedType:
        return "the " + at + " is " + std::to_string(check.found) + ", but the module reports type "
            + std::to_string(check.expected);
    case Fault::NoVersion: return "the file ends before the " + at;
    }
    return {};
}

// A 1000-byte file has 968 payload bytes; a 32-byte file has none.
std::uint64_t ModuleFirmwareFile::PayloadLength(std::uint64_t fileLength)
{
    return fileLength > kHeaderBytes ? fileLength - kHeaderBytes : 0;
}

// Every block but the last is kFlashMaxBlockBytes long; the last takes the remainder.
std::size_t ModuleFirmwareFile::NextBlockBytes(std::uint64_t sent, std::uint64_t total)
{
    if (sent >= total)
        return 0;
    return static_cast<std::size_t>(std::min<std::uint64_t>(total - sent, kFlashMaxBlockBytes));
}

}  // namespace corvane
