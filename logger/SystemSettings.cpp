/*
 * Moves SystemSettings to and from the items of the configuration image. Read takes each text
 * converted from Windows-1252 to UTF-8 and cut to its limit, the four thresholds as consecutive
 * floats, and the two flag bytes. Write converts each text back, cut to the same limit, and stores
 * every value in the place Read took it from.
 */
#include "logger/SystemSettings.h"

#include "base/Cp1252.h"
#include "logger/ConfigImage.h"

namespace corvane {

namespace {

constexpr std::uint8_t kUnitIdKey = 16;
constexpr std::uint8_t kUnitNameKey = 17;
constexpr std::uint8_t kCalibrationKey = 22;
constexpr std::uint8_t kApuKey = 90;
constexpr std::uint8_t kThresholdsKey = 92;
constexpr std::uint8_t kRunAsBasicKey = 94;
// The unit ID and name fields: 21 characters and their NUL.
constexpr std::size_t kUnitTextSize = 22;
// Item 22: last calibration, calibration due, note.
constexpr std::size_t kLastCalibrationOffset = 0;
// Item 22 holds two 32-byte date fields at 0 and 32, then a 64-byte note at 64. Each limit is its
// size less one, which leaves room for the NUL.
constexpr std::size_t kCalibrationDueOffset = 32;
constexpr std::size_t kCalibrationNoteOffset = 64;
constexpr std::size_t kCalibrationDateSize = 32;
constexpr std::size_t kCalibrationNoteSize = 64;

}  // namespace

SystemSettings SystemSettings::Read(const ConfigImage& image)
{
    SystemSettings settings;
    settings.unitId = Cp1252ToUtf8(image.Text(kUnitIdKey, 0, kUnitTextLimit));
    settings.unitName = Cp1252ToUtf8(image.Text(kUnitNameKey, 0, kUnitTextLimit));
    settings.lastCalibration = Cp1252ToUtf8(image.Text(kCalibrationKey, kLastCalibrationOffset, kCalibrationDateLimit));
    settings.calibrationDue = Cp1252ToUtf8(image.Text(kCalibrationKey, kCalibrationDueOffset, kCalibrationDateLimit));
    settings.calibrationNote = Cp1252ToUtf8(image.Text(kCalibrationKey, kCalibrationNoteOffset, kCalibrationNoteLimit));
    for (std::size_t i = 0; i < settings.thresholds.size(); ++i)
        settings.thresholds[i] = image.F32(kThresholdsKey, 4 * i);
    // The APU byte is kept raw rather than as a bool, so Write can put back exactly the byte that
    // was read.
    settings.apuFlag = image.U8(kApuKey, 0);
    settings.runAsBasic = image.U8(kRunAsBasicKey, 0) != 0;
    return settings;
}

void SystemSettings::Write(ConfigImage& image) const
{
    image.SetText(kUnitIdKey, 0, kUnitTextSize, Utf8ToCp1252(unitId, kUnitTextLimit));
    image.SetText(kUnitNameKey, 0, kUnitTextSize, Utf8ToCp1252(unitName, kUnitTextLimit));
    // The whole of item 22 is zeroed first, so the bytes between the texts are too.
    image.SetText(kCalibrationKey, 0, ConfigImage::FieldLength(kCalibrationKey), "");
    // The three texts go into non-overlapping ranges, so their order here does not matter, as long
    // as they come after the zeroing.
    image.SetText(kCalibrationKey, kCalibrationNoteOffset, kCalibrationNoteSize,
        Utf8ToCp1252(calibrationNote, kCalibrationNoteLimit));
    image.SetText(kCalibrationKey, kLastCalibrationOffset, kCalibrationDateSize,
        Utf8ToCp1252(lastCalibration, kCalibrationDateLimit));
    image.SetText(kCalibrationKey, kCalibrationDueOffset, kCalibrationDateSize,
        Utf8ToCp1252(calibrationDue, kCalibrationDateLimit));
    for (std::size_t i = 0; i < thresholds.size(); ++i)
        image.SetF32(kThresholdsKey, 4 * i, thresholds[i]);
    image.SetU8(kApuKey, 0, apuFlag);
    // The switch is stored as 0 or 1, so a read byte such as 5 is written back as 1.
    image.SetU8(kRunAsBasicKey, 0, runAsBasic ? 1 : 0);
}

}  // namespace corvane
