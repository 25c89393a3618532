/*
 * Connects the toolkit's widget events to the window's virtual handlers. CanvasWindow owns a
 * CanvasImpl, which owns the CanvasWidget that the toolkit paints and sends input to. The widget
 * turns each toolkit event into the library's own key and mouse types and calls the matching
 * handler through the impl. It checks the impl's detached flag before each call, and again
 * afterwards where a handler may destroy the window. Invalidation records, in the impl, which
 * areas want erasing and which keep their old drawing, and PaintOn reads and clears those records
 * on each paint. When a notify-parent window is set, left and right presses, left releases, left
 * double-clicks and moves are reported to it first, and its handler can end the event.
 */
#include "platform/CanvasWindow.h"

#include "platform/Application.h"
#include "platform/ChildWindow.h"
#include "platform/DeviceContext.h"
#include "platform/internal/CanvasWidget.h"
#include "platform/internal/PaintDeviceContext.h"
#include "platform/internal/ToolkitCursor.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QToolTip>

#include <utility>

namespace corvane {

// ---------------------------------------------------------------- toolkit keys

int KeyFromToolkit(int toolkitKey)
{
    // Qt gives letters and digits the codes of the upper-case ASCII characters, so they pass
    // through unchanged; F1 to F12 are mapped by their offset from F1, so F5 becomes kF1 + 4.
    if ((toolkitKey >= Qt::Key_A && toolkitKey <= Qt::Key_Z) || (toolkitKey >= Qt::Key_0 && toolkitKey <= Qt::Key_9))
        return toolkitKey;  // the same codes as the characters
    if (toolkitKey >= Qt::Key_F1 && toolkitKey <= Qt::Key_F12)
        return key_code::kF1 + (toolkitKey - Qt::Key_F1);
    switch (toolkitKey) {
    case Qt::Key_Backspace: return key_code::kBackspace;
    case Qt::Key_Tab:
    // Shift+Tab arrives as Backtab; it is reported as Tab, with Shift left to the modifiers.
    case Qt::Key_Backtab: return key_code::kTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return key_code::kReturn;
    case Qt::Key_Shift: return key_code::kShift;
    case Qt::Key_Control: return key_code::kControl;
    case Qt::Key_Alt: return key_code::kAlt;
    case Qt::Key_Escape: return key_code::kEscape;
    case Qt::Key_Space: return key_code::kSpace;
    case Qt::Key_PageUp: return key_code::kPageUp;
    case Qt::Key_PageDown: return key_code::kPageDown;
    case Qt::Key_End: return key_code::kEnd;
    case Qt::Key_Home: return key_code::kHome;
    case Qt::Key_Left: return key_code::kLeft;
    case Qt::Key_Up: return key_code::kUp;
    case Qt::Key_Right: return key_code::kRight;
    case Qt::Key_Down: return key_code::kDown;
    case Qt::Key_Insert: return key_code::kInsert;
    case Qt::Key_Delete: return key_code::kDelete;
    // Keys not listed here become kUnknown.
    default: return key_code::kUnknown;
    }
}

unsigned KeyModifiersFromToolkit(Qt::KeyboardModifiers modifiers)
{
    // Only Shift, Control and Alt are carried over; other toolkit modifiers are dropped.
    unsigned result = key_modifier::kNone;
    if (modifiers.testFlag(Qt::ShiftModifier))
        result |= key_modifier::kShift;
    if (modifiers.testFlag(Qt::ControlModifier))
        result |= key_modifier::kCtrl;
    if (modifiers.testFlag(Qt::AltModifier))
        result |= key_modifier::kAlt;
    return result;
}

namespace {

KeyEvent ToKeyEvent(const QKeyEvent* event)
{
    KeyEvent key;
    key.key = KeyFromToolkit(event->key());
    key.modifiers = KeyModifiersFromToolkit(event->modifiers());
    key.autoRepeat = event->isAutoRepeat();
    const QString text = event->text();
    // Text is kept only when its first character is printable, so keys that yield control
    // characters, such as Escape, leave text empty.
    if (!text.isEmpty() && text.at(0).isPrint())
        key.text = text.toStdString();
    return key;
}

}  // namespace

// ---------------------------------------------------------------- CanvasImpl

CanvasImpl::CanvasImpl(CanvasWindow& window) : owner(window)
{
    // The widget starts with no parent and is owned through the impl; a ChildWindow reparents it
    // later. Until SetTop names a container, the top widget is the canvas itself.
    canvas = new CanvasWidget(*this, nullptr);
    top = canvas.data();
}

// Detach can run twice, from the window's destructor and from here; the QPointers are null after
// the first run, so the second deletes nothing.
CanvasImpl::~CanvasImpl() { Detach(); }

void CanvasImpl::Detach()
{
    // Detached is set first so that events raised while the widgets are being deleted reach no
    // handler. When top and canvas are the same widget, the second delete sees a null QPointer and
    // does nothing.
    detached = true;
    // The top widget holds the canvas (or is it); a container parented
    // elsewhere goes with its parent unless deleted here first.
    delete top.data();
    delete canvas.data();
}

void CanvasImpl::SetTop(QWidget* container)
{
    // A null container or the current top leaves the top unchanged.
    if (container == nullptr || container == top)
        return;
    top = container;
}

// -------------------------------------------------------------- CanvasWidget

CanvasWidget::CanvasWidget(CanvasImpl& impl, QWidget* parent) : QWidget(parent), impl_(impl)
{
    // Every paint covers what it repaints (an erase or the window's own
    // drawing), so the toolkit neither fills nor clears first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    // Mouse tracking delivers moves with no button held, so handlers and parent notifications see
    // every move; StrongFocus lets both Tab and clicks focus the widget.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The context menu follows the right button's release (see mouseReleaseEvent).
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void CanvasWidget::PaintOn(QPaintDevice& device, const QRegion* region)
{
    // Both records are taken and cleared before any handler runs, so invalidations made during
    // this paint start a fresh record for the next one; kept holds the areas invalidated without
    // erase.
    const QRegion kept = std::exchange(impl_.keptUpdates, QRegion());
    impl_.askedUpdates = QRegion();
    if (!impl_.erasePending && region != nullptr) {
        // Without a pending erase, only the parts of the region nobody asked to keep are erased:
        // with the left half of a region kept, the erase context is clipped to the right half,
        // while the paint below still covers the whole region.
        if (const QRegion exposed = *region - kept; !exposed.isEmpty()) {
            internal::PaintDeviceContext eraseDc(device, &exposed);
            impl_.CallErase(eraseDc);
        }
    }
    internal::PaintDeviceContext dc(device, region);
    // A pending erase is not per area: it erases the whole region of this paint, kept parts
    // included. Save and Restore stop any origin or clip set by the erase handler from reaching
    // OnPaint; the separate eraseDc above needs no such guard.
    if (impl_.erasePending) {
        impl_.erasePending = false;
        const int saved = dc.Save();
        impl_.CallErase(dc);
        dc.Restore(saved);
    }
    impl_.CallPaint(dc);
}

bool CanvasWidget::event(QEvent* event)
{
    if (impl_.detached)
        return QWidget::event(event);
    // The first tool, in the container's order, whose rectangle holds the pointer gives the text.
    // The handler may destroy the window, so detached is checked again. Passing the tool's
    // rectangle makes the toolkit hide the tip once the pointer leaves it.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const Point at{help->pos().x(), help->pos().y()};
        impl_.toolTip.clear();
        for (const auto& [id, rect] : impl_.tools) {
            if (!rect.Contains(at))
                continue;
            std::string text = impl_.CallToolTipText(id);
            if (impl_.detached || text.empty())
                break;
            impl_.toolTip = std::move(text);
            QToolTip::showText(help->globalPos(), TextToToolkit(impl_.toolTip), this,
                QRect(rect.left, rect.top, rect.Width(), rect.Height()));
            return true;
        }
        // No tip to show: any tip is hidden and the event is marked ignored, but true is returned
        // so the base class does not show the widget's own tooltip.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // Tab goes to the window as a key, not to the focus chain.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // QWidget::event would use Tab and Backtab to move focus before keyPressEvent saw them.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::event(event);
}

void CanvasWidget::paintEvent(QPaintEvent* event)
{
    if (impl_.detached)
        return;
    PaintOn(*this, &event->region());
}

MouseEvent CanvasWidget::ToMouseEvent(const QMouseEvent* event) const
{
    MouseEvent mouse;
    // button() is the button that caused this event. The flags come from buttons(), the set held
    // after it, so a release no longer lists the released button.
    switch (event->button()) {
    case Qt::LeftButton: mouse.button = MouseButton::Left; break;
    case Qt::RightButton: mouse.button = MouseButton::Right; break;
    case Qt::MiddleButton: mouse.button = MouseButton::Middle; break;
    default: mouse.button = MouseButton::None; break;
    }
    const QPoint at = event->position().toPoint();
    mouse.point = {at.x(), at.y()};
    const Qt::MouseButtons held = event->buttons();
    if (held.testFlag(Qt::LeftButton))
        mouse.flags |= mouse_flag::kLeft;
    if (held.testFlag(Qt::RightButton))
        mouse.flags |= mouse_flag::kRight;
    if (held.testFlag(Qt::MiddleButton))
        mouse.flags |= mouse_flag::kMiddle;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers.testFlag(Qt::ShiftModifier))
        mouse.flags |= mouse_flag::kShift;
    if (modifiers.testFlag(Qt::ControlModifier))
        mouse.flags |= mouse_flag::kCtrl;
    if (modifiers.testFlag(Qt::AltModifier))
        mouse.flags |= mouse_flag::kAlt;
    return mouse;
}

bool CanvasWidget::NotifyParent(std::uint32_t mouseEvent, QPoint at)
{
    // With no window to notify, the event simply goes on.
    if (!impl_.notifyParent)
        return true;
    // The point is given in the parent widget's coordinates, and the packing keeps 16 bits per
    // axis.
    const QPoint inParent = mapToParent(at);
    // SendMessage runs the parent's handler at once, and that handler may destroy this window. The
    // QPointer tells whether the widget survived; false tells the caller to drop the event.
    const QPointer<CanvasWidget> self(this);
    Application::Instance().SendMessage(impl_.notifyParent, kParentNotifyMessage,
        PackParentNotifyWParam(mouseEvent, impl_.owner.Handle()), PackParentNotifyPoint({inParent.x(), inParent.y()}));
    return self != nullptr && !impl_.detached;
}

void CanvasWidget::mousePressEvent(QMouseEvent* event)
{
    if (impl_.detached)
        return;
    // Only left and right presses are reported to the parent; a middle press goes straight to the
    // handler.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        const std::uint32_t notice
            = event->button() == Qt::LeftButton ? kParentNotifyLeftButtonDown : kParentNotifyRightButtonDown;
        if (!NotifyParent(notice, event->position().toPoint()))
            return;
    }
    // A click focuses the widget before OnMouseDown runs, unless the focus policy forbids it, so
    // the handler already sees the focus.
    if (focusPolicy() != Qt::NoFocus && !hasFocus())
        setFocus(Qt::MouseFocusReason);
    impl_.CallMouseDown(ToMouseEvent(event));
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (impl_.detached)
        return;
    // The parent hears of a left release as of the press before it, so a
    // gesture the parent began on the press ends with it.
    if (event->button() == Qt::LeftButton && !NotifyParent(kParentNotifyLeftButtonUp, event->position().toPoint()))
        return;
    const MouseEvent mouse = ToMouseEvent(event);
    impl_.CallMouseUp(mouse);
    // The handler may have destroyed the window along with this widget's owner.
    if (!impl_.detached && mouse.button == MouseButton::Right)
        impl_.CallContextMenu(mouse.point);
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Every move is reported to the parent, buttons held or not; if the parent's handler ends the
    // window, OnMouseMove is not called.
    if (impl_.detached || !NotifyParent(kParentNotifyMouseMove, event->position().toPoint()))
        return;
    impl_.CallMouseMove(ToMouseEvent(event));
}

