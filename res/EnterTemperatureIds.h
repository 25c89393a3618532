#pragma once

namespace corvane::res {

// "Enter Temperature": the actual temperature the technician reads off the
// bench thermometer.
inline constexpr int kDialogEnterTemperature = 503;
inline constexpr int kIdcEnterTemperatureValue = 1001;

}  // namespace corvane::res
