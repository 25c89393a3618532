#include "logger/CConfigDlgs.h"

#include "base/Cp1252.h"
#include "comms/CConnectionDetails.h"
#include "halvix/CReplyMessage.h"
#include "halvix/HalvixLib.h"
#include "halvix/protocol/RequestTypes.h"
#include "logger/CConfigSheet.h"
#include "logger/CResetLoggerDialog.h"
#include "logger/ConfigDialogServices.h"
#include "logger/ConfigItemReply.h"
#include "logger/ConfigSendMerge.h"
#include "logger/ConfigSendRules.h"
#include "platform/Application.h"
#include "platform/ProgressControl.h"
#include "res/LoggerConfigDialogs.h"
#include "res/LoggerConfigIds.h"
#include "shell/StatusHelpers.h"

#include <cstdio>
#include <string>
#include <variant>

namespace corvane {

namespace {

// ReadNextItem and WriteNextItem: no key is left.
constexpr int kNoKeyLeft = 3;
// The items not held in the image but in the connection state.
constexpr std::uint16_t kIdentificationKey = 76;
constexpr std::uint16_t kHardwareTypeKey = 91;
// The progress bar runs over the keys 0 to 95.
constexpr int kProgressUpper = 96;
constexpr int kProgressStep = 5;
// A time-out of the link's ping is not this dialog's.
constexpr std::uint16_t kPingRequest = 4064;
// The dialog's context help.
constexpr std::uint32_t kHelpContext = 0x20000 + res::kDialogLoggerConfig;
// The items the main window's title shows.
constexpr std::uint8_t kUnitIdKey = 16;
constexpr std::uint8_t kUnitNameKey = 17;
constexpr std::size_t kUnitTextBytes = 22;

// Why a reply to a read of the configuration cannot be used, naming the
// key asked for; empty when it can. An enumeration without data, an item
// without data and an item too short for its key end the read.
std::string UnusableConfigReadReply(const CReplyMessage& reply, std::uint8_t askedKey)
{
    std::string_view format;
    if (reply.RequestType() == kRequestCfEnum) {
        if (reply.HasData())
            return {};
        return std::string(CConfigDlgs::kEmptyKeyListText);
    }
    if (!reply.HasData())
        format = CConfigDlgs::kEmptyItemReplyText;
    else if (std::holds_alternative<ByteError>(ReadConfigItemReply(reply.Data())))
        format = CConfigDlgs::kShortItemReplyText;
    else
        return {};
    char text[160];
    std::snprintf(text, sizeof text, std::string(format).c_str(), static_cast<unsigned>(askedKey));
    return text;
}

}  // namespace

CConfigDlgs::CConfigDlgs(
    ConfigDialogServices& services, HiddenReconnectMaker& reconnects, UsbLinkCheck& usbLinkCheck, Window* parent)
    : CCommDialog(res::kLoggerConfigDialog, services.Connection(), parent), services_(services),
      reconnects_(reconnects), usbLinkCheck_(usbLinkCheck), sheet_(std::make_unique<CConfigSheet>(services, this))
{
    On(Notification::Clicked, res::kIdcLoggerConfigSend, [this](NotifyEvent&) { OnSendToLogger(); });
    On(Notification::Clicked, kIdHelp,
        [this](NotifyEvent&) { Application::Instance().Prompts().ShowHelp(Handle(), kHelpContext); });
}

CConfigDlgs::~CConfigDlgs() = default;

int CConfigDlgs::Ask(std::string_view text, MessageBoxButtons buttons, MessageBoxIcon icon)
{
    MessageBoxRequest request;
    request.owner = Handle();
    request.text = std::string(text);
    request.caption = std::string(kCaption);
    request.buttons = buttons;
    request.icon = icon;
    return Application::Instance().Prompts().ShowMessageBox(request);
}

bool CConfigDlgs::OnInitDialog()
{
    CCommDialog::OnInitDialog();
    const bool mayRead = Connection().IsRequestAllowed(kRequestCfGet);
    const bool mayWrite = Connection().IsRequestAllowed(kRequestCfSet);
    if (!mayRead) {
        (void)Ask(kNoReadRightsText, MessageBoxButtons::Ok, MessageBoxIcon::Error);
        EndDialog(kIdCancel);
        return true;
    }
    if (!mayWrite && Ask(kReadOnlyQuestion, MessageBoxButtons::YesNo, MessageBoxIcon::Warning) != kIdYes) {
        EndDialog(kIdCancel);
        return true;
    }
    (void)sheet_->CreateAsChild(*this, res::kIdcLoggerConfigSheetFrame);
    if (Connection().IsLoggerEnabled()
        && Ask(kEnabledShowQuestion, MessageBoxButtons::OkCancel, MessageBoxIcon::Question) != kIdOk) {
        EndDialog(kIdCancel);
        return true;
    }
    if (auto* progress = GetControlAs<ProgressControl>(res::kIdcLoggerConfigProgress)) {
        progress->SetRange(0, kProgressUpper);
        progress->SetStep(kProgressStep);
    }
    PostMessage(kCommandMessage, kStartReadCommand);
    return true;
}

std::intptr_t CConfigDlgs::OnMessage(Message& message)
{
    if (message.id == kCommandMessage && message.wParam == kStartReadCommand) {
        StartRead();
        return 0;
    }
    return CCommDialog::OnMessage(message);
}

void CConfigDlgs::SetProgress(int position)
{
    if (auto* progress = GetControlAs<ProgressControl>(res::kIdcLoggerConfigProgress))
        (void)progress->SetPos(position);
}

void CConfigDlgs::ShowSheet(bool show)
{
    sheet_->ShowInHost(show);
    for (const int id : {res::kIdcLoggerConfigProgress, res::kIdcLoggerConfigWait})
        if (Control* control = GetControl(id))
            control->Show(!show);
    if (!show) {
        if (Control* cancel = GetControl(kIdCancel))
            cancel->SetText("Cancel");
        return;
    }
    // The Modbus page joins the first time the sheet shows again, and stays.
    sheet_->AddModbusPage();
}

void CConfigDlgs::StartRead()
{
    transfer_.BeginRead();
    SetProgress(0);
    ShowSheet(false);
    if (transfer_.TimedOutFlag())
        return;
    if (CxCfEnum(Handle()) != kCxOk) {
        transfer_.Failed();
        for (const int id : {res::kIdcLoggerConfigProgress, res::kIdcLoggerConfigWait})
            if (Control* control = GetControl(id))
                control->Show(false);
    }
}

int CConfigDlgs::ReadNextItem()
{
    const std::optional<std::uint8_t> key = transfer_.NextReadKey();
    if (!key)
        return kNoKeyLeft;
    return CxCfGet(Handle(), *key);
}

int CConfigDlgs::WriteNextItem()
{
    const std::optional<std::uint8_t> key = transfer_.NextWriteKey();
    if (!key)
        return kNoKeyLeft;
    return CxCfSet(Handle(), *key, sending_.WriteBytes(*key));
}

void CConfigDlgs::OnCommReply(std::unique_ptr<CReplyMessage> reply)
{
    const bool checking
        = transfer_.Checking() && (reply->RequestType() == kRequestCfEnum || reply->RequestType() == kRequestCfGet);
    if (reply->ErrorFlag()) {
        SetStatusProgress(services_.Status(), "Error", false);
        stopping_ = false;
        if (checking) {
            ShowLoggerError(*reply);
            CheckFailed();
            return;
        }
        if (transfer_.Writing()) {
            ReportCutSend({ConfigSendEnd::ErrorReply, transfer_.Cursor(), reply->Code(), reply->ShownErrorText()});
            return;
        }
        ShowLoggerError(*reply);
        transfer_.Failed();
        ShowSheet(true);
        return;
    }
    // Only replies to a read under way end it; the write and the stop
    // take what the logger answers as before.
    const bool reading = transfer_.Busy() && !transfer_.Writing()
        && (reply->RequestType() == kRequestCfEnum || reply->RequestType() == kRequestCfGet);
    if (reading) {
        const std::string problem = UnusableConfigReadReply(*reply, transfer_.Cursor());
        if (!problem.empty()) {
            EndReadOnUnusableReply(problem);
            return;
        }
    }
    if (!reply->HasData())
        return;
    if (checking) {
        if (reply->RequestType() == kRequestCfEnum)
            OnCheckEnumeration(*reply);
        else
            OnCheckItem(*reply);
        return;
    }
    switch (reply->RequestType()) {
    case kRequestCfEnum: OnEnumeration(*reply); break;
    case kRequestCfGet: OnItem(*reply); break;
    case kRequestCfSet: OnItemWritten(); break;
    case kRequestRun:
        if (stopping_) {
            // The logger is stopped now: the send goes on from its first check.
            stopping_ = false;
            Connection().SetLoggerEnabled(false);
            OnSendToLogger();
        }
        break;
    default: break;
    }
}

void CConfigDlgs::OnEnumeration(const CReplyMessage& reply)
{
    transfer_.Enumerated(reply.Data());
    if (!transfer_.Busy())
        return;
    if (ReadNextItem() != kCxOk) {
        // Nothing to read, or the first read refused: the sheet stays hidden.
        transfer_.Failed();
        (void)Ask(kNoKeysText, MessageBoxButtons::Ok, MessageBoxIcon::None);
    }
}

void CConfigDlgs::OnItem(const CReplyMessage& reply)
{
    const auto item = ReadConfigItemReply(reply.Data());
    const auto* value = std::get_if<ConfigItemValue>(&item);
    if (value == nullptr || !transfer_.Busy())
        return;
    SetProgress(transfer_.Cursor() + 1);
    if (value->key == kIdentificationKey) {
        Connection().SetLoggerIdBytes(value->value);
    } else if (value->key == kHardwareTypeKey) {
        if (!value->value.empty())
            Connection().SetLoggerCapabilityByte(value->value[0]);
    } else if (value->key <= 0xFF) {
        (void)sheet_->Image().StoreValue(static_cast<std::uint8_t>(value->key), value->value);
    }
    const int result = ReadNextItem();
    if (result == kNoKeyLeft)
        FinishRead();
    else if (result != kCxOk)
        Fail();
}

void CConfigDlgs::FinishRead()
{
    transfer_.ReadFinished();
    sheet_->HoldImage();
    sheet_->LoadPages();
    transfer_.ClearTimedOut();
    ShowSheet(true);
    sheet_->AnnounceReadComplete();
}

void CConfigDlgs::OnSendToLogger()
{
    if (transfer_.Busy() || stopping_)
        return;
    // The dialog opens for a user who may only read; writing is tested here,
    // before any page is checked or anything is sent.
    if (!MayRequest(kRequestCfSet, kCaption))
        return;
    if (CxPollConnection() != 0) {
        (void)Ask(kNotConnectedText, MessageBoxButtons::Ok, MessageBoxIcon::Error);
        return;
    }
    if (!transfer_.ReadComplete()) {
        (void)Ask(
            transfer_.SendCut() ? kSendCutText : kMessagingErrorsText, MessageBoxButtons::Ok, MessageBoxIcon::Error);
        return;
    }
    // A page that refuses has said which values and why: nothing more to tell.
    if (!sheet_->ValidatePages())
        return;
    if (Connection().IsLoggerEnabled()) {
        if (!MayRequest(kRequestRun, kCaption))
            return;
        if (Ask(kEnabledStopQuestion, MessageBoxButtons::OkCancel, MessageBoxIcon::Question) != kIdOk) {
            EndDialog(kIdCancel);
            return;
        }
        if (CxRun(Handle(), 0, 0) != kCxOk) {
            SetStatusProgress(services_.Status(), "Error", false);
            return;
        }
        stopping_ = true;
        return;
    }
    StartCheckRead();
}

void CConfigDlgs::StartCheckRead()
{
    transfer_.BeginCheck();
    checkReturned_.reset();
    checked_ = ConfigImage();
    SetProgress(0);
    ShowSheet(false);
    if (CxCfEnum(Handle()) != kCxOk)
        CheckFailed();
}

void CConfigDlgs::OnCheckEnumeration(const CReplyMessage& reply)
{
    transfer_.Enumerated(reply.Data());
    ReadNextCheckItem();
}

void CConfigDlgs::OnCheckItem(const CReplyMessage& reply)
{
    const auto item = ReadConfigItemReply(reply.Data());
    const auto* value = std::get_if<ConfigItemValue>(&item);
    if (value == nullptr)
        return;
    SetProgress(transfer_.Cursor() + 1);
    // The identification and hardware type stay as the first read left
    // them in the connection: the check read decides only what is written.
    if (value->key <= 0xFF && checked_.StoreValue(static_cast<std::uint8_t>(value->key), value->value))
        checkReturned_.set(value->key);
    ReadNextCheckItem();
}

void CConfigDlgs::ReadNextCheckItem()
{
    const int result = ReadNextItem();
    if (result == kNoKeyLeft)
        StartWrite();
    else if (result != kCxOk)
        CheckFailed();
}

void CConfigDlgs::CheckFailed()
{
    SetStatusProgress(services_.Status(), "Error", false);
    transfer_.EndCheck();
    ShowSheet(true);
}

void CConfigDlgs::EndReadOnUnusableReply(const std::string& problem)
{
    // The check read keeps the read at opening and the user's values; a
    // read at opening leaves nothing that may be sent.
    const bool checking = transfer_.Checking();
    if (checking)
        CheckFailed();
    else
        Fail();
    (void)Ask(problem + std::string(checking ? kNothingSentText : kReadCutText), MessageBoxButtons::Ok,
        MessageBoxIcon::Error);
}

void CConfigDlgs::StartWrite()
{
    transfer_.EndCheck();
    sheet_->SavePages();
    userPack_ = sheet_->Image();
    ConfigSendPlan plan = ConfigSendMerge::Decide(
        sheet_->PackedAsLoaded(), userPack_, sheet_->HeldImage(), checked_, checkReturned_, sheet_->ItemsSetWhole());
    // A rule between two settings that another program's change since the
    // read would break against one changed here: nothing is written, and
    // the sheet shows again with the user's values for the next send.
    const std::vector<ConfigRuleBreak> breaks = ConfigSendRules::Breaks(userPack_, plan);
    if (!breaks.empty()) {
        ShowSheet(true);
        (void)Ask(ConfigSendRules::RefusalText(breaks), MessageBoxButtons::Ok, MessageBoxIcon::Warning);
        return;
    }
    transfer_.BeginWrite();
    SetProgress(0);
    overwritten_ = std::move(plan.overwritten);
    sending_ = std::move(plan.send);
    loggerBefore_ = std::move(plan.loggerBefore);
    transfer_.ClearTimedOut();
    const int result = WriteNextItem();
    if (result == kNoKeyLeft)
        FinishWrite();
    else if (result != kCxOk)
        ReportCutSend({ConfigSendEnd::NotSent, transfer_.Cursor(), result, {}});
}

void CConfigDlgs::OnItemWritten()
{
    if (!transfer_.Busy())
        return;
    SetProgress(transfer_.Cursor() + 1);
    // The unit ID goes just before the unit name: the logger holds both now.
    if (transfer_.Writing() && transfer_.Cursor() == kUnitNameKey)
        ShowWrittenNameInTitle();
    const int result = WriteNextItem();
    if (result == kNoKeyLeft)
        FinishWrite();
    else if (result != kCxOk)
        ReportCutSend({ConfigSendEnd::NotSent, transfer_.Cursor(), result, {}});
}

void CConfigDlgs::FinishWrite()
{
    transfer_.WriteFinished();
    SetProgress(kProgressUpper);
    sheet_->Sent(sending_, userPack_);
    if (!overwritten_.empty())
        (void)Ask(ConfigSendReport::OverwrittenText(overwritten_), MessageBoxButtons::Ok, MessageBoxIcon::Warning);
    if (!services_.ShouldResetLoggerAfterConfigUpdate())
        return;
    // The items are written and the configuration has changed whatever the
    // reset's result; a logger that did not come back is told apart.
    resetFailed_ = !RunResetDialog();
    EndDialog(kIdOk);
}

void CConfigDlgs::ShowWrittenNameInTitle()
{
    // The texts as written, the user's or the logger's as the send chose,
    // converted as the connection converts the state block's.
    const std::string name = Cp1252ToUtf8(sending_.Text(kUnitNameKey, 0, kUnitTextBytes));
    const std::string id = Cp1252ToUtf8(sending_.Text(kUnitIdKey, 0, kUnitTextBytes));
    Connection().SetTitleText(CConnectionDetails::LoggerTitleText(name, id));
}

bool CConfigDlgs::RunResetDialog()
{
    CResetLoggerDialog reset(Connection(), reconnects_, usbLinkCheck_, this);
    return reset.DoModal() == kIdOk && reset.Reconnected();
}

void CConfigDlgs::Fail()
{
    SetStatusProgress(services_.Status(), "Error", false);
    transfer_.Failed();
    ShowSheet(true);
}

void CConfigDlgs::ReportCutSend(ConfigSendCut cut)
{
    if (cut.end == ConfigSendEnd::NotSent)
        SetStatusProgress(services_.Status(), "Error", false);
    if (cut.end == ConfigSendEnd::LinkLost || cut.end == ConfigSendEnd::TimedOut)
        transfer_.TimedOut();
    else
        transfer_.Failed();
    ShowSheet(true);
    // No reset follows: the user decides what to do once they have seen
    // what the logger holds.
    (void)Ask(ConfigSendReport::Text(loggerBefore_, sending_, cut), MessageBoxButtons::Ok, MessageBoxIcon::Warning);
}

void CConfigDlgs::OnCommTimeout(std::uint16_t requestType)
{
    if (requestType == kPingRequest)
        return;
    stopping_ = false;
    SetStatusProgress(services_.Status(), "Timeout", false);
    if (transfer_.Checking()) {
        // The logger's items are unknown: nothing is written, and the next
        // send reads them again.
        ShowTimeoutBox();
        transfer_.EndCheck();
        ShowSheet(true);
        return;
    }
    if (transfer_.Writing()) {
        // The library answers the item under way with a time-out when the link goes.
        const ConfigSendEnd end = CxPollConnection() != 0 ? ConfigSendEnd::LinkLost : ConfigSendEnd::TimedOut;
        ReportCutSend({end, transfer_.Cursor(), 0, {}});
        return;
    }
    ShowTimeoutBox();
    transfer_.TimedOut();
    ShowSheet(true);
}

}  // namespace corvane
