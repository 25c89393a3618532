/*
 * Runs the add-or-edit dialog for one logger user as a short chain of requests steered by
 * pending_. OnOK checks the typed texts and then sends either the add or a read of the user at
 * index_. OnCommReply routes each answer by the operation it was for: an add's success can chain a
 * switch of passwords through OnAddedReply, and a read's answer goes to OnCheckReply, which sends
 * the change only when the logger still holds original_. The permission list is drawn from rows_,
 * which OnPermissionClick toggles and re-rules, while original_ and openingRows_ stay as at
 * opening so that an unchanged edit closes without sending. result_ is set as each request goes
 * out and is put back to kResultNone when the logger refuses it.
 */
#include "logger/CUserProperties.h"

#include "base/Cp1252.h"
#include "comms/UserPermissionTable.h"
#include "halvix/CReplyMessage.h"
#include "halvix/HalvixLib.h"
#include "halvix/protocol/RequestTypes.h"
#include "halvix/protocol/UserAuthLayout.h"
#include "halvix/protocol/UserRecords.h"
#include "logger/LoggerUserTable.h"
#include "logger/UserDialogBoxes.h"
#include "platform/Application.h"
#include "platform/BitmapCatalog.h"
#include "platform/EditControl.h"
#include "platform/ImageList.h"
#include "platform/ListViewControl.h"
#include "res/IconStyle.h"
#include "res/LoggerUserDialogs.h"
#include "res/LoggerUserIds.h"
#include "res/ResourceIds.h"
#include "shell/CodePageCheck.h"
#include "shell/StatusHelpers.h"

#include <array>

