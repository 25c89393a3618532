/*
 * Caches probe values that arrive as blocks, one element per time stamp, and pushes each new
 * element to the controls through the CControlHandler binding. AddData checks the block, empties
 * the cache on a new stream key, appends to the last element or starts a new one (dropping the
 * oldest at kMaxElements), and pushes unless paused. SendBatch frames each batch with
 * StartOfProbeData and EndOfProbeData, waiting while the library is busy. That wait can dispatch
 * messages, so a block handled meanwhile may change elements_; pushes therefore copy entries and
 * find their element again by address afterwards.
 */
#include "display/CDataCache.h"

#include "base/ByteReader.h"
#include "display/CControlHandler.h"
#include "platform/Application.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace corvane {

namespace {

// On the UI thread the wait goes through the application so messages keep being dispatched; on any
// other thread it is a plain sleep.
void WaitDispatching(std::uint32_t milliseconds)
{
    if (Application::Exists() && Application::Instance().OnUiThread())
        Application::Instance().WaitMilliseconds(milliseconds);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace

// An empty wait is replaced by WaitDispatching, so wait_ is always callable.
CDataCache::CDataCache(Wait wait) : wait_(wait ? std::move(wait) : Wait(WaitDispatching)) {}

CDataCache::~CDataCache()
{
    // The binding goes first, so the end of the cache sends no flush.
    handler_ = nullptr;
    DeleteElements();
}

// Only the first handler is taken; later calls are ignored, and the cache does not own it.
void CDataCache::SetControlHandler(CControlHandler* handler)
{
    if (handler_ == nullptr)
        handler_ = handler;
}

void CDataCache::Disable()
{
    (void)Clear();
    // Cleared before the flag is set, so the flush still reaches the controls; afterwards AddData
    // returns kDisabled.
    disabled_ = true;
}

void CDataCache::Pause()
{
    if (!paused_) {
        paused_ = true;
        // Records the latest seconds; while paused, AddData keeps storing blocks but pushes
        // nothing.
        pausedSeconds_ = latestSeconds_;
    }
}

void CDataCache::DeleteElements() { elements_.clear(); }

int CDataCache::Clear()
{
    // streamKey_ is kept; firstSeconds_ is taken again from the next block, since the cache is
    // then empty.
    DeleteElements();
    if (handler_ != nullptr)
        (void)handler_->FlushProbeData();
    latestSeconds_ = 0;
    latestSubSeconds_ = 0;
    return kOk;
}

int CDataCache::AddData(std::span<const std::uint8_t> block, std::size_t count)
{
    if (disabled_)
        return kDisabled;
    // The whole block is checked before anything of it is taken.
    if (block.size() < kHeaderSize || count > (block.size() - kHeaderSize) / CTimestampElement::kEntrySize)
        return kRefused;
    // Header fields are little-endian: a 32-bit stream key, 32-bit seconds and a 16-bit sub-second
    // count; entries start at kHeaderSize.
    ByteReader reader(block);
    const std::uint32_t key = reader.U32LE("stream id");
    const std::uint32_t seconds = reader.U32LE("seconds");
    const std::uint16_t subSeconds = reader.U16LE("sub-second count");
    const std::span<const std::uint8_t> entries = block.subspan(kHeaderSize);

    if (key != streamKey_) {
        (void)Clear();
        streamKey_ = key;
    }
    const bool hadElements = !elements_.empty();
    // The first block after an empty cache sets the batch origin used by every StartOfProbeData.
    if (!hadElements)
        firstSeconds_ = seconds;
    latestSeconds_ = seconds;
    latestSubSeconds_ = subSeconds;

    // A block counts as the same stamp only when both seconds and sub-seconds match the last
    // element; its entries are then appended there.
    const bool sameStamp
        = hadElements && elements_.back()->Seconds() == seconds && elements_.back()->SubSeconds() == subSeconds;
    if (!sameStamp) {
        if (elements_.size() >= kMaxElements)
            elements_.pop_front();
        elements_.push_back(std::make_unique<CTimestampElement>(elementCapacity_, seconds, subSeconds));
    }
    CTimestampElement& element = *elements_.back();
    const int result = element.AddNewDataElements(entries, count);
    if (paused_)
        return result;
    // A new stamp after earlier ones pushes the element just created; the very first element is
    // not pushed here but by PushFirst.
    if (!sameStamp && hadElements) {
        (void)PushToControls(elements_.size() - 1);
    } else if (sameStamp && element.WasPushed() && element.PushedCount() < element.Entries().size()) {
        // Values that arrive for a time stamp the controls already have go
        // as a batch of their own, so none is lost.
        const std::size_t from = element.PushedCount();
        const std::vector<CTimestampElement::Entry> late(
            element.Entries().begin() + static_cast<std::ptrdiff_t>(from), element.Entries().end());
        const CTimestampElement* const sent = &element;
        // The pushed count advances only on success and only if the element survived the wait; max
        // keeps it from going back if a nested push got further.
        if (SendBatch(seconds, late) == kOk)
            if (CTimestampElement* kept = Find(sent))
                kept->SetPushedCount(std::max(kept->PushedCount(), from + late.size()));
    }
    return result;
}

int CDataCache::PushToControls(std::size_t index)
{
    if (index >= elements_.size())
        return kRefused;
    if (handler_ == nullptr)
        return kNoBinding;
    CTimestampElement& element = *elements_[index];
    // A copy: the busy wait dispatches messages, and a block handled
    // meanwhile may empty or trim the cache.
    const std::vector<CTimestampElement::Entry> entries(element.Entries().begin(), element.Entries().end());
    const std::uint32_t seconds = element.Seconds();
    // Kept only to find the element again by address after the wait.
    const CTimestampElement* const before = &element;
    const int result = SendBatch(seconds, entries);
    if (result != kOk)
        return result;
    // Marked only when the element is still there after the wait.
    if (CTimestampElement* kept = Find(before)) {
        kept->SetPushed();
        kept->SetPushedCount(std::max(kept->PushedCount(), entries.size()));
    }
    return kOk;
}

// Compares addresses only; nullptr when the element was dropped or cleared meanwhile.
CTimestampElement* CDataCache::Find(const CTimestampElement* element)
{
    for (auto& kept : elements_)
        if (kept.get() == element)
            return kept.get();
    return nullptr;
}

int CDataCache::PushFirst() { return PushToControls(0); }

int CDataCache::SendBatch(std::uint32_t seconds, std::span<const CTimestampElement::Entry> entries)
{
    if (handler_ == nullptr)
        return kNoBinding;
    CControlHandler& handler = *handler_;
    const int count = static_cast<int>(entries.size());
    int started = handler.StartOfProbeData(firstSeconds_, seconds, count);
    // calls counts StartOfProbeData calls, at most kMaxStartCalls in all, each retry preceded by a
    // wait of kBusyRetryMs.
    for (int calls = 1; started == 4 && calls < kMaxStartCalls; ++calls) {
        wait_(kBusyRetryMs);
        started = handler.StartOfProbeData(firstSeconds_, seconds, count);
    }
    // Still busy after the last call: nothing is sent and the batch is refused.
    if (started == 4)
        return kRefused;
    // Per entry: add the value, look up the point's word, then update its latest value with that
    // word; every result is ignored.
    for (const CTimestampElement::Entry& entry : entries) {
        (void)handler.AddProbeData(entry.probe, entry.value);
        std::string name;
        std::uint32_t word = 0;
        (void)handler.GetProbePointInfoByIconNo(entry.probe, name, word);
        (void)handler.UpdateLatestValueForProbe(entry.probe, entry.value, word);
    }
    (void)handler.EndOfProbeData(kEndOfProbeDataTimeoutMs);
    (void)handler.UpdateControlValues(seconds);
    return kOk;
}

// An estimate: the cache object itself plus, per element, its own count and the size of its
// pointer.
std::size_t CDataCache::MemoryBytes() const
{
    std::size_t bytes = sizeof(*this);
    for (const auto& element : elements_)
        bytes += element->MemoryBytes() + sizeof(element);
    return bytes;
}

}  // namespace corvane
