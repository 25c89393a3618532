/*
 * Works out the program's per-user temporary folder from environment values, keeps the folder each
 * kind of file dialog opens in, and manages the private cache folders below the temporary folder.
 * The constructor only loads the dialog folders from the settings store, with the home folder as
 * default. SetUpCacheFolders must then run: until it sets tempFolder_, ClearCache returns 1 and
 * TempSubfolder and DeleteTempFolder refuse every path. Deletion goes through TempSubfolder, which
 * resolves paths and accepts only folders strictly below the temporary folder; the recursive
 * helpers remove links as entries and never follow them.
 */
#include "app/CFolderOptions.h"

#include "app/ProgramSettings.h"
#include "app/UserDataFolder.h"
#include "platform/SettingsStore.h"
#include "shell/CRegistry.h"
#include "shell/LoggerFileNames.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace fs = std::filesystem;

namespace {

std::string EnvironmentValue(const char* name)
{
    // An unset variable and an empty one both give an empty string.
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string WithSlash(std::string folder)
{
    // An empty folder becomes "/", so callers test for empty before relying on this.
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

// Makes a folder private to this user: created with mode 0700 when missing;
// an existing one must be a real folder (not a link) owned by this user,
// and loses any access of others.
bool MakePrivateFolder(const std::string& folder)
{
    // EEXIST is accepted here; the lstat below then decides whether the existing entry can be
    // used.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    // lstat does not follow links, so a link to a folder fails S_ISDIR, and a folder owned by
    // another user fails the uid check.
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    // Any group or other permission bit set (mode & 077) is cleared by setting exactly 0700.
    if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
        return false;
    return true;
}

// Whether inner lies strictly below outer, both resolved paths, comparing
// whole path components.
bool IsStrictlyInside(const fs::path& inner, const fs::path& outer)
{
    // With outer /tmp/corvane-ann, inner /tmp/corvane-ann/QZL gives true, /tmp/corvane-annex gives
    // false (whole components differ) and /tmp/corvane-ann itself gives false (nothing left
    // below).
    auto innerPart = inner.begin();
    for (auto outerPart = outer.begin(); outerPart != outer.end(); ++outerPart) {
        if (outerPart->empty())
            continue;  // the trailing separator of a folder path
        if (innerPart == inner.end() || *innerPart != *outerPart)
            return false;
        ++innerPart;
    }
    // Only a non-empty component left over counts; a trailing separator alone does not make inner
    // deeper.
    for (; innerPart != inner.end(); ++innerPart) {
        if (!innerPart->empty())
            return true;
    }
    return false;
}

// Declared ahead because RemoveContents and RemoveTree call each other.
bool RemoveTree(const fs::path& folder);

// Deletes a folder's contents and keeps the folder; links are removed, never
// followed. One failure does not stop the walk. True when all went.
bool RemoveContents(const fs::path& folder)
{
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error)
        return false;
    bool removed = true;
    for (const fs::directory_entry& entry : entries) {
        std::error_code entryError;
        // symlink_status sees the link itself, so a link to a folder takes the file branch and
        // fs::remove deletes only the link.
        const fs::file_status status = entry.symlink_status(entryError);
        if (!entryError && fs::is_directory(status))
            removed = RemoveTree(entry.path()) && removed;
        else
            removed = fs::remove(entry.path(), entryError) && !entryError && removed;
    }
    return removed;
}

// Deletes a folder's contents and then the folder; links are removed, never
// followed. One failure does not stop the walk.
bool RemoveTree(const fs::path& folder)
{
    (void)RemoveContents(folder);
    std::error_code removeError;
    return fs::remove(folder, removeError) && !removeError;
}

}  // namespace

TempFolderEnvironment TempFolderEnvironment::FromProcess()
{
    TempFolderEnvironment environment;
    // Unset values stay empty; PerUserTempFolder treats an empty or relative value as absent.
    environment.runtimeDir = EnvironmentValue("XDG_RUNTIME_DIR");
    environment.tmpDir = EnvironmentValue("TMPDIR");
    environment.user = EnvironmentValue("USER");
    if (environment.user.empty())
        environment.user = EnvironmentValue("LOGNAME");
    if (environment.user.empty())
        environment.user = std::to_string(::geteuid());
    return environment;
}

std::string PerUserTempFolder(const TempFolderEnvironment& environment)
{
    // An absolute runtime folder is already per user, so no user name is needed: "/run/user/1000"
    // gives "/run/user/1000/corvane/".
    if (!environment.runtimeDir.empty() && environment.runtimeDir.front() == '/')
        return WithSlash(environment.runtimeDir) + "corvane/";
    const std::string& user = environment.user;
    // Names that are empty, "." or ".." or that hold '/' are refused so the name stays a single
    // path component below the base.
    if (user.empty() || user == "." || user == ".." || user.find('/') != std::string::npos)
        return {};
    // A relative TMPDIR is ignored; with user "ann" and no TMPDIR the result is
    // "/tmp/corvane-ann/".
    const std::string base
        = !environment.tmpDir.empty() && environment.tmpDir.front() == '/' ? environment.tmpDir : std::string("/tmp");
    return WithSlash(base) + "corvane-" + user + "/";
}

CFolderOptions::CFolderOptions(SettingsStore& store, TempFolderEnvironment environment)
    : store_(&store), environment_(std::move(environment))
{
    // Runs with an empty home, so the process's own home is the default.
    Load();
}

void CFolderOptions::Load(std::string_view homeFolder)
{
    const std::string folder
        = WithSlash(homeFolder.empty() ? DataFolderEnvironment::FromProcess().home : std::string(homeFolder));
    defaultFolder_ = folder;
    // installationFolder_ is not in this list: it gets no default and stays empty unless a stored
    // value sets it.
    for (std::string* field : {&downloadFolder_, &webViewFolder_, &trackViewFolder_, &netFolder_,
             &backgroundImageFolder_, &reflashFolder_, &modbusFolder_, &diagnosticLogFolder_})
        *field = folder;

    CRegistry key(*store_, CRegistry::kCreate);
    if (!key.Open(kFoldersKey))
        return;
    // Each stored name fills one member; entries that do not exist leave the default in place.
    const std::pair<std::string_view, std::string*> values[] = {
        {"ReflashFileFolder", &reflashFolder_},
        {"BackgroundImageFileFolder", &backgroundImageFolder_},
        {"NetFileFolder", &netFolder_},
        {"TrackViewFileFolder", &trackViewFolder_},
        {"WebViewFileFolder", &webViewFolder_},
        {"DownloadFileFolder", &downloadFolder_},
        {"InstallationFolder", &installationFolder_},
        {"DiagnosticLogFileFolder", &diagnosticLogFolder_},
        {"ModbusFileFolder", &modbusFolder_},
    };
    for (const auto& [name, field] : values) {
        CRegEntry& entry = key[name];
        if (entry.Exists()) {
            // A folder edited by hand may lack its closing '/'.
            const std::string stored = entry.GetString();
            *field = stored.empty() ? stored : WithSlash(stored);
        }
    }
}

bool CFolderOptions::SetUpCacheFolders()
{
    const auto usable = [](const std::string& folder) {
        // Drops the trailing '/' that every non-empty PerUserTempFolder result has, so mkdir and
        // lstat get the plain folder path.
        return !folder.empty() && MakePrivateFolder(folder.substr(0, folder.size() - 1));
    };
    std::string temp = PerUserTempFolder(environment_);
    // With no runtime folder the first attempt was already the shared one, so there is nothing to
    // fall back to.
    if (!usable(temp)) {
        // A runtime folder that cannot be used gives way to the shared temporary folder.
        if (environment_.runtimeDir.empty())
            return false;
        // A copy with runtimeDir cleared makes PerUserTempFolder use TMPDIR or /tmp and the user
        // name.
        TempFolderEnvironment shared = environment_;
        shared.runtimeDir.clear();
        temp = PerUserTempFolder(shared);
        if (!usable(temp))
            return false;
    }
    // Set before the caches are cleared: ClearCache returns 1 at once while tempFolder_ is empty.
    tempFolder_ = temp;
    // Parents come before children so each mkdir has its parent; an existing folder only makes
    // mkdir fail, which is ignored.
    for (const char* folder : {"QZL", "QZL/RTT", "QZL/RTT/FileCache", "QZL/Web", "QZL/Web/FileCache", "NetCache"})
        (void)::mkdir((temp + folder).c_str(), 0700);
    trackCacheFolder_ = temp + "QZL/RTT/FileCache/";
    webCacheFolder_ = temp + "QZL/Web/FileCache/";
    (void)ClearTrackFileCache();
    (void)ClearWebFileCache();
    return true;
}

void CFolderOptions::SetDownloadFileFolder(std::string_view chosenPath)
{
    SetFolder(downloadFolder_, "DownloadFileFolder", chosenPath);
}
void CFolderOptions::SetWebViewFileFolder(std::string_view chosenPath)
{
    SetFolder(webViewFolder_, "WebViewFileFolder", chosenPath);
}
void CFolderOptions::SetNetFileFolder(std::string_view chosenPath)
{
    SetFolder(netFolder_, "NetFileFolder", chosenPath);
}
void CFolderOptions::SetBackgroundImageFileFolder(std::string_view chosenPath)
{
    SetFolder(backgroundImageFolder_, "BackgroundImageFileFolder", chosenPath);
}
void CFolderOptions::SetReflashFileFolder(std::string_view chosenPath)
{
    SetFolder(reflashFolder_, "ReflashFileFolder", chosenPath);
}
void CFolderOptions::SetModbusFileFolder(std::string_view chosenPath)
{
    SetFolder(modbusFolder_, "ModbusFileFolder", chosenPath);
}
void CFolderOptions::SetDiagnosticLogFileFolder(std::string_view chosenPath)
{
    SetFolder(diagnosticLogFolder_, "DiagnosticLogFileFolder", chosenPath);
}

// Shared by the seven setters: the member and the stored value change together or not at all.
void CFolderOptions::SetFolder(std::string& field, std::string_view valueName, std::string_view chosenPath)
{
    // Linux file names are case-sensitive, so folders compare exactly.
    std::string folder = GetDirectoryPart(chosenPath);
    // An unchanged folder writes nothing to the store.
    if (folder == field)
        return;
    CRegistry key(*store_, CRegistry::kCreate);
    // The member is assigned only after the key opens, so member and store never disagree.
    if (!key.Open(kFoldersKey))
        return;
    field = folder;
    (void)key[valueName].SetString(folder);
}

int CFolderOptions::ClearTrackFileCache() { return ClearCache(trackCacheFolder_); }

int CFolderOptions::ClearWebFileCache() { return ClearCache(webCacheFolder_); }

int CFolderOptions::ClearCache(const std::string& folder)
{
    // Before SetUpCacheFolders both names are empty and nothing is touched.
    if (tempFolder_.empty() || folder.empty())
        return 1;
    // The folder itself stays: deleting and making it again costs a
    // file-system round trip (on some disks a wait for the device) at every
    // start and leaves the same empty folder.
    const std::optional<fs::path> target = TempSubfolder(folder.substr(0, folder.size() - 1));
    // A missing cache folder is made again, but this pass still reports 1.
    if (!target) {
        (void)::mkdir(folder.c_str(), 0700);
        return 1;
    }
    // With DontDeleteRawData on the cache counts as cleared (0) although nothing is deleted.
    if (ReadDontDeleteRawData(*store_))
        return 0;
    return RemoveContents(*target) ? 0 : 1;
}

std::optional<fs::path> CFolderOptions::TempSubfolder(std::string_view path) const
{
    // Both the path and the temporary folder must be set before anything is resolved.
    if (path.empty() || tempFolder_.empty())
        return std::nullopt;
    std::error_code error;
    // Both sides are resolved so links and ".." parts cannot carry a path outside while still
    // looking inside by its text.
    const fs::path temp = fs::canonical(fs::path(tempFolder_), error);
    if (error)
        return std::nullopt;
    fs::path target = fs::canonical(fs::path(path), error);
    if (error || !IsStrictlyInside(target, temp))
        return std::nullopt;
    return target;
}

bool CFolderOptions::DeleteTempFolder(std::string_view path) const
{
    const std::optional<fs::path> target = TempSubfolder(path);
    if (!target)
        return false;
    // The setting makes the call report success without deleting, as the header states.
    if (ReadDontDeleteRawData(*store_))
        return true;
    std::error_code error;
    // The target is already resolved, so this checks that it is a folder and not a file.
    const fs::file_status status = fs::symlink_status(*target, error);
    if (error || !fs::is_directory(status))
        return false;
    return RemoveTree(*target);
}

}  // namespace corvane
