/*
 * Tests for the data-file plotter dialog, driven through the display-controls library the fixture
 * loads for each test. A helper builds a logged session, converts it into a data file and writes
 * it out. Another helper writes hand-made files of extreme time values. The tests open the dialog
 * on such a file and check four things: it holds exactly one plotter control showing that file,
 * the control tracks the dialog's client size, the library forgets the window when the dialog is
 * destroyed, and huge times still draw a line.
 */
#include "pages/CPlotterDlg.h"

#include "LogStreamWriter.h"
#include "PlatformTestSupport.h"
#include "data/LoggedDataConverter.h"
#include "data/OutputSink.h"
#include "display/CControlHandler.h"
#include "platform/DecodedPicture.h"
#include "tests/platform/HangWatch.h"
#include "tests/platform/TestOutput.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace corvane {
namespace c_plotter_dlg_test {
namespace {

constexpr std::uint32_t kStart = 1710498000;  // 2024-03-15 10:20:00 UTC

// A converted logged-data file of three points, written by the converter
// from a session of 121 scans 5 seconds apart: a temperature swinging
// twice over the session, a pressure swinging once and a level that rises.
std::filesystem::path WriteConvertedFile()
{
    // The unit header declares three points, numbered 1 to 3, which the per-scan Float calls below
    // then fill.
    test::LogStreamWriter session;
    session.UnitHeader("U7", "Pump house", 4321)
        .Point(1, "Tank Temperature", "degC", 2)
        .Point(2, "Line Pressure", "kPa", 2)
        .Point(3, "Well Level", "m", 2);
    constexpr int kScans = 121;
    for (int scan = 0; scan < kScans; ++scan) {
        // turn runs from 0 at scan 0 to 2π at scan 120. For example, at scan 60 turn is π, so the
        // temperature is 20 + 6·sin(2π) = 20, the pressure is 14 − 4 = 10 and the level is 8 + 6 =
        // 14.
        const double turn = 2.0 * std::numbers::pi * scan / (kScans - 1);
        session.Stamp(kStart + static_cast<std::uint32_t>(scan) * 5)
            .Float(1, static_cast<float>(20.0 + 6.0 * std::sin(2.0 * turn)))
            .Float(2, static_cast<float>(14.0 + 4.0 * std::cos(turn)))
            .Float(3, static_cast<float>(8.0 + 0.1 * scan));
    }
    session.End();

    std::istringstream in(session.Text());
    StringOutputSink out;
    // The converter is built with empty options. The test fails if it does not report success
    // before the file is written.
    LoggedDataConverter converter({});
    EXPECT_TRUE(converter.Convert(in, out).ok);
    const std::filesystem::path path = test::OutputFile("plotter-session.csv");
    std::ofstream(path, std::ios::binary) << out.Text();
    return path;
}

class CPlotterDlgTest : public test::PlatformTest {
protected:
    // The library path comes from the build. SetUp stops the test unless the library loads with
    // status 0, and TearDown detaches every window so the next test starts with none.
    CPlotterDlgTest() : controls_(CORVANE_OMCONTROLS_LIBRARY) {}
    void SetUp() override { ASSERT_EQ(controls_.LoadControlLibrary(), 0); }
    void TearDown() override { (void)controls_.DetachAllWindows(); }

    // Turns the library's position and size into a left, top, right, bottom rectangle.
    Rect PlotterRect(const CPlotterDlg& dialog)
    {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        EXPECT_EQ(
            controls_.GetWindowControlLocationAndSize(dialog.Handle(), dialog.PlotterIndex(), x, y, width, height), 0);
        return {x, y, x + width, y + height};
    }
    // The plotter is expected to fill the client area less one pixel on every side. For example, a
    // 900 × 560 client gives {1, 1, 899, 559}.
    static Rect Expected(Size client) { return {1, 1, client.width - 1, client.height - 1}; }

