#include "data/DiagnosticFileCheck.h"

#include "data/DiagnosticEventTime.h"

#include <algorithm>
#include <array>
#include <string>

namespace corvane {

namespace {

// The event time's numbers in "MM/DD/YYYY  HH:MM:SS.mmm": where each is,
// its width, its name and its range.
struct TimeField {
    std::size_t at;
    std::size_t width;
    std::string_view name;
    int low;
    int high;
};
// The positions follow the 24-character layout: the date's digits at 0, 3 and 6, two spaces at 10
// and 11, then the clock's digits at 12, 15, 18 and 21. Seconds are accepted up to 60.
constexpr std::array kTimeFields = {
    TimeField{0, 2, "month", 1, 12},
    TimeField{3, 2, "day", 1, 31},
    TimeField{6, 4, "year", 0, 9999},
    TimeField{12, 2, "hour", 0, 23},
    TimeField{15, 2, "minute", 0, 59},
    TimeField{18, 2, "second", 0, 60},
    TimeField{21, 3, "milliseconds", 0, 999},
};

// The characters between the numbers.
struct TimeSeparator {
    std::size_t at;
    char c;
};
constexpr std::array kTimeSeparators = {
    TimeSeparator{2, '/'},
    TimeSeparator{5, '/'},
    TimeSeparator{10, ' '},
    TimeSeparator{11, ' '},
    TimeSeparator{14, ':'},
    TimeSeparator{17, ':'},
    TimeSeparator{20, '.'},
};

// 10 date characters, 2 spaces and 12 clock characters.
constexpr std::size_t kTimeLength = 24;
constexpr std::string_view kGap = "  ";
// The characters of a line the check needs: the longest time and the gap.
constexpr std::size_t kCheckedCharacters = kUnconvertibleEventTimeText.size() + kGap.size();

DiagnosticFileProblem Problem(std::uint64_t offset, std::string_view field, std::string what)
{
    return {0, offset, std::string(field), std::move(what)};
}

std::string Quoted(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Control bytes and bytes from 0x7F up are shown as \xHH so that the message stays
        // printable; for example, byte 0xE9 gives \xE9 (0xE9 >> 4 is 14, which gives E; 0xE9 &
        // 0x0F is 9).
        if (byte < 0x20 || byte >= 0x7F) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0x0F];
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// The event time at the start of a line; of a cut line only the
// characters it has are checked, and a number's range only when it is whole.
std::optional<DiagnosticFileProblem> CheckTime(std::string_view line, bool cut)
{
    // Only a whole line must reach 24 characters; a cut line is checked as far as it goes.
    if (!cut && line.size() < kTimeLength)
        return Problem(0, "event time",
            Quoted(line) + " is shorter than the " + std::to_string(kTimeLength) + " characters of a time");
    for (const TimeSeparator& separator : kTimeSeparators) {
        // Separators past the end of a cut line are not checked.
        if (separator.at < line.size() && line[separator.at] != separator.c)
            return Problem(separator.at, "event time",
                Quoted(line.substr(0, kTimeLength)) + " is no time \"MM/DD/YYYY  HH:MM:SS.mmm\"");
    }
    for (const TimeField& field : kTimeFields) {
        if (field.at >= line.size())
            break;
        // A field that the cut passes through yields fewer digits than its width; each of those
        // digits must still be a digit.
        const std::string_view digits = line.substr(field.at, field.width);
        int value = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9')
                return Problem(
                    field.at, field.name, Quoted(digits) + " is not " + std::to_string(field.width) + " digits");
            value = value * 10 + (c - '0');
        }
        // For example, a cut line "1" gives month digits "1", and no range check is made; a whole
        // "13" fails 1..12.
        if (digits.size() == field.width && (value < field.low || value > field.high))
            return Problem(field.at, field.name,
                Quoted(digits) + " is outside " + std::to_string(field.low) + ".." + std::to_string(field.high));
    }
    return std::nullopt;
}

}  // namespace

