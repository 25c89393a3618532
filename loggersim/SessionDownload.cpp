/*
 * Makes the replies of one session download from a LoggedSessionGenerator, one at a time. In head
 * mode only the head records go out, as stream blocks. In data mode the head bytes come first,
 * then the generator's records, each block prefixed with its 32-bit stream offset. A record that
 * overruns a block waits in pending_ for the next one. The three Next overloads build on each
 * other down to the span form, which writes in place.
 */
#include "loggersim/SessionDownload.h"

#include "base/ByteWriter.h"
#include "halvix/protocol/RequestTypes.h"

#include <algorithm>
#include <limits>

namespace corvane {

SessionDownload::SessionDownload(LoggedSessionGenerator generator, std::uint16_t mode)
    : generator_(std::move(generator)), mode_(mode), head_(generator_.HeadRecords())
{}

std::optional<SessionDownload::Block> SessionDownload::Next()
{
    Block block;
    const std::optional<std::uint16_t> replyType = Next(block.data);
    if (!replyType)
        return std::nullopt;
    block.replyType = *replyType;
    return block;
}

std::optional<std::uint16_t> SessionDownload::Next(std::vector<std::uint8_t>& data)
{
    if (finished_)
        return std::nullopt;
    // Growing the vector to the full block size gives the span form all the room it can use. The
    // shrink afterwards keeps the vector's capacity for the next block.
    data.resize(kMaxBlockData);
    std::size_t length = 0;
    const std::optional<std::uint16_t> replyType = Next(data, length);
    data.resize(length);
    return replyType;
}

std::optional<std::uint16_t> SessionDownload::Next(std::span<std::uint8_t> room, std::size_t& length)
{
    if (finished_)
        return std::nullopt;
    if (mode_ == kSdlModeHead) {
        length = NextHeadBlock(room);
        return kReplySdlStream;
    }
    length = NextDataBlock(room);
    return kReplySdlData;
}

std::size_t SessionDownload::NextHeadBlock(std::span<std::uint8_t> room)
{
    // Example: a 1500-byte head goes as 1024 and then 476, which ends it. A 2048-byte head goes as
    // 1024, 1024 and then an empty block, which ends it.
    const std::size_t count = std::min(kSdlBlockSize, head_.size() - headSent_);
    std::copy_n(head_.begin() + static_cast<std::ptrdiff_t>(headSent_), count, room.begin());
    headSent_ += count;
    finished_ = count < kSdlBlockSize;
    return count;
}

std::size_t SessionDownload::NextDataBlock(std::span<std::uint8_t> room)
{
    // The first data block moves the unsent head into pending_, so the stream starts with it, and
    // frees the head's memory.
    if (headSent_ < head_.size()) {
        pending_.assign(head_.begin(), head_.end());
        headSent_ = head_.size();
        head_.clear();
        head_.shrink_to_fit();
    }
    // The block is kept below the 32-bit offset limit. Once the offset reaches it, size is 0, no
    // bytes fit and the stream ends.
    const std::uint64_t left = std::numeric_limits<std::uint32_t>::max() - offset_;
    const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(kSdlBlockSize, left));
    // The block takes what is left over first, then records straight from
    // the generator; a record that does not fit is left over for the next.
    const std::span<std::uint8_t> stream = room.subspan(kSdlOffsetSize, size);
    const std::size_t carried = std::min(size, pending_.size());
    std::copy_n(pending_.begin(), carried, stream.begin());
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(carried));
    std::size_t count = carried;
    count += generator_.Fill(stream.subspan(count, size - count));
    LoggedSessionGenerator::Record record;
    // Fill stops short of a record that would not fit whole. That record's first part fills the
    // block, and the rest waits in pending_.
    if (count < size && generator_.Next(record)) {
        const std::size_t part = std::min(record.size(), size - count);
        std::copy_n(record.begin(), part, stream.begin() + static_cast<std::ptrdiff_t>(count));
        pending_.insert(pending_.end(), record.begin() + static_cast<std::ptrdiff_t>(part), record.end());
        count += part;
    }
    // The empty block still goes out as an empty data reply. finished_ makes the call after it
    // return nothing.
    if (count == 0) {
        finished_ = true;
        return 0;
    }
    ByteWriter writer(room.first(kSdlOffsetSize));
    // The offset written is where this block's first byte sits in the stream, taken before it is
    // advanced.
    writer.U32LE(static_cast<std::uint32_t>(offset_));
    offset_ += count;
    return kSdlOffsetSize + count;
}

}  // namespace corvane
