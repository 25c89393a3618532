#include "shell/CodePageCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace code_page_check_test {
namespace {

// Each text in a field of a page: what the logger cannot store in it is
// named with the page, the field and the first such character.
TEST(CodePageCheck, ATextWithAControlCharacterOrOneOutsideTheCodePageIsRefusedNamingPageAndField)
{
    const std::string printable = "; use only printable characters of Western European text (Windows-1252).";
    const std::string codePage = "\"; use only characters of Western European text (Windows-1252).";
    const struct {
        const char* what;
        std::string text;
        std::string refusal;  // empty: stored as it is
    } cases[] = {
        {"Western European text", "Caf\xC3\xA9 \xE2\x82\xAC 5\xC2\xB0 \xC2\xA0x", ""},
        {"a pasted tab", "Tank\tA", "System page, Unit Name: the logger cannot store a tab" + printable},
        {"CR LF", "Tank\r\nA", "System page, Unit Name: the logger cannot store a line break" + printable},
        {"LF alone", "Tank\n", "System page, Unit Name: the logger cannot store a line break" + printable},
        {"escape", "\x1B[0m",
            "System page, Unit Name: the logger cannot store a control character (U+001B)" + printable},
        {"NUL", std::string("A\0B", 3),
            "System page, Unit Name: the logger cannot store a control character (U+0000)" + printable},
        {"DEL", "A\x7F", "System page, Unit Name: the logger cannot store a control character (U+007F)" + printable},
        {"a C1 control the code page keeps", "A\xC2\x81",
            "System page, Unit Name: the logger cannot store a control character (U+0081)" + printable},
        {"a C1 control the code page lacks", "A\xC2\x85",
            "System page, Unit Name: the logger cannot store a control character (U+0085)" + printable},
        {"outside the code page", "Tank \xCE\xA9",
            "System page, Unit Name: the logger cannot store \"\xCE\xA9" + codePage},
        {"the first of both, outside the code page", "\xC5\x81\tA",
            "System page, Unit Name: the logger cannot store \"\xC5\x81" + codePage},
        {"the first of both, a tab", "A\t\xC5\x81",
            "System page, Unit Name: the logger cannot store a tab" + printable},
    };
    for (const auto& c : cases) {
        const std::vector<PageText> texts{{{7, "Unit Name"}, c.text, {}}};
        const std::vector<SettingProblem> problems = FindCodePageProblems("System", texts);
        if (c.refusal.empty()) {
            EXPECT_TRUE(problems.empty()) << c.what;
            continue;
        }
        EXPECT_EQ(problems, (std::vector<SettingProblem>{{7, c.refusal}})) << c.what;
    }

    // One problem per field, in the fields' order.
    const std::vector<PageText> fields{
        {{1, "Unit ID"}, "U\t1", {}}, {{2, "Unit Name"}, "Pump", {}}, {{3, "Calibration Note"}, "\xCE\xA9\r\n", {}}};
    EXPECT_EQ(FindCodePageProblems("System", fields),
        (std::vector<SettingProblem>{{1, "System page, Unit ID: the logger cannot store a tab" + printable},
            {3, "System page, Calibration Note: the logger cannot store \"\xCE\xA9" + codePage}}));
}

// A text left as the dialog was filled with it (from the logger or a stored
// net) passes, whatever it holds; once the user changes it, it is judged.
// Without a page name the field alone is named.
TEST(CodePageCheck, OnlyATextTheUserChangedIsJudged)
{
    const std::string printable = "; use only printable characters of Western European text (Windows-1252).";
    const std::vector<PageText> texts{
        {{1, "Unit Name"}, "Tank\tA", "Tank\tA"},
        {{2, "Module Name"}, "Tank\tB", "Tank\tA"},
        {{3, "Time Server"}, "A\xC2\x81", "A\xC2\x81"},
    };
    EXPECT_EQ(FindCodePageProblems("", texts),
        (std::vector<SettingProblem>{{2, "Module Name: the logger cannot store a tab" + printable}}));
}

// A field of several lines keeps its line breaks and tabs; a character
// without a Windows-1252 form is refused there as anywhere.
TEST(CodePageCheck, AFieldOfSeveralLinesKeepsItsLineBreaksAndTabs)
{
    const std::string codePage = "\"; use only characters of Western European text (Windows-1252).";
    const std::vector<PageText> texts{
        {{1, "Message"}, "Level\r\n\tlow\n", {}, true},
        {{2, "Note"}, "Pump\r\n\xC5\x81\t2", {}, true},
    };
    EXPECT_EQ(FindCodePageProblems("", texts),
        (std::vector<SettingProblem>{{2, "Note: the logger cannot store \"\xC5\x81" + codePage}}));
}

}  // namespace
}  // namespace code_page_check_test
}  // namespace corvane
