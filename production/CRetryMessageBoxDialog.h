#pragma once

#include "platform/Dialog.h"

#include <string>

namespace corvane {

// The message box of the engineering test pages: a message under the
// caller's caption, with OK and Cancel and, when the caller offers it,
// Retry. DoModal gives kIdOk, kIdCancel (also for the close box) or kIdRetry.
class CRetryMessageBoxDialog : public Dialog {
public:
    CRetryMessageBoxDialog(std::string message, std::string caption, bool showRetry, Window* parent = nullptr);

protected:
    bool OnInitDialog() override;

private:
    std::string message_;
    std::string caption_;
    bool showRetry_;
};

}  // namespace corvane
