#include "pages/CProbePointComparer.h"

#include "markup/CMarkup.h"
#include "pages/PageXml.h"

#include <algorithm>
#include <limits>

namespace corvane {

namespace {

constexpr std::string_view kDisplayTextPrefix = "File Type = Ti";
constexpr std::string_view kLineEnd = "\r\n";

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// A decimal as C reads one: leading blanks, an optional sign, the digits
// that follow; 0 when there are none. Kept within 32 bits.
std::int32_t ReadDecimal(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = std::min(value * 10 + (text[at] - '0'), kLimit);
    if (negative)
        return static_cast<std::int32_t>(-value);
    return static_cast<std::int32_t>(std::min(value, kLimit - 1));
}

// The first count characters of a UTF-8 text, so a cut never splits a
// character. A byte that continues no character (or a fifth byte of one)
// counts as a character of its own, so count characters never take more
// than four bytes each.
std::string_view FirstCharacters(std::string_view text, std::size_t count)
{
    std::size_t characters = 0;
    std::size_t continuation = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if ((byte & 0xC0u) == 0x80u && characters > 0 && continuation < 3) {
            ++continuation;
            continue;
        }
        if (characters == count)
            return text.substr(0, at);
        ++characters;
        continuation = 0;
    }
    return text;
}

// What follows the first "File Type = Ti" of a settings text up to the next
// CR LF, the line the library writes a control's title on; empty when
// either is missing.
std::string DisplayTextOf(std::string_view settings)
{
    const std::size_t prefix = settings.find(kDisplayTextPrefix);
    if (prefix == std::string_view::npos)
        return {};
    const std::size_t start = prefix + kDisplayTextPrefix.size();
    const std::size_t end = settings.find(kLineEnd, start);
    if (end == std::string_view::npos)
        return {};
    return std::string(FirstCharacters(settings.substr(start, end - start), kMaxDisplayTextLength));
}

// Reads the probe elements among the children of the markup's current
// element into point; true when at least one was there.
bool ReadProbeChildren(CMarkup& markup, CRealTimePointInfo& point)
{
    bool bound = false;
    while (markup.FindChildElement()) {
        const std::string name = markup.GetChildTagName();
        if (EqualIgnoringCase(name, "ProbePoint"))
            point.probeNumber = ReadDecimal(markup.GetChildData());
        else if (EqualIgnoringCase(name, "ProbePointUnits"))
            point.units = markup.GetChildData();
        else if (EqualIgnoringCase(name, "ProbePointName"))
            point.name = markup.GetChildData();
        else if (EqualIgnoringCase(name, "ProbePointDataType"))
            point.dataType = static_cast<std::uint8_t>(ReadDecimal(markup.GetChildData()));
        else if (EqualIgnoringCase(name, "ProbePointIOType"))
            point.inputOutput = EqualIgnoringCase(markup.GetChildData(), "False") ? 0 : 1;
        else
            continue;
        bound = true;
    }
    return bound;
}

// Appends the probe points a control's settings text binds it to: the
// control's own, and those of a chart's pens, each listed by the control's
// title and its pen number, so a pen bound to a point that is gone is
// found as well as a gauge bound to it.
void AddSettingsPoint(std::string_view settings, std::vector<CRealTimePointInfo>& points)
{
    CMarkup markup(settings);
    if (!markup.FindSiblingElement("VALUES"))
        return;
    const std::string displayText = DisplayTextOf(settings);
    CRealTimePointInfo point;
    if (ReadProbeChildren(markup, point)) {
        point.displayText = displayText;
        points.push_back(std::move(point));
    }
    // Once more over the children of VALUES, for the pens.
    markup.ResetPosition();
    (void)markup.FindSiblingElement("VALUES");
    int pen = 0;
    while (markup.FindChildElement()) {
        if (!EqualIgnoringCase(markup.GetChildTagName(), "Pen"))
            continue;
        ++pen;
        markup.EnterElement();
        CRealTimePointInfo penPoint;
        if (ReadProbeChildren(markup, penPoint)) {
            const std::string penText = "pen " + std::to_string(pen);
            penPoint.displayText = displayText.empty()
                ? "Chart " + penText
                : std::string(FirstCharacters(displayText, kListedDisplayTextLength - penText.size() - 1)) + " "
                    + penText;
            points.push_back(std::move(penPoint));
        }
        markup.LeaveElement();
    }
}

void AppendLine(std::string& text, std::string_view header, std::string_view displayText)
{
    if (text.empty())
        text = header;
    text += displayText;
    text += kLineEnd;
}

}  // namespace

CProbePointComparer::CProbePointComparer() = default;

CProbePointComparer::~CProbePointComparer() = default;

int CProbePointComparer::ClearList(int list)
{
    switch (list) {
    case kPagePoints: pagePoints_.clear(); return 0;
    case kKnownPoints:
        knownPoints_.clear();
        knownListComplete_ = false;
        return 0;
    default: return 1;
    }
}

int CProbePointComparer::AddKnownPoint(
    std::int32_t probeNumber, std::string_view name, std::string_view units, int dataType)
{
    CRealTimePointInfo point;
    point.probeNumber = probeNumber;
    point.name = name;
    point.units = units;
    point.dataType = static_cast<std::int16_t>(dataType);
    point.inputOutput = 1;
    knownPoints_.push_back(std::move(point));
    return 0;
}

int CProbePointComparer::AddKnownNetPoint(std::int32_t probeNumber, std::string_view name, int dataType)
{
    AddKnownPoint(probeNumber, name, {}, dataType);
    knownPoints_.back().inputOutput = 0;
    return 0;
}

bool CProbePointComparer::IsKnownPoint(std::int32_t probeNumber) const
{
    return std::ranges::any_of(
        knownPoints_, [probeNumber](const CRealTimePointInfo& point) { return point.probeNumber == probeNumber; });
}

int CProbePointComparer::LoadPagePoints(std::string_view pageText)
{
    if (pageText.empty())
        return kEmptyText;
    // The controls the page designer places: a `Control` without a kind
    // never reaches the page, so it is not listed either.
    for (const PageControlText& control : ReadPageXml(pageText).controls) {
        CMarkup markup(control.text);
        if (!markup.FindSiblingElement("Control"))
            continue;
        while (markup.FindChildElement())
            if (EqualIgnoringCase(markup.GetChildTagName(), "Settings"))
                AddSettingsPoint(markup.GetChildData(), pagePoints_);
    }
    return kLoaded;
}

int CProbePointComparer::BuildMissingPointsText(std::string& unassigned, std::string& missing) const
{
    const std::string unassignedHeader = std::move(unassigned);
    const std::string missingHeader = std::move(missing);
    unassigned.clear();
    missing.clear();
    int count = 0;
    for (const CRealTimePointInfo& point : pagePoints_) {
        const std::string_view listed = FirstCharacters(point.displayText, kListedDisplayTextLength);
        if (listed.empty())
            continue;
        if (point.probeNumber == 0)
            AppendLine(unassigned, unassignedHeader, listed);
        else if ((knownListComplete_ || !knownPoints_.empty()) && !IsKnownPoint(point.probeNumber))
            AppendLine(missing, missingHeader, listed);
        else
            continue;
        ++count;
    }
    return count;
}

std::string BuildMissingPointsMessage(const CProbePointComparer& comparer)
{
    std::string unassigned(kUnassignedControlsHeader);
    std::string missing(kMissingPointsHeader);
    if (comparer.BuildMissingPointsText(unassigned, missing) == 0)
        return {};
    return unassigned + "\n\n" + missing;
}

}  // namespace corvane
