/*
 * Compiles the open net into a temporary image and sends it to the logger: stop, erase, the image
 * in blocks, network init, then optionally a start. StartUpload posts the first step message;
 * RunStep advances state_ before issuing each request, and OnReply, chosen by the reply's request
 * type, posts the next step or block message once the logger answers. Abort leaves the dialog open
 * in the aborted state, after which OnMessage drops every step, block, reply and time-out.
 * OnInitDialog makes the temporary file and raises the library retry time; the destructor removes
 * the file and restores the retry time.
 */
#include "netdoc/CNetUploadDialog.h"

#include "base/AtomicFile.h"
#include "base/ProgressRange.h"
#include "base/UniqueFd.h"
#include "halvix/HalvixLib.h"
#include "halvix/protocol/NetTransferLayout.h"
#include "netdoc/CNetDoc.h"
#include "netdoc/NetTransferReplies.h"
#include "netdoc/RecordFields.h"
#include "netimage/NetImage.h"
#include "platform/Application.h"
#include "platform/Control.h"
#include "platform/ProgressControl.h"
#include "platform/PromptSink.h"
#include "res/NetUploadDialog.h"
#include "res/ResourceIds.h"
#include "shell/CAdvisoryDlg.h"
#include "shell/ErrorBoxes.h"
#include "shell/Waits.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <system_error>

