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

// The logger's refusal is told with its code and text and ends the
// polling, even when its text is as long as a state block; a reply too
// short to hold the block is told as such; one of 136 bytes is read.
TEST_F(CLithiumTestDialogTest, ARefusalOrAShortReplyIsToldAndStopsThePolling)
{
    ASSERT_NO_FATAL_FAILURE(StartLogger());
    ASSERT_TRUE(dialog_.Create());
    ASSERT_TRUE(WaitFor([&] { return State() == "Good"; }));
    // An error reply carries its code and text: 2 + 140 + 1 bytes.
    SimFault fault;
    fault.kind = SimFault::Kind::ErrorReply;
    fault.requestType = kRequestStateGet;
    fault.code = 1;
    fault.text = std::string(140, 'x');
    fault.count = 1;
    Logger().InjectFault(fault);
    ASSERT_TRUE(WaitFor([&] { return !Prompts().messageBoxes.empty(); }));
    EXPECT_TRUE(Prompts().messageBoxes[0].text.starts_with("Error (0001) while processing request."))
        << Prompts().messageBoxes[0].text;
    EXPECT_EQ(Prompts().messageBoxes[0].icon, MessageBoxIcon::Error);
    // Nothing more is asked: a change of the battery no longer shows.
    Logger().ChangeState([](LoggerState& state) { state.statusWord |= kLowBattery; });
    App().WaitMilliseconds(200);
    EXPECT_EQ(State(), "Good");
    EXPECT_EQ(Prompts().messageBoxes.size(), 1u);
    Prompts().messageBoxes.clear();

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
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "Reply with insufficient data received");
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Bad Reply From Logger");
    // A reply without data is passed over.
    reply(0, 0);
    EXPECT_EQ(Prompts().messageBoxes.size(), 1u);

    App().SendMessage(dialog_.Handle(), kTimeoutMessage, kRequestStateGet, kRequestStateGet);
    ASSERT_EQ(Prompts().messageBoxes.size(), 2u);
    EXPECT_EQ(Prompts().messageBoxes[1].text, "** TIMEOUT **");
    EXPECT_EQ(Prompts().messageBoxes[1].caption, "Communication Timeout");
}

}  // namespace
}  // namespace c_lithium_test_dialog_test
}  // namespace corvane::test
