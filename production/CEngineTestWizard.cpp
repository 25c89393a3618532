#include "production/CEngineTestWizard.h"

#include "production/CEngineAccuracyTestPage.h"
#include "production/CEngineCalibrationPage.h"
#include "production/CEngineMiscTestPage.h"

#include <memory>

namespace corvane {

CEngineTestWizard::CEngineTestWizard(EngineTestServices& services, Window* parent)
    : PropertySheet("Engineering Test", parent),
      accuracy_(AddPage(std::make_unique<CEngineAccuracyTestPage>(services))),
      calibration_(AddPage(std::make_unique<CEngineCalibrationPage>(services))),
      misc_(AddPage(std::make_unique<CEngineMiscTestPage>(services)))
{
    SetWizardMode();
}

CEngineTestWizard::~CEngineTestWizard() = default;

// The pages ask for Back and Next; on the last page Next is Finish, shown
// disabled until its boxes are checked.
std::intptr_t CEngineTestWizard::OnMessage(Message& message)
{
    if (message.id == kSetWizardButtonsMessage && GetActiveIndex() == GetPageCount() - 1) {
        int buttons = static_cast<int>(message.lParam);
        buttons
            = (buttons & kWizardNext) != 0 ? (buttons & ~kWizardNext) | kWizardFinish : buttons | kWizardDisabledFinish;
        message.lParam = buttons;
    }
    return PropertySheet::OnMessage(message);
}

}  // namespace corvane
