// The binding against a fake library of the tests' own: loading, the
// boxes of each failure, the return conventions and the forwarding of
// each call with its arguments.
#include "display/CControlHandler.h"

#include "FakeOmcLibraryAccess.h"
#include "PlatformTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace corvane {
namespace ccontrol_handler_test {
namespace {

using test::FakeOmcPath;
using test::FakeOmcState;

// 42 appears in the fake's recorded call texts, which shows that this handle is passed through.
constexpr WindowHandle kWindow{42};
// A default-made handle, which the window calls refuse as no window.
constexpr WindowHandle kNone{};

// A named call to replay against any handler and window. The name labels failures and is matched
// against kWindowCalls.
struct Call {
    const char* name;
    std::function<int(CControlHandler&, WindowHandle)> run;
};

// Every forwarding method but GetMaxKnownControls, called on a window.
std::vector<Call> EveryCall()
{
    // Outputs for the calls that return data. The lambdas capture copies and are mutable, so each
    // writes into its own copies, and nothing reads them afterwards.
    std::string text;
    int value = 0;
    bool flag = false;
    std::uint32_t word = 0;
    BitmapHandle bitmap;
    // Calls that take no window ignore the handle, so running them on kNone or kWindow differs
    // only for window calls.
    return {
        {"AddControlToWindow",
            [=](CControlHandler& h, WindowHandle w) mutable { return h.AddControlToWindow(w, 1, 2, 3, value); }},
        {"GetNumberOfWindowControls",
            [=](CControlHandler& h, WindowHandle w) mutable { return h.GetNumberOfWindowControls(w, value); }},
        {"GetControlName", [=](CControlHandler& h, WindowHandle) mutable { return h.GetControlName(1, text); }},
        {"GetWindowControlName",
            [=](CControlHandler& h, WindowHandle w) mutable { return h.GetWindowControlName(w, 1, text); }},
        {"ReleaseWindowControls", [](CControlHandler& h, WindowHandle w) { return h.ReleaseWindowControls(w); }},
        {"GetWindowControlType",
            [=](CControlHandler& h, WindowHandle w) mutable { return h.GetWindowControlType(w, 1, value); }},
        {"AddControlFromSettings",
            [=](CControlHandler& h, WindowHandle w) mutable { return h.AddControlFromSettings(w, 1, "<C/>", value); }},
        {"GetWindowControlLocationAndSize",
            [=](CControlHandler& h, WindowHandle w) mutable {
                // One int serves all four outputs, since only the return value is checked.
                return h.GetWindowControlLocationAndSize(w, 1, value, value, value, value);
            }},
        {"SetWindowControlLocationAndSize",
            [](CControlHandler& h, WindowHandle w) { return h.SetWindowControlLocationAndSize(w, 1, 2, 3, 4, 5); }},
        {"MoveWindowControl", [](CControlHandler& h, WindowHandle w) { return h.MoveWindowControl(w, 1, 2, 3); }},
        {"RemoveWindowControl", [](CControlHandler& h, WindowHandle w) { return h.RemoveWindowControl(w, 1); }},
        {"GetLengthOfWindowControlXmlString",
            [=](CControlHandler& h, WindowHandle w) mutable {
                return h.GetLengthOfWindowControlXmlString(w, 1, value);
            }},
        {"GetWindowControlXmlSettingsString",
            [=](CControlHandler& h, WindowHandle w) mutable {
                return h.GetWindowControlXmlSettingsString(w, 1, 6, text);
            }},
        {"DisplayControlProperties",
            [](CControlHandler& h, WindowHandle w) { return h.DisplayControlProperties(w, 1, WindowHandle{7}); }},
        {"RepaintControl", [](CControlHandler& h, WindowHandle w) { return h.RepaintControl(w, 1); }},
        {"IsControlResizable",
            [=](CControlHandler& h, WindowHandle w) mutable { return h.IsControlResizable(w, 1, flag); }},
        {"IsControlSymmetric",
            [=](CControlHandler& h, WindowHandle w) mutable { return h.IsControlSymmetric(w, 1, flag); }},
        {"AddProbePoint", [](CControlHandler& h, WindowHandle) { return h.AddProbePoint(5, "Flow", "l/s", 2, 0); }},
        {"RemoveAllProbePoints", [](CControlHandler& h, WindowHandle) { return h.RemoveAllProbePoints(); }},
        {"SetProbePointValue", [](CControlHandler& h, WindowHandle) { return h.SetProbePointValue(5, 1.0); }},
        {"UpdateControlValues", [](CControlHandler& h, WindowHandle) { return h.UpdateControlValues(100); }},
        {"SetEditMode", [](CControlHandler& h, WindowHandle) { return h.SetEditMode(true); }},
        {"GetHBitmap", [=](CControlHandler& h, WindowHandle) mutable { return h.GetHBitmap(-1, bitmap); }},
        {"SetOriginalFileLocation",
            [](CControlHandler& h, WindowHandle w) { return h.SetOriginalFileLocation(w, 1, "/a.png"); }},
        {"GetOriginalFileLocation",
            [=](CControlHandler& h, WindowHandle w) mutable { return h.GetOriginalFileLocation(w, 1, 260, text); }},
        {"SetFilename", [](CControlHandler& h, WindowHandle w) { return h.SetFilename(w, 1, "plot.dat"); }},
        {"GetFilename", [=](CControlHandler& h, WindowHandle w) mutable { return h.GetFilename(w, 1, text); }},
        {"GetLibVersion", [=](CControlHandler& h, WindowHandle) mutable { return h.GetLibVersion(text); }},
        {"FlushProbeData", [](CControlHandler& h, WindowHandle) { return h.FlushProbeData(); }},
        {"AddProbeData", [](CControlHandler& h, WindowHandle) { return h.AddProbeData(5, 1.5F); }},
        {"UpdateLatestValueForProbe",
            [](CControlHandler& h, WindowHandle) { return h.UpdateLatestValueForProbe(5, 1.5F, 3); }},
        {"GetProbePointInfoByIconNo",
            [=](CControlHandler& h, WindowHandle) mutable { return h.GetProbePointInfoByIconNo(5, text, word); }},
        {"StartOfProbeData", [](CControlHandler& h, WindowHandle) { return h.StartOfProbeData(1, 2, 3); }},
        {"EndOfProbeData", [](CControlHandler& h, WindowHandle) { return h.EndOfProbeData(20000); }},
        {"AttachWindow", [](CControlHandler& h, WindowHandle w) { return h.AttachWindow(w, 0x2003); }},
        {"DetachWindow", [](CControlHandler& h, WindowHandle w) { return h.DetachWindow(w); }},
        {"DetachAllWindows", [](CControlHandler& h, WindowHandle) { return h.DetachAllWindows(); }},
    };
}

// The calls that take a window and refuse a null one.
const std::vector<std::string> kWindowCalls = {"AddControlToWindow", "GetNumberOfWindowControls",
    "GetWindowControlName", "ReleaseWindowControls", "GetWindowControlType", "AddControlFromSettings",
    "GetWindowControlLocationAndSize", "SetWindowControlLocationAndSize", "MoveWindowControl", "RemoveWindowControl",
    "GetLengthOfWindowControlXmlString", "GetWindowControlXmlSettingsString", "DisplayControlProperties",
    "IsControlResizable", "IsControlSymmetric", "SetOriginalFileLocation", "GetOriginalFileLocation", "SetFilename",
    "GetFilename"};

// Each test gets a fresh fake library state. Prompts() holds the message boxes the handler asked
// for.
class CControlHandlerTest : public test::PlatformTest {
protected:
    // The state the fake library reads and writes. connectThrows, connectResult, result and
    // probeInfoThrows steer it, and calls records each call it receives as text.
    FakeOmcState& fake_ = test::FreshFakeOmcState();

