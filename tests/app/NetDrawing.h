#pragma once

// Drawing a net in the editor's view as the user does: palette cells
// dropped on the view, connectors linked by a drag with the left button.
#include "netdoc/CNetDoc.h"
#include "netdoc/CNetView.h"
#include "netmodel/CCorvaneIcon.h"
#include "netmodel/PaletteMessages.h"
#include "platform/Application.h"
#include "platform/FrameAutomation.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace corvane::test {

// Palette cells the tests draw with.
inline constexpr int kSampleClockPaletteCell = 0;
inline constexpr int kMemoryPaletteCell = 1;
inline constexpr int kProbePointPaletteCell = 2;
inline constexpr int kDataTagPaletteCell = 44;

// Drops a palette cell at a point of the net and returns the icon it made.
inline CCorvaneIcon* DropPaletteCell(Application& app, CNetView& view, int cell, Point docPoint)
{
    CNetDoc& net = *view.GetNetDocument();
    const std::size_t before = net.Icons().size();
    app.SendMessage(view.Handle(), kPaletteDropMessage, static_cast<std::uintptr_t>(cell), 0,
        std::make_unique<PaletteDropPayload>(view.LogicalToClient(docPoint)));
    const std::vector<CCorvaneIcon*> icons = net.Icons();
    EXPECT_EQ(icons.size(), before + 1) << "cell " << cell;
    return icons.size() == before + 1 ? icons.back() : nullptr;
}

// Drags from one connector to another with the left button.
inline void LinkConnectors(CNetView& view, const CConnector& from, const CConnector& to)
{
    using frame_automation::MouseAction;
    const Point start = view.LogicalToClient(from.HotRect().Centre());
    const Point end = view.LogicalToClient(to.HotRect().Centre());
    frame_automation::SendMouse(view, MouseAction::Press, MouseButton::Left, start);
    frame_automation::SendMouse(
        view, MouseAction::Move, MouseButton::Left, Point{(start.x + end.x) / 2, (start.y + end.y) / 2});
    frame_automation::SendMouse(view, MouseAction::Move, MouseButton::Left, end);
    frame_automation::SendMouse(view, MouseAction::Release, MouseButton::Left, end);
}

// The hardware's first analog input icon of the net (the query made it).
inline CCorvaneIcon* FirstAnalogInput(CNetDoc& net)
{
    for (CCorvaneIcon* icon : net.Icons()) {
        if (icon->OutputCount() > 0 && icon->ClassName() == "CEngInputsIcon")
            return icon;
    }
    return nullptr;
}

}  // namespace corvane::test
