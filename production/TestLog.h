#pragma once

#include <string_view>

namespace corvane {

class EditControl;

// The running log of a production test: each step's line is put at the end
// of the read-only edit, followed by CR LF, and the caret left there so the
// new line is in view.
void AppendTestLogLine(EditControl& log, std::string_view text);

// Empties the log.
void ClearTestLog(EditControl& log);

}  // namespace corvane
