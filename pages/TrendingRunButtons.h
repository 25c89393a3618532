#pragma once

namespace corvane {

class CDataCache;

// What the trending toolbar's Run, Pause and Stop buttons show: enabled
// while a logger is connected; checked by the value cache's state (Run
// while it takes data and pushes it, Pause while it takes data and holds
// it, Stop while it takes none). Without a cache nothing is checked.
struct TrendingRunButtons {
    bool enabled = false;
    bool runChecked = false;
    bool pauseChecked = false;
    bool stopChecked = false;
};

TrendingRunButtons RunButtonsFor(bool connected, const CDataCache* cache);

}  // namespace corvane
