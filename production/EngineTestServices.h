#pragma once

#include "platform/Message.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

class Window;

// What the engineering test pages and dialogs need of the program around
// them: the comms thread that hands them the logger's test results, the
// main frame told of a request's time-out, the bench meter's library and
// the technician, asked for each manual step.
class EngineTestServices {
public:
    virtual ~EngineTestServices() = default;

    // The logger's test results (0xE021 messages) go to window from now on
    // (as kUnsolicitedMessage), or to nobody.
    virtual void RegisterForTestResults(WindowHandle window) = 0;
    virtual void UnregisterTestResults() = 0;
    // A request was not answered in time.
    virtual void ReportTimeout() = 0;
    // The bench meter's GPIB library: a name, or a path.
    virtual std::string MeterLibrary() const = 0;
    // Waits between the steps of a test, the program going on meanwhile.
    virtual void Pause(std::uint32_t milliseconds) = 0;
    // A manual step: the message under the caption, with OK, Cancel and,
    // when offered, Retry; gives kIdOk, kIdCancel or kIdRetry.
    virtual int AskTechnician(Window* owner, std::string_view text, std::string_view caption, bool offerRetry) = 0;
};

}  // namespace corvane
