#include "data/ConvertLoggedDataFile.h"

#include "data/AtomicOutputFile.h"
#include "data/LoggedStreamCheck.h"
#include "data/ReadStreamChunk.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace corvane {
namespace {

constexpr std::size_t kCopyChunk = std::size_t{64} * 1024;

// Only a regular file is opened: a folder or a device is no raw data.
std::ifstream OpenRawInput(const std::filesystem::path& input)
{
    std::error_code kindError;
    std::ifstream in;
    if (std::filesystem::is_regular_file(input, kindError))
        in.open(input, std::ios::binary);
    return in;
}

std::string CannotOpenText(const std::filesystem::path& input)
{
    std::string text = "Can't open '";
    text += input.string();
    text += "'";
    return text;
}

std::string NotRawDataText(const std::filesystem::path& input, const StreamDamage& damage)
{
    std::string text = "'";
    text += input.string();
    text += "' is not a raw logged-data file: ";
    text += damage.Describe();
    text += ".";
    return text;
}

// Where a stream stopped being logged data, without the closing full
// stop. A damaged record of a joined input is named by the joined file it
// starts in, at its offset there; the stream's end, or damage no joined
// file holds, by the folder the files are joined from, at its offset in
// the joined data.
std::string StreamStopText(const FileConvertRequest& request, const StreamDamage& damage)
{
    if (!damage.cut) {
        std::uint64_t start = 0;
        for (const JoinedFile& file : request.joinedFiles) {
            if (damage.offset - start < file.size) {
                StreamDamage inFile = damage;
                inFile.offset -= start;
                return "The logged data in '" + file.path.string() + "' stops at the " + inFile.Describe();
            }
            start += file.size;
        }
    }
    const std::filesystem::path& source = request.joinedFrom.empty() ? request.input : request.joinedFrom;
    return "The logged data in '" + source.string() + "' stops at the " + damage.Describe();
}

constexpr const char* kNoRowText = ". No row was converted; no file was written.";

// What a conversion that stopped part-way holds, after the words of where
// it stopped.
std::string ConvertedRowsText(const ConvertResult& result)
{
    // Damage (rather than the stream's end) ends a row that may be whole as
    // logged, with points logged at different rates.
    if (result.lastRowLeftOut && !result.damage.cut)
        return ". The rows before it were converted; the last row was left out at the damage.";
    if (result.lastRowLeftOut)
        return ". The rows before it were converted; the last row was left out, as not all of its values arrived.";
    return ". The rows before it were converted.";
}

std::string LowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

ConvertResult CopyLoggedData(
    std::istream& in, OutputSink& out, std::uint64_t totalBytes, const std::function<void(int)>& progress)
{
    ConvertResult result;
    result.copy = true;
    std::vector<char> chunk(kCopyChunk);
    std::uint64_t copied = 0;
    for (;;) {
        const StreamChunk got = ReadStreamChunk(in, chunk);
        if (got.size > 0) {
            if (!out.Write(std::string_view(chunk.data(), got.size))) {
                result.message = "The converted data could not be written.";
                return result;
            }
            copied += got.size;
            if (progress && totalBytes > 0)
                progress(static_cast<int>(std::min<std::uint64_t>(100, copied * 100 / totalBytes)));
        }
        if (got.failed) {
            result.readFailedAt = copied;
            result.message = "The logged data could not be read at offset " + std::to_string(copied) + ".";
            return result;
        }
        if (got.size == 0)
            break;
    }
    result.ok = true;
    return result;
}

std::optional<OutputType> OutputTypeFromPath(const std::filesystem::path& path)
{
    const std::string extension = LowerAscii(path.extension().string());
    if (extension == ".csv")
        return OutputType::Csv;
    if (extension == ".tsv")
        return OutputType::Tsv;
    if (extension == ".txt")
        return OutputType::Txt;
    if (extension == ".xid")
        return OutputType::Xid;
    return std::nullopt;
}

TextLayout LayoutOfType(OutputType type)
{
    switch (type) {
    case OutputType::Tsv: return {'\t', 1};
    case OutputType::Txt: return {' ', 25};
    default: return {',', 1};
    }
}

std::string CheckRawLoggedDataFile(const std::filesystem::path& input)
{
    std::ifstream in = OpenRawInput(input);
    if (!in.is_open())
        return CannotOpenText(input);
    if (const StreamDamage damage = CheckLoggedStreamStart(in))
        return NotRawDataText(input, damage);
    return {};
}

ConvertResult ConvertLoggedDataFile(const FileConvertRequest& request)
{
    ConvertResult result;
    const std::optional<OutputType> type = OutputTypeFromPath(request.output);
    if (!type) {
        std::string extension = request.output.extension().string();
        if (!extension.empty())
            extension.erase(0, 1);
        result.message = "Unknown output file type \"" + extension + ".\"";
        return result;
    }
    std::ifstream in = OpenRawInput(request.input);
    if (!in.is_open()) {
        result.message = CannotOpenText(request.input);
        return result;
    }
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(request.input, sizeError);
    const std::uint64_t total = sizeError ? 0 : static_cast<std::uint64_t>(size);

    if (request.checkStream) {
        if (const StreamDamage damage = CheckLoggedStreamStart(in)) {
            result.damage = damage;
            // A joined input is a copy made for the conversion: the words
            // name the files it was joined from.
            result.message = request.joinedFrom.empty() ? NotRawDataText(request.input, damage)
                                                        : StreamStopText(request, damage) + kNoRowText;
            return result;
        }
    }

    // Converting a file onto itself replaces it; it is then not removed.
    std::error_code sameError;
    const bool outputIsInput = std::filesystem::equivalent(request.input, request.output, sameError);

    AtomicOutputFile out;
    if (const FileError error = out.Open(request.output)) {
        result.message = "Can't open " + request.output.string() + ": " + error.message;
        return result;
    }

    if (*type == OutputType::Xid) {
        result = CopyLoggedData(in, out, total, request.progress);
    } else {
        const TextLayout layout = LayoutOfType(*type);
        ConvertOptions options;
        options.timeColumns = request.timeColumns;
        options.delimiter = layout.delimiter;
        options.columnWidth = layout.columnWidth;
        options.sessionStart = request.sessionStart;
        options.filter = request.filter;
        options.totalBytes = total;
        options.progress = request.progress;
        options.checkStructure = request.checkStream;
        options.cutIsDamage = !request.joinedFrom.empty();
        LoggedDataConverter converter(std::move(options));
        result = converter.Convert(in, out);
    }
    if (!result.ok) {
        // The raw input is kept for another try; the temporary output goes.
        if (result.readFailedAt)
            result.message = "The logged data could not be read from '" + request.input.string() + "' at offset "
                + std::to_string(*result.readFailedAt) + ".";
        else if (out.WriteError())
            result.message += " " + out.WriteError().message;
        return result;
    }
    // The words name the files the input joins, when it joins some.
    if (result.damage && result.rows == 0) {
        // Stopped before its first row: there is nothing to keep, so the
        // temporary output goes and a file of that name stays as it was.
        result.ok = false;
        result.message = StreamStopText(request, result.damage) + kNoRowText;
        return result;
    }
    if (const FileError error = out.Commit()) {
        result.ok = false;
        result.message = "The converted data could not be saved: " + error.message;
        return result;
    }
    if (result.damage) {
        result.message = StreamStopText(request, result.damage) + ConvertedRowsText(result);
        // A file from outside is kept: it is the only whole copy. A joined
        // input is a copy of files that stay where they are.
        if (request.joinedFrom.empty())
            return result;
    }
    if (request.deleteInputAfterSuccess && !outputIsInput) {
        in.close();
        std::error_code removeError;
        std::filesystem::remove(request.input, removeError);
    }
    return result;
}

}  // namespace corvane
