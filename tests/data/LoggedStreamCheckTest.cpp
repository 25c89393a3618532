// A file from outside converted as logged data: one that does not open
// with a sound unit header is refused before any output exists; one whose
// structure breaks later keeps the rows before and says where it stopped.
#include "data/LoggedStreamCheck.h"
#include "FailingStreamBuf.h"
#include "LogStreamWriter.h"
#include "data/ConvertLoggedDataFile.h"
#include "tests/platform/TestOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace corvane {
namespace logged_stream_check_test {
namespace {

namespace fs = std::filesystem;
using test::LogStreamWriter;

// A session of two rows: header (206 bytes), one point (38), then a stamp
// and a value per row (16 each); 276 bytes in all.
LogStreamWriter TwoRows()
{
    // Each call builds a new writer, so a caller can append its own tail without changing another
    // caller's stream.
    LogStreamWriter writer;
    // Unit "U" named "N", with one point, number 1, named "A" in "u". The two rows carry 3 at
    // stamp 1000 and 4 at stamp 1001. In the output these appear as ",0,3," and ",1,4," after the
    // date and time columns.
    writer.UnitHeader("U", "N", 1).Point(1, "A", "u").Stamp(1000).Int(1, 3).Stamp(1001).Int(1, 4);
    return writer;
}
// 206 + 38 + 2 × 16 = 276. Every tail appended after these two rows is therefore reported at
// offset 276, and the damage test asserts this size before relying on it.
constexpr std::size_t kTwoRowsSize = 276;

// The fixed seed gives the same bytes on every run, so each case's expected message never changes.
// The first byte is set because the expected reasons start from it: 0x5A is refused as a record
// type, while 0x08 is read as a unit header whose name then fails.
std::string RandomBytes(std::size_t size, std::uint8_t first)
{
    std::mt19937 generator(61);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(generator() & 0xFF);
    // Overwrites whatever the generator put first.
    bytes[0] = static_cast<char>(first);
    return bytes;
}

// Corrupts one byte of a sound two-row stream and leaves every other byte valid. The cases use it
// on the type byte (0), the unit name (7), the logging mode (179) and the program name (181).
std::string HeaderWith(std::size_t at, std::uint8_t byte)
{
    std::string bytes = TwoRows().Text();
    bytes[at] = static_cast<char>(byte);
    return bytes;
}

// Takes the bytes by value and returns the patched copy, so a shared piece such as a point
// definition can still be used unpatched elsewhere. at() throws std::out_of_range for an offset
// past the end instead of writing outside the vector.
std::vector<std::uint8_t> PatchedAt(std::vector<std::uint8_t> bytes, std::size_t at, std::uint8_t byte)
{
    bytes.at(at) = byte;
    return bytes;
}

// Gives each test its own new folder under the test output folder, so Files() lists only what that
// test wrote.
class LoggedStreamCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp needs a writable pattern ending in XXXXXX and replaces those six characters in
        // place, which is why the string's own buffer is passed. A null result aborts the setup.
        std::string pattern = (test::OutputFolder() / "check-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    // remove_all also clears outputs left behind by a failed expectation, so no test sees another
    // test's files.
    void TearDown() override { fs::remove_all(folder_); }

    // Writes in binary so the bytes land unchanged. The temporary stream closes at the end of its
    // statement, so the file is complete when the path is returned. Writing the same name again
    // replaces the earlier content.
    fs::path Write(const std::string& name, const std::string& bytes) const
    {
        const fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Reads the whole file as raw bytes; a file that cannot be opened yields an empty string.
    static std::string ReadFile(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Each conversion here sets checkStream, the mode whose refusals and damage reports the tests
    // assert.
    ConvertResult Convert(const fs::path& input, const fs::path& output) const
    {
        FileConvertRequest request;
        request.input = input;
        request.output = output;
        request.checkStream = true;
        return ConvertLoggedDataFile(request);
    }
    // Lists the folder in directory order. The tests compare it only with a one-entry list or by
    // its size, so that order never matters.
    std::vector<fs::path> Files() const { return {fs::directory_iterator(folder_), fs::directory_iterator()}; }

    fs::path folder_;
};

// Ten inputs that must be refused outright. Each case gives the bytes and the part of the message
// that says where and why.
TEST_F(LoggedStreamCheckTest, AFileThatIsNoLoggedDataIsRefusedBeforeAnyOutputExists)
{
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;  // the end of the message, after the file's name
    };
    // A type byte of 0x18 is refused as an unknown record even though its low bits match the
    // header's 0x08. The empty file gets its own wording instead of a type byte.
    const Case cases[] = {
        {"random", RandomBytes(1024, 0x5A),
            "record at offset 0: type byte 0x5A where the stream's unit header (0x08) belongs."},
        {"random behind a header's type byte", RandomBytes(1024, 0x08),
            "unit header at offset 0: unit name holds the byte"},
        {"text", "Date,Time,Value\r\n01/02/2024,10:00:00,3\r\n", "record at offset 0: type byte 0x44"},
        {"empty", "", "stream at offset 0 is empty: it holds no unit header."},
        {"a time stamp first", LogStreamWriter().Stamp(1000).Int(1, 3).Text(),
            "time stamp at offset 0: type byte 0x0D where the stream's unit header (0x08) belongs."},
        {"the header cut short", TwoRows().Text().substr(0, 100),
            "unit header at offset 0: calibration due is cut short at offset 82 (the stream ends)."},
        {"a control byte in the unit name", HeaderWith(7, 0x01),
            "unit header at offset 0: unit name holds the byte 0x01"},
        {"DEL in the program name", HeaderWith(181, 0x7F), "unit header at offset 0: program name holds the byte 0x7F"},
        {"an unknown logging mode", HeaderWith(179, 0x07),
            "unit header at offset 0: logging mode 0x07 names no logging mode."},
        {"a header type byte with high bits", HeaderWith(0, 0x18), "record at offset 0: type byte 0x18"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case reuses in.xid; writing it again replaces the previous case's bytes.
        const fs::path input = Write("in.xid", c.bytes);
        const fs::path output = folder_ / "out.csv";
        const ConvertResult result = Convert(input, output);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.damage);
        // Every refusal starts with the quoted input path and this fixed phrase; the reason
        // follows it.
        const std::string lead = "'" + input.string() + "' is not a raw logged-data file: ";
        // rfind from position 0 can only match at the start, so a result of 0 means the message
        // begins with the lead.
        EXPECT_EQ(result.message.rfind(lead, 0), 0u) << result.message;
        // The reason is searched for only after the lead and may be followed by more text. The
        // unit-name reasons, for example, stop after the byte.
        EXPECT_NE(result.message.find(c.reason, lead.size()), std::string::npos) << result.message;
        // Comparing the whole listing with the input alone also catches a temporary file under any
        // name.
        EXPECT_EQ(Files(), std::vector<fs::path>{input}) << "no output, not even a temporary one";
        // The refused input keeps its bytes.
        EXPECT_EQ(ReadFile(input), c.bytes);
        // Checked on its own before any output is asked for, in the same words.
        EXPECT_EQ(CheckRawLoggedDataFile(input), result.message);
    }
}

// The check used before converting returns an empty string for a sound stream. It returns the same
// can't-open wording both for a folder and for a path that does not exist.
TEST_F(LoggedStreamCheckTest, TheCheckBeforeConvertingPassesLoggedDataAndRefusesWhatCannotBeOpened)
{
    EXPECT_EQ(CheckRawLoggedDataFile(Write("in.xid", TwoRows().Text())), "");
    EXPECT_EQ(CheckRawLoggedDataFile(folder_), "Can't open '" + folder_.string() + "'");
    EXPECT_EQ(CheckRawLoggedDataFile(folder_ / "gone.xid"), "Can't open '" + (folder_ / "gone.xid").string() + "'");
}

// Damage after two sound rows does not fail the conversion: both rows are kept and the damage is
// reported at offset 276.
TEST_F(LoggedStreamCheckTest, DamagePartWayKeepsTheRowsBeforeAndSaysWhereItStopped)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> tail;  // after the two rows
        const char* where;
    };
    // A sound third row placed after the damage. Finding its value 5 in the output would mean the
    // conversion read past the damage instead of stopping there.
    const std::vector<std::uint8_t> later = LogStreamWriter().Stamp(1002).Int(1, 5).Bytes();
    // Appends that third row to a case's tail. The cases that end on a cut-short record get no
    // such row.
    auto then = [&](std::vector<std::uint8_t> bytes) {
        bytes.insert(bytes.end(), later.begin(), later.end());
        return bytes;
    };
    // 13 is 0x0D, the time stamp's type byte in the refusal cases above, followed here by only
    // four bytes. Ticks of 250 pass the 199 that the sound-stream test accepts. Patching byte 7 of
    // a later point or header, or byte 179 of a later header, gives the same reasons as in a first
    // header, now at offset 276.
    const Case cases[] = {
        {"a record of no known kind", then({0x4B, 1, 2, 3, 4, 5, 6, 7}),
            "record at offset 276: type byte 0x4B names no record kind"},
        {"a value kind with high bits", then({0x11, 7, 1, 0, 9, 0, 0, 0}),
            "record at offset 276: type byte 0x11 names no record kind"},
        {"a time stamp cut short", {13, 0, 0, 0, 0xEA},
            "time stamp at offset 276: seconds is cut short at offset 280 (the stream ends)"},
        // Its low bits make a 38-byte record of it, which the stream's end cuts.
        {"a value kind with high bits just before the end", {0x19, 7, 1, 0, 9, 0, 0, 0},
            "record at offset 276: type byte 0x19 names no record kind"},
        {"ticks past a second", then(LogStreamWriter().Stamp(1002, 250).Bytes()),
            "time stamp at offset 276: ticks 250 exceed 199"},
        {"a later point definition whose name is no text",
            then(PatchedAt(LogStreamWriter().Point(2, "B", "v").Bytes(), 7, 0x01)),
            "point definition at offset 276: point name holds the byte 0x01, which is no text"},
        {"a later unit header whose unit name is no text",
            then(PatchedAt(LogStreamWriter().UnitHeader("V", "M", 2).Bytes(), 7, 0x1B)),
            "unit header at offset 276: unit name holds the byte 0x1B, which is no text"},
        {"a later unit header of no logging mode",
            then(PatchedAt(LogStreamWriter().UnitHeader("V", "M", 2).Bytes(), 179, 0x0F)),
            "unit header at offset 276: logging mode 0x0F names no logging mode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new writer for each case, since Raw appends the tail to it.
        LogStreamWriter writer = TwoRows();
        // Guards every offset expectation below: if a record size changed, this fails first
        // instead of every message.
        ASSERT_EQ(writer.Bytes().size(), kTwoRowsSize);
        const fs::path input = Write("in.xid", writer.Raw(c.tail).Text());
        const fs::path output = folder_ / "out.csv";
        const ConvertResult result = Convert(input, output);
        // Damage after rows still counts as success: ok stays true while damage carries the
        // offset.
        EXPECT_TRUE(result.ok) << result.message;
        EXPECT_EQ(result.damage.offset, kTwoRowsSize);
        EXPECT_EQ(result.rows, 2u);
        EXPECT_EQ(result.message,
            "The logged data in '" + input.string() + "' stops at the " + c.where
                + ". The rows before it were converted.");
        const std::string text = ReadFile(output);
        // After the date and time columns each row holds the elapsed value and A's value, and each
        // line ends in CRLF.
        EXPECT_NE(text.find(",0,3,\r\n"), std::string::npos) << text;
        EXPECT_NE(text.find(",1,4,\r\n"), std::string::npos) << text;
        // The row stamped 1002, which lies past the damage, must not appear.
        EXPECT_EQ(text.find(",2,5,"), std::string::npos) << "nothing after the damage: " << text;
        // Removing the output lets the next case start without one.
        fs::remove(output);
    }
}

// Damage inside a row that lacks a value (B is logged less often than A)
// leaves that row out and says so in words of the damage, not of values
// that did not arrive; when that row is the only one, no file is written.
TEST_F(LoggedStreamCheckTest, DamageInsideARowThatLacksAValueLeavesThatRowOutAndSaysSo)
{
    // Eight bytes that open with 0x4B, a type byte that names no record kind.
    const std::vector<std::uint8_t> damage = {0x4B, 1, 2, 3, 4, 5, 6, 7};
    // Two point definitions of 38 bytes each, so rows start at 206 + 2 × 38 = 282.
    LogStreamWriter head;
    head.UnitHeader("U", "N", 1).Point(1, "A", "u").Point(2, "B", "v");
    const fs::path output = folder_ / "out.csv";

    // Row one carries A and B; row two carries only A before the damage. The 40 bytes of two
    // stamps and three values after 282 put the damage at 322.
    const fs::path input
        = Write("in.xid", LogStreamWriter(head).Stamp(1000).Int(1, 3).Int(2, 4).Stamp(1001).Int(1, 5).Raw(damage).Text());
    const ConvertResult result = Convert(input, output);
    // One whole row is kept, so the conversion succeeds, and the message adds that the row cut off
    // by the damage was left out.
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.rows, 1u);
    EXPECT_EQ(result.message,
        "The logged data in '" + input.string()
            + "' stops at the record at offset 322: type byte 0x4B names no record kind. The rows before it were "
              "converted; the last row was left out at the damage.");
    const std::string text = ReadFile(output);
    // Row one has both values, so its line ends ",0,3,4,".
    EXPECT_NE(text.find(",0,3,4,\r\n"), std::string::npos) << text;
    // Row two is absent altogether, not written with B left empty.
    EXPECT_EQ(text.find(",1,5,"), std::string::npos) << "the row the damage ends is left out: " << text;
    fs::remove(output);

