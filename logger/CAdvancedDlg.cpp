/*
 * Runs the advanced network settings dialog. The opener sets the port and switch fields, and
 * DoDataExchange moves them between the fields and the controls. OnOK closes the dialog only when
 * both ports are within 2..65535 and differ. The HTTP port box follows the web server check box at
 * start, on each click and when defaults are restored.
 */
#include "logger/CAdvancedDlg.h"

#include "platform/Application.h"
#include "platform/Control.h"
#include "platform/DataExchange.h"
#include "platform/PromptSink.h"
#include "res/ServerSettingsDialogs.h"
#include "res/ServerSettingsIds.h"
#include "shell/DdxTextUnsigned.h"
#include "shell/RangeChecks.h"

namespace corvane {

namespace {

constexpr std::uint32_t kMinPort = 2;
constexpr std::uint32_t kMaxPort = 65535;
// Help opens the dialog's own topic, as for every dialog with a Help button.
constexpr std::uint32_t kHelpTopic = 0x20000 + res::kDialogAdvancedNetwork;

}  // namespace

CAdvancedDlg::CAdvancedDlg(Window* parent) : Dialog(res::kAdvancedNetworkDialog, parent)
{
    On(Notification::Clicked, res::kIdcAdvancedEnableHttp, [this](NotifyEvent&) { OnEnableHttpClicked(); });
    On(Notification::Clicked, res::kIdcAdvancedResetDefaults, [this](NotifyEvent&) { OnResetToDefaults(); });
    On(Notification::Clicked, kIdHelp,
        [this](NotifyEvent&) { Application::Instance().Prompts().ShowHelp(Handle(), kHelpTopic); });
}

CAdvancedDlg::~CAdvancedDlg() = default;

bool CAdvancedDlg::OnInitDialog()
{
    const bool shown = Dialog::OnInitDialog();
    // This runs after the base setup, so the HTTP port controls match the switch value the opener
    // set.
    EnableHttpPort(webServerEnabled != 0);
    return shown;
}

void CAdvancedDlg::DoDataExchange(DataExchange& exchange)
{
    DDX_TextUnsigned(exchange, res::kIdcAdvancedHttpPort, httpPort);
    DDX_TextUnsigned(exchange, res::kIdcAdvancedTcpPort, tcpPort);
    DdxCheck(exchange, res::kIdcAdvancedEnableHttp, webServerEnabled);
}

void CAdvancedDlg::OnEnableHttpClicked()
{
    // Reads the controls first so that webServerEnabled holds the box's new state; this also reads
    // both port boxes into their fields.
    UpdateData(true);
    EnableHttpPort(webServerEnabled != 0);
}

void CAdvancedDlg::OnResetToDefaults()
{
    tcpPort = kDefaultTcpPort;
    httpPort = kDefaultHttpPort;
    webServerEnabled = 1;
    EnableHttpPort(true);
    // The defaults are set in the fields first and then pushed to the controls, which also turns
    // the web server switch on.
    UpdateData(false);
}

void CAdvancedDlg::OnOK()
{
    UpdateData(true);
    // Both ports are checked whether the web server is on or off.
    if (!CheckRangeUnsigned(Handle(), httpPort, kMinPort, kMaxPort, "HTTP port"))
        return;
    if (!CheckRangeUnsigned(Handle(), tcpPort, kMinPort, kMaxPort, "TCP port"))
        return;
    // Equal ports are tested only after both pass their range check, and on a match the dialog
    // stays open behind the error box.
    if (httpPort == tcpPort) {
        MessageBoxRequest box;
        box.owner = Handle();
        box.text = std::string(kPortsMatchText);
        box.caption = std::string(kPortsMatchCaption);
        box.icon = MessageBoxIcon::Error;
        (void)Application::Instance().Prompts().ShowMessageBox(box);
        return;
    }
    EndDialog(kIdOk);
}

void CAdvancedDlg::EnableHttpPort(bool enable)
{
    for (const int id : {res::kIdcAdvancedHttpPort, res::kIdcAdvancedHttpPortLabel}) {
        // A control that cannot be found is skipped.
        if (Control* control = GetControl(id))
            control->Enable(enable);
    }
}

}  // namespace corvane
