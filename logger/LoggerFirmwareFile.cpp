/*
 * Checks and reads logger firmware images. The static checks work on a length and the version
 * bytes alone, so a file on disk (ReadVersion) and an image in memory (CheckImage) both pass
 * through CheckFile: the size first, then the type, then each version number. Reason turns a
 * VersionResult into the sentence the user sees. Open, ReadVersion and Read share one descriptor.
 * ReadVersion rewinds to the start, so the later Read calls send the image from byte 0 in blocks
 * sized by NextBlockBytes.
 */
#include "logger/LoggerFirmwareFile.h"

#include "halvix/protocol/RequestTypes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string_view>

namespace corvane {

LoggerFirmwareFile::VersionResult LoggerFirmwareFile::CheckVersionBytes(std::span<const std::uint8_t> bytes)
{
    static constexpr std::array<std::string_view, 4> kFields
        = {"logger type", "major version", "minor version", "build number"};
    VersionResult result;
    // These values describe the Short result and name the first missing byte: with 2 bytes read,
    // the offset is 0xF7FFA and the field is "minor version". The index is clamped to the last
    // field, so 4 or more bytes never index past the table.
    result.offset = kVersionOffset + bytes.size();
    result.field = kFields[std::min(bytes.size(), kFields.size() - 1)];
    if (bytes.size() < result.version.size())
        return result;
    // Only the first four bytes are used; any after them are ignored.
    std::copy_n(bytes.begin(), result.version.size(), result.version.begin());
    result.offset = kVersionOffset;
    result.field = kFields[0];
    if (result.version[0] != kLoggerType) {
        result.check = VersionCheck::WrongType;
        return result;
    }
    for (std::size_t i = 1; i < result.version.size(); ++i) {
        // Major, minor and build are checked in that order. The first one above 99 is reported at
        // its own offset, for example a minor version of 120 at 0xF7FFA.
        if (result.version[i] > kMaxVersionNumber) {
            result.check = VersionCheck::BadVersion;
            result.offset = kVersionOffset + i;
            result.field = kFields[i];
            return result;
        }
    }
    result.check = VersionCheck::Valid;
    result.offset = 0;
    result.field = {};
    return result;
}

LoggerFirmwareFile::VersionResult LoggerFirmwareFile::CheckFile(
    std::uint64_t length, std::span<const std::uint8_t> versionBytes)
{
    if (length != kImageBytes) {
        VersionResult result;
        result.check = VersionCheck::WrongSize;
        // The reported offset is the length capped at the image size, so a 0x200000-byte file
        // reports 0x100000.
        result.offset = std::min(length, kImageBytes);
        result.field = "image length";
        return result;
    }
    return CheckVersionBytes(versionBytes);
}

LoggerFirmwareFile::VersionResult LoggerFirmwareFile::CheckImage(std::span<const std::uint8_t> image)
{
    // Takes up to four bytes from kVersionOffset, fewer when the image ends inside the version,
    // and none when it ends before it. CheckFile tests the size first, so a short image reports
    // WrongSize, not Short.
    const std::span<const std::uint8_t> version = image.size() <= kVersionOffset
        ? std::span<const std::uint8_t>{}
        : image.subspan(
            static_cast<std::size_t>(kVersionOffset), std::min<std::size_t>(4, image.size() - kVersionOffset));
    return CheckFile(image.size(), version);
}

std::string LoggerFirmwareFile::Reason(const VersionResult& result, std::uint64_t length)
{
    char offset[32] = {};
    std::snprintf(offset, sizeof offset, "0x%llX", static_cast<unsigned long long>(result.offset));
    // Only Short, WrongType and BadVersion use the field; ReadError uses the offset alone.
    const std::string at = std::string(result.field) + " at offset " + offset;
    switch (result.check) {
    case VersionCheck::Valid: return {};
    case VersionCheck::WrongSize:
        return "the file is " + std::to_string(length) + " bytes long; a logger firmware image is exactly "
            + std::to_string(kImageBytes) + " bytes";
    case VersionCheck::Short: return "the file ends before the " + at;
    case VersionCheck::WrongType:
        return "the " + at + " is " + std::to_string(result.version[0]) + ", not " + std::to_string(kLoggerType);
    case VersionCheck::BadVersion:
        return "the " + at + " is "
            + std::to_string(result.version[static_cast<std::size_t>(result.offset - kVersionOffset)])
            + ", not a number from 0 to " + std::to_string(kMaxVersionNumber);
    case VersionCheck::ReadError: return "the file could not be read at offset " + std::string(offset);
    }
    return {};
}

std::string LoggerFirmwareFile::VersionText(const Version& version)
{
    char text[24] = {};
    std::snprintf(text, sizeof text, "%02d.%02d.%02d.%02d", version[0], version[1], version[2], version[3]);
    return text;
}

std::size_t LoggerFirmwareFile::NextBlockBytes(std::uint64_t sent, std::uint64_t total)
{
    if (sent >= total)
        return 0;
    // Each block is at most kFlashDataMaxBytes, and the last block takes whatever remains.
    return static_cast<std::size_t>(std::min<std::uint64_t>(total - sent, kFlashDataMaxBytes));
}

bool LoggerFirmwareFile::Open(const std::filesystem::path& path)
{
    // Any earlier file is closed and length_ is zeroed, so a failed Open leaves no old length
    // behind.
    Close();
    length_ = 0;
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    // Only a regular file is accepted, so st_size is taken as the length to send.
    if (!fd.Valid() || ::fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    fd_ = std::move(fd);
    length_ = static_cast<std::uint64_t>(status.st_size);
    return true;
}

LoggerFirmwareFile::VersionResult LoggerFirmwareFile::ReadVersion()
{
    VersionResult result;
    result.check = VersionCheck::ReadError;
    result.offset = kVersionOffset;
    result.field = "logger type";
    if (!IsOpen())
        return result;
    std::array<std::uint8_t, 4> bytes{};
    std::size_t got = 0;
    while (got < bytes.size()) {
        // pread reads at an absolute offset without moving the file position. Short reads continue
        // until four bytes are in or the file ends.
        const ssize_t count
            = ::pread(fd_.Get(), bytes.data() + got, bytes.size() - got, static_cast<off_t>(kVersionOffset + got));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return result;
        if (count == 0)
            break;
        got += static_cast<std::size_t>(count);
    }
    // A failed rewind is reported as ReadError at the version offset, so Read never starts from
    // the wrong place.
    if (::lseek(fd_.Get(), 0, SEEK_SET) != 0)
        return result;
    // Only the bytes actually read are passed, so a file that ends inside the version gives Short,
    // unless its length has already failed the size check.
    return CheckFile(length_, std::span(bytes).first(got));
}

std::optional<std::size_t> LoggerFirmwareFile::Read(std::span<std::uint8_t> into)
{
    if (!IsOpen())
        return std::nullopt;
    std::size_t got = 0;
    while (got < into.size()) {
        // Reading continues from the current position, interrupted calls are retried, and a count
        // of 0 ends the loop at the end of the file.
        const ssize_t count = ::read(fd_.Get(), into.data() + got, into.size() - got);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            break;
        got += static_cast<std::size_t>(count);
    }
    return got;
}

}  // namespace corvane
