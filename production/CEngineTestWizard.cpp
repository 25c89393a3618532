#include "production/CEngineTestWizard.h"

#include "production/CEngineAccuracyTestPage.h"
#include "production/CEngineCalibrationPage.h"
#include "production/CEngineMiscTestPage.h"
#include "production/CMeterIo.h"
#include "production/EngineTestServices.h"

#include <memory>

namespace corvane {

CEngineTestWizard::CEngineTestWizard(EngineTestServices& services, Window* parent)
    : CEngineTestWizard(services, parent, std::make_shared<CMeterIo>(services.MeterLibrary()))
{}

// The pages share one bench meter: its library is loaded, and a failure to
// load it told, once for the wizard.
CEngineTestWizard::CEngineTestWizard(EngineTestServices& services, Window* parent, std::shared_ptr<CMeterIo> meter)
    : PropertySheet("Engineering Test", parent),
      accuracy_(AddPage(std::make_unique<CEngineAccuracyTestPage>(services, meter))),
      calibration_(AddPage(std::make_unique<CEngineCalibrationPage>(services, meter))),
      misc_(AddPage(std::make_unique<CEngineMiscTestPage>(services, meter)))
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
