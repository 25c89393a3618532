/*
 * Lays out the communication page of the logger configuration sheet as one constant table of
 * control templates, which kCfgCommPage binds to the page's id, caption and size. Three group
 * boxes stack down the page: ports and services, server settings, and certificates. Each is
 * followed by the controls inside it. Labels and group boxes share kIdStatic; every other control
 * has its own id from CfgCommIds.h.
 */
#include "res/CfgCommDialogs.h"

#include "res/CfgCommIds.h"

#include <array>

namespace corvane::res {

namespace {

using K = ControlKind;
namespace s = control_style;

// The two port edits take the number style. The reset button's caption breaks over two lines,
// which its taller box holds.
constexpr std::array kControls = {
    ControlTemplate{K::GroupBox, kIdStatic, "Logger Ports and Services", {18, 12, 504, 112}},
    ControlTemplate{K::Static, kIdStatic, "Via Corvane", {30, 40, 130, 20}},
    ControlTemplate{K::Edit, kIdcCommQuvPort, "", {164, 36, 80, 24}, s::kNumber},
    ControlTemplate{K::Static, kIdStatic, "Via Browser (HTTP)", {30, 76, 130, 20}},
    ControlTemplate{K::Edit, kIdcCommHttpPort, "", {164, 72, 80, 24}, s::kNumber},
    ControlTemplate{K::PushButton, kIdcCommResetPorts, "Reset to\nDefaults", {256, 40, 110, 54}},
    ControlTemplate{K::CheckBox, kIdcCommWebServer, "Enable Web Server", {372, 40, 146, 22}},
    ControlTemplate{K::CheckBox, kIdcCommMqtt, "Enable MQTT", {372, 74, 146, 22}},

    ControlTemplate{K::GroupBox, kIdStatic, "Server Settings", {18, 132, 504, 70}},
    ControlTemplate{K::PushButton, kIdcCommEmailServer, "Email Server Settings", {30, 158, 156, 30}},
    ControlTemplate{K::PushButton, kIdcCommFtpServer, "FTP Server Settings", {192, 158, 156, 30}},
    ControlTemplate{K::PushButton, kIdcCommMqttServer, "MQTT Server Settings", {354, 158, 156, 30}},

    ControlTemplate{K::GroupBox, kIdStatic, "Security Certificates", {18, 210, 504, 250}},
    ControlTemplate{K::ListBox, kIdcCommCertList, "", {30, 236, 300, 212}},
    ControlTemplate{K::PushButton, kIdcCommEmailCert, "Upload Email certificate", {342, 236, 168, 30}},
    ControlTemplate{K::PushButton, kIdcCommFtpCert, "Upload FTP certificate", {342, 274, 168, 30}},
    ControlTemplate{K::PushButton, kIdcCommMqttCerts, "Upload MQTT certs", {342, 312, 168, 30}},
    ControlTemplate{K::PushButton, kIdcCommCertDelete, "Delete Certificate", {342, 370, 168, 30}},
    ControlTemplate{K::PushButton, kIdcCommCertToFile, "Write Cert to File", {342, 408, 168, 30}},
};

}  // namespace

// At 472 high, the page reaches past the bottom of the last group box, which ends at 210 + 250 =
// 460.
const DialogTemplate kCfgCommPage{kDialogCfgCommPage, "Email / FTP / MQTT / Comm", 540, 472, kControls};

}  // namespace corvane::res
