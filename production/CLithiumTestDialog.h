#pragma once

#include "platform/Dialog.h"

#include <cstdint>
#include <string_view>

namespace corvane {

class CReplyMessage;

// "Lithium Test Dialog": the logger's lithium battery state, "Good" or
// "Low" by the low-battery bit (0x200) of the status word in its state
// block. The block is asked for again as soon as each arrives, so the state
// follows the battery while the dialog is open; a block too short to hold
// the word stops the polling with a box.
class CLithiumTestDialog : public Dialog {
public:
    static constexpr std::uint32_t kLowBatteryBit = 0x200;

    explicit CLithiumTestDialog(Window* parent = nullptr);

    std::intptr_t OnMessage(Message& message) override;

protected:
    bool OnInitDialog() override;

private:
    void OnReply(const CReplyMessage& reply);
    void ShowError(std::string_view text, std::string_view caption);
};

}  // namespace corvane
