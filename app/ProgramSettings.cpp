/*
 * Reads and writes the program's stored settings through CRegistry keys over a SettingsStore.
 * LoadProgramSettings opens the product and admin keys for creation and reads each value, falling
 * back to the defaults table and writing the default back for settings the table marks as created.
 * The other functions read or save a single flag or the window position, returning false or
 * nothing when their key cannot be opened.
 */
#include "app/ProgramSettings.h"

#include "platform/SettingsStore.h"
#include "shell/CRegistry.h"

#include <string>

namespace corvane {

namespace {

// An unlisted name falls back to the first table entry, so it takes that entry's default and
// created flag.
const ProgramSettingDefault& FindDefault(std::string_view name)
{
    for (const ProgramSettingDefault& setting : kProgramSettingDefaults) {
        if (setting.name == name)
            return setting;
    }
    return kProgramSettingDefaults.front();
}

// Read-with-default: the stored value when it exists, otherwise the
// default, written first when the table says the setting is created.
// asInt reads through ToInt, otherwise through GetDword.
std::uint32_t ReadSetting(CRegistry& key, std::string_view name, bool asInt)
{
    const ProgramSettingDefault& setting = FindDefault(name);
    CRegEntry& entry = key[name];
    if (entry.Exists())
        return asInt ? static_cast<std::uint32_t>(entry.ToInt()) : entry.GetDword();
    if (setting.created)
        (void)entry.SetDword(setting.defaultValue);
    return setting.defaultValue;
}

int AsInt(std::uint32_t value) { return static_cast<int>(value); }

}  // namespace

ProgramSettings LoadProgramSettings(SettingsStore& store)
{
    ProgramSettings settings;
    // The batch is made before either key and outlives both key scopes, so every default written
    // during loading falls inside it.
    SettingsStore::Batch batch(store);
    {
        CRegistry product(store, CRegistry::kCreate);
        (void)product.Open(kProductKey);
        // Retry time, socket timeout, trace and ping are read as DWORDs, while the flags are read
        // through ToInt and cast back to int.
        settings.loggerRetryTime = ReadSetting(product, "LoggerRetryTime", false);
        settings.socketTimeout = ReadSetting(product, "SocketTimeout", false);
        settings.snapToGrid = AsInt(ReadSetting(product, "SnapToGrid", true));
        settings.commTrace = ReadSetting(product, "CommTrace", false);
    }
    {
        CRegistry admin(store, CRegistry::kCreate);
        (void)admin.Open(kAdminKey);
        settings.showProduction = AsInt(ReadSetting(admin, "ShowProduction", true));
        settings.dontResetLoggerAfterConfigUpdate = AsInt(ReadSetting(admin, "DontResetLoggerAfterConfigUpdate", true));
        settings.dontDeleteRawData = AsInt(ReadSetting(admin, "DontDeleteRawData", true));
        settings.sendKeepAlivePing = ReadSetting(admin, "SendKeepAlivePing", false);
    }
    return settings;
}

bool ReadDontDeleteRawData(SettingsStore& store)
{
    CRegistry admin(store);
    if (!admin.Open(kAdminKey, CRegistry::kQueryValue))
        return false;
    CRegEntry& entry = admin["DontDeleteRawData"];
    // A missing admin key or value reads as false, and any nonzero number reads as true.
    return entry.Exists() && entry.ToInt() != 0;
}

bool SaveSnapToGrid(SettingsStore& store, int snapToGrid)
{
    CRegistry product(store, CRegistry::kCreate);
    if (!product.Open(kProductKey))
        return false;
    return product["SnapToGrid"].SetDword(static_cast<std::uint32_t>(snapToGrid));
}

std::optional<WindowPosSettings> ReadWindowPos(SettingsStore& store)
{
    CRegistry product(store);
    if (!product.Open(kProductKey, CRegistry::kQueryValue))
        return std::nullopt;
    // All four numbers must exist, or no position is returned at all. The maximized flag is
    // optional and reads as false when absent.
    const char* const names[] = {"WindowPosX", "WindowPosY", "WindowPosWidth", "WindowPosHeight"};
    int numbers[4] = {};
    for (int i = 0; i < 4; ++i) {
        CRegEntry& entry = product[names[i]];
        if (!entry.Exists())
            return std::nullopt;
        numbers[i] = entry.ToInt();
    }
    WindowPosSettings position{numbers[0], numbers[1], numbers[2], numbers[3], false};
    CRegEntry& maximized = product["WindowPosMaximized"];
    position.maximized = maximized.Exists() && maximized.ToInt() != 0;
    return position;
}

bool SaveWindowPos(SettingsStore& store, const WindowPosSettings& position)
{
    CRegistry product(store, CRegistry::kCreate);
    if (!product.Open(kProductKey))
        return false;
    SettingsStore::Batch batch(store);
    // Each write happens before the && with the earlier results, so every value is still written
    // after one fails. Numbers are stored as strings, so a width of 800 becomes "800".
    bool written = product["WindowPosX"].SetString(std::to_string(position.x));
    written = product["WindowPosY"].SetString(std::to_string(position.y)) && written;
    written = product["WindowPosWidth"].SetString(std::to_string(position.width)) && written;
    written = product["WindowPosHeight"].SetString(std::to_string(position.height)) && written;
    written = product["WindowPosMaximized"].SetString(position.maximized ? "1" : "0") && written;
    // The position counts as saved only when End returns false and every write succeeded.
    return !batch.End() && written;
}

}  // namespace corvane
