/*
 * Edits a time-accumulator icon's unit and three option bits. The constructor reads the unit and
 * the bits from the icon into ints. DoDataExchange binds them to the unit combo and the check
 * boxes. ApplyToIcon rebuilds the option word and hands it to the icon together with the unit in
 * one SetOptions call.
 */
#include "icons/function/CTaccumDialog.h"

#include "base/BitHelpers.h"
#include "icons/function/CTaccumIcon.h"
#include "platform/ButtonControl.h"
#include "platform/ComboBoxControl.h"
#include "platform/DataExchange.h"
#include "res/ResourceIds.h"
#include "res/TaccumDialog.h"
#include "shell/ComboFill.h"

#include <array>

namespace corvane {
namespace {

// Combo indexes 0, 1 and 2 are mapped in ApplyToIcon to Seconds, Minutes and Hours, so the order
// here must match.
constexpr std::array<std::string_view, 3> kUnitTexts{"Seconds", "Minutes", "Hours"};

// Gives 1 when TestFlags reports the mask set in the word, otherwise 0, for the check box
// exchange.
int TaccumBit(std::uint16_t word, std::uint16_t mask)
{
    return TestFlags(word, mask) ? 1 : 0;
}

}  // namespace

CTaccumDialog::CTaccumDialog(CTaccumIcon& icon, Window* parent)
    : CIconDialog(res::kTaccumDialog, icon, 0, parent),
      watch_(icon),
      unit_(static_cast<int>(icon.GetUnit())),
      clearOnOutput_(TaccumBit(icon.OptionWord(), CTaccumIcon::kClearOnOutput)),
      clearOnEnable_(TaccumBit(icon.OptionWord(), CTaccumIcon::kClearOnEnable)),
      outputOnDisable_(TaccumBit(icon.OptionWord(), CTaccumIcon::kOutputOnDisable))
{
    SetSections(true, true, false);
}

bool CTaccumDialog::OnInitDialog()
{
    FillComboBox(*GetControlAs<ComboBoxControl>(res::kIdcTaccumUnit), kUnitTexts, 0,
        static_cast<int>(kUnitTexts.size()) - 1);
    const bool result = CIconDialog::OnInitDialog();
    // Runs after the base initialisation; the label names the source of input 1 in brackets.
    GetControl(res::kIdcTaccumInputText)->SetText("[" + InputSourceText(1) + "] was HIGH.");
    // Nothing in the record keeps this choice, so it is never offered.
    auto* negation = GetControlAs<ButtonControl>(res::kIdcTaccumOnNegation);
    // The negation box is forced unchecked and disabled each time the dialog opens.
    negation->SetCheck(0);
    negation->Enable(false);
    return result;
}

void CTaccumDialog::DoDataExchange(DataExchange& exchange)
{
    DdxComboIndex(exchange, res::kIdcTaccumUnit, unit_);
    DdxCheck(exchange, res::kIdcTaccumClearOnOutput, clearOnOutput_);
    DdxCheck(exchange, res::kIdcTaccumClearOnEnable, clearOnEnable_);
    DdxCheck(exchange, res::kIdcTaccumOutputOnDisable, outputOnDisable_);
    CIconDialog::DoDataExchange(exchange);
}

void CTaccumDialog::ApplyToIcon()
{
    // Any index other than 1 or 2, including -1 for no selection, gives Seconds.
    CTaccumIcon::Unit unit = CTaccumIcon::Unit::Seconds;
    if (unit_ == 1)
        unit = CTaccumIcon::Unit::Minutes;
    else if (unit_ == 2)
        unit = CTaccumIcon::Unit::Hours;
    // The word starts from zero, so it holds only these three options.
    std::uint16_t bits = 0;
    SetFlagBits16(bits, CTaccumIcon::kOutputOnDisable, outputOnDisable_ != 0);
    SetFlagBits16(bits, CTaccumIcon::kClearOnOutput, clearOnOutput_ != 0);
    SetFlagBits16(bits, CTaccumIcon::kClearOnEnable, clearOnEnable_ != 0);
    watch_.SetOptions(unit, bits);
}

}  // namespace corvane
