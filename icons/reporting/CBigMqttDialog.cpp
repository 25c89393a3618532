/*
 * Adds the series name and the remain-connected check to the big-data icon dialog. The name is
 * held in UTF-8 twice: currentSeries_ is the name last confirmed, and openingSeries_ is the name
 * the dialog opened with. ConfirmSeriesChange runs when the edit loses focus and again from
 * ValidateFields. ApplyToIcon writes currentSeries_ back in CP1252 before the base class applies
 * its own fields.
 */
#include "icons/reporting/CBigMqttDialog.h"

#include "base/Cp1252.h"
#include "icons/reporting/CBigMqttIcon.h"
#include "platform/Application.h"
#include "platform/DataExchange.h"
#include "platform/EditControl.h"
#include "platform/PromptSink.h"
#include "res/ResourceIds.h"
#include "shell/CodePageCheck.h"

#include <vector>

namespace corvane {
namespace {

constexpr std::string_view kCaption = "MQTT Report";

}  // namespace

CBigMqttDialog::CBigMqttDialog(CBigMqttIcon& icon, Window* parent)
    : CBigDataIconDialog(icon, kHelpContext, kCaption, parent),
      mqtt_(icon),
      currentSeries_(Cp1252ToUtf8(icon.SeriesName())),
      openingSeries_(currentSeries_),
      remainConnected_((icon.FlagWord() & CBigMqttIcon::kRemainConnected) != 0 ? 1 : 0)
{
    On(Notification::KillFocus, res::kIdcBigDataSeries, [this](NotifyEvent&) { (void)ConfirmSeriesChange(); });
}

bool CBigMqttDialog::OnInitDialog()
{
    // These series controls are shown here, before the base initialisation runs.
    for (const int id : {res::kIdcBigDataSeriesLabel, res::kIdcBigDataSeries, res::kIdcBigDataRemainConnected})
        if (Control* control = GetControl(id))
            control->Show(true);
    if (auto* edit = GetControlAs<EditControl>(res::kIdcBigDataSeries)) {
        edit->SetLimitText(CBigMqttIcon::kSeriesMaxBytes);
        edit->SetText(currentSeries_);
    }
    return CBigDataIconDialog::OnInitDialog();
}

void CBigMqttDialog::DoDataExchange(DataExchange& exchange)
{
    DdxCheck(exchange, res::kIdcBigDataRemainConnected, remainConnected_);
    CBigDataIconDialog::DoDataExchange(exchange);
}

bool CBigMqttDialog::ConfirmSeriesChange()
{
    Control* edit = GetControl(res::kIdcBigDataSeries);
    if (edit == nullptr)
        return true;
    const std::string typed = edit->GetText();
    // There is no prompt when the text equals the confirmed name, or when it is a new name the
    // logger cannot store, which ValidateFields then refuses. Typing the opening name back after
    // another name was confirmed does prompt.
    if (typed == currentSeries_ || (typed != openingSeries_ && FindTextTheLoggerCannotStore(typed)))
        return true;
    MessageBoxRequest request;
    request.owner = Handle();
    request.text = kSeriesChangeText;
    request.buttons = MessageBoxButtons::OkCancel;
    request.icon = MessageBoxIcon::Question;
    if (Application::Instance().Prompts().ShowMessageBox(request) == kIdOk) {
        currentSeries_ = typed;
        return true;
    }
    // Declining puts the confirmed name back in the edit.
    edit->SetText(currentSeries_);
    return false;
}

bool CBigMqttDialog::ValidateFields()
{
    // A typed name the logger cannot store is refused first. A name typed
    // and confirmed with OK straight away is asked about here; declining
    // keeps the dialog open with the current name.
    const Control* edit = GetControl(res::kIdcBigDataSeries);
    const std::vector<PageText> typed{
        {{res::kIdcBigDataSeries, "Series Name"}, edit != nullptr ? edit->GetText() : currentSeries_, openingSeries_}};
    // The storable check runs before any prompt, and the base fields are checked only once the
    // series is settled.
    return AcceptsTypedTexts(*this, {}, typed) && ConfirmSeriesChange() && CBigDataIconDialog::ValidateFields();
}

void CBigMqttDialog::ApplyToIcon()
{
    mqtt_.SetSeriesName(Utf8ToCp1252(currentSeries_, CBigMqttIcon::kSeriesMaxBytes));
    mqtt_.SaveSessionSeries();
    std::uint16_t flags = mqtt_.FlagWord();
    // Only the remain-connected bit changes; the other flag bits keep their values.
    if (remainConnected_ == 1)
        flags = static_cast<std::uint16_t>(flags | CBigMqttIcon::kRemainConnected);
    else
        flags = static_cast<std::uint16_t>(flags & ~CBigMqttIcon::kRemainConnected);
    mqtt_.SetFlagWord(flags);
    CBigDataIconDialog::ApplyToIcon();
}

}  // namespace corvane
