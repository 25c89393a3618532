/*
 * Converts an edit's text to a 32-bit unsigned number and back for dialog data exchange; the
 * saving direction goes through DecimalTextToUnsigned.
 */
#include "shell/DdxTextUnsigned.h"

#include "platform/Control.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"

#include <limits>
#include <string>

namespace corvane {

std::uint32_t DecimalTextToUnsigned(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    if (at < text.size() && text[at] == '+')
        ++at;
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
    std::uint64_t value = 0;
    // Accumulates in 64 bits and stops at the first value above 4294967295, so "99999999999" gives
    // 4294967295 without overflow, "  +42kg" gives 42 and "-5" gives 0.
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + static_cast<std::uint64_t>(text[at] - '0');
        if (value > kMax)
            return static_cast<std::uint32_t>(kMax);
    }
    return static_cast<std::uint32_t>(value);
}

void DDX_TextUnsigned(DataExchange& exchange, int editId, std::uint32_t& value)
{
    if (!exchange.Active())
        return;
    Control* edit = exchange.Owner().GetControl(editId);
    if (edit == nullptr)
        return;
    if (exchange.Saving())
        value = DecimalTextToUnsigned(edit->GetText());
    else
        edit->SetText(std::to_string(value));
}

}  // namespace corvane
