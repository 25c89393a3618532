/*
 * Tests the toolkit's prompt sink by opening its real message boxes and its file, folder, colour,
 * font, print and help dialogs, then driving them the way a user would. The fixture queues one
 * action per expected prompt and posts one message for it; the open prompt's own loop delivers
 * that message, the action inspects the prompt through prompt_automation and presses its buttons,
 * and the sink call then returns the value the test checks. An action that opens a further prompt
 * must queue that prompt's action before the press that opens it. OpenedEntries and SilentPipe
 * watch a scratch folder from outside the dialogs, and a last test checks the stored colour layout
 * with no prompt at all.
 */
#include "platform/PromptSink.h"

#include "PlatformTestSupport.h"
#include "ScratchFolder.h"
#include "TestOutput.h"
#include "platform/ColourValue.h"
#include "platform/PromptAutomation.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <stop_token>
#include <thread>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {
namespace toolkit_prompt_sink_test {
namespace {

namespace fs = std::filesystem;
namespace pa = prompt_automation;
using pa::PromptKind;
using test::ScratchFolder;

// The one message the fixture's window handles; each OnNextPrompt posts it once, so the number of
// posted messages matches the number of queued actions.
constexpr MessageId kActOnPrompt = kUserMessage + 1;

// The option controls of the logged-data download's save dialog.
constexpr int kAppendLabel = 1371;
// The ids the tests click through ClickPromptControl and read back as keys of
// FileDialogResult::extraChecks.
constexpr int kDateTimeNaming = 1234;
constexpr int kNumberNaming = 1235;
constexpr int kEraseAfter = 1219;
// The date-and-time radio button carries kGroup and the number radio follows it; the tests expect
// clicking the number radio to clear the date-and-time one, as in a radio group. The static label
// is never reported in extraChecks.
constexpr std::array kDownloadOptions = {
    ControlTemplate{ControlKind::Static, kAppendLabel, "Append:", {12, 6, 60, 20}},
    ControlTemplate{ControlKind::RadioButton, kDateTimeNaming, "Date && Time:  yyymmdd_HHMMSS", {80, 4, 240, 22},
        control_style::kGroup},
    ControlTemplate{ControlKind::RadioButton, kNumberNaming, "Incrementing Number", {330, 4, 180, 22}},
    ControlTemplate{ControlKind::CheckBox, kEraseAfter, "ERASE ALL data after  successful transfer", {12, 32, 320, 22}},
};
// Pairs of description and pattern separated by '|' and ended by "||". The tests treat filter
// indices as starting at 1: index 1 gives .csv, 2 gives .txt and 3 gives .xid.
constexpr const char* kDownloadFilter = "Comma Separated (*.csv)|*.csv|Text (*.txt)|*.txt|Raw Data (*.xid)|*.xid||";

// The names of a folder's entries that anything opened while it was watched
// (the folder's own listing is not an entry).
class OpenedEntries {
public:
    // The inotify descriptor is non-blocking, so Names() can drain whatever has queued and stop
    // instead of waiting for more events.
    explicit OpenedEntries(const fs::path& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // IN_OPEN and IN_ACCESS on a directory report both the directory itself and its entries;
        // on failure the test is already marked failed and Names() later finds nothing to read.
        if (fd_ < 0 || ::inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_ACCESS) < 0)
            ADD_FAILURE() << "no watch on " << folder;
    }
    // Owns the inotify descriptor, which also drops the watch when closed.
    ~OpenedEntries()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // Copying is deleted so that only one object ever closes the descriptor.
    OpenedEntries(const OpenedEntries&) = delete;
    OpenedEntries& operator=(const OpenedEntries&) = delete;

    // Reads every queued event until read() returns -1 (EAGAIN once the queue is empty); events
    // are not consumed twice, so a second call only reports opens made since the first.
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        // Aligned for inotify_event so that each event can be read in place from the buffer.
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got = 0; (got = ::read(fd_, buffer, sizeof buffer)) > 0;)
            for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // An event on the watched folder itself has len 0 and no name, which is why
                // listing the folder is not counted as opening an entry.
                if (event->len > 0)
                    names.insert(event->name);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        return names;
    }

