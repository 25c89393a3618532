#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace corvane {

class ConfigImage;

// The values of the image that the System page edits or keeps: unit ID and
// name (items 16, 17), the calibration texts (item 22), the battery
// discharge thresholds (item 92), the APU flag (item 90, kept byte for
// byte) and "Run as BASIC model" (item 94). Texts are UTF-8 here and
// Windows-1252 in the image, each at most its field's length less the NUL.
struct SystemSettings {
    static constexpr std::size_t kUnitTextLimit = 21;
    static constexpr std::size_t kCalibrationDateLimit = 31;
    static constexpr std::size_t kCalibrationNoteLimit = 63;
    // LOW, CRITICAL, STOP and OFF in volts, as "Default" sets them.
    static constexpr std::array<float, 4> kDefaultThresholds{3.3f, 3.1f, 3.0f, 2.8f};

    std::string unitId;
    std::string unitName;
    std::string lastCalibration;
    std::string calibrationDue;
    std::string calibrationNote;
    // LOW, CRITICAL, STOP, OFF: the order of item 92's floats.
    std::array<float, 4> thresholds{};
    // Item 90 as read: non-zero when an APU module is installed.
    std::uint8_t apuFlag = 0;
    bool runAsBasic = false;

    static SystemSettings Read(const ConfigImage& image);
    // Zeroes the text fields before copying the texts in; item 90 gets its
    // byte back as read.
    void Write(ConfigImage& image) const;
};

}  // namespace corvane
