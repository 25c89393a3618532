#include "logger/CLoggerTimeDlg.h"

#include "base/Cp1252.h"
#include "comms/CConnectionDetails.h"
#include "halvix/CReplyMessage.h"
#include "halvix/HalvixLib.h"
#include "halvix/protocol/RequestTypes.h"
#include "logger/CResetLoggerDialog.h"
#include "logger/LoggerClockReplies.h"
#include "logger/LoggerClockRules.h"
#include "platform/Application.h"
#include "platform/ButtonControl.h"
#include "platform/Clock.h"
#include "platform/DataExchange.h"
#include "platform/PromptSink.h"
#include "res/ClockDialogs.h"
#include "res/ClockIds.h"
#include "shell/CodePageCheck.h"
#include "shell/SettingProblem.h"
#include "shell/StatusHelpers.h"

#include <chrono>
#include <string>
#include <vector>

namespace corvane {

namespace {

// The rights test and refusal caption of the update.
constexpr std::string_view kSetTimeCaption = "Set Time";

}  // namespace

CLoggerTimeDlg::CLoggerTimeDlg(CConnectionDetails& connection, LoggerTimeZone& timeZone, StatusSink& status,
    HiddenReconnectMaker& reconnects, UsbLinkCheck& usbLinkCheck, Window* parent)
    : CCommDialog(res::kLoggerTimeDialog, connection, parent), timeZone_(timeZone), status_(status),
      reconnects_(reconnects), usbLinkCheck_(usbLinkCheck)
{
    On(Notification::Clicked, res::kIdcUpdateClock, [this](NotifyEvent&) { OnUpdateClock(); });
    On(Notification::Clicked, res::kIdcRefreshClock, [this](NotifyEvent&) {
        if (!RequestState())
            ShowStateNotAsked();
    });
    On(Notification::Clicked, res::kIdcInternetTimeCheck, [this](NotifyEvent&) {
        if (auto* box = GetControlAs<ButtonControl>(res::kIdcInternetTimeCheck))
            ntpEnabled_ = box->GetCheck();
        SetText(res::kIdcUpdateClock, UpdateButtonText(ntpEnabled_ != 0));
    });
    On(Notification::Clicked, res::kIdcDaylightCheck, [this](NotifyEvent&) {
        const auto* box = GetControlAs<ButtonControl>(res::kIdcDaylightCheck);
        if (box != nullptr && box->GetCheck() != 0)
            timeRules_ |= kClockRuleDaylight;
        else
            timeRules_ &= static_cast<std::uint16_t>(~kClockRuleDaylight);
        RequestState();
    });
    On(Notification::Changed, res::kIdcLoggerOffsetHours, [this](NotifyEvent&) {
        if (!refreshing_)
            OnOffsetChanged();
    });
}

CLoggerTimeDlg::~CLoggerTimeDlg() = default;

bool CLoggerTimeDlg::OnInitDialog()
{
    RefreshControls();
    EnableUpdateButton();
    RequestState();
    return true;
}

void CLoggerTimeDlg::DoDataExchange(DataExchange& exchange)
{
    // The offset field is only read here: it shows what the user typed, or
    // an offset the dialog put there itself. The logger's own offset, left
    // as shown, is taken as held even beyond the range a typed one meets.
    if (exchange.Active() && exchange.Saving()) {
        if (const Control* field = GetControl(res::kIdcLoggerOffsetHours)) {
            const OffsetEntry entry = ReadOffsetField(field->GetText(), loggerOffsetMinutes_);
            if (entry.kind == OffsetEntry::Kind::Offset)
                offsetMinutes_ = entry.minutesWest;
            else
                exchange.Refuse(res::kIdcLoggerOffsetHours, kOffsetText);
        }
    }
    DdxCheck(exchange, res::kIdcDaylightCheck, dstEnabled_);
    DdxCheck(exchange, res::kIdcInternetTimeCheck, ntpEnabled_);
}

CLoggerTimeDlg::PcTime CLoggerTimeDlg::PcNow() const
{
    const Clock& clock = Application::Instance().GetClock();
    if (clock.IsManual())
        return {clock.CalendarSeconds(), 0};
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    return {milliseconds / 1000, static_cast<std::uint16_t>(milliseconds % 1000)};
}

bool CLoggerTimeDlg::RunResetDialog()
{
    CResetLoggerDialog reset(Connection(), reconnects_, usbLinkCheck_, this);
    (void)reset.DoModal();
    return reset.Reconnected();
}

bool CLoggerTimeDlg::RequestState()
{
    if (CxStateGet(Handle()) != kCxOk)
        return false;
    ++stateReadsShown_;
    return true;
}

void CLoggerTimeDlg::ShowStateNotAsked()
{
    // The library takes no request without a link: a Refresh then says why
    // the clock shown stays as it was.
    MessageBoxRequest box;
    box.owner = Handle();
    box.text = Connection().IsConnected() ? std::string(kStateNotAskedText)
                                          : std::string(CCommDialog::RefusalText(&Connection()));
    box.caption = std::string(kSetTimeCaption);
    box.icon = MessageBoxIcon::Warning;
    (void)Application::Instance().Prompts().ShowMessageBox(box);
}

bool CLoggerTimeDlg::TakeAnswer(std::uint16_t requestType)
{
    // Requests are answered in the order they were made, so an answer of a
    // kind belongs to the oldest request of that kind still waiting.
    switch (requestType) {
    case kRequestStateGet:
        if (stateReadsShown_ > 0) {
            --stateReadsShown_;
            return false;
        }
        return updateStep_ == UpdateStep::ReadingState;
    case kRequestCfGet:
        if (serverReadPending_) {
            serverReadPending_ = false;
            EnableUpdateButton();
            return false;
        }
        return updateStep_ == UpdateStep::ReadingServer;
    case kRequestQuvTimeSet: return updateStep_ == UpdateStep::SettingTime;
    case kRequestCfSet: return updateStep_ == UpdateStep::WritingServer;
    default: return false;
    }
}

void CLoggerTimeDlg::OnCommReply(std::unique_ptr<CReplyMessage> reply)
{
    const bool update = TakeAnswer(reply->RequestType());
    if (reply->ErrorFlag()) {
        ShowLoggerError(*reply);
        if (update)
            EndUpdate();
        RefreshControls();
        return;
    }
    if (update) {
        switch (reply->RequestType()) {
        case kRequestStateGet: OnCheckStateReply(*reply); return;
        case kRequestCfGet: OnCheckServerReply(*reply); return;
        case kRequestQuvTimeSet: OnTimeSetReply(); return;
        case kRequestCfSet: FinishUpdate(); return;
        default: return;
        }
    }
    switch (reply->RequestType()) {
    case kRequestStateGet: OnStateReply(*reply); break;
    case kRequestCfGet: OnServerNameReply(*reply); break;
    default: break;
    }
    RefreshControls();
}

void CLoggerTimeDlg::OnCommTimeout(std::uint16_t requestType)
{
    const bool update = TakeAnswer(requestType);
    const bool timeUnanswered = update && updateStep_ == UpdateStep::SettingTime;
    SetStatusMessage(status_, "Timeout");
    ShowTimeoutBox();
    if (update)
        EndUpdate();
    // The time was sent but not answered (or the link went before the
    // answer): the logger may or may not hold it.
    if (timeUnanswered) {
        MessageBoxRequest box;
        box.owner = Handle();
        box.text = std::string(kTimeNotConfirmedText);
        box.caption = std::string(kSetTimeCaption);
        box.icon = MessageBoxIcon::Warning;
        (void)Application::Instance().Prompts().ShowMessageBox(box);
    }
}

void CLoggerTimeDlg::OnStateReply(const CReplyMessage& reply)
{
    const auto read = ReadClockState(reply.Data());
    // A short block changes nothing.
    const ClockState* state = std::get_if<ClockState>(&read);
    if (state == nullptr)
        return;
    const PcTime now = PcNow();
    pcOffsetMinutes_ = PcZoneOffsetMinutesWest(now.seconds);
    SetText(res::kIdcPcTimeText, FormatClockText(now.seconds - static_cast<std::int64_t>(pcOffsetMinutes_) * 60));
    SetText(res::kIdcPcOffsetText, FormatOffsetText(pcOffsetMinutes_));
    SetText(res::kIdcUtcTimeText, FormatClockText(now.seconds));

    if (firstState_) {
        firstState_ = false;
        ntpSupported_ = (state->interfaceKind & 0x3) != 0;
        for (const int id : {res::kIdcTimeServerLabel, res::kIdcTimeServerName, res::kIdcInternetTimeCheck}) {
            if (Control* control = GetControl(id))
                control->Show(ntpSupported_);
        }
        // The logger's own settings are the program's logger time zone.
        timeZone_.SetLoggerTimeZone(state->offsetMinutesWest, state->ruleBits);
        loggerOffsetMinutes_ = state->offsetMinutesWest;
        offsetMinutes_ = state->offsetMinutesWest;
        ShowOffsetInField(offsetMinutes_);
        timeRules_ = state->ruleBits;
        dstEnabled_ = (timeRules_ & kClockRuleDaylight) != 0 ? 1 : 0;
        ntpEnabledAtOpen_ = ntpSupported_ && (timeRules_ & kClockRuleInternetTime) != 0;
        ntpEnabled_ = ntpEnabledAtOpen_ ? 1 : 0;
        asRead_.offsetMinutesWest = offsetMinutes_;
        asRead_.daylight = dstEnabled_ != 0;
        asRead_.internetTime = ntpEnabledAtOpen_;
        // A logger without a network interface has no time server to ask.
        if (ntpSupported_ && CxCfGet(Handle(), kTimeServerItem) == kCxOk)
            serverReadPending_ = true;
        EnableUpdateButton();
    } else {
        dstEnabled_ = (timeRules_ & kClockRuleDaylight) != 0 ? 1 : 0;
    }
    shownZone_.SetLoggerTimeZone(offsetMinutes_, timeRules_);
    loggerTimeText_ = FormatClockText(shownZone_.ApplyLoggerTimeZone(state->utcSeconds));
    SetText(res::kIdcLoggerTimeText, loggerTimeText_);
    SetText(res::kIdcLoggerOffsetText, FormatOffsetText(offsetMinutes_));
}

void CLoggerTimeDlg::OnServerNameReply(const CReplyMessage& reply)
{
    const auto read = ReadTimeServerName(reply.Data());
    if (const std::string* name = std::get_if<std::string>(&read)) {
        asRead_.serverName = Cp1252ToUtf8(*name);
        SetText(res::kIdcTimeServerName, asRead_.serverName);
    }
}

void CLoggerTimeDlg::OnOffsetChanged()
{
    const Control* field = GetControl(res::kIdcLoggerOffsetHours);
    if (field == nullptr)
        return;
    const OffsetEntry entry = ReadOffsetEntry(field->GetText());
    if (entry.kind == OffsetEntry::Kind::Waiting)
        return;
    if (entry.kind == OffsetEntry::Kind::Refused) {
        MessageBoxRequest box;
        box.owner = Handle();
        box.text = std::string(kOffsetText);
        box.icon = MessageBoxIcon::Warning;
        (void)Application::Instance().Prompts().ShowMessageBox(box);
        // Nothing typed on the way to the refused text stands: the field
        // and the shown clock go back to the logger's own offset.
        offsetMinutes_ = loggerOffsetMinutes_;
        ShowOffsetInField(offsetMinutes_);
        RefreshControls();
        RequestState();
        return;
    }
    offsetMinutes_ = entry.minutesWest;
    RefreshControls();
    RequestState();
}

void CLoggerTimeDlg::OnUpdateClock()
{
    if (readOnly_)
        return;
    refreshing_ = true;
    const bool read = UpdateData(true);
    refreshing_ = false;
    if (!read)
        return;
    if (ntpSupported_ && ntpEnabled_ != 0 && !HasTimeServerName()) {
        MessageBoxRequest box;
        box.owner = Handle();
        box.text = std::string(kNoServerText);
        box.caption = std::string(kSetTimeCaption);
        box.icon = MessageBoxIcon::Warning;
        (void)Application::Instance().Prompts().ShowMessageBox(box);
        if (Control* field = GetControl(res::kIdcTimeServerName))
            field->SetFocus();
        return;
    }
    // The server name follows the clock: a typed name the logger cannot
    // store is refused before the clock is set. The logger's own passes.
    if (ntpSupported_) {
        const Control* field = GetControl(res::kIdcTimeServerName);
        const PageText server{{res::kIdcTimeServerName, "Network Time Server"},
            field != nullptr ? field->GetText() : std::string(), asRead_.serverName};
        if (!AcceptsTypedTexts(*this, {}, std::span(&server, 1)))
            return;
        // A name longer than the logger's item keeps would reach it cut.
        if (server.text != server.asFilled && Cp1252Length(server.text) > kTimeServerNameLimit) {
            const SettingProblem tooLong{res::kIdcTimeServerName,
                "Network Time Server: enter no more than " + std::to_string(kTimeServerNameLimit) + " characters."};
            ShowSettingProblems(*this, std::span(&tooLong, 1));
            return;
        }
    }
    if (!MayRequest(kRequestQuvTimeSet, kSetTimeCaption))
        return;
    // Only an Internet time change made here needs the logger's reboot.
    ntpChangedHere_ = (ntpEnabled_ != 0) != ntpEnabledAtOpen_;
    if (ntpChangedHere_) {
        MessageBoxRequest box;
        box.owner = Handle();
        box.text = std::string(kRebootText);
        box.buttons = MessageBoxButtons::OkCancel;
        box.icon = MessageBoxIcon::Question;
        if (Application::Instance().Prompts().ShowMessageBox(box) != kIdOk)
            return;
    }
    timeRules_ = ClockRuleBits(ntpEnabled_ != 0, dstEnabled_ != 0);
    chosen_.offsetMinutesWest = offsetMinutes_;
    chosen_.daylight = dstEnabled_ != 0;
    chosen_.internetTime = ntpEnabled_ != 0;
    chosen_.serverName.clear();
    if (ntpSupported_) {
        if (const Control* field = GetControl(res::kIdcTimeServerName))
            chosen_.serverName = field->GetText();
    }
    // The logger's settings are read again first: another program may have
    // changed them since the dialog read them.
    if (CxStateGet(Handle()) != kCxOk) {
        CheckNotRead();
        return;
    }
    updateStep_ = UpdateStep::ReadingState;
    EnableUpdateButton();
}

void CLoggerTimeDlg::OnCheckStateReply(const CReplyMessage& reply)
{
    const auto read = ReadClockState(reply.Data());
    const ClockState* state = std::get_if<ClockState>(&read);
    if (state == nullptr) {
        CheckNotRead();
        return;
    }
    checked_.offsetMinutesWest = state->offsetMinutesWest;
    checked_.daylight = (state->ruleBits & kClockRuleDaylight) != 0;
    // A logger without a network interface is never sent Internet time.
    checked_.internetTime = ntpSupported_ && (state->ruleBits & kClockRuleInternetTime) != 0;
    checked_.serverName = asRead_.serverName;
    // The server is read again where the user may read it; otherwise the
    // name read first stands for the logger's.
    if (!ntpSupported_ || !Connection().IsRequestAllowed(kRequestCfGet)) {
        SetTime();
        return;
    }
    if (CxCfGet(Handle(), kTimeServerItem) != kCxOk) {
        CheckNotRead();
        return;
    }
    updateStep_ = UpdateStep::ReadingServer;
}

void CLoggerTimeDlg::OnCheckServerReply(const CReplyMessage& reply)
{
    const auto read = ReadTimeServerName(reply.Data());
    const std::string* name = std::get_if<std::string>(&read);
    if (name == nullptr) {
        CheckNotRead();
        return;
    }
    checked_.serverName = Cp1252ToUtf8(*name);
    SetTime();
}

void CLoggerTimeDlg::CheckNotRead()
{
    EndUpdate();
    MessageBoxRequest box;
    box.owner = Handle();
    box.text = std::string(kNotReadText);
    box.caption = std::string(kSetTimeCaption);
    box.icon = MessageBoxIcon::Warning;
    (void)Application::Instance().Prompts().ShowMessageBox(box);
}

void CLoggerTimeDlg::SetTime()
{
    plan_ = PlanClockUpdate(asRead_, chosen_, checked_);
    const ClockSettings& send = plan_.send;
    const std::uint16_t rules = ClockRuleBits(send.internetTime, send.daylight);
    const PcTime now = PcNow();
    if (CxQuvTimeSet(Handle(), static_cast<std::int32_t>(now.seconds), rules,
            static_cast<std::uint16_t>(send.offsetMinutesWest), now.milliseconds)
        != kCxOk) {
        EndUpdate();
        return;
    }
    updateStep_ = UpdateStep::SettingTime;
    timeSentSeconds_ = now.seconds;
    RefreshControls();
}

bool CLoggerTimeDlg::HasTimeServerName() const
{
    const Control* field = GetControl(res::kIdcTimeServerName);
    if (field == nullptr)
        return false;
    const std::string name = field->GetText();
    return name.find_first_not_of(" \t") != std::string::npos;
}

void CLoggerTimeDlg::OnTimeSetReply()
{
    // The logger now holds the offset sent, and its clock the time sent
    // under the zone sent: the program's zone follows only now, so a time
    // set never answered leaves the program with the zone the logger had.
    const ClockSettings& send = plan_.send;
    const std::uint16_t rules = ClockRuleBits(send.internetTime, send.daylight);
    loggerOffsetMinutes_ = send.offsetMinutesWest;
    timeZone_.SetLoggerTimeZone(send.offsetMinutesWest, rules);
    shownZone_.SetLoggerTimeZone(send.offsetMinutesWest, rules);
    loggerTimeText_ = FormatClockText(shownZone_.ApplyLoggerTimeZone(timeSentSeconds_));
    SetText(res::kIdcLoggerTimeText, loggerTimeText_);
    SetText(res::kIdcLoggerOffsetText, FormatOffsetText(send.offsetMinutesWest));
    // The logger has set its clock: that is said now, and the update goes
    // on once the box is closed.
    if (!plan_.send.internetTime) {
        SetStatusMessage(status_, "Clock Set");
        MessageBoxRequest box;
        box.owner = Handle();
        box.text = "Logger time set to " + loggerTimeText_;
        (void)Application::Instance().Prompts().ShowMessageBox(box);
        if (!IsOpen())
            return;
    }
    // Only a logger with a network interface keeps a time server, and only
    // a name changed here is written: the logger's own stays as it is.
    if (!ntpSupported_ || !plan_.writeServer) {
        FinishUpdate();
        return;
    }
    // The time server is a configuration item, written under its own right:
    // a user who may set the clock but not the configuration keeps the
    // logger's server, and a name changed in the dialog is refused.
    if (!Connection().IsRequestAllowed(kRequestCfSet)) {
        (void)MayRequest(kRequestCfSet, kSetTimeCaption);
        FinishUpdate();
        return;
    }
    std::string name = Utf8ToCp1252(plan_.send.serverName, kTimeServerNameLimit);
    std::vector<std::uint8_t> value(name.begin(), name.end());
    value.push_back(0);
    if (CxCfSet(Handle(), static_cast<std::uint8_t>(kTimeServerItem), value) != kCxOk) {
        EndUpdate();
        return;
    }
    updateStep_ = UpdateStep::WritingServer;
    RefreshControls();
}

void CLoggerTimeDlg::FinishUpdate()
{
    updateStep_ = UpdateStep::Idle;
    if (!plan_.overwritten.empty()) {
        MessageBoxRequest box;
        box.owner = Handle();
        box.text = OverwrittenClockSettingsText(plan_.overwritten);
        box.caption = std::string(kSetTimeCaption);
        box.icon = MessageBoxIcon::Warning;
        (void)Application::Instance().Prompts().ShowMessageBox(box);
    }
    if (ntpChangedHere_)
        resetFailed_ = !RunResetDialog();
    EndDialog(resetFailed_ ? kIdAbort : kIdCancel);
}

void CLoggerTimeDlg::EndUpdate()
{
    updateStep_ = UpdateStep::Idle;
    EnableUpdateButton();
}

void CLoggerTimeDlg::EnableUpdateButton()
{
    // Offered once the logger's settings are read, and not while an update
    // is under way.
    if (Control* button = GetControl(res::kIdcUpdateClock))
        button->Enable(!readOnly_ && !firstState_ && !serverReadPending_ && updateStep_ == UpdateStep::Idle);
}

void CLoggerTimeDlg::RefreshControls()
{
    refreshing_ = true;
    UpdateData(false);
    refreshing_ = false;
    SetText(res::kIdcUpdateClock, UpdateButtonText(ntpEnabled_ != 0));
}

void CLoggerTimeDlg::ShowOffsetInField(std::int32_t minutesWest)
{
    refreshing_ = true;
    SetText(res::kIdcLoggerOffsetHours, FormatOffsetField(minutesWest));
    refreshing_ = false;
}

void CLoggerTimeDlg::SetText(int controlId, std::string_view text)
{
    if (Control* control = GetControl(controlId))
        control->SetText(text);
}

}  // namespace corvane