private:
    int fd_;
};

// A named pipe that stays open for writing and never gets a byte, so that a
// reader would wait forever; after `bound` the pipe is closed, which ends
// such a wait, and Blocked() says so.
class SilentPipe {
public:
    // Precondition: nothing exists at path yet, since mkfifo fails on an existing name.
    SilentPipe(const fs::path& path, std::chrono::seconds bound)
    {
        // Opening read-write does not block on Linux even with no reader, and keeps a writer on
        // the pipe, so a reader sees no end of file and would wait instead of reading nothing.
        if (::mkfifo(path.c_str(), 0600) != 0 || (writer_ = ::open(path.c_str(), O_RDWR | O_NONBLOCK)) < 0) {
            ADD_FAILURE() << "no pipe " << path;
            return;
        }
        // The watchdog sleeps for up to bound; wake_ is never notified, so only the stop request
        // from the destructor or the timeout ends the wait.
        watchdog_ = std::jthread([this, bound](const std::stop_token& stop) {
            std::unique_lock lock(mutex_);
            // The predicate is always false, so wait_for returns false on both timeout and stop;
            // checking stop_requested() tells the two apart, and only a timeout marks the pipe
            // blocked.
            if (!wake_.wait_for(lock, stop, bound, [] { return false; }) && !stop.stop_requested()) {
                blocked_ = true;
                ::close(writer_);
                writer_ = -1;
            }
        });
    }
    // Requesting the stop wakes the watchdog early; joining before the check on writer_ means the
    // descriptor is never closed by both threads.
    ~SilentPipe()
    {
        watchdog_.request_stop();
        watchdog_.join();
        if (writer_ >= 0)
            ::close(writer_);
    }
    SilentPipe(const SilentPipe&) = delete;
    SilentPipe& operator=(const SilentPipe&) = delete;

    // True when the bound ran out while the pipe was still alive, which in the listing test means
    // the test took longer than the bound.
    bool Blocked() const { return blocked_; }

private:
    int writer_ = -1;
    // Atomic because the watchdog writes it and the test thread reads it without taking the mutex.
    std::atomic<bool> blocked_ = false;
    // Used only for the watchdog's timed wait.
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::jthread watchdog_;
};

// Drives the toolkit's real prompts. Each action is delivered, as a posted
// message, by the loop of the prompt that opens next; an action that opens
// another prompt schedules that prompt's action first. An action returns
// false when it could not do what a user would; the prompt is then closed
// so that the test ends.
class ToolkitPromptSinkTest : public test::PlatformTest {
protected:
    ToolkitPromptSinkTest()
    {
        // Runs whenever the window receives a message, including from inside a prompt's own loop,
        // which is where the posted kActOnPrompt arrives.
        window_.onMessage = [this](Message& message) -> std::intptr_t {
            if (message.id != kActOnPrompt || actions_.empty())
                return 0;
            // The action is taken off the queue before it runs, so an action can queue the next
            // prompt's action without that new action being popped by this call.
            const std::function<bool()> action = std::move(actions_.front());
            actions_.pop_front();
            // A message handled while no prompt is open means the action ran outside any dialog;
            // it is dropped and counted as a failure.
            if (pa::OpenPromptKind() == PromptKind::None) {
                ADD_FAILURE() << "no prompt is open";
                return 0;
            }
            if (!action()) {
                ADD_FAILURE() << "the action failed on \"" << pa::OpenPromptTitle() << '"';
                // Tries Cancel, then No, then OK and stops at the first button the prompt has, so
                // that the modal call returns and the test does not hang.
                for (const int code : {kIdCancel, kIdNo, kIdOk})
                    if (pa::PressPromptButton(code))
                        break;
            }
            return 0;
        };
    }
    // A leftover action means its message was never delivered by a prompt, so the sink call that
    // should have opened one did not.
    void TearDown() override { EXPECT_TRUE(actions_.empty()) << "a prompt that was expected never opened"; }

