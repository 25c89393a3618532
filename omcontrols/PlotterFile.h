#pragma once

#include "omcontrols/ControlState.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace corvane::omc {

// The most rows a plotter keeps of its file: a file of more is reduced to
// them (PlotterRowReducer), so a huge file cannot take all memory.
inline constexpr std::size_t kMaxPlotterRows = 250'000;
// Columns beyond this are not read.
inline constexpr std::size_t kMaxPlotterColumns = 256;
// A data file is read up to this size.
inline constexpr std::uintmax_t kMaxPlotterFileBytes = 64u << 20;

// Reads a converted logged-data text file for a plotter. The text is UTF-8
// (a character cut at its end, as in a file still being written, is left
// out) or, when it is no UTF-8, Windows-1252. The first line that is not
// blank names the columns; the separator is a tab, a comma or a
// semicolon, whichever that line holds most of outside double quotes. In
// comma- or semicolon-separated text a field may be quoted as CSV files
// quote it ("Pump 7, east", "say ""hi""", a line break inside the quotes
// too); tab-separated text is split at every tab. The first column of each
// row is the time, either seconds or a date and time ("2024-03-01 12:00:05",
// "2024/03/01T12:00:05.5", "01/03/2024 12:00:05" day first), the rest are
// numbers. The columns of the result are those after the time, named by
// that line. A file the logged-data converter wrote (comma or tab
// separated) reads too: its header block (lines whose first cell ends in a
// colon; the separator is the one after that colon) is passed over, its
// time is its "Elapsed" column, the date and time columns before that are
// left out, its units row does not read as a row and the separator that
// ends each line makes no column (a point without a name before it still
// does). Forgiving: rows whose time does not read, whose time goes back or
// that hold a cell that is no number are skipped; empty and missing cells
// read as NaN (a gap). Every row is read: up to maxRows rows are kept as
// they are, a file of more is reduced to at most maxRows, each stretch of
// time keeping the least and greatest value of each column in the order
// they came (PlotterRowReducer), from the first row to the last. The
// result names the time of its last row (lastRowTime), and whether its
// times are dates and times (clockTimes, as its first row's is). The error says why
// nothing could be read, and is empty when some rows were. A last line
// without a line end that holds fewer cells than the line of column names
// is a row still being written ("200,123" under "Time,Flow,Temp") and is
// left out; in a file whose lines end in a separator (the converter's)
// that counts the empty cell after it, so a last line without that
// separator is left out too. A last line that holds them all is read,
// unless the text is what a read that stopped before the end of its file
// got (readStoppedEarly): there a last line without a line end may be cut
// anywhere ("200,1234.75" read as "200,123") and is always left out. A stop
// asked for (stop) ends the read within a moment, without rows and with an
// error that says it was stopped.
PlotterData ReadPlotterFile(std::string_view text, bool readStoppedEarly = false,
    std::size_t maxRows = kMaxPlotterRows, std::stop_token stop = {});

// Reads the file at the path (its first maxBytes) as ReadPlotterFile does;
// a file that cannot be opened, or is no regular file (a pipe, a device,
// whose opening could wait for good), gives no rows and an error naming
// it. An
// empty path gives nothing and no error. The read stopped early when the
// file is larger than maxBytes, or larger after the read than what was
// read (a file still being written). A file larger than maxBytes is
// plotted up to its last row within them, and the end notice says so and
// names that row's time; a file still being written is plotted as far as
// it was when read, without a notice. The file is read through a buffer of
// a piece of it (PlotterTextReader), whatever its size; a stop as for
// ReadPlotterFile. The data holds the file's size and last change as they
// were before the read (fileStamp), so that a file written during the read
// shows as changed since.
PlotterData ReadPlotterDataFile(
    const std::string& path, std::uintmax_t maxBytes = kMaxPlotterFileBytes, std::stop_token stop = {});

// The size and last change of the regular file at the path now; none for
// anything else (missing, a folder, a pipe).
std::optional<PlotterFileStamp> StampPlotterFile(const std::string& path);

// Whether the file at the path differs on disk, in size or last change,
// from when the plot was read of it (a file still being written): a file
// that could not be read then and can be now did change. A file gone since
// has nothing newer to read and counts as unchanged.
bool PlotterFileChanged(const PlotterData& plot, const std::string& path);

}  // namespace corvane::omc
