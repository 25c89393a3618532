#pragma once

#include "data/CardDataFileList.h"
#include "data/LogRecords.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace corvane {

// A time of the record stream with whole seconds carried out of the ticks
// (so ticks stay 0..199), and the stamp's sub-second flag.
struct CardStamp {
    std::int64_t seconds = 0;
    std::uint16_t ticks = 0;
    bool subSecond = false;

    // From the 8 bytes of a time stamp record.
    static CardStamp FromRecord(std::span<const std::uint8_t> record);
    static CardStamp FromTime(std::uint32_t seconds, std::uint16_t ticks, bool subSecond = false);
    // Ordered by seconds, then ticks; the flag plays no part.
    friend bool operator<(const CardStamp& a, const CardStamp& b)
    {
        return a.seconds != b.seconds ? a.seconds < b.seconds : a.ticks < b.ticks;
    }
};

enum class CardRead {
    Record,   // an 8-byte value, time stamp or end record
    Garbled,  // a record of another type or cut short; reading goes on at the next block
    End,      // no further data file
    Failed,   // a data file could not be opened
};

enum class CardSeek { Found, NoData, Failed };

// Where reading a card's data failed: the file and the offset in it at
// which the failed open or read began.
struct CardReadFailure {
    std::filesystem::path file;
    std::uint64_t offset = 0;

    // "The card's data file '<file>' could not be read at offset <offset>."
    std::string Describe() const;
};

// Opens a data file for reading; null when it cannot be opened.
using CardFileOpener = std::function<std::unique_ptr<std::istream>(const std::filesystem::path&)>;

// Reads the records of a card session's data files, file after file in
// name order, one 4096-byte block at a time. Every block of a data file
// begins with a time stamp record, which lets the reader find the start of
// a time range by a binary search and pick up again after garbled data.
class CardDataCursor {
public:
    static constexpr std::size_t kBlockSize = 4096;
    using RecordBytes = std::array<std::uint8_t, logrec::kShortLength>;

    // Files are opened as binary file streams unless opener is given (a
    // test's stand-in for a failing card).
    explicit CardDataCursor(std::filesystem::path folder, CardFileOpener opener = {});

    // Places the reader so that the first time stamp not earlier than start
    // lies ahead: in the last data file whose first stamp is earlier than
    // start (or else the first file, when its first stamp is not after
    // stop), at the last block whose leading stamp falls in an earlier
    // second. A file with no leading stamp is read through when no file
    // before it qualifies, since its times are unknown. NoData when no file
    // can hold such a stamp.
    CardSeek SeekStart(const CardStamp& start, const CardStamp& stop);

    // The next record into record. A data file that cannot be opened or
    // read gives Failed, never a shorter end; Failure() then says where.
    CardRead Next(RecordBytes& record);
    // Where the last Failed (of Next or SeekStart) happened.
    const std::optional<CardReadFailure>& Failure() const { return failure_; }

    void Close();

private:
    enum class BlockLoad { Loaded, End, Failed };

    std::unique_ptr<std::istream> Open(const std::filesystem::path& path) const;
    bool OpenFile(const CardDataFile& file);
    // Loads the block at offset of the open file; End at its end, Failed
    // (with failure_ set) when the read fails.
    BlockLoad LoadBlock(std::uint64_t offset);
    // The leading time stamp of the block at offset, if it has one.
    std::optional<CardStamp> ReadLeadingStamp(std::uint64_t offset);
    // The last block whose leading stamp is in a second before start's.
    std::uint64_t SearchBlock(std::int64_t startSeconds);

    CardDataFileList files_;
    CardFileOpener opener_;
    std::unique_ptr<std::istream> file_;
    std::filesystem::path filePath_;
    std::optional<CardReadFailure> failure_;
    bool open_ = false;
    std::uint64_t fileSize_ = 0;
    std::vector<std::uint8_t> block_;
    std::uint64_t blockOffset_ = 0;  // where block_ starts in the file
    std::size_t blockLength_ = 0;
    std::size_t blockPosition_ = 0;
};

}  // namespace corvane
