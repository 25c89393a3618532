/*
 * Draws the main frame's status bar and keeps its state. StatusBar stores the panes, the prompt
 * and the progress in a StatusBarImpl, and StatusBarWidget paints from that same object. Layout
 * turns the widget's current size into one rectangle per pane, and painting, PaneRect,
 * PaneShowsWhole and progress placement all call it, so they use the same geometry. Setters store
 * the value first and redraw only when a widget exists, so a bar built for a frame without a
 * window still keeps its texts. The progress bar is a plain child widget that PlaceProgress moves
 * over its pane again after each resize.
 */
#include "platform/StatusBar.h"

#include "platform/MdiFrame.h"
#include "platform/StatusProgress.h"
#include "platform/internal/CanvasWidget.h"
#include "platform/internal/DrawingData.h"
#include "platform/internal/FrameWidgets.h"

#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

#include <algorithm>

namespace corvane {

namespace {

// Pixels after every pane. The bar's whole width is used, and the last pane ends this many pixels
// short of the right edge.
constexpr int kPaneGap = 2;
constexpr int kTextInset = 4;
// Widths from the template are clamped to 0..kMaxPaneWidth in the constructor, so a negative or
// huge width never reaches Layout's sums.
constexpr int kMaxPaneWidth = 1 << 16;

// Control characters (a tip's line break, a tab) show as blanks.
QString DisplayText(const std::string& text)
{
    QString shown = TextToToolkit(text);
    // Panes are drawn as a single line, so line breaks and tabs would otherwise show as nothing or
    // as odd glyphs.
    for (QChar& c : shown)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return shown;
}

}  // namespace

// ------------------------------------------------------------ StatusBarImpl

std::vector<QRect> StatusBarImpl::Layout(int width, int height) const
{
    std::vector<QRect> rects;
    if (panes.empty())
        return rects;
    // When no pane is marked stretch, the last one stretches; when several are marked, the first
    // marked one does.
    std::size_t stretch = panes.size() - 1;
    for (std::size_t i = 0; i < panes.size(); ++i)
        if (panes[i].layout.stretch) {
            stretch = i;
            break;
        }
    int fixed = 0;
    for (std::size_t i = 0; i < panes.size(); ++i)
        if (i != stretch)
            fixed += panes[i].layout.width + kPaneGap;
    // Example: width 500 and widths 100, 80 and 60 with no stretch pane give fixed = 102 + 82 =
    // 184, so the last pane gets max(60, 500 - 184 - 2) = 314 and starts at x = 184. The stretch
    // pane never gets narrower than its own width, so on a narrow bar the rectangles can run past
    // the right edge.
    const int stretchWidth = std::max(panes[stretch].layout.width, width - fixed - kPaneGap);
    int x = 0;
    for (std::size_t i = 0; i < panes.size(); ++i) {
        const int w = i == stretch ? stretchWidth : panes[i].layout.width;
        // One pixel is left above and below each pane. The minimum of 1 keeps the height positive
        // on a bar only a pixel or two tall.
        rects.emplace_back(x, 1, w, std::max(1, height - 2));
        x += w + kPaneGap;
    }
    return rects;
}

void StatusBarImpl::PlaceProgress() const
{
    if (owner == nullptr || widget == nullptr)
        return;
    StatusProgress* progress = owner->Progress();
    // A progress made while there was no widget has no bar to place.
    if (progress == nullptr || progress->Impl().bar == nullptr)
        return;
    const std::vector<QRect> rects = Layout(widget->width(), widget->height());
    const auto index = static_cast<std::size_t>(progress->PaneIndex());
    if (index < rects.size())
        progress->Impl().bar->setGeometry(rects[index].adjusted(1, 1, -1, -1));
}

// ---------------------------------------------------------- StatusBarWidget

QSize StatusBarWidget::sizeHint() const
{
    // At least 22 pixels tall, or the font height plus 8 when that is more; the width is only a
    // hint.
    return {200, std::max(fontMetrics().height() + 8, 22)};
}

void StatusBarWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const std::vector<QRect> rects = impl_.Layout(width(), height());
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const StatusPane& pane = impl_.panes[i];
        const QRect& r = rects[i];
        // Every pane gets its sunken frame, even a disabled one.
        qDrawShadePanel(&painter, r, palette(), true, 1);
        // The prompt covers the first pane even when that pane is disabled, and it takes
        // precedence over that pane's picture and text.
        const bool prompting = i == 0 && !impl_.prompt.empty();
        if (!pane.enabled && !prompting)
            continue;
        const QRect inside = r.adjusted(kTextInset, 1, -kTextInset, -1);
        painter.save();
        // Clipping to the inside of the frame keeps a long text or a large picture out of the
        // neighbouring panes.
        painter.setClipRect(r.adjusted(1, 1, -1, -1));
        if (prompting) {
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(inside, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, DisplayText(impl_.prompt));
        } else if (!pane.picture.isNull()) {
            // Centred in the whole pane. For example, a 16×16 picture in a 100×20 pane is drawn at
            // left + 42, top + 2.
            const QPoint at(r.left() + (r.width() - pane.picture.width()) / 2,
                r.top() + (r.height() - pane.picture.height()) / 2);
            painter.drawImage(at, pane.picture);
        } else if (!pane.text.empty()) {
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(inside, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, DisplayText(pane.text));
        }
        painter.restore();
    }
}

