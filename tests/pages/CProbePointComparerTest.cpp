/*
 * Tests for the comparer that reads the probe points bound by a page's controls and checks them
 * against a list of known points. Page text comes from three sources: the display-controls
 * library's own settings writer, settings written by hand, or whole pages written by hand.
 * LoadPagePoints fills the page list from that text. AddKnownPoint and AddKnownNetPoint fill a
 * separate known list, which SetKnownListComplete can mark as complete. BuildMissingPointsText and
 * BuildMissingPointsMessage then compare the two lists, and ClearList empties either one.
 */
#include "pages/CProbePointComparer.h"

#include "omcontrols/ControlKinds.h"
#include "omcontrols/ControlSettings.h"
#include "pages/PageXml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace cprobe_point_comparer_test {
namespace {

// A value control's settings as the display-controls library writes them;
// probe -1 binds it to nothing, so the library writes no probe elements.
std::string LibrarySettings(std::string_view title, std::int32_t probe)
{
    // Every value control gets the same probe name, units and flags. Only the title and probe
    // number vary between cases.
    omc::ControlProperties properties;
    properties.title = std::string(title);
    properties.probe = {probe, "Boiler", "degC", 0, 1};
    return omc::WriteControlSettings(omc::kind::kThermometer, properties);
}

// A scrolling chart whose first pen follows probe and whose further pens
// follow the given points (-1 none).
std::string ChartSettings(std::string_view title, std::int32_t probe, const std::vector<std::int32_t>& pens)
{
    omc::ControlProperties properties;
    properties.title = std::string(title);
    properties.probe = {probe, "Boiler", "degC", 0, 1};
    // Pen 0 is left to the control's main probe; the given points fill pens 1 onward. For example,
    // {9, -1, 7} binds pens 1 and 3 to points 9 and 7 and leaves pen 2 unbound.
    properties.pens.resize(pens.size() + 1);
    for (std::size_t i = 0; i < pens.size(); ++i)
        properties.pens[i + 1].probe = {pens[i], "Pump", "rpm", 0, 1};
    return omc::WriteControlSettings(omc::kind::kScrollingChart, properties);
}

// Settings written by hand: a VALUES root around the given elements.
std::string HandSettings(std::string_view elements) { return "<VALUES>\r\n" + std::string(elements) + "</VALUES>\r\n"; }

// A page holding one thermometer per settings text, as the designer saves it.
std::string PageOf(const std::vector<std::string>& settings)
{
    std::vector<PageControlRecord> controls;
    for (const std::string& text : settings)
        controls.push_back({"Thermometer", omc::kind::kThermometer, 10, 20, 60, 200, text});
    return BuildPageXml(controls, ControlWindowSettings{}, "2.1");
}

// Mirrors the CRealTimePointInfo fields that each load case compares.
struct ExpectedPoint {
    std::int32_t probeNumber;
    std::string name;
    std::string units;
    std::int16_t dataType;
    int inputOutput;
    std::string displayText;
};

struct LoadCase {
    std::string label;
    std::string text;
    int result;
    std::vector<ExpectedPoint> points;
};

TEST(CProbePointComparerTest, LoadsThePointsOfBoundControls)
{
    // A page written by hand: one control whose settings bind it to probe 6.
    const auto handPage = [](std::string_view root, std::string_view kind) {
        return "<" + std::string(root) + ">\r\n<Control>\r\n" + std::string(kind)
            + "<Settings>&lt;VALUES&gt;&lt;ProbePoint&gt;6&lt;/ProbePoint&gt;&lt;/VALUES&gt;</Settings>\r\n"
              "</Control>\r\n</"
            + std::string(root) + ">\r\n";
    };
    const std::string title40(40, 'a');
    const std::string long99(99, 'b');
    // Only empty text returns kEmptyText. Every other input, even one that yields no points,
    // returns kLoaded.
    const std::vector<LoadCase> cases{
        {"empty text", "", CProbePointComparer::kEmptyText, {}},
        {"hand-written page", handPage("WendaroPage", "<ControlType>3</ControlType>"), CProbePointComparer::kLoaded,
            {{6, "", "", 0, 1, ""}}},
        {"no page root", handPage("OtherPage", "<ControlType>3</ControlType>"), CProbePointComparer::kLoaded, {}},
        // The designer never places a control without a kind.
        {"control without a kind", handPage("WendaroPage", ""), CProbePointComparer::kLoaded, {}},
        {"not markup", "File Type = Tix\r\n<ProbePoint>3</ProbePoint>", CProbePointComparer::kLoaded, {}},
        {"library texts",
            PageOf({LibrarySettings("Boiler temp", 7), LibrarySettings("Free", -1), LibrarySettings(title40, 0)}),
            CProbePointComparer::kLoaded,
            // An unbound control says so with point 0.
            {{7, "Boiler", "degC", 0, 1, "Boiler temp"}, {0, "", "", 0, 1, "Free"},
                {0, "Boiler", "degC", 0, 1, title40}}},
        {"only the flag, false",
            PageOf(
                {HandSettings("<Title>File Type = TiPump\r\n</Title>\r\n<ProbePointIOType>false</ProbePointIOType>")}),
            CProbePointComparer::kLoaded, {{0, "", "", 0, 0, "Pump"}}},
        {"names in any case, numbers read as C does, type kept to 8 bits",
            PageOf({HandSettings("<PROBEPOINT> 12abc</PROBEPOINT><probepointname>Flow</probepointname>"
                                 "<ProbePointUnits>l/s</ProbePointUnits><probePointDataType>258</probePointDataType>"
                                 "<ProbePointIOType>FALSE</ProbePointIOType>")}),
            CProbePointComparer::kLoaded, {{12, "Flow", "l/s", 2, 0, ""}}},
        {"display text to the first line end, at most 99 characters",
            PageOf({HandSettings("<Title>File Type = Ti" + long99 + "cut\r\n</Title><ProbePoint>1</ProbePoint>"),
                "<VALUES><ProbePoint>2</ProbePoint><Title>File Type = TiNo line end</Title></VALUES>",
                HandSettings(
                    "<Note>A\r\nFile Type = TiFirst\r\nFile Type = TiSecond\r\n</Note><ProbePoint>3</ProbePoint>")}),
            CProbePointComparer::kLoaded,
            {{1, "", "", 0, 1, long99}, {2, "", "", 0, 1, ""}, {3, "", "", 0, 1, "First"}}},
        {"no probe element or no VALUES root",
            PageOf({HandSettings("<Title>File Type = TiLabel\r\n</Title><ProbePoints>4</ProbePoints>"),
                "<values><ProbePoint>5</ProbePoint></values>"}),
            CProbePointComparer::kLoaded, {}},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.label);
        CProbePointComparer comparer;
        EXPECT_EQ(comparer.LoadPagePoints(c.text), c.result);
        ASSERT_EQ(comparer.PagePoints().size(), c.points.size());
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            const CRealTimePointInfo& point = comparer.PagePoints()[i];
            const ExpectedPoint& expected = c.points[i];
            EXPECT_EQ(point.probeNumber, expected.probeNumber) << i;
            EXPECT_EQ(point.name, expected.name) << i;
            EXPECT_EQ(point.units, expected.units) << i;
            EXPECT_EQ(point.dataType, expected.dataType) << i;
            EXPECT_EQ(point.inputOutput, expected.inputOutput) << i;
            EXPECT_EQ(point.displayText, expected.displayText) << i;
        }
        // Loading a page never adds to the known list.
        EXPECT_TRUE(comparer.KnownPoints().empty());
    }
}

