#pragma once

#include "platform/Dialog.h"

#include <cstdint>

namespace corvane {

// "Web Page Security": the security level of a designed page, 0 "none",
// 1 "Low", 2 "Medium" or 3 "High". The caller sets the page's level before
// running the dialog and stores SecurityLevel back only on OK, so Cancel
// leaves the page as it was. Each button click, and OK, reads the chosen
// level into the dialog's own member at once; a level outside the four,
// which checks no button, stays until a button is chosen.
class CSecuritySetup : public Dialog {
public:
    explicit CSecuritySetup(Window* parent = nullptr);
    ~CSecuritySetup() override;

    std::int32_t SecurityLevel() const { return level_; }
    void SetSecurityLevel(std::int32_t level) { level_ = level; }

protected:
    void DoDataExchange(DataExchange& exchange) override;

private:
    int level_ = 0;
};

}  // namespace corvane
