// Reads arbitrary bytes as a plotter's data file, whole and as a read that
// stopped before the end of its file. Whatever is read keeps the shape the
// plotter draws from: one name per column, every column as long as the
// times, times finite and never going back, both within their limits,
// column names in UTF-8 whatever the file's code page, and an error
// exactly when no row was read.
#include "base/Cp1252.h"
#include "omcontrols/PlotterFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace corvane::omc;
    const std::string_view text
        = size == 0 ? std::string_view{} : std::string_view(reinterpret_cast<const char*>(data), size);
    // Read whole, and as a read that stopped before the end of its file.
    for (const bool readStoppedEarly : {false, true}) {
        const PlotterData plot = ReadPlotterFile(text, readStoppedEarly);
        if (plot.times.size() > kMaxPlotterRows || plot.columns.size() > kMaxPlotterColumns)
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
    return 0;
}
