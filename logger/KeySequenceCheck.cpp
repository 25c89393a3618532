/*
 * Checks a front-panel unlock key sequence after upper-casing it, and gives the refusal text of
 * each fault.
 */
#include "logger/KeySequenceCheck.h"

#include "base/Cp1252.h"

#include <algorithm>

namespace corvane {

namespace {

constexpr std::size_t kSequenceLength = 6;
constexpr std::string_view kKeys = "UDBS";

}  // namespace

KeySequenceFault CheckKeySequence(std::string& sequence)
{
    // Only ASCII letters change case; the bytes of other characters stay.
    std::transform(sequence.begin(), sequence.end(), sequence.begin(),
        [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    // Length is decided before any character is looked at, so a seven-key sequence such as
    // "UUDDBBS" is Length, never Character.
    if (Cp1252Length(sequence) != kSequenceLength)
        return KeySequenceFault::Length;
    // Each byte must be one of U, D, B or S after upper-casing, so "udbsuq" gives Character
    // because of its q.
    const bool allKeys
        = std::all_of(sequence.begin(), sequence.end(), [](char c) { return kKeys.find(c) != std::string_view::npos; });
    return allKeys ? KeySequenceFault::None : KeySequenceFault::Character;
}

std::string_view KeySequenceFaultText(KeySequenceFault fault)
{
    switch (fault) {
    case KeySequenceFault::Length: return "Enter a 6-character key sequence";
    case KeySequenceFault::Character: return "Invalid key sequence character";
    case KeySequenceFault::None: break;
    }
    // Reached only for None, which gives the empty view.
    return {};
}

}  // namespace corvane
