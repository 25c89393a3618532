/*
 * Tests PageFileDownload, which fetches a page file from the logger block by block into a cache
 * folder. Begin creates an empty target. A test then feeds TakeBlock answers built at NextOffset
 * until it returns Done or Failed, and ends with Finish or Abandon. The helpers build answers in
 * the logger's layout from a patterned file. The cases cover reassembly, rejected answers,
 * uncertain file ends, keeping an earlier cached file, and refused names or folders.
 */
#include "pages/PageFileDownload.h"

#include "ScratchFolder.h"
#include "halvix/protocol/WebStoreLayout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace corvane {
namespace page_file_download_test {
namespace {

using Step = PageFileDownload::Step;

// Reads the whole file as bytes; a missing file gives an empty vector.
std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The logger's answer: u32 offset, u32 the file's length, then the block.
std::vector<std::uint8_t> AnswerGiving(
    std::uint32_t offset, std::uint32_t length, const std::vector<std::uint8_t>& file, std::size_t count)
{
    std::vector<std::uint8_t> reply;
    // Each value is written least significant byte first, so 2500 becomes C4 09 00 00.
    for (const std::uint32_t value : {offset, length})
        for (int i = 0; i < 4; ++i)
            reply.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    // The block is the file's bytes from offset to offset plus count, and callers keep that range
    // inside the file.
    reply.insert(reply.end(), file.begin() + offset, file.begin() + static_cast<std::ptrdiff_t>(offset + count));
    return reply;
}

std::vector<std::uint8_t> Answer(std::uint32_t offset, const std::vector<std::uint8_t>& file, std::size_t count)
{
    // Answer always states the true file length, while AnswerGiving lets a test state another one.
    return AnswerGiving(offset, static_cast<std::uint32_t>(file.size()), file, count);
}

std::vector<std::uint8_t> Pattern(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return bytes;
}

TEST(PageFileDownloadTest, FileNameIsTheTextAfterTheLastSeparator)
{
    const struct {
        const char* path;
        const char* name;
    } cases[] = {{"/custom/logo.gif", "logo.gif"}, {"logo.gif", "logo.gif"}, {"/custom/a\\b.gif", "b.gif"},
        {"/custom/", ""}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(PageFileDownload::FileNameOf(c.path), c.name) << c.path;
}

TEST(PageFileDownloadTest, BlocksInOrderMakeTheWholeFile)
{
    test::ScratchFolder scratch;
    const auto folder = scratch.Path() / "NetCache";
    // Several full blocks and a short one; an exact multiple ends with its
    // last full block; an empty file is one empty block.
    for (const std::size_t size : {std::size_t{2500}, kWebStoreBlockBytes * 2, std::size_t{0}}) {
        const std::vector<std::uint8_t> file = Pattern(size);
        PageFileDownload download("/custom/logo.gif", folder);
        ASSERT_TRUE(download.Begin()) << size;
        // The folder is made, and the empty file stands for the one coming.
        ASSERT_TRUE(std::filesystem::exists(download.Target()));
        EXPECT_EQ(std::filesystem::file_size(download.Target()), 0u);
        Step step = Step::More;
        while (step == Step::More) {
            const std::uint32_t offset = download.NextOffset();
            // The count is the smaller of a full block and what is left, so 2500 bytes end with a
            // short block and an empty file gets one empty block.
            step = download.TakeBlock(Answer(offset, file, std::min(kWebStoreBlockBytes, size - offset)));
        }
        ASSERT_EQ(step, Step::Done) << size;
        ASSERT_TRUE(download.Finish());
        EXPECT_EQ(FileBytes(folder / "logo.gif"), file) << size;
        std::filesystem::remove(folder / "logo.gif");
    }
}

TEST(PageFileDownloadTest, UnsoundAnswersFailAndAbandoningLeavesNoFile)
{
    test::ScratchFolder scratch;
    const std::vector<std::uint8_t> file = Pattern(3000);
    std::vector<std::uint8_t> tooLong = Answer(1000, file, kWebStoreBlockBytes + 1);
    const std::vector<std::uint8_t> wrongOffset = Answer(500, file, kWebStoreBlockBytes);
    // After a good first block, each of these must fail. They are answers too short to hold both
    // header values, one at offset 500, one starting again at offset 0, and one with more than a
    // full block of bytes.
    const std::vector<std::vector<std::uint8_t>> seconds{{}, {0xE8}, {0xE8, 0x03}, {0xE8, 0x03, 0},
        {0xE8, 0x03, 0, 0, 0xB8, 0x0B, 0}, wrongOffset, Answer(0, file, 10), tooLong};
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        PageFileDownload download("/custom/logo.gif", scratch.Path());
        ASSERT_TRUE(download.Begin());
        ASSERT_EQ(download.TakeBlock(Answer(0, file, kWebStoreBlockBytes)), Step::More);
        EXPECT_EQ(download.TakeBlock(seconds[i]), Step::Failed) << i;
        // Abandon must leave no target behind, not even the empty file Begin created.
        download.Abandon();
        EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "logo.gif")) << i;
    }
    // A file beyond the largest image the store holds.
    PageFileDownload large("/custom/large.bin", scratch.Path());
    ASSERT_TRUE(large.Begin());
    // A stated length above kWebStoreLargestImage is rejected as malformed before any bytes count,
    // so the next offset stays 0.
    EXPECT_EQ(large.TakeBlock(AnswerGiving(0, kWebStoreLargestImage + 1, file, kWebStoreBlockBytes)), Step::Failed);
    EXPECT_EQ(large.GetFailure(), PageFileDownload::Failure::MalformedBlock);
    EXPECT_EQ(large.NextOffset(), 0u);
}

