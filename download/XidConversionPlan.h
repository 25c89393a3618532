#pragma once

#include "data/ConvertLoggedDataFile.h"

#include <filesystem>
#include <optional>
#include <string>

namespace corvane {

// The conversion "Convert XID File" runs: a raw ".xid" file the user chose
// into a comma-, tab- or space-separated text file. Either a request or
// the reason there is none.
struct XidConversionPlan {
    std::optional<FileConvertRequest> request;
    std::string refusal;
};

// Settles the conversion of input into output with the time columns given.
// Only a ".csv", ".tsv" or ".txt" output is made, never over the input;
// the input is never removed, whatever the outcome.
XidConversionPlan PlanXidConversion(
    const std::filesystem::path& input, const std::filesystem::path& output, TimeColumns timeColumns);

}  // namespace corvane
