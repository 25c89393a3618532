/*
 * A settings dialog for the card reader mount point, the communication trace switch and two
 * time-outs, all kept in the settings store and in the shared context. OnInitDialog reads the
 * stored values and the context's millisecond time-outs into members, and DoDataExchange moves
 * them to and from the controls. OnOK pulls the controls back, stores the mount point and the
 * trace switch, then checks each time-out's range before writing it in milliseconds to the store
 * and the context. The browse button fills the mount point control directly, so its choice reaches
 * cardFolder_ only through the next data exchange.
 */
#include "app/CCorvaneSettingsDialog.h"

#include "app/ProgramSettings.h"
#include "comms/CConnectionDetails.h"
#include "halvix/HalvixLib.h"
#include "platform/Application.h"
#include "platform/Control.h"
#include "platform/DataExchange.h"
#include "platform/PromptSink.h"
#include "res/ProgramSettingsDialog.h"
#include "res/ResourceIds.h"
#include "shell/CRegistry.h"

namespace corvane {

namespace {

// Limits in whole seconds, both ends allowed; they must match the texts OnOK shows when a value is
// refused.
constexpr int kMinMessageTimeout = 5;
constexpr int kMaxMessageTimeout = 30;
constexpr int kMinConnectionTimeout = 5;
constexpr int kMaxConnectionTimeout = 60;

}  // namespace

CCorvaneSettingsDialog::CCorvaneSettingsDialog(Context context, Window* parent)
    : Dialog(res::kProgramSettingsDialog, parent), context_(context)
{
    // The browse button writes into the control, not into cardFolder_; OnOK's UpdateData picks the
    // choice up.
    On(Notification::Clicked, res::kIdcCardFolderBrowse, [this](NotifyEvent&) { ChooseCardFolder(); });
    On(Notification::Clicked, kIdHelp,
        [this](NotifyEvent&) { Application::Instance().Prompts().ShowHelp(Handle(), kHelpId); });
}

bool CCorvaneSettingsDialog::OnInitDialog()
{
    {
        // A stored mount point is shown; anything else (an old drive
        // letter, or nothing) leaves the choice empty.
        CRegistry card(context_.store, CRegistry::kCreate);
        // Cleared before the store is read, so a missing key or entry shows an empty field.
        cardFolder_.clear();
        if (card.Open(kSdCardKey)) {
            CRegEntry& entry = card["DriveLetter"];
            if (entry.Exists()) {
                const std::string stored = entry.GetString();
                // Only an absolute path is taken, e.g. "/media/card" shows while "E:" is dropped.
                if (!stored.empty() && stored.front() == '/')
                    cardFolder_ = stored;
            }
        }
    }
    {
        // Each block has its own CRegistry so each key is opened on its own.
        CRegistry product(context_.store, CRegistry::kCreate);
        commTrace_ = 0;
        if (product.Open(kProductKey)) {
            CRegEntry& entry = product["CommTrace"];
            // A missing CommTrace entry is written as 0, so the next start finds it; any non-zero
            // stored value shows as a ticked box.
            if (entry.Exists())
                commTrace_ = entry.GetDword() != 0 ? 1 : 0;
            else
                (void)entry.SetDword(0);
        }
    }
    // Milliseconds become whole seconds by integer division: 15500 ms shows as 15.
    messageTimeout_ = static_cast<int>(context_.messageTimeoutMs / 1000);
    connectionTimeout_ = static_cast<int>(context_.socketTimeoutMs / 1000);
    return Dialog::OnInitDialog();
}

void CCorvaneSettingsDialog::DoDataExchange(DataExchange& exchange)
{
    DdxText(exchange, res::kIdcCardDriveLetter, cardFolder_);
    DdxCheck(exchange, res::kIdcCommTrace, commTrace_);
    DdxInt(exchange, res::kIdcMessageTimeout, messageTimeout_);
    DdxInt(exchange, res::kIdcConnectionTimeout, connectionTimeout_);
}

void CCorvaneSettingsDialog::ChooseCardFolder()
{
    // The prompt starts from the control's current text, which may hold an unsaved choice, rather
    // than from cardFolder_.
    const std::optional<std::string> folder = Application::Instance().Prompts().ChooseFolder(
        Handle(), "Card Reader Mount Point", GetControl(res::kIdcCardDriveLetter)->GetText());
    // A cancelled prompt or an empty answer leaves the current text as it was.
    if (folder && !folder->empty())
        GetControl(res::kIdcCardDriveLetter)->SetText(*folder);
}

void CCorvaneSettingsDialog::ShowBox(const char* text)
{
    MessageBoxRequest request;
    request.owner = Handle();
    request.text = text;
    (void)Application::Instance().Prompts().ShowMessageBox(request);
}

void CCorvaneSettingsDialog::OnOK()
{
    // Pulls every control into the members first; a failed exchange leaves the dialog open with
    // nothing stored.
    if (!UpdateData(true))
        return;
    // The mount point and the trace are kept even when a time-out is refused below.
    if (!cardFolder_.empty()) {
        CRegistry card(context_.store, CRegistry::kCreate);
        if (card.Open(kSdCardKey))
            (void)card["DriveLetter"].SetString(cardFolder_);
    }
    {
        CRegistry product(context_.store, CRegistry::kCreate);
        if (product.Open(kProductKey)) {
            (void)product["CommTrace"].SetDword(static_cast<std::uint32_t>(commTrace_));
            (void)CxSetLoggingFlags(commTrace_ != 0 ? -1 : 0);
        }
    }
    // Out-of-range values keep the dialog open, e.g. 4 or 31 seconds for the message time-out.
    if (messageTimeout_ < kMinMessageTimeout || messageTimeout_ > kMaxMessageTimeout) {
        ShowBox("Valid message timeout is between 5 and 30 seconds");
        return;
    }
    if (connectionTimeout_ < kMinConnectionTimeout || connectionTimeout_ > kMaxConnectionTimeout) {
        ShowBox("Valid connection timeout is between 5 and 60 seconds");
        return;
    }
    {
        CRegistry product(context_.store, CRegistry::kCreate);
        if (product.Open(kProductKey)) {
            // Seconds become milliseconds for the store and the context: 30 becomes 30000.
            const auto messageMs = static_cast<std::uint32_t>(messageTimeout_) * 1000u;
            const auto socketMs = static_cast<std::uint32_t>(connectionTimeout_) * 1000u;
            (void)product["LoggerRetryTime"].SetDword(messageMs);
            context_.messageTimeoutMs = messageMs;
            (void)product["SocketTimeout"].SetDword(socketMs);
            context_.socketTimeoutMs = socketMs;
        }
    }
    // The new time-outs are stored at once, but an open link keeps running until it reconnects,
    // hence the notice.
    if (context_.connection != nullptr && context_.connection->IsConnected())
        ShowBox("Settings applied after logger disconnect/reconnect");
    EndDialog(kIdOk);
}

}  // namespace corvane
