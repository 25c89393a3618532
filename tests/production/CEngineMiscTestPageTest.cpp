/*
 * Drives the miscellaneous engineering test page inside a wizard-mode property sheet against a
 * started logger. Each test presses the page's buttons and checks the prompts, message boxes, step
 * values and echoed test codes that follow. EchoedCodesPage records the code from each
 * hardware-test reply and then hands the reply on to the page. The fixture opens one page per test
 * and collects what the scripted services were asked and which boxes were shown. Table-driven
 * tests clear those records between cases, so all cases share one open page and one logger and
 * change only the logger's bench state before pressing a button.
 */
#include "production/CEngineMiscTestPage.h"

#include "EngineTestFixture.h"

#include "halvix/CReplyMessage.h"
#include "halvix/protocol/EngineeringTestLayout.h"
#include "halvix/protocol/RequestTypes.h"
#include "platform/ButtonControl.h"
#include "platform/ControlAutomation.h"
#include "platform/PropertySheet.h"
#include "res/EngineMiscTestIds.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace corvane::test {
namespace c_engine_misc_test_page_test {
namespace {

// The page, keeping the test codes the logger echoes in its replies.
class EchoedCodesPage final : public CEngineMiscTestPage {
public:
    using CEngineMiscTestPage::CEngineMiscTestPage;
    // Appended on the reply path in arrival order. Tests clear it before each press, so it holds
    // only the codes from that press.
    std::vector<std::uint16_t> codes;

protected:
    // Records first and then always passes the reply to the base class, so the page still runs its
    // own handling of every reply.
    void OnReply(const CReplyMessage& reply) override
    {
        // Only hardware-test replies are looked at. U16At(0) gives an optional value, so a reply
        // with no value at offset 0 adds nothing.
        if (reply.RequestType() == kRequestHTest)
            if (const auto code = reply.U16At(0))
                codes.push_back(*code);
        CEngineMiscTestPage::OnReply(reply);
    }
};

// Owns the sheet and a borrowed pointer to the page it added. page_ stays null until Open has run,
// so Press and the page checks need Open first.
class CEngineMiscTestPageTest : public EngineTestFixture {
protected:
    // Starts the logger on its bench and opens the page in a wizard.
    void Open(const std::function<void(LoggerTestBench&)>& bench = {})
    {
        // The bench callback runs inside the logger's state setup, so a test can shape the bench
        // before the page talks to the logger. An empty function leaves the bench as the fixture
        // built it.
        ASSERT_NO_FATAL_FAILURE(StartLogger([&](LoggerState& state) {
            if (bench)
                bench(state.testBench);
        }));
        sheet_.SetWizardMode();
        // AddPage takes the unique_ptr and returns a reference, so the sheet owns the page and
        // page_ is valid only while sheet_ lives.
        page_ = &sheet_.AddPage(std::make_unique<EchoedCodesPage>(services_));
        ASSERT_TRUE(sheet_.Create());
        // Activation turned the logger's test messages on.
        ASSERT_TRUE(WaitFor([&] { return Logger().State().engineeringMessageMode == kEngineeringMessagesOn; }));
    }

    // Clicks through the control itself, so the page gets the same click a technician's press
    // would send.
    void Press(int id) { page_->GetControlAs<ButtonControl>(id)->Click(); }

    // Returns the texts of the prompts the scripted services were asked, in order, without the
    // other fields recorded with them.
    std::vector<std::string> Asked() const
    {
        std::vector<std::string> texts;
        for (const auto& step : services_.asked)
            texts.push_back(step.text);
        return texts;
    }
    // Returns the texts of the message boxes shown so far, in order. Where a test needs a caption,
    // it reads it directly.
    std::vector<std::string> Boxes()
    {
        std::vector<std::string> texts;
        for (const auto& box : Prompts().messageBoxes)
            texts.push_back(box.text);
        return texts;
    }
    // Waits for count boxes, then a little longer for any that should not come.
    bool WaitForBoxes(std::size_t count)
    {
        // The extra 100 ms gives a box that should not appear time to arrive, so an exact
        // comparison of Boxes afterwards also catches extra boxes. The result only says whether
        // the count was reached.
        const bool reached = WaitFor([&] { return Prompts().messageBoxes.size() >= count; });
        App().WaitMilliseconds(100);
        return reached;
    }

