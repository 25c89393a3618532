/*
 * Turns a tree view into an options editor. Each item's record in TreeOptionsModel names an editor
 * class, and selecting the item creates that editor over its row as controls of the owner dialog:
 * a combo, an edit, a multi-line edit frame, a date or time picker, an IP address or a browse
 * button, with an optional spin or button beside it. Changing the selection, scrolling, expanding,
 * leaving the editors or pressing Return commits the value into the record and the item's text,
 * while Escape restores the value saved on opening. Only one item is edited at a time, held in
 * current_. Dialog notifications reach the control through a shared cell that the destructor
 * clears.
 */
#include "controls/CTreeOptionsCtrl.h"

#include "controls/CMultiLineEditFrameWnd.h"
#include "controls/CTreeOptionsBrowseButton.h"
#include "controls/CTreeOptionsCombo.h"
#include "controls/CTreeOptionsDateCtrl.h"
#include "controls/CTreeOptionsEdit.h"
#include "controls/CTreeOptionsIPAddressCtrl.h"
#include "controls/CTreeOptionsSpinCtrl.h"
#include "platform/ButtonControl.h"
#include "platform/ComboBoxControl.h"
#include "platform/DateTimeControl.h"
#include "platform/Dialog.h"
#include "platform/DialogControls.h"
#include "platform/EditControl.h"
#include "platform/IpAddressControl.h"
#include "platform/KeyCodes.h"
#include "platform/SpinControl.h"

#include <algorithm>

