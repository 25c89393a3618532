/*
 * Tests HandleRequest on user-table requests (kRequestPassMan) and password changes
 * (kRequestPassWd). Each test gets a fresh fixture: a table holding zed with kAdministrator rights
 * and amy with kViewer rights, passwords on and full access off. Send wraps a payload in a request
 * frame and handles it at a fixed host time. Code reduces the outcome to an error code, or -1 for
 * a plain reply. Names lists the table in its stored order, so every check sees both the reply and
 * the table it left behind.
 */
#include "loggersim/UserRequests.h"

#include "halvix/protocol/RequestTypes.h"
#include "halvix/protocol/UserAuthLayout.h"
#include "halvix/protocol/UserRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace user_requests_test {
namespace {

// Fixed host time passed with every request so that runs repeat exactly.
constexpr std::int64_t kHostTime = 1700000000;
constexpr std::uint64_t kAdministrator = 0xBFFFA038ull;
constexpr std::uint64_t kViewer = 0x2000ull;

// requestId is fixed at 9, and no test checks it.
Frame Request(std::uint16_t type, std::vector<std::uint8_t> payload)
{
    Frame frame;
    frame.kind = FrameKind::Request;
    frame.requestType = type;
    frame.requestId = 9;
    frame.payload = std::move(payload);
    return frame;
}

// The 64-bit rights are split into a low and a high 32-bit word, matching the record's two rights
// fields.
std::vector<std::uint8_t> PassMan(std::uint8_t operation, std::uint8_t subCode, std::string name = {},
    std::string password = {}, std::uint64_t rights = 0)
{
    return EncodeUserRecord({operation, subCode, std::move(name), std::move(password),
        static_cast<std::uint32_t>(rights), static_cast<std::uint32_t>(rights >> 32)});
}

class UserRequestsTest : public ::testing::Test {
protected:
    // The body runs after the Fresh() initializer of state_, so clear() drops whatever Fresh put
    // in. Inserting zed before amy makes zed index 0 and amy index 1, which the read test relies
    // on.
    UserRequestsTest()
    {
        state_.users.clear();
        state_.users["zed"] = LoggerUser{"z1", kAdministrator, true};
        state_.users["amy"] = LoggerUser{"a1", kViewer, true};
        state_.passwordsOn = 1;
        state_.fullAccess = 0;
    }

    RequestOutcome Send(std::uint16_t type, std::vector<std::uint8_t> payload)
    {
        return HandleRequest(state_, Request(type, std::move(payload)), kHostTime);
    }
    // The reply's error code, or -1 for a plain reply (whose data holds at
    // least the operation and one more byte).
    int Code(const RequestOutcome& outcome, std::uint8_t operation)
    {
        // -2 keeps a missing reply apart from every real code and from -1. The EXPECT above has
        // already failed the test in that case.
        EXPECT_TRUE(outcome.reply.has_value());
        if (!outcome.reply)
            return -2;
        if (outcome.reply->error)
            return outcome.reply->code;
        EXPECT_GE(outcome.reply->payload.size(), kPassManReplyMinSize);
        EXPECT_EQ(outcome.reply->payload.at(0), operation);
        return -1;
    }
    // The expected lists, such as {"zed", "amy"}, follow table order rather than alphabetical
    // order.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& [name, user] : state_.users)
            names.push_back(name);
        return names;
    }

    LoggerState state_ = LoggerState::Fresh();
};

// With two users, indexes 0 and 1 read back and index 2 is past the last.
TEST_F(UserRequestsTest, ReadsUsersByIndexInInsertionOrderAndRefusesPastTheLast)
{
    const RequestOutcome first = Send(kRequestPassMan, PassMan(kPassManRead, 0));
    ASSERT_EQ(Code(first, kPassManRead), -1);
    const ParsedUserRecord record = ParseUserRecord(first.reply->payload);
    ASSERT_TRUE(record.record);
    EXPECT_EQ(record.record->name, "zed");
    EXPECT_EQ(record.record->password, "z1");
    EXPECT_EQ(record.record->rightsLow, static_cast<std::uint32_t>(kAdministrator));
    ASSERT_EQ(Code(Send(kRequestPassMan, PassMan(kPassManRead, 1)), kPassManRead), -1);
    EXPECT_EQ(Code(Send(kRequestPassMan, PassMan(kPassManRead, 2)), kPassManRead), kSimErrorNoSuchUser);
}

