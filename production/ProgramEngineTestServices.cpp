/*
 * Carries out the engineering test services through messages and a dialog: registration of a
 * results window goes to the comms thread, a time-out notice to the main frame, and each manual
 * step becomes a modal retry box.
 */
#include "production/ProgramEngineTestServices.h"

#include "comms/CommsThreadMessages.h"
#include "comms/MainFramePoster.h"
#include "platform/Application.h"
#include "production/CRetryMessageBoxDialog.h"

namespace corvane {

ProgramEngineTestServices::ProgramEngineTestServices(
    Application& app, std::uint32_t commsThreadId, MainFramePoster& mainFrame, std::string meterLibrary)
    : app_(app), commsThreadId_(commsThreadId), mainFrame_(mainFrame), meterLibrary_(std::move(meterLibrary))
{}

void ProgramEngineTestServices::RegisterForTestResults(WindowHandle window)
{
    (void)app_.PostThreadMessage(
        commsThreadId_, kCommsRegisterWindowMessage, 0, static_cast<std::intptr_t>(window.value));
}

void ProgramEngineTestServices::UnregisterTestResults()
{
    (void)app_.PostThreadMessage(commsThreadId_, kCommsUnregisterWindowMessage);
}

void ProgramEngineTestServices::ReportTimeout() { (void)mainFrame_.PostToMainFrame(kLinkLostNoticeMessage, 0); }

void ProgramEngineTestServices::Pause(std::uint32_t milliseconds) { app_.WaitMilliseconds(milliseconds); }

int ProgramEngineTestServices::AskTechnician(
    Window* owner, std::string_view text, std::string_view caption, bool offerRetry)
{
    CRetryMessageBoxDialog box{std::string(text), std::string(caption), offerRetry, owner};
    // Blocks until the technician closes the box; its DoModal result is returned as the
    // technician's choice.
    return box.DoModal();
}

}  // namespace corvane