    // Shared by every case in a test, so each case finds the page in the state the previous case
    // left it.
    PropertySheet sheet_{"Engineering Test"};
    EchoedCodesPage* page_ = nullptr;
};

// Prompts are compared as whole strings, so every character counts, including the escaped quotes.
const std::string kNextPrompt = "Click Ok, then Press and release \"Next\" button";
const std::string kSelectPrompt = "Click Ok, then Press and release \"Select\" button";
const std::string kEnablePrompt = "Click Ok, then Press and release \"Enable\" button";
const std::string kStopPrompt = "Click Ok, then Press and release \"Stop\" button";
const std::string kResetPrompt
    = "Press and release \"Stop\" and \"Reset\" buttons at the same time. Ensure logger resets";

// One run of the front panel test: the key states the bench reports in turn, the prompts and boxes
// expected, the page's step at each prompt, and its step at the end.
struct FrontPanelCase {
    const char* name;
    std::vector<std::string> keyStates;
    std::vector<std::string> asked;
    std::vector<int> stepsWhenAsked;
    std::vector<std::string> boxes;
    int finalStep;
};

TEST_F(CEngineMiscTestPageTest, FrontPanelKeysPassInTurnAndAWrongKeyFails)
{
    // The second case drops the third and fourth key states of the first case, so the page gets
    // the states that follow the Select prompt out of turn. It fails after two prompts and shows
    // two failure boxes.
    const FrontPanelCase cases[] = {
        {"every key in turn", {"0c", "04", "03", "01", "c0", "40", "30", "10"},
            {kNextPrompt, kSelectPrompt, kEnablePrompt, kStopPrompt, kResetPrompt}, {2, 3, 4, 5, 6}, {"Test Complete"},
            FrontPanelKeySteps::kDone},
        {"Enable pressed for Select", {"0c", "04", "c0", "40", "30", "10"}, {kNextPrompt, kSelectPrompt}, {2, 3},
            {"An Error Occurred During Front Panel Test.", "Test Failed."}, FrontPanelKeySteps::kFailed},
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    // The cases run one after another on the same page, so the first case must end at kDone before
    // the second starts the test again.
    for (const FrontPanelCase& c : cases) {
        SCOPED_TRACE(c.name);
        services_.asked.clear();
        Prompts().messageBoxes.clear();
        std::vector<int> steps;
        // The hook runs as each prompt is asked, so it samples the step the page has already moved
        // to. With five prompts, the first case records 2 through 6.
        services_.onAsk = [&](const ScriptedEngineTestServices::Asked&) { steps.push_back(page_->FrontPanelStep()); };
        // Set before the press, so the bench answers with this case's key states from the first
        // poll.
        Logger().ChangeState([&](LoggerState& state) { state.testBench.panelStates = c.keyStates; });
        Press(res::kIdcMiscFrontPanelTest);
        // Checked right after the click, before any reply can arrive, so the page marks the test
        // as running during the click itself.
        EXPECT_EQ(page_->TestInProgress(), CEngineMiscTestPage::kTestFrontPanel);
        // One box is expected on success and two on failure.
        ASSERT_TRUE(WaitForBoxes(c.boxes.size()));
        EXPECT_EQ(Boxes(), c.boxes);
        EXPECT_EQ(Asked(), c.asked);
        // Each prompt found the step already at its key.
        EXPECT_EQ(steps, c.stepsWhenAsked);
        // The run leaves the step at kDone on success and at kFailed on failure; it is not reset.
        EXPECT_EQ(page_->FrontPanelStep(), c.finalStep);
    }
}

TEST_F(CEngineMiscTestPageTest, TheMemoryCardTestFollowsTheLoggersSteps)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    std::vector<int> steps;
    // Samples the step at each prompt. The three prompts find detect, install and read/write in
    // that order.
    services_.onAsk = [&](const ScriptedEngineTestServices::Asked&) { steps.push_back(page_->MemoryCardStep()); };
    Press(res::kIdcMiscCardTest);
    EXPECT_EQ(page_->TestInProgress(), CEngineMiscTestPage::kTestMemoryCard);
    ASSERT_TRUE(WaitForBoxes(1));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Test Complete"});
    EXPECT_EQ(Asked(),
        (std::vector<std::string>{"Inset CF card into logger, then click Ok",
            "Eject CF card from logger, then click Ok", "Insert CF card back into logger, then click Ok"}));
    EXPECT_EQ(steps,
        (std::vector<int>{
            MemoryCardSteps::kAwaitingDetect, MemoryCardSteps::kAwaitingInstall, MemoryCardSteps::kAwaitingReadWrite}));
    // After success the step returns to kIdle, unlike the front panel test, which stays at kDone.
    EXPECT_EQ(page_->MemoryCardStep(), MemoryCardSteps::kIdle);

    // A card that fails its compare: the logger's text, then the verdict.
    services_.asked.clear();
    Prompts().messageBoxes.clear();
    // Only the failure flag changes and the page is not reopened, so this run also shows the test
    // can start again after it completed.
    Logger().ChangeState([](LoggerState& state) { state.testBench.cardFails = true; });
    Press(res::kIdcMiscCardTest);
    // A failure shows two boxes: the logger's own text under the caption "CF Card Error", then the
    // page's verdict.
    ASSERT_TRUE(WaitForBoxes(2));
    ASSERT_EQ(Boxes(), (std::vector<std::string>{"CF Card compare failed", "Test Failed"}));
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "CF Card Error");
    // The failure comes before the eject prompt, so only the first prompt is asked.
    EXPECT_EQ(Asked(), std::vector<std::string>{"Inset CF card into logger, then click Ok"});
    // Saves a picture of the page after both runs; the test only requires the save to succeed.
    EXPECT_TRUE(page_->SaveImage(OutputFile("CEngineMiscTestPage.png").string()));
}

// Which loopbacks the bench makes fail, the boxes expected, and the hardware-test codes echoed, in
// order.
struct LoopbackCase {
    bool tevlinkFails;
    bool serialFails;
    std::vector<std::string> boxes;
    std::vector<std::uint16_t> codes;
};

// The Tevlink loopback, and the serial ports' after it when it passed.
TEST_F(CEngineMiscTestPageTest, TheLoopbacksTellTheirOutcomes)
{
    // A failed Tevlink loopback stops the run before the serial one: one box and one code. A
    // failed serial loopback still follows a passed Tevlink one and shows "Failed" second.
    const LoopbackCase cases[] = {
        {false, false, {"Tevlink Loopback Passed", "Serial Port Loopback Passed"},
            {kHTestTevlinkLoopback, kHTestSerialLoopback}},
        {true, false, {"Tevlink Loopback Failed"}, {kHTestTevlinkLoopback}},
        {false, true, {"Tevlink Loopback Passed", "Failed"}, {kHTestTevlinkLoopback, kHTestSerialLoopback}},
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    for (const LoopbackCase& c : cases) {
        // The last expected box names each case in the failure trace.
        SCOPED_TRACE(c.boxes.back());
        Prompts().messageBoxes.clear();
        page_->codes.clear();
        Logger().ChangeState([&](LoggerState& state) {
            state.testBench.tevlinkFails = c.tevlinkFails;
            state.testBench.serialFails = c.serialFails;
        });
        Press(res::kIdcMiscLoopbackTest);
        ASSERT_TRUE(WaitForBoxes(c.boxes.size()));
        EXPECT_EQ(Boxes(), c.boxes);
        EXPECT_EQ(page_->codes, c.codes);
    }
    // None of the loopback cases asked the technician anything.
    EXPECT_TRUE(services_.asked.empty());
}

// A button, the hardware-test codes it should echo in order, and the prompts it should ask.
struct CodesCase {
    int button;
    std::vector<std::uint16_t> codes;
    std::vector<std::string> asked;
};

TEST_F(CEngineMiscTestPageTest, OutputsLcdAndMemoryTestsSendTheirCodes)
{
    // The VBatt button echoes no code and asks nothing. Its wait passes at once because zero codes
    // are expected.
    const CodesCase cases[] = {
        {res::kIdcMiscToggleOutputs, {0x0F7F, 0x0000, 0x0B00, 0x1401},
            {"Measure and record 5V Output voltage, then click Ok"}},
        {res::kIdcMiscLcdTest, {0x1000, 0x0B00}, {}},
        {res::kIdcMiscMemoryTest, {0x1100},
            {"Press the next button to start Memory test. Check Logger LCD for results. \nWhen complete, press the "
             "next button again to reset the logger and end the test."}},
        {res::kIdcMiscVBattTest, {}, {}},
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    for (const CodesCase& c : cases) {
        SCOPED_TRACE(c.button);
        page_->codes.clear();
        services_.asked.clear();
        Press(c.button);
        // Waits for at least as many codes as expected, then 50 ms more so that extra codes show
        // up in the exact comparison. This is an EXPECT, so a missing code fails one case without
        // stopping the others.
        EXPECT_TRUE(WaitFor([&] { return page_->codes.size() >= c.codes.size(); }));
        App().WaitMilliseconds(50);
        EXPECT_EQ(page_->codes, c.codes);
        EXPECT_EQ(Asked(), c.asked);
    }
    // None of these buttons shows a message box.
    EXPECT_TRUE(Prompts().messageBoxes.empty());

    // A configuration reply with an item is told; other replies are not.
    const auto reply = [&](std::uint16_t type, std::vector<std::uint8_t> data) {
        // Sent straight to the page's window, so the reply type and data are exactly what the
        // lambda was given, with no logger in between.
        App().SendMessage(page_->Handle(), kReplyMessage, type, 0,
            std::make_unique<CReplyMessage>(type, 0, false, "", std::move(data)));
    };
    // Type 11 with one byte and type 12 with two bytes show nothing. Only type 11 with two bytes
    // shows the box "error".
    reply(11, {1});
    reply(12, {1, 2});
    EXPECT_TRUE(Prompts().messageBoxes.empty());
    reply(11, {1, 2});
    EXPECT_EQ(Boxes(), std::vector<std::string>{"error"});
}

// The lithium and digital inputs buttons open their dialogs.
TEST_F(CEngineMiscTestPageTest, TheBatteryAndInputButtonsOpenTheirDialogs)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    std::vector<std::string> opened;
    // On each timer tick, closes whatever modal dialog is open and records its caption. This lets
    // each Press return once its dialog has been cancelled.
    RecordingWindow closer;
    closer.onMessage = [&](Message&) {
        if (Dialog* open = control_automation::OpenModalDialog()) {
            opened.push_back(open->Caption());
            open->EndDialog(kIdCancel);
        }
        return std::intptr_t{0};
    };
    // Started before the presses, because each Press blocks inside its modal dialog until a tick
    // ends it.
    closer.SetTimer(1, 50);
    Press(res::kIdcMiscLithiumTest);
    Press(res::kIdcMiscDigitalInputsTest);
    closer.KillTimer(1);
    // The two dialogs open in press order, with these captions.
    EXPECT_EQ(opened, (std::vector<std::string>{"Lithium Test Dialog", "Frequency Test"}));
}

}  // namespace
}  // namespace c_engine_misc_test_page_test
}  // namespace corvane::test
