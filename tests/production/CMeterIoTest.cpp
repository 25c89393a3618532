/*
 * Checks the GPIB meter wrapper against a simulated meter and simulated libraries. The fixture
 * keeps the test clock moving while the wrapper waits, and it collects the texts of the message
 * boxes the wrapper raises. Each test builds a fresh SimulatedMeter and a CMeterIo on a named
 * library variant. It then checks the commands the meter received, the timeout code it was given,
 * the time spent and the boxes shown. Library variants lacking one export, or absent altogether,
 * show how a failed load spreads to every later call.
 */
#include "production/CMeterIo.h"

#include "PlatformTestSupport.h"
#include "SimulatedMeter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace corvane::test {
namespace c_meter_io_test {
namespace {

class CMeterIoTest : public PlatformTest {
protected:
    CMeterIoTest()
    {
        // Each message moves the clock on and posts the next, as a busy
        // user interface would, so waits that keep dispatching end.
        ticker_.onMessage = [this](Message&) {
            TestClock().Advance(10);
            ticker_.PostMessage(kUserMessage);
            return std::intptr_t{0};
        };
        // This first post starts the chain. Each run of the handler posts the next message, so a
        // dispatching wait always has a message to handle and the clock moves 10 ms per message.
        ticker_.PostMessage(kUserMessage);
    }

    // Gives the text of each recorded message box, in the order the boxes were raised, so a whole
    // sequence can be compared in one assertion.
    std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& box : Prompts().messageBoxes)
            texts.push_back(box.text);
        return texts;
    }

    RecordingWindow ticker_;
};

using Texts = std::vector<std::string>;

