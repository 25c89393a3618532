#include "Word.h"

namespace corvane {

int Total(std::string_view words);  // not Lines.cpp's Counter::Total

// IsBlank(c) in a comment, "IsBlank(c)" in a text, and member and class
// calls, which no free function takes part in: none of them clashes.
int WordCount(std::string_view words, const Word& word, const Word* next)
{
    const char* note = "IsBlank(c)";
    if (word.IsBlank() || next->IsBlank() || Word::IsBlank(words) || note == nullptr)
        return 0;
    if (IsBlank(words.front()))
        return Total(words);
    return corvane::Count(words);
}

}  // namespace corvane
