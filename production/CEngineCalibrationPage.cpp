/*
 * Drives the calibration page: a gain loop over eight gains built from technician prompts and
 * logger readings, plus one-shot measurements that fill text fields from the meter or from the
 * logger's test messages. The loop is a small state machine. StartGain shorts the inputs and
 * requests both channels' readings. OnReply counts the replies down, and ContinueAfter moves from
 * the shorted step to channel A, then channel B, then the next gain. step_ and pendingReadings_
 * are shared by these methods; StopCalibration resets both, after which late replies are dropped.
 * Each measured value is kept in a string member as well as in its control, so OnInitDialog can
 * show it again.
 */
#include "production/CEngineCalibrationPage.h"

#include "halvix/CReplyMessage.h"
#include "halvix/HalvixLib.h"
#include "halvix/HalvixMessages.h"
#include "halvix/protocol/EngineeringTestLayout.h"
#include "platform/Application.h"
#include "platform/Control.h"
#include "platform/PromptSink.h"
#include "production/CEnterTemperatureDialog.h"
#include "production/EngineTestNumbers.h"
#include "production/TestMeasures.h"
#include "res/EngineCalibrationIds.h"
#include "res/EngineCalibrationPage.h"

#include <array>
#include <cstdio>
#include <optional>
#include <utility>
#include <variant>

namespace corvane {

namespace {

constexpr std::string_view kCalibrationCaption = "Calibration";
constexpr std::string_view kLoopCaption = "Engine Calibration";
constexpr std::string_view kDividers = "Set both 3k divider switches to IN\n Set the 0k and 8k switches to OUT";
constexpr std::string_view kSmallGainDividers
    = "********************************\nSet the first 3k divider switches to OUT\n Set the 8k switches to IN";
constexpr std::string_view kShortInputs = "Short Input A & B by turning switch AI-A, and AI_B to 'Short'";
constexpr std::string_view kChannelA = "Select Analog Channel A\nUnshort Input by turning switch AI-A to 'Norm'";
constexpr std::string_view kChannelB = "Select Analog Channel B\nUnshort Input by turning switch AI-B to 'Norm'";
// JBox labels indexed by gain number, so gain 2 asks for the JBox at 500mV.
constexpr std::array<std::string_view, CEngineCalibrationPage::kGainCount> kGainLabels
    = {"2V", "1V", "500mV", "200mV", "100mV", "80mV", "60mV", "20mV"};

// Codes sent with CxHTest to short the inputs, to start the DAC test and to take the reference
// measurement.
constexpr std::uint16_t kShortInputsCode = 0x0C00;
constexpr std::uint16_t kDacTestCode = 0x0FE5;
constexpr std::uint16_t kReferenceCode = 0x1401;
// At gain index 6 (label "60mV") the technician changes the dividers before the gain runs.
constexpr int kSmallGainDividerChange = 6;
// Settling pauses: after shorting, before the two offset readings; after unshorting, before the
// meter is read.
constexpr std::uint32_t kShortedSettleMs = 500;
constexpr std::uint32_t kUnshortedSettleMs = 1000;
constexpr std::uint8_t kChannelASelector = 0;
constexpr std::uint8_t kChannelBSelector = 1;

// Formats one number with a printf format; output longer than 63 characters is cut off.
std::string Printed(const char* format, double value)
{
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), format, value);
    return text.data();
}

// Integer form of the formatter above, used for the gain number.
std::string Printed(const char* format, int value)
{
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), format, value);
    return text.data();
}

}  // namespace

