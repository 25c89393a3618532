/*
 * Drives the accuracy test page inside a wizard property sheet against the simulated logger and
 * meter of EngineTestFixture. Scripted services answer each confirmation prompt and record its
 * text, caption and retry flag. The watched page subclass also records every test code the logger
 * echoes, and still lets the page handle each reply. Each test clicks a button, waits until the
 * run ends, then checks the prompts in order, the echoed codes, the log text, the error count and
 * the wizard buttons.
 */
#include "production/CEngineAccuracyTestPage.h"

#include "EngineTestFixture.h"

#include "halvix/CReplyMessage.h"
#include "platform/ButtonControl.h"
#include "platform/PropertySheet.h"
#include "res/EngineAccuracyTestIds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace corvane::test {
namespace c_engine_accuracy_test_page_test {
namespace {

// The divider prompts a run is expected to ask, word for word.
constexpr std::string_view kPositiveDividers
    = "Set both 3k divider switches to IN\n Set the 0k and 8k switches to OUT\n Set the Polarity to POS";
constexpr std::string_view kSmallRangeDividers = "*********************************************\nSet the 8K and the "
                                                 "second 3Kdivider switches to IN\n Set the 0k and the first 3K "
                                                 "switches to OUT";

// The page, noting the test codes the logger echoes.
class WatchedAccuracyPage final : public CEngineAccuracyTestPage {
public:
    using CEngineAccuracyTestPage::CEngineAccuracyTestPage;
    // Test codes in the order their echoes arrived.
    std::vector<std::uint16_t> testCodes;

protected:
    void OnReply(const CReplyMessage& reply) override
    {
        // Only replies to kRequestHTest are recorded, using their first 16-bit value or 0 when
        // there is none. The base handler then still runs, so the page behaves as it normally
        // would.
        if (reply.RequestType() == kRequestHTest)
            testCodes.push_back(reply.U16At(0).value_or(0));
        CEngineAccuracyTestPage::OnReply(reply);
    }
};

// Counts matches that do not overlap, because the search resumes after each match; "aa" occurs
// once in "aaa".
std::size_t Occurrences(const std::string& text, std::string_view part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

bool EndsWith(const std::string& text, std::string_view end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class CEngineAccuracyTestPageTest : public EngineTestFixture {
protected:
    // adjust lets a test change the logger's state before it starts. Wizard mode is set before the
    // page is added and the sheet created.
    void Open(const std::function<void(LoggerState&)>& adjust = {})
    {
        ASSERT_NO_FATAL_FAILURE(StartLogger(adjust));
        // The fixture applies 1 V and the logger reads it so.
        meter_.Set(1.0, true);
        sheet_.SetWizardMode();
        // The sheet owns the page; page_ only points at it.
        page_ = &sheet_.AddPage(std::make_unique<WatchedAccuracyPage>(services_));
        ASSERT_TRUE(sheet_.Create());
    }

    // Clicks a button and waits for the run it starts to end.
    void Run(int button)
    {
        page_->GetControlAs<ButtonControl>(button)->Click();
        // A run that never ends fails this expectation, but the test goes on to its later checks.
        EXPECT_TRUE(WaitFor([&] { return !page_->Running(); }));
    }

    std::string LogText() const { return page_->GetControl(res::kIdcAccuracyLog)->GetText(); }

    std::vector<std::string> AskedTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& asked : services_.asked)
            texts.push_back(asked.text);
        return texts;
    }

    void SaveImage(std::string_view name) { EXPECT_TRUE(page_->SaveImage(OutputFile(name).string())); }

    PropertySheet sheet_{"Engineering Test"};
    WatchedAccuracyPage* page_ = nullptr;
};

TEST_F(CEngineAccuracyTestPageTest, PositiveTestPassesEveryRangeOfInputsABAndC)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    Run(res::kIdcAccuracyTestPositive);

