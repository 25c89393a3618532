/*
 * Synthesizes toolkit mouse, wheel and key events and delivers them with QApplication::sendEvent,
 * which dispatches synchronously, so the control's own handlers and any dialog notifications have
 * run before each function returns. Item actions first find the item's point: ShownItem rejects
 * items without a place on screen and scrolls the rest into view, and ItemPoint picks the target
 * widget and a point on the item's text. SendClicks then sends the press/release sequence in that
 * widget's coordinates. Keys go to the part KeyTarget finds, re-evaluated per character when
 * typing, while ClickWithMouseAt goes through the window so the toolkit does its own routing and
 * focus handling.
 */
#include "platform/ControlAutomation.h"

#include "platform/internal/ControlWidgets.h"
#include "platform/internal/DialogInternals.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>

namespace corvane::control_automation {

namespace {

// Only Shift and Ctrl are mapped; any other bits are ignored.
Qt::KeyboardModifiers ToolkitModifiers(unsigned modifiers)
{
    Qt::KeyboardModifiers result = Qt::NoModifier;
    if ((modifiers & kShift) != 0)
        result |= Qt::ShiftModifier;
    if ((modifiers & kCtrl) != 0)
        result |= Qt::ControlModifier;
    return result;
}

bool SendClicks(QWidget* target, QPoint at, Qt::KeyboardModifiers modifiers, bool twice)
{
    // The point is in the target's own coordinates; a point outside its rectangle sends nothing
    // and returns false.
    if (target == nullptr || !target->rect().contains(at))
        return false;
    const QPointF local(at);
    const QPointF global(target->mapToGlobal(at));
    auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent event(type, local, global, Qt::LeftButton, buttons, modifiers);
        QApplication::sendEvent(target, &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    // A double click is press, release, double-click, release, the same sequence the toolkit
    // delivers for a real one; the double-click event carries the left button as held.
    if (twice) {
        send(QEvent::MouseButtonDblClick, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
    }
    return true;
}

// An item of a list or tree view that is on show (its parents expanded),
// scrolled into view.
QTreeWidgetItem* ShownItem(ItemTreeWidget& view, std::intptr_t key)
{
    QTreeWidgetItem* item = view.ItemOf(key);
    // A hidden item, or one under a collapsed or hidden ancestor, has no place on screen; the walk
    // checks every ancestor up to the root.
    if (item == nullptr || item->isHidden())
        return nullptr;
    for (QTreeWidgetItem* parent = item->parent(); parent != nullptr; parent = parent->parent())
        if (!parent->isExpanded() || parent->isHidden())
            return nullptr;
    // Scrolling first makes the visual rectangles computed afterwards lie inside the viewport.
    view.scrollToItem(item);
    return item;
}

// Where a click on the item lands: on its text, clear of its check box.
bool ItemPoint(Control& control, std::intptr_t item, QWidget*& target, QPoint& at)
{
    QWidget* widget = control.Impl().widget.data();
    if (auto* list = dynamic_cast<ListBoxWidget*>(widget)) {
        // The index is bounds-checked before the narrowing cast, so a negative or too-large index
        // returns false instead of reaching the list.
        QListWidgetItem* row = item >= 0 && item < list->count() ? list->item(static_cast<int>(item)) : nullptr;
        if (row == nullptr)
            return false;
        list->scrollToItem(row);
        // Item views receive mouse events on their viewport, so both the target and the point are
        // in viewport coordinates.
        target = list->viewport();
        at = list->visualItemRect(row).center();
        return true;
    }
    if (auto* view = dynamic_cast<ItemTreeWidget*>(widget)) {
        QTreeWidgetItem* row = ShownItem(*view, item);
        if (row == nullptr)
            return false;
        QRect cell = view->visualRect(view->indexFromItem(row, 0));
        const QRect check = view->CheckBoxRect(row);
        // The cell's left edge moves past the check box so the click lands on the text and does
        // not toggle the check; e.g. a cell spanning x 0 to 199 with a check box ending at x 19
        // becomes 20 to 199, centred near x 109.
        if (!check.isEmpty())
            cell.setLeft(check.right() + 1);
        target = view->viewport();
        at = cell.center();
        // A tree item's text, where a click counts as one on the item.
        if (auto* tree = dynamic_cast<TreeWidget*>(view); tree != nullptr && !tree->LabelRect(row).isEmpty())
            at = tree->LabelRect(row).center();
        // The result depends only on the cell, even when a tree's label rectangle supplied the
        // point.
        return !cell.isEmpty();
    }
    if (auto* strip = dynamic_cast<TabStripWidget*>(widget)) {
        // Tabs are clicked on the tab bar widget itself, at the centre of the tab's rectangle.
        if (item < 0 || item >= strip->Bar()->count())
            return false;
        target = strip->Bar();
        at = strip->Bar()->tabRect(static_cast<int>(item)).center();
        return true;
    }
    return false;
}

// The part of the control that keys go to: the one with the focus, or that
// had it last, or the one the control gives the focus to.
QWidget* KeyTarget(Control& control)
{
    QWidget* widget = control.Impl().widget.data();
    if (widget == nullptr)
        return nullptr;
    // A widget's focusWidget is the last child given the focus, which may lie outside the control;
    // only the control itself or a widget inside it is used.
    if (QWidget* focus = widget->focusWidget(); focus != nullptr && (focus == widget || widget->isAncestorOf(focus)))
        return focus;
    QWidget* target = widget;
    // Without such a focus, the focus proxy chain is followed to its end, the widget that would
    // take the focus.
    while (target->focusProxy() != nullptr)
        target = target->focusProxy();
    return target;
}

bool SendWidgetKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    if (target == nullptr)
        return false;
    // Press and release carry the same text; it is the text, not the key code, that makes an
    // editor insert a character.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
    return true;
}

}  // namespace

bool ClickItem(Control& control, std::intptr_t item, unsigned modifiers)
{
    QWidget* target = nullptr;
    QPoint at;
    return ItemPoint(control, item, target, at) && SendClicks(target, at, ToolkitModifiers(modifiers), false);
}

bool DoubleClickItem(Control& control, std::intptr_t item)
{
    QWidget* target = nullptr;
    QPoint at;
    // A double click always goes without modifiers.
    return ItemPoint(control, item, target, at) && SendClicks(target, at, Qt::NoModifier, true);
}

bool ClickItemCheckBox(Control& control, std::intptr_t item)
{
    auto* view = dynamic_cast<ItemTreeWidget*>(control.Impl().widget.data());
    QTreeWidgetItem* row = view != nullptr ? ShownItem(*view, item) : nullptr;
    const QRect check = view != nullptr ? view->CheckBoxRect(row) : QRect();
    // The empty-rectangle test short-circuits, so view is dereferenced only when it was found to
    // be a tree widget.
    return !check.isEmpty() && SendClicks(view->viewport(), check.center(), Qt::NoModifier, false);
}

bool ClickItemExpander(Control& control, std::intptr_t item)
{
    auto* tree = dynamic_cast<TreeWidget*>(control.Impl().widget.data());
    QTreeWidgetItem* row = tree != nullptr ? ShownItem(*tree, item) : nullptr;
    // A leaf item has no expander to click, so it returns false without sending anything.
    if (row == nullptr || row->childCount() == 0)
        return false;
    const QRect button = tree->ExpanderRect(row);
    return !button.isEmpty() && SendClicks(tree->viewport(), button.center(), Qt::NoModifier, false);
}

bool ClickItemImage(Control& control, std::intptr_t item)
{
    // List views click the row's state image; every other kind is tried as a tree and returns
    // false when it is not one.
    if (auto* list = dynamic_cast<ListViewWidget*>(control.Impl().widget.data())) {
        QTreeWidgetItem* row = ShownItem(*list, item);
        const QRect state = row != nullptr ? list->StateImageRect(row) : QRect();
        return !state.isEmpty() && SendClicks(list->viewport(), state.center(), Qt::NoModifier, false);
    }
    auto* tree = dynamic_cast<TreeWidget*>(control.Impl().widget.data());
    QTreeWidgetItem* row = tree != nullptr ? ShownItem(*tree, item) : nullptr;
    const QRect image = row != nullptr ? tree->ImageRect(row) : QRect();
    return !image.isEmpty() && SendClicks(tree->viewport(), image.center(), Qt::NoModifier, false);
}

bool TurnWheel(Control& control, int notches)
{
    auto* view = dynamic_cast<QAbstractScrollArea*>(control.Impl().widget.data());
    if (view == nullptr || notches == 0)
        return false;
    const QPointF at(view->viewport()->rect().center());
    // One notch is 120 units of angle delta, the toolkit's standard step; e.g. notches = -2 gives
    // a vertical delta of -240, a scroll toward the user. The event is placed at the viewport's
    // centre.
    QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &event);
    return true;
}

bool ClickSpinArrow(Control& control, bool up)
{
    auto* spin = dynamic_cast<SpinWidget*>(control.Impl().widget.data());
    if (spin == nullptr)
        return false;
    QToolButton* button = up ? spin->upButton : spin->downButton;
    // The click goes to the centre of the chosen arrow button, in that button's own coordinates.
    return SendClicks(button, button->rect().center(), Qt::NoModifier, false);
}

bool PressKey(Control& control, Key key, unsigned modifiers)
{
    // Only Space, Return, Plus and Minus carry text, so only they insert characters; the others
    // act purely as navigation or command keys.
    int code = 0;
    QString text;
    switch (key) {
    case Key::Up: code = Qt::Key_Up; break;
    case Key::Down: code = Qt::Key_Down; break;
    case Key::Left: code = Qt::Key_Left; break;
    case Key::Right: code = Qt::Key_Right; break;
    case Key::PageUp: code = Qt::Key_PageUp; break;
    case Key::PageDown: code = Qt::Key_PageDown; break;
    case Key::Home: code = Qt::Key_Home; break;
    case Key::End: code = Qt::Key_End; break;
    case Key::Space:
        code = Qt::Key_Space;
        text = QStringLiteral(" ");
        break;
    case Key::Return:
        code = Qt::Key_Return;
        text = QStringLiteral("\r");
        break;
    case Key::Backspace: code = Qt::Key_Backspace; break;
    case Key::Plus:
        code = Qt::Key_Plus;
        text = QStringLiteral("+");
        break;
    case Key::Minus:
        code = Qt::Key_Minus;
        text = QStringLiteral("-");
        break;
    case Key::F1: code = Qt::Key_F1; break;
    case Key::Escape: code = Qt::Key_Escape; break;
    }
    return SendWidgetKey(KeyTarget(control), code, ToolkitModifiers(modifiers), text);
}

namespace {

// A left-button event at a point of a list box's client area.
bool SendListMouse(Control& control, QEvent::Type type, Point at, unsigned modifiers)
{
    QWidget* target = control.Impl().widget.data();
    // List box events go to its viewport, a picture's to the picture itself; any other kind
    // returns false.
    if (auto* list = dynamic_cast<ListBoxWidget*>(target))
        target = list->viewport();
    else if (dynamic_cast<PictureWidget*>(target) == nullptr)
        return false;
    const QPoint local(at.x, at.y);
    // Only the press must fall inside the area; moves and the release may lie outside, as they do
    // while the mouse is held.
    if (type == QEvent::MouseButtonPress && !target->rect().contains(local))
        return false;
    // A move reports no changing button but the left one held; a press reports left pressed and
    // held; a release reports left changing and nothing held.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(
        type, QPointF(local), QPointF(target->mapToGlobal(local)), button, held, ToolkitModifiers(modifiers));
    QApplication::sendEvent(target, &event);
    return true;
}

}  // namespace

