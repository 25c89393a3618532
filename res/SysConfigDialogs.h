#pragma once

#include "platform/DialogTemplate.h"

#include <array>
#include <string_view>

namespace corvane::res {

// The System, Network and Front Panel pages of the logger configuration sheet.
extern const DialogTemplate kSysConfigPage;
extern const DialogTemplate kNetworkPage;
extern const DialogTemplate kFrontPanelCfgPage;

// The fixed lists of the Network page's combo boxes, in the order of the
// values they stand for.
inline constexpr std::array<std::string_view, 12> kNetworkChannelChoices{"Scan", "Chan 1", "Chan 2", "Chan 3", "Chan 4",
    "Chan 5", "Chan 6", "Chan 7", "Chan 8", "Chan 9", "Chan 10", "Chan11"};
inline constexpr std::array<std::string_view, 4> kNetworkTxPowerChoices{
    "Max Power", "High Power", "Mid Power", "Low Power"};

// The Front Panel page's help text.
inline constexpr std::string_view kFrontPanelHelpText
    = "Enter a 6-character string indicating the sequence\nof front panel key presses to unlock LCD functions.\n"
      "    U: Up\n    D: Down\n    B: Back\n    S: Select";

}  // namespace corvane::res
