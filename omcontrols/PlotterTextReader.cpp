#include "omcontrols/PlotterTextReader.h"

#include "base/Cp1252.h"
#include "omcontrols/PlotterFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <utility>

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

// The separator that a line holds most of, quoted text not counted.
char ChooseSeparator(std::string_view header)
{
    std::ptrdiff_t tabs = 0;
    std::ptrdiff_t commas = 0;
    std::ptrdiff_t semicolons = 0;
    bool quoted = false;
    for (const char c : header) {
        if (c == '"')
            quoted = !quoted;
        else if (c == '\t')
            ++tabs;  // tab-separated text quotes nothing
        else if (c == ',' && !quoted)
            ++commas;
        else if (c == ';' && !quoted)
            ++semicolons;
    }
    if (tabs >= commas && tabs >= semicolons && tabs > 0)
        return '\t';
    if (semicolons > commas)
        return ';';
    return ',';
}

// Splits a line at every separator, at most limit cells.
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

bool Blank(char c) { return c == ' ' || c == '\t'; }

// Where the quoted field whose opening quote is at open ends: the index of
// its closing quote ("" inside it stands for one quote), or npos when the
// text ends first.
std::size_t ClosingQuote(std::string_view text, std::size_t open)
{
    for (std::size_t at = open + 1; at < text.size(); ++at) {
        if (text[at] != '"')
            continue;
        if (at + 1 < text.size() && text[at + 1] == '"') {
            ++at;
            continue;
        }
        return at;
    }
    return std::string_view::npos;
}

// One record of comma- or semicolon-separated text, split into its cells
// (at most limit are kept, the rest of the record is passed over): a field
// that opens with a double quote runs to its closing quote, over
// separators and line ends, and "" inside it is one quote; text after the
// closing quote up to the separator joins the field. An opening quote that
// is never closed is taken as a character of its field, and unclosed is
// set: more text may close it. The cells point into text or, for fields
// that held "", into owned, which must not move while they are used.
// Returns false at the end of the text.
bool NextCsvRecord(std::string_view& text, char separator, std::size_t limit, std::vector<std::string_view>& cells,
    std::deque<std::string>& owned, bool& unclosed)
{
    cells.clear();
    owned.clear();
    unclosed = false;
    if (text.empty())
        return false;
    std::size_t at = 0;
    const char stops[] = {separator, '\r', '\n'};
    const std::string_view stopChars(stops, sizeof stops);
    for (;;) {
        std::size_t lead = at;
        while (lead < text.size() && Blank(text[lead]))
            ++lead;
        std::size_t close = std::string_view::npos;
        if (lead < text.size() && text[lead] == '"') {
            close = ClosingQuote(text, lead);
            unclosed = unclosed || close == std::string_view::npos;
        }
        std::string_view cell;
        if (close != std::string_view::npos) {
            const std::string_view inner = text.substr(lead + 1, close - lead - 1);
            std::size_t end = text.find_first_of(stopChars, close + 1);
            if (end == std::string_view::npos)
                end = text.size();
            const std::string_view after = text.substr(close + 1, end - close - 1);
            if (inner.find('"') == std::string_view::npos && Trim(after).empty()) {
                cell = inner;
            } else {
                std::string& joined = owned.emplace_back();
                for (std::size_t i = 0; i < inner.size(); ++i) {
                    joined.push_back(inner[i]);
                    if (inner[i] == '"')
                        ++i;  // the second quote of a doubled one
                }
                joined.append(after);
                cell = joined;
            }
            at = end;
        } else {
            std::size_t end = text.find_first_of(stopChars, at);
            if (end == std::string_view::npos)
                end = text.size();
            cell = text.substr(at, end - at);
            at = end;
        }
        if (cells.size() < limit)
            cells.push_back(Trim(cell));
        if (at < text.size() && text[at] == separator) {
            ++at;
            continue;
        }
        // The record ends at a line end or at the end of the text.
        std::size_t skip = 0;
        if (at < text.size())
            skip = text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
        text.remove_prefix(at + skip);
        return true;
    }
}

