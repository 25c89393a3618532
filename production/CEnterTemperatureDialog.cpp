/*
 * Copies the typed temperature through the caller's pointer when OK is pressed, then closes the
 * dialog; with a null pointer OK only closes it.
 */
#include "production/CEnterTemperatureDialog.h"

#include "platform/Control.h"
#include "production/EngineTestNumbers.h"
#include "res/EnterTemperatureDialog.h"
#include "res/EnterTemperatureIds.h"

namespace corvane {

CEnterTemperatureDialog::CEnterTemperatureDialog(float* temperature, Window* parent)
    : Dialog(res::kEnterTemperatureDialog, parent), temperature_(temperature)
{}

void CEnterTemperatureDialog::OnOK()
{
    if (temperature_ != nullptr)
        *temperature_ = static_cast<float>(ForgivingDecimal(GetControl(res::kIdcEnterTemperatureValue)->GetText()));
    Dialog::OnOK();
}

}  // namespace corvane
