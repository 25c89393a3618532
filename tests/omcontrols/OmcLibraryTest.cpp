// The run-time library as the program meets it: libomcontrols.so loaded by
// its path, every entry found by its name and called through a pointer.
#include "omcontrols/OmcEntryPoints.h"

#include "markup/CMarkup.h"
#include "omcontrols/ControlKinds.h"
#include "omcontrols/ControlSettings.h"
#include "omcontrols/ControlWindow.h"
#include "omcontrols/OmcStatus.h"
#include "platform/Application.h"
#include "platform/BitmapTable.h"
#include "platform/ChildWindow.h"
#include "platform/SharedLibrary.h"
#include "platform/ToolWindow.h"

#include "FrameTestSupport.h"
#include "TestOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace corvane::omc {
namespace omc_library_test {
namespace {

// The library is opened by this path, given by the CORVANE_OMCONTROLS_LIBRARY macro; both the
// fixture and the load test use it.
constexpr const char* kLibraryPath = CORVANE_OMCONTROLS_LIBRARY;

// Every entry by name, in the order the program resolves them.
#define OMC_LIBRARY_TEST_ENTRIES(X)                                                                                    \
    X(GetMaxKnownControls)                                                                                             \
    X(InitializeDllConnection)                                                                                         \
    X(AddControlToWindow)                                                                                              \
    X(GetNumberOfWindowControls)                                                                                       \
    X(GetControlName)                                                                                                  \
    X(GetWindowControlName)                                                                                            \
    X(ReleaseWindowControls)                                                                                           \
    X(GetWindowControlType)                                                                                            \
    X(AddControlFromSettings)                                                                                          \
    X(GetWindowControlLocationAndSize)                                                                                 \
    X(SetWindowControlLocationAndSize)                                                                                 \
    X(RemoveWindowControl)                                                                                             \
    X(GetLengthOfWindowControlXmlString)                                                                               \
    X(GetWindowControlXmlSettingsString)                                                                               \
    X(DisplayControlProperties)                                                                                        \
    X(RepaintControl)                                                                                                  \
    X(IsControlResizable)                                                                                              \
    X(IsControlSymmetric)                                                                                              \
    X(GetExtendedSettingsStringSize)                                                                                   \
    X(GetExtendedSettingsString)                                                                                       \
    X(AddProbePoint)                                                                                                   \
    X(RemoveAllProbePoints)                                                                                            \
    X(SetProbePointValue)                                                                                              \
    X(UpdateControlValues)                                                                                             \
    X(SetEditMode)                                                                                                     \
    X(GetHBitmap)                                                                                                      \
    X(SetOriginalFileLocation)                                                                                         \
    X(GetOriginalFileLocation)                                                                                         \
    X(SetFilename)                                                                                                     \
    X(GetFilename)                                                                                                     \
    X(AddDataArray)                                                                                                    \
    X(AddPlotterChannel)                                                                                               \
    X(GetLibVersion)                                                                                                   \
    X(FlushProbeData)                                                                                                  \
    X(AddProbeData)                                                                                                    \
    X(UpdateLatestValueForProbe)                                                                                       \
    X(GetProbePointInfoByIconNo)                                                                                       \
    X(StartOfProbeData)                                                                                                \
    X(EndOfProbeData)                                                                                                  \
    X(RefreshControlData)                                                                                              \
    X(AttachWindow)                                                                                                    \
    X(DetachWindow)                                                                                                    \
    X(DetachAllWindows)

// The entries as pointers of the header's types, found in the loaded library.
struct Entries {
// decltype(&OMC_name) takes the pointer type from the header's declaration, so each member's type
// follows the header. Each pointer starts null until Resolve sets it.
#define OMC_LIBRARY_TEST_POINTER(name) decltype(&OMC_##name) name = nullptr;
    // One pointer member per entry, 43 in all.
    OMC_LIBRARY_TEST_ENTRIES(OMC_LIBRARY_TEST_POINTER)
#undef OMC_LIBRARY_TEST_POINTER

