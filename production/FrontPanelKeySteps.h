#pragma once

#include <optional>
#include <string_view>

namespace corvane {

// The front-panel button test's steps, apart from its page: the technician
// presses and releases "Next", "Select", "Enable" and "Stop" in turn while
// the logger reports each change of its key state as "panel[Chg]" and two
// characters. Each key's pressed state is passed over and its released
// state moves to the next key; any other state fails the test.
class FrontPanelKeySteps {
public:
    static constexpr int kIdle = 0;
    static constexpr int kFirstKey = 2;  // "Next"
    static constexpr int kLastKey = 5;   // "Stop"
    static constexpr int kDone = 6;      // every key released in turn
    static constexpr int kFailed = 7;

    enum class Outcome {
        None,     // nothing changes
        NextKey,  // the step moved to the next key
        AllKeys,  // the last key was released: the step is kDone
        Failed,   // a wrong key state: the step is kFailed
    };

    int Step() const { return step_; }
    // Waits for the first key.
    void Start() { step_ = kFirstKey; }
    // The logger's key state while the test waits for a key; nothing in
    // the other steps.
    Outcome Take(std::string_view keyState);

    // The technician's instruction for a key's step (kFirstKey..kLastKey),
    // else empty.
    static std::string_view KeyPrompt(int step);
    // The key state of a logger text that reports one (the last two
    // characters of a text holding "panel[Chg]"), else nothing.
    static std::optional<std::string_view> KeyState(std::string_view text);

private:
    int step_ = kIdle;
};

}  // namespace corvane
