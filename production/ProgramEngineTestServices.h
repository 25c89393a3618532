#pragma once

#include "production/EngineTestServices.h"

#include <cstdint>
#include <string>

namespace corvane {

class Application;
class MainFramePoster;

// The engineering test services as the program gives them: the comms
// thread's registration messages, the main frame's link-lost notice, the
// meter library by its name, and the production message box for each
// manual step.
class ProgramEngineTestServices : public EngineTestServices {
public:
    // Posted to the main frame after a request's time-out; nothing more is
    // asked of it.
    static constexpr MessageId kLinkLostNoticeMessage = 0x8193;

    ProgramEngineTestServices(
        Application& app, std::uint32_t commsThreadId, MainFramePoster& mainFrame, std::string meterLibrary);

    void RegisterForTestResults(WindowHandle window) override;
    void UnregisterTestResults() override;
    void ReportTimeout() override;
    std::string MeterLibrary() const override { return meterLibrary_; }
    void Pause(std::uint32_t milliseconds) override;
    int AskTechnician(Window* owner, std::string_view text, std::string_view caption, bool offerRetry) override;

private:
    Application& app_;
    std::uint32_t commsThreadId_;
    MainFramePoster& mainFrame_;
    std::string meterLibrary_;
};

}  // namespace corvane
