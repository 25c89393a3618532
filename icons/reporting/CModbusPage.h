#pragma once

#include "icons/reporting/ModbusAddressTables.h"
#include "icons/reporting/ModbusConfigItem.h"
#include "icons/reporting/ModbusSettingsEntries.h"
#include "platform/PropertyPage.h"
#include "shell/ModbusAddressOwner.h"

#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

namespace corvane {

class CTreeOptionsCtrl;
class ModbusSettingsImage;

// "Modbus", the page of the logger configuration sheet that edits the
// logger's Modbus item in the sheet's configuration image: the Modbus roles,
// the RTU serial settings, the TCP port and client filtering, and the
// allowed and priority client tables, which an option tree shows on their
// own tabs. The role and filter boxes change the item as they are clicked;
// SaveSettings checks the page and stores what the user changed over the
// item as the sheet read it, and leaving the page is refused until it
// succeeds; a value the logger holds that the user left alone never
// refuses it.
class CModbusPage : public PropertyPage, public ModbusAddressOwner {
public:
    // What the option tree lists.
    enum class TreeTable { SingleAllowed = 1, AllowedPairs = 2, Priority = 3 };

    static constexpr std::string_view kSubnetCaption = "Subnet Mask Change Confirmation";

    explicit CModbusPage(ModbusSettingsImage& image);
    ~CModbusPage() override;

    // Checks the values the user changed from what the page showed at the
    // load (a value the logger holds goes as held, even one the page would
    // refuse) and stores into the Modbus item the item as read with each
    // control the user changed (MergeModbusSettings) and each client table
    // the user edited, tidied: false, after a box naming the value, when one
    // is refused (nothing stored).
    bool SaveSettings();
    // Takes the item as read and its client tables (a stored port of 0
    // reads as 502).
    void LoadAddressTables();
    // Rewrites the Modbus item of image, holding the item as the page loaded
    // it, into what SaveSettings stores had the user changed nothing since:
    // the item as read, a port of 0 as 502. A send counts the item as
    // changed on this page only when SaveSettings stores something else.
    void PackLoadedInto(ModbusSettingsImage& image) const;

    // The allowed table, which the address-and-mask items edit.
    std::vector<CModbusAddress>& ModbusAddresses() override { return tables_.allowed; }
    const ModbusAddressTables& Tables() const { return tables_; }
    TreeTable TreeShows() const { return treeShows_; }
    CTreeOptionsCtrl* Tree() const { return tree_.get(); }

protected:
    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

private:
    ModbusConfigItem ReadItem() const;
    void WriteItem(const ModbusConfigItem& item);
    ModbusRoles ReadRoles() const;
    void SetRoles(const ModbusRoles& roles);
    bool Checked(int id) const;
    void SetChecked(int id, bool checked);
    void EnableControls(std::initializer_list<int> ids, bool enable);
    void UpdateEnabling();
    void ShowSettings(bool show);
    void ShowSettingsControls(bool show);
    void SetTabs(bool addressTabs, std::string_view allowedTabName);
    void FillTree();
    void ReadTreeValues();
    void OnTabChanged();
    void OnRoleClicked(int id);
    void OnFilterClicked();
    void OnSubnetMasksClicked();
    void OnDefaultPort();
    void OnBitRateChanged();
    void OnHighWordFirstClicked();

    ModbusSettingsImage& image_;
    // The item as the last load read it, which the controls showed then.
    ModbusConfigItem asRead_;
    ModbusAddressTables tables_;
    TreeTable treeShows_ = TreeTable::Priority;
    std::unique_ptr<CTreeOptionsCtrl> tree_;
};

}  // namespace corvane
