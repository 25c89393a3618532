/*
 * Drives the connect tool through the editor test view with real presses, drags and releases, and
 * checks links, the status bar, the modified flag and the current tool. A link is made only by a
 * press on one connector, at least one move, and a release on a connector of the other side of
 * another icon whose data types join. Each refused drag leaves one status message, and a press and
 * release without a move counts as a click. After any gesture the tool returns to Select and lets
 * go of the mouse capture. TypedIcon supplies one input and one output of chosen types, so the
 * type rules can be tested case by case.
 */
#include "EditorTestSupport.h"

#include "netmodel/CConnectionTool.h"
#include "netmodel/LinkRefusal.h"
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

namespace corvane {
namespace c_connection_tool_test {
namespace {

using test::Place;
using test::SourceIcon;

// An icon with one input and one output of chosen data types.
class TypedIcon final : public CCorvaneIcon {
public:
    // Both data types are stored before InitIcon runs, because building the connectors reads them.
    TypedIcon(int inputType, int outputType, int x, int y) : inputType_(inputType), outputType_(outputType)
    {
        SetName("Typed");
        InitIcon(x, y, 1, 1, 60, false, false, false);
    }
    void BuildConnectors() override
    {
        // The input is created before the output, so Input(0) and Output(0) each name the one
        // connector of its side.
        CreateConnectors(true, inputType_, false, false);
        CreateConnectors(false, outputType_, false, false);
    }
    void Layout() override
    {
        // The connectors are rebuilt before the base layout, so the base places connectors that
        // already carry the chosen types.
        BuildConnectors();
        CCorvaneIcon::Layout();
    }
    // This icon has no fixed record part to copy.
    void CopyFixedPart(RecordTransfer& /*transfer*/) override {}

private:
    int inputType_;
    int outputType_;
};

// The centre of a connector's hot rectangle is a point that the tool is sure to resolve to that
// connector.
Point Centre(const CConnector& connector) { return connector.HotRect().Centre(); }

class ConnectionTool : public test::EditorTest {
protected:
    CConnectionTool& Tool()
    {
        return static_cast<CConnectionTool&>(*Environment().tools.FindTool(tool_kind::kConnect));
    }
    // Presses on one point, moves halfway, and releases on the other.
    void DragLink(Point from, Point to)
    {
        Press(from);
        // The midpoint is moved 40 pixels down so the drag includes a real move. For example, a
        // drag from (100,100) to (300,100) passes through (200,140). Without a move, the release
        // would be taken as a click.
        DragTo({(from.x + to.x) / 2, (from.y + to.y) / 2 + 40});
        DragTo(to);
        Release(to);
    }
    static bool Linked(const CCorvaneIcon& giver, const CCorvaneIcon& receiver)
    {
        // Only the first input is checked; a sourceId of 0 means the input has no link.
        return receiver.GetInputLinks()[0].sourceId == giver.UniqueId();
    }
};

TEST_F(ConnectionTool, ClickOnOnePixelReturnsToTheSelectTool)
{
    auto& source = Place<SourceIcon>(Doc(), std::uint16_t{40}, 100, 100);
    // One click is on empty space and one is on an output's centre. Both must end the tool without
    // starting a link.
    for (const Point point : {Point{400, 300}, Centre(source.Output(0))}) {
        View().RouteCommand(view_command::kLineTool);
        ASSERT_EQ(Environment().tools.CurrentKind(), tool_kind::kConnect);
        Press(point);
        Release(point);
        EXPECT_EQ(Environment().tools.CurrentKind(), tool_kind::kSelect) << point.x;
        EXPECT_FALSE(View().HasCapture());
    }
    EXPECT_FALSE(source.Output(0).HasLinkEnd());
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(ConnectionTool, DragFromAnOutputToAnInputLinksThem)
{
    auto& giver = Place<TypedIcon>(Doc(), data_type::kData, data_type::kData, 100, 100);
    auto& receiver = Place<TypedIcon>(Doc(), data_type::kData, data_type::kData, 300, 100);
    // Placing the icons sets the modified flag, so it is cleared first; afterwards only the link
    // can set it again.
    Doc().SetModified(false);
    Press(Centre(giver.Output(0)));
    const Point anchor = giver.Output(0).GetLinkAnchorPoint();
    DragTo({250, anchor.y});
    // While dragging, the output's link end follows the pointer.
    EXPECT_EQ(giver.Output(0).LinkEnd(), (Point{250, anchor.y}));
    // The rubber line runs from the output to the pointer.
    const Bitmap dragging = View().RenderToBitmap();
    dragging.SavePng(PicturePath("connection-tool-drag.png"));
    // At x=200 on the anchor's row, between the output and the pointer at 250, the rubber line
    // must have changed the white background.
    EXPECT_NE(dragging.PixelAt(200, anchor.y), (RgbColour{255, 255, 255}));
    DragTo(Centre(receiver.Input(0)));
    Release(Centre(receiver.Input(0)));

    EXPECT_TRUE(Linked(giver, receiver));
    // After the link is made, the input's drawn end sits on the giver's anchor rather than on the
    // release point.
    EXPECT_EQ(receiver.Input(0).LinkEnd(), giver.Output(0).GetLinkAnchorPoint());
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Tool().SourceIcon(), nullptr);
    EXPECT_EQ(giver.DraggedConnector(), nullptr);
    EXPECT_EQ(receiver.DraggedConnector(), nullptr);
    EXPECT_EQ(Environment().tools.CurrentKind(), tool_kind::kSelect);
    EXPECT_FALSE(View().HasCapture());
}

TEST_F(ConnectionTool, NoLinkOntoTheSameIconTheSameSideOrWithoutAMove)
{
    auto& first = Place<TypedIcon>(Doc(), data_type::kData, data_type::kData, 100, 100);
    auto& second = Place<SourceIcon>(Doc(), std::uint16_t{40}, 300, 100);
    auto& third = Place<TypedIcon>(Doc(), data_type::kData, data_type::kData, 100, 300);

    // Onto its own input, onto another output, and straight onto an input
    // without a move between.
    DragLink(Centre(first.Output(0)), Centre(first.Input(0)));
    DragLink(Centre(first.Output(0)), Centre(second.Output(0)));
    Press(Centre(first.Output(0)));
    // A press and release with no move between them is a click, so only two refusals reach the
    // status bar.
    Release(Centre(third.Input(0)));
    // Each refused drag says why; the one without a move is a click.
    EXPECT_EQ(Environment().statusMessages,
        (std::vector<std::string>{
            "No link: an icon cannot link to itself.", "No link: a link joins an output to an input."}));

    EXPECT_EQ(first.GetInputLinks()[0].sourceId, 0);
    EXPECT_EQ(third.GetInputLinks()[0].sourceId, 0);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Environment().tools.CurrentKind(), tool_kind::kSelect);
}

TEST_F(ConnectionTool, DataTypesDecideWhetherALinkIsMade)
{
    struct Case {
        int outputType;
        int inputType;
        bool linked;
    };
    // kAdapts joins either data or logic from both sides, and the kUnsettled bit does not stop a
    // data link. Data against logic, and kSpecial against data, are refused.
    const Case cases[] = {
        {data_type::kData, data_type::kData, true},
        {data_type::kLogic, data_type::kLogic, true},
        {data_type::kAdapts, data_type::kData, true},
        {data_type::kAdapts, data_type::kLogic, true},
        {data_type::kData, data_type::kAdapts, true},
        {data_type::kLogic, data_type::kAdapts, true},
        {data_type::kData, data_type::kLogic, false},
        {data_type::kLogic, data_type::kData, false},
        {data_type::kData | data_type::kUnsettled, data_type::kData, true},
        {data_type::kSpecial, data_type::kData, false},
    };
    for (const Case& c : cases) {
        // Each pairing is dragged from both ends; the rule must not depend on where the drag
        // starts.
        for (const bool fromInput : {false, true}) {
            // Only the giver's output and the receiver's input take the case's types; the unused
            // connectors are plain data.
            auto& giver = Place<TypedIcon>(Doc(), data_type::kData, c.outputType, 100, 100);
            auto& receiver = Place<TypedIcon>(Doc(), c.inputType, data_type::kData, 300, 100);
            if (fromInput)
                DragLink(Centre(receiver.Input(0)), Centre(giver.Output(0)));
            else
                DragLink(Centre(giver.Output(0)), Centre(receiver.Input(0)));
            EXPECT_EQ(Linked(giver, receiver), c.linked)
                << c.outputType << " to " << c.inputType << (fromInput ? " from the input" : "");
            // A refused link says why in the status bar; a link made says nothing.
            EXPECT_EQ(Environment().statusMessages.size(), c.linked ? 0u : 1u);
            if (!c.linked && !Environment().statusMessages.empty()) {
                EXPECT_TRUE(Environment().statusMessages.back().ends_with(" connectors do not join."))
                    << Environment().statusMessages.back();
            }
            Environment().statusMessages.clear();
            // Both icons are removed so the next case can place new ones on the same spots.
            Doc().RemoveObject(giver);
            Doc().RemoveObject(receiver);
        }
    }
}

TEST_F(ConnectionTool, AReleaseOnAnIconOffItsConnectorsSaysWhereALinkEnds)
{
    auto& giver = Place<TypedIcon>(Doc(), data_type::kData, data_type::kData, 100, 100);
    auto& clock = Place<SourceIcon>(Doc(), std::uint16_t{40}, 300, 100);  // no inputs
    // The release lands on the icon's body rather than on a connector. Because the icon has no
    // inputs, the refusal names that fact.
    DragLink(Centre(giver.Output(0)), clock.Position().Centre());
    EXPECT_EQ(Environment().statusMessages, std::vector<std::string>{"No link: Source has no inputs."});
    EXPECT_FALSE(Doc().IsModified());
}

// Takes no links: its inputs are chosen another way, as the Memory icon's are.
class ChosenInputsIcon final : public SourceIcon {
public:
    using SourceIcon::SourceIcon;
    // The hint is placed after the icon's name in the refusal, as in "No link: Memory: its inputs
    // are chosen in its dialog."
    std::string_view LinkHint() const override { return "its inputs are chosen in its dialog"; }
};

TEST_F(ConnectionTool, AnIconWhoseInputsAreChosenElsewhereSaysSo)
{
    auto& giver = Place<TypedIcon>(Doc(), data_type::kData, data_type::kData, 100, 100);
    auto& memory = Place<ChosenInputsIcon>(Doc(), std::uint16_t{40}, 300, 100);
    memory.SetName("Memory");
    DragLink(Centre(giver.Output(0)), memory.Position().Centre());
    EXPECT_EQ(Environment().statusMessages,
        std::vector<std::string>{"No link: Memory: its inputs are chosen in its dialog."});
}

TEST(LinkRefusal, NamesTheKindsThatCannotMeet)
{
    EXPECT_EQ(LinkRefusal({false, false, data_type::kData, data_type::kLogic}),
        "No link: data and logic connectors do not join.");
    EXPECT_EQ(LinkRefusal({false, false, data_type::kSpecial, data_type::kData}),
        "No link: special and data connectors do not join.");
    // An empty refusal means the link is allowed.
    EXPECT_EQ(LinkRefusal({false, false, data_type::kAdapts, data_type::kLogic}), "");
    EXPECT_EQ(NoConnectorRefusal("Mem", true), "No link: Mem takes links on its connectors only.");
}

TEST_F(ConnectionTool, CancelClearsTheDragAndKeepsAnInputsLink)
{
    auto& giver = Place<SourceIcon>(Doc(), std::uint16_t{40}, 100, 100);
    auto& receiver = Place<TypedIcon>(Doc(), data_type::kData, data_type::kData, 300, 100);
    test::Link(giver, 0, receiver, 0);
    // The dragged-connector state is cleared so the checks after a cancel see only what the drag
    // itself set.
    receiver.SetDraggedConnector(nullptr);
    const Point anchor = giver.Output(0).GetLinkAnchorPoint();
    ASSERT_EQ(receiver.Input(0).LinkEnd(), anchor);
    Doc().SetModified(false);

    for (const bool byKey : {true, false}) {
        Press(Centre(receiver.Input(0)));
        // A press on an input that already has a link starts a drag from that input.
        ASSERT_EQ(Tool().SourceConnector(), &receiver.Input(0));
        DragTo({250, 300});
        EXPECT_EQ(receiver.Input(0).LinkEnd(), (Point{250, 300}));
        if (byKey)
            frame_automation::SendKey(View(), key_code::kEscape);
        else
            View().RouteCommand(view_command::kCancel);

        EXPECT_EQ(Tool().SourceIcon(), nullptr);
        EXPECT_EQ(Tool().SourceConnector(), nullptr);
        EXPECT_EQ(receiver.DraggedConnector(), nullptr);
        // A cancel puts the input's drawn end back on the old anchor and keeps the existing link.
        // Because nothing changed, the document stays unmodified.
        EXPECT_EQ(receiver.Input(0).LinkEnd(), anchor);
        EXPECT_TRUE(Linked(giver, receiver));
        EXPECT_FALSE(View().HasCapture());
        EXPECT_FALSE(Doc().IsModified());
        EXPECT_EQ(Environment().tools.CurrentKind(), tool_kind::kSelect);
    }
}

}  // namespace
}  // namespace c_connection_tool_test
}  // namespace corvane
