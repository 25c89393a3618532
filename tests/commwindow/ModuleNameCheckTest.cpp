#include "commwindow/ModuleNameCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace module_name_check_test {
namespace {

// A module keeps 32 Windows-1252 characters: an empty name and a longer one
// are refused, a character outside ASCII counting once.
TEST(ModuleNameCheck, RefusesEmptyAndTooLongNames)
{
    std::string accented;
    for (int i = 0; i < 32; ++i)
        accented += "\xC3\xA9";  // é: two UTF-8 bytes, one byte in the module
    const struct {
        std::string name;
        std::string refusal;
    } cases[] = {
        {"Digital I/O", ""},
        {std::string(32, 'x'), ""},
        {accented, ""},
        {"", "Module name: enter a name; it cannot be empty."},
        {" \t ", "Module name: enter a name; it cannot be empty."},
        {std::string(33, 'x'), "Module name: the module keeps at most 32 characters; this name has 33."},
        {accented + "\xE2\x82\xAC", "Module name: the module keeps at most 32 characters; this name has 33."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckModuleName(c.name), c.refusal);
    }
}

}  // namespace
}  // namespace module_name_check_test
}  // namespace corvane
