#include "omcontrols/MeterPainters.h"

#include <gtest/gtest.h>

namespace corvane::omc {
namespace meter_painters_test {
namespace {}  // namespace
}  // namespace meter_painters_test
}  // namespace corvane::omc
