#include "omcontrols/ChartPainters.h"

#include "omcontrols/ChartGeometry.h"
#include "omcontrols/PaintTools.h"
#include "platform/DeviceContext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::omc {

namespace {

constexpr std::array<RgbColour, kMaxPens> kDefaultPens{RgbColour{0, 90, 200}, RgbColour{210, 40, 30},
    RgbColour{0, 150, 60}, RgbColour{220, 130, 0}, RgbColour{130, 40, 170}, RgbColour{0, 150, 160},
    RgbColour{140, 90, 40}, RgbColour{90, 90, 90}};
constexpr RgbColour kPlotFace{255, 255, 255};
constexpr RgbColour kGridColour{218, 223, 230};
constexpr RgbColour kAxisColour{110, 118, 128};

// One line of a chart: its colour, width, the reduced samples, and the
// sample just before the window (so the line enters from the left edge).
struct ChartLine {
    RgbColour colour;
    int width = 1;
    std::vector<ColumnPair> pairs;
    std::optional<Sample> leadIn;
};

// One entry of the legend: the pen's name and what it reads now, which
// a legend short of room leaves out.
struct LegendEntry {
    RgbColour colour;
    std::string name;
    std::string reading;
    std::string Text(bool withReading) const { return withReading && !reading.empty() ? name + "  " + reading : name; }
};

struct ChartLayout {
    Rect plot;
    Rect legend;
    std::vector<Rect> legendCells;  // one per legend entry: its swatch and text
    bool legendReadings = true;     // the entries show their readings
    Rect notice;                    // the words on where the plot ends; empty when none or no room
    FontSpec font;
    int fontPixels = 0;
    bool text = false;  // room for labels and legend
};

// The legend's swatch beside each text.
int SwatchPixels(int fontPixels) { return std::max(4, fontPixels * 2 / 3); }

// Where the legend's entries go in rows of the width from the left, each
// row line high from top 0: side by side, each as wide as its swatch and
// text, a new row when the next entry does not fit. When that takes more
// than maxRows rows, the entries share maxRows rows in equal cells and
// texts too long for theirs are cut.
std::vector<Rect> LegendCells(DeviceContext& dc, const std::vector<LegendEntry>& entries, bool withReadings, int width,
    int line, int swatch, int maxRows)
{
    constexpr int kGap = 12;
    std::vector<Rect> cells;
    int x = 0;
    int row = 0;
    for (const LegendEntry& entry : entries) {
        const int wanted = 2 + swatch + 4 + dc.TextExtent(entry.Text(withReadings)).width + 2;
        if (x > 0 && x + wanted > width) {
            x = 0;
            ++row;
        }
        cells.push_back(Rect{x, row * line, std::min(x + wanted, width), (row + 1) * line});
        x += wanted + kGap;
    }
    if (row < maxRows || entries.empty())
        return cells;
    const int count = static_cast<int>(entries.size());
    const int perRow = (count + maxRows - 1) / maxRows;
    const int cell = width / perRow;
    for (int i = 0; i < count; ++i) {
        const int left = cell * (i % perRow);
        cells[static_cast<std::size_t>(i)] = Rect{left, (i / perRow) * line, left + cell, (i / perRow + 1) * line};
    }
    return cells;
}

// The box the notice takes in the font selected, wrapped at words within
// the width from the rectangle's top left.
Rect NoticeBox(DeviceContext& dc, const Rect& room, std::string_view notice)
{
    Rect measured{room.left, room.top, room.right, room.top};
    dc.DrawText(measured, notice, text_format::kWordBreak | text_format::kCalcRect);
    return measured;
}

ChartLayout LayOut(DeviceContext& dc, const Rect& area, const ControlProperties& p, const ValueRange& range,
    const std::vector<LegendEntry>& legend, std::string_view notice)
{
    ChartLayout layout;
    const int w = area.Width();
    const int h = area.Height();
    const int pad = std::clamp(std::min(w, h) / 40, 1, 6);
    layout.plot = area.Inflated(-pad, -pad);
    layout.font = ControlFont(p, std::max(h / 14, 1));
    layout.fontPixels = FontPixels(layout.font);
    layout.text = w >= 140 && h >= 90 && layout.fontPixels >= 7;
    if (!layout.text)
        return layout;
    dc.SelectFont(layout.font);
    const int line = layout.fontPixels + 4;
    if (!p.title.empty())
        layout.plot.top += line;
    if (p.legend && !legend.empty()) {
        const int maxRows = std::clamp(h / 4 / line, 1, 3);
        // The readings go first when the names alone fit and with them not.
        const int swatch = SwatchPixels(layout.fontPixels);
        layout.legendCells = LegendCells(dc, legend, true, layout.plot.Width(), line, swatch, maxRows);
        if (layout.legendCells.back().bottom / line >= maxRows) {
            std::vector<Rect> names = LegendCells(dc, legend, false, layout.plot.Width(), line, swatch, maxRows + 1);
            if (names.back().bottom / line <= maxRows) {
                layout.legendCells = std::move(names);
                layout.legendReadings = false;
            }
        }
        const int rows = layout.legendCells.back().bottom / line;
        layout.legend = {layout.plot.left, layout.plot.bottom - rows * line, layout.plot.right, layout.plot.bottom};
        for (Rect& cell : layout.legendCells)
            cell = cell.Offset(layout.legend.left, layout.legend.top);
        layout.plot.bottom = layout.legend.top - 2;
    }
    layout.plot.bottom -= line;  // time labels
    const int decimals = std::clamp(p.decimals, 0, 6);
    const int labelWidth = std::max(
        dc.TextExtent(FormatValue(range.low, decimals)).width, dc.TextExtent(FormatValue(range.high, decimals)).width);
    layout.plot.left += std::min(labelWidth + 6, w / 3);
    layout.plot.right -= dc.TextExtent("00:00").width / 2;
    layout.plot.top += layout.fontPixels / 2;
    // The notice goes above the plot across the control, when the plot
    // keeps room for its scale beside it.
    if (!notice.empty()) {
        const int top = layout.plot.top - layout.fontPixels / 2;
        const Rect box = NoticeBox(dc, {area.left + pad, top, area.right - pad, top}, notice);
        if (box.Height() > 0 && layout.plot.Height() - box.Height() - 2 >= 2 * line) {
            layout.notice = {area.left + pad, top, area.right - pad, top + box.Height()};
            layout.plot.top += box.Height() + 2;
        }
    }
    if (layout.plot.Height() < 2 * line || layout.plot.Width() < 40) {
        layout.text = false;
        layout.plot = area.Inflated(-pad, -pad);
        layout.legend = {};
        layout.legendCells.clear();
        layout.notice = {};
    }
    return layout;
}

// The notice in the alarm colour, wrapped at words, in its room; one
// without room is left out.
void DrawNotice(
    DeviceContext& dc, const ChartLayout& layout, const ControlProperties& p, std::string_view notice, TextFitLog* log)
{
    if (notice.empty())
        return;
    if (layout.notice.IsEmpty()) {
        NoteLeftOut(log, "notice", notice);
        return;
    }
    dc.SelectFont(layout.font);
    if (log != nullptr)
        log->Drawn("notice", notice, NoticeBox(dc, layout.notice, notice), layout.notice);
    dc.SetTextColour(p.alarmColour);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    Rect room = layout.notice;
    dc.DrawText(room, notice, text_format::kCenter | text_format::kWordBreak);
}

double YOf(const Rect& plot, const ValueRange& range, double value)
{
    const double share = (value - range.low) / (range.high - range.low);
    return std::clamp(plot.bottom - share * plot.Height(), -1e6, 1e6);
}

double XOf(const Rect& plot, const TimeWindow& window, double time)
{
    double share = WindowShare(window, time);
    if (std::isnan(share))
        share = 1.0;
    return std::clamp(plot.left + share * plot.Width(), -1e6, 1e6);
}

void DrawFrame(DeviceContext& dc, const Rect& area, const ChartLayout& layout, const ControlProperties& p,
    const RoundedScale& scale, const TimeWindow& window, bool clockTimes, TextFitLog* log)
{
    const ValueRange& range = scale.range;
    DrawBevelPanel(dc, area, p.background);
    const Rect& plot = layout.plot;
    dc.FillRect(
        plot, LinearGradientBrush(kPlotFace, plot.TopLeft(), Shade(p.background, 0.55), {plot.left, plot.bottom}));
    dc.SetTextColour(p.foreground);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    if (layout.text) {
        dc.SelectFont(layout.font);
        if (!p.title.empty()) {
            FontSpec bold = layout.font;
            bold.weight = 700;
            dc.SelectFont(bold);
            const int bottom = layout.notice.IsEmpty() ? plot.top - layout.fontPixels / 2 : layout.notice.top;
            const Rect room{area.left, area.top + 1, area.right, bottom};
            NoteText(log, dc, "title", p.title, room, TextPlace::Centre);
            DrawCentredText(dc, room, p.title, p.foreground);
            dc.SelectFont(layout.font);
        }
    } else if (log != nullptr && !p.title.empty()) {
        log->LeftOut("title", p.title);
    }

    // Value grid and labels.
    const int divisions = std::max(scale.divisions, 1);
    const int decimals = std::clamp(p.decimals, 0, 6);
    const bool valueLabels = layout.text && plot.Height() / divisions >= layout.fontPixels;
    for (int i = 0; i <= divisions; ++i) {
        const int y = plot.bottom - Part(plot.Height(), double(i) / divisions);
        if (p.grid && i > 0 && i < divisions)
            dc.FillRect({plot.left, y, plot.right, y + 1}, SolidBrush(kGridColour));
        const double value = range.low + (range.high - range.low) * i / divisions;
        if (valueLabels) {
            Rect text{area.left, y - layout.fontPixels, plot.left - 4, y + layout.fontPixels};
            NoteText(log, dc, "scale number", FormatValue(value, decimals), text.Intersect(area), TextPlace::Right);
            dc.DrawText(text, FormatValue(value, decimals),
                text_format::kRight | text_format::kVCenter | text_format::kSingleLine);
        } else if (log != nullptr && (i == 0 || i == divisions)) {
            log->LeftOut("scale number", FormatValue(value, decimals));
        }
    }

    // Time grid and labels on whole steps of the clock. A label has the
    // width of "00:00:00", or of the widest label where that is wider (one
    // that names its day, or a number of seconds), and the lines are
    // spaced for it. The lines are counted, never stepped to, so that a
    // step too small to move a large time still ends.
    const double span = window.end - window.start;  // beyond a double only for ends near its limits
    const auto gridFor
        = [&](int width) { return TimeGridLines(window, std::max(1, plot.Width() / std::max(width * 3 / 2, 1))); };
    int labelWidth = layout.text ? dc.TextExtent("00:00:00").width : 40;
    TimeGrid grid = gridFor(labelWidth);
    // Lines further apart name their days more shortly, so a second look
    // finds the labels within the width.
    for (int look = 0; layout.text && !grid.lines.empty() && look < 3; ++look) {
        int widest = 0;
        for (const double t : grid.lines)
            widest = std::max(widest, dc.TextExtent(FormatTimeAxisLabel(t, grid.step, span, clockTimes)).width);
        if (widest <= labelWidth)
            break;
        labelWidth = widest;
        grid = gridFor(labelWidth);
    }
    for (const double t : grid.lines) {
        const int x = static_cast<int>(std::lround(XOf(plot, window, t)));
        if (p.grid && x > plot.left && x < plot.right - 1)
            dc.FillRect({x, plot.top, x + 1, plot.bottom}, SolidBrush(kGridColour));
        // A label that would run off the control, or under the lowest
        // scale number beside the plot, is left out.
        const int leftmost = valueLabels ? plot.left - 2 : area.left;
        if (layout.text && x - labelWidth / 2 >= leftmost && x + labelWidth / 2 <= area.right) {
            const std::string label = FormatTimeAxisLabel(t, grid.step, span, clockTimes);
            const int top = plot.bottom + 2;
            const int bottom = top + layout.fontPixels + 2;
            NoteText(log, dc, "time label", label, {x - labelWidth / 2, top, x - labelWidth / 2 + labelWidth, bottom},
                TextPlace::Centre);
            Rect text{x - labelWidth, top, x + labelWidth, bottom};
            dc.DrawText(text, label, text_format::kCenter | text_format::kSingleLine);
        }
    }
    dc.FrameRect(plot, SolidBrush(kAxisColour));
}

void DrawLine(
    DeviceContext& dc, const Rect& plot, const ValueRange& range, const TimeWindow& window, const ChartLine& line)
{
    if (line.pairs.empty())
        return;
    std::vector<PointF> points;
    points.reserve(line.pairs.size() * 2 + 1);
    if (line.leadIn && std::isfinite(line.leadIn->value))
        points.push_back({XOf(plot, window, line.leadIn->time), YOf(plot, range, line.leadIn->value)});
    const double columnWidth = plot.Width() > 0 ? 1.0 : 0.0;
    for (const ColumnPair& pair : line.pairs) {
        const double x = plot.left + (pair.column + 0.5) * columnWidth;
        points.push_back({x, YOf(plot, range, pair.first)});
        if (pair.second != pair.first)
            points.push_back({x, YOf(plot, range, pair.second)});
    }
    if (points.size() == 1)
        points.push_back({points.front().x + 1.0, points.front().y});
    dc.SelectPen(CappedPen(line.colour, std::clamp(line.width, 1, 8), PenCap::Round));
    dc.PolylineF(points);
}

void DrawLines(DeviceContext& dc, const Rect& plot, const ValueRange& range, const TimeWindow& window,
    const std::vector<ChartLine>& lines)
{
    const int saved = dc.Save();
    dc.IntersectClipRect(plot.Inflated(-1, -1));
    for (const ChartLine& line : lines)
        DrawLine(dc, plot, range, window, line);
    dc.Restore(saved);
}

void DrawLegend(DeviceContext& dc, const ChartLayout& layout, const ControlProperties& p,
    const std::vector<LegendEntry>& entries, TextFitLog* log)
{
    if (!layout.text || layout.legend.IsEmpty() || entries.empty()) {
        if (log != nullptr && p.legend)
            for (const LegendEntry& entry : entries)
                log->LeftOut("legend", entry.Text(true));
        return;
    }
    dc.SelectFont(layout.font);
    const int swatch = SwatchPixels(layout.fontPixels);
    for (std::size_t i = 0; i < entries.size() && i < layout.legendCells.size(); ++i) {
        const Rect& cell = layout.legendCells[i];
        const int middle = cell.top + cell.Height() / 2;
        const Rect mark{cell.left + 2, middle - swatch / 2, cell.left + 2 + swatch, middle - swatch / 2 + swatch};
        const auto& entry = entries[i];
        dc.FillRect(mark, SolidBrush(entry.colour));
        dc.FrameRect(mark, SolidBrush(Shade(entry.colour, -0.4)));
        Rect text{mark.right + 4, cell.top, cell.right, cell.bottom};
        const std::string shown = entry.Text(layout.legendReadings);
        NoteText(log, dc, "legend", shown, text, TextPlace::Left);
        dc.SetTextColour(p.foreground);
        dc.DrawText(text, shown,
            text_format::kLeft | text_format::kVCenter | text_format::kSingleLine | text_format::kEndEllipsis);
    }
}

// The lowest and highest value of the lines' pairs; nullopt for none.
std::optional<ValueRange> Extent(const std::vector<ChartLine>& lines)
{
    std::optional<ValueRange> found;
    for (const ChartLine& line : lines)
        for (const ColumnPair& pair : line.pairs) {
            const double low = std::min(pair.first, pair.second);
            const double high = std::max(pair.first, pair.second);
            found = found ? ValueRange{std::min(found->low, low), std::max(found->high, high)} : ValueRange{low, high};
        }
    return found;
}

RoundedScale ChooseScale(const ControlProperties& p, const std::vector<ChartLine>& lines)
{
    const int divisions = std::clamp(p.majorTicks, 1, 20);
    const auto extent = p.autoRange ? Extent(lines) : std::nullopt;
    if (!extent)
        return {FixedRange(p.minimum, p.maximum), divisions};
    return RoundScale(AutoRange(extent->low, extent->high), divisions);
}

std::string PenName(const ControlProperties& p, std::size_t pen)
{
    if (pen < p.pens.size() && !p.pens[pen].probe.name.empty())
        return p.pens[pen].probe.name;
    if (pen == 0 && !p.probe.name.empty())
        return p.probe.name;
    if (!p.title.empty())
        return p.title;
    return "Pen " + std::to_string(pen + 1);
}

// The columns of the plot: the plot's width less its frame.
int PlotColumns(const Rect& plot) { return std::max(plot.Width(), 0); }

}  // namespace

