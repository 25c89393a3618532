#pragma once

#include <string_view>

namespace corvane {

class CommWindowCommandHost;
class CReplyMessage;

// The logger's users: Password Management (the network warning, then
// creating the password table, enabling passwords, the user list or the
// password change) and Change Password.
class PasswordCommands {
public:
    explicit PasswordCommands(CommWindowCommandHost& host) : host_(host) {}

    // Said once the logger switched passwords on, before the program
    // disconnects so that the user logs in.
    static constexpr std::string_view kPasswordsOnText
        = "Passwords are now on: the logger asks for a login.\n\nThe program disconnects from the logger now; "
          "connect to it again and log in.";

    void OnPasswordManagement();
    void OnChangePassword();
    // Set while the logger is switching passwords on; its reply reconnects.
    bool PasswordsBeingEnabled() const { return passwordsBeingEnabled_; }

    // The answer to switching passwords on: after it the user logs in anew.
    void OnPasswordManagementReply(const CReplyMessage& reply);
    // The answer to setting a password, which answers switching passwords
    // on while that is under way (and a failure ends it).
    void OnPasswordSetReply(const CReplyMessage& reply);
    // Switching passwords on went unanswered: Password Management works again.
    void OnPasswordManagementTimeout();
    void OnPasswordSetTimeout();

private:
    // What the user list did to the logger: changed its users or password
    // state, and whether it switched passwords on (with the first user).
    struct UserSelectionOutcome {
        bool changed = false;
        bool passwordsSwitchedOn = false;
    };
    // The user list, modal.
    UserSelectionOutcome RunUserSelection();

    CommWindowCommandHost& host_;
    bool passwordsBeingEnabled_ = false;
};

}  // namespace corvane
