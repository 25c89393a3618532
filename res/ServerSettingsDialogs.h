#pragma once

#include "platform/DialogTemplate.h"

namespace corvane::res {

// The server settings dialog (its caption follows the kind of server).
extern const DialogTemplate kServerSettingsDialog;
// "Advanced Network Settings", "WiFi Mode" and the log level dialog.
extern const DialogTemplate kAdvancedNetworkDialog;
extern const DialogTemplate kWiFiModeDialog;
extern const DialogTemplate kChangeLogLevelDialog;

}  // namespace corvane::res
