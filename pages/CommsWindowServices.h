#pragma once

#include "display/DisplayServices.h"

#include <string_view>

namespace corvane {

class LoggerTimeZone;
class StatusSink;

// What the comms window of the page views needs of the program: the
// display-controls binding and the value cache (either may be null), the
// main window's status bar, the logger's time zone and the trace of
// replies it only notes.
class CommsWindowServices : public DisplayServices {
public:
    virtual StatusSink& Status() = 0;
    virtual LoggerTimeZone& TimeZone() = 0;
    virtual void Trace(std::string_view line) { (void)line; }
};

}  // namespace corvane
