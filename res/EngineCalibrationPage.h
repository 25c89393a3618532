#pragma once

#include "platform/DialogTemplate.h"

namespace corvane::res {

// "Engine Calibration Page": the calibration log, the calibration steps'
// buttons, the measured values and the boxes that confirm the calibration
// was sent and the DAC tested.
extern const DialogTemplate kEngineCalibrationPage;

}  // namespace corvane::res
