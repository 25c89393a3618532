#pragma once

#include "halvix/protocol/Frame.h"
#include "loggersim/LoggerRequests.h"
#include "loggersim/LoggerState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

// The texts the hardware test of code reports from the logger's test
// bench (LoggerTestBench), in order; empty for a code that reports none.
// The front-panel test empties the bench's queue of key states.
std::vector<std::string> HardwareTestTexts(LoggerTestBench& bench, std::uint16_t code);

// CxHTest, CxReadCal and CxDbmSet over state (layout in
// halvix/protocol/EngineeringTestLayout.h) at logger time loggerTime. A
// hardware test is answered with its code and, while the engineering
// message mode is -1, its texts as 0xE021 messages after the reply (the
// front-panel test's queue is emptied only then).
RequestOutcome AnswerEngineeringTestRequest(LoggerState& state, const Frame& request, std::int64_t loggerTime);

}  // namespace corvane