RgbColour PenColour(const ControlProperties& properties, std::size_t pen)
{
    if (pen < properties.pens.size())
        return properties.pens[pen].colour;
    if (pen == 0)
        return properties.fill;
    return kDefaultPens[pen % kDefaultPens.size()];
}

// Lays the chart out, reduces its lines to the plot's columns and draws
// frame, lines and legend. The layout needs the labels' width and so the
// range, which in turn needs the columns: it is laid out with the fixed
// range first, then again when the automatic range turns out different.
template <class Reduce>
ChartLayout LayOutAndDraw(DeviceContext& dc, const Rect& area, const ControlProperties& p, const TimeWindow& window,
    const std::vector<LegendEntry>& legend, const Reduce& reduce, TextFitLog* log, bool clockTimes = false,
    std::string_view notice = {})
{
    ChartLayout layout = LayOut(dc, area, p, FixedRange(p.minimum, p.maximum), legend, notice);
    std::vector<ChartLine> lines = reduce(layout);
    const RoundedScale scale = ChooseScale(p, lines);
    const ValueRange& range = scale.range;
    if (p.autoRange) {
        const ChartLayout settled = LayOut(dc, area, p, range, legend, notice);
        if (settled.plot != layout.plot) {
            layout = settled;
            lines = reduce(layout);
        }
    }
    DrawFrame(dc, area, layout, p, scale, window, clockTimes, log);
    DrawLines(dc, layout.plot, range, window, lines);
    DrawLegend(dc, layout, p, legend, log);
    DrawNotice(dc, layout, p, notice, log);
    return layout;
}

