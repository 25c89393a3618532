/*
 * A word is a view of its text, and it counts as blank when that view is empty, whether tested on
 * a word or on any view.
 */
#include <string_view>

namespace corvane {

struct Word {
    bool IsBlank() const { return text.empty(); }
    static bool IsBlank(std::string_view text) { return text.empty(); }
    std::string_view text;
};

}  // namespace corvane
