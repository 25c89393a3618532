// Live values through the whole program: a running simulated logger's
// real-time stream reaches a gauge and a scrolling chart on a window of the
// program, over the comms thread, the main frame, the program's one value
// cache and its one display-controls binding, with the point list loaded and
// a poll made by the page views' comms window.
#include "LoggerConnectionTest.h"

#include "TestOutput.h"
#include "app/ControlHandlerBinding.h"
#include "app/DataCacheValueCache.h"
#include "app/PageCommsShellServices.h"
#include "display/CControlHandler.h"
#include "display/CDataCache.h"
#include "loggersim/NetImageFile.h"
#include "loggersim/ProbeTagReadings.h"
#include "loggersim/StoredNetIcons.h"
#include "markup/CMarkup.h"
#include "omcontrols/ControlKinds.h"
#include "omcontrols/ControlSettings.h"
#include "omcontrols/ControlWindow.h"
#include "pages/CCommsWindow.h"
#include "pages/CommsWindowMessages.h"
#include "platform/ToolWindow.h"
#include "tests/loggersim/RemoteIconNet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace corvane::test {
namespace live_values_test {
namespace {

namespace kind = omc::kind;

// A real tag (a sine between 10 and 50) and an on/off one (a square wave).
constexpr std::uint16_t kLevelId = 31;
constexpr std::uint16_t kPumpId = 32;
const std::vector<NetDataTag> kTags{{kLevelId, "Level", 2}, {kPumpId, "Pump", 0, true, true}};
const std::vector<std::uint32_t> kProbeList{kLevelId, kPumpId};

// How the views attach their page windows to the display-controls library.
constexpr std::uint32_t kAttachFlags = 0x2003;

std::string ControlText(int x, int y, int width, int height, const std::string& settings)
{
    CMarkup markup;
    markup.AddElement("Control");
    markup.AddChildElement("X", std::to_string(x));
    markup.AddChildElement("Y", std::to_string(y));
    markup.AddChildElement("Width", std::to_string(width));
    markup.AddChildElement("Height", std::to_string(height));
    markup.AddChildElement("Settings", settings);
    return markup.GetDocument();
}

class LiveValuesTest : public LoggerConnectionTest {
protected:
    // The control windows the library made on the page, in the order made.
    std::vector<const omc::ControlWindow*> ControlWindows(const Window& page)
    {
        std::vector<const omc::ControlWindow*> windows;
        const std::uint32_t first = page.Handle().value;
        for (std::uint32_t handle = first + 1; handle < first + 2000; ++handle)
            if (auto* child = dynamic_cast<const omc::ControlWindow*>(App().FindWindow(WindowHandle{handle})))
                if (child->Parent() == page.Handle())
                    windows.push_back(child);
        return windows;
    }
};

std::size_t Samples(const omc::LiveControl& chart, std::size_t pen)
{
    return pen < chart.state.pens.size() ? chart.state.pens[pen].Size() : 0;
}

TEST_F(LiveValuesTest, TheStreamMovesAGaugeAndAChartOnAWindowOfTheProgram)
{
    const std::vector<std::uint8_t> net = MakeRemoteIconNet({}, kTags, kProbeList);
    StartLogger(false, false, LoggerState{}.firmwareVersion, [&](LoggerState& state) {
        state.running = true;
        std::filesystem::create_directories(Scratch() / "logger");
        EXPECT_FALSE(SaveNetImage(Scratch() / "logger", net));
    });
    SaveConnections();
    StartProgram({}, [](ShellNeighbours& neighbours) {
        neighbours.valueCache = [] { return std::make_unique<DataCacheValueCache>(); };
        neighbours.displayControls = [] { return std::make_unique<ControlHandlerBinding>(CORVANE_OMCONTROLS_LIBRARY); };
    });
    ConnectThroughTheDialog("Plant network");
    ASSERT_TRUE(Shell().Connection().IsConnected());

    CControlHandler* handler = Shell().Display().ControlHandler();
    CDataCache* cache = Shell().Display().DataCache();
    ASSERT_NE(handler, nullptr);
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->ControlHandler(), handler) << "the program gives its cache its one binding";

    ToolWindow page(*Shell().MainFrame(), "Live values");
    page.SetClientSize({560, 280});
    page.SetBackgroundColour({255, 255, 255});
    page.Show(true);
    App().ProcessPending();
    ASSERT_EQ(handler->LoadControlLibrary(page.Handle()), 0);
    ASSERT_EQ(handler->AttachWindow(page.Handle(), kAttachFlags), 0);

    // The point list through the views' comms window, with the program's services.
    PageCommsShellServices services(Shell());
    CCommsWindow comms(services);
    RecordingWindow views;
    const auto got = [&](MessageId id) {
        return std::ranges::any_of(views.received, [&](const auto& received) { return received.id == id; });
    };
    App().SendMessage(comms.Handle(), kCommsLoadPointsMessage, 0, static_cast<std::intptr_t>(views.Handle().value));
    ASSERT_TRUE(RunUntil([&] { return got(kPointListLoadedMessage); })) << "the point list did not load";
    ASSERT_EQ(comms.Points().size(), 2U);
    EXPECT_EQ(comms.Points()[0].probeNumber, kLevelId);
    EXPECT_EQ(comms.Points()[1].probeNumber, kPumpId);
    EXPECT_EQ(handler->GetProbePointCount(), 2);