CEngineCalibrationPage::CEngineCalibrationPage(EngineTestServices& services, std::shared_ptr<CMeterIo> meter)
    : CEngineTestPage(res::kEngineCalibrationPage, services,
        {res::kIdcCalibrationConstantsSent, res::kIdcCalibrationArraySent, res::kIdcCalibrationDacTested},
        std::move(meter))
{
    On(Notification::Clicked, res::kIdcCalibrationRun, [this](NotifyEvent&) { OnRunCalibration(); });
    On(Notification::Clicked, res::kIdcCalibrationDac, [this](NotifyEvent&) { OnCalibrateDac(); });
    On(Notification::Clicked, res::kIdcCalibrationShunts, [this](NotifyEvent&) { OnMeasureShunts(); });
    On(Notification::Clicked, res::kIdcCalibrationOffset, [this](NotifyEvent&) { OnMeasureOffset(); });
    On(Notification::Clicked, res::kIdcCalibrationReference, [this](NotifyEvent&) { OnMeasureReference(); });
    On(Notification::Clicked, res::kIdcCalibrationSetDacs, [this](NotifyEvent&) { OnManuallySetDacs(); });
    // The calibration is kept by the logger as it is measured; Send has
    // nothing left to send.
    On(Notification::Clicked, res::kIdcCalibrationSend, [](NotifyEvent&) {});
    On(Notification::Clicked, res::kIdcCalibrationMeterVolts,
        [this](NotifyEvent&) { (void)Meter().SetupMeterVolts(); });
    // Nulling the meter is its statistics function turned on.
    On(Notification::Clicked, res::kIdcCalibrationNullMeter, [this](NotifyEvent&) { (void)Meter().SetupMeterStats(); });
}

// A gain out of range gives an empty label, so the JBox prompt then reads only "Set JBox to ".
std::string_view CEngineCalibrationPage::GainLabel(int gain)
{
    if (gain < 0 || gain >= kGainCount)
        return "";
    return kGainLabels[static_cast<std::size_t>(gain)];
}

bool CEngineCalibrationPage::OnInitDialog()
{
    CEngineTestPage::OnInitDialog();
    const std::pair<int, const std::string*> fields[] = {
        {res::kIdcCalibrationDacATestPoint, &dacATestPoint_},
        {res::kIdcCalibrationDacATerminal, &dacATerminal_},
        {res::kIdcCalibrationDacBTestPoint, &dacBTestPoint_},
        {res::kIdcCalibrationDacBTerminal, &dacBTerminal_},
        {res::kIdcCalibrationR1, &r1_},
        {res::kIdcCalibrationR2, &r2_},
        {res::kIdcCalibrationR3, &r3_},
        {res::kIdcCalibrationOffsetValue, &offset_},
        {res::kIdcCalibrationReferenceValue, &reference_},
        {res::kIdcCalibrationOutputVolts, &outputVolts_},
        {res::kIdcCalibrationLoggerTemp, &loggerTemp_},
        {res::kIdcCalibrationActualTemp, &actualTemp_},
        {res::kIdcCalibrationLoggerReference, &loggerReference_},
        {res::kIdcCalibrationLoggerCjc, &cjc_},
    };
    // Each field's kept text is put back into its control, so values measured earlier show again
    // when the window is made.
    for (const auto& [id, text] : fields)
        GetControl(id)->SetText(*text);
    return true;
}

// The member is written first and the control only if it exists, so the member is the copy that
// OnInitDialog restores.
void CEngineCalibrationPage::SetField(std::string& field, int controlId, std::string text)
{
    field = std::move(text);
    if (Control* control = GetControl(controlId))
        control->SetText(field);
}

void CEngineCalibrationPage::ShowBox(std::string_view text, std::string_view caption)
{
    MessageBoxRequest box;
    box.owner = Handle();
    box.text = std::string(text);
    box.caption = std::string(caption);
    box.icon = MessageBoxIcon::Warning;
    (void)Application::Instance().Prompts().ShowMessageBox(box);
}

// Takes two meter readings back to back and returns the second; the first goes to *first when a
// place is given.
float CEngineCalibrationPage::ReadMeterTwice(float* first)
{
    const float reading = Meter().ReadMeter();
    if (first != nullptr)
        *first = reading;
    return Meter().ReadMeter();
}

