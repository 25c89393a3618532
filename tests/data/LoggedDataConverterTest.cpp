#include "data/LoggedDataConverter.h"
#include "LogStreamWriter.h"
#include "tests/platform/ForeignCsvReader.h"
#include "tests/platform/TestOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace corvane {
namespace logged_data_converter_test {
namespace {

using test::LogStreamWriter;

// Pins the PC's time zone for a test and restores the old one after.
class ConverterTest : public ::testing::Test {
protected:
    // Saves TZ for TearDown and pins UTC, so local times match the expected text.
    void SetUp() override
    {
        if (const char* old = std::getenv("TZ"))
            oldZone_ = old;
        SetZone("UTC");
    }
    void TearDown() override
    {
        if (oldZone_)
            ::setenv("TZ", oldZone_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    // Tzset must follow setenv for the new zone to take effect.
    static void SetZone(const char* zone)
    {
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // Runs one conversion with a fresh converter. Result, when given, receives the full outcome.
    static std::string Convert(const std::string& stream, ConvertOptions options, ConvertResult* result = nullptr)
    {
        std::istringstream in(stream);
        StringOutputSink out;
        LoggedDataConverter converter(std::move(options));
        const ConvertResult converted = converter.Convert(in, out);
        if (result != nullptr)
            *result = converted;
        return out.Text();
    }
    // Splits on CR LF only, so a lone LF stays inside a line. The check below flags any text after
    // the last CR LF.
    static std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(text.substr(start, end - start));
        EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
        return lines;
    }

private:
    std::optional<std::string> oldZone_;
};

constexpr std::uint32_t kT0 = 1710498030;  // 2024-03-15 10:20:30 UTC

// Two stamps at kT0 merge into one row holding Flow, Run, Count and Level. The stamp at kT0 + 1
// with one tick starts a second row that has only Flow.
LogStreamWriter SampleSession()
{
    LogStreamWriter writer;
    writer.UnitHeader("U1", "Pump house", 1234)
        .Point(1, "Flow", "l/s", 3)
        .Point(2, "Run", "", 0)
        .Point(3, "Count", "n")
        .Point(4, "Level", "m", 2)
        .Stamp(kT0)
        .Float(1, 1.25f)
        .Bool(2, true)
        .Int(4, 7)
        .Stamp(kT0)
        .Int(3, 5)
        .Stamp(kT0 + 1, 1)
        .Float(1, 2.5f)
        .End();
    return writer;
}

TEST_F(ConverterTest, CommaSeparatedGoldenWithRepeatedAndSubSecondStamps)
{
    ConvertResult result;
    const std::string text = Convert(SampleSession().Text(), {}, &result);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.rows, 2u);
    EXPECT_EQ(text,
              "UNIT ID:,U1,\r\n"
              "UNIT NAME:,Pump house,\r\n"
              "SERIAL NUMBER:,1234,\r\n"
              "\r\n"
              "CALIBRATION DATE:,2024-01-01,\r\n"
              "CALIBRATION DUE:,2025-01-01,\r\n"
              "CALIBRATION NOTE:,bench,\r\n"
              "\r\n"
              "PROGRAM NAME:,NET1,\r\n"
              "\r\n"
              "LOGGING SESSION START TIME:,03/15/24,10:20:30,\r\n"
              "\r\n\r\n\r\n\r\n"
              "Local Date,Local Time,Elapsed,Flow,Run,Count,Level,\r\n"
              "mm/dd/yyyy,hh:mm:ss,Seconds,l/s,,n,m,\r\n"
              " 03/15/2024, 10:20:30,0,1.250,TRUE,5,7,\r\n"
              " 03/15/2024, 10:20:31:005,1,2.500,,,,\r\n");
}

TEST_F(ConverterTest, TimeColumnChoicesShowUtcLocalOrBoth)
{
    // In a POSIX TZ string a negative offset lies east, so local time is UTC plus three hours.
    SetZone("ABC-3");  // three hours east of Greenwich
    struct Case {
        TimeColumns columns;
        const char* heads;
        const char* units;
        const char* row;
    };
    const Case cases[] = {
        {TimeColumns::Local, "Local Date,Local Time,Elapsed,", "mm/dd/yyyy,hh:mm:ss,Seconds,", " 03/15/2024, 13:20:30,0,"},
        {TimeColumns::Utc, "UTC Date,UTC Time,Elapsed,", "mm/dd/yyyy,hh:mm:ss,Seconds,", " 03/15/2024, 10:20:30,0,"},
        {TimeColumns::Both, "UTC Date,UTC Time,Local Date,Local Time,Elapsed,",
         "mm/dd/yyyy,hh:mm:ss,mm/dd/yyyy,hh:mm:ss,Seconds,", " 03/15/2024, 10:20:30, 03/15/2024, 13:20:30,0,"},
    };
    const std::string stream = LogStreamWriter().UnitHeader("U", "N", 1).Stamp(kT0).Int(1, 1).Text();
    for (const Case& c : cases) {
        ConvertOptions options;
        options.timeColumns = c.columns;
        const auto lines = Lines(Convert(stream, options));
        // One row gives 18 lines: heads at 15, units at 16, the row at 17.
        ASSERT_EQ(lines.size(), 18u);
        // The session start line shows local time whatever the time columns are.
        EXPECT_EQ(lines[10], "LOGGING SESSION START TIME:,03/15/24,13:20:30,");
        EXPECT_EQ(lines[15], c.heads);
        EXPECT_EQ(lines[16], c.units);
        EXPECT_EQ(lines[17], c.row);
    }
}

TEST_F(ConverterTest, StreamsWithoutTimeStampsGiveAnEmptyFile)
{
    // No time stamp means no row, and then not even the header lines are written.
    EXPECT_EQ(Convert("", {}), "");
    EXPECT_EQ(Convert(LogStreamWriter().UnitHeader("U", "N", 1).Point(1, "A", "u").Text(), {}), "");
    // Values before any time stamp have no time to go with.
    EXPECT_EQ(Convert(LogStreamWriter().Point(1, "A", "u").Int(1, 3).End().Text(), {}), "");
}

TEST_F(ConverterTest, SpaceJustifiedFieldsFillTheirWidth)
{
    ConvertOptions options;
    options.delimiter = ' ';
    options.columnWidth = 25;
    // Every padded field fills 25 characters.
    const auto lines
        = Lines(Convert(LogStreamWriter().Point(1, "A", "u").Point(2, "B", "v").Stamp(kT0).Int(2, 4).Text(), options));
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[15].substr(0, 25), std::string(15, ' ') + "Local Date");
    // Date 14 + 11, time 15 + 10. The elapsed field is only " 0". The empty A cell is 25 spaces,
    // and B is 23 + 2.
    const std::string row = lines[17];
    // date, time, " 0" elapsed, an empty cell, the value, the line's closing blank
    EXPECT_EQ(row, std::string(14, ' ') + " 03/15/2024" + std::string(15, ' ') + "  10:20:30" + " 0"
                       + std::string(25, ' ') + std::string(23, ' ') + " 4" + " ");
}

TEST_F(ConverterTest, DecimalPlacesKeepTheLowFourBitsAndFloatsPadToThree)
{
    // Decimals 0x12 keeps its low four bits, 2, giving 2.50. Decimals 0 gives 5.0 as "  5", three
    // characters wide. 0x0F gives fifteen decimals.
    const auto lines = Lines(Convert(LogStreamWriter()
                                         .Point(1, "A", "u", 0x12)
                                         .Point(2, "B", "u", 0)
                                         .Point(3, "C", "u", 0x0F)
                                         .Stamp(kT0)
                                         .Float(1, 2.5f)
                                         .Float(2, 5.0f)
                                         .Float(3, -3.0e38f)
                                         .Text(),
                                     {}));
    ASSERT_EQ(lines.size(), 18u);
    // The row is cut before C's value, which starts at the last ",-".
    EXPECT_EQ(lines[17].substr(0, lines[17].rfind(",-")), " 03/15/2024, 10:20:30,0,2.50,  5");
    EXPECT_NE(lines[17].find(",-300000000549775575777803994281145270272.000000000000000,"), std::string::npos);
}

TEST_F(ConverterTest, FilterKeepsChosenPointsAndTimesButStillWritesRows)
{
    ConvertOptions options;
    // Keeps only point 2 and stamps from kT0 + 1 through kT0 + 1.
    options.filter = ConvertFilter{{2}, kT0 + 1, kT0 + 1};
    const auto lines = Lines(Convert(LogStreamWriter()
                                         .Point(1, "A", "u")
                                         .Point(2, "B", "v")
                                         .Stamp(kT0)
                                         .Int(2, 1)
                                         .Stamp(kT0 + 1)
                                         .Int(1, 9)
                                         .Stamp(kT0 + 1)
                                         .Int(2, 2)
                                         .Stamp(kT0 + 2)
                                         .Int(2, 3)
                                         .Text(),
                                     options));
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[15], "Local Date,Local Time,Elapsed,B,");
    // The two kT0 + 1 stamps merge into one row. A's 9 is dropped, and B's 2 remains. Elapsed is 1
    // because it counts from the stream's first stamp even though that stamp is filtered out.
    EXPECT_EQ(lines[17], " 03/15/2024, 10:20:31,1,2,");

