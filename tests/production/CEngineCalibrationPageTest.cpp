/*
 * Drives the engine calibration page inside a wizard property sheet against the simulated logger
 * and meter of EngineTestFixture. Scripted services answer and record each prompt, and their onAsk
 * hook lets a test set the meter to the value each prompt expects. The watched page subclass
 * counts the logger's calibration readings and records the test codes it echoes, then hands each
 * reply on to the page. The tests cover the gain loop and its cancellation, the DAC, shunt and
 * reference readings, the temperature offset entered in a modal dialog, manual DAC output, and the
 * wizard buttons.
 */
#include "production/CEngineCalibrationPage.h"

#include "EngineTestFixture.h"

#include "halvix/CReplyMessage.h"
#include "platform/ButtonControl.h"
#include "platform/ControlAutomation.h"
#include "platform/PropertySheet.h"
#include "res/EngineCalibrationIds.h"
#include "res/EnterTemperatureIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace corvane::test {
namespace c_engine_calibration_page_test {
namespace {

// The page, noting the replies it is given: the test codes the logger
// echoes and the calibration readings.
class WatchedCalibrationPage final : public CEngineCalibrationPage {
public:
    using CEngineCalibrationPage::CEngineCalibrationPage;
    // Test codes in the order their echoes arrived.
    std::vector<std::uint16_t> testCodes;
    // How many kRequestReadCal replies have arrived.
    int readings = 0;

protected:
    void OnReply(const CReplyMessage& reply) override
    {
        if (reply.RequestType() == kRequestHTest)
            testCodes.push_back(reply.U16At(0).value_or(0));
        if (reply.RequestType() == kRequestReadCal)
            ++readings;
        CEngineCalibrationPage::OnReply(reply);
    }
};

// Counts matches that do not overlap, because the search resumes after each match.
std::size_t Occurrences(const std::string& text, std::string_view part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

class CEngineCalibrationPageTest : public EngineTestFixture {
protected:
    void Open(const std::function<void(LoggerState&)>& adjust = {})
    {
        ASSERT_NO_FATAL_FAILURE(StartLogger(adjust));
        meter_.Set(1.0, true);
        sheet_.SetWizardMode();
        page_ = &sheet_.AddPage(std::make_unique<WatchedCalibrationPage>(services_));
        ASSERT_TRUE(sheet_.Create());
    }

    void Click(int button) { page_->GetControlAs<ButtonControl>(button)->Click(); }
    std::string Text(int id) const { return page_->GetControl(id)->GetText(); }

    std::vector<std::string> AskedTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& asked : services_.asked)
            texts.push_back(asked.text);
        return texts;
    }

    // Waits until the logger has echoed count test codes, then a little
    // longer for any that should not come.
    bool WaitForTestCodes(std::size_t count)
    {
        // The extra 150 ms lets codes that should not come arrive, so an exact comparison
        // afterwards catches them. The result only tells whether count was reached.
        const bool reached = WaitFor([&] { return page_->testCodes.size() >= count; });
        App().WaitMilliseconds(150);
        return reached;
    }

    PropertySheet sheet_{"Engineering Test"};
    WatchedCalibrationPage* page_ = nullptr;
};

TEST_F(CEngineCalibrationPageTest, TheGainLoopReadsEachGainShortedAndAgainstTheMeter)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // The meter reads 1.0 V until the first channel B prompt of the run, then 0.5 V from then on.
    services_.onAsk = [&](const ScriptedEngineTestServices::Asked& asked) {
        if (asked.text.starts_with("Select Analog Channel B"))
            meter_.Set(0.5, true);
    };
    Click(res::kIdcCalibrationRun);
    ASSERT_TRUE(WaitFor([&] { return !page_->Calibrating(); }));

    std::vector<std::string> expected = {"Set both 3k divider switches to IN\n Set the 0k and 8k switches to OUT"};
    // Four prompts for each gain. An extra divider prompt comes before gain 6.
    for (int gain = 0; gain < CEngineCalibrationPage::kGainCount; ++gain) {
        if (gain == 6)
            expected.emplace_back("********************************\nSet the first 3k divider switches to OUT\n Set "
                                  "the 8k switches to IN");
        expected.emplace_back("Short Input A & B by turning switch AI-A, and AI_B to 'Short'");
        expected.emplace_back("Select Analog Channel A\nUnshort Input by turning switch AI-A to 'Norm'");
        expected.push_back("Set JBox to " + std::string(CEngineCalibrationPage::GainLabel(gain)));
        expected.emplace_back("Select Analog Channel B\nUnshort Input by turning switch AI-B to 'Norm'");
    }
    expected.emplace_back("Set all divider switches to OUT");
    EXPECT_EQ(AskedTexts(), expected);
    EXPECT_EQ(services_.asked.back().caption, "Test Complete");
    EXPECT_EQ(services_.asked[1].caption, "Engine Calibration");
    EXPECT_EQ(CEngineCalibrationPage::GainLabel(7), "20mV");

