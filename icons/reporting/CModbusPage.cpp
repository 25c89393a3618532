/*
 * Runs the Modbus settings page. Its controls are filled from the Modbus item in the shared
 * settings image each time they are shown, and several clicks write their bit to that item at
 * once. A tab control switches between the Settings controls and a tree that edits one of the
 * address tables in tables_. SaveSettings runs when the page is left and when the tab changes. It
 * reads the tree and every control, checks the entries against those of the item as first read
 * (asRead_), and merges them into the item.
 */
#include "icons/reporting/CModbusPage.h"

#include "controls/CTreeOptionsCtrl.h"
#include "controls/CTreeOptionsIPAddressCtrl.h"
#include "icons/reporting/ModbusSettingsImage.h"
#include "platform/Application.h"
#include "platform/ButtonControl.h"
#include "platform/ComboBoxControl.h"
#include "platform/EditControl.h"
#include "platform/PromptSink.h"
#include "platform/TabControl.h"
#include "platform/TreeViewControl.h"
#include "res/ModbusPage.h"
#include "res/ResourceIds.h"
#include "shell/CIPAddressButton.h"
#include "shell/SettingProblem.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace corvane {

namespace {

// The combo's index is the two-bit bit-rate field written in OnBitRateChanged.
constexpr std::array kBitRates = {"1200 bps", "9600 bps", "19200 bps", "38400 bps"};
// The order matters: a radio's index here is the parity value read and shown.
constexpr std::array kParityIds
    = {res::kIdcModbusParityNone1, res::kIdcModbusParityNone2, res::kIdcModbusParityEven, res::kIdcModbusParityOdd};

// Every control of the "Settings" tab.
constexpr std::array kSettingsIds = {res::kIdcModbusFunctionsGroup, res::kIdcModbusRtuMaster, res::kIdcModbusRtuSlave,
    res::kIdcModbusTcpClient, res::kIdcModbusTcpServer, res::kIdcModbusHighWordFirst, res::kIdcModbusRetry,
    res::kIdcModbusTimeout, res::kIdcModbusTimeoutLabel, res::kIdcModbusTimeoutDefault, res::kIdcModbusDelay,
    res::kIdcModbusDelayLabel, res::kIdcModbusDelayDefault, res::kIdcModbusTcpGroup, res::kIdcModbusPortLabel,
    res::kIdcModbusPort, res::kIdcModbusDefaultPort, res::kIdcModbusFilterClients, res::kIdcModbusUseSubnetMasks,
    res::kIdcModbusSerialGroup, res::kIdcModbusBitRateLabel, res::kIdcModbusBitRate, res::kIdcModbusNodeAddressLabel,
    res::kIdcModbusNodeAddress, res::kIdcModbusParityNone1, res::kIdcModbusParityNone2, res::kIdcModbusParityEven,
    res::kIdcModbusParityOdd};

// The most characters each number box takes.
constexpr std::size_t kTimeoutChars = 3;
constexpr std::size_t kDelayChars = 2;
constexpr std::size_t kPortChars = 5;
constexpr std::size_t kNodeAddressChars = 3;

// The Allowed Addresses tab is index 1 and Priority Addresses is index 2.
constexpr int kSettingsTab = 0;
constexpr int kAllowedTab = 1;

}  // namespace

// The four role boxes share one handler, which receives the clicked id.
CModbusPage::CModbusPage(ModbusSettingsImage& image) : PropertyPage(res::kModbusPage), image_(image)
{
    for (const int id :
        {res::kIdcModbusRtuMaster, res::kIdcModbusRtuSlave, res::kIdcModbusTcpClient, res::kIdcModbusTcpServer})
        On(Notification::Clicked, id, [this, id](NotifyEvent&) { OnRoleClicked(id); });
    On(Notification::Clicked, res::kIdcModbusFilterClients, [this](NotifyEvent&) { OnFilterClicked(); });
    On(Notification::Clicked, res::kIdcModbusUseSubnetMasks, [this](NotifyEvent&) { OnSubnetMasksClicked(); });
    On(Notification::Clicked, res::kIdcModbusDefaultPort, [this](NotifyEvent&) { OnDefaultPort(); });
    On(Notification::Clicked, res::kIdcModbusHighWordFirst, [this](NotifyEvent&) { OnHighWordFirstClicked(); });
    On(Notification::SelectionChanged, res::kIdcModbusBitRate, [this](NotifyEvent&) { OnBitRateChanged(); });
    On(Notification::SelectionChanged, res::kIdcModbusTabs, [this](NotifyEvent&) { OnTabChanged(); });
    // The tree ends its edit itself when the focus leaves it for a control
    // that is not one of its editors: Right, or a click into an address's
    // field, hands the focus to the open editor and keeps it open.
}

