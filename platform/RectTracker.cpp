#include "platform/RectTracker.h"

#include "platform/Application.h"
#include "platform/CanvasWindow.h"
#include "platform/Cursor.h"
#include "platform/DeviceContext.h"
#include "platform/KeyCodes.h"
#include "platform/internal/CanvasWidget.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <array>
#include <cstdlib>
#include <functional>

namespace corvane {

namespace {

// How often a running tracking checks that its window still holds the mouse.
constexpr int kWatchIntervalMs = 20;

constexpr unsigned kLineStyles = tracker_style::kSolidLine | tracker_style::kDottedLine;
constexpr unsigned kResizeStyles = tracker_style::kResizeInside | tracker_style::kResizeOutside;
constexpr RgbColour kBlack{0, 0, 0};
constexpr RgbColour kWhite{255, 255, 255};

enum class Edge { Left, Top, Right, Bottom };

int& EdgeOf(Rect& rect, Edge edge)
{
    switch (edge) {
    case Edge::Left: return rect.left;
    case Edge::Top: return rect.top;
    case Edge::Right: return rect.right;
    case Edge::Bottom: break;
    }
    return rect.bottom;
}

// The framework's table of handles, by hit code: the edges a handle sits on
// (and moves), whether it is centred along an edge, how far it is drawn
// back from the edge in handle sizes, and what it becomes when the
// rectangle turns over horizontally or vertically. A handle that stays
// itself when turned over along an axis does not move that axis.
struct HandleInfo {
    Edge x;
    Edge y;
    int centreX;
    int centreY;
    int backX;
    int backY;
    TrackerHit invertX;
    TrackerHit invertY;
};

constexpr std::array<HandleInfo, 8> kHandles{{
    {Edge::Left, Edge::Top, 0, 0, 0, 0, TrackerHit::TopRight, TrackerHit::BottomLeft},
    {Edge::Right, Edge::Top, 0, 0, -1, 0, TrackerHit::TopLeft, TrackerHit::BottomRight},
    {Edge::Right, Edge::Bottom, 0, 0, -1, -1, TrackerHit::BottomLeft, TrackerHit::TopRight},
    {Edge::Left, Edge::Bottom, 0, 0, 0, -1, TrackerHit::BottomRight, TrackerHit::TopLeft},
    {Edge::Left, Edge::Top, 1, 0, 0, 0, TrackerHit::Top, TrackerHit::Bottom},
    {Edge::Right, Edge::Top, 0, 1, -1, 0, TrackerHit::Left, TrackerHit::Right},
    {Edge::Left, Edge::Bottom, 1, 0, 0, -1, TrackerHit::Bottom, TrackerHit::Top},
    {Edge::Left, Edge::Top, 0, 1, 0, 0, TrackerHit::Right, TrackerHit::Left},
}};

bool IsHandle(TrackerHit hit) { return hit >= TrackerHit::TopLeft && hit <= TrackerHit::Left; }

const HandleInfo& InfoOf(TrackerHit handle) { return kHandles[static_cast<std::size_t>(handle)]; }

// Keeps a moved edge where the size along its axis stays at least the
// minimum: size is the signed width or height after the move; with
// inverting allowed only its magnitude counts, and the edge stops on the
// side the rectangle has turned to.
void HoldMinimum(Rect& rect, Edge moved, int size, int minimum, bool allowInvert)
{
    const int magnitude = allowInvert ? std::abs(size) : size;
    if (magnitude >= minimum)
        return;
    const int sign = magnitude != 0 ? size / magnitude : 1;
    switch (moved) {
    case Edge::Left: rect.left = rect.right - sign * minimum; break;
    case Edge::Right: rect.right = rect.left + sign * minimum; break;
    case Edge::Top: rect.top = rect.bottom - sign * minimum; break;
    case Edge::Bottom: rect.bottom = rect.top + sign * minimum; break;
    }
}

// The framework's tracker hatch: black on every fourth diagonal, where x + y
// is 3 more than a multiple of 4, over what is there. Two passes of the
// 8-pixel hatch, the second shifted by 4.
void DrawHatch(DeviceContext& dc, const Rect& rect)
{
    if (rect.IsEmpty())
        return;
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    const Brush hatch{BrushStyle::Hatched, kBlack, HatchStyle::BackwardDiagonal};
    for (const Point origin : {Point{0, 0}, Point{4, 0}}) {
        dc.SetBrushOrigin(origin);
        dc.FillRect(rect, hatch);
    }
}

CursorShape CursorFor(TrackerHit hit)
{
    switch (hit) {
    case TrackerHit::TopLeft:
    case TrackerHit::BottomRight: return CursorShape::SizeDiagonalDown;
    case TrackerHit::TopRight:
    case TrackerHit::BottomLeft: return CursorShape::SizeDiagonalUp;
    case TrackerHit::Top:
    case TrackerHit::Bottom: return CursorShape::SizeVertical;
    case TrackerHit::Left:
    case TrackerHit::Right: return CursorShape::SizeHorizontal;
    case TrackerHit::Middle:
    case TrackerHit::Nothing: break;
    }
    return CursorShape::SizeAll;
}

// While a tracking runs: the mouse input of the tracked window's canvas and
// every key press and release of the application come here first and go no
// further. A key press reaches the toolkit's window first and then the
// widget it is for; only the widget's copy counts.
class TrackingFilter final : public QObject {
public:
    enum class Input { Move, Release, Cancel };

