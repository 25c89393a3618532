#pragma once

#include "omcontrols/LiveControl.h"
#include "platform/ChildWindow.h"

#include <cstdint>

namespace corvane::omc {

// The child window one control shows in: it paints the control over its
// whole client area and, in edit mode, its outline on top. Repaints asked
// for through RequestRepaint happen at most once per frame.
class ControlWindow : public ChildWindow {
public:
    static constexpr std::uint32_t kFrameMilliseconds = 16;

    // control and editMode belong to the library's host and outlive the window.
    ControlWindow(WindowHandle parent, const Rect& placement, const LiveControl& control, const bool& editMode);
    ~ControlWindow() override;

    // Paints now when a frame has passed since the last paint; otherwise
    // once, when it has.
    void RequestRepaint();
    int PaintCount() const { return paints_; }
    // The control the window shows, as the probe values have left it.
    const LiveControl& Control() const { return control_; }
    bool RepaintPending() const { return pending_; }

protected:
    void OnPaint(DeviceContext& dc) override;
    void OnTimer(std::uint32_t id) override;

private:
    static constexpr std::uint32_t kFrameTimer = 1;
    void PaintNow();

    const LiveControl& control_;
    const bool& editMode_;
    int paints_ = 0;
    bool painted_ = false;
    bool pending_ = false;
    std::uint64_t lastPaintMs_ = 0;
};

}  // namespace corvane::omc
