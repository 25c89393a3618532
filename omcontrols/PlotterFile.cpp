#include "omcontrols/PlotterFile.h"

#include "omcontrols/PlotterTextReader.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace corvane::omc {

namespace {

// A file is read a piece of this size at a time into one buffer, which its
// records are read from as they come.
constexpr std::size_t kPlotterFilePiece = 1u << 20;

// A size in bytes in the largest unit that states it exactly.
std::string SizeText(std::uintmax_t bytes)
{
    if (bytes > 0 && bytes % (1u << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes > 0 && bytes % (1u << 10) == 0)
        return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

}  // namespace

PlotterData ReadPlotterFile(std::string_view text, bool readStoppedEarly, std::size_t maxRows, std::stop_token stop)
{
    PlotterTextReader reader(maxRows, std::move(stop));
    const std::size_t used = reader.Read(text);
    return reader.Finish(text.substr(used), readStoppedEarly);
}

PlotterData ReadPlotterDataFile(const std::string& path, std::uintmax_t maxBytes, std::stop_token stop)
{
    if (path.empty())
        return {};
    const std::filesystem::path file(path);
    // Only a regular file has a stamp; anything else (a pipe, a device) is
    // not opened, as its opening could wait for good.
    const std::optional<PlotterFileStamp> stamp = StampPlotterFile(path);
    const std::uintmax_t size = stamp ? stamp->size : 0;
    std::ifstream in;
    if (stamp)
        in.open(file, std::ios::binary);
    if (!stamp || !in) {
        PlotterData unread;
        unread.error = "the data file " + path + " cannot be read";
        return unread;
    }
    // The file goes through one buffer a piece at a time: the bytes after
    // the last whole record stay at its front for the next piece. A record
    // longer than a piece waits for a larger one, each twice the last, so
    // its start is read again a few times at most.
    PlotterTextReader reader(kMaxPlotterRows, stop);
    std::string buffer;
    std::uintmax_t read = 0;
    std::size_t piece = kPlotterFilePiece;
    while (read < maxBytes && !stop.stop_requested()) {
        const std::size_t kept = buffer.size();
        const auto wanted = static_cast<std::size_t>(std::min<std::uintmax_t>(piece, maxBytes - read));
        buffer.resize(kept + wanted);
        in.read(buffer.data() + kept, static_cast<std::streamsize>(wanted));
        const auto got = static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0));
        buffer.resize(kept + got);
        read += got;
        const std::size_t used = reader.Read(buffer);
        buffer.erase(0, used);
        piece = used == 0 ? piece * 2 : kPlotterFilePiece;
        if (got < wanted)
            break;  // the end of the file
    }
    // The read stopped before the end of the file when it held more than
    // was read (the limit), or holds more now (it is being written).
    std::error_code afterError;
    const std::uintmax_t after = std::filesystem::file_size(file, afterError);
    const bool stoppedEarly = size > read || (!afterError && after > read);
    PlotterData data = reader.Finish(buffer, stoppedEarly);
    // A file larger than the read limit is plotted only up to it: the
    // plot says so, and where it ends. A file still being written is
    // plotted as far as it was, as a page showing it later reads more.
    if (size > maxBytes && !data.times.empty())
        data.endNotice = "The file is larger than the " + SizeText(maxBytes)
            + " the Plotter reads: the plot ends at the row of " + data.lastRowTime + ".";
    data.fileStamp = stamp;
    return data;
}

std::optional<PlotterFileStamp> StampPlotterFile(const std::string& path)
{
    const std::filesystem::path file(path);
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(file, error))
        return std::nullopt;
    PlotterFileStamp stamp;
    stamp.size = std::filesystem::file_size(file, error);
    if (error)
        return std::nullopt;
    stamp.modified = std::filesystem::last_write_time(file, error);
    if (error)
        return std::nullopt;
    return stamp;
}

bool PlotterFileChanged(const PlotterData& plot, const std::string& path)
{
    const std::optional<PlotterFileStamp> now = StampPlotterFile(path);
    return now && now != plot.fileStamp;
}

}  // namespace corvane::omc
