/*
 * Builds each output row by appending to a caller's string: BeginRow, then AddCell once per cell,
 * then EndRow, which also counts the row. EmptyRow, LabelRow and MessageRow wrap that sequence for
 * the renderer's fixed rows.
 */
#include "data/LoggedDataLineBuilder.h"

#include "data/CsvField.h"
#include "data/LoggedDataRenderer.h"

namespace corvane {
namespace {

constexpr std::string_view kRowEnd = "\r\n";

// Record texts may hold the characters that HTML gives a meaning to.
void AppendHtmlText(std::string& line, std::string_view text)
{
    // Only these three characters are replaced; every other character is appended as it is.
    for (const char c : text) {
        switch (c) {
        case '&': line.append("&amp;"); break;
        case '<': line.append("&lt;"); break;
        case '>': line.append("&gt;"); break;
        default: line.push_back(c); break;
        }
    }
}

}  // namespace

void LoggedDataLineBuilder::BeginRow(std::string& line) const
{
    if (mode_ == logrender::kModeHtml)
        line.append("<tr>");
}

void LoggedDataLineBuilder::AddCell(std::string& line, std::string_view text) const
{
    switch (mode_) {
    case logrender::kModeHtml:
        line.append("<td>");
        // An empty cell is written as a line break tag rather than as nothing.
        if (text.empty())
            line.append("<br>");
        else
            AppendHtmlText(line, text);
        line.append("</td>");
        break;
    case logrender::kModePadded:
        line.append(text);
        // Text longer than the width is kept whole and not cut, so it pushes the following cells
        // to the right.
        if (text.size() < kPaddedWidth)
            line.append(kPaddedWidth - text.size(), ' ');
        break;
    default:
        // Every cell is followed by the separator character, including the row's last cell.
        AppendDelimitedField(line, text, mode_);
        line.push_back(mode_);
        break;
    }
}

void LoggedDataLineBuilder::EndRow(std::string& line)
{
    if (mode_ == logrender::kModeHtml)
        line.append("</tr>");
    line.append(kRowEnd);
    ++rows_;
}

void LoggedDataLineBuilder::EmptyRow(std::string& line)
{
    BeginRow(line);
    // Only HTML gets a cell here; in the other modes an empty row is just CR LF.
    if (mode_ == logrender::kModeHtml)
        AddCell(line, {});
    EndRow(line);
}

void LoggedDataLineBuilder::LabelRow(std::string& line, std::string_view label, std::string_view value)
{
    BeginRow(line);
    AddCell(line, label);
    AddCell(line, value);
    EndRow(line);
}

void LoggedDataLineBuilder::MessageRow(std::string& line, std::string_view text)
{
    BeginRow(line);
    AddCell(line, text);
    EndRow(line);
}

}  // namespace corvane
