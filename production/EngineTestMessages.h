#pragma once

#include "platform/Message.h"

#include <optional>
#include <string>

namespace corvane {

// What the engineering test pages and dialogs make of the communications
// library's messages.

// The logger's test result text that an unsolicited message carries (kind
// 0xE021); nothing for any other kind. The message's payload is freed.
std::optional<std::string> TakeTestResultText(Message& message);

// The box of a request the logger did not answer in time: "** TIMEOUT **"
// titled "Communication Timeout".
void ShowTimeoutBox(WindowHandle owner);

}  // namespace corvane