TEST_F(UserRequestsTest, AddChangeDeleteFollowTheTableRules)
{
    struct Step {
        const char* what;
        std::vector<std::uint8_t> payload;
        int code;
        std::vector<std::string> names;
    };
    // Steps run in order on one table, and each step's names are the table left by all earlier
    // steps. For add, the sub-code is a position: 0 inserts first, 9 appends past the end. For
    // change, it is the index changed: index 2 is bob, so naming him "amy" clashes, and index 3 is
    // past the end. Deleting the last user by name is refused, and so is kPassManDeleteOnly while
    // several users remain.
    const std::vector<Step> steps = {
        {"existing name", PassMan(kPassManAdd, 2, "amy", "x", kViewer), kCodeUserExists, {"zed", "amy"}},
        {"add", PassMan(kPassManAdd, 2, "bob", "b1", kViewer), -1, {"zed", "amy", "bob"}},
        {"rename onto another", PassMan(kPassManChange, 2, "amy", "b2", kViewer), kCodeUserExists,
            {"zed", "amy", "bob"}},
        {"change", PassMan(kPassManChange, 2, "bob", "b2", kAdministrator), -1, {"zed", "amy", "bob"}},
        {"change past the end", PassMan(kPassManChange, 3, "cat", "c", 0), kSimErrorNoSuchUser, {"zed", "amy", "bob"}},
        {"delete unknown", PassMan(kPassManDelete, 0, "cat"), kSimErrorNoSuchUser, {"zed", "amy", "bob"}},
        {"delete only with others", PassMan(kPassManDeleteOnly, 0), kSimErrorLastUser, {"zed", "amy", "bob"}},
        {"delete", PassMan(kPassManDelete, 0, "amy"), -1, {"zed", "bob"}},
        {"delete", PassMan(kPassManDelete, 0, "zed"), -1, {"bob"}},
        {"delete the last by name", PassMan(kPassManDelete, 0, "bob"), kSimErrorLastUser, {"bob"}},
        {"add before the first", PassMan(kPassManAdd, 0, "ann", "a", kViewer), -1, {"ann", "bob"}},
        {"add past the end", PassMan(kPassManAdd, 9, "cy", "c", kViewer), -1, {"ann", "bob", "cy"}},
        {"delete", PassMan(kPassManDelete, 0, "ann"), -1, {"bob", "cy"}},
        {"delete", PassMan(kPassManDelete, 0, "cy"), -1, {"bob"}},
    };
    for (const Step& step : steps) {
        // EncodeUserRecord places the operation in byte 0, and Code checks that the reply echoes
        // it.
        const std::uint8_t operation = step.payload.at(0);
        EXPECT_EQ(Code(Send(kRequestPassMan, step.payload), operation), step.code) << step.what;
        EXPECT_EQ(Names(), step.names) << step.what;
    }
    // bob's password and rights come from the "change" step, and the later deletes never touched
    // them.
    EXPECT_EQ(state_.users.at("bob").password, "b2");
    EXPECT_EQ(state_.users.at("bob").rights, kAdministrator);

    // With bob alone left, kPassManDeleteOnly empties the table. Passwords then go off and full
    // access comes on.
    ASSERT_EQ(Code(Send(kRequestPassMan, PassMan(kPassManDeleteOnly, 0)), kPassManDeleteOnly), -1);
    EXPECT_TRUE(state_.users.empty());
    EXPECT_EQ(state_.passwordsOn, 0);
    EXPECT_EQ(state_.fullAccess, 1);

    // A first user makes the table again: full access ends, passwords wait
    // for operation 5.
    ASSERT_EQ(Code(Send(kRequestPassMan, PassMan(kPassManAdd, 0, "first", "f", kAdministrator)), kPassManAdd), -1);
    EXPECT_EQ(state_.fullAccess, 0);
    EXPECT_EQ(state_.passwordsOn, 0);
}

