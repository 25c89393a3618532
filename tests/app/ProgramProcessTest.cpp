#include "AppTestSupport.h"

#include "app/CMainFrame.h"
#include "platform/Document.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;

namespace corvane::test {
namespace program_process_test {
namespace {

// The scratch folder's runtime folder under a short name: a link in a
// folder of its own in the system's temporary folder. A local socket's path
// holds at most 107 bytes, and the scratch folder lies as deep as the clone
// does. The link's files still live in the scratch folder; the link and its
// folder go when the test ends.
class ShortRuntimeFolder {
public:
    explicit ShortRuntimeFolder(const std::filesystem::path& runtime)
    {
        // The temporary folder the tests are given lies in their output
        // folder, as deep as the clone; /tmp is short wherever the clone is.
        std::error_code error;
        std::filesystem::path base = std::filesystem::temp_directory_path(error);
        if (error || base.native().size() > kMaxBaseBytes)
            base = "/tmp";
        std::string pattern = (base / "corvane-run-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot make a folder in " << base;
            return;
        }
        folder_ = pattern;
        std::filesystem::create_directory_symlink(runtime, folder_ / "r", error);
        if (error)
            ADD_FAILURE() << "cannot link " << runtime << " from " << folder_ << ": " << error.message();
    }
    ~ShortRuntimeFolder()
    {
        std::error_code ignored;
        if (!folder_.empty()) {
            std::filesystem::remove(Path(), ignored);
            std::filesystem::remove(folder_, ignored);
        }
    }
    ShortRuntimeFolder(const ShortRuntimeFolder&) = delete;
    ShortRuntimeFolder& operator=(const ShortRuntimeFolder&) = delete;