void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (impl_.detached)
        return;
    // The double-click stands for the second press, which the toolkit does
    // not deliver: the parent hears of it as it hears of the first.
    if (event->button() == Qt::LeftButton
        && !NotifyParent(kParentNotifyLeftButtonDoubleClick, event->position().toPoint()))
        return;
    // Only the left double-click is reported to the parent, but any button's double-click reaches
    // OnDoubleClick.
    impl_.CallDoubleClick(ToMouseEvent(event));
}

void CanvasWidget::keyPressEvent(QKeyEvent* event)
{
    if (impl_.detached)
        return;
    // The menu key opens the context menu at the pointer when the pointer is over the widget, and
    // at the centre otherwise: a 200 by 100 widget with the pointer outside gets 100, 50. The key
    // never reaches OnKeyDown.
    if (event->key() == Qt::Key_Menu) {
        const QPoint at = mapFromGlobal(QCursor::pos());
        impl_.CallContextMenu(rect().contains(at) ? Point{at.x(), at.y()} : Point{width() / 2, height() / 2});
        return;
    }
    impl_.CallKeyDown(ToKeyEvent(event));
}

void CanvasWidget::keyReleaseEvent(QKeyEvent* event)
{
    if (!impl_.detached)
        impl_.CallKeyUp(ToKeyEvent(event));
}

