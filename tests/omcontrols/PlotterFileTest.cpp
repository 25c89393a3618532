#include "omcontrols/PlotterFile.h"
#include "omcontrols/PlotterTextReader.h"
#include "TestOutput.h"
#include "data/LoggedDataConverter.h"
#include "tests/data/LogStreamWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stop_token>
#include <string>
#include <vector>

namespace corvane::omc {
namespace plotter_file_test {
namespace {

// A column as text, NaN written as "nan", for comparing whole columns.
std::vector<std::string> Texts(const std::vector<double>& values)
{
    std::vector<std::string> texts;
    for (const double v : values)
        texts.push_back(std::isnan(v) ? "nan" : std::to_string(v));
    return texts;
}

struct ReadCase {
    const char* what;
    std::string text;
    std::vector<std::string> names;
    std::vector<double> times;
    std::vector<std::vector<double>> columns;
};

TEST(PlotterFile, ReadsTimesAndColumnsWhateverTheSeparatorAndLineEnds)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const std::vector<ReadCase> cases{
        {"commas", "Time,Flow,Level\n0,1.5,10\n1,2.5,20\n", {"Flow", "Level"}, {0, 1}, {{1.5, 2.5}, {10, 20}}},
        {"tabs and CR LF", "Time\tFlow\tLevel\r\n0\t1\t2\r\n5\t3\t4\r\n", {"Flow", "Level"}, {0, 5}, {{1, 3}, {2, 4}}},
        {"semicolons, quotes and blanks", "\"Time\" ; \"A\" ; \"B\"\n 1 ; \"+2\" ; -3e2 \n", {"A", "B"}, {1},
            {{2}, {-300}}},
        {"old Mac line ends, no last line end", "t,a\r1,2\r2,3", {"a"}, {1, 2}, {{2, 3}}},
        {"byte order mark and blank lines", "\xEF\xBB\xBF\n\nTime,A\n\n1,7\n\n", {"A"}, {1}, {{7}}},
        {"ISO date and time", "When,A\n2024-03-01 12:00:05,1\n2024-03-01T12:00:06.5,2\n", {"A"},
            {1709294405, 1709294406.5}, {{1, 2}}},
        {"day first with slashes, date alone", "When,A\n01/03/2024 00:00:10,1\n2024/03/02,2\n", {"A"},
            {1709251210, 1709337600}, {{1, 2}}},
        {"tabs win over commas in names", "Time\tFlow, l/s\tLevel\n0\t1\t2\n", {"Flow, l/s", "Level"}, {0}, {{1}, {2}}},
        {"empty and missing cells are gaps, extra cells ignored", "t,a,b\n1,,2\n2,3\n3,4,5,6\n", {"a", "b"}, {1, 2, 3},
            {{kNaN, 3, 4}, {2, kNaN, 5}}},
        {"rows that do not read are skipped", "t,a\n1,10\nx,11\n2,abc\n3,12\n2,13\n12:00,14\n4,15 16\n5,17\n", {"a"},
            {1, 3, 5}, {{10, 12, 17}}},
        {"a repeated header is skipped", "t,a\n1,2\nt,a\n2,3\n", {"a"}, {1, 2}, {{2, 3}}},
        {"equal times are kept", "t,a\n1,2\n1,3\n", {"a"}, {1, 1}, {{2, 3}}},
        {"the logged-data converter's layout",
            "UNIT ID:,U1,\r\nUNIT NAME:,Pump house,\r\nSERIAL NUMBER:,1234,\r\n\r\n"
            "LOGGING SESSION START TIME:,03/15/24,10:20:30,\r\n\r\n\r\n"
            "Local Date,Local Time,Elapsed,Flow,Run,\r\nmm/dd/yyyy,hh:mm:ss,Seconds,l/s,,\r\n"
            " 03/15/2024, 10:20:30,0,1.250,2,\r\n 03/15/2024, 10:20:31:005,1,2.500,,\r\n",
            {"Flow", "Run"}, {0, 1}, {{1.25, 2.5}, {2, kNaN}}},
        {"converted with tabs and both time columns",
            "UNIT ID:\tU1\t\r\nUTC Date\tUTC Time\t\tLocal Date\tLocal Time\tElapsed\tA\t\r\n"
            "x\ty\t\tz\tw\tSeconds\tm\t\r\n03/15/2024\t10:20:30\t\t03/15/2024\t11:20:30\t7\t4.5\t\r\n",
            {"A"}, {7}, {{4.5}}},
        {"quoted names hold separators, quotes and line breaks",
            "t,\"Flow, in\",\"say \"\"hi\"\"\",\"two\r\nlines\"\r\n1,\"2\",3,4\r\n",
            {"Flow, in", "say \"hi\"", "two\r\nlines"}, {1}, {{2}, {3}, {4}}},
        {"semicolons inside quotes", "t;\"a;b\";c\n1;2;3\n", {"a;b", "c"}, {1}, {{2}, {3}}},
        {"a quote that never closes is a character of its cell", "t,a\n1,\"2\n2,3\n", {"a"}, {2}, {{3}}},
        {"a header block line whose quoted text holds a line break",
            "UNIT NAME:,\"Pump\r\n7\",\r\nTime,Elapsed,A,\r\nx,0,1,\r\n", {"A"}, {0}, {{1}}},
        {"Boolean values read as 1 and 0 in any case, other words skip their row",
            "t,Run,A\n1,TRUE,2\n2,false,3\n3,True,4\n4,yes,5\n5,TRUEX,6\n6,\"FALSE\",7\n", {"Run", "A"}, {1, 2, 3, 6},
            {{1, 0, 1, 0}, {2, 3, 4, 7}}},
        {"a UTF-8 file keeps its names",
            "t,S\xC3\xBC"
            "d\xC2\xB0\xE2\x82\xAC\n1,2\n",
            {"S\xC3\xBC"
             "d\xC2\xB0\xE2\x82\xAC"},
            {1}, {{2}}},
        {"a file that is no UTF-8 reads as Windows-1252",
            "t,S\xFC"
            "d\xB0\x80\n1,2\n",
            {"S\xC3\xBC"
             "d\xC2\xB0\xE2\x82\xAC"},
            {1}, {{2}}},
        {"converted with tabs, the last point without a name",
            "UNIT ID:\tU1\t\r\nLocal Date\tLocal Time\tElapsed\tA\t\t\r\n"
            "mm/dd/yyyy\thh:mm:ss\tSeconds\tm\t\t\r\n03/15/2024\t10:20:30\t7\t4.5\t1.5\t\r\n"
            "03/15/2024\t10:20:31\t8\t5.5\t\t\r\n",
            {"A", ""}, {7, 8}, {{4.5, 5.5}, {1.5, kNaN}}},
        {"tab-separated, lines of blanks and tabs are blank", "t\tA\n \t\t\n1\t2\n\t\n", {"A"}, {1}, {{2}}},
        {"bad dates are skipped",
            "t,a\n2024-13-01 00:00:00,1\n2024-01-01 24:00:00,2\n2024-01-01 10:61,3\n"
            "2024-01-01 10:00:00 PM,4\n1,5\n",
            {"a"}, {1}, {{5}}},
    };
    for (const ReadCase& c : cases) {
        const PlotterData data = ReadPlotterFile(c.text);
        EXPECT_EQ(data.error, "") << c.what;
        EXPECT_EQ(data.columnNames, c.names) << c.what;
        EXPECT_EQ(data.times, c.times) << c.what;
        if (data.columns.size() != c.columns.size()) {
            ADD_FAILURE() << c.what << ": " << data.columns.size() << " columns";
            continue;
        }
        for (std::size_t i = 0; i < c.columns.size(); ++i)
            EXPECT_EQ(Texts(data.columns[i]), Texts(c.columns[i])) << c.what << " column " << i;
    }
}

// A UTF-8 file that ends inside a character (one still being written, or
// read up to a limit) reads as UTF-8 without that character; a file that is
// no UTF-8 before its end still reads as Windows-1252.
TEST(PlotterFile, AUtf8FileCutInsideItsLastCharacterReadsWithoutThatCharacter)
{
    const std::string head = "t,Tank\xC3\xA9\n1,2\n2,3\n# F";
    const std::vector<std::string> tank{"Tank\xC3\xA9"};
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> names;
    } cases[] = {
        {"two-byte character, its lead alone", head + "\xC3", tank},
        {"three-byte character, its lead alone", head + "\xE2", tank},
        {"three-byte character, two of its bytes", head + "\xE2\x82", tank},
        {"three-byte character after E0, two of its bytes", head + "\xE0\xA4", tank},
        {"four-byte character, its lead alone", head + "\xF0", tank},
        {"four-byte character, two of its bytes", head + "\xF0\x9F", tank},
        {"four-byte character, three of its bytes", head + "\xF0\x9F\x92", tank},
        {"a whole file", head + "\xC3\xBC", tank},
        // No UTF-8 character begins so: the file is Windows-1252.
        {"an overlong start", head + "\xE0\x80", {"Tank\xC3\x83\xC2\xA9"}},
        {"a surrogate's start", head + "\xED\xA0", {"Tank\xC3\x83\xC2\xA9"}},
        {"no UTF-8 before its end", "t,Tank\xE9\n1,2\n2,3\n# F\xC3", {"Tank\xC3\xA9"}},
    };
    for (const auto& c : cases) {
        const PlotterData data = ReadPlotterFile(c.text);
        EXPECT_EQ(data.error, "") << c.what;
        EXPECT_EQ(data.columnNames, c.names) << c.what;
        EXPECT_EQ(data.times, (std::vector<double>{1, 2})) << c.what;
    }
}

TEST(PlotterFile, AFileReadUpToItsLimitInsideACharacterReadsWithoutThatCharacter)
{
    const std::string text = "t,Tank\xC3\xA9\n1,2\n2,3\n# F\xC3\xBCllstand\n";
    const std::filesystem::path path = test::OutputFolder() / "plotter-file-read-limit.csv";
    std::ofstream(path, std::ios::binary) << text;
    const std::size_t inside = text.find("\xC3\xBC") + 1;
    for (const std::uintmax_t limit : {std::uintmax_t{inside}, std::uintmax_t{inside + 1}, kMaxPlotterFileBytes}) {
        const PlotterData data = ReadPlotterDataFile(path.string(), limit);
        EXPECT_EQ(data.error, "") << limit;
        EXPECT_EQ(data.columnNames, std::vector<std::string>{"Tank\xC3\xA9"}) << limit;
        EXPECT_EQ(data.times, (std::vector<double>{1, 2})) << limit;
    }
}

// A read that stopped before the end of its file (at its limit, or of a
// file still being written) may end inside its last row: that row, cut
// short, is left out, as "200,1234.75" would read as 123 or as a gap at
// 200, and an Elapsed of 1000 as 100. A whole file reads a last line
// without a line end when it holds a whole row.
TEST(PlotterFile, AReadStoppedBeforeTheEndOfItsFileLeavesOutItsLastLineWithoutALineEnd)
{
    const std::string converted = "UNIT ID:,U1,\r\n\r\nLocal Date,Local Time,Elapsed,A,\r\n"
                                  "mm/dd/yyyy,hh:mm:ss,Seconds,u,\r\n 03/15/2024, 10:20:30,0,1.5,\r\n";
    const struct {
        const char* what;
        std::string text;
        std::vector<double> wholeTimes;  // read as a whole file
        std::vector<double> earlyTimes;  // read as a read that stopped early
    } cases[] = {
        {"cut inside a value", "t,a\n100,1.5\n200,123", {100, 200}, {100}},
        {"cut after the time", "t,a\n100,1.5\n200", {100}, {100}},
        {"cut inside the time", converted + " 03/15/2024, 10:37:10,100", {0}, {0}},
        {"a converted row whole but for its line end", converted + " 03/15/2024, 10:37:10,1000,2.5,", {0, 1000},
            {0}},
        {"old Mac line ends, cut inside a value", "t,a\r100,1.5\r200,123", {100, 200}, {100}},
        {"the last line ended", "t,a\n100,1.5\n200,1234.75\r\n", {100, 200}, {100, 200}},
    };
    for (const auto& c : cases) {
        for (const bool early : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (early ? ", read stopped early" : ", whole file"));
            const PlotterData data = ReadPlotterFile(c.text, early);
            EXPECT_EQ(data.times, early ? c.earlyTimes : c.wholeTimes);
            if (data.columns.size() != 1u || data.columns[0].size() != data.times.size() || data.times.empty()) {
                ADD_FAILURE() << data.columns.size() << " columns, " << data.times.size() << " rows: " << data.error;
                continue;
            }
            EXPECT_EQ(data.columns[0].front(), 1.5);
        }
    }
}

