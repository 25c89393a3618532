/*
 * Tests a registry of numbered points that takes values either in time-stamped batches
 * (StartBatch, AddData, EndBatch) or through SetValue, and passes them to a page of live controls.
 * AddData pushes samples into the history rings of charts whose own point or a pen's point
 * matches. UpdateControls copies current values into each bound control and returns the indexes of
 * the controls whose shown state changed. Flush empties chart histories, while RemoveAll and
 * registering a point again drop its value. ProbeUpdateValue turns a raw 32-bit word and a type
 * into a double.
 */
#include "omcontrols/ProbeRegistry.h"

#include "omcontrols/ControlKinds.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include <array>

namespace corvane::omc {
namespace probe_registry_test {
namespace {

// A gauge on point 1, a chart whose pens follow points 1 and 2, and a label
// bound to nothing.
struct Page {
    LiveControl gauge;
    LiveControl chart;
    LiveControl label;
    // The order here gives the indexes UpdateControls returns: 0 for the gauge, 1 for the chart
    // and 2 for the label.
    std::array<LiveControl*, 3> all{&gauge, &chart, &label};

    Page()
    {
        gauge.kind = kind::kAngularGauge;
        gauge.properties.probe.number = 1;
        chart.kind = kind::kScrollingChart;
        chart.properties.probe.number = 1;
        // Pen 0 keeps the default probe number, and the tests expect it to follow the chart's own
        // point 1; pen 1 follows point 2.
        chart.properties.pens.resize(2);
        chart.properties.pens[1].probe.number = 2;
        // The label gets no probe number, so no update is expected to mark it.
        label.kind = kind::kTextLabel;
    }
};

ProbeRegistry WithPoints()
{
    ProbeRegistry probes;
    // Only points 1 and 2 are registered, so numbers such as 3 or 99 are rejected by AddData and
    // SetValue.
    probes.Add({1, "Flow", "l/s", 0, 0, false, 0.0, 0.0});
    probes.Add({2, "Level", "m", 0, 1, false, 0.0, 0.0});
    return probes;
}

TEST(ProbeRegistry, EachBatchStampsItsSamplesAndANewOneClosesAnOpenOne)
{
    ProbeRegistry probes = WithPoints();
    Page page;
    // Starting a batch while one is open closes it, so the samples below must be stamped 100, not
    // 90.
    probes.StartBatch(90);
    probes.StartBatch(100);
    EXPECT_TRUE(probes.BatchOpen());
    EXPECT_TRUE(probes.AddData(1, 5.0, page.all));
    EXPECT_TRUE(probes.AddData(2, 7.0, page.all));
    EXPECT_FALSE(probes.AddData(3, 9.0, page.all)) << "an unregistered point";
    probes.EndBatch();
    probes.StartBatch(110);
    EXPECT_TRUE(probes.AddData(1, 6.0, page.all));
    probes.EndBatch();

    ASSERT_EQ(page.chart.state.pens.size(), 2u);
    const SampleRing& pen1 = page.chart.state.pens[0];
    ASSERT_EQ(pen1.Size(), 2u) << "pen 1 follows the chart's own point";
    EXPECT_EQ(pen1.At(0).time, 100.0);
    EXPECT_EQ(pen1.At(0).value, 5.0);
    EXPECT_EQ(pen1.At(1).time, 110.0);
    ASSERT_EQ(page.chart.state.pens[1].Size(), 1u);
    EXPECT_EQ(page.chart.state.pens[1].Latest().value, 7.0);
    EXPECT_TRUE(page.gauge.state.pens.empty()) << "only charts keep a history";
    EXPECT_EQ(probes.Find(1)->value, 6.0);
    EXPECT_EQ(probes.Find(1)->time, 110.0);
}

TEST(ProbeRegistry, UpdateMarksOnlyControlsThatChanged)
{
    ProbeRegistry probes = WithPoints();
    Page page;
    EXPECT_TRUE(probes.UpdateControls(1, page.all).empty()) << "no value yet";

    ASSERT_TRUE(probes.SetValue(1, 3.5));
    // The gauge and the chart both follow point 1, and the label follows nothing. The time passed
    // here, 2, becomes the gauge's state time.
    EXPECT_EQ(probes.UpdateControls(2, page.all), (std::vector<std::size_t>{0, 1}));
    EXPECT_TRUE(page.gauge.state.hasValue);
    EXPECT_EQ(page.gauge.state.value, 3.5);
    EXPECT_EQ(page.gauge.state.time, 2.0);
    EXPECT_TRUE(probes.UpdateControls(3, page.all).empty()) << "the same value again";

    ASSERT_TRUE(probes.SetValue(1, 3.5));
    ASSERT_TRUE(probes.SetValue(2, 8.0));
    // Point 2 feeds only a chart pen, and SetValue alone does not mark the chart. The AddData
    // below does mark it, because it grows that pen's ring.
    EXPECT_TRUE(probes.UpdateControls(4, page.all).empty()) << "a value equal to the shown one";

    probes.StartBatch(5);
    ASSERT_TRUE(probes.AddData(2, 9.0, page.all));
    probes.EndBatch();
    EXPECT_EQ(probes.UpdateControls(5, page.all), (std::vector<std::size_t>{1})) << "the chart's pen 2 grew";

    EXPECT_FALSE(probes.SetValue(99, 1.0));
    probes.RemoveAll();
    EXPECT_EQ(probes.Find(1), nullptr);
    EXPECT_TRUE(probes.UpdateControls(6, page.all).empty());
}

TEST(ProbeRegistry, FlushEmptiesEveryChartHistory)
{
    ProbeRegistry probes = WithPoints();
    Page page;
    for (int t = 0; t < 5; ++t) {
        probes.StartBatch(t);
        probes.AddData(1, t, page.all);
        probes.AddData(2, t, page.all);
        probes.EndBatch();
    }
    probes.UpdateControls(5, page.all);
    // Flush is static. It works on the controls alone, whatever points a registry holds.
    ProbeRegistry::Flush(page.all);
    for (const SampleRing& ring : page.chart.state.pens)
        EXPECT_TRUE(ring.Empty());
    // An emptied history counts as a change, so only the chart is marked.
    EXPECT_EQ(probes.UpdateControls(6, page.all), (std::vector<std::size_t>{1})) << "the emptied chart repaints";
    probes.Add({1, "Flow again", "", 0, 0, false, 0.0, 0.0});
    EXPECT_FALSE(probes.Find(1)->hasValue) << "registering again drops the old value";
}

TEST(ProbeRegistry, UpdatesAreFloatsWhateverTheTypeAndFlagsReadOneOrZero)
{
    const struct {
        float value;
        std::uint32_t dataType;
        double read;
    } cases[] = {
        {46.5f, 0, 46.5},
        {5.0f, 1, 5.0},
        {-7.0f, 1, -7.0},
        {0.5f, 2, 1.0},
        {0.0f, 2, 0.0},
        {-0.0f, 2, 0.0},
        {1.0f, 2, 1.0},
        {3.25f, 9, 3.25},
    };
    // The float's bits are passed as a 32-bit word. With type 2, any nonzero value such as 0.5
    // reads 1.0 and both zeros read 0.0. Types 0, 1 and 9 read the float unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(ProbeUpdateValue(std::bit_cast<std::uint32_t>(c.value), c.dataType), c.read)
            << c.value << " type " << c.dataType;
}

}  // namespace
}  // namespace probe_registry_test
}  // namespace corvane::omc
