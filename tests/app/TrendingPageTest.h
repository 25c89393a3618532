#pragma once

// The trending window through the whole program, as its tests drive it: a
// running simulated logger holding a net of three data tags (a real one, a
// whole-number one and an on/off one, each fed by the constant with id 2),
// the program started with its value cache and the real display-controls
// library, and the user's hand on the object bar and the trending view.
#include "LoggerConnectionTest.h"

#include "app/ControlHandlerBinding.h"
#include "app/DataCacheValueCache.h"
#include "display/CControlHandler.h"
#include "display/CDataCache.h"
#include "loggersim/NetImageFile.h"
#include "omcontrols/ControlWindow.h"
#include "pages/CControlHandlingFrm.h"
#include "pages/CTrackDoc.h"
#include "pages/CTrackView.h"
#include "pages/CWebObjBar.h"
#include "platform/FrameAutomation.h"
#include "tests/loggersim/RemoteIconNet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace corvane::test {

inline constexpr std::uint16_t kTrendingLevelId = 31;
inline constexpr std::uint16_t kTrendingCountId = 32;
inline constexpr std::uint16_t kTrendingPumpId = 33;

class TrendingPageTest : public LoggerConnectionTest {
protected:
    // remote: whether the constant feeding the tags is a remote constant
    // the user can write.
    void StartWithNet(bool remote)
    {
        const std::vector<NetRemoteIcon> sources{{2, "Source", false, 12.5f, false, remote}};
        const std::vector<NetDataTag> tags{{kTrendingLevelId, "Level", 2}, {kTrendingCountId, "Count", 0x0800},
            {kTrendingPumpId, "Pump", 0, true, true}};
        const std::vector<std::uint32_t> probes{kTrendingLevelId, kTrendingCountId, kTrendingPumpId};
        net_ = MakeRemoteIconNet(sources, tags, probes);
        StartLogger(false, false, LoggerState{}.firmwareVersion, [&](LoggerState& state) {
            state.running = true;
            std::filesystem::create_directories(Scratch() / "logger");
            EXPECT_FALSE(SaveNetImage(Scratch() / "logger", net_));
        });
        SaveConnections();
        StartProgram({}, [](ShellNeighbours& neighbours) {
            neighbours.valueCache = [] { return std::make_unique<DataCacheValueCache>(); };
            neighbours.displayControls
                = [] { return std::make_unique<ControlHandlerBinding>(CORVANE_OMCONTROLS_LIBRARY); };
        });
    }
    // The logger's net, saved as a net file the program can open.
    std::filesystem::path SaveNetFile(std::string_view name)
    {
        const std::filesystem::path file = Scratch() / name;
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(net_.data()), static_cast<std::streamsize>(net_.size()));
        return file;
    }

    CTrackView& Track()
    {
        auto* view = dynamic_cast<CTrackView*>(Shell().TrendingDocument()->FirstView());
        EXPECT_NE(view, nullptr);
        return *view;
    }
    CTrackDoc& TrackDoc() { return *dynamic_cast<CTrackDoc*>(Shell().TrendingDocument()); }
    CWebObjBar& Bar() { return *dynamic_cast<CControlHandlingFrm*>(Track().ParentFrame())->ObjectBar(); }
    CControlHandler& Handler() { return *Shell().Display().ControlHandler(); }
    CDataCache& Cache() { return *Shell().Display().DataCache(); }

    // The control windows the library made on the trending view, in order.
    std::vector<const omc::ControlWindow*> ControlWindows()
    {
        std::vector<const omc::ControlWindow*> windows;
        const std::uint32_t first = Track().Handle().value;
        for (std::uint32_t handle = first + 1; handle < first + 4000; ++handle)
            if (auto* child = dynamic_cast<const omc::ControlWindow*>(App().FindWindow(WindowHandle{handle})))
                if (child->Parent() == Track().Handle())
                    windows.push_back(child);
        return windows;
    }

    // Rests the pointer on the object bar until it opens, then drags a cell onto the view.
    void DragFromBar(int cell, Point inView)
    {
        namespace fa = frame_automation;
        CWebObjBar& bar = Bar();
        if (bar.State().IsCollapsed()) {
            ASSERT_TRUE(fa::MovePointer(bar.ClientToScreen({20, 20})));
            fa::SendMouse(bar, fa::MouseAction::Move, MouseButton::None, {20, 20});
            ASSERT_TRUE(RunUntil([&] { return !bar.State().IsCollapsed(); })) << "the bar stayed closed";
        }
        const Point centre = CWebObjBar::kLayout.CellRect(cell).Centre();
        const Point target = bar.ScreenToClient(Track().ClientToScreen(inView));
        ASSERT_TRUE(fa::SendMouse(bar, fa::MouseAction::Press, MouseButton::Left, centre));
        fa::SendMouse(bar, fa::MouseAction::Move, MouseButton::Left, target);
        fa::SendMouse(bar, fa::MouseAction::Release, MouseButton::Left, target);
        App().ProcessPending();
    }

    std::vector<std::uint8_t> net_;
};

}  // namespace corvane::test