// A file still being written may end inside its last row ("200,123" of
// "200,1.5,123"): a last line without a line end that holds fewer cells
// than the column names is not written yet and is left out, while one that
// holds a whole row is read. The converter ends each line with a
// separator, so its last line is whole only once that separator is there.
TEST(PlotterFile, ALastLineWithoutALineEndIsPlottedOnlyWhenItHoldsAWholeRow)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const std::string converted = "UNIT ID:,U1,\r\n\r\nLocal Date,Local Time,Elapsed,Flow,Temp,\r\n"
                                  "mm/dd/yyyy,hh:mm:ss,Seconds,l/s,C,\r\n 03/15/2024, 10:20:30,0,1.5,20,\r\n";
    const std::string tabbed = "UNIT ID:\tU1\t\r\nLocal Date\tLocal Time\tElapsed\tFlow\tTemp\t\r\n"
                               "mm/dd/yyyy\thh:mm:ss\tSeconds\tl/s\tC\t\r\n03/15/2024\t10:20:30\t0\t1.5\t20\t\r\n";
    const struct {
        const char* what;
        std::string text;
        std::vector<double> times;
        std::vector<double> temp;  // the last column
    } cases[] = {
        {"half a row, its Temp would read as 123", "Time,Flow,Temp\n100,1.5,20\n200,123", {100}, {20}},
        {"the time alone", "Time,Flow,Temp\n100,1.5,20\n200", {100}, {20}},
        {"half a row after old Mac line ends", "Time,Flow,Temp\r100,1.5,20\r200,123", {100}, {20}},
        {"half a row, tab-separated", "Time\tFlow\tTemp\n100\t1.5\t20\n200\t123", {100}, {20}},
        {"half a row whose cell is quoted", "Time;\"Flow; l/s\";Temp\n100;1.5;20\n200;\"123\"", {100}, {20}},
        {"a whole row", "Time,Flow,Temp\n100,1.5,20\n200,1.5,123", {100, 200}, {20, 123}},
        {"a whole row, its last cell empty", "Time,Flow,Temp\n100,1.5,20\n200,1.5,", {100, 200}, {20, kNaN}},
        {"a row of more cells than names", "Time,Flow,Temp\n100,1.5,20\n200,1.5,21,7", {100, 200}, {20, 21}},
        {"a short row that ended is a row with a gap", "Time,Flow,Temp\n100,1.5,20\n200,123\n", {100, 200},
            {20, kNaN}},
        {"a blank last line", "Time,Flow,Temp\n100,1.5,20\n  ", {100}, {20}},
        {"the converter's row without its ending separator", converted + " 03/15/2024, 10:20:31,1,2.5,21", {0},
            {20}},
        {"the converter's row cut after its time", converted + " 03/15/2024, 10:20:31,1", {0}, {20}},
        {"the converter's row with its ending separator", converted + " 03/15/2024, 10:20:31,1,2.5,21,", {0, 1},
            {20, 21}},
        {"the converter's tab-separated row without its ending separator",
            tabbed + "03/15/2024\t10:20:31\t1\t2.5\t21", {0}, {20}},
        {"the converter's tab-separated row with its ending separator",
            tabbed + "03/15/2024\t10:20:31\t1\t2.5\t21\t", {0, 1}, {20, 21}},
    };
    for (const auto& c : cases) {
        const PlotterData data = ReadPlotterFile(c.text);
        EXPECT_EQ(data.error, "") << c.what;
        EXPECT_EQ(data.times, c.times) << c.what;
        if (data.columns.size() != 2u) {
            ADD_FAILURE() << c.what << ": " << data.columns.size() << " columns";
            continue;
        }
        EXPECT_EQ(Texts(data.columns[1]), Texts(c.temp)) << c.what;
    }
}

