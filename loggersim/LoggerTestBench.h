#pragma once

#include <array>
#include <string>
#include <vector>

namespace corvane {

// The production test bench a simulated logger stands on: what the
// fixture applies to its inputs and what its hardware tests find, which
// the engineering requests (EngineeringTestRequests.h) report. Tests change
// it to make the logger pass or fail a production test. Texts are
// Windows-1252 bytes.
struct LoggerTestBench {
    // The four frequency inputs, in hertz (test 0x1300).
    std::array<float, 4> frequencies{10000.0f, 10000.0f, 10000.0f, 10000.0f};
    // The front-panel key states the panel test (0x0500) reports, oldest
    // first, each two characters without blanks ("0c"); the test empties it.
    std::vector<std::string> panelStates;
    // The texts of the memory-card test (0x1200) when it passes.
    std::vector<std::string> cardTexts = DefaultCardTexts();
    bool cardFails = false;
    bool tevlinkFails = false;
    bool serialFails = false;
    // The temperature and reference test (0x0600): the cold-junction
    // temperature, the reference voltage and, when reported, the
    // unregulated supply.
    float cjcC = 25.0f;
    float referenceVolts = 2.5f;
    bool reportsUnregulated = false;
    float unregulatedVolts = 12.0f;
    // The analog front end CxReadCal reads: the fixture's voltage at the
    // input, the front end's actual gain and offset, and the calibration
    // the logger reports. A reported calibration that differs from the
    // actual one makes the logger read wrong.
    float appliedVolts = 1.0f;
    float actualGain = 1.0f;
    float actualOffset = 0.0f;
    float reportedGain = 1.0f;
    float reportedOffset = 0.0f;

    static std::vector<std::string> DefaultCardTexts()
    {
        return {"CF Card detect test passed", "Eject CF card", "Install CF card", "CF Card read/write test",
            "CF Card read/write test passed"};
    }

    bool operator==(const LoggerTestBench&) const = default;
};

}  // namespace corvane
