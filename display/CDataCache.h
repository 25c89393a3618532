#pragma once

#include "display/CTimestampElement.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>

namespace corvane {

class CControlHandler;

// The time-stamped cache of real-time values: one element per distinct
// time stamp, in arrival order, each new time stamp's values pushed to the
// display controls through the binding. Created disabled and paused. UI
// thread only.
class CDataCache {
public:
    static constexpr int kInitialElementCapacity = 10;
    // The oldest elements go first beyond this, so a long run holds a
    // bounded amount of memory.
    static constexpr std::size_t kMaxElements = 1024;
    static constexpr std::size_t kHeaderSize = 10;
    // While the controls are busy with an earlier batch, the start of a
    // batch is asked again every 10 ms, at most 20000 times in all.
    static constexpr std::uint32_t kBusyRetryMs = 10;
    static constexpr int kMaxStartCalls = 20000;
    static constexpr std::uint32_t kEndOfProbeDataTimeoutMs = 20000;

    // Results of AddData and the pushes.
    static constexpr int kOk = 0;
    static constexpr int kRefused = 2;  // see AddData, PushToControls
    static constexpr int kNoBinding = 3;
    static constexpr int kDisabled = 4;

    // How the busy retry waits: milliseconds to pass. By default the
    // application's wait that keeps dispatching its messages (so the
    // program stays responsive while the controls are busy), or a plain
    // sleep when no application runs.
    using Wait = std::function<void(std::uint32_t milliseconds)>;

    explicit CDataCache(Wait wait = {});
    virtual ~CDataCache();
    CDataCache(const CDataCache&) = delete;
    CDataCache& operator=(const CDataCache&) = delete;

    // The binding the values go to; kept only when none is set yet. Not owned.
    void SetControlHandler(CControlHandler* handler);
    CControlHandler* ControlHandler() const { return handler_; }
    // The room of elements made from now on.
    void SetElementCapacity(int count) { elementCapacity_ = count; }
    int ElementCapacity() const { return elementCapacity_; }

    void Enable() { disabled_ = false; }
    // Empties the cache, then refuses data until enabled.
    void Disable();
    bool IsDisabled() const { return disabled_; }
    // Elements still collect while paused; none is pushed. Resuming does
    // not push what collected meanwhile.
    void Pause();
    void Resume() { paused_ = false; }
    bool IsPaused() const { return paused_; }

    // Deletes every element, flushes the controls' probe data (when a
    // binding is set) and forgets the latest time stamp. 0.
    int Clear();

    // One real-time block of count entries: 10 header bytes (stream id,
    // seconds, sub-second count, little-endian) and 6 bytes an entry. A new
    // stream id empties the cache first. A time stamp of its own makes a
    // new element, pushed at once unless it is the run's first or the
    // cache is paused; the same time stamp as the latest element adds to
    // it, and values added to an element already pushed are pushed as a
    // batch of their own. 0; 4 while disabled; 2 for a block shorter than
    // its count says (nothing is taken). Elements grow to take every entry.
    int AddData(std::span<const std::uint8_t> block, std::size_t count);

    // Sends an element to the controls: start of a batch, each value, end,
    // update. 0; 2 for an index out of range or controls that stayed busy
    // (nothing sent); 3 without a binding.
    int PushToControls(std::size_t index);
    // Pushes element 0 (the run's first, which AddData does not push); 2
    // when the cache is empty.
    int PushFirst();

    std::size_t ElementCount() const { return elements_.size(); }
    const CTimestampElement& Element(std::size_t index) const { return *elements_.at(index); }
    std::uint32_t FirstSeconds() const { return firstSeconds_; }
    std::uint32_t LatestSeconds() const { return latestSeconds_; }
    std::uint16_t LatestSubSeconds() const { return latestSubSeconds_; }
    std::uint32_t PausedSeconds() const { return pausedSeconds_; }
    std::uint32_t StreamKey() const { return streamKey_; }
    // The memory the elements hold.
    std::size_t MemoryBytes() const;

private:
    // One batch: start (retried while busy), the values, end, update.
    int SendBatch(std::uint32_t seconds, std::span<const CTimestampElement::Entry> entries);
    void DeleteElements();
    // The element when the cache still holds it (a wait may have emptied it).
    CTimestampElement* Find(const CTimestampElement* element);

    Wait wait_;
    CControlHandler* handler_ = nullptr;
    bool paused_ = true;
    bool disabled_ = true;
    int elementCapacity_ = kInitialElementCapacity;
    std::uint32_t streamKey_ = 0;
    std::deque<std::unique_ptr<CTimestampElement>> elements_;
    std::uint32_t latestSeconds_ = 0;
    std::uint16_t latestSubSeconds_ = 0;
    std::uint32_t firstSeconds_ = 0;
    std::uint32_t pausedSeconds_ = 0;
};

}  // namespace corvane
