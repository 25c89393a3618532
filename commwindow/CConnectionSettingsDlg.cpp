/*
 * Edits one saved connection entry in a modal dialog whose kind radio buttons decide which
 * controls show: address and IP port for the network kinds, the COM port combo for RS-232, and a
 * list of scanned USB loggers for USB. OnInitDialog fills the COM combo and USB list and
 * preselects the entry's current port and logger; DoDataExchange moves the name, kind, address and
 * port between controls and members. Accept reads them back, runs the checks, and writes the
 * caller's entry (held by reference) only when all of them pass, then ends with kIdOk. The RS-232
 * button and COM controls are hidden unless showProduction is set.
 */
#include "commwindow/CConnectionSettingsDlg.h"

#include "comms/ConnectionKind.h"
#include "comms/SerialPortNames.h"
#include "commwindow/ConnectionSettingsRules.h"
#include "platform/Application.h"
#include "platform/BitmapCatalog.h"
#include "platform/ComboBoxControl.h"
#include "platform/DataExchange.h"
#include "platform/EditControl.h"
#include "platform/ImageList.h"
#include "platform/ListViewControl.h"
#include "platform/PromptSink.h"
#include "res/ConnectionSettingsDialog.h"
#include "res/ResourceIds.h"
#include "shell/RangeChecks.h"

#include <array>
#include <string_view>

