#pragma once

#include <cstdint>
#include <string>

namespace corvane {

// One real-time point as the trending and web pages and the comms window
// list it.
class CRealTimePointInfo {
public:
    CRealTimePointInfo() = default;
    virtual ~CRealTimePointInfo() = default;
    CRealTimePointInfo(const CRealTimePointInfo&) = default;
    CRealTimePointInfo& operator=(const CRealTimePointInfo&) = default;
    CRealTimePointInfo(CRealTimePointInfo&&) = default;
    CRealTimePointInfo& operator=(CRealTimePointInfo&&) = default;

    int probeNumber = 0;  // 0: not bound to a probe point
    std::string name;
    std::string units;
    std::int16_t dataType = 0;  // a page gives it as an 8-bit number
    std::string displayText;
    int inputOutput = 1;  // the input/output flag
};

}  // namespace corvane
