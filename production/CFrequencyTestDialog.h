#pragma once

#include "platform/Dialog.h"
#include "production/CMeterIo.h"

#include <memory>
#include <string_view>

namespace corvane {

class EngineTestServices;

// "Frequency Test": the logger's four frequency inputs against the bench
// meter, channel by channel. For each the technician sets the frequency
// generator to 10 kHz on the channel; the logger is asked to report its
// frequency inputs (0x1300) and the channel's value is taken from its
// report; the next report compares it with the meter, passed below 0.3 %.
// The log (1148) tells each channel's outcome.
class CFrequencyTestDialog : public Dialog {
public:
    static constexpr int kWaitingForOperator = 1;
    static constexpr int kWaitingForLogger = 2;
    static constexpr int kComparing = 3;
    static constexpr int kDone = 4;

    // meter: the bench meter of the page that opens the dialog; none: the
    // dialog loads its own.
    CFrequencyTestDialog(
        EngineTestServices& services, Window* parent = nullptr, std::shared_ptr<CMeterIo> meter = nullptr);
    ~CFrequencyTestDialog() override;

    int State() const { return state_; }
    // 0..3, shown as 'A'..'D'.
    int Channel() const { return channel_; }
    // The logger's frequency of the channel under test, once reported.
    double LoggerFrequency() const { return loggerFrequency_; }
    CMeterIo& Meter() { return *meter_; }

    std::intptr_t OnMessage(Message& message) override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    // Carries out the step of the state the test is in.
    void RunStep();
    void CompareChannel();
    void OnTestResult(std::string_view text);
    void Log(std::string_view text);
    void Unregister();

    EngineTestServices& services_;
    std::shared_ptr<CMeterIo> meter_;
    bool registered_ = false;
    int state_ = kWaitingForOperator;
    int channel_ = 0;
    double loggerFrequency_ = 0;
};

}  // namespace corvane
