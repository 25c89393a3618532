/*
 * Offers Production Utilities only while the DWORD value ShowProduction under the admin settings
 * key is non-zero. AddMenuItem appends a separator and the command to the launch document's menu,
 * and OnProductionUtilities opens the modal dialog with the connection and the engine tests. Each
 * call reads the setting anew, so a change shows from the next call.
 */
#include "commwindow/ProductionCommands.h"

#include "commwindow/CLaunchDoc.h"
#include "commwindow/CProductionUtilitiesDialog.h"
#include "commwindow/CommWindowCommandHost.h"
#include "commwindow/CommWindowServices.h"
#include "platform/DocTemplate.h"
#include "platform/MdiFrame.h"
#include "platform/MenuTemplate.h"
#include "platform/SettingsStore.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace corvane {

namespace {

constexpr std::string_view kAdminKey = "Software\\Tarnwick\\Corvane\\Admin";

}  // namespace

bool ProductionCommands::SettingOn() const
{
    const std::optional<SettingsValue> value = host_.CommandServices().Settings().GetValue(kAdminKey, "ShowProduction");
    // A missing value, or one that is not a DWORD, counts as off.
    const std::uint32_t* number = value ? value->AsDword() : nullptr;
    return number != nullptr && *number != 0;
}

void ProductionCommands::AddMenuItem()
{
    // The command goes into the top-level menu at index 1 of the document template's menu.
    constexpr int kLoggerMenu = 1;
    if (!SettingOn())
        return;
    auto* frame = dynamic_cast<MdiFrame*>(host_.CommandServices().MainWindow());
    const Document* doc = host_.GetLaunchDoc();
    const MenuTemplate* menu
        = doc != nullptr && doc->Template() != nullptr ? doc->Template()->Resources().menu : nullptr;
    // The menu is shared by every window of the kind: the item goes in once.
    if (frame == nullptr || menu == nullptr || frame->FindMenuCommand(*menu, kCommand))
        return;
    // The item count is the append position, so the separator lands at end and the command at end
    // + 1; a negative count stops before anything is inserted.
    const int end = frame->MenuItemCount(*menu, kLoggerMenu);
    if (end < 0)
        return;
    (void)frame->InsertMenuItem(*menu, {kLoggerMenu, end}, MenuSeparator());
    (void)frame->InsertMenuItem(*menu, {kLoggerMenu, end + 1}, MenuCommand(kCommand, "Productio&n Utilities"));
}

void ProductionCommands::OnProductionUtilities()
{
    // The setting is checked again here, so the command does nothing if the setting went off after
    // the item was added.
    if (!SettingOn())
        return;
    CommWindowServices& services = host_.CommandServices();
    CProductionUtilitiesDialog dialog(services.Connection(), services.EngineTests(), &host_.CommandWindow());
    (void)dialog.DoModal();
}

}  // namespace corvane
