// A net holding an icon of every kind the palette places, beside the
// logger's hardware icons: opened and saved again, it gives the same bytes.
#include "LoggerConnectionTest.h"

#include "netdoc/CNetDoc.h"
#include "netdoc/CNetView.h"
#include "netmodel/PaletteIconMakers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <variant>
#include <vector>

namespace corvane::test {
namespace net_fixed_point_test {
namespace {

class NetFixedPointTest : public LoggerConnectionTest {
protected:
    CNetDoc& Net() { return *dynamic_cast<CNetDoc*>(Shell().NetDocument()); }
    CNetView& NetView() { return *dynamic_cast<CNetView*>(Net().FirstView()); }
    std::vector<std::uint8_t> Saved()
    {
        auto image = Net().BuildSaveImage();
        EXPECT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(image));
        return std::holds_alternative<std::vector<std::uint8_t>>(image) ? std::get<std::vector<std::uint8_t>>(image)
                                                                        : std::vector<std::uint8_t>{};
    }
};

TEST_F(NetFixedPointTest, EveryPaletteIconKindSavesAlikeOnceOpened)
{
    StartLogger(false, false);
    StartProgram();
    SaveConnections();
    ConnectThroughTheDialog("Plant network");
    ASSERT_TRUE(Shell().Connection().IsConnected());
    ShowWindow(WindowKind::ProgramDevelopment);
    NetView().OnQueryLoggerConfiguration();
    for (int i = 0; i < 500 && Net().GetHardwarePoll().IsRunning(); ++i)
        App().WaitMilliseconds(20);
    App().ProcessPending();

    // One icon of each cell, in a grid clear of the hardware icons.
    const PaletteIconMakers& makers = NetView().Environment().PaletteMakers();
    int placed = 0;
    for (int cell = 0; cell < 64; ++cell) {
        if (!makers.Has(cell))
            continue;
        const Rect at = Rect::FromPointAndSize({200 + 80 * (placed % 8), 300 + 110 * (placed / 8)}, {32, 32});
        auto icon = makers.Make(cell, at, 0);
        ASSERT_NE(icon, nullptr) << cell;
        Net().AddObject(std::move(icon));
        ++placed;
    }
    EXPECT_GT(placed, 40);

    const std::vector<std::uint8_t> first = Saved();
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(Net().LoadNetImage(first, false));
    const std::vector<std::uint8_t> opened = Saved();
    ASSERT_FALSE(Net().LoadNetImage(opened, false));
    EXPECT_EQ(Saved(), opened) << "a loaded net, saved, reopened and saved again gives the same bytes";
}

}  // namespace
}  // namespace net_fixed_point_test
}  // namespace corvane::test