// The converter's own file, comma- or tab-separated, ending at each byte of
// its last row as a writer that paused there leaves it: the row is plotted
// once its ending separator is written, and not before.
TEST(PlotterFile, TheConvertersLastRowIsPlottedOnceItsEndingSeparatorIsWritten)
{
    corvane::test::LogStreamWriter session;
    session.UnitHeader("U1", "Pump house", 1234, "NET")
        .Point(1, "Flow", "l/s", 1)
        .Point(2, "Temp", "C", 1)
        .Stamp(1000)
        .Float(1, 1.5f)
        .Float(2, 20.5f)
        .Stamp(1001)
        .Float(1, 2.5f)
        .Float(2, 123.5f);
    for (const char delimiter : {',', '\t'}) {
        std::istringstream in(session.Text());
        StringOutputSink out;
        ConvertOptions options;
        options.delimiter = delimiter;
        if (!LoggedDataConverter(options).Convert(in, out).ok) {
            ADD_FAILURE() << "the converter failed, delimiter " << int(delimiter);
            continue;
        }
        // The file as its writer leaves it before the last line end.
        std::string written = out.Text();
        while (!written.empty() && (written.back() == '\r' || written.back() == '\n'))
            written.pop_back();
        const std::size_t lastRow = written.find_last_of('\n') + 1;
        EXPECT_EQ(ReadPlotterFile(written).times, (std::vector<double>{0, 1})) << written;
        for (std::size_t end = lastRow; end < written.size(); ++end) {
            const PlotterData data = ReadPlotterFile(std::string_view(written).substr(0, end));
            EXPECT_EQ(data.times, std::vector<double>{0})
                << "delimiter " << int(delimiter) << ", last line \"" << written.substr(lastRow, end - lastRow) << "\"";
        }
    }
}

