#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// What makes a file no saved diagnostic file: the line (from 1) and the
// file offset of the first fault, the part of the line it is in and what
// is wrong with it.
struct DiagnosticFileProblem {
    std::uint64_t line = 0;
    std::uint64_t offset = 0;
    std::string field;
    std::string what;

    // "line 3 (offset 57), month: "13" is no month".
    std::string Describe() const;
};

// Whether a line (without its line end) is one event of a saved diagnostic
// file: the event time "MM/DD/YYYY  HH:MM:SS.mmm" (or the text of a time
// that could not be shown), two spaces, then the event text (any 8-bit
// characters but NUL, possibly none). The problem's line is 0 and its
// offset the character of the line.
std::optional<DiagnosticFileProblem> CheckDiagnosticFileLine(std::string_view line);

// Whether a whole file is a saved diagnostic file: no file at all (empty)
// or event lines only, each ended by "\n" or "\r\n" (the last may lack its
// end). Reads the stream to its end or its first fault; the lines' lengths
// are not limited and only their first characters are kept.
std::optional<DiagnosticFileProblem> CheckDiagnosticFile(std::istream& in);

}  // namespace corvane
