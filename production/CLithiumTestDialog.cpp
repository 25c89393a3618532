/*
 * Shows the logger's lithium battery state by asking for its state block when the dialog opens and
 * again after each good reply, so request and reply form a loop while the dialog is open.
 * OnMessage takes reply and time-out messages from the dialog's queue. OnReply checks the reply,
 * writes "Good" or "Low" into the state control and sends the next request. A refusal, a short
 * block or a time-out shows a box and sends no further request, so polling stops until the dialog
 * is opened again.
 */
#include "production/CLithiumTestDialog.h"

#include "halvix/CReplyMessage.h"
#include "halvix/HalvixLib.h"
#include "halvix/HalvixMessages.h"
#include "halvix/protocol/RequestTypes.h"
#include "logger/LoggerStatusReplies.h"
#include "platform/Application.h"
#include "platform/Control.h"
#include "platform/PromptSink.h"
#include "res/EngineMiscTestIds.h"
#include "res/LithiumTestDialog.h"
#include "shell/ErrorBoxes.h"

#include <memory>

namespace corvane {

CLithiumTestDialog::CLithiumTestDialog(Window* parent) : Dialog(res::kLithiumTestDialog, parent) {}

bool CLithiumTestDialog::OnInitDialog()
{
    // The base set-up runs first, so the handle passed to CxStateGet is the dialog's own.
    Dialog::OnInitDialog();
    (void)CxStateGet(Handle());
    return true;
}

std::intptr_t CLithiumTestDialog::OnMessage(Message& message)
{
    switch (message.id) {
    case kReplyMessage:
        // TakePayload hands the reply to the unique_ptr, so it is freed when the case ends whether
        // or not OnReply used it; a message without a payload is simply dropped.
        if (const std::unique_ptr<CReplyMessage> reply = message.TakePayload<CReplyMessage>())
            OnReply(*reply);
        return 0;
    case kTimeoutMessage: ShowError("** TIMEOUT **", "Communication Timeout"); return 0;
    default: return Dialog::OnMessage(message);
    }
}

void CLithiumTestDialog::OnReply(const CReplyMessage& reply)
{
    // Replies to other requests, and empty ones, return before CxStateGet, so they send no new
    // request.
    if (reply.RequestType() != kRequestStateGet || !reply.HasData())
        return;
    // A refusal's code and text are no state block, however long the text:
    // the logger error box, and the polling ends.
    if (reply.ErrorFlag()) {
        ShowReplyError(Handle(), reply);
        return;
    }
    const LoggerStatusBlockReading reading = ReadLoggerStatusBlock(reply.Data());
    // Both the length and the parser's result must pass; either failing shows the box and stops
    // the polling.
    if (reply.DataLength() < kStatusBlockBytes || !reading.block) {
        ShowError("Reply with insufficient data received", "Bad Reply From Logger");
        return;
    }
    // A missing control only skips the display; the next request still goes out below.
    if (Control* state = GetControl(res::kIdcLithiumState))
        state->SetText((reading.block->status & kLowBatteryBit) != 0 ? "Low" : "Good");
    (void)CxStateGet(Handle());
}

void CLithiumTestDialog::ShowError(std::string_view text, std::string_view caption)
{
    MessageBoxRequest box;
    box.owner = Handle();
    box.text = std::string(text);
    box.caption = std::string(caption);
    box.icon = MessageBoxIcon::Error;
    (void)Application::Instance().Prompts().ShowMessageBox(box);
}

}  // namespace corvane
