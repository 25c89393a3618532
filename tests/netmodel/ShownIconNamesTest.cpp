// An icon's name is kept in its record as Windows-1252 bytes; the editor
// shows it as the user typed it, in UTF-8.
#include "EditorTestSupport.h"

#include "netmodel/CaptionLayout.h"
#include "netmodel/IconCaptions.h"
#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace shown_icon_names_test {
namespace {

using test::Place;
using test::SourceIcon;
namespace fa = frame_automation;

// An icon with one data input and one data output.
class PassIcon final : public CCorvaneIcon {
public:
    // Layout builds the connectors before the base layout runs, so the base class lays out
    // connectors that already exist.
    PassIcon(int x, int y)
    {
        SetName("Pass");
        InitIcon(x, y, 1, 1, 60, false, false, false);
    }
    void BuildConnectors() override
    {
        CreateConnectors(true, data_type::kData, false, false);
        CreateConnectors(false, data_type::kData, false, false);
    }
    void Layout() override
    {
        BuildConnectors();
        CCorvaneIcon::Layout();
    }
    void CopyFixedPart(RecordTransfer& /*transfer*/) override {}
};

// Takes no links: its inputs are chosen in its dialog.
class ChosenInputsIcon final : public SourceIcon {
public:
    using SourceIcon::SourceIcon;
    // The refusal message puts this text after "No link: " and the shown name, as the last
    // expectation of the first test checks.
    std::string_view LinkHint() const override { return "its inputs are chosen in its dialog"; }
};

class ShownIconNames : public test::EditorTest {
protected:
    // The drag passes through a midpoint lowered by 40 pixels before reaching the target. From
    // (100, 100) to (300, 100) it presses at the start, moves to (200, 140), then moves to and
    // releases at (300, 100).
    void DragLink(Point from, Point to)
    {
        Press(from);
        DragTo({(from.x + to.x) / 2, (from.y + to.y) / 2 + 40});
        DragTo(to);
        Release(to);
    }
    // The caption's lines as the editor places them to draw, joined again.
    std::string DrawnCaption(const CCorvaneIcon& icon)
    {
        // The small bitmap only supplies a device context. OnPrepareDC gives it the view's
        // mapping, so the captions are measured and placed as the view would draw them.
        Bitmap buffer(64, 64);
        MemoryContext dc(buffer);
        View().OnPrepareDC(dc);
        const std::vector<PlacedCaption> placed = PlaceIconCaptions(Doc(), dc);
        const auto& objects = Doc().GetObjects();
        // The placed captions run parallel to the document's objects, so the icon is found by
        // identity at the same index. The loop stops at the shorter of the two lists, and "(not
        // placed)" makes a missing caption show in the failure message.
        for (std::size_t n = 0; n < objects.size() && n < placed.size(); ++n) {
            if (objects[n].get() != &icon)
                continue;
            std::string joined;
            for (const std::string& line : placed[n].lines)
                joined += (joined.empty() ? "" : " ") + line;
            return joined;
        }
        return "(not placed)";
    }
    std::string ToolTip(const CCorvaneIcon& icon)
    {
        // The icon's area is turned from document into client coordinates. The tooltips are
        // cleared first, so only this icon's tip can answer at the centre of its area.
        Rect area = icon.Position();
        View().DocToClient(area);
        View().ClearToolTips();
        View().AddToolTip(icon.UniqueId(), area);
        return fa::ToolTipAt(View(), area.Centre());
    }
    std::string RefusalOfALinkOnto(const CCorvaneIcon& giver, const CCorvaneIcon& target)
    {
        // Clearing the messages first makes back() the message of this drag alone. "(none)"
        // reports a drag that said nothing.
        Environment().statusMessages.clear();
        DragLink(giver.Output(0).HotRect().Centre(), target.Position().Centre());
        return Environment().statusMessages.empty() ? std::string("(none)") : Environment().statusMessages.back();
    }
};

TEST_F(ShownIconNames, TheEditorShowsARecordNameAsItWasTyped)
{
    struct Case {
        std::string record;  // Windows-1252
        std::string shown;   // UTF-8
    };
    // Each case pairs the bytes stored in the record with the UTF-8 text the editor must show. The
    // last case is unchanged either way.
    const Case cases[] = {
        {"Pumpe S\xFC"
         "d",
            "Pumpe S\u00FCd"},
        {"M\xE4th 1", "M\u00E4th 1"},
        {"\x80", "\u20AC"},
        {"Plain", "Plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // All three icons are placed afresh and removed at the end of each pass, so every case
        // starts from the same document and the same positions.
        auto& giver = Place<PassIcon>(Doc(), 100, 100);
        auto& closed = Place<SourceIcon>(Doc(), std::uint16_t{40}, 300, 100);  // no inputs
        auto& chosen = Place<ChosenInputsIcon>(Doc(), std::uint16_t{40}, 300, 300);
        closed.SetName(c.record);
        chosen.SetName(c.record);

        // The name and the header keep the raw record bytes. Only the caption, canvas, tooltip and
        // refusal paths convert them.
        EXPECT_EQ(closed.Name(), c.record) << "the record keeps its bytes";
        EXPECT_EQ(closed.Header().name, c.record);
        EXPECT_EQ(closed.Caption(), c.shown) << "caption";
        EXPECT_EQ(DrawnCaption(closed), c.shown) << "caption on the canvas";
        EXPECT_EQ(ToolTip(closed), c.shown) << "tooltip";
        EXPECT_EQ(RefusalOfALinkOnto(giver, closed), "No link: " + c.shown + " has no inputs.");
        EXPECT_EQ(RefusalOfALinkOnto(giver, chosen), "No link: " + c.shown + ": its inputs are chosen in its dialog.");

        // Removing the icons keeps the next case from finding these icons at the same places.
        Doc().RemoveObject(giver);
        Doc().RemoveObject(closed);
        Doc().RemoveObject(chosen);
    }
}

TEST_F(ShownIconNames, ACaptionsFontFollowsItsCharactersNotItsBytes)
{
    auto& icon = Place<SourceIcon>(Doc(), std::uint16_t{40}, 300, 100);
    // The lambda renames the icon to a twelve-character ASCII name and returns that font, which is
    // the reference the later names are compared with.
    const FontSpec plain = [&] {
        icon.SetName("Twelve chars");
        return IconCaptionFont(icon);
    }();
    icon.SetName("Zw\xF6lf Zeich\xE4");  // twelve characters, fourteen bytes in UTF-8
    EXPECT_EQ(IconCaptionFont(icon).pointSize, plain.pointSize);
    // One character more than the reference gets a smaller point size, so the size is chosen by
    // counting characters.
    icon.SetName("Dreizehn Zei\xDF");  // thirteen: the smaller font
    EXPECT_LT(IconCaptionFont(icon).pointSize, plain.pointSize);
}

}  // namespace
}  // namespace shown_icon_names_test
}  // namespace corvane