namespace corvane {

namespace {

// The editors' ids lie in a block of their own above every resource id,
// one block per tree.
constexpr int kEditorIdBlock = 0x100;
// EditorControlId is kEditorIdBase + (tree id & 0xFFFF) × kEditorIdBlock + the id in the tree; a
// tree with id 1000 (0x3E8) gets 0x100000 + 0x3E800 = 0x13E800 plus the editor's id.
constexpr int kEditorIdBase = 0x100000;

// Ownership moves only when the object is a T; on a mismatch the object keeps its editor and null
// is returned, so CreateEditors can try one type after another.
template <class T> std::unique_ptr<T> Adopt(std::unique_ptr<TreeOptionsEditor>& object)
{
    if (auto* typed = dynamic_cast<T*>(object.get())) {
        object.release();
        return std::unique_ptr<T>(typed);
    }
    return nullptr;
}

// Rect holds edges and DialogRect holds origin and size: {10, 20, 110, 40} becomes {10, 20, 100,
// 20} and back again.
DialogRect ToDialogRect(const Rect& r) { return {r.left, r.top, r.Width(), r.Height()}; }

Rect FromDialogRect(const DialogRect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

// Multi-line values keep their line breaks as carriage return and line
// feed; the edit shows plain line feeds.
std::string ToEditLines(std::string_view text)
{
    std::string out;
    // Only a CR directly before an LF is dropped, so "a\r\nb" becomes "a\nb" while a lone CR is
    // kept.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out += text[i];
    return out;
}

std::string FromEditLines(std::string_view text)
{
    // Each LF gets a CR before it, so "a\nb" becomes "a\r\nb".
    std::string out;
    for (const char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

}  // namespace

// The item store is given UpdateGlyph as its callback for an item, which keeps the check, radio
// and swatch glyphs in step with the records.
CTreeOptionsCtrl::CTreeOptionsCtrl(TreeViewControl& tree)
    : TreeOptionsModel(itemStore_), view_(tree), itemStore_(tree, [this](TreeItem item) { UpdateGlyph(item); }),
      self_(std::make_shared<CTreeOptionsCtrl*>(this))
{
    // The control receives the tree's mouse and key input through the input hook, in the OnTree
    // handlers below.
    view_.SetInputHook(this);
    Dialog& dialog = OwnerDialog();
    // Each handler holds only a weak pointer to the cell, so once the cell is gone or the
    // destructor has cleared it, reach returns null and the notification is dropped.
    const std::weak_ptr<CTreeOptionsCtrl*> weak = self_;
    auto reach = [weak]() -> CTreeOptionsCtrl* {
        const auto self = weak.lock();
        return self ? *self : nullptr;
    };
    const int treeId = view_.Id();
    dialog.On(Notification::SelectionChanged, treeId, [reach](NotifyEvent& event) {
        if (CTreeOptionsCtrl* self = reach())
            self->OnSelectionChanged(event.item);
    });
    // Expanding or collapsing moves the rows, so an open editor is committed and closed before its
    // position goes stale.
    dialog.On(Notification::ItemExpanding, treeId, [reach](NotifyEvent&) {
        if (CTreeOptionsCtrl* self = reach(); self != nullptr && self->current_ != 0)
            self->CommitAndClose();
    });
    dialog.On(Notification::KillFocus, treeId, [reach](NotifyEvent& event) {
        if (CTreeOptionsCtrl* self = reach())
            self->OnTreeKillFocus(event.otherControlId);
    });
    // Each editor id gets its own kill-focus handler, which tells OnEditorKillFocus which editor
    // lost the focus.
    for (const int idInTree : {kComboId, kEditId, kSpinId, kButtonId, kDateTimeId, kIpAddressId})
        dialog.On(Notification::KillFocus, EditorControlId(idInTree), [reach, idInTree](NotifyEvent& event) {
            if (CTreeOptionsCtrl* self = reach())
                self->OnEditorKillFocus(idInTree, event.otherControlId);
        });
    dialog.On(Notification::Clicked, EditorControlId(kButtonId), [reach](NotifyEvent&) {
        if (CTreeOptionsCtrl* self = reach())
            self->OnBrowseButtonClicked();
    });
}

CTreeOptionsCtrl::~CTreeOptionsCtrl()
{
    *self_ = nullptr;
    view_.SetInputHook(nullptr);
    DestroyEditors();
}

Dialog& CTreeOptionsCtrl::OwnerDialog() const { return view_.Owner(); }

int CTreeOptionsCtrl::EditorControlId(int idInTree) const
{
    return kEditorIdBase + (view_.Id() & 0xFFFF) * kEditorIdBlock + idInTree;
}

int CTreeOptionsCtrl::IdInTree(int dialogId) const
{
    const int base = EditorControlId(0);
    // Ids outside this tree's block give 0; OnTreeKillFocus treats any non-zero result as one of
    // its own editors.
    return dialogId >= base && dialogId < base + kEditorIdBlock ? dialogId - base : 0;
}

// ------------------------------------------------------------------ selection

bool CTreeOptionsCtrl::DeleteAllItems()
{
    // The editors go before the items, since each editor is tied to an item.
    DestroyEditors();
    return TreeOptionsModel::DeleteAllItems();
}

void CTreeOptionsCtrl::OnDeletingItems() { DestroyEditors(); }

bool CTreeOptionsCtrl::SelectItem(TreeItem item)
{
    // An item that no longer exists is refused, while 0 (no selection) is allowed; selecting the
    // item already selected leaves its editor open.
    if (item != 0 && !view_.Exists(item))
        return false;
    if (item == view_.GetSelectedItem())
        return true;
    view_.SelectItem(item);
    OnSelectionChanged(item);
    return true;
}

TreeItem CTreeOptionsCtrl::GetSelectedItem() const { return view_.GetSelectedItem(); }

void CTreeOptionsCtrl::OnSelectionChanged(TreeItem item)
{
    // Selection changes during deletion are ignored; OnDeletingItems has already destroyed the
    // editors.
    if (IsDeleting())
        return;
    // The old editor's value is committed to its own item before the new item's editor opens.
    if (current_ != 0) {
        CommitEditorValue(current_);
        DestroyEditors();
    }
    const TreeOptionsItemData* record = Record(item);
    if (record != nullptr && record->editorClass != nullptr)
        CreateEditors(item);
}

void CTreeOptionsCtrl::EndEdit()
{
    // Commits to the selected item, which is normally current_.
    CommitEditorValue(GetSelectedItem());
    DestroyEditors();
}

void CTreeOptionsCtrl::CancelEdit()
{
    const TreeItem item = current_;
    if (item == 0)
        return;
    // The saved value is copied because DestroyEditors clears openedValue_; it is written back
    // because opening the editor removed the item's value text.
    const std::string value = openedValue_;
    DestroyEditors();
    if (Record(item) != nullptr)
        SetValueText(item, value);
}

void CTreeOptionsCtrl::CommitAndClose()
{
    if (current_ == 0)
        return;
    CommitEditorValue(current_);
    DestroyEditors();
}

// -------------------------------------------------------------------- editors

Control* CTreeOptionsCtrl::AddEditorControl(const ControlTemplate& layout)
{
    return AddDialogControl(OwnerDialog(), layout, &view_);
}

void CTreeOptionsCtrl::RemoveEditorControl(TreeOptionsEditor* editor)
{
    if (editor == nullptr || editor->GetControl() == nullptr)
        return;
    const int id = editor->GetControl()->Id();
    // The editor is detached from its control before the control is removed, so it never holds a
    // pointer to a removed control.
    editor->SetControl(nullptr);
    RemoveDialogControl(OwnerDialog(), id);
}

void CTreeOptionsCtrl::DestroyEditors()
{
    // The frame owns the multi-line edit's control, so after the frame closes the edit is detached
    // and RemoveEditorControl skips it.
    if (frame_) {
        frame_->Close();
        if (edit_)
            edit_->SetControl(nullptr);
    }
    for (TreeOptionsEditor* editor : std::initializer_list<TreeOptionsEditor*>{
             combo_.get(), edit_.get(), spin_.get(), button_.get(), dateTime_.get(), ipAddress_.get()})
        RemoveEditorControl(editor);
    // A positive count means this runs inside Browse, for example from a message handled during
    // the modal dialog; the objects are moved to retired_ rather than freed while their methods
    // may still be running.
    if (browsing_ > 0) {
        // The button that runs the browse dialog, and its partners, live on until it returns.
        retired_.push_back(std::move(combo_));
        retired_.push_back(std::move(edit_));
        retired_.push_back(std::move(spin_));
        retired_.push_back(std::move(button_));
        if (frame_)
            retiredFrame_ = std::move(frame_);
    }
    combo_.reset();
    edit_.reset();
    frame_.reset();
    spin_.reset();
    button_.reset();
    dateTime_.reset();
    ipAddress_.reset();
    // current_ = 0 is the "no editor open" state that the handlers below check.
    current_ = 0;
    openedValue_.clear();
}

void CTreeOptionsCtrl::CreateEditors(TreeItem item)
{
    const TreeOptionsItemData* record = Record(item);
    // Items without a creatable editor class get none, and the call returns before DestroyEditors,
    // so an open editor stays open.
    if (record == nullptr || record->editorClass == nullptr || record->editorClass->create == nullptr)
        return;
    DestroyEditors();
    current_ = item;
    // The later steps read this copy rather than the record pointer, since the item's text is
    // removed and editors are created in between.
    const TreeOptionsItemData data = *record;

    std::unique_ptr<TreeOptionsEditor> object = data.editorClass->create();
    std::string value;
    // The first type that matches takes the editor. Value editors take the item's text, save it
    // for CancelEdit and remove it from the item, so it does not show beside the editor.
    if ((combo_ = Adopt<CTreeOptionsCombo>(object)) || (edit_ = Adopt<CTreeOptionsEdit>(object))
        || (dateTime_ = Adopt<CTreeOptionsDateCtrl>(object))
        || (ipAddress_ = Adopt<CTreeOptionsIPAddressCtrl>(object))) {
        value = GetValueText(item);
        openedValue_ = value;
        RemoveValueText(item);
    } else if ((button_ = Adopt<CTreeOptionsBrowseButton>(object))) {
        // A button that is the main editor shows the item's colour or font.
        if (data.kind == TreeOptionsKind::Colour)
            button_->SetColor(data.colour);
        else if (data.kind == TreeOptionsKind::Font)
            button_->SetFont(data.font);
    }
    for (TreeOptionsEditor* editor : std::initializer_list<TreeOptionsEditor*>{
             combo_.get(), edit_.get(), dateTime_.get(), ipAddress_.get(), button_.get()})
        if (editor != nullptr)
            editor->SetTreeAndItem(this, item);

    // The extra class gives either a spin, or a browse button when the main editor is not already
    // a button; that button sits beside the editor.
    if (data.extraClass != nullptr && data.extraClass->create != nullptr) {
        std::unique_ptr<TreeOptionsEditor> extra = data.extraClass->create();
        if ((spin_ = Adopt<CTreeOptionsSpinCtrl>(extra)))
            spin_->SetTreeAndItem(this, item);
        else if (!button_ && (button_ = Adopt<CTreeOptionsBrowseButton>(extra)))
            button_->SetTreeAndItem(this, item);
    }

    // The rectangles: the item's text, its whole row, and the editor's.
    const Rect client = view_.GetClientRect();
    std::optional<Rect> label = view_.GetItemRect(item, true);
    // If the label is hidden or cut off at the bottom, the item is scrolled into view and measured
    // again; if it still has no rectangle, the editors are dropped.
    if (!label || label->bottom > client.bottom) {
        view_.EnsureVisible(item);
        label = view_.GetItemRect(item, true);
    }
    if (!label) {
        DestroyEditors();
        return;
    }
    const Rect row = view_.GetItemRect(item, false).value_or(*label);
    const bool buttonBeside = button_ && data.extraClass != nullptr && !spin_;
    // The editor runs from 2 pixels right of the label to the row's end, less a button beside it:
    // a label ending at 120, a row ending at 300 and a button 20 wide give 122 to 280.
    Rect editor{label->right + 2, label->top, row.right - (buttonBeside ? button_->GetWidth() : 0), label->bottom};

    if (combo_) {
        // The combo is at least 20 high, even for a shorter label.
        editor.bottom = editor.top + std::max(20, label->Height());
        std::uint32_t style = 0;
        // A combo that cannot be edited becomes a drop-down list and is set by finding the value
        // with an exact string search of the whole list (-1).
        if (!combo_->IsEditable())
            style |= control_style::kDropDownList;
        if ((combo_->GetWindowStyle() & CTreeOptionsCombo::kSortStyle) != 0)
            style |= control_style::kSorted;
        combo_->SetControl(
            AddEditorControl({ControlKind::ComboBox, EditorControlId(kComboId), "", ToDialogRect(editor), style}));
        if (ComboBoxControl* combo = combo_->Combo()) {
            combo_->OnCreated(*combo);
            if (combo_->IsEditable())
                combo->SetText(value);
            else
                combo->SetCurSel(combo->FindStringExact(-1, value));
        }
    } else if (edit_ && !edit_->IsMultiLine()) {
        editor.bottom = editor.top + edit_->GetHeight(label->Height());
        edit_->SetControl(AddEditorControl({ControlKind::Edit, EditorControlId(kEditId), value, ToDialogRect(editor)}));
        // Return ends the edit rather than pressing the dialog's default button.
        if (EditControl* box = edit_->Edit())
            box->SetReturnHandler([this] { PostMessage(kEndEditMessage); });
    } else if (edit_) {
        editor.bottom = editor.top + edit_->GetHeight(label->Height());
        // The frame is a window of its own and is placed in screen coordinates. It shows the
        // record's valueText with line feeds, not the item's text.
        const Point topLeft = view_.ClientToScreen(editor.TopLeft());
        frame_ = std::make_unique<CMultiLineEditFrameWnd>(OwnerDialog());
        const std::string lines = ToEditLines(data.valueText);
        // If the frame cannot be created, the edit keeps no control, and commit and focus skip it.
        if (frame_->Create(Rect::FromPointAndSize(topLeft, editor.Extent()), lines, EditorControlId(kEditId))) {
            edit_->SetMultiLineFrame(frame_.get());
            edit_->SetControl(frame_->Edit());
        }
    } else if (dateTime_) {
        // Pickers and address controls fill the row to its right and bottom edges.
        editor.right = row.right;
        editor.bottom = row.bottom;
        const ControlKind kind = dateTime_->IsTimePicker() ? ControlKind::TimePicker : ControlKind::DatePicker;
        dateTime_->SetControl(AddEditorControl({kind, EditorControlId(kDateTimeId), "", ToDialogRect(editor)}));
        // A year of 0 means no time is stored, and the picker keeps its own default.
        if (data.dateTime.year != 0)
            dateTime_->WriteTime(data.dateTime);
    } else if (ipAddress_) {
        editor.right = row.right;
        editor.bottom = row.bottom;
        ipAddress_->SetControl(
            AddEditorControl({ControlKind::IpAddress, EditorControlId(kIpAddressId), "", ToDialogRect(editor)}));
        if (IpAddressControl* address = ipAddress_->AddressControl()) {
            address->SetAddress(data.ipAddress);
            // Tab and Return end the edit keeping the address, Escape puts
            // the item's address back; none of them reaches the dialog's
            // buttons or moves on to another control.
            address->SetEndKeyHandler(
                [this](int key) { PostMessage(key == key_code::kEscape ? kCancelEditMessage : kEndEditMessage); });
        }
    } else if (button_) {
        PlaceBrowseButton(button_->GetClass(), row, *label);
    }

    // With focusEditor_ set, the focus moves into the new editor at once.
    if (focusEditor_)
        FocusEditor();

    // The spin is placed after the edit so that it can narrow the edit. A button beside an edit or
    // combo is linked to it in both directions.
    if (spin_) {
        PlaceSpin(spin_->GetClass(), row, *label, editor);
    } else if (buttonBeside) {
        PlaceBrowseButton(button_->GetClass(), row, *label);
        if (edit_) {
            edit_->SetBrowseButton(button_.get());
            button_->SetEdit(edit_.get());
            button_->SetMultiLineFrame(frame_.get());
        } else if (combo_) {
            combo_->SetBrowseButton(button_.get());
            button_->SetCombo(combo_.get());
        }
    }
}

void CTreeOptionsCtrl::PlaceSpin(const TreeOptionsEditorClass&, const Rect&, const Rect&, const Rect& editor)
{
    if (!spin_)
        return;
    // The spin takes the right end of its edit, as a spin aligned to the
    // right of its buddy does.
    const Rect rect{editor.right - CTreeOptionsSpinCtrl::kWidth, editor.top, editor.right, editor.bottom};
    // The spin takes the last kWidth pixels: with an editor from 122 to 280 and a width of 16, the
    // spin covers 264 to 280 and the edit shrinks to 122–264.
    EditControl* buddy = edit_ ? edit_->Edit() : nullptr;
    if (buddy != nullptr)
        buddy->Move(ToDialogRect({editor.left, editor.top, rect.left, editor.bottom}));
    spin_->SetBuddy(edit_.get());
    spin_->SetControl(AddEditorControl({ControlKind::Spin, EditorControlId(kSpinId), "", ToDialogRect(rect),
        control_style::kBuddyInteger | control_style::kVertical}));
    if (SpinControl* spin = spin_->Spin()) {
        // The range is 0 to 100 unless GetRange supplies other bounds.
        int lower = 0;
        int upper = 100;
        spin_->GetRange(lower, upper);
        spin->SetRange(lower, upper);
        spin->SetBuddy(buddy);
    }
}

void CTreeOptionsCtrl::PlaceBrowseButton(const TreeOptionsEditorClass&, const Rect& row, const Rect& label)
{
    if (!button_)
        return;
    // The button takes the row's right end at the label's height. Beside a multi-line frame it
    // fills the whole row's height; beside an edit or combo it runs from the row's top to the
    // partner's bottom.
    Rect rect{row.right - button_->GetWidth(), label.top, row.right, label.bottom};
    Control* partner = edit_ && !frame_ ? edit_->GetControl() : combo_ ? combo_->GetControl() : nullptr;
    if (frame_) {
        rect.top = row.top;
        rect.bottom = row.bottom;
    } else if (partner != nullptr) {
        rect.top = row.top;
        rect.bottom = FromDialogRect(partner->Rect()).bottom;
    }
    button_->SetControl(AddEditorControl(
        {ControlKind::PushButton, EditorControlId(kButtonId), button_->GetCaption(), ToDialogRect(rect)}));
}

void CTreeOptionsCtrl::CommitEditorValue(TreeItem item)
{
    // Nothing is committed without an item or its record.
    if (item == 0 || Record(item) == nullptr)
        return;
    // Only one main editor exists at a time, so the first branch whose editor still has a control
    // decides the commit.
    if (combo_ && combo_->GetControl() != nullptr) {
        SetValueText(item, combo_->GetControl()->GetText());
    } else if (edit_ && edit_->GetControl() != nullptr) {
        // The multi-line text is stored in the record with CR LF breaks, and the item shows
        // FormatDisplayText's version of it.
        if (frame_) {
            const std::string text = FromEditLines(edit_->GetControl()->GetText());
            MutableRecord(item)->valueText = text;
            SetValueText(item, edit_->FormatDisplayText(text));
        } else {
            SetValueText(item, edit_->GetControl()->GetText());
        }
    } else if (dateTime_ && dateTime_->GetControl() != nullptr) {
        // Reading starts from the stored time; if ReadTime fails the stored time stays, and the
        // item's text is still redrawn from it.
        TreeOptionsTime time = Record(item)->dateTime;
        if (dateTime_->ReadTime(time))
            MutableRecord(item)->dateTime = time;
        SetValueText(item, dateTime_->GetDisplayText(Record(item)->dateTime));
    } else if (ipAddress_ && ipAddress_->AddressControl() != nullptr) {
        std::uint32_t address = 0;
        // Only a whole address is written; the item keeps its old one.
        if (ipAddress_->AddressControl()->GetAddress(address) == 4)
            SetIPAddress(item, address);
        else
            SetIPAddress(item, Record(item)->ipAddress);
    } else if (button_ && !edit_ && !combo_) {
        if (Record(item)->kind == TreeOptionsKind::Colour)
            SetColor(item, button_->GetColor());
        else if (Record(item)->kind == TreeOptionsKind::Font)
            button_->SetFont(Record(item)->font);
    }
}

bool CTreeOptionsCtrl::EditorHasFocus() const
{
    if (current_ == 0)
        return false;
    // Only the main editors count; the spin and the browse button are left out.
    const Control* controls[] = {combo_ ? combo_->GetControl() : nullptr, edit_ ? edit_->GetControl() : nullptr,
        dateTime_ ? dateTime_->GetControl() : nullptr, ipAddress_ ? ipAddress_->GetControl() : nullptr};
    for (const Control* control : controls)
        if (control != nullptr && control->HasFocus())
            return true;
    return false;
}

void CTreeOptionsCtrl::FocusEditor()
{
    if (combo_ && combo_->GetControl() != nullptr)
        combo_->GetControl()->SetFocus();
    else if (frame_)
        frame_->SetFocus();
    else if (edit_ && edit_->GetControl() != nullptr)
        edit_->GetControl()->SetFocus();
    else if (dateTime_ && dateTime_->GetControl() != nullptr)
        dateTime_->GetControl()->SetFocus();
    else if (ipAddress_ && ipAddress_->AddressControl() != nullptr && !ipAddress_->AddressControl()->HasFocus())
        ipAddress_->AddressControl()->SetFieldFocus(0);  // the first number selected, as typing replaces it
}

// ---------------------------------------------------------------------- focus

void CTreeOptionsCtrl::OnTreeKillFocus(int otherId)
{
    // Focus moving to the tree itself or to one of this tree's editors keeps the edit open.
    if (current_ == 0 || otherId == view_.Id() || IdInTree(otherId) != 0)
        return;
    // The multi-line frame is a window of its own: the window system may
    // take the focus from the dialog as it shows.
    if (otherId == 0 && frame_)
        return;
    EndEdit();
}

void CTreeOptionsCtrl::OnEditorKillFocus(int idInTree, int otherId)
{
    if (current_ == 0)
        return;
    const int other = IdInTree(otherId);
    if (other == idInTree)
        return;  // within the editor: a combo's list, a picker's calendar, an address's next field
    // Focus passing between partners keeps the edit open: a combo to its button or spin, an edit
    // to its button, a spin to its edit, and a button to its edit or while the edit's browse
    // dialog runs. A button without an edit ends the edit.
    switch (idInTree) {
    case kComboId:
        if (other == kButtonId || other == kSpinId)
            return;
        break;
    case kEditId:
        if (other == kButtonId)
            return;
        break;
    case kSpinId:
        if (other == kEditId)
            return;
        break;
    case kButtonId:
        if (!edit_ || other == kEditId || edit_->IsBrowsing())
            return;
        break;
    default: break;
    }
    EndEdit();
}

// ---------------------------------------------------------------- browse button

void CTreeOptionsCtrl::OnBrowseButtonClicked()
{
    const TreeOptionsItemData* record = Record(GetSelectedItem());
    if (record == nullptr || !button_ || record->editorClass == nullptr)
        return;
    // The count lets DestroyEditors, if called during the modal browse, retire editors instead of
    // freeing them; the retired objects are freed when the outermost browse returns, and browses
    // may nest.
    const TreeOptionsItemData copy = *record;
    ++browsing_;
    Browse(copy);
    if (--browsing_ == 0) {
        retired_.clear();
        retiredFrame_.reset();
    }
}

void CTreeOptionsCtrl::Browse(const TreeOptionsItemData& record)
{
    CTreeOptionsBrowseButton* button = button_.get();
    CTreeOptionsEdit* edit = edit_.get();
    const TreeOptionsEditorClass& editorClass = *record.editorClass;
    const TreeOptionsKind kind = record.kind;
    // The browse that runs depends on the editor class and the item's kind; for a multi-line
    // frame, the frame only gets the focus.
    if (editorClass.IsDerivedFrom(CTreeOptionsEdit::Class()) && edit != nullptr) {
        if (frame_) {
            frame_->SetFocus();
        } else if (kind == TreeOptionsKind::FileEdit || kind == TreeOptionsKind::FolderEdit) {
            const std::string current = edit->GetControl() != nullptr ? edit->GetControl()->GetText() : "";
            // The browsing flag keeps the edit open when the button loses focus to the file or
            // folder dialog.
            edit->SetBrowsing(true);
            if (kind == TreeOptionsKind::FileEdit)
                edit->BrowseForFile(current);
            else
                edit->BrowseForFolder(current);
            edit->SetBrowsing(false);
        } else if (kind == TreeOptionsKind::BrowseButton) {
            button->BrowseForOpaque();
        }
    } else if (editorClass.IsDerivedFrom(CTreeOptionsCombo::Class())) {
        if (kind == TreeOptionsKind::BrowseButton)
            button->BrowseForOpaque();
    } else if (kind == TreeOptionsKind::Colour) {
        button->BrowseForColor();
    } else if (kind == TreeOptionsKind::Font) {
        button->BrowseForFont();
    } else if (kind == TreeOptionsKind::BrowseButton) {
        button->BrowseForOpaque();
    }
}

// ----------------------------------------------------------------------- input

void CTreeOptionsCtrl::ToggleOption(TreeItem item)
{
    const TreeOptionsItemData* record = Record(item);
    // Disabled items are ignored; a radio button that is already checked stays checked.
    if (record == nullptr || !record->enabled)
        return;
    if (record->kind == TreeOptionsKind::CheckBox)
        ToggleCheckBox(item, record->checked);
    else if (record->kind == TreeOptionsKind::RadioButton && !record->checked)
        SelectRadioButton(item);
}

void CTreeOptionsCtrl::OnTreeButtonDown(Point point)
{
    unsigned flags = 0;
    const TreeItem item = view_.HitTest(point, flags);
    if (item == 0)
        return;
    // With toggleOnlyOnImage_, only a hit whose flags are exactly the icon flag toggles; otherwise
    // a hit on the item, its indent or right of it toggles.
    const bool counts = toggleOnlyOnImage_
        ? flags == tree_hit::kOnItemIcon
        : (flags & (tree_hit::kOnItem | tree_hit::kOnItemIndent | tree_hit::kOnItemRight)) != 0;
    if (counts)
        ToggleOption(item);
}

void CTreeOptionsCtrl::OnTreeClick(Point point)
{
    unsigned flags = 0;
    const TreeItem item = view_.HitTest(point, flags);
    if (item == 0)
        return;
    const TreeOptionsItemData* record = Record(item);
    // A click on the item opens an editor only when none is open. The focus move is posted, so it
    // happens after the tree has finished with the click.
    if ((flags & tree_hit::kOnItem) != 0 && record != nullptr && record->editorClass != nullptr && current_ == 0)
        CreateEditors(item);
    if (focusEditor_)
        PostMessage(kFocusEditorMessage);
}

bool CTreeOptionsCtrl::OnTreeChar(char32_t character)
{
    // Space toggles the selected item and is consumed; other characters go to the tree.
    if (character != U' ')
        return false;
    ToggleOption(GetSelectedItem());
    return true;
}

bool CTreeOptionsCtrl::OnTreeKeyDown(int key)
{
    // Right arrow moves the focus into an open, visible editor; otherwise the key goes to the
    // tree.
    if (key != key_code::kRight || current_ == 0)
        return false;
    Control* target = nullptr;
    if (combo_)
        target = combo_->GetControl();
    else if (frame_ || edit_)
        target = edit_->GetControl();
    else if (dateTime_)
        target = dateTime_->GetControl();
    else if (ipAddress_)
        target = ipAddress_->GetControl();
    else if (button_)
        target = button_->GetControl();
    if (target == nullptr || !target->IsVisible())
        return false;
    target->SetFocus();
    return true;
}

void CTreeOptionsCtrl::OnTreeScroll() { CommitAndClose(); }

std::intptr_t CTreeOptionsCtrl::OnMessage(Message& message)
{
    // Editors post these messages from their own key handlers, so the editor is destroyed only
    // after that handler has returned.
    if (message.id == kFocusEditorMessage) {
        FocusEditor();
        return 0;
    }
    if (message.id == kEndEditMessage) {
        // An edit may already have ended before the posted message arrives, so the message is then
        // ignored.
        if (current_ != 0) {
            EndEdit();
            view_.SetFocus();
        }
        return 0;
    }
    if (message.id == kCancelEditMessage) {
        if (current_ != 0) {
            CancelEdit();
            view_.SetFocus();
        }
        return 0;
    }
    if (message.id == kReopenEditorsMessage) {
        // The editor is rebuilt for the selected item after its value is committed.
        const TreeItem selected = GetSelectedItem();
        CommitEditorValue(selected);
        DestroyEditors();
        CreateEditors(selected);
        return 0;
    }
    return Window::OnMessage(message);
}

// --------------------------------------------------------------------- drawing

void CTreeOptionsCtrl::SetThemedDrawing(bool themed)
{
    themed_ = themed;
    view_.SetThemedGlyphs(themed);
}

void CTreeOptionsCtrl::UpdateGlyph(TreeItem item)
{
    const TreeOptionsItemData* record = Record(item);
    TreeItemGlyph glyph;
    // An item without a record gets the default glyph; a colour item shows a swatch only when
    // showColourSwatch is set.
    if (record != nullptr) {
        glyph.checked = record->checked;
        glyph.partlyChecked = record->partlyChecked;
        glyph.enabled = record->enabled;
        if (record->kind == TreeOptionsKind::CheckBox)
            glyph.kind = TreeGlyphKind::CheckBox;
        else if (record->kind == TreeOptionsKind::RadioButton)
            glyph.kind = TreeGlyphKind::RadioButton;
        else if (record->kind == TreeOptionsKind::Colour && record->showColourSwatch) {
            glyph.kind = TreeGlyphKind::ColourSwatch;
            glyph.colour = RgbFromStoredColour(record->colour);
        }
    }
    // The glyph is set only when it differs from the one the item already has.
    if (view_.GetItemGlyph(item) != glyph)
        view_.SetItemGlyph(item, glyph);
}

bool CTreeOptionsCtrl::FindImageExtent(int from, int to, int y, int& left, int& right) const
{
    bool haveLeft = false;
    bool haveRight = false;
    // 16 is the icon width used when the image rectangle is not available.
    int iconWidth = 16;
    // The scan hit-tests each x along row y: left is the first x on the icon, right is the first x
    // past it, and the scan stops once both are found.
    for (int x = from; x < to && !(haveLeft && haveRight); ++x) {
        unsigned flags = 0;
        const TreeItem item = view_.HitTest({x, y}, flags);
        const bool onImage = flags == tree_hit::kOnItemIcon;
        if (onImage && !haveLeft) {
            haveLeft = true;
            left = x;
            if (const std::optional<Rect> image = view_.GetItemImageRect(item))
                iconWidth = image->Width();
        } else if (!onImage && haveLeft && !haveRight) {
            haveRight = true;
            right = x;
        }
    }
    // The result is false when no x in the range hits the icon.
    if (!haveLeft && !haveRight)
        return false;
    // A scan that ends on the icon puts right at left plus the icon's width. A scan that starts
    // inside the icon is widened: scanning from 35 over an icon at 30–46 gives left 35 and right
    // 46, and since 11 < 16, left becomes 30.
    if (haveLeft && !haveRight)
        right = left + iconWidth;
    else if (haveLeft && right - left < iconWidth)
        left = right - 16;
    return true;
}

}  // namespace corvane
