/*
 * Moves the logger's IPv4 addresses and wireless settings between the configuration image, the
 * page's NetworkSettings copy and its controls. LoadFromConfig reads settings_ and a second copy,
 * asRead_, from the image. DoDataExchange moves settings_ to and from the controls.
 * ValidateAddresses pulls the controls into settings_, range-checks every segment and pushes any
 * corrections back. PackIntoConfig writes settings_ only when that check passes, while
 * PackLoadedInto writes the read copy. The wireless part is written and its texts checked only for
 * a Wi-Fi model, and OnSetActive shows its controls only then.
 */
#include "logger/CNetworkPage.h"

#include "logger/ConfigSheetContext.h"
#include "platform/ComboBoxControl.h"
#include "platform/DataExchange.h"
#include "platform/EditControl.h"
#include "res/SysConfigDialogs.h"
#include "res/SysConfigIds.h"
#include "shell/CodePageCheck.h"
#include "shell/RangeChecks.h"

#include <array>
#include <span>
#include <string_view>

namespace corvane {

namespace {

// The largest value of one address segment; ValidateAddresses checks each segment against 0 to
// this.
constexpr std::uint32_t kSegmentMaximum = 255;
// Three digits cover 255, but an edit limited to three characters still takes 999, so the range
// check is still needed.
constexpr std::size_t kSegmentDigits = 3;

// The segment edits of each address, in the order of NetworkSettings::Address.
constexpr std::array<std::array<int, 4>, NetworkSettings::kAddressCount> kSegmentEdits{{
    {res::kIdcNetIpAddress1, res::kIdcNetIpAddress2, res::kIdcNetIpAddress3, res::kIdcNetIpAddress4},
    {res::kIdcNetMask1, res::kIdcNetMask2, res::kIdcNetMask3, res::kIdcNetMask4},
    {res::kIdcNetGateway1, res::kIdcNetGateway2, res::kIdcNetGateway3, res::kIdcNetGateway4},
    {res::kIdcNetPrimaryDns1, res::kIdcNetPrimaryDns2, res::kIdcNetPrimaryDns3, res::kIdcNetPrimaryDns4},
    {res::kIdcNetSecondaryDns1, res::kIdcNetSecondaryDns2, res::kIdcNetSecondaryDns3, res::kIdcNetSecondaryDns4},
}};

// What shows for Wi-Fi loggers only.
constexpr std::array kWirelessControls{res::kIdcNetStandby, res::kIdcNetWifiGroup, res::kIdcNetSsidLabel,
    res::kIdcNetSsid, res::kIdcNetPskLabel, res::kIdcNetPsk, res::kIdcNetChannelLabel, res::kIdcNetChannel,
    res::kIdcNetTxPowerLabel, res::kIdcNetTxPower};

// A byte shown as the index of a fixed list. A value beyond the list
// selects nothing and is kept as it is.
void ExchangeChoice(DataExchange& exchange, int id, std::uint8_t& value)
{
    // An inactive exchange leaves both the control and the byte untouched.
    if (!exchange.Active())
        return;
    auto* combo = exchange.Owner().GetControlAs<ComboBoxControl>(id);
    if (combo == nullptr)
        return;
    // Loading: when SetCurSel refuses the byte, for example 12 in a list of 11 items, the
    // selection is cleared and the byte itself is not changed.
    if (!exchange.Saving()) {
        if (!combo->SetCurSel(value))
            combo->SetCurSel(-1);
        return;
    }
    // Saving starts from -1, so a combo with nothing selected keeps the stored byte; selecting the
    // fourth item stores 3.
    int index = -1;
    DdxComboIndex(exchange, id, index);
    if (index >= 0)
        value = static_cast<std::uint8_t>(index);
}

// Replaces the combo's items with the choices in order, so each item's index is its position in
// the list, which ExchangeChoice relies on; a missing combo is skipped.
void FillChoices(ComboBoxControl* combo, std::span<const std::string_view> choices)
{
    if (combo == nullptr)
        return;
    combo->ResetContent();
    for (const std::string_view choice : choices)
        combo->AddString(choice);
}

}  // namespace

CNetworkPage::CNetworkPage(ConfigSheetContext& context) : CConfigPage(res::kNetworkPage, context) {}

CNetworkPage::~CNetworkPage() = default;

void CNetworkPage::LoadFromConfig()
{
    settings_ = NetworkSettings::Read(Context().Image());
    // The read copy is what PackLoadedInto writes back and what ValidateValues compares the
    // wireless texts against.
    asRead_ = settings_;
    // Only a page whose window exists gets the values pushed into its controls.
    if (IsOpen())
        UpdateData(false);
}

void CNetworkPage::PackIntoConfig()
{
    // When any segment is out of range, nothing reaches the image; the bad segments have already
    // been zeroed and reported.
    if (!ValidateAddresses())
        return;
    ConfigImage& image = Context().Image();
    settings_.WriteAddresses(image);
    // For other models the wireless part of the image keeps what it held.
    if (Context().Model().IsWifi())
        settings_.WriteWireless(image);
}

// Writes the read copy rather than the edited settings, so the image gets the values as last
// loaded whatever was typed since.
void CNetworkPage::PackLoadedInto(ConfigImage& image) const
{
    asRead_.WriteAddresses(image);
    if (Context().Model().IsWifi())
        asRead_.WriteWireless(image);
}

bool CNetworkPage::ValidateValues()
{
    if (!ValidateAddresses())
        return false;
    // The wireless texts go to the logger only from a Wi-Fi logger's page;
    // each is judged only when it differs from what the logger's last read
    // put in its field.
    if (!IsOpen() || !Context().Model().IsWifi())
        return true;
    // Each entry pairs a control and its shown name with the edited text and the text as read.
    const std::array texts{
        PageText{{res::kIdcNetSsid, "SSID"}, settings_.ssid, asRead_.ssid},
        PageText{{res::kIdcNetPsk, "PSK"}, settings_.psk, asRead_.psk},
    };
    return AcceptsTypedTexts(*this, "Network", texts);
}

bool CNetworkPage::ValidateAddresses()
{
    // The controls' values go into settings_ first; when that exchange fails, no segment is
    // judged.
    if (IsOpen() && !UpdateData(true))
        return false;
    bool valid = true;
    for (const AddressCheck& check : kAddressCheckOrder) {
        Ipv4Segments& segments = settings_.addresses[check.address];
        for (std::size_t i = 0; i < segments.size(); ++i) {
            // A segment within range passes. One such as 300 is reported under a name built from
            // the address and segment index, set to 0, and fails the result, and the loop goes on
            // so every bad segment is reported.
            if (CheckRangeUnsigned(Handle(), segments[i], 0, kSegmentMaximum, Ipv4SegmentName(check.name, i)))
                continue;
            segments[i] = 0;
            valid = false;
        }
    }
    // Puts the zeroed segments back into the controls so the page shows what will be stored.
    if (!valid && IsOpen())
        UpdateData(false);
    return valid;
}

bool CNetworkPage::OnInitDialog()
{
    // The channel and power lists are filled ahead of the base class's initialisation.
    FillChoices(GetControlAs<ComboBoxControl>(res::kIdcNetChannel), res::kNetworkChannelChoices);
    FillChoices(GetControlAs<ComboBoxControl>(res::kIdcNetTxPower), res::kNetworkTxPowerChoices);
    for (const auto& address : kSegmentEdits)
        for (const int id : address)
            if (auto* edit = GetControlAs<EditControl>(id))
                edit->SetLimitText(kSegmentDigits);
    // The SSID and PSK edits get the same length limit that DoDataExchange applies to their texts.
    for (const int id : {res::kIdcNetSsid, res::kIdcNetPsk})
        if (auto* edit = GetControlAs<EditControl>(id))
            edit->SetLimitText(NetworkSettings::kWirelessTextLimit);
    return CConfigPage::OnInitDialog();
}

bool CNetworkPage::OnSetActive()
{
    if (!CConfigPage::OnSetActive())
        return false;
    // Runs each time the page becomes active, so the Wi-Fi controls follow the model currently in
    // the context.
    const bool wireless = Context().Model().IsWifi();
    for (const int id : kWirelessControls)
        if (Control* control = GetControl(id))
            control->Show(wireless);
    return true;
}

// Leaving the page is refused while any segment is out of range.
bool CNetworkPage::OnKillActive() { return ValidateAddresses(); }

void CNetworkPage::DoDataExchange(DataExchange& exchange)
{
    // Row a of the edit table is address a and column i is its segment i, so the table must stay
    // in NetworkSettings::Address order.
    for (std::size_t a = 0; a < kSegmentEdits.size(); ++a)
        for (std::size_t i = 0; i < kSegmentEdits[a].size(); ++i)
            DdxUnsigned(exchange, kSegmentEdits[a][i], settings_.addresses[a][i]);
    // The check boxes exchange through an int, so the flag is turned into 0 or 1 and back for both
    // loading and saving.
    int dhcp = settings_.dhcp ? 1 : 0;
    DdxCheck(exchange, res::kIdcNetDhcp, dhcp);
    settings_.dhcp = dhcp != 0;
    int standby = settings_.standby ? 1 : 0;
    DdxCheck(exchange, res::kIdcNetStandby, standby);
    settings_.standby = standby != 0;
    ExchangeChoice(exchange, res::kIdcNetChannel, settings_.channel);
    ExchangeChoice(exchange, res::kIdcNetTxPower, settings_.txPower);
    DdxText(exchange, res::kIdcNetSsid, settings_.ssid, NetworkSettings::kWirelessTextLimit);
    DdxText(exchange, res::kIdcNetPsk, settings_.psk, NetworkSettings::kWirelessTextLimit);
}

}  // namespace corvane