// Each case calls one setup method through a member pointer and expects the meter's command text,
// the timeout code 12 and a lower bound on the elapsed test time. Only SetupMeterVolts must take
// at least 500 ms, after its reset and configure.
TEST_F(CMeterIoTest, EachSetupOpensTheMeterAt3SecondsAndSendsItsCommands)
{
    SimulatedMeter sim;
    CMeterIo meter(SimulatedLibrary("full"));
    ASSERT_TRUE(Prompts().messageBoxes.empty());
    const struct {
        const char* name;
        int (CMeterIo::*setup)();
        std::string commands;
        std::uint64_t waitMs;
    } cases[] = {
        {"ResetMeter", &CMeterIo::ResetMeter, "*RST\n", 0},
        {"SetupMeterVolts", &CMeterIo::SetupMeterVolts, "*RST\nCONF:VOLT:DC\n", 500},
        {"SetupMeterStats", &CMeterIo::SetupMeterStats, "CALC:STAT ON\n", 0},
        {"SetupMeterDcVolts", &CMeterIo::SetupMeterDcVolts, "CONF:VOLT:DC\n", 0},
        {"SetupMeterFrequency", &CMeterIo::SetupMeterFrequency, "CONF:FREQ\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The meter is put back to a fresh state with a reading of 1.0 before each case.
        sim.Set(1.0, true);
        const std::uint64_t start = TestClock().NowMilliseconds();
        EXPECT_EQ((meter.*c.setup)(), 0);
        EXPECT_EQ(sim.Commands(), c.commands);
        EXPECT_EQ(sim.TimeoutCode(), 12);
        // This is only a lower bound, because the clock moves in 10 ms steps from the ticker, so
        // the wait can overshoot.
        EXPECT_GE(TestClock().NowMilliseconds() - start, c.waitMs);
        // A device number of zero or more shows the meter was opened during the setup.
        EXPECT_GE(meter.Device(), 0);
    }
    EXPECT_TRUE(Prompts().messageBoxes.empty());
}

TEST_F(CMeterIoTest, ReadingAsksOnceWithA30SecondTimeOutAndGivesTheNumberReplied)
{
    SimulatedMeter sim;
    CMeterIo meter(SimulatedLibrary("full"));
    // The meter is configured once; each reading below sends only READ?.
    ASSERT_EQ(meter.SetupMeterDcVolts(), 0);
    // The readings cover a large value, a small negative, zero and a very small magnitude. They
    // are compared as floats because ReadMeter returns float.
    for (const double reading : {10005.0, -0.0012345, 0.0, 2.5e-9}) {
        sim.Set(reading, true);
        const std::uint64_t start = TestClock().NowMilliseconds();
        EXPECT_FLOAT_EQ(meter.ReadMeter(), static_cast<float>(reading));
        EXPECT_EQ(sim.Commands(), "READ?\n");
        EXPECT_EQ(sim.TimeoutCode(), 14);
        EXPECT_GE(TestClock().NowMilliseconds() - start, 100u);
    }
    // A reply too long for the 32-byte buffer is no reading.
    sim.Set(7.0, true);
    // The reply is 15 characters, then 20 spaces, then a newline: 36 bytes, which is more than the
    // 32-byte buffer holds, so ReadMeter returns 0.
    sim.SetReply("+7.00000000E+00" + std::string(20, ' ') + "\n", false);
    EXPECT_EQ(meter.ReadMeter(), 0.0f);
    EXPECT_TRUE(Prompts().messageBoxes.empty());
}

TEST_F(CMeterIoTest, AMeterOffTheBusIsToldAndNothingIsSentToIt)
{
    SimulatedMeter sim;
    CMeterIo meter(SimulatedLibrary("full"));
    // With the second argument false, every call below finds no meter.
    sim.Set(5.0, false);
    EXPECT_EQ(meter.SetupMeterStats(), -1);
    EXPECT_EQ(meter.SetupMeterDcVolts(), -1);
    EXPECT_EQ(meter.SetupMeterFrequency(), -1);
    EXPECT_EQ(meter.ReadMeter(), 0.0f);
    EXPECT_EQ(sim.Commands(), "");
    // Three setups and one read give four identical boxes. No command text reaches the simulated
    // meter.
    EXPECT_EQ(BoxTexts(), Texts(4, "ERROR: Meter Not Found"));
    for (const MessageBoxRequest& box : Prompts().messageBoxes) {
        EXPECT_EQ(box.icon, MessageBoxIcon::Error);
        EXPECT_EQ(box.owner, meter.Handle());
    }
}

TEST_F(CMeterIoTest, WritesFailWhenNotAllWentOrTheLibraryReportsAnError)
{
    SimulatedMeter sim;
    CMeterIo meter(SimulatedLibrary("full"));
    ASSERT_EQ(meter.ResetMeter(), 0);
    sim.Set(0.0, true);
    // The whole command was accepted, so the result is 0.
    EXPECT_EQ(meter.WriteCommand(meter.Device(), "*IDN?"), 0);
    // The meter now accepts only 3 bytes, fewer than the command holds, so the same write gives 1.
    sim.TakeAtMost(3);
    EXPECT_EQ(meter.WriteCommand(meter.Device(), "*IDN?"), 1);
    // The write goes through, but the library reports an error, which also gives 1.
    sim.Set(0.0, false);
    EXPECT_EQ(meter.WriteCommand(meter.Device(), "*IDN?"), 1);
}

TEST_F(CMeterIoTest, BadRepliesLeaveElProblemoAndNeverAByteBeforeTheBuffer)
{
    SimulatedMeter sim;
    CMeterIo meter(SimulatedLibrary("full"));
    ASSERT_EQ(meter.SetupMeterDcVolts(), 0);
    const struct {
        const char* what;
        std::string reply;
        bool error;
        int result;
        std::string text;
    } cases[] = {
        {"a reading", "+1.00050000E+04\n", false, 0, "+1.00050000E+04"},
        {"a reply that fills the buffer", std::string(31, '1') + "\n", false, 1, "el problemo"},
        {"the error bit", "+1.00050000E+04\n", true, 1, "el problemo"},
        {"nothing received", "", false, 1, "el problemo"},
    };
    // In the buffer-filling case, 31 digits plus a newline make 32 bytes, so no room is left for a
    // terminator. That case, the error bit and an empty reply each give 1 and the text el
    // problemo.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sim.Set(0.0, true);
        sim.SetReply(c.reply, c.error);
        // The 32-byte span starts one byte into 34 bytes of '#', so a write just outside either
        // end of the span would change a guard byte.
        std::array<char, 34> storage;
        storage.fill('#');
        const std::span<char> buffer(storage.data() + 1, 32);
        EXPECT_EQ(meter.ReadResponse(meter.Device(), buffer), c.result);
        // strnlen keeps the check within the span even if the buffer holds no terminator.
        EXPECT_EQ(std::string(buffer.data(), strnlen(buffer.data(), buffer.size())), c.text);
        EXPECT_EQ(storage.front(), '#');
        EXPECT_EQ(storage.back(), '#');
    }
}

