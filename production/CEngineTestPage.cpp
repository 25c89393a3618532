/*
 * Holds what every engineering test page shares and turns the page's messages into calls: replies,
 * time-outs and the logger's unsolicited texts each go to their own handler. The confirmation
 * boxes are watched from construction, and each click or activation posts the wizard buttons the
 * boxes allow. Ask, Pause, Log and the registration pass through to the services and the log
 * control.
 */
#include "production/CEngineTestPage.h"

#include "halvix/CReplyMessage.h"
#include "halvix/HalvixMessages.h"
#include "platform/ButtonControl.h"
#include "platform/EditControl.h"
#include "platform/Notification.h"
#include "platform/PropertySheet.h"
#include "production/EngineTestMessages.h"
#include "production/EngineTestServices.h"
#include "production/TestLog.h"

#include <algorithm>
#include <utility>

namespace corvane {

// A null meter makes the page load its own from the services' meter library; a given one is moved
// in and shared.
CEngineTestPage::CEngineTestPage(
    const DialogTemplate& layout, EngineTestServices& services, std::vector<int> confirmations,
    std::shared_ptr<CMeterIo> meter)
    : PropertyPage(layout), services_(services), confirmations_(std::move(confirmations)),
      meter_(meter != nullptr ? std::move(meter) : std::make_shared<CMeterIo>(services.MeterLibrary()))
{
    // Each confirmation box's click recomputes the wizard buttons.
    for (const int box : confirmations_)
        On(Notification::Clicked, box, [this](NotifyEvent&) { UpdateWizardButtons(); });
}

// Results are unregistered only if this page registered at least once.
CEngineTestPage::~CEngineTestPage()
{
    if (registered_)
        services_.UnregisterTestResults();
}

// A box that cannot be found counts as unchecked; with no boxes all_of yields true, so Next is
// offered.
bool CEngineTestPage::AllConfirmed() const
{
    return std::all_of(confirmations_.begin(), confirmations_.end(), [this](int id) {
        const auto* box = GetControlAs<ButtonControl>(id);
        return box != nullptr && box->GetCheck() == 1;
    });
}

// Back is always wanted; Next is added once every box is checked.
int CEngineTestPage::WantedWizardButtons() const
{
    return AllConfirmed() ? PropertySheet::kWizardBack | PropertySheet::kWizardNext : PropertySheet::kWizardBack;
}

bool CEngineTestPage::OnInitDialog()
{
    PropertyPage::OnInitDialog();
    if (auto* log = GetControlAs<EditControl>(kIdcLog))
        log->SetReadOnly(true);
    return true;
}

bool CEngineTestPage::OnSetActive()
{
    UpdateWizardButtons();
    return PropertyPage::OnSetActive();
}

void CEngineTestPage::UpdateWizardButtons()
{
    // The buttons are posted rather than sent, so the sheet applies them after the current
    // message; before the page has a sheet nothing happens.
    if (PropertySheet* sheet = Sheet())
        (void)sheet->PostMessage(PropertySheet::kSetWizardButtonsMessage, 0, WantedWizardButtons());
}

std::intptr_t CEngineTestPage::OnMessage(Message& message)
{
    switch (message.id) {
    // The payload is taken into a unique_ptr, so the reply is freed when OnReply returns, and a
    // message without one is dropped.
    case kReplyMessage:
        if (const std::unique_ptr<CReplyMessage> reply = message.TakePayload<CReplyMessage>())
            OnReply(*reply);
        return 0;
    case kTimeoutMessage: {
        services_.ReportTimeout();
        ShowTimeoutBox(Handle());
        return 0;
    }
    case kUnsolicitedMessage:
        if (const std::optional<std::string> text = TakeTestResultText(message))
            OnTestResult(*text);
        return 0;
    default: return PropertyPage::OnMessage(message);
    }
}

void CEngineTestPage::OnReply(const CReplyMessage&) {}

void CEngineTestPage::OnTestResult(std::string_view) {}

void CEngineTestPage::Log(std::string_view text)
{
    if (auto* log = GetControlAs<EditControl>(kIdcLog))
        AppendTestLogLine(*log, text);
}

void CEngineTestPage::ClearLog()
{
    if (auto* log = GetControlAs<EditControl>(kIdcLog))
        ClearTestLog(*log);
}

int CEngineTestPage::Ask(std::string_view text, std::string_view caption, bool offerRetry)
{
    return services_.AskTechnician(this, text, caption, offerRetry);
}

void CEngineTestPage::Pause(std::uint32_t milliseconds) { services_.Pause(milliseconds); }

// registered_ stays true from then on, so the destructor unregisters even if the page registered
// only once.
void CEngineTestPage::RegisterForTestResults()
{
    services_.RegisterForTestResults(Handle());
    registered_ = true;
}

}  // namespace corvane
