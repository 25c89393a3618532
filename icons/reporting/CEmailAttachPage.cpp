/*
 * Edits the attachment settings of an e-mail or FTP icon: the base filename, which data to send,
 * the file format, the content and the filename suffixes. SetSettings points the page at an
 * AttachSettings record, and the first activation loads it into bits_ and the filename.
 * OnKillActive and OnOK write them back. A data choice can force a different format and changes
 * which format radios are enabled or shown, so each click recomputes both. OnApply refuses a
 * missing base filename when the chosen data needs one, even if the page was never shown.
 */
#include "icons/reporting/CEmailAttachPage.h"

#include "platform/Application.h"
#include "platform/Control.h"
#include "platform/DataExchange.h"
#include "platform/EditControl.h"
#include "platform/PromptSink.h"
#include "res/EmailAttachPage.h"
#include "res/ResourceIds.h"
#include "shell/CodePageCheck.h"

#include <array>
#include <vector>

namespace corvane {
namespace {

constexpr std::array kDataChoiceIds = {res::kIdcAttachAllNew, res::kIdcAttachLastAcquired, res::kIdcAttachNone};
constexpr std::array kFormatIds = {
    res::kIdcAttachCommaSeparated, res::kIdcAttachTabSeparated, res::kIdcAttachOmbrelixFormat, res::kIdcAttachRawData};

}  // namespace

CEmailAttachPage::CEmailAttachPage() : PropertyPage(res::kEmailAttachPage)
{
    // Every data and format radio goes to one handler, since either choice can change both the
    // format and the enabling.
    for (const int id : kDataChoiceIds)
        On(Notification::Clicked, id, [this](NotifyEvent&) { OnChoiceClicked(); });
    for (const int id : kFormatIds)
        On(Notification::Clicked, id, [this](NotifyEvent&) { OnChoiceClicked(); });
}

void CEmailAttachPage::SetSettings(AttachSettings& settings)
{
    settings_ = &settings;
    // Clearing shown_ makes the next activation reload from the new record.
    shown_ = false;
}

void CEmailAttachPage::LoadFromIcon()
{
    if (settings_ == nullptr)
        return;
    baseFilename_ = settings_->baseFilename;
    // filledBaseFilename_ keeps the name as loaded and is passed alongside the typed name to the
    // text check.
    filledBaseFilename_ = baseFilename_;
    bits_ = FileSpecificationBits::Decode(settings_->optionWord, settings_->ftp);
    // A stored format that does not suit the data choice is settled at load, before any control
    // shows it.
    bits_.format = SettleFileFormat(bits_.dataChoice, bits_.format);
    appendDateTime_ = bits_.appendDateTime ? 1 : 0;
    appendSerialNumber_ = bits_.appendSerialNumber ? 1 : 0;
    appendLoggerName_ = bits_.appendLoggerName ? 1 : 0;
    // Without an open window only the fields are loaded; OnSetActive shows them later.
    if (!IsOpen())
        return;
    UpdateData(false);
    UpdateEnabling();
}

bool CEmailAttachPage::OnSetActive()
{
    if (!PropertyPage::OnSetActive())
        return false;
    // The limits, the group titles (worded for FTP or e-mail) and the load happen on the first
    // activation after each SetSettings.
    if (!shown_) {
        if (auto* edit = GetControlAs<EditControl>(res::kIdcAttachBaseFilename))
            edit->SetLimitText(kBaseFilenameLimit);
        if (Control* group = GetControl(res::kIdcAttachDataGroup))
            group->SetText(Ftp() ? "Data to Transfer" : "Data to Attach");
        if (Control* group = GetControl(res::kIdcAttachFilenameGroup))
            group->SetText(Ftp() ? "FTP Base Filename" : "Attachment Base Filename");
        LoadFromIcon();
        shown_ = true;
    }
    UpdateEnabling();
    return true;
}

bool CEmailAttachPage::OnKillActive()
{
    if (!PropertyPage::OnKillActive())
        return false;
    WriteSettings();
    return true;
}

bool CEmailAttachPage::OnApply() { return ValidateFilenameBase(); }

void CEmailAttachPage::OnOK() { WriteSettings(); }

void CEmailAttachPage::DoDataExchange(DataExchange& exchange)
{
    DdxText(exchange, res::kIdcAttachBaseFilename, baseFilename_, kBaseFilenameLimit);
    DdxRadio(exchange, res::kIdcAttachAllNew, bits_.dataChoice);
    DdxRadio(exchange, res::kIdcAttachCommaSeparated, bits_.format);
    DdxRadio(exchange, res::kIdcAttachContentEach, bits_.content);
    DdxCheck(exchange, res::kIdcAttachAppendDateTime, appendDateTime_);
    DdxCheck(exchange, res::kIdcAttachAppendSerialNumber, appendSerialNumber_);
    DdxCheck(exchange, res::kIdcAttachAppendLoggerName, appendLoggerName_);
    // The check ints feed bits_ only when saving; on load, LoadFromIcon sets them from bits_.
    if (exchange.Saving()) {
        bits_.appendDateTime = appendDateTime_ != 0;
        bits_.appendSerialNumber = appendSerialNumber_ != 0;
        bits_.appendLoggerName = appendLoggerName_ != 0;
    }
}

void CEmailAttachPage::OnChoiceClicked()
{
    if (!UpdateData(true))
        return;
    const int settled = SettleFileFormat(bits_.dataChoice, bits_.format);
    // The radios are rewritten only when settling moved the format.
    if (settled != bits_.format) {
        bits_.format = settled;
        UpdateData(false);
    }
    UpdateEnabling();
}

void CEmailAttachPage::UpdateEnabling()
{
    // The None radio is shown or hidden, the three text formats are enabled together and raw data
    // is enabled separately, all from the data choice and the FTP flag.
    const FileSpecificationEnabling enabling = FileSpecificationEnabling::For(bits_.dataChoice, Ftp());
    if (Control* none = GetControl(res::kIdcAttachNone))
        none->Show(enabling.noneShown);
    for (const int id : {res::kIdcAttachCommaSeparated, res::kIdcAttachTabSeparated, res::kIdcAttachOmbrelixFormat}) {
        if (Control* format = GetControl(id))
            format->Enable(enabling.textFormatsEnabled);
    }
    if (Control* raw = GetControl(res::kIdcAttachRawData))
        raw->Enable(enabling.rawDataEnabled);
}

bool CEmailAttachPage::ValidateFilenameBase()
{
    bool needsName = false;
    bool named = false;
    // Once the page has been shown, the check uses its values, read from the controls if the page
    // is open; otherwise the stored option word and filename are decoded.
    if (shown_) {
        if (IsOpen() && !UpdateData(true))
            return false;
        needsName = bits_.NeedsBaseFilename();
        named = !baseFilename_.empty();
        const std::vector<PageText> typed{
            {{res::kIdcAttachBaseFilename, Ftp() ? "FTP Base Filename" : "Attachment Base Filename"}, baseFilename_,
                filledBaseFilename_}};
        if (!AcceptsTypedTexts(*this, res::kEmailAttachPage.caption, typed))
            return false;
    } else if (settings_ != nullptr) {
        needsName = FileSpecificationBits::Decode(settings_->optionWord, settings_->ftp).NeedsBaseFilename();
        named = !settings_->baseFilename.empty();
    }
    // A name is required only when the bits call for one and it is empty; in that case the field
    // is brought forward and a warning is shown.
    if (!needsName || named)
        return true;
    BringFieldToFront(res::kIdcAttachBaseFilename);
    Application::Instance().Prompts().ShowMessageBox({Handle(), std::string(kFilenameRequiredText),
        std::string(kFilenameRequiredCaption), MessageBoxButtons::Ok, MessageBoxIcon::Warning});
    return false;
}

void CEmailAttachPage::WriteSettings()
{
    // Until the page has been shown for this record, bits_ and the filename were not loaded from
    // it, so nothing is written.
    if (settings_ == nullptr || !shown_)
        return;
    settings_->baseFilename = baseFilename_;
    // Encode receives the stored word, so the new option word is derived from it.
    settings_->optionWord = bits_.Encode(settings_->optionWord);
}

}  // namespace corvane
