// The captions of the net that the hardware query of the simulated logger
// builds, placed as the net editor draws them.
#include "LoggerConnectionTest.h"

#include "netdoc/CNetDoc.h"
#include "netdoc/CNetView.h"
#include "netmodel/CCorvaneIcon.h"
#include "netmodel/CaptionLayout.h"
#include "netmodel/IconCaptions.h"
#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace corvane::test {
namespace hardware_net_captions_test {
namespace {

// Casts the shell's net document to CNetDoc and its first view to CNetView, then dereferences
// both, so tests need a document and view of those types.
class HardwareNetCaptionsTest : public LoggerConnectionTest {
protected:
    CNetDoc& Net() { return *dynamic_cast<CNetDoc*>(Shell().NetDocument()); }
    CNetView& NetView() { return *dynamic_cast<CNetView*>(Net().FirstView()); }
};

TEST_F(HardwareNetCaptionsTest, QueriedNetsCaptionsStayOnThePaperClearOfIconsAndOfEachOther)
{
    StartLogger(false, false);
    StartProgram();
    SaveConnections();
    ConnectThroughTheDialog("Plant network");
    ASSERT_TRUE(Shell().Connection().IsConnected());
    // The posted message switches the main frame to program development; ProcessPending handles it
    // before the view is asked to query the logger.
    ASSERT_TRUE(Shell().MainFrame()->PostMessage(
        kActivateKindMessage, 0, static_cast<std::intptr_t>(WindowKind::ProgramDevelopment)));
    App().ProcessPending();
    NetView().OnQueryLoggerConfiguration();
    // Waits while the hardware poll runs, at most 500 waits of 20 ms, about 10 seconds, then
    // handles whatever was posted in the meantime.
    for (int i = 0; i < 500 && Net().GetHardwarePoll().IsRunning(); ++i)
        App().WaitMilliseconds(20);
    App().ProcessPending();

    // Measured as the view draws: its zoom and mapping on a drawing buffer.
    Bitmap buffer(64, 64);
    // The 64 by 64 bitmap only supplies a drawing context; OnPrepareDC gives it the view's zoom
    // and mapping, so the placed rectangles are in the units the view draws in.
    MemoryContext dc(buffer);
    NetView().OnPrepareDC(dc);
    const std::vector<PlacedCaption> placed = PlaceIconCaptions(Net(), dc);
    const auto& objects = Net().GetObjects();
    // One placement per object, in the same order, so placed[n] belongs to objects[n], even for
    // objects that have no caption.
    ASSERT_EQ(placed.size(), objects.size());

    int captions = 0;
    for (std::size_t n = 0; n < objects.size(); ++n) {
        const auto* icon = dynamic_cast<const CCorvaneIcon*>(objects[n].get());
        if (icon == nullptr || icon->Caption().empty())
            continue;
        ++captions;
        const Rect& rect = placed[n].rect;
        SCOPED_TRACE(icon->Caption());
        // Joining the placed lines with single spaces must give back the caption, so wrapping
        // breaks only at spaces and loses no word: "Tank Temperature" placed on two lines joins
        // back whole.
        std::string joined;
        for (const std::string& line : placed[n].lines)
            joined += (joined.empty() ? "" : " ") + line;
        EXPECT_EQ(joined, icon->Caption());
        EXPECT_GT(rect.Width(), 0);
        EXPECT_GE(rect.left, 0);
        EXPECT_GE(rect.top, 0);
        // This loop includes n itself, so a caption must also stay clear of its own icon; only the
        // caption check skips its own.
        for (std::size_t other = 0; other < objects.size(); ++other) {
            if (auto* otherIcon = dynamic_cast<CCorvaneIcon*>(objects[other].get())) {
                EXPECT_FALSE(rect.Intersects(IconDrawnArea(*otherIcon))) << "over " << otherIcon->Caption();
            }
            if (other != n) {
                EXPECT_FALSE(rect.Intersects(placed[other].rect)) << "over the caption of object " << other;
            }
        }
    }
    // The logger's own icons, its four analog channels and both modules' channels.
    EXPECT_GT(captions, 30);

    // No icon lies over another, connectors included, and each caption is
    // nearer its own icon than any other.
    const auto distance = [](const Rect& a, const Rect& b) {
        const int dx = std::max({0, a.left - b.right, b.left - a.right});
        const int dy = std::max({0, a.top - b.bottom, b.top - a.bottom});
        return dx * dx + dy * dy;
    };
    for (std::size_t n = 0; n < objects.size(); ++n) {
        auto* icon = dynamic_cast<CCorvaneIcon*>(objects[n].get());
        if (icon == nullptr)
            continue;
        const Rect area = IconDrawnArea(*icon);
        // Each pair of icons is checked once, starting after n.
        for (std::size_t other = n + 1; other < objects.size(); ++other) {
            if (auto* otherIcon = dynamic_cast<CCorvaneIcon*>(objects[other].get())) {
                EXPECT_FALSE(area.Intersects(IconDrawnArea(*otherIcon)))
                    << icon->Caption() << " over " << otherIcon->Caption();
            }
        }
        if (icon->Caption().empty())
            continue;
        // The caption's gap to its own icon must be no larger than its gap to any other icon; a
        // tie passes.
        const int own = distance(placed[n].rect, area);
        for (std::size_t other = 0; other < objects.size(); ++other) {
            auto* otherIcon = dynamic_cast<CCorvaneIcon*>(objects[other].get());
            if (other == n || otherIcon == nullptr)
                continue;
            EXPECT_LE(own, distance(placed[n].rect, IconDrawnArea(*otherIcon)))
                << icon->Caption() << " is nearer " << otherIcon->Caption();
        }
    }
}

}  // namespace
}  // namespace hardware_net_captions_test
}  // namespace corvane::test
