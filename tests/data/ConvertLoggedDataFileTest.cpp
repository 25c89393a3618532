/*
 * Drives ConvertLoggedDataFile, CopyLoggedData and LoggedDataConverter end to end and checks both
 * what they write and what they leave on disk. The ConvertFileTest fixture gives each of its tests
 * a fresh folder holding raw.bin, a one-row logged stream, and deletes the folder afterwards.
 * Counting that folder's entries is how the tests show that no temporary or partial output stays
 * behind. Inputs are built with LogStreamWriter, then cut short or read through a failing buffer.
 * Results are checked by row count, message text and the bytes of the output and input files.
 */
#include "data/ConvertLoggedDataFile.h"
#include "FailingStreamBuf.h"
#include "LogStreamWriter.h"
#include "tests/platform/TestOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {
namespace convert_logged_data_file_test {
namespace {

namespace fs = std::filesystem;
using test::LogStreamWriter;

// Fills only input and output; every other request field keeps its default, so a test sets
// deleteInputAfterSuccess, timeColumns or checkStream itself when it needs them.
FileConvertRequest Request(const fs::path& input, const fs::path& output)
{
    FileConvertRequest request;
    request.input = input;
    request.output = output;
    return request;
}

// Each test gets its own folder from mkdtemp under the test output folder, so runs never see each
// other's files; raw_ holds stream_, one point with one timed value, which is one data row.
class ConvertFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (test::OutputFolder() / "data-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place and returns null on failure; on success pattern
        // names the created folder.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        raw_ = folder_ / "raw.bin";
        stream_ = LogStreamWriter().UnitHeader("U", "N", 1).Point(1, "A", "u").Stamp(1000).Int(1, 3).Text();
        WriteFile(raw_, stream_);
    }
    // remove_all takes the folder together with everything a test wrote into it.
    void TearDown() override { fs::remove_all(folder_); }