void CanvasWidget::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (!impl_.detached)
        impl_.CallSetFocus();
}

void CanvasWidget::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (!impl_.detached)
        impl_.CallKillFocus();
}

void CanvasWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (impl_.detached)
        return;
    // What was never drawn has to be erased.
    impl_.erasePending = true;
    // OnSize sees the new size; the paint that follows the resize erases its whole region first.
    impl_.CallSize({width(), height()});
}

// -------------------------------------------------------------- CanvasWindow

CanvasWindow::CanvasWindow() : canvas_(std::make_unique<CanvasImpl>(*this)) {}

// Detaching here, while the CanvasWindow part still exists, stops widget events from reaching the
// handlers of a window being destroyed; the impl's own destructor then finds nothing left to
// delete.
CanvasWindow::~CanvasWindow() { canvas_->Detach(); }

Rect CanvasWindow::ClientRect() const
{
    const CanvasWidget* w = canvas_->canvas;
    // Once the widget is gone the rectangle is empty, so ClientSize is zero and RenderToBitmap
    // returns an empty bitmap.
    return w != nullptr ? Rect{0, 0, w->width(), w->height()} : Rect{};
}

bool CanvasWindow::IsVisible() const { return canvas_->canvas != nullptr && canvas_->canvas->isVisible(); }