    // One divider prompt opens the run. The small-range divider prompt comes once, between inputs
    // A and B.
    const std::vector<std::string> asked = {std::string(kPositiveDividers), "Set Analog Channel to Input to AI_A",
        std::string(kSmallRangeDividers), "Set Analog Channel to Input to AI_B", "Set Analog Channel to Input to AI_C"};
    EXPECT_EQ(AskedTexts(), asked);
    EXPECT_EQ(services_.asked[0].caption, "Divider Setup");
    EXPECT_EQ(services_.asked[1].caption, "Accuracy Test");
    // The channel prompt offers retry.
    EXPECT_TRUE(services_.asked[1].retry);

    // Each range of each input set by its code, then evaluated.
    std::vector<std::uint16_t> codes;
    for (const int input : {0, 2, 4})
        for (int range = 0; range <= 7; ++range)
            codes.push_back(AccuracySequence::PositiveCode(range, input));
    // 24 codes: ranges 0 to 7 for each of the inputs 0, 2 and 4.
    EXPECT_EQ(page_->testCodes, codes);
    const std::string log = LogText();
    EXPECT_EQ(Occurrences(log, "Test PASSES!"), 24u);
    // Each of the 24 steps writes one "Test PASSES!" line and one 119-star separator.
    EXPECT_EQ(Occurrences(log, std::string(119, '*')), 24u);
    EXPECT_NE(log.find("Starting Test:   Range= -10mV to 20mV       InputType=Ch C Hi      Test Type=AB Pos"),
        std::string::npos);
    EXPECT_TRUE(EndsWith(log, "All Tests Complete\nZero Errors Found\n")) << log;
    EXPECT_EQ(page_->ErrorCount(), 0);
    // A passing run shows no message box.
    EXPECT_TRUE(Prompts().messageBoxes.empty());
    SaveImage("CEngineAccuracyTestPage.png");
}

TEST_F(CEngineAccuracyTestPageTest, NegativeTestAsksForEachVoltageInOrder)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    Run(res::kIdcAccuracyTestNegative);

    // The voltage asked for at each range 0 to 7 on every channel.
    const char* voltages[] = {"1.2VDC", "600mV", "300mV", "120mV", "60mV", "45mV", "35mV", "10mV"};
    std::vector<std::string> expected
        = {"Set both 3k divider switches to IN\n Set the 0k and 8k switches to OUT\n Set the Polarity to NEG"};
    for (const char channel : {'A', 'B', 'C'}) {
        expected.push_back(std::string("Set Analog Channel to Input to AI_") + channel);
        for (int range = 0; range <= 7; ++range) {
            // The small-range divider prompt comes only once, before range 6 of channel A.
            if (range == 6 && channel == 'A')
                expected.emplace_back(kSmallRangeDividers);
            expected.push_back(std::string("Set Negative input voltage to ") + voltages[range] + " and click ok");
        }
    }
    EXPECT_EQ(AskedTexts(), expected);
    // A negative run sends no test codes at all.
    EXPECT_TRUE(page_->testCodes.empty());
    EXPECT_TRUE(EndsWith(LogText(), "All Tests Complete\nZero Errors Found\n"));
}

TEST_F(CEngineAccuracyTestPageTest, RetryRepeatsTheStepAndCancelEndsTheTest)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const std::string selectC = "Set Analog Channel to Input to AI_C";
    const std::string threeVolt = "Set the 8K and the second 3Kdivider switches to IN\n Set the 0k and the first 3K "
                                  "switches to OUT\n Set the Polarity to POS";

    // Retry at the channel prompt asks again; the one step then runs.
    services_.answers = {kIdOk, kIdRetry, kIdOk};
    Run(res::kIdcAccuracyTestThreeVolt);
    EXPECT_EQ(AskedTexts(), (std::vector<std::string>{threeVolt, selectC, selectC}));
    // The single three-volt step sends the one code derived for 9/4.
    EXPECT_EQ(page_->testCodes, std::vector<std::uint16_t>{0x0F4F});
    std::string log = LogText();
    EXPECT_EQ(Occurrences(log, "Starting Test:   Range= 3V       InputType=Ch C Hi      Test Type=C Pos"), 1u);
    EXPECT_TRUE(EndsWith(log, "All Tests Complete\nZero Errors Found\n")) << log;
    SaveImage("CEngineAccuracyTestPage_3V.png");

    // Cancel at the channel prompt ends the test before it starts; at
    // input A the error count follows.
    const struct {
        int button;
        const char* end;
    } cancels[] = {
        {res::kIdcAccuracyTestThreeVolt, "Test canceled by user\n"},
        {res::kIdcAccuracyTestPositive, "Test canceled by user\nZero Errors Found\n"},
    };
    for (const auto& c : cancels) {
        // The log is cleared before each run so that its whole text can be compared.
        page_->GetControlAs<ButtonControl>(res::kIdcAccuracyClearLog)->Click();
        EXPECT_EQ(LogText(), "");
        services_.answers = {kIdOk, kIdCancel};
        Run(c.button);
        EXPECT_EQ(LogText(), c.end);
    }
    // Cancelled runs send no code, so only the earlier three-volt code remains.
    EXPECT_EQ(page_->testCodes.size(), 1u);
}