CModbusPage::~CModbusPage() = default;

// Each call parses the item from the image again, so it always reflects the latest WriteItem.
ModbusConfigItem CModbusPage::ReadItem() const { return ModbusConfigItem::Read(image_.ModbusItem()); }

void CModbusPage::WriteItem(const ModbusConfigItem& item) { item.Write(image_.ModbusItem()); }

bool CModbusPage::Checked(int id) const
{
    const auto* box = GetControlAs<ButtonControl>(id);
    // A missing control counts as unchecked.
    return box != nullptr && box->GetCheck() != 0;
}

void CModbusPage::SetChecked(int id, bool checked)
{
    if (auto* box = GetControlAs<ButtonControl>(id))
        box->SetCheck(checked ? 1 : 0);
}

// Ids without a control are skipped.
void CModbusPage::EnableControls(std::initializer_list<int> ids, bool enable)
{
    for (const int id : ids)
        if (Control* control = GetControl(id))
            control->Enable(enable);
}

ModbusRoles CModbusPage::ReadRoles() const
{
    ModbusRoles roles;
    roles.rtuMaster = Checked(res::kIdcModbusRtuMaster);
    roles.rtuSlave = Checked(res::kIdcModbusRtuSlave);
    roles.tcpClient = Checked(res::kIdcModbusTcpClient);
    roles.tcpServer = Checked(res::kIdcModbusTcpServer);
    return roles;
}

void CModbusPage::SetRoles(const ModbusRoles& roles)
{
    SetChecked(res::kIdcModbusRtuMaster, roles.rtuMaster);
    SetChecked(res::kIdcModbusRtuSlave, roles.rtuSlave);
    SetChecked(res::kIdcModbusTcpClient, roles.tcpClient);
    SetChecked(res::kIdcModbusTcpServer, roles.tcpServer);
}

bool CModbusPage::OnInitDialog()
{
    // The base initialisation comes first so that the controls exist for the lookups below.
    PropertyPage::OnInitDialog();
    if (auto* view = GetControlAs<TreeViewControl>(res::kIdcModbusAddressTree)) {
        // tree_ exists only when the tree control is found. Every tree use below checks it first.
        tree_ = std::make_unique<CTreeOptionsCtrl>(*view);
        // An address's editor takes the keyboard as it opens.
        tree_->SetFocusEditor(true);
    }
    if (auto* list = GetControlAs<ComboBoxControl>(res::kIdcModbusBitRate))
        for (const char* rate : kBitRates)
            list->AddString(rate);
    for (const auto& [id, limit] :
        {std::pair{res::kIdcModbusTimeout, kTimeoutChars}, std::pair{res::kIdcModbusDelay, kDelayChars},
            std::pair{res::kIdcModbusPort, kPortChars}, std::pair{res::kIdcModbusNodeAddress, kNodeAddressChars}})
        if (auto* edit = GetControlAs<EditControl>(id))
            edit->SetLimitText(limit);

    const ModbusConfigItem item = ReadItem();
    if (auto* tabs = GetControlAs<TabControl>(res::kIdcModbusTabs)) {
        tabs->InsertItem(kSettingsTab, "Settings");
        // The address tabs are shown only when the item has both the TCP server bit and the client
        // filter bit.
        if ((item.modeWord & ModbusConfigItem::kTcpServer) != 0
            && (item.serialWord & ModbusConfigItem::kFilterClients) != 0)
            SetTabs(true, "Address Table");
    }
    // The tables are reset before LoadAddressTables loads them from the item.
    tables_ = ModbusAddressTables();
    if (auto* view = GetControl(res::kIdcModbusAddressTree))
        view->Show(false);
    LoadAddressTables();
    ShowSettings(true);
    FillTree();
    return true;
}

bool CModbusPage::OnSetActive()
{
    // The page's controls show the item, never members of their own.
    const auto* tabs = GetControlAs<TabControl>(res::kIdcModbusTabs);
    // No tab control, or a selection of 0 or below, means the Settings tab.
    ShowSettings(tabs == nullptr || tabs->GetCurSel() <= kSettingsTab);
    FillTree();
    return true;
}

