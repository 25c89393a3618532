#pragma once

#include "logger/CCommDialog.h"
#include "logger/ConfigImage.h"
#include "logger/ConfigSendReport.h"
#include "logger/ConfigTransfer.h"
#include "platform/PromptSink.h"

#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace corvane {

class CConfigSheet;
class ConfigDialogServices;
class HiddenReconnectMaker;
class UsbLinkCheck;

// "Logger Configuration": reads every configuration item the logger has
// into the sheet's image (the enumeration, then one key per reply in
// ascending order), shows the sheet, and on "Send to Logger" writes every
// item the image holds back one by one and has the logger reset so that
// they take effect. Only a complete read is ever sent back; an enabled
// logger is stopped first, after a question.
//
// A send first reads the logger's items again (the check read, in the
// order of the first read, into an image of its own) and writes each item
// as the logger holds it now with only the fields changed in this window
// put in (ConfigSendMerge), so a send does not put back what another
// program changed meanwhile, in another item or in another field of the
// same one. A field changed both here and on the logger, to another value,
// goes with the user's value, and one box names it once the write is done.
// A rule between two settings (the ports, the battery thresholds) that a
// setting another program changed would break against one changed here
// stops the send before anything is written (ConfigSendRules): one box
// names both values, and the sheet shows again. A check read that fails writes nothing and
// is told as a failed read is; the sheet keeps the user's values for the next send. A reply to either read without
// data, or too short to name its item, ends that read as an error reply does, with a box that says why.
//
// A send that ends before its last item (a lost link, a time-out, a
// refused item) asks for no reset: one box names the changed settings the
// logger holds, may hold and does not hold, and a later send is refused
// until the logger is read again.
//
// It ends with kIdOk once the items were written and the reset ran, whether
// or not the logger came back (ResetFailed tells), and with kIdCancel
// otherwise. Without a reset after the update it stays open once the items
// are written. Once the unit ID and name are written the main window's
// title shows them, whether or not a reset follows.
class CConfigDlgs : public CCommDialog {
public:
    static constexpr std::string_view kCaption = "Logger Configuration";
    static constexpr std::string_view kReadOnlyQuestion
        = "Current user is authorized to read configuration information, but not to write configuration "
          "information.\n\nContinue and read configuration?";
    static constexpr std::string_view kNoReadRightsText
        = "Current user is not authorized to read configuration information";
    static constexpr std::string_view kEnabledShowQuestion
        = "Configuration information cannot be sent to the logger\nwhile it is enabled. When updates are made and "
          "sent to\nthe logger, a logger reset will be performed to allow\nthe updates to take effect.\n\nContinue, "
          "and show the configuration?\n";
    static constexpr std::string_view kEnabledStopQuestion
        = "Configuration information cannot be sent to the logger\nwhile it is enabled. When updates are made and "
          "sent to\nthe logger, a logger reset will be performed to allow\nthe updates to take effect.\n\nSTOP the "
          "logging session and continue?\n";
    static constexpr std::string_view kNoKeysText = "No keys set.";
    static constexpr std::string_view kMessagingErrorsText
        = "Cannot update configuration due to messaging errors which occurred when reading the current logger "
          "configuration.";
    static constexpr std::string_view kNotConnectedText
        = "Cannot send the configuration: the logger is not connected.\n\nClose this dialog, connect to the "
          "logger and open Logger Configuration again.";
    static constexpr std::string_view kSendCutText
        = "Cannot send the configuration again: the last send ended early, and the logger may hold part of "
          "it.\n\nClose this dialog and open Logger Configuration again to see what the logger now holds.";
    // A reply to a read that the dialog cannot use ends the read: the
    // reason (the key asked for filled in), then what became of the read
    // at opening or of the send.
    static constexpr std::string_view kShortItemReplyText
        = "The logger's reply to the read of configuration item %u is too short to name the item.";
    static constexpr std::string_view kEmptyItemReplyText
        = "The logger's reply to the read of configuration item %u holds no data.";
    static constexpr std::string_view kEmptyKeyListText
        = "The logger's reply to the request for its list of configuration items holds no data.";
    static constexpr std::string_view kReadCutText = "\n\nThe configuration was not read completely.";
    static constexpr std::string_view kNothingSentText = "\n\nNothing was sent to the logger.";
    // Posted to itself as the dialog opens: the read begins.
    static constexpr int kStartReadCommand = 1226;
    static constexpr MessageId kCommandMessage = 0x0111;

