/*
 * Tests the logged data renderer through its C-style calls: LoggedDataOpen on a folder holding a
 * HEADER file and numbered data files, repeated LoggedDataRead into a caller buffer until it
 * returns zero or a negative code, then LoggedDataHeaderLines and LoggedDataClose. Each test
 * builds the card's files with LogStreamWriter or CardSessionFolder::Scans in the folder held by
 * the fixture, renders it, and compares the text or bytes. In the text modes the first seven CR LF
 * lines are three unit lines, two empty lines, the headings and the units row, so data rows start
 * at line index 7. The fixture pins the TZ variable for every test and restores it afterwards.
 */
#include "data/LoggedDataRenderer.h"
#include "CardSessionFolder.h"
#include "LogStreamWriter.h"
#include "tests/platform/ForeignCsvReader.h"
#include "tests/platform/TestOutput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace corvane {
namespace logged_data_renderer_test {
namespace {

using test::CardSessionFolder;
using test::LogStreamWriter;

constexpr std::uint32_t kT0 = 1710498030;    // 2024-03-15 10:20:30 UTC
constexpr std::uint16_t kZoneMinutes = 300;  // the logger's zone: UTC-5

// Everything one rendering returns: open and close hold the codes of LoggedDataOpen and
// LoggedDataClose, output joins the bytes of all positive reads, and header holds the header lines
// if the renderer offered them after the reads, staying empty when it did not.
struct Rendered {
    int open = 0;
    std::string output;
    int last = 0;  // the read that ended the output
    int close = 0;
    std::optional<std::string> header;
};

// Runs one open, read-until-done, close cycle with a buffer of bufferSize bytes; callers vary the
// size to show the output does not depend on how it is split.
Rendered Render(
    const std::filesystem::path& folder, const LoggedDataRenderOptions& options, std::size_t bufferSize = 4096)
{
    Rendered rendered;
    LoggedDataContext context;
    rendered.open = LoggedDataOpen(context, folder, options);
    std::vector<char> buffer(bufferSize);
    // The cap on reads only bounds a renderer that never stops; each pass appends exactly the
    // count the read returned, and a zero or negative return ends the loop without appending.
    for (int reads = 0; reads < 10'000'000; ++reads) {
        rendered.last = LoggedDataRead(context, buffer);
        if (rendered.last <= 0)
            break;
        rendered.output.append(buffer.data(), static_cast<std::size_t>(rendered.last));
    }
    // Asked only after the last read, so header holds what the renderer reports at the end, which
    // callers compare with the start of output.
    if (const std::optional<std::string_view> header = LoggedDataHeaderLines(context))
        rendered.header = std::string(*header);
    rendered.close = LoggedDataClose(context);
    return rendered;
}

// Builds options from a mode character and the time columns; ',' and '\t' separate cells, ' ' or
// kModePadded pads them to 35 characters, 'H' writes HTML rows and kModeBinary copies bytes.
LoggedDataRenderOptions Options(char mode, TimeColumns columns = TimeColumns::Utc)
{
    LoggedDataRenderOptions options;
    options.mode = mode;
    options.timeColumns = columns;
    return options;
}

// Splits at each CR LF; a tail not ended by CR LF fails the expectation below and is left out of
// the result, so a count of lines also checks the line endings.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
    return lines;
}

// The value cell of a data row of the scan sessions (the last cell).
int RowValue(const std::string& row)
{
    // Rows end with a separator, so end indexes that final comma and the cell lies between it and
    // the comma before; for " 03/15/2024, 10:20:31,,,6," this reads "6". An empty cell gives atoi
    // of an empty string, which is 0.
    const std::size_t end = row.size() - 1;
    const std::size_t begin = row.rfind(',', end - 1) + 1;
    return std::atoi(row.substr(begin, end - begin).c_str());
}

// Formats seconds as the renderer's UTC date and time cells in ',' mode; each cell starts with a
// space, so the result is 21 characters, e.g. kT0 gives " 03/15/2024, 10:20:30".
std::string Utc(std::uint32_t seconds)
{
    const std::time_t time = seconds;
    std::tm parts{};
    ::gmtime_r(&time, &parts);
    char text[96];
    std::snprintf(text, sizeof text, " %02d/%02d/%04d, %02d:%02d:%02d", parts.tm_mon + 1, parts.tm_mday,
        parts.tm_year + 1900, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

// The unit's header record followed by three point records; the fourth Point argument matches the
// decimals shown, e.g. Flow with 3 renders 1.25 as 1.250 and Run with 0 renders true as 1, while
// Count takes the writer's default.
std::vector<std::uint8_t> SampleHeader()
{
    return LogStreamWriter()
        .UnitHeader("U1", "Pump house", 1234, "NET1", kZoneMinutes)
        .Point(1, "Flow", "l/s", 3)
        .Point(2, "Run", "", 0)
        .Point(3, "Count", "n")
        .Bytes();
}

// The two kT0 stamps are one time, so Flow, Run and Count share the first row; the kT0 + 2 stamp
// carries no value and yields no row, which is why the expected output skips 10:20:32 and has
// three data rows.
LogStreamWriter SampleData()
{
    LogStreamWriter data;
    data.Stamp(kT0).Float(1, 1.25f).Bool(2, true).Stamp(kT0).Int(3, 5);
    data.Stamp(kT0 + 1).Int(3, 6).Stamp(kT0 + 2).Stamp(kT0 + 3).Float(1, -0.5f);
    return data;
}

// Pins the PC's time zone far from the logger's, so that a local time
// column taken from the PC would show.
class LoggedDataRendererTest : public ::testing::Test {
protected:
    // Under the POSIX TZ rule XYZ-9 the PC is nine hours east of UTC, so a local column taken from
    // the PC would show 19:20:30 for kT0 where the logger's zone gives 05:20:30; tzset makes the C
    // library reread TZ.
    void SetUp() override
    {
        // The old value is copied into a string before setenv can replace it; an unset TZ is
        // remembered as an empty optional and is unset again in TearDown.
        if (const char* old = std::getenv("TZ"))
            oldZone_ = old;
        ::setenv("TZ", "XYZ-9", 1);
        ::tzset();
    }
    // Restores TZ as it was and calls tzset again so later code in the process uses the restored
    // zone, not the pinned one.
    void TearDown() override
    {
        if (oldZone_)
            ::setenv("TZ", oldZone_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    // Writes the sample as the card's HEADER and one data file named in the eight-digit .vrd form.
    void WriteSample() const
    {
        card_.Write("HEADER", SampleHeader());
        card_.Write("00000000.vrd", SampleData().Bytes());
    }

    // Protected so test bodies can write files into the card folder and pass its Path to the
    // renderer.
    CardSessionFolder card_;

private:
    std::optional<std::string> oldZone_;
};

TEST_F(LoggedDataRendererTest, SeparatorModeWritesHeaderHeadingsAndOneRowPerTime)
{
    WriteSample();
    const Rendered utc = Render(card_.Path(), Options(','));
    EXPECT_EQ(utc.open, 0);
    EXPECT_EQ(utc.last, 0);
    EXPECT_EQ(utc.close, 0);
    // Three unit lines, two empty lines, headings, units row, then one row per distinct time;
    // every row, the empty units cells included, ends with the separator.
    EXPECT_EQ(utc.output,
        "UNIT ID:,U1,\r\n"
        "UNIT NAME:,Pump house,\r\n"
        "SERIAL NUMBER:,1234,\r\n"
        "\r\n"
        "\r\n"
        "UTC Date,UTC Time,Flow,Run,Count,\r\n"
        ",,l/s,,n,\r\n"
        " 03/15/2024, 10:20:30,1.250,1,5,\r\n"
        " 03/15/2024, 10:20:31,,,6,\r\n"
        " 03/15/2024, 10:20:33,-0.500,,,\r\n");

    // With Both the UTC pair comes before the local pair, and the units row gets an empty cell for
    // each of the four time columns.
    const std::vector<std::string> both = Lines(Render(card_.Path(), Options('\t', TimeColumns::Both)).output);
    ASSERT_EQ(both.size(), 10u);
    EXPECT_EQ(both[5], "UTC Date\tUTC Time\tLocal Date\tLocal Time\tFlow\tRun\tCount\t");
    EXPECT_EQ(both[6], "\t\t\t\tl/s\t\tn\t");
    // 05:20:30 is 10:20:30 less the 300 minutes of kZoneMinutes.
    EXPECT_EQ(both[7], " 03/15/2024\t 10:20:30\t 03/15/2024\t 05:20:30\t1.250\t1\t5\t")
        << "local time is the logger's zone, not the PC's";
}

TEST_F(LoggedDataRendererTest, PaddedModePadsEveryCellTo35Characters)
{
    WriteSample();
    // Pads a cell with spaces to 35; there is no separator, so a line is its cells back to back.
    const auto pad = [](std::string text) { return text + std::string(35 - text.size(), ' '); };
    const std::vector<std::string> lines = Lines(Render(card_.Path(), Options(' ', TimeColumns::Local)).output);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], pad("UNIT ID:") + pad("U1"));
    // The empty unit lines stay empty rather than padded, unlike the empty cells of the units row.
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[5], pad("Local Date") + pad("Local Time") + pad("Flow") + pad("Run") + pad("Count"));
    EXPECT_EQ(lines[6], pad("") + pad("") + pad("l/s") + pad("") + pad("n"));
    // Local mode shows only the logger's local time, 05:20:30, and no UTC columns.
    EXPECT_EQ(lines[7], pad(" 03/15/2024") + pad(" 05:20:30") + pad("1.250") + pad("1") + pad("5"));
}

TEST_F(LoggedDataRendererTest, HtmlModeWritesTableRows)
{
    // The unit name and point name hold & and < so that escaping shows in the output.
    card_.Write("HEADER", LogStreamWriter().UnitHeader("U1", "A&B", 7).Point(1, "x<y", "m", 1).Bytes());
    card_.Write("00000000.vrd", LogStreamWriter().Stamp(kT0).Float(1, 2.5f).Stamp(kT0 + 1).Bytes());
    // Empty lines and empty cells become <br>; the kT0 + 1 stamp has no value and adds no row, and
    // with one decimal 2.5 stays 2.5.
    EXPECT_EQ(Render(card_.Path(), Options('H')).output,
        "<tr><td>UNIT ID:</td><td>U1</td></tr>\r\n"
        "<tr><td>UNIT NAME:</td><td>A&amp;B</td></tr>\r\n"
        "<tr><td>SERIAL NUMBER:</td><td>7</td></tr>\r\n"
        "<tr><td><br></td></tr>\r\n"
        "<tr><td><br></td></tr>\r\n"
        "<tr><td>UTC Date</td><td>UTC Time</td><td>x&lt;y</td></tr>\r\n"
        "<tr><td><br></td><td><br></td><td>m</td></tr>\r\n"
        "<tr><td> 03/15/2024</td><td> 10:20:30</td><td>2.5</td></tr>\r\n");
}

// The logger's texts are Windows-1252; text output is UTF-8, which another
// program reads with its csv reader, padded cells are 35 characters wide
// whatever the bytes, and the binary copy keeps the record's bytes.
TEST_F(LoggedDataRendererTest, TextModesWriteTheLoggersTextsInUtf8ThatOtherProgramsRead)
{
    // The unit name and the point texts hold bytes above 0x7F, which must leave the renderer as
    // UTF-8.
    const std::vector<std::uint8_t> header = LogStreamWriter()
                                                 .UnitHeader("U1",
                                                     "S\xFC"
                                                     "d\xB0\x80",
                                                     1234)
                                                 .Point(1, "Temp\xB0",
                                                     "\xB0"
                                                     "C",
                                                     1)
                                                 .Bytes();
    card_.Write("HEADER", header);
    card_.Write("00000000.vrd", LogStreamWriter().Stamp(kT0).Float(1, 21.5f).Bytes());
    // The UTF-8 unit name the readers must return; the padded check below counts it as 5
    // characters though it has more bytes.
    const std::string name = "S\xC3\xBC"
                             "d\xC2\xB0\xE2\x82\xAC";
    const std::string degrees = "\xC2\xB0";
    struct Case {
        const char* file;
        char mode;
    };
    // Each text mode is written to a file and read back by another program's reader; the padded
    // file is read with no separator, so each line comes back as one field.
    for (const Case& c : {Case{"rendered-cp1252.csv", ','}, Case{"rendered-cp1252.tsv", '\t'},
             Case{"rendered-cp1252.txt", logrender::kModePadded}}) {
        const Rendered rendered = Render(card_.Path(), Options(c.mode));
        ASSERT_EQ(rendered.last, 0) << c.file;
        ASSERT_TRUE(rendered.header) << c.file;
        // The header lines reported after the reads are exactly the start of the output.
        EXPECT_EQ(rendered.output.substr(0, rendered.header->size()), *rendered.header) << c.file;
        const std::filesystem::path file = test::OutputFile(c.file);
        std::ofstream(file, std::ios::binary) << rendered.output;
        const bool padded = c.mode == logrender::kModePadded;
        const test::ForeignCsv read = test::ReadAsForeignCsv(file, padded ? '\0' : c.mode);
        ASSERT_TRUE(read.read) << c.file << " by " << read.reader << ": " << read.error;
        // Eight rows: five unit lines, headings, units row and the one data row.
        ASSERT_EQ(read.rows.size(), 8u) << c.file;
        if (padded) {
            // The count of characters, not bytes, sets the padding, so a cell with multi-byte
            // UTF-8 text is longer than 35 bytes.
            const auto pad = [](const std::string& text, std::size_t characters) {
                return text + std::string(35 - characters, ' ');
            };
            EXPECT_EQ(read.rows[1][0], pad("UNIT NAME:", 10) + pad(name, 5)) << c.file;
            EXPECT_EQ(read.rows[5][0], pad("UTC Date", 8) + pad("UTC Time", 8) + pad("Temp" + degrees, 5)) << c.file;
            EXPECT_EQ(read.rows[6][0], pad("", 0) + pad("", 0) + pad(degrees + "C", 2)) << c.file;
            continue;
        }
        // The trailing separator makes the readers see an empty last field.
        EXPECT_EQ(read.rows[1], (std::vector<std::string>{"UNIT NAME:", name, ""})) << c.file;
        EXPECT_EQ(read.rows[5], (std::vector<std::string>{"UTC Date", "UTC Time", "Temp" + degrees, ""})) << c.file;
        EXPECT_EQ(read.rows[6], (std::vector<std::string>{"", "", degrees + "C", ""})) << c.file;
        EXPECT_EQ(read.rows[7], (std::vector<std::string>{" 03/15/2024", " 10:20:30", "21.5", ""})) << c.file;
    }
    // Binary mode starts with the HEADER bytes unchanged, with no conversion to UTF-8.
    const Rendered binary = Render(card_.Path(), Options(logrender::kModeBinary));
    EXPECT_EQ(binary.output.substr(0, header.size()), std::string(header.begin(), header.end()));
}

TEST_F(LoggedDataRendererTest, BinaryModeCopiesTheRecordsOfTheRangeAndClosesTheStream)
{
    WriteSample();
    // A stop of kT0 + 2 keeps the records up to that stamp and drops the kT0 + 3 stamp and its
    // Float.
    LoggedDataRenderOptions options = Options(logrender::kModeBinary);
    options.stopTime = kT0 + 2;
    const Rendered rendered = Render(card_.Path(), options);
    EXPECT_EQ(rendered.last, 0);
    // Binary mode reports its header lines as an empty string, not as none.
    EXPECT_EQ(rendered.header, std::string());
    // The expected stream: the HEADER bytes, the data records in range, a second stamp at the
    // stop, and a final eight-byte record.
    const LogStreamWriter expected = LogStreamWriter()
                                         .Raw(SampleHeader())
                                         .Stamp(kT0)
                                         .Float(1, 1.25f)
                                         .Bool(2, true)
                                         .Stamp(kT0)
                                         .Int(3, 5)
                                         .Stamp(kT0 + 1)
                                         .Int(3, 6)
                                         .Stamp(kT0 + 2)
                                         .Stamp(kT0 + 2)  // the closing stamp at the stop
                                         .Raw({255, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(rendered.output, expected.Text());
}

TEST_F(LoggedDataRendererTest, ChannelListKeepsOnlyTheChosenPoints)
{
    WriteSample();
    LoggedDataRenderOptions options = Options(',');
    // The list order does not matter: columns follow the HEADER's point order, so Flow comes
    // before Count, and the kT0 + 3 row with its Flow value is the third data row.
    options.channels = std::vector<std::uint16_t>{3, 1};
    std::vector<std::string> lines = Lines(Render(card_.Path(), options).output);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[5], "UTC Date,UTC Time,Flow,Count,");
    EXPECT_EQ(lines[7], " 03/15/2024, 10:20:30,1.250,5,");
    EXPECT_EQ(lines[8], " 03/15/2024, 10:20:31,,6,");

    // A list naming no defined point, or an empty list, leaves only the time headings and no data
    // row, with no message row either.
    for (const std::vector<std::uint16_t>& absent : {std::vector<std::uint16_t>{99}, std::vector<std::uint16_t>{}}) {
        options.channels = absent;
        lines = Lines(Render(card_.Path(), options).output);
        ASSERT_EQ(lines.size(), 7u) << "no data row";
        EXPECT_EQ(lines[5], "UTC Date,UTC Time,");
    }

    // In binary mode the list filters too: the HEADER keeps only point 3's record, and the data
    // keeps every stamp but only point 3's values.
    options = Options(logrender::kModeBinary);
    options.channels = std::vector<std::uint16_t>{3};
    // With no stopTime set, the closing stamp carries 0x7FFFFFFF where the previous binary test
    // had the stop time.
    const LogStreamWriter expected = LogStreamWriter()
                                         .UnitHeader("U1", "Pump house", 1234, "NET1", kZoneMinutes)
                                         .Point(3, "Count", "n")
                                         .Stamp(kT0)
                                         .Stamp(kT0)
                                         .Int(3, 5)
                                         .Stamp(kT0 + 1)
                                         .Int(3, 6)
                                         .Stamp(kT0 + 2)
                                         .Stamp(kT0 + 3)
                                         .Stamp(0x7FFFFFFF)
                                         .Raw({255, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Render(card_.Path(), options).output, expected.Text());
}

TEST_F(LoggedDataRendererTest, TimeRangeIsFoundAcrossBlocksAndFiles)
{
    // Three files of two blocks each: scan i is at kT0 + i with value i.
    constexpr std::size_t kPerFile = 2 * CardSessionFolder::kScansPerBlock;
    card_.Write("HEADER", LogStreamWriter().UnitHeader("U", "N", 1).Point(1, "V", "", 0).Bytes());
    // Files are written last to first so that creation order cannot stand in for name order.
    for (int file = 2; file >= 0; --file) {
        // first is the index of the file's first scan; with the 256 scans per block that the cases
        // assume, file 1 starts at 512.
        const auto first = static_cast<std::uint32_t>(file * static_cast<int>(kPerFile));
        card_.Write("0000000" + std::to_string(file) + ".vrd",
            CardSessionFolder::Scans(kT0 + first, kPerFile, static_cast<std::int32_t>(first)));
    }
    struct Case {
        std::uint32_t start, stop;  // offsets from kT0
        int first, last;            // values of the first and last row; -1: none
    };
    // A range ending past the data stops at the last scan, 1535, which is three files of 512 scans
    // less one.
    const Case cases[] = {
        {0, 0x7000, 0, 1535},      // everything
        {100, 200, 100, 200},      // inside the first block
        {256, 300, 256, 300},      // at a block's leading stamp
        {500, 530, 500, 530},      // from one file into the next
        {512, 512, 512, 512},      // the first stamp of a file
        {1300, 1600, 1300, 1535},  // into the last file, past the end
        {2000, 3000, -1, -1},      // after the data
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        LoggedDataRenderOptions options = Options(',');
        options.startTime = kT0 + c.start;
        options.stopTime = kT0 + c.stop;
        const Rendered rendered = Render(card_.Path(), options);
        EXPECT_EQ(rendered.last, 0);
        const std::vector<std::string> lines = Lines(rendered.output);
        ASSERT_GE(lines.size(), 8u);
        if (c.first < 0) {
            ASSERT_EQ(lines.size(), 8u);
            EXPECT_EQ(lines[7], "NO LOGGED DATA -OR- NO DATA WITHIN SPECIFIED TIME RANGE,");
            continue;
        }
        // Seven lines before the data, then one row per value from first to last inclusive, e.g.
        // 100 to 200 gives 101 rows.
        ASSERT_EQ(lines.size(), 7u + static_cast<std::size_t>(c.last - c.first + 1));
        EXPECT_EQ(RowValue(lines[7]), c.first);
        // The first row's date and time cells must match the scan's own time, so the value and the
        // stamp agree.
        EXPECT_EQ(lines[7].substr(0, 21), Utc(kT0 + static_cast<std::uint32_t>(c.first)));
        EXPECT_EQ(RowValue(lines.back()), c.last);
    }
}

TEST_F(LoggedDataRendererTest, ManyDataFilesAreTakenInNameOrder)
{
    card_.Write("HEADER", LogStreamWriter().UnitHeader("U", "N", 1).Point(1, "V", "", 0).Bytes());
    constexpr int kFiles = 150;
    // Written in descending order with lower and upper case extensions mixed; file i holds one
    // scan of value i at kT0 + i.
    for (int i = kFiles - 1; i >= 0; --i) {
        char name[16];
        std::snprintf(name, sizeof name, "%08d.%s", i, i % 2 == 0 ? "vrd" : "VRD");
        card_.Write(name, CardSessionFolder::Scans(kT0 + static_cast<std::uint32_t>(i), 1, i));
    }
    // Names that are not data file names, by extension, by seven digits or by a leading dot, hold
    // the value -1 and must be left out.
    card_.Write("notes.txt", CardSessionFolder::Scans(kT0, 1, -1));
    card_.Write("0000000.vrd", CardSessionFolder::Scans(kT0, 1, -1));
    card_.Write(".0000000.vrd", CardSessionFolder::Scans(kT0, 1, -1));
    const std::vector<std::string> lines = Lines(Render(card_.Path(), Options(',')).output);
    // Exactly one row per numbered file, in numeric name order 0 to 149, shows the other names
    // were skipped.
    ASSERT_EQ(lines.size(), 7u + kFiles);
    for (int i = 0; i < kFiles; ++i)
        EXPECT_EQ(RowValue(lines[7 + static_cast<std::size_t>(i)]), i);
}

TEST_F(LoggedDataRendererTest, NamesOnTheCardMatchInAnyCase)
{
    // A lower-case HEADER name and an upper-case name ending in a letter are both accepted; ten
    // lines is the full sample.
    card_.Write("header", SampleHeader());
    card_.Write("0000000A.VRD", SampleData().Bytes());
    EXPECT_EQ(Lines(Render(card_.Path(), Options(',')).output).size(), 10u);
}

TEST_F(LoggedDataRendererTest, SessionsWithoutDataInRangeSayNoData)
{
    card_.Write("HEADER", SampleHeader());
    const std::string noData = "NO LOGGED DATA -OR- NO DATA WITHIN SPECIFIED TIME RANGE,";
    // Only HEADER: the header lines, then the message row, still a normal end with zero from the
    // last read and from close.
    Rendered rendered = Render(card_.Path(), Options(','));
    std::vector<std::string> lines = Lines(rendered.output);
    ASSERT_EQ(lines.size(), 8u) << "no data files";
    EXPECT_EQ(lines[7], noData);
    EXPECT_EQ(rendered.last, 0);
    EXPECT_EQ(rendered.close, 0);

    card_.Write("00000000.vrd", {});
    EXPECT_EQ(Lines(Render(card_.Path(), Options(',')).output).back(), noData) << "an empty data file";

    card_.Write("00000001.vrd", SampleData().Bytes());
    LoggedDataRenderOptions options = Options(',');
    // Every stamp is after the stop, so nothing is in range.
    options.stopTime = kT0 - 1;
    EXPECT_EQ(Lines(Render(card_.Path(), options).output).back(), noData) << "the first stamp after the stop";

    // In binary mode the same empty range yields the HEADER bytes alone, with no closing stamp or
    // end record.
    options.mode = logrender::kModeBinary;
    const std::vector<std::uint8_t> header = SampleHeader();
    EXPECT_EQ(Render(card_.Path(), options).output, std::string(header.begin(), header.end()));

    card_.Write("HEADER", {});
    lines = Lines(Render(card_.Path(), Options(',')).output);
    ASSERT_EQ(lines.size(), 7u) << "an empty HEADER: five empty rows, the headings, and no row for "
                                   "values of undefined points";
    EXPECT_EQ(lines[5], "UTC Date,UTC Time,");
}

TEST_F(LoggedDataRendererTest, GarbledDataGivesAGarbledRowAndReadingGoesOnAtTheNextBlock)
{
    card_.Write("HEADER", LogStreamWriter().UnitHeader("U", "N", 1).Point(1, "V", "", 0).Bytes());
    // Two blocks of scans of value i at kT0 + i; offset 8 within scan 10 is, as the next comment
    // says, its value record.
    std::vector<std::uint8_t> data = CardSessionFolder::Scans(kT0, 2 * CardSessionFolder::kScansPerBlock);
    data[10 * CardSessionFolder::kScanSize + 8] = 0x77;  // the value record of scan 10
    card_.Write("00000000.vrd", data);
    // The next file ends inside a record.
    std::vector<std::uint8_t> cut = CardSessionFolder::Scans(kT0 + 512, 3, 512);
    cut.resize(cut.size() - 3);
    card_.Write("00000001.vrd", cut);

    const Rendered rendered = Render(card_.Path(), Options(','));
    EXPECT_EQ(rendered.last, 0) << "garbled data does not fail the rendering";
    // A data error is reported only by close; the reads still end with zero.
    EXPECT_EQ(rendered.close, logrender::kDataErrorMet);
    const std::vector<std::string> lines = Lines(rendered.output);
    // Header lines, rows 0 to 9, the cut row for scan 10 and its message, rows 256 to 511, rows
    // 512 and 513 plus the cut row for 514, and the final message.
    ASSERT_EQ(lines.size(), 7u + 10 + 2 + 256 + 3 + 1);
    EXPECT_EQ(RowValue(lines[16]), 9);
    EXPECT_EQ(lines[17], Utc(kT0 + 10) + ",,") << "the row cut short";
    EXPECT_EQ(lines[18], "GARBLED LOG DATA,");
    // The rest of block 0 after scan 10 is skipped; reading resumes at the next block, whose first
    // scan is 256.
    EXPECT_EQ(RowValue(lines[19]), 256) << "on at the next block";
    EXPECT_EQ(RowValue(lines[19 + 255 + 2]), 513);
    EXPECT_EQ(lines[19 + 255 + 3], Utc(kT0 + 514) + ",,");
    EXPECT_EQ(lines.back(), "GARBLED LOG DATA,");
}

TEST_F(LoggedDataRendererTest, BlockWithoutLeadingStampIsPassedWhileSeeking)
{
    card_.Write("HEADER", LogStreamWriter().UnitHeader("U", "N", 1).Point(1, "V", "", 0).Bytes());
    std::vector<std::uint8_t> data = CardSessionFolder::Scans(kT0, 4 * CardSessionFolder::kScansPerBlock);
    // Overwrites the first byte of block 1, so that block does not open with a time stamp.
    data[CardSessionFolder::kBlockSize] = 0x77;  // block 1 begins with no time stamp
    card_.Write("00000000.vrd", data);
    struct Case {
        std::uint32_t start;
        int first;
        bool garbled;
    };
    // From 600 the search passes the broken block and meets no error; from 300 the range starts in
    // it, so a message row precedes the rows from 512; from 0 reading runs into block 1 after
    // block 0 and reports it, while row 0 still comes first.
    for (const Case c : {Case{600, 600, false}, Case{300, 512, true}, Case{0, 0, true}}) {
        SCOPED_TRACE(c.start);
        LoggedDataRenderOptions options = Options(',');
        options.startTime = kT0 + c.start;
        const Rendered rendered = Render(card_.Path(), options);
        const std::vector<std::string> lines = Lines(rendered.output);
        ASSERT_GE(lines.size(), 9u);
        EXPECT_EQ(rendered.close, c.garbled ? logrender::kDataErrorMet : 0);
        const std::size_t firstRow = c.garbled && c.start != 0 ? 8 : 7;
        if (c.garbled && c.start != 0) {
            EXPECT_EQ(lines[7], "GARBLED LOG DATA,") << "before the first row of the range";
        }
        EXPECT_EQ(RowValue(lines[firstRow]), c.first);
        // Every case reads on to the end of the four blocks, value 1023.
        EXPECT_EQ(RowValue(lines.back()), 1023);
    }
}

TEST_F(LoggedDataRendererTest, OddFileSizesEndTheSearch)
{
    card_.Write("HEADER", LogStreamWriter().UnitHeader("U", "N", 1).Point(1, "V", "", 0).Bytes());
    // Each truncated size combined with each start, one of them past all data, must still end with
    // a zero read and some CR LF lines.
    for (const std::size_t size : {0u, 1u, 7u, 4096u, 4097u, 8191u}) {
        SCOPED_TRACE(size);
        std::vector<std::uint8_t> data = CardSessionFolder::Scans(kT0, 2 * CardSessionFolder::kScansPerBlock);
        data.resize(size);
        card_.Write("00000000.vrd", data);
        for (const std::uint32_t start : {0u, 100u, 300u, 5000u}) {
            LoggedDataRenderOptions options = Options(',');
            options.startTime = kT0 + start;
            const Rendered rendered = Render(card_.Path(), options);
            EXPECT_EQ(rendered.last, 0);
            EXPECT_FALSE(Lines(rendered.output).empty());
        }
    }
}

TEST_F(LoggedDataRendererTest, SubSecondStampsShowMillisecondsAndSplitRows)
{
    card_.Write("HEADER", LogStreamWriter().UnitHeader("U", "N", 1).Point(1, "V", "", 0).Bytes());
    // The second Stamp argument is sub-second ticks; the expected rows show 3 ticks as 015 and 4
    // as 020 milliseconds, 5 ms per tick.
    card_.Write("00000000.vrd",
        LogStreamWriter()
            .Stamp(kT0, 3)
            .Int(1, 1)
            .Stamp(kT0, 3)
            .Int(1, 2)
            .Stamp(kT0, 4)
            .Int(1, 3)
            .Stamp(kT0 + 1)
            .Int(1, 4)
            .Stamp(kT0 + 1)
            .Int(1, 5)
            .Bytes());
    // Five stamps make three rows: equal time and ticks merge with the later value kept, 2 over 1
    // and 5 over 4.
    std::vector<std::string> lines = Lines(Render(card_.Path(), Options(',')).output);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[7], " 03/15/2024, 10:20:30:015,2,") << "same time and ticks: one row";
    EXPECT_EQ(lines[8], " 03/15/2024, 10:20:30:020,3,");
    EXPECT_EQ(lines[9], " 03/15/2024, 10:20:31,5,") << "no milliseconds without sub-second ticks";

    LoggedDataRenderOptions options = Options(',');
    options.startTime = kT0;
    // startTicks with startTime kT0 drops the row at tick 3, leaving two rows.
    options.startTicks = 4;
    lines = Lines(Render(card_.Path(), options).output);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[7], " 03/15/2024, 10:20:30:020,3,") << "the range starts at a tick";
}

TEST_F(LoggedDataRendererTest, OutputIsTheSameWhateverTheBufferSize)
{
    WriteSample();
    // Each mode rendered into a 64 KiB buffer is compared with renders into buffers of 1, 7 and
    // 100 bytes, so output must not depend on where reads split it.
    for (const char mode : {',', ' ', 'H', 'X'}) {
        SCOPED_TRACE(mode);
        const std::string whole = Render(card_.Path(), Options(mode, TimeColumns::Both), 1 << 16).output;
        for (const std::size_t size : {std::size_t{1}, std::size_t{7}, std::size_t{100}})
            EXPECT_EQ(Render(card_.Path(), Options(mode, TimeColumns::Both), size).output, whole);
    }
}

TEST_F(LoggedDataRendererTest, HeaderLinesAreTheLinesBeforeTheFirstRow)
{
    WriteSample();
    LoggedDataContext context;
    ASSERT_EQ(LoggedDataOpen(context, card_.Path(), Options(',')), 0);
    // Right after open nothing has been rendered, so no header lines are offered yet.
    EXPECT_FALSE(LoggedDataHeaderLines(context));
    std::vector<char> buffer(16);
    std::string output;
    std::optional<std::string_view> header;
    // Reads in 16-byte pieces until the header lines are offered; the rest of the output is read
    // afterwards.
    for (int n; !header && (n = LoggedDataRead(context, buffer)) > 0;) {
        output.append(buffer.data(), static_cast<std::size_t>(n));
        header = LoggedDataHeaderLines(context);
    }
    ASSERT_TRUE(header);
    // Seven lines: three unit lines, two empty lines, headings and units row.
    EXPECT_EQ(Lines(std::string(*header)).size(), 7u);
    EXPECT_EQ(header->substr(0, 14), "UNIT ID:,U1,\r\n");
    EXPECT_EQ(header->substr(header->size() - 11), ",,l/s,,n,\r\n");
    for (int n; (n = LoggedDataRead(context, buffer)) > 0;)
        output.append(buffer.data(), static_cast<std::size_t>(n));
    // The view is still compared after further reads, so it must stay valid until close.
    EXPECT_EQ(output.substr(0, header->size()), *header);
    EXPECT_EQ(LoggedDataClose(context), 0);
}

TEST_F(LoggedDataRendererTest, BadArgumentsAndMissingHeaderAreRefused)
{
    WriteSample();
    struct Case {
        const char* what;
        LoggedDataRenderOptions options;
        int result;
    };
    std::vector<Case> cases;
    cases.push_back({"mode 0", Options(0), logrender::kBadArgument});
    LoggedDataRenderOptions reversed = Options(',');
    reversed.startTime = kT0;
    reversed.stopTime = kT0 - 1;
    cases.push_back({"stop before start", reversed, logrender::kBadArgument});
    // Equal times with the stop tick before the start tick are also a reversed range.
    reversed.stopTime = kT0;
    reversed.startTicks = 5;
    reversed.stopTicks = 4;
    cases.push_back({"stop tick before start tick", reversed, logrender::kBadArgument});
    LoggedDataRenderOptions channels = Options(',');
    // An id of 4096 is refused even next to a valid one.
    channels.channels = std::vector<std::uint16_t>{1, 4096};
    cases.push_back({"channel id 4096", channels, logrender::kBadArgument});
    // 257 entries are refused though all repeat point 1.
    channels.channels = std::vector<std::uint16_t>(257, 1);
    cases.push_back({"257 channels", channels, logrender::kBadArgument});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoggedDataContext context;
        // A refused open leaves the context unopened, so a read gives kNotOpen.
        EXPECT_EQ(LoggedDataOpen(context, card_.Path(), c.options), c.result);
        char buffer[8];
        EXPECT_EQ(LoggedDataRead(context, buffer), logrender::kNotOpen);
    }

    LoggedDataContext context;
    // A folder that does not exist and a folder without HEADER give the same code; the one context
    // is reused after each failure.
    EXPECT_EQ(LoggedDataOpen(context, card_.Path() / "missing", Options(',')), logrender::kHeaderUnreadable);
    std::filesystem::remove(card_.Path() / "HEADER");
    EXPECT_EQ(LoggedDataOpen(context, card_.Path(), Options(',')), logrender::kHeaderUnreadable);
    char buffer[8];
    EXPECT_EQ(LoggedDataRead(context, buffer), logrender::kNotOpen);
}

TEST_F(LoggedDataRendererTest, ForeignRecordInHeaderFailsTheRenderingAfterAMessageRow)
{
    // After the unit header comes a record with a first byte the header parser does not accept.
    card_.Write("HEADER", LogStreamWriter().UnitHeader("U", "N", 1).Raw({5, 0, 0, 0, 0, 0, 0, 0}).Bytes());
    card_.Write("00000000.vrd", SampleData().Bytes());
    LoggedDataContext context;
    // Open still succeeds; the bad record shows up only while reading.
    ASSERT_EQ(LoggedDataOpen(context, card_.Path(), Options(',')), 0);
    std::vector<char> buffer(4096);
    const int n = LoggedDataRead(context, buffer);
    ASSERT_GT(n, 0);
    const std::vector<std::string> lines = Lines(std::string(buffer.data(), static_cast<std::size_t>(n)));
    // The first read returns the text so far with the message row last, and every later read
    // returns kBadHeaderRecord.
    EXPECT_EQ(lines.back(), "ERROR IN PROCESSING DOWNLOADED DATA,");
    EXPECT_EQ(LoggedDataRead(context, buffer), logrender::kBadHeaderRecord);
    EXPECT_EQ(LoggedDataRead(context, buffer), logrender::kBadHeaderRecord) << "the failure stays";
    // A failed rendering offers no header lines.
    EXPECT_FALSE(LoggedDataHeaderLines(context));
    // The close code is not checked here.
    LoggedDataClose(context);
}

}  // namespace
}  // namespace logged_data_renderer_test
}  // namespace corvane