void StatusBarWidget::resizeEvent(QResizeEvent* event)
{
    QStatusBar::resizeEvent(event);
    // The progress bar is not managed by a layout, so it has to be moved by hand whenever the
    // panes' sizes change.
    impl_.PlaceProgress();
}

// ---------------------------------------------------------------- StatusBar

StatusBar::StatusBar(MdiFrame& frame, std::span<const StatusPaneLayout> panes)
    : impl_(std::make_unique<StatusBarImpl>())
{
    impl_->owner = this;
    for (const StatusPaneLayout& layout : panes) {
        StatusPane pane;
        pane.layout = layout;
        pane.layout.width = std::clamp(layout.width, 0, kMaxPaneWidth);
        impl_->panes.push_back(std::move(pane));
    }
    QMainWindow* window = frame.Impl().window.get();
    // Without a main window no widget is made. The panes still hold their state, and every call
    // that draws skips the widget.
    if (window == nullptr)
        return;
    auto* widget = new StatusBarWidget(*impl_);
    widget->setSizeGripEnabled(false);
    impl_->widget = widget;
    window->setStatusBar(widget);
}

StatusBar::~StatusBar()
{
    // The progress goes first, while the widget that parents its bar still exists.
    progress_.reset();
    delete impl_->widget.data();
}

int StatusBar::PaneCount() const { return static_cast<int>(impl_->panes.size()); }

int StatusBar::IndexOf(int id) const
{
    // Ids need not be unique; the lowest index with the id wins.
    for (std::size_t i = 0; i < impl_->panes.size(); ++i)
        if (impl_->panes[i].layout.id == id)
            return static_cast<int>(i);
    return -1;
}

int StatusBar::PaneId(int index) const
{
    if (index < 0 || index >= PaneCount())
        return 0;
    return impl_->panes[static_cast<std::size_t>(index)].layout.id;
}

Rect StatusBar::PaneRect(int index) const
{
    if (index < 0 || index >= PaneCount() || impl_->widget == nullptr)
        return {};
    const std::vector<QRect> rects = impl_->Layout(impl_->widget->width(), impl_->widget->height());
    // In the widget's coordinates, and possibly beyond its right edge on a narrow bar (see
    // Layout).
    return FromQRect(rects[static_cast<std::size_t>(index)]);
}

