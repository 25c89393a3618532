/*
 * Runs the logger's password commands from the communications window. Password Management first
 * shows a network warning, then takes one of four paths from the connection's state: on a
 * full-access connection it creates the password table through the user list; with no rights
 * loaded it offers to switch passwords on; where kRequestPassMan is allowed it opens the user
 * list; otherwise it falls through to Change Password. Switching passwords on is asynchronous.
 * CxPassMan sends the request and sets passwordsBeingEnabled_, and the reply or timeout handlers
 * clear it. A successful reply marks rights loaded, drops authentication and posts a reconnect
 * request.
 */
#include "commwindow/PasswordCommands.h"

#include "comms/CConnectionDetails.h"
#include "commwindow/CLaunchDoc.h"
#include "commwindow/CLaunchView.h"
#include "commwindow/CommWindowCommandHost.h"
#include "commwindow/CommWindowServices.h"
#include "commwindow/CommandBoxes.h"
#include "commwindow/ReplyErrorText.h"
#include "halvix/CReplyMessage.h"
#include "halvix/HalvixLib.h"
#include "halvix/protocol/RequestTypes.h"
#include "logger/CChangePasswordDialog.h"
#include "logger/CUserSelectionDialog.h"
#include "logger/LoggerUserTable.h"
#include "platform/DialogTemplate.h"

#include <cstdio>
#include <string>

