#include "display/CTimestampElement.h"

#include "base/ByteReader.h"

#include <algorithm>

namespace corvane {

CTimestampElement::CTimestampElement(int capacity, std::uint32_t seconds, std::uint16_t subSeconds)
    : seconds_(seconds), subSeconds_(subSeconds)
{
    entries_.reserve(capacity > 0 ? static_cast<std::size_t>(capacity) : 0U);
}

int CTimestampElement::AddNewDataElements(std::span<const std::uint8_t> bytes, std::size_t count)
{
    if (count > bytes.size() / kEntrySize)
        return 2;
    ByteReader reader(bytes.first(count * kEntrySize));
    // Grows to at least twice its room, so repeated late values cost no
    // more than one copy each on average.
    if (entries_.size() + count > entries_.capacity())
        entries_.reserve(std::max(entries_.size() + count, 2 * entries_.capacity()));
    for (std::size_t i = 0; i < count; ++i) {
        Entry entry;
        entry.probe = reader.U16LE("probe id");
        entry.value = reader.F32LE("value");
        entries_.push_back(entry);
    }
    return 0;
}

}  // namespace corvane
