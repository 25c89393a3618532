/*
 * Tests for picking the per-user temporary folder and for CFolderOptions, which keeps the
 * remembered folder for each kind of file in a SettingsStore and prepares the private cache
 * folders. Each fixture test gets its own scratch folder and empty store. The scratch path serves
 * as the shared temporary folder, so the per-user folder is "corvane-tester" inside it. Cache
 * tests usually run a first CFolderOptions to create the folders, change them by hand, then run a
 * second to see what setup does with what it finds. Load must run before the Make*FilePath calls,
 * and SetUpCacheFolders before the cache getters and deletes.
 */
#include "app/CFolderOptions.h"

#include "ScratchFolder.h"
#include "app/ProgramSettings.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace corvane {
namespace c_folder_options_test {
namespace {

namespace fs = std::filesystem;

// Traced cases: an absolute runtime folder gets "corvane/" added, and a trailing slash there is
// not doubled. A relative runtime folder is skipped for "<tmp>/corvane-<user>/". An empty or
// relative tmp value gives "/tmp". A user name of "..", "../etc" or "" yields "", meaning no
// folder at all.
TEST(PerUserTempFolderTest, ChoosesTheRuntimeFolderOrAPerUserFolderInTmp)
{
    struct Case {
        TempFolderEnvironment environment;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{"/run/user/1000", "/var/tmp", "ann"}, "/run/user/1000/corvane/"},
        {{"/run/user/1000/", "", "ann"}, "/run/user/1000/corvane/"},
        {{"relative", "/var/tmp", "ann"}, "/var/tmp/corvane-ann/"},
        {{"", "", "ann"}, "/tmp/corvane-ann/"},
        {{"", "tmp", "ann"}, "/tmp/corvane-ann/"},
        {{"", "/var/tmp", "../etc"}, ""},
        {{"", "/var/tmp", ".."}, ""},
        {{"", "/var/tmp", ""}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PerUserTempFolder(c.environment), c.expected) << c.environment.user << c.environment.runtimeDir;
}

class CFolderOptionsTest : public ::testing::Test {
protected:
    // No runtime folder, so the scratch folder is always the base for the per-user folder.
    TempFolderEnvironment Environment() const { return {"", scratch_.Path().string(), "tester"}; }
    // Built without a trailing slash, so tests add "/" when comparing with the getters.
    fs::path Temp() const { return scratch_.Path() / "corvane-tester"; }