bool CModbusPage::OnKillActive() { return SaveSettings(); }

void CModbusPage::LoadAddressTables()
{
    ModbusConfigItem item = ReadItem();
    // asRead_ is taken before a zero port is replaced. It keeps 0 while the item and the port box
    // get kDefaultPort.
    asRead_ = item;
    tables_.Load(item);
    if (item.tcpPort == 0) {
        item.tcpPort = ModbusConfigItem::kDefaultPort;
        WriteItem(item);
    }
}

// The same entries are passed as shown and as typed, so the merge sees no change by the user and
// rewrites the loaded item as merged.
void CModbusPage::PackLoadedInto(ModbusSettingsImage& image) const
{
    const ModbusConfigItem loaded = ModbusConfigItem::Read(image.ModbusItem());
    const ModbusSettingsEntries shown = ModbusSettingsEntries::FromItem(loaded);
    MergeModbusSettings(loaded, shown, shown).Write(image.ModbusItem());
}

void CModbusPage::SetTabs(bool addressTabs, std::string_view allowedTabName)
{
    auto* tabs = GetControlAs<TabControl>(res::kIdcModbusTabs);
    if (tabs == nullptr)
        return;
    // The address tabs are added only while the Settings tab stands alone, so they are never added
    // twice. A later name is not applied to tabs already present.
    if (addressTabs && tabs->GetItemCount() == 1) {
        tabs->InsertItem(kAllowedTab, allowedTabName);
        tabs->InsertItem(kAllowedTab + 1, "Priority Addresses");
    } else if (!addressTabs && tabs->GetItemCount() > 1) {
        while (tabs->GetItemCount() > 1)
            tabs->DeleteItem(tabs->GetItemCount() - 1);
        tabs->SetCurSel(kSettingsTab);
    }
}

void CModbusPage::ShowSettingsControls(bool show)
{
    for (const int id : kSettingsIds)
        if (Control* control = GetControl(id))
            control->Show(show);
    if (Control* view = GetControl(res::kIdcModbusAddressTree))
        view->Show(!show);
}

void CModbusPage::ShowSettings(bool show)
{
    // The boxes are set from the item, not from their own earlier state. So they drop any click
    // not yet written to the item.
    const ModbusConfigItem item = ReadItem();
    SetRoles(ModbusRoles::FromModeWord(item.modeWord));
    SetChecked(res::kIdcModbusHighWordFirst, (item.serialWord & ModbusConfigItem::kHighWordFirst) != 0);
    SetChecked(res::kIdcModbusRetry, (item.modeWord & ModbusConfigItem::kRetry) != 0);
    SetChecked(res::kIdcModbusFilterClients, (item.serialWord & ModbusConfigItem::kFilterClients) != 0);
    // The subnet-mask box is checked when the item does not hold single addresses.
    SetChecked(res::kIdcModbusUseSubnetMasks, !item.SingleAddresses());
    const ModbusSettingsEntries entries = ModbusSettingsEntries::FromItem(item);
    if (Control* edit = GetControl(res::kIdcModbusTimeout))
        edit->SetText(entries.timeoutText);
    if (Control* edit = GetControl(res::kIdcModbusDelay))
        edit->SetText(entries.delayText);
    if (Control* edit = GetControl(res::kIdcModbusPort))
        edit->SetText(entries.portText);
    if (Control* edit = GetControl(res::kIdcModbusNodeAddress))
        edit->SetText(entries.nodeAddressText);
    if (auto* list = GetControlAs<ComboBoxControl>(res::kIdcModbusBitRate))
        list->SetCurSel(entries.bitRate);
    for (std::size_t i = 0; i < kParityIds.size(); ++i)
        SetChecked(kParityIds[i], static_cast<int>(i) == entries.parity);
    // Enabling follows the boxes just set, before the controls are shown or hidden.
    UpdateEnabling();
    ShowSettingsControls(show);
}

