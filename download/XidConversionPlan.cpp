#include "download/XidConversionPlan.h"

#include <system_error>

namespace corvane {

XidConversionPlan PlanXidConversion(
    const std::filesystem::path& input, const std::filesystem::path& output, TimeColumns timeColumns)
{
    XidConversionPlan plan;
    const std::optional<OutputType> type = OutputTypeFromPath(output);
    if (!type) {
        std::string extension = output.extension().string();
        if (!extension.empty())
            extension.erase(0, 1);
        plan.refusal = "Unknown output file type \"" + extension + ".\"";
        return plan;
    }
    if (*type == OutputType::Xid) {
        plan.refusal = "A raw data file is converted into a text file. Choose a .csv, .tsv or .txt file.";
        return plan;
    }
    // The same file under another name (a link, "./") counts as the same.
    std::error_code error;
    if (input == output || std::filesystem::equivalent(input, output, error)) {
        plan.refusal = "The converted data cannot be written over the raw data file it is read from.";
        return plan;
    }
    FileConvertRequest request;
    request.input = input;
    request.output = output;
    request.timeColumns = timeColumns;
    request.deleteInputAfterSuccess = false;
    // A file chosen from the disk may be anything: its structure is checked.
    request.checkStream = true;
    plan.request = std::move(request);
    return plan;
}

}  // namespace corvane