void PaintScrollingChart(const PaintRequest& request)
{
    DeviceContext& dc = request.dc;
    const ControlProperties& p = request.properties;
    const ControlState& state = request.state;
    const std::size_t penCount = std::min<std::size_t>(state.pens.size(), kMaxPens);
    const std::span<const SampleRing> rings(state.pens.data(), penCount);
    const TimeWindow window = ChartWindow(rings, p.spanSeconds, state.hasValue ? state.time : 0.0);

    // Each pen's legend: its name and latest value.
    std::vector<LegendEntry> legend;
    for (std::size_t i = 0; i < penCount; ++i) {
        std::string reading;
        if (!rings[i].Empty()) {
            const std::string& units
                = i < p.pens.size() && !p.pens[i].probe.units.empty() ? p.pens[i].probe.units : p.units;
            reading = FormatValue(rings[i].Latest().value, p.decimals);
            if (!units.empty())
                reading += " " + units;
        }
        legend.push_back({PenColour(p, i), PenName(p, i), std::move(reading)});
    }
    const auto reduce = [&](const ChartLayout& using_) {
        std::vector<ChartLine> lines;
        for (std::size_t i = 0; i < penCount; ++i) {
            ChartLine line;
            line.colour = PenColour(p, i);
            line.width = i < p.pens.size() ? p.pens[i].width : 2;
            line.pairs = ReduceToColumns(rings[i], window, PlotColumns(using_.plot));
            const std::size_t first = FirstSampleAtOrAfter(rings[i], window.start);
            if (first > 0 && !line.pairs.empty())
                line.leadIn = rings[i].At(first - 1);
            lines.push_back(std::move(line));
        }
        return lines;
    };
    LayOutAndDraw(dc, request.area, p, window, legend, reduce, request.texts);
}

