/*
 * The node dialog of one bus module: as soon as it opens it asks the module at its bus address for
 * its information, and for analog modules then for its calibration, and fills its text fields from
 * the replies. OnCommReply sorts replies by request type: TlTran replies go to OnModuleReply,
 * which switches on the echoed module command, and TlFlash replies go to reflash_. Name and serial
 * changes check MayWrite first and then send a TlTran write; a name write shows an updating text
 * and hides Change until its reply or time-out. For a reflash the user picks a .bin file and
 * reflash_ drives the transfer, calling back into SendFlash, StartPause, the firmware-file
 * methods, ShowProgress, ShowMessage and Finished; the pause timer reaches it through OnMessage.
 * OK, Cancel and destruction all stop the timer and abort a running reflash.
 */
#include "commwindow/CModuleNodeDlg.h"

#include "base/ByteWriter.h"
#include "base/Cp1252.h"
#include "commwindow/CChangeModuleName.h"
#include "commwindow/CalibrationTimeText.h"
#include "commwindow/CommWindowServices.h"
#include "commwindow/ModuleNodeTexts.h"
#include "halvix/CReplyMessage.h"
#include "halvix/HalvixLib.h"
#include "halvix/protocol/GuardedWrites.h"
#include "halvix/protocol/RequestTypes.h"
#include "logger/ReflashFolder.h"
#include "platform/Application.h"
#include "platform/ButtonControl.h"
#include "platform/EditControl.h"
#include "platform/ProgressControl.h"
#include "platform/PromptSink.h"
#include "platform/SettingsStore.h"
#include "res/ModuleNodeDialogs.h"
#include "res/ModuleNodeIds.h"
#include "shell/StatusHelpers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <filesystem>
#include <limits>

namespace corvane {

namespace {

// The settings key whose ShowProduction value decides whether a digital module's serial-number
// controls are shown.
constexpr std::string_view kAdminKey = "Software\\Tarnwick\\Corvane\\Admin";
// Nine-digit serials only: 100000000 through 999999999.
constexpr std::uint32_t kLowestSerial = 100000000;
constexpr std::uint32_t kHighestSerial = 999999999;
// After the end block the bar counts status answers at 5 of 100, so twenty answers fill it.
constexpr int kStatusProgressRange = 100;
constexpr int kStatusProgressStep = 5;

// Analog modules get the kVexa7NodeDialog layout; every other type gets the kVexa2NodeDialog
// layout.
const DialogTemplate& LayoutFor(std::uint8_t moduleType)
{
    return moduleType == kModuleTypeAnalog ? res::kVexa7NodeDialog : res::kVexa2NodeDialog;
}

// True only when the value exists, is a DWORD and is nonzero; a missing value or one of another
// type gives false.
bool ShowProductionSetting(const SettingsStore& settings)
{
    const std::optional<SettingsValue> value = settings.GetValue(kAdminKey, "ShowProduction");
    const std::uint32_t* number = value ? value->AsDword() : nullptr;
    return number != nullptr && *number != 0;
}

// The leading decimal digits of a text as an unsigned number (0 without
// any; a number too large for 32 bits counts as the largest).
std::uint32_t LeadingDecimal(std::string_view text)
{
    // from_chars stops at the first non-digit, so "123456789x" gives 123456789; leading text, a
    // space or a sign gives 0; "12345678901" overflows and gives UINT32_MAX, which the serial
    // range then rejects.
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range)
        return std::numeric_limits<std::uint32_t>::max();
    return error == std::errc() ? value : 0;
}

// Progress controls take int ranges, so a 3,000,000,000-byte file shows as 2147483647.
int ClampToInt(std::uint64_t value) { return static_cast<int>(std::min<std::uint64_t>(value, INT_MAX)); }

}  // namespace

