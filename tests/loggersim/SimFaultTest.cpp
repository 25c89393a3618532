/*
 * Checks the text form ParseSimFault reads: a kind, a colon, a request type (decimal, hex, or *
 * for any), an optional +skip and /count, then fields that depend on the kind. Without /count the
 * parsed count is -1. Any malformed string gives an empty optional rather than a partial fault.
 */
#include "loggersim/SimFault.h"

#include <gtest/gtest.h>

#include <utility>

namespace corvane {
namespace sim_fault_test {
namespace {

TEST(SimFaultTest, ReadsEveryKindOfFault)
{
    auto fault = ParseSimFault("no-reply:29");
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->kind, SimFault::Kind::NoReply);
    EXPECT_EQ(fault->requestType, 29);
    EXPECT_EQ(fault->count, -1);

    // A * in the type slot leaves requestType empty, and /2 sets the count to two.
    fault = ParseSimFault("drop:*/2");
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->kind, SimFault::Kind::DropLink);
    EXPECT_FALSE(fault->requestType.has_value());
    EXPECT_EQ(fault->count, 2);

    // The third configuration write, once: two are answered first.
    fault = ParseSimFault("drop:12+2/1");
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->requestType, 12);
    EXPECT_EQ(fault->skip, 2);
    EXPECT_EQ(fault->count, 1);

    // The type may be written in hex: 0x0FE0 reads as 4064, and the field after it lands in
    // delayMs.
    fault = ParseSimFault("delay:0x0FE0:250");
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->kind, SimFault::Kind::Delay);
    EXPECT_EQ(fault->requestType, 4064);
    EXPECT_EQ(fault->delayMs, 250u);

    // Only the leading colons split fields: the text after the code keeps its own colon, as in
    // "Scan: in progress".
    fault = ParseSimFault("error:8/1:282:Scan: in progress");
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->kind, SimFault::Kind::ErrorReply);
    EXPECT_EQ(fault->code, 282);
    EXPECT_EQ(fault->text, "Scan: in progress");
    EXPECT_EQ(fault->count, 1);

    // The third configuration item read answered with one byte.
    fault = ParseSimFault("cut:11+2/1:1");
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->kind, SimFault::Kind::Cut);
    EXPECT_EQ(fault->requestType, 11);
    EXPECT_EQ(fault->keptBytes, 1u);
    EXPECT_EQ(fault->skip, 2);
    EXPECT_EQ(fault->count, 1);

    // These three kinds take only a request type, with no field after it.
    const std::pair<const char*, SimFault::Kind> downloadFaults[]
        = {{"sdl-skip-block:0x8000", SimFault::Kind::SdlSkipBlock}, {"sdl-stall:0x8000", SimFault::Kind::SdlStall},
            {"garble:0x8000", SimFault::Kind::Garble}};
    for (const auto& [text, kind] : downloadFaults) {
        fault = ParseSimFault(text);
        ASSERT_TRUE(fault.has_value()) << text;
        EXPECT_EQ(fault->kind, kind) << text;
        EXPECT_EQ(fault->requestType, 0x8000) << text;
    }
}

// Each string breaks one rule: a missing or extra field, a non-number, a zero or negative count,
// an empty skip or type, an unknown kind, a type too large (70000), or a field the kind does not
// take.
TEST(SimFaultTest, RefusesMalformedFaults)
{
    for (const char* text : {"", "no-reply", "no-reply:x", "no-reply:29:5", "delay:1", "delay:1:soon", "error:1",
             "error:1:code:text", "drop:1/0", "drop:1/-3", "drop:1+", "drop:1+x/1", "drop:+2", "explode:1",
             "no-reply:70000", "sdl-stall:0x8000:1", "sdl-skip-block", "garble:0x8000:1", "cut:11",
             "cut:11:", "cut:11:one", "cut:11:-1", "cut:11:1:2"})
        EXPECT_FALSE(ParseSimFault(text).has_value()) << text;
}

}  // namespace
}  // namespace sim_fault_test
}  // namespace corvane
