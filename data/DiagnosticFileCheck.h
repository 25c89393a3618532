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
// characters but NUL, possibly none). A cut line, one that the file's end
// cut short, passes when the characters it has fit the start of an event.
// The problem's line is 0 and its offset the character of the line.
std::optional<DiagnosticFileProblem> CheckDiagnosticFileLine(std::string_view line, bool cut = false);

// How a file reads as a saved diagnostic file.
struct DiagnosticFileVerdict {
    std::uint64_t characters = 0;  // read from the file (all of it unless problem)
    std::uint64_t wholeLines = 0;  // event lines ended by their line end, before any problem
    // The file ends inside this line, its last: the line lacks its line end
    // (every line of a saved file has one), so the file was cut short there.
    std::optional<std::uint64_t> cutLine;
    // What makes the file no saved diagnostic file.
    std::optional<DiagnosticFileProblem> problem;
};

// Checks a whole file as a saved diagnostic file: event lines, each ended
// by "\n" or "\r\n"; a last line without its end is a cut line (see
// CheckDiagnosticFileLine), which the verdict names. A file of no
// characters holds no line and no problem. Reads the stream to its end or
// its first fault; the lines' lengths are not limited and only their first
// characters are kept.
DiagnosticFileVerdict CheckDiagnosticFile(std::istream& in);

}  // namespace corvane