    // No stamp falls in 5..6, so only the 17 lines of header, heads and units remain.
    options.filter = ConvertFilter{{}, 5, 6};
    EXPECT_EQ(Lines(Convert(LogStreamWriter().Point(1, "A", "u").Stamp(kT0).Int(1, 1).Text(), options)).size(), 17u);
}

// A row in which every column holds a value is whole and kept wherever the
// stream ends after it; a row without a value of each column is kept only
// when the record the stream ends inside shows that the row had ended.
TEST_F(ConverterTest, AStreamEndingInsideARecordLeavesOutTheRowThatRecordMayBelongToUnlessItIsWhole)
{
    // Two 38-byte points, a stamp and A's value: 92 bytes. Whole adds B's value, so every column
    // holds one.
    const std::string head = LogStreamWriter().Point(1, "A", "u").Point(2, "B", "v").Stamp(kT0).Int(1, 8).Text();
    const std::string whole = head + LogStreamWriter().Int(2, 7).Text();
    struct Case {
        const char* name;
        std::string next;  // the record after the row's values, as far as the stream holds it
        bool partRowKept;  // the row without B's value is kept
    };
    const auto cut = [](const LogStreamWriter& writer, std::size_t keep) { return writer.Text().substr(0, keep); };
    // A cut record shows the row ended only when its bytes already rule out the row. A stamp cut
    // at 5 bytes reaches a seconds byte that differs from kT0. At 4 bytes the kind, flag and ticks
    // still match the row's stamp. A cut end record is known by its kind byte. A cut value or
    // point could still belong to the row.
    const Case cases[] = {
        {"ends between records", "", true},
        {"a value cut short", cut(LogStreamWriter().Int(2, 9), 5), false},
        {"a value of its type byte alone", cut(LogStreamWriter().Int(2, 9), 1), false},
        {"a later time stamp cut short", cut(LogStreamWriter().Stamp(kT0 + 5), 5), true},
        {"a time stamp cut before its bytes differ from the row's", cut(LogStreamWriter().Stamp(kT0 + 5), 4), false},
        {"a time stamp of its type byte alone", cut(LogStreamWriter().Stamp(kT0 + 5), 1), false},
        {"the row's time stamp again, cut short", cut(LogStreamWriter().Stamp(kT0), 7), false},
        {"the end record cut short", cut(LogStreamWriter().End(), 5), true},
        {"a point definition cut short", cut(LogStreamWriter().Point(3, "C", "w"), 20), false},
    };
    for (const Case& c : cases) {
        for (const bool rowIsWhole : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (rowIsWhole ? ", the row whole" : ", the row without B"));
            ConvertResult result;
            const auto lines = Lines(Convert((rowIsWhole ? whole : head) + c.next, {}, &result));
            const bool kept = rowIsWhole || c.partRowKept;
            EXPECT_TRUE(result.ok);
            // A truncation is reported exactly when bytes follow the row's values.
            EXPECT_EQ(static_cast<bool>(result.truncation), !c.next.empty());
            EXPECT_EQ(result.rows, kept ? 1u : 0u);
            EXPECT_EQ(result.lastRowLeftOut, !kept);
            // Heads and units are written even when the only row is left out.
            EXPECT_EQ(lines.size(), kept ? 18u : 17u) << "the heads and units stay";
            // Skips the line checks below when the count is already wrong, so they do not index
            // past the end.
            if (lines.size() != (kept ? 18u : 17u))
                continue;
            EXPECT_EQ(lines[16], "mm/dd/yyyy,hh:mm:ss,Seconds,u,v,");
            if (kept) {
                EXPECT_EQ(lines[17], rowIsWhole ? " 03/15/2024, 10:20:30,0,8,7," : " 03/15/2024, 10:20:30,0,8,,");
            }
        }
    }

