#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// A fault the simulated logger shows, for tests.
struct SimFault {
    enum class Kind {
        Delay,       // answer after delayMs
        ErrorReply,  // answer with an error reply of code and text instead
        NoReply,     // do not answer
        DropLink,    // close the link instead of answering
        // Answer, and when the request starts a session download, lose its
        // second data block (the next offset does not follow on) or send
        // nothing after its first data block.
        SdlSkipBlock,
        SdlStall,
        // Answer with the first byte of the reply's data inverted (a reply
        // of an error or without data goes as it is): a malformed block.
        Garble,
        // Answer with the reply's data cut to its first keptBytes bytes (an
        // error answer, or one no longer than that, goes as it is): a reply
        // too short for what it should hold, or one without data.
        Cut,
    };
    Kind kind = Kind::NoReply;
    std::optional<std::uint16_t> requestType;  // nothing: every request type
    std::uint32_t delayMs = 0;
    std::uint16_t code = 0;
    std::string text;
    int count = -1;  // how many requests it applies to; -1 without end
    // How many matching requests are answered as usual before it applies
    // (a reflash step, say, after the steps before it).
    int skip = 0;
    // Cut: how many bytes of the reply's data are kept.
    std::uint32_t keptBytes = 0;
};

// Reads a fault from its text form:
//   no-reply:TYPE   drop:TYPE   delay:TYPE:MS   error:TYPE:CODE:TEXT
//   sdl-skip-block:TYPE   sdl-stall:TYPE   garble:TYPE   cut:TYPE:BYTES
// TYPE is a request type or "*" for any, optionally followed by "+SKIP" to
// answer that many matching requests as usual first and by "/N" to apply
// to N requests only; numbers may be given in hexadecimal after "0x".
std::optional<SimFault> ParseSimFault(std::string_view text);

}  // namespace corvane