// The file's read limit inside a row leaves that row out; a file read to
// its end reads its last line without a line end.
TEST(PlotterFile, AFileLargerThanItsReadLimitLeavesOutTheRowTheLimitCuts)
{
    const std::string text = "t,a\n100,1.5\n200,1234.75";
    const std::filesystem::path path = test::OutputFolder() / "plotter-file-cut-row.csv";
    std::ofstream(path, std::ios::binary) << text;
    const struct {
        std::uintmax_t limit;
        std::vector<double> times;
    } cases[] = {
        {text.find("200,123") + 7, {100}},
        {text.find("200") + 3, {100}},
        {text.size(), {100, 200}},
        {kMaxPlotterFileBytes, {100, 200}},
    };
    for (const auto& c : cases) {
        const PlotterData data = ReadPlotterDataFile(path.string(), c.limit);
        EXPECT_EQ(data.times, c.times) << c.limit;
        if (data.columns.size() != 1u || data.columns[0].empty()) {
            ADD_FAILURE() << c.limit << ": " << data.columns.size() << " columns";
            continue;
        }
        EXPECT_EQ(data.columns[0].back(), c.times.size() == 2 ? 1234.75 : 1.5) << c.limit;
    }
}

// The converter's comma-separated file, whose point names and units hold
// commas, quotes and line breaks, reads with one column per point, a
// Boolean point's as ones and zeros.
TEST(PlotterFile, ReadsAConvertedFileWhoseTextsNeedQuotes)
{
    corvane::test::LogStreamWriter session;
    session.UnitHeader("ID,7", "Pump 7, east", 1234, "\"NET\",1")
        .Calibration("2024-01-01, lab", "\"soon\"", "line\r\nbreak")
        .Point(1, "Flow, in", "l/s,x", 1)
        .Point(2, "\"Q\" out", "m\n3", 0)
        .Point(3, "Level", "m", 2)
        .Point(4, "Pump Running", "", 0)
        .Stamp(1000)
        .Float(1, 1.5f)
        .Int(2, 4)
        .Float(3, 2.25f)
        .Bool(4, true)
        .Stamp(1001)
        .Int(2, 5)
        .Bool(4, false);
    std::istringstream in(session.Text());
    StringOutputSink out;
    ASSERT_TRUE(LoggedDataConverter({}).Convert(in, out).ok);
    const PlotterData data = ReadPlotterFile(out.Text());
    EXPECT_EQ(data.error, "") << out.Text();
    EXPECT_EQ(data.columnNames, (std::vector<std::string>{"Flow, in", "\"Q\" out", "Level", "Pump Running"}))
        << out.Text();
    EXPECT_EQ(data.times, (std::vector<double>{0, 1}));
    ASSERT_EQ(data.columns.size(), 4u);
    EXPECT_EQ(Texts(data.columns[0]), Texts({1.5, std::numeric_limits<double>::quiet_NaN()}));
    EXPECT_EQ(data.columns[1], (std::vector<double>{4, 5}));
    EXPECT_EQ(Texts(data.columns[2]), Texts({2.25, std::numeric_limits<double>::quiet_NaN()}));
    EXPECT_EQ(data.columns[3], (std::vector<double>{1, 0}));
}

