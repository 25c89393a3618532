#pragma once

#include "platform/PromptSink.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

class CommWindowServices;
class Window;

// The boxes the Communication Window's commands show over its view: notes
// (with a stop icon for failures), questions, and the refusal of a request
// the logged-in user has no right to.
class CommandBoxes {
public:
    CommandBoxes(Window& owner, CommWindowServices& services) : owner_(owner), services_(services) {}

    void Show(std::string text, std::string caption, bool stopIcon = false);
    // A question box; returns the button chosen.
    int Ask(std::string text, std::string caption, MessageBoxButtons buttons);
    // The rights test of a command's request; false after the refusal box.
    bool MayRequest(std::uint16_t requestCode, std::string_view caption);
    // String 2030 under the command's caption.
    void ShowRightsRefusal(std::string_view caption);

private:
    Window& owner_;
    CommWindowServices& services_;
};

}  // namespace corvane
