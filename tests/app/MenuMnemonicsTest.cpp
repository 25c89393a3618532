// Every menu of every window kind: no two items share a mnemonic, so each
// Alt+letter reaches one item.
#include "LoggerConnectionTest.h"

#include "platform/FrameAutomation.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace corvane::test {
namespace menu_mnemonics_test {
namespace {

// The letter after a single '&' ("&&" is a plain ampersand), lower case.
std::optional<char> MnemonicOf(std::string_view text)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    }
    return std::nullopt;
}

// The items of one menu that share a mnemonic with an earlier one.
std::vector<std::string> Clashes(const std::vector<std::string>& texts)
{
    std::map<char, std::string> seen;
    std::vector<std::string> clashes;
    for (const std::string& text : texts) {
        const std::optional<char> letter = MnemonicOf(text);
        if (!letter)
            continue;
        if (const auto [at, added] = seen.emplace(*letter, text); !added)
            clashes.push_back(at->second + " / " + text);
    }
    return clashes;
}

TEST(MenuMnemonics, TheLetterAfterASingleAmpersand)
{
    EXPECT_EQ(MnemonicOf("Set Logger T&ime"), 'i');
    EXPECT_EQ(MnemonicOf("&Open...\tCtrl+O"), 'o');
    EXPECT_EQ(MnemonicOf("Salt && &Pepper"), 'p');
    EXPECT_EQ(MnemonicOf("Recent File"), std::nullopt);
    EXPECT_EQ(Clashes({"&Check Net", "Paper &Colour...", "&Query"}),
        std::vector<std::string>{"&Check Net / Paper &Colour..."});
}

class MenuMnemonicsTest : public LoggerConnectionTest {};

TEST_F(MenuMnemonicsTest, NoTwoItemsOfAMenuShareAMnemonicInAnyWindow)
{
    // With the production setting on, the run-time item is in its menu too.
    std::filesystem::create_directories(Scratch());
    std::ofstream(Scratch() / "settings.ini") << "[Software\\Tarnwick\\Corvane\\Admin]\nShowProduction = dword:1\n";
    StartProgram();
    for (const WindowKind kind :
        {WindowKind::CommWindow, WindowKind::ProgramDevelopment, WindowKind::Trending, WindowKind::WebDesign}) {
        SCOPED_TRACE(static_cast<int>(kind));
        ShowWindow(kind);
        const std::vector<std::string> titles = frame_automation::MenuBarTitles(*Shell().MainFrame());
        ASSERT_FALSE(titles.empty());
        EXPECT_EQ(Clashes(titles), std::vector<std::string>{});
        for (const std::string& title : titles) {
            const std::vector<std::string> items = frame_automation::MenuItemTexts(*Shell().MainFrame(), title);
            EXPECT_EQ(Clashes(items), std::vector<std::string>{}) << title;
        }
    }
}

}  // namespace
}  // namespace menu_mnemonics_test
}  // namespace corvane::test