// A record that holds nothing but blanks.
bool BlankRecord(const std::vector<std::string_view>& cells)
{
    return cells.empty() || (cells.size() == 1 && cells.front().empty());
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

// The label that opens a line of the header block of a converted
// logged-data file ("UNIT ID:,U1,", "LOGGING SESSION START TIME:,..."): a
// first cell ending in a colon. Its end is where the line's separator is.
std::optional<std::size_t> HeaderBlockLabelEnd(std::string_view line)
{
    const std::size_t end = line.find_first_of("\t,;");
    const std::string_view label = Trim(line.substr(0, end));
    if (label.empty() || label.back() != ':')
        return std::nullopt;
    return end;
}

// The file's separator: the one after the label of a header block's line,
// else the one that the first other line (the column names) holds most of.
// Only a line that more text cannot change counts: one that ends before
// the end of the text, or any when the text is final. None, with needMore
// set, when more text is needed to tell.
std::optional<char> FindSeparator(std::string_view text, bool final, bool& needMore)
{
    needMore = false;
    while (!text.empty()) {
        const std::string_view line = Trim(NextLine(text));
        if (!final && text.empty()) {
            needMore = true;
            return std::nullopt;
        }
        if (line.empty())
            continue;
        const auto labelEnd = HeaderBlockLabelEnd(line);
        if (!labelEnd)
            return ChooseSeparator(line);
        if (*labelEnd != std::string_view::npos)
            return line[*labelEnd];
    }
    needMore = !final;
    return std::nullopt;
}

// A cell of a column: a number, or a Boolean value as the converter writes
// it (TRUE reads as 1 and FALSE as 0, in any case), so a Boolean point
// plots as a step.
std::optional<double> ReadValue(std::string_view cell)
{
    const auto is = [cell](std::string_view word) {
        return cell.size() == word.size() && std::equal(cell.begin(), cell.end(), word.begin(), [](char a, char b) {
            return (a >= 'a' && a <= 'z' ? static_cast<char>(a - 'a' + 'A') : a) == b;
        });
    };
    if (is("TRUE"))
        return 1.0;
    if (is("FALSE"))
        return 0.0;
    return ReadNumber(cell);
}

// A time cell: seconds, or a date and time (isDate set) as seconds since 1970.
std::optional<double> ReadTime(std::string_view cell, bool& isDate)
{
    isDate = false;
    if (const auto seconds = ReadNumber(cell))
        return std::isfinite(*seconds) ? seconds : std::nullopt;
    isDate = true;
    return ReadDateTime(cell);
}

// The text without a UTF-8 character cut at its end (a file read up to a
// limit, or one still being written, may stop inside a character): the
// bytes after the last character's start when they begin a sequence that
// would be well-formed once complete. Any other text comes back whole.
std::string_view WithoutCutLastCharacter(std::string_view text)
{
    const std::size_t tailLimit = std::min<std::size_t>(text.size(), 3);
    for (std::size_t length = 1; length <= tailLimit; ++length) {
        const auto lead = static_cast<unsigned char>(text[text.size() - length]);
        if ((lead & 0xC0) == 0x80)
            continue;  // a continuation byte: the start lies further back
        std::size_t whole = 0;
        if ((lead & 0xE0) == 0xC0)
            whole = 2;
        else if ((lead & 0xF0) == 0xE0)
            whole = 3;
        else if ((lead & 0xF8) == 0xF0)
            whole = 4;
        if (whole <= length)
            return text;
        // Completed with the smallest second byte its lead allows and then
        // with continuation bytes, the sequence is well-formed exactly when
        // the bytes present begin one.
        std::string completed(text.substr(text.size() - length));
        if (length == 1)
            completed.push_back(lead == 0xE0 ? '\xA0' : lead == 0xF0 ? '\x90' : '\x80');
        completed.resize(whole, '\x80');
        return IsValidUtf8(completed) ? text.substr(0, text.size() - length) : text;
    }
    return text;
}

// The text up to and with its last line end: a line without one, at the
// end of a read that stopped before the end of its file, is cut short.
std::string_view WithoutUnendedLastLine(std::string_view text)
{
    const std::size_t lastEnd = text.find_last_of("\r\n");
    return lastEnd == std::string_view::npos ? std::string_view{} : text.substr(0, lastEnd + 1);
}

}  // namespace

PlotterTextReader::PlotterTextReader(std::size_t maxRows, std::stop_token stop) : maxRows_(maxRows), stop_(std::move(stop))
{}

