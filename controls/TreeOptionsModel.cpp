/*
 * Keeps one typed record per tree item in a map keyed by item, beside a TreeItemStore that holds
 * the text, images and hierarchy. Setters change the record, then redraw the row or rewrite the
 * item text through the store, where a value sits after a separator behind the label. DeleteItem
 * and DeleteAllItems call OnDeletingItems before anything goes, then remove store items and drop
 * their records. A check box pushes its state to its direct children and recomputes its parent;
 * radio buttons exclude one another within a run of sibling radio items. Dates, IP addresses and
 * multi-line text get their display text from short-lived editor objects made from the item's
 * editor class.
 */
#include "controls/TreeOptionsModel.h"

#include "controls/CTreeOptionsDateCtrl.h"
#include "controls/CTreeOptionsEdit.h"
#include "controls/CTreeOptionsIPAddressCtrl.h"
#include "controls/TreeOptionsEditorClass.h"

#include <cstdio>
#include <vector>

namespace corvane {

namespace {

// A short-lived editor object of the item's class, for its text formatting.
template <class T> std::unique_ptr<T> FormattingObject(const TreeOptionsItemData* record)
{
    // No record, no editor class or no factory gives null; callers then use the raw text or leave
    // the item text alone.
    if (record == nullptr || record->editorClass == nullptr || record->editorClass->create == nullptr)
        return nullptr;
    // The factory returns a base-class object; it is handed over only if it is a T, otherwise it
    // is destroyed here and null is returned.
    std::unique_ptr<TreeOptionsEditor> object = record->editorClass->create();
    if (auto* typed = dynamic_cast<T*>(object.get())) {
        // Released before wrapping so the object has exactly one owner and is not deleted twice.
        object.release();
        return std::unique_ptr<T>(typed);
    }
    return nullptr;
}

}  // namespace

// Only a reference is kept, so the store must outlive the model.
TreeOptionsModel::TreeOptionsModel(TreeItemStore& store) : store_(store) {}

TreeOptionsModel::~TreeOptionsModel() = default;

// ------------------------------------------------------------------ records

const TreeOptionsItemData* TreeOptionsModel::Record(TreeItem item) const
{
    // Null for items that never got a record, such as plain items.
    const auto found = records_.find(item);
    return found == records_.end() ? nullptr : found->second.get();
}

TreeOptionsItemData* TreeOptionsModel::MutableRecord(TreeItem item)
{
    const auto found = records_.find(item);
    return found == records_.end() ? nullptr : found->second.get();
}

bool TreeOptionsModel::IsKind(TreeItem item, TreeOptionsKind kind) const
{
    const TreeOptionsItemData* record = Record(item);
    return record != nullptr && record->kind == kind;
}

TreeOptionsItemData& TreeOptionsModel::NewRecord(TreeItem item)
{
    // operator[] makes the slot if needed; an existing record is replaced by a fresh default one,
    // so its flags, colour and label length are lost.
    auto& slot = records_[item];
    slot = std::make_unique<TreeOptionsItemData>();
    return *slot;
}

void TreeOptionsModel::FreeRecord(TreeItem item) { records_.erase(item); }

void TreeOptionsModel::PruneRecords()
{
    // After the store deletes an item with its subtree, this drops every record whose item no
    // longer exists; erase returns the next iterator, so the walk stays valid.
    for (auto it = records_.begin(); it != records_.end();)
        it = store_.Exists(it->first) ? std::next(it) : records_.erase(it);
}

bool TreeOptionsModel::SetDeleting(bool deleting)
{
    // Returns the previous flag so a caller can restore it, keeping nested deletions correct.
    const bool was = deleting_;
    deleting_ = deleting;
    return was;
}

bool TreeOptionsModel::DeleteAllItems()
{
    // Called first so that anything tied to the items, such as open editors, is dealt with while
    // they still exist.
    OnDeletingItems();
    const bool was = SetDeleting(true);
    // Walks from the root's first child, freeing records depth-first as it deletes.
    DeleteItemRecords(store_.GetChildItem(kTreeRoot));
    // Drops any record the walk did not reach.
    records_.clear();
    SetDeleting(was);
    return true;
}

bool TreeOptionsModel::DeleteItem(TreeItem item)
{
    // An unknown item returns false without OnDeletingItems being called.
    if (!store_.Exists(item))
        return false;
    OnDeletingItems();
    const bool deleted = store_.DeleteItem(item);
    // The whole map is scanned because the store removes the subtree as well, and those records
    // must go too.
    PruneRecords();
    return deleted;
}

void TreeOptionsModel::DeleteItemRecords(TreeItem first)
{
    TreeItem item = first;
    while (item != 0 && store_.Exists(item)) {
        // The next sibling is read before the item is deleted, since it cannot be asked
        // afterwards; recursion depth equals the tree depth.
        const TreeItem next = store_.GetNextSiblingItem(item);
        DeleteItemRecords(store_.GetChildItem(item));
        FreeRecord(item);
        store_.DeleteItem(item);
        item = next;
    }
}

// --------------------------------------------------------------- check boxes

bool TreeOptionsModel::SetFlag(TreeItem item, TreeOptionsKind kind, bool TreeOptionsItemData::*field, bool value)
{
    TreeOptionsItemData* record = MutableRecord(item);
    // Fails when there is no record or the kind differs, so SetCheckBox on a radio button returns
    // false and changes nothing.
    if (record == nullptr || record->kind != kind)
        return false;
    record->*field = value;
    // The glyph is drawn from the record, so the row must be redrawn after a flag changes.
    store_.InvalidateItem(item);
    return true;
}

bool TreeOptionsModel::GetFlag(TreeItem item, TreeOptionsKind kind, bool TreeOptionsItemData::*field, bool& value) const
{
    const TreeOptionsItemData* record = Record(item);
    if (record == nullptr || record->kind != kind)
        return false;
    value = record->*field;
    return true;
}

bool TreeOptionsModel::SetCheckBox(TreeItem item, bool checked)
{
    // Checked, partly checked and enabled all go through SetFlag and GetFlag with the CheckBox
    // kind.
    return SetFlag(item, TreeOptionsKind::CheckBox, &TreeOptionsItemData::checked, checked);
}

bool TreeOptionsModel::GetCheckBox(TreeItem item, bool& checked) const
{
    return GetFlag(item, TreeOptionsKind::CheckBox, &TreeOptionsItemData::checked, checked);
}

bool TreeOptionsModel::SetCheckBoxPartial(TreeItem item, bool partlyChecked)
{
    return SetFlag(item, TreeOptionsKind::CheckBox, &TreeOptionsItemData::partlyChecked, partlyChecked);
}

bool TreeOptionsModel::GetCheckBoxPartial(TreeItem item, bool& partlyChecked) const
{
    return GetFlag(item, TreeOptionsKind::CheckBox, &TreeOptionsItemData::partlyChecked, partlyChecked);
}

bool TreeOptionsModel::SetCheckBoxEnable(TreeItem item, bool enabled)
{
    return SetFlag(item, TreeOptionsKind::CheckBox, &TreeOptionsItemData::enabled, enabled);
}

bool TreeOptionsModel::GetCheckBoxEnable(TreeItem item, bool& enabled) const
{
    return GetFlag(item, TreeOptionsKind::CheckBox, &TreeOptionsItemData::enabled, enabled);
}

void TreeOptionsModel::ToggleCheckBox(TreeItem item, bool oldState)
{
    // Drawing is held off while several rows change and turned back on at the end.
    store_.SetRedraw(false);
    const bool state = !oldState;
    SetCheckBox(item, state);
    SetCheckBoxPartial(item, false);
    // Only direct children are set; grandchildren keep their state, and children that are not
    // check boxes are skipped because SetCheckBox fails for them.
    for (TreeItem child = store_.GetChildItem(item); child != 0; child = store_.GetNextSiblingItem(child)) {
        if (SetCheckBox(child, state))
            SetCheckBoxPartial(child, false);
    }
    const TreeItem parent = store_.GetParentItem(item);
    // The parent is recomputed from all its check-box children, not only the toggled one, and is
    // not carried further up.
    if (parent != 0 && IsCheckBox(parent)) {
        int boxes = 0;
        int checkedBoxes = 0;
        for (TreeItem child = store_.GetChildItem(parent); child != 0; child = store_.GetNextSiblingItem(child)) {
            bool checked = false;
            if (GetCheckBox(child, checked)) {
                ++boxes;
                checkedBoxes += checked ? 1 : 0;
            }
        }
        // Example: 3 boxes with 2 checked gives checked and partly checked; all 3 gives checked
        // only; none gives neither.
        SetCheckBox(parent, checkedBoxes != 0);
        SetCheckBoxPartial(parent, checkedBoxes != 0 && checkedBoxes != boxes);
    }
    store_.SetRedraw(true);
}

// ------------------------------------------------------------- radio buttons

bool TreeOptionsModel::SelectRadioButton(TreeItem item)
{
    // A non-radio item returns false before drawing is switched off.
    if (!IsRadioButton(item))
        return false;
    store_.SetRedraw(false);
    SetFlag(item, TreeOptionsKind::RadioButton, &TreeOptionsItemData::checked, true);
    // The walk starts at the parent's first child and stops at the first non-radio sibling, so it
    // covers only the run of radio buttons at the start of the children.
    for (TreeItem sibling = store_.GetChildItem(store_.GetParentItem(item)); sibling != 0 && IsRadioButton(sibling);
         sibling = store_.GetNextSiblingItem(sibling)) {
        if (sibling != item)
            SetFlag(sibling, TreeOptionsKind::RadioButton, &TreeOptionsItemData::checked, false);
    }
    store_.SetRedraw(true);
    return true;
}

bool TreeOptionsModel::SetRadioButtonByIndex(TreeItem parent, int index)
{
    int position = 0;
    // Walks the same leading run; the child at the index is checked and all others are cleared, so
    // an out-of-range index clears them all, and the result is always true.
    for (TreeItem child = store_.GetChildItem(parent); child != 0 && IsRadioButton(child);
         child = store_.GetNextSiblingItem(child), ++position)
        SetFlag(child, TreeOptionsKind::RadioButton, &TreeOptionsItemData::checked, position == index);
    return true;
}

bool TreeOptionsModel::GetRadioButton(TreeItem item, bool& checked) const
{
    return GetFlag(item, TreeOptionsKind::RadioButton, &TreeOptionsItemData::checked, checked);
}

bool TreeOptionsModel::GetCheckedRadioButton(TreeItem parent, int& index, TreeItem& item) const
{
    int position = 0;
    for (TreeItem child = store_.GetChildItem(parent); child != 0; child = store_.GetNextSiblingItem(child)) {
        // A non-radio child restarts the count, so the index counts within the current run: for
        // children R1, C, R2 with R2 checked the result is index 0 and item R2.
        if (!IsRadioButton(child)) {
            position = 0;
            continue;
        }
        // Record is not null here because IsRadioButton found one.
        if (Record(child)->checked) {
            index = position;
            item = child;
            return true;
        }
        ++position;
    }
    // With none checked the outputs become -1 and 0 and the result is false.
    index = -1;
    item = 0;
    return false;
}

bool TreeOptionsModel::SetRadioButtonEnable(TreeItem item, bool enabled)
{
    return SetFlag(item, TreeOptionsKind::RadioButton, &TreeOptionsItemData::enabled, enabled);
}

bool TreeOptionsModel::GetRadioButtonEnable(TreeItem item, bool& enabled) const
{
    return GetFlag(item, TreeOptionsKind::RadioButton, &TreeOptionsItemData::enabled, enabled);
}

bool TreeOptionsModel::SetGroupEnable(TreeItem parent, bool enabled)
{
    // Every direct child with a record of any kind is set; the result is always true.
    for (TreeItem child = store_.GetChildItem(parent); child != 0; child = store_.GetNextSiblingItem(child)) {
        if (TreeOptionsItemData* record = MutableRecord(child)) {
            record->enabled = enabled;
            store_.InvalidateItem(child);
        }
    }
    return true;
}

// -------------------------------------------------------------------- copies

TreeItem TreeOptionsModel::CopyItem(TreeItem item, TreeItem newParent, TreeItem after)
{
    if (!store_.Exists(item))
        return 0;
    // Text and both images are copied from the source item.
    const TreeItem copy = store_.InsertItem(
        store_.GetItemText(item), newParent, after, store_.GetItemImage(item), store_.GetItemSelectedImage(item));
    if (copy == 0)
        return 0;
    if (const TreeOptionsItemData* record = Record(item)) {
        // The whole record is copied, including the editor class pointers and label length; an
        // item without a record is copied as a plain item.
        NewRecord(copy) = *record;
        store_.InvalidateItem(copy);
    }
    return copy;
}

TreeItem TreeOptionsModel::CopyBranch(TreeItem item, TreeItem newParent, TreeItem after)
{
    // The children are listed first, so a copy placed inside the branch
    // itself is not copied again.
    std::vector<TreeItem> children;
    for (TreeItem child = store_.GetChildItem(item); child != 0; child = store_.GetNextSiblingItem(child))
        children.push_back(child);
    const TreeItem copy = CopyItem(item, newParent, after);
    if (copy == 0)
        return 0;
    // Each child goes last under the copy, so the original order holds.
    for (const TreeItem child : children)
        CopyBranch(child, copy, kTreeLast);
    return copy;
}

Rect TreeOptionsModel::CentreGlyphRect(const Rect& image)
{
    // Gives a 16 by 16 square centred on the image; for an image of {0, 0, 20, 18} the centre is
    // (10, 9) and the result {2, 1, 18, 17}.
    const int centreX = (image.left + image.right) / 2;
    const int centreY = (image.top + image.bottom) / 2;
    return {centreX - 8, centreY - 8, centreX - 8 + 16, centreY + 8};
}

// ------------------------------------------------------------- adding items

TreeItem TreeOptionsModel::InsertGroup(
    std::string_view text, int image, TreeItem parent, TreeItem after, std::uint32_t userValue)
{
    // A group shows the same image selected or not.
    const TreeItem item = store_.InsertItem(text, parent, after, image, image);
    if (item == 0)
        return 0;
    TreeOptionsItemData& record = NewRecord(item);
    record.kind = TreeOptionsKind::Group;
    record.userValue = userValue;
    store_.InvalidateItem(item);
    return item;
}

TreeItem TreeOptionsModel::InsertCheckBox(
    std::string_view text, TreeItem parent, bool checked, TreeItem after, std::uint32_t userValue)
{
    // No image index; the check glyph comes from the record.
    const TreeItem item = store_.InsertItem(text, parent, after, -1, -1);
    if (item == 0)
        return 0;
    TreeOptionsItemData& record = NewRecord(item);
    record.kind = TreeOptionsKind::CheckBox;
    record.userValue = userValue;
    // Called after the kind is set, since SetFlag refuses a record of another kind, and it also
    // redraws the row.
    SetCheckBox(item, checked);
    return item;
}

TreeItem TreeOptionsModel::InsertRadioButton(
    std::string_view text, TreeItem parent, bool checked, TreeItem after, std::uint32_t userValue)
{
    const TreeItem item = store_.InsertItem(text, parent, after, -1, -1);
    if (item == 0)
        return 0;
    TreeOptionsItemData& record = NewRecord(item);
    record.kind = TreeOptionsKind::RadioButton;
    record.userValue = userValue;
    // A checked new radio button clears the other radio buttons of the leading run through
    // SelectRadioButton.
    if (checked)
        SelectRadioButton(item);
    else
        store_.InvalidateItem(item);
    return item;
}

bool TreeOptionsModel::AddEditor(TreeItem item, const TreeOptionsEditorClass& editorClass,
    const TreeOptionsEditorClass* extraClass, TreeOptionsKind kind, std::uint32_t userValue)
{
    if (!store_.Exists(item))
        return false;
    // Any record the item already has is replaced, so adding an editor twice keeps only the last
    // one.
    TreeOptionsItemData& record = NewRecord(item);
    record.editorClass = &editorClass;
    record.extraClass = extraClass;
    record.kind = kind;
    record.userValue = userValue;
    store_.InvalidateItem(item);
    return true;
}

bool TreeOptionsModel::AttachEditor(TreeItem item, const TreeOptionsEditorClass& editorClass, std::uint32_t userValue)
{
    return AddEditor(item, editorClass, nullptr, TreeOptionsKind::Editor, userValue);
}

bool TreeOptionsModel::AddEditBox(TreeItem item, const TreeOptionsEditorClass& editClass, std::uint32_t userValue)
{
    return AddEditor(item, editClass, nullptr, TreeOptionsKind::EditBox, userValue);
}

bool TreeOptionsModel::AddEditBoxWithSpin(TreeItem item, const TreeOptionsEditorClass& editClass,
    const TreeOptionsEditorClass& spinClass, std::uint32_t userValue)
{
    return AddEditor(item, editClass, &spinClass, TreeOptionsKind::EditWithSpin, userValue);
}

bool TreeOptionsModel::AddFileEditBox(TreeItem item, const TreeOptionsEditorClass& editClass,
    const TreeOptionsEditorClass& buttonClass, std::uint32_t userValue)
{
    return AddEditor(item, editClass, &buttonClass, TreeOptionsKind::FileEdit, userValue);
}

bool TreeOptionsModel::AddFolderEditBox(TreeItem item, const TreeOptionsEditorClass& editClass,
    const TreeOptionsEditorClass& buttonClass, std::uint32_t userValue)
{
    return AddEditor(item, editClass, &buttonClass, TreeOptionsKind::FolderEdit, userValue);
}

bool TreeOptionsModel::AddColorSelector(
    TreeItem item, const TreeOptionsEditorClass& buttonClass, std::uint32_t userValue, bool showColourSwatch)
{
    if (!AddEditor(item, buttonClass, nullptr, TreeOptionsKind::Colour, userValue))
        return false;
    // Not null here, because AddEditor has just made the record.
    MutableRecord(item)->showColourSwatch = showColourSwatch;
    store_.InvalidateItem(item);
    return true;
}

bool TreeOptionsModel::AddFontSelector(
    TreeItem item, const TreeOptionsEditorClass& buttonClass, std::uint32_t userValue)
{
    return AddEditor(item, buttonClass, nullptr, TreeOptionsKind::Font, userValue);
}

bool TreeOptionsModel::AddDateTime(TreeItem item, const TreeOptionsEditorClass& pickerClass, std::uint32_t userValue)
{
    return AddEditor(item, pickerClass, nullptr, TreeOptionsKind::DateTime, userValue);
}

bool TreeOptionsModel::AddIPAddress(TreeItem item, const TreeOptionsEditorClass& editorClass, std::uint32_t userValue)
{
    return AddEditor(item, editorClass, nullptr, TreeOptionsKind::IpAddress, userValue);
}

bool TreeOptionsModel::AddBrowseButton(TreeItem item, const TreeOptionsEditorClass& buttonClass,
    const TreeOptionsEditorClass* extraClass, std::uint32_t userValue)
{
    return AddEditor(item, buttonClass, extraClass, TreeOptionsKind::BrowseButton, userValue);
}

// -------------------------------------------------------------------- values

std::size_t TreeOptionsModel::SeparatorAt(TreeItem item, const std::string& text) const
{
    // Right after the label when its length is known (the label alone holds
    // no value); else, as for a label changed since, the first separator.
    if (const TreeOptionsItemData* record = Record(item); record != nullptr && record->labelLength) {
        // With a label length of 9, a text of exactly 9 bytes has no value, and a longer text
        // whose bytes from 9 begin with the separator splits at 9.
        const std::size_t at = *record->labelLength;
        if (text.size() == at)
            return std::string::npos;
        if (text.size() > at && text.compare(at, separator_.size(), separator_) == 0)
            return at;
    }
    // Any other text splits at the first separator, even one inside the label.
    return text.find(separator_);
}

void TreeOptionsModel::SetLabelIsWholeText(TreeItem item)
{
    // Must be called while the item text is the label alone, before any value is set, since the
    // current length is taken as the label's.
    if (TreeOptionsItemData* record = MutableRecord(item))
        record->labelLength = store_.GetItemText(item).size();
}

std::string TreeOptionsModel::GetValueText(TreeItem item) const
{
    const std::string text = store_.GetItemText(item);
    const std::size_t at = SeparatorAt(item, text);
    // Without a separator the value is empty.
    return at == std::string::npos ? std::string() : text.substr(at + separator_.size());
}

void TreeOptionsModel::SetValueText(TreeItem item, std::string_view value)
{
    const std::string text = store_.GetItemText(item);
    const std::size_t at = SeparatorAt(item, text);
    // Without a separator the whole text is kept as the label and the value is appended; otherwise
    // the old value is replaced.
    std::string head = at == std::string::npos ? text : text.substr(0, at);
    head += separator_;
    head += value;
    store_.SetItemText(item, head);
}

void TreeOptionsModel::RemoveValueText(TreeItem item)
{
    const std::string text = store_.GetItemText(item);
    const std::size_t at = SeparatorAt(item, text);
    // Cuts the separator and the value; text without a separator is left alone.
    if (at != std::string::npos)
        store_.SetItemText(item, text.substr(0, at));
}

void TreeOptionsModel::SetMultiLineText(TreeItem item, std::string_view text)
{
    TreeOptionsItemData* record = MutableRecord(item);
    if (record == nullptr)
        return;
    // The record keeps the whole text; the item shows the edit class's display form of it, or the
    // raw text when the class is not an edit.
    record->valueText = std::string(text);
    const auto edit = FormattingObject<CTreeOptionsEdit>(record);
    SetValueText(item, edit ? edit->FormatDisplayText(text) : std::string(text));
}

std::string TreeOptionsModel::GetMultiLineText(TreeItem item) const
{
    const TreeOptionsItemData* record = Record(item);
    return record == nullptr ? std::string() : record->valueText;
}

std::uint32_t TreeOptionsModel::GetColor(TreeItem item) const
{
    const TreeOptionsItemData* record = Record(item);
    return record == nullptr ? 0 : record->colour;
}

void TreeOptionsModel::SetColor(TreeItem item, std::uint32_t colour)
{
    TreeOptionsItemData* record = MutableRecord(item);
    if (record == nullptr)
        return;
    record->colour = colour;
    store_.InvalidateItem(item);
    const RgbColour rgb = RgbFromStoredColour(colour);
    char text[8];
    // The text is an ampersand followed by red, green and blue as two hex digits each; the buffer
    // holds those 7 characters and the terminator.
    std::snprintf(text, sizeof text, "&%02X%02X%02X", rgb.red, rgb.green, rgb.blue);
    SetValueText(item, text);
}

TreeOptionsFont TreeOptionsModel::GetFont(TreeItem item) const
{
    const TreeOptionsItemData* record = Record(item);
    return record == nullptr ? TreeOptionsFont{} : record->font;
}

void TreeOptionsModel::SetFont(TreeItem item, const TreeOptionsFont& font)
{
    TreeOptionsItemData* record = MutableRecord(item);
    if (record == nullptr)
        return;
    record->font = font;
    // A font item shows its face name as the value.
    SetValueText(item, font.faceName);
}

TreeOptionsTime TreeOptionsModel::GetDateTime(TreeItem item) const
{
    const TreeOptionsItemData* record = Record(item);
    return record == nullptr ? TreeOptionsTime{} : record->dateTime;
}

void TreeOptionsModel::SetDateTime(TreeItem item, const TreeOptionsTime& time)
{
    TreeOptionsItemData* record = MutableRecord(item);
    if (record == nullptr)
        return;
    record->dateTime = time;
    // The value text changes only when the item's class makes a date picker; otherwise the record
    // changes and the text stays.
    if (const auto picker = FormattingObject<CTreeOptionsDateCtrl>(record))
        SetValueText(item, picker->GetDisplayText(time));
}

std::uint32_t TreeOptionsModel::GetIPAddress(TreeItem item) const
{
    const TreeOptionsItemData* record = Record(item);
    return record == nullptr ? 0 : record->ipAddress;
}

void TreeOptionsModel::SetIPAddress(TreeItem item, std::uint32_t address)
{
    TreeOptionsItemData* record = MutableRecord(item);
    if (record == nullptr)
        return;
    record->ipAddress = address;
    const auto editor = FormattingObject<CTreeOptionsIPAddressCtrl>(record);
    // Without an IP address editor class the dotted form is used.
    SetValueText(item, editor ? editor->GetDisplayText(address) : CTreeOptionsIPAddressCtrl::FormatDotted(address));
}

std::uint32_t TreeOptionsModel::GetItemUserValue(TreeItem item) const
{
    // An item without a record gives 0, the same as a stored 0.
    const TreeOptionsItemData* record = Record(item);
    return record == nullptr ? 0 : record->userValue;
}

void TreeOptionsModel::SetItemUserValue(TreeItem item, std::uint32_t userValue)
{
    // An item without a record is ignored.
    if (TreeOptionsItemData* record = MutableRecord(item))
        record->userValue = userValue;
}

}  // namespace corvane