// Any type other than analog is treated as digital, and only digital modules get the Set Serial
// handler.
CModuleNodeDlg::CModuleNodeDlg(
    std::uint8_t moduleType, std::uint8_t address, CommWindowServices& services, Window* parent)
    : CCommDialog(LayoutFor(moduleType), services.Connection(), parent), services_(services),
      moduleType_(moduleType == kModuleTypeAnalog ? kModuleTypeAnalog : kModuleTypeDigital), address_(address),
      reflash_(*this, moduleType_)
{
    On(Notification::Clicked, res::kIdcNodeChange, [this](NotifyEvent&) { OnChangeName(); });
    On(Notification::Clicked, res::kIdcNodeReflash, [this](NotifyEvent&) { OnReflash(); });
    if (moduleType_ == kModuleTypeDigital)
        On(Notification::Clicked, res::kIdcNodeSetSerial, [this](NotifyEvent&) { OnSetSerialNumber(); });
}

// A dialog destroyed mid-reflash leaves no timer running and no transfer going on.
CModuleNodeDlg::~CModuleNodeDlg() { EndReflash(); }

bool CModuleNodeDlg::OnInitDialog()
{
    CCommDialog::OnInitDialog();
    // The bus address is shown in decimal.
    if (auto* addressText = GetControl(res::kIdcNodeAddress))
        addressText->SetText(std::to_string(address_));
    if (moduleType_ == kModuleTypeDigital) {
        const bool production = ShowProductionSetting(services_.Settings());
        if (auto* setSerial = GetControl(res::kIdcNodeSetSerial))
            setSerial->Show(production);
        if (auto* newSerial = GetControlAs<EditControl>(res::kIdcNodeNewSerial)) {
            newSerial->SetLimitText(kNewSerialLimit);
            newSerial->Show(production);
        }
    }
    // The first request goes out before the dialog is shown; its reply fills every field through
    // OnInformation.
    RequestModuleInfo();
    return true;
}

void CModuleNodeDlg::OnOK()
{
    EndReflash();
    CCommDialog::OnOK();
}

void CModuleNodeDlg::OnCancel()
{
    EndReflash();
    CCommDialog::OnCancel();
}

void CModuleNodeDlg::EndReflash()
{
    // KillTimer needs the window, which may already be gone when the destructor runs.
    if (Handle())
        KillTimer(kPauseTimerId);
    reflash_.Abort();
}

void CModuleNodeDlg::RequestModuleInfo()
{
    // Clearing the record means a reflash started before the reply arrives is not checked against
    // a stale module type.
    record_.reset();
    (void)CxTlTran(Handle(), address_, kModuleCmdInformation, {});
}

std::intptr_t CModuleNodeDlg::OnMessage(corvane::Message& message)
{
    // The pause timer is one-shot: it is killed before OnPauseElapsed runs, so each StartPause
    // gives one call.
    if (message.id == kTimerMessage && message.wParam == kPauseTimerId) {
        KillTimer(kPauseTimerId);
        reflash_.OnPauseElapsed();
        return 0;
    }
    return CCommDialog::OnMessage(message);
}

void CModuleNodeDlg::OnCommReply(std::unique_ptr<CReplyMessage> reply)
{
    // Replies that carry no data are dropped.
    if (!reply->HasData())
        return;
    if (reply->RequestType() == kRequestTlTran) {
        OnModuleReply(*reply);
        return;
    }
    if (reply->RequestType() != kRequestTlFlash)
        return;
    // Each answer to a status request moves the bar on while the module works.
    if (reply->ErrorFlag() && reflash_.GetState() == ModuleReflash::State::StatusRequested) {
        if (auto* progress = GetControlAs<ProgressControl>(res::kIdcNodeProgress))
            progress->StepIt();
    }
    // Every TlFlash reply, with or without error, goes to reflash_ together with its code and
    // text.
    reflash_.OnReply(reply->ErrorFlag(), reply->Code(), reply->ShownErrorText());
}

