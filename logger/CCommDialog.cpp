/*
 * Routes two logger messages to the derived dialog's virtual handlers: replies go in as an owned
 * CReplyMessage, and time-outs as the request type taken from wParam. All other messages go to
 * Dialog. The rights helpers test the shared connection and, on a refusal, show one warning box
 * whose text RefusalText chooses from the connection's state. Every box goes through the
 * application's prompt sink with this dialog as its owner.
 */
#include "logger/CCommDialog.h"

#include "comms/CConnectionDetails.h"
#include "halvix/CReplyMessage.h"
#include "halvix/HalvixMessages.h"
#include "platform/Application.h"
#include "platform/PromptSink.h"
#include "shell/ErrorBoxes.h"

#include <string>

namespace corvane {

CCommDialog::CCommDialog(const DialogTemplate& layout, CConnectionDetails& connection, Window* parent)
    : Dialog(layout, parent), connection_(connection)
{
}

CCommDialog::~CCommDialog() = default;

std::intptr_t CCommDialog::OnMessage(Message& message)
{
    if (message.id == kReplyMessage) {
        // A reply message with no payload to take still returns 0 as handled, so OnCommReply never
        // receives a null reply.
        if (auto reply = message.TakePayload<CReplyMessage>())
            OnCommReply(std::move(reply));
        return 0;
    }
    if (message.id == kTimeoutMessage) {
        OnCommTimeout(static_cast<std::uint16_t>(message.wParam));
        return 0;
    }
    return Dialog::OnMessage(message);
}

bool CCommDialog::MayRequest(std::uint16_t requestCode, std::string_view caption)
{
    if (connection_.IsRequestAllowed(requestCode))
        return true;
    ShowRightsRefusal(caption);
    return false;
}

bool CCommDialog::MayWrite(RightsMask rights, std::string_view caption)
{
    // The mask's low and high halves are passed separately to the connection's test.
    if (connection_.HasRights(rights.low, rights.high))
        return true;
    ShowRightsRefusal(caption);
    return false;
}

std::string_view CCommDialog::RefusalText(const CConnectionDetails* connection)
{
    // A null connection counts as not connected. A connected link whose user lacks the right gives
    // kNoRightsText.
    return connection != nullptr && connection->IsConnected() ? kNoRightsText : kNotConnectedText;
}

void CCommDialog::ShowRightsRefusal(std::string_view caption)
{
    MessageBoxRequest request;
    request.owner = Handle();
    request.text = std::string(RefusalText(&connection_));
    request.caption = std::string(caption);
    request.icon = MessageBoxIcon::Warning;
    (void)Application::Instance().Prompts().ShowMessageBox(request);
}

void CCommDialog::ShowLoggerError(const CReplyMessage& reply)
{
    ShowReplyError(Handle(), reply);
}

void CCommDialog::ShowTimeoutBox(std::string_view caption)
{
    MessageBoxRequest request;
    request.owner = Handle();
    request.text = "** TIMEOUT **";
    request.caption = std::string(caption);
    request.icon = MessageBoxIcon::Error;
    (void)Application::Instance().Prompts().ShowMessageBox(request);
}

// The defaults do nothing, so a derived dialog that overrides neither handler simply drops replies
// and time-outs.
void CCommDialog::OnCommReply(std::unique_ptr<CReplyMessage> /*reply*/) {}

void CCommDialog::OnCommTimeout(std::uint16_t /*requestType*/) {}

}  // namespace corvane