    TrackingFilter(QWidget* canvas, std::function<void(Input, Point)> onInput)
        : canvas_(canvas), onInput_(std::move(onInput))
    {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // The key is the tracker's, not a shortcut's.
            if (!watched->isWidgetType())
                return false;
            event->accept();
            return true;
        case QEvent::KeyPress:
            if (!watched->isWidgetType())
                return false;
            if (KeyFromToolkit(static_cast<QKeyEvent*>(event)->key()) == key_code::kEscape)
                onInput_(Input::Cancel, {});
            return true;
        case QEvent::KeyRelease: return watched->isWidgetType();
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            if (canvas_.isNull() || watched != canvas_.data())
                return false;
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            const Point point{at.x(), at.y()};
            if (event->type() == QEvent::MouseMove)
                onInput_(Input::Move, point);
            else if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
                onInput_(Input::Release, point);
            else if (event->type() != QEvent::MouseButtonRelease && mouse->button() == Qt::RightButton)
                onInput_(Input::Cancel, point);
            return true;
        }
        default: return false;
        }
    }

private:
    QPointer<QWidget> canvas_;
    std::function<void(Input, Point)> onInput_;
};

}  // namespace

int RectTracker::EffectiveHandleSize(const Rect& rect) const
{
    int size = handleSize_;
    if ((style_ & tracker_style::kResizeOutside) == 0) {
        const int largest = std::min(std::abs(rect.Width()), std::abs(rect.Height()));
        if (size * 2 > largest)
            size = largest / 2;
    }
    return size;
}

Rect RectTracker::TrueRectOf(const Rect& rect) const
{
    int grow = 0;
    if ((style_ & (tracker_style::kResizeOutside | tracker_style::kHatchedBorder)) != 0)
        grow += EffectiveHandleSize(rect) - 1;
    if ((style_ & kLineStyles) != 0)
        ++grow;
    return rect.Normalized().Inflated(grow, grow);
}

Rect RectTracker::TrueRect() const { return TrueRectOf(rect_); }

unsigned RectTracker::HandleMask() const
{
    unsigned mask = 0x0F;  // the corners always
    const int room = handleSize_ * 3;
    if (std::abs(rect_.Width()) - room > 4)
        mask |= 0x50;  // top and bottom
    if (std::abs(rect_.Height()) - room > 4)
        mask |= 0xA0;  // right and left
    return mask;
}