    std::filesystem::path Path() const { return folder_ / "r"; }

private:
    // Leaves room for the link's own name and the program's socket under it.
    static constexpr std::size_t kMaxBaseBytes = 60;
    std::filesystem::path folder_;
};

// How long a started command may run before the test gives up on it.
constexpr std::chrono::seconds kCommandBound{60};

// Runs a command (found on PATH) with the scratch folders as its home and
// the given runtime folder; its exit status, or -1. Its temporary files go
// where the system keeps them, each in a folder of its own that xvfb-run
// makes. Its configuration folder gets the test home's empty font
// configuration (corvane_user_font_configuration in
// cmake/CorvaneBuild.cmake), so the program's fonts leave nothing behind
// however deep the scratch folder lies. A command still running after
// kCommandBound fails the test and is killed with all it started.
int RunCommand(const std::filesystem::path& scratch, const std::filesystem::path& runtime,
    const std::vector<std::string>& command, const char* platform = "offscreen")
{
    if (const char* configHome = std::getenv("XDG_CONFIG_HOME")) {
        std::error_code ignored;
        std::filesystem::create_directories(scratch / "config", ignored);
        std::filesystem::copy(std::filesystem::path(configHome) / "fontconfig", scratch / "config" / "fontconfig",
            std::filesystem::copy_options::recursive, ignored);
    }
    std::vector<std::string> environment = {"HOME=" + (scratch / "home").string(),
        "XDG_RUNTIME_DIR=" + runtime.string(), "XDG_CONFIG_HOME=" + (scratch / "config").string(),
        "XDG_DATA_HOME=" + (scratch / "share2").string(), "QT_QPA_PLATFORM=" + std::string(platform)};
    if (const char* path = std::getenv("PATH")) {
        environment.push_back("PATH=" + std::string(path));
    }
    std::vector<std::string> argv = command;
    std::vector<char*> argp;
    for (auto& argument : argv) {
        argp.push_back(argument.data());
    }
    argp.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    // A process group of its own, so a command that overstays is ended with
    // everything it started.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    const bool spawned = !command.empty()
        && posix_spawnp(&pid, command[0].c_str(), nullptr, &attributes, argp.data(), envp.data()) == 0;
    posix_spawnattr_destroy(&attributes);
    if (!spawned) {
        return -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + kCommandBound;
    int status = 0;
    for (;;) {
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid) {
            break;
        }
        if (ended < 0 && errno != EINTR) {
            return -1;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ADD_FAILURE() << "'" << command[0] << "' still ran after " << kCommandBound.count()
                          << " s and was killed (runtime folder " << runtime << ")";
            ::kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// The program as a second process.
int RunProgram(const std::filesystem::path& scratch, const std::filesystem::path& runtime,
    const std::vector<std::string>& arguments)
{
    const char* program = std::getenv("CORVANE_PROGRAM");
    if (program == nullptr) {
        return -1;
    }
    std::vector<std::string> command = {program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunCommand(scratch, runtime, command);
}

bool OnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        std::error_code error;
        if (end > start
            && std::filesystem::exists(std::filesystem::path(folders.substr(start, end - start)) / name, error)) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

class SingleInstanceHandOverTest : public ShellTest {
protected:
    CorvaneAppOptions InstanceOptions() const
    {
        CorvaneAppOptions options = Options();
        // Where the program itself looks, under the runtime folder it is given.
        options.instanceSocket = runtime_.Path() / "corvane" / "instance.sock";
        return options;
    }
    int RunSecondStart(const std::vector<std::string>& arguments) const
    {
        return RunProgram(Scratch(), runtime_.Path(), arguments);
    }

private:
    ShortRuntimeFolder runtime_{Scratch() / "run"};
};

TEST_F(SingleInstanceHandOverTest, SecondStartHandsItsFileToTheRunningOneAndEnds)
{
    if (std::getenv("CORVANE_PROGRAM") == nullptr) {
        GTEST_SKIP() << "CORVANE_PROGRAM is not set (run through ctest)";
    }
    CCorvaneApp shell(App(), MakePlaceholderNeighbours(), InstanceOptions());
    ASSERT_EQ(shell.InitInstance(), CCorvaneApp::StartResult::Running);
    const std::filesystem::path net = Scratch() / "plant room.nt3";
    std::ofstream(net) << "net";

    ASSERT_EQ(RunSecondStart({net.string()}), 0);
    // The hand-over is acknowledged before the second process ends; the
    // running one opens the file when its loop next runs.
    App().ProcessPending();
    App().ProcessPending();
    ASSERT_NE(shell.NetDocument(), nullptr);
    EXPECT_EQ(shell.NetDocument()->PathName(), net);
    EXPECT_EQ(shell.MainFrame()->ActiveDocument(), shell.NetDocument());
    // The second start created nothing of its own: its configuration folder
    // holds only the font configuration it was given.
    std::error_code absent;
    for (const auto& entry : std::filesystem::directory_iterator(Scratch() / "config", absent))
        EXPECT_EQ(entry.path().filename(), "fontconfig");
    shell.ExitInstance();
}

TEST_F(SingleInstanceHandOverTest, SecondStartWithoutAFileBringsTheRunningOneBack)
{
    if (std::getenv("CORVANE_PROGRAM") == nullptr) {
        GTEST_SKIP() << "CORVANE_PROGRAM is not set (run through ctest)";
    }
    CCorvaneApp shell(App(), MakePlaceholderNeighbours(), InstanceOptions());
    ASSERT_EQ(shell.InitInstance(), CCorvaneApp::StartResult::Running);
    const std::filesystem::path before = shell.NetDocument()->PathName();
    shell.MainFrame()->ShowMinimized();
    App().ProcessPending();
    ASSERT_TRUE(shell.MainFrame()->IsMinimized());

    ASSERT_EQ(RunSecondStart({}), 0);
    App().ProcessPending();
    App().ProcessPending();
    EXPECT_FALSE(shell.MainFrame()->IsMinimized());
    EXPECT_EQ(shell.NetDocument()->PathName(), before);
    shell.ExitInstance();
}

TEST(ProgramUnderXServer, StartsAndKeepsRunningUnderXvfb)
{
    const char* program = std::getenv("CORVANE_PROGRAM");
    if (program == nullptr || !OnPath("xvfb-run") || !OnPath("timeout")) {
        GTEST_SKIP() << "needs xvfb-run and the program (run through ctest)";
    }
    ScratchFolder scratch;
    std::filesystem::create_directories(scratch.Path() / "run");
    std::filesystem::permissions(scratch.Path() / "run", std::filesystem::perms::owner_all);
    const ShortRuntimeFolder runtime(scratch.Path() / "run");
    // Still running when the time is up (timeout's status 124): it started,
    // showed its window on the X server and did not end or crash.
    EXPECT_EQ(
        RunCommand(scratch.Path(), runtime.Path(), {"xvfb-run", "-a", "timeout", "10", program, "-nosplash"}, "xcb"),
        124);
}

}  // namespace
}  // namespace program_process_test
}  // namespace corvane::test
