/*
 * These tests drive CBackgroundSetup, a dialog that sets a page's background picture path, its
 * enabled box and its stretch box. Each test builds the dialog from a path and two flags, calls
 * Create, clicks its controls and reads the chosen values after OK or Cancel. The Browse button's
 * file dialog and message boxes are answered from and recorded in Prompts(). MakeBmp and
 * WritePicture write real BMP files into the test output folder, so the preview's loading and
 * stretching and the size limit on chosen files work on actual bytes.
 */
#include "pages/CBackgroundSetup.h"

#include "PlatformTestSupport.h"
#include "base/ByteWriter.h"
#include "controls/CPictureEx.h"
#include "platform/ButtonControl.h"
#include "platform/PictureControl.h"
#include "res/PageIds.h"
#include "tests/platform/TestOutput.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace corvane {
namespace c_background_setup_test {
namespace {

// These are the controls that the enabled box turns on and off together.
constexpr int kImageControls[] = {res::kIdcBackgroundPath, res::kIdcBackgroundStretch, res::kIdcBackgroundBrowse,
    res::kIdcBackgroundPreview, res::kIdcBackgroundHint};

// A 24-bit BMP: a sky-to-sea gradient with a yellow band, so that a
// stretched preview shows the whole picture.
std::vector<std::uint8_t> MakeBmp(int width, int height)
{
    // Each BMP row is padded to a multiple of four bytes: a width of 5 gives 15 + 3 = 18, masked
    // down to 16.
    const auto stride = static_cast<std::uint32_t>((width * 3 + 3) & ~3);
    const std::uint32_t pixels = stride * static_cast<std::uint32_t>(height);
    // The 54 header bytes are a 14-byte file header followed by a 40-byte info header. The info
    // header's size is written as 40 and the pixel data's offset as 54.
    std::vector<std::uint8_t> bytes(54 + pixels);
    ByteWriter out(bytes);
    out.U8('B');
    out.U8('M');
    out.U32LE(static_cast<std::uint32_t>(bytes.size()));
    out.U32LE(0);
    out.U32LE(54);
    out.U32LE(40);
    out.I32LE(width);
    out.I32LE(height);
    out.U16LE(1);
    out.U16LE(24);
    out.U32LE(0);
    out.U32LE(pixels);
    // These are the horizontal and vertical resolution fields, given in pixels per metre.
    out.I32LE(2835);
    out.I32LE(2835);
    out.U32LE(0);
    out.U32LE(0);
    // Rows are written bottom first, so y = 0 is the picture's bottom row and gets full blue. For
    // a height of 170, the top row y = 169 gets 255 - 21632 / 170 = 128.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // For a height of 170 the band covers rows 69 to 101, which excludes both the top and
            // bottom rows that the preview test samples.
            const bool band = y > height * 2 / 5 && y < height * 3 / 5;
            const int blue = band ? 0 : 255 - y * 128 / height;
            // Green grows left to right: at x = 159 of 160 it is 31800 / 160 = 198, within 3 of
            // the 200 the preview test expects.
            const int green = band ? 220 : x * 200 / width;
            const int red = band ? 250 : 40;
            out.U8(static_cast<std::uint8_t>(blue));
            out.U8(static_cast<std::uint8_t>(green));
            out.U8(static_cast<std::uint8_t>(red));
        }
        // The padding bytes close each row so that it ends on its stride.
        out.Zeros(stride - static_cast<std::uint32_t>(width) * 3);
    }
    EXPECT_FALSE(out.Failed());
    return bytes;
}

// A picture file of exactly that many bytes (a BMP, padded at its end).
std::string WritePicture(const std::string& name, std::size_t size)
{
    std::vector<std::uint8_t> bytes = MakeBmp(160, 170);
    // The size passed in must be at least the BMP's own size. Any bytes beyond the BMP are zeros
    // and only bring the file up to the exact byte count the size-limit cases need.
    EXPECT_LE(bytes.size(), size);
    bytes.resize(size, 0);
    const std::filesystem::path path = test::OutputFile(name);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(std::filesystem::file_size(path), size);
    return path.string();
}

class CBackgroundSetupTest : public test::PlatformTest {
protected:
    // GetCheck gives 1 for a checked box and 0 for an unchecked one.
    static int Check(const Dialog& dialog, int id) { return dialog.GetControlAs<ButtonControl>(id)->GetCheck(); }
    static void Click(const Dialog& dialog, int id) { dialog.GetControlAs<ButtonControl>(id)->Click(); }
    static void ExpectImageControlsEnabled(const Dialog& dialog, bool enabled)
    {
        for (const int id : kImageControls)
            EXPECT_EQ(dialog.GetControl(id)->IsEnabled(), enabled) << id;
    }
};

