#pragma once

#include "platform/Dialog.h"
#include "platform/PromptSink.h"
#include "production/chip/UsbChipLibrary.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

// "Program USB": writes the maker's identification into the EEPROM of a
// logger's USB interface chip and reads it back to verify, through the chip
// library loaded for each operation. It needs no logger connection. The
// typed serial number goes to the opener; the chip itself gets the fixed
// serial text kChipSerialText, since discovery finds loggers by their port,
// not by the chip's serial number.
class CProgramUSBDialog : public Dialog {
public:
    static constexpr std::string_view kChipSerialText = "000000000";
    static constexpr std::size_t kSerialNumberLimit = 12;

    // serialNumber receives the typed number on each Program press.
    explicit CProgramUSBDialog(
        std::int32_t* serialNumber, std::string library = std::string(kUsbChipLibraryName), Window* parent = nullptr);
    ~CProgramUSBDialog() override;

    // True once a press has programmed and verified the chip; cleared at the
    // start of each press.
    bool Programmed() const { return programmed_; }

protected:
    bool OnInitDialog() override;

private:
    void OnProgram();
    void ShowButtons(bool show);
    void ShowBox(std::string text, std::string_view caption, MessageBoxIcon icon);

    std::int32_t* serialNumber_;
    std::string library_;
    bool programmed_ = false;
};

}  // namespace corvane