void CModuleNodeDlg::OnModuleReply(const CReplyMessage& reply)
{
    if (reply.ErrorFlag()) {
        ShowLoggerError(reply);
        if (updating_) {
            nameText_ = "???";
            RefreshControls();
            updating_ = false;
            ShowChangeButton(true);
        }
        return;
    }
    // Byte 1 of the reply echoes the module command; a reply too short to hold it is ignored.
    const std::optional<std::uint8_t> command = reply.U8At(1);
    if (!command)
        return;
    switch (*command) {
    case kModuleCmdInformation: OnInformation(reply); return;
    case kModuleCmdWriteName:
        if (updating_) {
            updating_ = false;
            nameText_ = newName_;
            RefreshControls();
            ShowChangeButton(true);
        }
        return;
    case kModuleCmdWriteSerial:
        // After a serial write the information is read again so that the new serial shows.
        if (moduleType_ == kModuleTypeDigital)
            RequestModuleInfo();
        return;
    case kModuleCmdCalibration:
        if (moduleType_ != kModuleTypeAnalog)
            return;
        // A calibration block that does not parse shows the problem text in the type field.
        calibration_ = ParseModuleCalibration(reply.Data());
        if (calibration_) {
            ShowCalibrationData();
        } else {
            typeText_ = std::string(kProblemText);
            RefreshControls();
        }
        return;
    default: return;
    }
}

void CModuleNodeDlg::OnInformation(const CReplyMessage& reply)
{
    record_ = ParseModuleInformation(reply.Data());
    // A bad information block shows the problem text and leaves the other fields as they were.
    if (!record_) {
        typeText_ = std::string(kProblemText);
        RefreshControls();
        return;
    }
    nameText_ = Cp1252ToUtf8(record_->name);
    firmwareText_ = FirmwareVersionText(*record_);
    // A module without firmware can only be reflashed.
    if (auto* change = GetControl(res::kIdcNodeChange))
        change->Enable(record_->HasFirmware());
    if (auto* reflashButton = GetControl(res::kIdcNodeReflash))
        reflashButton->Show(true);
    typeText_ = ModuleTypeText(record_->type);
    serialText_ = SerialNumberText(record_->serial);
    // The calibration request follows the information, so the calibration fields fill in on a
    // second reply.
    if (moduleType_ == kModuleTypeAnalog)
        (void)CxTlTran(Handle(), address_, kModuleCmdCalibration, {});
    RefreshControls();
}

void CModuleNodeDlg::ShowCalibrationData()
{
    lastCalibrationText_ = CalibrationTimeText(calibration_->lastCalibration);
    calibrationDueText_ = CalibrationTimeText(static_cast<std::int32_t>(calibration_->due));
    // The comment is shown only when the module holds a calibration.
    commentText_ = calibration_->HasCalibration() ? Cp1252ToUtf8(calibration_->comment) : std::string();
    RefreshControls();
}

void CModuleNodeDlg::RefreshControls()
{
    // Pairs of control id and text; RefreshControls skips any id the layout lacks.
    const std::array<std::pair<int, const std::string*>, 7> texts = {{
        {res::kIdcNodeName, &nameText_},
        {res::kIdcNodeModuleType, &typeText_},
        {res::kIdcNodeSerial, &serialText_},
        {res::kIdcNodeFirmware, &firmwareText_},
        {res::kIdcNodeLastCalibration, &lastCalibrationText_},
        {res::kIdcNodeCalibrationDue, &calibrationDueText_},
        {res::kIdcNodeComments, &commentText_},
    }};
    for (const auto& [id, text] : texts) {
        if (auto* control = GetControl(id))
            control->SetText(*text);
    }
}

void CModuleNodeDlg::ShowChangeButton(bool show)
{
    if (auto* change = GetControl(res::kIdcNodeChange))
        change->Show(show);
}