// Which controls apply to the roles now checked: the register order to the
// roles that answer requests, the inter-message delay to the RTU master,
// the TCP settings to the TCP server and the serial settings to either RTU
// role.
void CModbusPage::UpdateEnabling()
{
    // UpdateEnabling reads the boxes, not the item, so it follows clicks not yet saved.
    const ModbusRoles roles = ReadRoles();
    const bool filter = Checked(res::kIdcModbusFilterClients);
    EnableControls({res::kIdcModbusHighWordFirst}, roles.tcpServer || roles.rtuSlave);
    EnableControls({res::kIdcModbusDelay, res::kIdcModbusDelayLabel, res::kIdcModbusDelayDefault}, roles.rtuMaster);
    EnableControls(
        {res::kIdcModbusPort, res::kIdcModbusPortLabel, res::kIdcModbusDefaultPort, res::kIdcModbusFilterClients},
        roles.tcpServer);
    // Subnet masks are enabled only with both the TCP server role and the client filter checked.
    EnableControls({res::kIdcModbusUseSubnetMasks}, roles.tcpServer && filter);
    EnableControls({res::kIdcModbusBitRateLabel, res::kIdcModbusBitRate, res::kIdcModbusNodeAddressLabel,
                       res::kIdcModbusNodeAddress, res::kIdcModbusParityNone1, res::kIdcModbusParityNone2,
                       res::kIdcModbusParityEven, res::kIdcModbusParityOdd},
        roles.rtuMaster || roles.rtuSlave);
}

void CModbusPage::OnRoleClicked(int id)
{
    ModbusRoles::Box box = ModbusRoles::Box::TcpClient;
    if (id == res::kIdcModbusRtuMaster)
        box = ModbusRoles::Box::RtuMaster;
    else if (id == res::kIdcModbusRtuSlave)
        box = ModbusRoles::Box::RtuSlave;
    else if (id == res::kIdcModbusTcpServer)
        box = ModbusRoles::Box::TcpServer;
    // AfterClick decides how the other role boxes change with the clicked one.
    const ModbusRoles roles = ModbusRoles::AfterClick(ReadRoles(), box);
    SetRoles(roles);

    ModbusConfigItem item = ReadItem();
    const auto setBit = [](std::uint16_t& word, std::uint16_t bit, bool on) {
        word = static_cast<std::uint16_t>(on ? word | bit : word & ~bit);
    };
    // Only the RTU slave and TCP server bits are written at once. The master and client choices
    // reach the item only through SaveSettings.
    if (box == ModbusRoles::Box::RtuSlave || box == ModbusRoles::Box::TcpServer) {
        setBit(item.modeWord, ModbusConfigItem::kRtuSlave, roles.rtuSlave);
        setBit(item.modeWord, ModbusConfigItem::kTcpServer, roles.tcpServer);
        WriteItem(item);
        const bool filter = Checked(res::kIdcModbusFilterClients);
        SetTabs(roles.tcpServer && filter, "Allowed Addresses");
        // When the server role is off, the address tabs are gone, so the Settings controls are
        // shown again in place of the tree.
        if (!roles.tcpServer)
            ShowSettingsControls(true);
    }
    UpdateEnabling();
}

void CModbusPage::OnFilterClicked()
{
    const bool filter = Checked(res::kIdcModbusFilterClients);
    ModbusConfigItem item = ReadItem();
    // The filter bit is written to the item at once, so FillTree and a later ShowSettings see it.
    item.serialWord = static_cast<std::uint16_t>(filter ? item.serialWord | ModbusConfigItem::kFilterClients
                                                        : item.serialWord & ~ModbusConfigItem::kFilterClients);
    WriteItem(item);
    // The address tabs need the TCP server box as well as the filter.
    SetTabs(filter && Checked(res::kIdcModbusTcpServer), "Allowed Addresses");
    UpdateEnabling();
}

void CModbusPage::OnSubnetMasksClicked()
{
    const bool nowChecked = Checked(res::kIdcModbusUseSubnetMasks);
    MessageBoxRequest request;
    request.owner = Handle();
    request.text = "Changing the state of this checkbox will clear\nall address settings.\n\nAre you sure you want to "
                   "continue?";
    request.caption = std::string(kSubnetCaption);
    request.buttons = MessageBoxButtons::YesNoCancel;
    request.icon = MessageBoxIcon::Question;
    // The click has already toggled the box. So any answer but Yes, including Cancel, puts back
    // its earlier state and changes nothing.
    if (Application::Instance().Prompts().ShowMessageBox(request) != kIdYes) {
        SetChecked(res::kIdcModbusUseSubnetMasks, !nowChecked);
        return;
    }
    if (tree_)
        tree_->EndEdit();
    ModbusConfigItem item = ReadItem();
    // Checked means masks are used, so the single-addresses bit is cleared. Unchecked sets it.
    item.serialWord = static_cast<std::uint16_t>(nowChecked ? item.serialWord & ~ModbusConfigItem::kSingleAddresses
                                                            : item.serialWord | ModbusConfigItem::kSingleAddresses);
    WriteItem(item);
    // Only the allowed table is cleared. The priority addresses stay.
    tables_.ClearAllowed();
    FillTree();
}

