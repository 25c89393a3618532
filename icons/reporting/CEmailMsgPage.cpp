/*
 * Runs the Message page. Bind copies the icon's Windows-1252 texts and per-input state names into
 * UTF-8 fields and builds one list row per input. The handlers keep those copies in step with what
 * the user types, and through Compose they also keep the preview and the list of referenced inputs
 * current. filling_ is set whenever the page writes a control itself, so the change handlers do
 * not treat that write as typing. Validate refuses missing, unstorable or oversized input, and
 * WriteToIcon converts the copies back into the icon and the settings. Bind must run before the
 * dialog is built, since OnInitDialog reads the rows and the book.
 */
#include "icons/reporting/CEmailMsgPage.h"

#include "base/Cp1252.h"
#include "icons/reporting/CAddAddressToEmailDialog.h"
#include "icons/reporting/CAddrBookSubDlg.h"
#include "icons/reporting/CEmailIcon.h"
#include "icons/reporting/TransferSettings.h"
#include "platform/Application.h"
#include "platform/ButtonControl.h"
#include "platform/Control.h"
#include "platform/DataExchange.h"
#include "platform/EditControl.h"
#include "platform/ListBoxControl.h"
#include "platform/PromptSink.h"
#include "res/EmailDialog.h"
#include "res/ResourceIds.h"
#include "shell/CodePageCheck.h"

#include <algorithm>
#include <cstdio>

namespace corvane {

namespace {

// The message keeps the logger's line breaks, "\r\n"; the edit field shows
// plain "\n" breaks. Converted at the field, so reading a stored message
// into the field and back gives the same bytes.
std::string WithCrLf(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    // A CR goes in before each LF not already preceded by one, so "a\nb\r\nc" becomes
    // "a\r\nb\r\nc".
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out.push_back('\r');
        out.push_back(text[i]);
    }
    return out;
}

std::string WithoutCr(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a CR directly before an LF is dropped; a lone CR is kept, so WithCrLf restores
        // exactly the pairs removed here.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out.push_back(text[i]);
    }
    return out;
}

std::string Run(char filler, int count)
{
    // A negative count gives an empty string.
    return std::string(static_cast<std::size_t>(std::max(count, 0)), filler);
}

}  // namespace

CEmailMsgPage::CEmailMsgPage() : PropertyPage(res::kEmailMsgPage)
{
    // The three mode radios and the logger-id box all re-read the mode and recompose.
    for (const int id : {res::kIdcEmailModeEdit, res::kIdcEmailModeNumbers, res::kIdcEmailModeNames})
        On(Notification::Clicked, id, [this](NotifyEvent&) { OnModeClicked(); });
    On(Notification::Clicked, res::kIdcEmailLoggerId, [this](NotifyEvent&) { OnModeClicked(); });
    On(Notification::SelectionChanged, res::kIdcEmailInputList, [this](NotifyEvent&) { OnSelectInput(); });
    On(Notification::Changed, res::kIdcEmailLowText, [this](NotifyEvent&) { OnInputTextChanged(true); });
    On(Notification::Changed, res::kIdcEmailHighText, [this](NotifyEvent&) { OnInputTextChanged(false); });
    On(Notification::Changed, res::kIdcEmailMessage, [this](NotifyEvent&) {
        // Ignored while the page itself sets the field.
        if (!filling_)
            Compose();
    });
    On(Notification::Clicked, res::kIdcEmailInsert, [this](NotifyEvent&) { OnInsert(); });
    On(Notification::Clicked, res::kIdcEmailSelectTo, [this](NotifyEvent&) { OnSelectAddresses(true); });
    On(Notification::Clicked, res::kIdcEmailSelectFrom, [this](NotifyEvent&) { OnSelectAddresses(false); });
    On(Notification::Clicked, res::kIdcEmailAddressBook, [this](NotifyEvent&) { OnAddressBook(); });
}