    // Order matters: call this before the step that opens the prompt, because the posted message
    // is handled by the next prompt loop that runs.
    void OnNextPrompt(std::function<bool()> action)
    {
        actions_.push_back(std::move(action));
        window_.PostMessage(kActOnPrompt);
    }

    // Builds the same save request for each test that needs it: the CSV filter, an overwrite
    // question and the four option controls.
    static FileDialogRequest DownloadSaveRequest(const fs::path& folder)
    {
        FileDialogRequest request;
        request.open = false;
        request.title = "Download File Save";
        request.folder = folder.string();
        request.fileName = "*.csv";
        request.filter = kDownloadFilter;
        request.defaultExtension = "csv";
        request.overwritePrompt = true;
        request.extraControls.assign(kDownloadOptions.begin(), kDownloadOptions.end());
        // Starts with date-and-time naming set and erase unset; the number radio is not given, yet
        // the results in the tests report it too.
        request.extraChecks = {{kDateTimeNaming, 1}, {kEraseAfter, 0}};
        return request;
    }

    // Made with the fixture, so every test talks to a fresh sink.
    std::unique_ptr<PromptSink> sink_ = MakeToolkitPromptSink();
    ScratchFolder folder_;

private:
    test::RecordingWindow window_;
    std::deque<std::function<bool()>> actions_;
};

TEST_F(ToolkitPromptSinkTest, MessageBoxReturnsTheEndCodeOfTheButtonPressed)
{
    struct Case {
        MessageBoxButtons buttons;
        int press;
    };
    // Each row presses a different button, so a wrong mapping from button to end code shows up as
    // a mismatch.
    const Case cases[] = {
        {MessageBoxButtons::Ok, kIdOk},
        {MessageBoxButtons::OkCancel, kIdCancel},
        {MessageBoxButtons::YesNo, kIdYes},
        {MessageBoxButtons::YesNoCancel, kIdNo},
        {MessageBoxButtons::RetryCancel, kIdRetry},
    };
    for (const Case& c : cases) {
        MessageBoxRequest request;
        request.text = "Erase <all> sessions?\nThis cannot be undone.";
        request.buttons = c.buttons;
        request.icon = MessageBoxIcon::Question;
        // Captures c and request by reference; the action runs inside ShowMessageBox below, while
        // both are still alive.
        OnNextPrompt([&] {
            EXPECT_EQ(pa::OpenPromptKind(), PromptKind::MessageBox);
            EXPECT_EQ(pa::OpenPromptTitle(), "Corvane") << "an empty caption gives the program's name";
            // The angle brackets in the text must come back unchanged, showing they are not read
            // as markup.
            EXPECT_EQ(pa::OpenPromptText(), request.text) << "shown as plain text";
            return pa::PressPromptButton(c.press);
        });
        EXPECT_EQ(sink_->ShowMessageBox(request), c.press) << c.press;
    }
}

TEST_F(ToolkitPromptSinkTest, ABoxWithoutAnIconShowsInformationOrAQuestionByItsButtons)
{
    struct Case {
        MessageBoxIcon icon;
        MessageBoxButtons buttons;
        MessageBoxIcon shown;
    };
    // Rows with no icon show Information for a lone OK and Question when a choice is offered; a
    // given icon is shown as it is.
    const Case cases[] = {
        {MessageBoxIcon::None, MessageBoxButtons::Ok, MessageBoxIcon::Information},
        {MessageBoxIcon::None, MessageBoxButtons::YesNo, MessageBoxIcon::Question},
        {MessageBoxIcon::None, MessageBoxButtons::OkCancel, MessageBoxIcon::Question},
        {MessageBoxIcon::Error, MessageBoxButtons::Ok, MessageBoxIcon::Error},
        {MessageBoxIcon::Warning, MessageBoxButtons::OkCancel, MessageBoxIcon::Warning},
    };
    for (const Case& c : cases) {
        MessageBoxRequest request;
        request.text = "No warnings or errors";
        request.icon = c.icon;
        request.buttons = c.buttons;
        OnNextPrompt([&] {
            EXPECT_EQ(pa::OpenPromptIcon(), c.shown);
            // A Yes/No box has no OK button, so No is pressed there.
            return pa::PressPromptButton(c.buttons == MessageBoxButtons::YesNo ? kIdNo : kIdOk);
        });
        (void)sink_->ShowMessageBox(request);
    }
}

