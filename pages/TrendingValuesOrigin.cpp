#include "pages/TrendingValuesOrigin.h"

namespace corvane {

void TrendingValuesOrigin::ValuesShown(std::uint32_t connectSerial)
{
    hasValues_ = true;
    stopped_ = false;
    connectSerial_ = connectSerial;
}

void TrendingValuesOrigin::Cleared()
{
    hasValues_ = false;
    stopped_ = false;
    connectSerial_ = 0;
}

std::string TrendingValuesOrigin::Note(const Link& link) const
{
    if (!hasValues_)
        return {};
    if (!link.connected)
        return std::string(kNotConnectedNote);
    // Another connect (another logger, or the same one again): what the
    // controls show was not read under it, whatever the user did before.
    if (link.connectSerial != connectSerial_)
        return std::string(kEarlierConnectionNote);
    if (stopped_)
        return {};
    if (!link.loggerEnabled)
        return std::string(kLoggerStoppedNote);
    return {};
}

}  // namespace corvane
