/*
 * Answers the engineering test requests against the test bench held in state: a hardware test by
 * code, a calibration reading of one input, and the setting of the engineering message mode.
 * AnswerEngineeringTestRequest dispatches on the request type. The mode that DbmSet stores decides
 * whether a later hardware test's texts follow its reply as unsolicited messages.
 * HardwareTestTexts turns the bench's simulated values into text lines, and its front-panel case
 * empties the bench's queue of key states.
 */
#include "loggersim/EngineeringTestRequests.h"

#include "base/ByteReader.h"
#include "halvix/protocol/EngineeringTestLayout.h"
#include "halvix/protocol/RequestTypes.h"

#include <cstdio>
#include <string>

namespace corvane {

namespace {

// A number in a test text as the logger's printf writes it.
std::string Printed(const char* format, double value)
{
    // snprintf cuts output longer than 63 characters and always ends the buffer with a 0.
    char text[64] = {};
    std::snprintf(text, sizeof text, format, value);
    return text;
}

RequestOutcome BadData(const Frame& request)
{
    std::string text = "Request ";
    text += std::to_string(request.requestType);
    text += " carries bad data";
    return RefuseRequest(request, kSimErrorBadRequestData, text);
}

RequestOutcome HTest(LoggerState& state, const Frame& request, std::int64_t loggerTime)
{
    ByteReader reader(request.payload);
    // Only the first two bytes are read; further payload bytes are not checked.
    const std::uint16_t code = reader.U16LE("test code");
    if (reader.Failed())
        return BadData(request);
    // The reply echoes the code in the request's own layout.
    RequestOutcome outcome = AnswerRequest(request, HTestPayload(code));
    // The results go out only when the tools asked for engineering
    // messages; the front-panel key states wait in their queue until then.
    if (state.engineeringMessageMode != kEngineeringMessagesOn)
        return outcome;
    // Only the front-panel test empties the queue, so stateChanged is set just when a queue that
    // held key states was drained here.
    const bool hadPanelStates = !state.testBench.panelStates.empty();
    for (const std::string& text : HardwareTestTexts(state.testBench, code))
        outcome.messagesAfterReply.push_back(MakeStatusMessage(kUnsolicitedTestResult, 0, text, loggerTime));
    outcome.stateChanged = hadPanelStates && state.testBench.panelStates.empty();
    return outcome;
}

RequestOutcome ReadCal(const LoggerState& state, const Frame& request)
{
    ByteReader reader(request.payload);
    const std::uint8_t selector = reader.U8("selector");
    const std::uint8_t index = reader.U8("channel index");
    if (reader.Failed())
        return BadData(request);
    // When either number is out of range, selector 5 with index 0, for example, is refused as
    // "Calibration input 5.0 does not exist".
    if (selector >= kReadCalSelectors || index >= kReadCalChannels) {
        std::string text = "Calibration input ";
        text += std::to_string(selector);
        text += '.';
        text += std::to_string(index);
        text += " does not exist";
        return RefuseRequest(request, kSimErrorBadRequestData, text);
    }
    const LoggerTestBench& bench = state.testBench;
    CalibrationReading reading;
    reading.selector = selector;
    reading.index = index;
    // The reading follows the bench's actual gain and offset, while the reply reports the separate
    // reported pair. With 2.0 V applied, gain 1.01 and offset 0.002, the reading is 2.022.
    reading.reading = bench.appliedVolts * bench.actualGain + bench.actualOffset;
    reading.gain = bench.reportedGain;
    reading.offset = bench.reportedOffset;
    return AnswerRequest(request, BuildReadCalReply(reading));
}

RequestOutcome DbmSet(LoggerState& state, const Frame& request)
{
    ByteReader reader(request.payload);
    const std::int32_t mode = reader.I32LE("message mode");
    if (reader.Failed())
        return BadData(request);
    RequestOutcome outcome = AnswerRequest(request, {});
    // Setting the same mode again is answered but marks nothing changed.
    outcome.stateChanged = state.engineeringMessageMode != mode;
    state.engineeringMessageMode = mode;
    return outcome;
}

}  // namespace

std::vector<std::string> HardwareTestTexts(LoggerTestBench& bench, std::uint16_t code)
{
    switch (code) {
    case kHTestFrequencies: {
        std::string text;
        for (std::size_t i = 0; i < bench.frequencies.size(); ++i) {
            // All frequencies go on one line: 50 and 60.5 give "f1:50,f2:60.5", and with no
            // frequencies the one text is empty.
            text += i == 0 ? "f" : ",f";
            text += std::to_string(i + 1);
            text += ':';
            text += Printed("%g", bench.frequencies[i]);
        }
        return {text};
    }
    case kHTestFrontPanel: {
        std::vector<std::string> texts;
        // One text per queued key state, oldest first, after which the queue is emptied.
        for (const std::string& keys : bench.panelStates) {
            std::string text = "panel[Chg]";
            text += keys;
            texts.push_back(std::move(text));
        }
        bench.panelStates.clear();
        return texts;
    }
    case kHTestMemoryCard:
        // A failing card gives these two fixed lines whatever cardTexts holds.
        if (bench.cardFails)
            return {"CF Card detect test passed", "CF Card compare failed"};
        return bench.cardTexts;
    case kHTestTevlinkLoopback: return {bench.tevlinkFails ? "Tevlink Loopback Failed" : "Tevlink Loopback Passed"};
    case kHTestSerialLoopback:
        return {bench.serialFails ? "Serial Port Loopback Failed" : "Serial Port Loopback Passed"};
    case kHTestTemperatures: {
        const auto bracketed = [](const char* label, const char* format, double value) {
            std::string text = label;
            text += " [";
            text += Printed(format, value);
            text += "]";
            return text;
        };
        std::vector<std::string> texts;
        // A value of 23.456 gives "Cjc [23.46]", and the reference voltage is shown with four
        // decimals.
        texts.push_back(bracketed("Cjc", "%.2f", bench.cjcC));
        texts.push_back(bracketed("2.5 V", "%.4f", bench.referenceVolts));
        if (bench.reportsUnregulated)
            texts.push_back(bracketed("Vunreg", "%.3f", bench.unregulatedVolts));
        return texts;
    }
    default: return {};
    }
}

RequestOutcome AnswerEngineeringTestRequest(LoggerState& state, const Frame& request, std::int64_t loggerTime)
{
    switch (request.requestType) {
    case kRequestHTest: return HTest(state, request, loggerTime);
    case kRequestReadCal: return ReadCal(state, request);
    // Any type other than HTest and ReadCal is taken as DbmSet.
    default: return DbmSet(state, request);
    }
}

}  // namespace corvane