// The gain loop.

void CEngineCalibrationPage::OnRunCalibration()
{
    // A click while the loop runs is ignored, and any answer but OK at the divider prompt leaves
    // the page idle.
    if (step_ != Step::Idle)
        return;
    if (Ask(kDividers, "Divider Setup") != kIdOk)
        return;
    gainIndex_ = 0;
    StartGain();
}

// Any answer other than OK stops the loop and logs the cancel, so callers just return on false.
bool CEngineCalibrationPage::Confirm(std::string_view text, std::string_view caption)
{
    if (Ask(text, caption) == kIdOk)
        return true;
    StopCalibration("Calibration canceled by user");
    return false;
}

void CEngineCalibrationPage::StopCalibration(std::string_view reason)
{
    // Clearing pendingReadings_ along with step_ makes OnReply drop replies to requests still in
    // flight.
    step_ = Step::Idle;
    pendingReadings_ = 0;
    // The time-out path passes an empty reason, since the base reports the time-out itself.
    if (!reason.empty())
        Log(reason);
}

void CEngineCalibrationPage::StartGain()
{
    // After gain 7's channel B reply the index reaches kGainCount (8) and the loop ends; a full
    // run asks for four readings per gain, 32 in all.
    if (gainIndex_ >= kGainCount) {
        step_ = Step::Idle;
        Log("Calibration Complete");
        (void)Ask("Set all divider switches to OUT", "Test Complete");
        return;
    }
    Log(std::string(51, '*'));
    Log(Printed("Calibrating Gain # %d", gainIndex_));
    // The step is set before the first prompt, so an Idle set by a cancel, or by a time-out during
    // the pause, is seen by RequestReadings.
    step_ = Step::ShortedOffsets;
    if (gainIndex_ == kSmallGainDividerChange && !Confirm(kSmallGainDividers, kLoopCaption))
        return;
    // Both the shorting code and a ping must be accepted; either failure ends the loop.
    if (CxHTest(Handle(), kShortInputsCode) != kCxOk || CxPing(Handle(), "") != kCxOk) {
        StopCalibration("The logger could not be reached");
        return;
    }
    (void)Meter().SetupMeterVolts();
    if (!Confirm(kShortInputs, kLoopCaption))
        return;
    Pause(kShortedSettleMs);
    (void)RequestReadings(Step::ShortedOffsets, {kChannelASelector, kChannelBSelector});
}

bool CEngineCalibrationPage::RequestReadings(Step step, std::initializer_list<std::uint8_t> selectors)
{
    if (step_ == Step::Idle)  // a time-out ended the loop meanwhile
        return false;
    step_ = step;
    pendingReadings_ = 0;
    // Only requests actually sent are counted; if the second of two fails, the loop is idle and
    // the first one's reply is dropped.
    for (const std::uint8_t selector : selectors) {
        if (CxReadCal(Handle(), selector, static_cast<std::uint8_t>(gainIndex_)) != kCxOk) {
            StopCalibration("The calibration reading could not be requested");
            return false;
        }
        ++pendingReadings_;
    }
    return true;
}

void CEngineCalibrationPage::OnReply(const CReplyMessage& reply)
{
    // Replies of other types, replies after the loop stopped, and replies beyond the count are
    // ignored.
    if (reply.RequestType() != kRequestReadCal || step_ == Step::Idle || pendingReadings_ == 0)
        return;
    // A refused or unreadable reading stops the whole loop rather than being counted.
    if (reply.ErrorFlag()) {
        std::string line = "The logger refused the reading: ";
        line += reply.ShownErrorText();
        StopCalibration(line);
        return;
    }
    const auto parsed = ParseReadCalReply(reply.Data());
    const auto* reading = std::get_if<CalibrationReading>(&parsed);
    if (reading == nullptr) {
        std::string line = "The logger's reading is unreadable: ";
        line += std::get<EngineeringReplyError>(parsed).field;
        StopCalibration(line);
        return;
    }
    std::array<char, 160> line{};
    // The reply's selector names the channel: 0 prints as A, any other value as B.
    std::snprintf(line.data(), line.size(), "Channel %c: Reading = %f  Gain = %f  Offset = %f",
        reading->selector == kChannelASelector ? 'A' : 'B', static_cast<double>(reading->reading),
        static_cast<double>(reading->gain), static_cast<double>(reading->offset));
    Log(line.data());
    // Only the last expected reply moves on, so the shorted step waits for both channels; step_
    // still holds the step they belong to.
    if (--pendingReadings_ == 0)
        ContinueAfter(step_);
}

