/*
 * Runs the frequency test dialog against a started logger and a simulated meter, checking the log
 * it writes for each channel and the setup prompts it asks. The dialog moves from waiting for the
 * logger, to comparing, to done. RunTest watches that state and asks the logger for one more
 * frequency report each time the dialog starts comparing a new channel. A separate test feeds
 * unsolicited reports by hand to show which texts move the dialog on and how a time-out is told.
 */
#include "production/CFrequencyTestDialog.h"

#include "EngineTestFixture.h"

#include "halvix/CReplyMessage.h"
#include "halvix/protocol/EngineeringTestLayout.h"
#include "halvix/protocol/RequestTypes.h"
#include "platform/Control.h"
#include "res/EngineMiscTestIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane::test {
namespace c_frequency_test_dialog_test {
namespace {

class CFrequencyTestDialogTest : public EngineTestFixture {
protected:
    std::string LogText() const { return dialog_.GetControl(res::kIdcFrequencyTestLog)->GetText(); }

    // Opens the dialog and runs the test to its end. The logger reports its
    // inputs once for each 0x1300; the comparison waits for the report after
    // the one the value came from, so a bench window asks for one more
    // whenever the dialog compares.
    void RunTest()
    {
        ASSERT_TRUE(dialog_.Create());
        // Starts at -1 so that the first channel seen comparing triggers a request.
        int askedFor = -1;
        ASSERT_TRUE(WaitFor([&] {
            // Evaluated on every poll of WaitFor. Tracking askedFor means one request is sent per
            // channel, not one on every poll while comparing.
            if (dialog_.State() == CFrequencyTestDialog::kComparing && askedFor != dialog_.Channel()) {
                askedFor = dialog_.Channel();
                // Requested under bench_'s handle, so the dialog itself sends nothing here.
                EXPECT_EQ(CxHTest(bench_.Handle(), kHTestFrequencies), kCxOk);
            }
            return dialog_.State() == CFrequencyTestDialog::kDone;
        }));
    }

    // The log of one channel.
    static std::string Channel(const char* meter, const char* logger, const char* error, bool passed)
    {
        // Numbers are printed with six decimals, as in "10000.000000", and the error is a
        // percentage.
        std::string text = "Meter = ";
        text += meter;
        text += " Logger = ";
        text += logger;
        text += " Error= ";
        text += error;
        text += "%\n";
        text += passed ? "*******Passed*********\n" : "***********FAILED**********\n";
        return text;
    }

