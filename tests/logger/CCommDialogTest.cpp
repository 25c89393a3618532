/*
 * Checks the base behaviour shared by communication dialogs. Reply and time-out messages sent to
 * the window must reach the derived dialog's handlers, and a request refused for lack of rights or
 * of a connection must be explained in a box captioned with the command's name. RequestDialog
 * makes the protected checks callable and records the request types it is handed. The connection
 * is built from a poster that drops every post and from settings with a fixed retry time.
 */
#include "PlatformTestSupport.h"

#include "comms/CConnectionDetails.h"
#include "comms/CommsSettings.h"
#include "comms/MainFramePoster.h"
#include "logger/CCommDialog.h"
#include "halvix/CReplyMessage.h"
#include "halvix/HalvixMessages.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <vector>

namespace corvane::test {
namespace c_comm_dialog_test {
namespace {

struct QuietPoster final : MainFramePoster {
    bool PostToMainFrame(MessageId, std::uintptr_t, std::unique_ptr<Payload>) override { return true; }
};

struct FixedSettings final : CommsSettings {
    std::uint32_t LoggerRetryTime() const override { return 5000; }
};

constexpr std::array kControls = {ControlTemplate{ControlKind::PushButton, kIdOk, "OK", {10, 10, 80, 28}}};
const DialogTemplate kLayout{9001, "Requests", 200, 60, kControls};

// Notes what reaches the derived dialog.
class RequestDialog final : public CCommDialog {
public:
    using CCommDialog::CCommDialog;
    using CCommDialog::MayRequest;
    using CCommDialog::MayWrite;
    // Request types of the replies handled, in the order they arrived.
    std::vector<std::uint16_t> replies;
    std::vector<std::uint16_t> timeouts;

protected:
    void OnCommReply(std::unique_ptr<CReplyMessage> reply) override { replies.push_back(reply->RequestType()); }
    void OnCommTimeout(std::uint16_t requestType) override { timeouts.push_back(requestType); }
};

class CCommDialogTest : public PlatformTest {
protected:
    QuietPoster poster;
    FixedSettings settings;
    CConnectionDetails connection{poster, settings};
};

TEST_F(CCommDialogTest, RepliesAndTimeOutsReachTheDerivedDialog)
{
    RequestDialog dialog(kLayout, connection);
    ASSERT_TRUE(dialog.Create());
    // The reply is built for request type 11, the type OnCommReply is expected to record.
    auto reply = std::make_unique<CReplyMessage>(11, 0, false, std::string(), std::vector<std::uint8_t>{1, 2});
    App().SendMessage(dialog.Handle(), kReplyMessage, 11, 0, std::move(reply));
    App().SendMessage(dialog.Handle(), kReplyMessage, 11, 0);  // no reply object: nothing
    App().SendMessage(dialog.Handle(), kTimeoutMessage, 17, 17);
    EXPECT_EQ(dialog.replies, (std::vector<std::uint16_t>{11}));
    EXPECT_EQ(dialog.timeouts, (std::vector<std::uint16_t>{17}));
}

// A connected user without the right is told so; once the link is gone the
// rights went with it, and the box asks for a connection instead.
TEST_F(CCommDialogTest, ARefusedRequestIsExplainedUnderTheCommandsCaption)
{
    const struct {
        const char* what;
        bool connected;
        std::string_view text;
    } cases[] = {
        {"connected", true, CCommDialog::kNoRightsText},
        {"the link gone", false, CCommDialog::kNotConnectedText},
    };
    RequestDialog dialog(kLayout, connection);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        connection.SetConnected(c.connected);
        // Passwords on and nobody logged in: nothing that needs a right is allowed.
        connection.SetRightsLoaded(true);
        connection.SetAuthenticated(false);
        connection.SetFullAccessFlag(false);
        const std::uint16_t runRequest = 8;
        // This pins the precondition that the connection itself refuses request type 8, so the
        // dialog's refusal is what is under test.
        ASSERT_FALSE(connection.IsRequestAllowed(runRequest));
        Prompts().messageBoxes.clear();
        EXPECT_FALSE(dialog.MayRequest(runRequest, "Enable Logger"));
        EXPECT_FALSE(dialog.MayWrite({0x8000, 0}, "Run Data Stream"));
        // Each refused call shows exactly one box, with its text chosen by the connection state
        // and its caption taken from the command name passed in.
        ASSERT_EQ(Prompts().messageBoxes.size(), 2u);
        EXPECT_EQ(Prompts().messageBoxes[0].text, c.text);
        EXPECT_EQ(Prompts().messageBoxes[0].caption, "Enable Logger");
        EXPECT_EQ(Prompts().messageBoxes[1].text, c.text);
        EXPECT_EQ(Prompts().messageBoxes[1].caption, "Run Data Stream");
    }
}

}  // namespace
}  // namespace c_comm_dialog_test
}  // namespace corvane::test
