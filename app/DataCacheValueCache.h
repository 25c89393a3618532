#pragma once

#include "app/ShellNeighbours.h"
#include "display/CDataCache.h"

namespace corvane {

// The program's value cache: the main frame's real-time blocks go to a
// CDataCache, which pushes them to the display controls.
class DataCacheValueCache final : public ValueCache {
public:
    void AddData(std::size_t count, std::span<const std::uint8_t> block) override;
    void Disable() override { cache_.Disable(); }
    CDataCache* DataCache() override { return &cache_; }
    void UseControlHandler(CControlHandler* handler) override { cache_.SetControlHandler(handler); }

private:
    CDataCache cache_;
};

}  // namespace corvane