TrackerHit RectTracker::NormalizeHit(TrackerHit hit) const
{
    if (!IsHandle(hit))
        return hit;
    if (rect_.Width() < 0)
        hit = InfoOf(hit).invertX;
    if (rect_.Height() < 0)
        hit = InfoOf(hit).invertY;
    return hit;
}

Rect RectTracker::HandleRect(TrackerHit handle) const
{
    if (!IsHandle(handle))
        return {};
    Rect around = rect_.Normalized();
    if ((style_ & kLineStyles) != 0)
        around = around.Inflated(1, 1);
    // The handle as it lies on the normalised rectangle.
    const HandleInfo& info = InfoOf(NormalizeHit(handle));
    const int size = EffectiveHandleSize(rect_);
    if ((style_ & tracker_style::kResizeOutside) != 0)
        around = around.Inflated(size - 1, size - 1);
    const int left = EdgeOf(around, info.x) + size * info.backX + info.centreX * (around.Width() - size) / 2;
    const int top = EdgeOf(around, info.y) + size * info.backY + info.centreY * (around.Height() - size) / 2;
    return {left, top, left + size, top + size};
}

TrackerHit RectTracker::HitTest(Point point) const
{
    if (!TrueRect().Contains(point))
        return TrackerHit::Nothing;
    if ((style_ & kResizeStyles) == 0)
        return TrackerHit::Middle;
    const unsigned mask = HandleMask();
    for (int i = 0; i < 8; ++i) {
        const auto handle = static_cast<TrackerHit>(i);
        if ((mask & (1u << i)) != 0 && HandleRect(handle).Contains(point))
            return handle;
    }
    // Between the handles: without a hatched band only the rectangle and its
    // frame line count (the framework's test counts the line whatever the style).
    if ((style_ & tracker_style::kHatchedBorder) == 0 && !rect_.Normalized().Inflated(1, 1).Contains(point))
        return TrackerHit::Nothing;
    return TrackerHit::Middle;
}

bool RectTracker::SetCursor(CanvasWindow& window, Point point) const
{
    const TrackerHit hit = HitTest(point);
    if (hit == TrackerHit::Nothing)
        return false;
    window.SetCursor(Cursor(CursorFor(NormalizeHit(hit))));
    return true;
}

void RectTracker::Draw(DeviceContext& dc) const
{
    const int saved = dc.Save();
    dc.SetMapMode(MapMode::Text);
    dc.SetViewportOrigin({0, 0});
    dc.SetWindowOrigin({0, 0});
    dc.SetMixMode(MixMode::CopyPen);

    Rect rect = rect_.Normalized();
    if ((style_ & kLineStyles) != 0) {
        dc.SelectPen((style_ & tracker_style::kDottedLine) != 0 ? Pen{PenStyle::Dot, 1, kBlack} : SolidPen(kBlack));
        dc.SelectBrush(NullBrush());
        rect = rect.Inflated(1, 1);  // the line lies one pixel outside
        dc.Rectangle(rect);
    }
    if ((style_ & tracker_style::kHatchInside) != 0)
        DrawHatch(dc, {rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1});
    if ((style_ & tracker_style::kHatchedBorder) != 0) {
        const Rect whole = TrueRect();
        const std::array<Rect, 4> bands{{
            {whole.left, whole.top, whole.right, rect.top},
            {whole.left, rect.bottom, whole.right, whole.bottom},
            {whole.left, rect.top, rect.left, rect.bottom},
            {rect.right, rect.top, whole.right, rect.bottom},
        }};
        for (const Rect& band : bands) {
            if (band.IsEmpty())
                continue;
            dc.FillRect(band, SolidBrush(kWhite));
            DrawHatch(dc, band);
        }
    }
    if ((style_ & kResizeStyles) != 0) {
        const unsigned mask = HandleMask();
        for (int i = 0; i < 8; ++i) {
            if ((mask & (1u << i)) != 0)
                dc.FillRect(HandleRect(static_cast<TrackerHit>(i)), SolidBrush(kBlack));
        }
    }
    dc.Restore(saved);
}

