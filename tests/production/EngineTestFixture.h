#pragma once

// The engineering test pages and dialogs against an in-process simulated
// logger over TCP and the tests' simulated bench meter: the communications
// library, the comms thread that hands the logger's test results to the
// registered window, and services whose technician answers from a script.
// The application runs on real time; the pauses between test steps are cut
// short.
#include "CommsFakes.h"
#include "PlatformTestSupport.h"
#include "SimulatedMeter.h"
#include "SimulatorLink.h"
#include "TestOutput.h"

#include "comms/CCommsThread.h"
#include "comms/CConnectionDetails.h"
#include "halvix/HalvixLib.h"
#include "loggersim/LoggerStateFile.h"
#include "production/ProgramEngineTestServices.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace corvane::test {

class ScriptedEngineTestServices final : public ProgramEngineTestServices {
public:
    struct Asked {
        std::string text;
        std::string caption;
        bool retry = false;
    };

    ScriptedEngineTestServices(Application& app, std::uint32_t commsThread, MainFramePoster& mainFrame)
        : ProgramEngineTestServices(app, commsThread, mainFrame, SimulatedLibrary("full"))
    {}

    // A twentieth of the wait, still dispatching.
    void Pause(std::uint32_t milliseconds) override { ProgramEngineTestServices::Pause(milliseconds / 20); }

    // Records the step; onAsk may act as the technician does (set the meter,
    // the fixture) before the answer, the next of answers or else OK.
    int AskTechnician(Window*, std::string_view text, std::string_view caption, bool offerRetry) override
    {
        asked.push_back({std::string(text), std::string(caption), offerRetry});
        if (onAsk)
            onAsk(asked.back());
        if (answers.empty())
            return kIdOk;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<Asked> asked;
    std::deque<int> answers;
    std::function<void(const Asked&)> onAsk;
};

class EngineTestFixture : public PlatformTest {
protected:
    EngineTestFixture() : PlatformTest(true) {}
    ~EngineTestFixture() override { (void)thread_.Stop(); }

    // Starts the simulated logger (adjust changes its fresh state first),
    // links the library to it and starts the comms thread.
    void StartLogger(const std::function<void(LoggerState&)>& adjust = {})
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::filesystem::path folder
            = OutputFolder() / "engine-tests" / (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        LoggerState state = LoggerState::Fresh();
        if (adjust)
            adjust(state);
        ASSERT_FALSE(SaveLoggerState(folder, state));
        ASSERT_NO_FATAL_FAILURE(link_.Connect(App(), folder));
        ASSERT_EQ(CxSetCommsThreadID(thread_.ThreadId()), kCxOk);
        thread_.Resume();
    }

    SimulatedLogger& Logger() { return link_.Logger(); }

    // Runs the message loop until done() holds, within a bound that only
    // keeps a broken build from hanging.
    bool WaitFor(const std::function<bool()>& done)
    {
        for (int round = 0; round < 500 && !done(); ++round)
            App().WaitMilliseconds(20);
        return done();
    }

    SimulatedMeter meter_;
    RecordingMainFrame mainFrame_;
    FixedCommsSettings settings_;
    RecordingCommLog commLog_;
    CConnectionDetails connection_{mainFrame_, settings_};
    CCommsThread thread_{App(), connection_, commLog_, mainFrame_};
    SimulatorLink link_;
    ScriptedEngineTestServices services_{App(), thread_.ThreadId(), mainFrame_};
};

}  // namespace corvane::test