void CModuleNodeDlg::OnChangeName()
{
    // Only one name write is in flight at a time.
    if (updating_)
        return;
    // Asked before the name is typed, so nobody types a name they may not send.
    if (!MayWrite(kModuleWriteRights, Caption()))
        return;
    CChangeModuleName dialog(nameText_, this);
    // Set for the modal loop's duration so others can reach the open name dialog.
    nameDialog_ = &dialog;
    const int answer = dialog.DoModal();
    nameDialog_ = nullptr;
    if (answer != kIdOk)
        return;
    // The module keeps its name as Windows-1252 bytes in a 32-byte field.
    const std::string wireName = Utf8ToCp1252(dialog.Name(), kModuleNameBytes);
    // The zeroed field pads a shorter name with zero bytes.
    std::array<std::uint8_t, kModuleNameBytes> field{};
    std::copy(wireName.begin(), wireName.end(), field.begin());
    // A nonzero result means nothing was sent, so the display stays as it was.
    if (CxTlTran(Handle(), address_, kModuleCmdWriteName, field) != 0)
        return;
    // The round-trip through Windows-1252 makes the shown name match the bytes sent, not the text
    // typed.
    newName_ = Cp1252ToUtf8(wireName);
    updating_ = true;
    ShowChangeButton(false);
    nameText_ = std::string(kUpdatingText);
    RefreshControls();
}

void CModuleNodeDlg::OnSetSerialNumber()
{
    if (!MayWrite(kModuleWriteRights, Caption()))
        return;
    const auto* edit = GetControlAs<EditControl>(res::kIdcNodeNewSerial);
    // A missing edit gives an empty text, 0, and so the invalid-number box; "12345678" fails too,
    // being below 100000000.
    const std::uint32_t serial = LeadingDecimal(edit != nullptr ? edit->GetText() : std::string());
    if (serial < kLowestSerial || serial > kHighestSerial) {
        ShowBox("Valid serial numbers contain 9 decimal digits...", "Invalid serial number");
        return;
    }
    // The serial goes big-endian at the start of the zeroed field.
    std::array<std::uint8_t, kModuleSerialBytes> bytes{};
    ByteWriter writer(bytes);
    writer.U32BE(serial);
    if (CxTlTran(Handle(), address_, kModuleCmdWriteSerial, bytes) != 0)
        ShowBox("Error setting module serial number.", "Communication Error");
}

void CModuleNodeDlg::OnReflash()
{
    // A second click while a reflash runs is ignored.
    if (reflash_.Running())
        return;
    if (!MayWrite(kModuleReflashRights, Caption()))
        return;
    FileDialogRequest request;
    request.owner = Handle();
    request.open = true;
    ReflashFolder* folder = services_.ReflashFiles();
    // The last folder used plus "*.bin", or just "*.bin" when there is no folder store.
    request.fileName = (folder != nullptr ? folder->Folder() : std::string()) + "*.bin";
    request.filter = "Firmware Files (*.bin)| *.bin||";
    request.defaultExtension = "bin";
    request.fileMustExist = true;
    const std::optional<FileDialogResult> chosen = Application::Instance().Prompts().ShowFileDialog(request);
    if (!chosen || chosen->paths.empty())
        return;
    firmwarePath_ = chosen->paths.front();
    // The chosen file's folder is kept for the next reflash.
    if (folder != nullptr)
        folder->KeepFolderOf(firmwarePath_);
    if (auto* progress = GetControl(res::kIdcNodeProgress))
        progress->Show(true);
    if (auto* firmware = GetControl(res::kIdcNodeFirmware))
        firmware->Show(false);
    if (auto* reflashButton = GetControl(res::kIdcNodeReflash))
        reflashButton->Show(false);
    // The file must suit the module as it reported itself, when it has.
    reflash_.Start(firmwarePath_, record_ ? std::optional<std::uint8_t>(record_->type) : std::nullopt);
}

void CModuleNodeDlg::RestoreReflashDisplay()
{
    if (auto* progress = GetControl(res::kIdcNodeProgress))
        progress->Show(false);
    if (auto* firmware = GetControl(res::kIdcNodeFirmware))
        firmware->Show(true);
    if (auto* reflashButton = GetControl(res::kIdcNodeReflash))
        reflashButton->Show(true);
}