TEST_F(ToolkitPromptSinkTest, SaveDialogAddsTheExtensionAndReturnsTheOptionStates)
{
    // Files are written so that the dialog has something to list; the saved picture goes to the
    // kept output folder for people to look at.
    folder_.Write("session-0001.csv");
    folder_.Write("session-0002.csv");
    folder_.Write("readme.txt");
    const FileDialogRequest request = DownloadSaveRequest(folder_.Path());
    OnNextPrompt([] {
        EXPECT_EQ(pa::OpenPromptKind(), PromptKind::FileDialog);
        EXPECT_EQ(pa::OpenPromptTitle(), "Download File Save");
        EXPECT_TRUE(pa::SavePromptImage(test::OutputFile("file-dialog-extra-controls.png").string()));
        // The name is typed without an extension; the expected run1.csv comes from filter 1.
        // Clicking the number radio clears date-and-time, and clicking erase turns it from 0 to 1.
        return pa::TypePromptFileName("run1") && pa::ClickPromptControl(kNumberNaming)
            && pa::ClickPromptControl(kEraseAfter) && pa::PressPromptButton(kIdOk);
    });
    const std::optional<FileDialogResult> result = sink_->ShowFileDialog(request);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->paths, std::vector<std::string>{(folder_.Path() / "run1.csv").string()});
    EXPECT_EQ(result->filterIndex, 1);
    EXPECT_EQ(result->extraChecks, (std::map<int, int>{{kDateTimeNaming, 0}, {kNumberNaming, 1}, {kEraseAfter, 1}}));
}

TEST_F(ToolkitPromptSinkTest, SaveDialogTakesTheExtensionOfTheChosenFilterAndKeepsHiddenOptions)
{
    FileDialogRequest request = DownloadSaveRequest(folder_.Path());
    // The dialog starts on the raw-data filter and is switched to filter 2 by the action, so the
    // added .txt follows the filter chosen at the end.
    request.filterIndex = 3;
    // Hiding the label and both radios leaves only the erase box visible; the hidden radios still
    // come back with their states.
    request.extraVisible = {{kAppendLabel, false}, {kDateTimeNaming, false}, {kNumberNaming, false}};
    request.extraChecks = {{kDateTimeNaming, 1}, {kEraseAfter, 1}};
    OnNextPrompt([] {
        EXPECT_FALSE(pa::ClickPromptControl(kNumberNaming)) << "a hidden control cannot be clicked";
        return pa::SelectPromptFilter(2) && pa::TypePromptFileName("run2") && pa::PressPromptButton(kIdOk);
    });
    const std::optional<FileDialogResult> result = sink_->ShowFileDialog(request);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->paths, std::vector<std::string>{(folder_.Path() / "run2.txt").string()});
    EXPECT_EQ(result->filterIndex, 2);
    // The hidden number radio was never given a state and is reported as 0; the given states of
    // the other two are kept.
    EXPECT_EQ(result->extraChecks, (std::map<int, int>{{kDateTimeNaming, 1}, {kNumberNaming, 0}, {kEraseAfter, 1}}));
}

TEST_F(ToolkitPromptSinkTest, OverwriteQuestionNamesTheFileWithItsExtension)
{
    const fs::path existing = folder_.Write("old.csv");
    const FileDialogRequest request = DownloadSaveRequest(folder_.Path());
    // No keeps the dialog open; the user then cancels it.
    OnNextPrompt([this] {
        // Queued before the OK press that raises the overwrite question, so the question's loop
        // delivers it.
        OnNextPrompt([] {
            EXPECT_EQ(pa::OpenPromptText(), "old.csv already exists.\nDo you want to replace it?");
            return pa::PressPromptButton(kIdNo);
        });
        if (!pa::TypePromptFileName("old") || !pa::PressPromptButton(kIdOk))
            return false;
        // This check relies on the question having been answered by the time the OK press returns.
        EXPECT_EQ(pa::OpenPromptKind(), PromptKind::FileDialog) << "still open after No";
        return pa::PressPromptButton(kIdCancel);
    });
    EXPECT_EQ(sink_->ShowFileDialog(request), std::nullopt);

    OnNextPrompt([this] {
        // Yes accepts the replacement, so the result is the path of the file written above.
        OnNextPrompt([] { return pa::PressPromptButton(kIdYes); });
        return pa::TypePromptFileName("old") && pa::PressPromptButton(kIdOk);
    });
    const std::optional<FileDialogResult> result = sink_->ShowFileDialog(request);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->paths, std::vector<std::string>{existing.string()});
}

