/*
 * Supplies the per-control exchange functions for a DataExchange pass: on load each one writes a
 * member into its control as text, check state or selection; on save each reads the control back,
 * parses and range-checks numbers, and stores the member only when the value is accepted. A
 * refused value goes through DataExchange::Refuse, which marks the pass failed, so every exchange
 * called afterwards returns at its Active check without touching control or member. The numeric
 * exchanges share ExchangeSigned, ExchangeUnsigned and ExchangeDouble, which use the public
 * parsers and take their messages from one table of refusal texts.
 */
#include "platform/DataExchange.h"

#include "base/Cp1252.h"
#include "platform/Application.h"
#include "platform/ButtonControl.h"
#include "platform/ComboBoxControl.h"
#include "platform/Control.h"
#include "platform/Dialog.h"
#include "platform/EditControl.h"
#include "platform/PromptSink.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace corvane {

namespace {

// The refusal texts of data exchange, in one place.
enum class Refusal { Integer, Unsigned, Number, IntegerRange, UnsignedRange, NumberRange, TooLong };

// Indexed by the Refusal value, so the order here must match the enum's; each placeholder matches
// the type Format is handed: 64-bit signed, 64-bit unsigned, double and size_t.
constexpr const char* kRefusalTexts[] = {
    "Enter a whole number.",
    "Enter a whole number of 0 or more.",
    "Enter a number.",
    "Enter a whole number from %" PRId64 " to %" PRId64 ".",
    "Enter a whole number from %" PRIu64 " to %" PRIu64 ".",
    "Enter a number from %g to %g.",
    "Enter no more than %zu characters.",
};

const char* RefusalText(Refusal r) { return kRefusalTexts[static_cast<int>(r)]; }

// Strips only ASCII space, tab, CR and LF from both ends; other whitespace such as a form feed
// stays and makes the parsers refuse. All-space text becomes empty.
std::string_view Trim(std::string_view text)
{
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

// snprintf keeps at most 159 characters plus the terminator; a refusal text with two 20-digit
// numbers is about 70.
template <class... Args> std::string Format(const char* format, Args... args)
{
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// Null when the dialog has no control with this id.
Control* FindControl(DataExchange& dx, int id) { return dx.Owner().GetControl(id); }

// Reads a control's text on save, writes it on load; false when the pass is over.
bool TextOf(DataExchange& dx, int id, std::string& text)
{
    if (!dx.Active())
        return false;
    Control* control = FindControl(dx, id);
    if (control == nullptr)
        return false;
    // The pass, not the caller, picks the direction.
    if (dx.Saving())
        text = control->GetText();
    else
        control->SetText(text);
    return true;
}

// minimum and maximum are read only when ranged is true. On save the text is parsed as 64-bit and
// must then fit int, so "3000000000" gets the plain whole-number refusal, not the range one. On
// any refusal the member keeps its old value.
void ExchangeSigned(DataExchange& dx, int id, int& value, std::int64_t minimum, std::int64_t maximum, bool ranged)
{
    if (!dx.Active() || FindControl(dx, id) == nullptr)
        return;
    if (!dx.Saving()) {
        FindControl(dx, id)->SetText(std::to_string(value));
        return;
    }
    std::string text;
    // The result can be ignored: Active and the control were checked above.
    TextOf(dx, id, text);
    std::int64_t parsed = 0;
    if (!ParseInt(text, parsed) || parsed < std::numeric_limits<int>::min()
        || parsed > std::numeric_limits<int>::max()) {
        dx.Refuse(id, RefusalText(Refusal::Integer));
        return;
    }
    // With 1 to 10, "12" is refused as "Enter a whole number from 1 to 10.".
    if (ranged && (parsed < minimum || parsed > maximum)) {
        dx.Refuse(id, Format(RefusalText(Refusal::IntegerRange), minimum, maximum));
        return;
    }
    value = static_cast<int>(parsed);
}

// ParseUnsigned takes no '-', so "-1" gets the whole-number-of-0-or-more refusal, as does anything
// above the uint32 maximum.
void ExchangeUnsigned(
    DataExchange& dx, int id, std::uint32_t& value, std::uint64_t minimum, std::uint64_t maximum, bool ranged)
{
    if (!dx.Active() || FindControl(dx, id) == nullptr)
        return;
    if (!dx.Saving()) {
        FindControl(dx, id)->SetText(std::to_string(value));
        return;
    }
    std::string text;
    TextOf(dx, id, text);
    std::uint64_t parsed = 0;
    if (!ParseUnsigned(text, parsed) || parsed > std::numeric_limits<std::uint32_t>::max()) {
        dx.Refuse(id, RefusalText(Refusal::Unsigned));
        return;
    }
    if (ranged && (parsed < minimum || parsed > maximum)) {
        dx.Refuse(id, Format(RefusalText(Refusal::UnsignedRange), minimum, maximum));
        return;
    }
    value = static_cast<std::uint32_t>(parsed);
}

// The significant digits a float's edit shows.
constexpr int kFloatDigits = 6;

// The text an edit shows for a number of the given significant digits.
std::string DoubleEditText(double value, int digits) { return Format("%.*g", digits, value); }

// digits sets the significant digits of the loaded text: 15 for a double, kFloatDigits for a
// float. On save any finite number ParseDouble accepts passes unless a range is set.
void ExchangeDouble(DataExchange& dx, int id, double& value, int digits, double minimum, double maximum, bool ranged)
{
    if (!dx.Active() || FindControl(dx, id) == nullptr)
        return;
    if (!dx.Saving()) {
        FindControl(dx, id)->SetText(DoubleEditText(value, digits));
        return;
    }
    std::string text;
    TextOf(dx, id, text);
    double parsed = 0;
    if (!ParseDouble(text, parsed)) {
        dx.Refuse(id, RefusalText(Refusal::Number));
        return;
    }
    if (ranged && (parsed < minimum || parsed > maximum)) {
        dx.Refuse(id, Format(RefusalText(Refusal::NumberRange), minimum, maximum));
        return;
    }
    value = parsed;
}

}  // namespace

// Only the first refusal of a pass shows a message; later calls return at once. Without a matching
// control the message still shows and the pass still fails.
void DataExchange::Refuse(int controlId, std::string_view text)
{
    if (failed_)
        return;
    failed_ = true;
    MessageBoxRequest request;
    request.owner = dialog_.Handle();
    request.text = std::string(text);
    request.icon = MessageBoxIcon::Warning;
    request.buttons = MessageBoxButtons::Ok;
    Application::Instance().Prompts().ShowMessageBox(request);
    if (Control* control = dialog_.GetControl(controlId)) {
        control->SetFocus();
        // Selecting the whole text lets the user type over the refused value.
        if (auto* edit = dynamic_cast<EditControl*>(control))
            edit->SetSel(0, -1);
    }
}

// Takes one optional sign, then requires a digit straight after it. Without that check,
// ParseUnsigned would trim and drop another '+', so "-+5" and "- 5" would pass.
bool ParseInt(std::string_view text, std::int64_t& value)
{
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::uint64_t magnitude = 0;
    if (text.empty() || text.front() < '0' || text.front() > '9' || !ParseUnsigned(text, magnitude))
        return false;
    // A negative magnitude may be one larger, 2^63, so that the int64 minimum can be entered.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    if (magnitude > limit)
        return false;
    // Negating in unsigned arithmetic avoids overflowing on the int64 minimum itself.
    value = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

// Refuses a sign other than one leading '+', any non-digit, and empty text.
bool ParseUnsigned(std::string_view text, std::uint64_t& value)
{
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    std::uint64_t result = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Checks before multiplying. With result 1844674407370955161, digit 5 gives (max - 5) / 10
        // = 1844674407370955161, not greater, so the result is exactly the maximum; digit 6 gives
        // 1844674407370955160 and is refused.
        if (result > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            return false;
        result = result * 10 + digit;
    }
    value = result;
    return true;
}

bool ParseDouble(std::string_view text, double& value)
{
    // strtod needs a NUL-terminated string, which a string_view does not promise.
    const std::string copy(Trim(text));
    if (copy.empty())
        return false;
    char* end = nullptr;
    // strtod only sets errno on a range error, so a stale value is cleared first.
    errno = 0;
    const double parsed = std::strtod(copy.c_str(), &end);
    // end must reach the last character, so trailing text is refused; isfinite also refuses "inf"
    // and "nan", which strtod accepts.
    if (end != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

// maxLength 0 means no limit; the length is measured with Cp1252Length, not the byte count.
// Accepted text is moved into the member.
void DdxText(DataExchange& dx, int id, std::string& value, std::size_t maxLength)
{
    if (!dx.Active() || FindControl(dx, id) == nullptr)
        return;
    if (!dx.Saving()) {
        FindControl(dx, id)->SetText(value);
        return;
    }
    std::string text;
    TextOf(dx, id, text);
    if (maxLength != 0 && Cp1252Length(text) > maxLength) {
        dx.Refuse(id, Format(RefusalText(Refusal::TooLong), maxLength));
        return;
    }
    value = std::move(text);
}

// Overloads without a range pass zero bounds with ranged false, so the bounds are never read.
void DdxInt(DataExchange& dx, int id, int& value) { ExchangeSigned(dx, id, value, 0, 0, false); }
void DdxInt(DataExchange& dx, int id, int& value, int minimum, int maximum)
{
    ExchangeSigned(dx, id, value, minimum, maximum, true);
}
void DdxUnsigned(DataExchange& dx, int id, std::uint32_t& value) { ExchangeUnsigned(dx, id, value, 0, 0, false); }
void DdxUnsigned(DataExchange& dx, int id, std::uint32_t& value, std::uint32_t minimum, std::uint32_t maximum)
{
    ExchangeUnsigned(dx, id, value, minimum, maximum, true);
}
void DdxFloat(DataExchange& dx, int id, double& value) { ExchangeDouble(dx, id, value, 15, 0, 0, false); }
void DdxFloat(DataExchange& dx, int id, double& value, double minimum, double maximum)
{
    ExchangeDouble(dx, id, value, 15, minimum, maximum, true);
}

// Exchanges through a double and narrows back only on a save the pass still accepts. Testing
// Active after the call also catches a refusal made by this exchange.
void DdxFloat(DataExchange& dx, int id, float& value)
{
    double wide = value;
    ExchangeDouble(dx, id, wide, kFloatDigits, 0, 0, false);
    if (dx.Saving() && dx.Active())
        value = static_cast<float>(wide);
}

void DdxFloat(DataExchange& dx, int id, float& value, float minimum, float maximum)
{
    double wide = value;
    ExchangeDouble(dx, id, wide, kFloatDigits, minimum, maximum, true);
    if (dx.Saving() && dx.Active())
        value = static_cast<float>(wide);
}

// Writes value as the 6-digit edit text and parses it back, giving what an untouched edit would
// save: 1.2345678f shows as "1.23457" and returns 1.23457f. Text that does not parse, such as
// "inf", gives value unchanged.
float FloatThroughEdit(float value)
{
    double parsed = 0;
    return ParseDouble(FloatEditText(value), parsed) ? static_cast<float>(parsed) : value;
}

std::string FloatEditText(float value) { return DoubleEditText(static_cast<double>(value), kFloatDigits); }

// Skipped when no button control answers to id; save stores GetCheck as it is.
void DdxCheck(DataExchange& dx, int id, int& value)
{
    if (!dx.Active())
        return;
    auto* button = dx.Owner().GetControlAs<ButtonControl>(id);
    if (button == nullptr)
        return;
    if (dx.Saving())
        value = button->GetCheck();
    else
        button->SetCheck(value);
}

// firstId is found by a linear search of the dialog's layout table, and its entry must be a radio
// button.
void DdxRadio(DataExchange& dx, int firstId, int& index)
{
    if (!dx.Active())
        return;
    // The group runs from its first button through the radio buttons that
    // follow it in the table, up to the next one that starts a group.
    const auto& controls = dx.Owner().Layout().controls;
    std::size_t start = 0;
    while (start < controls.size() && controls[start].id != firstId)
        ++start;
    if (start == controls.size() || controls[start].kind != ControlKind::RadioButton)
        return;
    int found = -1;
    int position = 0;
    // position counts table entries, including ones skipped for having no live button, so indices
    // follow the table order.
    for (std::size_t i = start; i < controls.size() && controls[i].kind == ControlKind::RadioButton; ++i, ++position) {
        // A kGroup style on the first button is expected; on any later one it ends the group.
        if (i > start && (controls[i].style & control_style::kGroup) != 0)
            break;
        auto* button = dx.Owner().GetControlAs<ButtonControl>(controls[i].id);
        if (button == nullptr)
            continue;
        if (dx.Saving()) {
            // The first checked button wins; with none checked, index becomes -1. On load an index
            // outside the group unchecks every button.
            if (button->GetCheck() != 0 && found < 0)
                found = position;
        } else {
            button->SetCheck(position == index ? 1 : 0);
        }
    }
    if (dx.Saving())
        index = found;
}

// The selected index passes through unchanged in both directions.
void DdxComboIndex(DataExchange& dx, int id, int& index)
{
    if (!dx.Active())
        return;
    auto* combo = dx.Owner().GetControlAs<ComboBoxControl>(id);
    if (combo == nullptr)
        return;
    if (dx.Saving())
        index = combo->GetCurSel();
    else
        combo->SetCurSel(index);
}

}  // namespace corvane
