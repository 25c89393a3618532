#pragma once

#include "omcontrols/ControlState.h"
#include "omcontrols/PlotterRowReducer.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::omc {

// Reads a plotter's data text as its file is read, piece after piece, so
// that a file of any size goes through a small buffer: the data is that of
// ReadPlotterFile over the whole text (what is read and how is said
// there). Read takes the text from where the records read so far end and
// reads the records it holds whole; the caller keeps the bytes after them
// and hands them again at the front of the next text, with what follows
// them in the file. Finish reads the rest, which ends the text, and gives
// the data.
class PlotterTextReader {
public:
    // A stop asked for ends the reading within a moment: Finish then gives
    // no rows and says the read was stopped.
    explicit PlotterTextReader(std::size_t maxRows, std::stop_token stop = {});

    // Reads the records at the front of text that more text cannot change
    // and returns the bytes they take (none while the column names are not
    // all there yet).
    std::size_t Read(std::string_view text);
    // Reads the rest of the text; readStoppedEarly as for ReadPlotterFile.
    // Once only.
    PlotterData Finish(std::string_view rest, bool readStoppedEarly);

private:
    // Reads the header block and the column names; the bytes they take, or
    // none when more text is needed (or, final, when there are none).
    std::size_t ReadHead(std::string_view text, bool final);
    std::size_t ReadRows(std::string_view text, bool final);
    // The next record: false at the end of the text; complete false when
    // more text could still change it.
    bool NextRecord(std::string_view& text, std::size_t limit, bool final, bool& complete);
    void ReadRow(bool last);
    // Notes whether bytes read whole are UTF-8.
    void CheckUtf8(std::string_view read);

    enum class Phase { Head, Rows, Done };
    Phase phase_ = Phase::Head;
    std::size_t maxRows_;
    std::stop_token stop_;
    bool stopped_ = false;
    bool utf8_ = true;  // every byte read so far is UTF-8
    bool lastLineUnended_ = false;
    std::string error_;  // why the column names could not be read
    char separator_ = ',';
    std::size_t rowCells_ = 0;  // the cells of a whole row
    std::size_t timeColumn_ = 0;
    // The names as the file holds them, UTF-8 or Windows-1252.
    std::vector<std::string> names_;
    std::vector<std::string> timeNames_;
    std::vector<std::string> lastTimeCells_;  // the last row read's, under the time names
    std::optional<PlotterRowReducer> rows_;  // made once the columns are known
    std::vector<double> row_;
    std::vector<std::string_view> cells_;
    std::deque<std::string> owned_;  // cells that held doubled quotes
    std::size_t skipped_ = 0;
    std::size_t sinceStopCheck_ = 0;
    std::optional<double> lastTime_;
    bool clockTimes_ = false;  // the first row's time is a date and time
};

}  // namespace corvane::omc