void CEmailMsgPage::Bind(
    const CEmailIcon& icon, const TransferSettings& settings, std::string_view fromDefault, EmailAddressBook* book)
{
    const EmailTailContent& content = icon.Content();
    to_ = Cp1252ToUtf8(content.to);
    // fromDefault is used only when the icon has no From text.
    from_ = content.from.empty() ? std::string(fromDefault) : Cp1252ToUtf8(content.from);
    subject_ = Cp1252ToUtf8(content.subject);
    // The scan reads at most this much, so no more is taken in.
    message_ = Cp1252ToUtf8(std::string_view(content.message).substr(0, EmailPreview::kScanLimit));
    // The logger-id bit is 0x0400 of the option word; a size limit of 0 falls back to the
    // preview's default.
    includeLoggerId_ = (settings.optionWord & kLoggerIdBit) != 0 ? 1 : 0;
    sizeLimit_ = settings.sizeLimit != 0 ? settings.sizeLimit : EmailPreview::kSizeLimit;
    book_ = book;

    inputs_.clear();
    rows_.clear();
    const EmailTailLayout layout = icon.TailLayout();
    const std::span<const InputLink> links = icon.GetInputLinks();
    // One entry per link, at most kInputs, so an input's index equals its list row.
    const std::size_t count = std::min(links.size(), EmailTailLayout::kInputs);
    for (std::size_t i = 0; i < count; ++i) {
        EmailPreviewInput input;
        const CCorvaneIcon* source = links[i].sourceId != 0 ? icon.FindIconById(links[i].sourceId) : nullptr;
        // An input is insertable only when it is linked and its source icon is found; a source id
        // of 0 is never looked up.
        input.insertable = layout.linked[i] && source != nullptr;
        input.number = layout.number[i];
        input.low = Cp1252ToUtf8(content.inputTexts[i].low);
        input.high = Cp1252ToUtf8(content.inputTexts[i].high);
        if (input.insertable) {
            input.sourceName = Cp1252ToUtf8(source->Header().name);
            // A number with no stored digits starts at two integer digits and one fraction digit,
            // kept as runs of x whose lengths are the counts.
            if (input.number && input.low.empty() && input.high.empty()) {
                input.low = std::string(2, 'x');
                input.high = std::string(1, 'x');
            } else if (!input.number) {
                if (input.low.empty())
                    input.low = "Input LOW";
                if (input.high.empty())
                    input.high = "Input HIGH";
            }
            // Each row reads as the index and the source's name, for example "3 Tank"; an input
            // that can't be inserted gets an empty row, so row numbers keep matching input
            // indexes.
            rows_.push_back(std::to_string(i) + " " + input.sourceName);
        } else {
            rows_.emplace_back();
        }
        inputs_.push_back(std::move(input));
    }
    // Snapshots for CheckTypedTexts, which judges only the texts changed since.
    filled_ = {to_, from_, subject_, message_};
    filledInputs_ = inputs_;
    const auto first = std::find_if(inputs_.begin(), inputs_.end(), [](const auto& in) { return in.insertable; });
    // The first insertable input is selected; failing that, the first input, or -1 when there are
    // none.
    selected_ = first == inputs_.end() ? (inputs_.empty() ? -1 : 0) : static_cast<int>(first - inputs_.begin());
    // The page isn't open yet, so this composes from message_ as bound.
    Compose();
}

bool CEmailMsgPage::OnInitDialog()
{
    const bool result = PropertyPage::OnInitDialog();
    for (const int id : {res::kIdcEmailTo, res::kIdcEmailFrom, res::kIdcEmailSubject})
        GetControlAs<EditControl>(id)->SetLimitText(kFieldLimit);
    GetControlAs<EditControl>(res::kIdcEmailMessage)->SetLimitText(kMessageEditLimit);
    GetControlAs<EditControl>(res::kIdcEmailLowText)->SetLimitText(EmailInputTexts::kLimit);
    GetControlAs<EditControl>(res::kIdcEmailHighText)->SetLimitText(EmailInputTexts::kLimit);
    const bool haveBook = book_ != nullptr;
    // The address book buttons work only with a book.
    for (const int id : {res::kIdcEmailAddressBook, res::kIdcEmailSelectTo, res::kIdcEmailSelectFrom})
        GetControl(id)->Enable(haveBook);
    FillInputList();
    return result;
}

