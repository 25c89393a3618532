#pragma once

#include "data/LoggedDataConverter.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// What a converted file holds, chosen by its extension.
enum class OutputType { Csv, Tsv, Txt, Xid };

// The type of an output path by its extension, compared case-insensitively;
// nothing when the extension names no type.
std::optional<OutputType> OutputTypeFromPath(const std::filesystem::path& path);

// The delimiter and column width of a text type (Xid has none: it is a copy).
struct TextLayout {
    char delimiter = ',';
    int columnWidth = 1;
};
TextLayout LayoutOfType(OutputType type);

// One of the files an input joins, and the bytes it gave to the join.
struct JoinedFile {
    std::filesystem::path path;
    std::uint64_t size = 0;
};

struct FileConvertRequest {
    std::filesystem::path input;   // the raw logged-data stream
    std::filesystem::path output;  // its extension picks the type
    TimeColumns timeColumns = TimeColumns::Local;
    std::optional<std::uint32_t> sessionStart;
    std::optional<ConvertFilter> filter;
    // The raw input is removed after a successful conversion only; a failed
    // one always keeps it.
    bool deleteInputAfterSuccess = false;
    // The input is a file from outside: it is refused, before any output is
    // made, unless it opens with a sound unit header, and the conversion
    // stops where its structure breaks (the rows before are kept, and the
    // message says where it stopped and whether the last row, not whole,
    // was left out; when it stops before its first row, it fails and no
    // output is written).
    bool checkStream = false;
    // The input joins the files of this folder (a memory card's session):
    // a stream that ends inside a record is told as where the folder's
    // logged data stops, as checkStream tells it (offsets count in the
    // joined data), without checking the rest of its structure.
    std::filesystem::path joinedFrom;
    // The files of joinedFrom in the order they were joined. With
    // checkStream, damage other than the stream's end is told by the file
    // that holds the damaged record and the record's offset in that file,
    // and a stream that does not open with a sound unit header is told as
    // one that stops before its first row (the input is only a copy).
    std::vector<JoinedFile> joinedFiles;
    std::function<void(int percent)> progress;
};

// Copies the raw stream unchanged into out, as the ".xid" type is written.
// A read error ends the copy with readFailedAt set.
ConvertResult CopyLoggedData(
    std::istream& in, OutputSink& out, std::uint64_t totalBytes, const std::function<void(int)>& progress);

// The refusal of a raw file from outside before anything is asked of its
// conversion: why input cannot be opened, or does not open with a sound
// unit header, in the words the conversion itself would refuse it with;
// empty when it may be converted.
std::string CheckRawLoggedDataFile(const std::filesystem::path& input);

// Converts (or, for ".xid", copies) the raw stream into the output file. The
// output is written to a temporary file beside it and renamed over it only
// when everything was written, so a failure leaves no half-written file.
ConvertResult ConvertLoggedDataFile(const FileConvertRequest& request);

}  // namespace corvane