void StatusBar::SetPaneText(int index, std::string_view text)
{
    if (index < 0 || index >= PaneCount())
        return;
    impl_->panes[static_cast<std::size_t>(index)].text = std::string(text);
    // repaint draws at once rather than queueing a paint event. A hidden bar only keeps the text.
    if (impl_->widget != nullptr && impl_->widget->isVisible())
        impl_->widget->repaint();
}

std::string StatusBar::PaneText(int index) const
{
    if (index < 0 || index >= PaneCount())
        return {};
    return impl_->panes[static_cast<std::size_t>(index)].text;
}

bool StatusBar::PaneShowsWhole(int index, std::string_view text) const
{
    if (index < 0 || index >= PaneCount() || impl_->widget == nullptr)
        return false;
    const QWidget& widget = *impl_->widget;
    const QRect pane = impl_->Layout(widget.width(), widget.height())[static_cast<std::size_t>(index)];
    // Only the part of the pane inside the widget counts. For example, a 100-pixel pane that is
    // fully shown leaves 92 pixels for the text.
    const int room = pane.intersected(widget.rect()).width() - 2 * kTextInset;
    return widget.fontMetrics().horizontalAdvance(DisplayText(std::string(text))) <= room;
}

void StatusBar::EnablePane(int index, bool enable)
{
    if (index < 0 || index >= PaneCount())
        return;
    StatusPane& pane = impl_->panes[static_cast<std::size_t>(index)];
    // Setting the same state again does not trigger a redraw.
    if (pane.enabled == enable)
        return;
    pane.enabled = enable;
    if (impl_->widget != nullptr)
        impl_->widget->update();
}

bool StatusBar::IsPaneEnabled(int index) const
{
    return index >= 0 && index < PaneCount() && impl_->panes[static_cast<std::size_t>(index)].enabled;
}

void StatusBar::SetPanePicture(int index, const Bitmap& picture)
{
    if (index < 0 || index >= PaneCount())
        return;
    impl_->panes[static_cast<std::size_t>(index)].picture = picture.Data().image;
    if (impl_->widget != nullptr)
        impl_->widget->update();
}

void StatusBar::ClearPanePicture(int index)
{
    if (index < 0 || index >= PaneCount())
        return;
    impl_->panes[static_cast<std::size_t>(index)].picture = QImage();
    if (impl_->widget != nullptr)
        impl_->widget->update();
}

void StatusBar::ShowPrompt(std::string_view prompt)
{
    // Showing the same prompt again does not trigger a redraw.
    if (impl_->prompt == prompt)
        return;
    impl_->prompt = std::string(prompt);
    if (impl_->widget != nullptr)
        impl_->widget->update();
}

const std::string& StatusBar::Prompt() const { return impl_->prompt; }

StatusProgress* StatusBar::ShowProgress(int index)
{
    if (index < 0 || index >= PaneCount())
        return nullptr;
    // Only one progress exists at a time. Any earlier progress is destroyed before the new one is
    // made.
    progress_.reset();
    SetPaneText(index, {});
    auto impl = std::make_unique<StatusProgressImpl>();
    if (impl_->widget != nullptr) {
        auto* bar = new QProgressBar(impl_->widget);
        bar->setTextVisible(false);
        impl->bar = bar;
    }
    progress_ = std::make_unique<StatusProgress>(index, std::move(impl));
    // Placed before it is shown, so the bar never appears for a moment at the widget's corner.
    impl_->PlaceProgress();
    if (StatusProgressImpl& shown = progress_->Impl(); shown.bar != nullptr)
        shown.bar->show();
    return progress_.get();
}

void StatusBar::HideProgress() { progress_.reset(); }

void StatusBar::Show(bool show)
{
    if (impl_->widget != nullptr)
        impl_->widget->setVisible(show);
}

// isHidden rather than isVisible, so a bar that was shown still counts as shown while its window
// is hidden.
bool StatusBar::IsVisible() const { return impl_->widget != nullptr && !impl_->widget->isHidden(); }

}  // namespace corvane
