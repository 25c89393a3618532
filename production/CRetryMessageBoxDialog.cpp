/*
 * Builds the retry message box. The constructor keeps the text, caption and Retry choice, and
 * binds Retry to end the dialog with kIdRetry. OnInitDialog fills in the text and caption and
 * shows or hides Retry once the controls exist.
 */
#include "production/CRetryMessageBoxDialog.h"

#include "platform/Control.h"
#include "res/RetryMessageBoxDialog.h"
#include "res/RetryMessageBoxIds.h"

namespace corvane {

CRetryMessageBoxDialog::CRetryMessageBoxDialog(std::string message, std::string caption, bool showRetry, Window* parent)
    : Dialog(res::kRetryMessageBoxDialog, parent), message_(std::move(message)), caption_(std::move(caption)),
      showRetry_(showRetry)
{
    On(Notification::Clicked, kIdRetry, [this](NotifyEvent&) { EndDialog(kIdRetry); });
}

bool CRetryMessageBoxDialog::OnInitDialog()
{
    (void)Dialog::OnInitDialog();
    GetControl(res::kIdcRetryMessageBoxText)->SetText(message_);
    SetCaption(caption_);
    GetControl(kIdRetry)->Show(showRetry_);
    return true;
}

}  // namespace corvane
