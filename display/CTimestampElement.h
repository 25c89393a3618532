#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace corvane {

// The real-time values of one time stamp: the probe values that arrived
// with it, in arrival order.
class CTimestampElement {
public:
    // One value of a real-time block: a probe number and its 32-bit float.
    struct Entry {
        std::uint16_t probe = 0;
        float value = 0.0F;
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    static constexpr std::size_t kEntrySize = 6;  // as in the block: 2-byte probe, 4-byte float

    // capacity: entries room is made for at once (the cache's element capacity).
    CTimestampElement(int capacity, std::uint32_t seconds, std::uint16_t subSeconds);
    virtual ~CTimestampElement() = default;

    // Appends count entries read from bytes (6 each, little-endian). More
    // entries than the capacity leaves room for make the element grow, so
    // no value is dropped. 0; 2 when the bytes hold fewer than count
    // entries, and then nothing is appended.
    int AddNewDataElements(std::span<const std::uint8_t> bytes, std::size_t count);

    int Capacity() const { return static_cast<int>(entries_.capacity()); }
    int EntryCount() const { return static_cast<int>(entries_.size()); }
    std::uint32_t Seconds() const { return seconds_; }
    std::uint16_t SubSeconds() const { return subSeconds_; }
    std::span<const Entry> Entries() const { return entries_; }

    // How many of the entries have gone to the display controls.
    std::size_t PushedCount() const { return pushedCount_; }
    void SetPushedCount(std::size_t count) { pushedCount_ = count; }
    bool WasPushed() const { return pushed_; }
    void SetPushed() { pushed_ = true; }

    // The memory the element holds, its own object included.
    std::size_t MemoryBytes() const { return sizeof(*this) + entries_.capacity() * sizeof(Entry); }

private:
    std::uint32_t seconds_;
    std::uint16_t subSeconds_;
    std::vector<Entry> entries_;
    std::size_t pushedCount_ = 0;
    bool pushed_ = false;
};

}  // namespace corvane
