#include "pages/CPlotterDlg.h"

#include "LogStreamWriter.h"
#include "PlatformTestSupport.h"
#include "data/LoggedDataConverter.h"
#include "data/OutputSink.h"
#include "display/CControlHandler.h"
#include "tests/platform/TestOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>

namespace corvane {
namespace c_plotter_dlg_test {
namespace {

constexpr std::uint32_t kStart = 1710498000;  // 2024-03-15 10:20:00 UTC

// A converted logged-data file of three points, written by the converter
// from a session of 121 scans 5 seconds apart: a temperature swinging
// twice over the session, a pressure swinging once and a level that rises.
std::filesystem::path WriteConvertedFile()
{
    test::LogStreamWriter session;
    session.UnitHeader("U7", "Pump house", 4321)
        .Point(1, "Tank Temperature", "degC", 2)
        .Point(2, "Line Pressure", "kPa", 2)
        .Point(3, "Well Level", "m", 2);
    constexpr int kScans = 121;
    for (int scan = 0; scan < kScans; ++scan) {
        const double turn = 2.0 * std::numbers::pi * scan / (kScans - 1);
        session.Stamp(kStart + static_cast<std::uint32_t>(scan) * 5)
            .Float(1, static_cast<float>(20.0 + 6.0 * std::sin(2.0 * turn)))
            .Float(2, static_cast<float>(14.0 + 4.0 * std::cos(turn)))
            .Float(3, static_cast<float>(8.0 + 0.1 * scan));
    }
    session.End();

    std::istringstream in(session.Text());
    StringOutputSink out;
    LoggedDataConverter converter({});
    EXPECT_TRUE(converter.Convert(in, out).ok);
    const std::filesystem::path path = test::OutputFile("plotter-session.csv");
    std::ofstream(path, std::ios::binary) << out.Text();
    return path;
}

class CPlotterDlgTest : public test::PlatformTest {
protected:
    CPlotterDlgTest() : controls_(CORVANE_OMCONTROLS_LIBRARY) {}
    void SetUp() override { ASSERT_EQ(controls_.LoadControlLibrary(), 0); }
    void TearDown() override { (void)controls_.DetachAllWindows(); }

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
    static Rect Expected(Size client) { return {1, 1, client.width - 1, client.height - 1}; }

    CControlHandler controls_;
};

TEST_F(CPlotterDlgTest, OpensOnePlotterOverTheConvertedFileAndFollowsTheDialogsSize)
{
    const std::filesystem::path file = WriteConvertedFile();
    ASSERT_EQ(controls_.AddProbePoint(5, "Old", "V", 2, 0), 0);

    CPlotterDlg dialog(file.string(), nullptr, controls_);
    ASSERT_TRUE(dialog.Create());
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
        CPlotterDlg dialog(WriteConvertedFile().string(), nullptr, controls_);
        ASSERT_TRUE(dialog.Create());
        window = dialog.Handle();
        int count = 0;
        ASSERT_EQ(controls_.GetNumberOfWindowControls(window, count), 0);
        EXPECT_EQ(count, 1);
    }
    int count = 0;
    EXPECT_NE(controls_.GetNumberOfWindowControls(window, count), 0);
}

}  // namespace
}  // namespace c_plotter_dlg_test
}  // namespace corvane
