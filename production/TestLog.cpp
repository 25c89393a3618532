#include "production/TestLog.h"

#include "platform/EditControl.h"

#include <string>

namespace corvane {

void AppendTestLogLine(EditControl& log, std::string_view text)
{
    // Positions past the end are held to it, so this puts the caret there.
    constexpr int kPastTheEnd = 1 << 30;
    log.SetSel(kPastTheEnd, kPastTheEnd);
    std::string line(text);
    line += "\r\n";
    log.ReplaceSel(line);
}

void ClearTestLog(EditControl& log) { log.SetText(""); }

}  // namespace corvane
