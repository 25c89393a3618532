#pragma once

#include <string>

namespace corvane {

// Why a link dragged from one connector cannot end on another; empty when
// it can. The texts go to the status bar, so a refused drag never ends in
// silence.
struct LinkEnds {
    bool sameIcon = false;
    bool sameSide = false;  // both inputs, or both outputs
    int sourceType = 0;     // data_type bits, kUnsettled cleared
    int targetType = 0;
};
std::string LinkRefusal(const LinkEnds& ends);

// A release over an icon but on none of its connectors that could take the
// link: names the icon and says where a link may end.
std::string NoConnectorRefusal(const std::string& iconName, bool iconHasInputs);

// "data", "logic" or "special", for the texts above.
const char* DataTypeName(int type);

}  // namespace corvane