void CModbusPage::OnDefaultPort()
{
    ModbusConfigItem item = ReadItem();
    item.tcpPort = ModbusConfigItem::kDefaultPort;
    WriteItem(item);
    // The box is updated too, because SaveSettings takes the port from the box's text.
    if (Control* edit = GetControl(res::kIdcModbusPort))
        edit->SetText(std::to_string(ModbusConfigItem::kDefaultPort));
}

void CModbusPage::OnBitRateChanged()
{
    const auto* list = GetControlAs<ComboBoxControl>(res::kIdcModbusBitRate);
    // With no selection, the item is left unchanged.
    if (list == nullptr || list->GetCurSel() < 0)
        return;
    ModbusConfigItem item = ReadItem();
    // The two bits at kBitRateShift are cleared and the index put there. For example, "19200 bps"
    // is index 2, which gives 2 << kBitRateShift.
    item.serialWord = static_cast<std::uint16_t>((item.serialWord & ~(3u << ModbusConfigItem::kBitRateShift))
        | static_cast<unsigned>(list->GetCurSel() & 3) << ModbusConfigItem::kBitRateShift);
    WriteItem(item);
}

void CModbusPage::OnHighWordFirstClicked()
{
    ModbusConfigItem item = ReadItem();
    item.serialWord = static_cast<std::uint16_t>(Checked(res::kIdcModbusHighWordFirst)
            ? item.serialWord | ModbusConfigItem::kHighWordFirst
            : item.serialWord & ~ModbusConfigItem::kHighWordFirst);
    WriteItem(item);
}

void CModbusPage::OnTabChanged()
{
    const auto* tabs = GetControlAs<TabControl>(res::kIdcModbusTabs);
    const bool settings = tabs == nullptr || tabs->GetCurSel() <= kSettingsTab;
    // Each tab shows either the Settings controls or the tree, never both.
    ShowSettingsControls(settings);
    if (tree_)
        tree_->EndEdit();
    (void)SaveSettings();
    FillTree();
}

void CModbusPage::FillTree()
{
    if (!tree_)
        return;
    // Deleting every item invalidates the old item handles. Each table entry gets a new handle
    // below.
    tree_->DeleteAllItems();
    const ModbusConfigItem item = ReadItem();
    const auto* tabs = GetControlAs<TabControl>(res::kIdcModbusTabs);
    // The Priority tab, and also the Settings tab, fall through to the priority table.
    const bool allowedTab = tabs != nullptr && tabs->GetCurSel() == kAllowedTab;
    const bool filter = (item.serialWord & ModbusConfigItem::kFilterClients) != 0;
    // Single addresses give kAllowedCount plain address items.
    if (allowedTab && filter && item.SingleAddresses()) {
        treeShows_ = TreeTable::SingleAllowed;
        for (std::uint32_t i = 0; i < ModbusConfigItem::kAllowedCount; ++i) {
            CModbusAddress& entry = tables_.allowed[i];
            entry.item = tree_->View().InsertItem("Address " + std::to_string(i + 1) + "  ");
            tree_->AddIPAddress(entry.item, CTreeOptionsIPAddressCtrl::Class(), i);
            // Table addresses are held in network byte order and the control takes host order.
            // ReadTreeValues converts them back with htonl.
            tree_->SetIPAddress(entry.item, ntohl(entry.address));
        }
    } else if (allowedTab && filter) {
        // With subnet masks, kPairCount browse-button items show each address and mask as text.
        treeShows_ = TreeTable::AllowedPairs;
        for (std::uint32_t i = 0; i < ModbusConfigItem::kPairCount; ++i) {
            CModbusAddress& entry = tables_.allowed[i];
            entry.item = tree_->View().InsertItem("Address " + std::to_string(i + 1) + "  ");
            tree_->AddBrowseButton(entry.item, CIPAddressButton::Class(), nullptr, i);
            tree_->SetEditText(entry.item, CIPAddressButton::FormatValueText(entry.address, entry.subnetMask));
        }
    } else {
        treeShows_ = TreeTable::Priority;
        for (std::uint32_t i = 0; i < ModbusConfigItem::kPriorityCount; ++i) {
            CModbusAddress& entry = tables_.priority[i];
            entry.item = tree_->View().InsertItem("Priority " + std::to_string(i + 1) + "  ");
            tree_->AddIPAddress(entry.item, CTreeOptionsIPAddressCtrl::Class(), i);
            tree_->SetIPAddress(entry.item, ntohl(entry.address));
        }
    }
}

