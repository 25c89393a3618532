#include "app/DataCacheValueCache.h"

namespace corvane {

void DataCacheValueCache::AddData(std::size_t count, std::span<const std::uint8_t> block)
{
    // A refused block (disabled cache, short block) is simply not shown.
    (void)cache_.AddData(block, count);
}

}  // namespace corvane
