#pragma once

#include "platform/Geometry.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvane::omc {

// One text a painting wrote, or meant to write and left out: what it is
// (its part of the control), the text, the box its whole extent takes in
// the font it is drawn with and the room the painter gives it.
struct TextFit {
    std::string part;
    std::string text;
    Rect box;
    Rect room;
    bool leftOut = false;
    bool Fits() const { return !leftOut && room.Intersect(box) == box; }
};

// What a painting did with its texts, for the check that a control's texts
// fit at its placing size: painters note each title, scale number, legend
// and value they write (measured with the font they write it in) and each
// they leave out for lack of room. A painting without a log notes nothing.
class TextFitLog {
public:
    void Drawn(std::string_view part, std::string_view text, const Rect& box, const Rect& room);
    void LeftOut(std::string_view part, std::string_view text);

    const std::vector<TextFit>& Entries() const { return entries_; }
    // Each text cut by its room or left out, in words: the part, the text
    // and how far it runs over.
    std::vector<std::string> Faults() const;

private:
    std::vector<TextFit> entries_;
};

// A text's box of the extent centred in the room (as single-line centred
// drawing places it), or at the room's left or right edge.
enum class TextPlace { Left, Centre, Right };
Rect PlacedTextBox(const Rect& room, Size extent, TextPlace place);

}  // namespace corvane::omc