std::string DiagnosticFileProblem::Describe() const
{
    std::string text;
    // Only problems that CheckDiagnosticFile located carry a line; a problem from a bare line
    // check is told by its character.
    if (line > 0)
        text = "line " + std::to_string(line) + " (offset " + std::to_string(offset) + "), ";
    else
        text = "character " + std::to_string(offset) + ", ";
    return text + field + ": " + what;
}

std::optional<DiagnosticFileProblem> CheckDiagnosticFileLine(std::string_view line, bool cut)
{
    if (line.empty())
        return Problem(0, "line", "an empty line where an event belongs");
    // A NUL anywhere in the line is refused, even past the time and the gap.
    const std::size_t nul = line.find('\0');
    if (nul != std::string_view::npos)
        return Problem(nul, "event text", "a NUL character, which no text file holds");
    std::size_t timeLength = kTimeLength;
    if (line.starts_with(kUnconvertibleEventTimeText)) {
        timeLength = kUnconvertibleEventTimeText.size();
    } else if (cut && kUnconvertibleEventTimeText.starts_with(line)) {
        return std::nullopt;  // cut inside the text of a time that could not be shown
    } else if (auto problem = CheckTime(line, cut)) {
        return problem;
    }
    // The gap is taken right after the time, or is empty when the line ends there. A whole line
    // needs both spaces. A cut line needs only as many spaces as it has characters after the time.
    const std::string_view gap = line.substr(std::min(timeLength, line.size()), kGap.size());
    if (gap != (cut ? kGap.substr(0, gap.size()) : kGap))
        return Problem(timeLength, "gap", "the event time is not followed by two spaces");
    return std::nullopt;
}

DiagnosticFileVerdict CheckDiagnosticFile(std::istream& in)
{
    DiagnosticFileVerdict verdict;
    // Characters are taken straight from the buffer; an exception it throws is caught below and
    // reported as a read failure.
    std::streambuf* source = in.rdbuf();
    if (source == nullptr) {
        verdict.problem = DiagnosticFileProblem{0, 0, "file", "it cannot be read"};
        return verdict;
    }
    std::string head;
    std::uint64_t line = 1;
    std::uint64_t lineStart = 0;
    // Every character read, line ends included, is counted in the verdict itself.
    std::uint64_t& offset = verdict.characters;
    bool carriageReturn = false;  // the last character of the line so far was "\r"
    const auto finish = [&](bool ended) -> std::optional<DiagnosticFileProblem> {
        std::string_view checked = head;
        // "\r" before "\n" belongs to the line end, and only there.
        if (ended && carriageReturn && head.size() <= kCheckedCharacters)
            checked.remove_suffix(1);
        if (auto problem = CheckDiagnosticFileLine(checked, !ended)) {
            problem->line = line;
            problem->offset += lineStart;
            return problem;
        }
        return std::nullopt;
    };
    try {
        for (;;) {
            const int c = source->sbumpc();
            if (c == std::char_traits<char>::eof()) {
                // A stream that ends right after "\n", or that is empty, has no last line to
                // check. Other text after the last "\n" is checked as a cut line, and if it passes
                // it becomes cutLine.
                if (offset > lineStart) {
                    verdict.problem = finish(false);
                    if (!verdict.problem)
                        verdict.cutLine = line;
                }
                return verdict;
            }
            if (c == '\n') {
                if ((verdict.problem = finish(true)))
                    return verdict;
                ++verdict.wholeLines;
                ++line;
                // Offset still points at the "\n" here, because it is incremented after this
                // branch.
                lineStart = offset + 1;
                head.clear();
                carriageReturn = false;
            } else {
                // A NUL is caught here, at its file offset, even beyond the characters that head
                // keeps.
                if (c == 0) {
                    verdict.problem = DiagnosticFileProblem{
                        line, offset, "event text", "a NUL character, which no text file holds"};
                    return verdict;
                }
                // One character beyond kCheckedCharacters is kept, so that finish can tell a
                // longer line by its size.
                if (head.size() <= kCheckedCharacters)
                    head.push_back(static_cast<char>(c));
                carriageReturn = c == '\r';
            }
            ++offset;
        }
    } catch (...) {
        verdict.problem = DiagnosticFileProblem{line, offset, "file", "it could not be read to its end"};
        return verdict;
    }
}

}  // namespace corvane