namespace corvane {

void PasswordCommands::OnPasswordManagement()
{
    // While a switch-on request is awaiting its reply or timeout, the command does nothing, so a
    // second request cannot start; only the reply and timeout handlers clear this flag.
    if (passwordsBeingEnabled_)
        return;
    CommWindowServices& services = host_.CommandServices();
    CommandBoxes& boxes = host_.Boxes();
    CConnectionDetails& connection = services.Connection();
    const ConnectionKind kind = connection.GetConnectionKind();
    // The warning is asked on any connection other than USB or RS-232, and only until the user
    // accepts it once; after a Yes, SetNetworkPasswordWarningAccepted stops later runs from asking
    // again.
    if (kind != ConnectionKind::Usb && kind != ConnectionKind::Rs232 && !services.NetworkPasswordWarningAccepted()) {
        // Any answer but Yes, including closing the box, ends the command with nothing sent to the
        // logger.
        if (boxes.Ask("For better security, password management should be done via a USB connection.\n\nWould you "
                      "prefer to continue with a network connection?",
                "Password management", MessageBoxButtons::YesNo)
            != kIdYes)
            return;
        services.SetNetworkPasswordWarningAccepted(true);
    }
    // On a full-access connection the user is told that a table will be created, and the user list
    // that follows does the creating.
    if (connection.GetFullAccessFlag()) {
        boxes.Show("A password management table will be created in the connected data logger. The first user "
                   "entered will have permission to add, modify, and delete entries for additional users. The first "
                   "user will also be allowed to disable and re-enable password use.\n\nPlease ensure the first "
                   "user's credentials are recorded for future use.",
            "Password Management");
        // Only a logger whose passwords went on with its first user asks
        // for the login that the reconnect leads to; one that had users
        // already is offered to enable passwords the next time.
        if (RunUserSelection().passwordsSwitchedOn) {
            boxes.Show("Re-connect to the logger to enable Password Management.", "Password Management");
            // The host reconnects first and only then opens the connect dialog, so the dialog
            // starts from a fresh connection.
            host_.Reconnect(1);
            host_.ShowConnectDialog();
        }
        return;
    }
    // With no rights loaded, Yes sends the switch-on request; No and Cancel leave passwords off.
    if (!connection.IsRightsLoaded()) {
        if (boxes.Ask("Passwords are currently disabled.\n\nWould you like to enable them?\n\nYou will be required "
                      "to log in once enabled.",
                "Enable Passwords", MessageBoxButtons::YesNoCancel)
            != kIdYes)
            return;
        // SwitchArguments(true) supplies the operation and sub-code; the name and password are
        // empty strings and the last two arguments are zero.
        const PassManArguments on = LoggerUserTable::SwitchArguments(true);
        // A non-zero return counts as a failure to send; the flag stays clear, so the command can
        // be tried again at once.
        if (CxPassMan(host_.CommandWindow().Handle(), on.operation, on.subCode, "", "", 0, 0) != 0) {
            boxes.Show("Problem Enabling Passwords", "Communication Error");
            return;
        }
        // The command returns without waiting; a reply or timeout handler finishes the work and
        // clears this flag.
        passwordsBeingEnabled_ = true;
        return;
    }
    // Users whose rights allow the password-management request get the user list; all others reach
    // Change Password.
    if (connection.IsRequestAllowed(kRequestPassMan)) {
        // The hardware picture is rebuilt and every view of the launch document redrawn only when
        // the list reports a change; without a launch document only the redraw is skipped.
        if (RunUserSelection().changed) {
            host_.RebuildHardwarePicture();
            if (CLaunchDoc* doc = host_.GetLaunchDoc())
                doc->UpdateAllViews(nullptr);
        }
        return;
    }
    OnChangePassword();
}

// The dialog's result code is ignored, so OK and Cancel both report only the dialog's Changed and
// PasswordsSwitchedOn flags.
PasswordCommands::UserSelectionOutcome PasswordCommands::RunUserSelection()
{
    CommWindowServices& services = host_.CommandServices();
    CUserSelectionDialog dialog(services.Connection(), services.Status(), &host_.CommandWindow());
    // The callback captures this, which outlives the dialog because the dialog is a local
    // destroyed before the return.
    dialog.SetDisconnect([this] { host_.Reconnect(1); });
    (void)dialog.DoModal();
    return {dialog.Changed(), dialog.PasswordsSwitchedOn()};
}

void PasswordCommands::OnChangePassword()
{
    CommWindowServices& services = host_.CommandServices();
    CConnectionDetails& connection = services.Connection();
    if (!connection.IsRightsLoaded())
        return;
    if (connection.IsLoggerEnabled()) {
        host_.Boxes().Show("Passwords cannot be changed while the Logger is enabled.\n\nPlease stop the Logger "
                           "before changing passwords.",
            "Unable to Change Password");
        return;
    }
    CChangePasswordDialog dialog(connection, services.Status(), &host_.CommandWindow());
    (void)dialog.DoModal();
}

// An error reply clears the flag before it is forwarded, so OnPasswordManagementReply shows the
// error but returns at its flag check without reconnecting. A success is forwarded only while
// switching on is under way; otherwise it is ignored.
void PasswordCommands::OnPasswordSetReply(const CReplyMessage& reply)
{
    if (reply.ErrorFlag()) {
        passwordsBeingEnabled_ = false;
        OnPasswordManagementReply(reply);
    } else if (passwordsBeingEnabled_) {
        OnPasswordManagementReply(reply);
    }
}

// Any error is shown with its code and text. Then, only while switching on is under way, the
// request is ended: the success text is shown unless the reply failed, and the reconnect steps run
// in either case.
void PasswordCommands::OnPasswordManagementReply(const CReplyMessage& reply)
{
    if (reply.ErrorFlag()) {
        // 80 bytes hold the fixed text with any int code: it is 66 characters, and a code of
        // -2147483648 adds 11, giving 77 plus the terminator.
        char head[80];
        std::snprintf(head, sizeof head, "A problem (Error code %d) was encountered while enabling passwords\n\n",
            static_cast<int>(reply.Code()));
        host_.Boxes().Show(std::string(head) + "Error Text: '" + ReplyErrorText(reply) + "'", "Enable Passwords");
    }
    if (!passwordsBeingEnabled_)
        return;
    passwordsBeingEnabled_ = false;
    // The disconnect that follows is said before it happens, so that the
    // user knows why the logger is gone and what to do next.
    if (!reply.ErrorFlag())
        host_.Boxes().Show(std::string(kPasswordsOnText), "Enable Passwords");
    CConnectionDetails& connection = host_.CommandServices().Connection();
    // With rights marked loaded, the next Password Management run skips the enable prompt and
    // takes the user-list or Change Password path.
    connection.SetRightsLoaded(true);
    connection.SetAuthenticated(false);
    // The reconnect is posted rather than called, so it runs after this handler and its message
    // boxes have returned.
    host_.CommandWindow().PostMessage(CLaunchView::kReconnectRequestMessage);
}

// Unlike the set-password timeout, this timeout shows no message; it only lets the command be run
// again.
void PasswordCommands::OnPasswordManagementTimeout() { passwordsBeingEnabled_ = false; }

void PasswordCommands::OnPasswordSetTimeout()
{
    passwordsBeingEnabled_ = false;
    host_.Boxes().Show("A timeout was encountered while enabling passwords", "Enable Passwords");
}

}  // namespace corvane
