/*
 * Paints one control in its child window and throttles repaints: RequestRepaint paints at once
 * when kFrameMilliseconds have passed since the last paint, and otherwise sets a one-shot timer
 * for the rest of that frame.
 */
#include "omcontrols/ControlWindow.h"

#include "omcontrols/ControlPainter.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/DeviceContext.h"

namespace corvane::omc {

namespace {

std::uint64_t NowMs() { return Application::Instance().GetClock().NowMilliseconds(); }

}  // namespace

ControlWindow::ControlWindow(
    WindowHandle parent, const Rect& placement, const LiveControl& control, const bool& editMode)
    : ChildWindow(parent, placement), control_(control), editMode_(editMode)
{
    SetBackgroundColour(control.properties.background);
}

ControlWindow::~ControlWindow() = default;

void ControlWindow::RequestRepaint()
{
    // While a timer is pending, it already covers this request, so further requests are dropped
    // until it fires.
    if (!IsAlive() || pending_)
        return;
    const std::uint64_t now = NowMs();
    const std::uint64_t since = now - lastPaintMs_;
    if (!painted_ || since >= kFrameMilliseconds) {
        PaintNow();
        return;
    }
    pending_ = true;
    // For example, a request 5 ms after a paint sets the timer for 16 - 5 = 11 ms.
    SetTimer(kFrameTimer, static_cast<std::uint32_t>(kFrameMilliseconds - since));
}

void ControlWindow::PaintNow()
{
    SetBackgroundColour(control_.properties.background);
    Invalidate(true);
    UpdateWindow();
}

void ControlWindow::OnPaint(DeviceContext& dc)
{
    ++paints_;
    painted_ = true;
    lastPaintMs_ = NowMs();
    const Rect area = ClientRect();
    PaintControl({dc, area, control_.kind, control_.properties, control_.state});
    if (editMode_)
        dc.DrawFocusRect(area);
}

void ControlWindow::OnTimer(std::uint32_t id)
{
    if (id != kFrameTimer) {
        ChildWindow::OnTimer(id);
        return;
    }
    // The timer is killed as it fires, so it paints once per pending request.
    KillTimer(kFrameTimer);
    pending_ = false;
    PaintNow();
}

}  // namespace corvane::omc
