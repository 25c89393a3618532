// Icon names are kept in the records as Windows-1252 bytes; what the net
// document says of them (its checks, its refusals, the name of a net read
// from the logger) is UTF-8, as the user typed them.
#include "NetDocTestSupport.h"

#include "base/AtomicFile.h"
#include "netimage/NetImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace corvane {
namespace shown_net_names_test {
namespace {

using test::ClockIcon;
using test::GateIcon;
using test::Link;
using test::NetDocTest;
using test::Place;
using test::RelayIcon;
using test::SourceIcon;

// A constant whose tail makes its record longer than a record can be.
class OverlongIcon final : public SourceIcon {
public:
    // The tail is filled in the constructor, so every placed instance is already too long for its
    // record before any name or link is given to it.
    OverlongIcon() : SourceIcon(test::kTestConstType, 100, 200) { tail.assign(0x10000, 'x'); }
    std::size_t TransferTail(RecordTransfer& t) override { return t.NetString(tail, tail.size(), false, "tail"); }
};

// An icon of a type without a class (a module channel of module 5).
CCorvaneIcon& AddForeign(CNetDoc& net, std::uint16_t type, std::uint16_t word72)
{
    // The record is built by hand: byte 0 holds 80, the same as the record's length; the type goes
    // low byte first into bytes 4 and 5, and word72 into bytes 72 and 73 the same way. All other
    // bytes stay zero.
    std::vector<std::uint8_t> record(80, 0);
    record[0] = 80;
    record[4] = static_cast<std::uint8_t>(type);
    record[5] = static_cast<std::uint8_t>(type >> 8);
    record[72] = static_cast<std::uint8_t>(word72);
    record[73] = static_cast<std::uint8_t>(word72 >> 8);
    auto icon = net.CreateIcon(type, 0);
    // LoadRecord yields a variant, and the std::size_t alternative is what this helper treats as a
    // loaded record. A refused record therefore fails here rather than later in the hardware
    // check.
    EXPECT_TRUE(std::holds_alternative<std::size_t>(icon->LoadRecord(record)));
    // AddObject takes ownership of the icon and hands back a base reference. The cast relies on
    // CreateIcon having made a CCorvaneIcon for this type.
    auto& added = static_cast<CCorvaneIcon&>(net.AddObject(std::move(icon)));
    // The icon is given an id from the net's own counter, as a placed icon would be, so messages
    // and links can tell it apart from the others.
    added.SetUniqueId(net.TakeNextIconId());
    return added;
}

// Each case holds the bytes a record stores and the text every message must show for them.
struct NameCase {
    std::string record;  // Windows-1252
    std::string shown;   // UTF-8
};

// Every case has at least one byte outside ASCII. In the last case a single record byte becomes a
// multi-byte UTF-8 sequence, so copying bytes straight into a message fails each check.
const NameCase kNames[] = {
    {"Pumpe S\xFC"
     "d",
        "Pumpe S\u00FCd"},
    {"M\xE4th 1", "M\u00E4th 1"},
    {"\x80", "\u20AC"},
};

// Matches whole lines only; a message that merely contains the text does not count.
bool Holds(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class ShownNetNames : public NetDocTest {};

TEST_F(ShownNetNames, ChecksAndRefusalsNameAnIconAsItWasTyped)
{
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(c.shown);
        CNetDoc net(services, factory);
        PlaceProgram(net);
        auto& clock = Place<ClockIcon>(net);
        auto& constant = Place<OverlongIcon>(net);
        auto& gate = Place<GateIcon>(net, 300, 100, 2, test::kTestGateType);
        auto& relay = Place<RelayIcon>(net, "Relay", 1, test::kTestRelayType);
        Link(clock, 0, gate, 0);
        Link(constant, 0, gate, 1);
        Link(gate, 0, relay, 0);
        // The clock also feeds the gate's trigger slot, so the gate itself draws no
        // unconnected-input complaint.
        Link(clock, 0, gate, kTriggerSlot);
        constant.SetName(c.record);
        // "lonely" has no links at all and draws the "needs to be connected or deleted" message.
        // "half" feeds an output but has no inputs linked, and draws the "Data Input is not
        // connected" message.
        auto& lonely = Place<GateIcon>(net, 500, 500, 2, test::kTestGateType);
        lonely.SetName(c.record);
        auto& half = Place<GateIcon>(net, 500, 600, 2, test::kTestGateType);
        half.SetName(c.record);
        auto& feeds = Place<RelayIcon>(net, "Fed", 1, test::kTestRelayType);
        Link(half, 0, feeds, 0);
        ASSERT_EQ(lonely.Header().name, c.record) << "the record keeps its bytes";

        std::vector<std::string> messages;
        (void)net.CompileNet(messages, Folder() / "out.quv", CompileMode::CheckOnly);
        EXPECT_TRUE(Holds(messages, "'" + c.shown + "' Icon needs to be connected or deleted.")) << "Check Net";
        EXPECT_TRUE(Holds(messages, "'" + c.shown + "' Icon Data Input is not connected.")) << "Check Net";

        // The hardware check of a channel on a module the logger lacks.
        CCorvaneIcon& channel = AddForeign(net, 33, 5);
        // The name is written straight into the header, bypassing SetName, so the hardware check
        // reads the raw record bytes.
        channel.Header().name = c.record;
        net.CheckHardwareModules(channel);
        EXPECT_TRUE(Holds(net.Messages(), c.shown + ": Vexa-2 Tevlink Module 5 not installed")) << "hardware check";
        (void)net.RemoveObject(channel);

        // A record that cannot be written, in Upload Net's compile and in a save.
        (void)net.RemoveObject(lonely);
        (void)net.RemoveObject(half);
        (void)net.RemoveObject(feeds);
        // With the unlinked gates gone, the overlong constant's refusal is the first message of
        // the compile. The prefix test below depends on that.
        messages.clear();
        (void)net.CompileNet(messages, Folder() / "out.quv", CompileMode::ConvertAnyway);
        ASSERT_FALSE(messages.empty());
        // rfind with position 0 is a prefix test; only the start of the message is fixed, and the
        // reason after it may vary.
        EXPECT_EQ(messages.front().rfind("'" + c.shown + "' Icon could not be written: ", 0), 0u) << messages.front();
        services.notices.clear();
        // A failing save must raise exactly one notice, and that notice names the icon.
        EXPECT_FALSE(net.SaveNetFile(true, Folder() / "net.nt3"));
        ASSERT_EQ(services.notices.size(), 1u);
        EXPECT_EQ(services.notices[0].first.rfind("Net File Could Not be Saved: icon '" + c.shown + "' ", 0), 0u)
            << services.notices[0].first;
    }
}

TEST_F(ShownNetNames, ANetReadFromTheLoggerIsNamedAsItsProgramIconWasTyped)
{
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(c.shown);
        CNetDoc sent(services, factory);
        BuildSmallNet(sent);
        sent.ProgramIcon()->SetName(c.record);
        ASSERT_TRUE(sent.SaveNetFile(true, Folder() / "sent.nt3"));
        const std::vector<std::uint8_t> image = ReadWholeFile(Folder() / "sent.nt3", 1 << 20).bytes;
        // WriteFileAtomically returns false on success here. The saved bytes, placed under the
        // download file name, are what OpenNetFile reads back as a net from the logger.
        ASSERT_FALSE(WriteFileAtomically(Folder() / std::string(CNetDoc::kDownloadFileName), image));

        CNetDoc net(services, factory);
        std::filesystem::path path;
        ASSERT_TRUE(net.OpenNetFile(true, false, path));
        EXPECT_EQ(net.ProgramIcon()->Header().name, c.record) << "the record keeps its bytes";
        EXPECT_EQ(net.GetProgramIconName(), c.shown);
        EXPECT_EQ(net.PathName().filename().string(), c.shown + ".nt3") << "file name";
        EXPECT_EQ(net.Title(), c.shown + ".nt3") << "window title and print job";

        net.SetModified(true);
        Prompts().messageBoxes.clear();
        // Answering Cancel makes SaveModified return false without saving; only the question's
        // text is under test.
        Prompts().messageBoxAnswers = {kIdCancel};
        EXPECT_FALSE(net.SaveModified());
        ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
        EXPECT_EQ(Prompts().messageBoxes[0].text,
            "Would you like to save the changes made to the currently open Net (" + c.shown + ".nt3) first?")
            << "save question";
        // The flag is cleared so the document is destroyed without a pending change before the
        // next case.
        net.SetModified(false);
    }
}

}  // namespace
}  // namespace shown_net_names_test
}  // namespace corvane
