/*
 * Runs the frequency inputs' test as a state machine: OnInitDialog sets the meter to frequency,
 * registers for the logger's texts and runs the first step. RunStep prompts the technician and
 * asks the logger for its frequencies. OnTestResult takes the channel's value from a report
 * starting with "f1:", and the next such report triggers CompareChannel, which logs the outcome
 * and moves to the next channel or stops after the last. Registration is undone once, by whichever
 * of OK, Cancel or the destructor comes first.
 */
#include "production/CFrequencyTestDialog.h"

#include "halvix/CReplyMessage.h"
#include "halvix/HalvixLib.h"
#include "halvix/HalvixMessages.h"
#include "halvix/protocol/EngineeringTestLayout.h"
#include "platform/EditControl.h"
#include "production/EngineTestMessages.h"
#include "production/EngineTestServices.h"
#include "production/TestLog.h"
#include "production/TestMeasures.h"
#include "res/EngineMiscTestIds.h"
#include "res/FrequencyTestDialog.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

namespace corvane {

namespace {

// Channels 0..3 are tested, so the fourth comparison ends the test.
constexpr int kLastChannel = 3;
// The largest error in percent of the meter's reading that passes.
constexpr double kPassingErrorPercent = 0.3;

}  // namespace

CFrequencyTestDialog::CFrequencyTestDialog(
    EngineTestServices& services, Window* parent, std::shared_ptr<CMeterIo> meter)
    : Dialog(res::kFrequencyTestDialog, parent), services_(services),
      meter_(meter != nullptr ? std::move(meter) : std::make_shared<CMeterIo>(services.MeterLibrary()))
{}

CFrequencyTestDialog::~CFrequencyTestDialog() { Unregister(); }

bool CFrequencyTestDialog::OnInitDialog()
{
    Dialog::OnInitDialog();
    (void)meter_->SetupMeterFrequency();
    Log("Starting Test");
    (void)CxDbmSet(Handle(), kEngineeringMessagesOn);
    services_.RegisterForTestResults(Handle());
    registered_ = true;
    state_ = kWaitingForOperator;
    channel_ = 0;
    RunStep();
    return true;
}

void CFrequencyTestDialog::OnOK()
{
    Unregister();
    Dialog::OnOK();
}

void CFrequencyTestDialog::OnCancel()
{
    Unregister();
    Dialog::OnCancel();
}

void CFrequencyTestDialog::Unregister()
{
    if (!registered_)
        return;
    services_.UnregisterTestResults();
    registered_ = false;
}

std::intptr_t CFrequencyTestDialog::OnMessage(Message& message)
{
    switch (message.id) {
    case kReplyMessage:
        // The requests' replies say nothing the test needs; the reply is freed here.
        (void)message.TakePayload<CReplyMessage>();
        return 0;
    case kTimeoutMessage: {
        services_.ReportTimeout();
        ShowTimeoutBox(Handle());
        return 0;
    }
    case kUnsolicitedMessage:
        if (const std::optional<std::string> text = TakeTestResultText(message))
            OnTestResult(*text);
        return 0;
    default: return Dialog::OnMessage(message);
    }
}

// The logger's report takes the channel's value; the report after that
// compares it with the meter.
void CFrequencyTestDialog::OnTestResult(std::string_view text)
{
    // Only reports starting with "f1:" advance the test; once the state is kDone they are ignored.
    if (!text.starts_with("f1:"))
        return;
    if (state_ == kWaitingForLogger) {
        // A report without the channel's value leaves the test waiting.
        if (const std::optional<double> value = ChannelFrequency(text, channel_)) {
            loggerFrequency_ = *value;
            state_ = kComparing;
        }
    } else if (state_ == kComparing) {
        RunStep();
    }
}

void CFrequencyTestDialog::RunStep()
{
    if (state_ == kWaitingForOperator) {
        std::string prompt = "Set frequency generator to 10K and channel to ";
        // 'A' + channel_ names the channel: 0 gives 'A', 3 gives 'D'.
        prompt += static_cast<char>('A' + channel_);
        (void)services_.AskTechnician(this, prompt, "Frequency Test", false);
        // The state moves before the request is sent, so a report that arrives at once is read for
        // this channel.
        state_ = kWaitingForLogger;
        (void)CxHTest(Handle(), kHTestFrequencies);
    } else if (state_ == kComparing) {
        CompareChannel();
    }
}

void CFrequencyTestDialog::CompareChannel()
{
    const double meter = meter_->ReadMeter();
    // For example a logger 10030 Hz against a meter 10000 Hz gives PercentError(30, 10000), 0.3 %,
    // which fails because passing needs strictly less.
    const double error = PercentError(loggerFrequency_ - meter, meter);
    char line[160] = {};
    std::snprintf(line, sizeof line, "Meter = %f Logger = %f Error= %f%%", meter, loggerFrequency_, error);
    Log(line);
    Log(std::fabs(error) < kPassingErrorPercent ? "*******Passed*********" : "***********FAILED**********");
    // After channel 3 the state is kDone and later reports are ignored; otherwise the next
    // channel's prompt follows at once, inside the handling of this report.
    if (channel_ >= kLastChannel) {
        state_ = kDone;
        Log("Frequency Test Complete");
        return;
    }
    ++channel_;
    state_ = kWaitingForOperator;
    RunStep();
}

void CFrequencyTestDialog::Log(std::string_view text)
{
    if (auto* log = GetControlAs<EditControl>(res::kIdcFrequencyTestLog))
        AppendTestLogLine(*log, text);
}

}  // namespace corvane