void CEngineCalibrationPage::ContinueAfter(Step step)
{
    switch (step) {
    case Step::ShortedOffsets: {
        // Unshort input A, set the JBox for this gain, then let the input settle before the meter
        // readings logged below.
        if (!Confirm(kChannelA, kLoopCaption))
            return;
        std::string jbox = "Set JBox to ";
        jbox += GainLabel(gainIndex_);
        if (!Confirm(jbox, kLoopCaption))
            return;
        Pause(kUnshortedSettleMs);
        // The meter is read before the logger is asked, so its readings are
        // in when the reply comes.
        float first = 0.0f;
        const float second = ReadMeterTwice(&first);
        Log(Printed("Meter = %f", static_cast<double>(first)));
        Log(Printed("Meter = %f", static_cast<double>(second)));
        (void)RequestReadings(Step::ChannelA, {kChannelASelector});
        return;
    }
    case Step::ChannelA:
        if (!Confirm(kChannelB, kLoopCaption))
            return;
        // Two more meter readings, stored in that order in measuredGain_ and measuredOffset_, are
        // taken before channel B is requested.
        measuredGain_ = Meter().ReadMeter();
        measuredOffset_ = Meter().ReadMeter();
        Log(Printed("Meter = %f", static_cast<double>(measuredGain_)));
        Log(Printed("Meter = %f", static_cast<double>(measuredOffset_)));
        (void)RequestReadings(Step::ChannelB, {kChannelBSelector});
        return;
    case Step::ChannelB:
        // Channel B's reply closes the gain; the next gain starts at once, or the loop completes.
        ++gainIndex_;
        StartGain();
        return;
    // A reply in any other step stops the loop and shows a box.
    default:
        step_ = Step::Idle;
        (void)Ask("Default Case", kCalibrationCaption);
        return;
    }
}

std::intptr_t CEngineCalibrationPage::OnMessage(Message& message)
{
    // A request that is not answered ends the gain loop; the base tells of it.
    if (message.id == kTimeoutMessage)
        StopCalibration("");
    return CEngineTestPage::OnMessage(message);
}

// The single measurements.

bool CEngineCalibrationPage::MeasureInto(std::string_view prompt, std::string& field, int controlId)
{
    // A canceled prompt leaves the field as it was and returns false, which stops the caller's
    // chain; otherwise one meter reading is kept with six decimals, 2.5 as "2.500000".
    if (Ask(prompt, kCalibrationCaption) != kIdOk)
        return false;
    SetField(field, controlId, Printed("%f", static_cast<double>(Meter().ReadMeter())));
    return true;
}

void CEngineCalibrationPage::OnCalibrateDac()
{
    // The DAC test code must be accepted before any prompt. The && chain then measures the four
    // points in order, stops at the first canceled prompt and keeps the values already taken.
    if (CxHTest(Handle(), kDacTestCode) != kCxOk)
        return;
    (void)(MeasureInto(
               "Connect meter to  DAC A Test Point and click Ok", dacATestPoint_, res::kIdcCalibrationDacATestPoint)
        && MeasureInto(
            "Connect meter to  DAC A Terminal Strip and click Ok", dacATerminal_, res::kIdcCalibrationDacATerminal)
        && MeasureInto(
            "Connect meter to  DAC B Test Point and click Ok", dacBTestPoint_, res::kIdcCalibrationDacBTestPoint)
        && MeasureInto(
            "Connect meter to  DAC B Terminal Strip and click Ok", dacBTerminal_, res::kIdcCalibrationDacBTerminal));
}

