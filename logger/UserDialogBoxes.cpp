/*
 * Helpers for the dialogs: one message box shown through the application's prompt service, and a
 * logger reply's error code and text made ready for showing.
 */
#include "logger/UserDialogBoxes.h"

#include "halvix/CReplyMessage.h"
#include "platform/Application.h"

#include <cstdio>

namespace corvane {

int ShowUserBox(
    WindowHandle owner, std::string_view text, std::string_view caption, MessageBoxIcon icon, MessageBoxButtons buttons)
{
    MessageBoxRequest request;
    request.owner = owner;
    request.text = std::string(text);
    request.caption = std::string(caption);
    request.icon = icon;
    request.buttons = buttons;
    return Application::Instance().Prompts().ShowMessageBox(request);
}

std::string ReplyCodeHex(const CReplyMessage& reply)
{
    char code[8] = {};
    // The reply code in uppercase hex, zero-padded to at least four digits: a code of 0x41 gives
    // "0041".
    std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(reply.Code()));
    return code;
}

std::string ReplyText(const CReplyMessage& reply) { return reply.ShownErrorText(); }

}  // namespace corvane
