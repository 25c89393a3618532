/*
 * Implements the tab control on a TabStripWidget: a GatedTabBar across its top, plus a tab-widget
 * frame that the strip paints itself. A user's click or arrow key reaches SelectByUser, which asks
 * the dialog with SelectionChanging, may be refused, and otherwise selects the tab and sends
 * SelectionChanged. TabControl's own changes to the tabs and to the selection run inside a
 * ProgrammaticChange scope on the control. Each TabControl method finds its strip by casting the
 * control's widget; when the widget is not a strip, the method changes nothing and returns its
 * failure value.
 */
#include "platform/TabControl.h"

#include "platform/internal/ControlWidgets.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>

#include <algorithm>

namespace corvane {

namespace {

// Null when the control's widget is missing or is not a tab strip.
TabStripWidget* Strip(const Control& c) { return dynamic_cast<TabStripWidget*>(c.Impl().widget.data()); }

// Tab texts show an ampersand as it is, not as a shortcut mark.
QString Escaped(std::string_view text) { return ToQString(text).replace(QLatin1Char('&'), QLatin1String("&&")); }
// Undoes Escaped, so GetItemText returns the text that was set. For example, "A&B" is stored as
// "A&&B" and read back as "A&B".
std::string Unescaped(QString text) { return text.replace(QLatin1String("&&"), QLatin1String("&")).toStdString(); }

// The toolkit's tab bar, its selection changed by the user only through the strip.
class GatedTabBar final : public QTabBar {
public:
    explicit GatedTabBar(TabStripWidget& strip) : QTabBar(&strip), strip_(strip) {}

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // A left click on another tab is first offered to the strip. When the strip refuses, the
        // press is swallowed, so the toolkit never moves the selection itself. An allowed click
        // has already selected the tab before the toolkit sees the press.
        if (event->button() == Qt::LeftButton) {
            const int index = tabAt(event->position().toPoint());
            if (index >= 0 && index != currentIndex() && !strip_.SelectByUser(index)) {
                event->accept();
                return;
            }
        }
        QTabBar::mousePressEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // Only plain Left and Right are handled. Other keys are ignored so that they reach the
        // dialog.
        const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
        if (step == 0 || event->modifiers() != Qt::NoModifier) {
            event->ignore();
            return;
        }
        // Steps over disabled and hidden tabs and stops at either end without wrapping. For
        // example, from tab 2 with tab 1 disabled, Left selects tab 0.
        for (int index = currentIndex() + step; index >= 0 && index < count(); index += step) {
            if (isTabEnabled(index) && isTabVisible(index)) {
                strip_.SelectByUser(index);
                break;
            }
        }
        // Accepted even when no tab was found, so the arrow key goes no further.
        event->accept();
    }

    // The toolkit would change the tab on a wheel turn without passing through SelectByUser.
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }

private:
    TabStripWidget& strip_;
};

}  // namespace

// ----------------------------------------------------------- TabStripWidget

TabStripWidget::TabStripWidget(DialogImpl& dialog, ControlImpl& control, const ControlTemplate& layout, QWidget* parent)
    : QWidget(parent), dialog_(dialog), control_(control), id_(layout.id), bar_(new GatedTabBar(*this))
{
    // The strip paints the frame itself in paintEvent, so the bar's own base line is turned off.
    bar_->setDrawBase(false);
    bar_->setExpanding(false);
    bar_->setUsesScrollButtons(true);
    bar_->setElideMode(Qt::ElideNone);
    setFocusProxy(bar_);
    setFocusPolicy(bar_->focusPolicy());
    // The height of the row of tabs, also while there are none.
    QTabBar probe;
    probe.setFont(bar_->font());
    probe.addTab(QStringLiteral("Xg"));
    barHeight_ = probe.sizeHint().height();
    // The frame's gap under the selected tab moves with the selection, so it has to be repainted.
    connect(bar_, &QTabBar::currentChanged, [this] { update(); });
    resize(layout.rect.width, layout.rect.height);
    Relayout();
}

// Returns whether the selection moved. The same tab, a bad index and a dialog that is being torn
// down all return false with no notification.
bool TabStripWidget::SelectByUser(int index)
{
    if (index < 0 || index >= bar_->count() || index == bar_->currentIndex() || dialog_.tearingDown)
        return false;
    if (IsUserChange(dialog_, control_) && NotifyRefusable(dialog_, Notification::SelectionChanging, id_, index))
        return false;
    // A handler may have removed tabs.
    if (index >= bar_->count())
        return false;
    bar_->setCurrentIndex(index);
    if (IsUserChange(dialog_, control_))
        dialog_.Notify(Notification::SelectionChanged, id_, index);
    return true;
}

void TabStripWidget::SetTabless(bool tabless)
{
    tabless_ = tabless;
    // Once the bar is hidden, paintEvent draws nothing, and both FrameRect and DisplayRect cover
    // the whole control.
    bar_->setVisible(!tabless);
    update();
}

QRect TabStripWidget::FrameRect() const
{
    if (tabless_)
        return rect();
    const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
    // The frame starts under the tabs, raised by the style's overlap so the tabs sit on its top
    // edge. For example, a row 30 high with an overlap of 2 gives a frame from y = 28.
    const int top = std::max(0, barHeight_ - overlap);
    return {0, top, width(), std::max(0, height() - top)};
}