bool CEmailMsgPage::OnSetActive()
{
    // Keeps the message change handler from composing during the base activation; the selection
    // and mode are then re-read from the controls.
    filling_ = true;
    const bool result = PropertyPage::OnSetActive();
    filling_ = false;
    OnSelectInput();
    OnModeClicked();
    return result;
}

void CEmailMsgPage::DoDataExchange(DataExchange& exchange)
{
    DdxText(exchange, res::kIdcEmailTo, to_, kFieldLimit);
    DdxText(exchange, res::kIdcEmailFrom, from_, kFieldLimit);
    DdxText(exchange, res::kIdcEmailSubject, subject_, kFieldLimit);
    if (exchange.Saving()) {
        message_ = WithCrLf(ControlText(res::kIdcEmailMessage));
    } else if (Control* message = GetControl(res::kIdcEmailMessage)) {
        message->SetText(WithoutCr(message_));
    }
    // mode_ is the radio index counted from the Edit button: 0 edit, 1 numbers, 2 names.
    DdxRadio(exchange, res::kIdcEmailModeEdit, mode_);
    DdxCheck(exchange, res::kIdcEmailLoggerId, includeLoggerId_);
}

void CEmailMsgPage::FillInputList()
{
    auto* list = GetControlAs<ListBoxControl>(res::kIdcEmailInputList);
    list->ResetContent();
    for (const std::string& row : rows_)
        (void)list->AddString(row);
    // A -1 selection leaves the list unselected.
    if (selected_ >= 0)
        (void)list->SetCurSel(selected_);
}

std::string CEmailMsgPage::ControlText(int id) const
{
    const Control* control = GetControl(id);
    return control != nullptr ? control->GetText() : std::string();
}

void CEmailMsgPage::OnSelectInput()
{
    if (!IsOpen())
        return;
    const int row = GetControlAs<ListBoxControl>(res::kIdcEmailInputList)->GetCurSel();
    // When the list has no selection, the previous selected_ is kept.
    if (row >= 0)
        selected_ = row;
    const bool valid = selected_ >= 0 && static_cast<std::size_t>(selected_) < inputs_.size();
    const EmailPreviewInput* input = valid ? &inputs_[static_cast<std::size_t>(selected_)] : nullptr;
    const bool insertable = input != nullptr && input->insertable;
    // A non-insertable or missing input shows placeholder texts; filling_ stops these writes from
    // changing any input's names.
    filling_ = true;
    GetControl(res::kIdcEmailLowText)->SetText(insertable ? input->low : "low");
    GetControl(res::kIdcEmailHighText)->SetText(insertable ? input->high : "high");
    filling_ = false;
    // The state-name label is shown only for a state input; the digit label is shown otherwise,
    // including when nothing is selected.
    GetControl(res::kIdcEmailInputLabel)->SetText(input != nullptr && !input->number ? kNameLabel : kNumberLabel);
    for (const int id : {res::kIdcEmailLowText, res::kIdcEmailHighText, res::kIdcEmailInsert})
        GetControl(id)->Enable(insertable);
}

void CEmailMsgPage::OnInputTextChanged(bool integerField)
{
    if (filling_ || selected_ < 0 || static_cast<std::size_t>(selected_) >= inputs_.size())
        return;
    EmailPreviewInput& input = inputs_[static_cast<std::size_t>(selected_)];
    if (!input.insertable)
        return;
    const std::string low = ControlText(res::kIdcEmailLowText);
    const std::string high = ControlText(res::kIdcEmailHighText);
    // For a number, only the lengths of the two fields matter, as integer and fraction digit
    // counts, so typing "12" counts as 2, the same as "xx". integerField tells TrimDigitCounts
    // which field changed, and the trimmed counts are stored back as runs of x.
    if (input.number) {
        const DigitCounts counts = EmailPreview::TrimDigitCounts(
            {static_cast<int>(low.size()), static_cast<int>(high.size())}, integerField);
        input.low = Run('x', counts.integer);
        input.high = Run('x', counts.fraction);
    } else {
        input.low = low;
        input.high = high;
    }
    Compose();
}

