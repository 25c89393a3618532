#pragma once

#include "omcontrols/LiveControl.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace corvane::omc {

// A probe point the program registered: what it said of it and the latest
// value it gave.
struct ProbePoint {
    std::int32_t number = 0;
    std::string name;
    std::string units;
    int dataType = 0;  // 0 float, 1 integer, 2 boolean
    int position = 0;
    bool hasValue = false;
    double value = 0.0;
    double time = 0.0;  // seconds of the latest value
};

// The value of a real-time update: always a float's bits, whatever the
// point's data type (the program's value blocks carry floats); a flag
// (type 2) reads 1 for any value other than zero.
double ProbeUpdateValue(std::uint32_t floatBits, std::uint32_t dataType);

// The probe points by number and the values the program feeds them, handed
// on to the controls bound to them. Values come singly or in batches: a
// batch opens with a time stamp that every value added before its end
// carries, and only one batch is open at a time.
class ProbeRegistry {
public:
    // Registers the point, replacing one of the same number (its value goes).
    void Add(ProbePoint point);
    void RemoveAll();
    const ProbePoint* Find(std::int32_t number) const;
    std::size_t Count() const { return points_.size(); }
    // Every registered point, by number.
    std::vector<ProbePoint> Points() const;

    // The point's latest value, at the time of the latest batch or update;
    // false for a point not registered.
    bool SetValue(std::int32_t number, double value);

    // Opens a batch at that time. The library is never busy: a batch still
    // open is closed by the next one, so values that arrive meanwhile (a
    // properties dialog open, say) still reach the controls.
    void StartBatch(double time);
    bool BatchOpen() const { return batchOpen_; }
    // The value becomes the point's latest, and every chart pen that follows
    // the point gets it as a sample at the batch's time (the latest time
    // known outside a batch). False for a point not registered.
    bool AddData(std::int32_t number, double value, std::span<LiveControl* const> controls);
    void EndBatch();

    // Empties every chart's history.
    static void Flush(std::span<LiveControl* const> controls);

    // Brings each control bound to a point with a value up to date and
    // gives the indices (into controls) of those whose value changed or whose
    // chart was fed since the last update.
    std::vector<std::size_t> UpdateControls(double time, std::span<LiveControl* const> controls);

private:
    std::map<std::int32_t, ProbePoint> points_;
    bool batchOpen_ = false;
    double time_ = 0.0;
};

}  // namespace corvane::omc