TEST_F(CBackgroundSetupTest, APathOpensCheckedWithItsPictureStretchedIntoThePreview)
{
    // The size is the BMP's own, so the file carries no padding.
    const std::string picture = WritePicture("background-sky.bmp", MakeBmp(160, 170).size());
    CBackgroundSetup dialog(picture, true, false);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(Check(dialog, res::kIdcBackgroundEnabled), 1);
    EXPECT_EQ(Check(dialog, res::kIdcBackgroundStretch), 1);
    EXPECT_EQ(dialog.GetControl(res::kIdcBackgroundPath)->GetText(), picture);
    ExpectImageControlsEnabled(dialog, true);
    ASSERT_NE(dialog.Preview(), nullptr);
    EXPECT_TRUE(dialog.Preview()->IsLoaded());
    const auto* preview = dialog.GetControlAs<PictureControl>(res::kIdcBackgroundPreview);
    EXPECT_EQ(preview->PixelSize(), CBackgroundSetup::kPreviewPictureSize);
    // Stretched: the picture's corners reach the preview's corners.
    const Bitmap shown = preview->RenderToBitmap();
    ASSERT_EQ(shown.Extent(), CBackgroundSetup::kPreviewPictureSize);
    // Sampling the preview's corners proves the whole picture was stretched over the preview: the
    // top row's blue, the bottom row's blue and the right edge's green each show at the preview's
    // edges.
    EXPECT_NEAR(shown.PixelAt(1, 1).blue, 128, 3) << "the top row of the picture";
    EXPECT_NEAR(shown.PixelAt(1, 98).blue, 255, 3) << "the bottom row of the picture";
    EXPECT_NEAR(shown.PixelAt(168, 98).green, 200, 3) << "the right edge of the picture";
    EXPECT_TRUE(dialog.SaveImage(test::OutputFile("background-image-dialog.png").string()));

    // Stretch opened checked, so this click unchecks it, and IsStretched reports false after OK.
    Click(dialog, res::kIdcBackgroundStretch);
    Click(dialog, kIdOk);
    EXPECT_EQ(dialog.EndCode(), kIdOk);
    EXPECT_TRUE(dialog.IsEnabled());
    EXPECT_FALSE(dialog.IsStretched());
    EXPECT_EQ(dialog.ImagePath(), picture);
}

