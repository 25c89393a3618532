/*
 * Test support for page designer tests, built on EditorTest. A fake service object records what
 * the page asks, a page document picks its picture folder from its file, and a loop driver feeds
 * steps into nested message loops. The PageDesignerTest fixture ties these to a real control
 * handler and an offscreen view. Its constructor makes a folder for the test and the factories,
 * SetUp loads the control library on the view's window, and the destructor releases the controls
 * and detaches the windows before it deletes the folder.
 */
#pragma once

// A page designer for tests: a page document of its own (its pictures'
// folder is the folder of its file) and its view in an offscreen main
// frame, the program's real display-controls library connected to the
// view, and services that remember what the page asked of the program.

#include "EditorTestSupport.h"

#include "display/CControlHandler.h"
#include "display/DisplayServices.h"
#include "netdoc/PageSources.h"
#include "pages/CControlHandlingDoc.h"
#include "pages/CControlHandlingView.h"
#include "pages/CommsWindowServices.h"
#include "pages/PageServices.h"
#include "pages/PageViewMessages.h"
#include "platform/Application.h"
#include "platform/ChildWindow.h"
#include "platform/ControlAutomation.h"
#include "platform/Dialog.h"
#include "platform/SettingsStore.h"

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace corvane::test {

// One object serves both interfaces, so Display() returns itself. The accessors return public
// fields that a test sets directly, and the notification methods only count calls or store their
// arguments for the test to check.
class FakePageServices final : public PageServices, public DisplayServices {
public:
    DisplayServices& Display() override { return *this; }
    CControlHandler* ControlHandler() const override { return handler; }
    CDataCache* DataCache() const override { return cache; }
    CommsWindowServices* CommsServices() override { return comms; }
    SettingsStore& Settings() override { return settings; }
    std::string ControlLibrary() override { return CORVANE_OMCONTROLS_LIBRARY; }
    std::string ControlLibVersion() override { return libVersion; }
    std::string NetCacheFolder() override { return netCache; }
    void AddRecentPage(const std::filesystem::path& path) override { recent.push_back(path); }
    void RefreshRecentPageMenu() override { ++menuRefreshes; }
    void RefreshRecentNetMenu() override { ++netMenuRefreshes; }
    void SaveRecentLists() override {}
    void RememberPageFolder(const std::filesystem::path& folder) override { pageFolder = folder; }
    void PostNotice(std::string text, int captionChoice) override
    {
        notices.emplace_back(std::move(text), captionChoice);
    }
    CConnectionDetails* Connection() override { return connection; }
    StatusSink* Status() override { return status; }
    const CNetDoc* OpenNetDocument() override { return net; }
    const PageSources* GetNetPageSources() override { return &pageSources; }
    std::string WebViewFolder() override { return webViewFolder; }
    std::string TrackFileCacheFolder() override { return trackCache; }
    bool* VerifyRemoteValues() override { return &verifyRemoteValues; }
    CWebIcon* EditedWebIcon() override { return editedWebIcon; }
    void SetEditedWebIcon(CWebIcon* icon) override { editedWebIcon = icon; }
    std::string WebFileCacheFolder() override { return webCache; }
    CWebDoc* WebDocument() override { return webDocument; }
    void ShowWebDesigner() override { ++webDesignerShown; }

    CControlHandler* handler = nullptr;
    CDataCache* cache = nullptr;
    CommsWindowServices* comms = nullptr;
    CConnectionDetails* connection = nullptr;
    StatusSink* status = nullptr;
    const CNetDoc* net = nullptr;
    // The files of the net cache that arrived from the logger.
    PageSources pageSources;
    std::string webViewFolder;
    std::string trackCache;
    bool verifyRemoteValues = true;
    CWebIcon* editedWebIcon = nullptr;
    std::string webCache;
    CWebDoc* webDocument = nullptr;
    int webDesignerShown = 0;
    SettingsStore settings;
    std::string libVersion;
    std::string netCache;
    std::vector<std::filesystem::path> recent;
    std::filesystem::path pageFolder;
    std::vector<std::pair<std::string, int>> notices;
    int menuRefreshes = 0;
    int netMenuRefreshes = 0;
};

// Bare picture names are found in the folder of the page's file (or the
// folder the test gives before there is one).
class TestPageDoc final : public CControlHandlingDoc {
public:
    TestPageDoc(PageServices& services, std::filesystem::path folder)
        : CControlHandlingDoc(services), folder_(std::move(folder))
    {}
    // A path to the page's file gives its parent folder, and with no path the folder given at
    // construction is used. Both get a trailing slash, so x/page becomes x/.
    void SetPageFolder(const std::optional<std::filesystem::path>& path) override
    {
        SetPageFolderValue((path ? path->parent_path() : folder_).string() + "/");
    }

private:
    std::filesystem::path folder_;
};

// Runs steps inside whatever loop runs next (a modal dialog's, a tracking
// loop): each step is tried on a posted message until it comes true.
class LoopDriver final : public Window {
public:
    using Step = std::function<bool()>;
    void Then(Step step) { steps_.push_back(std::move(step)); }
    void Start() { PostMessage(kUserMessage); }
    bool Finished() const { return steps_.empty(); }

    // Each user message takes the front step and reposts first, so the next try is queued even if
    // the step enters a modal loop. A step that returns false goes back to the front for the next
    // message. After 2000 tries in all, counted across every step, any open modal dialog is
    // cancelled and the remaining steps are dropped, so a stuck test ends rather than hangs.
    std::intptr_t OnMessage(Message& message) override
    {
        if (message.id != kUserMessage || steps_.empty())
            return 0;
        if (++tries_ > 2000) {
            if (Dialog* open = control_automation::OpenModalDialog())
                open->EndDialog(kIdCancel);
            steps_.clear();
            return 0;
        }
        Step step = std::move(steps_.front());
        steps_.pop_front();
        PostMessage(kUserMessage);
        // The 1 ms pause per try makes the 2000-try limit last at least about two seconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!step())
            steps_.push_front(std::move(step));
        return 0;
    }

private:
    std::deque<Step> steps_;
    int tries_ = 0;
};

class PageDesignerTest : public EditorTest {
protected:
    // The process id and the test name make the folder separate per run and per test. Anything
    // left from an earlier run is removed first.
    PageDesignerTest() : handler_(CORVANE_OMCONTROLS_LIBRARY)
    {
        folder_ = OutputFolder()
            / ("corvane-pages-" + std::to_string(::getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "cache");
        services.handler = &handler_;
        services.netCache = (folder_ / "cache").string() + "/";
        // The factories capture this, so the documents and views they make use this fixture's
        // services and folder.
        makeDocument = [this] { return std::make_unique<TestPageDoc>(services, folder_); };
        makeView = [this](EditorEnvironment& environment) {
            return std::make_unique<CControlHandlingView>(environment, services);
        };
    }
    // This runs before the base destructor, so the view still exists when its controls are
    // released. The results are ignored so that teardown always reaches the folder removal.
    ~PageDesignerTest() override
    {
        (void)handler_.ReleaseWindowControls(Page().Handle());
        (void)handler_.DetachAllWindows();
        std::filesystem::remove_all(folder_);
    }
    void SetUp() override
    {
        EditorTest::SetUp();
        // Loading needs the view's window, so it waits for EditorTest::SetUp. Pending messages are
        // then handled before the test starts.
        ASSERT_EQ(handler_.LoadControlLibrary(Page().Handle()), 0);
        App().ProcessPending();
    }

    CControlHandlingView& Page() { return dynamic_cast<CControlHandlingView&>(View()); }
    CControlHandlingDoc& PageDoc() { return dynamic_cast<CControlHandlingDoc&>(Doc()); }
    CControlHandler& Handler() { return handler_; }
    const std::filesystem::path& Folder() const { return folder_; }

    // Drops a palette cell's control at a client point, as the palette does.
    void Drop(int cell, Point point)
    {
        // The cell goes in the first parameter and the packed point in the second. ProcessPending
        // handles the posted message before Drop returns.
        Page().PostMessage(kPlaceControlMessage, static_cast<std::uintptr_t>(cell), PackParentNotifyPoint(point));
        App().ProcessPending();
    }
    Rect ControlRect(int index)
    {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        // Position and size become a rectangle whose right and bottom are exclusive, so x 10 with
        // width 30 gives left 10 and right 40. A failed query records a test failure and returns
        // zeros.
        EXPECT_EQ(handler_.GetWindowControlLocationAndSize(Page().Handle(), index, x, y, width, height), 0);
        return {x, y, x + width, y + height};
    }
    int ControlCount()
    {
        int count = 0;
        EXPECT_EQ(handler_.GetNumberOfWindowControls(Page().Handle(), count), 0);
        return count;
    }
    // A click on the view, apart in time from the one before.
    void Click(Point point)
    {
        // Messages are handled after the press and again after the release, so each is processed
        // before the next event.
        TestClock().Advance(1000);
        Press(point);
        App().ProcessPending();
        Release(point);
        App().ProcessPending();
    }

    FakePageServices services;

private:
    CControlHandler handler_;
    std::filesystem::path folder_;
};

}  // namespace corvane::test