    CConfigDlgs(ConfigDialogServices& services, HiddenReconnectMaker& reconnects, UsbLinkCheck& usbLinkCheck,
        Window* parent = nullptr);
    ~CConfigDlgs() override;

    CConfigSheet& Sheet() const { return *sheet_; }
    const ConfigTransfer& Transfer() const { return transfer_; }
    // The reset after a write did not bring the logger back.
    bool ResetFailed() const { return resetFailed_; }

    std::intptr_t OnMessage(Message& message) override;

protected:
    bool OnInitDialog() override;
    void OnCommReply(std::unique_ptr<CReplyMessage> reply) override;
    void OnCommTimeout(std::uint16_t requestType) override;
    // Runs the reset dialog modally over this one; true when the logger is
    // connected again.
    virtual bool RunResetDialog();

private:
    void StartRead();
    // Sends the read of the next key the logger has: the library's result,
    // or 3 when no key is left.
    int ReadNextItem();
    // Sends the write of the next key the image holds: the library's
    // result, or 3 when no key is left.
    int WriteNextItem();
    void OnEnumeration(const CReplyMessage& reply);
    void OnItem(const CReplyMessage& reply);
    void OnItemWritten();
    void FinishRead();
    void FinishWrite();
    void OnSendToLogger();
    // The check read before a write: begins it, takes its replies, and
    // once it has every item starts the write.
    void StartCheckRead();
    void OnCheckEnumeration(const CReplyMessage& reply);
    void OnCheckItem(const CReplyMessage& reply);
    // Asks for the next item of the check read; with none left the write starts.
    void ReadNextCheckItem();
    void StartWrite();
    // The check read stopped: nothing is written and the sheet shows again.
    void CheckFailed();
    // A reply to a read (at opening or the check read) that cannot be used:
    // the read ends as on an error reply, and a box says why.
    void EndReadOnUnusableReply(const std::string& problem);
    // The unit name and ID as written become the main window's title.
    void ShowWrittenNameInTitle();
    // The operation ends unfinished (error reply or a request the library
    // refused): the sheet shows again and nothing read may be sent.
    void Fail();
    // A write ended before its last item: one box tells which changed
    // settings the logger holds, may hold, and does not hold.
    void ReportCutSend(ConfigSendCut cut);
    // Shows the sheet and hides the progress display, or the reverse.
    void ShowSheet(bool show);
    void SetProgress(int position);
    int Ask(std::string_view text, MessageBoxButtons buttons, MessageBoxIcon icon);

    ConfigDialogServices& services_;
    HiddenReconnectMaker& reconnects_;
    UsbLinkCheck& usbLinkCheck_;
    std::unique_ptr<CConfigSheet> sheet_;
    ConfigTransfer transfer_;
    // The check read: the items it returned and their values.
    std::bitset<256> checkReturned_;
    ConfigImage checked_;
    // The write under way: what each item is written with, what the logger
    // held as it began, the pages' pack of the user's values, and the
    // settings another program changed that the write goes over.
    ConfigImage sending_;
    ConfigImage loggerBefore_;
    ConfigImage userPack_;
    std::vector<ConfigSettingName> overwritten_;
    // The stop request is out; its reply runs the send again.
    bool stopping_ = false;
    bool resetFailed_ = false;
};

}  // namespace corvane
