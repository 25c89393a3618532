#pragma once

#include "shell/SettingProblem.h"

#include <array>
#include <string>
#include <vector>

namespace corvane {

// The rules of the Front panel page of the configuration sheet, apart from
// its window.

// The page's boxes as the user left them.
struct FrontPanelPageEntries {
    // The four probe/message auto-sequence intervals.
    std::array<std::string, 4> intervals;
    std::string keySequence;
};

struct FrontPanelPageCheck {
    // The key sequence upper-cased, as the page shows and keeps it.
    std::string keySequence;
    // Every problem of the page in page order (fields are the page's
    // control ids): an interval that is not a whole number from 1 to 99,
    // and a key sequence that is not six of U, D, B and S.
    std::vector<SettingProblem> problems;
};

FrontPanelPageCheck CheckFrontPanelPage(FrontPanelPageEntries entries);

}  // namespace corvane
