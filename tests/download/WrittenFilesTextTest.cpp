/*
 * Checks the message WrittenFilesText builds after a title. With no files it adds nothing. One
 * file is given as a full path. Several files in one folder name the folder once and list bare
 * names, while files in different folders list full paths. An optional closing note names the
 * files into which no row was converted, and a long list is cut off.
 */
#include "download/WrittenFilesText.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane {
namespace written_files_text_test {
namespace {

using Paths = std::vector<std::filesystem::path>;

TEST(WrittenFilesText, NamesWhereTheFilesWent)
{
    struct Case {
        Paths files;
        const char* expected;
    };
    // When all files share a folder, the heading says "written to" that folder. With mixed folders
    // the heading drops "to" and each line is a whole path.
    const Case cases[] = {
        {{}, "Done"},
        {{"/data/log.csv"}, "Done\n\nWritten to:\n/data/log.csv"},
        {{"/data/a.csv", "/data/b.csv"}, "Done\n\n2 files written to /data:\na.csv\nb.csv"},
        {{"/data/a.csv", "/other/b.csv"}, "Done\n\n2 files written:\n/data/a.csv\n/other/b.csv"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrittenFilesText("Done", c.files), c.expected);
}

TEST(WrittenFilesText, ClosesWithTheFilesIntoWhichNoRowWasConverted)
{
    struct Case {
        Paths files;
        Paths withoutRows;
        const char* expected;
    };
    // When every file lacks rows the note says "any of them". Otherwise it counts those files and
    // lists them in the same form as the main list, bare or whole.
    const Case cases[] = {
        {{"/data/log.csv"}, {"/data/log.csv"}, "Done\n\nWritten to:\n/data/log.csv\n\nNo row was converted."},
        {{"/data/a.csv", "/data/b.csv"}, {"/data/a.csv", "/data/b.csv"},
            "Done\n\n2 files written to /data:\na.csv\nb.csv\n\nNo row was converted into any of them."},
        {{"/data/a.csv", "/data/b.csv", "/data/c.csv"}, {"/data/b.csv"},
            "Done\n\n3 files written to /data:\na.csv\nb.csv\nc.csv\n\nNo row was converted into 1 of them:\nb.csv"},
        {{"/data/a.csv", "/other/b.csv", "/other/c.csv"}, {"/other/b.csv", "/other/c.csv"},
            "Done\n\n3 files written:\n/data/a.csv\n/other/b.csv\n/other/c.csv\n\nNo row was converted into 2 of "
            "them:\n/other/b.csv\n/other/c.csv"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrittenFilesText("Done", c.files, c.withoutRows), c.expected);
}

TEST(WrittenFilesText, ALongListNamesTheFirstAndCountsTheRest)
{
    Paths files;
    for (int i = 0; i < 11; ++i)
        files.emplace_back("/d/f" + std::to_string(i) + ".csv");
    const std::string text = WrittenFilesText("Done", files);
    // Eleven files: the list shows f0 to f7, eight names, then counts the other three. The absence
    // of f8 shows where the cut falls.
    EXPECT_NE(text.find("11 files written to /d:"), std::string::npos);
    EXPECT_NE(text.find("\nf7.csv\n... and 3 more"), std::string::npos) << text;
    EXPECT_EQ(text.find("f8.csv"), std::string::npos);
}

}  // namespace
}  // namespace written_files_text_test
}  // namespace corvane
