#pragma once

#include "platform/PropertyPage.h"
#include "production/CMeterIo.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class CReplyMessage;
class EngineTestServices;

// What the engineering test pages share: the running log (control 1148),
// the bench meter, the technician's prompts, the requests' replies and
// time-outs, the logger's test results once registered for them, and the
// confirmation boxes with which the technician signs off each finished
// test. Whenever the page becomes current or a box changes, the wizard's
// buttons follow the boxes: Back and Next when all are checked, else Back
// only.
class CEngineTestPage : public PropertyPage {
public:
    static constexpr int kIdcLog = 1148;

    // meter: the bench meter the page shares with the other pages of its
    // wizard, so that its library is loaded (and a failure told) once;
    // none: the page loads a meter of its own.
    CEngineTestPage(const DialogTemplate& layout, EngineTestServices& services, std::vector<int> confirmations,
        std::shared_ptr<CMeterIo> meter = nullptr);
    ~CEngineTestPage() override;

    CMeterIo& Meter() { return *meter_; }
    // Whether every confirmation box is checked.
    bool AllConfirmed() const;
    // The wizard buttons the page asks for now.
    int WantedWizardButtons() const;

    std::intptr_t OnMessage(Message& message) override;

protected:
    bool OnInitDialog() override;
    bool OnSetActive() override;

    // A reply to one of the page's requests (the message is freed after).
    virtual void OnReply(const CReplyMessage& reply);
    // A test result text of the logger (0xE021), once registered.
    virtual void OnTestResult(std::string_view text);

    // Appends a line to the log.
    void Log(std::string_view text);
    void ClearLog();
    // A manual step (see EngineTestServices::AskTechnician).
    int Ask(std::string_view text, std::string_view caption, bool offerRetry = false);
    // Waits, the program going on meanwhile.
    void Pause(std::uint32_t milliseconds);
    // From now on the logger's test results come to this page.
    void RegisterForTestResults();
    // Tells the sheet which wizard buttons the boxes allow.
    void UpdateWizardButtons();

    EngineTestServices& Services() { return services_; }
    // The meter itself, for a dialog that the page opens.
    const std::shared_ptr<CMeterIo>& SharedMeter() const { return meter_; }

private:
    EngineTestServices& services_;
    std::vector<int> confirmations_;
    std::shared_ptr<CMeterIo> meter_;
    bool registered_ = false;
};

}  // namespace corvane