bool PlotterTextReader::NextRecord(std::string_view& text, std::size_t limit, bool final, bool& complete)
{
    bool unclosed = false;
    bool any = false;
    if (separator_ != '\t') {
        // Comma- or semicolon-separated records follow the quoting of CSV.
        any = NextCsvRecord(text, separator_, limit, cells_, owned_, unclosed);
    } else if (!text.empty()) {
        // Tab-separated files (the converter's among them) quote nothing: a
        // record is a line split at every tab. The line keeps its trailing
        // tabs: an empty last cell (a point without a name) is a column
        // too. A line of blanks is blank.
        const std::string_view line = NextLine(text);
        if (Trim(line).empty())
            cells_.assign(1, std::string_view());
        else
            SplitCells(line, separator_, limit, cells_);
        any = true;
    }
    // A record that runs to the end of the text, or holds a quote not
    // closed yet, may go on in the text that follows.
    complete = final || (!text.empty() && !unclosed);
    return any;
}

std::size_t PlotterTextReader::ReadHead(std::string_view text, bool final)
{
    const std::size_t size = text.size();
    // A byte order mark takes three bytes to tell.
    if (!final && size < 3)
        return 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    const auto none = [&](std::string_view why) {
        error_ = why;
        phase_ = Phase::Done;
        return size;
    };
    bool needMore = false;
    const std::optional<char> found = FindSeparator(text, final, needMore);
    if (!found)
        return needMore ? 0 : none("The file holds no column names.");
    separator_ = *found;

    // The column names: the first record that is neither blank nor a line
    // of a converted file's header block.
    const std::size_t headLimit = kMaxPlotterColumns + kMaxTimeColumn + 2;
    bool complete = false;
    bool named = false;
    while (!named && NextRecord(text, headLimit, final, complete)) {
        if (!complete)
            return 0;
        named = !BlankRecord(cells_) && !cells_.front().ends_with(':');
    }
    if (!named)
        return final ? none("The file holds no column names.") : 0;
    // A whole row holds as many cells as the column names' line, the empty
    // one after a converted file's ending separator counted.
    rowCells_ = cells_.size();
    // A converted file ends each line with a separator: no column follows it.
    if (cells_.size() > 1 && cells_.back().empty())
        cells_.pop_back();
    // A converted file's time is its elapsed seconds, after its date and
    // time columns; any other file's is its first column.
    timeColumn_ = 0;
    if (const auto elapsed = std::find(cells_.begin(), cells_.end(), kElapsedColumn);
        elapsed != cells_.end() && std::distance(cells_.begin(), elapsed) <= std::ptrdiff_t{kMaxTimeColumn})
        timeColumn_ = static_cast<std::size_t>(std::distance(cells_.begin(), elapsed));
    if (cells_.size() < timeColumn_ + 2)
        return none("The first line names no columns after the time.");
    const std::size_t columnCount = std::min(cells_.size() - timeColumn_ - 1, kMaxPlotterColumns);
    for (std::size_t i = 0; i < columnCount; ++i)
        names_.emplace_back(cells_[timeColumn_ + 1 + i]);
    // The names of the time columns, and the cells of the last row read
    // under them, say where the plot ends.
    timeNames_.assign(cells_.begin(), cells_.begin() + std::ptrdiff_t(timeColumn_) + 1);
    lastTimeCells_.assign(timeColumn_ + 1, std::string());
    rows_.emplace(columnCount, maxRows_);
    row_.assign(columnCount, kNoValue);
    phase_ = Phase::Rows;
    return size - text.size();
}

std::size_t PlotterTextReader::ReadRows(std::string_view text, bool final)
{
    // Between looks at the stop, a read of some milliseconds at most.
    constexpr std::size_t kRecordsBetweenStopChecks = 4096;
    const std::size_t size = text.size();
    bool complete = false;
    for (;;) {
        if (++sinceStopCheck_ >= kRecordsBetweenStopChecks) {
            sinceStopCheck_ = 0;
            if (stop_.stop_requested()) {
                stopped_ = true;
                phase_ = Phase::Done;
                return size;
            }
        }
        std::string_view next = text;
        if (!NextRecord(next, rowCells_, final, complete) || !complete)
            break;
        text = next;
        ReadRow(final && text.empty());
    }
    return size - text.size();
}

