// Reads arbitrary bytes as a plotter's data file, whole and as a read that
// stopped before the end of its file. Whatever is read keeps the shape the
// plotter draws from: one name per column, every column as long as the
// times, times finite and never going back, both within their limits,
// column names in UTF-8 whatever the file's code page, and an error
// exactly when no row was read. Read again with a bound of a few rows, a
// file of more is reduced within the bound and keeps its first and last
// time and each column's least and greatest value; a file within the
// bound reads as it did. Read piece after piece, as a file is read through
// its buffer, the input reads as it does whole. The time axis a plotter
// draws of what was read, whatever its times, has a window around every
// row and, at any width, a bounded number of lines inside it, each with a
// label.
#include "base/Cp1252.h"
#include "omcontrols/ChartGeometry.h"
#include "omcontrols/PlotterFile.h"
#include "omcontrols/PlotterTextReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using corvane::omc::PlotterData;

void CheckShape(const PlotterData& plot, std::size_t maxRows)
{
    if (plot.times.size() > maxRows || plot.columns.size() > corvane::omc::kMaxPlotterColumns)
        std::abort();
    if (plot.columns.size() != plot.columnNames.size())
        std::abort();
    for (const auto& column : plot.columns)
        if (column.size() != plot.times.size())
            std::abort();
    if (!std::all_of(plot.columnNames.begin(), plot.columnNames.end(),
            [](const std::string& name) { return corvane::IsValidUtf8(name); }))
        std::abort();
    if (!std::all_of(plot.times.begin(), plot.times.end(), [](double time) { return std::isfinite(time); }))
        std::abort();
    if (!std::is_sorted(plot.times.begin(), plot.times.end()))
        std::abort();
    if (plot.error.empty() == plot.times.empty())
        std::abort();
}

void CheckTimeAxis(const PlotterData& plot, int maxLines)
{
    if (plot.times.empty())
        return;
    const corvane::omc::TimeWindow window = corvane::omc::PlotterWindow(plot.times.front(), plot.times.back());
    if (!std::isfinite(window.start) || !std::isfinite(window.end) || !(window.end > window.start)
        || window.start > plot.times.front() || window.end < plot.times.back())
        std::abort();
    const corvane::omc::TimeGrid grid = corvane::omc::TimeGridLines(window, maxLines);
    if (grid.lines.size() > static_cast<std::size_t>(maxLines) + 2)
        std::abort();
    for (const double t : grid.lines) {
        if (!(t >= window.start && t <= window.end))
            std::abort();
        if (corvane::omc::FormatTimeAxisLabel(t, grid.step, window.end - window.start, plot.clockTimes).empty())
            std::abort();
    }
}

// The least and greatest finite value of a column; nullopt for none.
std::optional<std::pair<double, double>> FiniteRange(const std::vector<double>& column)
{
    std::optional<std::pair<double, double>> range;
    for (const double v : column) {
        if (!std::isfinite(v))
            continue;
        range = range ? std::pair{std::min(range->first, v), std::max(range->second, v)} : std::pair{v, v};
    }
    return range;
}

// Equal, NaN matching NaN.
bool SameValues(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](double x, double y) {
        return (std::isnan(x) && std::isnan(y)) || x == y;
    });
}

// The text read in pieces of the size given, the bytes after the last
// whole record handed again with the next piece.
PlotterData ReadInPieces(std::string_view text, std::size_t piece, bool readStoppedEarly)
{
    corvane::omc::PlotterTextReader reader(corvane::omc::kMaxPlotterRows);
    std::string buffer;
    for (std::size_t at = 0; at < text.size(); at += piece) {
        buffer.append(text.substr(at, piece));
        buffer.erase(0, reader.Read(buffer));
    }
    return reader.Finish(buffer, readStoppedEarly);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace corvane::omc;
    const std::string_view text
        = size == 0 ? std::string_view{} : std::string_view(reinterpret_cast<const char*>(data), size);
    // A bound of 4 to 19 rows, chosen by the input's last byte.
    const std::size_t bound = size == 0 ? 4 : 4 + data[size - 1] % 16;
    // Read whole, and as a read that stopped before the end of its file.
    for (const bool readStoppedEarly : {false, true}) {
        const PlotterData plot = ReadPlotterFile(text, readStoppedEarly);
        CheckShape(plot, kMaxPlotterRows);
        // An axis 1 to 64 lines wide, chosen by the input's first byte.
        CheckTimeAxis(plot, size == 0 ? 1 : 1 + data[0] % 64);

        // Pieces of 1 to 64 bytes, chosen by the input's first byte.
        const PlotterData pieces = ReadInPieces(text, size == 0 ? 1 : 1 + data[0] % 64, readStoppedEarly);
        if (pieces.columnNames != plot.columnNames || pieces.error != plot.error
            || pieces.lastRowTime != plot.lastRowTime || pieces.times != plot.times
            || pieces.columns.size() != plot.columns.size())
            std::abort();
        for (std::size_t c = 0; c < plot.columns.size(); ++c)
            if (!SameValues(pieces.columns[c], plot.columns[c]))
                std::abort();

        const PlotterData reduced = ReadPlotterFile(text, readStoppedEarly, bound);
        CheckShape(reduced, bound);
        if (reduced.columnNames != plot.columnNames || reduced.error != plot.error
            || reduced.lastRowTime != plot.lastRowTime)
            std::abort();
        if (plot.times.empty())
            continue;
        if (reduced.times.front() != plot.times.front() || reduced.times.back() != plot.times.back())
            std::abort();
        for (std::size_t c = 0; c < plot.columns.size(); ++c) {
            if (plot.times.size() <= bound) {
                if (reduced.times != plot.times || !SameValues(reduced.columns[c], plot.columns[c]))
                    std::abort();
            } else if (FiniteRange(reduced.columns[c]) != FiniteRange(plot.columns[c])) {
                std::abort();
            }
        }
    }
    return 0;
}
