/*
 * Checks JoinCardSession, which joins a session folder's HEADER and its numbered .vrd data files
 * into one raw file. Each test builds the folder's entries under the scratch folder, joins them
 * into Raw() and checks the result. On success it compares the joined bytes, the byte count and
 * the named gaps; on failure it checks which file failed, how many bytes were joined before it and
 * whether that file was opened. Cases are tabled, and the session folder is removed before each
 * case so one case's entries never reach the next.
 */
#include "download/CardSessionJoin.h"

#include "ScratchFolder.h"
#include "base/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace corvane {
namespace card_session_join_test {
namespace {

using test::ScratchFolder;

// An entry of a session folder: a file with its bytes, or a folder (which
// is there but cannot be read as a file).
struct Entry {
    const char* name;
    std::string bytes;
    // When set, the entry is made as a folder under that name and its bytes are ignored; the
    // failure cases expect such an entry to open but fail at its first read (offset 0).
    bool folder = false;
};

std::string ReadText(const std::filesystem::path& path)
{
    // The 1 << 24 byte cap (16 MiB) is far above the largest joined file here, two 200,000-byte
    // files. A read error fails the test through EXPECT_FALSE, but the bytes read are still
    // returned.
    const FileContents contents = ReadWholeFile(path, std::size_t{1} << 24);
    EXPECT_FALSE(contents.error) << contents.error.message;
    return std::string(contents.bytes.begin(), contents.bytes.end());
}

class CardSessionJoinTest : public ::testing::Test {
protected:
    std::filesystem::path Session(const std::vector<Entry>& entries) const
    {
        // The folder name must match the prefix Session passes to scratch_.Write below, because
        // the files are written relative to the scratch root.
        const std::filesystem::path folder = scratch_.Path() / "6720A000";
        std::filesystem::create_directories(folder);
        for (const Entry& entry : entries) {
            if (entry.folder)
                std::filesystem::create_directory(folder / entry.name);
            else
                scratch_.Write(std::string("6720A000/") + entry.name, entry.bytes);
        }
        return folder;
    }
    // The output sits beside the session folder, not inside it, so the raw file is not itself an
    // entry of the folder being joined.
    std::filesystem::path Raw() const { return scratch_.Path() / "quvBinDownload.bin"; }

    ScratchFolder scratch_;
};

TEST_F(CardSessionJoinTest, JoinsHeaderAndEveryDataFileInNumberOrderAndNamesTheGaps)
{
    // Longer than one read, so a file is joined in several.
    const std::string big(200'000, 'b');
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        std::string joined;
        std::vector<std::string> missing;
    };
    // Entries are listed out of number order to show that joining goes by the number in the name.
    // A single missing number is named alone, and a run is named first to last: 0–1 before 2, and
    // 4–6 between 3 and 7. A .vre file and a name that is not all digits are not data files, names
    // match in any case, and empty files add nothing without counting as gaps.
    const Case cases[] = {
        {"gap after 0", {{"HEADER", "head"}, {"00000000.vrd", "zero"}, {"00000002.vrd", "two"}}, "headzerotwo",
            {"00000001.vrd"}},
        {"gaps before, between and a run",
            {{"HEADER", "h"}, {"00000007.vrd", "7"}, {"00000003.vrd", "3"}, {"00000002.vrd", "2"}}, "h237",
            {"00000000.vrd to 00000001.vrd", "00000004.vrd to 00000006.vrd"}},
        {"no data files", {{"HEADER", "head"}, {"12345678.vre", "stop"}, {"0000000x.vrd", "odd"}}, "head", {}},
        {"names in other cases", {{"header", "h"}, {"00000000.VRD", "0"}, {"00000001.Vrd", "1"}}, "h01", {}},
        {"large files", {{"HEADER", big}, {"00000000.vrd", big}}, big + big, {}},
        {"empty files", {{"HEADER", ""}, {"00000000.vrd", ""}, {"00000001.vrd", "x"}}, "x", {}},
    };
    for (const Case& c : cases) {
        // Session only adds entries, so the previous case's folder is cleared first.
        std::filesystem::remove_all(scratch_.Path() / "6720A000");
        const CardSessionJoinResult result = JoinCardSession(Session(c.entries), Raw());
        ASSERT_TRUE(result) << c.what << ": " << result.reason;
        // bytes counts what was written, e.g. 4 + 4 + 3 = 11 for "headzerotwo".
        EXPECT_EQ(result.bytes, c.joined.size()) << c.what;
        EXPECT_EQ(ReadText(Raw()), c.joined) << c.what;
        EXPECT_EQ(result.missing, c.missing) << c.what;
    }
}

TEST_F(CardSessionJoinTest, NamesTheFileThatCouldNotBeOpenedOrRead)
{
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        const char* failedFile;
        std::uint64_t bytesBefore;
        std::optional<std::uint64_t> offset;  // nothing: the file could not be opened
    };
    // bytesBefore is what was joined before the failure: "head" and "zero" give 8 before
    // 00000001.VRD fails. A missing HEADER fails at opening, so offset is empty and no data file
    // is joined. A folder named HEADER opens but fails at offset 0.
    const Case cases[] = {
        {"no HEADER", {{"00000000.vrd", "zero"}}, "HEADER", 0, std::nullopt},
        {"HEADER unreadable", {{"HEADER", "", true}}, "HEADER", 0, 0},
        {"data file unreadable", {{"HEADER", "head"}, {"00000000.vrd", "zero"}, {"00000001.VRD", "", true}},
            "00000001.VRD", 8, 0},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(scratch_.Path() / "6720A000");
        const std::filesystem::path folder = Session(c.entries);
        const CardSessionJoinResult result = JoinCardSession(folder, Raw());
        EXPECT_EQ(result.failure, CardSessionJoinFailure::SessionFile) << c.what;
        // The failing file is named by its full path, with its name in its own case.
        EXPECT_EQ(result.file, folder / c.failedFile) << c.what;
        EXPECT_FALSE(result.reason.empty()) << c.what;
        EXPECT_EQ(result.bytes, c.bytesBefore) << c.what;
        EXPECT_EQ(result.offset, c.offset) << c.what;
    }
}

TEST_F(CardSessionJoinTest, AMissingSessionFolderOrRawFolderIsReported)
{
    // A missing session folder is reported as a SessionFile failure that names the folder itself.
    const CardSessionJoinResult noFolder = JoinCardSession(scratch_.Path() / "missing", Raw());
    EXPECT_EQ(noFolder.failure, CardSessionJoinFailure::SessionFile);
    EXPECT_EQ(noFolder.file, scratch_.Path() / "missing");

    const std::filesystem::path raw = scratch_.Path() / "no-such-folder" / "quvBinDownload.bin";
    // Here the session is readable but the raw file's folder does not exist, so the failure is
    // RawFile and names the raw path.
    const CardSessionJoinResult noRaw = JoinCardSession(Session({{"HEADER", "head"}}), raw);
    EXPECT_EQ(noRaw.failure, CardSessionJoinFailure::RawFile);
    EXPECT_EQ(noRaw.file, raw);
}

}  // namespace
}  // namespace card_session_join_test
}  // namespace corvane