// A folder the program remembers may be any folder the user once chose a
// name in, such as /proc, whose files list as plain ones and may never
// answer a read (/proc/kmsg). The dialogs list such a folder without
// reading any of its entries: files whose names do not tell their type, a
// file the filter hides, a named pipe that would block.
TEST_F(ToolkitPromptSinkTest, DialogsListAFolderWithoutReadingItsEntries)
{
    folder_.Write("session-0001.csv", "Date,Time,Value\n");
    folder_.Write("readings", "Date,Time,Value\n");
    folder_.Write("notes.zq9", "#!/bin/sh\n");
    folder_.Write("logo.png", "\x89PNG\r\n\x1a\n");
    fs::create_directory(folder_.Path() / "old-runs");
    // The pipe is made before the watch so that creating it is not counted; its 20-second bound
    // ends a wait on it if a dialog does read it.
    const SilentPipe pipe(folder_.Path() / "pipe", std::chrono::seconds(20));
    // Watch starts after every entry is written, so only what the dialogs open is recorded.
    const OpenedEntries opened(folder_.Path());
    // Makes an action that waits until the given name is listed and then cancels, so the listing
    // is known to be complete before the dialog closes.
    const auto listed = [](std::string_view name) {
        return [name] {
            EXPECT_TRUE(pa::WaitForPromptListing(name)) << name;
            return pa::PressPromptButton(kIdCancel);
        };
    };

    // The save dialog must list the matching CSV; the folder chooser must list the subfolder.
    OnNextPrompt(listed("session-0001.csv"));
    EXPECT_EQ(sink_->ShowFileDialog(DownloadSaveRequest(folder_.Path())), std::nullopt);
    OnNextPrompt(listed("old-runs"));
    EXPECT_EQ(sink_->ChooseFolder({}, "Memory Card", folder_.Path().string()), std::nullopt);

    EXPECT_FALSE(pipe.Blocked()) << "a dialog waited on the named pipe";
    // An empty set means the dialogs listed the folder without opening any entry.
    EXPECT_EQ(opened.Names(), std::set<std::string>{});
}

// A dialog given no folder starts in the user's home, not in the folder the
// program was started from.
TEST_F(ToolkitPromptSinkTest, DialogsGivenNoFolderStartInTheHome)
{
    folder_.Write("in-the-home.csv", "Date,Time,Value\n");
    fs::create_directory(folder_.Path() / "home-folder");
    // HOME is saved and put back at the end; only EXPECT checks run in between, so the restore is
    // always reached.
    const char* previous = std::getenv("HOME");
    const std::string kept = previous != nullptr ? previous : "";
    setenv("HOME", folder_.Path().c_str(), 1);
    const auto listed = [](std::string_view name) {
        return [name] {
            EXPECT_TRUE(pa::WaitForPromptListing(name)) << name;
            return pa::PressPromptButton(kIdCancel);
        };
    };
    // The request names no folder, so the dialog's start folder has to come from HOME.
    FileDialogRequest request;
    request.filter = "CSV Files (*.csv)|*.csv||";
    OnNextPrompt(listed("in-the-home.csv"));
    EXPECT_EQ(sink_->ShowFileDialog(request), std::nullopt);
    OnNextPrompt(listed("home-folder"));
    EXPECT_EQ(sink_->ChooseFolder({}, "Memory Card", ""), std::nullopt);
    if (previous != nullptr)
        setenv("HOME", kept.c_str(), 1);
    else
        unsetenv("HOME");
}