// The converter's tab-separated file keeps a column for a point without a
// name, its last one, though the line ends in tabs.
TEST(PlotterFile, ReadsAConvertedTabSeparatedFileWhoseLastPointHasNoName)
{
    corvane::test::LogStreamWriter session;
    session.UnitHeader("U1", "Pump house", 1234, "NET")
        .Point(1, "Flow", "l/s", 1)
        .Point(2, "", "m", 2)
        .Stamp(1000)
        .Float(1, 1.5f)
        .Float(2, 2.25f)
        .Stamp(1001)
        .Float(1, 2.5f);
    std::istringstream in(session.Text());
    StringOutputSink out;
    ConvertOptions options;
    options.delimiter = '\t';
    ASSERT_TRUE(LoggedDataConverter(options).Convert(in, out).ok);
    const PlotterData data = ReadPlotterFile(out.Text());
    EXPECT_EQ(data.error, "") << out.Text();
    EXPECT_EQ(data.columnNames, (std::vector<std::string>{"Flow", ""})) << out.Text();
    EXPECT_EQ(data.times, (std::vector<double>{0, 1}));
    ASSERT_EQ(data.columns.size(), 2u);
    EXPECT_EQ(data.columns[0], (std::vector<double>{1.5, 2.5}));
    EXPECT_EQ(Texts(data.columns[1]), Texts({2.25, std::numeric_limits<double>::quiet_NaN()}));
}

// The text read piece after piece as a file is read: the bytes after the
// last whole record go again at the front of the next piece.
PlotterData ReadInPieces(std::string_view text, std::size_t piece, bool readStoppedEarly)
{
    PlotterTextReader reader(kMaxPlotterRows);
    std::string buffer;
    for (std::size_t at = 0; at < text.size(); at += piece) {
        buffer.append(text.substr(at, piece));
        buffer.erase(0, reader.Read(buffer));
    }
    return reader.Finish(buffer, readStoppedEarly);
}

// What a read gives, as one text to compare.
std::string Described(const PlotterData& data)
{
    std::ostringstream out;
    out << "error [" << data.error << "] last [" << data.lastRowTime << "] names";
    for (const std::string& name : data.columnNames)
        out << " [" << name << "]";
    out << " times";
    for (const std::string& time : Texts(data.times))
        out << " " << time;
    for (const auto& column : data.columns) {
        out << " column";
        for (const std::string& value : Texts(column))
            out << " " << value;
    }
    return out.str();
}

