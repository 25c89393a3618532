/*
 * Edits a wireless network's settings held in the dialog's public fields and its 72-byte record.
 * OnInitDialog takes the transmit power from byte 6 of the record and notes the opener's SSID and
 * key before the controls are filled. DoDataExchange moves each field between its control and its
 * member. The channel list and the low-power box switch on the controls that depend on them. OnOK
 * reads the controls back, checks the typed texts, converts the listen interval and the scan
 * channel, and writes the SSID and key into the zeroed record before closing.
 */
#include "logger/CWiFiDlg.h"

#include "base/Cp1252.h"
#include "platform/ButtonControl.h"
#include "platform/Control.h"
#include "platform/ComboBoxControl.h"
#include "platform/DataExchange.h"
#include "platform/EditControl.h"
#include "res/ServerSettingsDialogs.h"
#include "res/ServerSettingsIds.h"
#include "shell/CodePageCheck.h"

#include <algorithm>
#include <array>

namespace corvane {

namespace {

constexpr int kMinScanNumber = 2;
constexpr int kMaxScanNumber = 10;
constexpr int kMinScanDurationMs = 10;
constexpr int kMaxScanDurationMs = 200;

// Enables or disables each listed control; an id with no control on the dialog is passed over.
void EnableAll(Dialog& dialog, std::initializer_list<int> ids, bool enable)
{
    for (const int id : ids) {
        if (Control* control = dialog.GetControl(id))
            control->Enable(enable);
    }
}

}  // namespace

CWiFiDlg::CWiFiDlg(Window* parent) : Dialog(res::kWiFiModeDialog, parent)
{
    On(Notification::SelectionChanged, res::kIdcWiFiChannel, [this](NotifyEvent&) { OnChannelChanged(); });
    On(Notification::Clicked, res::kIdcWiFiLowPower, [this](NotifyEvent&) { OnLowPowerClicked(); });
}

CWiFiDlg::~CWiFiDlg() = default;

bool CWiFiDlg::OnInitDialog()
{
    // Set before the base initialisation so the transmit-power list shows byte 6 of the opener's
    // record; the SSID and key are copied now so OnOK can tell the opener's texts from typed ones.
    txPower = wirelessRecord[kTxPowerOffset];
    ssidAsFilled_ = ssid;
    keyAsFilled_ = key;
    for (const int id : {res::kIdcWiFiSsid, res::kIdcWiFiKey}) {
        if (auto* edit = GetControlAs<EditControl>(id))
            edit->SetLimitText(kTextLimit);
    }
    const bool shown = Dialog::OnInitDialog();
    // Called after the base initialisation so they read the channel selection and the low-power
    // check as filled, and set the dependent controls to match.
    OnChannelChanged();
    OnLowPowerClicked();
    return shown;
}

void CWiFiDlg::DoDataExchange(DataExchange& exchange)
{
    DdxText(exchange, res::kIdcWiFiSsid, ssid, kTextLimit);
    DdxText(exchange, res::kIdcWiFiKey, key, kTextLimit);
    DdxCheck(exchange, res::kIdcWiFiLowPower, lowPowerMode);
    DdxCheck(exchange, res::kIdcWiFiReceiveAll, receiveAllBroadcasts);
    DdxComboIndex(exchange, res::kIdcWiFiChannel, channel);
    DdxComboIndex(exchange, res::kIdcWiFiListenInterval, listenInterval);
    // The bounds passed are 2 to 10 scans and 10 to 200 ms per scan.
    DdxInt(exchange, res::kIdcWiFiScanNumber, scanNumber, kMinScanNumber, kMaxScanNumber);
    DdxInt(exchange, res::kIdcWiFiScanDuration, scanDurationMs, kMinScanDurationMs, kMaxScanDurationMs);
    DdxComboIndex(exchange, res::kIdcWiFiTxPower, txPower);
}

void CWiFiDlg::OnChannelChanged()
{
    const auto* list = GetControlAs<ComboBoxControl>(res::kIdcWiFiChannel);
    // Scan number and duration are enabled only while entry 0 is selected; without the list they
    // are disabled.
    const bool scan = list != nullptr && list->GetCurSel() == kScanChannelIndex;
    EnableAll(*this, {res::kIdcWiFiScanNumber, res::kIdcWiFiScanDuration}, scan);
}

void CWiFiDlg::OnLowPowerClicked()
{
    const auto* box = GetControlAs<ButtonControl>(res::kIdcWiFiLowPower);
    const bool lowPower = box != nullptr && box->GetCheck() != 0;
    EnableAll(*this, {res::kIdcWiFiListenInterval, res::kIdcWiFiReceiveAll}, lowPower);
}

void CWiFiDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    // The texts the opener gave pass as they are; typed ones must be texts
    // the logger can store.
    const std::array typed{
        PageText{{res::kIdcWiFiSsid, "Service Selection ID"}, ssid, ssidAsFilled_},
        PageText{{res::kIdcWiFiKey, "Private Shared Key"}, key, keyAsFilled_},
    };
    if (!AcceptsTypedTexts(*this, {}, typed))
        return;
    // Delivered as the list index plus one, so the third entry (index 2) goes out as 3. A refused
    // OK returns before this line, and UpdateData reloads the index on each try, so one is added
    // only once.
    listenInterval += 1;
    // The scan entry (index 0) is delivered as 255; every other channel keeps its list index.
    if (channel == kScanChannelIndex)
        channel = kScanChannel;
    // Zeroing first leaves a zero after each text when a conversion gives at most 31 bytes: an
    // SSID of 31 bytes at byte 8 ends at byte 38, so byte 39 stays zero before the key at 40.
    std::fill(wirelessRecord.begin(), wirelessRecord.end(), std::uint8_t{0});
    const std::string ssidBytes = Utf8ToCp1252(ssid, kTextLimit);
    const std::string keyBytes = Utf8ToCp1252(key, kTextLimit);
    std::copy(ssidBytes.begin(), ssidBytes.end(), wirelessRecord.begin() + kSsidOffset);
    std::copy(keyBytes.begin(), keyBytes.end(), wirelessRecord.begin() + kKeyOffset);
    EndDialog(kIdOk);
}

}  // namespace corvane