TEST_F(CMeterIoTest, EachMissingNameStopsTheLoadWithItsOwnBoxAndTheMeterIsNeverReached)
{
    const struct {
        const char* variant;
        std::string text;
    } cases[] = {
        {"without_ibfind", "ibfindA address error\n"},
        {"without_ibln", "ibln address error\n"},
        {"without_ibonl", "ibonl address error\n"},
        {"without_ibclr", "ibclr address error\n"},
        {"without_ibdev", "ibdev address error\n"},
        {"without_ibtmo", "ibtmo address error\n"},
        {"without_ibrd", "ibrd address error\n"},
        {"without_ibwrt", "ibwrt address error\n"},
        {"without_ibsta", "ibsta address error\n"},
        {"without_ibcnt", "ibcnt address error\n"},
        {"user_names_without_ibsta", "ibsta address error\n"},
        {"user_names_without_ibcnt", "ibcnt address error\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        // The load happens in the constructor, so the boxes are cleared before each meter is
        // built.
        Prompts().messageBoxes.clear();
        CMeterIo meter(SimulatedLibrary(c.variant));
        // Exactly one box names the missing export. The user_names variants need ibsta and ibcnt
        // just as the default names do.
        ASSERT_EQ(BoxTexts(), Texts{c.text});
        EXPECT_EQ(Prompts().messageBoxes[0].icon, MessageBoxIcon::Error);
        EXPECT_EQ(Prompts().messageBoxes[0].owner, meter.Handle());
        // 2 means a name was missing. A missing file gives 1, and a full load gives 0.
        EXPECT_EQ(meter.LoadGpibLibrary(), 2);
        Prompts().messageBoxes.clear();
        EXPECT_EQ(meter.ResetMeter(), -1);
        EXPECT_EQ(meter.SetupMeterVolts(), -1);
        EXPECT_EQ(meter.SetupMeterStats(), -1);
        EXPECT_EQ(meter.SetupMeterDcVolts(), -1);
        EXPECT_EQ(meter.SetupMeterFrequency(), -1);
        EXPECT_EQ(meter.ReadMeter(), 0.0f);
        std::array<char, 32> buffer{};
        // WriteCommand and ReadResponse fail without a box. The six expected texts come from the
        // five setups and ReadMeter.
        EXPECT_EQ(meter.WriteCommand(0, "*RST"), 1);
        EXPECT_EQ(meter.ReadResponse(0, buffer), 1);
        EXPECT_STREQ(buffer.data(), "el problemo");
        EXPECT_EQ(BoxTexts(),
            (Texts{"Error Initializing Meter - ResetMeter()", "Error Initializing Meter - SetupMeterVolts()",
                "Error Initializing Meter 1", "Error Initializing Meter 2", "Error Initializing Meter 3",
                "ERROR: Meter Not Found"}));
    }
}

TEST_F(CMeterIoTest, ALibraryWithTheOtherNamesServesTheMeterAsWell)
{
    // The meter and the library both use the user_names variant.
    SimulatedMeter sim("user_names");
    CMeterIo meter(SimulatedLibrary("user_names"));
    EXPECT_TRUE(Prompts().messageBoxes.empty());
    EXPECT_EQ(meter.LoadGpibLibrary(), 0);
    sim.Set(3.25, true);
    EXPECT_EQ(meter.SetupMeterFrequency(), 0);
    EXPECT_FLOAT_EQ(meter.ReadMeter(), 3.25f);
    EXPECT_EQ(sim.Commands(), "CONF:FREQ\nREAD?\n");
    EXPECT_TRUE(Prompts().messageBoxes.empty());
}

TEST_F(CMeterIoTest, AMissingLibraryIsToldByTheNameGiven)
{
    // The path lies under the simulator's folder but does not exist.
    const std::string missing = std::string(CORVANE_SIM_GPIB_DIR) + "/absent/libgpib.so.0";
    CMeterIo meter(missing);
    EXPECT_EQ(BoxTexts(), Texts{"Failed to load " + missing + "\n"});
    EXPECT_EQ(meter.LoadGpibLibrary(), 1);
    // A bare name is shown as given, not as a resolved path.
    CMeterIo bare("libcorvane-absent-gpib.so.0");
    EXPECT_EQ(BoxTexts().back(), "Failed to load libcorvane-absent-gpib.so.0\n");
    Prompts().messageBoxes.clear();
    // After a failed load, a setup shows the same numbered box as after a missing name.
    EXPECT_EQ(meter.SetupMeterDcVolts(), -1);
    EXPECT_EQ(BoxTexts(), Texts{"Error Initializing Meter 2"});
}

}  // namespace
}  // namespace c_meter_io_test
}  // namespace corvane::test