// A file read through a buffer, piece after piece, reads as the whole text
// does wherever the pieces end: inside a record, a quoted field running
// over lines, a line end of two bytes, a byte order mark, a character.
TEST(PlotterFile, ATextReadInPiecesReadsAsTheWholeText)
{
    const std::string converted = "UNIT ID:,U1,\r\nUNIT NAME:,\"Pump\r\n7\",\r\n\r\n"
                                  "Local Date,Local Time,Elapsed,\"Flow, in\",\"say \"\"hi\"\"\",\r\n"
                                  "mm/dd/yyyy,hh:mm:ss,Seconds,l/s,,\r\n 03/15/2024, 10:20:30,0,1.250,TRUE,\r\n"
                                  " 03/15/2024, 10:20:31,1,,FALSE,\r\n 03/15/2024, 10:20:32,2,2.5";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"the converter's layout, quoted texts and a half last row", converted},
        {"tabs, a header block and a point without a name",
            "UNIT ID:\tU1\t\r\nLocal Date\tLocal Time\tElapsed\tA\t\t\r\n"
            "mm/dd/yyyy\thh:mm:ss\tSeconds\tm\t\t\r\n03/15/2024\t10:20:30\t7\t4.5\t1.5\t\r\n"
            "03/15/2024\t10:20:31\t8\t5.5\t\t"},
        {"a byte order mark, blank lines and old Mac line ends", "\xEF\xBB\xBF\r\rTime,A\r\r1,7\r2,8\r"},
        {"a quote that never closes", "t,a\n1,\"2\n2,3\n3,4\n"},
        {"a quoted value over lines in a row", "t,a,b\n1,\" 2\n \",3\n2,3,4\n"},
        {"Windows-1252 names and times", "When;S\xFC"
                                         "d\xB0\n2024-03-01 12:00:05;1\n2024-03-01 12:00:06;2\n"},
        {"UTF-8 cut inside its last character", "t,Tank\xC3\xA9\n1,2\n2,3\n# F\xE2\x82"},
        {"rows that do not read and a time going back", "t,a\n1,10\nx,11\n2,abc\n3,12\n2,13\n5,17"},
        {"names alone", "t,a,b\n"},
        {"no names", "\n\r\n  \n"},
    };
    for (const auto& c : cases) {
        for (const bool early : {false, true}) {
            const std::string whole = Described(ReadPlotterFile(c.text, early));
            for (std::size_t piece = 1; piece <= c.text.size(); ++piece)
                EXPECT_EQ(Described(ReadInPieces(c.text, piece, early)), whole)
                    << c.what << (early ? ", read stopped early" : "") << ", pieces of " << piece;
        }
    }
}

// A read asked to stop ends without rows and says so, whether it reads a
// text or a file.
TEST(PlotterFile, AReadAskedToStopEndsWithoutRows)
{
    std::string text = "t,a\n";
    for (int i = 0; i < 10'000; ++i)
        text += std::to_string(i) + ",1\n";
    const std::filesystem::path path = test::OutputFolder() / "plotter-file-stopped.csv";
    std::ofstream(path, std::ios::binary) << text;
    std::stop_source stop;
    stop.request_stop();
    const struct {
        const char* what;
        PlotterData data;
    } cases[] = {
        {"text", ReadPlotterFile(text, false, kMaxPlotterRows, stop.get_token())},
        {"file", ReadPlotterDataFile(path.string(), kMaxPlotterFileBytes, stop.get_token())},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.data.error, "The read was stopped.") << c.what;
        EXPECT_TRUE(c.data.times.empty()) << c.what;
    }
}

TEST(PlotterFile, SaysWhyNothingCouldBeRead)
{
    struct Case {
        const char* what;
        std::string text;
    };
    for (const Case& c : std::vector<Case>{{"empty", ""}, {"blank lines only", "\n\r\n  \n"},
             {"names without a column after the time", "Time\n1\n2\n"}, {"names only", "Time,A\n"},
             {"no row reads", "Time,A\nx,1\n1,y\n"}, {"binary", std::string("\0\x01\xFF,\0\n\x80,\x7F", 9)}}) {
        const PlotterData data = ReadPlotterFile(c.text);
        EXPECT_NE(data.error, "") << c.what;
        EXPECT_TRUE(data.times.empty()) << c.what;
        for (const auto& column : data.columns)
            EXPECT_EQ(column.size(), data.times.size()) << c.what;
    }
}

TEST(PlotterFile, EveryPrefixOfAFileReadsWithoutHarmAndColumnsStayAsLongAsTheTimes)
{
    const std::string text = "Time,Flow,Level\r\n2024-03-01 12:00:05,1.5,\"10\"\r\n2024-03-01 12:00:06,2.5,20\r\n"
                             "bad row\r\n2024-03-01 12:00:07,,30\r\n";
    for (std::size_t length = 0; length <= text.size(); ++length) {
        const PlotterData data = ReadPlotterFile(std::string_view(text).substr(0, length));
        for (const auto& column : data.columns)
            EXPECT_EQ(column.size(), data.times.size()) << length;
        EXPECT_LE(data.times.size(), 3u) << length;
    }
}