    static void WriteFile(const fs::path& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string ReadFile(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Counts only the direct entries of the folder; tests compare it with the files they expect,
    // so a leftover temporary file raises the count.
    std::size_t FilesInFolder() const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }

    fs::path folder_;
    fs::path raw_;
    std::string stream_;
};

// The type comes from the last extension only, compared without regard to case: "b.csv.bak" ends
// in ".bak" and "bcsv" has no extension, so both give nullopt.
TEST(OutputTypeTest, ExtensionChoosesTheTypeWhateverItsCase)
{
    EXPECT_EQ(OutputTypeFromPath("a/b.csv"), OutputType::Csv);
    EXPECT_EQ(OutputTypeFromPath("b.CSV"), OutputType::Csv);
    EXPECT_EQ(OutputTypeFromPath("b.Tsv"), OutputType::Tsv);
    EXPECT_EQ(OutputTypeFromPath("b.TXT"), OutputType::Txt);
    EXPECT_EQ(OutputTypeFromPath("b.xId"), OutputType::Xid);
    EXPECT_EQ(OutputTypeFromPath("bcsv"), std::nullopt);
    EXPECT_EQ(OutputTypeFromPath("b.doc"), std::nullopt);
    EXPECT_EQ(OutputTypeFromPath("b.csv.bak"), std::nullopt);
    EXPECT_EQ(LayoutOfType(OutputType::Tsv).delimiter, '\t');
    EXPECT_EQ(LayoutOfType(OutputType::Txt).columnWidth, 25);
}

TEST_F(ConvertFileTest, EachTypeIsWrittenAndTheRawFileRemovedOnlyWhenAsked)
{
    for (const char* name : {"out.CSV", "out.tsv", "out.txt"}) {
        SCOPED_TRACE(name);
        FileConvertRequest request = Request(raw_, folder_ / name);
        // UTC time columns put a "UTC Date" heading into the output, which the loop checks for
        // each text type.
        request.timeColumns = TimeColumns::Utc;
        const ConvertResult result = ConvertLoggedDataFile(request);
        ASSERT_TRUE(result.ok) << result.message;
        EXPECT_EQ(result.rows, 1u);
        EXPECT_NE(ReadFile(folder_ / name).find("UTC Date"), std::string::npos);
        // deleteInputAfterSuccess is left at its default, so the raw file survives every text
        // conversion.
        EXPECT_TRUE(fs::exists(raw_));
    }
    // In tab-separated output a header line ends with a trailing tab before its CR LF.
    EXPECT_NE(ReadFile(folder_ / "out.tsv").find("UNIT ID:\tU\t\r\n"), std::string::npos);

    FileConvertRequest copy = Request(raw_, folder_ / "copy.xid");
    copy.deleteInputAfterSuccess = true;
    ASSERT_TRUE(ConvertLoggedDataFile(copy).ok);
    // An .xid output is a byte-for-byte copy of the stream, not a rendering.
    EXPECT_EQ(ReadFile(folder_ / "copy.xid"), stream_);
    EXPECT_FALSE(fs::exists(raw_));
    // Four entries are out.CSV, out.tsv, out.txt and copy.xid, with raw.bin deleted; a fifth entry
    // would be a temporary file left behind.
    EXPECT_EQ(FilesInFolder(), 4u) << "no temporary file is left behind";
}

// A stream cut short: each text type holds the whole rows before the cut,
// the row the cut falls in left out; a file without a row says so; ".xid"
// stays a whole copy. Checked as Convert XID File checks a file from
// outside, a cut before the first whole row writes no file and keeps one
// of that name.
TEST_F(ConvertFileTest, AStreamCutShortGivesItsWholeRowsInEachTextTypeAndAWholeCopy)
{
    // Two points and two stamps give two rows; the time comments let the checks below find each
    // row by its time.
    const std::string stream = LogStreamWriter()
                                   .UnitHeader("U", "N", 1)
                                   .Point(1, "A", "u")
                                   .Point(2, "B", "v")
                                   .Stamp(1000)  // 00:16:40 UTC
                                   .Int(1, 3)
                                   .Int(2, 4)
                                   .Stamp(1001)  // 00:16:41 UTC
                                   .Int(1, 5)
                                   .Int(2, 6)
                                   .Text();
    // The cut lengths are measured from kHead, which the first cut treats as the stream up to the
    // first time stamp; kHead + 8 then ends on that stamp, as the second cut's name says.
    constexpr std::size_t kHead = 206 + 2 * 38;
    // times lists the rows the text must hold. header says whether the text starts with "UNIT
    // ID:". A null checkedEnd means a checked conversion fails and writes nothing. An empty
    // checkedEnd accepts any message, since every string ends with "".
    struct Cut {
        const char* name;
        std::size_t length;
        std::vector<const char*> times;  // the rows the text holds, by their times
        bool header;                     // the header block is written
        const char* checkedEnd;          // how a checked conversion's message ends; null: not written
    };
    // For example, stream.size() - 3 falls inside the last value, so only the 00:16:40 row is
    // whole; stream.size() - 8 ends on a record boundary inside the second row, and that row is
    // still written.
    const Cut cuts[] = {
        {"before the first time stamp", kHead, {}, false, ""},
        {"on the first time stamp's end", kHead + 8, {}, true, ""},
        {"inside a value of the first row", kHead + 8 + 8 + 3, {}, true, nullptr},
        {"inside a value of the second row", stream.size() - 3, {"00:16:40"}, true,
            "The rows before it were converted; the last row was left out, as not all of its values arrived."},
        {"on a record boundary inside the second row", stream.size() - 8, {"00:16:40", "00:16:41"}, true, ""},
    };
    const fs::path existing = folder_ / "kept.csv";
    for (const Cut& cut : cuts) {
        // The raw file is rewritten with each prefix, so one input feeds all four types, both
        // checked and unchecked.
        const std::string bytes = stream.substr(0, cut.length);
        WriteFile(raw_, bytes);
        for (const char* name : {"out.csv", "out.tsv", "out.txt", "out.xid"}) {
            for (const bool checked : {false, true}) {
                SCOPED_TRACE(testing::Message() << cut.name << ", " << name << (checked ? ", checked" : ""));
                const fs::path output = folder_ / name;
                // Removing the output first stops a file from an earlier pass from deciding the
                // existence checks below.
                fs::remove(output);
                FileConvertRequest request = Request(raw_, output);
                request.timeColumns = TimeColumns::Utc;
                request.checkStream = checked;
                const ConvertResult result = ConvertLoggedDataFile(request);
                // A copy ignores rows: it succeeds for every cut, reports WroteNoRow as false, and
                // holds exactly the prefix.
                if (fs::path(name).extension() == ".xid") {
                    ASSERT_TRUE(result.ok) << result.message;
                    EXPECT_FALSE(result.WroteNoRow()) << "a copy has no rows";
                    EXPECT_EQ(ReadFile(output), bytes);
                    continue;
                }
                // Only the cut inside the first row's value has a null checkedEnd; there a checked
                // conversion fails and must not create the output.
                if (checked && cut.checkedEnd == nullptr) {
                    EXPECT_FALSE(result.ok);
                    EXPECT_TRUE(result.message.ends_with(". No row was converted; no file was written."))
                        << result.message;
                    EXPECT_FALSE(fs::exists(output));
                    continue;
                }
                ASSERT_TRUE(result.ok) << result.message;
                if (checked) {
                    EXPECT_TRUE(result.message.ends_with(cut.checkedEnd)) << result.message;
                }
                EXPECT_EQ(result.rows, cut.times.size());
                EXPECT_EQ(result.WroteNoRow(), cut.times.empty());
                const std::string text = ReadFile(output);
                EXPECT_EQ(text.starts_with("UNIT ID:"), cut.header) << text;
                // The rows are the lines after the units line.
                const std::size_t units = text.find("mm/dd/yyyy");
                // Rows start after the CR LF that ends the "mm/dd/yyyy" units line; with no units
                // line, firstRow is the end of the text and rows is empty, which matches a cut
                // that keeps no row.
                const std::size_t firstRow = units == std::string::npos ? text.size() : text.find("\r\n", units) + 2;
                const std::string rows = text.substr(firstRow);
                // Each row ends with a line feed, so counting '\n' counts rows.
                EXPECT_EQ(static_cast<std::size_t>(std::count(rows.begin(), rows.end(), '\n')), cut.times.size())
                    << rows;
                // Each of the two times must appear exactly when the cut keeps its row.
                for (const char* time : {"00:16:40", "00:16:41"}) {
                    const bool expected = std::find_if(cut.times.begin(), cut.times.end(), [&](const char* kept) {
                        return std::string_view(kept) == time;
                    }) != cut.times.end();
                    EXPECT_EQ(rows.find(time) != std::string::npos, expected) << time;
                }
            }
        }
        // A checked conversion that writes nothing leaves a file of that name as it was.
        if (cut.checkedEnd == nullptr) {
            WriteFile(existing, "the user's own\r\n");
            FileConvertRequest request = Request(raw_, existing);
            request.checkStream = true;
            EXPECT_FALSE(ConvertLoggedDataFile(request).ok);
            EXPECT_EQ(ReadFile(existing), "the user's own\r\n");
        }
    }
}

TEST_F(ConvertFileTest, FailuresAreReportedAndKeepTheRawFile)
{
    // deleteInputAfterSuccess is set on requests that fail, to show a failure never removes the
    // input.
    FileConvertRequest unknown = Request(raw_, folder_ / "out.doc");
    unknown.deleteInputAfterSuccess = true;
    ConvertResult result = ConvertLoggedDataFile(unknown);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "Unknown output file type \"doc.\"");

