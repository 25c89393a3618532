/*
 * Lists the logger's users and manages them through a state machine held in mode_, with one
 * request at a time. In Listing, records are read one index at a time; in Deleting and Disabling,
 * one answer is awaited; in Idle, new button commands are accepted. OnCommReply dispatches each
 * answer by request type and then by mode_. Adds and edits run in a modal CUserProperties and
 * update users_ and the list view only from its Result(). When an answer cannot be read,
 * unreadDuring_ remembers what was under way and the list is read again once; listUnread_ marks a
 * list not read to its end, and changed_ records that the logger's users may have changed.
 */
#include "logger/CUserSelectionDialog.h"

#include "base/Cp1252.h"
#include "comms/CConnectionDetails.h"
#include "halvix/CReplyMessage.h"
#include "halvix/HalvixLib.h"
#include "halvix/protocol/RequestTypes.h"
#include "halvix/protocol/UserAuthLayout.h"
#include "halvix/protocol/UserRecords.h"
#include "logger/CUserProperties.h"
#include "logger/UserDialogBoxes.h"
#include "platform/Application.h"
#include "platform/BitmapCatalog.h"
#include "platform/ButtonControl.h"
#include "platform/ImageList.h"
#include "platform/ListViewControl.h"
#include "res/IconStyle.h"
#include "res/LoggerUserDialogs.h"
#include "res/LoggerUserIds.h"
#include "shell/StatusHelpers.h"

#include <utility>

