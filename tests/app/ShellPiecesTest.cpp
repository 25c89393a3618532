/*
 * Checks small shell helpers one at a time, each against its own inputs: command-line parsing, the
 * recent-files list and its loading from the settings store, serial-port presence, and desktop
 * registration. The registration tests run RegisterNetFiles into a scratch data folder and then
 * read back what it wrote: the desktop entry, the MIME package, icons at six sizes, any leftover
 * temporary files, and which database tools it ran from a given search path. In these tests a
 * false return comes with the files written, and an empty data folder gives true.
 */
#include "ScratchFolder.h"
#include "app/CCmdLine.h"
#include "app/CRecentFileList.h"
#include "app/ComPortPresent.h"
#include "app/DesktopRegistration.h"
#include "platform/Bitmap.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>

#include <unistd.h>
#include <string>
#include <vector>

namespace corvane::test {
namespace shell_pieces_test {
namespace {

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(CCmdLine, OptionsAndFileName)
{
    // One row of arguments with the expected splash flag, script flag and file name.
    struct Case {
        std::vector<std::string> arguments;
        bool splash;
        bool script;
        std::string file;
    };
    // Rows show that "--nosplash" works like the single-dash form, that the first of several plain
    // names wins, and that after "--" a name starting with a dash is taken as the file.
    const std::vector<Case> cases = {
        {{}, true, false, ""},
        {{"-nosplash"}, false, false, ""},
        {{"-NOSPLASH"}, true, false, ""},  // options are case-sensitive
        {{"--nosplash", "-script", "/nets/a.nt3"}, false, true, "/nets/a.nt3"},
        {{"a.nt3", "b.nt3"}, true, false, "a.nt3"},
        {{"--", "-odd.nt3"}, true, false, "-odd.nt3"},
    };
    // A fresh CCmdLine for each row, so no parse state carries over.
    for (const Case& c : cases) {
        CCmdLine line;
        line.Parse(c.arguments);
        EXPECT_EQ(line.ShowSplash(), c.splash);
        EXPECT_EQ(line.Script(), c.script);
        EXPECT_EQ(line.FileName(), c.file);
    }
}

TEST(CRecentFileList, ADuplicateInAnyCaseChangesNothingAndTheEleventhDropsTheOldest)
{
    CRecentFileList list("Software\\QZL\\Corvane-III  Application\\MRUnet");
    // Ten adds fill the list. The literal %d in the names comes back unchanged from Slot, so the
    // text is stored as given.
    for (int index = 0; index < 10; ++index) {
        EXPECT_TRUE(list.Add("/n/" + std::to_string(index) + "%d.nt3"));
    }
    // This path differs from entry 3 only in case, so Add returns false and the order stays the
    // same: slot 0 still holds the last one added.
    EXPECT_FALSE(list.Add("/N/3%D.NT3"));
    EXPECT_EQ(list.Slot(0), "/n/9%d.nt3");
    // An eleventh distinct path takes slot 0 and moves the rest down. The oldest, "/n/0%d.nt3",
    // drops off, leaving "/n/1%d.nt3" in slot 9.
    EXPECT_TRUE(list.Add("/n/new.nt3"));
    EXPECT_EQ(list.Slot(0), "/n/new.nt3");
    EXPECT_EQ(list.Slot(9), "/n/1%d.nt3");
    // One byte over kMaxPathBytes is refused, as is an empty path.
    EXPECT_FALSE(list.Add(std::string(CRecentFileList::kMaxPathBytes + 1, 'x')));
    EXPECT_FALSE(list.Add(""));
}

TEST(CRecentFileList, LoadSkipsOverlongStoredPathsAndMenuShowsOnlyExistingFiles)
{
    ScratchFolder folder;
    const auto existing = folder.Write("here.nt3");
    SettingsStore store;
    const std::string key = "Software\\QZL\\Corvane-III  Application\\MRUnet";
    (void)store.CreateKey(key);
    (void)store.SetValue(key, "file0", SettingsValue::String(existing.string()));
    (void)store.SetValue(key, "file1", SettingsValue::String(std::string(600, 'y')));
    (void)store.SetValue(key, "file2", SettingsValue::String((folder.Path() / "gone.nt3").string()));
    (void)store.SetValue(key, "file9", SettingsValue::Dword(5));
    CRecentFileList list(key);
    list.Load(store);
    EXPECT_EQ(list.Slot(0), existing.string());
    // The overlong path is skipped and slot 1 stays empty, rather than file2 moving up into it.
    EXPECT_EQ(list.Slot(1), "");
    // A non-string value leaves its slot empty.
    EXPECT_EQ(list.Slot(9), "");
    // The menu drops paths whose file does not exist, so gone.nt3 is left out and only the
    // existing file remains.
    EXPECT_EQ(list.MenuEntries(), std::vector<std::string>{existing.string()});
}

TEST(ComPortPresent, OpenableOrRefusedCountsAsPresentMissingAsGone)
{
    ScratchFolder folder;
    // /dev/null opens, so it counts as present. A path that does not exist and an empty path both
    // count as gone.
    EXPECT_TRUE(ComPortPresent("/dev/null"));
    EXPECT_FALSE(ComPortPresent(folder.Path() / "ttyUSB9"));
    EXPECT_FALSE(ComPortPresent(""));
    // For root, permission bits do not block opening, so the access-denied case can only be tried
    // as a normal user.
    if (::geteuid() != 0) {
        const auto locked = folder.Write("ttyLocked");
        // With no permissions the open fails with access denied, which the helper still counts as
        // present.
        std::filesystem::permissions(locked, std::filesystem::perms::none);
        EXPECT_TRUE(ComPortPresent(locked));  // access denied: held by someone
    }
}

TEST(DesktopRegistration, DataHomeAndExecQuoting)
{
    // An absolute data home is used as given. A relative one falls back to .local/share under
    // home, and when both are empty the result is empty.
    EXPECT_EQ(DesktopDataHome("/x/share", "/home/u"), "/x/share");
    EXPECT_EQ(DesktopDataHome("relative", "/home/u"), "/home/u/.local/share");
    EXPECT_EQ(DesktopDataHome("", ""), "");
    // The path holds a space, double quotes and a dollar sign. In the expected line each quote and
    // dollar gets two backslashes: one from quoting inside an Exec argument, doubled again by the
    // desktop entry's string escaping.
    const std::string entry = DesktopEntryText("/opt/my \"best\" $dir/corvane");
    EXPECT_NE(entry.find("Exec=\"/opt/my \\\\\"best\\\\\" \\\\$dir/corvane\" %f\n"), std::string::npos) << entry;
}

TEST(DesktopRegistration, RewritingTheSameFilesKeepsThem)
{
    ScratchFolder folder;
    ASSERT_FALSE(RegisterNetFiles(folder.Path(), "/usr/bin/corvane", {}));
    const auto entry = folder.Path() / "applications" / "corvane.desktop";
    // The time is taken after the first write. It is still the same after the second, so unchanged
    // content is not rewritten.
    const auto before = std::filesystem::last_write_time(entry);
    ASSERT_FALSE(RegisterNetFiles(folder.Path(), "/usr/bin/corvane", {}));
    EXPECT_EQ(std::filesystem::last_write_time(entry), before);
    EXPECT_TRUE(RegisterNetFiles({}, "/usr/bin/corvane", {}));
}

TEST(DesktopRegistration, InstallsTheProgramAndNetFileIconsTheEntryNames)
{
    ScratchFolder folder;
    ASSERT_FALSE(RegisterNetFiles(folder.Path(), "/usr/bin/corvane", {}));
    const std::string entry = ReadText(folder.Path() / "applications" / "corvane.desktop");
    EXPECT_NE(entry.find("\nIcon=corvane\n"), std::string::npos) << entry;
    const std::string mime = ReadText(folder.Path() / "mime" / "packages" / "corvane-net.xml");
    EXPECT_NE(mime.find("<icon name=\"application-x-corvane-net\"/>"), std::string::npos) << mime;
    // At each of the six sizes, both the program icon and the net-file MIME icon must be PNGs of
    // exactly that size.
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const std::filesystem::path sized
            = folder.Path() / "icons" / "hicolor" / (std::to_string(size) + "x" + std::to_string(size));
        for (const auto& icon :
            {sized / "apps" / "corvane.png", sized / "mimetypes" / "application-x-corvane-net.png"}) {
            const std::string png = ReadText(icon);
            const Bitmap picture
                = Bitmap::FromImageBytes(std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
            ASSERT_EQ(picture.Extent(), (Size{size, size})) << icon;
            // See-through in the corner (a picture read back is laid on white).
            EXPECT_EQ(picture.PixelAt(0, 0), (RgbColour{255, 255, 255})) << icon;
            // A point below the centre must be drawn, so an icon that is entirely see-through
            // fails.
            EXPECT_NE(picture.PixelAt(size / 2, size * 3 / 4), (RgbColour{255, 255, 255})) << icon;
        }
    }
}

// The names under the folder that look like temporary files of a write.
std::vector<std::string> TemporaryFilesUnder(const std::filesystem::path& folder)
{
    // Collects paths relative to `folder` in the order the iterator gives them; the test that uses
    // this expects at most one match.
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().filename().string().find(".tmp-") != std::string::npos)
            found.push_back(std::filesystem::relative(entry.path(), folder).string());
    }
    return found;
}

// A start stopped in the middle of writing the icons leaves temporary files
// beside them; the next registration removes them, whether the files were
// never written or are already in place, and leaves another program's alone.
TEST(DesktopRegistration, RemovesTemporaryFilesLeftByAStoppedStart)
{
    // Leftovers named like the registration's own files: a dot prefix and a .tmp- suffix with
    // different tails.
    const std::filesystem::path left[] = {
        "icons/hicolor/16x16/apps/.corvane.png.tmp-xyz",
        "icons/hicolor/256x256/mimetypes/.application-x-corvane-net.png.tmp-0123456789abcdef",
        "applications/.corvane.desktop.tmp-1",
    };
    // Same folder and suffix pattern but another base name; it must survive.
    const std::filesystem::path foreign = "icons/hicolor/16x16/apps/.other.png.tmp-xyz";
    // Runs on an empty folder and again after a full registration, since in the second run the
    // registration finds its files already in place.
    for (const bool registeredBefore : {false, true}) {
        SCOPED_TRACE(registeredBefore ? "files in place" : "first start");
        ScratchFolder folder;
        if (registeredBefore) {
            ASSERT_FALSE(RegisterNetFiles(folder.Path(), "/usr/bin/corvane", {}));
            EXPECT_TRUE(TemporaryFilesUnder(folder.Path()).empty());
        }
        for (const auto& name : {left[0], left[1], left[2], foreign}) {
            std::filesystem::create_directories((folder.Path() / name).parent_path());
            folder.Write(name.string(), "cut short");
        }
        ASSERT_FALSE(RegisterNetFiles(folder.Path(), "/usr/bin/corvane", {}));
        // Only the other program's leftover remains.
        EXPECT_EQ(TemporaryFilesUnder(folder.Path()), std::vector<std::string>{foreign.string()});
        EXPECT_TRUE(std::filesystem::exists(folder.Path() / "icons/hicolor/16x16/apps/corvane.png"));
    }
}

// A stand-in for a desktop database tool that notes its name and argument.
std::filesystem::path WriteRecordingTool(const std::filesystem::path& bin, const std::string& name,
    const std::filesystem::path& record, std::string_view body = {})
{
    const std::filesystem::path tool = bin / name;
    // The script appends one line, its name followed by its arguments, to `record`, then runs
    // `body`, if one is given.
    std::ofstream(tool) << "#!/bin/sh\necho \"" << name << " $*\" >> '" << record.string() << "'\n" << body;
    // owner_all includes execute permission, so the path search can run the script.
    std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
    return tool;
}

TEST(DesktopRegistration, RunsTheDatabaseToolsFoundOnThePathForWhatChanged)
{
    ScratchFolder folder;
    const std::filesystem::path bin = folder.Path() / "bin";
    const std::filesystem::path share = folder.Path() / "share";
    const std::filesystem::path record = folder.Path() / "record.txt";
    std::filesystem::create_directories(bin);
    WriteRecordingTool(bin, "update-mime-database", record);
    WriteRecordingTool(bin, "update-desktop-database", record);
    // The empty and relative entries are passed over, never the current folder.
    const DesktopTools tools{":relative:" + (folder.Path() / "none").string() + ":" + bin.string()};

    ASSERT_FALSE(RegisterNetFiles(share, "/usr/bin/corvane", tools));
    // The first registration changes both the MIME and the desktop files, so each tool runs once,
    // MIME first, on the folder it refreshes.
    EXPECT_EQ(ReadText(record),
        "update-mime-database " + (share / "mime").string() + "\n" + "update-desktop-database "
            + (share / "applications").string() + "\n");
    // Nothing changed: nothing to update.
    ASSERT_FALSE(RegisterNetFiles(share, "/usr/bin/corvane", tools));
    // Another program path changes only the desktop entry.
    std::filesystem::remove(record);
    ASSERT_FALSE(RegisterNetFiles(share, "/opt/corvane/corvane", tools));
    // The record was removed before this run, so the single line it now holds shows the MIME tool
    // did not run.
    EXPECT_EQ(ReadText(record), "update-desktop-database " + (share / "applications").string() + "\n");
}

TEST(DesktopRegistration, WorksWithoutTheToolsAndEndsOneThatHangs)
{
    ScratchFolder folder;
    const std::filesystem::path bin = folder.Path() / "bin";
    std::filesystem::create_directories(bin);
    // `bin` holds no tools yet; the registration still writes the entry and returns false.
    ASSERT_FALSE(RegisterNetFiles(folder.Path() / "a", "/usr/bin/corvane", {bin.string()}));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "a" / "applications" / "corvane.desktop"));

    // A tool that never ends is ended after the bound; registration goes on.
    WriteRecordingTool(bin, "update-mime-database", folder.Path() / "record.txt", "exec sleep 60\n");
    ASSERT_FALSE(
        RegisterNetFiles(folder.Path() / "b", "/usr/bin/corvane", {bin.string(), std::chrono::milliseconds(50)}));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "b" / "applications" / "corvane.desktop"));
}

}  // namespace
}  // namespace shell_pieces_test
}  // namespace corvane::test
