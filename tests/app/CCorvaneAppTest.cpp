/*
 * Tests that start the whole application in-process on ShellTest's scratch folders and check what
 * a user would see or find on disk. They cover the main frame and its documents, the settings
 * start-up creates and when they are written, the diagnostics log, the desktop registration files
 * and window placement across restarts. They also cover opening files by extension, and the
 * bounded communication log and recent-file lists. Each test builds its own CCorvaneApp through
 * Start, and a test that restarts calls Stop first so that the next Start reads what the previous
 * run saved.
 */
#include "AppTestSupport.h"

#include "app/CMainFrame.h"
#include "app/ProgramSettings.h"
#include "app/ShellMessages.h"
#include "platform/ChildFrame.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/SettingsStore.h"
#include "tests/platform/TestOutput.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>

#include <sys/stat.h>

namespace corvane::test {
namespace c_corvane_app_test {
namespace {

// Read as binary so that line endings arrive as stored, which the CRLF check depends on.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The value names of a key in the store's index order, so comparisons check the order as well as
// which names are present.
std::vector<std::string> ValueNames(const SettingsStore& store, std::string_view key)
{
    std::vector<std::string> names;
    for (std::size_t index = 0; index < store.ValueCount(key); ++index) {
        names.push_back(store.ValueAt(key, index)->name);
    }
    return names;
}

class CCorvaneAppTest : public ShellTest {};

// Only the first of the five toolbars is shown at start. The frame picture goes to
// CORVANE_SHELL_PICTURE when that is set, and a file of more than 1000 bytes is taken as a drawn
// image.
TEST_F(CCorvaneAppTest, StartShowsTheMainFrameWithItsDocumentsAndSavesAPicture)
{
    CCorvaneApp& shell = Start();
    CMainFrame* frame = shell.MainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsVisible());
    EXPECT_EQ(frame->ToolBarCount(), 5);
    EXPECT_TRUE(frame->GetToolBar(0)->IsShown());
    for (int index = 1; index < 5; ++index) {
        EXPECT_FALSE(frame->GetToolBar(index)->IsShown()) << index;
    }
    EXPECT_NE(shell.CommWindowDocument(), nullptr);
    EXPECT_NE(shell.NetDocument(), nullptr);
    EXPECT_NE(shell.TrendingDocument(), nullptr);
    EXPECT_NE(shell.WebDocument(), nullptr);
    frame->UpdateCommandUi();
    StatusBar* bar = frame->GetStatusBar();
    EXPECT_EQ(bar->PaneText(bar->IndexOf(kPaneConnection)), "Disconnected");
    EXPECT_TRUE(shell.CommsThreadRunning());
    EXPECT_TRUE(Prompts().messageBoxes.empty());

    const char* out = std::getenv("CORVANE_SHELL_PICTURE");
    const std::filesystem::path picture
        = out != nullptr ? std::filesystem::path(out) : test::OutputFile("MainFrame.png");
    EXPECT_TRUE(frame->SaveImage(picture));
    EXPECT_GT(std::filesystem::file_size(picture), 1000u);
}

// A first start creates exactly these values in this order; ShowProduction and SendKeepAlivePing
// are not created.
TEST_F(CCorvaneAppTest, FirstStartCreatesExactlyTheStartupSettings)
{
    Start();
    const SettingsStore& store = Shell().Settings();
    EXPECT_EQ(
        ValueNames(store, kProductKey), (std::vector<std::string>{"LoggerRetryTime", "SocketTimeout", "SnapToGrid"}));
    EXPECT_EQ(ValueNames(store, kAdminKey),
        (std::vector<std::string>{"DontResetLoggerAfterConfigUpdate", "DontDeleteRawData"}));
    EXPECT_EQ(*store.GetValue(kProductKey, "LoggerRetryTime")->AsDword(), 5000u);
    EXPECT_EQ(*store.GetValue(kProductKey, "SocketTimeout")->AsDword(), 5000u);
    EXPECT_EQ(*store.GetValue(kProductKey, "SnapToGrid")->AsDword(), 0u);
    EXPECT_EQ(*store.GetValue(kAdminKey, "DontDeleteRawData")->AsDword(), 0u);
    EXPECT_FALSE(store.GetValue(kAdminKey, "ShowProduction").has_value());
    EXPECT_FALSE(store.GetValue(kAdminKey, "SendKeepAlivePing").has_value());
}

// The settings file as it stands: whether it is there, which file it is
// (a save replaces it with a new one) and what it holds.
struct SettingsFileState {
    bool exists = false;
    // The inode tells a replaced file from the same one, so a save that rewrites identical text
    // still counts as a change.
    ino_t inode = 0;
    std::string text;

