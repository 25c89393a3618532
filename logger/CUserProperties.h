#pragma once

#include "logger/CCommDialog.h"
#include "logger/CUserInfo.h"
#include "logger/PermissionRows.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace corvane {

class StatusSink;

// "User Properties": one logger user's name, password and permissions.
// Add mode sends the new user (CxPassMan operation 1) and, for the first
// user of the logger (the caller says so: only a list of the logger's
// users that was read and is empty makes one), switches passwords on
// (operation 5); edit mode sends the changed password and rights
// (operation 2), or closes with Cancel when the password is as shown and
// no row changed since opening. The rights an
// edit sends are those of the rows checked or fixed, with every bit that
// no row shows kept as the logger holds it. Operation 2 names the user by
// its place in the list, so an edit first reads the logger's user at that
// place (operation 0) and sends the change only when the logger still
// holds the listed user as listed; otherwise it says that the logger's
// users changed and closes with Cancel and Result() kResultUsersChanged,
// for the list to be read again. An answer of the logger too short to read
// ends the edit the same way with Result() kResultAnswerUnread: the change
// may or may not have been made, and the list read again shows what the
// logger holds. A typed name or password with a character the logger
// cannot store is refused before anything is sent (CodePageCheck.h). The
// dialog works on its own copy and closes with OK on the logger's answer;
// Result() and User() then tell the caller what the logger now holds. Run
// it modal; it takes its own replies.
class CUserProperties : public CCommDialog {
public:
    enum class Mode { Add = 1, Edit = 2 };
    static constexpr int kResultNone = 0;
    static constexpr int kResultAdded = 1;
    static constexpr int kResultChanged = 2;
    static constexpr int kResultTimedOut = -1;
    // The logger no longer holds the listed user as listed; nothing was sent.
    static constexpr int kResultUsersChanged = 3;
    static constexpr std::string_view kUsersChangedText
        = "The logger's users have changed since the list was read, for example by another program.\n\n"
          "Nothing was changed. The list of users is read again; make the change again if it is still "
          "needed.";
    // The logger's answer was too short to read; the list is to be read again.
    static constexpr int kResultAnswerUnread = 4;
    static constexpr std::string_view kAnswerUnreadText
        = "The logger's answer could not be read, so the change may or may not have been made.\n\n"
          "The list of users is read again to show what the logger holds.";
    // The same, for the read before a change: nothing was sent.
    static constexpr std::string_view kCheckUnreadText
        = "The logger's answer could not be read; nothing was changed.\n\n"
          "The list of users is read again; make the change again if it is still needed.";
    static constexpr std::size_t kTextLimit = 15;

    CUserProperties(CConnectionDetails& connection, StatusSink& status, Mode mode, std::size_t index, CUserInfo user,
        Window* parent = nullptr);
    ~CUserProperties() override;

    // The first user must hold "Password Management", and so must the last
    // administrator: the row is fixed.
    void SetForcedAdministrator(bool forced) { forcedAdministrator_ = forced; }
    // The user added is the logger's first: the logger's list was read and
    // holds nobody. Passwords go on once the logger has taken the user.
    void SetFirstUser(bool first) { firstUser_ = first; }
    // The logged-in user is the one edited: without "Password Management"
    // the permissions cannot be changed.
    void SetEditingOneself(bool editingOneself) { editingOneself_ = editingOneself; }

    int Result() const { return result_; }
    const CUserInfo& User() const { return user_; }
    bool PasswordsSwitchedOn() const { return passwordsSwitchedOn_; }
    const PermissionRows& Rows() const { return rows_; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCommReply(std::unique_ptr<CReplyMessage> reply) override;
    void OnCommTimeout(std::uint16_t requestType) override;

private:
    void OnPermissionClick(std::size_t row);
    void ShowRows();
    void Warn(std::string_view text);
    void OnAddedReply();
    // The reply to the read before a change: the change goes out when the
    // logger still holds the listed user.
    void OnCheckReply(const CReplyMessage& reply);
    // An answer too short to say what the logger did ends the edit.
    void OnUnreadableReply(std::uint8_t operation);

    StatusSink& status_;
    Mode mode_;
    std::size_t index_;
    CUserInfo user_;
    CUserInfo original_;
    bool forcedAdministrator_ = false;
    bool firstUser_ = false;
    bool editingOneself_ = false;
    int result_ = kResultNone;
    bool passwordsSwitchedOn_ = false;
    PermissionRows rows_;
    // The rows as the dialog showed them at opening.
    PermissionRows openingRows_;
    // The operation sent and not yet answered.
    std::optional<std::uint8_t> pending_;
    // The edited user waiting for the read before its change.
    CUserInfo change_;
};

}  // namespace corvane