    // Four readings a gain: A and B shorted, then A and B against the meter.
    EXPECT_EQ(page_->readings, 32);
    EXPECT_EQ(page_->GainIndex(), 8);
    // Both values come from the last gain, which is measured with the meter at 0.5 V.
    EXPECT_FLOAT_EQ(page_->MeasuredGain(), 0.5f);
    EXPECT_FLOAT_EQ(page_->MeasuredOffset(), 0.5f);
    const std::string log = Text(res::kIdcCalibrationLog);
    EXPECT_EQ(Occurrences(log, std::string(51, '*') + "\nCalibrating Gain # "), 8u);
    // Two channel A lines per gain, 16 in all, each with the 1.0 V reading at gain 1 and offset 0.
    EXPECT_EQ(Occurrences(log, "Channel A: Reading = 1.000000  Gain = 1.000000  Offset = 0.000000"), 16u);
    EXPECT_EQ(Occurrences(log, "Channel B: Reading = "), 16u);
    EXPECT_NE(log.find("Calibrating Gain # 7"), std::string::npos);
    EXPECT_NE(log.find("Calibration Complete"), std::string::npos);
    // One 0x0C00 echo for each of the 8 gains.
    EXPECT_EQ(std::count(page_->testCodes.begin(), page_->testCodes.end(), 0x0C00), 8);
    EXPECT_TRUE(page_->SaveImage(OutputFile("CEngineCalibrationPage.png").string()));

    // Cancel at a prompt ends the loop at its gain.
    services_.asked.clear();
    // The fourth prompt of gain 0 is its JBox prompt, and that one is cancelled.
    services_.answers = {kIdOk, kIdOk, kIdOk, kIdCancel};
    Click(res::kIdcCalibrationRun);
    ASSERT_TRUE(WaitFor([&] { return !page_->Calibrating(); }));
    EXPECT_EQ(services_.asked.size(), 4u);
    EXPECT_EQ(services_.asked.back().text, "Set JBox to 2V");
    EXPECT_EQ(page_->GainIndex(), 0);
    // Two more readings, A and B shorted, come before the cancelled prompt: 32 + 2 = 34.
    EXPECT_EQ(page_->readings, 34);
}

TEST_F(CEngineCalibrationPageTest, DacShuntsAndReferenceAreReadFromTheMeterAtEachPrompt)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // The meter shows a value of its own at each connection.
    const std::map<std::string, double> values = {
        {"Connect meter to  DAC A Test Point and click Ok", 4.5},
        {"Connect meter to  DAC A Terminal Strip and click Ok", 4.25},
        {"Connect meter to  DAC B Test Point and click Ok", 3.5},
        {"Connect meter to  DAC B Terminal Strip and click Ok", 3.25},
        {"Connect meter to  R1 and click Ok", 100.5},
        {"Connect meter to  R2t and click Ok", 200.25},
        {"Connect meter to R3 and click Ok", 49.75},
        {"Connect meter to  2.5V Reference  and click Ok", 2.4995},
    };
    // An unexpected prompt fails the test. Each expected one sets the meter to its own value
    // before the page reads it.
    services_.onAsk = [&](const ScriptedEngineTestServices::Asked& asked) {
        const auto found = values.find(asked.text);
        ASSERT_NE(found, values.end()) << asked.text;
        EXPECT_EQ(asked.caption, "Calibration");
        meter_.Set(found->second, true);
    };
    Click(res::kIdcCalibrationMeterVolts);
    Click(res::kIdcCalibrationDac);
    Click(res::kIdcCalibrationShunts);
    Click(res::kIdcCalibrationReference);
    // Of the four buttons, only two echo test codes.
    ASSERT_TRUE(WaitForTestCodes(2));
    EXPECT_EQ(services_.asked.size(), values.size());
    // Each field shows its meter value with six decimals.
    const std::pair<int, const char*> fields[] = {
        {res::kIdcCalibrationDacATestPoint, "4.500000"},
        {res::kIdcCalibrationDacATerminal, "4.250000"},
        {res::kIdcCalibrationDacBTestPoint, "3.500000"},
        {res::kIdcCalibrationDacBTerminal, "3.250000"},
        {res::kIdcCalibrationR1, "100.500000"},
        {res::kIdcCalibrationR2, "200.250000"},
        {res::kIdcCalibrationR3, "49.750000"},
        {res::kIdcCalibrationReferenceValue, "2.499500"},
    };
    for (const auto& [id, text] : fields)
        EXPECT_EQ(Text(id), text) << id;
    EXPECT_EQ(page_->testCodes, (std::vector<std::uint16_t>{0x0FE5, 0x1401}));
    EXPECT_TRUE(Prompts().messageBoxes.empty());

    // A cancelled prompt leaves the rest of the measurement.
    services_.asked.clear();
    services_.answers = {kIdOk, kIdCancel};
    // Shunts ask for R1, R2t and R3; cancelling the second prompt skips the third.
    Click(res::kIdcCalibrationShunts);
    EXPECT_EQ(services_.asked.size(), 2u);
}

