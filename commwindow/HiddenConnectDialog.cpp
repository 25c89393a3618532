/*
 * Lets a logger dialog that restarts the logger reconnect through a connect dialog that stays
 * hidden. Disconnect and waiting-connect are posted to it as its buttons would post them. The
 * handshake result and the login outcome are then read back from it. The maker builds one of these
 * for each parent window, using the services and hooks it was given.
 */
#include "commwindow/HiddenConnectDialog.h"

#include "commwindow/CConnectDialog.h"
#include "res/ResourceIds.h"

namespace corvane {

HiddenConnectDialog::HiddenConnectDialog(std::unique_ptr<CConnectDialog> dialog) : dialog_(std::move(dialog)) {}

HiddenConnectDialog::~HiddenConnectDialog() = default;

std::unique_ptr<HiddenConnectDialog> HiddenConnectDialog::Create(
    CommWindowServices& services, CommWindowHooks* hooks, Window& parent)
{
    auto dialog = std::make_unique<CConnectDialog>(services, hooks, true, &parent);
    // When the hidden window cannot be made, the connect dialog is destroyed here and the caller
    // gets null.
    if (!dialog->CreateHidden())
        return nullptr;
    return std::make_unique<HiddenConnectDialog>(std::move(dialog));
}

void HiddenConnectDialog::PostDisconnect()
{
    // The command is posted, so it runs when the dialog's message loop reaches it, not during this
    // call.
    dialog_->PostMessage(CConnectDialog::kCommandMessage, res::kIdcConnectDisconnect);
}

void HiddenConnectDialog::PostConnectWaiting() { dialog_->PostMessage(CConnectDialog::kConnectNowMessage, 1); }

int HiddenConnectDialog::Result() const { return dialog_->ConnectResult(); }

// True only while the hidden dialog has its login dialog open.
bool HiddenConnectDialog::LoginOpen() const { return dialog_->OpenLoginDialog() != nullptr; }

bool HiddenConnectDialog::LoginNotMade() const { return dialog_->LoginNotMade(); }

bool HiddenConnectDialog::LoginCancelled() const { return dialog_->LoginCancelled(); }

HiddenConnectDialogMaker::HiddenConnectDialogMaker(CommWindowServices& services, CommWindowHooks* hooks)
    : services_(services), hooks_(hooks)
{}

std::unique_ptr<HiddenReconnect> HiddenConnectDialogMaker::MakeHiddenReconnect(Window& parent)
{
    return HiddenConnectDialog::Create(services_, hooks_, parent);
}

}  // namespace corvane