    // Collects only the box texts, for comparison with expected lists.
    std::vector<std::string> Boxes()
    {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& box : Prompts().messageBoxes)
            texts.push_back(box.text);
        return texts;
    }
};

// Before any load every call returns 3, the value GetLoadStatus then gives; after a throwing
// connection every call returns -1. No call reaches the library and no box appears.
TEST_F(CControlHandlerTest, EveryCallGivesTheLoadStatusUntilLoadedAndAfterAThrowingConnection)
{
    CControlHandler notLoaded(FakeOmcPath());
    CControlHandler threw(FakeOmcPath());
    fake_.connectThrows = true;
    ASSERT_EQ(threw.LoadControlLibrary(kWindow), CControlHandler::kConnectionThrew);
    EXPECT_EQ(threw.GetLoadStatus(), -1);
    EXPECT_FALSE(threw.IsConnected());
    // The failed connection recorded its own call. Clearing it leaves the later check to calls
    // made by the forwarding methods.
    fake_.calls.clear();

    EXPECT_EQ(notLoaded.GetLoadStatus(), 3);
    for (const Call& call : EveryCall()) {
        EXPECT_EQ(call.run(notLoaded, kWindow), 3) << call.name;
        // Even with no window the load status comes back, not 5, so the load check comes before
        // the window check.
        EXPECT_EQ(call.run(notLoaded, kNone), 3) << call.name << " on no window";
        EXPECT_EQ(call.run(threw, kWindow), -1) << call.name;
    }
    // GetMaxKnownControls answers 0 in both states instead of a status.
    EXPECT_EQ(notLoaded.GetMaxKnownControls(), 0);
    EXPECT_EQ(threw.GetMaxKnownControls(), 0);
    // The streamed front() is only evaluated when the expectation fails, that is, when the list is
    // not empty.
    EXPECT_TRUE(fake_.calls.empty()) << fake_.calls.front();
    EXPECT_TRUE(Prompts().messageBoxes.empty());
}

// Loaded without a window: window calls given no window return 5 without reaching the library,
// while the other calls return 0.
TEST_F(CControlHandlerTest, WindowCallsRefuseANullWindowEvenWhenLoaded)
{
    CControlHandler handler(FakeOmcPath());
    ASSERT_EQ(handler.LoadControlLibrary(), 0);
    for (const Call& call : EveryCall()) {
        const bool takesWindow = std::find(kWindowCalls.begin(), kWindowCalls.end(), call.name) != kWindowCalls.end();
        // Cleared for each call, so an empty list proves that this window call alone made no
        // library call.
        fake_.calls.clear();
        const int result = call.run(handler, kNone);
        if (takesWindow) {
            EXPECT_EQ(result, 5) << call.name;
            EXPECT_TRUE(fake_.calls.empty()) << call.name;
        } else {
            EXPECT_EQ(result, 0) << call.name;
        }
    }
}

// Each row checks the argument order the library receives, which is not always the handler's: the
// settings text comes before the window, and the names come before the probe number.
TEST_F(CControlHandlerTest, CallsReachTheLibraryWithTheirArgumentsAndItsResult)
{
    CControlHandler handler(FakeOmcPath());
    ASSERT_EQ(handler.LoadControlLibrary(), 0);
    // Every fake entry returns 11, so each call must hand 11 back unchanged.
    fake_.result = 11;
    struct Row {
        std::function<int()> run;
        std::vector<std::string> calls;
    };
    std::string text;
    int a = 0;
    int b = 0;
    int c = 0;
    int d = 0;
    bool flag = false;
    std::uint32_t word = 0;
    BitmapHandle bitmap;
    // Where the caller gives no length, the handler passes its own: 50 for a control name and 260
    // for a file name. GetOriginalFileLocation passes the caller's 100. The double's high word
    // 0x3FF00000 is 1072693248, and 0x2003 is 8195.
    const std::vector<Row> rows = {
        {[&] { return handler.AddControlToWindow(kWindow, 4, 15, 25, a); }, {"AddControlToWindow 42 4 15 25"}},
        {[&] { return handler.GetControlName(9, text); }, {"GetControlName 9 50"}},
        {[&] { return handler.GetWindowControlName(kWindow, 2, text); }, {"GetWindowControlName 42 2 50"}},
        {[&] { return handler.AddControlFromSettings(kWindow, 25, "<C/>", a); }, {"AddControlFromSettings <C/> 42 25"}},
        {[&] { return handler.GetWindowControlLocationAndSize(kWindow, 1, a, b, c, d); },
            {"GetWindowControlLocationAndSize 42 1"}},
        {[&] { return handler.GetWindowControlXmlSettingsString(kWindow, 1, 6, text); },
            {"GetWindowControlXmlSettingsString 42 1 6"}},
        {[&] { return handler.DisplayControlProperties(kWindow, 1, WindowHandle{7}); },
            {"DisplayControlProperties 42 1 7"}},
        {[&] { return handler.IsControlResizable(kWindow, 1, flag); }, {"IsControlResizable 42 1"}},
        {[&] { return handler.AddProbePoint(5, "Flow", "l/s", 2, 1); }, {"AddProbePoint Flow l/s 5 2 1"}},
        // 1.0 is 0x3FF00000'00000000: the low word first.
        {[&] { return handler.SetProbePointValue(5, 1.0); }, {"SetProbePointValue 5 0 1072693248"}},
        {[&] { return handler.SetEditMode(true); }, {"SetEditMode 1"}},
        {[&] { return handler.GetHBitmap(-1, bitmap); }, {"GetHBitmap -1"}},
        {[&] { return handler.GetOriginalFileLocation(kWindow, 1, 100, text); }, {"GetOriginalFileLocation 42 1 100"}},
        {[&] { return handler.GetFilename(kWindow, 1, text); }, {"GetFilename 42 1 260"}},
        {[&] { return handler.AddProbeData(5, 1.5F); }, {"AddProbeData 5 1.5"}},
        {[&] { return handler.UpdateLatestValueForProbe(5, -2.25F, 103); }, {"UpdateLatestValueForProbe 5 -2.25 103"}},
        {[&] { return handler.StartOfProbeData(100, 105, 3); }, {"StartOfProbeData 100 105 3"}},
        {[&] { return handler.UpdateControlValues(105); }, {"UpdateControlValues 105"}},
        {[&] { return handler.AttachWindow(kWindow, 0x2003); }, {"AttachWindow 42 8195"}},
        // Moving keeps the width and height the library gave.
        {[&] { return handler.MoveWindowControl(kWindow, 1, 200, 300); }, {}},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        fake_.calls.clear();
        EXPECT_EQ(rows[i].run(), 11) << i;
        // The MoveWindowControl row has no expected list; its two calls are checked after this
        // loop.
        if (!rows[i].calls.empty()) {
            EXPECT_EQ(fake_.calls, rows[i].calls) << i;
        }
    }

    // With success returned, the outputs carry the fake's data.
    fake_.result = 0;
    EXPECT_EQ(handler.GetWindowControlName(kWindow, 2, text), 0);
    EXPECT_EQ(text, "Control 2");
    EXPECT_EQ(handler.GetWindowControlXmlSettingsString(kWindow, 1, 5, text), 0);
    // Length 5 gives four characters and length 8 below gives seven: the text comes back one
    // shorter than the length asked for.
    EXPECT_EQ(text, "<V/>") << "the text the library could write into the length asked for";
    EXPECT_EQ(handler.GetOriginalFileLocation(kWindow, 1, 8, text), 0);
    EXPECT_EQ(text, "/pictur");
    EXPECT_EQ(handler.GetLibVersion(text), 0);
    EXPECT_EQ(text, "fake omcontrols 1.0");
    EXPECT_EQ(handler.GetHBitmap(0, bitmap), 0);
    EXPECT_EQ(bitmap.value, 900U);
    EXPECT_EQ(handler.GetProbePointInfoByIconNo(8, text, word), 0);
    EXPECT_EQ(text, "P8");
    EXPECT_EQ(word, 108U);
    EXPECT_EQ(handler.IsControlResizable(kWindow, 1, flag), 0);
    EXPECT_TRUE(flag);
    // While its result is 0 the fake reports 33 control kinds.
    EXPECT_EQ(handler.GetMaxKnownControls(), 33);

    fake_.calls.clear();
    // Moving reads the current location and size first. It then writes the new position 200, 300
    // with the width 30 and height 40 it just read.
    EXPECT_EQ(handler.MoveWindowControl(kWindow, 1, 200, 300), 0);
    EXPECT_EQ(fake_.calls,
        (std::vector<std::string>{
            "GetWindowControlLocationAndSize 42 1", "SetWindowControlLocationAndSize 42 1 200 300 30 40"}));
    fake_.result = 11;
    fake_.calls.clear();
    // When that read fails, its result is returned and no write follows.
    EXPECT_EQ(handler.MoveWindowControl(kWindow, 1, 200, 300), 11);
    EXPECT_EQ(fake_.calls.size(), 1U) << "nothing is written after a failed read";
    EXPECT_EQ(handler.GetMaxKnownControls(), 0) << "a refusal gives no kinds";
}

// The count follows every AddProbePoint that reaches the library, accepted or refused, but not one
// made before loading. RemoveAllProbePoints clears the count even when the library refuses and
// even after a throwing connection.
TEST_F(CControlHandlerTest, ProbePointsCountEvenWhenRefusedAndTheCountResetsEvenWhenNotLoaded)
{
    CControlHandler handler(FakeOmcPath());
    EXPECT_EQ(handler.AddProbePoint(1, "A", "V", 0, 0), 3);
    EXPECT_EQ(handler.GetProbePointCount(), 0) << "nothing reaches an unloaded library";
    ASSERT_EQ(handler.LoadControlLibrary(), 0);
    EXPECT_EQ(handler.AddProbePoint(1, "A", "V", 0, 0), 0);
    fake_.result = 17;
    // The fake refuses this second add with 17, yet it is still counted.
    EXPECT_EQ(handler.AddProbePoint(2, "B", "V", 0, 0), 17);
    EXPECT_EQ(handler.GetProbePointCount(), 2);
    EXPECT_EQ(handler.RemoveAllProbePoints(), 17);
    EXPECT_EQ(handler.GetProbePointCount(), 0);

    CControlHandler threw(FakeOmcPath());
    fake_.connectThrows = true;
    fake_.result = 0;
    ASSERT_EQ(threw.LoadControlLibrary(kWindow), -1);
    fake_.calls.clear();
    // After a throwing connection the removal returns -1 and calls nothing, yet the count is still
    // reset.
    EXPECT_EQ(threw.RemoveAllProbePoints(), -1);
    EXPECT_EQ(threw.GetProbePointCount(), 0);
    EXPECT_TRUE(fake_.calls.empty());
}

// A library that lacks one entry fails the load with 1 and leaves the status at 3. Lacking
// ReleaseWindowControls or GetOriginalFileLocation shows a box naming it; lacking SetFilename or
// DetachAllWindows shows none.
TEST_F(CControlHandlerTest, AMissingEntryFailsTheLoadWithABoxOnlyForTheFirstTwentyEight)
{
    struct Row {
        std::string without;
        std::vector<std::string> boxes;
    };
    const std::vector<Row> rows = {
        {"ReleaseWindowControls", {"ProcReleasewindowControls address error\n"}},
        {"GetOriginalFileLocation", {"ProcGetOriginalFileLocation address error\n"}},
        {"SetFilename", {}},
        {"DetachAllWindows", {}},
    };
    for (const Row& row : rows) {
        Prompts().messageBoxes.clear();
        // Each library variant has its own fake state, so this variant's calls are checked apart
        // from fake_.
        FakeOmcState& fake = test::FreshFakeOmcState(FakeOmcPath(row.without));
        CControlHandler handler(FakeOmcPath(row.without));
        EXPECT_EQ(handler.LoadControlLibrary(kWindow), 1) << row.without;
        EXPECT_EQ(handler.GetLoadStatus(), 3) << row.without;
        EXPECT_FALSE(handler.IsConnected());
        EXPECT_EQ(Boxes(), row.boxes) << row.without;
        // Loading stops at the absent entry, before any connection is tried.
        EXPECT_TRUE(fake.calls.empty()) << "no connection is tried: " << row.without;
        // Afterwards calls keep answering with the not-loaded status.
        EXPECT_EQ(handler.FlushProbeData(), 3);
    }
}

// A file the loader cannot open gives one OK-only box: a fixed first line, then the loader's own
// reason, which names the file.
TEST_F(CControlHandlerTest, ALibraryThatCannotBeLoadedShowsTheLoadersReason)
{
    CControlHandler handler(std::string(CORVANE_FAKE_OMCONTROLS_DIR) + "/libnothing-here.so");
    EXPECT_EQ(handler.LoadControlLibrary(), 1);
    EXPECT_EQ(handler.GetLoadStatus(), 3);
    ASSERT_EQ(Prompts().messageBoxes.size(), 1U);
    const std::string& text = Prompts().messageBoxes[0].text;
    EXPECT_EQ(text.rfind("AfxLoadLibrary had an error\n", 0), 0U) << text;
    EXPECT_NE(text.find("libnothing-here.so"), std::string::npos) << "the loader's reason names the file: " << text;
    EXPECT_EQ(Prompts().messageBoxes[0].buttons, MessageBoxButtons::Ok);
}

TEST_F(CControlHandlerTest, ABareNameIsFoundBesideTheProgram)
{
    // The test program and the fake library share a folder that the
    // loader's own search does not know.
    CControlHandler handler("libcorvane_fake_omcontrols.so");
    EXPECT_EQ(handler.LoadControlLibrary(), 0);
    EXPECT_TRUE(Prompts().messageBoxes.empty());
    // 33 shows the library was loaded and answers.
    EXPECT_EQ(handler.GetMaxKnownControls(), 33);
}

// Loading without a window only loads, and repeating it makes no library call. The first load with
// a window connects; a later load with another window does not connect again.
TEST_F(CControlHandlerTest, LoadsWithoutAWindowStayUnconnectedUntilOneWithAWindowConnects)
{
    CControlHandler handler(FakeOmcPath());
    EXPECT_EQ(handler.LoadControlLibrary(), 0);
    EXPECT_EQ(handler.LoadControlLibrary(), 0);
    EXPECT_EQ(handler.GetLoadStatus(), 0);
    EXPECT_FALSE(handler.IsConnected());
    EXPECT_TRUE(fake_.calls.empty());

    EXPECT_EQ(handler.LoadControlLibrary(kWindow), 0);
    EXPECT_TRUE(handler.IsConnected());
    EXPECT_EQ(handler.LoadControlLibrary(WindowHandle{43}), 0);
    EXPECT_EQ(fake_.calls, std::vector<std::string>{"InitializeDllConnection 42"}) << "connected once";
    EXPECT_TRUE(Prompts().messageBoxes.empty());
}

// A connection refused with 10 makes the load return 1 and shows a box, but keeps the library
// loaded: the status is 0, calls still work, and a later load with a window tries the connection
// again.
TEST_F(CControlHandlerTest, ARefusedConnectionShowsItsBoxAndLeavesTheLibraryLoaded)
{
    CControlHandler handler(FakeOmcPath());
    fake_.connectResult = 10;
    EXPECT_EQ(handler.LoadControlLibrary(kWindow), 1);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"ProcInitializeDllConnection failed\n"});
    EXPECT_EQ(handler.GetLoadStatus(), 0);
    EXPECT_FALSE(handler.IsConnected());
    EXPECT_EQ(handler.GetMaxKnownControls(), 33) << "still usable";

    fake_.connectResult = 0;
    EXPECT_EQ(handler.LoadControlLibrary(kWindow), 0) << "the next load connects";
    EXPECT_TRUE(handler.IsConnected());
}

// When the probe entries throw, both calls return 0 despite the fake's 11, and the info call
// clears its outputs to an empty name and 0.
TEST_F(CControlHandlerTest, ThrowingProbeEntriesGiveZero)
{
    CControlHandler handler(FakeOmcPath());
    ASSERT_EQ(handler.LoadControlLibrary(), 0);
    fake_.probeInfoThrows = true;
    fake_.result = 11;
    std::string name = "old";
    std::uint32_t word = 9;
    EXPECT_EQ(handler.UpdateLatestValueForProbe(1, 2.0F, 3), 0);
    EXPECT_EQ(handler.GetProbePointInfoByIconNo(1, name, word), 0);
    EXPECT_EQ(name, "");
    EXPECT_EQ(word, 0U);
}

}  // namespace
}  // namespace ccontrol_handler_test
}  // namespace corvane
