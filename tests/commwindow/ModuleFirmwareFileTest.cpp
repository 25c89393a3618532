/*
 * Checks ModuleFirmwareFile's static helpers. CheckFile judges a whole image against the dialog's
 * module type and the optional type the module reports, returning a fault, its offset, the version
 * and the field. Reason turns that result into the text the user sees, and CheckStart judges only
 * the bytes already read against the length the file promises. PayloadLength and NextBlockBytes
 * cut what follows the header into blocks for sending. File builds a good image, so each test
 * changes one thing in it.
 */
#include "commwindow/ModuleFirmwareFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

namespace corvane {
namespace module_firmware_file_test {
namespace {

using Fault = ModuleFirmwareFile::Fault;
constexpr std::size_t kVersionAt = ModuleFirmwareFile::kVersionOffset;

// A firmware file for type with version 3.7.1 and payload bytes up to payload.
std::vector<std::uint8_t> File(std::uint8_t type, std::size_t payload = 40)
{
    // The 0xA5 fill makes the bytes no check reads non-zero. The magic text goes at the start and
    // the type byte at its offset.
    std::vector<std::uint8_t> file(ModuleFirmwareFile::kHeaderBytes + payload, 0xA5);
    std::memcpy(file.data(), "TVLKMODULE", 10);
    file[ModuleFirmwareFile::kModuleTypeOffset] = type;
    const std::uint8_t version[] = {3, 7, 1};
    // The bound keeps a payload too small to hold all three version bytes from writing past the
    // end.
    for (std::size_t i = 0; i < 3 && kVersionAt + i < file.size(); ++i)
        file[kVersionAt + i] = version[i];
    return file;
}

TEST(ModuleFirmwareFile, AGoodFileGivesItsVersionForItsOwnModuleOnly)
{
    for (const std::uint8_t type : {std::uint8_t{0}, std::uint8_t{1}}) {
        // Both module types pass, with the reported type absent or equal to the file's.
        for (const std::optional<std::uint8_t> reported : {std::optional<std::uint8_t>{}, std::optional(type)}) {
            const auto check = ModuleFirmwareFile::CheckFile(File(type), type, reported);
            EXPECT_TRUE(check.Valid()) << int{type};
            EXPECT_EQ(check.version, (ModuleFirmwareFile::Version{3, 7, 1}));
            EXPECT_TRUE(check.field.empty());
            EXPECT_EQ(ModuleFirmwareFile::Reason(check, File(type).size()), "");
        }
    }
    // The payload may end right after its version bytes, or go on far.
    EXPECT_TRUE(ModuleFirmwareFile::CheckFile(File(0, 13), 0, std::nullopt).Valid());
    EXPECT_TRUE(ModuleFirmwareFile::CheckFile(File(0, 200000), 0, std::nullopt).Valid());
}

// A good file cut at every length short of its version bytes is refused,
// naming the field it ends in; read from a file that gives fewer bytes
// than its length promises, it is a read error at the first missing byte.
TEST(ModuleFirmwareFile, TruncationAtEveryLengthIsRefused)
{
    const std::vector<std::uint8_t> good = File(1);
    // Every length from empty up to just short of the last checked byte is tried.
    for (std::size_t length = 0; length < ModuleFirmwareFile::kCheckedBytes; ++length) {
        SCOPED_TRACE(length);
        const std::span<const std::uint8_t> cut = std::span(good).first(length);
        const auto check = ModuleFirmwareFile::CheckFile(cut, 1, 1);
        if (length < ModuleFirmwareFile::kHeaderBytes) {
            EXPECT_EQ(check.fault, Fault::Short);
            EXPECT_EQ(ModuleFirmwareFile::Reason(check, length),
                "the file is " + std::to_string(length) + " bytes long, shorter than its 32-byte header");
        } else {
            EXPECT_EQ(check.fault, Fault::NoVersion);
            // A cut inside the payload before the version names the major version's offset; a cut
            // inside the version names the first missing byte. For example, 32 gives 42 and 44
            // gives 44.
            EXPECT_EQ(check.offset, std::max<std::size_t>(length, kVersionAt));
        }
        // Promising the full size while giving only length bytes makes the first missing byte a
        // read error.
        const auto read = ModuleFirmwareFile::CheckStart(cut, good.size(), 1, 1);
        EXPECT_EQ(read.fault, Fault::ReadError);
        EXPECT_EQ(read.offset, length);
    }
    EXPECT_EQ(ModuleFirmwareFile::Reason(ModuleFirmwareFile::CheckFile(std::span(good).first(32), 1, 1), 32),
        "the file ends before the firmware major version at offset 0x2A");
    EXPECT_EQ(ModuleFirmwareFile::Reason(ModuleFirmwareFile::CheckFile(std::span(good).first(44), 1, 1), 44),
        "the file ends before the firmware build number at offset 0x2C");
    // More bytes read than the length taken: only the length counts.
    EXPECT_EQ(ModuleFirmwareFile::CheckStart(std::span(good).first(45), 40, 1, 1).fault, Fault::NoVersion);
}

TEST(ModuleFirmwareFile, EachFieldIsCheckedAtItsOffset)
{
    struct Case {
        std::size_t offset;
        std::uint8_t value;
        std::uint8_t dialogType;
        std::optional<std::uint8_t> reported;
        Fault fault;
        const char* reason;
    };
    // The magic text is tested at its first, a middle and its last byte, and the type byte at 28.
    // A type that differs from the dialog's gives WrongType. A file matching the dialog but not
    // the reported type gives NotReportedType. Case one shows that the dialog's type is checked
    // first.
    const Case cases[] = {
        {0, 't', 1, 1, Fault::BadMagic, "the file does not start with \"TVLKMODULE\" (it differs at offset 0x0)"},
        {4, 0, 1, 1, Fault::BadMagic, "the file does not start with \"TVLKMODULE\" (it differs at offset 0x4)"},
        {9, 'e', 1, 1, Fault::BadMagic, "the file does not start with \"TVLKMODULE\" (it differs at offset 0x9)"},
        {28, 0, 1, 1, Fault::WrongType, "the module type at offset 0x1C is 0, not this module's type 1"},
        {28, 2, 1, std::nullopt, Fault::WrongType, "the module type at offset 0x1C is 2, not this module's type 1"},
        {28, 0, 0, 1, Fault::NotReportedType, "the module type at offset 0x1C is 0, but the module reports type 1"},
        {28, 1, 1, 5, Fault::NotReportedType, "the module type at offset 0x1C is 1, but the module reports type 5"},
        // The payload is the module's own: any byte values pass.
        {42, 100, 1, 1, Fault::None, ""},
        {44, 0xFF, 1, 1, Fault::None, ""},
        // Header bytes the loader owns and payload bytes past the version are not read.
        {10, 0xFF, 1, 1, Fault::None, ""},
        {27, 0xFF, 1, 1, Fault::None, ""},
        {29, 0xFF, 1, 1, Fault::None, ""},
        {31, 0xFF, 1, 1, Fault::None, ""},
        {45, 0xFF, 1, 1, Fault::None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        std::vector<std::uint8_t> file = File(1);
        file[c.offset] = c.value;
        const auto check = ModuleFirmwareFile::CheckFile(file, c.dialogType, c.reported);
        EXPECT_EQ(check.fault, c.fault);
        // An offset is only given when there is a fault.
        if (c.fault != Fault::None) {
            EXPECT_EQ(check.offset, c.offset);
        }
        EXPECT_EQ(ModuleFirmwareFile::Reason(check, file.size()), c.reason);
    }
}

TEST(ModuleFirmwareFile, PayloadFollowsTheHeader)
{
    // The payload is the length less the 32-byte header, and never below zero: 2073 gives 2041.
    EXPECT_EQ(ModuleFirmwareFile::PayloadLength(0), 0u);
    EXPECT_EQ(ModuleFirmwareFile::PayloadLength(31), 0u);
    EXPECT_EQ(ModuleFirmwareFile::PayloadLength(32), 0u);
    EXPECT_EQ(ModuleFirmwareFile::PayloadLength(33), 1u);
    EXPECT_EQ(ModuleFirmwareFile::PayloadLength(2073), 2041u);
}

TEST(ModuleFirmwareFile, BlocksAreAtMost1020Bytes)
{
    struct Case {
        std::uint64_t payload;
        std::vector<std::size_t> blocks;
    };
    const Case cases[] = {
        {0, {}},
        {1, {1}},
        {1020, {1020}},
        {1021, {1020, 1}},
        {2041, {1020, 1020, 1}},
    };
    for (const Case& c : cases) {
        std::vector<std::size_t> blocks;
        std::uint64_t sent = 0;
        // The loop asks for blocks until NextBlockBytes returns 0. For example, 2041 bytes go out
        // as 1020, 1020 and 1.
        while (const std::size_t n = ModuleFirmwareFile::NextBlockBytes(sent, c.payload)) {
            blocks.push_back(n);
            sent += n;
        }
        EXPECT_EQ(blocks, c.blocks) << c.payload;
    }
}

}  // namespace
}  // namespace module_firmware_file_test
}  // namespace corvane