namespace corvane {

namespace {

// The logger family is bits 24..27 of the logger's firmware word.
constexpr unsigned kFamilyShift = 24;
constexpr std::uint32_t kFamilyMask = 0xF;

// The two version words of the Program icon record that the version check
// compares with the logger and this program (the model word, then the
// second version word).
constexpr std::size_t kModelWordOffset = 96;
constexpr std::size_t kSecondVersionOffset = 100;

// The temporary image: "quv", six unique characters, ".tmp".
constexpr std::string_view kTempPattern = "quvXXXXXX.tmp";
// The length of ".tmp", so mkstemps keeps that suffix and replaces only the six X characters
// before it.
constexpr int kTempSuffixLength = 4;

// The compile's sign that the net has no Memory icon.
constexpr std::string_view kNoMemoryIconMarker = "!!";

// The progress bar runs over this range while the image is sent.
constexpr int kProgressMax = 100;

// The largest image the container allows.
constexpr std::size_t kMaxImageSize = kNetImageMaxBody + kNetImageCrcSize;

// A stop reply succeeds when the logger stopped or was stopped already.
bool StopSucceeded(const CReplyMessage& reply)
{
    // The already-stopped code counts as success even when the error flag is set, since the code
    // is checked first.
    if (reply.Code() == kCodeAlreadyStopped)
        return true;
    return reply.Code() == 0 && !reply.ErrorFlag();
}

}  // namespace

CNetUploadDialog::CNetUploadDialog(CNetDoc& doc, Window* parent) : Dialog(res::kNetUploadDialog, parent), doc_(doc)
{
    // This button uploads without starting the logger; OK (OnOK) uploads and then starts it.
    On(Notification::Clicked, res::kIdcNetUploadButton, [this](NotifyEvent&) { StartUpload(Mode::Upload); });
}

CNetUploadDialog::~CNetUploadDialog()
{
    // Runs however the dialog ended; both calls do nothing when there is no file or no raised
    // retry time to undo.
    RemoveTemporaryFile();
    RestoreRetryTime();
}

std::vector<std::size_t> CNetUploadDialog::BlockCalls(std::size_t imageSize)
{
    // Example with block size N: an image of 2N+5 bytes gives {N, N, 5, 0}, one of exactly 2N
    // gives {N, N, 0}, and an empty one {0}; the trailing 0 is the final, data-less call.
    std::vector<std::size_t> calls(imageSize / kNetBlockSize, kNetBlockSize);
    if (const std::size_t rest = imageSize % kNetBlockSize; rest != 0)
        calls.push_back(rest);
    calls.push_back(0);
    return calls;
}

bool CNetUploadDialog::OnInitDialog()
{
    Dialog::OnInitDialog();
    // Example: a firmware word 0x13000000 gives (0x13 >> 24) & 0xF = 3; if that differs from the
    // net's logger type and the user cancels the advisory, the dialog ends before any file is made
    // or retry time changed.
    const auto loggerFamily = static_cast<int>((doc_.Services().LoggerFirmwareVersion() >> kFamilyShift) & kFamilyMask);
    if (loggerFamily != doc_.GetProgramLoggerType()
        && doc_.ShowAdvisory(CAdvisoryDlg::kOkCancel, kFamilyMismatchText) == kIdCancel) {
        mode_ = Mode::Cancelled;
        EndDialog(kIdCancel);
        return true;
    }
    SetStatus(kSelectModeText);
    if (auto* progress = GetControlAs<ProgressControl>(res::kIdcNetUploadProgressBar)) {
        progress->SetRange(0, kProgressMax);
        progress->SetPos(0);
    }
    // Aborting here leaves state_ off kStateCompile, so StartUpload refuses every later press.
    if (!MakeTemporaryFile()) {
        Abort(kOpenFailedText);
        return true;
    }
    std::uint32_t saved = 0;
    // Added in 64 bits: the library clamps the sum, which must not wrap first.
    const std::uint64_t raised = std::uint64_t{doc_.Services().MessageTimeoutMs()} + kRetryTimeRaiseMs;
    // Restoring is armed only when both the read and the set succeed; otherwise the retry time is
    // left alone on exit.
    if (CxGetRetryTime(saved) == kCxOk
        && CxSetRetryTime(static_cast<std::uint32_t>(std::min<std::uint64_t>(raised, UINT32_MAX))) == kCxOk) {
        savedRetryTime_ = saved;
        retryTimeChanged_ = true;
    }
    return true;
}

void CNetUploadDialog::OnOK() { StartUpload(Mode::UploadAndEnable); }

void CNetUploadDialog::OnCancel()
{
    // Marks the dialog cancelled first so that any message arriving after this is dropped by
    // OnMessage.
    mode_ = Mode::Cancelled;
    RemoveTemporaryFile();
    Dialog::OnCancel();
}

void CNetUploadDialog::StartUpload(Mode mode)
{
    // One run per dialog: a second press while the steps run would start
    // them again from the middle.
    if (started_ || state_ != kStateCompile || mode_ == Mode::Cancelled)
        return;
    started_ = true;
    mode_ = mode;
    enableAfterUpload_ = mode == Mode::UploadAndEnable;
    // The buttons are never enabled again: Abort is the only other caller and it disables them
    // too.
    EnableUploadButtons(false);
    PostMessage(kStepMessage);
}

std::intptr_t CNetUploadDialog::OnMessage(Message& message)
{
    // Messages of these four kinds are consumed even when not running; they never reach
    // Dialog::OnMessage.
    const bool running = mode_ != Mode::Cancelled && state_ != kStateAborted;
    if (message.id == kStepMessage) {
        if (running)
            RunStep();
        return 0;
    }
    if (message.id == kBlockMessage) {
        if (running)
            SendNextBlock();
        return 0;
    }
    if (message.id == kReplyMessage) {
        // The reply is dropped here whatever the state.
        const auto reply = message.TakePayload<CReplyMessage>();
        if (reply && running)
            OnReply(*reply);
        return 0;
    }
    if (message.id == kTimeoutMessage) {
        if (running)
            OnTimeout(static_cast<std::uint16_t>(message.wParam));
        return 0;
    }
    return Dialog::OnMessage(message);
}

void CNetUploadDialog::RunStep()
{
    switch (state_) {
    case kStateCompile:
        // Advanced before Compile so that the step message Compile posts on success runs the stop
        // stage.
        state_ = kStateStop;
        Compile();
        return;
    case kStateStop:
        SetStatus(kStoppingText);
        // The reply to this run request arrives while state_ is kStateErase, which OnReply uses to
        // tell it from the start request that FinishAfterUpload sends.
        if (CxRun(Handle(), 0, 0) != kCxOk) {
            Abort(kStopFailedText);
            return;
        }
        state_ = kStateErase;
        return;
    case kStateErase:
        SetStatus(kErasingText);
        if (CxEraseAll(Handle()) != kCxOk) {
            Abort(kEraseFailedText);
            return;
        }
        state_ = kStateOpenImage;
        return;
    case kStateOpenImage:
        // The image is read whole with the first block; sending starts at once.
        state_ = kStateSend;
        [[fallthrough]];
    case kStateSend:
        SetStatus(kSendingText);
        state_ = kStateInit;
        PostMessage(kBlockMessage);
        return;
    case kStateInit:
        SetStatus(kInitializingText);
        state_ = kStateUploaded;
        // Advanced before the request so the init reply's step message reaches kStateUploaded; a
        // failed request overrides it through Abort.
        if (CxNetInit(Handle()) != kCxOk)
            Abort(kInitFailedText);
        return;
    case kStateUploaded:
        SetStatus(kUploadedText);
        state_ = kStateWaitStart;
        // The logger has the image now; the copy in image_ is still held in memory.
        RemoveTemporaryFile();
        FinishAfterUpload();
        return;
    default: return;
    }
}

void CNetUploadDialog::Compile()
{
    SetStatus(kCheckingText);
    findings_.clear();
    ShowFindings();
    std::vector<std::string> messages;
    bool compiled = doc_.CompileNet(messages, tempPath_, CompileMode::Upload);
    if (messages.size() == 1 && messages.front() == kNoMemoryIconMarker) {
        if (doc_.ShowAdvisory(CAdvisoryDlg::kOkCancel, kNoMemoryIconText) == kIdCancel) {
            Abort(kNoMemoryIconRefusedText);
            return;
        }
        // The image was written before the marker was added.
        messages.clear();
        compiled = true;
    }
    // With no findings but a failed compile, the findings area is emptied and the upload still
    // aborts.
    if (!messages.empty() || !compiled) {
        findings_ = std::move(messages);
        ShowFindings();
        Abort(kFindingsText);
        return;
    }
    PostMessage(kStepMessage);
}

bool CNetUploadDialog::LoadImage()
{
    FileContents contents = ReadWholeFile(tempPath_, kMaxImageSize);
    if (contents.error) {
        Abort(contents.error.kind == FileErrorKind::TooLarge ? kOversizeImageText : kOpenFailedText);
        return false;
    }
    // The image must hold the length field and the whole program record prefix, because the
    // version words are read from that record.
    if (contents.bytes.size() < kNetImageLengthSize + kProgramRecordPrefix) {
        Abort(kShortImageText);
        return false;
    }
    image_ = std::move(contents.bytes);
    const auto program = std::span<const std::uint8_t>(image_).subspan(kNetImageLengthSize, kProgramRecordPrefix);
    // A version word that cannot be read is passed as 0; a returned warning is only shown, and the
    // upload goes on.
    if (auto warning = doc_.Services().CheckNetVersion(
            RecordU32(program, kModelWordOffset).value_or(0), RecordU32(program, kSecondVersionOffset).value_or(0)))
        doc_.Services().ShowNotice(*warning, NetNoticeCaption::VersionWarning);
    calls_ = BlockCalls(image_.size());
    nextCall_ = 0;
    return true;
}

void CNetUploadDialog::SendNextBlock()
{
    // The image is loaded on the first block message only: BlockCalls always returns at least one
    // call, so calls_ is never empty after a load.
    if (calls_.empty() && !LoadImage())
        return;
    if (nextCall_ >= calls_.size())
        return;
    blockLength_ = calls_[nextCall_++];
    // The final call sends the kept value with no data.
    lastBlock_ = blockLength_ == 0;
    // bytesSent_ grows only in the block reply handler, so each block starts where the last
    // acknowledged one ended; the final zero-length call takes an empty span at the image's end.
    const auto block = std::span<const std::uint8_t>(image_).subspan(bytesSent_, blockLength_);
    if (CxNetSet(Handle(), netValue_, block) != kCxOk)
        Abort(kSendFailedText);
}

void CNetUploadDialog::FinishAfterUpload()
{
    // Set before the wait so the check after it returns if the dialog was cancelled or the state
    // changed meanwhile.
    state_ = kStateStart;
    WaitMilliseconds(kStartDelayMs);
    if (mode_ == Mode::Cancelled || state_ != kStateStart)
        return;
    if (!enableAfterUpload_) {
        Succeed(false);
        return;
    }
    // Cleared so the start request goes out only once.
    enableAfterUpload_ = false;
    if (CxRun(Handle(), 1, 0) != kCxOk)
        Abort(kStartFailedText);
}

void CNetUploadDialog::OnReply(const CReplyMessage& reply)
{
    switch (reply.RequestType()) {
    case kRequestRun:
        // A run reply while state_ is kStateErase answers the stop request; after the settle wait
        // the step is posted only if nothing cancelled or aborted meanwhile.
        if (state_ == kStateErase) {
            if (!StopSucceeded(reply)) {
                FailWithReply(reply, kStopFailedText);
                return;
            }
            WaitMilliseconds(kStopSettleMs);
            if (mode_ != Mode::Cancelled && state_ == kStateErase)
                PostMessage(kStepMessage);
            return;
        }
        // Any other run reply answers the start request from FinishAfterUpload, and success
        // reports the logger enabled.
        if (reply.Code() != 0 || reply.ErrorFlag()) {
            FailWithReply(reply, kStartFailedText);
            return;
        }
        Succeed(true);
        return;
    case kRequestNetSet: OnNetBlockReply(reply); return;
    case kRequestNetInit:
        if (reply.Code() != 0 || reply.ErrorFlag()) {
            FailWithReply(reply, kInitFailedText);
            return;
        }
        SetStatus(kUploadedText);
        PostMessage(kStepMessage);
        return;
    case kRequestEraseAll:
        // Only the error flag fails an erase; the reply code is not checked here.
        if (reply.ErrorFlag()) {
            FailWithReply(reply, kEraseFailedText);
            return;
        }
        PostMessage(kStepMessage);
        return;
    default: return;
    }
}

void CNetUploadDialog::OnNetBlockReply(const CReplyMessage& reply)
{
    if (reply.ErrorFlag()) {
        FailWithReply(reply, kUploadErrorText);
        return;
    }
    // A reply without a readable value gets the communication error box with its code before
    // aborting.
    const std::optional<std::uint32_t> value = ParseNetValueReply(reply.Data());
    if (!value) {
        ShowCommError(Handle(), reply.Code(), kUnexpectedReplyText);
        Abort(kUploadErrorText);
        return;
    }
    netValue_ = *value;
    // The logger's value is kept and passed back with the next block; lastBlock_ decides whether
    // the next block or the init step follows.
    bytesSent_ += blockLength_;
    ShowProgress();
    PostMessage(lastBlock_ ? kStepMessage : kBlockMessage);
}

void CNetUploadDialog::ShowProgress()
{
    // The share of the image the logger has taken, in hundredths, cut down
    // (in whole numbers, so the whole image reads exactly 100).
    if (auto* progress = GetControlAs<ProgressControl>(res::kIdcNetUploadProgressBar))
        progress->SetPos(ProgressShare(bytesSent_, image_.size(), kProgressMax));
}

void CNetUploadDialog::OnTimeout(std::uint16_t requestType)
{
    // Time-outs on run or erase requests keep the current status text; others replace it with the
    // time-out status.
    if (requestType != kRequestRun && requestType != kRequestEraseAll)
        SetStatus(kTimeoutStatusText);
    MessageBoxRequest request;
    request.owner = Handle();
    request.text = "** TIMEOUT **";
    request.caption = "Communication Timeout";
    request.icon = MessageBoxIcon::Error;
    (void)Application::Instance().Prompts().ShowMessageBox(request);
    // Empty text, so Abort leaves the status set just above.
    Abort({});
}

void CNetUploadDialog::FailWithReply(const CReplyMessage& reply, std::string_view text)
{
    // Error-flagged replies get the reply error box; others get the communication error box with
    // the reply's code and text.
    if (reply.ErrorFlag())
        ShowReplyError(Handle(), reply);
    else
        ShowCommError(Handle(), reply.Code(), reply.ShownErrorText());
    Abort(text);
}

void CNetUploadDialog::Succeed(bool loggingEnabled)
{
    // Nothing more is taken from the link while the box is up.
    state_ = kStateDone;
    std::string text(kUploadedText);
    if (loggingEnabled)
        text += "\n\nLogger Enabled";
    // The status line gets the plain text; only the box adds "Logger Enabled".
    SetStatus(kUploadedText);
    MessageBoxRequest request;
    request.owner = Handle();
    request.text = text;
    request.caption = Caption();
    request.icon = MessageBoxIcon::Information;
    (void)Application::Instance().Prompts().ShowMessageBox(request);
    EndDialog(kIdOk);
}

void CNetUploadDialog::Abort(std::string_view text)
{
    // The dialog stays open showing the text; with the state aborted, OnMessage drops everything
    // that follows, and the retry time is only restored when the dialog is destroyed.
    state_ = kStateAborted;
    if (!text.empty())
        SetStatus(text);
    EnableUploadButtons(false);
    RemoveTemporaryFile();
}

void CNetUploadDialog::SetStatus(std::string_view text)
{
    status_ = text;
    if (Control* line = GetControl(res::kIdcNetUploadProgress))
        line->SetText(status_);
}

void CNetUploadDialog::ShowFindings()
{
    std::string text;
    for (const std::string& line : findings_)
        text += line + "\n";
    if (Control* list = GetControl(res::kIdcNetUploadErrors))
        list->SetText(text);
}

bool CNetUploadDialog::MakeTemporaryFile()
{
    // mkstemps makes the name and the file in one step, so no other file
    // can take the name between the two.
    std::string pattern = (doc_.Services().WorkingFolder() / kTempPattern).string();
    // mkstemps rewrites the pattern in place, so it then holds the real name; the descriptor
    // closes when file leaves scope, and the empty file stays for the compile to write.
    const UniqueFd file(::mkstemps(pattern.data(), kTempSuffixLength));
    if (!file.Valid())
        return false;
    tempPath_ = pattern;
    return true;
}

void CNetUploadDialog::RemoveTemporaryFile()
{
    if (tempPath_.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove(tempPath_, ignored);
    // Cleared so the later calls from Abort, OnCancel or the destructor do nothing.
    tempPath_.clear();
}

void CNetUploadDialog::RestoreRetryTime()
{
    if (!retryTimeChanged_)
        return;
    (void)CxSetRetryTime(savedRetryTime_);
    retryTimeChanged_ = false;
}

void CNetUploadDialog::EnableUploadButtons(bool enable)
{
    for (const int id : {kIdOk, res::kIdcNetUploadButton})
        if (Control* button = GetControl(id))
            button->Enable(enable);
}

}  // namespace corvane