    CControlHandler controls_;
};

TEST_F(CPlotterDlgTest, OpensOnePlotterOverTheConvertedFileAndFollowsTheDialogsSize)
{
    const std::filesystem::path file = WriteConvertedFile();
    // A stray probe point is added first so the test can show that opening the dialog removes it.
    ASSERT_EQ(controls_.AddProbePoint(5, "Old", "V", 2, 0), 0);

    CPlotterDlg dialog(file.string(), nullptr, controls_);
    ASSERT_TRUE(dialog.Create());
    // Lets pending window work run, so the dialog has finished laying out before anything is
    // measured.
    App().ProcessPending();

    EXPECT_EQ(controls_.GetProbePointCount(), 0) << "the probe points are removed";
    int count = 0;
    ASSERT_EQ(controls_.GetNumberOfWindowControls(dialog.Handle(), count), 0);
    ASSERT_EQ(count, 1);
    ASSERT_EQ(dialog.PlotterIndex(), 0);
    int type = 0;
    ASSERT_EQ(controls_.GetWindowControlType(dialog.Handle(), 0, type), 0);
    EXPECT_EQ(type, CPlotterDlg::kPlotterKind);
    std::string shown;
    ASSERT_EQ(controls_.GetFilename(dialog.Handle(), 0, shown), 0);
    EXPECT_EQ(shown, file.string());

    const Size opened = dialog.ClientSize();
    EXPECT_EQ(opened, (Size{dialog.Layout().width, dialog.Layout().height}));
    EXPECT_EQ(PlotterRect(dialog), Expected(opened));

    // Growing, shrinking and growing again must keep the plotter in step with the client size each
    // time.
    for (const Size size : {Size{900, 560}, Size{320, 200}, Size{760, 480}}) {
        ASSERT_TRUE(dialog.ResizeClient(size));
        App().ProcessPending();
        ASSERT_EQ(dialog.ClientSize(), size);
        EXPECT_EQ(PlotterRect(dialog), Expected(size)) << size.width << " x " << size.height;
    }
    EXPECT_TRUE(dialog.SaveImage(test::OutputFile("data-file-plotter.png").string()));
}

TEST_F(CPlotterDlgTest, TheDialogsWindowLeavesTheLibraryWithIt)
{
    WindowHandle window;
    {
        // The dialog lives only inside this scope, so its destructor runs before the second query.
        CPlotterDlg dialog(WriteConvertedFile().string(), nullptr, controls_);
        ASSERT_TRUE(dialog.Create());
        window = dialog.Handle();
        int count = 0;
        ASSERT_EQ(controls_.GetNumberOfWindowControls(window, count), 0);
        EXPECT_EQ(count, 1);
    }
    int count = 0;
    // A nonzero status shows the library no longer knows the destroyed dialog's window.
    EXPECT_NE(controls_.GetNumberOfWindowControls(window, count), 0);
}

// A data file of one column, "Time,Flow", whose rows have the times given
// as the file writes them.
std::filesystem::path WriteTimesFile(const std::string& name, const std::vector<std::string>& times)
{
    const std::filesystem::path path = test::OutputFile(name + ".csv");
    std::ofstream out(path, std::ios::binary);
    out << "Time,Flow\n";
    for (std::size_t i = 0; i < times.size(); ++i)
        out << times[i] << "," << 20 + 5 * std::sin(static_cast<double>(i) / 50.0) << "\n";
    return path;
}

// Whether the picture in the PNG file holds a pixel of the colour.
bool PictureHolds(const std::filesystem::path& png, RgbColour colour)
{
    // Reads the PNG back and scans every pixel of its first frame. A picture that fails to decode
    // counts as holding nothing.
    std::ifstream in(png, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    const DecodedPicture picture = DecodePicture(data);
    if (picture.IsEmpty())
        return false;
    const Bitmap& image = picture.frames.front().image;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.PixelAt(x, y) == colour)
                return true;
    return false;
}

// The Data File Plotter opens a file whose times are huge, as a counter
// near 1e20 s writes them, near 1e300 s, or from -1e300 s to 1e300 s, and
// draws it to its end: the dialog's picture shows the plotter's line. A
// paint that does not end fails the test.
TEST_F(CPlotterDlgTest, DrawsAFileOfHugeTimesToItsEnd)
{
    std::vector<std::string> near1e20;
    for (int i = 0; i < 2000; ++i) {
        std::array<char, 32> text{};
        // Produces a 1 followed by the row's time zero-padded to 20 digits, so row i reads 1e20 +
        // 5·i, for example 100000000000000000005 for i = 1.
        std::snprintf(text.data(), text.size(), "1%020d", i * 5);
        near1e20.emplace_back(text.data());
    }
    const struct {
        const char* name;
        std::vector<std::string> times;
    } cases[] = {
        {"plotter-times-near-1e20", near1e20},
        {"plotter-times-near-1e300", {"1e300", "1.00000001e300", "1.00000002e300", "1.00000003e300"}},
        {"plotter-times-minus-1e300-to-1e300", {"-1e300", "-3600", "0", "3600", "1e300"}},
    };
    // The colour the test expects the plotter's first line to be drawn in.
    constexpr RgbColour kFirstPen{0, 120, 215};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = WriteTimesFile(c.name, c.times);
        const std::filesystem::path picture = test::OutputFile(std::string(c.name) + ".png");
        {
            // The watch covers creation, layout and saving, so a paint that never ends trips it
            // after 60 seconds. It is released before the saved picture is inspected.
            const test::HangWatch watch(std::string("the Data File Plotter over ") + c.name, std::chrono::seconds(60));
            CPlotterDlg dialog(file.string(), nullptr, controls_);
            ASSERT_TRUE(dialog.Create());
            ASSERT_TRUE(dialog.ResizeClient({760, 420}));
            App().ProcessPending();
            ASSERT_TRUE(dialog.SaveImage(picture.string()));
        }
        EXPECT_TRUE(PictureHolds(picture, kFirstPen)) << "no line";
    }
}

}  // namespace
}  // namespace c_plotter_dlg_test
}  // namespace corvane
