#pragma once

#include <string>
#include <string_view>

namespace corvane {

// What is wrong with a front-panel unlock key sequence.
enum class KeySequenceFault {
    None,
    Length,     // not exactly six characters
    Character,  // a character other than U, D, B or S
};

// Upper-cases the sequence's letters in place, then checks it: exactly six
// characters, each U (up), D (down), B (back) or S (select). The length is
// checked first.
KeySequenceFault CheckKeySequence(std::string& sequence);

// The refusal text of a fault; empty for None.
std::string_view KeySequenceFaultText(KeySequenceFault fault);

}  // namespace corvane
