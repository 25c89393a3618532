/*
 * A modal dialog that edits an icon's name, the units of its first output and its optional
 * connectors, and shows read-only the names of the icons feeding its inputs. The caller sets the
 * sections and optional rows, and each connector choice is queued in pending_. The queue reaches
 * the icon only when OK passes its checks; then the name, units and ApplyToIcon's fields are
 * written, and the icons fed by this one take its labels again. Cancel drops the queue, so the
 * icon's connectors are untouched.
 */
#include "icons/common/CIconDialog.h"

#include "base/Cp1252.h"
#include "netmodel/CCorvaneIcon.h"
#include "platform/Application.h"
#include "platform/Control.h"
#include "platform/DataExchange.h"
#include "platform/EditControl.h"
#include "platform/PromptSink.h"
#include "shell/CodePageCheck.h"

#include <algorithm>

namespace corvane {
namespace {

// Shown in a source row whose input slot is missing or has no source icon.
constexpr std::string_view kUnconnected = "Unconnected";

// The label and the edit of the rows of inputs 2, 3 and 4.
constexpr std::array<int, 3> kRowLabels{CIconDialog::kIdcInput2Label, CIconDialog::kIdcInput3Label,
    CIconDialog::kIdcInput4Label};
// kRowLabels and kRowEdits are indexed by row - 2, and kSourceEdits by row - 1, so input 1 is at
// 0.
constexpr std::array<int, 3> kRowEdits{CIconDialog::kIdcInput2, CIconDialog::kIdcInput3, CIconDialog::kIdcInput4};
constexpr std::array<int, 4> kSourceEdits{CIconDialog::kIdcInput1, CIconDialog::kIdcInput2, CIconDialog::kIdcInput3,
    CIconDialog::kIdcInput4};

std::string EntryText(const OutputEntry& entry)
{
    // The entry's bytes up to the first NUL, or all of them when there is none, converted from
    // Windows-1252.
    const auto end = std::find(entry.data.begin(), entry.data.end(), std::uint8_t{0});
    return Cp1252ToUtf8(std::string(entry.data.begin(), end));
}

}  // namespace

// A help context of 0 takes the default base plus the layout's id. The name is cut to kNameLimit
// Windows-1252 bytes before it is converted.
CIconDialog::CIconDialog(const DialogTemplate& layout, CCorvaneIcon& icon, std::uint32_t helpContext, Window* parent)
    : Dialog(layout, parent), icon_(icon),
      helpContext_(helpContext != 0 ? helpContext : kDefaultHelpBase + static_cast<std::uint32_t>(layout.id)),
      name_(Cp1252ToUtf8(icon.Header().name.substr(0, kNameLimit)))
{
    inputSources_.fill(std::string(kUnconnected));
    On(Notification::Clicked, kIdHelp, [this](NotifyEvent&) { OnHelp(); });
}

CIconDialog::~CIconDialog() = default;

bool CIconDialog::RunModal()
{
    return DoModal() == kIdOk;
}

void CIconDialog::SetSections(bool inputRow, bool spare, bool unitsRow)
{
    inputRow_ = inputRow;
    spare_ = spare;
    unitsRow_ = unitsRow;
}

void CIconDialog::ShowOptionalConnector(int which, bool show, int connectorIndex)
{
    // Any which other than 0 means input row 2. A which of 0 means the output option, queued with
    // the current second-output choice.
    if (which != 0) {
        ShowOptionalRow(2, show, connectorIndex);
        return;
    }
    outputOption_ = show;
    Remember({ConnectorSide::Output, connectorIndex, show, secondOutputOption_});
}

void CIconDialog::ShowOptionalInput3(bool on, bool show, int connectorIndex)
{
    if (on)
        ShowOptionalRow(3, show, connectorIndex);
}

void CIconDialog::ShowOptionalInput4(bool on, bool show, int connectorIndex)
{
    if (on)
        ShowOptionalRow(4, show, connectorIndex);
}

void CIconDialog::SetOutputOption(bool secondOutput, int connectorIndex)
{
    secondOutputOption_ = secondOutput;
    // Here both present and secondOutput take the choice, whereas ShowOptionalConnector keeps the
    // second-output flag as it stands.
    Remember({ConnectorSide::Output, connectorIndex, secondOutput, secondOutput});
}

void CIconDialog::OnHelp()
{
    Application::Instance().Prompts().ShowHelp(Handle(), helpContext_);
}

void CIconDialog::ShowOptionalRow(int row, bool show, int connectorIndex)
{
    // row must be 2, 3 or 4, because at() throws for any other. Once rowsUsed_ is set it stays
    // true, and the row's controls are managed from then on.
    optionalRows_.at(static_cast<std::size_t>(row - 2)) = show;
    rowsUsed_.at(static_cast<std::size_t>(row - 2)) = true;
    inputSources_.at(static_cast<std::size_t>(row - 1)) = show ? SourceName(row) : std::string(kUnconnected);
    ShowRowControls(row);
    Remember({ConnectorSide::Input, connectorIndex, show, false});
}

void CIconDialog::ShowRowControls(int row)
{
    const auto at = static_cast<std::size_t>(row - 2);
    // Before the dialog is open there are no controls to update, so OnInitDialog calls this again
    // for every row. Rows never configured keep the template's look.
    if (!IsOpen() || !rowsUsed_.at(at))
        return;
    const bool shown = optionalRows_.at(at);
    if (Control* label = GetControl(kRowLabels.at(at)))
        label->Show(shown);
    if (auto* edit = GetControlAs<EditControl>(kRowEdits.at(at))) {
        edit->SetReadOnly(true);
        edit->Show(shown);
        edit->SetText(inputSources_.at(static_cast<std::size_t>(row - 1)));
    }
}

void CIconDialog::Remember(PendingConnector change)
{
    // Only the last choice for a connector counts, so that a box checked
    // and cleared again leaves the connector and its links alone.
    std::erase_if(pending_, [&](const PendingConnector& p) { return p.side == change.side && p.index == change.index; });
    pending_.push_back(change);
}

std::string CIconDialog::SourceName(int row) const
{
    // Rows count after the icon's extra inputs. With 2 extra inputs, row 3 reads slot 4, and it
    // shows Unconnected when the icon has 4 or fewer inputs in total.
    const int slot = icon_.ExtraInputCount() + row - 1;
    if (slot >= icon_.TotalInputs())
        return std::string(kUnconnected);
    const InputLink& link = icon_.GetInputLinks()[static_cast<std::size_t>(slot)];
    // A source id of 0 means no link, and an id that finds no icon also shows Unconnected.
    const CCorvaneIcon* source = link.sourceId != 0 ? icon_.FindIconById(link.sourceId) : nullptr;
    if (source == nullptr)
        return std::string(kUnconnected);
    return Cp1252ToUtf8(source->Header().name.substr(0, kNameLimit));
}

bool CIconDialog::OnInitDialog()
{
    if (auto* name = GetControlAs<EditControl>(kIdcName))
        name->SetLimitText(kNameLimit);
    if (auto* units = GetControlAs<EditControl>(kIdcUnits))
        units->SetLimitText(kUnitsLimit);
    name_ = Cp1252ToUtf8(icon_.Header().name.substr(0, kNameLimit));
    if (inputRow_)
        inputSources_[0] = SourceName(1);
    if (unitsRow_ && icon_.OutputCount() > 0)
        units_ = EntryText(icon_.GetOutputEntries()[0]);
    for (int row = 2; row <= 4; ++row)
        if (optionalRows_.at(static_cast<std::size_t>(row - 2)))
            inputSources_.at(static_cast<std::size_t>(row - 1)) = SourceName(row);
    // These are the texts as filled, against which AcceptsTypedNameAndUnits judges what the user
    // typed.
    nameAsFilled_ = name_;
    unitsAsFilled_ = units_;
    const bool result = Dialog::OnInitDialog();
    for (int row = 2; row <= 4; ++row)
        ShowRowControls(row);
    if (inputRow_)
        if (auto* edit = GetControlAs<EditControl>(kIdcInput1)) {
            edit->SetReadOnly(true);
            edit->Enable(true);
        }
    return result;
}

void CIconDialog::DoDataExchange(DataExchange& exchange)
{
    DdxText(exchange, kIdcName, name_, kNameLimit);
    // The source rows are read-only: they are shown, never read back.
    if (inputRow_ && !exchange.Saving())
        DdxText(exchange, kSourceEdits[0], inputSources_[0]);
    if (unitsRow_)
        DdxText(exchange, kIdcUnits, units_, kUnitsLimit);
    // row is the index into kSourceEdits here, so its optional flag is optionalRows_[row - 1].
    for (std::size_t row = 1; row < kSourceEdits.size(); ++row)
        if (optionalRows_.at(row - 1) && !exchange.Saving())
            DdxText(exchange, kSourceEdits.at(row), inputSources_.at(row));
}

bool CIconDialog::AcceptsTypedNameAndUnits()
{
    std::vector<PageText> typed;
    typed.push_back({{kIdcName, "Icon Name"}, name_, nameAsFilled_});
    // Units are checked under the same condition on which OnOK writes them.
    if (unitsRow_ && icon_.OutputCount() > 0)
        typed.push_back({{kIdcUnits, "Units"}, units_, unitsAsFilled_});
    return AcceptsTypedTexts(*this, {}, typed);
}

void CIconDialog::OnOK()
{
    // Any failure returns with the dialog still open and pending_ kept, so a later successful OK
    // still applies the queued connectors.
    if (!UpdateData(true) || !AcceptsTypedNameAndUnits() || !ValidateFields())
        return;
    // Connectors are applied in the order they were last chosen, before any of the icon's other
    // fields are written.
    for (const PendingConnector& change : pending_)
        icon_.SetOptionalConnector(change.side, change.index, change.present, change.secondOutput);
    pending_.clear();
    ApplyToIcon();
    icon_.SetName(Utf8ToCp1252(name_, kNameLimit));
    if (unitsRow_ && icon_.OutputCount() > 0) {
        SetOutputData(icon_.GetOutputEntries()[0], Utf8ToCp1252(units_, kUnitsLimit));
        // The icons fed by this one take its labels again.
        for (int output = 0; output < icon_.OutputCount(); ++output)
            for (const LinkedInput& linked : icon_.FindLinkedInputs(output))
                linked.icon->PropagateSourceLabels(icon_, output);
    }
    EndDialog(kIdOk);
}

void CIconDialog::OnCancel()
{
    // The queued connector changes are dropped, so the icon keeps its connectors.
    pending_.clear();
    Dialog::OnCancel();
}

}  // namespace corvane
