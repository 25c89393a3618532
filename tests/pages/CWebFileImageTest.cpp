#include "pages/CWebFileImage.h"

#include "ScratchFolder.h"
#include "TestOutput.h"
#include "base/ByteReader.h"
#include "base/Crc32.h"
#include "base/NoticeSink.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace corvane {
namespace c_web_file_image_test {
namespace {

struct Notices final : NoticeSink {
    void ShowNotice(std::string_view text, std::string_view caption, NoticeStyle) override
    {
        texts.emplace_back(text);
        captions.emplace_back(caption);
    }
    std::vector<std::string> texts;
    std::vector<std::string> captions;
};

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Record {
    std::uint32_t nameOffset;
    std::uint16_t kind;
    std::uint32_t dataOffset;
    std::uint32_t length;
    std::uint32_t spare;
    bool operator==(const Record&) const = default;
};

Record RecordAt(const std::vector<std::uint8_t>& image, std::size_t offset)
{
    ByteReader reader(image);
    reader.Seek(offset);
    Record record{};
    record.nameOffset = reader.U32LE();
    record.kind = reader.U16LE();
    record.dataOffset = reader.U32LE();
    record.length = reader.U32LE();
    record.spare = reader.U32LE();
    return record;
}

class CWebFileImageTest : public ::testing::Test {
protected:
    test::ScratchFolder scratch;
    Notices notices;
    CWebFileImage image{scratch.Path(), notices};
};

TEST_F(CWebFileImageTest, OneLogoMakesTheImageOfItAndThePageList)
{
    ASSERT_EQ(image.Open(), 1);
    ASSERT_EQ(image.AddFile(Bytes("AAAAAAAAAA"), "logo.gif", false), 1);
    image.Finish();
    const std::vector<std::uint8_t> bytes = FileBytes(image.ImagePath());
    ASSERT_EQ(bytes.size(), 267u);
    EXPECT_EQ(image.GetImageSize(), 267u);
    EXPECT_EQ(RecordAt(bytes, 0).nameOffset, 4u) << "the leading u32";
    EXPECT_EQ(RecordAt(bytes, 4), (Record{231, 0, 72, 10, 0}));
    EXPECT_EQ(RecordAt(bytes, 22), (Record{241, 0, 82, 149, 0}));
    EXPECT_EQ(RecordAt(bytes, 40), (Record{255, 2, 0, 0, 0}));
    EXPECT_EQ(RecordAt(bytes, 58), (Record{0, 0, 0, 0, 0}));
    EXPECT_EQ(std::string(bytes.begin() + 76, bytes.begin() + 86), "AAAAAAAAAA");
    const std::string list(bytes.begin() + 86, bytes.begin() + 86 + 149);
    EXPECT_EQ(list.substr(0, 59), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<WendaroPageList>\r\n");
    EXPECT_NE(list.find("<ImageListEntry>/logo.gif</ImageListEntry>\r\n"), std::string::npos);
    EXPECT_EQ(list.substr(list.size() - 26), "<Checksum>149</Checksum>\r\n");
    EXPECT_EQ(std::string(bytes.begin() + 235, bytes.end()), std::string("/logo.gif\0/pagelist.xml\0/custom\0", 32));
    EXPECT_EQ(Crc32(bytes), 0x04B391A9u);
}

TEST_F(CWebFileImageTest, StoredNamesAndPagesListedOnce)
{
    const std::string fifty(50, 'p');
    const std::vector<std::pair<std::string, std::string>> names{{"home", "/home.xml"}, {"home.htm", "/home.htm"},
        {fifty, "/" + fifty.substr(0, 44) + ".xml"}, {fifty + ".gif", "/" + fifty.substr(0, 44)}};
    for (const auto& [given, stored] : names)
        EXPECT_EQ(CWebFileImage::StoredName(given), stored) << given;

    ASSERT_EQ(image.Open(), 1);
    EXPECT_EQ(image.AddFile(Bytes("<page/>"), "home", true), 1);
    EXPECT_EQ(image.AddFile(Bytes("<page/>"), "HOME.xml", true), 1);
    EXPECT_EQ(image.FileCount(), 1) << "one page however it was named";
    EXPECT_EQ(image.AddFile(Bytes("GIF"), "logo.gif", false), 1);
    EXPECT_EQ(image.AddFile(Bytes("GIF"), "logo.gif", false), 1);
    EXPECT_EQ(image.FileCount(), 3) << "pictures are listed each time";
    EXPECT_EQ(image.AddFile({}, "empty.gif", false), 0);
}

TEST_F(CWebFileImageTest, AThousandFilesFitAndTheNextIsRefusedAndNoImageIsWrittenWithoutItsList)
{
    ASSERT_EQ(image.Open(), 1);
    for (int i = 0; i < CWebFileImage::kMaxFiles; ++i)
        ASSERT_EQ(image.AddFile(Bytes("x"), "p" + std::to_string(i) + ".gif", false), 1) << i;
    EXPECT_TRUE(notices.texts.empty());
    EXPECT_EQ(image.AddFile(Bytes("x"), "one-more.gif", false), 0);
    ASSERT_EQ(notices.texts.size(), 1u);
    EXPECT_EQ(notices.texts[0], "Only 1000 files allowed at one time");
    EXPECT_EQ(notices.captions[0], "Warning");
    image.Finish();
    EXPECT_EQ(notices.texts.size(), 2u);
    EXPECT_EQ(image.GetImageSize(), 0u);
}

TEST_F(CWebFileImageTest, FilesThatCannotBeMadeAreToldAndNothingIsListed)
{
    CWebFileImage nowhere(scratch.Path() / "missing", notices);
    EXPECT_EQ(nowhere.Open(), 0);
    EXPECT_EQ(notices.texts,
        (std::vector<std::string>{"temp.bin File Could Not be Opened", "web.bin File Could Not be Opened"}));
    EXPECT_EQ(nowhere.AddFile(Bytes("x"), "a.gif", false), 0);
    nowhere.Finish();
    EXPECT_EQ(nowhere.GetImageSize(), 0u);
}

}  // namespace
}  // namespace c_web_file_image_test
}  // namespace corvane
