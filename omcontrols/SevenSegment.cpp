/*
 * Turns readout text into seven-segment places. SevenSegmentCells walks the text, maps each
 * character through SevenSegmentMask and folds decimal points into the place before them.
 * ReadoutText makes that text from a value through FormatScaleNumber.
 */
#include "omcontrols/SevenSegment.h"

#include "omcontrols/ScaleGeometry.h"

#include <array>
#include <cmath>

namespace corvane::omc {

std::uint8_t SevenSegmentMask(char character)
{
    using namespace segment;
    static constexpr std::array<std::uint8_t, 10> kDigits{
        kA | kB | kC | kD | kE | kF,       // 0
        kB | kC,                           // 1
        kA | kB | kD | kE | kG,            // 2
        kA | kB | kC | kD | kG,            // 3
        kB | kC | kF | kG,                 // 4
        kA | kC | kD | kF | kG,            // 5
        kA | kC | kD | kE | kF | kG,       // 6
        kA | kB | kC,                      // 7
        kA | kB | kC | kD | kE | kF | kG,  // 8
        kA | kB | kC | kD | kF | kG,       // 9
    };
    if (character >= '0' && character <= '9')
        return kDigits[static_cast<std::size_t>(character - '0')];
    // 'E' and 'e' share one shape so that exponent-form numbers such as 9e99 can be shown. Any
    // other character, a space included, lights nothing but still takes a place.
    switch (character) {
    case '-': return kG;
    case '_': return kD;
    case 'E':
    case 'e': return kA | kD | kE | kF | kG;
    default: return 0;
    }
}

std::vector<SevenSegmentCell> SevenSegmentCells(std::string_view text)
{
    std::vector<SevenSegmentCell> cells;
    for (const char character : text) {
        // A point opens a blank place when nothing comes before it or the previous place already
        // has its point. So ".5" gives a blank place with its point and then 5, and "1..2" gives 1
        // with a point, a blank with a point, then 2. A comma counts as a point.
        if (character == '.' || character == ',') {
            if (cells.empty() || cells.back().point)
                cells.push_back({});
            cells.back().point = true;
            continue;
        }
        // A plus sign takes no place at all.
        if (character == '+')
            continue;
        cells.push_back({SevenSegmentMask(character), false});
    }
    return cells;
}

std::string ReadoutText(bool hasValue, double value, int decimals)
{
    // NaN is tested here as well, so a missing value and NaN show the same dashes. Infinities
    // still format as 9e99 or -9e99.
    if (!hasValue || std::isnan(value))
        return "----";
    return FormatScaleNumber(value, decimals);
}

}  // namespace corvane::omc
