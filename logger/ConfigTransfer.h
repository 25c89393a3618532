#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <span>

namespace corvane {

// The bookkeeping of reading the logger's configuration items into the
// image and writing them back: which keys the logger has, the key cursor,
// and the flags that keep a half-read image from ever being sent. Keys
// are read and written in ascending order, one per reply.
//
// The image counts as read only when a read that began with a successful
// enumeration reached its last key; an error reply, a refused request, a
// logger without keys or a time-out leaves it unread until the next
// complete read.
class ConfigTransfer {
public:
    // The cursor before the first key.
    static constexpr std::uint8_t kBeforeFirstKey = 255;
    // The highest key read or written.
    static constexpr std::uint8_t kHighestKey = 95;

    // A read begins: busy, nothing counted as read, cursor before the first key.
    void BeginRead();
    // The enumeration reply: the keys the logger has, in any order. The
    // present flags are replaced and the cursor goes before the first key.
    void Enumerated(std::span<const std::uint8_t> keys);
    bool IsPresent(std::uint8_t key) const { return present_.test(key); }
    // Moves the cursor to the next key the logger has (up to key 95) and
    // returns it; nothing when no key is left.
    std::optional<std::uint8_t> NextReadKey();
    // Every key has been read: the image holds the logger's settings when
    // the read began with an enumeration.
    void ReadFinished();

    // The check read before a write begins: busy, cursor before the first
    // key. It reads the keys as a read does, and whatever becomes of it the
    // read before it still counts.
    void BeginCheck();
    bool Checking() const { return busy_ && checking_; }
    // The check read ended: with every key, and the write follows, or
    // stopped (an error reply, a refused request or a time-out), and
    // nothing is written; the next send checks again.
    void EndCheck();

    // A write begins: busy, cursor before the first key.
    void BeginWrite();
    // A write is under way: the cursor is the item sent last.
    bool Writing() const { return busy_ && writing_; }
    // Moves the cursor to the next key the image holds (1 to 95) and
    // returns it; nothing when no key is left.
    std::optional<std::uint8_t> NextWriteKey();
    // Every key has been written.
    void WriteFinished()
    {
        busy_ = false;
        writing_ = false;
    }

    // The operation stopped on an error reply, a refused request or a
    // logger without keys: what was read may not be sent back.
    void Failed();
    // A request timed out: the same, and the timed-out flag is set.
    void TimedOut();
    // A write ended before its last item: the logger may hold part of the
    // image. Kept until the next read begins.
    bool SendCut() const { return sendCut_; }

    std::uint8_t Cursor() const { return cursor_; }
    bool Busy() const { return busy_; }
    bool TimedOutFlag() const { return timedOut_; }
    void ClearTimedOut() { timedOut_ = false; }
    bool ReadComplete() const { return readComplete_; }

private:
    // The first key after the cursor.
    unsigned NextKey() const { return cursor_ == kBeforeFirstKey ? 0u : cursor_ + 1u; }

    std::bitset<256> present_;
    std::uint8_t cursor_ = kBeforeFirstKey;
    bool busy_ = false;
    bool writing_ = false;
    bool checking_ = false;
    bool sendCut_ = false;
    bool timedOut_ = false;
    bool readComplete_ = false;
    bool enumerated_ = false;
};

}  // namespace corvane
