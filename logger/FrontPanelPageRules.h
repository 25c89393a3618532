#pragma once

#include "shell/SettingProblem.h"

#include <array>
#include <string>
#include <string_view>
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

// shown: the boxes as the page showed them when it loaded the logger's
// values. A box whose value equals what it showed is not checked and
// keeps its text (the key sequence is not upper-cased), so a value the
// logger holds goes as held while the user leaves it alone, even one the
// page would refuse. Null: every box is checked.
FrontPanelPageCheck CheckFrontPanelPage(FrontPanelPageEntries entries, const FrontPanelPageEntries* shown = nullptr);

// A box's value is the one it showed: the same whole number in an interval
// box, the same text otherwise.
bool SameFrontPanelBox(std::string_view entered, std::string_view shown);

}  // namespace corvane
