/*
 * Shows message boxes over the owner window through the application's prompt sink. Show and
 * ShowRightsRefusal discard the chosen button; Ask returns it. MayRequest asks the connection
 * whether the request code is allowed, and shows the refusal box when it is not.
 */
#include "commwindow/CommandBoxes.h"

#include "comms/CConnectionDetails.h"
#include "commwindow/CommWindowServices.h"
#include "logger/CCommDialog.h"
#include "platform/Application.h"
#include "platform/Window.h"

#include <utility>

namespace corvane {

void CommandBoxes::Show(std::string text, std::string caption, bool stopIcon)
{
    MessageBoxRequest request;
    request.owner = owner_.Handle();
    request.text = std::move(text);
    request.caption = std::move(caption);
    // A note without the stop flag gets no icon at all.
    request.icon = stopIcon ? MessageBoxIcon::Error : MessageBoxIcon::None;
    (void)Application::Instance().Prompts().ShowMessageBox(request);
}

int CommandBoxes::Ask(std::string text, std::string caption, MessageBoxButtons buttons)
{
    MessageBoxRequest request;
    request.owner = owner_.Handle();
    request.text = std::move(text);
    request.caption = std::move(caption);
    // Ask sets buttons but no icon, and returns the prompt sink's value unchanged.
    request.buttons = buttons;
    return Application::Instance().Prompts().ShowMessageBox(request);
}

bool CommandBoxes::MayRequest(std::uint16_t requestCode, std::string_view caption)
{
    if (services_.Connection().IsRequestAllowed(requestCode))
        return true;
    ShowRightsRefusal(caption);
    return false;
}

void CommandBoxes::ShowRightsRefusal(std::string_view caption)
{
    MessageBoxRequest request;
    request.owner = owner_.Handle();
    // The refusal text comes from CCommDialog, given the current connection details.
    request.text = std::string(CCommDialog::RefusalText(&services_.Connection()));
    request.caption = std::string(caption);
    request.icon = MessageBoxIcon::Warning;
    (void)Application::Instance().Prompts().ShowMessageBox(request);
}

}  // namespace corvane