    RecordingWindow bench_;
    // Built from the base fixture's services_, which is constructed before any member of this
    // class.
    CFrequencyTestDialog dialog_{services_};
};

TEST_F(CFrequencyTestDialogTest, EveryChannelWithinItsToleranceOfTheMeterPasses)
{
    // The meter reads 10000 for every channel, the same value the logger reports here.
    meter_.Set(10000.0, true);
    ASSERT_NO_FATAL_FAILURE(StartLogger());
    ASSERT_NO_FATAL_FAILURE(RunTest());
    const std::string passed = Channel("10000.000000", "10000.000000", "0.000000", true);
    // Four channel blocks, A to D, appear between the start and end lines.
    EXPECT_EQ(LogText(), "Starting Test\n" + passed + passed + passed + passed + "Frequency Test Complete\n");
    std::vector<std::string> asked;
    for (const auto& step : services_.asked)
        asked.push_back(step.text);
    EXPECT_EQ(asked,
        (std::vector<std::string>{"Set frequency generator to 10K and channel to A",
            "Set frequency generator to 10K and channel to B", "Set frequency generator to 10K and channel to C",
            "Set frequency generator to 10K and channel to D"}));
    // The meter was configured for frequency measurement.
    EXPECT_NE(meter_.Commands().find("CONF:FREQ"), std::string::npos);
    EXPECT_TRUE(Prompts().messageBoxes.empty());
    EXPECT_TRUE(dialog_.SaveImage(OutputFile("CFrequencyTestDialog.png").string()));
}

TEST_F(CFrequencyTestDialogTest, AChannelOffByMoreThanItsToleranceFails)
{
    meter_.Set(10000.0, true);
    // The third channel, C, reads 10040. Its error is (10040 - 10000) / 10000 = 0.4 %, which
    // fails, while the other three channels pass.
    ASSERT_NO_FATAL_FAILURE(StartLogger([](LoggerState& state) { state.testBench.frequencies[2] = 10040.0f; }));
    ASSERT_NO_FATAL_FAILURE(RunTest());
    const std::string passed = Channel("10000.000000", "10000.000000", "0.000000", true);
    EXPECT_EQ(LogText(),
        "Starting Test\n" + passed + passed + Channel("10000.000000", "10040.000000", "0.400000", false) + passed
            + "Frequency Test Complete\n");
}

TEST_F(CFrequencyTestDialogTest, AMeterReadingNothingFailsEveryChannel)
{
    meter_.Set(0.0, true);
    ASSERT_NO_FATAL_FAILURE(StartLogger());
    ASSERT_NO_FATAL_FAILURE(RunTest());
    // With the meter at 0, the error is printed as 100 % and every channel fails.
    const std::string failed = Channel("0.000000", "10000.000000", "100.000000", false);
    EXPECT_EQ(LogText(), "Starting Test\n" + failed + failed + failed + failed + "Frequency Test Complete\n");
}

// Reports without the channel's value, and other texts, leave the test
// waiting; a time-out is told.
TEST_F(CFrequencyTestDialogTest, AReportWithoutTheChannelIsIgnoredAndATimeOutIsTold)
{
    ASSERT_TRUE(dialog_.Create());
    // Created without a logger, so the dialog waits for a report.
    ASSERT_EQ(dialog_.State(), CFrequencyTestDialog::kWaitingForLogger);
    const auto feed = [&](std::uint16_t kind, const std::string& text) {
        std::vector<std::uint8_t> data(kTestResultTextOffset, 0);
        data.insert(data.end(), text.begin(), text.end());
        App().SendMessage(
            dialog_.Handle(), kUnsolicitedMessage, kind, 0, std::make_unique<CReplyMessage>(kind, 0, false, "", data));
    };
    // Each of these leaves the dialog waiting: an empty value, a report with no f2, a report
    // listing f2 before f1, and a full report sent under a different message kind.
    feed(kUnsolicitedTestResult, "f1:");
    feed(kUnsolicitedTestResult, "f1:10000,f3:1,f4:2");
    feed(kUnsolicitedTestResult, "f2:10000,f1:5,f3:1,f4:2");
    feed(0xE020, "f1:9000,f2:1,f3:1,f4:2");
    EXPECT_EQ(dialog_.State(), CFrequencyTestDialog::kWaitingForLogger);
    // A report with f1 to f4 in order, sent as a test result, moves the dialog on and takes f1's
    // 9000 as the logger's value.
    feed(kUnsolicitedTestResult, "f1:9000,f2:1,f3:1,f4:2");
    EXPECT_EQ(dialog_.State(), CFrequencyTestDialog::kComparing);
    EXPECT_DOUBLE_EQ(dialog_.LoggerFrequency(), 9000.0);
    // Texts that are no report do not compare.
    feed(kUnsolicitedTestResult, "Cjc [25.00]");
    EXPECT_EQ(dialog_.State(), CFrequencyTestDialog::kComparing);

    // The time-out shows an error box and posts the link-lost notice to the main frame.
    App().SendMessage(dialog_.Handle(), kTimeoutMessage, kRequestHTest, kRequestHTest);
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "** TIMEOUT **");
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Communication Timeout");
    EXPECT_EQ(Prompts().messageBoxes[0].icon, MessageBoxIcon::Error);
    const auto posts = mainFrame_.Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].id, ProgramEngineTestServices::kLinkLostNoticeMessage);
}

}  // namespace
}  // namespace c_frequency_test_dialog_test
}  // namespace corvane::test
