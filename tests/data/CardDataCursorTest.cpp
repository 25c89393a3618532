// A memory card whose data file fails to read part-way: the reader reports
// the failure with the file and the offset, never a shorter end.
#include "data/CardDataCursor.h"
#include "CardSessionFolder.h"
#include "LogStreamWriter.h"
#include "data/LoggedDataRenderer.h"

#include <gtest/gtest.h>

#include <ios>
#include <sstream>
#include <string>

namespace corvane {
namespace card_data_cursor_test {
namespace {

using test::CardSessionFolder;
using test::LogStreamWriter;

constexpr std::uint32_t kT0 = 1710498030;

// A seekable stream of a file's bytes whose reads fail from failAt on, as
// a card pulled out or a bad sector does: the read reaching failAt comes
// back short and the next one throws, as a file buffer does.
class FailingFile : public std::istream {
public:
    FailingFile(std::string bytes, std::size_t failAt) : std::istream(nullptr), buffer_(std::move(bytes), failAt)
    {
        rdbuf(&buffer_);
    }

private:
    class Buffer : public std::stringbuf {
    public:
        Buffer(std::string bytes, std::size_t failAt) : std::stringbuf(std::move(bytes), std::ios::in), failAt_(failAt)
        {}

    protected:
        std::streamsize xsgetn(char* into, std::streamsize count) override
        {
            const auto position = static_cast<std::size_t>(gptr() - eback());
            if (position >= failAt_)
                throw std::ios_base::failure("read error");
            return std::stringbuf::xsgetn(
                into, std::min<std::streamsize>(count, static_cast<std::streamsize>(failAt_ - position)));
        }

    private:
        std::size_t failAt_;
    };
    Buffer buffer_;
};

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(CardDataCursorTest, AFailedReadIsReportedWithItsFileAndOffsetNotTakenForTheEnd)
{
    CardSessionFolder card;
    card.Write("00000000.vrd", CardSessionFolder::Scans(kT0, 2 * CardSessionFolder::kScansPerBlock));
    card.Write("00000001.vrd", CardSessionFolder::Scans(kT0 + 512, 3 * CardSessionFolder::kScansPerBlock));
    const std::filesystem::path second = card.Path() / "00000001.vrd";

    struct Case {
        const char* name;
        std::size_t failAt;         // in the second file
        std::size_t recordsBefore;  // handed out before the failure
    };
    constexpr std::size_t kRecordsPerBlock = CardSessionFolder::kBlockSize / logrec::kShortLength;
    const Case cases[] = {
        {"at its start", 0, 2 * kRecordsPerBlock},
        {"inside its second block", 5000, 3 * kRecordsPerBlock},
        {"at its third block", 2 * CardSessionFolder::kBlockSize, 4 * kRecordsPerBlock},
        {"never", std::string::npos, 5 * kRecordsPerBlock},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardDataCursor cursor(card.Path(), [&](const std::filesystem::path& path) -> std::unique_ptr<std::istream> {
            const std::string bytes = ReadAll(path);
            return std::make_unique<FailingFile>(
                bytes, path == second ? std::min(c.failAt, bytes.size() + 1) : bytes.size() + 1);
        });
        ASSERT_EQ(cursor.SeekStart(CardStamp::FromTime(kT0, 0), CardStamp::FromTime(kT0 + 5000, 0)), CardSeek::Found);
        std::size_t records = 0;
        CardDataCursor::RecordBytes record{};
        CardRead read = CardRead::Record;
        while ((read = cursor.Next(record)) == CardRead::Record)
            ++records;
        EXPECT_EQ(records, c.recordsBefore);
        if (c.failAt == std::string::npos) {
            EXPECT_EQ(read, CardRead::End);
            EXPECT_FALSE(cursor.Failure().has_value());
            continue;
        }
        EXPECT_EQ(read, CardRead::Failed) << "a failed read is no end of the data";
        ASSERT_TRUE(cursor.Failure().has_value());
        EXPECT_EQ(cursor.Failure()->file, second);
        EXPECT_EQ(cursor.Failure()->offset, c.failAt);
    }
}

TEST(CardDataCursorTest, ARenderingOfAnUnreadableDataFileFailsAndNamesIt)
{
    CardSessionFolder card;
    card.Write("HEADER", LogStreamWriter().UnitHeader("U", "N", 1).Point(1, "V", "", 0).Bytes());
    card.Write("00000000.vrd", CardSessionFolder::Scans(kT0, 4));
    // This process's memory reads as a file that cannot be sized or read.
    const std::filesystem::path unreadable = card.Path() / "00000001.vrd";
    std::filesystem::create_symlink("/proc/self/mem", unreadable);

    LoggedDataRenderOptions options;
    options.mode = ',';
    LoggedDataContext context;
    ASSERT_EQ(LoggedDataOpen(context, card.Path(), options), 0);
    std::vector<char> buffer(4096);
    int last = 0;
    while ((last = LoggedDataRead(context, buffer)) > 0) {}
    EXPECT_EQ(last, logrender::kDataFileUnreadable);
    const std::optional<CardReadFailure> failure = LoggedDataFailure(context);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->file, unreadable);
    EXPECT_EQ(failure->offset, 0u);
    (void)LoggedDataClose(context);
}

}  // namespace
}  // namespace card_data_cursor_test
}  // namespace corvane