void CEmailMsgPage::OnInsert()
{
    if (selected_ < 0 || static_cast<std::size_t>(selected_) >= inputs_.size() ||
        !inputs_[static_cast<std::size_t>(selected_)].insertable)
        return;
    auto* edit = GetControlAs<EditControl>(res::kIdcEmailMessage);
    // The caret is moved to the end of the selection, so selected text is kept and the marker, for
    // example "^3", goes after it.
    const auto [start, end] = edit->GetSel();
    (void)start;
    edit->SetSel(end, end);
    std::string marker(1, '^');
    marker += std::to_string(selected_);
    edit->ReplaceSel(marker);
    Compose();
    edit->SetFocus();
}

void CEmailMsgPage::OnModeClicked()
{
    if (!IsOpen())
        return;
    const auto* numbers = GetControlAs<ButtonControl>(res::kIdcEmailModeNumbers);
    const auto* names = GetControlAs<ButtonControl>(res::kIdcEmailModeNames);
    // Names wins over numbers; with neither checked the mode is 0, the editable message.
    mode_ = names->GetCheck() != 0 ? 2 : numbers->GetCheck() != 0 ? 1 : 0;
    includeLoggerId_ = GetControlAs<ButtonControl>(res::kIdcEmailLoggerId)->GetCheck() != 0 ? 1 : 0;
    // The message field shows only in mode 0, and the preview in the other two modes.
    GetControl(res::kIdcEmailMessage)->Show(mode_ == 0);
    GetControl(res::kIdcEmailPreview)->Show(mode_ != 0);
    Compose();
}

void CEmailMsgPage::Compose()
{
    // While the page is open the field is the source, so the preview follows typing; otherwise the
    // bound message_ is used.
    if (IsOpen())
        message_ = WithCrLf(ControlText(res::kIdcEmailMessage));
    composition_ = EmailPreview::Compose(message_, inputs_, static_cast<EmailDisplayMode>(mode_),
        includeLoggerId_ != 0, sizeLimit_);
    if (IsOpen())
        GetControl(res::kIdcEmailPreview)->SetText(composition_.preview);
}

void CEmailMsgPage::ShowError(std::string_view text) const
{
    Application::Instance().Prompts().ShowMessageBox(
        {Handle(), std::string(text), std::string(kCaption), MessageBoxButtons::Ok, MessageBoxIcon::Error});
}

bool CEmailMsgPage::Validate()
{
    // While the page is open, the texts are taken straight from the controls.
    if (IsOpen()) {
        to_ = ControlText(res::kIdcEmailTo);
        from_ = ControlText(res::kIdcEmailFrom);
        subject_ = ControlText(res::kIdcEmailSubject);
        Compose();
    }
    // Checks run in this order: required fields, code page, size, input count; the first refusal
    // stops the check.
    if (to_.empty() || from_.empty() || subject_.empty()) {
        ShowError(kRequiredText);
        return false;
    }
    if (!CheckTypedTexts())
        return false;
    if (composition_.composed.size() > sizeLimit_) {
        // Cut the message at the limit, keeping its markers whole where
        // the composed text allows it.
        message_.resize(std::min(message_.size(), sizeLimit_));
        // The cut is measured in bytes of message_ and written back with filling_ set, so the
        // change handler stays quiet; the page still refuses, so the user sees the result.
        if (IsOpen()) {
            filling_ = true;
            GetControl(res::kIdcEmailMessage)->SetText(WithoutCr(message_));
            filling_ = false;
        }
        Compose();
        ShowError(kLimitText);
        return false;
    }
    if (composition_.references.size() > EmailTailLayout::kInputs) {
        // Formatted with kInputs, giving "Only 24 input values can be inserted in the message".
        char text[96];
        std::snprintf(text, sizeof text, std::string(kTooManyInputsText).c_str(),
            static_cast<int>(EmailTailLayout::kInputs));
        ShowError(text);
        return false;
    }
    return true;
}