TEST_F(ToolkitPromptSinkTest, OpenDialogRefusesMissingFilesAndFindsThemByDefaultExtension)
{
    const fs::path firmware = folder_.Write("fw-2.bin");
    FileDialogRequest request;
    request.title = "Reflash";
    request.folder = folder_.Path().string();
    request.fileName = "*.bin";
    request.filter = "Firmware Files (*.bin)| *.bin||";
    request.defaultExtension = "bin";
    request.fileMustExist = true;
    OnNextPrompt([this] {
        // Queued before the OK press that brings up the not-found message, so that message's loop
        // runs it.
        OnNextPrompt([] {
            EXPECT_EQ(pa::OpenPromptText(), "fw-3.bin\nFile not found.\nCheck the file name and try again.");
            return pa::PressPromptButton(kIdOk);
        });
        if (!pa::TypePromptFileName("fw-3") || !pa::PressPromptButton(kIdOk))
            return false;
        return pa::TypePromptFileName("fw-2") && pa::PressPromptButton(kIdOk);
    });
    const std::optional<FileDialogResult> result = sink_->ShowFileDialog(request);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->paths, std::vector<std::string>{firmware.string()});
}

// A pattern typed into the name box is refused; a list of quoted names returns each path in the
// order typed.
TEST_F(ToolkitPromptSinkTest, MultiSelectReturnsEveryChosenFileAndRefusesPatterns)
{
    const fs::path first = folder_.Write("a.xml");
    const fs::path second = folder_.Write("b.xml");
    FileDialogRequest request;
    request.folder = folder_.Path().string();
    request.filter = "Probe Files (*.xml)|*.xml||";
    request.defaultExtension = "xml";
    request.multiSelect = true;
    OnNextPrompt([] {
        EXPECT_TRUE(pa::TypePromptFileName("*.xml"));
        EXPECT_FALSE(pa::PressPromptButton(kIdOk)) << "a pattern names no file";
        return pa::TypePromptFileName("\"a.xml\" \"b.xml\"") && pa::PressPromptButton(kIdOk);
    });
    const std::optional<FileDialogResult> result = sink_->ShowFileDialog(request);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->paths, (std::vector<std::string>{first.string(), second.string()}));
}

TEST_F(ToolkitPromptSinkTest, CancelledDialogsReturnNothing)
{
    FileDialogRequest request;
    request.folder = folder_.Path().string();
    // A typed name is discarded on Cancel, so nothing is returned.
    OnNextPrompt([] { return pa::TypePromptFileName("chosen.txt") && pa::PressPromptButton(kIdCancel); });
    EXPECT_EQ(sink_->ShowFileDialog(request), std::nullopt);

    OnNextPrompt([] { return pa::OpenPromptKind() == PromptKind::ColourDialog && pa::PressPromptButton(kIdCancel); });
    // The starting colour is given but Cancel still returns nothing.
    EXPECT_EQ(sink_->ChooseColour({}, 0x00336699), std::nullopt);

    OnNextPrompt([] { return pa::OpenPromptKind() == PromptKind::FolderDialog && pa::PressPromptButton(kIdCancel); });
    EXPECT_EQ(sink_->ChooseFolder({}, "Memory Card", folder_.Path().string()), std::nullopt);
}

TEST_F(ToolkitPromptSinkTest, ChoosersReturnWhatTheyWereGivenWhenConfirmed)
{
    OnNextPrompt([] { return pa::PressPromptButton(kIdOk); });
    // Pressing OK without changes gives back the starting colour unchanged.
    EXPECT_EQ(sink_->ChooseColour({}, 0x00336699), 0x00336699u) << "0x00BBGGRR both ways";

    FontChoice font;
    font.pointSize = 14;
    font.bold = true;
    font.italic = true;
    OnNextPrompt([] { return pa::OpenPromptKind() == PromptKind::FontDialog && pa::PressPromptButton(kIdOk); });
    // No family was given, yet the confirmed font comes back with one, while size, bold and italic
    // are kept.
    const std::optional<FontChoice> chosenFont = sink_->ChooseFont({}, font);
    ASSERT_TRUE(chosenFont);
    EXPECT_EQ(chosenFont->pointSize, 14);
    EXPECT_TRUE(chosenFont->bold);
    EXPECT_TRUE(chosenFont->italic);
    EXPECT_FALSE(chosenFont->family.empty());

    OnNextPrompt([] {
        EXPECT_EQ(pa::OpenPromptTitle(), "Memory Card");
        return pa::PressPromptButton(kIdOk);
    });
    // The folder chooser returns the folder it was opened in.
    EXPECT_EQ(sink_->ChooseFolder({}, "Memory Card", folder_.Path().string()), folder_.Path().string());
}