struct KnownPoint {
    std::int32_t probeNumber;
    bool net;
};

struct ListCase {
    std::string label;
    std::vector<std::string> settings;
    std::vector<KnownPoint> known;
    std::string unassigned;
    std::string missing;
    // The known list is said to be all there is.
    bool complete = false;
};

TEST(CProbePointComparerTest, ListsUnboundControlsAndThoseBoundToUnknownPoints)
{
    // Exactly 40 characters, so the expected entry shows the cut at 32.
    const std::string title40 = "0123456789abcdefghijklmnopqrstuvwxyzABCD";
    // Each of the 40 characters is two bytes, so the string is 80 bytes long. The expected missing
    // entry keeps the first 64 bytes, which is 32 whole characters.
    const std::string accents40 = [] {
        std::string text;
        for (int i = 0; i < 40; ++i)
            text += "\xC3\xA9";  // é
        return text;
    }();
    // Spare gauge, Free and Second spare are unbound (point 0 or -1). Tank level and Old pump are
    // bound to points 7 and 9.
    const std::vector<std::string> mixed{LibrarySettings("Tank level", 7), LibrarySettings("Spare gauge", 0),
        LibrarySettings("Old pump", 9), LibrarySettings("Free", -1), LibrarySettings("Second spare", 0)};
    const std::string unassignedMixed
        = std::string(kUnassignedControlsHeader) + "Spare gauge\r\nFree\r\nSecond spare\r\n";
    const std::vector<ListCase> cases{
        // Without a known list nothing says which bound controls lack their
        // point, so only the unbound ones are listed.
        {"no known points", mixed, {}, unassignedMixed, ""},
        {"known net points", mixed, {{7, true}, {8, true}}, unassignedMixed,
            std::string(kMissingPointsHeader) + "Old pump\r\n"},
        {"known logger points", mixed, {{9, false}}, unassignedMixed,
            std::string(kMissingPointsHeader) + "Tank level\r\n"},
        // A logger that lists no point: every bound control lacks its point.
        {"a complete list of no point", mixed, {}, unassignedMixed,
            std::string(kMissingPointsHeader) + "Tank level\r\nOld pump\r\n", true},
        {"all bound points known", {LibrarySettings("Tank level", 7)}, {{7, true}}, "", ""},
        // A chart pen bound to a point that is gone is listed as a gauge is.
        {"chart pens", {LibrarySettings("Old pump", 9), ChartSettings("Trend", 7, {9, -1, 7})}, {{7, true}}, "",
            std::string(kMissingPointsHeader) + "Old pump\r\nTrend pen 2\r\n"},
        {"no display text is never listed",
            {HandSettings("<ProbePoint>0</ProbePoint>"),
                HandSettings("<Title>Plain title\r\n</Title><ProbePoint>0</ProbePoint>"),
                HandSettings("<Title>File Type = Ti\r\n</Title><ProbePoint>5</ProbePoint>")},
            {{7, true}}, "", ""},
        {"listed by the first 32 characters", {LibrarySettings(title40, 0), LibrarySettings(accents40, 3)},
            {{7, false}}, std::string(kUnassignedControlsHeader) + title40.substr(0, 32) + "\r\n",
            std::string(kMissingPointsHeader) + accents40.substr(0, 64) + "\r\n"},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.label);
        CProbePointComparer comparer;
        for (const KnownPoint& known : c.known) {
            if (known.net)
                comparer.AddKnownNetPoint(known.probeNumber, "Tag", 0);
            else
                comparer.AddKnownPoint(known.probeNumber, "Point", "V", 0);
        }
        if (c.complete)
            comparer.SetKnownListComplete();
        ASSERT_EQ(comparer.LoadPagePoints(PageOf(c.settings)), CProbePointComparer::kLoaded);
        // Both strings start with their header. Where nothing is listed, the expected result is an
        // empty string, so the header must be removed too.
        std::string unassigned(kUnassignedControlsHeader);
        std::string missing(kMissingPointsHeader);
        const int count = comparer.BuildMissingPointsText(unassigned, missing);
        EXPECT_EQ(unassigned, c.unassigned);
        EXPECT_EQ(missing, c.missing);
        // Counts CRLF-ended lines. The returned count must equal the total number of such lines in
        // both expected texts.
        const auto lines = [](const std::string& text) {
            int n = 0;
            for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
                ++n;
            return n;
        };
        EXPECT_EQ(count, lines(c.unassigned) + lines(c.missing));
    }
}

