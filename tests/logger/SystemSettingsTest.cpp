/*
 * Checks that SystemSettings maps items of the logger's configuration image into its fields and
 * back. The unit id and name sit in their own items, three calibration texts are packed into item
 * 22, four battery thresholds are floats in item 92, and single-byte flags sit in items 90 and 94.
 * Read turns an image into a value and Write puts it back, so the tests compare raw item bytes
 * before and after and inspect fixed offsets inside items.
 */
#include "logger/SystemSettings.h"

#include "logger/ConfigImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace corvane {
namespace system_settings_test {
namespace {

// Copies an item's whole field into a vector, so the fields of two images can be compared with
// EXPECT_EQ.
std::vector<std::uint8_t> Bytes(const ConfigImage& image, std::uint8_t key)
{
    const auto field = image.GetItemField(key);
    return {field.begin(), field.end()};
}

TEST(SystemSettings, ReadsEveryValueAndWritesItBackUnchanged)
{
    ConfigImage image;
    image.SetText(16, 0, 22, "SIM-0001");
    image.SetText(17, 0, 22, "Simulated Logger");
    image.SetText(22, 0, 32, "2026-01-15");
    image.SetText(22, 32, 32, "2027-01-15");
    image.SetText(22, 64, 64, "Bench \xE9talon");  // Windows-1252 é
    for (std::size_t i = 0; i < 4; ++i)
        image.SetF32(92, 4 * i, 3.5f - 0.25f * static_cast<float>(i));
    image.SetU8(90, 0, 7);
    image.SetU8(94, 0, 1);
    // The copy is taken before Read and Write, so the comparison catches any byte the round trip
    // changes, padding included.
    const ConfigImage before = image;

    const SystemSettings settings = SystemSettings::Read(image);
    EXPECT_EQ(settings.unitId, "SIM-0001");
    EXPECT_EQ(settings.unitName, "Simulated Logger");
    EXPECT_EQ(settings.lastCalibration, "2026-01-15");
    EXPECT_EQ(settings.calibrationDue, "2027-01-15");
    // Reading turns the Windows-1252 byte into two UTF-8 bytes for é, and the write-back must turn
    // them into the single byte again.
    EXPECT_EQ(settings.calibrationNote, "Bench \xC3\xA9talon");
    EXPECT_EQ(settings.thresholds, (std::array<float, 4>{3.5f, 3.25f, 3.0f, 2.75f}));
    EXPECT_EQ(settings.apuFlag, 7);
    EXPECT_TRUE(settings.runAsBasic);

    settings.Write(image);
    for (const std::uint8_t key : std::array<std::uint8_t, 6>{16, 17, 22, 90, 92, 94})
        EXPECT_EQ(Bytes(image, key), Bytes(before, key)) << "key " << int{key};
}

TEST(SystemSettings, TextsFitTheirFieldsWithTheNul)
{
    ConfigImage image;
    // Left-overs behind the texts are cleared by the write.
    for (const std::uint8_t key : std::array<std::uint8_t, 3>{16, 17, 22}) {
        const auto field = image.GetItemField(key);
        std::fill(field.begin(), field.end(), std::uint8_t{'#'});
    }
    SystemSettings settings;
    // A text longer than its field is cut to leave room for the closing NUL: 30 characters in the
    // 22-byte id keep 21 plus the NUL.
    settings.unitId = std::string(30, 'I');
    settings.unitName = "Pump house";
    settings.lastCalibration = std::string(31, 'L');
    settings.calibrationDue = "soon";
    settings.calibrationNote = std::string(63, 'N');
    settings.Write(image);

    EXPECT_EQ(image.Text(16, 0, 22), std::string(21, 'I'));
    EXPECT_EQ(image.U8(16, 21), 0);
    // The whole 22-byte name field is compared, so the '#' filler after the name must have become
    // zeros.
    EXPECT_EQ(Bytes(image, 17), [] {
        std::vector<std::uint8_t> expected(22, 0);
        std::copy_n("Pump house", 10, expected.begin());
        return expected;
    }());
    EXPECT_EQ(image.Text(22, 0, 32), std::string(31, 'L'));
    EXPECT_EQ(image.U8(22, 31), 0);
    EXPECT_EQ(image.Text(22, 32, 32), "soon");
    EXPECT_EQ(image.U8(22, 36), 0) << "the rest of the due text is zero";
    EXPECT_EQ(image.Text(22, 64, 64), std::string(63, 'N')) << "a 63-character note fits with its NUL";
    EXPECT_EQ(image.U8(22, 127), 0);
}

TEST(SystemSettings, DefaultThresholdsAreStoredAsFloats)
{
    ConfigImage image;
    SystemSettings settings = SystemSettings::Read(image);
    settings.thresholds = SystemSettings::kDefaultThresholds;
    settings.Write(image);
    // The defaults are stored as the float nearest each value, so they are compared with float
    // literals.
    EXPECT_EQ(image.F32(92, 0), 3.3f);
    EXPECT_EQ(image.F32(92, 4), 3.1f);
    EXPECT_EQ(image.F32(92, 8), 3.0f);
    EXPECT_EQ(image.F32(92, 12), 2.8f);
    EXPECT_EQ(image.U32(92, 8), 0x40400000U) << "3.0 as an IEEE single, little-endian";
}

}  // namespace
}  // namespace system_settings_test
}  // namespace corvane
