/*
 * Runs the Page Size dialog. The constructor wires each size radio button to OnChoice.
 * OnInitDialog selects the button that matches the size it was given and limits the edits' length.
 * DoDataExchange moves the choice and both sides between the members and the controls. Choosing a
 * preset copies its size into the members and the edits, and every choice change enables or
 * disables the edits again.
 */
#include "pages/CCustomPageSetup.h"

#include "pages/PageSizeChoices.h"
#include "platform/DataExchange.h"
#include "platform/EditControl.h"
#include "res/PageDialogs.h"
#include "res/PageIds.h"

#include <optional>
#include <string>

namespace corvane {

CCustomPageSetup::CCustomPageSetup(std::uint32_t width, std::uint32_t height, Window* parent)
    : Dialog(res::kCustomPageSetupDialog, parent), width_(width), height_(height)
{
    // The buttons' ids are taken to be consecutive from kIdcPageSizeVga, so choice n is id
    // kIdcPageSizeVga + n; DdxRadio uses the same index in choice_.
    for (int choice = 0; choice < kPageSizeChoiceCount; ++choice)
        On(Notification::Clicked, res::kIdcPageSizeVga + choice, [this, choice](NotifyEvent&) { OnChoice(choice); });
}

CCustomPageSetup::~CCustomPageSetup() = default;

bool CCustomPageSetup::OnInitDialog()
{
    // This is computed before Dialog::OnInitDialog, so the base call starts from the choice that
    // matches the size passed in.
    choice_ = PageSizeChoiceFor({width_, height_});
    for (const int id : {res::kIdcPageWidth, res::kIdcPageHeight})
        if (auto* edit = GetControlAs<EditControl>(id))
            edit->SetLimitText(kSideDigits);
    const bool result = Dialog::OnInitDialog();
    // This runs after the base call so that the controls are in place; the edits stay disabled
    // unless the choice is kCustomPageSizeChoice.
    EnableSideEdits();
    return result;
}

void CCustomPageSetup::DoDataExchange(DataExchange& exchange)
{
    DdxRadio(exchange, res::kIdcPageSizeVga, choice_);
    DdxUnsigned(exchange, res::kIdcPageWidth, width_, kMinimumSide, kMaximumSide);
    DdxUnsigned(exchange, res::kIdcPageHeight, height_, kMinimumSide, kMaximumSide);
}

void CCustomPageSetup::OnChoice(int choice)
{
    choice_ = choice;
    // A screen size replaces the numbers; "Custom:" keeps those the edits
    // show, which are the last size chosen or what was typed.
    if (const std::optional<PagePixelSize> size = PageSizeOfChoice(choice)) {
        width_ = size->width;
        height_ = size->height;
        if (Control* edit = GetControl(res::kIdcPageWidth))
            edit->SetText(std::to_string(width_));
        if (Control* edit = GetControl(res::kIdcPageHeight))
            edit->SetText(std::to_string(height_));
    }
    EnableSideEdits();
}

void CCustomPageSetup::EnableSideEdits()
{
    const bool custom = choice_ == kCustomPageSizeChoice;
    for (const int id : {res::kIdcPageWidth, res::kIdcPageHeight})
        if (Control* edit = GetControl(id))
            edit->Enable(custom);
}

}  // namespace corvane
