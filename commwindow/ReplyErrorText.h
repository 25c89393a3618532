#pragma once

#include <string>

namespace corvane {

class CReplyMessage;

// The error text of a failed reply: one that starts with "%s: " (any case)
// stands for the text the reply's data holds from byte 6. The text is
// given in UTF-8, for showing.
std::string ReplyErrorText(const CReplyMessage& reply);

}  // namespace corvane
