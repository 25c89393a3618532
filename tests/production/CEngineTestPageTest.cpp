/*
 * Checks the shared engineering test page base through a small page built from its own template.
 * The page's required check boxes steer the wizard buttons, logger test results reach it only
 * after it registers, its log control collects written lines, and a time-out is both shown and
 * posted to the main frame. Each test builds its own wizard-mode sheet against a started logger.
 */
#include "production/CEngineTestPage.h"

#include "EngineTestFixture.h"

#include "halvix/protocol/EngineeringTestLayout.h"
#include "platform/ButtonControl.h"
#include "platform/EditControl.h"
#include "platform/PropertySheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane::test {
namespace c_engine_test_page_test {
namespace {

constexpr int kFirstBox = 1301;
constexpr int kSecondBox = 1302;

// The edit uses the base class's log id, so Log writes into it. The two check boxes are the ones
// passed to the base as required.
constexpr ControlTemplate kControls[] = {
    {ControlKind::Edit, CEngineTestPage::kIdcLog, "", {8, 8, 300, 120}, control_style::kMultiLine},
    {ControlKind::CheckBox, kFirstBox, "First done", {8, 136, 140, 20}},
    {ControlKind::CheckBox, kSecondBox, "Second done", {160, 136, 140, 20}},
};
constexpr DialogTemplate kPage{9001, "Bench", 320, 170, kControls};

// A page that logs the test results it is given.
class BenchPage final : public CEngineTestPage {
public:
    // Passes both box ids as the set that must all be checked before Next is allowed.
    explicit BenchPage(EngineTestServices& services) : CEngineTestPage(kPage, services, {kFirstBox, kSecondBox}) {}

    void Listen() { RegisterForTestResults(); }
    void Write(const std::string& text) { Log(text); }
    std::vector<std::string> results;

protected:
    // Called for each test result once the page has registered; stores the texts in arrival order.
    void OnTestResult(std::string_view text) override { results.emplace_back(text); }
};

class CEngineTestPageTest : public EngineTestFixture {};

TEST_F(CEngineTestPageTest, TestResultsReachARegisteredPageAndTheBoxesSetTheWizardButtons)
{
    ASSERT_NO_FATAL_FAILURE(StartLogger());
    PropertySheet sheet("Engineering Test");
    sheet.SetWizardMode();
    BenchPage& page = sheet.AddPage(std::make_unique<BenchPage>(services_));
    ASSERT_TRUE(sheet.Create());
    // With no box checked, only Back is allowed.
    ASSERT_TRUE(WaitFor([&] { return sheet.WizardButtons() == PropertySheet::kWizardBack; }));

    // Checking both boxes allows Next; unchecking one takes it back.
    page.GetControlAs<ButtonControl>(kFirstBox)->Click();
    page.GetControlAs<ButtonControl>(kSecondBox)->Click();
    EXPECT_TRUE(
        WaitFor([&] { return sheet.WizardButtons() == (PropertySheet::kWizardBack | PropertySheet::kWizardNext); }));
    page.GetControlAs<ButtonControl>(kSecondBox)->Click();
    EXPECT_TRUE(WaitFor([&] { return sheet.WizardButtons() == PropertySheet::kWizardBack; }));

    // The logger's test results come once the page has registered for them.
    ASSERT_EQ(CxDbmSet(page.Handle(), kEngineeringMessagesOn), kCxOk);
    ASSERT_EQ(CxHTest(page.Handle(), kHTestSerialLoopback), kCxOk);
    App().WaitMilliseconds(200);
    EXPECT_TRUE(page.results.empty());
    // Registering covers only results that arrive afterwards. The earlier result is not delivered,
    // so exactly one text appears.
    page.Listen();
    ASSERT_EQ(CxHTest(page.Handle(), kHTestSerialLoopback), kCxOk);
    EXPECT_TRUE(WaitFor([&] { return !page.results.empty(); }));
    EXPECT_EQ(page.results, std::vector<std::string>{"Serial Port Loopback Passed"});

    page.Write("Starting Test");
    // Log appends a newline after each text.
    EXPECT_EQ(page.GetControl(CEngineTestPage::kIdcLog)->GetText(), "Starting Test\n");
    EXPECT_TRUE(Prompts().messageBoxes.empty());
}

TEST_F(CEngineTestPageTest, ATimeOutIsToldToTheMainFrameAndTheTechnician)
{
    ASSERT_NO_FATAL_FAILURE(StartLogger());
    PropertySheet sheet("Engineering Test");
    sheet.SetWizardMode();
    BenchPage& page = sheet.AddPage(std::make_unique<BenchPage>(services_));
    ASSERT_TRUE(sheet.Create());
    // Sent synchronously, so the box and the post are checked with no wait.
    App().SendMessage(page.Handle(), kTimeoutMessage, kRequestHTest);
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "** TIMEOUT **");
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Communication Timeout");
    const auto posts = mainFrame_.Posts();
    ASSERT_EQ(posts.size(), 1u);
    // Exactly one post reaches the main frame: the link-lost notice.
    EXPECT_EQ(posts[0].id, ProgramEngineTestServices::kLinkLostNoticeMessage);
}

}  // namespace
}  // namespace c_engine_test_page_test
}  // namespace corvane::test
