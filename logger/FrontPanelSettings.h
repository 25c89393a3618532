#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace corvane {

class ConfigImage;

// The values of the image that the Front Panel page edits: the four
// auto-sequence intervals (item 89), the unlock key sequence (item 71) and
// whether program nets may lock the front panel (item 74).
struct FrontPanelSettings {
    static constexpr int kMinimumInterval = 1;
    static constexpr int kMaximumInterval = 99;

    std::array<int, 4> intervals{};
    std::string keySequence;  // UTF-8 here, Windows-1252 in the image
    bool lockoutAllowed = false;

    static FrontPanelSettings Read(const ConfigImage& image);
    // Intervals are stored as bytes (the page holds them to 1..99); the key
    // sequence as at most six characters and a NUL, the spare byte after
    // them kept; the lockout flag as 0 or 1.
    void Write(ConfigImage& image) const;
};

}  // namespace corvane
