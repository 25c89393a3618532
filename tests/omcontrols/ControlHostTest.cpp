/*
 * Exercises ControlHost, which keeps an ordered list of controls for each window it has attached.
 * Controls can be added by kind or from control text, placed, removed, released and detached, and
 * every call reports an OmcStatus, with its result in an out parameter. The fixture shows one
 * white page window that the host attaches on its first use, and it detaches all windows before
 * its members are destroyed. Other tests cover refusals of placements out of range, a plotter
 * reading its data file, value changes repainting at most once a frame, and the outline edit mode
 * draws.
 */
#include "omcontrols/ControlHost.h"

#include "omcontrols/ControlKinds.h"
#include "omcontrols/ControlSettings.h"
#include "omcontrols/ControlWindow.h"
#include "platform/ToolWindow.h"

#include "FrameTestSupport.h"
#include "TestOutput.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

namespace corvane::omc {
namespace control_host_test {
namespace {

class ControlHostTest : public test::FrameTest {
protected:
    // The page is given a known size and a white background, shown, and its pending messages
    // handled, so controls and renders start from a window that exists and has been drawn.
    ControlHostTest() : page_(frame_, "Page")
    {
        page_.SetClientSize({400, 300});
        page_.SetBackgroundColour({255, 255, 255});
        page_.Show(true);
        App().ProcessPending();
    }
    ~ControlHostTest() override { host_.DetachAllWindows(); }

    WindowHandle Page() const { return page_.Handle(); }

