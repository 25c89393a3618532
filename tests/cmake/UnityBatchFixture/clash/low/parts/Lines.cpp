/*
 * Returns a line's length, or 0 when its first character is a space, by way of a counter in an
 * unnamed namespace and a file-static blank test.
 */
#include <string_view>

namespace corvane {
namespace {

struct Counter {
    int Total(std::string_view text) const { return static_cast<int>(text.size()); }
};

int Count(std::string_view text) { return Counter{}.Total(text); }

}  // namespace

static bool IsBlank(char c) { return c == ' '; }

int LineLength(std::string_view line) { return IsBlank(line.front()) ? 0 : Count(line); }

}  // namespace corvane