TEST_F(CBackgroundSetupTest, TheEnabledBoxEnablesTheRestAndOpensCheckedOnlyForAPathOfTwoCharacters)
{
    struct Case {
        std::string path;
        bool enabled;
    };
    // Only the two-character path opens the dialog with the enabled box checked; the empty path
    // and the one-character path open it unchecked.
    const std::vector<Case> cases = {{"", false}, {"a", false}, {"ab", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CBackgroundSetup dialog(c.path, false, false);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(Check(dialog, res::kIdcBackgroundEnabled), c.enabled ? 1 : 0);
        ExpectImageControlsEnabled(dialog, c.enabled);
        EXPECT_FALSE(dialog.Preview()->IsLoaded()) << "no picture of that name";
        Click(dialog, res::kIdcBackgroundEnabled);
        ExpectImageControlsEnabled(dialog, !c.enabled);
        Click(dialog, res::kIdcBackgroundEnabled);
        ExpectImageControlsEnabled(dialog, c.enabled);
        // After three clicks the box has flipped an odd number of times, so OK reports the
        // opposite of the opening state while leaving the path as it was.
        Click(dialog, res::kIdcBackgroundEnabled);
        Click(dialog, kIdOk);
        EXPECT_EQ(dialog.IsEnabled(), !c.enabled);
        EXPECT_EQ(dialog.ImagePath(), c.path);
    }
}

TEST_F(CBackgroundSetupTest, BrowseRefusesAPictureAbove81920BytesForAWebPageOnly)
{
    const std::string refusal
        = "Selected file exceeds maximum size limit of 81920 bytes. Please choose a smaller image file";
    struct Case {
        std::size_t size;
        bool trendingOwner;
        bool taken;
    };
    // Each case gives the file size, whether the owner is a trending page, and whether the chosen
    // file is expected to be taken. The 81920-byte limit applies only when the owner is not a
    // trending page, so 81921 bytes is refused for a web page but accepted for a trending one.
    const std::vector<Case> cases = {
        {81920, false, true},
        {81921, false, false},
        {81921, true, true},
        {81920, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << (c.trendingOwner ? " trending" : " web"));
        const std::string chosen = WritePicture("background-" + std::to_string(c.size) + ".bmp", c.size);
        Prompts().messageBoxes.clear();
        Prompts().fileDialogs.clear();
        // The queued answer makes the next file dialog choose this one file.
        Prompts().fileDialogAnswers.push_back(FileDialogResult{{chosen}, 1, {}});
        CBackgroundSetup dialog("/pages/old.gif", false, c.trendingOwner);
        ASSERT_TRUE(dialog.Create());
        Click(dialog, res::kIdcBackgroundBrowse);

        ASSERT_EQ(Prompts().fileDialogs.size(), 1u);
        const FileDialogRequest& request = Prompts().fileDialogs[0];
        EXPECT_TRUE(request.open);
        // The file dialog opens at the current path and uses its extension as the default.
        EXPECT_EQ(request.fileName, "/pages/old.gif");
        EXPECT_EQ(request.defaultExtension, "gif");
        EXPECT_TRUE(request.fileMustExist);
        EXPECT_EQ(request.filter,
            "Image Files (*.bmp, *.gif, *.jpg)|*.bmp;*.gif;*.jpg|Bitmaps (*.bmp)|*.bmp|"
            "GIF Files (*.gif)|*.gif|JPEG Files (*.jpg)|*.jpg||");
        if (c.taken) {
            EXPECT_TRUE(Prompts().messageBoxes.empty());
            EXPECT_EQ(dialog.GetControl(res::kIdcBackgroundPath)->GetText(), chosen);
            EXPECT_TRUE(dialog.Preview()->IsLoaded());
        } else {
            ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
            EXPECT_EQ(Prompts().messageBoxes[0].text, refusal);
            EXPECT_EQ(Prompts().messageBoxes[0].icon, MessageBoxIcon::None);
            // A refused file leaves the old path in place, and the preview stays unloaded.
            EXPECT_EQ(dialog.GetControl(res::kIdcBackgroundPath)->GetText(), "/pages/old.gif");
            EXPECT_FALSE(dialog.Preview()->IsLoaded());
        }
        Click(dialog, kIdOk);
        EXPECT_EQ(dialog.ImagePath(), c.taken ? chosen : "/pages/old.gif");
    }
}

// A picture deep in the user's folders is shown and given back by its whole
// path, never a cut one that names no file.
TEST_F(CBackgroundSetupTest, APictureOfALongPathIsTakenWhole)
{
    std::filesystem::path folder = test::OutputFolder() / "deep";
    // Folders are appended until the folder path alone exceeds 270 characters. The file name is
    // then padded with 'x' so the whole path is exactly 300 characters, including ".bmp".
    while (folder.string().size() < 270)
        folder /= "folder";
    std::string chosen = (folder / "background").string();
    chosen += std::string(300 - 4 - chosen.size(), 'x') + ".bmp";
    ASSERT_EQ(chosen.size(), 300u);
    std::filesystem::create_directories(folder);
    // At 81920 bytes the picture sits exactly at the web-page limit, so Browse accepts it.
    std::filesystem::copy_file(WritePicture("long-path.bmp", 81920), chosen,
        std::filesystem::copy_options::overwrite_existing);
    Prompts().fileDialogAnswers.push_back(FileDialogResult{{chosen}, 1, {}});
    CBackgroundSetup dialog("", false, false);
    ASSERT_TRUE(dialog.Create());
    // The empty path opens the dialog unchecked, so the enabled box is clicked first to turn on
    // the other controls, Browse among them.
    Click(dialog, res::kIdcBackgroundEnabled);
    Click(dialog, res::kIdcBackgroundBrowse);
    EXPECT_EQ(dialog.GetControl(res::kIdcBackgroundPath)->GetText(), chosen);
    EXPECT_TRUE(dialog.Preview()->IsLoaded());
    Click(dialog, kIdOk);
    EXPECT_EQ(dialog.EndCode(), kIdOk);
    EXPECT_EQ(dialog.ImagePath(), chosen);
}

TEST_F(CBackgroundSetupTest, ACancelledBrowseAndCancelKeepThePath)
{
    CBackgroundSetup dialog("/pages/old.gif", true, false);
    ASSERT_TRUE(dialog.Create());
    // No file-dialog answer is queued, so Browse sets no new path. The later edit to the text and
    // the click on Stretch are then dropped by Cancel.
    Click(dialog, res::kIdcBackgroundBrowse);
    EXPECT_EQ(Prompts().fileDialogs.size(), 1u);
    EXPECT_EQ(dialog.GetControl(res::kIdcBackgroundPath)->GetText(), "/pages/old.gif");
    dialog.GetControl(res::kIdcBackgroundPath)->SetText("/pages/new.gif");
    Click(dialog, res::kIdcBackgroundStretch);
    Click(dialog, kIdCancel);
    EXPECT_EQ(dialog.EndCode(), kIdCancel);
    EXPECT_EQ(dialog.ImagePath(), "/pages/old.gif");
    EXPECT_TRUE(dialog.IsStretched());
}

TEST_F(CBackgroundSetupTest, ATrendingPageHasTheStretchBoxHiddenAndUnchecked)
{
    CBackgroundSetup dialog("/pages/old.gif", true, true);
    // The stretch flag given to the constructor is cleared for a trending page even before Create
    // is called.
    EXPECT_FALSE(dialog.IsStretched());
    ASSERT_TRUE(dialog.Create());
    EXPECT_FALSE(dialog.GetControl(res::kIdcBackgroundStretch)->IsVisible());
    EXPECT_EQ(Check(dialog, res::kIdcBackgroundStretch), 0);
    // Enabling the rest does not bring it back.
    Click(dialog, res::kIdcBackgroundEnabled);
    Click(dialog, res::kIdcBackgroundEnabled);
    EXPECT_FALSE(dialog.GetControl(res::kIdcBackgroundStretch)->IsVisible());
    Click(dialog, kIdOk);
    EXPECT_TRUE(dialog.IsEnabled());
    EXPECT_FALSE(dialog.IsStretched());
}

}  // namespace
}  // namespace c_background_setup_test
}  // namespace corvane
