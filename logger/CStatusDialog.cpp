/*
 * Shows a logger's status. On open and on Refresh it clears the message list, walks the logger's
 * runtime messages one index at a time from 0, then reads the state block, then the serial number
 * for the caption. Replies arrive through OnCommReply by request type, and each handler sends the
 * next request only when its own reply comes. The state reply fills fields_ and the flag bits, and
 * ShowFields copies them to the controls. Clicking a flag box either asks the logger to clear that
 * flag or puts the box back to the logger's value, and sent clears are queued so each reply finds
 * its bit.
 */
#include "logger/CStatusDialog.h"

#include "base/Cp1252.h"
#include "base/LoggerTimeZone.h"
#include "halvix/CReplyMessage.h"
#include "halvix/HalvixLib.h"
#include "halvix/protocol/RequestTypes.h"
#include "logger/LoggerStateServices.h"
#include "logger/LoggerStatusReplies.h"
#include "logger/LoggerStatusTexts.h"
#include "platform/Application.h"
#include "platform/ButtonControl.h"
#include "platform/ListBoxControl.h"
#include "platform/PromptSink.h"
#include "res/LoggerStatusDialogs.h"
#include "res/LoggerStatusIds.h"
#include "shell/StatusHelpers.h"

namespace corvane {

namespace {

using namespace res;

// The order of the field texts in fields_.
enum FieldIndex : std::size_t {
    // The values start at 0 and run without gaps, so each name is also a position in kFieldIds and
    // fields_.
    kMemorySize,
    kMemoryUsed,
    kNetMemory,
    kNetDescription,
    kNetName,
    kLoggerTime,
    kUnitId,
    kUnitName,
    kFirmware,
    kSupply,
    kBattery,
    kTemperature,
    kClockBattery,
    kMode,
    kSignal1,
    kSignal2,
    kTimeRule,
    kUtcOffset,
};

// The control of each field text, in FieldIndex order.
constexpr std::array<int, 18> kFieldIds = {kIdcStatusMemorySize, kIdcStatusMemoryUsed, kIdcStatusNetMemory,
    kIdcStatusNetDescription, kIdcStatusNetName, kIdcStatusLoggerTime, kIdcStatusUnitId, kIdcStatusUnitName,
    kIdcStatusFirmware, kIdcStatusSupplyVolts, kIdcStatusBatteryVolts, kIdcStatusTemperature, kIdcStatusClockBattery,
    kIdcStatusMode, kIdcStatusSignal1, kIdcStatusSignal2, kIdcStatusTimeRule, kIdcStatusUtcOffset};

// The interface kinds whose signal fields show.
constexpr std::uint8_t kWifiInterface = 2;
// Interface kinds 0 and 1 hide both signal fields; the state reply treats any other unlisted kind
// by keeping the previous visibility and labels.
constexpr std::uint8_t kCellularInterface = 3;

// Each entry holds a status bit, its checkbox, and whether a click asks the logger to clear the
// bit (true) or only sets the box back to the logger's value (false).
const std::array<CStatusDialog::FlagBox, 16> kFlagBoxes = {{
    {0x1, kIdcFlagBatteryOverload, true},
    {0x2, kIdcFlagLowBatteryHalt, true},
    {0x4, kIdcFlagBatteryCritical, false},
    {0x8, kIdcFlagBatteryLow, false},
    {0x10, kIdcFlagFatalReset, true},
    {0x20, kIdcFlagWatchdog, true},
    {0x40, kIdcFlagUserReset, true},
    {0x80, kIdcFlagPowerFailed, true},
    {0x100, kIdcFlagClockCritical, false},
    {0x200, kIdcFlagClockLow, false},
    {0x400, kIdcFlagBusError, true},
    {0x800, kIdcFlagIconError, true},
    {0x1000, kIdcFlagBehindSchedule, true},
    {0x10000, kIdcFlagMemoryError, false},
    {0x20000, kIdcFlagNetInitError, false},
    {0x40000, kIdcFlagNoNet, false},
}};

}  // namespace

CStatusDialog::CStatusDialog(LoggerStateServices& services, Window* parent)
    : CCommDialog(kLoggerStatusDialog, services.Connection(), parent), services_(services)
{
    // Each field gets its control by position, so FieldIndex and kFieldIds must keep the same
    // order.
    for (std::size_t i = 0; i < fields_.size(); ++i)
        fields_[i].id = kFieldIds[i];
    for (const FlagBox& box : kFlagBoxes) {
        // The box is captured by value, so each handler keeps its own bit and checkbox after the
        // loop ends.
        On(Notification::Clicked, box.checkBox, [this, box](NotifyEvent&) {
            if (box.clears)
                ClearStatusFlag(box.bit, box.checkBox);
            else
                RestoreFlagCheck(box.checkBox, box.bit);
        });
    }
    On(Notification::Clicked, kIdcStatusRefresh, [this](NotifyEvent&) { StartRefresh(); });
    // The caption is kept because MayRequest names the dialog with it; a readable serial-number
    // reply replaces it.
    caption_ = std::string(kLoggerStatusDialog.caption);
}

CStatusDialog::~CStatusDialog() = default;

const std::array<CStatusDialog::FlagBox, 16>& CStatusDialog::FlagBoxes() { return kFlagBoxes; }

std::string CStatusDialog::FormatRunState(std::uint32_t status) { return corvane::FormatRunState(status); }

std::string CStatusDialog::FormatSignalBar(unsigned count) { return corvane::FormatSignalBar(count); }

bool CStatusDialog::OnInitDialog()
{
    CCommDialog::OnInitDialog();
    // The first refresh starts as soon as the dialog opens, without a click.
    StartRefresh();
    return true;
}

void CStatusDialog::StartRefresh()
{
    // The list is emptied first so a refresh does not append below old lines; the walk then starts
    // at index 0, and the send's result is not checked.
    if (auto* list = GetControlAs<ListBoxControl>(kIdcStatusMessages))
        list->ResetContent();
    (void)CxInfoMsg(Handle(), 0);
}

void CStatusDialog::OnCommReply(std::unique_ptr<CReplyMessage> reply)
{
    // Replies of any other request type are dropped.
    switch (reply->RequestType()) {
    case kRequestInfoMsg: OnRuntimeMessage(*reply); break;
    case kRequestStateGet: OnStateReply(*reply); break;
    case kRequestCfGet: OnSerialReply(*reply); break;
    case kRequestSFlagClr: OnClearReply(*reply); break;
    default: break;
    }
}

void CStatusDialog::OnCommTimeout(std::uint16_t /*requestType*/)
{
    // Any timeout, whatever request it was, shows the timeout and marks the progress failed;
    // nothing here sends the next request.
    SetStatusProgress(services_.Status(), "Timeout", false);
    ShowTimeoutBox();
}

void CStatusDialog::OnRuntimeMessage(const CReplyMessage& reply)
{
    // A failed read of the list ends it; the state is still read.
    if (reply.ErrorFlag()) {
        ShowLoggerError(reply);
        (void)CxStateGet(Handle());
        return;
    }
    // When the data can't be read, no line is added and the walk moves on to the state read.
    const std::optional<RuntimeMessage> message = ReadRuntimeMessage(reply.Data());
    auto* list = GetControlAs<ListBoxControl>(kIdcStatusMessages);
    if (message && list != nullptr)
        list->AddString(FormatRuntimeMessageLine(LocalTimeOf(message->time), Cp1252ToUtf8(message->text)));
    // The list ends with the logger's, and at the last index there is: a
    // logger that never says the list has ended is not asked forever.
    constexpr std::uint16_t kLastIndex = 0xFFFF;
    // Example: a message with index 4 asks for index 5. Index 0xFFFF, an unreadable message, a
    // missing list control, or a list already holding 65535 lines all move on to the state read.
    const bool more = message && message->index != kLastIndex && list != nullptr && list->GetCount() < kLastIndex;
    if (more)
        (void)CxInfoMsg(Handle(), static_cast<std::uint16_t>(message->index + 1));
    else
        (void)CxStateGet(Handle());
}

void CStatusDialog::OnStateReply(const CReplyMessage& reply)
{
    // A failed state read ends the chain, so the serial number is not asked for either.
    if (reply.ErrorFlag()) {
        ShowLoggerError(reply);
        return;
    }
    const LoggerStatusBlockReading reading = ReadLoggerStatusBlock(reply.Data());
    // For a short block, the fields are shown again with the texts of the last good read, or empty
    // ones.
    if (!reading.block) {
        ShowInsufficientData();
        ShowFields();
        return;
    }
    const LoggerStatusBlock& block = *reading.block;
    // statusFlags_ keeps the whole status word as the logger reported it; restoring a box and a
    // refused clear both read it.
    statusFlags_ = block.status;
    // The memory size passed is the one the services already hold, not the block's.
    services_.SetLoggerStateWords(block.status, services_.LoggerMemoryKb(), block.memoryUsedKb);
    services_.TimeZone().SetLoggerTimeZone(block.zoneMinutesWest, block.timeRule);

    fields_[kUnitName].text = Cp1252ToUtf8(block.unitName);
    fields_[kUnitId].text = Cp1252ToUtf8(block.unitId);
    fields_[kNetName].text = Cp1252ToUtf8(block.netName);
    fields_[kNetDescription].text = Cp1252ToUtf8(block.netDescription);
    fields_[kFirmware].text = FormatFirmwareVersion(block.firmware);
    // Only bits that have a box are kept, so every box starts as the logger reported it.
    checkedFlags_ = 0;
    for (const FlagBox& box : kFlagBoxes)
        checkedFlags_ |= block.status & box.bit;
    fields_[kClockBattery].text = FormatClockBatteryText(block.clockBattery, block.status);
    fields_[kMode].text = FormatRunState(block.status);
    // The logger's clock in its own zone, as the logger keeps it.
    fields_[kLoggerTime].text = FormatLoggerTime(CalendarTimeOf(services_.TimeZone().ApplyLoggerTimeZone(block.time)));
    fields_[kTimeRule].text = FormatTimeRule(block.timeRule);
    fields_[kUtcOffset].text = FormatUtcOffset(block.zoneMinutesWest);
    const LogMemoryTexts memory = FormatLogMemory(block.memorySizeKb, block.memoryUsedKb, block.status);
    fields_[kMemorySize].text = memory.size;
    fields_[kMemoryUsed].text = memory.used;
    fields_[kNetMemory].text = FormatNetMemory(block.netMemoryBytes);
    fields_[kSupply].text = FormatSupplyText(block.supplyVolts);
    fields_[kBattery].text = FormatBatteryText(block.batteryVolts, block.status);
    fields_[kTemperature].text = FormatTemperatureText(block.temperatureC);
    // Wi-Fi shows one signal field and cellular shows both.
    switch (block.interfaceKind) {
    case 0:
    case 1:
        signal1Shown_ = false;
        signal2Shown_ = false;
        break;
    case kWifiInterface:
        signal1Shown_ = true;
        signal2Shown_ = false;
        signal1Label_ = "WiFi Sig Strength";
        fields_[kSignal1].text = FormatSignalBar(block.signalBars);
        break;
    case kCellularInterface:
        signal1Shown_ = true;
        signal2Shown_ = true;
        signal1Label_ = "Cell Sig Strength";
        signal2Label_ = "Cell Sig Quality";
        fields_[kSignal1].text = FormatSignalBar(block.signalBars);
        fields_[kSignal2].text = FormatSignalBar(block.cellQualityBars);
        break;
    default: break;
    }
    (void)CxCfGet(Handle(), kSerialNumberKey);
    // The serial-number request is already out, and its reply only changes the caption, so the
    // fields are shown now without waiting for it.
    ShowFields();
}

void CStatusDialog::OnSerialReply(const CReplyMessage& reply)
{
    if (reply.ErrorFlag()) {
        ShowLoggerError(reply);
        return;
    }
    const SerialNumberReading reading = ReadSerialNumberReply(reply.Data());
    // An unreadable serial number leaves the caption as it was.
    if (reading.serial) {
        caption_ = FormatStatusCaption(*reading.serial);
        SetCaption(caption_);
    }
}

void CStatusDialog::OnClearReply(const CReplyMessage& reply)
{
    // Clear replies are matched to bits in send order. A reply with nothing pending uses bit 0, so
    // no box changes.
    std::uint32_t bit = 0;
    if (!pendingClears_.empty()) {
        bit = pendingClears_.front();
        pendingClears_.pop_front();
    }
    if (reply.ErrorFlag()) {
        ShowLoggerError(reply);
        // The logger kept the flag: its box shows it again.
        checkedFlags_ |= statusFlags_ & bit;
        ShowFields();
        return;
    }
    // A successful clear carries no data; any data shows the error box and leaves the boxes
    // unchanged.
    if (reply.DataLength() != 0) {
        ShowInsufficientData();
        return;
    }
    ShowFields();
}

void CStatusDialog::ClearStatusFlag(std::uint32_t bit, int checkBox)
{
    // Bits outside kClearable touch neither the logger nor the box.
    if ((bit & status_bits::kClearable) == 0)
        return;
    // A user who may only look keeps the flag as the logger reported it.
    if (!MayRequest(kRequestSFlagClr, caption_)) {
        RestoreFlagCheck(checkBox, bit);
        return;
    }
    // Only a sent request is queued, so the queue stays in step with the replies. The box is
    // unchecked even when the send failed, and stays so until the next refresh.
    if (CxSFlagClr(Handle(), bit) == kCxOk)
        pendingClears_.push_back(bit);
    // statusFlags_ is left as it is, so a refused clear can check the box again from it.
    checkedFlags_ &= ~bit;
    if (auto* box = GetControlAs<ButtonControl>(checkBox))
        box->SetCheck(0);
}

// Uses the logger's reported word, not checkedFlags_, so a box without a clear always shows what
// the logger holds.
void CStatusDialog::RestoreFlagCheck(int checkBox, std::uint32_t bit)
{
    if (auto* box = GetControlAs<ButtonControl>(checkBox))
        box->SetCheck((statusFlags_ & bit) != 0 ? 1 : 0);
}

void CStatusDialog::ShowFields()
{
    for (const FieldText& field : fields_) {
        if (Control* control = GetControl(field.id))
            control->SetText(field.text);
    }
    for (const FlagBox& box : kFlagBoxes) {
        if (auto* control = GetControlAs<ButtonControl>(box.checkBox))
            control->SetCheck((checkedFlags_ & box.bit) != 0 ? 1 : 0);
    }
    // An empty label leaves the caption's text as it is; labels are set only for Wi-Fi and
    // cellular.
    const auto show = [this](int fieldId, int labelId, bool shown, const std::string& label) {
        if (Control* field = GetControl(fieldId))
            field->Show(shown);
        if (Control* caption = GetControl(labelId)) {
            caption->Show(shown);
            if (!label.empty())
                caption->SetText(label);
        }
    };
    show(kIdcStatusSignal1, kIdcStatusSignal1Label, signal1Shown_, signal1Label_);
    show(kIdcStatusSignal2, kIdcStatusSignal2Label, signal2Shown_, signal2Label_);
}

void CStatusDialog::ShowInsufficientData()
{
    // The box is owned by the dialog and its result is ignored.
    MessageBoxRequest request;
    request.owner = Handle();
    request.text = "Reply with insufficient data received";
    request.caption = "Bad Reply From Logger";
    request.icon = MessageBoxIcon::Error;
    (void)Application::Instance().Prompts().ShowMessageBox(request);
}

}  // namespace corvane