    // Here the damage ends the only row: 282 + 16 for one stamp and one value gives offset 298.
    const fs::path only = Write("only.xid", LogStreamWriter(head).Stamp(1000).Int(1, 3).Raw(damage).Text());
    const ConvertResult none = Convert(only, output);
    // With no row kept the conversion fails, and the message says no file was written instead of
    // saying that rows were converted.
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.rows, 0u);
    EXPECT_EQ(none.message,
        "The logged data in '" + only.string()
            + "' stops at the record at offset 298: type byte 0x4B names no record kind. No row was converted; no "
              "file was written.");
    // No output file is created in that case.
    EXPECT_FALSE(fs::exists(output));
}

// A stream that stops before its first row has nothing to keep: the
// conversion fails, no output is written, and a file of that name that was
// there before stays as it was. One row before the stop is kept.
TEST_F(LoggedStreamCheckTest, DamageBeforeTheFirstRowWritesNoFileAndSaysNoRowWasConverted)
{
    // The parts are built separately so that each case can splice a corrupted piece between them:
    // a 206-byte header, then a 38-byte point, so the first stamp would begin at 244.
    const LogStreamWriter header = LogStreamWriter().UnitHeader("U", "N", 1);
    const std::vector<std::uint8_t> point = LogStreamWriter().Point(1, "A", "u").Bytes();
    const std::vector<std::uint8_t> rows = LogStreamWriter().Stamp(1000).Int(1, 3).Stamp(1001).Int(1, 4).Bytes();
    struct Case {
        const char* name;
        LogStreamWriter stream;
        const char* output;
        const char* where;
    };
    // Each damage falls at or before offset 244. The output names differ in extension, so the
    // outcome is checked for several kinds of output file.
    const Case cases[] = {
        {"a line break in the first point's name", LogStreamWriter(header).Raw(PatchedAt(point, 7, 0x0A)).Raw(rows),
            "quote.csv", "point definition at offset 206: point name holds the byte 0x0A, which is no text"},
        {"a record of no known kind before the first stamp",
            LogStreamWriter(header).Raw(point).Raw({0x4B, 1, 2, 3, 4, 5, 6, 7}).Raw(rows), "out.tsv",
            "record at offset 244: type byte 0x4B names no record kind"},
        {"the first stamp cut short", LogStreamWriter(header).Raw(point).Raw({13, 0, 0, 0, 0xEA}), "out.txt",
            "time stamp at offset 244: seconds is cut short at offset 248 (the stream ends)"},
        {"a first stamp whose ticks pass a second", LogStreamWriter(header).Raw(point).Stamp(1000, 250).Int(1, 3),
            "out.csv", "time stamp at offset 244: ticks 250 exceed 199"},
    };
    // Content for a file that already stands at the output path in the second pass of each case.
    const std::string earlier = "an earlier file of the user's\r\n";
    for (const Case& c : cases) {
        // Each case runs twice: once with nothing at the output path and once with an earlier file
        // there.
        for (const bool existing : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (existing ? ", over an existing file" : ""));
            const fs::path input = Write("in.xid", c.stream.Text());
            const fs::path output = folder_ / c.output;
            if (existing)
                Write(c.output, earlier);
            const ConvertResult result = Convert(input, output);
            // Damage before any row fails the conversion in both passes.
            EXPECT_FALSE(result.ok);
            EXPECT_EQ(result.rows, 0u);
            EXPECT_EQ(result.message,
                "The logged data in '" + input.string() + "' stops at the " + c.where
                    + ". No row was converted; no file was written.");
            if (existing) {
                // A failed conversion neither replaces nor truncates a file already at the output
                // path.
                EXPECT_EQ(ReadFile(output), earlier) << "the earlier file stays as it was";
                // Only the input and the earlier file remain, so no temporary file was left beside
                // them.
                EXPECT_EQ(Files().size(), 2u) << "no temporary file is left";
                // Removed so that the next case's first pass starts with no output.
                fs::remove(output);
            } else {
                EXPECT_EQ(Files(), std::vector<fs::path>{input}) << "no output, not even a temporary one";
            }
            // The input keeps its bytes even when the conversion fails.
            EXPECT_EQ(ReadFile(input), c.stream.Text()) << "the raw input is kept";
        }
    }

    // Stopped right after the first row: that row is kept, in today's words.
    const fs::path input = Write("in.xid", LogStreamWriter(header).Raw(point).Stamp(1000).Int(1, 3).Raw({0x4B, 1, 2, 3, 4, 5, 6, 7}).Text());
    const fs::path output = folder_ / "one.csv";
    const ConvertResult result = Convert(input, output);
    // One row before damage at 206 + 38 + 16 = 260 is enough for success. The message carries the
    // usual kept-rows wording, with no note about a left-out row.
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.rows, 1u);
    EXPECT_EQ(result.message,
        "The logged data in '" + input.string()
            + "' stops at the record at offset 260: type byte 0x4B names no record kind. The rows before it were "
              "converted.");
    EXPECT_NE(ReadFile(output).find(",0,3,\r\n"), std::string::npos) << ReadFile(output);
}