void PaintPlotter(const PaintRequest& request)
{
    DeviceContext& dc = request.dc;
    const ControlProperties& p = request.properties;
    const PlotterData& data = request.state.plot;

    // The pens: those set, else the first columns of the file.
    struct PlotPen {
        std::size_t column;
        RgbColour colour;
        int width;
    };
    std::vector<PlotPen> pens;
    if (!p.pens.empty()) {
        for (std::size_t i = 0; i < p.pens.size() && i < kMaxPens; ++i)
            if (p.pens[i].column >= 0 && static_cast<std::size_t>(p.pens[i].column) < data.columns.size())
                pens.push_back({static_cast<std::size_t>(p.pens[i].column), p.pens[i].colour, p.pens[i].width});
    } else {
        for (std::size_t i = 0; i < data.columns.size() && i < kMaxPens; ++i)
            pens.push_back({i, PenColour(p, i), 2});
    }

    TimeWindow window{0.0, 1.0};
    const auto finite = [](double t) { return std::isfinite(t); };
    const auto firstTime = std::find_if(data.times.begin(), data.times.end(), finite);
    const auto lastTime = std::find_if(data.times.rbegin(), data.times.rend(), finite);
    if (firstTime != data.times.end() && lastTime != data.times.rend())
        window = PlotterWindow(*firstTime, std::max(*firstTime, *lastTime));

    std::vector<LegendEntry> legend;
    if (data.error.empty())
        for (const PlotPen& pen : pens)
            legend.push_back({pen.colour,
                pen.column < data.columnNames.size() && !data.columnNames[pen.column].empty()
                    ? data.columnNames[pen.column]
                    : "Column " + std::to_string(pen.column + 1),
                {}});

    const auto reduce = [&](const ChartLayout& using_) {
        std::vector<ChartLine> lines;
        if (!data.error.empty())
            return lines;
        for (const PlotPen& pen : pens) {
            ChartLine line;
            line.colour = pen.colour;
            line.width = pen.width;
            line.pairs = ReduceToColumns(data.times, data.columns[pen.column], window, PlotColumns(using_.plot));
            lines.push_back(std::move(line));
        }
        return lines;
    };
    // A file larger than the plotter reads says where its plot ends.
    const std::string_view notice = data.error.empty() ? std::string_view(data.endNotice) : std::string_view();
    const ChartLayout layout
        = LayOutAndDraw(dc, request.area, p, window, legend, reduce, request.texts, data.clockTimes, notice);
    if (!data.error.empty()) {
        dc.SelectFont(layout.font);
        dc.SetTextColour(p.alarmColour);
        Rect text = layout.plot.Inflated(-4, -4);
        dc.DrawText(text, data.error, text_format::kCenter | text_format::kVCenter | text_format::kWordBreak);
    }
}

}  // namespace corvane::omc