    FileConvertRequest noFolder = Request(raw_, folder_ / "missing" / "out.csv");
    noFolder.deleteInputAfterSuccess = true;
    result = ConvertLoggedDataFile(noFolder);
    EXPECT_FALSE(result.ok);
    // rfind from position 0 can only match at the start, so this checks a prefix.
    EXPECT_EQ(result.message.rfind("Can't open ", 0), 0u) << result.message;

    FileConvertRequest noInput = Request(folder_ / "none.bin", folder_ / "out.csv");
    result = ConvertLoggedDataFile(noInput);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("none.bin"), std::string::npos);

    // The folder itself as input must fail rather than yield an empty conversion.
    result = ConvertLoggedDataFile(Request(folder_, folder_ / "out.csv"));
    EXPECT_FALSE(result.ok) << "a folder is no stream";

    EXPECT_TRUE(fs::exists(raw_));
    // The one entry is raw.bin, so no failed request left an output or a temporary file.
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST(ConvertStreamTest, ReadErrorEndsConversionAndCopyWithItsOffset)
{
    const std::string stream
        = LogStreamWriter().UnitHeader("U", "N", 1).Point(1, "A", "u").Stamp(9).Int(1, 3).Stamp(10).Int(1, 4).Text();
    // Both ways a stream buffer reports a failure, by throwing or by setting the bad bit, must end
    // the same way.
    for (const auto failure : {test::FailingStreamBuf::Failure::Throws, test::FailingStreamBuf::Failure::SetsBad}) {
        // The offsets include stream.size(): a failure placed right at the end still counts as a
        // failure, not as the end of the data.
        for (const std::size_t failAt : {std::size_t{0}, std::size_t{205}, std::size_t{252}, stream.size()}) {
            SCOPED_TRACE(testing::Message()
                << "fail at " << failAt << ", throws " << (failure == test::FailingStreamBuf::Failure::Throws));
            const std::string offset = "offset " + std::to_string(failAt);
            for (const bool copy : {false, true}) {
                test::FailingStreamBuf buffer(stream, failAt, failure);
                std::istream in(&buffer);
                buffer.Attach(in);
                StringOutputSink out;
                ConvertResult result;
                // EXPECT_NO_THROW shows that a throwing read is caught and turned into a result on
                // both the copy and the conversion path.
                if (copy)
                    EXPECT_NO_THROW(result = CopyLoggedData(in, out, stream.size(), {}));
                else
                    EXPECT_NO_THROW(result = LoggedDataConverter(ConvertOptions{}).Convert(in, out));
                EXPECT_FALSE(result.ok);
                // The result carries the failing offset both as a number and in its message, e.g.
                // "offset 205" for failAt 205.
                EXPECT_EQ(result.readFailedAt, failAt);
                EXPECT_NE(result.message.find(offset), std::string::npos) << result.message;
            }
        }
    }
}

TEST_F(ConvertFileTest, UnreadableInputNamesItsFileAndOffset)
{
    // Reading this process's memory at address 0 fails with an I/O error,
    // as a failing disk or a pulled memory card does.
    const fs::path unreadable = "/proc/self/mem";
    // Covers both the text conversion path and the copy path.
    for (const char* output : {"out.csv", "out.xid"}) {
        SCOPED_TRACE(output);
        ConvertResult result;
        EXPECT_NO_THROW(result = ConvertLoggedDataFile(Request(unreadable, folder_ / output)));
        EXPECT_FALSE(result.ok);
        // The message quotes the input path and gives offset 0, where reading failed.
        EXPECT_NE(result.message.find("'/proc/self/mem'"), std::string::npos) << result.message;
        EXPECT_NE(result.message.find("offset 0"), std::string::npos) << result.message;
    }
    // Only raw.bin remains; neither output nor a temporary file survived the failure.
    EXPECT_EQ(FilesInFolder(), 1u) << "no output is left behind";
}

TEST_F(ConvertFileTest, CopyOntoItselfKeepsTheFile)
{
    // The uppercase extension still selects a copy, and input and output are the same path.
    const fs::path xid = folder_ / "session.XID";
    fs::rename(raw_, xid);
    FileConvertRequest request = Request(xid, xid);
    // With deletion requested, a copy onto itself must not delete the file it has just written.
    request.deleteInputAfterSuccess = true;
    ASSERT_TRUE(ConvertLoggedDataFile(request).ok);
    EXPECT_EQ(ReadFile(xid), stream_);
}

TEST_F(ConvertFileTest, ExistingOutputIsReplacedWhole)
{
    // The old file is far longer than the new output; finding no 'x' shows that none of its bytes
    // survive beyond the new text.
    WriteFile(folder_ / "out.csv", std::string(100000, 'x'));
    ASSERT_TRUE(ConvertLoggedDataFile(Request(raw_, folder_ / "out.csv")).ok);
    const std::string text = ReadFile(folder_ / "out.csv");
    EXPECT_EQ(text.rfind("UNIT ID:,U,", 0), 0u);
    EXPECT_EQ(text.find('x'), std::string::npos);
}

}  // namespace
}  // namespace convert_logged_data_file_test
}  // namespace corvane
