#pragma once

#include "platform/ColourValue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::omc {

// The probe point a control (or one pen of a chart) shows: the number the
// program registered it under and what it said of it.
struct ProbeBinding {
    std::int32_t number = -1;  // -1: not bound
    std::string name;
    std::string units;
    int dataType = 0;  // 0 float, 1 integer, 2 boolean
    int ioType = 0;
    bool IsBound() const { return number >= 0; }
    friend bool operator==(const ProbeBinding&, const ProbeBinding&) = default;
};

// One pen of a scrolling chart or one column of a plotter.
struct PenSettings {
    ProbeBinding probe;  // charts: the point the pen follows
    int column = 0;      // plotters: the column of the data file
    RgbColour colour{0, 0, 160};
    int width = 1;
    friend bool operator==(const PenSettings&, const PenSettings&) = default;
};

// What the user sets of a control in its properties dialog and what its
// settings text keeps. Each kind reads the fields it uses and ignores the
// rest; a field's meaning is the same for every kind that uses it.
struct ControlProperties {
    std::string title;   // shown on the control; also how pages list it
    ProbeBinding probe;  // the value shown (pen 1 of a chart)

    // Scale: the range of values shown, the decimals of numbers and the
    // units written beside them. Log kinds need 0 < minimum < maximum.
    double minimum = 0.0;
    double maximum = 100.0;
    int decimals = 1;
    std::string units;
    int majorTicks = 5;  // divisions of the scale
    int minorTicks = 4;  // subdivisions of each division

    // Alarm bands: values at or below the low limit or at or above the
    // high limit are in alarm, drawn in the alarm colour.
    bool lowAlarmOn = false;
    double lowAlarm = 10.0;
    bool highAlarmOn = false;
    double highAlarm = 90.0;

    RgbColour background{240, 240, 240};  // the control's face
    RgbColour foreground{0, 0, 0};        // text and scale
    RgbColour fill{0, 120, 215};          // bar, needle, liquid, lit LED, pen 1
    RgbColour alarmColour{220, 0, 0};
    std::string fontFace = "Sans Serif";
    int fontSize = 9;  // points
    bool bold = false;

    // Text label: its text. Toggling text: the texts shown for a value of
    // zero (off) and of anything else (on).
    std::string text;
    std::string onText = "ON";
    std::string offText = "OFF";
    RgbColour offColour{128, 128, 128};  // LED, valve, motor, toggling text when off

    int segments = 10;     // LED bar graph: its LEDs; odometer: its wheels
    bool stretch = false;  // image: stretched over the control or at its own size

    // Image and plotter: the file shown; the path the page was made with
    // and the path the control reads now.
    std::string filename;
    std::string originalFilename;

    // Scrolling chart and plotter.
    std::vector<PenSettings> pens;  // up to 8; a chart's first pen follows probe
    int spanSeconds = 600;          // 10 s to 24 h shown across the chart
    bool autoRange = false;         // the range follows the values shown
    bool grid = true;
    bool legend = true;

    friend bool operator==(const ControlProperties&, const ControlProperties&) = default;
};

inline constexpr int kMaxPens = 8;
inline constexpr int kMinChartSpanSeconds = 10;
inline constexpr int kMaxChartSpanSeconds = 24 * 60 * 60;

}  // namespace corvane::omc