TEST(CProbePointComparerTest, MessageJoinsBothListsOnlyWhenAControlIsListed)
{
    CProbePointComparer comparer;
    comparer.AddKnownNetPoint(7, "Level", 0);
    ASSERT_EQ(comparer.LoadPagePoints(PageOf({LibrarySettings("Tank level", 7)})), CProbePointComparer::kLoaded);
    EXPECT_EQ(BuildMissingPointsMessage(comparer), "");

    // The same comparer loaded a second time lists only the new page's controls, so loading
    // replaces the page list.
    ASSERT_EQ(comparer.LoadPagePoints(PageOf({LibrarySettings("Spare", 0), LibrarySettings("Old pump", 9)})),
        CProbePointComparer::kLoaded);
    EXPECT_EQ(BuildMissingPointsMessage(comparer),
        "The following controls were not assigned to receive icon data:\nSpare\r\n"
        "\n\n"
        "These controls are assigned to icons that do not exist now:\nOld pump\r\n");

    // Only unbound controls: the missing list is empty and has no header.
    CProbePointComparer unknown;
    ASSERT_EQ(unknown.LoadPagePoints(PageOf({LibrarySettings("Spare", 0), LibrarySettings("Old pump", 9)})),
        CProbePointComparer::kLoaded);
    // With no known points there is no missing section, yet the message still ends with the
    // two-line separator.
    EXPECT_EQ(BuildMissingPointsMessage(unknown),
        "The following controls were not assigned to receive icon data:\nSpare\r\n\n\n");
}