void CanvasWindow::Invalidate(bool erase)
{
    if (canvas_->canvas == nullptr)
        return;
    // Erase sets a flag that the next paint applies to its whole region. Without erase the area is
    // kept, so PaintOn leaves its old drawing for OnPaint. Either way askedUpdates collects the
    // area for UpdateWindow.
    if (erase)
        canvas_->erasePending = true;
    else
        canvas_->keptUpdates += canvas_->canvas->rect();
    canvas_->askedUpdates += canvas_->canvas->rect();
    canvas_->canvas->update();
}

void CanvasWindow::InvalidateRect(const Rect& rect, bool erase)
{
    // The rectangle is normalized first, so reversed corners still name the same area; an empty
    // result asks for nothing.
    const Rect r = rect.Normalized();
    if (canvas_->canvas == nullptr || r.IsEmpty())
        return;
    const QRect area(r.left, r.top, r.Width(), r.Height());
    if (erase)
        canvas_->erasePending = true;
    else
        canvas_->keptUpdates += area;
    canvas_->askedUpdates += area;
    canvas_->canvas->update(area);
}

void CanvasWindow::UpdateWindow()
{
    CanvasWidget* canvas = canvas_->canvas;
    if (canvas == nullptr || !canvas->isVisible())
        return;
    // What was asked for is painted now; with nothing asked for, the whole
    // window is painted over what it drew.
    if (canvas_->askedUpdates.isEmpty()) {
        canvas_->keptUpdates += canvas->rect();
        canvas->repaint();
    } else {
        // Only the asked-for areas are repainted, and PaintOn then clears the record.
        canvas->repaint(canvas_->askedUpdates);
    }
}

Bitmap CanvasWindow::RenderToBitmap()
{
    // The handlers are called directly rather than through the toolkit, so the pending erase and
    // kept areas are neither read nor cleared.
    const Size size = ClientSize();
    if (size.width <= 0 || size.height <= 0)
        return {};
    Bitmap picture(size.width, size.height);
    {
        MemoryContext dc(picture);
        const int saved = dc.Save();
        OnEraseBackground(dc);
        dc.Restore(saved);
        // The paint may prepare the context (a scroll view moves its
        // origin); the children are placed in plain client coordinates.
        const int painting = dc.Save();
        OnPaint(dc);
        dc.Restore(painting);
        // Child windows in stacking order, bottom first, each clipped to
        // this window by the picture's bounds.
        if (const CanvasWidget* self = canvas_->canvas) {
            // Raise and lower reorder children(), so later children are drawn over earlier ones,
            // and the recursion draws each child's own children too. Hidden children and children
            // that are not canvases are skipped.
            for (QObject* object : self->children()) {
                auto* child = dynamic_cast<CanvasWidget*>(object);
                if (child == nullptr || child->isHidden())
                    continue;
                const Bitmap childPicture = child->Owner().RenderToBitmap();
                // A child with an empty client area yields an empty bitmap and is skipped.
                if (childPicture.Width() > 0)
                    dc.CopyBitmap(
                        {child->x(), child->y()}, childPicture, {0, 0, childPicture.Width(), childPicture.Height()});
            }
        }
    }
    return picture;
}

