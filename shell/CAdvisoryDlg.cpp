/*
 * Shows a modal advisory box of one of four types and returns the pressed choice as a message-box
 * code. Show stores the type and text. OnInitDialog labels the buttons for that type and fits the
 * text, and a button handler or OnCancel sets result_ before the dialog ends. When the user ticks
 * the don't-show choice, Answer adds the text to the shared AdvisorySuppressions, and later Show
 * calls for the same text return kIdIgnore without opening a window.
 */
#include "shell/CAdvisoryDlg.h"

#include "platform/ButtonControl.h"
#include "platform/Control.h"
#include "res/AdvisoryDialog.h"
#include "res/ResourceIds.h"
#include "shell/AdvisorySuppressions.h"

namespace corvane {

CAdvisoryDlg::CAdvisoryDlg(AdvisorySuppressions& suppressed, Window* parent)
    : Dialog(res::kAdvisoryDialog, parent), suppressed_(suppressed)
{
    // The first button answers OK for kOkCancel and kUnlabelled, and Yes for kOk and kYesNo.
    On(Notification::Clicked, res::kIdcAdvisoryFirst,
        [this](NotifyEvent&) { Answer(boxType_ == kOkCancel || boxType_ == kUnlabelled ? kIdOk : kIdYes); });
    // The second button is hidden for kOk; kYesNo answers No, while kOkCancel and kUnlabelled
    // answer Cancel.
    On(Notification::Clicked, res::kIdcAdvisorySecond, [this](NotifyEvent&) {
        switch (boxType_) {
        case kOk: Answer(kIdYes); break;
        case kYesNo: Answer(kIdNo); break;
        default: Answer(kIdCancel); break;
        }
    });
}

int CAdvisoryDlg::Show(int boxType, std::string_view text)
{
    boxType_ = boxType;
    text_ = std::string(text);
    if (suppressed_.Contains(text_))
        return kIdIgnore;
    // Reset so that an earlier call's answer cannot come back from this one; DoModal's own return
    // is ignored because result_ carries the answer.
    result_ = 0;
    (void)DoModal();
    return result_;
}

bool CAdvisoryDlg::OnInitDialog()
{
    (void)Dialog::OnInitDialog();
    Control* first = GetControl(res::kIdcAdvisoryFirst);
    Control* second = GetControl(res::kIdcAdvisorySecond);
    switch (boxType_) {
    case kOkCancel:
        first->SetText("OK");
        second->SetText("Cancel");
        break;
    case kOk:
        first->SetText("Ok");
        second->Show(false);
        break;
    case kYesNo:
        first->SetText("Yes");
        second->SetText("No");
        break;
    default: break;
    }
    // The text is set before FitText, which measures its wrapped height.
    GetControl(res::kIdcAdvisoryMessage)->SetText(text_);
    FitText();
    return true;
}

void CAdvisoryDlg::FitText()
{
    // A text longer than the box was made for pushes the choice and the
    // buttons down and the box grows with them, so all of it shows.
    Control* message = GetControl(res::kIdcAdvisoryMessage);
    const DialogRect area = message->Rect();
    const int grow = message->WrappedTextHeight() - area.height;
    if (grow <= 0)
        return;
    message->Move({area.x, area.y, area.width, area.height + grow});
    for (const int id : {res::kIdcAdvisoryDontShow, res::kIdcAdvisoryFirst, res::kIdcAdvisorySecond}) {
        Control* below = GetControl(id);
        const DialogRect place = below->Rect();
        below->Move({place.x, place.y + grow, place.width, place.height});
    }
    const Size size = ClientSize();
    (void)ResizeClient({size.width, size.height + grow});
}

void CAdvisoryDlg::OnCancel()
{
    // Escape and the close box answer as the box's negative choice.
    switch (boxType_) {
    case kOk: result_ = kIdYes; break;
    case kYesNo: result_ = kIdNo; break;
    default: result_ = kIdCancel; break;
    }
    EndDialog(kIdCancel);
}

void CAdvisoryDlg::Answer(int result)
{
    result_ = result;
    if (GetControlAs<ButtonControl>(res::kIdcAdvisoryDontShow)->GetCheck() != 0)
        suppressed_.Add(text_);
    EndDialog(kIdOk);
}

}  // namespace corvane