TEST(PlotterFile, ReadsNoMoreThanItsRowAndColumnBounds)
{
    std::string text = "t,a\n";
    for (std::size_t i = 0; i < kMaxPlotterRows + 10; ++i)
        text += std::to_string(i) + ",1\n";
    const PlotterData rows = ReadPlotterFile(text);
    EXPECT_LE(rows.times.size(), kMaxPlotterRows);
    EXPECT_EQ(rows.columns.at(0).size(), rows.times.size());
    ASSERT_FALSE(rows.times.empty());
    EXPECT_EQ(rows.times.back(), double(kMaxPlotterRows + 9)) << "the plot reaches the last row";

    std::string wide = "t";
    std::string row = "1";
    for (std::size_t i = 0; i < kMaxPlotterColumns + 5; ++i) {
        wide += ",c" + std::to_string(i);
        row += ",2";
    }
    const PlotterData columns = ReadPlotterFile(wide + "\n" + row + "\n");
    EXPECT_EQ(columns.columnNames.size(), kMaxPlotterColumns);
    ASSERT_EQ(columns.columns.size(), kMaxPlotterColumns);
    EXPECT_EQ(columns.columns.back(), std::vector<double>{2});
}

// A data file of the rows given, written into the test's folder: a time
// in seconds and the columns the function gives for each row.
template <class Row>
std::filesystem::path WriteRows(const std::string& name, const std::string& heads, std::size_t rows, const Row& row)
{
    std::string text = heads + "\n";
    for (std::size_t i = 0; i < rows; ++i)
        text += std::to_string(i) + "," + row(i) + "\n";
    const std::filesystem::path path = test::OutputFolder() / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// A file of 300,000 rows, a logging of three days and a half at one row a
// second, is plotted to its last row: its step at row 250,000 and its
// spikes on either side of that row are in the plot, each at its time.
TEST(PlotterFile, AFileOfMoreRowsThanItKeepsIsPlottedToItsLastRowWithItsStepAndSpikes)
{
    constexpr std::size_t kRows = 300'000;
    constexpr std::size_t kStep = 250'000;
    constexpr std::size_t kSpike = 280'123;
    constexpr std::size_t kDip = 123'457;
    const std::filesystem::path path
        = WriteRows("plotter-300000-rows.csv", "Time,Step,Spike", kRows, [](std::size_t i) {
              return std::string(i < kStep ? "0," : "1,") + (i == kSpike ? "50" : i == kDip ? "-40" : "0");
          });
    const PlotterData data = ReadPlotterDataFile(path.string());
    EXPECT_EQ(data.error, "");
    EXPECT_EQ(data.endNotice, "") << "the file is read whole";
    EXPECT_EQ(data.lastRowTime, "Time 299999");
    ASSERT_FALSE(data.times.empty());
    EXPECT_LE(data.times.size(), kMaxPlotterRows);
    EXPECT_EQ(data.times.front(), 0.0);
    EXPECT_EQ(data.times.back(), double(kRows - 1));
    ASSERT_EQ(data.columns.size(), 2u);
    ASSERT_EQ(data.columns[0].size(), data.times.size());
    ASSERT_EQ(data.columns[1].size(), data.times.size());

    // The step: each value kept on its side of row 250,000, the last 0 and
    // the first 1 a few seconds apart (a pixel of a plot of the file is
    // some hundreds of seconds).
    double lastZero = -1.0;
    double firstOne = 1e300;
    std::size_t wrongSide = 0;
    for (std::size_t i = 0; i < data.times.size(); ++i) {
        const double expected = data.times[i] < double(kStep) ? 0.0 : 1.0;
        if (data.columns[0][i] != expected)
            ++wrongSide;
        if (data.columns[0][i] == 0.0)
            lastZero = std::max(lastZero, data.times[i]);
        else
            firstOne = std::min(firstOne, data.times[i]);
    }
    EXPECT_EQ(wrongSide, 0u);
    EXPECT_LT(lastZero, double(kStep));
    EXPECT_GE(firstOne, double(kStep));
    EXPECT_LE(firstOne - lastZero, 10.0);

    // The spike and the dip, each once and near its time; zero elsewhere.
    const struct {
        const char* what;
        double value;
        double time;
    } peaks[] = {{"spike after the step", 50.0, double(kSpike)}, {"dip before the step", -40.0, double(kDip)}};
    for (const auto& peak : peaks) {
        SCOPED_TRACE(peak.what);
        std::vector<double> found;
        for (std::size_t i = 0; i < data.times.size(); ++i)
            if (data.columns[1][i] == peak.value)
                found.push_back(data.times[i]);
        if (found.size() != 1u) {
            ADD_FAILURE() << peak.what << " found " << found.size() << " times";
            continue;
        }
        EXPECT_LE(std::abs(found.front() - peak.time), 10.0);
    }
    EXPECT_EQ(std::count_if(data.columns[1].begin(), data.columns[1].end(), [](double v) { return v != 0.0; }), 2);
}

// A file of as many rows as the plotter keeps is plotted point for point,
// every time and value as the file writes it.
TEST(PlotterFile, AFileOfUpToTheRowsItKeepsIsPlottedPointForPoint)
{
    const auto valueA = [](std::size_t i) { return double(int(i * 37 % 1001) - 500); };
    const auto valueB = [](std::size_t i) { return double(i % 7) * 0.5; };
    const std::filesystem::path path = WriteRows("plotter-250000-rows.csv", "Time,A,B", kMaxPlotterRows,
        [&](std::size_t i) { return std::to_string(int(valueA(i))) + "," + std::to_string(valueB(i)); });
    const PlotterData data = ReadPlotterDataFile(path.string());
    EXPECT_EQ(data.error, "");
    ASSERT_EQ(data.times.size(), kMaxPlotterRows);
    ASSERT_EQ(data.columns.size(), 2u);
    std::size_t different = 0;
    for (std::size_t i = 0; i < kMaxPlotterRows; ++i)
        if (data.times[i] != double(i) || data.columns[0][i] != valueA(i) || data.columns[1][i] != valueB(i))
            ++different;
    EXPECT_EQ(different, 0u);
}

// A file larger than the plotter reads is plotted up to the last whole row
// within the limit, and says so in words that name that row's time as the
// file writes it; a file read to its end says nothing.
TEST(PlotterFile, AFileLargerThanItsReadLimitSaysWhereThePlotEnds)
{
    const std::string converted = "UNIT ID:,U1,\r\nUNIT NAME:,Pump house,\r\n\r\n"
                                  "Local Date,Local Time,Elapsed,Flow,\r\n,,,l/s,\r\n"
                                  "03/15/24,10:20:30,0,1.5,\r\n03/15/24,10:20:31,1,2.5,\r\n"
                                  "03/15/24,10:20:32,2,3.5,\r\n";
    std::string large = "Time,A\n";
    for (int i = 0; i < 150'000; ++i)
        large += std::to_string(i) + "," + std::to_string(i % 10) + "\n";
    struct Case {
        const char* what;
        std::string text;
        std::uintmax_t limit;
        std::string notice;
        double lastTime;
    };
    const Case cases[] = {
        {"seconds, the limit inside a row", "Time,A\n0,1\n1,2\n2,3\n", 16,
            "The file is larger than the 16 bytes the Plotter reads: the plot ends at the row of Time 1.", 1},
        {"seconds, the limit at a line end", "Time,A\n0,1\n1,2\n2,3\n", 15,
            "The file is larger than the 15 bytes the Plotter reads: the plot ends at the row of Time 1.", 1},
        {"date and time", "When;A\n2024-03-01 12:00:05;1\n2024-03-01 12:00:06;2\n", 40,
            "The file is larger than the 40 bytes the Plotter reads: the plot ends at the row of When "
            "2024-03-01 12:00:05.",
            1709294405},
        {"the converter's file", converted, converted.size() - 3,
            "The file is larger than the " + std::to_string(converted.size() - 3)
                + " bytes the Plotter reads: the plot ends at the row of Local Date 03/15/24, Local Time "
                  "10:20:31, Elapsed 1.",
            1},
        {"a large file over a limit in MiB", large, 1u << 20, "", 0},
        {"read to its end", "Time,A\n0,1\n1,2\n2,3\n", 19, "", 2},
        {"within the limit", "Time,A\n0,1\n1,2\n2,3\n", kMaxPlotterFileBytes, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path path = test::OutputFolder() / "plotter-file-over-limit.csv";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        const PlotterData data = ReadPlotterDataFile(path.string(), c.limit);
        EXPECT_EQ(data.error, "");
        if (data.times.empty()) {
            ADD_FAILURE() << c.what << ": no rows";
            continue;
        }
        if (c.text == large) {
            // The last whole row within the first MiB.
            const std::string within = large.substr(0, 1u << 20);
            const std::string lastRow = within.substr(0, within.find_last_of('\n'));
            const std::size_t start = lastRow.find_last_of('\n') + 1;
            const std::string lastTime = lastRow.substr(start, lastRow.find_last_of(',') - start);
            EXPECT_EQ(data.endNotice,
                "The file is larger than the 1 MiB the Plotter reads: the plot ends at the row of Time " + lastTime
                    + ".");
            EXPECT_EQ(data.times.back(), std::stod(lastTime));
            EXPECT_LE(data.times.size(), kMaxPlotterRows);
        } else {
            EXPECT_EQ(data.endNotice, c.notice);
            EXPECT_EQ(data.times.back(), c.lastTime);
        }
    }
}

}  // namespace
}  // namespace plotter_file_test
}  // namespace corvane::omc