namespace corvane {

namespace {

// Replies of this request type are acted on only while mode_ is Disabling.
constexpr std::uint16_t kConfigSetRequest = 12;
constexpr int kUserIconSize = 16;
constexpr std::string_view kDeleteCaption = "Delete User";
constexpr std::string_view kCaption = "Password Management";
// CxPwStatus's answer: passwords on, then full access.
constexpr std::size_t kPasswordStatusSize = 2;

int SendPassMan(WindowHandle window, const PassManArguments& a)
{
    return CxPassMan(window, a.operation, a.subCode, Utf8ToCp1252(a.name, kMaxUserNameBytes),
        Utf8ToCp1252(a.password, kMaxPasswordBytes), a.rights.low, a.rights.high);
}

}  // namespace

CUserSelectionDialog::CUserSelectionDialog(CConnectionDetails& connection, StatusSink& status, Window* parent)
    : CCommDialog(res::kUserSelectionDialog, connection, parent), status_(status)
{
    On(Notification::Clicked, res::kIdcAddUser, [this](NotifyEvent&) { OnAddUser(); });
    On(Notification::Clicked, res::kIdcEditUser, [this](NotifyEvent&) { OnEditUser(); });
    On(Notification::DoubleClicked, res::kIdcUserList, [this](NotifyEvent&) { OnEditUser(); });
    On(Notification::Clicked, res::kIdcCopyUser, [this](NotifyEvent&) { OnCopyUser(); });
    On(Notification::Clicked, res::kIdcDeleteUser, [this](NotifyEvent&) { OnDeleteUser(); });
    On(Notification::Clicked, res::kIdcDisablePasswords, [this](NotifyEvent&) { OnDisablePasswords(); });
}

CUserSelectionDialog::~CUserSelectionDialog() = default;

bool CUserSelectionDialog::OnInitDialog()
{
    CCommDialog::OnInitDialog();
    if (auto* list = GetControlAs<ListViewControl>(res::kIdcUserList)) {
        list->InsertColumn(0, "User Name", 320);
        ImageList icons(kUserIconSize, kUserIconSize);
        icons.Add(Application::Instance().Bitmaps().Get(res::kBitmapLoggerUser, {kUserIconSize, kUserIconSize}),
            res::colour::kKey);
        list->SetImageList(icons);
    }
    // Reading starts as the dialog opens, and the list fills reply by reply in OnListingReply.
    StartListing();
    return true;
}

void CUserSelectionDialog::StartListing()
{
    mode_ = Mode::Listing;
    listUnread_ = true;
    // Reading starts at index 0. A failed send leaves mode_ Idle with listUnread_ still set, and
    // callers test mode_ to tell that nothing was asked.
    nextIndex_ = 0;
    if (SendPassMan(Handle(), LoggerUserTable::ReadArguments(0)) != 0)
        mode_ = Mode::Idle;
}

void CUserSelectionDialog::ReadListAgain()
{
    // users_ and the view are emptied before reading so that the rows can be rebuilt from index 0.
    // With listUnread_ set, CanDisablePasswords then depends only on the rights being loaded.
    users_ = LoggerUserTable();
    if (auto* list = GetControlAs<ListViewControl>(res::kIdcUserList))
        list->DeleteAllItems();
    EnableDisableButton(false);
    StartListing();
    if (mode_ == Mode::Idle) {
        // Nothing could be asked: the list is not known.
        unreadDuring_ = Mode::Idle;
        listUnread_ = true;
        EnableDisableButton(CanDisablePasswords());
    }
}

int CUserSelectionDialog::CheckDeleteAllowed(std::size_t index) const
{
    return users_.CheckDeleteAllowed(index, Connection().GetLoginUserName());
}

void CUserSelectionDialog::AddRow(const CUserInfo& user)
{
    if (auto* list = GetControlAs<ListViewControl>(res::kIdcUserList))
        list->InsertItem(list->GetItemCount(), user.name, 0);
}

void CUserSelectionDialog::EnableDisableButton(bool enable)
{
    if (Control* button = GetControl(res::kIdcDisablePasswords))
        button->Enable(enable);
}

bool CUserSelectionDialog::CanDisablePasswords() const
{
    // A list that could not be read may be empty while the logger has users.
    return (listUnread_ || !users_.Empty()) && Connection().IsRightsLoaded();
}

void CUserSelectionDialog::EnableWindowControls(bool enable)
{
    // The loop also turns on the Disable button, so on enable that button is judged again by
    // CanDisablePasswords.
    for (int id : {res::kIdcUserList, res::kIdcAddUser, res::kIdcEditUser, res::kIdcCopyUser, res::kIdcDeleteUser,
             res::kIdcDisablePasswords, kIdOk}) {
        if (Control* control = GetControl(id))
            control->Enable(enable);
    }
    if (enable)
        EnableDisableButton(CanDisablePasswords());
}

std::optional<std::size_t> CUserSelectionDialog::SingleSelection() const
{
    // This gives nothing unless exactly one row is selected and that row has a user in users_. The
    // view's row index serves as the user's index, which AddRow with Append, and Remove with
    // DeleteItem, keep in step.
    const auto* list = GetControlAs<ListViewControl>(res::kIdcUserList);
    if (list == nullptr || list->GetSelectedCount() != 1)
        return std::nullopt;
    const int row = list->GetSelectedItem();
    if (row < 0 || static_cast<std::size_t>(row) >= users_.Count())
        return std::nullopt;
    return static_cast<std::size_t>(row);
}

void CUserSelectionDialog::OnCommReply(std::unique_ptr<CReplyMessage> reply)
{
    const CReplyMessage& answer = *reply;
    if (answer.RequestType() == kRequestPwStatus) {
        // Password-state answers count only while the check after an unreadable disable answer
        // waits, that is, when both mode_ and unreadDuring_ are Disabling.
        if (mode_ == Mode::Disabling && unreadDuring_ == Mode::Disabling)
            OnPasswordStateReply(answer);
        return;
    }
    if (answer.RequestType() == kConfigSetRequest) {
        // An answer without data is dropped and mode_ stays Disabling. An error re-enables the
        // controls, and any other answer is taken as passwords off.
        if (mode_ != Mode::Disabling || !answer.HasData())
            return;
        if (answer.ErrorFlag()) {
            EnableWindowControls(true);
            mode_ = Mode::Idle;
        } else {
            OnPasswordsOff();
        }
        return;
    }
    if (answer.RequestType() != kRequestPassMan)
        return;
    // Only answers without the error flag are checked for length, so an error answer of any length
    // reaches the mode's handler below. A short answer while Idle is dropped.
    if (!answer.ErrorFlag() && answer.DataLength() < kPassManReplyMinSize) {
        // Too short to say what the logger did; no other answer comes.
        if (mode_ != Mode::Idle)
            OnUnreadableReply();
        return;
    }
    switch (mode_) {
    case Mode::Listing: OnListingReply(answer); return;
    case Mode::Deleting: OnDeleteReply(answer); return;
    case Mode::Disabling:
        if (answer.ErrorFlag()) {
            // The logger kept its passwords: the dialog is usable again.
            ShowLoggerError(answer);
            EnableWindowControls(true);
            mode_ = Mode::Idle;
            return;
        }
        // A non-error answer whose first data byte is not the switch operation leaves mode_
        // Disabling, still waiting.
        if (answer.Data()[0] == kPassManSwitch)
            OnPasswordsOff();
        return;
    case Mode::Idle:
        if (answer.ErrorFlag())
            ShowLoggerError(answer);
        return;
    }
}

void CUserSelectionDialog::OnListingReply(const CReplyMessage& reply)
{
    // Any error answer ends the listing with the users read so far. Example: with three users,
    // indexes 0, 1 and 2 give records and an error for index 3 ends the listing with three rows.
    if (reply.ErrorFlag()) {
        EndListing();
        return;
    }
    const ParsedUserRecord parsed = ParseUserRecord(reply.Data());
    if (!parsed.record) {
        // A record cut short: the logger's users from here on are unknown.
        OnUnreadableReply();
        return;
    }
    CUserInfo user = LoggerUserTable::UserFromRecord(*parsed.record);
    AddRow(user);
    users_.Append(std::move(user));
    // A full table stops the reading without asking for a further index.
    if (users_.IsFull()) {
        EndListing();
        return;
    }
    ++nextIndex_;
    if (SendPassMan(Handle(), LoggerUserTable::ReadArguments(nextIndex_)) != 0)
        EndListing();
}

void CUserSelectionDialog::EndListing()
{
    // listUnread_ is cleared only here. Reaching this point through an error answer, a full table
    // or a failed send all counts as a list read to its end.
    mode_ = Mode::Idle;
    const Mode readAfter = unreadDuring_;
    unreadDuring_ = Mode::Idle;
    listUnread_ = false;
    if (users_.Empty()) {
        if (readAfter == Mode::Deleting) {
            // The delete whose answer was unread took the logger's last user.
            addAfterReading_.reset();
            OnNoUsersLeft();
            return;
        }
        // An empty list after any other kind of reading sets full access; a list with users clears
        // it.
        Connection().SetFullAccessFlag(true);
    } else {
        Connection().SetFullAccessFlag(false);
        EnableDisableButton(CanDisablePasswords());
    }
    // A waiting add goes on once the list is known. std::exchange clears addAfterReading_ first,
    // so AddWhenListRead is free to set it again.
    if (const std::optional<AddRequest> add = std::exchange(addAfterReading_, std::nullopt))
        AddWhenListRead(*add);
}

void CUserSelectionDialog::AddWhenListRead(AddRequest add)
{
    if (listUnread_) {
        // The new user's index, and whether it is the logger's first user,
        // come from the list: it is read once more, and a second answer
        // that cannot be read refuses the add.
        addAfterReading_ = add;
        ReadListAgain();
        if (mode_ == Mode::Listing) {
            unreadDuring_ = Mode::Listing;
            return;
        }
        addAfterReading_.reset();
        ShowUserBox(Handle(), kAddUnreadText, kCaption, MessageBoxIcon::Warning);
        return;
    }
    // Only Add passes limited as true; Copy leaves the limit to the logger.
    if (add.limited && users_.IsFull()) {
        ShowUserBox(Handle(),
            "The Maximum number of users has been reached.\n\nYou cannot add more users to the system.", "Add User",
            MessageBoxIcon::Warning);
        return;
    }
    AddThroughProperties(add.rights);
}

void CUserSelectionDialog::AddThroughProperties(RightsMask rights)
{
    // Only a list read to its end that holds nobody makes the new user the
    // logger's first.
    const bool first = users_.Empty() && !listUnread_;
    // The new user's index is users_.Count(), the slot after the last listed user. A first user is
    // also made a forced administrator.
    CUserProperties properties(
        Connection(), status_, CUserProperties::Mode::Add, users_.Count(), CUserInfo{rights, {}, {}}, this);
    properties.SetForcedAdministrator(first);
    properties.SetFirstUser(first);
    const int answer = properties.DoModal();
    if (properties.Result() == CUserProperties::kResultAnswerUnread) {
        // The logger may hold the new user or not: the list says which.
        changed_ = true;
        ReadListAgain();
        return;
    }
    // A cancel, a timeout or a refusal leaves the list as it is.
    if (answer != kIdOk || properties.Result() != CUserProperties::kResultAdded)
        return;
    AddRow(properties.User());
    users_.Append(properties.User());
    changed_ = true;
    Connection().SetFullAccessFlag(false);
    EnableDisableButton(CanDisablePasswords());
    // When the add also switched passwords on, this dialog closes with OK, and
    // passwordsSwitchedOn_ records it.
    if (properties.PasswordsSwitchedOn()) {
        passwordsSwitchedOn_ = true;
        EndDialog(kIdOk);
    }
}

void CUserSelectionDialog::OnAddUser()
{
    if (mode_ != Mode::Idle)
        return;
    AddWhenListRead({{}, true});
}

void CUserSelectionDialog::OnCopyUser()
{
    if (mode_ != Mode::Idle)
        return;
    const std::optional<std::size_t> index = SingleSelection();
    if (!index)
        return;
    // No local limit here: the logger's refusal is shown from its reply.
    AddWhenListRead({users_.At(*index).rights, false});
}

void CUserSelectionDialog::OnEditUser()
{
    if (mode_ != Mode::Idle)
        return;
    const std::optional<std::size_t> index = SingleSelection();
    if (!index)
        return;
    const CUserInfo& user = users_.At(*index);
    CUserProperties properties(Connection(), status_, CUserProperties::Mode::Edit, *index, user, this);
    // The row is fixed when this is the last administrator. Editing oneself is judged by comparing
    // the name with the logged-in name.
    properties.SetForcedAdministrator(users_.IsLastAdministrator(*index));
    properties.SetEditingOneself(user.name == Connection().GetLoginUserName());
    const int answer = properties.DoModal();
    if (properties.Result() == CUserProperties::kResultUsersChanged
        || properties.Result() == CUserProperties::kResultAnswerUnread) {
        // The logger's users are not those listed, or its answer could not
        // be read: the list is read anew, as at opening, so that it shows
        // what the logger holds and the next change addresses the right user.
        changed_ = changed_ || properties.Result() == CUserProperties::kResultAnswerUnread;
        ReadListAgain();
        return;
    }
    if (answer != kIdOk || properties.Result() != CUserProperties::kResultChanged)
        return;
    // The user as the logger now holds it replaces the row in both users_ and the view.
    users_.Replace(*index, properties.User());
    if (auto* list = GetControlAs<ListViewControl>(res::kIdcUserList))
        list->SetItemText(static_cast<int>(*index), 0, properties.User().name);
    changed_ = true;
}

void CUserSelectionDialog::OnDeleteUser()
{
    if (mode_ != Mode::Idle)
        return;
    const std::optional<std::size_t> index = SingleSelection();
    if (!index)
        return;
    // Only the two refusal codes stop here; any other value goes on to the confirmation.
    switch (CheckDeleteAllowed(*index)) {
    case LoggerUserTable::kDeleteLastAdministrator:
        ShowUserBox(Handle(),
            "Deleting the last remaining administrator is\nnot permitted while other users are\ndefined.\n\nOperation "
            "Aborted...",
            kDeleteCaption, MessageBoxIcon::Warning);
        return;
    case LoggerUserTable::kDeleteLoggedInUser:
        ShowUserBox(Handle(),
            "Deleting the currently logged in user is\nnot permitted while other users are\ndefined.\n\nOperation "
            "Aborted...",
            kDeleteCaption, MessageBoxIcon::Warning);
        return;
    default: break;
    }
    // Only Yes goes on; No, Cancel and closing the box all leave the user.
    if (ShowUserBox(Handle(), "Are you sure you want to permanently delete\nuser '" + users_.At(*index).name + "' ?",
            "Confirm User Deletion", MessageBoxIcon::Question, MessageBoxButtons::YesNoCancel)
        != kIdYes)
        return;
    // mode_ becomes Deleting only after the send succeeds. pendingDelete_ holds the row so that
    // the answer removes that same row whatever is selected by then.
    if (SendPassMan(Handle(), users_.DeleteArguments(*index)) != 0)
        return;
    pendingDelete_ = static_cast<int>(*index);
    mode_ = Mode::Deleting;
}

void CUserSelectionDialog::OnDeleteReply(const CReplyMessage& reply)
{
    const int index = pendingDelete_;
    mode_ = Mode::Idle;
    pendingDelete_ = -1;
    if (reply.ErrorFlag()) {
        ShowUserBox(Handle(),
            "An error occurred while deleting\nthe specified user entry.\n\nError Code = "
                + std::to_string(reply.Code()) + "\n\nMessage: " + ReplyText(reply),
            kDeleteCaption, MessageBoxIcon::Information);
        return;
    }
    const std::uint8_t operation = reply.Data()[0];
    // Only an answer naming one of the two delete operations removes the row. Any other answer
    // leaves the list as it is, with mode_ already Idle.
    if ((operation != kPassManDelete && operation != kPassManDeleteOnly) || index < 0)
        return;
    users_.Remove(static_cast<std::size_t>(index));
    if (auto* list = GetControlAs<ListViewControl>(res::kIdcUserList))
        list->DeleteItem(index);
    changed_ = true;
    // Removing the last user goes on to OnNoUsersLeft. Otherwise full access stays off, since
    // users remain.
    if (!users_.Empty()) {
        Connection().SetFullAccessFlag(false);
        return;
    }
    OnNoUsersLeft();
}

void CUserSelectionDialog::OnNoUsersLeft()
{
    // The logger has no users, hence no passwords: the link is made anew.
    Connection().SetFullAccessFlag(true);
    EnableDisableButton(false);
    // The injected disconnect_ is used when it is set, and otherwise CxDisco, whose result is not
    // checked. The rights and login flags are cleared after either one.
    if (disconnect_)
        disconnect_();
    else
        (void)CxDisco(Handle());
    Connection().SetRightsLoaded(false);
    Connection().SetAuthenticated(false);
}

void CUserSelectionDialog::OnDisablePasswords()
{
    if (mode_ != Mode::Idle)
        return;
    if (ShowUserBox(Handle(), "Are you sure you want to disable passwords?", "Disable Passwords",
            MessageBoxIcon::Question, MessageBoxButtons::YesNoCancel)
        != kIdYes)
        return;
    // This is decided from the connection's state before anything is sent.
    if (Connection().IsLoggerEnabled()) {
        ShowUserBox(Handle(),
            "Passwords cannot be disabled while the Logger is enabled.\n\nPlease stop the Logger before disabling "
            "passwords.",
            "Unable to Disable Passwords", MessageBoxIcon::Warning);
        return;
    }
    if (SendPassMan(Handle(), LoggerUserTable::SwitchArguments(false)) != 0) {
        ShowUserBox(Handle(), "Problem Disabling Passwords", "Communication Error", MessageBoxIcon::Warning);
        return;
    }
    // The controls stay off until an answer, a timeout or the password-state check turns them on
    // again, or the dialog closes.
    EnableWindowControls(false);
    mode_ = Mode::Disabling;
}

// Marks changed_, clears the connection's rights-loaded and authenticated flags, and closes with
// Cancel.
void CUserSelectionDialog::OnPasswordsOff()
{
    mode_ = Mode::Idle;
    changed_ = true;
    Connection().SetRightsLoaded(false);
    Connection().SetAuthenticated(false);
    EndDialog(kIdCancel);
}

// Handles a too-short answer in two stages. The first time, unreadDuring_ takes the mode that was
// under way and the list is read again, or for Disabling the password state is asked. The second
// time, it gives up, shows a box and turns the controls back on. Example: a short delete answer
// sets unreadDuring_ to Deleting and reads the list again; if an answer in that reading is also
// short, the second branch runs.
void CUserSelectionDialog::OnUnreadableReply()
{
    const Mode during = mode_;
    pendingDelete_ = -1;
    if (during == Mode::Listing)
        listUnread_ = true;
    if (unreadDuring_ != Mode::Idle) {
        // Already read again once: what the logger holds stays unknown,
        // and the dialog is usable as it stands.
        unreadDuring_ = Mode::Idle;
        mode_ = Mode::Idle;
        const bool adding = std::exchange(addAfterReading_, std::nullopt).has_value();
        ShowUserBox(Handle(), adding ? kAddUnreadText : kAgainUnreadText, kCaption, MessageBoxIcon::Warning);
        EnableWindowControls(true);
        return;
    }
    unreadDuring_ = during;
    if (during != Mode::Listing)
        changed_ = true;  // the change may have been made
    ShowUserBox(Handle(),
        during == Mode::Listing        ? kListUnreadText
            : during == Mode::Deleting ? kDeleteUnreadText
                                       : kDisableUnreadText,
        kCaption, MessageBoxIcon::Warning);
    if (during != Mode::Disabling) {
        ReadListAgain();
        return;
    }
    // Whether passwords went off decides whether this dialog goes on.
    if (CxPwStatus(Handle()) != 0) {
        unreadDuring_ = Mode::Idle;
        mode_ = Mode::Idle;
        ShowUserBox(Handle(), "Problem Reading the Password State", "Communication Error", MessageBoxIcon::Warning);
        EnableWindowControls(true);
    }
}

void CUserSelectionDialog::OnPasswordStateReply(const CReplyMessage& reply)
{
    if (reply.ErrorFlag()) {
        unreadDuring_ = Mode::Idle;
        mode_ = Mode::Idle;
        ShowLoggerError(reply);
        EnableWindowControls(true);
        return;
    }
    // A short answer goes to OnUnreadableReply, which now takes its give-up branch because
    // unreadDuring_ is Disabling.
    if (reply.DataLength() < kPasswordStatusSize) {
        OnUnreadableReply();
        return;
    }
    if (reply.Data()[0] == 0) {
        // Passwords are off: as when the disable's answer says so.
        unreadDuring_ = Mode::Idle;
        OnPasswordsOff();
        return;
    }
    // Passwords are still on: the dialog is usable again, with the list as
    // the logger holds it.
    mode_ = Mode::Idle;
    EnableWindowControls(true);
    ReadListAgain();
}

void CUserSelectionDialog::OnCommTimeout(std::uint16_t requestType)
{
    // After clearing the wait, this does not return; the request type goes on to be checked
    // against the cases below.
    if (requestType == kRequestPwStatus && unreadDuring_ == Mode::Disabling) {
        // The passwords' state stays unknown; the dialog is usable again.
        unreadDuring_ = Mode::Idle;
        mode_ = Mode::Idle;
        EnableWindowControls(true);
    }
    if (requestType == kRequestPassMan) {
        // Any PassMan timeout clears unreadDuring_, so a later short answer starts the two-stage
        // handling afresh.
        unreadDuring_ = Mode::Idle;
        if (mode_ == Mode::Listing) {
            // The list stays unread, and an add waiting for it is not made.
            addAfterReading_.reset();
            mode_ = Mode::Idle;
            ShowUserBox(Handle(), "Timeout received while requesting User List.\n\nCheck Logger Connection",
                "User Selection", MessageBoxIcon::Warning);
            return;
        }
        // Nothing is shown, but the dialog stops waiting: Delete and
        // Disable work again.
        if (mode_ == Mode::Disabling)
            EnableWindowControls(true);
        // pendingDelete_ is cleared with mode_, so a delete answer that arrives late, while Idle,
        // removes nothing.
        mode_ = Mode::Idle;
        pendingDelete_ = -1;
        return;
    }
    if (requestType == kConfigSetRequest) {
        EnableWindowControls(true);
        mode_ = Mode::Idle;
        return;
    }
    // Every other request type shows the timeout in the status and in the generic box.
    SetStatusProgress(status_, "Timeout", false);
    ShowTimeoutBox();
}

}  // namespace corvane