TEST(CProbePointComparerTest, KnownPointsAreRegisteredLookedUpAndCleared)
{
    CProbePointComparer comparer;
    // The logger point keeps its units and an input/output flag of 1. The net point gets empty
    // units, flag 0 and the given data type.
    EXPECT_EQ(comparer.AddKnownPoint(4, "Level", "m", 1), 0);
    EXPECT_EQ(comparer.AddKnownNetPoint(11, "Pump", 2), 0);
    ASSERT_EQ(comparer.KnownPoints().size(), 2u);
    EXPECT_EQ(comparer.KnownPoints()[0].units, "m");
    EXPECT_EQ(comparer.KnownPoints()[0].inputOutput, 1);
    EXPECT_EQ(comparer.KnownPoints()[1].name, "Pump");
    EXPECT_EQ(comparer.KnownPoints()[1].units, "");
    EXPECT_EQ(comparer.KnownPoints()[1].dataType, 2);
    EXPECT_EQ(comparer.KnownPoints()[1].inputOutput, 0);
    EXPECT_TRUE(comparer.IsKnownPoint(4));
    EXPECT_TRUE(comparer.IsKnownPoint(11));
    EXPECT_FALSE(comparer.IsKnownPoint(0));

    ASSERT_EQ(comparer.LoadPagePoints(PageOf({LibrarySettings("Tank", 4)})), CProbePointComparer::kLoaded);
    // Unrecognised list numbers return 1 and leave both lists as they were.
    EXPECT_EQ(comparer.ClearList(2), 1);
    EXPECT_EQ(comparer.ClearList(-1), 1);
    EXPECT_EQ(comparer.PagePoints().size(), 1u);
    // Clearing the known list leaves the page list alone, and clearing the page list then leaves
    // it empty.
    EXPECT_EQ(comparer.ClearList(CProbePointComparer::kKnownPoints), 0);
    EXPECT_TRUE(comparer.KnownPoints().empty());
    EXPECT_FALSE(comparer.IsKnownPoint(4));
    EXPECT_EQ(comparer.PagePoints().size(), 1u);
    EXPECT_EQ(comparer.ClearList(CProbePointComparer::kPagePoints), 0);
    EXPECT_TRUE(comparer.PagePoints().empty());
}

}  // namespace
}  // namespace cprobe_point_comparer_test
}  // namespace corvane
