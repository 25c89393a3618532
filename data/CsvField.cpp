/*
 * Writes one field of delimited text as it is, or, in comma output only, quoted when it holds a
 * comma, a double quote, CR or LF.
 */
#include "data/CsvField.h"

namespace corvane {
namespace {

bool NeedsCsvQuotes(std::string_view text, char delimiter)
{
    return delimiter == ',' && text.find_first_of(",\"\r\n") != std::string_view::npos;
}

}  // namespace

void AppendDelimitedField(std::string& out, std::string_view text, char delimiter)
{
    if (!NeedsCsvQuotes(text, delimiter)) {
        out.append(text);
        return;
    }
    out.push_back('"');
    for (const char c : text) {
        // A double quote inside a quoted field is written twice, so a"b becomes "a""b".
        if (c == '"')
            out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

}  // namespace corvane
