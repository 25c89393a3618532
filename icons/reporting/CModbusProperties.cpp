/*
 * Runs the dialog that lists the client icon's items as rows of an option tree, each with an
 * editable register text. The constructor collects the rows from the icon once. OnInitDialog wraps
 * the dialog's tree view in a CTreeOptionsCtrl and fills it, and a posted kRefillMessage fills it
 * again from the same rows. ValidateFields copies each row's edited text back into items_ and
 * checks the rows with CheckModbusItems; ApplyToIcon hands them to the icon's RebuildPairs.
 */
#include "icons/reporting/CModbusProperties.h"

#include "controls/COptionsEdit.h"
#include "controls/CTreeOptionsCtrl.h"
#include "icons/reporting/CModbusClientIcon.h"
#include "icons/reporting/ModbusRegisterCheck.h"
#include "netdoc/CGlobalIcon.h"
#include "netdoc/CNetDoc.h"
#include "netmodel/IconWarnings.h"
#include "platform/Application.h"
#include "platform/BitmapCatalog.h"
#include "platform/ImageList.h"
#include "platform/PromptSink.h"
#include "platform/TreeViewControl.h"
#include "res/ModbusPropertiesDialog.h"
#include "res/ResourceIds.h"
#include "shell/CAdvisoryDlg.h"

namespace corvane {
namespace {

constexpr int kImageWidth = 20;
constexpr int kImageHeight = 20;
constexpr RgbColour kImageMask{0xFF, 0x00, 0xFF};
// The net's power code: all three bits clear for a battery-powered logger.
constexpr std::uint8_t kPowerSourceBits = 0x07;

// True only when the icon's owner is a net document with a program icon whose option byte has all
// three power bits clear; a missing owner or program icon gives false, so no advisory is shown.
bool IsBatteryPoweredNet(const CCorvaneIcon& icon)
{
    const auto* net = dynamic_cast<const CNetDoc*>(icon.Owner());
    const CGlobalIcon* program = net != nullptr ? net->ProgramIcon() : nullptr;
    return program != nullptr && (program->GetNetOptionByte() & kPowerSourceBits) == 0;
}

}  // namespace

CModbusProperties::CModbusProperties(CModbusClientIcon& icon, Window* parent)
    : CIconDialog(res::kModbusPropertiesDialog, icon, kHelpContext, parent), client_(icon), items_(icon.CollectItems())
{
    SetSections(false, false, false);
}

CModbusProperties::~CModbusProperties() = default;

bool CModbusProperties::RunModal()
{
    // The advisory shows at most once per pending flag: OK clears kAdvisoryPending so later
    // openings go straight to the dialog, while Cancel leaves the flag set and returns false
    // without running the dialog.
    if (IsBatteryPoweredNet(client_) && (client_.Header().warningFlags & CModbusClientIcon::kAdvisoryPending) != 0) {
        auto* net = dynamic_cast<CNetDoc*>(client_.Owner());
        if (net->ShowAdvisory(CAdvisoryDlg::kOkCancel, icon_warning::kModbusRtuSlave) == kIdCancel)
            return false;
        client_.Header().warningFlags
            = static_cast<std::uint16_t>(client_.Header().warningFlags & ~CModbusClientIcon::kAdvisoryPending);
    }
    return CIconDialog::RunModal();
}

bool CModbusProperties::OnInitDialog()
{
    const bool result = CIconDialog::OnInitDialog();
    // Without this tree view tree_ stays null, so FillTree adds nothing and ValidateFields checks
    // the rows' texts as collected.
    if (auto* view = GetControlAs<TreeViewControl>(res::kIdcModbusTree)) {
        ImageList images(kImageWidth, kImageHeight);
        images.Add(Application::Instance().Bitmaps().Get(res::kBitmapModbusMapTree), kImageMask);
        view->SetImageList(images);
        tree_ = std::make_unique<CTreeOptionsCtrl>(*view);
        // A register's editor takes the keyboard when it opens, so typed
        // digits land in it.
        tree_->SetFocusEditor(true);
    }
    FillTree();
    return result;
}

void CModbusProperties::FillTree()
{
    if (!tree_)
        return;
    tree_->DeleteAllItems();
    for (CModbusItem& item : items_) {
        // The row keeps its tree handle so ValidateFields can read that row's edited text back;
        // the row's kind serves as both the normal and the selected image index.
        item.item = tree_->View().InsertItem(
            item.name + std::string(kNamePadding), kTreeRoot, kTreeLast, item.kind, item.kind);
        tree_->AddEditBox(item.item, COptionsEdit::Class());
        // A tag's name may itself hold ": ": the register goes after the whole name.
        tree_->SetLabelIsWholeText(item.item);
        tree_->SetEditText(item.item, item.registerText);
    }
}

std::intptr_t CModbusProperties::OnMessage(Message& message)
{
    if (message.id == kRefillMessage) {
        FillTree();
        return 0;
    }
    return CIconDialog::OnMessage(message);
}

void CModbusProperties::OnOK()
{
    // Ending the edit and moving focus to the tree commits the typed register without running
    // validation or closing.
    if (tree_ && tree_->EditorHasFocus()) {
        tree_->EndEdit();
        tree_->View().SetFocus();
        return;
    }
    CIconDialog::OnOK();
}

bool CModbusProperties::ValidateFields()
{
    if (tree_) {
        // An edit still open holds the latest text.
        tree_->EndEdit();
        // A row with handle 0 was never put in the tree and keeps its collected text.
        for (CModbusItem& item : items_)
            if (item.item != 0)
                item.registerText = tree_->GetEditText(item.item);
    }
    const std::optional<std::string> failure = CheckModbusItems(items_);
    if (!failure)
        return true;
    MessageBoxRequest box;
    box.owner = Handle();
    box.text = *failure;
    box.caption = std::string(kErrorCaption);
    box.icon = MessageBoxIcon::Error;
    Application::Instance().Prompts().ShowMessageBox(box);
    return false;
}

void CModbusProperties::ApplyToIcon() { client_.RebuildPairs(items_); }

}  // namespace corvane
