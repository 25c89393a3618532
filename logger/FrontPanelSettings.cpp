/*
 * Moves the Front panel values between the configuration image and a FrontPanelSettings. Read
 * fills the four intervals, the key sequence and the lockout flag from their items, and Write puts
 * each back in the same place.
 */
#include "logger/FrontPanelSettings.h"

#include "base/Cp1252.h"
#include "logger/ConfigImage.h"

namespace corvane {

namespace {

constexpr std::uint8_t kKeySequenceKey = 71;
constexpr std::uint8_t kLockoutKey = 74;
constexpr std::uint8_t kIntervalsKey = 89;
// Six characters and their NUL; the item's eighth byte is spare.
constexpr std::size_t kKeySequenceSize = 7;

}  // namespace

FrontPanelSettings FrontPanelSettings::Read(const ConfigImage& image)
{
    FrontPanelSettings settings;
    for (std::size_t i = 0; i < settings.intervals.size(); ++i)
        settings.intervals[i] = image.U8(kIntervalsKey, i);
    // The seven-byte field is read as text and converted from Windows-1252 to UTF-8.
    settings.keySequence = Cp1252ToUtf8(image.Text(kKeySequenceKey, 0, kKeySequenceSize));
    // Any non-zero value reads as allowed; Write stores only 0 or 1.
    settings.lockoutAllowed = image.U16(kLockoutKey, 0) != 0;
    return settings;
}

void FrontPanelSettings::Write(ConfigImage& image) const
{
    for (std::size_t i = 0; i < intervals.size(); ++i)
        image.SetU8(kIntervalsKey, i, static_cast<std::uint8_t>(intervals[i]));
    // Conversion is capped at six characters, so the NUL still fits in the seven bytes.
    image.SetText(kKeySequenceKey, 0, kKeySequenceSize, Utf8ToCp1252(keySequence, kKeySequenceSize - 1));
    image.SetU16(kLockoutKey, 0, lockoutAllowed ? 1 : 0);
}

}  // namespace corvane
