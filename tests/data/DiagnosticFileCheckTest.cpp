/*
 * Checks the saved diagnostic text file format by feeding in-memory streams to CheckDiagnosticFile
 * and comparing the verdict. The table test matches each problem's field, line and offset. The cut
 * test checks the whole-line and cut-line counts for every prefix of two good files. Two shorter
 * tests cover the wording of Describe and a stream whose read throws partway through.
 */
#include "data/DiagnosticFileCheck.h"
#include "data/DiagnosticEventTime.h"

#include <gtest/gtest.h>

#include <ios>
#include <sstream>
#include <streambuf>
#include <string>

namespace corvane {
namespace diagnostic_file_check_test {
namespace {

// One input file and the problem it should give. Line is one-based. Offset counts characters from
// the start of the file, not of the line, so a fault at the start of the second line after kEvent
// and its LF is at 37.
struct Case {
    const char* name;
    std::string file;
    // Nothing wrong when field is empty.
    std::string field;
    std::uint64_t line = 0;
    std::uint64_t offset = 0;
};

// Runs the full check but keeps only its problem, dropping the character and line counts.
std::optional<DiagnosticFileProblem> Check(const std::string& file)
{
    std::istringstream in(file);
    return CheckDiagnosticFile(in).problem;
}

// Ten date characters, two spaces, twelve time characters, two spaces and ten text characters make
// 36, so a second line starts at offset 37. In "binary bytes" the NUL after "a" is 26 + 1
// characters further on, at 64.
const std::string kEvent = "01/15/2026  08:00:00.001  System: up";

TEST(DiagnosticFileCheck, SavedFilesPassAndAnythingElseIsNamedByLineOffsetAndField)
{
    // A time followed only by its two-space gap: an event whose text is empty.
    const std::string second = "12/31/1969  23:59:59.999  ";
    const Case cases[] = {
        {"empty file", "", "", 0, 0},
        {"one event", kEvent + "\n", "", 0, 0},
        {"empty event text and text-mode line ends", second + "\r\n" + kEvent + "\r\n", "", 0, 0},
        {"last line without its end", kEvent + "\n" + kEvent, "", 0, 0},
        {"time that could not be shown", std::string(kUnconvertibleEventTimeText) + "  Clocking\n", "", 0, 0},
        {"a long event text and a carriage return inside it", kEvent + std::string(2000, 'x') + "\rmore\n", "", 0, 0},
        {"leap second", "06/30/2026  23:59:60.000  x\n", "", 0, 0},
        {"plain text", "Hello, world\n", "event time", 1, 0},
        {"a blank line between events", kEvent + "\n\n" + kEvent + "\n", "line", 2, 37},
        {"a lone carriage return line", kEvent + "\n\r\n", "line", 2, 37},
        {"a CSV row", "01/15/2026,08:00:00.001,System\n", "event time", 1, 10},
        {"month 13", kEvent + "\n13/15/2026  08:00:00.001  x\n", "month", 2, 37},
        {"day 0", "01/00/2026  08:00:00.001  x\n", "day", 1, 3},
        {"hour 24", "01/15/2026  24:00:00.001  x\n", "hour", 1, 12},
        {"minute 60", "01/15/2026  08:60:00.001  x\n", "minute", 1, 15},
        {"second 61", "01/15/2026  08:00:61.001  x\n", "second", 1, 18},
        {"letters for the year", "01/15/20x6  08:00:00.001  x\n", "year", 1, 6},
        {"milliseconds of four digits", "01/15/2026  08:00:00.1234  x\n", "gap", 1, 24},
        {"one space after the time", "01/15/2026  08:00:00.001 x\n", "gap", 1, 24},
        {"time only", "01/15/2026  08:00:00.001\n", "gap", 1, 24},
        {"short line", "01/15/2026\n", "event time", 1, 0},
        {"binary bytes", kEvent + "\n" + std::string("01/15/2026  08:00:00.001  a\0b\n", 30), "event text", 2, 64},
        {"cut-off time that could not be shown", std::string(kUnconvertibleEventTimeText.substr(0, 28)) + "  x\n",
            "event time", 1, 2},
        // A last line without its end was cut short: what it has must still
        // fit the start of an event.
        {"cut in the time", kEvent + "\n01/15/20", "", 0, 0},
        {"cut in the middle of a month", kEvent + "\n1", "", 0, 0},
        {"cut after a whole month that is none", kEvent + "\n13/1", "month", 2, 37},
        {"cut in a line that is no event", kEvent + "\nShopping", "event time", 2, 39},
        {"cut in the gap after a letter", kEvent + "\n01/15/2026  08:00:00.001 x", "gap", 2, 61},
        {"cut in a NUL", kEvent + std::string("\n01/15/2026\0", 12), "event text", 2, 47},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto problem = Check(c.file);
        // The message after << is only built when the expectation fails, so problem is
        // dereferenced only when it holds a value.
        if (c.field.empty()) {
            EXPECT_FALSE(problem) << problem->Describe();
            continue;
        }
        // A failed ASSERT returns from the whole test, so the dereferences below never run on an
        // empty optional.
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->field, c.field) << problem->Describe();
        EXPECT_EQ(problem->line, c.line) << problem->Describe();
        EXPECT_EQ(problem->offset, c.offset) << problem->Describe();
        // Every problem carries some wording besides its position.
        EXPECT_FALSE(problem->what.empty());
    }
}

// Wherever a saved file is cut, the lines before the cut are whole events
// and the check names the line it ends inside; a cut at a line's end leaves
// a shorter whole file, and a cut before the first character an empty one.
TEST(DiagnosticFileCheck, AFileCutAtAnyLengthHoldsItsWholeLinesAndNamesTheCutOne)
{
    const struct {
        const char* name;
        std::string file;
    } files[] = {
        {"LF line ends", kEvent + "\n" + "12/31/1969  23:59:59.999  \n" + "01/15/2026  08:00:02.500  E-Mail: sent\n"},
        {"CR LF line ends and a time that could not be shown",
            kEvent + "\r\n" + std::string(kUnconvertibleEventTimeText) + "  Clocking: unset\r\n" + kEvent + "\r\n"},
    };
    for (const auto& f : files) {
        // The bound is inclusive, so the uncut file is checked as well. A cut between CR and LF
        // leaves a last line ending in CR, which must still pass as a cut line.
        for (std::size_t length = 0; length <= f.file.size(); ++length) {
            SCOPED_TRACE(std::string(f.name) + ", cut at " + std::to_string(length));
            const std::string cut = f.file.substr(0, length);
            std::istringstream in(cut);
            const DiagnosticFileVerdict verdict = CheckDiagnosticFile(in);
            ASSERT_FALSE(verdict.problem) << verdict.problem->Describe();
            // Characters counts everything read, including the unfinished last line.
            EXPECT_EQ(verdict.characters, length);
            std::uint64_t whole = 0;
            // Only LF ends a line, so each CR LF counts once.
            for (const char c : cut)
                whole += c == '\n' ? 1 : 0;
            EXPECT_EQ(verdict.wholeLines, whole);
            if (length == 0 || cut.back() == '\n')
                EXPECT_FALSE(verdict.cutLine);
            else
                EXPECT_EQ(verdict.cutLine, whole + 1);
        }
    }
}

TEST(DiagnosticFileCheck, TheDescriptionNamesLineOffsetFieldAndTheWrongText)
{
    // The second line starts at 37, and the month field sits at its first character.
    const auto problem = Check(kEvent + "\n13/15/2026  08:00:00.001  x\n");
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->Describe(), "line 2 (offset 37), month: \"13\" is outside 1..12");
    // Characters that are no text are shown by their code.
    const auto binary = Check(std::string("\x7F"
                                          "ELF\x02\x01\n"));
    // The literal is split after \x7F because a hex escape takes every following hex digit, and
    // the E would join it.
    ASSERT_TRUE(binary);
    EXPECT_NE(binary->Describe().find("\\x7F"), std::string::npos) << binary->Describe();
}

TEST(DiagnosticFileCheck, AFileThatCannotBeReadToItsEndIsRefused)
{
    // Serves one good line, then fails as a file stream does on a read error.
    class Failing : public std::streambuf {
    public:
        // Setg hands the whole line to the get area at once, so it is read without any call to
        // underflow. The first read past it throws.
        Failing() : line_(kEvent + "\n") { setg(line_.data(), line_.data(), line_.data() + line_.size()); }

    protected:
        int_type underflow() override { throw std::ios_base::failure("read error"); }

    private:
        std::string line_;
    } buffer;
    std::istream in(&buffer);
    // The exception must come back as a problem rather than leave CheckDiagnosticFile.
    const auto problem = CheckDiagnosticFile(in).problem;
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->field, "file");
}

}  // namespace
}  // namespace diagnostic_file_check_test
}  // namespace corvane