void CEngineCalibrationPage::OnMeasureShunts()
{
    (void)(MeasureInto("Connect meter to  R1 and click Ok", r1_, res::kIdcCalibrationR1)
        && MeasureInto("Connect meter to  R2t and click Ok", r2_, res::kIdcCalibrationR2)
        && MeasureInto("Connect meter to R3 and click Ok", r3_, res::kIdcCalibrationR3));
}

void CEngineCalibrationPage::OnMeasureOffset()
{
    float actual = 0.0f;
    CEnterTemperatureDialog entry(&actual, this);
    // The dialog writes the entered temperature into actual; any answer but OK changes nothing.
    if (entry.DoModal() != kIdOk)
        return;
    // The flag lets OnTestResult compute the offset only once a temperature has been entered.
    actualTemperature_ = actual;
    actualTemperatureKnown_ = true;
    SetField(actualTemp_, res::kIdcCalibrationActualTemp, Printed("%f", static_cast<double>(actual)));
    // The logger answers the temperature test with its cold-junction and
    // reference texts (OnTestResult).
    if (CxDbmSet(Handle(), kEngineeringMessagesOn) != kCxOk)
        return;
    // Registration comes before the temperature test is sent, so its result messages reach
    // OnTestResult.
    RegisterForTestResults();
    (void)CxHTest(Handle(), kHTestTemperatures);
}

void CEngineCalibrationPage::OnMeasureReference()
{
    // The reference code is sent and the meter set to volts before the technician is asked to
    // connect it.
    if (CxHTest(Handle(), kReferenceCode) != kCxOk)
        return;
    (void)Meter().SetupMeterVolts();
    (void)MeasureInto("Connect meter to  2.5V Reference  and click Ok", reference_, res::kIdcCalibrationReferenceValue);
}

void CEngineCalibrationPage::OnManuallySetDacs()
{
    // The text is kept even when it is refused, so OnInitDialog shows it again.
    outputVolts_ = GetControl(res::kIdcCalibrationOutputVolts)->GetText();
    // DacOutputCode gives no code for text it does not accept, and the box then names the 0 to 10
    // V limit.
    const std::optional<std::uint16_t> code = DacOutputCode(outputVolts_);
    if (!code) {
        ShowBox("The output voltage must be between 0 and 10 V", kCalibrationCaption);
        return;
    }
    (void)CxHTest(Handle(), *code);
}

void CEngineCalibrationPage::OnTestResult(std::string_view text)
{
    // Messages without a bracketed number are ignored.
    const std::optional<double> value = BracketedValue(text);
    if (!value)
        return;
    // The reference check comes first, so a text that names both 2.5 V and Cjc fills only the
    // reference field.
    if (text.find("2.5 V") != std::string_view::npos) {
        SetField(loggerReference_, res::kIdcCalibrationLoggerReference, Printed("%f", *value));
        return;
    }
    if (text.find("Cjc") == std::string_view::npos)
        return;
    // The cold-junction value is the logger's own temperature in 'C.
    SetField(cjc_, res::kIdcCalibrationLoggerCjc, Printed("%f", *value));
    SetField(loggerTemp_, res::kIdcCalibrationLoggerTemp, Printed("%f", *value));
    Log(Printed("Temp = %f", *value));
    // The offset is the entered temperature minus the logger's: 23.5 entered with a Cjc of 22.0
    // gives "1.500000".
    if (actualTemperatureKnown_)
        SetField(
            offset_, res::kIdcCalibrationOffsetValue, Printed("%f", static_cast<double>(actualTemperature_) - *value));
}

}  // namespace corvane