bool CEmailMsgPage::CheckTypedTexts()
{
    const std::string pageName = "Message";
    // Each text is paired with its bound value, in filled_ order.
    const std::vector<PageText> texts{{{res::kIdcEmailTo, "To"}, to_, filled_[0]},
        {{res::kIdcEmailFrom, "From"}, from_, filled_[1]}, {{res::kIdcEmailSubject, "Subject"}, subject_, filled_[2]},
        {{res::kIdcEmailMessage, "Message"}, message_, filled_[3], true}};
    if (!AcceptsTypedTexts(*this, pageName, texts))
        return false;
    // A number's digits are kept as their count only; state names as typed.
    for (std::size_t i = 0; i < inputs_.size() && i < filledInputs_.size(); ++i) {
        if (inputs_[i].number)
            continue;
        const std::vector<PageText> names{{{res::kIdcEmailLowText, kNameLabel}, inputs_[i].low, filledInputs_[i].low},
            {{res::kIdcEmailHighText, kNameLabel}, inputs_[i].high, filledInputs_[i].high}};
        if (FindCodePageProblems(pageName, names).empty())
            continue;
        // The refused input is selected and its fields refreshed first, so the names the message
        // box refers to are on screen; the loop stops at the first such input.
        if (auto* list = GetControlAs<ListBoxControl>(res::kIdcEmailInputList); list != nullptr && IsOpen()) {
            (void)list->SetCurSel(static_cast<int>(i));
            OnSelectInput();
        }
        return AcceptsTypedTexts(*this, pageName, names);
    }
    return true;
}

void CEmailMsgPage::WriteToIcon(CEmailIcon& icon, TransferSettings& settings) const
{
    icon.SetTextSection(CEmailIcon::TextSection::To, to_);
    icon.SetTextSection(CEmailIcon::TextSection::From, from_);
    icon.SetTextSection(CEmailIcon::TextSection::Subject, subject_);
    icon.SetTextSection(CEmailIcon::TextSection::Message, message_);
    EmailTailContent& content = icon.Content();
    // State names are cut to EmailInputTexts::kLimit bytes of Windows-1252.
    for (std::size_t i = 0; i < inputs_.size() && i < content.inputTexts.size(); ++i) {
        content.inputTexts[i].low = Utf8ToCp1252(inputs_[i].low, EmailInputTexts::kLimit);
        content.inputTexts[i].high = Utf8ToCp1252(inputs_[i].high, EmailInputTexts::kLimit);
    }
    // Unused reference slots stay -1; the composition's references are copied in order, skipping
    // any that are out of range or not insertable, until the slots are full.
    content.references.fill(-1);
    std::size_t count = 0;
    for (const int input : composition_.references) {
        if (count == content.references.size())
            break;
        if (input >= 0 && static_cast<std::size_t>(input) < inputs_.size() &&
            inputs_[static_cast<std::size_t>(input)].insertable)
            content.references[count++] = input;
    }
    settings.referenceCount = static_cast<std::uint8_t>(count);
    // Only the logger-id bit changes: an option word of 0x0008 becomes 0x0408 with the box
    // checked.
    settings.optionWord = static_cast<std::uint16_t>(
        includeLoggerId_ != 0 ? (settings.optionWord | kLoggerIdBit) : (settings.optionWord & ~kLoggerIdBit));
}

void CEmailMsgPage::OnSelectAddresses(bool to)
{
    if (book_ == nullptr)
        return;
    // The dialog edits a copy of the field's text; OK writes it back into the field only, and to_
    // or from_ follow when the page next reads its controls.
    std::string text = ControlText(to ? res::kIdcEmailTo : res::kIdcEmailFrom);
    CAddAddressToEmailDialog dialog(to ? CAddAddressToEmailDialog::Mode::To : CAddAddressToEmailDialog::Mode::From,
        text, *book_, this);
    if (dialog.DoModal() == kIdOk)
        GetControl(to ? res::kIdcEmailTo : res::kIdcEmailFrom)->SetText(text);
}

void CEmailMsgPage::OnAddressBook()
{
    if (book_ == nullptr)
        return;
    CAddrBookSubDlg dialog(*book_, this);
    (void)dialog.DoModal();
}

}  // namespace corvane
