#include "omcontrols/ProcessPainters.h"

namespace corvane::omc {

bool PaintProcess(const PaintRequest&) { return false; }

}  // namespace corvane::omc