    // A filtered conversion counts its own columns: a row is whole with a
    // value of each point it keeps.
    ConvertOptions onlyA;
    // With only A kept, A's 8 makes the row whole, so even the ambiguous 4-byte stamp cut keeps
    // it.
    onlyA.filter = ConvertFilter{{1}, kT0, kT0 + 10};
    ConvertResult filtered;
    const auto lines = Lines(Convert(head + cases[4].next, onlyA, &filtered));
    EXPECT_EQ(filtered.rows, 1u);
    EXPECT_FALSE(filtered.lastRowLeftOut);
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[17], " 03/15/2024, 10:20:30,0,8,");

    // Where the stream ends is told.
    ConvertResult result;
    (void)Convert(head + cases[3].next, {}, &result);
    EXPECT_EQ(result.truncation.field, "seconds");
    // 76 bytes of points plus 16 of stamp and value put the cut stamp at 92. Its seconds field
    // begins 4 bytes in, at 96.
    EXPECT_EQ(result.truncation.offset, 2 * 38u + 16u + 4u);
}

// Where the structure check stops at damage, no time stamp follows the
// row in progress: it is kept when every column holds a value and left out
// otherwise, as at a cut, and the rows before it stay.
TEST_F(ConverterTest, DamageEndsTheRowInProgressAsACutDoes)
{
    // The first row, at kT0, is whole before any damage.
    const LogStreamWriter head
        = LogStreamWriter().UnitHeader("U", "N", 1).Point(1, "A", "u").Point(2, "B", "v").Stamp(kT0).Int(1, 1).Int(2, 2);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> damage;
    };
    // An unknown kind byte, a stamp with too many ticks, and a value kind with high bits set. Each
    // stops the structure check.
    const Case cases[] = {
        {"a record of no known kind", {0x4B, 1, 2, 3, 4, 5, 6, 7}},
        {"a time stamp whose ticks pass a second", LogStreamWriter().Stamp(kT0 + 2, 250).Bytes()},
        {"a value kind with high bits", {0x11, 7, 1, 0, 9, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        for (const bool rowIsWhole : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (rowIsWhole ? ", the row whole" : ", the row without B"));
            LogStreamWriter stream = head;
            stream.Stamp(kT0 + 1).Int(1, 3);
            if (rowIsWhole)
                stream.Int(2, 4);
            // Nothing after the damage is converted, so the kT0 + 3 row never appears.
            stream.Raw(c.damage).Stamp(kT0 + 3).Int(1, 5).Int(2, 6);
            ConvertOptions options;
            options.checkStructure = true;
            ConvertResult result;
            const auto lines = Lines(Convert(stream.Text(), options, &result));
            EXPECT_TRUE(result.ok);
            EXPECT_TRUE(result.damage);
            EXPECT_FALSE(result.truncation) << "damage, not a cut";
            // The kT0 row always stays. The kT0 + 1 row stays only when it holds both A and B.
            EXPECT_EQ(result.rows, rowIsWhole ? 2u : 1u);
            EXPECT_EQ(result.lastRowLeftOut, !rowIsWhole);
            const std::size_t expected = rowIsWhole ? 19u : 18u;
            EXPECT_EQ(lines.size(), expected);
            if (lines.size() != expected)
                continue;
            EXPECT_EQ(lines[17], " 03/15/2024, 10:20:30,0,1,2,");
            if (rowIsWhole) {
                EXPECT_EQ(lines[18], " 03/15/2024, 10:20:31,1,3,4,");
            }
        }
    }
}

