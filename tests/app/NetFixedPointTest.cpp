// A net holding an icon of every kind the palette places, beside the
// logger's hardware icons: opened and saved again, it gives the same bytes,
// also when one kind's inputs are linked from icons the file lacks.
#include "LoggerConnectionTest.h"

#include "netdoc/CGlobalIcon.h"
#include "netdoc/CNetDoc.h"
#include "netdoc/CNetView.h"
#include "netimage/IconRecordLayout.h"
#include "netimage/NetImage.h"
#include "netmodel/ConnectorTypes.h"
#include "netmodel/LinkRefusal.h"
#include "netmodel/PaletteIconMakers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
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

    // The connected logger's hardware icons and one icon of each palette
    // cell, in a grid clear of them, none linked.
    void BuildNetOfEveryKind()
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
    }

    // Saves the open net, reopens that and saves again: the two saves must agree.
    void ExpectSavesAlike()
    {
        const std::vector<std::uint8_t> opened = Saved();
        ASSERT_FALSE(Net().LoadNetImage(opened, false));
        EXPECT_EQ(Saved(), opened) << "a loaded net, saved, reopened and saved again gives the same bytes";
    }
};

TEST_F(NetFixedPointTest, EveryPaletteIconKindSavesAlikeOnceOpened)
{
    BuildNetOfEveryKind();
    const std::vector<std::uint8_t> first = Saved();
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(Net().LoadNetImage(first, false));
    ExpectSavesAlike();
}

int PlainType(const CConnector& connector) { return connector.GetDataType() & ~data_type::kUnsettled; }

// A kind is a class with one of its pictures (a palette cell, a module channel's range).
std::string KindOf(const CCorvaneIcon& icon)
{
    return std::string(icon.ClassName()) + " " + std::to_string(icon.BitmapId());
}

TEST_F(NetFixedPointTest, EveryKindLinkedFromIconsTheFileLacksOpensWithoutThoseLinksAndSavesAlike)
{
    BuildNetOfEveryKind();
    const std::vector<std::uint8_t> base = Saved();
    ASSERT_FALSE(base.empty());
    // Ids as every load of the file gives them (an icon placed without one
    // takes one there).
    ASSERT_FALSE(Net().LoadNetImage(base, false));

    // Every kind that takes inputs, and the first two icons of each output
    // type to link them from.
    std::vector<std::uint16_t> kinds;
    std::set<std::string> seen;
    std::vector<std::uint16_t> sources;
    std::vector<int> sourceTypes;
    for (CCorvaneIcon* icon : Net().Icons()) {
        if (dynamic_cast<CGlobalIcon*>(icon) != nullptr)
            continue;
        const bool takesInputs
            = icon->TotalInputs() > 0 || icon->EnableInput().IsActive() || icon->TriggerInput().IsActive();
        if (takesInputs && seen.insert(KindOf(*icon)).second)
            kinds.push_back(icon->UniqueId());
        if (icon->OutputCount() > 0 && icon->Output(0).IsActive()
            && std::count(sourceTypes.begin(), sourceTypes.end(), PlainType(icon->Output(0))) < 2) {
            sources.push_back(icon->UniqueId());
            sourceTypes.push_back(PlainType(icon->Output(0)));
        }
    }
    ASSERT_GT(kinds.size(), 40u);

    // Each kind's special and data inputs linked as the connection tool
    // links them, taking the first fitting source, and for a kind with an
    // input that takes either type once more from the end of the list (so
    // that input gets each); then the sources are cut from the file, record
    // and all.
    for (const std::uint16_t id : kinds) {
        for (const bool reversed : {false, true}) {
            ASSERT_FALSE(Net().LoadNetImage(base, false));
            CCorvaneIcon* icon = Net().FindIconById(id);
            ASSERT_NE(icon, nullptr);
            SCOPED_TRACE(KindOf(*icon) + " '" + icon->Name() + "'" + (reversed ? ", sources in reverse" : ""));
            std::vector<int> slots = {kEnableSlot, kTriggerSlot};
            for (int slot = 0; slot < icon->TotalInputs(); ++slot)
                slots.push_back(slot);
            const bool adapts = std::any_of(slots.begin(), slots.end(), [&](int slot) {
                const CInput* input = icon->InputConnector(slot);
                return input != nullptr && (input->GetDataType() & data_type::kAdapts) != 0;
            });
            if (reversed && !adapts)
                continue;
            std::vector<std::uint16_t> order = sources;
            if (reversed)
                std::reverse(order.begin(), order.end());
            std::set<std::uint16_t> cut;
            int linked = 0;
            for (const int slot : slots) {
                CInput* input = icon->InputConnector(slot);
                if (input == nullptr || !input->IsActive())
                    continue;
                for (const std::uint16_t sourceId : order) {
                    CCorvaneIcon* source = Net().FindIconById(sourceId);
                    if (source == icon
                        || !LinkRefusal({false, false, PlainType(source->Output(0)), PlainType(*input)}).empty())
                        continue;
                    source->SetDraggedConnector(&source->Output(0));
                    icon->SetDraggedConnector(input);
                    icon->LinkFrom(*source, 0);
                    if (icon->RecordLink(slot)->sourceId == sourceId) {
                        cut.insert(sourceId);
                        ++linked;
                    }
                    break;
                }
            }
            ASSERT_GT(linked, 0) << "no input of the kind could be linked";

            const std::vector<std::uint8_t> whole = Saved();
            const auto parsed = ParseNetImage(whole);
            ASSERT_TRUE(std::holds_alternative<NetImageRecords>(parsed));
            std::vector<std::vector<std::uint8_t>> records;
            for (const auto record : std::get<NetImageRecords>(parsed).records) {
                const auto recordId = static_cast<std::uint16_t>(
                    record[kIconUniqueIdOffset] | record[kIconUniqueIdOffset + 1] << 8);
                if (!cut.contains(recordId))
                    records.emplace_back(record.begin(), record.end());
            }
            const auto damaged = BuildNetImage(records);
            ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(damaged));
            ASSERT_FALSE(Net().LoadNetImage(std::get<std::vector<std::uint8_t>>(damaged), false));
            icon = Net().FindIconById(id);
            ASSERT_NE(icon, nullptr);
            for (const int slot : slots) {
                const InputLink* link = icon->RecordLink(slot);
                EXPECT_FALSE(link != nullptr && link->IsConnected())
                    << "input " << slot << " keeps its link from the missing icon " << link->sourceId;
            }
            ExpectSavesAlike();
        }
    }
}

}  // namespace
}  // namespace net_fixed_point_test
}  // namespace corvane::test
