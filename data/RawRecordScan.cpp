/*
 * Scans raw logged-data files without decoding their contents, stepping over each record by the
 * length its type byte gives. FindRawRecord stops in front of the next record of a wanted type.
 * SeekLastRawRecord repeats that search until none is left, then steps back to the last match.
 * ReadLastTimeStamp reads the seconds of the last time stamp. ReadRawHeaderWord locates a
 * session's "HEADER" file and returns the logging mode byte of its first unit header, or a rawscan
 * code.
 */
#include "data/RawRecordScan.h"

#include "data/LogRecords.h"

#include <array>
#include <fstream>
#include <optional>

namespace corvane {
namespace {

// Record length by the whole type byte; nothing for an unknown type.
std::optional<std::size_t> ExactRecordLength(std::uint8_t type)
{
    switch (type) {
    case logrec::kTypeBool:
    case logrec::kTypeInt:
    case logrec::kTypeFloat:
    case logrec::kTypeTimeStamp:
    case logrec::kTypeEnd: return logrec::kShortLength;
    case logrec::kTypeUnitHeader: return logrec::kUnitHeaderLength;
    case logrec::kTypePointDefinition: return logrec::kPointDefinitionLength;
    default: return std::nullopt;
    }
}

std::string ScanAsciiLower(std::string text)
{
    // Only ASCII letters are lowered, so matching "header" does not depend on the locale.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

int FindRawRecord(std::istream& file, std::uint8_t wanted, bool skipCurrent)
{
    // skipCurrent applies on the first turn only; it steps over the record the stream stands at,
    // so a repeated search moves past its last match.
    for (bool first = true;; first = false) {
        const std::istream::int_type peeked = file.peek();
        if (peeked == std::istream::traits_type::eof())
            return rawscan::kNotFound;
        const auto type = static_cast<std::uint8_t>(peeked);
        // peek consumes nothing, so on kFound the stream stands at the found record's type byte.
        if (type == wanted && !(first && skipCurrent))
            return rawscan::kFound;
        const std::optional<std::size_t> length = ExactRecordLength(type);
        // An unknown type byte gives no length to step by, so the scan gives up as not found.
        if (!length)
            return rawscan::kNotFound;
        file.ignore(static_cast<std::streamsize>(*length));
        // A record cut short by the file's end counts as not found.
        if (file.gcount() != static_cast<std::streamsize>(*length))
            return rawscan::kNotFound;
    }
}

int SeekLastRawRecord(std::istream& file, std::uint8_t wanted)
{
    for (bool first = true;; first = false) {
        // Before every search but the first, the stream stands at the last
        // record found.
        const std::streampos before = file.tellg();
        // tellg gives -1 once the stream has failed.
        if (before == std::streampos(-1))
            return rawscan::kPositionUnknown;
        if (FindRawRecord(file, wanted, !first) == rawscan::kFound)
            continue;
        // Failing on the first search means the stream holds no record of that type at all.
        if (first)
            return rawscan::kNoRecordOfType;
        // The last search left failure or EOF flags behind, so they are cleared before stepping
        // back. E.g. with time stamps at offsets 0 and 30 and none later, the stream ends at 30.
        file.clear();
        file.seekg(before);
        return file.fail() ? rawscan::kPositionUnknown : rawscan::kFound;
    }
}

int ReadLastTimeStamp(std::istream& file, std::uint32_t& seconds)
{
    // 1 when no time stamp can be found or returned to, 2 when its bytes are cut short; seconds is
    // written only on 0.
    if (SeekLastRawRecord(file, logrec::kTypeTimeStamp) != rawscan::kFound)
        return 1;
    std::array<char, logrec::kShortLength> bytes{};
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file.gcount() != static_cast<std::streamsize>(bytes.size()))
        return 2;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const ParsedLogRecord parsed = ParseLogRecord(std::span<const std::uint8_t>(data, bytes.size()));
    // The type byte was matched as a time stamp, so the body is read as a TimeStampRecord.
    seconds = std::get<TimeStampRecord>(parsed.body).seconds;
    return 0;
}

std::int16_t ReadRawHeaderWord(const std::filesystem::path& folder)
{
    std::filesystem::path path = folder / "HEADER";
    std::error_code error;
    // The exact name is tried first. Otherwise the folder is searched for a regular file named
    // "header" in any case, and an iteration error ends the search with no path.
    if (!std::filesystem::is_regular_file(path, error)) {
        path.clear();
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            if (ScanAsciiLower(it->path().filename().string()) == "header" && it->is_regular_file(error)) {
                path = it->path();
                break;
            }
        }
    }
    std::ifstream file;
    if (!path.empty())
        file.open(path, std::ios::binary);
    if (!file.is_open())
        return rawscan::kHeaderMissing;
    // Records of known types before the unit header are stepped over.
    if (FindRawRecord(file, logrec::kTypeUnitHeader, false) != rawscan::kFound)
        return rawscan::kNoUnitHeader;
    std::array<char, logrec::kUnitHeaderLength> bytes{};
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file.gcount() != static_cast<std::streamsize>(bytes.size()))
        return rawscan::kNoUnitHeader;
    // Going through uint8_t keeps the result within 0..255.
    return static_cast<std::uint8_t>(bytes[logrec::kHeaderLoggingMode]);
}

}  // namespace corvane
