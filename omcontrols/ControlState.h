#pragma once

#include "omcontrols/SampleRing.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace corvane::omc {

// A data file's size and last change, as a read found them.
struct PlotterFileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified{};
    friend bool operator==(const PlotterFileStamp&, const PlotterFileStamp&) = default;
};

// A plotter's data: the times and the columns read from its data file.
struct PlotterData {
    std::vector<double> times;                 // seconds, ascending
    // The times are dates and times (seconds since 1970) rather than
    // seconds elapsed.
    bool clockTimes = false;
    std::vector<std::vector<double>> columns;  // one per column, as long as times
    std::vector<std::string> columnNames;
    std::string error;  // why the file could not be read; empty when it was
    // The time of the last row plotted as the file writes it: the name and
    // cell of each time column that holds one ("Time 299999").
    std::string lastRowTime;
    // Where the plot ends, in words, when the file holds more than the
    // plotter reads; empty when the plot runs to the file's end.
    std::string endNotice;
    // The file as it was when its read began; none when it could not be read.
    std::optional<PlotterFileStamp> fileStamp;
};

// What a control shows now: its latest value and, for charts, the history
// of each pen; the frame of its animation (pipe flow, motor fan).
struct ControlState {
    bool hasValue = false;  // no value yet: the control shows its empty face
    double value = 0.0;
    double time = 0.0;             // seconds of the latest value
    std::vector<SampleRing> pens;  // scrolling chart: one ring per pen
    PlotterData plot;
    int animationFrame = 0;
};

}  // namespace corvane::omc
