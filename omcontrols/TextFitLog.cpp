/*
 * Records each text a painting drew, with its measured box and the room it was given, or each text
 * it left out, and turns the ones that do not fit into sentences. Drawn and LeftOut append entries
 * in call order, and Faults reports them in that same order, skipping every entry that Fits.
 * PlacedTextBox works out the box a text of a given extent takes in its room, always centred
 * vertically.
 */
#include "omcontrols/TextFitLog.h"

#include <algorithm>

namespace corvane::omc {

void TextFitLog::Drawn(std::string_view part, std::string_view text, const Rect& box, const Rect& room)
{
    entries_.push_back({std::string(part), std::string(text), box, room, false});
}

void TextFitLog::LeftOut(std::string_view part, std::string_view text)
{
    entries_.push_back({std::string(part), std::string(text), {}, {}, true});
}

std::vector<std::string> TextFitLog::Faults() const
{
    std::vector<std::string> faults;
    for (const TextFit& entry : entries_) {
        if (entry.Fits())
            continue;
        std::string fault = entry.part + " \"" + entry.text + "\"";
        if (entry.leftOut) {
            fault += " is left out for lack of room";
        } else {
            // The largest of the four edge overruns. For example, a room from 0 to 100 and a box
            // from -5 to 110 give max(5, 10, …) = 10 px.
            const int over = std::max({entry.room.left - entry.box.left, entry.box.right - entry.room.right,
                entry.room.top - entry.box.top, entry.box.bottom - entry.room.bottom});
            fault += " needs " + std::to_string(entry.box.Width()) + " x " + std::to_string(entry.box.Height())
                + " and runs " + std::to_string(over) + " px over its room of " + std::to_string(entry.room.Width())
                + " x " + std::to_string(entry.room.Height());
        }
        faults.push_back(std::move(fault));
    }
    return faults;
}

Rect PlacedTextBox(const Rect& room, Size extent, TextPlace place)
{
    // Integer division rounds the centring offset. A room 100 wide and an extent of 31 give left +
    // 34. An extent of 120 gives -10, so a text wider than its room starts before the room's left
    // edge.
    int left = room.left + (room.Width() - extent.width) / 2;
    if (place == TextPlace::Left)
        left = room.left;
    else if (place == TextPlace::Right)
        left = room.right - extent.width;
    const int top = room.top + (room.Height() - extent.height) / 2;
    return Rect::FromPointAndSize({left, top}, extent);
}

}  // namespace corvane::omc
