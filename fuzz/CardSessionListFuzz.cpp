// Lays arbitrary bytes out as a memory card in a fresh temporary folder
// and has the card manager list its sessions. The first line names the log
// folder; each further line is an entry of it: "name" a folder, "name/file"
// a file in the folder "name", either followed by a tab and the file's
// bytes to make a file of them. The list holds one session per entry of
// the log folder, in name order; a name of hexadecimal digits gives its
// number as the start time, as the name of the stop file gives the stop
// time; the data size adds up the data files of a session folder and the
// mode is the unit header's byte or says why there is none.
#include "card/CFlashCardManager.h"
#include "card/CLogDataSessionInfo.h"
#include "card/CardJob.h"
#include "card/CardSettings.h"
#include "card/RemovableMediaProbe.h"
#include "testsupport/FuzzApplication.h"
#include "testsupport/FuzzEnvironment.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

using namespace corvane;

class MountPoint final : public CardSettings {
public:
    std::string drive;
    std::string Drive() const override { return drive; }
    std::uint32_t OutputSplitLimit() const override { return 0; }
    std::filesystem::path WorkFolder() const override { return {}; }
};

class FixedProbe final : public RemovableMediaProbe {
public:
    bool IsRemovable(const std::filesystem::path&) const override { return true; }
    bool IsMediumPresent(const std::filesystem::path&) const override { return true; }
};

// The card manager asks the toolkit for its worker thread and its prompts.
struct Environment {
    testsupport::FuzzApplication application;
    FixedProbe probe;
};
using CardEnvironment = testsupport::FuzzEnvironment<Environment>;

bool Usable(std::string_view name) { return IsCardEntryName(name) && name.size() < 200; }

bool EqualNoCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool HasExtension(std::string_view name, std::string_view extension)
{
    return name.size() > extension.size() && EqualNoCase(name.substr(name.size() - extension.size()), extension);
}

// The number of a name of one to eight hexadecimal digits, alone or before
// a dot.
std::optional<std::uint32_t> PlainNumber(std::string_view name)
{
    const auto digits = static_cast<std::size_t>(std::find_if_not(name.begin(), name.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) != 0;
    }) - name.begin());
    if (digits == 0 || digits > 8 || (digits < name.size() && name[digits] != '.'))
        return std::nullopt;
    std::uint32_t value = 0;
    std::from_chars(name.data(), name.data() + digits, value, 16);
    return value;
}

void Lay(const std::filesystem::path& log, std::string_view line)
{
    const std::size_t tab = line.find('\t');
    const std::string_view path = line.substr(0, tab);
    const std::size_t slash = path.find('/');
    const std::string_view folder = path.substr(0, slash);
    if (!Usable(folder))
        return;
    std::error_code error;
    std::filesystem::path target = log / folder;
    if (slash != std::string_view::npos) {
        const std::string_view file = path.substr(slash + 1);
        if (!Usable(file))
            return;
        std::filesystem::create_directory(target, error);
        target /= file;
    } else if (tab == std::string_view::npos) {
        std::filesystem::create_directory(target, error);
        return;
    }
    if (std::filesystem::exists(target, error))
        return;
    std::ofstream out(target, std::ios::binary);
    if (tab != std::string_view::npos)
        out << line.substr(tab + 1);
}

void Check(CFlashCardManager& manager, const std::filesystem::path& log)
{
    std::vector<std::string> names;
    std::error_code error;
    if (std::filesystem::is_directory(log, error))
        for (const auto& entry : std::filesystem::directory_iterator(log, error))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());

    if (manager.ScanSessions() != 0 || manager.GetSessionCount() != static_cast<int>(names.size()))
        std::abort();
    CLogDataSessionInfo info;
    if (manager.GetSessionInfo(-1, info) || manager.GetSessionInfo(manager.GetSessionCount(), info))
        std::abort();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!manager.GetSessionInfo(static_cast<int>(i), info) || info.name != names[i])
            std::abort();
        if (info.startTime != CFlashCardManager::ReadStartTime(info.name))
            std::abort();
        if (const auto number = PlainNumber(info.name); number && *number != info.startTime)
            std::abort();
        if (info.mode > 0xFF && info.mode != CLogDataSessionInfo::kModeNoHeader
            && info.mode != CLogDataSessionInfo::kModeNoUnitHeader)
            std::abort();

        const std::filesystem::path folder = log / info.name;
        std::uint32_t dataSize = 0;
        std::vector<std::uint32_t> stopTimes;
        if (std::filesystem::is_directory(folder, error)) {
            for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
                const std::string name = entry.path().filename().string();
                std::error_code sizeError;
                const std::uintmax_t bytes = entry.file_size(sizeError);
                if (HasExtension(name, ".vrd") && !sizeError)
                    dataSize += static_cast<std::uint32_t>(bytes);
                if (HasExtension(name, ".vre"))
                    stopTimes.push_back(CFlashCardManager::ReadStartTime(name));
            }
        } else if (info.mode != CLogDataSessionInfo::kModeNoHeader) {
            std::abort();
        }
        if (info.dataSize != dataSize)
            std::abort();
        if (stopTimes.empty() ? info.stopTime != 0
                              : std::find(stopTimes.begin(), stopTimes.end(), info.stopTime) == stopTimes.end())
            std::abort();
    }
    manager.FreeSessionList();
    if (manager.GetSessionCount() != 0)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    CardEnvironment::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Environment& environment = CardEnvironment::Get();
    const std::string_view input
        = size == 0 ? std::string_view{} : std::string_view(reinterpret_cast<const char*>(data), size);
    const std::size_t firstEnd = input.find('\n');
    const std::string_view logName = input.substr(0, firstEnd);
    if (!Usable(logName))
        return 0;

    // A fresh folder under $TMPDIR, which a test run points into its own output.
    std::error_code noTemp;
    std::string pattern = (std::filesystem::temp_directory_path(noTemp) / "corvane-card-list-fuzz-XXXXXX").string();
    if (noTemp || ::mkdtemp(pattern.data()) == nullptr)
        return 0;
    const std::filesystem::path mount = pattern;
    const std::filesystem::path log = mount / logName;
    std::error_code error;
    std::filesystem::create_directory(log, error);
    for (std::size_t at = firstEnd; at != std::string_view::npos && at < input.size();) {
        const std::size_t end = input.find('\n', at + 1);
        Lay(log, input.substr(at + 1, end == std::string_view::npos ? std::string_view::npos : end - at - 1));
        at = end;
    }

    MountPoint settings;
    settings.drive = mount.string();
    {
        CFlashCardManager manager(environment.application.App(), settings, environment.probe);
        // The manager finds the log folder in any case; any other name is no card.
        Check(manager, EqualNoCase(logName, "Log") ? manager.GetLogFolder() : mount / "Log");
    }
    std::filesystem::remove_all(mount, error);
    return 0;
}