    test::ScratchFolder scratch_;
    SettingsStore store_;
};

TEST_F(CFolderOptionsTest, WithoutStoredFoldersEveryKindOpensInTheHomeFolder)
{
    // With nothing stored, the home folder given to Load is the base for every kind of file. The
    // folder getters return it with a trailing slash.
    CFolderOptions options(store_, Environment());
    options.Load("/home/ann");
    EXPECT_EQ(options.MakeNetFilePath("*.nt3"), "/home/ann/*.nt3");
    EXPECT_EQ(options.MakeDownloadFilePath("a.csv"), "/home/ann/a.csv");
    EXPECT_EQ(options.MakeReflashFilePath("x"), "/home/ann/x");
    EXPECT_EQ(options.MakeModbusFilePath("x"), "/home/ann/x");
    EXPECT_EQ(options.MakeWebViewFilePath("x"), "/home/ann/x");
    EXPECT_EQ(options.MakeBackgroundImageFilePath("x"), "/home/ann/x");
    EXPECT_EQ(options.MakeDiagnosticLogFilePath("x"), "/home/ann/x");
    EXPECT_EQ(options.GetTrackViewFileFolder(), "/home/ann/");
    // The installation folder has no home fallback and stays empty.
    EXPECT_EQ(options.GetInstallationFolder(), "");
    EXPECT_EQ(store_.ValueCount(kFoldersKey), 0u) << "missing values are not written";
}

TEST_F(CFolderOptionsTest, AChosenFolderIsWrittenOnceAndLoadedNextTime)
{
    CFolderOptions options(store_, Environment());
    options.Load("/start");
    // The setter takes a file path and stores only its folder, slash included.
    options.SetNetFileFolder("/data/Nets/a.nt3");
    ASSERT_TRUE(store_.GetValue(kFoldersKey, "NetFileFolder"));
    EXPECT_EQ(*store_.GetValue(kFoldersKey, "NetFileFolder")->AsString(), "/data/Nets/");
    // The same folder again writes nothing.
    ASSERT_FALSE(store_.DeleteValue(kFoldersKey, "NetFileFolder"));
    options.SetNetFileFolder("/data/Nets/b.nt3");
    // Nothing is written when the folder is unchanged, so the deleted value stays gone.
    EXPECT_FALSE(store_.GetValue(kFoldersKey, "NetFileFolder"));
    // File names are case-sensitive here: another spelling is another folder.
    options.SetNetFileFolder("/data/nets/c.nt3");
    EXPECT_EQ(*store_.GetValue(kFoldersKey, "NetFileFolder")->AsString(), "/data/nets/");
    options.SetReflashFileFolder("/fw/new.bin");
    // Written straight to the store, without a trailing slash, to check that Load adds one.
    ASSERT_FALSE(store_.SetValue(kFoldersKey, "InstallationFolder", SettingsValue::String("/opt/corvane")));

    CFolderOptions next(store_, Environment());
    next.Load("/home/bob");
    EXPECT_EQ(next.MakeNetFilePath("b.nt3"), "/data/nets/b.nt3");
    EXPECT_EQ(next.MakeReflashFilePath("x.bin"), "/fw/x.bin");
    // Modbus was never set, so it falls back to the new home folder.
    EXPECT_EQ(next.MakeModbusFilePath("m"), "/home/bob/m");
    EXPECT_EQ(next.GetInstallationFolder(), "/opt/corvane/");
}

TEST_F(CFolderOptionsTest, CacheFoldersArePrivateAndEmptiedAtSetUp)
{
    CFolderOptions first(store_, Environment());
    ASSERT_TRUE(first.SetUpCacheFolders());
    EXPECT_EQ(first.GetTempFolder(), Temp().string() + "/");
    EXPECT_EQ(first.GetWebFileCacheFolder(), Temp().string() + "/QZL/Web/FileCache/");
    EXPECT_EQ(first.GetTrackFileCacheFolder(), Temp().string() + "/QZL/RTT/FileCache/");
    // Zeroed so a failed stat cannot leave stale bits for the mode check.
    struct stat info {};
    ASSERT_EQ(::stat(Temp().c_str(), &info), 0);
    // Masking with 0777 keeps just the permission bits: owner-only read, write and search.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    const fs::path stale = Temp() / "QZL/Web/FileCache/stale.htm";
    fs::create_directories(stale.parent_path() / "sub");
    std::ofstream(stale) << "old";
    // A nested folder and a dot file, to show clearing reaches both.
    std::ofstream(stale.parent_path() / "sub" / ".hidden") << "old";

    CFolderOptions second(store_, Environment());
    ASSERT_TRUE(second.SetUpCacheFolders());
    EXPECT_FALSE(fs::exists(stale));
    // Setup empties the cache by removing it and creating it again, so the folder exists and is
    // empty.
    EXPECT_TRUE(fs::is_directory(stale.parent_path())) << "made again";
    EXPECT_TRUE(fs::is_empty(stale.parent_path()));
}

TEST_F(CFolderOptionsTest, ACacheFolderThatIsALinkOutsideIsNotEmptied)
{
    CFolderOptions first(store_, Environment());
    ASSERT_TRUE(first.SetUpCacheFolders());
    const fs::path outside = scratch_.Path() / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "victim.txt") << "keep";
    const fs::path cache = Temp() / "QZL/RTT/FileCache";
    // The cache is empty after setup, so remove succeeds and the link can take its name.
    fs::remove(cache);
    fs::create_directory_symlink(outside, cache);