void PlotterTextReader::ReadRow(bool last)
{
    // A last line without a line end and short of cells is a row its
    // writer has not finished ("200,123" of "Time,Flow,Temp", a converted
    // row without its ending separator): it is not written yet.
    if (BlankRecord(cells_) || (last && lastLineUnended_ && cells_.size() < rowCells_))
        return;
    bool isDate = false;
    const auto time = timeColumn_ < cells_.size() ? ReadTime(cells_[timeColumn_], isDate) : std::nullopt;
    if (!time || (lastTime_ && *time < *lastTime_)) {
        ++skipped_;
        return;
    }
    for (std::size_t i = 0; i < row_.size(); ++i) {
        row_[i] = kNoValue;
        const std::size_t at = timeColumn_ + 1 + i;
        if (at < cells_.size() && !cells_[at].empty()) {
            const auto value = ReadValue(cells_[at]);
            if (!value) {
                ++skipped_;
                return;
            }
            row_[i] = *value;
        }
    }
    rows_->Add(*time, row_);
    if (!lastTime_)
        clockTimes_ = isDate;
    lastTime_ = time;
    for (std::size_t i = 0; i <= timeColumn_; ++i)
        lastTimeCells_[i].assign(cells_[i]);
}

void PlotterTextReader::CheckUtf8(std::string_view read)
{
    // Whole records end at a line end, so a character never spans two reads.
    if (utf8_ && !IsValidUtf8(read))
        utf8_ = false;
}

std::size_t PlotterTextReader::Read(std::string_view text)
{
    std::size_t used = 0;
    if (phase_ == Phase::Head)
        used = ReadHead(text, false);
    if (phase_ == Phase::Rows)
        used += ReadRows(text.substr(used), false);
    if (phase_ == Phase::Done)
        return text.size();
    CheckUtf8(text.substr(0, used));
    return used;
}

PlotterData PlotterTextReader::Finish(std::string_view rest, bool readStoppedEarly)
{
    PlotterData data;
    const auto stopped = [&] {
        data.error = "The read was stopped.";
        return data;
    };
    if (stopped_ || stop_.stop_requested())
        return stopped();
    if (readStoppedEarly)
        rest = WithoutUnendedLastLine(rest);
    // Converted files are UTF-8; older ones hold the logger's Windows-1252
    // bytes, which are no valid UTF-8 once they hold a non-ASCII character.
    // A UTF-8 file cut inside its last character reads without that
    // character. Either reads alike but for the texts of names and times,
    // which are made UTF-8 at the end.
    if (utf8_ && !IsValidUtf8(rest)) {
        if (const std::string_view whole = WithoutCutLastCharacter(rest);
            whole.size() < rest.size() && IsValidUtf8(whole))
            rest = whole;
        else
            utf8_ = false;
    }
    lastLineUnended_ = !rest.empty() && rest.back() != '\n' && rest.back() != '\r';
    std::size_t used = 0;
    if (phase_ == Phase::Head)
        used = ReadHead(rest, true);
    if (phase_ == Phase::Rows)
        ReadRows(rest.substr(used), true);
    phase_ = Phase::Done;
    if (stopped_)
        return stopped();
    if (!error_.empty() || !rows_) {
        data.error = error_.empty() ? std::string("The file holds no column names.") : error_;
        return data;
    }

    const auto utf8 = [this](const std::string& text) { return utf8_ ? text : Cp1252ToUtf8(text); };
    for (const std::string& name : names_)
        data.columnNames.push_back(utf8(name));
    rows_->MoveTo(data.times, data.columns);
    data.columns.resize(names_.size());
    data.clockTimes = clockTimes_;
    for (std::size_t i = 0; lastTime_ && i <= timeColumn_; ++i) {
        if (lastTimeCells_[i].empty())
            continue;
        if (!data.lastRowTime.empty())
            data.lastRowTime += ", ";
        data.lastRowTime += timeNames_[i].empty() ? utf8(lastTimeCells_[i])
                                                  : utf8(timeNames_[i]) + " " + utf8(lastTimeCells_[i]);
    }
    if (data.times.empty())
        data.error = skipped_ > 0 ? "No row of the file holds a time and numbers." : "The file holds no rows.";
    return data;
}

}  // namespace corvane::omc
