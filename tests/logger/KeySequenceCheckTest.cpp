/*
 * Tests CheckKeySequence, which upper-cases the string in place and then faults it. It gives
 * Length unless the text is six characters, counted as UTF-8 characters and not bytes, and gives
 * Character if any of them is not U, D, B or S. KeySequenceFaultText gives the message for each
 * fault.
 */
#include "logger/KeySequenceCheck.h"

#include <gtest/gtest.h>

namespace corvane {
namespace key_sequence_check_test {
namespace {

TEST(KeySequenceCheck, UpperCasesThenWantsSixKeysOfUDBS)
{
    struct Case {
        const char* typed;
        const char* kept;
        KeySequenceFault fault;
    };
    const Case cases[] = {
        {"DSBDSU", "DSBDSU", KeySequenceFault::None},
        {"udbsud", "UDBSUD", KeySequenceFault::None},
        {"uDbSsS", "UDBSSS", KeySequenceFault::None},
        {"DSBDS", "DSBDS", KeySequenceFault::Length},
        {"DSBDSUU", "DSBDSUU", KeySequenceFault::Length},
        {"", "", KeySequenceFault::Length},
        {"dsbdsx", "DSBDSX", KeySequenceFault::Character},
        {"DSB DS", "DSB DS", KeySequenceFault::Character},
        {"DSBDS1", "DSBDS1", KeySequenceFault::Character},
        // Six characters, one of them two bytes long in UTF-8.
        {"DSBDS\xC3\xBC", "DSBDS\xC3\xBC", KeySequenceFault::Character},
        // A wrong letter in a sequence of the wrong length: the length is told.
        {"xx", "XX", KeySequenceFault::Length},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string sequence = c.typed;
        // The string is upper-cased even when the check fails, and bytes that are not ASCII
        // letters are left alone.
        EXPECT_EQ(CheckKeySequence(sequence), c.fault);
        EXPECT_EQ(sequence, c.kept);
    }
}

TEST(KeySequenceCheck, EachFaultHasItsText)
{
    EXPECT_EQ(KeySequenceFaultText(KeySequenceFault::Length), "Enter a 6-character key sequence");
    EXPECT_EQ(KeySequenceFaultText(KeySequenceFault::Character), "Invalid key sequence character");
    EXPECT_TRUE(KeySequenceFaultText(KeySequenceFault::None).empty());
}

}  // namespace
}  // namespace key_sequence_check_test
}  // namespace corvane