    CFolderOptions second(store_, Environment());
    ASSERT_TRUE(second.SetUpCacheFolders());
    // The track cache reports 1 where the untouched web cache reports 0. Either way, the file
    // behind the link survives.
    EXPECT_EQ(second.ClearTrackFileCache(), 1);
    EXPECT_TRUE(fs::exists(outside / "victim.txt"));
    EXPECT_EQ(second.ClearWebFileCache(), 0);
}

TEST_F(CFolderOptionsTest, AnUnusableRuntimeFolderFallsBackToTheSharedOne)
{
    TempFolderEnvironment environment = Environment();
    // An absolute runtime folder that does not exist, so the shared temporary folder is used
    // instead.
    environment.runtimeDir = (scratch_.Path() / "no-such-runtime").string();
    CFolderOptions options(store_, environment);
    ASSERT_TRUE(options.SetUpCacheFolders());
    EXPECT_EQ(options.GetTempFolder(), Temp().string() + "/");
}

TEST_F(CFolderOptionsTest, AnExistingTempFolderOpenToOthersIsMadePrivate)
{
    fs::create_directory(Temp());
    // Widened to 0777 beforehand, so the check shows setup narrows an existing folder's mode.
    fs::permissions(Temp(), fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all);
    CFolderOptions options(store_, Environment());
    ASSERT_TRUE(options.SetUpCacheFolders());
    struct stat info {};
    ASSERT_EQ(::stat(Temp().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(CFolderOptionsTest, DontDeleteRawDataKeepsTheCaches)
{
    // A nonzero DontDeleteRawData dword under the admin key keeps cached files across setups and
    // turns clearing into a no-op.
    ASSERT_FALSE(store_.CreateKey(kAdminKey));
    ASSERT_FALSE(store_.SetValue(kAdminKey, "DontDeleteRawData", SettingsValue::Dword(1)));
    CFolderOptions first(store_, Environment());
    ASSERT_TRUE(first.SetUpCacheFolders());
    const fs::path kept = Temp() / "QZL/RTT/FileCache/kept.trk";
    std::ofstream(kept) << "data";
    CFolderOptions second(store_, Environment());
    ASSERT_TRUE(second.SetUpCacheFolders());
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_EQ(second.ClearTrackFileCache(), 0);
    EXPECT_TRUE(fs::exists(kept));
}

TEST_F(CFolderOptionsTest, ATempFolderThatIsALinkIsRefused)
{
    fs::create_directory(scratch_.Path() / "elsewhere");
    // The per-user temporary folder is itself a link to another folder.
    fs::create_directory_symlink(scratch_.Path() / "elsewhere", Temp());
    CFolderOptions options(store_, Environment());
    // Setup fails, leaves the temp folder empty, and creates nothing in the link's target.
    EXPECT_FALSE(options.SetUpCacheFolders());
    EXPECT_EQ(options.GetTempFolder(), "");
    EXPECT_TRUE(fs::is_empty(scratch_.Path() / "elsewhere"));
    EXPECT_FALSE(options.DeleteTempFolder((scratch_.Path() / "elsewhere").string()));
}

TEST_F(CFolderOptionsTest, DeleteTempFolderNeverLeavesTheTemporaryFolder)
{
    CFolderOptions options(store_, Environment());
    ASSERT_TRUE(options.SetUpCacheFolders());
    const fs::path outside = scratch_.Path() / "outside";
    const fs::path sibling = scratch_.Path() / "corvane-tester-evil";
    const fs::path siblingToo = scratch_.Path() / "corvane-testerx";
    for (const fs::path& folder : {outside, sibling, siblingToo}) {
        fs::create_directories(folder / "inner");
        std::ofstream(folder / "inner" / "victim.txt") << "keep";
    }
    fs::create_directory_symlink(outside, Temp() / "link");
    const std::string temp = Temp().string();
    // Refused: the empty path, and paths leaving the temp folder by "..". Also refused: links and
    // paths through them, and siblings sharing the name as a prefix (so matching is by whole
    // component). The temp folder itself is refused with or without a slash, or as "QZL/..". So
    // are a relative path and a missing path.
    const std::vector<std::string> refused = {
        "",
        outside.string(),
        temp + "/../outside",
        temp + "/QZL/../../outside/inner",
        temp + "/link",
        temp + "/link/inner",
        sibling.string(),
        sibling.string() + "/inner",
        siblingToo.string(),
        temp,
        temp + "/",
        temp + "/QZL/..",
        "corvane-tester/QZL",
        temp + "/missing",
    };
    for (const std::string& path : refused) {
        EXPECT_FALSE(options.DeleteTempFolder(path)) << path;
    }
    for (const fs::path& folder : {outside, sibling, siblingToo})
        EXPECT_TRUE(fs::exists(folder / "inner" / "victim.txt")) << folder;
    // QZL still exists, so "temp/QZL/.." was not taken as QZL.
    EXPECT_TRUE(fs::is_directory(Temp() / "QZL"));
}

TEST_F(CFolderOptionsTest, DeleteTempFolderRemovesLinksWithoutFollowingThem)
{
    CFolderOptions options(store_, Environment());
    ASSERT_TRUE(options.SetUpCacheFolders());
    const fs::path outside = scratch_.Path() / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "victim.txt") << "keep";
    const fs::path target = Temp() / "QZL/Web/FileCache/page";
    fs::create_directories(target / "deeper");
    std::ofstream(target / "deeper" / "file.htm") << "x";
    fs::create_directory_symlink(outside, target / "deeper" / "out");
    // A trailing slash is accepted. The link inside is deleted as a link, and its target's files
    // stay.
    EXPECT_TRUE(options.DeleteTempFolder(target.string() + "/"));
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(fs::exists(outside / "victim.txt"));
}

}  // namespace
}  // namespace c_folder_options_test
}  // namespace corvane
