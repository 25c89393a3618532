/*
 * Lets the logged-in user change their logger password. OnOK checks the three edit boxes, converts
 * the name and passwords to code page 1252 and sends the request through CxPassWd with this
 * dialog's window as the reply window. The answer arrives later in OnCommReply, or OnCommTimeout
 * runs when none comes. The pending_ flag ties the two together: it is set only after the library
 * accepted a send, and cleared by the matching reply or time-out. OnInitDialog needs an
 * authenticated connection, otherwise the dialog closes with kIdCancel at once.
 */
#include "logger/CChangePasswordDialog.h"

#include "base/Cp1252.h"
#include "comms/CConnectionDetails.h"
#include "halvix/CReplyMessage.h"
#include "halvix/HalvixLib.h"
#include "halvix/protocol/RequestTypes.h"
#include "logger/UserDialogBoxes.h"
#include "platform/EditControl.h"
#include "res/LoggerUserDialogs.h"
#include "res/LoggerUserIds.h"
#include "shell/CodePageCheck.h"
#include "shell/StatusHelpers.h"

namespace corvane {

namespace {

constexpr std::string_view kCaption = "Change Password";
// Passed to Utf8ToCp1252 as the byte limit for the login name, as kPasswordLimit is for each
// password.
constexpr std::size_t kUserNameLimit = 23;

}  // namespace

CChangePasswordDialog::CChangePasswordDialog(CConnectionDetails& connection, StatusSink& status, Window* parent)
    : CCommDialog(res::kChangePasswordDialog, connection, parent), status_(status)
{}

CChangePasswordDialog::~CChangePasswordDialog() = default;

bool CChangePasswordDialog::OnInitDialog()
{
    CCommDialog::OnInitDialog();
    // The same kPasswordLimit is used again when the texts are converted in OnOK, so the boxes
    // cannot take more than the conversion keeps.
    for (int id : {res::kIdcCurrentPassword, res::kIdcNewPassword, res::kIdcConfirmPassword}) {
        if (auto* edit = GetControlAs<EditControl>(id))
            edit->SetLimitText(kPasswordLimit);
    }
    // On an unauthenticated connection the warning is shown and the dialog ends before userName_
    // is read, so it stays empty.
    if (!Connection().IsAuthenticated()) {
        ShowUserBox(Handle(), "You must log in before changing passwords", kCaption, MessageBoxIcon::Warning);
        EndDialog(kIdCancel);
        return true;
    }
    // The name is taken once at opening; OnOK sends this name, never a typed one.
    userName_ = Connection().GetLoginUserName();
    return true;
}

std::string CChangePasswordDialog::Text(int id) const
{
    // A missing control reads as an empty string, which the empty-text checks in OnOK then refuse.
    const auto* edit = GetControlAs<EditControl>(id);
    return edit != nullptr ? edit->GetText() : std::string();
}

void CChangePasswordDialog::OnOK()
{
    // Each check below shows a box and returns without ending the dialog, so the user can correct
    // the entry. A successful send also leaves the dialog open; only a successful reply closes it.
    const std::string current = Text(res::kIdcCurrentPassword);
    const std::string next = Text(res::kIdcNewPassword);
    const std::string confirmation = Text(res::kIdcConfirmPassword);
    if (current.empty()) {
        ShowUserBox(Handle(), "Please enter your current password.", kCaption, MessageBoxIcon::Warning);
        return;
    }
    if (next.empty()) {
        ShowUserBox(Handle(), "Please enter your new password.", kCaption, MessageBoxIcon::Warning);
        return;
    }
    if (confirmation.empty()) {
        ShowUserBox(Handle(), "Please confirm your new password.", kCaption, MessageBoxIcon::Warning);
        return;
    }
    // The comparison is exact and byte for byte, so a difference in case counts as a mismatch.
    if (next != confirmation) {
        ShowUserBox(Handle(),
            "The new password and confirmation password\ndo not match.\n\nPlease correct this before retrying.",
            "Password Mismatch", MessageBoxIcon::Warning);
        return;
    }
    // The new password must be a text the logger can store. The current
    // one is converted as it always was, so that a password an earlier
    // program stored with '?' for such a character still matches.
    const PageText typed{{res::kIdcNewPassword, "New Password"}, next, {}};
    if (!AcceptsTypedTexts(*this, {}, std::span(&typed, 1)))
        return;
    // A nonzero result means the request was not sent; pending_ stays false, so no reply to it is
    // counted.
    if (CxPassWd(Handle(), Utf8ToCp1252(userName_, kUserNameLimit), Utf8ToCp1252(current, kPasswordLimit),
            Utf8ToCp1252(next, kPasswordLimit))
        != 0) {
        ShowUserBox(Handle(), "There was a communication error sending\nthe change password request", "Change password",
            MessageBoxIcon::Warning);
        return;
    }
    // The flag is set only here, after the library took the request.
    pending_ = true;
}

void CChangePasswordDialog::OnCommReply(std::unique_ptr<CReplyMessage> reply)
{
    // Only the answer to the request this dialog is waiting for counts: a
    // late answer after a time-out, or any other, changes nothing.
    if (reply->RequestType() != kRequestPassWd || !reply->HasData() || !pending_)
        return;
    // The flag is cleared before any box is shown, so a repeated reply to the same request is
    // ignored.
    pending_ = false;
    if (!reply->ErrorFlag()) {
        ShowUserBox(Handle(), "Password Change Successful", kCaption, MessageBoxIcon::Information);
        EndDialog(kIdOk);
        return;
    }
    // A refused login means the current password was wrong. pending_ is already false, so pressing
    // OK again sends a fresh request.
    if (reply->Code() == kCodeLoginRefused)
        ShowUserBox(Handle(), "Password Change Unsuccessful\n\nReenter Current Password and try again.\n\n", kCaption,
            MessageBoxIcon::Warning);
    else
        ShowUserBox(Handle(), "Unexpected error while changing the password\n\nMessage: '" + ReplyText(*reply) + "'",
            kCaption, MessageBoxIcon::Warning);
}

// The status shows "Timeout" for any request type. Only a time-out of the password request clears
// pending_ and gives the box that asks to retry; any other type gets the plain box.
void CChangePasswordDialog::OnCommTimeout(std::uint16_t requestType)
{
    SetStatusProgress(status_, "Timeout", false);
    if (requestType == kRequestPassWd) {
        pending_ = false;
        ShowUserBox(Handle(),
            "There was a communication timeout while\nrequesting the password change.\n\nPlease try again.",
            "Communication Timeout", MessageBoxIcon::Error);
        return;
    }
    ShowUserBox(Handle(), "** TIMEOUT **", "Communication Timeout", MessageBoxIcon::Error);
}

}  // namespace corvane
