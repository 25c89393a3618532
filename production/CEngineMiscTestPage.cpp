/*
 * Runs the miscellaneous hardware tests from the page's buttons: each handler sends the logger a
 * test code through CxHTest, sets test_ when the test answers in text, and asks the technician
 * through Ask or tells outcomes through Tell. The logger's texts reach OnTestResult, which routes
 * them by test_ to one reader per test. The front-panel and memory-card readers hand each text to
 * their step objects and carry out the outcome those return. Texts arrive only after
 * RegisterForTestResults, which OnSetActive, the front-panel test and the return from the
 * frequency dialog each call.
 */
#include "production/CEngineMiscTestPage.h"

#include "halvix/CReplyMessage.h"
#include "halvix/HalvixLib.h"
#include "halvix/protocol/EngineeringTestLayout.h"
#include "platform/Application.h"
#include "platform/PromptSink.h"
#include "production/CFrequencyTestDialog.h"
#include "production/CLithiumTestDialog.h"
#include "production/TestMeasures.h"
#include "res/EngineMiscTestIds.h"
#include "res/EngineMiscTestPage.h"

#include <cstdio>
#include <string>
#include <utility>

namespace corvane {

namespace {

// The test codes of CxHTest that report nothing: the outputs on and off,
// the code that follows the outputs' and the LCD's tests, the 5 V output
// for the technician to measure, the LCD's test and the memory test (whose
// results the logger shows on its LCD).
constexpr std::uint16_t kHTestOutputsOn = 0x0F7F;
constexpr std::uint16_t kHTestOutputsOff = 0x0000;
constexpr std::uint16_t kHTestEnd = 0x0B00;
constexpr std::uint16_t kHTestFiveVoltOutput = 0x1401;
constexpr std::uint16_t kHTestLcd = 0x1000;
constexpr std::uint16_t kHTestMemory = 0x1100;

// A configuration reply (CxCfGet) that carries an item is not expected here.
constexpr std::uint16_t kConfigurationReplyType = 11;

constexpr std::string_view kFrontPanelCaption = "Front Panel Test";
constexpr std::string_view kMemoryCardCaption = "CF Card Test";

// True when part occurs anywhere in text, not only at its start; the readers below all match
// substrings of the logger's texts.
bool Holds(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

// The list given to the base holds the confirmation boxes: the wizard lets the technician on from
// this page only once all eleven are checked.
CEngineMiscTestPage::CEngineMiscTestPage(EngineTestServices& services, std::shared_ptr<CMeterIo> meter)
    : CEngineTestPage(res::kEngineMiscTestPage, services,
        {res::kIdcMiscVBattOk, res::kIdcMiscDigitalInputsOk, res::kIdcMiscEthernetOk, res::kIdcMiscLithiumOk,
            res::kIdcMiscOutputsOk, res::kIdcMiscLcdOk, res::kIdcMiscMemoryOk, res::kIdcMiscPortsOk,
            res::kIdcMiscFrontPanelOk, res::kIdcMiscCardOk, res::kIdcMiscTevlinkOk},
        std::move(meter))
{
    // Binds a button to a member test; the member pointer is captured by value, so each handler
    // calls its own test on this page.
    const auto onClick = [this](int id, void (CEngineMiscTestPage::*run)()) {
        On(Notification::Clicked, id, [this, run](NotifyEvent&) { (this->*run)(); });
    };
    onClick(res::kIdcMiscToggleOutputs, &CEngineMiscTestPage::ToggleOutputs);
    onClick(res::kIdcMiscLcdTest, &CEngineMiscTestPage::RunLcdTest);
    onClick(res::kIdcMiscLoopbackTest, &CEngineMiscTestPage::RunLoopbackTest);
    onClick(res::kIdcMiscMemoryTest, &CEngineMiscTestPage::RunMemoryTest);
    onClick(res::kIdcMiscFrontPanelTest, &CEngineMiscTestPage::RunFrontPanelTest);
    onClick(res::kIdcMiscLithiumTest, &CEngineMiscTestPage::RunLithiumTest);
    onClick(res::kIdcMiscDigitalInputsTest, &CEngineMiscTestPage::RunDigitalInputsTest);
    onClick(res::kIdcMiscCardTest, &CEngineMiscTestPage::RunMemoryCardTest);
    // "VBatt Accuracy Test" has no test of its own: the technician checks
    // its box after measuring by hand.
}

// Engineering messages are turned on and results registered each time the page becomes current,
// before the base updates the wizard buttons.
bool CEngineMiscTestPage::OnSetActive()
{
    (void)CxDbmSet(Handle(), kEngineeringMessagesOn);
    RegisterForTestResults();
    return CEngineTestPage::OnSetActive();
}

// The call's result is discarded, so a failed send shows nothing here.
void CEngineMiscTestPage::SendTest(std::uint16_t code) { (void)CxHTest(Handle(), code); }

// Shows a message box owned by the page through the application's prompt sink; its result is
// discarded.
void CEngineMiscTestPage::Tell(std::string_view text, std::string_view caption)
{
    MessageBoxRequest box;
    box.owner = Handle();
    box.text = std::string(text);
    box.caption = std::string(caption);
    (void)Application::Instance().Prompts().ShowMessageBox(box);
}

// Outputs go on for half a second, then off for 3.5 s, before the end code and the 5 V output are
// sent and the technician is asked to measure it.
void CEngineMiscTestPage::ToggleOutputs()
{
    SendTest(kHTestOutputsOn);
    Pause(500);
    SendTest(kHTestOutputsOff);
    Pause(3500);
    SendTest(kHTestEnd);
    SendTest(kHTestFiveVoltOutput);
    (void)Ask("Measure and record 5V Output voltage, then click Ok", "Outputs Test");
}

// The LCD test runs for five seconds before the end code stops it.
void CEngineMiscTestPage::RunLcdTest()
{
    SendTest(kHTestLcd);
    Pause(5000);
    SendTest(kHTestEnd);
}

// test_ is set before the code is sent, so the logger's first text is read as the Tevlink
// loopback's; a pass there starts the serial loopback.
void CEngineMiscTestPage::RunLoopbackTest()
{
    test_ = kTestTevlinkLoopback;
    SendTest(kHTestTevlinkLoopback);
}

// test_ is left as it was: the memory test's results appear on the logger's LCD, not in texts to
// this page.
void CEngineMiscTestPage::RunMemoryTest()
{
    SendTest(kHTestMemory);
    (void)Ask("Press the next button to start Memory test. Check Logger LCD for results. \n"
              "When complete, press the next button again to reset the logger and end the test.",
        "Memory Test");
}

// Registration is repeated so that the key states come to this page even if the results were taken
// since it became current; frontPanel_ is reset before the code is sent and the first key's prompt
// shown.
void CEngineMiscTestPage::RunFrontPanelTest()
{
    (void)CxDbmSet(Handle(), kEngineeringMessagesOn);
    RegisterForTestResults();
    test_ = kTestFrontPanel;
    frontPanel_.Start();
    SendTest(kHTestFrontPanel);
    (void)Ask(FrontPanelKeySteps::KeyPrompt(frontPanel_.Step()), kFrontPanelCaption);
}

void CEngineMiscTestPage::RunLithiumTest()
{
    CLithiumTestDialog dialog(this);
    (void)dialog.DoModal();
}

// The page's meter is passed, so the dialog reads the same bench meter rather than loading one of
// its own.
void CEngineMiscTestPage::RunDigitalInputsTest()
{
    CFrequencyTestDialog dialog(Services(), this, SharedMeter());
    (void)dialog.DoModal();
    // The dialog took the logger's test results while it was open.
    RegisterForTestResults();
}

// The first action of the memory-card steps is carried out at once with an empty text, since no
// logger text has arrived yet.
void CEngineMiscTestPage::RunMemoryCardTest()
{
    test_ = kTestMemoryCard;
    CarryOut(memoryCard_.Start(), {});
}

// Only configuration replies with more than one byte of data are told; every other reply is
// ignored.
void CEngineMiscTestPage::OnReply(const CReplyMessage& reply)
{
    if (reply.RequestType() == kConfigurationReplyType && reply.DataLength() > 1)
        Tell("error");
}

// Texts are routed by test_; with kTestNone, as at construction, they are ignored, and a value
// outside the named codes is told as unknown.
void CEngineMiscTestPage::OnTestResult(std::string_view text)
{
    switch (test_) {
    case kTestFrontPanel: OnFrontPanelText(text); break;
    case kTestVoltages: OnVoltageText(text); break;
    case kTestMemoryCard: OnMemoryCardText(text); break;
    case kTestSerialLoopback: OnSerialLoopbackText(text); break;
    case kTestTevlinkLoopback: OnTevlinkLoopbackText(text); break;
    case kTestUnused:
    case kTestNone: break;
    default: Tell("Unknown Test Type"); break;
    }
}

// The step moves before any prompt is shown: the logger's next key states
// may arrive while it is open.
void CEngineMiscTestPage::OnFrontPanelText(std::string_view text)
{
    // Texts that carry no key state are ignored, so unrelated logger texts leave the step where it
    // is.
    const std::optional<std::string_view> keyState = FrontPanelKeySteps::KeyState(text);
    if (!keyState)
        return;
    switch (frontPanel_.Take(*keyState)) {
    case FrontPanelKeySteps::Outcome::None: break;
    case FrontPanelKeySteps::Outcome::NextKey:
        (void)Ask(FrontPanelKeySteps::KeyPrompt(frontPanel_.Step()), kFrontPanelCaption);
        break;
    // The reset prompt comes before the completion box, so the technician resets the logger first.
    case FrontPanelKeySteps::Outcome::AllKeys:
        (void)Ask("Press and release \"Stop\" and \"Reset\" buttons at the same time. Ensure logger resets",
            kFrontPanelCaption);
        Tell("Test Complete", kFrontPanelCaption);
        break;
    case FrontPanelKeySteps::Outcome::Failed:
        Tell("An Error Occurred During Front Panel Test.", kFrontPanelCaption);
        Tell("Test Failed.", kFrontPanelCaption);
        break;
    }
}

// Only texts naming Vunreg or the 2.5 V reference, with a value in brackets, are compared, the
// meter being read as the text arrives. For example a logger 2.5010 against a meter 2.5000 gives
// PercentError(0.001, 2.5), 0.04 %.
void CEngineMiscTestPage::OnVoltageText(std::string_view text)
{
    if (!Holds(text, "Vunreg") && !Holds(text, "2.5 V"))
        return;
    const std::optional<double> logger = BracketedValue(text);
    if (!logger)
        return;
    const double meter = Meter().ReadMeter();
    const double error = PercentError(*logger - meter, meter);
    char line[160] = {};
    std::snprintf(
        line, sizeof line, "Meter Voltage=%.4f    Logger Voltage = %.4f Error =%.4f%%", meter, *logger, error);
    Log(line);
}

// Each text goes to the memory-card steps, and the returned action is carried out with the text,
// so a failure can show it.
void CEngineMiscTestPage::OnMemoryCardText(std::string_view text) { CarryOut(memoryCard_.Take(text), text); }

// Each step has moved on already, so a text that arrives while a prompt is
// open finds the next one.
void CEngineMiscTestPage::CarryOut(MemoryCardSteps::Action action, std::string_view text)
{
    switch (action) {
    case MemoryCardSteps::Action::None: break;
    // The test code is sent only after the technician has inserted the card and closed the prompt.
    case MemoryCardSteps::Action::AskInsert:
        (void)Ask("Inset CF card into logger, then click Ok", kMemoryCardCaption);
        SendTest(kHTestMemoryCard);
        break;
    case MemoryCardSteps::Action::AskEject:
        (void)Ask("Eject CF card from logger, then click Ok", kMemoryCardCaption);
        break;
    case MemoryCardSteps::Action::AskReinsert:
        (void)Ask("Insert CF card back into logger, then click Ok", kMemoryCardCaption);
        break;
    case MemoryCardSteps::Action::Complete: Tell("Test Complete", kMemoryCardCaption); break;
    // The logger's own text is shown first, under its own caption, then the verdict.
    case MemoryCardSteps::Action::Failed:
        Tell(text, "CF Card Error");
        Tell("Test Failed", kMemoryCardCaption);
        break;
    case MemoryCardSteps::Action::UnknownStep: Tell("Error Unknown Case", kMemoryCardCaption); break;
    }
}

// A pass switches test_ before the serial code is sent, so the next texts go to
// OnSerialLoopbackText; a failure leaves test_ on the Tevlink loopback, and texts with neither
// word are ignored.
void CEngineMiscTestPage::OnTevlinkLoopbackText(std::string_view text)
{
    if (Holds(text, "Passed")) {
        // The serial ports' loopback follows on the Tevlink's.
        test_ = kTestSerialLoopback;
        Tell("Tevlink Loopback Passed");
        SendTest(kHTestSerialLoopback);
    } else if (Holds(text, "Failed")) {
        Tell("Tevlink Loopback Failed");
    }
}

// Any text with "Passed" passes, while failing needs the full phrase; other texts are ignored, and
// test_ stays on the serial loopback either way.
void CEngineMiscTestPage::OnSerialLoopbackText(std::string_view text)
{
    if (Holds(text, "Passed"))
        Tell("Serial Port Loopback Passed");
    else if (Holds(text, "Serial Port Loopback Failed"))
        Tell("Failed");
}

}  // namespace corvane
