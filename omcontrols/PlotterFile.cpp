#include "omcontrols/PlotterFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace corvane::omc {

namespace {

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
// The column of a converted logged-data file that counts seconds from its
// first row; the date and time columns before it (at most five: UTC and
// local, with the empty column between them) are not plotted.
constexpr std::string_view kElapsedColumn = "Elapsed";
constexpr std::size_t kMaxTimeColumn = 5;

std::string_view Trim(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A cell without the blanks around it and without its quotes.
std::string_view CellText(std::string_view cell)
{
    cell = Trim(cell);
    if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"')
        cell = Trim(cell.substr(1, cell.size() - 2));
    return cell;
}

// The next line of the text, without its end (LF, CR LF or CR).
std::string_view NextLine(std::string_view& text)
{
    const std::size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) {
        const std::string_view line = text;
        text = {};
        return line;
    }
    const std::string_view line = text.substr(0, end);
    std::size_t skip = 1;
    if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
        skip = 2;
    text.remove_prefix(end + skip);
    return line;
}

char ChooseSeparator(std::string_view header)
{
    const auto tabs = std::count(header.begin(), header.end(), '\t');
    const auto commas = std::count(header.begin(), header.end(), ',');
    const auto semicolons = std::count(header.begin(), header.end(), ';');
    if (tabs >= commas && tabs >= semicolons && tabs > 0)
        return '\t';
    if (semicolons > commas)
        return ';';
    return ',';
}

// Splits a line at the separator, at most limit cells.
void SplitCells(std::string_view line, char separator, std::size_t limit, std::vector<std::string_view>& cells)
{
    cells.clear();
    while (cells.size() < limit) {
        const std::size_t end = line.find(separator);
        cells.push_back(CellText(line.substr(0, end)));
        if (end == std::string_view::npos)
            break;
        line.remove_prefix(end + 1);
    }
}

std::optional<double> ReadNumber(std::string_view text)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Reads an unsigned whole number of 1 to maxDigits digits at the front.
std::optional<int> TakeDigits(std::string_view& text, std::size_t maxDigits)
{
    std::size_t count = 0;
    int value = 0;
    while (count < text.size() && count < maxDigits && text[count] >= '0' && text[count] <= '9') {
        value = value * 10 + (text[count] - '0');
        ++count;
    }
    if (count == 0)
        return std::nullopt;
    text.remove_prefix(count);
    return value;
}

bool TakeChar(std::string_view& text, std::string_view allowed)
{
    if (text.empty() || allowed.find(text.front()) == std::string_view::npos)
        return false;
    text.remove_prefix(1);
    return true;
}

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
long long DaysFromCivil(long long year, unsigned month, unsigned day)
{
    year -= month <= 2 ? 1 : 0;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

// A date and time as seconds since 1970, the time of day optional.
std::optional<double> ReadDateTime(std::string_view text)
{
    const auto first = TakeDigits(text, 4);
    if (!first || !TakeChar(text, "-/."))
        return std::nullopt;
    const auto second = TakeDigits(text, 2);
    if (!second || !TakeChar(text, "-/."))
        return std::nullopt;
    const auto third = TakeDigits(text, 4);
    if (!third)
        return std::nullopt;
    // Year first when the first number has four digits, else day first.
    int year = *first;
    int month = *second;
    int day = *third;
    if (*first <= 31) {
        year = *third;
        day = *first;
    }
    if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    double seconds = double(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day))) * 86400.0;
    if (text.empty())
        return seconds;
    if (!TakeChar(text, " T"))
        return std::nullopt;
    text = Trim(text);
    const auto hours = TakeDigits(text, 2);
    if (!hours || !TakeChar(text, ":"))
        return std::nullopt;
    const auto minutes = TakeDigits(text, 2);
    if (!minutes || *hours > 23 || *minutes > 59)
        return std::nullopt;
    double secondsOfMinute = 0.0;
    if (TakeChar(text, ":")) {
        const auto read = ReadNumber(text);
        if (!read || !(*read >= 0.0 && *read < 61.0))
            return std::nullopt;
        secondsOfMinute = *read;
        text = {};
    }
    if (!text.empty())
        return std::nullopt;
    seconds += *hours * 3600.0 + *minutes * 60.0 + secondsOfMinute;
    return seconds;
}

