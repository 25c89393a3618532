/*
 * Tests two table-driven naming rules for probe files. ProbeFileRefusal accepts a path whose last
 * extension is .xml in any letter case, or a path with no extension, and refuses any other path
 * with a message naming that last extension. ProposeProbeSaveName turns a page title and a folder
 * into a save path, and says whether the user must be asked before saving.
 */
#include "pages/ProbeFileNames.h"

#include <gtest/gtest.h>

namespace corvane {
namespace probe_file_names_test {
namespace {

TEST(ProbeFileNamesTest, OnlyXmlInAnyCaseOrNoExtensionOpens)
{
    const std::vector<std::pair<std::string, std::string>> cases{{"/p/plant.xml", ""}, {"/p/plant.XML", ""},
        {"/p/plant.Xml", ""}, {"/p/plant", ""}, {"/p/plant.txt", "*.txt file cannot be opened for RTT as *.xml"},
        {"/p/plant.xml.bak", "*.bak file cannot be opened for RTT as *.xml"}};
    for (const auto& [path, refusal] : cases) {
        SCOPED_TRACE(path);
        const auto got = ProbeFileRefusal(path);
        // value_or("") lets an accepted path (no refusal) match the empty expectation. The
        // ".xml.bak" case shows that only the last extension is judged.
        EXPECT_EQ(got.value_or(""), refusal);
    }
}

TEST(ProbeFileNamesTest, UntitledPagesAskAndSavedOnesGoIntoTheProbeFileFolder)
{
    struct Case {
        std::string title;
        std::string folder;
        std::string path;
        bool askFirst;
    };
    // As the table reads, titles starting "Real-Time" in either case, and an empty title, get
    // ".xml" appended and must ask first. "Real-Tim" is taken as it stands. An absolute title
    // ignores the folder, a folder with or without a trailing slash joins with one slash, and an
    // empty folder forces the question.
    const std::vector<Case> cases{
        {"Real-Time Trending", "/home/u/pages/", "/home/u/pages/Real-Time Trending.xml", true},
        {"real-time copy", "/home/u/pages", "/home/u/pages/real-time copy.xml", true},
        {"Real-Tim", "/home/u/pages/", "/home/u/pages/Real-Tim", false},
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
}

}  // namespace
}  // namespace probe_file_names_test
}  // namespace corvane