void CanvasWindow::SetBackgroundColour(RgbColour colour)
{
    canvas_->background = colour;
    // The new colour appears through a full invalidation with erase.
    Invalidate(true);
}

Point CanvasWindow::ClientToScreen(Point point) const
{
    if (canvas_->canvas == nullptr)
        return point;
    const QPoint p = canvas_->canvas->mapToGlobal(QPoint(point.x, point.y));
    return {p.x(), p.y()};
}

Point CanvasWindow::ScreenToClient(Point point) const
{
    if (canvas_->canvas == nullptr)
        return point;
    const QPoint p = canvas_->canvas->mapFromGlobal(QPoint(point.x, point.y));
    return {p.x(), p.y()};
}

void CanvasWindow::SetCapture()
{
    CanvasWidget* w = canvas_->canvas;
    if (w == nullptr)
        return;
    // The flag is set even while the widget is hidden, when no grab is made, so HasCapture reports
    // the request rather than the grab.
    canvas_->capture = true;
    if (w->isVisible())
        w->grabMouse();
}

void CanvasWindow::ReleaseCapture()
{
    if (!canvas_->capture)
        return;
    canvas_->capture = false;
    // The grab is released only if this widget still holds it, so a later grab by another widget
    // is left alone.
    if (CanvasWidget* w = canvas_->canvas; w != nullptr && QWidget::mouseGrabber() == w)
        w->releaseMouse();
}

bool CanvasWindow::HasCapture() const { return canvas_->capture; }

void CanvasWindow::SetCursor(const Cursor& cursor)
{
    // An unchanged cursor is not passed to the toolkit again.
    if (canvas_->canvas == nullptr || cursor == canvas_->cursor)
        return;
    canvas_->cursor = cursor;
    canvas_->canvas->setCursor(internal::ToToolkitCursor(cursor));
}

const Cursor& CanvasWindow::CurrentCursor() const { return canvas_->cursor; }

// Adding an existing id replaces its rectangle. Rectangles are stored normalized for the hit test
// in event().
void CanvasWindow::AddToolTip(int toolId, const Rect& rect) { canvas_->tools[toolId] = rect.Normalized(); }

void CanvasWindow::RemoveToolTip(int toolId) { canvas_->tools.erase(toolId); }

void CanvasWindow::ClearToolTips() { canvas_->tools.clear(); }

void CanvasWindow::SetFocus()
{
    if (canvas_->canvas != nullptr)
        canvas_->canvas->setFocus(Qt::OtherFocusReason);
}

void CanvasWindow::TakeFocus()
{
    CanvasWidget* canvas = canvas_->canvas;
    if (canvas == nullptr)
        return;
    canvas->activateWindow();
    canvas->setFocus(Qt::OtherFocusReason);
}

bool CanvasWindow::HasFocus() const { return canvas_->canvas != nullptr && canvas_->canvas->hasFocus(); }

std::intptr_t CanvasWindow::OnMessage(Message& message)
{
    // wParam carries the timer id; every message, timer or not, returns 0.
    if (message.id == kTimerMessage)
        OnTimer(static_cast<std::uint32_t>(message.wParam));
    return 0;
}

bool CanvasWindow::OnEraseBackground(DeviceContext& dc)
{
    // Fills the whole client rectangle with the stored colour, whatever area is being painted.
    dc.FillRect(ClientRect(), SolidBrush(canvas_->background));
    return true;
}

// The default handlers do nothing; the empty tooltip text means no tip is shown.
void CanvasWindow::OnPaint(DeviceContext&) {}
void CanvasWindow::OnMouseDown(const MouseEvent&) {}
void CanvasWindow::OnMouseUp(const MouseEvent&) {}
void CanvasWindow::OnMouseMove(const MouseEvent&) {}
void CanvasWindow::OnDoubleClick(const MouseEvent&) {}
void CanvasWindow::OnKeyDown(const KeyEvent&) {}
void CanvasWindow::OnKeyUp(const KeyEvent&) {}
void CanvasWindow::OnContextMenu(Point) {}
std::string CanvasWindow::OnToolTipText(int) { return {}; }
void CanvasWindow::OnTimer(std::uint32_t) {}
void CanvasWindow::OnSize(Size) {}
void CanvasWindow::OnSetFocus() {}
void CanvasWindow::OnKillFocus() {}

}  // namespace corvane
