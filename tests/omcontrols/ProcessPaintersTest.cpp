#include "omcontrols/ProcessPainters.h"

#include <gtest/gtest.h>

namespace corvane::omc {
namespace process_painters_test {
namespace {}  // namespace
}  // namespace process_painters_test
}  // namespace corvane::omc