// A unit header or point definition may come later in the stream: a later
// header replaces the stored one, a later definition makes no column, and
// the rows after them are converted like the rest.
TEST_F(LoggedStreamCheckTest, LaterUnitHeadersAndPointDefinitionsAreConvertedLikeTheRest)
{
    struct Case {
        const char* name;
        LogStreamWriter stream;
        const char* unitName;           // in the header block
        const char* heads;              // the row of column heads
        std::vector<const char*> rows;  // each row after its time columns
    };
    // Only the header read before the first stamp shows in the header block: "Second" in the third
    // case, while the first case keeps "N". The 9 logged for B is in no expected row, since the
    // heads keep A alone.
    const Case cases[] = {
        {"a second unit header after rows", TwoRows().UnitHeader("V", "Second", 2).Stamp(1002).Int(1, 5), "N",
            "Local Date,Local Time,Elapsed,A,", {",0,3,", ",1,4,", ",2,5,"}},
        {"a point defined after the first stamp", TwoRows().Point(2, "B", "v").Stamp(1002).Int(1, 5).Int(2, 9), "N",
            "Local Date,Local Time,Elapsed,A,", {",0,3,", ",1,4,", ",2,5,"}},
        {"a second unit header before the first stamp",
            LogStreamWriter()
                .UnitHeader("U", "N", 1)
                .Point(1, "A", "u")
                .UnitHeader("V", "Second", 2)
                .Stamp(1000)
                .Int(1, 3),
            "Second", "Local Date,Local Time,Elapsed,A,", {",0,3,"}},
        {"headers and definitions between every row",
            LogStreamWriter()
                .UnitHeader("U", "N", 1)
                .Point(1, "A", "u")
                .Stamp(1000)
                .Int(1, 3)
                .UnitHeader("U", "N", 1)
                .Point(1, "A", "u")
                .Stamp(1001)
                .Int(1, 4)
                .Point(3, "C", "w")
                .UnitHeader("U", "N", 1)
                .Stamp(1002)
                .Int(1, 5)
                .End(),
            "N", "Local Date,Local Time,Elapsed,A,", {",0,3,", ",1,4,", ",2,5,"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path input = Write("in.xid", c.stream.Text());
        const fs::path output = folder_ / "out.csv";
        const ConvertResult result = Convert(input, output);
        EXPECT_TRUE(result.ok) << result.message;
        // The Describe() text is only built and printed if this expectation fails.
        EXPECT_FALSE(result.damage) << result.damage.Describe();
        EXPECT_TRUE(result.message.empty()) << result.message;
        EXPECT_EQ(result.rows, c.rows.size());
        const std::string text = ReadFile(output);
        // The header block writes each field as its name, its value and a trailing comma on one
        // CRLF line.
        EXPECT_NE(text.find(std::string("UNIT NAME:,") + c.unitName + ",\r\n"), std::string::npos) << text;
        // CRLF on both sides makes the heads match only as a whole line.
        EXPECT_NE(text.find(std::string("\r\n") + c.heads + "\r\n"), std::string::npos) << text;
        for (const char* row : c.rows)
            EXPECT_NE(text.find(std::string(row) + "\r\n"), std::string::npos) << row << " in " << text;
        fs::remove(output);
    }
}

// Three rows, including a Bool value and an End record, convert with no damage and no message. 199
// ticks is accepted here, the limit that 250 exceeds in the damage cases.
TEST_F(LoggedStreamCheckTest, ASoundStreamConvertsWhole)
{
    LogStreamWriter writer = TwoRows();
    writer.Stamp(1002, 199).Bool(1, true).End();
    const fs::path input = Write("in.xid", writer.Text());
    const ConvertResult result = Convert(input, folder_ / "out.txt");
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_FALSE(result.damage);
    EXPECT_TRUE(result.message.empty()) << result.message;
    EXPECT_EQ(result.rows, 3u);
}

// Checks only the start of a stream, not a file. A read that throws partway is reported as damage
// at the offset where reading failed instead of escaping as an exception.
TEST(LoggedStreamStartTest, AReadErrorIsDamageAndTheStreamIsLeftAtItsStart)
{
    const std::string stream = TwoRows().Text();
    // The buffer serves the two-row stream and throws at offset 100, inside the 206-byte header.
    test::FailingStreamBuf buffer(stream, 100, test::FailingStreamBuf::Failure::Throws);
    std::istream in(&buffer);
    buffer.Attach(in);
    const StreamDamage damage = CheckLoggedStreamStart(in);
    EXPECT_EQ(damage.Describe(), "record at offset 100 cannot be read (a read error)");

    // A sound stream yields no damage.
    std::istringstream sound(stream);
    EXPECT_FALSE(CheckLoggedStreamStart(sound)) << CheckLoggedStreamStart(sound).Describe();
    // After the check the read position is back at 0, so whatever reads the stream next starts at
    // the unit header.
    EXPECT_EQ(sound.tellg(), 0);
}

}  // namespace
}  // namespace logged_stream_check_test
}  // namespace corvane