    // page_ is declared before host_, so the page is built first and destroyed last.
    ToolWindow page_;
    ControlHost host_;
};

TEST_F(ControlHostTest, ControlsAreKeptInOrderPerWindow)
{
    int index = -1;
    // One control of each kind is added at (10, 20), in table order. Each must take its kind's
    // default size and carry the kind's name as its title.
    for (const ControlKindInfo& info : ControlKindTable()) {
        ASSERT_EQ(host_.AddControl(Page(), info.kind, {10, 20}, index), OmcStatus::kOk) << info.name;
        Rect placement;
        ASSERT_EQ(host_.Placement(Page(), index, placement), OmcStatus::kOk);
        EXPECT_EQ(placement, Rect::FromPointAndSize({10, 20}, info.defaultSize)) << info.name;
        std::string text;
        ASSERT_EQ(host_.SettingsText(Page(), index, text), OmcStatus::kOk);
        EXPECT_EQ(ReadControlSettings(text).title, info.name) << "a new control is titled by its kind";
    }
    int count = 0;
    ASSERT_EQ(host_.ControlCount(Page(), count), OmcStatus::kOk);
    EXPECT_EQ(count, static_cast<int>(ControlKindTable().size()));
    // No explicit attach is made: adding the first control attached the page.
    EXPECT_TRUE(host_.IsAttached(Page())) << "a window of the program attaches on first use";

    OmcStatus status = OmcStatus::kOk;
    // After index 0 is removed, the second kind's control moves to index 0. The old last index,
    // count - 1, is now out of range: it gives nullptr and sets the status to kUnknownIndex.
    ASSERT_EQ(host_.RemoveControl(Page(), 0), OmcStatus::kOk);
    EXPECT_EQ(host_.Control(Page(), 0, status)->kind, ControlKindTable()[1].kind) << "the rest move up";
    EXPECT_EQ(host_.Control(Page(), count - 1, status), nullptr);
    EXPECT_EQ(status, OmcStatus::kUnknownIndex);

    // Rects are left, top, right, bottom. {5, 6, 5, 66} has zero width and is refused.
    ASSERT_EQ(host_.SetPlacement(Page(), 0, {5, 6, 55, 66}), OmcStatus::kOk);
    EXPECT_EQ(host_.ControlWindowOf(Page(), 0)->Placement(), (Rect{5, 6, 55, 66}));
    EXPECT_EQ(host_.SetPlacement(Page(), 0, {5, 6, 5, 66}), OmcStatus::kBadArgument);

    // The host has never attached this handle, so every call with it must report kUnknownWindow.
    const WindowHandle noWindow{0x7FFFFFF0};
    EXPECT_EQ(host_.AddControl(noWindow, kind::kLed, {}, index), OmcStatus::kUnknownWindow);
    EXPECT_EQ(host_.AddControl(Page(), 4, {}, index), OmcStatus::kUnknownKind);
    EXPECT_EQ(host_.AddControl(Page(), 0, {}, index), OmcStatus::kUnknownKind);
    EXPECT_EQ(host_.RemoveControl(Page(), -1), OmcStatus::kUnknownIndex);
    EXPECT_EQ(host_.DetachWindow(noWindow), OmcStatus::kUnknownWindow);

    // The child's handle is taken before the release, so the test can check afterwards that its
    // window was destroyed. The page stays attached, with no controls, until DetachWindow.
    const WindowHandle child = host_.ControlWindowOf(Page(), 0)->Handle();
    ASSERT_EQ(host_.ReleaseControls(Page()), OmcStatus::kOk);
    EXPECT_FALSE(App().IsWindow(child)) << "released controls take their windows with them";
    ASSERT_EQ(host_.ControlCount(Page(), count), OmcStatus::kOk);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(host_.DetachWindow(Page()), OmcStatus::kOk);
    EXPECT_FALSE(host_.IsAttached(Page()));
}

TEST_F(ControlHostTest, AControlComesBackFromItsControlText)
{
    ControlProperties properties;
    properties.title = "Feed <pump>";
    properties.probe = {3, "Feed", "l/s", 0, 0};
    properties.maximum = 12.5;
    // The settings go inside the <Settings> element as text, so '<' and '&' are escaped. The host
    // must unescape them into exactly the same settings. X 30, Y 40, Width 90, Height 120 become
    // the rect {30, 40, 120, 160}.
    const std::string settings = WriteControlSettings(kind::kTank, properties);
    std::string escaped;
    for (const char c : settings)
        escaped += c == '<' ? std::string("&lt;") : c == '&' ? std::string("&amp;") : std::string(1, c);
    const std::string text = "<Control><X>30</X><Y>40</Y><Width>90</Width><Height>120</Height><Settings>" + escaped
        + "</Settings></Control>";
    int index = -1;
    ASSERT_EQ(host_.AddControlFromText(Page(), kind::kTank, text, index), OmcStatus::kOk);
    std::string back;
    ASSERT_EQ(host_.SettingsText(Page(), index, back), OmcStatus::kOk);
    EXPECT_EQ(back, settings);
    Rect placement;
    host_.Placement(Page(), index, placement);
    EXPECT_EQ(placement, (Rect{30, 40, 120, 160}));

    std::string error;
    // Text without X is refused with kBadControlText, and the error out parameter names what is
    // missing.
    EXPECT_EQ(host_.AddControlFromText(Page(), kind::kTank, "<Control><Y>1</Y></Control>", index, &error),
        OmcStatus::kBadControlText);
    EXPECT_NE(error.find("X is missing"), std::string::npos) << error;
    int count = 0;
    host_.ControlCount(Page(), count);
    EXPECT_EQ(count, 1) << "a refused text adds nothing";
}

TEST_F(ControlHostTest, PlacesBeyondAnyPageAreRefused)
{
    int index = -1;
    // Corners whose far edges would pass the int range, and sizes no child
    // window can be given.
    EXPECT_EQ(host_.AddControl(Page(), kind::kLed, {INT_MAX, 0}, index), OmcStatus::kBadArgument);
    EXPECT_EQ(host_.AddControl(Page(), kind::kLed, {0, INT_MIN}, index), OmcStatus::kBadArgument);
    EXPECT_EQ(host_.AddControl(Page(), kind::kLed, {(1 << 20) + 1, 0}, index), OmcStatus::kBadArgument);
    // An unknown window is reported ahead of a bad placement.
    EXPECT_EQ(host_.AddControl(WindowHandle{0x7FFFFFF0}, kind::kLed, {INT_MAX, 0}, index), OmcStatus::kUnknownWindow);
    EXPECT_EQ(host_.AddControlFromText(Page(), kind::kLed,
                  "<Control><X>0</X><Y>0</Y><Width>1048576</Width><Height>1048576</Height></Control>", index),
        OmcStatus::kBadArgument);
    int count = -1;
    ASSERT_EQ(host_.ControlCount(Page(), count), OmcStatus::kOk);
    EXPECT_EQ(count, 0);

    // A corner at -(1 << 20) and 1 << 20 is accepted, while (1 << 20) + 1 is refused. A width of 1
    // << 16 is refused, while a 10 by 10 rect passes.
    ASSERT_EQ(host_.AddControl(Page(), kind::kLed, {-(1 << 20), 1 << 20}, index), OmcStatus::kOk);
    EXPECT_EQ(host_.SetPlacement(Page(), index, {(1 << 20) + 1, 0, (1 << 20) + 11, 10}), OmcStatus::kBadArgument);
    EXPECT_EQ(host_.SetPlacement(Page(), index, {0, 0, 1 << 16, 10}), OmcStatus::kBadArgument);
    EXPECT_EQ(host_.SetPlacement(Page(), index, {0, 0, 10, 10}), OmcStatus::kOk);
}

TEST_F(ControlHostTest, APlotterReadsItsDataFile)
{
    const std::filesystem::path first = test::OutputFolder() / "omc-host-plotter-1.csv";
    const std::filesystem::path second = test::OutputFolder() / "omc-host-plotter-2.csv";
    // The two files differ in separator, comma against semicolon, and in column count, one data
    // column against two.
    std::ofstream(first) << "Time,Level\n0,1\n1,2\n2,3\n";
    std::ofstream(second) << "Time;A;B\n0;1;5\n1;2;6\n";
    ControlProperties properties;
    properties.filename = first.string();
    const std::string settings = WriteControlSettings(kind::kPlotter, properties);
    std::string escaped;
    for (const char c : settings)
        escaped += c == '<' ? std::string("&lt;") : c == '&' ? std::string("&amp;") : std::string(1, c);
    int index = -1;
    ASSERT_EQ(host_.AddControlFromText(Page(), kind::kPlotter,
                  "<Control><X>0</X><Y>0</Y><Settings>" + escaped + "</Settings></Control>", index),
        OmcStatus::kOk);
    OmcStatus status = OmcStatus::kOk;
    const LiveControl* plotter = host_.Control(Page(), index, status);
    ASSERT_NE(plotter, nullptr);
    EXPECT_EQ(plotter->state.plot.times.size(), 3U) << "a placed plotter reads its file";
    ASSERT_EQ(plotter->state.plot.columns.size(), 1U);
    // Column 0's third row holds 3.0, the Level of the row at time 2.
    EXPECT_EQ(plotter->state.plot.columns[0][2], 3.0);

    ASSERT_EQ(host_.SetFilename(Page(), index, second.string()), OmcStatus::kOk);
    EXPECT_EQ(plotter->state.plot.times.size(), 2U) << "a new file is read at once";
    EXPECT_EQ(plotter->state.plot.columns.size(), 2U);
    // A missing file still returns kOk. Its plot is emptied, and an error text is set.
    ASSERT_EQ(host_.SetFilename(Page(), index, (test::OutputFolder() / "no-such.csv").string()), OmcStatus::kOk);
    EXPECT_TRUE(plotter->state.plot.times.empty());
    EXPECT_FALSE(plotter->state.plot.error.empty()) << "a file that cannot be read says so";
}

TEST_F(ControlHostTest, ChangedValuesRepaintAtMostOncePerFrame)
{
    // The readout is bound to probe 1 through its escaped settings text; the label has no probe.
    // Advancing 100 ms first moves the clock out of the last frame, so the first change can paint
    // at once.
    host_.Probes().Add({1, "Flow", "", 0, 0, false, 0.0, 0.0});
    int gauge = -1;
    int label = -1;
    ASSERT_EQ(host_.AddControlFromText(Page(), kind::kDigitalReadout,
                  "<Control><X>0</X><Y>0</Y><Settings>&lt;VALUES&gt;&lt;ProbePoint&gt;1&lt;/ProbePoint&gt;"
                  "&lt;/VALUES&gt;</Settings></Control>",
                  gauge),
        OmcStatus::kOk);
    ASSERT_EQ(host_.AddControl(Page(), kind::kTextLabel, {200, 0}, label), OmcStatus::kOk);
    App().ProcessPending();
    TestClock().Advance(100);
    const ControlWindow& gaugeWindow = *host_.ControlWindowOf(Page(), gauge);
    const ControlWindow& labelWindow = *host_.ControlWindowOf(Page(), label);
    const int gaugePaints = gaugeWindow.PaintCount();
    const int labelPaints = labelWindow.PaintCount();

    host_.Probes().SetValue(1, 1.0);
    host_.UpdateControlValues(1);
    EXPECT_EQ(gaugeWindow.PaintCount(), gaugePaints + 1) << "a changed value paints at once";
    // Values 2 to 5 arrive within the same frame. They only mark a repaint as pending.
    for (int i = 2; i < 6; ++i) {
        host_.Probes().SetValue(1, i);
        host_.UpdateControlValues(i);
    }
    EXPECT_EQ(gaugeWindow.PaintCount(), gaugePaints + 1) << "within the frame the changes wait";
    EXPECT_TRUE(gaugeWindow.RepaintPending());
    // After one frame has passed, handling pending messages paints once and shows the last value,
    // 5.
    TestClock().Advance(ControlWindow::kFrameMilliseconds);
    App().ProcessPending();
    EXPECT_EQ(gaugeWindow.PaintCount(), gaugePaints + 2) << "one paint for the waiting changes";
    OmcStatus status = OmcStatus::kOk;
    EXPECT_EQ(host_.Control(Page(), gauge, status)->state.value, 5.0);

    TestClock().Advance(100);
    // The probe still holds 5, so this update changes nothing and paints nothing.
    host_.UpdateControlValues(7);
    App().ProcessPending();
    EXPECT_EQ(gaugeWindow.PaintCount(), gaugePaints + 2) << "an unchanged value paints nothing";
    EXPECT_EQ(labelWindow.PaintCount(), labelPaints) << "an unbound control is never repainted by values";
}

TEST_F(ControlHostTest, EditModeOutlinesTheControls)
{
    int index = -1;
    ASSERT_EQ(host_.AddControl(Page(), kind::kLed, {100, 100}, index), OmcStatus::kOk);
    App().ProcessPending();
    // The page is rendered before and after edit mode is turned on. Row 100 from x 100 to 139 runs
    // along the control's top edge at (100, 100), while (50, 50) lies outside the control. The PNG
    // is saved for inspection.
    const Bitmap plain = page_.RenderToBitmap();
    host_.SetEditMode(true);
    const Bitmap editing = page_.RenderToBitmap();
    editing.SavePng(test::OutputFile("omc-edit-mode.png"));
    int differing = 0;
    for (int x = 100; x < 140; ++x)
        differing += plain.PixelAt(x, 100) != editing.PixelAt(x, 100) ? 1 : 0;
    EXPECT_GT(differing, 5) << "the outline runs along the control's top edge";
    EXPECT_EQ(plain.PixelAt(50, 50), editing.PixelAt(50, 50)) << "nothing outside the control changes";
}

}  // namespace
}  // namespace control_host_test
}  // namespace corvane::omc
