#pragma once

#include "logger/CCommDialog.h"
#include "logger/LoggerUserTable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace corvane {

class StatusSink;

// "Password Management": lists the logger's users (CxPassMan operation 0,
// one user per request, in the logger's order) and adds, edits, copies
// and deletes them through "User Properties" and operations 3 and 4, and
// switches passwords off (operation 5). The list is kept up to date here
// after each change; it is read again, as at opening, when an edit finds
// that the logger's users are no longer those listed (another program
// changed them) or when the logger's answer to a change could not be read.
// An answer of its own that cannot be read (cut short, or without data)
// while the list is read, a user is deleted or passwords are disabled is
// told; the list is read again once, after a disable with the passwords'
// state first (CxPwStatus): passwords off close the dialog as the
// disable's answer does. A second answer that cannot be read is told and
// leaves the dialog usable. Add and Copy place the new user by the list
// and make it the logger's first user (passwords on) only when the list
// was read and is empty: a list that could not be read is read once more
// first, and when it still cannot be read the add is refused with words.
// Run it modal; it takes its own replies.
// Changed() tells the caller whether the logger's users or its password
// state changed.
class CUserSelectionDialog : public CCommDialog {
public:
    enum class Mode { Idle = 0, Listing = 1, Deleting = 2, Disabling = 3 };

    static constexpr std::string_view kListUnreadText
        = "The logger's answer could not be read while the list of users was read.\n\n"
          "The list of users is read again.";
    static constexpr std::string_view kDeleteUnreadText
        = "The logger's answer could not be read, so the user may or may not have been deleted.\n\n"
          "The list of users is read again to show what the logger holds.";
    static constexpr std::string_view kDisableUnreadText
        = "The logger's answer could not be read, so passwords may or may not have been disabled.\n\n"
          "The logger's password state and its list of users are read again.";
    static constexpr std::string_view kAgainUnreadText
        = "The logger's answer could not be read again, so this window may not show the logger's users or "
          "password state as the logger holds them.\n\n"
          "Close Password Management and open it again to read them anew.";
    static constexpr std::string_view kAddUnreadText
        = "The logger's list of users could not be read, so no user was added: where the new user goes, and "
          "whether it would be the logger's first user, is not known.\n\n"
          "Try again, or close Password Management and open it again to read the list anew.";

    CUserSelectionDialog(CConnectionDetails& connection, StatusSink& status, Window* parent = nullptr);
    ~CUserSelectionDialog() override;

    // How the link is closed when the logger's last user is deleted (the
    // logger then has no passwords and the link must be made again); by
    // default CxDisco.
    void SetDisconnect(std::function<void()> disconnect) { disconnect_ = std::move(disconnect); }

    Mode GetMode() const { return mode_; }
    const LoggerUserTable& Users() const { return users_; }
    bool Changed() const { return changed_; }
    bool PasswordsSwitchedOn() const { return passwordsSwitchedOn_; }

    bool IsLastAdministrator(std::size_t index) const { return users_.IsLastAdministrator(index); }
    int CheckDeleteAllowed(std::size_t index) const;

protected:
    bool OnInitDialog() override;
    void OnCommReply(std::unique_ptr<CReplyMessage> reply) override;
    void OnCommTimeout(std::uint16_t requestType) override;

private:
    void OnAddUser();
    void OnEditUser();
    void OnCopyUser();
    void OnDeleteUser();
    void OnDisablePasswords();
    // An add asked for by Add User (held to the logger's limit) or Copy User.
    struct AddRequest {
        RightsMask rights;
        bool limited = false;
    };
    // Add and Copy: User Properties once the logger's list is known,
    // reading it once more first when it could not be read.
    void AddWhenListRead(AddRequest add);
    // User Properties in add mode with the rights given.
    void AddThroughProperties(RightsMask rights);
    // Reads the logger's users from index 0, one request per user.
    void StartListing();
    // Empties the list and reads it again from the logger.
    void ReadListAgain();
    void OnListingReply(const CReplyMessage& reply);
    void EndListing();
    void OnDeleteReply(const CReplyMessage& reply);
    void OnPasswordsOff();
    // An answer to this dialog's request that cannot be read: told, and
    // the logger's state read again once.
    void OnUnreadableReply();
    // The passwords' state read after a disable whose answer was unread.
    void OnPasswordStateReply(const CReplyMessage& reply);
    // The logger has no users left: no passwords, and the link is made anew.
    void OnNoUsersLeft();
    // The only selected row; nothing with none or several.
    std::optional<std::size_t> SingleSelection() const;
    void AddRow(const CUserInfo& user);
    void EnableWindowControls(bool enable);
    void EnableDisableButton(bool enable);
    // "Disable Passwords..." is offered only while the logger has users
    // and its passwords are on (the connection's rights apply); while they
    // are off, Password Management offers to enable them instead.
    bool CanDisablePasswords() const;

    StatusSink& status_;
    LoggerUserTable users_;
    std::function<void()> disconnect_;
    std::size_t nextIndex_ = 0;
    int pendingDelete_ = -1;
    Mode mode_ = Mode::Idle;
    bool passwordsSwitchedOn_ = false;
    bool changed_ = false;
    // The operation whose answer could not be read while its state is read
    // again (Idle when none): a second such answer ends the reading.
    Mode unreadDuring_ = Mode::Idle;
    // The list has not been read to its end (an answer that could not be
    // read, a time-out, a request the library refused, or a reading still
    // under way): it may lack users the logger holds.
    bool listUnread_ = false;
    // The add waiting for the list read once more.
    std::optional<AddRequest> addAfterReading_;
};

}  // namespace corvane