void CModuleNodeDlg::ShowBox(std::string_view text, std::string_view caption, bool information)
{
    MessageBoxRequest request;
    request.owner = Handle();
    request.text = std::string(text);
    request.caption = std::string(caption);
    // Information boxes get the information icon; all others get the error icon.
    request.icon = information ? MessageBoxIcon::Information : MessageBoxIcon::Error;
    (void)Application::Instance().Prompts().ShowMessageBox(request);
}

void CModuleNodeDlg::OnCommTimeout(std::uint16_t requestType)
{
    if (requestType == kRequestTlTran) {
        nameText_ = "???";
        RefreshControls();
        updating_ = false;
        ShowChangeButton(true);
        return;
    }
    if (requestType == kRequestTlFlash) {
        reflash_.OnTimeout();
        return;
    }
    // Time-outs of other request types show "Timeout" in the status bar and a box.
    SetStatusProgress(services_.Status(), "Timeout", false);
    ShowTimeoutBox();
}

bool CModuleNodeDlg::SendFlash(std::uint8_t subCommand, std::span<const std::uint8_t> data)
{
    if (subCommand == kFlashEnd) {
        // Every block is sent: the bar gives way to the version while the
        // module takes the new firmware in, then counts the status answers.
        RestoreReflashDisplay();
    }
    // On a failed send the bar is not reset, and reflash_ learns of the failure from the false
    // result.
    if (CxTlFlash(Handle(), address_, subCommand, data) != 0)
        return false;
    if (subCommand == kFlashEnd) {
        if (auto* progress = GetControlAs<ProgressControl>(res::kIdcNodeProgress)) {
            progress->SetRange(0, kStatusProgressRange);
            progress->SetPos(0);
            progress->SetStep(kStatusProgressStep);
        }
    }
    return true;
}

// A negative pause becomes an immediate timer.
void CModuleNodeDlg::StartPause(int ms) { SetTimer(kPauseTimerId, static_cast<std::uint32_t>(std::max(ms, 0))); }

bool CModuleNodeDlg::OpenFirmware()
{
    // Closing and clearing first lets a second reflash reopen from the start with a good stream
    // state.
    firmware_.close();
    firmware_.clear();
    firmware_.open(std::filesystem::path(firmwarePath_), std::ios::binary);
    return firmware_.is_open();
}

std::uint64_t CModuleNodeDlg::FirmwareLength()
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(firmwarePath_, error);
    // An unreadable size counts as 0 bytes.
    return error ? 0 : static_cast<std::uint64_t>(size);
}

std::size_t CModuleNodeDlg::ReadFirmware(std::span<std::uint8_t> into)
{
    if (!firmware_.is_open() || into.empty())
        return 0;
    firmware_.read(reinterpret_cast<char*>(into.data()), static_cast<std::streamsize>(into.size()));
    // gcount gives the bytes actually read: fewer at the file's end, 0 after it.
    return static_cast<std::size_t>(firmware_.gcount());
}

void CModuleNodeDlg::CloseFirmware()
{
    firmware_.close();
    firmware_.clear();
}

void CModuleNodeDlg::ShowProgress(std::uint64_t position, std::uint64_t range)
{
    if (auto* progress = GetControlAs<ProgressControl>(res::kIdcNodeProgress)) {
        progress->SetRange(0, ClampToInt(range));
        progress->SetPos(ClampToInt(position));
    }
}

void CModuleNodeDlg::ShowMessage(const ModuleReflashPort::Message& message)
{
    ShowBox(message.text, message.title, message.information);
}

void CModuleNodeDlg::Finished(bool /*succeeded*/)
{
    // The timer is stopped and the display restored whether the reflash succeeded or not.
    KillTimer(kPauseTimerId);
    RestoreReflashDisplay();
    // The module is read again: the new version after a good reflash,
    // "Reflash Needed" when a failed one left it erased.
    RequestModuleInfo();
}

}  // namespace corvane
