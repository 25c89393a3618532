/*
 * Builds and shows the error box for a failed request, either from a code and a text or from an
 * error reply.
 */
#include "shell/ErrorBoxes.h"

#include "base/Cp1252.h"
#include "halvix/CReplyMessage.h"
#include "platform/Application.h"
#include "platform/PromptSink.h"

#include <cstdio>

namespace corvane {

std::string FormatCommError(std::uint16_t code, std::string_view text)
{
    char head[64];
    // The code is printed as four uppercase hex digits, so 0x1A gives "Error (001A) ..." followed
    // by a blank line and the text.
    std::snprintf(head, sizeof head, "Error (%04X) while processing request.\n\n", static_cast<unsigned>(code));
    return std::string(head) + std::string(text);
}

void ShowCommError(WindowHandle owner, std::uint16_t code, std::string_view text)
{
    MessageBoxRequest request;
    request.owner = owner;
    request.text = FormatCommError(code, text);
    request.caption = std::string(kCommErrorCaption);
    request.buttons = MessageBoxButtons::Ok;
    request.icon = MessageBoxIcon::Error;
    Application::Instance().Prompts().ShowMessageBox(request);
}

void ShowReplyError(WindowHandle owner, const CReplyMessage& reply)
{
    if (!reply.ErrorFlag())
        return;
    constexpr std::size_t kTextOffset = 2;
    // The first two data bytes hold the code when they are present, otherwise the reply's own code
    // is used; the text follows those two bytes.
    const std::uint16_t code = reply.U16At(0).value_or(reply.Code());
    // Record texts are Windows-1252; the box shows UTF-8.
    const std::string text
        = reply.DataLength() > kTextOffset ? Cp1252ToUtf8(reply.TextAt(kTextOffset)) : reply.ShownErrorText();
    ShowCommError(owner, code, text);
}

}  // namespace corvane
