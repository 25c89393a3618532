// Comma-separated output as other programs read it: every text of the
// logger's lands in one field, however it is spelled, while tab-separated
// and space-justified output keep the texts as they are.
#include "data/CsvField.h"
#include "CardSessionFolder.h"
#include "LogStreamWriter.h"
#include "PinnedTimeZone.h"
#include "data/LoggedDataConverter.h"
#include "data/LoggedDataRenderer.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {
namespace csv_field_test {
namespace {

using test::CardSessionFolder;
using test::LogStreamWriter;

using Record = std::vector<std::string>;

// A strict reader of RFC 4180 text: records end with CR LF (or LF), a field
// holding a comma, a quote or a line break must be quoted, "" inside quotes
// is one quote. Anything else (a quote in an unquoted field, text after a
// closing quote, a quote never closed) is an error naming its offset.
struct CsvText {
    // The records read before the first error, or all of them when there is none.
    std::vector<Record> records;
    // Set only on an error, to the offset where reading stopped; left unset, it means the whole
    // text parsed.
    std::optional<std::size_t> errorAt;
};

// Walks the text once, one field per pass of the outer loop: a quoted or unquoted field, then
// either a comma leading to the next field or an optional CR and a required LF that close the
// record. A blank line "\r\n" gives {""}, and "a,\r\n" gives {"a", ""}, since the empty text
// before the CR is read as a last field.
CsvText ReadCsv(std::string_view text)
{
    CsvText csv;
    Record record;
    std::string field;
    std::size_t at = 0;
    // Returns the records gathered so far with errorAt set; each caller returns that result at
    // once.
    const auto fail = [&](std::size_t where) {
        csv.errorAt = where;
        return csv;
    };
    while (at < text.size()) {
        if (text[at] == '"') {
            ++at;
            // Inside quotes every character joins the field, commas and line breaks included; only
            // a quote ends the field, and a doubled quote adds one quote instead.
            for (;;) {
                // Reaching the end inside quotes means the quote was never closed.
                if (at >= text.size())
                    return fail(at);
                if (text[at] == '"') {
                    if (at + 1 < text.size() && text[at + 1] == '"') {
                        field.push_back('"');
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                field.push_back(text[at++]);
            }
            // After a closing quote only a comma, a line end or the end of the text may follow, so
            // "a"b fails at b.
            if (at < text.size() && text[at] != ',' && text[at] != '\r' && text[at] != '\n')
                return fail(at);
        } else {
            while (at < text.size() && text[at] != ',' && text[at] != '\r' && text[at] != '\n') {
                // A quote inside an unquoted field is an error, which catches any quote written
                // without quoting its field.
                if (text[at] == '"')
                    return fail(at);
                field.push_back(text[at++]);
            }
        }
        record.push_back(std::move(field));
        field.clear();
        if (at < text.size() && text[at] == ',') {
            ++at;
            if (at == text.size())
                record.emplace_back();
            continue;
        }
        // The CR is optional and the LF is required, so a lone CR followed by anything else fails.
        if (at < text.size() && text[at] == '\r')
            ++at;
        // Text with no final line break still closes its last record here.
        if (at < text.size()) {
            if (text[at] != '\n')
                return fail(at);
            ++at;
        }
        csv.records.push_back(std::move(record));
        record.clear();
    }
    return csv;
}

// Texts that a plain split at commas, or a reader that takes a field's
// opening quote as quoting, would get wrong.
LogStreamWriter AwkwardSession()
{
    // Every text except the serial number and point 3's name and unit holds a comma, a quote or a
    // line break; point 3 stays plain for contrast.
    LogStreamWriter writer;
    writer.UnitHeader("ID,7", "Pump 7, east", 1234, "\"NET\",1")
        .Calibration("2024-01-01, lab", "\"soon\"", "line\r\nbreak")
        .Point(1, "Flow, in", "l/s,x", 1)
        .Point(2, "\"Q\" out", "m\n3", 0)
        .Point(3, "Level", "m", 2)
        .Stamp(1000)
        .Float(1, 1.5f)
        .Int(2, 4)
        .Float(3, 2.25f)
        .Stamp(1001)
        .Int(2, 5);
    return writer;
}

std::string Converted(char delimiter, int width)
{
    // Pinning the zone keeps the output the same on every machine that runs the test.
    const test::PinnedTimeZone zone("UTC0");
    ConvertOptions options;
    options.timeColumns = TimeColumns::Utc;
    options.delimiter = delimiter;
    options.columnWidth = width;
    std::istringstream in(AwkwardSession().Text());
    StringOutputSink out;
    // EXPECT rather than ASSERT, since gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_TRUE(LoggedDataConverter(options).Convert(in, out).ok);
    return out.Text();
}

TEST(CsvField, QuotesOnlyCommaSeparatedFieldsThatNeedIt)
{
    // With a comma delimiter, a semicolon or a tab needs no quoting, while a comma, a quote or a
    // line break wraps the field in quotes with inner quotes doubled; with a tab or space
    // delimiter the text passes unchanged.
    const struct {
        const char* text;
        char delimiter;
        const char* written;
    } cases[] = {
        {"Pump house", ',', "Pump house"},
        {"", ',', ""},
        {"a;b\tc", ',', "a;b\tc"},
        {"Pump 7, east", ',', "\"Pump 7, east\""},
        {"12\" pipe", ',', "\"12\"\" pipe\""},
        {"\"Big\" pump", ',', "\"\"\"Big\"\" pump\""},
        {"two\r\nlines", ',', "\"two\r\nlines\""},
        {"line\nfeed", ',', "\"line\nfeed\""},
        {"Pump 7, \"east\"", '\t', "Pump 7, \"east\""},
        {"Pump 7, \"east\"", ' ', "Pump 7, \"east\""},
    };
    for (const auto& c : cases) {
        // Starting from "x" shows the field is appended after existing text and does not replace
        // it.
        std::string out = "x";
        AppendDelimitedField(out, c.text, c.delimiter);
        EXPECT_EQ(out, std::string("x") + c.written) << c.text;
    }
}

TEST(CsvField, ConvertedCommaSeparatedTextReadsBackFieldByField)
{
    const std::string text = Converted(',', 1);
    const CsvText csv = ReadCsv(text);
    ASSERT_FALSE(csv.errorAt) << "at " << *csv.errorAt << " of\n" << text;
    // Each written line ends with a delimiter, so every record ends in an empty field and blank
    // lines read as {""}; the empty fields in the last row are the points with no value at
    // 00:16:41.
    const std::vector<Record> expected{
        {"UNIT ID:", "ID,7", ""},
        {"UNIT NAME:", "Pump 7, east", ""},
        {"SERIAL NUMBER:", "1234", ""},
        {""},
        {"CALIBRATION DATE:", "2024-01-01, lab", ""},
        {"CALIBRATION DUE:", "\"soon\"", ""},
        {"CALIBRATION NOTE:", "line\r\nbreak", ""},
        {""},
        {"PROGRAM NAME:", "\"NET\",1", ""},
        {""},
        {"LOGGING SESSION START TIME:", "01/01/70", "00:16:40", ""},
        {""},
        {""},
        {""},
        {""},
        {"UTC Date", "UTC Time", "Elapsed", "Flow, in", "\"Q\" out", "Level", ""},
        {"mm/dd/yyyy", "hh:mm:ss", "Seconds", "l/s,x", "m\n3", "m", ""},
        {" 01/01/1970", " 00:16:40", "0", "1.5", "4", "2.25", ""},
        {" 01/01/1970", " 00:16:41", "1", "", "5", "", ""},
    };
    EXPECT_EQ(csv.records, expected) << text;
}

TEST(CsvField, TabSeparatedAndSpaceJustifiedTextKeepTheTextsAsTheyAre)
{
    const std::string tabs = Converted('\t', 1);
    // The tab layout keeps commas, quotes and line breaks raw inside its fields.
    for (const char* piece : {"UNIT ID:\tID,7\t\r\n", "UNIT NAME:\tPump 7, east\t\r\n",
             "PROGRAM NAME:\t\"NET\",1\t\r\n", "CALIBRATION NOTE:\tline\r\nbreak\t\r\n",
             "Elapsed\tFlow, in\t\"Q\" out\tLevel\t\r\n", "Seconds\tl/s,x\tm\n3\tm\t\r\n"})
        EXPECT_NE(tabs.find(piece), std::string::npos) << piece << " in\n" << tabs;
    const std::string justified = Converted(' ', 25);
    for (const std::string& piece : {std::string("UNIT NAME: Pump 7, east \r\n"),
             std::string("PROGRAM NAME: \"NET\",1 \r\n"), std::string(15, ' ') + " \"Q\" out"})
        EXPECT_NE(justified.find(piece), std::string::npos) << piece << " in\n" << justified;
    // No doubled quote anywhere shows that no comma-separated escaping reaches these layouts.
    EXPECT_EQ(tabs.find("\"\""), std::string::npos) << tabs;
    EXPECT_EQ(justified.find("\"\""), std::string::npos) << justified;
}

TEST(CsvField, RenderedCommaSeparatedTextReadsBackFieldByField)
{
    // The card holds a HEADER file and one data file with two stamps, the second of which has no
    // values.
    CardSessionFolder card;
    card.Write("HEADER",
        LogStreamWriter()
            .UnitHeader("ID \"7\"", "Pump 7, east", 1234)
            .Point(1, "Flow, in", "l/s,x", 1)
            .Point(2, "\"Q\"", "m\n3", 0)
            .Bytes());
    card.Write("00000000.vrd", LogStreamWriter().Stamp(1000).Float(1, 1.5f).Int(2, 4).Stamp(1001).Bytes());
    for (const char mode : {',', '\t'}) {
        LoggedDataRenderOptions options;
        options.mode = mode;
        options.timeColumns = TimeColumns::Utc;
        LoggedDataContext context;
        ASSERT_EQ(LoggedDataOpen(context, card.Path(), options), 0);
        std::string text;
        std::vector<char> buffer(4096);
        // LoggedDataRead returns the number of bytes placed in the buffer and 0 or less once it
        // stops, so the loop gathers the whole rendering.
        for (int n; (n = LoggedDataRead(context, buffer)) > 0;)
            text.append(buffer.data(), static_cast<std::size_t>(n));
        (void)LoggedDataClose(context);
        if (mode == '\t') {
            EXPECT_EQ(text.rfind("UNIT ID:\tID \"7\"\t\r\nUNIT NAME:\tPump 7, east\t\r\n", 0), 0u) << text;
            // The units row leaves both time columns empty, hence "\t\t" before the first unit.
            EXPECT_NE(text.find("UTC Date\tUTC Time\tFlow, in\t\"Q\"\t\r\n\t\tl/s,x\tm\n3\t\r\n"), std::string::npos)
                << text;
            continue;
        }
        const CsvText csv = ReadCsv(text);
        ASSERT_FALSE(csv.errorAt) << "at " << *csv.errorAt << " of\n" << text;
        // At least eight records, so records[7], the first data row, exists.
        ASSERT_GE(csv.records.size(), 8u) << text;
        EXPECT_EQ(csv.records[0], (Record{"UNIT ID:", "ID \"7\"", ""}));
        EXPECT_EQ(csv.records[1], (Record{"UNIT NAME:", "Pump 7, east", ""}));
        EXPECT_EQ(csv.records[5], (Record{"UTC Date", "UTC Time", "Flow, in", "\"Q\"", ""}));
        EXPECT_EQ(csv.records[6], (Record{"", "", "l/s,x", "m\n3", ""}));
        // The first data row has as many fields as the heading row: five, counting the trailing
        // empty one.
        EXPECT_EQ(csv.records[7].size(), 5u) << text;
    }
}

}  // namespace
}  // namespace csv_field_test
}  // namespace corvane