TEST_F(ToolkitPromptSinkTest, PrintDialogsReturnWhatTheyShowWhenConfirmed)
{
    PrintPromptRequest request;
    request.printers = {"Office"};
    request.setup.target = PrintTarget::PdfFile;
    request.setup.printerName = "Office";
    // The PDF path and the picture lie in the scratch folder, removed when the run ends.
    request.setup.pdfPath = folder_.Path() / "net.pdf";
    request.setup.paper = {827, 1169};
    request.setup.landscape = true;
    request.documentName = "ProgramNet";

    const fs::path picture = folder_.Path() / "print-setup.png";
    OnNextPrompt([&picture] {
        EXPECT_EQ(pa::OpenPromptTitle(), "Print Setup");
        return pa::SavePromptImage(picture.string()) && pa::PressPromptButton(kIdOk);
    });
    // Confirmed without changes, the page setup returns exactly the setup it was given; a
    // cancelled one returns a value that tests false.
    EXPECT_EQ(sink_->ShowPageSetupDialog(request), request.setup);
    EXPECT_TRUE(fs::exists(picture));
    OnNextPrompt([] { return pa::PressPromptButton(kIdCancel); });
    EXPECT_FALSE(sink_->ShowPageSetupDialog(request));

    OnNextPrompt([] { return pa::PressPromptButton(kIdOk); });
    EXPECT_EQ(sink_->ShowPrintDialog(request), request.setup);
    OnNextPrompt([] { return pa::PressPromptButton(kIdCancel); });
    EXPECT_FALSE(sink_->ShowPrintDialog(request));
}

TEST_F(ToolkitPromptSinkTest, HelpWithoutAPageSaysSoInWords)
{
    const char* before = std::getenv("CORVANE_HELP_DIR");
    const std::string saved = before != nullptr ? before : "";
    ::setenv("CORVANE_HELP_DIR", folder_.Path().c_str(), 1);
    OnNextPrompt([] {
        EXPECT_EQ(pa::OpenPromptText(), "No help is available for this window.");
        return pa::PressPromptButton(kIdOk);
    });
    // The call is made for its prompt only; the action checks the message shown.
    sink_->ShowHelp({}, 0x20064);
    if (before != nullptr)
        ::setenv("CORVANE_HELP_DIR", saved.c_str(), 1);
    else
        ::unsetenv("CORVANE_HELP_DIR");
}

TEST(PromptColourTest, StoredColoursAreBlueGreenRed)
{
    struct Case {
        std::uint32_t stored;
        RgbColour rgb;
    };
    // Stored colours keep red in the low byte and blue in the third: 0x00336699 has red 0x99,
    // green 0x66 and blue 0x33.
    const Case cases[] = {
        {0x00000000u, {0, 0, 0}},
        {0x000000FFu, {255, 0, 0}},
        {0x0000FF00u, {0, 255, 0}},
        {0x00FF0000u, {0, 0, 255}},
        {0x00336699u, {0x99, 0x66, 0x33}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RgbFromStoredColour(c.stored), c.rgb) << std::hex << c.stored;
        EXPECT_EQ(StoredColourFromRgb(c.rgb), c.stored) << std::hex << c.stored;
    }
    // The top byte 0x02 is ignored, giving the same colour as 0x00336699.
    EXPECT_EQ(RgbFromStoredColour(0x02336699u), (RgbColour{0x99, 0x66, 0x33})) << "the top byte carries no colour";
}

}  // namespace
}  // namespace toolkit_prompt_sink_test
}  // namespace corvane
