// Feeds arbitrary text to the probe-point check of a page: the page's points
// are loaded and listed without and with known points. Display texts stay
// within their length, each listed line is one control, a text with lines
// starts with its header, nothing is listed as missing while no point is
// known, and once every bound point is known only the unbound controls
// remain, listed the same as before.
#include "pages/CProbePointComparer.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace corvane;

std::size_t Characters(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u ? 1 : 0;
    return count;
}

int Lines(std::string_view text)
{
    int count = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2))
        ++count;
    return count;
}

struct Listing {
    std::string unassigned;
    std::string missing;
    int count = 0;
};

Listing List(const CProbePointComparer& comparer)
{
    Listing listing{std::string(kUnassignedControlsHeader), std::string(kMissingPointsHeader), 0};
    listing.count = comparer.BuildMissingPointsText(listing.unassigned, listing.missing);
    if (listing.count != Lines(listing.unassigned) + Lines(listing.missing))
        std::abort();
    if (!listing.unassigned.empty() && !listing.unassigned.starts_with(kUnassignedControlsHeader))
        std::abort();
    if (!listing.missing.empty() && !listing.missing.starts_with(kMissingPointsHeader))
        std::abort();
    return listing;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CProbePointComparer comparer;
    const int result = comparer.LoadPagePoints(text);
    if (result != (text.empty() ? CProbePointComparer::kEmptyText : CProbePointComparer::kLoaded))
        std::abort();
    // A display text of at most 99 characters, each of at most four bytes.
    for (const CRealTimePointInfo& point : comparer.PagePoints())
        if (point.displayText.size() > 4 * kMaxDisplayTextLength
            || Characters(point.displayText) > kMaxDisplayTextLength
            || point.displayText.find("\r\n") != std::string::npos)
            std::abort();

    const Listing unknown = List(comparer);
    if (!unknown.missing.empty())
        std::abort();
    for (const CRealTimePointInfo& point : comparer.PagePoints())
        if (point.probeNumber != 0)
            comparer.AddKnownNetPoint(point.probeNumber, point.name, point.dataType);
    // With nothing bound there is no known point, so add one no control uses.
    if (comparer.KnownPoints().empty())
        comparer.AddKnownPoint(-7, "", "", 0);
    const Listing known = List(comparer);
    if (!known.missing.empty() || known.unassigned != unknown.unassigned)
        std::abort();

    const std::string message = BuildMissingPointsMessage(comparer);
    if (message.empty() != (known.count == 0))
        std::abort();
    return 0;
}
