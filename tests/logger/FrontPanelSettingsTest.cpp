/*
 * Tests FrontPanelSettings, which reads the front panel intervals, key sequence and lockout from a
 * ConfigImage and writes them back. Intervals are one byte each in item 89, the sequence is
 * NUL-ended text in item 71, and the lockout is a word in item 74.
 */
#include "logger/FrontPanelSettings.h"

#include "logger/ConfigImage.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane {
namespace front_panel_settings_test {
namespace {

// Copies the raw bytes of one item.
std::vector<std::uint8_t> Bytes(const ConfigImage& image, std::uint8_t key)
{
    const auto field = image.GetItemField(key);
    return {field.begin(), field.end()};
}

TEST(FrontPanelSettings, FreshImageHoldsTheDefaults)
{
    const FrontPanelSettings settings = FrontPanelSettings::Read(ConfigImage());
    EXPECT_EQ(settings.intervals, (std::array<int, 4>{2, 4, 8, 16}));
    EXPECT_EQ(settings.keySequence, "DSBDSU");
    EXPECT_FALSE(settings.lockoutAllowed);
}

TEST(FrontPanelSettings, WritesIntervalsSequenceAndLockout)
{
    ConfigImage image;
    image.SetU8(71, 7, 0x5A);  // the spare byte
    image.SetU16(74, 0, 9);    // any non-zero value reads as allowed
    FrontPanelSettings settings = FrontPanelSettings::Read(image);
    EXPECT_TRUE(settings.lockoutAllowed);
    settings.intervals = {1, 99, 50, 7};
    settings.keySequence = "UUDDBS";
    settings.Write(image);
    EXPECT_EQ(Bytes(image, 89), (std::vector<std::uint8_t>{1, 99, 50, 7}));
    EXPECT_EQ(Bytes(image, 71), (std::vector<std::uint8_t>{'U', 'U', 'D', 'D', 'B', 'S', 0, 0x5A}));
    // A lockout read from 9 is written back as 1.
    EXPECT_EQ(Bytes(image, 74), (std::vector<std::uint8_t>{1, 0}));

    settings.lockoutAllowed = false;
    settings.keySequence = "SSSSSSSS";  // never more than six characters and the NUL
    settings.Write(image);
    EXPECT_EQ(Bytes(image, 74), (std::vector<std::uint8_t>{0, 0}));
    // The sequence is cut to six characters and its NUL, and the spare byte keeps 0x5A.
    EXPECT_EQ(Bytes(image, 71), (std::vector<std::uint8_t>{'S', 'S', 'S', 'S', 'S', 'S', 0, 0x5A}));
}

}  // namespace
}  // namespace front_panel_settings_test
}  // namespace corvane
