/*
 * Checks three help-page helpers: where the help folder is, given a variable's value and the
 * program's folder; what the page for a numeric id is called; and which existing file FindHelpPage
 * returns for an id.
 */
#include "platform/HelpPage.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

namespace corvane {
namespace help_page_test {
namespace {

namespace fs = std::filesystem;
using test::ScratchFolder;

TEST(HelpPageTest, FolderComesFromTheVariableElseBesideTheProgram)
{
    EXPECT_EQ(HelpFolder("/srv/help", "/opt/corvane/bin"), fs::path("/srv/help"));
    // With the variable empty, the folder is the program folder's parent plus share/corvane/help,
    // and a trailing slash on the program folder gives the same shape.
    EXPECT_EQ(HelpFolder("", "/opt/corvane/bin"), fs::path("/opt/corvane/share/corvane/help"));
    EXPECT_EQ(HelpFolder("", "/usr/bin/"), fs::path("/usr/share/corvane/help"));
    EXPECT_TRUE(HelpFolder("", "").empty());
}

TEST(HelpPageTest, NamesPagesByTheIdInEightHexDigits)
{
    // A name is the id in eight lower-case hex digits, zero-padded, plus .html: 0x2ABCD becomes
    // 0002abcd.html.
    EXPECT_EQ(HelpPageName(0x20064), "00020064.html");
    EXPECT_EQ(HelpPageName(0), "00000000.html");
    EXPECT_EQ(HelpPageName(0x2ABCDu), "0002abcd.html");
    EXPECT_EQ(HelpPageName(0xFFFFFFFFu), "ffffffff.html");
    EXPECT_EQ(MissingHelpText(), "No help is available for this window.");
}

TEST(HelpPageTest, FindsOnlyExistingPageFiles)
{
    ScratchFolder help;
    const fs::path lower = help.Write("00020064.html");
    // This upper-case name is still found for 0x2ABCD, so the lookup does not need the exact case
    // that HelpPageName gives.
    const fs::path upper = help.Write("0002ABCD.html");
    fs::create_directory(help.Path() / "00000156.html");  // a folder is no page
    // A symlink to a page counts as a page, and the link's own path is returned rather than its
    // target.
    fs::create_symlink(lower, help.Path() / "00000008.html");

    EXPECT_EQ(FindHelpPage(help.Path(), 0x20064), lower);
    EXPECT_EQ(FindHelpPage(help.Path(), 0x2ABCD), upper);
    EXPECT_EQ(FindHelpPage(help.Path(), 8), help.Path() / "00000008.html");
    EXPECT_EQ(FindHelpPage(help.Path(), 0x156), std::nullopt);
    EXPECT_EQ(FindHelpPage(help.Path(), 0x20065), std::nullopt);
    EXPECT_EQ(FindHelpPage(help.Path() / "missing", 0x20064), std::nullopt);
    EXPECT_EQ(FindHelpPage({}, 0x20064), std::nullopt);
}

}  // namespace
}  // namespace help_page_test
}  // namespace corvane