bool PressMouse(Control& control, Point at, unsigned modifiers)
{
    return SendListMouse(control, QEvent::MouseButtonPress, at, modifiers);
}

bool ClickWithMouse(Control& control)
{
    QWidget* widget = control.Impl().widget.data();
    if (widget == nullptr || !widget->isVisible())
        return false;
    // When some widget has grabbed the mouse, the click goes to it instead, at the control's
    // centre mapped into the grabber's coordinates; the result is false whenever the grabber
    // differs, even though the click was sent.
    QWidget* grabber = QWidget::mouseGrabber();
    QWidget* target = grabber != nullptr ? grabber : widget;
    const QPoint global = widget->mapToGlobal(widget->rect().center());
    SendClicks(target, target->mapFromGlobal(global), Qt::NoModifier, false);
    return target == widget;
}

bool ClickWithMouseAt(Control& control, Point at)
{
    QWidget* widget = control.Impl().widget.data();
    // For scroll areas the point is taken in the viewport, the area where the items lie.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
        widget = area->viewport();
    const QPoint local(at.x, at.y);
    if (widget == nullptr || !widget->isVisible() || !widget->rect().contains(local))
        return false;
    // Through the window, as the window system sends it: the window finds
    // the innermost widget under the point and gives it the focus by its
    // policy.
    QWidget* top = widget->window();
    QWindow* window = top->windowHandle();
    if (window == nullptr)
        return false;
    // The window is the receiver, so the event's local and window positions are both the point in
    // top-level window coordinates.
    const QPointF inWindow(widget->mapTo(top, local));
    const QPointF global(widget->mapToGlobal(local));
    auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent event(type, inWindow, inWindow, global, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(window, &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    return true;
}

bool DragMouse(Control& control, Point to, unsigned modifiers)
{
    return SendListMouse(control, QEvent::MouseMove, to, modifiers);
}

bool ReleaseMouse(Control& control, Point at, unsigned modifiers)
{
    return SendListMouse(control, QEvent::MouseButtonRelease, at, modifiers);
}

bool TypeText(Control& control, std::string_view text)
{
    if (KeyTarget(control) == nullptr)
        return false;
    // The text is converted from UTF-8 to UTF-32 so each character, including those outside the
    // 16-bit range, is sent as one key.
    for (char32_t c : ToQString(text).toStdU32String()) {
        // Printable ASCII keys have their upper-case character's code.
        int code = Qt::Key_unknown;
        // The toolkit's key codes for printable ASCII equal the upper-case character's code; e.g.
        // 'q' sends the code of 'Q' with text "q", while a character outside ASCII sends an
        // unknown key code with its text.
        if (c >= U' ' && c < 0x7F)
            code = static_cast<int>(c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c);
        const char32_t one[] = {c, 0};
        // The focus may move as the control takes each key.
        SendWidgetKey(KeyTarget(control), code, Qt::NoModifier, QString::fromUcs4(one, 1));
    }
    return true;
}

Dialog* OpenModalDialog()
{
    // The active modal widget is the top of the modal stack; a modal window that is not a dialog
    // widget gives null.
    auto* widget = dynamic_cast<DialogWidget*>(QApplication::activeModalWidget());
    return widget != nullptr ? &widget->Owner() : nullptr;
}

Rect DialogScreenRect(const Dialog& dialog)
{
    const QWidget* w = dialog.Impl().widget.get();
    if (w == nullptr)
        return {};
    // A top-level dialog uses its frame geometry so the window decorations are included; an
    // embedded dialog widget has no frame, so its own rectangle is mapped to screen coordinates.
    const QRect frame = w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    return Rect::FromPointAndSize({frame.x(), frame.y()}, {frame.width(), frame.height()});
}

}  // namespace corvane::control_automation
