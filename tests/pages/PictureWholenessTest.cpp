#include "pages/PictureWholeness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace corvane {
namespace picture_wholeness_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Whole pictures of each format, the seeds of the fuzz entry.
Bytes Seed(const char* name)
{
    std::ifstream in(std::filesystem::path(CORVANE_PICTURE_SEEDS_DIR) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Bytes Text(std::string_view text) { return {text.begin(), text.end()}; }

struct GoodPicture {
    const char* file;
    PictureFormat format;
    std::size_t signature;
};

constexpr GoodPicture kGoodPictures[] = {
    {"still.jpg", PictureFormat::Jpeg, 3},
    {"still.png", PictureFormat::Png, 8},
    {"one-frame.gif", PictureFormat::Gif, 6},
    {"three-frames.gif", PictureFormat::Gif, 6},
    {"still.bmp", PictureFormat::Bmp, 2},
};

// Each whole picture ends where its bytes do, also with bytes after its
// end, and is whole with them; every cut of it short of its end is not
// whole, in words naming its length and format; a cut within the
// signature is no picture.
TEST(PictureWholenessTest, AWholePictureOfEachFormatIsWholeAndEveryCutOfItIsNot)
{
    for (const GoodPicture& good : kGoodPictures) {
        SCOPED_TRACE(good.file);
        const Bytes bytes = Seed(good.file);
        ASSERT_GT(bytes.size(), good.signature);
        const PictureWholeness whole = CheckPictureWholeness(bytes);
        EXPECT_TRUE(whole.whole) << whole.fault;
        EXPECT_EQ(whole.format, good.format);
        EXPECT_EQ(FindPictureEnd(bytes).end, bytes.size());
        Bytes longer = bytes;
        longer.insert(longer.end(), {0, 1, 2, 3});
        EXPECT_EQ(FindPictureEnd(longer).end, bytes.size());
        const PictureWholeness wholeWithMore = CheckPictureWholeness(longer);
        EXPECT_TRUE(wholeWithMore.whole) << wholeWithMore.fault;

        const std::string format(PictureFormatName(good.format));
        for (std::size_t length = 1; length < bytes.size(); ++length) {
            const std::span<const std::uint8_t> cut(bytes.data(), length);
            const PictureWholeness wholeness = CheckPictureWholeness(cut);
            if (length < good.signature) {
                EXPECT_EQ(wholeness.format, PictureFormat::None) << length;
                continue;
            }
            const PictureEnd end = FindPictureEnd(cut);
            EXPECT_FALSE(end.end.has_value()) << length;
            EXPECT_TRUE(end.cut) << length;
            EXPECT_FALSE(wholeness.whole) << length;
            EXPECT_EQ(
                wholeness.fault, "its " + std::to_string(length) + " bytes end before the " + format + " picture does")
                << length;
        }
    }
}

Bytes Changed(Bytes bytes, std::size_t at, std::uint8_t value)
{
    bytes.at(at) = value;
    return bytes;
}

// Bytes of no picture format count as whole (nothing says where they
// end), and so does a BMP whose header gives its size as 0 when its bytes
// decode; no bytes, a picture whose structure breaks before its end, and
// one whose structure is whole but whose picture cannot be decoded, do
// not.
TEST(PictureWholenessTest, TellsEmptyDamagedAndUndecodablePicturesAndLeavesOtherFilesWhole)
{
    const Bytes jpeg = Seed("still.jpg");
    const Bytes png = Seed("still.png");
    const Bytes gif = Seed("one-frame.gif");
    const Bytes bmp = Seed("still.bmp");
    Bytes bmpHeaderOnly = Text("BM");
    bmpHeaderOnly.insert(bmpHeaderOnly.end(), {40, 0, 0, 0});
    bmpHeaderOnly.resize(40, 0);
    Bytes bmpNoSize = bmp;
    std::fill(bmpNoSize.begin() + 2, bmpNoSize.begin() + 6, std::uint8_t{0});
    Bytes bmpHeaderOnlyNoSize = bmpHeaderOnly;
    std::fill(bmpHeaderOnlyNoSize.begin() + 2, bmpHeaderOnlyNoSize.begin() + 6, std::uint8_t{0});
    Bytes pngCrcWrong = png;
    pngCrcWrong[pngCrcWrong.size() - 20] ^= 0xFF;  // a byte of the IDAT chunk's data

    const struct {
        const char* name;
        Bytes bytes;
        bool whole;
        std::string fault;
    } cases[] = {
        {"a page", Text("<WendaroPage></WendaroPage>\r\n"), true, ""},
        {"a part of a GIF signature", Text("GIF"), true, ""},
        {"no bytes", {}, false, "it holds no bytes"},
        {"JPEG without a marker after its first segment", Changed(jpeg, 20, 0x00), false,
            "the JPEG picture in its " + std::to_string(jpeg.size()) + " bytes is damaged"},
        {"PNG chunk type not letters", Changed(png, 12, '1'), false,
            "the PNG picture in its " + std::to_string(png.size()) + " bytes is damaged"},
        {"GIF block of no kind", Changed(gif, 0x21, 0x77), false,
            "the GIF picture in its " + std::to_string(gif.size()) + " bytes is damaged"},
        {"BMP whose file size is smaller than its headers", Changed(Changed(bmp, 2, 10), 3, 0), false,
            "the BMP picture in its " + std::to_string(bmp.size()) + " bytes is damaged"},
        {"BMP of headers and nothing to draw", bmpHeaderOnly, false, "its BMP picture cannot be decoded"},
        {"BMP whose header gives its size as 0", bmpNoSize, true, ""},
        {"BMP of headers and nothing to draw, its size given as 0", bmpHeaderOnlyNoSize, false,
            "its BMP picture cannot be decoded"},
        {"BMP whose size is 0, cut short of its rows", Bytes(bmpNoSize.begin(), bmpNoSize.end() - 30), false,
            "its BMP picture cannot be decoded"},
        {"PNG whose data fails its check", pngCrcWrong, false, "its PNG picture cannot be decoded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureWholeness wholeness = CheckPictureWholeness(c.bytes);
        EXPECT_EQ(wholeness.whole, c.whole) << wholeness.fault;
        EXPECT_EQ(wholeness.fault, c.fault);
    }
}

}  // namespace
}  // namespace picture_wholeness_test
}  // namespace corvane
