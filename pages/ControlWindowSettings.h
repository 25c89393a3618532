#pragma once

#include <cstdint>
#include <string>

namespace corvane {

// The settings of a designed page, as its page file keeps them in
// `PageSetup`.
struct ControlWindowSettings {
    static constexpr std::int32_t kBackgroundOwnSize = 1;    // at its own size from the top left
    static constexpr std::int32_t kBackgroundStretched = 2;  // stretched over the page

    // Pixels; also the view's scroll size.
    std::int32_t pageHeight = 1000;
    std::int32_t pageWidth = 1000;
    // The web page security level chosen in the security dialog.
    std::int32_t securityLevel = 0;
    // Name and extension of the background picture, and its full path; empty
    // for none.
    std::string backgroundImageName;
    std::string backgroundImagePath;
    std::int32_t backgroundMode = kBackgroundOwnSize;
    // The page name; after a save to a file, the full path of that file.
    std::string pageName;
};

}  // namespace corvane
