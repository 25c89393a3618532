/*
 * Picks the text shown for a failed reply. Error text whose first four characters match "%s: "
 * (the letter compared case-insensitively) is replaced by the reply's text from data offset 6,
 * converted from Windows-1252 to UTF-8. Any other text, including text shorter than four
 * characters, gives ShownErrorText.
 */
#include "commwindow/ReplyErrorText.h"

#include "base/Cp1252.h"
#include "halvix/CReplyMessage.h"

#include <cctype>
#include <cstddef>
#include <string_view>

namespace corvane {

std::string ReplyErrorText(const CReplyMessage& reply)
{
    constexpr std::string_view kPlaceholder = "%s: ";
    constexpr std::size_t kSubstituteOffset = 6;
    const std::string& text = reply.ErrorText();
    bool placeholder = text.size() >= kPlaceholder.size();
    for (std::size_t i = 0; placeholder && i < kPlaceholder.size(); ++i)
        placeholder = std::tolower(static_cast<unsigned char>(text[i])) == kPlaceholder[i];
    return placeholder ? Cp1252ToUtf8(reply.TextAt(kSubstituteOffset)) : reply.ShownErrorText();
}

}  // namespace corvane