namespace corvane {

namespace {

constexpr std::string_view kCaption = "User Properties";
constexpr std::uint32_t kPasswordManagementBit = 0x80000000u;
constexpr int kStateImageSize = 16;

// Converts the name and password to Windows-1252 with the protocol's byte limit for each, and
// passes the rights as their low and high halves. The return value is CxPassMan's own. Every
// caller treats a non-zero return as the request not having gone out: it shows a problem and
// leaves pending_ unset.
int SendPassMan(WindowHandle window, const PassManArguments& a)
{
    return CxPassMan(window, a.operation, a.subCode, Utf8ToCp1252(a.name, kMaxUserNameBytes),
        Utf8ToCp1252(a.password, kMaxPasswordBytes), a.rights.low, a.rights.high);
}

}  // namespace

// original_ is copied from user_ after the move, which works only because user_ is declared before
// original_. user_ becomes what the logger is told, while original_ stays the baseline for the
// unchanged checks in OnOK and for the record check in OnCheckReply.
CUserProperties::CUserProperties(
    CConnectionDetails& connection, StatusSink& status, Mode mode, std::size_t index, CUserInfo user, Window* parent)
    : CCommDialog(res::kUserPropertiesDialog, connection, parent), status_(status), mode_(mode), index_(index),
      user_(std::move(user)), original_(user_)
{
    // The list's own change of the check is not kept: OnPermissionClick toggles rows_ and ShowRows
    // redraws every row from it.
    On(Notification::ItemChecked, res::kIdcPermissionList,
        [this](NotifyEvent& event) { OnPermissionClick(static_cast<std::size_t>(event.item)); });
    On(Notification::Clicked, kIdHelp,
        [this](NotifyEvent&) { Application::Instance().Prompts().ShowHelp(Handle(), res::kHelpUserProperties); });
}

CUserProperties::~CUserProperties() = default;

bool CUserProperties::OnInitDialog()
{
    CCommDialog::OnInitDialog();
    if (auto* name = GetControlAs<EditControl>(res::kIdcUserName)) {
        name->SetLimitText(kTextLimit);
        name->SetText(user_.name);
        // Edit mode makes the name read-only. OnOK also puts original_.name back before a change,
        // so an edit never renames a user.
        name->SetReadOnly(mode_ == Mode::Edit);
    }
    if (auto* password = GetControlAs<EditControl>(res::kIdcUserPassword)) {
        password->SetLimitText(kTextLimit);
        password->SetText(user_.password);
    }
    rows_ = PermissionRows::FromRights(user_.rights);
    if (mode_ == Mode::Add)
        rows_.SetState(PermissionRows::kProgramAccessRow, PermissionState::Checked);
    rows_.ApplyPermissionRules(forcedAdministrator_);
    // openingRows_ is taken after the rules have run, so that rows altered by the rules alone, or
    // by the add mode's preset row, do not count as the user's change in OnOK.
    openingRows_ = rows_;
    if (auto* list = GetControlAs<ListViewControl>(res::kIdcPermissionList)) {
        list->InsertColumn(0, "Permissions", 220);
        ImageList states(kStateImageSize, kStateImageSize);
        states.Add(Application::Instance().Bitmaps().Get(res::kBitmapPermissionStates, {48, 16}), res::colour::kKey);
        list->SetStateImageList(states);
        for (std::size_t row = 0; row < PermissionRows::kRowCount; ++row)
            list->InsertItem(static_cast<int>(row), kUserPermissionTable[row].name);
    }
    ShowRows();
    return true;
}

void CUserProperties::ShowRows()
{
    auto* list = GetControlAs<ListViewControl>(res::kIdcPermissionList);
    if (list == nullptr)
        return;
    for (std::size_t row = 0; row < PermissionRows::kRowCount; ++row)
        list->SetItemState(static_cast<int>(row), static_cast<int>(rows_.State(row)));
}

void CUserProperties::Warn(std::string_view text) { ShowUserBox(Handle(), text, kCaption, MessageBoxIcon::Warning); }

void CUserProperties::OnPermissionClick(std::size_t row)
{
    // The check reads original_, the rights as the logger gave them, so rights toggled in this
    // dialog can never unlock editing of one's own permissions.
    if (editingOneself_ && (original_.rights.low & kPasswordManagementBit) == 0) {
        ShowUserBox(
            Handle(), "Users cannot modify their own permissions", "Invalid Operation", MessageBoxIcon::Warning);
        return;
    }
    rows_.Toggle(row);
    // The rules run again after every toggle, so the shown rows are always the toggled rows as the
    // rules leave them.
    rows_.ApplyPermissionRules(forcedAdministrator_);
    ShowRows();
}

void CUserProperties::OnOK()
{
    if (pending_)
        return;  // one request at a time
    const auto* nameEdit = GetControlAs<EditControl>(res::kIdcUserName);
    const auto* passwordEdit = GetControlAs<EditControl>(res::kIdcUserPassword);
    CUserInfo edited;
    edited.name = nameEdit != nullptr ? nameEdit->GetText() : std::string();
    edited.password = passwordEdit != nullptr ? passwordEdit->GetText() : std::string();
    if (edited.name.empty()) {
        Warn("Please enter a User Name");
        return;
    }
    if (edited.password.empty()) {
        Warn("Please enter a User Password");
        return;
    }
    // A name or password as the logger gave it passes; a typed one must be
    // a text the logger can store.
    const std::array typed{
        PageText{{res::kIdcUserName, "User Name"}, edited.name, original_.name},
        PageText{{res::kIdcUserPassword, "Password"}, edited.password, original_.password},
    };
    // On refusal nothing is sent, pending_ stays empty and the dialog stays open.
    if (!AcceptsTypedTexts(*this, {}, typed))
        return;
    if (mode_ == Mode::Add) {
        edited.rights = rows_.Rights();
        // The new user's slot, index_, goes out as the one-byte sub-code. The rights come from the
        // rows alone, with no bits kept from anywhere else.
        const PassManArguments add{
            kPassManAdd, static_cast<std::uint8_t>(index_), edited.name, edited.password, edited.rights};
        if (SendPassMan(Handle(), add) != 0) {
            Warn("Problem Adding New User");
            return;
        }
        // user_ and result_ are set as soon as the add goes out. A refusal in OnCommReply puts
        // result_ back to kResultNone, so the caller must look at Result() together with an OK
        // close.
        user_ = edited;
        result_ = kResultAdded;
        pending_ = kPassManAdd;
        return;
    }
    // The password as shown and every row as at opening: the user changed
    // nothing, so nothing is sent, even where the rows, or the rules that
    // fix them, do not give back the rights the logger holds.
    if (edited.password == original_.password && rows_ == openingRows_) {
        EndDialog(kIdCancel);
        return;
    }
    // The rows give the rights they show; a bit no row shows is kept as
    // the logger holds it.
    edited.rights = rows_.RightsKeepingUnshown(original_.rights);
    // This is checked after the rights are worked out: rows that differ from those at opening can
    // still give exactly the rights the logger holds, and then too nothing is sent.
    if (edited.password == original_.password && edited.rights == original_.rights) {
        EndDialog(kIdCancel);
        return;
    }
    // The name goes back to the one read, so the change and the record check both name the listed
    // user whatever the name box holds.
    edited.name = original_.name;
    // Operation 2 addresses the user by index: the logger's user there is
    // read first, so that a list another program changed meanwhile neither
    // changes another user nor undoes that program's change.
    if (SendPassMan(Handle(), LoggerUserTable::ReadArguments(index_)) != 0) {
        Warn("Problem Editing User Properties");
        return;
    }
    // change_ waits for the read's answer. A pending_ of kPassManRead makes OnCommReply route that
    // answer to OnCheckReply.
    change_ = edited;
    pending_ = kPassManRead;
}

void CUserProperties::OnCheckReply(const CReplyMessage& reply)
{
    // An error reply gives an empty parse, so a logger that refuses the read is handled the same
    // way as a changed list.
    const ParsedUserRecord parsed = reply.ErrorFlag() ? ParsedUserRecord{} : ParseUserRecord(reply.Data());
    if (!parsed.record || !LoggerUserTable::RecordHolds(*parsed.record, original_)) {
        result_ = kResultUsersChanged;
        Warn(kUsersChangedText);
        EndDialog(kIdCancel);
        return;
    }
    // This is sent from inside the reply handler. OnCommReply has already cleared pending_, and it
    // is set again only when the send succeeds, so a failed send leaves the dialog open, with
    // nothing pending and OK usable again.
    if (SendPassMan(Handle(), LoggerUserTable::ChangeArguments(index_, change_)) != 0) {
        Warn("Problem Editing User Properties");
        return;
    }
    user_ = change_;
    result_ = kResultChanged;
    pending_ = kPassManChange;
}

void CUserProperties::OnCommReply(std::unique_ptr<CReplyMessage> reply)
{
    // Replies to other requests, and PassMan replies while nothing is pending, are dropped.
    // pending_ is cleared before any handling so that each handler may send the next request and
    // set it anew.
    if (reply->RequestType() != kRequestPassMan || !pending_)
        return;
    const std::uint8_t operation = *pending_;
    pending_.reset();
    // The length is checked before the error flag, so even a short error reply ends the dialog as
    // unreadable.
    if (reply->DataLength() < kPassManReplyMinSize) {
        OnUnreadableReply(operation);
        return;
    }
    if (operation == kPassManRead) {
        OnCheckReply(*reply);
        return;
    }
    if (reply->ErrorFlag()) {
        // Only the logger's user-exists code gets the duplicate-name text; any other code is shown
        // in hex together with the logger's own text.
        const bool exists = reply->Code() == kCodeUserExists;
        if (operation == kPassManAdd) {
            result_ = kResultNone;
            ShowUserBox(Handle(),
                exists ? "Unable to add user.\n\nThere is already a user of that name"
                       : "There was an error (" + ReplyCodeHex(*reply) + ") adding this user\n\nError Text: '"
                        + ReplyText(*reply) + "'",
                kCaption, MessageBoxIcon::Warning);
        } else if (operation == kPassManChange) {
            result_ = kResultNone;
            ShowUserBox(Handle(),
                exists ? "Unable to modify user.\n\nThere is already a user of that name"
                       : "There was an error (" + ReplyCodeHex(*reply) + ") updating this user\n\nError Text: '"
                        + ReplyText(*reply) + "'",
                kCaption, MessageBoxIcon::Warning);
        } else {
            // The user was added but passwords did not go on: the dialog
            // is done, and the list shows the new user.
            ShowLoggerError(*reply);
            EndDialog(kIdOk);
        }
        return;
    }
    if (operation == kPassManAdd) {
        OnAddedReply();
        return;
    }
    // Only a successful switch sets passwordsSwitchedOn_, which the caller reads to close its own
    // list. A successful change also closes with OK here.
    if (operation == kPassManSwitch)
        passwordsSwitchedOn_ = true;
    EndDialog(kIdOk);
}

void CUserProperties::OnUnreadableReply(std::uint8_t operation)
{
    // Waiting on would never end: no other answer comes for the request.
    result_ = kResultAnswerUnread;
    ShowUserBox(
        Handle(), operation == kPassManRead ? kCheckUnreadText : kAnswerUnreadText, kCaption, MessageBoxIcon::Warning);
    EndDialog(kIdCancel);
}

void CUserProperties::OnAddedReply()
{
    // Only the caller knows whether the logger had no user: an index of 0
    // also comes from a list that could not be read.
    if (!firstUser_) {
        EndDialog(kIdOk);
        return;
    }
    // The logger's first user: passwords go on with it.
    if (SendPassMan(Handle(), LoggerUserTable::SwitchArguments(true)) != 0) {
        ShowUserBox(Handle(), "Problem Enabling Passwords", "Communication Error", MessageBoxIcon::Warning);
        EndDialog(kIdOk);
        return;
    }
    pending_ = kPassManSwitch;
}

// A PassMan timeout clears pending_ and sets kResultTimedOut, but the dialog stays open, so OK can
// send again. The box's text is chosen by the operation that was waiting; a PassWd timeout only
// shows its box, and any other type gets the generic timeout box.
void CUserProperties::OnCommTimeout(std::uint16_t requestType)
{
    if (requestType == kRequestPassMan) {
        SetStatusProgress(status_, "Timeout", false);
        const std::optional<std::uint8_t> operation = pending_;
        pending_.reset();
        const std::string_view text = operation == kPassManAdd
            ? "There was a communication timeout error\nwhile attempting to modify the add the user"
            : operation == kPassManChange || operation == kPassManRead
            ? "There was a communication timeout error\nwhile attempting to modify the user information"
            : "A communication timeout was detected";
        result_ = kResultTimedOut;
        ShowUserBox(Handle(), text, kCaption, MessageBoxIcon::Error);
        return;
    }
    if (requestType == kRequestPassWd) {
        ShowUserBox(Handle(), "There was a communication timeout while\nattempting to login after adding the user.",
            "Communication Timeout", MessageBoxIcon::Error);
        return;
    }
    ShowTimeoutBox();
}

}  // namespace corvane
