#pragma once

#include "production/CEngineTestPage.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace corvane {

// The engineering wizard's calibration page: the analog front end's gains
// read shorted and against the bench meter, one gain at a time, the
// technician setting the junction box at each prompt; and the single
// measurements of the DAC outputs, the shunts, the temperature offset and
// the 2.5 V reference. The gain loop runs as a step machine driven by the
// logger's readings: each step asks for its readings and the last reply
// of the step starts the next.
class CEngineCalibrationPage : public CEngineTestPage {
public:
    static constexpr int kGainCount = 8;

    // meter: the wizard's bench meter; none: the page loads its own.
    explicit CEngineCalibrationPage(EngineTestServices& services, std::shared_ptr<CMeterIo> meter = nullptr);

    // The junction box's label of a gain, "" outside 0..7.
    static std::string_view GainLabel(int gain);

    int GainIndex() const { return gainIndex_; }
    bool Calibrating() const { return step_ != Step::Idle; }
    float MeasuredGain() const { return measuredGain_; }
    float MeasuredOffset() const { return measuredOffset_; }
    const std::string& LoggerReferenceText() const { return loggerReference_; }
    const std::string& CjcText() const { return cjc_; }

    std::intptr_t OnMessage(Message& message) override;

protected:
    bool OnInitDialog() override;
    void OnReply(const CReplyMessage& reply) override;
    void OnTestResult(std::string_view text) override;

private:
    // The steps of one gain: the shorted offsets of A and B, then A and B
    // against the meter.
    enum class Step { Idle, ShortedOffsets, ChannelA, ChannelB };

    void OnRunCalibration();
    void OnCalibrateDac();
    void OnMeasureShunts();
    void OnMeasureOffset();
    void OnMeasureReference();
    void OnManuallySetDacs();

    // Starts the current gain's steps, or ends the loop after the last.
    void StartGain();
    // Goes on once the step's readings are in.
    void ContinueAfter(Step step);
    // Asks the logger for readings of the gain; false when it could not.
    bool RequestReadings(Step step, std::initializer_list<std::uint8_t> selectors);
    void StopCalibration(std::string_view reason);
    // A prompt of the gain loop; false when the technician cancels.
    bool Confirm(std::string_view text, std::string_view caption);
    float ReadMeterTwice(float* first = nullptr);

    // A prompt, then a meter reading into field; false when cancelled.
    bool MeasureInto(std::string_view prompt, std::string& field, int controlId);
    void SetField(std::string& field, int controlId, std::string text);
    void ShowBox(std::string_view text, std::string_view caption);

    std::string dacATestPoint_;
    std::string dacATerminal_;
    std::string dacBTestPoint_;
    std::string dacBTerminal_;
    std::string r1_;
    std::string r2_;
    std::string r3_;
    std::string offset_;
    std::string reference_;
    std::string outputVolts_ = "5.0";
    std::string loggerTemp_;
    std::string actualTemp_;
    std::string loggerReference_;
    std::string cjc_;

    int gainIndex_ = 0;
    Step step_ = Step::Idle;
    int pendingReadings_ = 0;
    float actualTemperature_ = 0.0f;
    bool actualTemperatureKnown_ = false;
    float measuredGain_ = 0.0f;
    float measuredOffset_ = 0.0f;
};

}  // namespace corvane