// The addresses typed into the tree's address items go back into the table
// the tree shows; the address-and-mask items write their entries themselves.
void CModbusPage::ReadTreeValues()
{
    if (!tree_)
        return;
    tree_->EndEdit();
    // Only the two plain-address tables are read here. For AllowedPairs nothing is read.
    if (treeShows_ == TreeTable::SingleAllowed) {
        for (CModbusAddress& entry : tables_.allowed)
            entry.address = htonl(tree_->GetIPAddress(entry.item));
    } else if (treeShows_ == TreeTable::Priority) {
        for (CModbusAddress& entry : tables_.priority)
            entry.address = htonl(tree_->GetIPAddress(entry.item));
    }
}

bool CModbusPage::SaveSettings()
{
    // The tree is read first so that tables_ is current before StoreChanged.
    ReadTreeValues();
    ModbusSettingsEntries entries;
    entries.roles = ReadRoles();
    entries.highWordFirst = Checked(res::kIdcModbusHighWordFirst);
    entries.retry = Checked(res::kIdcModbusRetry);
    entries.filterClients = Checked(res::kIdcModbusFilterClients);
    entries.useSubnetMasks = Checked(res::kIdcModbusUseSubnetMasks);
    const auto text = [this](int id) {
        const Control* control = GetControl(id);
        return control ? control->GetText() : std::string();
    };
    entries.timeoutText = text(res::kIdcModbusTimeout);
    entries.delayText = text(res::kIdcModbusDelay);
    entries.portText = text(res::kIdcModbusPort);
    entries.nodeAddressText = text(res::kIdcModbusNodeAddress);
    if (const auto* list = GetControlAs<ComboBoxControl>(res::kIdcModbusBitRate))
        entries.bitRate = std::max(list->GetCurSel(), 0);
    // The last checked radio wins. If none is checked, the default in entries stays.
    for (std::size_t i = 0; i < kParityIds.size(); ++i)
        if (Checked(kParityIds[i]))
            entries.parity = static_cast<int>(i);

    // Only what the user changed is checked: a value the logger holds that
    // the page would refuse goes back as held while the user leaves it.
    const ModbusSettingsEntries shown = ModbusSettingsEntries::FromItem(asRead_);
    if (const auto refusal = CheckModbusSettings(entries, image_.PortItem(), &shown, image_.HeldPortItem())) {
        using Field = ModbusSettingsRefusal::Field;
        const auto field = [&] {
            switch (refusal->field) {
            case Field::Timeout: return res::kIdcModbusTimeout;
            case Field::Delay: return res::kIdcModbusDelay;
            case Field::Port: return res::kIdcModbusPort;
            case Field::NodeAddress: return res::kIdcModbusNodeAddress;
            }
            // Reached only for a field value the switch does not name.
            return res::kIdcModbusTimeout;
        }();
        // The settings are hidden while an address tab shows: the refused box comes back into view.
        if (auto* tabs = GetControlAs<TabControl>(res::kIdcModbusTabs);
            tabs != nullptr && tabs->GetCurSel() > kSettingsTab) {
            tabs->SetCurSel(kSettingsTab);
            ShowSettingsControls(true);
            FillTree();
        }
        const SettingProblem problem{field, refusal->text};
        ShowSettingProblems(*this, std::span(&problem, 1), refusal->caption);
        // On a refusal nothing is written to the item or the tables, and false goes back to the
        // caller.
        return false;
    }
    // Only what the user changed goes into the item as read.
    ModbusConfigItem item = MergeModbusSettings(asRead_, shown, entries);
    // StoreChanged receives the item as read and the merged item.
    tables_.StoreChanged(asRead_, item);
    // When the merge leaves the RTU slave bit off though its box is checked, the box is unchecked
    // to match the item.
    if (entries.roles.rtuSlave && (item.modeWord & ModbusConfigItem::kRtuSlave) == 0)
        SetChecked(res::kIdcModbusRtuSlave, false);
    WriteItem(item);
    FillTree();  // the tables may have been tidied
    return true;
}

}  // namespace corvane
