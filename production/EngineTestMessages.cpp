/*
 * Turns the communications library's messages into what the engineering test pages use: the test
 * result text of an unsolicited reply, and the standard time-out box.
 */
#include "production/EngineTestMessages.h"

#include "halvix/CReplyMessage.h"
#include "halvix/protocol/EngineeringTestLayout.h"
#include "halvix/protocol/RequestTypes.h"
#include "platform/Application.h"
#include "platform/PromptSink.h"

#include <memory>

namespace corvane {

std::optional<std::string> TakeTestResultText(Message& message)
{
    // The payload is taken before its kind is checked, so a message of any other kind also loses
    // its payload here.
    const std::unique_ptr<CReplyMessage> result = message.TakePayload<CReplyMessage>();
    if (!result || result->RequestType() != kUnsolicitedTestResult)
        return std::nullopt;
    return ReadTestResultText(result->Data());
}

void ShowTimeoutBox(WindowHandle owner)
{
    MessageBoxRequest box;
    box.owner = owner;
    box.text = "** TIMEOUT **";
    box.caption = "Communication Timeout";
    box.icon = MessageBoxIcon::Error;
    (void)Application::Instance().Prompts().ShowMessageBox(box);
}

}  // namespace corvane
