/*
 * Checks that a logger firmware image is recognised by its exact size and by the four version
 * bytes at kVersionOffset. The main table builds images of varied length with at most one changed
 * byte and runs each one two ways: through the in-memory CheckImage, and through a file opened
 * from disk with ReadVersion. Both must agree on the check, the failing offset and the field
 * named, and Reason must give the expected message. Further tests cover the version bytes alone,
 * the block sizes of a transfer, the dotted version text and files that cannot be opened.
 */
#include "logger/LoggerFirmwareFile.h"

#include "tests/logger/FirmwareImages.h"

#include <gtest/gtest.h>

namespace corvane::test {
namespace {

using Check = LoggerFirmwareFile::VersionCheck;

// Each case starts from FirmwareImage(length), may overwrite one byte, and gives the check
// expected along with the offset it reports.
TEST(LoggerFirmwareFileTest, AnImageIsCheckedForItsSizeAndEachVersionField)
{
    constexpr std::size_t kImage = LoggerFirmwareFile::kImageBytes;
    constexpr std::size_t kAt = LoggerFirmwareFile::kVersionOffset;
    struct Case {
        const char* name;
        std::size_t length;
        std::size_t changeAt;  // a byte set to changeTo; kImage: none
        std::uint8_t changeTo;
        Check check;
        // The expected offset is the length capped at kImage for a wrong size ("one byte over" and
        // "two images" both report kImage), the changed byte for a bad field, and 0 when the image
        // is valid.
        std::uint64_t offset;
        std::string_view reason;
    };
    // "largest numbers" sets the build number to 99 and stays valid, while 100 in the major
    // version fails, so each version number may run from 0 to 99.
    const Case cases[] = {
        {"whole", kImage, kImage, 0, Check::Valid, 0, ""},
        {"first 4 KB overwritten", kImage, 4095, 0xFF, Check::Valid, 0, ""},
        {"last 32 KB cut off", kImage - 0x8000, kImage, 0, Check::WrongSize, kImage - 0x8000,
            "the file is 1015808 bytes long; a logger firmware image is exactly 1048576 bytes"},
        {"one byte short", kImage - 1, kImage, 0, Check::WrongSize, kImage - 1, "1048575 bytes long"},
        {"cut before the version", kAt + 2, kImage, 0, Check::WrongSize, kAt + 2, "1015802 bytes long"},
        {"one byte over", kImage + 1, kImage, 0, Check::WrongSize, kImage, "1048577 bytes long"},
        {"two images", 2 * kImage, kImage, 0, Check::WrongSize, kImage, "2097152 bytes long"},
        {"empty", 0, kImage, 0, Check::WrongSize, 0, "0 bytes long"},
        {"another logger type", kImage, kAt, 4, Check::WrongType, kAt, "the logger type at offset 0xF7FF8 is 4, not 3"},
        {"erased type", kImage, kAt, 0xFF, Check::WrongType, kAt, "logger type at offset 0xF7FF8 is 255"},
        {"major version", kImage, kAt + 1, 100, Check::BadVersion, kAt + 1,
            "the major version at offset 0xF7FF9 is 100, not a number from 0 to 99"},
        {"minor version", kImage, kAt + 2, 0xFF, Check::BadVersion, kAt + 2, "minor version at offset 0xF7FFA is 255"},
        {"build number", kImage, kAt + 3, 0xFF, Check::BadVersion, kAt + 3, "build number at offset 0xF7FFB is 255"},
        {"largest numbers", kImage, kAt + 3, 99, Check::Valid, 0, ""},
    };
    for (const Case& c : cases) {
        auto image = FirmwareImage(c.length);
        // A changeAt at or past the image's end changes nothing, so kImage means "no change" for
        // full images and any short image is left as built.
        if (c.changeAt < image.size())
            image[c.changeAt] = c.changeTo;
        const auto inMemory = LoggerFirmwareFile::CheckImage(image);
        EXPECT_EQ(inMemory.check, c.check) << c.name;
        EXPECT_EQ(inMemory.offset, c.offset) << c.name;
        // A failed check always names its field, and a valid one never does.
        EXPECT_EQ(inMemory.field.empty(), c.check == Check::Valid) << c.name;
        // Reason takes the file length separately because the result's offset is capped at kImage,
        // so "two images" can still report 2097152 bytes.
        EXPECT_NE(LoggerFirmwareFile::Reason(inMemory, c.length).find(c.reason), std::string::npos)
            << c.name << ": " << LoggerFirmwareFile::Reason(inMemory, c.length);
        EXPECT_EQ(LoggerFirmwareFile::Reason(inMemory, c.length).empty(), c.check == Check::Valid) << c.name;

        // The file on disk gives the same result and reads on from its start.
        LoggerFirmwareFile file;
        // The same bytes are written to a file under the output folder and opened, so the file
        // path must reach the same verdict as the in-memory check.
        ASSERT_TRUE(file.Open(WriteFirmwareFile("version-check.bin", image)));
        EXPECT_EQ(file.Length(), c.length);
        const auto read = file.ReadVersion();
        EXPECT_EQ(read.check, c.check) << c.name;
        EXPECT_EQ(read.offset, c.offset) << c.name;
        EXPECT_EQ(read.field, inMemory.field) << c.name;
        // FirmwareImage's default version bytes are 3, 1, 2, 3, as the VersionText check at the
        // end shows.
        if (c.check == Check::Valid) {
            EXPECT_EQ(read.version[0], 3);
            EXPECT_EQ(read.version[1], 1);
        }
        // Read after ReadVersion must start from byte 0, not from the version offset; an empty
        // file reads 0 bytes and a one-byte file reads 1.
        std::uint8_t first[2] = {};
        EXPECT_EQ(file.Read(first), std::min<std::size_t>(2, c.length));
        if (c.length >= 2) {
            EXPECT_EQ(first[1], image[1]);
        }
    }
    EXPECT_EQ(
        LoggerFirmwareFile::VersionText(LoggerFirmwareFile::CheckImage(FirmwareImage(kImage)).version), "03.01.02.03");
}

// Fewer than four version bytes give Short, with the offset of the first byte that is missing: for
// example, two bytes give kVersionOffset + 2.
TEST(LoggerFirmwareFileTest, TheVersionBytesAloneAreCheckedAtEveryLength)
{
    // 99 is the largest allowed number, so these bytes pass once all four are present.
    const std::uint8_t bytes[] = {3, 7, 99, 0};
    for (std::size_t length = 0; length < 4; ++length) {
        const auto result = LoggerFirmwareFile::CheckVersionBytes(std::span(bytes).first(length));
        EXPECT_EQ(result.check, Check::Short) << length;
        EXPECT_EQ(result.offset, LoggerFirmwareFile::kVersionOffset + length) << length;
        EXPECT_FALSE(result.field.empty()) << length;
    }
    EXPECT_EQ(LoggerFirmwareFile::CheckVersionBytes(bytes).check, Check::Valid);
}

// NextBlockBytes gives min(1024, total - sent), or 0 once sent reaches or passes total: 2048 of
// 2049 gives 1, and 3000 of 2049 gives 0 rather than wrapping round.
TEST(LoggerFirmwareFileTest, BlocksCoverTheFileInPiecesOfAtMost1024Bytes)
{
    struct Case {
        std::uint64_t sent, total;
        std::size_t next;
    };
    const Case cases[]
        = {{0, 2048, 1024}, {1024, 2048, 1024}, {2048, 2048, 0}, {2048, 2049, 1}, {0, 5, 5}, {3000, 2049, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(LoggerFirmwareFile::NextBlockBytes(c.sent, c.total), c.next) << c.sent << "/" << c.total;
    // Each number is padded to at least two digits, and 255 keeps its three digits.
    EXPECT_EQ(LoggerFirmwareFile::VersionText({12, 0, 255, 7}), "12.00.255.07");
}

// A missing path and a folder both fail to open; after that, ReadVersion reports ReadError and
// Read returns 0 bytes.
TEST(LoggerFirmwareFileTest, WhatCannotBeOpenedOrReadIsReported)
{
    LoggerFirmwareFile file;
    EXPECT_FALSE(file.Open(OutputFile("no-such-firmware.bin")));
    EXPECT_FALSE(file.Open(OutputFolder()));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.ReadVersion().check, Check::ReadError);
    std::uint8_t buffer[4] = {};
    EXPECT_FALSE(file.Read(buffer));
}

}  // namespace
}  // namespace corvane::test
