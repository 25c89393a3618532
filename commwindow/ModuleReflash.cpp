/*
 * Drives a module reflash through a port: check the file, prepare and erase the module, reopen and
 * recheck the file, send the payload in blocks, then the end request and status polls. Each good
 * reply re-enters Step, which picks the next request from state_. While afterPause_ is set,
 * replies are dropped, and it says what the elapsed timer does. Fail, Succeed and Abort all go
 * through Reset, which closes the file and returns to Idle.
 */
#include "commwindow/ModuleReflash.h"

#include "commwindow/ModuleFirmwareFile.h"
#include "halvix/protocol/ModuleReplies.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <utility>
#include <vector>

namespace corvane {

namespace {

using Message = ModuleReflashPort::Message;

const Message kSendFailed{
    "A problem was encountered while sending\nthe message to the module.\n\nUnable to continue with the reflash "
    "operation.",
    "Communication Error"};
const Message kOpenFailed{"Problem opening firmware file\n\nUnable to continue.", "File Error"};
const Message kShortHeader{
    "A problem was encountered reading the\nreflash file.\n\nUnable to continue with the reflash operation.",
    "Communication Error"};
const Message kBadMagic{
    "The selected file is not a valid Tevlink Module\nreflash file.\n\nUnable to continue with the reflash "
    "operation.",
    "Communication Error"};
const Message kRetryError{"Error response from the modue, but the operation may be retried.\nIf the error continues "
                          "to occur, the module must be returned to QZL.",
    "Reflash Error"};
const Message kRetryMissing{"Missing response from the modue, but the operation may be retried.\nIf the error "
                            "continues to occur, the module must be returned to QZL.",
    "Reflash Error"};
const Message kSucceeded{"Reflash operation successful.", "Reflash Complete", true};

// Any type other than kModuleTypeAnalog gets the second name, so RefusalMessage passes a reported
// type only when it is one of the two known ones.
Message WrongTypeMessage(std::uint8_t moduleType)
{
    const char* name = moduleType == kModuleTypeAnalog ? "VEXA-7" : "VEXA-2";
    return {std::string("The selected file is not a valid ") + name
            + " Module reflash file.\n\nUnable to continue with the reflash operation.",
        "Communication Error"};
}

// The refusal of a firmware file the check found fault with: the dialog's
// own text for the kind of fault, then the file and what is wrong with it.
Message RefusalMessage(
    const ModuleFirmwareFile::Check& check, std::uint64_t length, std::uint8_t moduleType, std::string_view fileName)
{
    using Fault = ModuleFirmwareFile::Fault;
    // The magic-fault heading is the default, so a missing version and a reported type of unknown
    // kind show it too.
    Message head = kBadMagic;
    switch (check.fault) {
    case Fault::Short:
    case Fault::ReadError: head = kShortHeader; break;
    case Fault::WrongType: head = WrongTypeMessage(moduleType); break;
    case Fault::NotReportedType:
        if (check.expected == kModuleTypeAnalog || check.expected == kModuleTypeDigital)
            head = WrongTypeMessage(check.expected);
        break;
    case Fault::None:
    case Fault::BadMagic:
    case Fault::NoVersion: break;
    }
    // Reason adds the detail, e.g. "the module type at offset 0x1C is 1, not this module's type
    // 0".
    head.text += "\n\n" + std::string(fileName) + ":\n" + ModuleFirmwareFile::Reason(check, length) + ".";
    return head;
}

// Two passes: the first measures, the second writes into a buffer one byte longer for the
// terminator, which the resize then drops. The text is copied because a string_view need not end
// in a terminator.
std::string Formatted(const char* format, std::uint16_t code, std::string_view text)
{
    const std::string textCopy(text);
    const int length = std::snprintf(nullptr, 0, format, static_cast<unsigned>(code), textCopy.c_str());
    std::string out(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(out.data(), out.size(), format, static_cast<unsigned>(code), textCopy.c_str());
    out.resize(static_cast<std::size_t>(length));
    return out;
}

}  // namespace

ModuleReflash::ModuleReflash(ModuleReflashPort& port, std::uint8_t moduleType) : port_(port), moduleType_(moduleType) {}

ModuleReflash::~ModuleReflash() { CloseFile(); }

void ModuleReflash::Start(std::string fileName, std::optional<std::uint8_t> reportedType)
{
    if (Running())
        return;
    Reset();
    fileName_ = std::move(fileName);
    reportedType_ = reportedType;
    // The whole file is checked before the module is asked to prepare and
    // erase, so a foreign or damaged file never leaves the module erased;
    // it is opened and checked again once the module is erased.
    if (!OpenAndCheck())
        return;
    // The file is not held open while the module prepares and erases; ReopenAfterErase opens it
    // again.
    CloseFile();
    Step();
}

bool ModuleReflash::OpenAndCheck()
{
    if (!port_.OpenFirmware()) {
        Fail(kOpenFailed);
        return false;
    }
    // Marked open before the checks so that a refusal, through Fail and Reset, closes it.
    fileOpen_ = true;
    const std::uint64_t length = port_.FirmwareLength();
    payloadLength_ = ModuleFirmwareFile::PayloadLength(length);
    std::array<std::uint8_t, ModuleFirmwareFile::kCheckedBytes> start{};
    const std::size_t got = std::min(port_.ReadFirmware(start), start.size());
    const std::span<const std::uint8_t> read = std::span(start).first(got);
    const ModuleFirmwareFile::Check check = ModuleFirmwareFile::CheckStart(read, length, moduleType_, reportedType_);
    if (!check.Valid()) {
        Fail(RefusalMessage(check, length, moduleType_, fileName_));
        return false;
    }
    // The payload bytes past the header that the check read are kept, never more than the payload
    // holds. SendNextBlock sends them first and reads only the rest from the file. A 1000-byte
    // file with 45 bytes read keeps bytes 32 to 44.
    carried_.clear();
    if (got > ModuleFirmwareFile::kHeaderBytes) {
        const std::size_t keep
            = static_cast<std::size_t>(std::min<std::uint64_t>(got - ModuleFirmwareFile::kHeaderBytes, payloadLength_));
        carried_.assign(read.begin() + ModuleFirmwareFile::kHeaderBytes,
            read.begin() + static_cast<std::ptrdiff_t>(ModuleFirmwareFile::kHeaderBytes + keep));
    }
    return true;
}

void ModuleReflash::Step()
{
    // Called after each good reply, with state_ naming the request just answered. Blocks go on
    // while each BlockSent is answered. An answered end or a busy status waits kStatusPauseMs
    // before asking for status.
    switch (state_) {
    case State::Idle:
        if (!port_.SendFlash(kFlashPrepare, {}))
            return FailSending();
        state_ = State::PrepareSent;
        return;
    case State::PrepareSent:
        if (!port_.SendFlash(kFlashErase, {}))
            return FailSending();
        state_ = State::EraseSent;
        return;
    case State::EraseSent: return ReopenAfterErase();
    case State::BlockSent: return SendNextBlock();
    case State::EndSent:
    case State::StatusRequested:
        afterPause_ = AfterPause::RequestStatus;
        port_.StartPause(kStatusPauseMs);
        return;
    }
}

void ModuleReflash::ReopenAfterErase()
{
    if (!OpenAndCheck())
        return;
    bytesSent_ = 0;
    port_.ShowProgress(0, payloadLength_);
    // State stays EraseSent through the pause, and afterPause_ makes replies meanwhile stale until
    // the first block goes out.
    afterPause_ = AfterPause::SendBlocks;
    port_.StartPause(kBlockPauseMs);
}

void ModuleReflash::SendNextBlock()
{
    // The first block starts with the carried bytes and reads only the rest from the file.
    // bytesSent_ grows only once a block has gone out.
    const std::size_t n = ModuleFirmwareFile::NextBlockBytes(bytesSent_, payloadLength_);
    if (n > 0) {
        std::vector<std::uint8_t> block(n);
        const std::size_t fromCarried = std::min(n, carried_.size());
        std::copy_n(carried_.begin(), fromCarried, block.begin());
        carried_.erase(carried_.begin(), carried_.begin() + static_cast<std::ptrdiff_t>(fromCarried));
        const std::span<std::uint8_t> rest = std::span(block).subspan(fromCarried);
        // A short read ends the reflash just like a failed send.
        if (!rest.empty() && port_.ReadFirmware(rest) != rest.size())
            return FailSending();
        if (!port_.SendFlash(kFlashBlock, block))
            return FailSending();
        state_ = State::BlockSent;
        bytesSent_ += n;
        port_.ShowProgress(bytesSent_, payloadLength_);
        return;
    }
    // With every payload byte sent, the file is closed before the end request goes out.
    CloseFile();
    if (!port_.SendFlash(kFlashEnd, {}))
        return FailSending();
    state_ = State::EndSent;
}

void ModuleReflash::RequestStatus()
{
    if (!port_.SendFlash(kFlashStatus, {}))
        return FailSending();
    state_ = State::StatusRequested;
}

void ModuleReflash::OnPauseElapsed()
{
    // Cleared before acting, so the request it sends makes replies count again and a second timer
    // event does nothing.
    const AfterPause next = afterPause_;
    afterPause_ = AfterPause::Nothing;
    switch (next) {
    case AfterPause::Nothing: return;
    case AfterPause::SendBlocks: return SendNextBlock();
    case AfterPause::RequestStatus: return RequestStatus();
    }
}

void ModuleReflash::OnReply(bool errorFlag, std::uint16_t code, std::string_view text)
{
    // A reply while nothing is outstanding (idle, or waiting out a pause) is stale.
    if (!Running() || afterPause_ != AfterPause::Nothing)
        return;
    // A good answer to the status request ends the reflash, and any other good answer moves to the
    // next step. An error answer is judged by its code only when it answers the status request.
    if (!errorFlag) {
        if (state_ == State::StatusRequested)
            return Succeed();
        return Step();
    }
    if (state_ == State::StatusRequested)
        return OnStatusCode(code, text);
    // For example, code 0x12 shows "Error (0012) while processing request." followed by the text.
    Fail({Formatted("Error (%04X) while processing request.\n\n%s", code, text), "Communication Error"});
}

void ModuleReflash::OnStatusCode(std::uint16_t code, std::string_view text)
{
    switch (code) {
    // Code 0, even with the error flag set, means the reflash succeeded.
    case 0: return Succeed();
    case kFlashStatusBusy:
        // Each busy answer counts one status pause, so 600 busy answers reach the 60000 ms limit.
        busyMs_ += kStatusPauseMs;
        // A module that stays busy for a minute is not finishing the reflash.
        if (busyMs_ >= kStatusLimitMs)
            return FailSending();
        return Step();
    case kFlashStatusRetry302:
    case kFlashStatusRetry304:
    case kFlashStatusRetry306:
    case kFlashStatusRetry4305: return Fail(kRetryError);
    case kFlashStatusMissing: return Fail(kRetryMissing);
    default:
        return Fail(
            {Formatted("Unexpected ErrorCode (0x%04X) in status response\nText: %s", code, text), "Reflash Error"});
    }
}

void ModuleReflash::OnTimeout()
{
    if (!Running())
        return;
    FailSending();
}

// Reset only: no message is shown and Finished is not called.
void ModuleReflash::Abort() { Reset(); }

void ModuleReflash::Fail(const ModuleReflashPort::Message& message)
{
    // Reset comes first, so the file is closed and Running() is false while the message shows and
    // when Finished is told the outcome.
    Reset();
    port_.ShowMessage(message);
    port_.Finished(false);
}

void ModuleReflash::FailSending() { Fail(kSendFailed); }

void ModuleReflash::Succeed()
{
    Reset();
    port_.ShowMessage(kSucceeded);
    port_.Finished(true);
}

void ModuleReflash::CloseFile()
{
    // The flag makes a second call, as from the destructor after Reset, do nothing.
    if (fileOpen_) {
        fileOpen_ = false;
        port_.CloseFirmware();
    }
}

void ModuleReflash::Reset()
{
    CloseFile();
    // fileName_, reportedType_ and moduleType_ are kept, and Start sets the first two again.
    state_ = State::Idle;
    afterPause_ = AfterPause::Nothing;
    payloadLength_ = 0;
    bytesSent_ = 0;
    busyMs_ = 0;
    carried_.clear();
}

}  // namespace corvane
