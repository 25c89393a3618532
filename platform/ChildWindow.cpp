/*
 * Places a canvas window inside another window's widget as a child, and packs the notices a child
 * sends its parent into message parameters. The constructor reparents the canvas widget under the
 * parent's canvas or dialog widget and makes the parent the target of the child's mouse notices.
 * It also watches the widget's destruction, so the handle is unregistered when the parent's
 * widgets go. Destroy and the destructor cut that connection before detaching, and the other
 * methods act only while IsAlive holds.
 */
#include "platform/ChildWindow.h"

#include "platform/Application.h"
#include "platform/Dialog.h"
#include "platform/internal/CanvasWidget.h"
#include "platform/internal/DialogInternals.h"
#include "platform/internal/DrawingData.h"

#include <QObject>

#include <algorithm>

namespace corvane {

std::uintptr_t PackParentNotifyWParam(std::uint32_t event, WindowHandle child)
{
    // The event keeps its low 16 bits and the child handle takes the bits from 32 up;
    // UnpackParentNotification reverses both.
    return (static_cast<std::uintptr_t>(event) & 0xFFFF) | (static_cast<std::uint64_t>(child.value) << 32);
}

std::intptr_t PackParentNotifyPoint(Point point)
{
    // Each coordinate keeps its low 16 bits, x low and y high, and is sign-extended on unpacking:
    // (-1, 5) packs to 0x0005FFFF and unpacks to (-1, 5), so values from -32768 to 32767 come back
    // unchanged.
    const auto x = static_cast<std::uint32_t>(static_cast<std::uint16_t>(point.x));
    const auto y = static_cast<std::uint32_t>(static_cast<std::uint16_t>(point.y));
    return static_cast<std::intptr_t>(x | (y << 16));
}

ParentNotification UnpackParentNotification(std::uintptr_t wParam, std::intptr_t lParam)
{
    ParentNotification notice;
    notice.event = static_cast<std::uint32_t>(wParam & 0xFFFF);
    notice.child = WindowHandle{static_cast<std::uint32_t>(static_cast<std::uint64_t>(wParam) >> 32)};
    const auto bits = static_cast<std::uint32_t>(lParam);
    notice.point = {static_cast<std::int16_t>(bits & 0xFFFF), static_cast<std::int16_t>(bits >> 16)};
    return notice;
}

namespace {

// The widget a child window goes inside: a canvas's drawn area or a
// dialog's; null for any other window.
QWidget* ParentWidgetOf(Window* window)
{
    if (auto* canvas = dynamic_cast<CanvasWindow*>(window))
        return canvas->Canvas().canvas.data();
    if (auto* dialog = dynamic_cast<Dialog*>(window))
        return dialog->Impl().widget.get();
    return nullptr;
}

}  // namespace

// Holds the parent handle given at construction and the connection to the widget's destroyed
// signal.
struct ChildWindowImpl {
    WindowHandle parent;
    QMetaObject::Connection gone;
};

ChildWindow::ChildWindow(WindowHandle parent, const Rect& placement) : child_(std::make_unique<ChildWindowImpl>())
{
    child_->parent = parent;
    Window* parentWindow = App().FindWindow(parent);
    QWidget* parentWidget = ParentWidgetOf(parentWindow);
    // A parent that is unknown, is neither a canvas nor a dialog, or is this window itself leaves
    // the child destroyed at once.
    if (parentWidget == nullptr || parentWindow == this) {
        Destroy();
        return;
    }
    CanvasImpl& impl = Canvas();
    impl.notifyParent = parent;
    CanvasWidget* canvas = impl.canvas;
    canvas->setParent(parentWidget);
    // A child takes focus from clicks or SetFocus, not from Tab.
    canvas->setFocusPolicy(Qt::ClickFocus);
    // When the parent's widgets go, this window goes with them.
    const WindowHandle own = Handle();
    Application* app = &App();
    CanvasImpl* implPointer = &impl;
    // The handler copies what it needs instead of using this, and marks the impl detached so no
    // further event reaches the handlers.
    child_->gone = QObject::connect(canvas, &QObject::destroyed, [app, own, implPointer] {
        implPointer->detached = true;
        app->UnregisterWindow(own);
    });
    MoveTo(placement);
    canvas->show();
}

ChildWindow::~ChildWindow()
{
    // Disconnecting first keeps Detach's deletion of the widget from unregistering the handle
    // through the handler.
    QObject::disconnect(child_->gone);
    Canvas().Detach();
}

WindowHandle ChildWindow::Parent() const { return child_->parent; }

bool ChildWindow::IsAlive() const { return Canvas().canvas != nullptr && App().IsWindow(Handle()); }

Rect ChildWindow::Placement() const
{
    const CanvasWidget* canvas = Canvas().canvas;
    return IsAlive() ? FromQRect(canvas->geometry()) : Rect{};
}

void ChildWindow::MoveTo(const Rect& placement)
{
    if (!IsAlive())
        return;
    const Rect r = placement.Normalized();
    // A width or height below zero is clamped to zero before it reaches the toolkit.
    Canvas().canvas->setGeometry(r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height()));
}

void ChildWindow::Show(bool show)
{
    if (IsAlive())
        Canvas().canvas->setVisible(show);
}

bool ChildWindow::IsShown() const { return IsAlive() && !Canvas().canvas->isHidden(); }

void ChildWindow::BringToTop()
{
    if (IsAlive())
        Canvas().canvas->raise();
}

void ChildWindow::SendToBottom()
{
    if (IsAlive())
        Canvas().canvas->lower();
}

void ChildWindow::Destroy()
{
    QObject::disconnect(child_->gone);
    CanvasImpl& impl = Canvas();
    // Marking the impl detached first stops the widget's events from reaching handlers while it
    // waits for deletion.
    impl.detached = true;
    App().UnregisterWindow(Handle());
    // The parent may destroy the child while told of a press on it, inside
    // the child widget's own event: the widgets go once that event is over.
    if (impl.canvas != nullptr) {
        impl.canvas->hide();
        impl.canvas->deleteLater();
    }
}

}  // namespace corvane