    // The names that did not resolve.
    std::vector<std::string> Resolve(SharedLibrary& library)
    {
        // Collects each name whose lookup returned null; an empty result means every member is
        // set.
        std::vector<std::string> missing;
// For GetHBitmap, this looks up "OMC_GetHBitmap" as the pointed-to function type and records that
// name if the lookup fails. Later entries are still tried after a failure.
#define OMC_LIBRARY_TEST_RESOLVE(entry)                                                                                \
    entry = library.ResolveFunction<std::remove_pointer_t<decltype(entry)>>("OMC_" #entry);                            \
    if (entry == nullptr)                                                                                              \
        missing.push_back("OMC_" #entry);
        OMC_LIBRARY_TEST_ENTRIES(OMC_LIBRARY_TEST_RESOLVE)
#undef OMC_LIBRARY_TEST_RESOLVE
        return missing;
    }
};

// Statuses come back through the pointers as int32 codes, so each expected status is converted
// before comparing.
constexpr std::int32_t Code(OmcStatus status) { return static_cast<std::int32_t>(status); }
// Every entry returns 0 on success.
constexpr std::int32_t kOk = 0;
// Passed as the window wherever a call must meet a window the library does not know.
constexpr std::uint32_t kNoWindow = 0x7FFFFFF0;

// The float's bits, unchanged, as an integer, which is the form AddProbeData and
// UpdateLatestValueForProbe take: 1.0F gives 0x3F800000.
std::uint32_t FloatBits(float value) { return std::bit_cast<std::uint32_t>(value); }

// A page's Control element for a control at (x, y) of that size with the
// settings text as its Settings data.
std::string ControlText(int x, int y, int width, int height, const std::string& settings)
{
    // Builds one Control element whose children are the position, the size and the settings text,
    // in that order.
    CMarkup markup;
    markup.AddElement("Control");
    markup.AddChildElement("X", std::to_string(x));
    markup.AddChildElement("Y", std::to_string(y));
    markup.AddChildElement("Width", std::to_string(width));
    markup.AddChildElement("Height", std::to_string(height));
    markup.AddChildElement("Settings", settings);
    return markup.GetDocument();
}

// How many colours a picture holds, up to a few.
int DistinctColours(const Bitmap& picture)
{
    // Counts at most 8 colours and stops scanning once it has them, so a varied picture is not
    // scanned to the end.
    std::set<std::uint32_t> seen;
    for (int y = 0; y < picture.Height() && seen.size() < 8; ++y)
        for (int x = 0; x < picture.Width() && seen.size() < 8; ++x) {
            const RgbColour c = picture.PixelAt(x, y);
            // Packs red, green and blue into one 24-bit key: (1, 2, 3) becomes 0x010203.
            seen.insert(std::uint32_t(c.red) << 16 | std::uint32_t(c.green) << 8 | c.blue);
        }
    return static_cast<int>(seen.size());
}

// Gives each test the library loaded and resolved, plus a shown 400x300 white tool window called
// "Page" that controls are added to. The constructor records any failure to load or resolve, and
// SetUp reports it. The destructor returns the library's shared state to rest.
class OmcLibraryTest : public test::FrameTest {
protected:
    // Only page_ needs an argument, frame_ from FrameTest. Being declared last, page_ is made
    // after the other members and destroyed before library_.
    OmcLibraryTest() : page_(frame_, "Page")
    {
        // Load's result is kept rather than asserted, so the fixture still constructs and SetUp
        // can report the loader's error text.
        loaded_ = library_.Load(kLibraryPath);
        // Resolving needs a loaded library. If loading failed, missing_ stays empty and SetUp
        // fails on loaded_ instead.
        if (loaded_)
            missing_ = omc_.Resolve(library_);
        page_.SetClientSize({400, 300});
        page_.SetBackgroundColour({255, 255, 255});
        page_.Show(true);
        App().ProcessPending();
        TestClock().Advance(100);
    }
    ~OmcLibraryTest() override
    {
        // The library's state outlives a test when the loader keeps it
        // loaded: leave it as the next test expects to find it.
        if (loaded_ && missing_.empty()) {
            // Closes any open batch, detaches every window, drops the probe points and leaves edit
            // mode, so the next test starts with none of these.
            omc_.EndOfProbeData(0);
            omc_.DetachAllWindows();
            omc_.RemoveAllProbePoints();
            omc_.SetEditMode(0);
        }
    }

    void SetUp() override
    {
        // A failed assertion here ends the test before its body, so no test calls through a null
        // pointer.
        ASSERT_TRUE(loaded_) << library_.ErrorText();
        // The message, which reads missing_.front(), is only streamed when the assertion fails,
        // and that is when missing_ has an element.
        ASSERT_TRUE(missing_.empty()) << missing_.front();
    }

    // The page as the 32-bit window value every entry takes.
    std::uint32_t Page() const { return page_.Handle().value; }

    // The child windows of the page, in the order they were made; handles
    // are handed out one after another.
    std::vector<ChildWindow*> ChildrenOfPage()
    {
        std::vector<ChildWindow*> children;
        // Looks at the 1999 handles after the page's and keeps the ChildWindows whose parent is
        // the page. Handles with no window, or with windows of other types, are skipped.
        for (std::uint32_t handle = Page() + 1; handle < Page() + 2000; ++handle)
            if (auto* child = dynamic_cast<ChildWindow*>(App().FindWindow(WindowHandle{handle})))
                if (child->Parent() == page_.Handle())
                    children.push_back(child);
        return children;
    }

    // Reads a control's settings text in two steps: first its length, then the text into a buffer
    // of that length.
    std::string Settings(std::uint32_t window, std::int32_t index)
    {
        std::int32_t length = 0;
        EXPECT_EQ(omc_.GetLengthOfWindowControlXmlString(window, index, &length), kOk);
        // The buffer has at least one byte, so data() is usable even when the length comes back 0.
        // It is filled with 'x' so that a write without a NUL shows up in the strlen check.
        std::string text(static_cast<std::size_t>(std::max(length, 1)), 'x');
        EXPECT_EQ(omc_.GetWindowControlXmlSettingsString(window, index, text.data(), length), kOk);
        // The length counts the NUL, so a 120-character text reports 121.
        EXPECT_EQ(std::strlen(text.c_str()) + 1, static_cast<std::size_t>(length)) << "the length counts the NUL";
        // Trims the string to the text before the NUL.
        text.resize(std::strlen(text.c_str()));
        return text;
    }

    // Keeps the library loaded while the fixture lives, including during the destructor's calls.
    SharedLibrary library_;
    // The result of Load, checked by SetUp.
    bool loaded_ = false;
    // Names that did not resolve, in entry order.
    std::vector<std::string> missing_;
    // The entry pointers every test calls through.
    Entries omc_;
    // The window the tests add controls to; Page() gives its handle value.
    ToolWindow page_;
};

// Runs without the fixture and loads the library itself. It checks that all entries resolve and
// that the X-macro list holds 43 names, so no entry was dropped from the list. It also checks that
// a name the library does not export resolves to null.
TEST(OmcLibraryLoadTest, AllFortyThreeEntriesResolveByName)
{
    SharedLibrary library;
    ASSERT_TRUE(library.Load(kLibraryPath)) << library.ErrorText();
    Entries entries;
    const std::vector<std::string> missing = entries.Resolve(library);
    // As in SetUp, missing.front() is only evaluated when the list is not empty.
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << missing.front();
    int count = 0;
// Adds one for each name in the list.
#define OMC_LIBRARY_TEST_COUNT(name) ++count;
    OMC_LIBRARY_TEST_ENTRIES(OMC_LIBRARY_TEST_COUNT)
#undef OMC_LIBRARY_TEST_COUNT
    EXPECT_EQ(count, 43);
    EXPECT_EQ(library.Resolve("OMC_NoSuchEntry"), nullptr);
}

// Checks the kind count, the name of each kind in ControlKindTable, the refusal of numbers that
// are no kind, and a version text starting with "omcontrols ".
TEST_F(OmcLibraryTest, KindsNamesAndVersion)
{
    std::int32_t count = 0;
    ASSERT_EQ(omc_.GetMaxKnownControls(&count), kOk);
    EXPECT_EQ(count, 33);
    char name[kOmcNameBufferSize];
    for (const ControlKindInfo& info : ControlKindTable()) {
        ASSERT_EQ(omc_.GetControlName(info.kind, name, sizeof name), kOk) << info.kind;
        EXPECT_EQ(std::string(name), info.name);
    }
    std::memset(name, 'x', sizeof name);
    // Negative values, 0, 4, 8 and 28, which no kind has, 34, and both int limits.
    for (const std::int32_t unknown : {-1, 0, 4, 8, 28, 34, INT_MAX, INT_MIN}) {
        EXPECT_EQ(omc_.GetControlName(unknown, name, sizeof name), Code(OmcStatus::kUnknownKind)) << unknown;
    }
    char version[kOmcVersionBufferSize];
    // Filled with 'x' so that a missing NUL leaves no terminator in the buffer.
    std::memset(version, 'x', sizeof version);
    ASSERT_EQ(omc_.GetLibVersion(version), kOk);
    // strnlen stops at the buffer's end, so an unterminated version gives a size equal to the
    // buffer and fails the next check.
    const std::string text(version, strnlen(version, sizeof version));
    ASSERT_LT(text.size(), sizeof version) << "the version ends with a NUL inside 60 bytes";
    // rfind from position 0 can only match at the start, so this checks that the text begins with
    // "omcontrols ".
    EXPECT_EQ(text.rfind("omcontrols ", 0), 0U) << text;
}

// Each entry's answer to what it cannot do, one row per call.
TEST_F(OmcLibraryTest, EveryEntryRefusesWhatItCannotDo)
{
    // One tank at (10, 10), at index 0, and probe point 1 give the rows a known window, index and
    // point. Each row then fails only for the one argument it gets wrong.
    std::int32_t index = -1;
    ASSERT_EQ(omc_.AddControlToWindow(Page(), kind::kTank, 10, 10, &index), kOk);
    ASSERT_EQ(index, 0);
    ASSERT_EQ(omc_.AddProbePoint(1, "Flow", "l/s", 0, 0), kOk);
    // A valid LED control text, so the rows that pass it are refused only for their window, kind,
    // index or pointer.
    const std::string text = ControlText(5, 5, 60, 60, WriteControlSettings(kind::kLed, {}));

    // The statuses the rows expect, as codes.
    const std::int32_t kWindow = Code(OmcStatus::kUnknownWindow);
    const std::int32_t kIndex = Code(OmcStatus::kUnknownIndex);
    const std::int32_t kKind = Code(OmcStatus::kUnknownKind);
    const std::int32_t kNull = Code(OmcStatus::kNullPointer);
    const std::int32_t kSmall = Code(OmcStatus::kBufferTooSmall);
    const std::int32_t kProbe = Code(OmcStatus::kUnknownProbePoint);
    const std::int32_t kBad = Code(OmcStatus::kBadArgument);
    const std::int32_t kText = Code(OmcStatus::kBadControlText);
    const std::uint32_t page = Page();
    const std::uint32_t none = kNoWindow;
    // Out-values and a buffer shared by every row through the lambdas' references; the loop resets
    // them before each row.
    std::int32_t out = 0;
    std::uint32_t word = 0;
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
    char buffer[kOmcFileBufferSize];
    // One call as a named lambda, with the status it must return.
    struct Row {
        const char* what;
        std::function<std::int32_t()> call;
        std::int32_t expected;
        bool emptied = false;  // a buffer too small is left holding an empty text
    };
    // A short name for the entries, for use in the table.
    Entries& e = omc_;
    // Rows are grouped by refusal: unknown window, unknown index, unknown kind, null pointer,
    // buffer too small, unknown probe point, out-of-range size or position, and bad control text.
    // Index rows use 1, -1, INT_MAX and INT_MIN beside the single control at 0. GetHBitmap takes a
    // kind minus one, so its 3 stands for kind 4.
    const Row rows[] = {
        // An unknown window.
        {"InitializeDllConnection", [&] { return e.InitializeDllConnection(none); }, kWindow},
        {"InitializeDllConnection of 0", [&] { return e.InitializeDllConnection(0); }, kWindow},
        {"AddControlToWindow", [&] { return e.AddControlToWindow(none, kind::kLed, 0, 0, &out); }, kWindow},
        {"GetNumberOfWindowControls", [&] { return e.GetNumberOfWindowControls(none, &out); }, kWindow},
        {"GetWindowControlName", [&] { return e.GetWindowControlName(none, 0, buffer, 50); }, kWindow},
        {"ReleaseWindowControls", [&] { return e.ReleaseWindowControls(none); }, kWindow},
        {"GetWindowControlType", [&] { return e.GetWindowControlType(none, 0, &out); }, kWindow},
        {"AddControlFromSettings", [&] { return e.AddControlFromSettings(none, kind::kLed, text.c_str(), &out); },
            kWindow},
        {"GetWindowControlLocationAndSize",
            [&] { return e.GetWindowControlLocationAndSize(none, 0, &a, &b, &c, &out); }, kWindow},
        {"SetWindowControlLocationAndSize", [&] { return e.SetWindowControlLocationAndSize(none, 0, 1, 1, 9, 9); },
            kWindow},
        {"RemoveWindowControl", [&] { return e.RemoveWindowControl(none, 0); }, kWindow},
        {"GetLengthOfWindowControlXmlString", [&] { return e.GetLengthOfWindowControlXmlString(none, 0, &out); },
            kWindow},
        {"GetWindowControlXmlSettingsString",
            [&] { return e.GetWindowControlXmlSettingsString(none, 0, buffer, sizeof buffer); }, kWindow},
        {"DisplayControlProperties", [&] { return e.DisplayControlProperties(none, 0, page); }, kWindow},
        {"RepaintControl", [&] { return e.RepaintControl(none, 0); }, kWindow},
        {"IsControlResizable", [&] { return e.IsControlResizable(none, 0, &out); }, kWindow},
        {"IsControlSymmetric", [&] { return e.IsControlSymmetric(none, 0, &out); }, kWindow},
        {"GetExtendedSettingsStringSize", [&] { return e.GetExtendedSettingsStringSize(none, 0, &out); }, kWindow},
        {"GetExtendedSettingsString", [&] { return e.GetExtendedSettingsString(none, 0, buffer, 50); }, kWindow},
        {"SetOriginalFileLocation", [&] { return e.SetOriginalFileLocation(none, 0, "/a"); }, kWindow},
        {"GetOriginalFileLocation", [&] { return e.GetOriginalFileLocation(none, 0, buffer, 260); }, kWindow},
        {"SetFilename", [&] { return e.SetFilename(none, 0, "/a"); }, kWindow},
        {"GetFilename", [&] { return e.GetFilename(none, 0, buffer, 260); }, kWindow},
        {"AddDataArray", [&] { return e.AddDataArray(none, 0, 1, 2, 3); }, kWindow},
        {"AddPlotterChannel", [&] { return e.AddPlotterChannel(none, 0, 1, 2); }, kWindow},
        {"AttachWindow", [&] { return e.AttachWindow(none, 0x2003); }, kWindow},
        {"DetachWindow", [&] { return e.DetachWindow(none); }, kWindow},

        // An unknown index of a known window.
        {"GetWindowControlName", [&] { return e.GetWindowControlName(page, 1, buffer, 50); }, kIndex},
        {"GetWindowControlName -1", [&] { return e.GetWindowControlName(page, -1, buffer, 50); }, kIndex},
        {"GetWindowControlType", [&] { return e.GetWindowControlType(page, 1, &out); }, kIndex},
        {"GetWindowControlLocationAndSize",
            [&] { return e.GetWindowControlLocationAndSize(page, INT_MAX, &a, &b, &c, &out); }, kIndex},
        {"SetWindowControlLocationAndSize", [&] { return e.SetWindowControlLocationAndSize(page, 1, 1, 1, 9, 9); },
            kIndex},
        {"SetWindowControlLocationAndSize far",
            [&] { return e.SetWindowControlLocationAndSize(page, 1, INT_MAX, 1, 9, 9); }, kIndex},
        {"RemoveWindowControl", [&] { return e.RemoveWindowControl(page, 1); }, kIndex},
        {"GetLengthOfWindowControlXmlString", [&] { return e.GetLengthOfWindowControlXmlString(page, 1, &out); },
            kIndex},
        {"GetWindowControlXmlSettingsString",
            [&] { return e.GetWindowControlXmlSettingsString(page, INT_MIN, buffer, sizeof buffer); }, kIndex},
        {"DisplayControlProperties", [&] { return e.DisplayControlProperties(page, 1, page); }, kIndex},
        {"RepaintControl", [&] { return e.RepaintControl(page, 1); }, kIndex},
        {"IsControlResizable", [&] { return e.IsControlResizable(page, 1, &out); }, kIndex},
        {"IsControlSymmetric", [&] { return e.IsControlSymmetric(page, 1, &out); }, kIndex},
        {"GetExtendedSettingsStringSize", [&] { return e.GetExtendedSettingsStringSize(page, 1, &out); }, kIndex},
        {"GetExtendedSettingsString", [&] { return e.GetExtendedSettingsString(page, 1, buffer, 50); }, kIndex},
        {"SetOriginalFileLocation", [&] { return e.SetOriginalFileLocation(page, 1, "/a"); }, kIndex},
        {"GetOriginalFileLocation", [&] { return e.GetOriginalFileLocation(page, 1, buffer, 260); }, kIndex},
        {"SetFilename", [&] { return e.SetFilename(page, 1, "/a"); }, kIndex},
        {"GetFilename", [&] { return e.GetFilename(page, 1, buffer, 260); }, kIndex},
        {"AddDataArray", [&] { return e.AddDataArray(page, 1, 1, 2, 3); }, kIndex},
        {"AddPlotterChannel", [&] { return e.AddPlotterChannel(page, 1, 1, 2); }, kIndex},

        // An unknown kind.
        {"AddControlToWindow 4", [&] { return e.AddControlToWindow(page, 4, 0, 0, &out); }, kKind},
        {"AddControlToWindow 0", [&] { return e.AddControlToWindow(page, 0, 0, 0, &out); }, kKind},
        {"AddControlToWindow 34", [&] { return e.AddControlToWindow(page, 34, 0, 0, &out); }, kKind},
        {"AddControlFromSettings 8", [&] { return e.AddControlFromSettings(page, 8, text.c_str(), &out); }, kKind},
        {"GetControlName 0", [&] { return e.GetControlName(0, buffer, 50); }, kKind},
        {"GetHBitmap 3 (kind 4)", [&] { return e.GetHBitmap(3, &word); }, kKind},
        {"GetHBitmap -2", [&] { return e.GetHBitmap(-2, &word); }, kKind},
        {"GetHBitmap 33", [&] { return e.GetHBitmap(33, &word); }, kKind},
        {"GetHBitmap INT_MIN", [&] { return e.GetHBitmap(INT_MIN, &word); }, kKind},

        // Null pointers.
        {"GetMaxKnownControls", [&] { return e.GetMaxKnownControls(nullptr); }, kNull},
        {"AddControlToWindow", [&] { return e.AddControlToWindow(page, kind::kLed, 0, 0, nullptr); }, kNull},
        {"GetNumberOfWindowControls", [&] { return e.GetNumberOfWindowControls(page, nullptr); }, kNull},
        {"GetControlName", [&] { return e.GetControlName(kind::kLed, nullptr, 50); }, kNull},
        {"GetWindowControlName", [&] { return e.GetWindowControlName(page, 0, nullptr, 50); }, kNull},
        {"GetWindowControlType", [&] { return e.GetWindowControlType(page, 0, nullptr); }, kNull},
        {"AddControlFromSettings text", [&] { return e.AddControlFromSettings(page, kind::kLed, nullptr, &out); },
            kNull},
        {"AddControlFromSettings index",
            [&] { return e.AddControlFromSettings(page, kind::kLed, text.c_str(), nullptr); }, kNull},
        {"GetWindowControlLocationAndSize x",
            [&] { return e.GetWindowControlLocationAndSize(page, 0, nullptr, &b, &c, &out); }, kNull},
        {"GetWindowControlLocationAndSize height",
            [&] { return e.GetWindowControlLocationAndSize(page, 0, &a, &b, &c, nullptr); }, kNull},
        {"GetLengthOfWindowControlXmlString", [&] { return e.GetLengthOfWindowControlXmlString(page, 0, nullptr); },
            kNull},
        {"GetWindowControlXmlSettingsString",
            [&] { return e.GetWindowControlXmlSettingsString(page, 0, nullptr, 4000); }, kNull},
        {"IsControlResizable", [&] { return e.IsControlResizable(page, 0, nullptr); }, kNull},
        {"IsControlSymmetric", [&] { return e.IsControlSymmetric(page, 0, nullptr); }, kNull},
        {"AddProbePoint name", [&] { return e.AddProbePoint(2, nullptr, "", 0, 0); }, kNull},
        {"AddProbePoint units", [&] { return e.AddProbePoint(2, "", nullptr, 0, 0); }, kNull},
        {"GetHBitmap", [&] { return e.GetHBitmap(0, nullptr); }, kNull},
        {"SetOriginalFileLocation", [&] { return e.SetOriginalFileLocation(page, 0, nullptr); }, kNull},
        {"GetOriginalFileLocation", [&] { return e.GetOriginalFileLocation(page, 0, nullptr, 260); }, kNull},
        {"SetFilename", [&] { return e.SetFilename(page, 0, nullptr); }, kNull},
        {"GetFilename", [&] { return e.GetFilename(page, 0, nullptr, 260); }, kNull},
        {"GetLibVersion", [&] { return e.GetLibVersion(nullptr); }, kNull},
        {"GetProbePointInfoByIconNo name", [&] { return e.GetProbePointInfoByIconNo(1, nullptr, &word); }, kNull},
        {"GetProbePointInfoByIconNo type", [&] { return e.GetProbePointInfoByIconNo(1, buffer, nullptr); }, kNull},

        // Buffers too small for the text and its NUL.
        {"GetControlName 4", [&] { return e.GetControlName(kind::kTank, buffer, 4); }, kSmall, true},
        {"GetControlName size 0", [&] { return e.GetControlName(kind::kTank, buffer, 0); }, kSmall},
        {"GetControlName size -1", [&] { return e.GetControlName(kind::kTank, buffer, -1); }, kSmall},
        {"GetWindowControlName", [&] { return e.GetWindowControlName(page, 0, buffer, 4); }, kSmall, true},
        {"GetWindowControlXmlSettingsString", [&] { return e.GetWindowControlXmlSettingsString(page, 0, buffer, 10); },
            kSmall, true},
        {"GetOriginalFileLocation", [&] { return e.GetOriginalFileLocation(page, 0, buffer, 0); }, kSmall},
        {"GetFilename", [&] { return e.GetFilename(page, 0, buffer, INT_MIN); }, kSmall},

        // Unknown probe points.
        {"SetProbePointValue", [&] { return e.SetProbePointValue(99, 0, 0); }, kProbe},
        {"AddProbeData", [&] { return e.AddProbeData(99, FloatBits(1.0F)); }, kProbe},
        {"UpdateLatestValueForProbe", [&] { return e.UpdateLatestValueForProbe(99, 1, 1); }, kProbe},
        {"GetProbePointInfoByIconNo", [&] { return e.GetProbePointInfoByIconNo(99, buffer, &word); }, kProbe},

        // Sizes and texts out of range.
        {"SetWindowControlLocationAndSize width 0",
            [&] { return e.SetWindowControlLocationAndSize(page, 0, 1, 1, 0, 9); }, kBad},
        {"SetWindowControlLocationAndSize width -5",
            [&] { return e.SetWindowControlLocationAndSize(page, 0, 1, 1, -5, 9); }, kBad},
        {"SetWindowControlLocationAndSize width INT_MIN",
            [&] { return e.SetWindowControlLocationAndSize(page, 0, -1000, 1, INT_MIN, 9); }, kBad},
        {"SetWindowControlLocationAndSize x INT_MAX",
            [&] { return e.SetWindowControlLocationAndSize(page, 0, INT_MAX, 1, 9, 9); }, kBad},
        {"SetWindowControlLocationAndSize height huge",
            [&] { return e.SetWindowControlLocationAndSize(page, 0, 1, 1, 9, 1 << 19); }, kBad},
        {"AddControlToWindow x INT_MAX", [&] { return e.AddControlToWindow(page, kind::kLed, INT_MAX, 0, &out); },
            kBad},
        {"AddControlToWindow y INT_MIN", [&] { return e.AddControlToWindow(page, kind::kLed, 0, INT_MIN, &out); },
            kBad},
        {"AddControlFromSettings no markup", [&] { return e.AddControlFromSettings(page, kind::kLed, "<Con", &out); },
            kText},
        {"AddControlFromSettings huge size",
            [&] {
                // A 1<<20 by 1<<20 size in otherwise valid text is refused as a bad argument, as
                // is the 1<<19 height given to SetWindowControlLocationAndSize.
                return e.AddControlFromSettings(page, kind::kLed,
                    ControlText(0, 0, 1 << 20, 1 << 20, WriteControlSettings(kind::kLed, {})).c_str(), &out);
            },
            kBad},
    };
    for (const Row& row : rows) {
        // Resets the buffer and out-value before each row, so no check can pass on what an earlier
        // row left.
        std::memset(buffer, 'x', sizeof buffer);
        out = 12345;
        // row.what names the row in the failure message, since several entries appear in more than
        // one row.
        EXPECT_EQ(row.call(), row.expected) << row.what;
        // A too-small buffer must come back holding an empty text. Only rows with a size of at
        // least 1 expect this; sizes 0, -1 and INT_MIN leave no byte to write.
        if (row.emptied) {
            EXPECT_EQ(buffer[0], '\0') << row.what << ": a buffer too small gets an empty text";
        } else if (row.expected != kOk) {
            EXPECT_EQ(out, 12345) << row.what << ": a refused call leaves its out-value alone";
        }
    }
    // The table includes refused adds, removes and moves, yet the page must still hold the one
    // tank at (10, 10).
    ASSERT_EQ(omc_.GetNumberOfWindowControls(Page(), &out), kOk);
    EXPECT_EQ(out, 1) << "no refused call added or removed a control";
    std::int32_t x = 0;
    std::int32_t y = 0;
    ASSERT_EQ(omc_.GetWindowControlLocationAndSize(Page(), 0, &x, &y, &a, &b), kOk);
    EXPECT_EQ(x, 10) << "no refused call moved the control";
    EXPECT_EQ(y, 10);
}

// For each kind: adds it, then reads back its name, type, position, default size and flags. It
// moves and grows the control, then reads its settings text and its child window. It removes the
// control and adds it again from a Control text built from those settings, then round-trips its
// file names. Finally it releases the page's controls.
TEST_F(OmcLibraryTest, EveryKindIsPlacedReadMovedAndComesBackFromItsText)
{
    const std::uint32_t page = Page();
    // Connects the page once, before the loop.
    ASSERT_EQ(omc_.InitializeDllConnection(page), kOk);
    for (const ControlKindInfo& info : ControlKindTable()) {
        SCOPED_TRACE(std::string(info.name));
        std::int32_t index = -1;
        ASSERT_EQ(omc_.AddControlToWindow(page, info.kind, 10, 20, &index), kOk);
        // The index is 0 because each iteration ends with ReleaseWindowControls.
        ASSERT_EQ(index, 0);
        std::int32_t count = 0;
        ASSERT_EQ(omc_.GetNumberOfWindowControls(page, &count), kOk);
        EXPECT_EQ(count, 1);
        char name[kOmcNameBufferSize];
        ASSERT_EQ(omc_.GetWindowControlName(page, index, name, sizeof name), kOk);
        EXPECT_EQ(std::string(name), info.name);
        std::int32_t type = 0;
        ASSERT_EQ(omc_.GetWindowControlType(page, index, &type), kOk);
        EXPECT_EQ(type, info.kind);
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
        ASSERT_EQ(omc_.GetWindowControlLocationAndSize(page, index, &x, &y, &width, &height), kOk);
        EXPECT_EQ(x, 10);
        EXPECT_EQ(y, 20);
        EXPECT_EQ(width, info.defaultSize.width);
        EXPECT_EQ(height, info.defaultSize.height);
        std::int32_t flag = -1;
        ASSERT_EQ(omc_.IsControlResizable(page, index, &flag), kOk);
        EXPECT_EQ(flag, info.resizable ? 1 : 0);
        ASSERT_EQ(omc_.IsControlSymmetric(page, index, &flag), kOk);
        EXPECT_EQ(flag, info.symmetric ? 1 : 0);

        // Grows the control by 10x6 so its size differs from the default the add gave.
        ASSERT_EQ(omc_.SetWindowControlLocationAndSize(page, index, 30, 40, width + 10, height + 6), kOk);
        ASSERT_EQ(omc_.GetWindowControlLocationAndSize(page, index, &x, &y, &width, &height), kOk);
        EXPECT_EQ(x, 30);
        EXPECT_EQ(y, 40);
        EXPECT_EQ(width, info.defaultSize.width + 10);
        EXPECT_EQ(height, info.defaultSize.height + 6);
        EXPECT_EQ(omc_.RepaintControl(page, index), kOk);

        const std::string settings = Settings(page, index);
        // A control's default title is its kind's name.
        EXPECT_EQ(ReadControlSettings(settings).title, info.name) << settings;
        const std::vector<ChildWindow*> children = ChildrenOfPage();
        ASSERT_EQ(children.size(), 1U) << "the control shows in a child window of the page";
        // Rect holds left, top, right, bottom: at (30, 40) and 120 wide, the right edge is 150.
        EXPECT_EQ(children[0]->Placement(), (Rect{30, 40, 30 + width, 40 + height}));

        ASSERT_EQ(omc_.RemoveWindowControl(page, index), kOk);
        ASSERT_EQ(omc_.GetNumberOfWindowControls(page, &count), kOk);
        EXPECT_EQ(count, 0);
        EXPECT_TRUE(ChildrenOfPage().empty()) << "a removed control takes its window with it";

        // The same settings at (50, 60) with the grown size; the size read back comes from the
        // text's Width and Height, not from the kind's default.
        const std::string text = ControlText(50, 60, width, height, settings);
        ASSERT_EQ(omc_.AddControlFromSettings(page, info.kind, text.c_str(), &index), kOk) << text;
        // The text read back must equal the text passed in.
        EXPECT_EQ(Settings(page, index), settings);
        ASSERT_EQ(omc_.GetWindowControlLocationAndSize(page, index, &x, &y, &width, &height), kOk);
        EXPECT_EQ(x, 50);
        EXPECT_EQ(y, 60);
        EXPECT_EQ(width, info.defaultSize.width + 10);
        EXPECT_EQ(height, info.defaultSize.height + 6);

        // File names through the program's 260-byte buffers.
        char path[kOmcFileBufferSize];
        // Names are written and read through kOmcFileBufferSize buffers.
        const std::string file = "/data/pages/" + std::string(info.name) + ".bmp";
        ASSERT_EQ(omc_.SetFilename(page, index, file.c_str()), kOk);
        ASSERT_EQ(omc_.GetFilename(page, index, path, sizeof path), kOk);
        EXPECT_EQ(std::string(path), file);
        ASSERT_EQ(omc_.SetOriginalFileLocation(page, index, "C:\\Pages\\plant.bmp"), kOk);
        ASSERT_EQ(omc_.GetOriginalFileLocation(page, index, path, sizeof path), kOk);
        EXPECT_EQ(std::string(path), "C:\\Pages\\plant.bmp");
        // One byte shorter than the buffer, so with its NUL it fills the buffer exactly.
        const std::string longest(kOmcFileBufferSize - 1, 'p');
        ASSERT_EQ(omc_.SetFilename(page, index, longest.c_str()), kOk);
        ASSERT_EQ(omc_.GetFilename(page, index, path, sizeof path), kOk);
        EXPECT_EQ(std::string(path), longest);
        // A name as long as the buffer is accepted when set, but it cannot be read back into the
        // buffer with its NUL. The read is refused and leaves an empty text.
        const std::string tooLong(kOmcFileBufferSize, 'q');
        ASSERT_EQ(omc_.SetOriginalFileLocation(page, index, tooLong.c_str()), kOk);
        EXPECT_EQ(omc_.GetOriginalFileLocation(page, index, path, sizeof path), Code(OmcStatus::kBufferTooSmall));
        EXPECT_EQ(path[0], '\0');

        // Removes every control of the page, which the next kind's add at index 0 relies on.
        ASSERT_EQ(omc_.ReleaseWindowControls(page), kOk);
        ASSERT_EQ(omc_.GetNumberOfWindowControls(page, &count), kOk);
        EXPECT_EQ(count, 0);
    }
    // Detaching makes the page unknown, so a second detach is refused.
    EXPECT_EQ(omc_.DetachWindow(page), kOk);
    EXPECT_EQ(omc_.DetachWindow(page), Code(OmcStatus::kUnknownWindow));
}

// For 0 and for every kind, asks the library for a palette picture. The handle must be found in
// the program's own bitmap table and hold a 32x32 picture with at least two colours. The handle
// must also be releasable there.
TEST_F(OmcLibraryTest, PalettePicturesAreFoundInTheProgramsBitmapTable)
{
    BitmapTable& table = App().BitmapHandles();
    // The extra 0 asks for index -1, which must succeed here, while the refusal table expects -2
    // to be refused.
    std::vector<int> kinds{0};
    for (const ControlKindInfo& info : ControlKindTable())
        kinds.push_back(info.kind);
    for (const int kind : kinds) {
        SCOPED_TRACE(kind);
        std::uint32_t value = 0;
        // The entry takes the kind minus one.
        ASSERT_EQ(omc_.GetHBitmap(kind - 1, &value), kOk);
        const BitmapHandle handle{value};
        ASSERT_TRUE(handle);
        const Bitmap* picture = table.Find(handle);
        ASSERT_NE(picture, nullptr) << "the library's handle is the program's";
        // Extent is the picture's size.
        EXPECT_EQ(picture->Extent(), (Size{32, 32}));
        EXPECT_GE(DistinctColours(*picture), 2) << "the picture is not blank";
        // The test owns each handle it gets and releases it; after that, the table no longer finds
        // it.
        EXPECT_TRUE(table.Release(handle));
        EXPECT_EQ(table.Find(handle), nullptr);
    }
}

// Registers three probe points and reads back their info. It binds a readout and a chart to point
// 1 and an LED to point 2, beside an unbound label, then feeds values in batches and singly. It
// checks which child windows repaint and which parts of the rendered page change. Finally it
// flushes the chart's history and removes the points.
TEST_F(OmcLibraryTest, ProbeDataReachesTheBoundControls)
{
    const std::uint32_t page = Page();
    // Point 1 has data type 0, as its info read back shows.
    ASSERT_EQ(omc_.AddProbePoint(1, "Flow", "l/s", 0, 3), kOk);
    // Only the low byte of 0x102 is kept, so point 2's data type reads back as 2.
    ASSERT_EQ(omc_.AddProbePoint(2, "Pump", "", 0x102, 0), kOk) << "the data type arrives widened from 8 bits";
    // Longer than the name buffer, so that the cut can be checked.
    const std::string longName(100, 'n');
    ASSERT_EQ(omc_.AddProbePoint(3, longName.c_str(), "", 1, 0), kOk);

    // Eight bytes more than a name can take, prefilled with 'x', so the byte just past the name
    // buffer's size shows whether anything was written there.
    char name[kOmcProbeNameBufferSize + 8];
    std::memset(name, 'x', sizeof name);
    std::uint32_t dataType = 99;
    ASSERT_EQ(omc_.GetProbePointInfoByIconNo(1, name, &dataType), kOk);
    EXPECT_EQ(std::string(name), "Flow");
    EXPECT_EQ(dataType, 0U);
    ASSERT_EQ(omc_.GetProbePointInfoByIconNo(2, name, &dataType), kOk);
    EXPECT_EQ(dataType, 2U);
    std::memset(name, 'x', sizeof name);
    ASSERT_EQ(omc_.GetProbePointInfoByIconNo(3, name, &dataType), kOk);
    // A cut name holds kOmcProbeNameBufferSize - 1 characters plus the NUL.
    EXPECT_EQ(std::strlen(name), std::size_t(kOmcProbeNameBufferSize - 1)) << "a long name is cut to 64 bytes";
    EXPECT_EQ(name[kOmcProbeNameBufferSize], 'x') << "nothing is written past 64 bytes";
    EXPECT_EQ(dataType, 1U);

    // The readout and the chart take point 1, with the chart keeping 60 seconds of history; the
    // LED takes point 2.
    ControlProperties readout;
    readout.probe = {1, "Flow", "l/s", 0, 0};
    ControlProperties chart;
    chart.probe = {1, "Flow", "l/s", 0, 0};
    chart.spanSeconds = 60;
    ControlProperties led;
    led.probe = {2, "Pump", "", 2, 0};
    std::int32_t readoutIndex = -1;
    std::int32_t chartIndex = -1;
    std::int32_t ledIndex = -1;
    std::int32_t labelIndex = -1;
    ASSERT_EQ(
        omc_.AddControlFromSettings(page, kind::kDigitalReadout,
            ControlText(0, 0, 160, 60, WriteControlSettings(kind::kDigitalReadout, readout)).c_str(), &readoutIndex),
        kOk);
    ASSERT_EQ(
        omc_.AddControlFromSettings(page, kind::kScrollingChart,
            ControlText(0, 70, 300, 200, WriteControlSettings(kind::kScrollingChart, chart)).c_str(), &chartIndex),
        kOk);
    ASSERT_EQ(omc_.AddControlFromSettings(page, kind::kLed,
                  ControlText(200, 0, 40, 40, WriteControlSettings(kind::kLed, led)).c_str(), &ledIndex),
        kOk);
    // The label is added unbound, as a control that must not repaint on probe data.
    ASSERT_EQ(omc_.AddControlToWindow(page, kind::kTextLabel, 250, 0, &labelIndex), kOk);
    // Pending work is processed so the four child windows exist before they are searched for.
    App().ProcessPending();
    const std::vector<ChildWindow*> children = ChildrenOfPage();
    // The windows are in the order they were made: readout, chart, LED, label. The windows and
    // paints vectors use the same indices.
    ASSERT_EQ(children.size(), 4U);
    std::vector<const ControlWindow*> windows;
    for (ChildWindow* child : children)
        windows.push_back(dynamic_cast<const ControlWindow*>(child));
    ASSERT_TRUE(std::ranges::none_of(windows, [](const ControlWindow* w) { return w == nullptr; }))
        << "the library's child windows are control windows";
    // Rendering the page paints every child too: counts are taken afresh
    // before each step.
    const auto paintCounts = [&] {
        std::vector<int> counts;
        for (const ControlWindow* window : windows)
            counts.push_back(window->PaintCount());
        return counts;
    };
    const Bitmap before = page_.RenderToBitmap();
    // Paint counts taken before the first step.
    std::vector<int> paints = paintCounts();

    // A batch, its values stamped with its time; the library is never busy:
    // a start while a batch is open closes that batch.
    ASSERT_EQ(omc_.StartOfProbeData(0, 9, 2), kOk);
    ASSERT_EQ(omc_.StartOfProbeData(0, 10, 2), kOk);
    EXPECT_EQ(omc_.AddProbeData(1, FloatBits(42.5F)), kOk);
    EXPECT_EQ(omc_.AddProbeData(2, FloatBits(1.0F)), kOk);
    EXPECT_EQ(omc_.EndOfProbeData(1000), kOk);
    // Batches at times 11 to 39 give point 1 a wave between 30 and 50, 40 + 10 sin(t / 3), so the
    // chart has a line to draw.
    for (int t = 11; t < 40; ++t) {
        ASSERT_EQ(omc_.StartOfProbeData(0, t, 1), kOk);
        ASSERT_EQ(omc_.AddProbeData(1, FloatBits(40.0F + 10.0F * std::sin(static_cast<float>(t) / 3.0F))), kOk);
        ASSERT_EQ(omc_.EndOfProbeData(0), kOk);
    }
    ASSERT_EQ(omc_.AddProbeData(1, FloatBits(42.5F)), kOk) << "outside a batch a value keeps the latest time";
    TestClock().Advance(100);
    // One update at time 40 must repaint each bound control exactly once.
    ASSERT_EQ(omc_.UpdateControlValues(40), kOk);
    EXPECT_EQ(windows[0]->PaintCount(), paints[0] + 1) << "the readout repaints";
    EXPECT_EQ(windows[1]->PaintCount(), paints[1] + 1) << "the fed chart repaints";
    EXPECT_EQ(windows[2]->PaintCount(), paints[2] + 1) << "the LED repaints";
    EXPECT_EQ(windows[3]->PaintCount(), paints[3]) << "the unbound label does not";
    const Bitmap after = page_.RenderToBitmap();
    // Saved for people to look at.
    after.SavePng(test::OutputFile("omc-library-probe-data.png"));
    // Counts the pixels that differ between the two renders inside a rectangle of the page.
    const auto differs = [&](Rect part) {
        int count = 0;
        for (int y = part.top; y < part.bottom; ++y)
            for (int x = part.left; x < part.right; ++x)
                count += before.PixelAt(x, y) != after.PixelAt(x, y) ? 1 : 0;
        return count;
    };
    // Each rectangle is where a control was placed: the readout at (0, 0), 160x60; the chart at
    // (0, 70), 300x200; and the LED at (200, 0), 40x40. The rectangle at (250, 0) given for the
    // label must not change.
    EXPECT_GT(differs({0, 0, 160, 60}), 50) << "the readout shows its value";
    EXPECT_GT(differs({0, 70, 300, 270}), 50) << "the chart draws its pen";
    EXPECT_GT(differs({200, 0, 240, 40}), 50) << "the LED lights";
    EXPECT_EQ(differs({250, 0, 370, 30}), 0);

    // Single values by the point's data type.
    TestClock().Advance(100);
    // Fresh counts, since rendering the page painted every child.
    paints = paintCounts();
    // Points 2 and 1 get a value each, and point 3, which no control is bound to, gets one through
    // SetProbePointValue. At the update, each bound control repaints once.
    EXPECT_EQ(omc_.UpdateLatestValueForProbe(2, 0, 2), kOk);
    EXPECT_EQ(omc_.UpdateLatestValueForProbe(1, std::bit_cast<std::uint32_t>(-7.0F), 1), kOk);
    EXPECT_EQ(omc_.SetProbePointValue(3, 0, 0x40450000), kOk) << "42.0 as a double, low word first";
    ASSERT_EQ(omc_.UpdateControlValues(41), kOk);
    EXPECT_EQ(windows[0]->PaintCount(), paints[0] + 1);
    EXPECT_EQ(windows[1]->PaintCount(), paints[1] + 1) << "the chart shows point 1's value too";
    EXPECT_EQ(windows[2]->PaintCount(), paints[2] + 1);

    // Refreshing asks every control to paint; edit mode outlines them.
    TestClock().Advance(100);
    paints = paintCounts();
    // A refresh repaints every control, bound or not, so the label paints once.
    EXPECT_EQ(omc_.RefreshControlData(0, 0, 0), kOk);
    EXPECT_EQ(windows[3]->PaintCount(), paints[3] + 1);
    TestClock().Advance(100);
    // Turning edit mode on paints the label once more, two paints past the count taken before the
    // refresh.
    EXPECT_EQ(omc_.SetEditMode(0x10001), kOk) << "the flag arrives widened from 16 bits";
    EXPECT_EQ(windows[3]->PaintCount(), paints[3] + 2);
    // Only the low 16 bits count, and they are zero here, so this turns edit mode off again.
    EXPECT_EQ(omc_.SetEditMode(0x10000), kOk);

    // A flush empties the chart's history; removing the points unbinds nothing
    // but leaves no point to feed.
    const Bitmap fed = children[1]->RenderToBitmap();
    // Flushes while the chart holds history, so the two renders of its child window must differ by
    // over 50 pixels.
    EXPECT_EQ(omc_.FlushProbeData(), kOk);
    const Bitmap flushed = children[1]->RenderToBitmap();
    int changed = 0;
    for (int y = 0; y < fed.Height(); ++y)
        for (int x = 0; x < fed.Width(); ++x)
            changed += fed.PixelAt(x, y) != flushed.PixelAt(x, y) ? 1 : 0;
    EXPECT_GT(changed, 50) << "the flushed chart draws no pen";
    // After this, point 1 is unknown to both the feeding call and the info call.
    EXPECT_EQ(omc_.RemoveAllProbePoints(), kOk);
    EXPECT_EQ(omc_.AddProbeData(1, FloatBits(1.0F)), Code(OmcStatus::kUnknownProbePoint));
    char info[kOmcProbeNameBufferSize];
    EXPECT_EQ(omc_.GetProbePointInfoByIconNo(1, info, &dataType), Code(OmcStatus::kUnknownProbePoint));
}

// Attaches the page, adds three LEDs to it and adds a tank to a second tool window that is never
// attached explicitly. DetachAllWindows must then destroy all four child windows, while the page
// still answers, with no controls.
TEST_F(OmcLibraryTest, DetachingAllWindowsDestroysTheLibrarysChildWindows)
{
    ToolWindow second(frame_, "Second");
    second.SetClientSize({200, 200});
    second.Show(true);
    std::int32_t index = -1;
    // The page is attached explicitly; the second window is only used through AddControlToWindow.
    ASSERT_EQ(omc_.AttachWindow(Page(), 0x2003), kOk);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(omc_.AddControlToWindow(Page(), kind::kLed, 50 * i, 0, &index), kOk);
    ASSERT_EQ(omc_.AddControlToWindow(second.Handle().value, kind::kTank, 0, 0, &index), kOk);
    std::vector<WindowHandle> handles;
    for (ChildWindow* child : ChildrenOfPage())
        handles.push_back(child->Handle());
    // The same handle scan as ChildrenOfPage, over the 99 handles after the second window's.
    for (std::uint32_t h = second.Handle().value + 1; h < second.Handle().value + 100; ++h)
        if (auto* child = dynamic_cast<ChildWindow*>(App().FindWindow(WindowHandle{h})))
            if (child->Parent() == second.Handle())
                handles.push_back(child->Handle());
    // The three LEDs and the tank, each a child window that exists before the detach.
    ASSERT_EQ(handles.size(), 4U);
    for (const WindowHandle handle : handles)
        ASSERT_NE(App().FindWindow(handle), nullptr);

    ASSERT_EQ(omc_.DetachAllWindows(), kOk);
    for (const WindowHandle handle : handles)
        EXPECT_EQ(App().FindWindow(handle), nullptr) << handle.value;
    std::int32_t count = -1;
    ASSERT_EQ(omc_.GetNumberOfWindowControls(Page(), &count), kOk) << "a known window attaches again on use";
    // The controls went with the detach, so the page comes back empty.
    EXPECT_EQ(count, 0);
}

// A page of every kind, bound to probe points and fed through the entries,
// drawn at normal values and in alarm for people to look at.
TEST_F(OmcLibraryTest, APageOfEveryKindAtNormalAndAlarmValues)
{
    // A 1400x1000 page holds every kind at its default size. Each bound kind gets its own probe
    // point, and the scrolling chart gets a second point for its other pen. The image and the
    // plotter read files written here.
    constexpr Size kPage{1400, 1000};
    page_.SetClientSize(kPage);
    App().ProcessPending();
    const std::uint32_t page = Page();

    // The image control's picture and the plotter's data file.
    Bitmap picture(64, 48);
    // A light background with a green disc of radius about 17, where (x - 32)^2 + (y - 24)^2 <
    // 300, and a brown strip below row 40 outside the disc.
    picture.Fill({230, 240, 255});
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            if ((x - 32) * (x - 32) + (y - 24) * (y - 24) < 300)
                picture.SetPixel(x, y, {0, 140, 60});
            else if (y > 40)
                picture.SetPixel(x, y, {120, 80, 40});
    const std::string imagePath = test::OutputFile("omc-page-image.png").string();
    // Written before any control is added that reads it.
    ASSERT_TRUE(picture.SavePng(imagePath));
    // A header and 121 rows, for i = 0 to 120: temperature 50 ± 30 sin(i / 10) and pressure 40 ±
    // 20 cos(i / 15).
    const std::string csvPath = (test::OutputFolder() / "omc-page-plotter.csv").string();
    {
        // The stream's block closes the file, so it is complete before the plotter reads it.
        std::ofstream csv(csvPath);
        csv << "Time,Temperature,Pressure\n";
        for (int i = 0; i <= 120; ++i)
            csv << i << ',' << 50.0 + 30.0 * std::sin(i / 10.0) << ',' << 40.0 + 20.0 * std::cos(i / 15.0) << '\n';
    }

    // Lay the kinds out in rows, left to right.
    struct Placed {
        int kind;
        std::int32_t probe;
        double normal;
        double alarm;
    };
    std::vector<Placed> placed;
    // The layout cursor, and the height of the tallest control in the current row.
    int x = 10;
    int y = 10;
    int rowHeight = 0;
    std::int32_t nextProbe = 1;
    for (const ControlKindInfo& info : ControlKindTable()) {
        const Size size = info.defaultSize;
        // Wraps when the control would pass 10 pixels from the right edge. At x 1200, a 220-wide
        // control would end at 1420, past 1390, so it starts a new row 10 below the tallest
        // control of this one.
        if (x + size.width > kPage.width - 10) {
            x = 10;
            y += rowHeight + 10;
            rowHeight = 0;
        }
        const bool log = info.kind == kind::kHorizontalLogGauge || info.kind == kind::kVerticalLogGauge
            || info.kind == kind::kAngularLogGauge;
        // On/off kinds run with alarms off, using 1 as the normal value and 0 as the other state.
        const bool onOff = info.kind == kind::kLed || info.kind == kind::kValve || info.kind == kind::kMotor
            || info.kind == kind::kTogglingText;
        ControlProperties properties;
        properties.title = std::string(info.name);
        // The control's point number is taken before the chart takes the next number for its
        // second pen.
        const std::int32_t probe = nextProbe++;
        const std::string probeName = "P" + std::to_string(probe);
        properties.probe = {probe, probeName, "bar", 0, 0};
        properties.lowAlarmOn = true;
        properties.highAlarmOn = true;
        double normal = 50.0;
        double alarm = 95.0;
        if (log) {
            properties.minimum = 1.0;
            properties.maximum = 1000.0;
            properties.lowAlarm = 2.0;
            properties.highAlarm = 500.0;
            normal = 40.0;
            alarm = 800.0;
        } else if (onOff) {
            properties.lowAlarmOn = false;
            properties.highAlarmOn = false;
            normal = 1.0;
            alarm = 0.0;
        }
        // Checked after the log and on/off settings, so the odometer's range and values override
        // the defaults.
        if (info.kind == kind::kOdometer) {
            properties.maximum = 999999.0;
            properties.highAlarm = 90000.0;
            normal = 12345.0;
            alarm = 98765.0;
        }
        // The label, image and plotter clear their probe, so they get no point and are not fed.
        if (info.kind == kind::kTextLabel) {
            properties.probe = {};
            properties.text = "Boiler house, line 2";
        }
        if (info.kind == kind::kImage) {
            properties.probe = {};
            properties.filename = imagePath;
            properties.stretch = true;
        }
        if (info.kind == kind::kPlotter) {
            properties.probe = {};
            properties.filename = csvPath;
            properties.pens.resize(2);
            // The pens read columns 0 and 1 of the data file, the second drawn in red.
            properties.pens[0].column = 0;
            properties.pens[1].column = 1;
            properties.pens[1].colour = {200, 0, 0};
        }
        if (info.kind == kind::kScrollingChart) {
            properties.spanSeconds = 60;
            properties.pens.resize(2);
            // The second pen gets its own point, registered at once and fed between 30 and 97 as
            // kind -1.
            properties.pens[1].probe = {nextProbe, "P" + std::to_string(nextProbe), "bar", 0, 0};
            properties.pens[1].colour = {200, 0, 0};
            ASSERT_EQ(omc_.AddProbePoint(nextProbe, properties.pens[1].probe.name.c_str(), "bar", 0, 0), kOk);
            placed.push_back({-1, nextProbe, 30.0, 97.0});
            ++nextProbe;
        }
        // Only bound controls register a point and, below, get fed.
        if (properties.probe.IsBound()) {
            ASSERT_EQ(omc_.AddProbePoint(probe, probeName.c_str(), "bar", 0, 0), kOk);
        }
        std::int32_t index = -1;
        const std::string text
            = ControlText(x, y, size.width, size.height, WriteControlSettings(info.kind, properties));
        ASSERT_EQ(omc_.AddControlFromSettings(page, info.kind, text.c_str(), &index), kOk) << info.name;
        if (properties.probe.IsBound())
            placed.push_back({info.kind, probe, normal, alarm});
        // The next control goes 10 pixels to the right; the row's height is that of its tallest
        // control.
        x += size.width + 10;
        rowHeight = std::max(rowHeight, size.height);
    }
    // The last row must end inside the page.
    EXPECT_LE(y + rowHeight, kPage.height) << "the grid fits the page";

    // Sixty seconds of values, then twenty in alarm.
    const auto feed = [&](int from, int to, bool inAlarm) {
        for (int t = from; t < to; ++t) {
            // The batch's third argument is the number of values that follow.
            ASSERT_EQ(omc_.StartOfProbeData(0, t, static_cast<std::int32_t>(placed.size())), kOk);
            for (const Placed& p : placed) {
                const double wobble = p.kind == -1 || p.kind == kind::kScrollingChart ? 8.0 * std::sin(t / 5.0) : 0.0;
                const double value = (inAlarm ? p.alarm : p.normal) + wobble;
                ASSERT_EQ(omc_.AddProbeData(p.probe, FloatBits(static_cast<float>(value))), kOk);
            }
            ASSERT_EQ(omc_.EndOfProbeData(0), kOk);
            TestClock().Advance(50);
            ASSERT_EQ(omc_.UpdateControlValues(t), kOk);
        }
        TestClock().Advance(100);
        App().ProcessPending();
    };
    // Times 0 to 59 at normal values, then 60 to 79 in alarm.
    feed(0, 60, false);
    const Bitmap normalPage = page_.RenderToBitmap();
    ASSERT_EQ(normalPage.Extent(), kPage);
    EXPECT_TRUE(normalPage.SavePng(test::OutputFile("omcontrols-page-normal.png")));
    feed(60, 80, true);
    const Bitmap alarmPage = page_.RenderToBitmap();
    EXPECT_TRUE(alarmPage.SavePng(test::OutputFile("omcontrols-page-alarm.png")));

    int differing = 0;
    // Samples every other pixel in each direction, 700 x 500 = 350,000 samples, of which over 2000
    // must differ.
    for (int py = 0; py < kPage.height; py += 2)
        for (int px = 0; px < kPage.width; px += 2)
            differing += normalPage.PixelAt(px, py) != alarmPage.PixelAt(px, py) ? 1 : 0;
    EXPECT_GT(differing, 2000) << "alarm values change the page";
}

}  // namespace
}  // namespace omc_library_test
}  // namespace corvane::omc

#undef OMC_LIBRARY_TEST_ENTRIES
