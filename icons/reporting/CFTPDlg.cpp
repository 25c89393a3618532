/*
 * Runs the FTP icon's dialog. OnInitDialog fills the sheet's Destination, File Specification and
 * tag picker pages from the icon's option word, texts, settings_ and lists_. ValidateFields has
 * each page check what was typed. ApplyToIcon gathers the pages' results and writes the option
 * word, marker, settings, lists and directory into the icon.
 */
#include "icons/reporting/CFTPDlg.h"

#include "base/Cp1252.h"
#include "icons/reporting/CFTPDestPage.h"
#include "icons/reporting/CFTPIcon.h"
#include "icons/reporting/CFTPSheet.h"
#include "icons/reporting/CTagPickerPage.h"
#include "res/FtpDialog.h"
#include "res/ResourceIds.h"

namespace corvane {

namespace {

// The option word's bits the File Specification page owns.
constexpr std::uint16_t kAttachBits = 0x03FF;
// The directory's text block.
constexpr int kDirectoryBlock = 1;

}  // namespace

CFTPDlg::CFTPDlg(CFTPIcon& icon, Window* parent)
    : CIconDialog(res::kFtpDialog, icon, 0, parent), icon_(icon), settings_(icon.Settings()), lists_(icon.Lists()),
      sheet_(std::make_unique<CFTPSheet>())
{}

CFTPDlg::~CFTPDlg() = default;

bool CFTPDlg::OnInitDialog()
{
    SetSections(false, false, false);
    const bool result = CIconDialog::OnInitDialog();
    // The option word comes from the icon's own word, not from the settings, so both pages start
    // from the value the record holds.
    settings_.optionWord = icon_.OptionWord();
    settings_.flagWord = TransferSettings::kFtpFlag;
    // The File Specification page gets a separate AttachSettings with a UTF-8 filename. Its option
    // word is merged back bit by bit in ApplyToIcon.
    attach_ = AttachSettings{Cp1252ToUtf8(settings_.baseFilename), settings_.optionWord, true};
    sheet_->DestPage().Bind(Cp1252ToUtf8(icon_.SelectTextBlock(kDirectoryBlock)), settings_.optionWord);
    sheet_->AttachPage().SetSettings(attach_);
    sheet_->PickerPage().SetOwner(settings_, lists_, icon_.NetDocument());
    (void)sheet_->CreateAsChild(*this, res::kIdcFtpSheetFrame);
    return result;
}

void CFTPDlg::OnCancel()
{
    // The picker page is told of the cancel before the dialog itself closes.
    sheet_->PickerPage().Cancel();
    CIconDialog::OnCancel();
}

bool CFTPDlg::ValidateFields()
{
    // The page on show keeps what was typed in its values.
    if (PropertyPage* current = sheet_->GetActivePage(); current != nullptr && current->IsOpen())
        (void)current->UpdateData(true);
    // The checks run in order and stop at the first page that refuses. Later pages are not checked
    // then.
    return sheet_->DestPage().AcceptsTypedDirectory() && sheet_->AttachPage().ValidateFilenameBase()
        && sheet_->PickerPage().Validate();
}

void CFTPDlg::ApplyToIcon()
{
    sheet_->AttachPage().WriteSettings();
    (void)sheet_->PickerPage().Apply();
    const std::uint16_t options = sheet_->DestPage().ApplyToOptions(settings_.optionWord);
    // Bits 0 to 9 come from the File Specification page and the rest from the Destination page.
    // For example, a dest word of 0x2005 with an attach word of 0x0102 gives 0x2000 | 0x0102 =
    // 0x2102.
    settings_.optionWord = static_cast<std::uint16_t>((options & ~kAttachBits) | (attach_.optionWord & kAttachBits));
    settings_.baseFilename = Utf8ToCp1252(attach_.baseFilename, TransferSettings::kBaseFilenameLimit);
    icon_.SetOptionWord(settings_.optionWord);
    // The marker 15 records that the settings were confirmed through the dialog.
    icon_.SetConfirmedMarker(CFTPIcon::kConfirmedMarker);
    icon_.Settings() = settings_;
    icon_.Lists() = lists_;
    icon_.SetTextBlock(kDirectoryBlock, sheet_->DestPage().Directory());
}

}  // namespace corvane
