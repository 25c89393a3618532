#pragma once

namespace corvane::res {

// "Program USB": the production dialog that programs a logger's USB interface chip.
inline constexpr int kDialogProgramUsb = 491;
inline constexpr int kIdcProgramUsbSerialNumber = 1001;
inline constexpr int kIdcProgramUsbProgram = 1036;

}  // namespace corvane::res