// A line of the header block that opens a converted logged-data file
// ("UNIT ID:,U1,", "LOGGING SESSION START TIME:,..."): its first cell is a
// label ending in a colon.
bool IsHeaderBlockLine(std::string_view line)
{
    const std::string_view label = Trim(line.substr(0, line.find_first_of("\t,;")));
    return !label.empty() && label.back() == ':';
}

std::optional<double> ReadTime(std::string_view cell)
{
    if (const auto seconds = ReadNumber(cell))
        return std::isfinite(*seconds) ? seconds : std::nullopt;
    return ReadDateTime(cell);
}

}  // namespace

PlotterData ReadPlotterFile(std::string_view text)
{
    PlotterData data;
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);

    // The column names: the first line that is neither blank nor a line of
    // a converted file's header block.
    std::string_view header;
    while (!text.empty() && (header.empty() || IsHeaderBlockLine(header)))
        header = Trim(NextLine(text));
    if (header.empty() || IsHeaderBlockLine(header)) {
        data.error = "The file holds no column names.";
        return data;
    }
    const char separator = ChooseSeparator(header);
    std::vector<std::string_view> cells;
    SplitCells(header, separator, kMaxPlotterColumns + kMaxTimeColumn + 2, cells);
    // A converted file ends each line with a separator: no column follows it.
    if (cells.size() > 1 && cells.back().empty() && header.back() == separator)
        cells.pop_back();
    // A converted file's time is its elapsed seconds, after its date and
    // time columns; any other file's is its first column.
    std::size_t timeColumn = 0;
    if (const auto elapsed = std::find(cells.begin(), cells.end(), kElapsedColumn);
        elapsed != cells.end() && std::distance(cells.begin(), elapsed) <= std::ptrdiff_t{kMaxTimeColumn})
        timeColumn = static_cast<std::size_t>(std::distance(cells.begin(), elapsed));
    if (cells.size() < timeColumn + 2) {
        data.error = "The first line names no columns after the time.";
        return data;
    }
    const std::size_t columnCount = std::min(cells.size() - timeColumn - 1, kMaxPlotterColumns);
    for (std::size_t i = 0; i < columnCount; ++i)
        data.columnNames.emplace_back(cells[timeColumn + 1 + i]);
    data.columns.resize(columnCount);

    std::vector<double> row(columnCount);
    std::size_t skipped = 0;
    while (!text.empty() && data.times.size() < kMaxPlotterRows) {
        const std::string_view line = Trim(NextLine(text));
        if (line.empty())
            continue;
        SplitCells(line, separator, timeColumn + columnCount + 1, cells);
        const auto time = timeColumn < cells.size() ? ReadTime(cells[timeColumn]) : std::nullopt;
        if (!time || (!data.times.empty() && *time < data.times.back())) {
            ++skipped;
            continue;
        }
        bool readable = true;
        for (std::size_t i = 0; i < columnCount && readable; ++i) {
            row[i] = kNoValue;
            const std::size_t at = timeColumn + 1 + i;
            if (at < cells.size() && !cells[at].empty()) {
                const auto value = ReadNumber(cells[at]);
                readable = value.has_value();
                row[i] = value.value_or(kNoValue);
            }
        }
        if (!readable) {
            ++skipped;
            continue;
        }
        data.times.push_back(*time);
        for (std::size_t i = 0; i < columnCount; ++i)
            data.columns[i].push_back(row[i]);
    }
    if (data.times.empty())
        data.error = skipped > 0 ? "No row of the file holds a time and numbers." : "The file holds no rows.";
    return data;
}

PlotterData ReadPlotterDataFile(const std::string& path)
{
    if (path.empty())
        return {};
    const std::filesystem::path file(path);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    if (error || !in) {
        PlotterData unread;
        unread.error = "the data file " + path + " cannot be read";
        return unread;
    }
    std::string text(static_cast<std::size_t>(std::min(size, kMaxPlotterFileBytes)), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return ReadPlotterFile(text);
}

}  // namespace corvane::omc