Rect RectTracker::DraggedRect(const Rect& start, TrackerHit hit, Point delta, Size minimumSize, bool allowInvert)
{
    if (hit == TrackerHit::Middle)
        return start.Offset(delta.x, delta.y);
    if (!IsHandle(hit))
        return start;
    const HandleInfo& info = InfoOf(hit);
    const bool movesX = info.invertX != hit;
    const bool movesY = info.invertY != hit;
    Rect rect = start;
    if (movesX)
        EdgeOf(rect, info.x) += delta.x;
    if (movesY)
        EdgeOf(rect, info.y) += delta.y;
    if (movesX)
        HoldMinimum(rect, info.x, rect.Width(), minimumSize.width, allowInvert);
    if (movesY)
        HoldMinimum(rect, info.y, rect.Height(), minimumSize.height, allowInvert);
    return rect;
}

bool RectTracker::Track(CanvasWindow& window, Point start, bool allowInvert)
{
    const TrackerHit hit = HitTest(start);
    const QPointer<CanvasWidget> canvas = window.Canvas().canvas;
    if (hit == TrackerHit::Nothing || canvas.isNull() || qApp == nullptr)
        return false;
    Application& app = Application::Instance();
    const WindowHandle handle = window.Handle();
    const auto alive = [&] { return !canvas.isNull() && app.IsWindow(handle); };

    enum class Outcome { Running, Kept, Cancelled, Gone };
    Outcome outcome = Outcome::Running;
    const Rect saved = rect_;
    bool moved = false;
    // The window repaints what the tracker covered and covers now.
    const auto changed = [&](const Rect& before) {
        if (before != rect_)
            window.InvalidateRect(TrueRectOf(before).United(TrueRectOf(rect_)));
    };

    // A loop of its own (as a modal dialog's), so the application's posted
    // messages are dispatched in it also when the tracking starts from one.
    QEventLoop loop;
    TrackingFilter filter(canvas, [&](TrackingFilter::Input input, Point at) {
        if (outcome != Outcome::Running)
            return;
        if (!alive()) {
            outcome = Outcome::Gone;
            loop.quit();
            return;
        }
        const Rect before = rect_;
        if (input == TrackingFilter::Input::Cancel) {
            rect_ = saved;
            changed(before);
            outcome = Outcome::Cancelled;
            loop.quit();
            return;
        }
        rect_ = DraggedRect(saved, hit, at - start, minimumSize_, allowInvert);
        if (input == TrackingFilter::Input::Release) {
            outcome = Outcome::Kept;
            loop.quit();
        } else if (rect_ != before) {
            moved = true;
        }
        changed(before);
    });

    // Whatever ends the loop, the filter goes and the window lets the mouse go.
    struct Scope {
        TrackingFilter& filter;
        CanvasWindow& window;
        std::function<bool()> alive;
        Scope(TrackingFilter& f, CanvasWindow& w, std::function<bool()> a) : filter(f), window(w), alive(std::move(a))
        {
            window.SetCapture();
            qApp->installEventFilter(&filter);
        }
        ~Scope()
        {
            if (qApp != nullptr)
                qApp->removeEventFilter(&filter);
            if (alive())
                window.ReleaseCapture();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
    {
        const Scope scope(filter, window, alive);
        // The window going, or someone taking the mouse away, ends it too.
        QTimer watch;
        watch.setInterval(kWatchIntervalMs);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (outcome == Outcome::Running && !alive())
                outcome = Outcome::Gone;
            else if (outcome == Outcome::Running && !window.HasCapture())
                outcome = Outcome::Cancelled;
            if (outcome != Outcome::Running)
                loop.quit();
        });
        watch.start();
        if (outcome == Outcome::Running)
            loop.exec();
    }

    const Rect before = rect_;
    // A release with no move before it keeps nothing, as the framework's.
    if (outcome != Outcome::Kept || !moved)
        rect_ = saved;
    if (outcome != Outcome::Gone)
        changed(before);
    return rect_ != saved;
}

}  // namespace corvane
