#pragma once

#include "platform/DialogTemplate.h"

namespace corvane::res {

// "Engine Accuracy Test Page": the test log, the positive, negative and
// 3.2 V tests, a single test of a range and input, and the boxes that
// confirm the inputs were tested.
extern const DialogTemplate kEngineAccuracyTestPage;

}  // namespace corvane::res