namespace corvane {

namespace {

// The radio buttons in kind order.
constexpr std::array kKindButtons = {
    res::kIdcSettingsEthernet,
    res::kIdcSettingsWiFi,
    res::kIdcSettingsCellular,
    res::kIdcSettingsUsb,
    res::kIdcSettingsRs232,
};

constexpr int kImageSize = 18;
constexpr int kNumberColumn = 0;
constexpr int kSerialColumn = 1;
constexpr int kPortColumn = 2;
// The largest number Accept copies into the entry's ipPort; a larger one leaves the stored port
// unchanged.
constexpr std::uint32_t kMaxIpPort = 65535;

bool IsKind(int kind, ConnectionKind wanted) { return kind == static_cast<int>(wanted); }

// Ethernet, WiFi and Cellular count as network kinds, the ones whose address and port Accept
// checks.
bool IsNetworkKind(int kind)
{
    return IsKind(kind, ConnectionKind::Ethernet) || IsKind(kind, ConnectionKind::WiFi)
        || IsKind(kind, ConnectionKind::Cellular);
}

}  // namespace

CConnectionSettingsDlg::CConnectionSettingsDlg(
    OM_DIRECTORY_ENTRY& entry, CUSBManager& usb, SerialPortNames& serialPorts, bool showProduction, Window* parent)
    : Dialog(res::kConnectionSettingsDialog, parent), entry_(entry), usb_(usb), serialPorts_(serialPorts),
      showProduction_(showProduction), name_(entry.name), address_(entry.address), kind_(entry.kind),
      // A negative stored port shows as a number the range check refuses.
      ipPort_(static_cast<std::uint32_t>(entry.ipPort))
{
    // Button i stands for kind i because kKindButtons is in kind order; a click only changes which
    // controls show, and kind_ is read from the buttons later by UpdateData.
    for (std::size_t i = 0; i < kKindButtons.size(); ++i)
        On(Notification::Clicked, kKindButtons[i], [this, i](NotifyEvent&) { ShowKindControls(static_cast<int>(i)); });
    On(Notification::Clicked, res::kIdcSettingsOk, [this](NotifyEvent&) { Accept(); });
}

bool CConnectionSettingsDlg::OnInitDialog()
{
    // The fields hold their text and a terminator, so the edits stop one
    // character short of the field.
    GetControlAs<EditControl>(res::kIdcSettingsName)->SetLimitText(OM_DIRECTORY_ENTRY::kMaxNameBytes);
    GetControlAs<EditControl>(res::kIdcSettingsAddress)->SetLimitText(OM_DIRECTORY_ENTRY::kMaxAddressBytes);
    const bool result = Dialog::OnInitDialog();
    FillComPorts();
    if (!showProduction_) {
        for (int id : {res::kIdcSettingsRs232, res::kIdcSettingsComPort, res::kIdcSettingsComPortLabel})
            GetControl(id)->Show(false);
    }
    ShowKindControls(kind_);
    FillUsbList();
    return result;
}

void CConnectionSettingsDlg::DoDataExchange(DataExchange& exchange)
{
    DdxText(exchange, res::kIdcSettingsName, name_, OM_DIRECTORY_ENTRY::kMaxNameBytes);
    // kind_ is the index of the checked button counted from Ethernet, in the order of
    // kKindButtons; Accept treats a negative value as no button checked.
    DdxRadio(exchange, res::kIdcSettingsEthernet, kind_);
    DdxText(exchange, res::kIdcSettingsAddress, address_, OM_DIRECTORY_ENTRY::kMaxAddressBytes);
    DdxUnsigned(exchange, res::kIdcSettingsIpPort, ipPort_);
}

void CConnectionSettingsDlg::FillComPorts()
{
    auto* combo = GetControlAs<ComboBoxControl>(res::kIdcSettingsComPort);
    combo->ResetContent();
    serialPorts_.Scan();
    for (const SerialPortChoice& choice : serialPorts_.Choices()) {
        const int row = combo->AddString(choice.name);
        combo->SetItemData(row, choice.port);
    }
    // Selects the row whose port matches the entry's comIndex; the item data is one more than
    // comIndex, as Accept's read-back shows.
    combo->SetCurSel(serialPorts_.RowForComIndex(entry_.comIndex));
}

void CConnectionSettingsDlg::FillUsbList()
{
    auto* list = GetControlAs<ListViewControl>(res::kIdcSettingsUsbList);
    list->InsertColumn(kNumberColumn, "Logger", 80);
    list->InsertColumn(kSerialColumn, "Serial Number", 230);
    list->InsertColumn(kPortColumn, "Port", 100);
    ImageList images(kImageSize, kImageSize);
    images.Add(Application::Instance().Bitmaps().Get(res::kBitmapUsbLogger));
    images.Add(Application::Instance().Bitmaps().Get(res::kBitmapUsbLoggerInUse));
    list->SetImageList(images);

    usb_.Scan();
    usbRows_.clear();
    int chosen = -1;
    // Each device gets a row numbered from 1 with the first image, and usbRows_ keeps the devices
    // in row order so Accept can index it by the selected row.
    for (int i = 0; i < usb_.GetCount(); ++i) {
        _usbInfoStruct device;
        usb_.GetEntry(i, device);
        const int row = list->InsertItem(i, std::to_string(i + 1), 0);
        list->SetItemText(row, kSerialColumn, "SN " + device.instanceName);
        list->SetItemText(row, kPortColumn, device.portName);
        // Preselects the first active device whose port name equals the entry's stored one; when
        // none matches, the first row is chosen instead.
        if (chosen < 0 && device.active != 0 && device.portName == entry_.usbPortName)
            chosen = row;
        usbRows_.push_back(std::move(device));
    }
    // With no loggers found nothing is selected, so a USB entry cannot be accepted.
    if (usbRows_.empty())
        return;
    if (chosen < 0)
        chosen = 0;
    list->SetItemSelected(chosen);
    list->EnsureVisible(chosen);
}

void CConnectionSettingsDlg::ShowKindControls(int kind)
{
    const bool usb = IsKind(kind, ConnectionKind::Usb);
    const bool serial = IsKind(kind, ConnectionKind::Rs232);
    // Any kind that is neither USB nor RS-232, including -1, shows the network controls.
    const bool network = !usb && !serial;
    for (int id : {res::kIdcSettingsAddress, res::kIdcSettingsAddressLabel, res::kIdcSettingsIpPort,
             res::kIdcSettingsIpPortLabel})
        GetControl(id)->Show(network);
    GetControl(res::kIdcSettingsComPort)->Show(serial);
    GetControl(res::kIdcSettingsComPortLabel)->Show(serial);
    GetControl(res::kIdcSettingsUsbList)->Show(usb);
}

void CConnectionSettingsDlg::OnOK() { Accept(); }

bool CConnectionSettingsDlg::AcceptsNetworkFields()
{
    // All problems go into one warning box, one line each; focus then goes to the field of the
    // first problem with its text selected.
    const std::vector<ConnectionProblem> problems = CheckNetworkConnection(address_, ipPort_);
    if (problems.empty())
        return true;
    MessageBoxRequest box;
    box.owner = Handle();
    for (const ConnectionProblem& problem : problems)
        box.text += (box.text.empty() ? "" : "\n") + problem.text;
    box.caption = std::string(kConfigurationErrorCaption);
    box.icon = MessageBoxIcon::Warning;
    Application::Instance().Prompts().ShowMessageBox(box);
    const int first
        = problems.front().field == ConnectionField::Address ? res::kIdcSettingsAddress : res::kIdcSettingsIpPort;
    if (auto* edit = GetControlAs<EditControl>(first)) {
        edit->SetFocus();
        edit->SetSel(0, -1);
    }
    return false;
}

void CConnectionSettingsDlg::Accept()
{
    // A failed exchange leaves the dialog open without touching the entry.
    if (!UpdateData(true))
        return;
    // A kind no button stands for stays the entry's unless one is chosen.
    const int kind = kind_ >= 0 ? kind_ : entry_.kind;
    // Only network kinds are checked, so leftover address or port text of a USB or RS-232 entry
    // never blocks saving.
    if (IsNetworkKind(kind) && !AcceptsNetworkFields())
        return;

    // Edits go to a copy so the caller's entry stays as it was if the USB check below refuses.
    OM_DIRECTORY_ENTRY edited = entry_;
    edited.name = name_;
    // Only network addresses are trimmed; other kinds keep the text exactly as typed.
    edited.address = IsNetworkKind(kind) ? std::string(TrimConnectionAddress(address_)) : address_;
    edited.kind = kind;
    // A COM port that is not present now stays as it was.
    const auto* combo = GetControlAs<ComboBoxControl>(res::kIdcSettingsComPort);
    // Stored whatever the kind; for example item data 4 becomes comIndex 3.
    if (const int row = combo->GetCurSel(); row >= 0)
        edited.comIndex = static_cast<int>(combo->GetItemData(row)) - 1;
    // The port field is hidden for the other kinds; a number there that no
    // port can be leaves the entry's as it was.
    if (ipPort_ <= kMaxIpPort)
        edited.ipPort = static_cast<std::int32_t>(ipPort_);

    if (IsKind(edited.kind, ConnectionKind::Usb)) {
        const auto* list = GetControlAs<ListViewControl>(res::kIdcSettingsUsbList);
        const int row = list->GetSelectedItem();
        // Exactly one selected row is required, and it must lie inside usbRows_, which can be
        // empty.
        if (list->GetSelectedCount() != 1 || row < 0 || static_cast<std::size_t>(row) >= usbRows_.size()) {
            MessageBoxRequest box;
            box.owner = Handle();
            box.text = "No logger has been selected";
            box.caption = "Invalid Selection";
            box.icon = MessageBoxIcon::Warning;
            Application::Instance().Prompts().ShowMessageBox(box);
            return;
        }
        // This stored port name is what FillUsbList matches against to preselect the logger the
        // next time the dialog opens.
        edited.usbPortName = usbRows_[static_cast<std::size_t>(row)].portName;
    }
    // entry_ refers to the caller's entry, so this assignment is what saves the edits.
    entry_ = std::move(edited);
    EndDialog(kIdOk);
}

}  // namespace corvane
