#pragma once

#include "data/LoggedDataConverter.h"
#include "platform/Dialog.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace corvane {

class DownloadServices;

// "Time Format": converts a raw ".xid" file the user chooses into a comma-,
// tab- or space-separated text file. The raw file is asked for before the
// dialog shows (cancelling it cancels the dialog); "Continue" takes the
// time columns, asks for the output file and converts. The raw file is
// only read; the output is written whole or not at all.
class CQuvDataProcessingDialog : public Dialog {
public:
    explicit CQuvDataProcessingDialog(DownloadServices& services, Window* parent = nullptr);

    static constexpr std::uint32_t kHelpTopic = 211;
    // The caption of the dialog's boxes.
    static constexpr std::string_view kBoxCaption = "Convert XID File";

    // The raw file chosen, and the text file written (empty until one was).
    const std::filesystem::path& InputPath() const { return input_; }
    const std::filesystem::path& OutputPath() const { return output_; }

protected:
    bool OnInitDialog() override;

private:
    // 0 when a raw file was chosen, 2 when the user cancelled.
    int SelectXidFile();
    // 0 when an output file was chosen and accepted, 1 otherwise.
    int SaveOutputAs(std::filesystem::path& chosen);
    // 0 when the output was written, 1 otherwise.
    int Convert();
    void OnContinue();
    TimeColumns CheckedTimeColumns() const;

    DownloadServices& services_;
    std::filesystem::path input_;
    std::filesystem::path output_;
    TimeColumns timeColumns_ = TimeColumns::Local;
};

}  // namespace corvane