// A block shorter than a whole one before the file's length (one cut on
// its way) is followed by a read at the length reached, whatever the file
// holds: the file ends at its length and nowhere else. No bytes before
// that length, bytes past it, or another length leave its end in doubt:
// the download fails, saying so.
TEST(PageFileDownloadTest, ABlockCutOnItsWayIsReadOnAndAFileWhoseEndIsInDoubtFails)
{
    test::ScratchFolder scratch;
    const std::vector<std::uint8_t> file = Pattern(692);
    const struct {
        const char* name;
        std::vector<std::size_t> cuts;  // the bytes of the first answers
    } readOn[]
        = {{"cut at 400 bytes", {400}}, {"cut inside a picture's signature", {2}}, {"cut to a byte, twice", {1, 1}}};
    for (const auto& c : readOn) {
        SCOPED_TRACE(c.name);
        PageFileDownload download("/custom/pic.webp", scratch.Path());
        ASSERT_TRUE(download.Begin());
        for (const std::size_t cut : c.cuts)
            ASSERT_EQ(download.TakeBlock(Answer(download.NextOffset(), file, cut)), Step::More);
        // rest is what the file still lacks after the cuts, and one answer carrying it must finish
        // the download.
        const std::uint32_t rest = static_cast<std::uint32_t>(file.size()) - download.NextOffset();
        ASSERT_EQ(download.TakeBlock(Answer(download.NextOffset(), file, rest)), Step::Done);
        EXPECT_EQ(download.FileLength(), std::optional<std::uint32_t>(692));
        ASSERT_TRUE(download.Finish());
        EXPECT_EQ(FileBytes(download.Target()), file);
        std::filesystem::remove(download.Target());
    }

    const std::vector<std::uint8_t> longer = Pattern(800);
    const struct {
        const char* name;
        std::vector<std::vector<std::uint8_t>> answers;
        const char* reason;
    } inDoubt[] = {
        {"no bytes before the length", {Answer(0, file, 400), Answer(400, file, 0)},
            "no bytes after byte 400 of the 692 bytes the logger gave as the file's length"},
        {"no bytes at all", {Answer(0, file, 0)},
            "no bytes after byte 0 of the 692 bytes the logger gave as the file's length"},
        {"bytes past the length", {Answer(0, file, 400), AnswerGiving(400, 692, longer, 400)},
            "a block going on past the 692 bytes the logger gave as the file's length"},
        {"another length", {Answer(0, file, 400), AnswerGiving(400, 800, longer, 292)},
            "a block giving 800 bytes as the file's length, where an earlier one gave 692"},
    };
    for (const auto& c : inDoubt) {
        SCOPED_TRACE(c.name);
        PageFileDownload download("/custom/pic.webp", scratch.Path());
        ASSERT_TRUE(download.Begin());
        // Every answer but the last must be accepted; only the last shows that the end is in
        // doubt.
        for (std::size_t i = 0; i + 1 < c.answers.size(); ++i)
            ASSERT_EQ(download.TakeBlock(c.answers[i]), Step::More);
        EXPECT_EQ(download.TakeBlock(c.answers.back()), Step::Failed);
        EXPECT_EQ(download.GetFailure(), PageFileDownload::Failure::EndNotCertain);
        EXPECT_EQ(download.FailureReason(), c.reason);
        download.Abandon();
        EXPECT_FALSE(std::filesystem::exists(download.Target()));
    }
}

TEST(PageFileDownloadTest, AFileCachedBeforeIsKeptUntilTheNewOneIsWhole)
{
    test::ScratchFolder scratch;
    const auto old = scratch.Path() / "logo.gif";
    std::ofstream(old, std::ios::binary) << "old picture";
    PageFileDownload failed("/custom/logo.gif", scratch.Path());
    ASSERT_TRUE(failed.Begin());
    // Two bytes cannot hold the header, so the download fails, and the earlier file's bytes must
    // be unchanged after Abandon.
    EXPECT_EQ(failed.TakeBlock(std::vector<std::uint8_t>{1, 2}), Step::Failed);
    failed.Abandon();
    EXPECT_EQ(FileBytes(old), (std::vector<std::uint8_t>{'o', 'l', 'd', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}));

    PageFileDownload fresh("/custom/logo.gif", scratch.Path());
    ASSERT_TRUE(fresh.Begin());
    // A single answer holding the whole three-byte file ends the download at once, and Finish then
    // replaces the old contents.
    ASSERT_EQ(fresh.TakeBlock(std::vector<std::uint8_t>{0, 0, 0, 0, 3, 0, 0, 0, 'n', 'e', 'w'}), Step::Done);
    ASSERT_TRUE(fresh.Finish());
    EXPECT_EQ(FileBytes(old), (std::vector<std::uint8_t>{'n', 'e', 'w'}));
}

TEST(PageFileDownloadTest, NoFileIsMadeOutsideAWholeFolderOrUnderAnUnsafeName)
{
    test::ScratchFolder scratch;
    const struct {
        const char* path;
        std::filesystem::path folder;
    } cases[] = {{"/custom/logo.gif", ""}, {"/custom/logo.gif", "NetCache"}, {"/custom/", scratch.Path()},
        {"/custom/..", scratch.Path()}, {"/custom/.", scratch.Path()}, {"/custom/sub", scratch.Path()}};
    std::filesystem::create_directory(scratch.Path() / "sub");
    for (const auto& c : cases) {
        PageFileDownload download(c.path, c.folder);
        EXPECT_FALSE(download.Begin()) << c.path << " in " << c.folder;
    }
    // The failed Begin must not have created the relative folder in the working directory.
    EXPECT_FALSE(std::filesystem::exists("NetCache"));
}

}  // namespace
}  // namespace page_file_download_test
}  // namespace corvane
