#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::test {

// What the fake display-controls library answers and what it was asked.
// The library keeps one; tests reach it through the exported
// FakeOmc_State() and set it before each case.
struct FakeOmcState {
    std::int32_t result = 0;         // what every entry gives
    std::int32_t connectResult = 0;  // OMC_InitializeDllConnection's result
    bool connectThrows = false;      // OMC_InitializeDllConnection throws
    bool probeInfoThrows = false;    // the latest-value and probe-info entries throw
    int busyStarts = 0;              // OMC_StartOfProbeData gives 4 this many times (-1: always)
    int startCalls = 0;              // OMC_StartOfProbeData calls so far
    // The control's place: what OMC_GetWindowControlLocationAndSize gives.
    std::int32_t x = 10, y = 20, width = 30, height = 40;
    // Every call but the busy starts, as "Name arg arg ..." (floats as %g).
    std::vector<std::string> calls;

    void Reset() { *this = FakeOmcState{}; }
};

using FakeOmcStateEntry = FakeOmcState*();

}  // namespace corvane::test