TEST_F(ConverterTest, ProgressStaysInRangeAndNeedsAKnownSize)
{
    // 38 bytes of point plus 3000 stamp and value pairs of 16 bytes each.
    LogStreamWriter writer;
    writer.Point(1, "A", "u");
    for (std::uint32_t i = 0; i < 3000; ++i)
        writer.Stamp(kT0 + i).Int(1, static_cast<std::int32_t>(i));
    std::vector<int> seen;
    ConvertOptions options;
    options.progress = [&](int percent) { seen.push_back(percent); };
    Convert(writer.Text(), options);
    // Without totalBytes no percentage can be worked out, so progress is never called.
    EXPECT_TRUE(seen.empty());

    options.totalBytes = 100;  // smaller than the stream: clamped, never past 100
    Convert(writer.Text(), options);
    ASSERT_GE(seen.size(), 3u);
    for (int percent : seen)
        EXPECT_TRUE(percent >= 0 && percent <= 100) << percent;
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), 100);
}

// The logger's texts are Windows-1252; the written text is UTF-8, which
// another program reads with its csv reader, and the space-justified
// columns are as many characters wide as with ASCII texts.
TEST_F(ConverterTest, WritesTheLoggersTextsInUtf8ThatOtherProgramsRead)
{
    // Each text mixes ASCII with single Windows-1252 bytes above 0x7F.
    const std::string stream = LogStreamWriter()
                                   .UnitHeader("U\xDC",
                                       "S\xFC"
                                       "d\xB0\x80",
                                       1234)
                                   .Point(1, "Temp\xB0",
                                       "\xB0"
                                       "C",
                                       1)
                                   .Point(2, "Pump Running", "", 0)
                                   .Stamp(kT0)
                                   .Float(1, 21.5f)
                                   .Bool(2, true)
                                   .Text();
    // Each non-ASCII byte becomes a UTF-8 sequence of two or three bytes.
    const std::string name = "S\xC3\xBC"
                             "d\xC2\xB0\xE2\x82\xAC";
    struct Case {
        const char* file;
        char delimiter;
        int width;
    };
    for (const Case& c : {Case{"converted-cp1252.csv", ',', 1}, Case{"converted-cp1252.tsv", '\t', 1},
             Case{"converted-cp1252.txt", ' ', 25}}) {
        ConvertOptions options;
        options.delimiter = c.delimiter;
        options.columnWidth = c.width;
        const std::string text = Convert(stream, options);
        // The output must not start with a UTF-8 byte order mark.
        ASSERT_FALSE(text.starts_with("\xEF\xBB\xBF")) << c.file << ": no byte order mark";
        const std::filesystem::path file = test::OutputFile(c.file);
        std::ofstream(file, std::ios::binary) << text;
        const bool justified = c.delimiter == ' ';
        // A zero delimiter makes the reader keep each space-justified line as one field.
        const test::ForeignCsv read = test::ReadAsForeignCsv(file, justified ? '\0' : c.delimiter);
        ASSERT_TRUE(read.read) << c.file << " by " << read.reader << ": " << read.error;
        ASSERT_EQ(read.rows.size(), 18u) << c.file;
        if (justified) {
            // Justified lines count characters, not bytes. " Temp°" is 6 characters after 19
            // spaces, and " °C" is 3 after 22. The empty units cell is 25 spaces, followed by the
            // closing blank.
            EXPECT_EQ(read.rows[1], std::vector<std::string>{"UNIT NAME: " + name + " "}) << c.file;
            // " Temp°" right-justified in 25 characters, " °C" likewise.
            EXPECT_TRUE(read.rows[15][0].ends_with(
                " Elapsed" + std::string(19, ' ') + " Temp\xC2\xB0" + std::string(12, ' ') + " Pump Running "))
                << read.rows[15][0];
            EXPECT_TRUE(read.rows[16][0].ends_with(" Seconds" + std::string(22, ' ')
                + " \xC2\xB0"
                  "C"
                + std::string(24, ' ') + "  "))
                << read.rows[16][0];
            continue;
        }
        // The trailing delimiter after the last field reads back as one more empty field.
        EXPECT_EQ(read.rows[0], (std::vector<std::string>{"UNIT ID:", "U\xC3\x9C", ""})) << c.file;
        EXPECT_EQ(read.rows[1], (std::vector<std::string>{"UNIT NAME:", name, ""})) << c.file;
        EXPECT_EQ(read.rows[15],
            (std::vector<std::string>{"Local Date", "Local Time", "Elapsed", "Temp\xC2\xB0", "Pump Running", ""}))
            << c.file;
        EXPECT_EQ(read.rows[16],
            (std::vector<std::string>{"mm/dd/yyyy", "hh:mm:ss", "Seconds",
                "\xC2\xB0"
                "C",
                "", ""}))
            << c.file;
        // The float keeps its one decimal, and the boolean reads as TRUE.
        EXPECT_EQ(read.rows[17], (std::vector<std::string>{" 03/15/2024", " 10:20:30", "0", "21.5", "TRUE", ""}))
            << c.file;
    }
}

}  // namespace
}  // namespace logged_data_converter_test
}  // namespace corvane
