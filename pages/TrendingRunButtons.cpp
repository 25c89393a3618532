/*
 * Derives the toolbar buttons from the connection and the cache's disabled and paused flags.
 */
#include "pages/TrendingRunButtons.h"

#include "display/CDataCache.h"

namespace corvane {

TrendingRunButtons RunButtonsFor(bool connected, const CDataCache* cache)
{
    TrendingRunButtons buttons;
    buttons.enabled = connected;
    if (cache == nullptr)
        return buttons;
    const bool accepting = !cache->IsDisabled();
    buttons.runChecked = accepting && !cache->IsPaused();
    buttons.pauseChecked = accepting && cache->IsPaused();
    // A disabled cache checks only Stop, whatever its pause flag says.
    buttons.stopChecked = !accepting;
    return buttons;
}

}  // namespace corvane