TEST_F(UserRequestsTest, TheTableHoldsAtMost101Users)
{
    // The fixture's 2 users plus i = 2..100 (99 adds, each appended at index i) make 101. The
    // 102nd add is then refused with kSimErrorUserTableFull.
    for (int i = 2; i < 101; ++i)
        ASSERT_EQ(Code(Send(kRequestPassMan,
                           PassMan(kPassManAdd, static_cast<std::uint8_t>(i), "u" + std::to_string(i), "p")),
                      kPassManAdd),
            -1);
    EXPECT_EQ(state_.users.size(), 101u);
    EXPECT_EQ(
        Code(Send(kRequestPassMan, PassMan(kPassManAdd, 101, "extra", "p")), kPassManAdd), kSimErrorUserTableFull);
}

TEST_F(UserRequestsTest, PasswordsGoOnOnlyWithAnAdministrator)
{
    // Sub-code 0 switches passwords off, but full access stays 0 because users remain. Sub-code 1
    // switches them back on.
    ASSERT_EQ(Code(Send(kRequestPassMan, PassMan(kPassManSwitch, 0)), kPassManSwitch), -1);
    EXPECT_EQ(state_.passwordsOn, 0);
    EXPECT_EQ(state_.fullAccess, 0);  // users remain: no full access
    ASSERT_EQ(Code(Send(kRequestPassMan, PassMan(kPassManSwitch, 1)), kPassManSwitch), -1);
    EXPECT_EQ(state_.passwordsOn, 1);

    // Once zed holds only viewer rights, no user has administrator rights, so switching passwords
    // on is refused.
    state_.users.at("zed").rights = kViewer;
    EXPECT_EQ(Code(Send(kRequestPassMan, PassMan(kPassManSwitch, 1)), kPassManSwitch), kSimErrorNoAdministrator);
}

TEST_F(UserRequestsTest, MalformedUserTableRequestsAreRefused)
{
    // Three malformed payloads: one byte short, an add with an empty name, and unknown operation
    // 9. Each must give kSimErrorBadRequestData and leave the table unchanged.
    std::vector<std::uint8_t> shortRequest = PassMan(kPassManRead, 0);
    shortRequest.pop_back();
    std::vector<std::uint8_t> emptyName = PassMan(kPassManAdd, 2, "", "p");
    std::vector<std::uint8_t> unknown = PassMan(9, 0);
    for (const auto& payload : {shortRequest, emptyName, unknown}) {
        const RequestOutcome outcome = Send(kRequestPassMan, payload);
        ASSERT_TRUE(outcome.reply);
        EXPECT_TRUE(outcome.reply->error);
        EXPECT_EQ(outcome.reply->code, kSimErrorBadRequestData);
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"zed", "amy"}));
}

TEST_F(UserRequestsTest, PasswordChangeNeedsTheCurrentPassword)
{
    const auto change = [](std::string user, std::string current, std::string next) {
        // The lambda dereferences the encoder's result, taking encoding of these short strings to
        // succeed.
        return *EncodePasswordChange({std::move(user), std::move(current), std::move(next)});
    };
    RequestOutcome refused = Send(kRequestPassWd, change("amy", "wrong", "new"));
    ASSERT_TRUE(refused.reply);
    EXPECT_TRUE(refused.reply->error);
    EXPECT_EQ(refused.reply->code, kCodeLoginRefused);
    EXPECT_EQ(state_.users.at("amy").password, "a1");

    // The change succeeds only with amy's current password "a1". The reply holds 2 bytes and marks
    // the state changed.
    RequestOutcome done = Send(kRequestPassWd, change("amy", "a1", "new"));
    ASSERT_TRUE(done.reply);
    EXPECT_FALSE(done.reply->error);
    EXPECT_EQ(done.reply->payload.size(), 2u);
    EXPECT_TRUE(done.stateChanged);
    EXPECT_EQ(state_.users.at("amy").password, "new");

    // An unknown user gets the same kCodeLoginRefused as a wrong password.
    RequestOutcome unknown = Send(kRequestPassWd, change("nobody", "a1", "new"));
    ASSERT_TRUE(unknown.reply);
    EXPECT_EQ(unknown.reply->code, kCodeLoginRefused);
}

}  // namespace
}  // namespace user_requests_test
}  // namespace corvane
