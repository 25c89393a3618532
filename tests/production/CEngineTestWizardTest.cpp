/*
 * Runs the three-page engineering test wizard modally and drives it from a timer. On each page it
 * checks which wizard buttons show and are enabled, before and after all of that page's boxes are
 * checked, and it checks that Finish ends the modal loop with its own id. A second test builds the
 * wizard with services pointed at a meter library path that does not exist. It checks that the
 * load failure is told once and that each page's meter setup still returns -1 with its own
 * message.
 */
#include "production/CEngineTestWizard.h"

#include "EngineTestFixture.h"

#include "platform/ButtonControl.h"
#include "production/CEngineAccuracyTestPage.h"
#include "production/CEngineCalibrationPage.h"
#include "production/CEngineMiscTestPage.h"
#include "production/ProgramEngineTestServices.h"
#include "res/EngineAccuracyTestIds.h"
#include "res/EngineCalibrationIds.h"
#include "res/EngineMiscTestIds.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace corvane::test {
namespace c_engine_test_wizard_test {
namespace {

using S = PropertySheet;

class CEngineTestWizardTest : public EngineTestFixture {};

TEST_F(CEngineTestWizardTest, EachPageLetsTheTechnicianOnOnceItsBoxesAreCheckedAndTheLastFinishes)
{
    ASSERT_NO_FATAL_FAILURE(StartLogger());
    CEngineTestWizard wizard(services_);
    // The buttons the technician sees: Back, Next and Finish, each enabled
    // or not ("-" hidden), once the posted changes have arrived.
    const auto buttons = [&] {
        // The 50 ms wait lets posted button-state changes be handled before the buttons are read.
        App().WaitMilliseconds(50);
        std::string seen;
        for (const int id : {S::kIdWizardBack, S::kIdWizardNext, S::kIdWizardFinish}) {
            Control* button = wizard.GetControl(id);
            // The letters follow the order Back, Next, Finish. For example, "ED-" means Back
            // enabled, Next disabled and Finish hidden.
            seen += !button->IsVisible() ? '-' : button->IsEnabled() ? 'E' : 'D';
        }
        return seen;
    };
    const auto checkAll = [](Dialog& page, std::initializer_list<int> boxes) {
        for (const int box : boxes) {
            auto* check = page.GetControlAs<ButtonControl>(box);
            // A missing box stops checking that page, and the failure names the page caption and
            // the box id.
            ASSERT_NE(check, nullptr) << page.Layout().caption << " " << box;
            check->Click();
        }
    };
    std::vector<std::pair<int, std::string>> seen;
    wizard.PostMessage(kUserMessage);
    RecordingWindow driver;
    // The waits below let the timer come again: the pages are gone through once.
    bool started = false;
    driver.onMessage = [&](Message&) {
        if (!wizard.IsOpen() || started)
            return std::intptr_t{0};
        started = true;
        seen.emplace_back(wizard.GetActiveIndex(), buttons());
        EXPECT_TRUE(wizard.SaveImage(OutputFile("EngineTestWizard-accuracy.png").string()));
        // The accuracy page needs two boxes, the calibration page three and the misc page eleven.
        // Each page's forward button enables only once all of its boxes are checked.
        checkAll(wizard.Accuracy(), {res::kIdcAccuracyInputsTested, res::kIdcAccuracyThreeVoltTested});
        seen.emplace_back(wizard.GetActiveIndex(), buttons());
        wizard.GetControlAs<ButtonControl>(S::kIdWizardNext)->Click();
        seen.emplace_back(wizard.GetActiveIndex(), buttons());
        EXPECT_TRUE(wizard.SaveImage(OutputFile("EngineTestWizard-calibration.png").string()));
        checkAll(wizard.Calibration(),
            {res::kIdcCalibrationConstantsSent, res::kIdcCalibrationArraySent, res::kIdcCalibrationDacTested});
        seen.emplace_back(wizard.GetActiveIndex(), buttons());
        wizard.GetControlAs<ButtonControl>(S::kIdWizardNext)->Click();
        seen.emplace_back(wizard.GetActiveIndex(), buttons());
        EXPECT_TRUE(wizard.SaveImage(OutputFile("EngineTestWizard-misc.png").string()));
        checkAll(wizard.Misc(),
            {res::kIdcMiscVBattOk, res::kIdcMiscDigitalInputsOk, res::kIdcMiscEthernetOk, res::kIdcMiscLithiumOk,
                res::kIdcMiscOutputsOk, res::kIdcMiscLcdOk, res::kIdcMiscMemoryOk, res::kIdcMiscPortsOk,
                res::kIdcMiscFrontPanelOk, res::kIdcMiscCardOk, res::kIdcMiscTevlinkOk});
        seen.emplace_back(wizard.GetActiveIndex(), buttons());
        // Finish ends DoModal, which must return kIdWizardFinish.
        wizard.GetControlAs<ButtonControl>(S::kIdWizardFinish)->Click();
        return std::intptr_t{0};
    };
    driver.SetTimer(1, 100);
    EXPECT_EQ(wizard.DoModal(), S::kIdWizardFinish);
    driver.KillTimer(1);
    // Each pair is the active page index and the button letters. On the last page Next is hidden
    // and Finish takes its place.
    EXPECT_EQ(seen,
        (std::vector<std::pair<int, std::string>>{
            {0, "ED-"}, {0, "EE-"}, {1, "ED-"}, {1, "EE-"}, {2, "E-D"}, {2, "E-E"}}));
}

TEST_F(CEngineTestWizardTest, AMissingMeterLibraryIsToldOnceAndTheMeterStepsStillSayTheyFailed)
{
    // A path under the simulator directory that does not exist, so loading the meter library
    // fails.
    const std::string missing = std::string(CORVANE_SIM_GPIB_DIR) + "/absent/libgpib.so.0";
    ProgramEngineTestServices services(App(), thread_.ThreadId(), mainFrame_, missing);
    const auto boxTexts = [&] {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& box : Prompts().messageBoxes)
            texts.push_back(box.text);
        // Clears the boxes after reading, so each call returns only the boxes shown since the
        // previous call.
        Prompts().messageBoxes.clear();
        return texts;
    };
    Prompts().messageBoxes.clear();
    CEngineTestWizard wizard(services);
    // One load-failure box for the whole wizard, shown while it is being built.
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Failed to load " + missing + "\n"});

    // Each page's meter step still tells its own failure.
    EXPECT_EQ(wizard.Accuracy().Meter().SetupMeterVolts(), -1);
    EXPECT_EQ(wizard.Calibration().Meter().SetupMeterStats(), -1);
    EXPECT_EQ(wizard.Misc().Meter().SetupMeterFrequency(), -1);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Error Initializing Meter - SetupMeterVolts()",
                              "Error Initializing Meter 1", "Error Initializing Meter 3"}));
}

}  // namespace
}  // namespace c_engine_test_wizard_test
}  // namespace corvane::test
