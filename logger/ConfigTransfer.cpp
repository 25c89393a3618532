/*
 * Holds a read, check read or write as flags and a key cursor that the caller advances one reply
 * at a time. Reads and check reads run through Enumerated and NextReadKey until it returns
 * nothing, and writes through NextWriteKey. Failed or TimedOut stops any of them.
 */
#include "logger/ConfigTransfer.h"

#include "logger/ConfigImage.h"

#include <algorithm>

namespace corvane {

void ConfigTransfer::BeginRead()
{
    busy_ = true;
    writing_ = false;
    checking_ = false;
    sendCut_ = false;
    readComplete_ = false;
    enumerated_ = false;
    cursor_ = kBeforeFirstKey;
}

void ConfigTransfer::Enumerated(std::span<const std::uint8_t> keys)
{
    present_.reset();
    cursor_ = kBeforeFirstKey;
    for (const std::uint8_t key : keys)
        present_.set(key);
    enumerated_ = true;
}

std::optional<std::uint8_t> ConfigTransfer::NextReadKey()
{
    // The cursor is 255 before the first key, so the scan starts at 0; e.g. with keys 3 and 9
    // present and the cursor at 3, the next key is 9.
    for (unsigned key = NextKey(); key <= kHighestKey; ++key) {
        if (present_.test(key)) {
            cursor_ = static_cast<std::uint8_t>(key);
            return cursor_;
        }
    }
    return std::nullopt;
}

void ConfigTransfer::ReadFinished()
{
    busy_ = false;
    // Complete only when Enumerated ran since the flag was last cleared; the flag is then spent,
    // so a later finish without an enumeration cannot count.
    readComplete_ = enumerated_;
    enumerated_ = false;
}

void ConfigTransfer::BeginCheck()
{
    busy_ = true;
    checking_ = true;
    writing_ = false;
    enumerated_ = false;
    cursor_ = kBeforeFirstKey;
}

void ConfigTransfer::EndCheck()
{
    busy_ = false;
    checking_ = false;
    enumerated_ = false;
}

void ConfigTransfer::BeginWrite()
{
    busy_ = true;
    checking_ = false;
    writing_ = true;
    cursor_ = kBeforeFirstKey;
}

std::optional<std::uint8_t> ConfigTransfer::NextWriteKey()
{
    // Key 0 is never written, and keys whose field length is zero are skipped.
    for (unsigned key = std::max(NextKey(), 1u); key <= kHighestKey; ++key) {
        if (ConfigImage::FieldLength(static_cast<std::uint8_t>(key)) != 0) {
            cursor_ = static_cast<std::uint8_t>(key);
            return cursor_;
        }
    }
    return std::nullopt;
}

void ConfigTransfer::Failed()
{
    if (Writing())
        sendCut_ = true;
    busy_ = false;
    writing_ = false;
    checking_ = false;
    timedOut_ = false;
    readComplete_ = false;
    enumerated_ = false;
}

void ConfigTransfer::TimedOut()
{
    Failed();
    timedOut_ = true;
}

}  // namespace corvane
