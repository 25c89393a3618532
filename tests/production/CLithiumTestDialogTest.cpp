#include "production/CLithiumTestDialog.h"

#include "EngineTestFixture.h"

#include "halvix/CReplyMessage.h"
#include "halvix/protocol/RequestTypes.h"
#include "loggersim/SimFault.h"
#include "platform/Control.h"
#include "res/EngineMiscTestIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane::test {
namespace c_lithium_test_dialog_test {
namespace {

constexpr std::uint32_t kLowBattery = 0x200;

class CLithiumTestDialogTest : public EngineTestFixture {
protected:
    std::string State() const { return dialog_.GetControl(res::kIdcLithiumState)->GetText(); }

    CLithiumTestDialog dialog_;
};

TEST_F(CLithiumTestDialogTest, TheStateFollowsTheLowBatteryBitWhileOpen)
{
    ASSERT_NO_FATAL_FAILURE(StartLogger());
    ASSERT_TRUE(dialog_.Create());
    ASSERT_TRUE(WaitFor([&] { return State() == "Good"; }));
    Logger().ChangeState([](LoggerState& state) { state.statusWord |= kLowBattery; });
    ASSERT_TRUE(WaitFor([&] { return State() == "Low"; }));
    EXPECT_TRUE(dialog_.SaveImage(OutputFile("CLithiumTestDialog.png").string()));
    // Other bits do not matter.
    Logger().ChangeState([](LoggerState& state) { state.statusWord = ~kLowBattery; });
    EXPECT_TRUE(WaitFor([&] { return State() == "Good"; }));
    EXPECT_TRUE(Prompts().messageBoxes.empty());
}

// A reply too short to hold the state block is told and ends the polling;
// one of 136 bytes is read.
TEST_F(CLithiumTestDialogTest, AShortReplyIsToldAndStopsThePolling)
{
    ASSERT_NO_FATAL_FAILURE(StartLogger());
    ASSERT_TRUE(dialog_.Create());
    ASSERT_TRUE(WaitFor([&] { return State() == "Good"; }));
    // An error reply carries only its code and text: 2 + 132 + 1 bytes.
    SimFault fault;
    fault.kind = SimFault::Kind::ErrorReply;
    fault.requestType = kRequestStateGet;
    fault.code = 1;
    fault.text = std::string(132, 'x');
    fault.count = 1;
    Logger().InjectFault(fault);
    ASSERT_TRUE(WaitFor([&] { return !Prompts().messageBoxes.empty(); }));
    EXPECT_EQ(Prompts().messageBoxes[0].text, "Reply with insufficient data received");
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Bad Reply From Logger");
    EXPECT_EQ(Prompts().messageBoxes[0].icon, MessageBoxIcon::Error);
    // Nothing more is asked: a change of the battery no longer shows.
    Logger().ChangeState([](LoggerState& state) { state.statusWord |= kLowBattery; });
    App().WaitMilliseconds(200);
    EXPECT_EQ(State(), "Good");
    EXPECT_EQ(Prompts().messageBoxes.size(), 1u);

    const auto reply = [&](std::size_t bytes, std::uint32_t status) {
        std::vector<std::uint8_t> data(bytes, 0);
        for (std::size_t i = 0; i < 4 && 48 + i < bytes; ++i)
            data[48 + i] = static_cast<std::uint8_t>(status >> (8 * i));
        App().SendMessage(dialog_.Handle(), kReplyMessage, kRequestStateGet, 0,
            std::make_unique<CReplyMessage>(kRequestStateGet, 0, false, "", std::move(data)));
    };
    reply(136, kLowBattery);
    EXPECT_EQ(State(), "Low");
    reply(135, 0);
    EXPECT_EQ(State(), "Low");
    EXPECT_EQ(Prompts().messageBoxes.size(), 2u);
    // A reply without data is passed over.
    reply(0, 0);
    EXPECT_EQ(Prompts().messageBoxes.size(), 2u);

    App().SendMessage(dialog_.Handle(), kTimeoutMessage, kRequestStateGet, kRequestStateGet);
    ASSERT_EQ(Prompts().messageBoxes.size(), 3u);
    EXPECT_EQ(Prompts().messageBoxes[2].text, "** TIMEOUT **");
    EXPECT_EQ(Prompts().messageBoxes[2].caption, "Communication Timeout");
}

}  // namespace
}  // namespace c_lithium_test_dialog_test
}  // namespace corvane::test
