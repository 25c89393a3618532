/*
 * Checks which file names may be opened as probe (RTT) or web pages, and which save path a page is
 * offered. ProbeFileRefusal and WebFileRefusal give no refusal for a name ending in .xml in any
 * case, or for a name with no extension. Any other name gets a refusal that names its last
 * extension. ProposeProbeSaveName and ProposeWebSaveName join a title onto a folder and say
 * whether the user must be asked before saving.
 */
#include "pages/PageFileNames.h"

#include <gtest/gtest.h>

namespace corvane {
namespace page_file_names_test {
namespace {

TEST(PageFileNamesTest, OnlyXmlInAnyCaseOrNoExtensionOpens)
{
    // Only the last extension counts: plant.xml.bak is refused as *.bak even though .xml appears
    // earlier in the name.
    const std::vector<std::pair<std::string, std::string>> cases{{"/p/plant.xml", ""}, {"/p/plant.XML", ""},
        {"/p/plant.Xml", ""}, {"/p/plant", ""}, {"/p/plant.txt", "*.txt file cannot be opened for RTT as *.xml"},
        {"/p/plant.xml.bak", "*.bak file cannot be opened for RTT as *.xml"}};
    for (const auto& [path, refusal] : cases) {
        SCOPED_TRACE(path);
        const auto got = ProbeFileRefusal(path);
        EXPECT_EQ(got.value_or(""), refusal);
    }
    // Web pages get the same extension test with different wording, and an accepted name gives an
    // optional that tests false.
    EXPECT_EQ(WebFileRefusal("/p/page.txt").value_or(""), "*.txt file cannot be opened as webpage");
    EXPECT_FALSE(WebFileRefusal("/p/page.XML"));
    EXPECT_FALSE(WebFileRefusal("/p/page"));
}

TEST(PageFileNamesTest, UntitledPagesAskAndSavedOnesGoIntoTheProbeFileFolder)
{
    struct Case {
        std::string title;
        std::string folder;
        std::string path;
        bool askFirst;
    };
    // As these cases show, the user is asked when the title is still a default one or when no
    // folder is known. Both "Real-Time Trending" and "real-time copy" are asked, while the shorter
    // "Real-Tim" is not. A separator is added only when the folder lacks one, .xml is appended
    // only when the title lacks it, and an absolute title ignores the folder.
    const std::vector<Case> cases{
        {"Real-Time Trending", "/home/u/pages/", "/home/u/pages/Real-Time Trending.xml", true},
        {"real-time copy", "/home/u/pages", "/home/u/pages/real-time copy.xml", true},
        {"Real-Tim", "/home/u/pages/", "/home/u/pages/Real-Tim.xml", false},
        {"boiler.xml", "/home/u/pages/", "/home/u/pages/boiler.xml", false},
        {"/elsewhere/boiler.xml", "/home/u/pages/", "/elsewhere/boiler.xml", false},
        // Never a name relative to the folder the program started in.
        {"boiler.xml", "", "boiler.xml", true},
        {"", "/home/u/pages/", "/home/u/pages/Real-Time Trending.xml", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + " in " + c.folder);
        const ProbeSaveName name = ProposeProbeSaveName(c.title, c.folder);
        EXPECT_EQ(name.path, c.path);
        EXPECT_EQ(name.askFirst, c.askFirst);
    }

    // A web page is untitled while its title begins "WebPage"; its title
    // is the page's name without extension.
    const std::vector<Case> web{
        {"WebPage", "/home/u/web/", "/home/u/web/WebPage.xml", true},
        {"webpage2", "/home/u/web/", "/home/u/web/webpage2.xml", true},
        {"mypage", "/home/u/web/", "/home/u/web/mypage.xml", false},
        {"Real-Time Trending.xml", "/home/u/web/", "/home/u/web/Real-Time Trending.xml", false},
    };
    // "webpage2" is still untitled, so the untitled test for web titles ignores case.
    for (const Case& c : web) {
        SCOPED_TRACE(c.title + " in " + c.folder);
        const ProbeSaveName name = ProposeWebSaveName(c.title, c.folder);
        EXPECT_EQ(name.path, c.path);
        EXPECT_EQ(name.askFirst, c.askFirst);
    }
}

}  // namespace
}  // namespace page_file_names_test
}  // namespace corvane
