#include "omcontrols/MeterPainters.h"

namespace corvane::omc {

bool PaintMeter(const PaintRequest&) { return false; }

}  // namespace corvane::omc
