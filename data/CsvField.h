#pragma once

#include <string>
#include <string_view>

namespace corvane {

// A text field of comma-separated output as spreadsheet programs and other
// CSV readers take it: a field that holds a comma, a double quote or a line
// break (CR or LF) is written inside double quotes, its own double quotes
// doubled; any other field, and every field of output with another
// delimiter (tab-separated, space-justified), is written as it is.
void AppendDelimitedField(std::string& out, std::string_view text, char delimiter);

}  // namespace corvane