    static SettingsFileState Of(const std::filesystem::path& path)
    {
        struct stat status {};
        // A missing file gives the default state, with exists false.
        if (::stat(path.c_str(), &status) != 0)
            return {};
        return {true, status.st_ino, ReadAll(path)};
    }
    bool operator==(const SettingsFileState&) const = default;
};

// Lets gtest print a state readably when an equality check fails.
void PrintTo(const SettingsFileState& state, std::ostream* out)
{
    if (!state.exists) {
        *out << "no file";
        return;
    }
    *out << "file " << state.inode << " holding:\n" << state.text;
}

TEST_F(CCorvaneAppTest, StartUpWritesWhatItCreatesOnceTheMainWindowShowsAndNothingElse)
{
    const std::filesystem::path file = Options().settingsFile;
    struct Created {
        std::string_view key;
        std::string_view name;
        std::uint32_t value = 0;
    };
    struct Step {
        const char* what;
        std::function<void()> prepare;
        std::optional<Created> created;  // one of the values start-up creates
    };
    // The steps share one settings file and run in order: the first start creates it, the second
    // removes one value so that start-up must create it again, and the third finds everything
    // stored.
    const Step steps[] = {
        {"first start", [] {}, Created{kProductKey, "LoggerRetryTime", 5000}},
        {"a setting removed",
            [&] {
                SettingsStore store;
                ASSERT_EQ(store.Load(file).status, SettingsLoadStatus::Loaded);
                ASSERT_FALSE(store.DeleteValue(kAdminKey, "DontDeleteRawData"));
            },
            Created{kAdminKey, "DontDeleteRawData", 0}},
        {"every setting stored", [] {}, std::nullopt},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.prepare();
        const SettingsFileState before = SettingsFileState::Of(file);
        // The callback runs after InitInstance with the main frame visible but before pending
        // messages are handled, so the file must still be exactly as before; the checks after
        // Start expect it written by then.
        Start(MakePlaceholderNeighbours(), [&](CCorvaneApp& shell) {
            EXPECT_TRUE(shell.MainFrame()->IsVisible());
            EXPECT_EQ(SettingsFileState::Of(file), before) << "nothing is written before the main window shows";
        });
        const SettingsFileState after = SettingsFileState::Of(file);
        if (step.created) {
            ASSERT_TRUE(after.exists);
            // The whole settings tree is written, not just the created value, and the folders key
            // is part of it.
            EXPECT_EQ(after.text, FormatSettings(Shell().Settings().Root())) << "all of it, once the window shows";
            SettingsStore saved;
            ASSERT_EQ(saved.Load(file).status, SettingsLoadStatus::Loaded);
            EXPECT_TRUE(saved.KeyExists(kFoldersKey));
            const auto value = saved.GetValue(step.created->key, step.created->name);
            ASSERT_TRUE(value.has_value());
            EXPECT_EQ(*value->AsDword(), step.created->value);
        } else {
            // Because the inode is compared too, even a rewrite with unchanged text fails here.
            EXPECT_EQ(after, before) << "a start that creates nothing writes nothing";
        }
        Stop();
    }
}

TEST_F(CCorvaneAppTest, DiagnosticsLogStartsWithItsTitleLineInCrLf)
{
    Start();
    Shell().WriteDiagnosticLine("connected");
    // The log is read after Stop, once the program has ended.
    Stop();
    const std::string text = ReadAll(Scratch() / "work" / "diagnostics.txt");
    ASSERT_GE(text.size(), 21u);
    // The title starts at offset 21, and its 28 characters are the title's 26 plus CR LF; equal
    // counts of line feeds and carriage returns then check the CRLF endings.
    EXPECT_EQ(text.substr(21, 28), "Corvane-III diagnostic log\r\n");
    EXPECT_TRUE(text.ends_with("  connected\r\n"));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r'));
}

TEST_F(CCorvaneAppTest, DesktopFilesAreRegistered)
{
    // Registration is off unless asked for, so this test turns it on before Start.
    RegisterDesktopFiles();
    Start();
    const std::string entry = ReadAll(Scratch() / "share" / "applications" / "corvane.desktop");
    // The executable path from Options is quoted, followed by %f for the file being opened.
    EXPECT_NE(entry.find("Exec=\"/opt/corvane/bin/corvane\" %f\n"), std::string::npos);
    EXPECT_NE(entry.find("Icon=corvane\n"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(Scratch() / "share" / "icons" / "hicolor" / "48x48" / "apps" / "corvane.png"));
    EXPECT_NE(entry.find("MimeType=application/x-corvane-net;\n"), std::string::npos);
    const std::string mime = ReadAll(Scratch() / "share" / "mime" / "packages" / "corvane-net.xml");
    EXPECT_NE(mime.find("<glob pattern=\"*.nt3\"/>"), std::string::npos);
}

TEST_F(CCorvaneAppTest, EveryDocumentShowsWithTheCommunicationWindowActiveAndMaximized)
{
    Start();
    const auto expectShown = [&] {
        for (Document* document :
            {Shell().NetDocument(), Shell().TrendingDocument(), Shell().WebDocument(), Shell().CommWindowDocument()}) {
            ASSERT_NE(document, nullptr);
            ChildFrame* frame = document->Template()->Frame();
            ASSERT_NE(frame, nullptr);
            EXPECT_TRUE(frame->IsVisible());
        }
        // Only the active window is maximized; the area maximizes whichever becomes active.
        ASSERT_NE(Shell().MainFrame()->ActiveDocument(), nullptr);
        EXPECT_EQ(Shell().MainFrame()->ActiveDocument(), Shell().CommWindowDocument());
        EXPECT_TRUE(Shell().CommWindowDocument()->Template()->Frame()->IsMaximized());
    };
    // Checked once after start and again after File New, which must end in the same arrangement
    // once pending messages have run.
    expectShown();
    // A new set from the File menu ends the same way.
    ASSERT_TRUE(Shell().HandleCommand(kCmdFileNew));
    App().ProcessPending();
    expectShown();
}

TEST_F(CCorvaneAppTest, MaximizedPlacementIsSavedAndRestored)
{
    Start();
    Shell().MainFrame()->ShowMaximized();
    App().ProcessPending();
    // Closing the frame records the maximized placement as the string "1" before the restart
    // checks that it is restored.
    ASSERT_TRUE(Shell().MainFrame()->Close());
    EXPECT_EQ(*Shell().Settings().GetValue(kProductKey, "WindowPosMaximized")->AsString(), "1");
    Stop();

    Start();
    EXPECT_TRUE(Shell().MainFrame()->IsMaximized());
}

TEST_F(CCorvaneAppTest, NormalPlacementIsRestored)
{
    {
        // The placement values are put into a store loaded from the settings file before start,
        // and the restored normal width of 900 shows that they reached the program.
        SettingsStore store;
        (void)store.Load(Options().settingsFile);
        (void)store.CreateKey(kProductKey);
        for (const auto& [name, value] :
            std::vector<std::pair<std::string, std::string>>{{"WindowPosX", "40"}, {"WindowPosY", "30"},
                {"WindowPosWidth", "900"}, {"WindowPosHeight", "650"}, {"WindowPosMaximized", "0"}}) {
            (void)store.SetValue(kProductKey, name, SettingsValue::String(value));
        }
    }
    Start();
    EXPECT_FALSE(Shell().MainFrame()->IsMaximized());
    EXPECT_EQ(Shell().MainFrame()->GetPlacement().normal.Width(), 900);
}

TEST_F(CCorvaneAppTest, OpenDocumentFileChoosesTheDocumentByExtension)
{
    Start();
    struct Case {
        const char* name;
        int templateId;
    };
    // Extensions match regardless of case ("NT3", "Xml"), and an unknown one such as .htm opens
    // nothing.
    for (const Case& c : {Case{"plant.NT3", kNetTemplate}, Case{"trend.Xml", kTrendingTemplate},
             Case{"comms.cvc", kCommWindowTemplate}, Case{"page.htm", 0}}) {
        Document* document = Shell().OpenDocumentFile(Scratch() / c.name);
        if (c.templateId == 0) {
            EXPECT_EQ(document, nullptr) << c.name;
        } else {
            ASSERT_NE(document, nullptr) << c.name;
            EXPECT_EQ(document->PathName().filename(), c.name);
        }
    }
}

TEST_F(CCorvaneAppTest, CommunicationLogKeepsTheNewestFiftySingleLines)
{
    Start();
    for (int index = 0; index < 60; ++index) {
        Shell().AddCommLogLine("INFO  ", "line " + std::to_string(index) + "\nmore");
    }
    const auto lines = Shell().CommLogLines();
    ASSERT_EQ(lines.size(), 50u);
    EXPECT_TRUE(lines.front().ends_with(": INFO    line 10 more"));
    EXPECT_EQ(lines.back().find('\n'), std::string::npos);
}

TEST_F(CCorvaneAppTest, RecentListsKeepAllTenSlotsAcrossRestarts)
{
    Start();
    // Eleven files go into ten slots, so after the restart n0 has fallen out, n10 is in slot 0 and
    // n1 is in slot 9.
    for (int index = 0; index < 11; ++index) {
        Shell().AddRecentFile(CCorvaneApp::RecentList::Net, "/nets/n" + std::to_string(index) + ".nt3");
    }
    Stop();
    Start();
    const CRecentFileList& list = Shell().Recent(CCorvaneApp::RecentList::Net);
    EXPECT_EQ(list.Slot(0), "/nets/n10.nt3");
    EXPECT_EQ(list.Slot(9), "/nets/n1.nt3");
}

}  // namespace
}  // namespace c_corvane_app_test
}  // namespace corvane::test