QRect TabStripWidget::DisplayRect() const
{
    if (tabless_)
        return rect();
    const int margin = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) + 2;
    const QRect frame = FrameRect();
    const QRect inner = frame.adjusted(margin, margin, -margin, -margin);
    // On a control too small for the margins, the result is an empty rectangle at the frame's
    // corner, not an inverted one.
    return inner.isValid() ? inner : QRect(frame.topLeft(), QSize(0, 0));
}

// Scroll buttons appear once the tabs overflow this width.
void TabStripWidget::Relayout() { bar_->setGeometry(0, 0, width(), barHeight_); }

void TabStripWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

void TabStripWidget::paintEvent(QPaintEvent*)
{
    if (tabless_)
        return;
    QStylePainter painter(this);
    QStyleOptionTabWidgetFrame option;
    option.initFrom(this);
    option.rect = FrameRect();
    option.shape = bar_->shape();
    option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // The tab row the style is told about never reaches past the strip.
    option.tabBarSize = bar_->sizeHint().boundedTo(QSize(width(), barHeight_));
    option.tabBarRect = QRect(QPoint(0, 0), option.tabBarSize);
    if (bar_->currentIndex() >= 0)
        option.selectedTabRect = bar_->tabRect(bar_->currentIndex());
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, option);
}

// --------------------------------------------------------------- TabControl

int TabControl::InsertItem(int index, std::string_view text)
{
    TabStripWidget* strip = Strip(*this);
    if (strip == nullptr || index < 0)
        return -1;
    ProgrammaticChange change(Impl());
    // A past-the-end index is clamped to the count, so the tab is appended. The first tab inserted
    // becomes the current one.
    return strip->Bar()->insertTab(std::min(index, strip->Bar()->count()), Escaped(text));
}

bool TabControl::DeleteItem(int index)
{
    TabStripWidget* strip = Strip(*this);
    if (strip == nullptr || index < 0 || index >= strip->Bar()->count())
        return false;
    ProgrammaticChange change(Impl());
    strip->Bar()->removeTab(index);
    return true;
}

void TabControl::DeleteAllItems()
{
    if (TabStripWidget* strip = Strip(*this)) {
        ProgrammaticChange change(Impl());
        // Removes from the last tab, so the remaining indexes never shift.
        while (strip->Bar()->count() > 0)
            strip->Bar()->removeTab(strip->Bar()->count() - 1);
    }
}

int TabControl::GetItemCount() const
{
    TabStripWidget* strip = Strip(*this);
    return strip != nullptr ? strip->Bar()->count() : 0;
}

bool TabControl::SetItemText(int index, std::string_view text)
{
    TabStripWidget* strip = Strip(*this);
    if (strip == nullptr || index < 0 || index >= strip->Bar()->count())
        return false;
    strip->Bar()->setTabText(index, Escaped(text));
    // A new text changes the tab's width, and with it the frame's gap under the selected tab.
    strip->update();
    return true;
}

std::string TabControl::GetItemText(int index) const
{
    TabStripWidget* strip = Strip(*this);
    if (strip == nullptr || index < 0 || index >= strip->Bar()->count())
        return {};
    return Unescaped(strip->Bar()->tabText(index));
}

bool TabControl::SetItemData(int index, std::intptr_t data)
{
    TabStripWidget* strip = Strip(*this);
    if (strip == nullptr || index < 0 || index >= strip->Bar()->count())
        return false;
    strip->Bar()->setTabData(index, QVariant::fromValue<qlonglong>(data));
    return true;
}

std::intptr_t TabControl::GetItemData(int index) const
{
    TabStripWidget* strip = Strip(*this);
    if (strip == nullptr || index < 0 || index >= strip->Bar()->count())
        return 0;
    // A tab with no stored number gives 0, because an empty variant converts to 0.
    return static_cast<std::intptr_t>(strip->Bar()->tabData(index).toLongLong());
}

int TabControl::GetCurSel() const
{
    TabStripWidget* strip = Strip(*this);
    // The toolkit gives -1 when there are no tabs.
    return strip != nullptr ? strip->Bar()->currentIndex() : -1;
}

int TabControl::SetCurSel(int index)
{
    TabStripWidget* strip = Strip(*this);
    if (strip == nullptr || index < 0 || index >= strip->Bar()->count())
        return -1;
    // Read before the change, so it is returned even when the index is the one already selected.
    const int previous = strip->Bar()->currentIndex();
    ProgrammaticChange change(Impl());
    strip->Bar()->setCurrentIndex(index);
    return previous;
}

void TabControl::SetTabless(bool tabless)
{
    if (TabStripWidget* strip = Strip(*this))
        strip->SetTabless(tabless);
}

DialogRect TabControl::GetDisplayRect() const
{
    TabStripWidget* strip = Strip(*this);
    if (strip == nullptr)
        return {};
    // The strip's position in its parent is added. For example, a strip at (10, 20) with a display
    // area at (4, 32) gives (14, 52).
    const QRect inner = strip->DisplayRect().translated(strip->geometry().topLeft());
    return {inner.x(), inner.y(), inner.width(), inner.height()};
}

}  // namespace corvane
