#pragma once

#include "display/CRealTimePointInfo.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The headers of the two lists a page's probe-point check shows.
inline constexpr std::string_view kUnassignedControlsHeader
    = "The following controls were not assigned to receive icon data:\n";
inline constexpr std::string_view kMissingPointsHeader
    = "These controls are assigned to icons that do not exist now:\n";

// A control is listed by at most this many characters of its display text,
// and a display text keeps at most kMaxDisplayTextLength.
inline constexpr std::size_t kListedDisplayTextLength = 32;
inline constexpr std::size_t kMaxDisplayTextLength = 99;

// Finds the display controls of a designed page whose probe-point binding is
// missing: those bound to no probe point (probe number 0) and those bound to
// a probe point the program does not know now. The caller registers the
// known points (the open net's data tags, else the logger's points), loads
// the page's points and builds the lists. With no known point registered,
// only the unbound controls are listed, since nothing says which bound ones
// lack their point.
class CProbePointComparer {
public:
    // The two lists, by the numbers ClearList takes.
    enum PointList : int {
        kPagePoints = 0,
        kKnownPoints = 1,
    };

    // Results of LoadPagePoints.
    enum LoadResult : int {
        kLoaded = 0,     // also when the text holds no page
        kEmptyText = 2,  // nothing to read
    };

    CProbePointComparer();
    virtual ~CProbePointComparer();
    CProbePointComparer(const CProbePointComparer&) = default;
    CProbePointComparer& operator=(const CProbePointComparer&) = default;
    CProbePointComparer(CProbePointComparer&&) = default;
    CProbePointComparer& operator=(CProbePointComparer&&) = default;

    // Empties list kPagePoints or kKnownPoints: 0, or 1 for any other number.
    int ClearList(int list);

    // Registers a point of the logger as known (input/output flag 1). Returns 0.
    int AddKnownPoint(std::int32_t probeNumber, std::string_view name, std::string_view units, int dataType);
    // Registers a data tag of the open net as known: no units, flag 0. Returns 0.
    int AddKnownNetPoint(std::int32_t probeNumber, std::string_view name, int dataType);
    bool IsKnownPoint(std::int32_t probeNumber) const;
    // Says that the points registered as known are all there are, even
    // when none is (a logger that lists no point): then every bound
    // control whose point is not among them is missing.
    void SetKnownListComplete() { knownListComplete_ = true; }

    // Appends the probe points of the controls of a page text (with or
    // without its checksum trailer). A control counts when its settings
    // text has a `VALUES` root holding at least one of `ProbePoint`,
    // `ProbePointName`, `ProbePointUnits`, `ProbePointDataType` and
    // `ProbePointIOType` (names in any letter case); its display text is
    // what follows "File Type = Ti" in the settings text up to the next
    // CR LF. Reads any text without failing: kEmptyText for an empty text,
    // otherwise kLoaded, with nothing added when the text holds no page.
    int LoadPagePoints(std::string_view pageText);

    // Lists the page points that have a display text, each by its first
    // kListedDisplayTextLength characters and CR LF: probe number 0 in the
    // unassigned text, a probe number not registered as known in the
    // missing text (only when any point is registered or the known list
    // is said to be complete). Each text starts
    // with the header the caller passes in it; a text without lines comes
    // back empty, without its header. Returns the number of lines listed.
    int BuildMissingPointsText(std::string& unassigned, std::string& missing) const;

    std::span<const CRealTimePointInfo> PagePoints() const { return pagePoints_; }
    std::span<const CRealTimePointInfo> KnownPoints() const { return knownPoints_; }

private:
    std::vector<CRealTimePointInfo> pagePoints_;
    std::vector<CRealTimePointInfo> knownPoints_;
    bool knownListComplete_ = false;
};

// The text the page designer shows, captioned "Links", when a page's
// controls and the known points differ: both lists built with
// kUnassignedControlsHeader and kMissingPointsHeader, joined as
// "%s\n\n%s". Empty when no control is listed.
std::string BuildMissingPointsMessage(const CProbePointComparer& comparer);

}  // namespace corvane
