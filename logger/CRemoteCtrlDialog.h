#pragma once

#include "logger/CCommDialog.h"
#include "logger/CRemoteControlInfo.h"
#include "platform/PromptSink.h"

#include <memory>
#include <optional>
#include <vector>

namespace corvane {

class CTreeOptionsCtrl;
class StatusSink;

// "Remote Control Options..." (dialog 364): reads the remote constants and
// switches of the logger's running net, shows them in an option tree and
// sends the edited values back, one request per icon. The values the
// logger holds are taken as sent only once every request was acknowledged;
// the status bar then says so, and says when the logger refused one.
class CRemoteCtrlDialog : public CCommDialog {
public:
    // verifyChoice is the session's choice to confirm before sending; the
    // check box starts from it and writes it back.
    CRemoteCtrlDialog(CConnectionDetails& connection, StatusSink& status, bool& verifyChoice, Window* parent = nullptr);
    ~CRemoteCtrlDialog() override;

    // Caption of the question before sending and of the dialog's own boxes.
    static constexpr std::string_view kCaption = "Remote Control";
    // Status-bar texts once every value was acknowledged, and when a value
    // could not be sent or the logger refused it.
    static constexpr std::string_view kSentText = "Values sent to the logger";
    static constexpr std::string_view kNotSentText = "Values not sent to the logger";

    const std::vector<std::unique_ptr<CRemoteControlInfo>>& Switches() const { return switches_; }
    const std::vector<std::unique_ptr<CRemoteControlInfo>>& Constants() const { return constants_; }
    CTreeOptionsCtrl* Tree() const { return tree_.get(); }
    int AcksReceived() const { return acksReceived_; }
    int RequestsSent() const { return requestsSent_; }

    // Button 1260: the question (when verifying is on), then every
    // constant's text checked, then the values sent when one of them
    // changed.
    void OnSendValues();
    // Builds the tree from the two lists.
    void FillTree();

protected:
    bool OnInitDialog() override;
    void OnCommReply(std::unique_ptr<CReplyMessage> reply) override;
    void OnCommTimeout(std::uint16_t requestType) override;

private:
    void OnListReply(const CReplyMessage& reply);
    void OnAcknowledgement(const CReplyMessage& reply);
    void ShowBox(std::string_view text, std::string_view caption, MessageBoxIcon icon);
    // The new values of the constants; nothing, after refusing the texts
    // that are no value: all named in one box, each put back to the value
    // shown before, the first selected.
    std::optional<std::vector<float>> ReadConstants();

    StatusSink& status_;
    bool& verifyChoice_;
    std::unique_ptr<CTreeOptionsCtrl> tree_;
    int acksReceived_ = 0;
    int requestsSent_ = 0;
    // A request of the values being sent could not be queued: they are not
    // all at the logger, whatever the others' acknowledgements say.
    bool sendFailed_ = false;
    std::vector<std::unique_ptr<CRemoteControlInfo>> switches_;
    std::vector<std::unique_ptr<CRemoteControlInfo>> constants_;
    TreeItem constantsGroup_ = 0;
    TreeItem switchesGroup_ = 0;
    bool verifyBeforeSend_ = true;
};

}  // namespace corvane
