/*
 * Walks a logged-data stream record by record through one buffer. Fill slides the unread tail to
 * the buffer's front and tops it up from the stream. NextBytes reads a record's length from its
 * type byte and hands out the record's bytes in place. At a short tail it stops for good and keeps
 * the cut record's position and error. Next wraps NextBytes with a full parse.
 */
#include "data/LogRecordReader.h"

#include "data/ReadStreamChunk.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace corvane {

LogRecordReader::LogRecordReader(std::istream& in, std::size_t chunkSize)
    : in_(in), buffer_(std::max(chunkSize, logrec::kUnitHeaderLength))
{}

void LogRecordReader::Fill(std::size_t count)
{
    // Nothing is read once the stream has ended or failed.
    if (end_ - pos_ >= count || eof_)
        return;
    // Keep the unread tail, then top the buffer up from the stream.
    std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
    while (end_ < count && !eof_) {
        const StreamChunk chunk
            = ReadStreamChunk(in_, std::span(reinterpret_cast<char*>(buffer_.data() + end_), buffer_.size() - end_));
        end_ += chunk.size;
        received_ += chunk.size;
        if (chunk.failed) {
            eof_ = true;
            readFailed_ = true;
            // The offset counts the bytes that the failing chunk still delivered.
            readFailedAt_ = received_;
        } else if (chunk.size == 0) {
            eof_ = true;
        }
    }
}

std::span<const std::uint8_t> LogRecordReader::NextBytes()
{
    if (done_)
        return {};
    if (pos_ == end_)
        Fill(1);
    if (pos_ == end_) {
        done_ = true;
        return {};
    }
    const std::size_t length = LogRecordLength(buffer_[pos_]);
    if (end_ - pos_ < length)
        Fill(length);
    const std::size_t available = std::min(end_ - pos_, length);
    if (available < length) {
        done_ = true;
        // After a read failure Error() stays empty; only a stream that truly ends inside a record
        // sets it.
        if (!readFailed_) {
            // The stream ended inside the record: the parse names the field cut short.
            error_ = ParseLogRecord(std::span<const std::uint8_t>(buffer_.data() + pos_, available)).error;
            // The parse gives an offset within the record; adding the record's start makes it a
            // stream offset (for example, a record at 1000 cut at byte 3 gives 1003).
            error_.offset += static_cast<std::size_t>(consumed_);
            // pos_ is left on the cut record, so CutBytes and CutRecordOffset still describe that
            // record.
            cutTypeByte_ = buffer_[pos_];
        }
        return {};
    }
    const std::span<const std::uint8_t> record(buffer_.data() + pos_, length);
    pos_ += length;
    consumed_ += length;
    return record;
}

std::span<const std::uint8_t> LogRecordReader::CutBytes() const
{
    if (!error_)
        return {};
    return std::span<const std::uint8_t>(buffer_.data() + pos_, end_ - pos_);
}

std::optional<LogRecord> LogRecordReader::Next()
{
    const std::span<const std::uint8_t> bytes = NextBytes();
    if (bytes.empty())
        return std::nullopt;
    // NextBytes has already added the record's length, so its start is consumed_ minus that
    // length.
    return LogRecord{consumed_ - bytes.size(), ParseLogRecord(bytes).body};
}

}  // namespace corvane
