/*
 * Checks that registering the reporting palette icons gives a PaletteIconMakers a maker for each
 * listed cell, and that some neighbouring cells stay without one. Each registered maker builds an
 * icon of the expected class and extent when dropped at one point. The e-mail and FTP icons keep
 * their active connectors next to their 32-pixel body. An MQTT icon made through the registration
 * writes its series value into the SettingsStore passed in. Each test makes its own makers and
 * registers into them before calling Make; the store is null wherever no test reads it.
 */
#include "icons/reporting/RegisterReportingPalette.h"

#include "PlatformTestSupport.h"

#include "icons/reporting/CBigMqttIcon.h"
#include "netmodel/CConnector.h"
#include "netmodel/CCorvaneIcon.h"
#include "netmodel/PaletteIconMakers.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <vector>

#include <string_view>

namespace corvane {
namespace register_reporting_palette_test {
namespace {

// Top-left corner where every test drops its icon; only the sizes change from row to row.
constexpr Point kDrop{110, 90};

class ReportingPalette : public test::PlatformTest {};

TEST_F(ReportingPalette, EveryReportingCellMakesItsClassAtItsSize)
{
    // One palette cell: its number, the class name its icon must report, and the extent it must
    // take when made in a rectangle of that size.
    struct Row {
        int cell;
        std::string_view className;
        Size size;
    };
    constexpr Row kRows[] = {
        {1, "CBigRamIcon", {32, 64}},
        {2, "CBigProbeIcon", {32, 64}},
        {11, "CEmailIcon", {32, 32}},
        {12, "CFTPIcon", {32, 32}},
        {40, "CModbusServerIcon", {32, 32}},
        {44, "CDataTagIcon", {32, 32}},
        {45, "CBigMqttIcon", {32, 64}},
        {47, "CModbusClientIcon", {32, 32}},
    };
    PaletteIconMakers makers;
    RegisterReportingPaletteIcons(makers, nullptr);
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.cell);
        // The third argument is 10001 plus the cell (10046 for cell 45), so it differs for each
        // row.
        const auto icon = makers.Make(row.cell, Rect::FromPointAndSize(kDrop, row.size), 10001 + row.cell);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->ClassName(), row.className);
        // The made icon's position extent must equal the rectangle it was given, so the tall icons
        // occupy 32 by 64.
        EXPECT_EQ(icon->Position().Extent(), row.size);
    }
    // Cells next to registered ones (0, 3, 10, 13, 46) must have no maker.
    for (const int other : {0, 3, 10, 13, 46})
        EXPECT_FALSE(makers.Has(other)) << other;
}

TEST_F(ReportingPalette, EmailAndFtpConnectorsStandOnTheirPicturesEdge)
{
    PaletteIconMakers makers;
    RegisterReportingPaletteIcons(makers, nullptr);
    for (const int cell : {11, 12}) {
        SCOPED_TRACE(cell);
        const auto icon = makers.Make(cell, Rect::FromPointAndSize(kDrop, {32, 32}), 10001 + cell);
        ASSERT_NE(icon, nullptr);
        // The body rectangle is built from the icon's top-left corner and its BodySize, not from
        // its position extent.
        const Rect body = Rect::FromPointAndSize(icon->Position().TopLeft(), icon->BodySize());
        // The body is the 32-pixel picture (centred in a taller body it stood
        // apart from the connectors above it).
        EXPECT_EQ(body.Extent(), (Size{32, 32}));
        // Each connector stands within a few pixels of the body, as on every icon.
        std::vector<const CConnector*> connectors{&icon->EnableInput(), &icon->TriggerInput()};
        // Numbered inputs and outputs join the enable and trigger connectors; inactive ones are
        // skipped below, so only active connectors must touch the body.
        for (int i = 0; i < icon->TotalInputs(); ++i)
            connectors.push_back(&icon->Input(i));
        for (int i = 0; i < icon->OutputCount(); ++i)
            connectors.push_back(&icon->Output(i));
        for (const CConnector* connector : connectors) {
            if (!connector->IsActive())
                continue;
            const Rect hot = connector->HotRect();
            // Each hot rect is grown by 4 pixels on every side, so a connector up to 4 pixels from
            // the body still passes.
            EXPECT_TRUE(hot.Inflated(4, 4).Intersects(body)) << hot.left << "," << hot.top << " body top " << body.top;
        }
    }
}

TEST_F(ReportingPalette, APlacedMqttIconKeepsItsSeriesInTheGivenStore)
{
    SettingsStore store;
    PaletteIconMakers makers;
    RegisterReportingPaletteIcons(makers, &store);
    const auto icon = makers.Make(45, Rect::FromPointAndSize(kDrop, {32, 64}), 10046);
    ASSERT_NE(dynamic_cast<const CBigMqttIcon*>(icon.get()), nullptr);
    // Making the icon alone, with no dialog opened, must leave a series value under the icon's
    // settings key in the store given to registration.
    EXPECT_TRUE(store.GetValue(CBigMqttIcon::kSettingsKey, CBigMqttIcon::kSeriesValue).has_value());
}

}  // namespace
}  // namespace register_reporting_palette_test
}  // namespace corvane
