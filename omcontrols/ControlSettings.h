#pragma once

#include "omcontrols/ControlProperties.h"
#include "platform/Geometry.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::omc {

// The longest settings or control text the library reads; longer texts are
// refused whole.
inline constexpr std::size_t kMaxControlTextLength = 4 * 1024 * 1024;

// A control's settings text: the markup document its page keeps for it,
// root VALUES. Title comes first (its data is "File Type = Ti", the title
// and CR LF, the line pages list controls by); a bound control's probe
// point follows as ProbePoint, ProbePointName, ProbePointUnits,
// ProbePointDataType and ProbePointIOType; then each field the kind uses.
// Colours are written #RRGGBB, doubles in their shortest exact form. A
// chart's or plotter's pens are Pen elements in order, each with Column,
// Colour, Width and, when bound, its own probe elements; a chart's first pen
// follows the control's ProbePoint, so its Pen carries none.
std::string WriteControlSettings(int kind, const ControlProperties& properties);

// Reads a settings text forgivingly: unknown elements are skipped, a value
// that is no number keeps its default, numbers are clamped to their ranges,
// colours are read as #RRGGBB or as a stored decimal colour. A text that is
// no markup document with a VALUES root gives the defaults and, when error
// is given, the reason in it (left empty otherwise). Never throws.
ControlProperties ReadControlSettings(std::string_view text, std::string* error = nullptr);

// What a page's Control element says of one control: its kind when it
// names one, its place, its size when given and its settings.
struct ControlText {
    std::optional<int> kind;   // ControlType
    Point position;            // X, Y
    std::optional<Size> size;  // Width, Height
    ControlProperties properties;
};

struct ControlTextResult {
    ControlText control;
    std::string error;  // what was wrong; empty when the text was read
    bool Ok() const { return error.empty(); }
};

// Reads the text of a Control element (children X, Y, Width, Height and
// Settings, the settings text escaped as element data; others skipped).
// X and Y are required; Width and Height go together and are positive.
ControlTextResult ParseControlText(std::string_view text);

}  // namespace corvane::omc