TEST_F(CEngineCalibrationPageTest, OffsetTakesTheActualTemperatureAndShowsTheLoggersCjc)
{
    ASSERT_NO_FATAL_FAILURE(Open([](LoggerState& state) {
        state.testBench.cjcC = 27.25f;
        state.testBench.referenceVolts = 2.5012f;
    }));
    RecordingWindow driver;
    // The driver runs when the modal temperature dialog's loop delivers the message posted before
    // the click. It enters 23.5 and presses OK.
    driver.onMessage = [&](Message&) {
        Dialog* open = control_automation::OpenModalDialog();
        if (open == nullptr) {
            ADD_FAILURE() << "the temperature was not asked for";
            return std::intptr_t{0};
        }
        EXPECT_EQ(open->Caption(), "Enter Temperature");
        open->GetControl(res::kIdcEnterTemperatureValue)->SetText("23.5");
        open->GetControlAs<ButtonControl>(kIdOk)->Click();
        return std::intptr_t{0};
    };
    // Posted before the click, so the message waits for the modal loop that Click starts.
    driver.PostMessage(kUserMessage);
    Click(res::kIdcCalibrationOffset);
    EXPECT_EQ(Text(res::kIdcCalibrationActualTemp), "23.500000");
    ASSERT_TRUE(WaitFor([&] { return !Text(res::kIdcCalibrationLoggerReference).empty(); }));
    EXPECT_EQ(page_->CjcText(), "27.250000");
    EXPECT_EQ(Text(res::kIdcCalibrationLoggerCjc), "27.250000");
    EXPECT_EQ(Text(res::kIdcCalibrationLoggerTemp), "27.250000");
    EXPECT_EQ(Text(res::kIdcCalibrationLoggerReference), "2.501200");
    // The offset shown is 23.5 actual minus 27.25 from the logger's CJC, which gives -3.75.
    EXPECT_EQ(Text(res::kIdcCalibrationOffsetValue), "-3.750000");
    EXPECT_NE(Text(res::kIdcCalibrationLog).find("Temp = 27.250000\n"), std::string::npos);
    EXPECT_EQ(page_->testCodes, std::vector<std::uint16_t>{0x0600});
}

TEST_F(CEngineCalibrationPageTest, ManuallySetDacsSendsTheVoltagesCodeAndRefusesOthers)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // The default 5.0 V is within range, so the first Set DACs sends a code.
    EXPECT_EQ(Text(res::kIdcCalibrationOutputVolts), "5.0");
    Click(res::kIdcCalibrationSetDacs);
    // 11 is above the 10 V limit and abc is not a number; each is refused with a message box.
    for (const char* refused : {"11", "abc"}) {
        page_->GetControl(res::kIdcCalibrationOutputVolts)->SetText(refused);
        Click(res::kIdcCalibrationSetDacs);
    }
    // Send sends nothing.
    Click(res::kIdcCalibrationSend);
    ASSERT_TRUE(WaitForTestCodes(1));
    // Only the valid 5.0 V request echoed a code.
    EXPECT_EQ(page_->testCodes, std::vector<std::uint16_t>{0x0F7F});
    ASSERT_EQ(Prompts().messageBoxes.size(), 2u);
    for (const auto& box : Prompts().messageBoxes)
        EXPECT_EQ(box.text, "The output voltage must be between 0 and 10 V");
}

TEST_F(CEngineCalibrationPageTest, TheWizardButtonsFollowTheConfirmationBoxes)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(WaitFor([&] { return sheet_.WizardButtons() == PropertySheet::kWizardBack; }));
    // Neither of these two boxes alone enables Next.
    Click(res::kIdcCalibrationConstantsSent);
    Click(res::kIdcCalibrationArraySent);
    App().WaitMilliseconds(50);
    EXPECT_EQ(sheet_.WizardButtons(), PropertySheet::kWizardBack);
    // Checking the third box enables Next.
    Click(res::kIdcCalibrationDacTested);
    EXPECT_TRUE(
        WaitFor([&] { return sheet_.WizardButtons() == (PropertySheet::kWizardBack | PropertySheet::kWizardNext); }));
}

}  // namespace
}  // namespace c_engine_calibration_page_test
}  // namespace corvane::test