    // A gauge on the real tag; a chart with the real tag on pen 1 and the
    // on/off tag on pen 2.
    omc::ControlProperties gauge;
    gauge.title = "Level";
    gauge.probe = {kLevelId, "Level", "", 0, 0};
    gauge.minimum = 0.0;
    gauge.maximum = 60.0;
    omc::ControlProperties chart;
    chart.title = "Level and pump";
    chart.probe = gauge.probe;
    chart.minimum = 0.0;
    chart.maximum = 60.0;
    chart.spanSeconds = 30;
    chart.pens.resize(2);
    chart.pens[0].colour = {0, 0, 160};
    chart.pens[0].width = 2;
    chart.pens[1].probe = {kPumpId, "Pump", "", 2, 0};
    chart.pens[1].colour = {200, 0, 0};
    chart.pens[1].width = 2;
    int gaugeIndex = -1;
    int chartIndex = -1;
    ASSERT_EQ(handler->AddControlFromSettings(page.Handle(), kind::kAngularGauge,
                  ControlText(10, 10, 240, 240, omc::WriteControlSettings(kind::kAngularGauge, gauge)), gaugeIndex),
        0);
    ASSERT_EQ(handler->AddControlFromSettings(page.Handle(), kind::kScrollingChart,
                  ControlText(260, 10, 290, 240, omc::WriteControlSettings(kind::kScrollingChart, chart)), chartIndex),
        0);
    App().ProcessPending();
    const std::vector<const omc::ControlWindow*> windows = ControlWindows(page);
    ASSERT_EQ(windows.size(), 2U);
    const omc::LiveControl& gaugeControl = windows[0]->Control();
    const omc::LiveControl& chartControl = windows[1]->Control();
    ASSERT_EQ(gaugeControl.kind, kind::kAngularGauge);
    ASSERT_EQ(chartControl.kind, kind::kScrollingChart);
    EXPECT_FALSE(gaugeControl.state.hasValue);
    const int gaugePaints = windows[0]->PaintCount();
    const int chartPaints = windows[1]->PaintCount();

    // The views enable the program's cache and keep the logger's stream asked for.
    cache->Enable();
    cache->Resume();
    App().SendMessage(comms.Handle(), kCommsStartMessage);
    App().SendMessage(comms.Handle(), kCommsStreamMessage);
    ASSERT_TRUE(RunUntil([&] { return Samples(chartControl, 0) >= 3 && Samples(chartControl, 1) >= 3; }))
        << "the chart has " << Samples(chartControl, 0) << " and " << Samples(chartControl, 1) << " samples";
    ASSERT_TRUE(gaugeControl.state.hasValue);
    const double firstValue = gaugeControl.state.value;
    ASSERT_TRUE(RunUntil([&] { return gaugeControl.state.value != firstValue; })) << "the gauge stayed still";

    const std::vector<StoredProbeTag> stored = StoredProbeTags(net);
    ASSERT_EQ(stored.size(), 2U);
    const TagWaveform wave = WaveformOf(stored[0]);
    const auto onTheWave = [&](double value) {
        return value >= wave.centre - wave.amplitude - 0.01 && value <= wave.centre + wave.amplitude + 0.01;
    };
    EXPECT_TRUE(onTheWave(gaugeControl.state.value)) << gaugeControl.state.value;
    const omc::SampleRing& levels = chartControl.state.pens[0];
    const omc::SampleRing& pumps = chartControl.state.pens[1];
    for (std::size_t i = 0; i < levels.Size(); ++i)
        EXPECT_TRUE(onTheWave(levels.At(i).value)) << "sample " << i << ": " << levels.At(i).value;
    for (std::size_t i = 0; i < pumps.Size(); ++i)
        EXPECT_TRUE(pumps.At(i).value == 0.0 || pumps.At(i).value == 1.0)
            << "sample " << i << ": " << pumps.At(i).value;
    EXPECT_GT(windows[0]->PaintCount(), gaugePaints) << "the gauge repaints";
    EXPECT_GT(windows[1]->PaintCount(), chartPaints) << "the chart repaints";

    // A poll of the points' values, as the views make one.
    const std::size_t polledSamples = Samples(chartControl, 0);
    auto request = std::make_unique<ValuesRequestPayload>(ValuesRequest{cache->LatestSeconds(), views.Handle()});
    ASSERT_EQ(App().SendMessage(comms.Handle(), kCommsPollMessage, 0, 0, std::move(request)), kPollStarted);
    ASSERT_TRUE(RunUntil([&] { return got(kValuesPolledMessage); })) << "the poll did not end";
    EXPECT_FALSE(comms.ValuesBusy());
    EXPECT_TRUE(onTheWave(gaugeControl.state.value)) << gaugeControl.state.value;

    // Two pictures of the page a few stream blocks apart.
    const Bitmap before = page.RenderToBitmap();
    EXPECT_TRUE(before.SavePng(OutputFile("LiveValuesFirst.png")));
    ASSERT_TRUE(RunUntil([&] { return Samples(chartControl, 0) >= polledSamples + 2; }))
        << "the stream stopped after the poll";
    const Bitmap after = page.RenderToBitmap();
    EXPECT_TRUE(after.SavePng(OutputFile("LiveValuesSecond.png")));
    int changed = 0;
    for (int y = 0; y < after.Height(); ++y)
        for (int x = 0; x < after.Width(); ++x)
            changed += before.PixelAt(x, y) != after.PixelAt(x, y) ? 1 : 0;
    EXPECT_GT(changed, 50) << "the page shows the values move";

    // The binding outlives this page: leave it as the program had it.
    cache->Disable();
    EXPECT_EQ(handler->ReleaseWindowControls(page.Handle()), 0);
    EXPECT_EQ(handler->DetachWindow(page.Handle()), 0);
    EXPECT_EQ(handler->RemoveAllProbePoints(), 0);
}

}  // namespace
}  // namespace live_values_test
}  // namespace corvane::test