TEST_F(CEngineAccuracyTestPageTest, ALoggerReadingOffItsCalibrationIsCountedAsAnError)
{
    // The logger reports a gain its front end does not have.
    ASSERT_NO_FATAL_FAILURE(Open([](LoggerState& state) { state.testBench.reportedGain = 1.1f; }));
    // Range 3 with input 1 is a single negative step on channel A Lo, so it asks for 120mV.
    page_->GetControl(res::kIdcAccuracySingleRange)->SetText("3");
    page_->GetControl(res::kIdcAccuracySingleInput)->SetText("1");
    Run(res::kIdcAccuracyRunSingle);
    EXPECT_EQ(AskedTexts(),
        (std::vector<std::string>{
            "Set Analog Channel to Input to AI_A", "Set Negative input voltage to 120mV and click ok"}));
    const std::string log = LogText();
    EXPECT_NE(log.find("Starting Test:   Range= -120mV to 200mV       InputType=Ch A Lo      Test Type=AB Neg"),
        std::string::npos);
    EXPECT_NE(log.find("************* Error - Test Failed! **********"), std::string::npos);
    EXPECT_TRUE(EndsWith(log, "All Tests Complete\n1 Errors Found\n")) << log;
    EXPECT_EQ(page_->ErrorCount(), 1);
}

TEST_F(CEngineAccuracyTestPageTest, ASingleTestOutsideTheTablesIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const struct {
        const char* range;
        const char* input;
    } cases[] = {{"8", "0"}, {"10", "0"}, {"-1", "0"}, {"", "0"}, {"2", "7"}, {"2", "x"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.range) + "/" + c.input);
        Prompts().messageBoxes.clear();
        page_->GetControl(res::kIdcAccuracySingleRange)->SetText(c.range);
        page_->GetControl(res::kIdcAccuracySingleInput)->SetText(c.input);
        Run(res::kIdcAccuracyRunSingle);
        ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
        EXPECT_EQ(Prompts().messageBoxes[0].caption, "Accuracy Test");
    }
    // A refused run asks nothing and writes nothing to the log.
    EXPECT_TRUE(services_.asked.empty());
    EXPECT_EQ(LogText(), "");
}

TEST_F(CEngineAccuracyTestPageTest, TheWizardButtonsFollowTheConfirmationBoxes)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // Only Back is enabled at first.
    ASSERT_TRUE(WaitFor([&] { return sheet_.WizardButtons() == PropertySheet::kWizardBack; }));
    page_->GetControlAs<ButtonControl>(res::kIdcAccuracyInputsTested)->Click();
    // The 50 ms wait would let a wrongly enabled Next show up before the check.
    App().WaitMilliseconds(50);
    EXPECT_EQ(sheet_.WizardButtons(), PropertySheet::kWizardBack);
    // Next is enabled only after the second box is also checked.
    page_->GetControlAs<ButtonControl>(res::kIdcAccuracyThreeVoltTested)->Click();
    EXPECT_TRUE(
        WaitFor([&] { return sheet_.WizardButtons() == (PropertySheet::kWizardBack | PropertySheet::kWizardNext); }));
}

}  // namespace
}  // namespace c_engine_accuracy_test_page_test
}  // namespace corvane::test
