#pragma once

#include "production/chip/UsbChipLibrary.h"

#include <ftdi.h>

#include <span>
#include <string>
#include <vector>

namespace corvane {

// One of libftdi1's EEPROM values with the number it is set to or read as.
struct FtdiEepromSetting {
    ftdi_eeprom_value value;
    int number = 0;

    bool operator==(const FtdiEepromSetting&) const = default;
};

// The texts libftdi1 keeps beside its values; its product is our description.
struct FtdiEepromTexts {
    std::string manufacturer;
    std::string product;
    std::string serial;

    bool operator==(const FtdiEepromTexts&) const = default;
};

// The libftdi1 values that stand for fields of the record, each once, in the
// order FtdiSettingsOfImage gives them: what a read asks the chip for.
std::span<const ftdi_eeprom_value> FtdiMappedValues();

// The record as libftdi1 EEPROM values of an FT232R. The chip has one
// pull-down bit and one serial-number bit: either the older field or the
// R chip's own sets it. Fields libftdi1 has no value for (the endpoint size,
// the dual-channel settings) are not written.
std::vector<FtdiEepromSetting> FtdiSettingsOfImage(const UsbChipProgramData& image);

// The record's texts, each up to its NUL within the size a read's buffer
// would have; a null text is empty.
FtdiEepromTexts FtdiTextsOfImage(const UsbChipProgramData& image);

// Values read from a chip (any order; values not mapped are ignored) and its
// texts put into the caller's record and the buffers it points at, each cut
// to its buffer's size. Fields no value stands for keep what the caller set.
void ApplyFtdiEepromToImage(
    std::span<const FtdiEepromSetting> values, const FtdiEepromTexts& texts, UsbChipProgramData& image);

}  // namespace corvane
