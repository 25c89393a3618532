/*
 * Joins a memory-card session folder into one raw file through POSIX descriptors. JoinCardSession
 * opens the output, lists the folder and passes the names to PlanCardSessionJoin. It then appends
 * HEADER and each numbered data file through Append, which copies through one shared 64 KiB
 * buffer. The running byte total goes into every Append, so a failure reports how much was joined
 * before it, and each file that succeeds records its own byte count. A failure carries the side
 * that failed, the path and the system's text for errno. Gaps in the numbering are only reported.
 */
#include "download/CardSessionJoin.h"

#include "base/UniqueFd.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <map>
#include <optional>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace corvane {
namespace {

constexpr std::string_view kHeaderName = "header";
// Data files: eight decimal digits and ".vrd".
constexpr std::size_t kDataFileDigits = 8;
constexpr std::string_view kDataFileExtension = ".vrd";
// One buffer of this size is allocated per join and reused for every file.
constexpr std::size_t kChunkBytes = std::size_t{64} * 1024;

// Lower-cases ASCII letters only, so the match does not depend on the locale; other bytes stay as
// they are.
std::string Lower(std::string_view name)
{
    std::string lower(name);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// The number of a lower-cased data file name, or nothing for another name.
std::optional<std::uint32_t> DataFileNumber(std::string_view lowerName)
{
    // The name must be exactly twelve characters: eight digits and ".vrd". "00000012.vrd" gives
    // 12, while "0000012.vrd" and "00000012.vrd.bak" give nothing.
    if (lowerName.size() != kDataFileDigits + kDataFileExtension.size()
        || lowerName.substr(kDataFileDigits) != kDataFileExtension)
        return std::nullopt;
    std::uint32_t number = 0;
    for (const char c : lowerName.substr(0, kDataFileDigits)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // Eight digits give at most 99,999,999, which fits in uint32 without overflow.
        number = number * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return number;
}

std::string DataFileName(std::uint32_t number)
{
    std::array<char, 16> name{};
    // "%08u" zero-pads to eight digits, the reverse of DataFileNumber; 16 bytes hold the twelve
    // characters and the terminator.
    std::snprintf(name.data(), name.size(), "%08u.vrd", static_cast<unsigned>(number));
    return name.data();
}

std::vector<std::string> ListEntryNames(const std::filesystem::path& folder, std::error_code& error)
{
    std::vector<std::string> names;
    // The non-throwing increment stops at the first error, and the caller discards the names
    // whenever error is set.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    return names;
}

// Retries after EINTR and continues after short writes. Any other error returns false with errno
// left for the caller.
bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

CardSessionJoinResult Failure(
    CardSessionJoinFailure failure, const std::filesystem::path& file, std::uint64_t bytes, int systemError)
{
    CardSessionJoinResult result;
    result.bytes = bytes;
    result.failure = failure;
    result.file = file;
    result.reason = std::generic_category().message(systemError);
    return result;
}

// Appends the file to out; a failure result names the side that failed.
CardSessionJoinResult Append(const std::filesystem::path& path, int out, const std::filesystem::path& rawFile,
    std::vector<char>& chunk, std::uint64_t joined)
{
    // O_CLOEXEC keeps the descriptor out of any exec'd child, and UniqueFd closes it on every
    // return path.
    const UniqueFd in(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.Valid())
        return Failure(CardSessionJoinFailure::SessionFile, path, joined, errno);
    std::uint64_t offset = 0;
    for (;;) {
        const ssize_t got = ::read(in.Get(), chunk.data(), chunk.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // offset counts the bytes already read from this file, while bytes is the total
            // joined. A failed open leaves offset empty.
            CardSessionJoinResult failed = Failure(CardSessionJoinFailure::SessionFile, path, joined, errno);
            failed.offset = offset;
            return failed;
        }
        if (got == 0)
            break;
        if (!WriteAll(out, chunk.data(), static_cast<std::size_t>(got)))
            return Failure(CardSessionJoinFailure::RawFile, rawFile, joined, errno);
        joined += static_cast<std::uint64_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    CardSessionJoinResult result;
    result.bytes = joined;
    return result;
}

}  // namespace

CardSessionJoinPlan PlanCardSessionJoin(std::vector<std::string> entryNames)
{
    // Sorted first, so that of names differing only in case the first in
    // name order is taken.
    std::sort(entryNames.begin(), entryNames.end());
    CardSessionJoinPlan plan;
    std::map<std::uint32_t, std::string> dataFiles;
    for (std::string& name : entryNames) {
        const std::string lower = Lower(name);
        if (lower == kHeaderName) {
            if (!plan.header)
                plan.header = std::move(name);
        } else if (const std::optional<std::uint32_t> number = DataFileNumber(lower)) {
            dataFiles.emplace(*number, std::move(name));
        }
    }
    // Numbering starts at 0. With files {0, 1, 4}, expected is 2 when 4 arrives, so the gap reads
    // "00000002.vrd to 00000003.vrd". A lone file 1 gives "00000000.vrd".
    std::uint32_t expected = 0;
    for (auto& [number, name] : dataFiles) {
        if (number > expected) {
            std::string gap = DataFileName(expected);
            if (number - 1 > expected)
                gap += " to " + DataFileName(number - 1);
            plan.missing.push_back(std::move(gap));
        }
        expected = number + 1;
        plan.dataFiles.push_back(std::move(name));
    }
    return plan;
}

CardSessionJoinResult JoinCardSession(const std::filesystem::path& sessionFolder, const std::filesystem::path& rawFile)
{
    // The raw file is created or truncated before the folder is listed, so it exists, possibly
    // empty, even when a later step fails.
    const UniqueFd out(::open(rawFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!out.Valid())
        return Failure(CardSessionJoinFailure::RawFile, rawFile, 0, errno);

    std::error_code listError;
    std::vector<std::string> names = ListEntryNames(sessionFolder, listError);
    if (listError)
        return Failure(CardSessionJoinFailure::SessionFile, sessionFolder, 0, listError.value());
    CardSessionJoinPlan plan = PlanCardSessionJoin(std::move(names));
    // A missing header is reported as ENOENT on a "HEADER" path built for the message.
    if (!plan.header)
        return Failure(CardSessionJoinFailure::SessionFile, sessionFolder / "HEADER", 0, ENOENT);

    std::vector<char> chunk(kChunkBytes);
    std::vector<JoinedFile> files;
    const auto join = [&](const std::string& name, std::uint64_t joined) {
        const std::filesystem::path path = sessionFolder / name;
        CardSessionJoinResult appended = Append(path, out.Get(), rawFile, chunk, joined);
        // appended.bytes minus joined is this file's own share. For example, 512 after 100 joined
        // means 412 bytes.
        if (appended)
            files.push_back({path, appended.bytes - joined});
        return appended;
    };
    CardSessionJoinResult result = join(*plan.header, 0);
    for (const std::string& name : plan.dataFiles) {
        // The join stops at the first failure, and that failed result is returned as it is.
        if (!result)
            return result;
        result = join(name, result.bytes);
    }
    if (result) {
        // missing and files are attached only to a successful result.
        result.missing = std::move(plan.missing);
        result.files = std::move(files);
    }
    return result;
}

}  // namespace corvane
