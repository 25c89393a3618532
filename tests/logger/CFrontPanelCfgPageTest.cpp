/*
 * Drives the front-panel configuration page through a fixture that opens it on a simulated
 * logger's configuration items, types into and clicks its controls, and collects the message boxes
 * it raises. Each test reads item bytes back from the configuration image: item 89 holds the four
 * auto-sequence intervals, item 71 the key sequence in eight bytes, and item 74 the lockout flag.
 * A refused value leaves its packed item as it was. Values the logger already holds are checked
 * only once the user edits them.
 */
#include "logger/CFrontPanelCfgPage.h"

#include "ConfigPageTestSupport.h"
#include "TestOutput.h"

#include "res/SysConfigDialogs.h"
#include "res/SysConfigIds.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace corvane {
namespace c_front_panel_cfg_page_test {
namespace {

// Index i is the edit that refusal texts call "Auto-Sequence Interval i+1", as the boxes for index
// 2 and 3 show.
constexpr std::array kIntervalEdits{
    res::kIdcPanelInterval1, res::kIdcPanelInterval2, res::kIdcPanelInterval3, res::kIdcPanelInterval4};

using FrontPanelPage = test::ConfigPageTest<CFrontPanelCfgPage>;

TEST_F(FrontPanelPage, ShowsTheLoggersFrontPanelSettings)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(Text(kIntervalEdits[0]), "2");
    EXPECT_EQ(Text(kIntervalEdits[1]), "4");
    EXPECT_EQ(Text(kIntervalEdits[2]), "8");
    EXPECT_EQ(Text(kIntervalEdits[3]), "16");
    EXPECT_EQ(Text(res::kIdcPanelKeySequence), "DSBDSU");
    EXPECT_FALSE(Checked(res::kIdcPanelLockout));
    EXPECT_EQ(Text(res::kIdcPanelHelpText), res::kFrontPanelHelpText);
    // Writes a picture of the page to the test output; the expectation fails if it cannot be
    // saved.
    EXPECT_TRUE(page->SaveImage(test::OutputFile("front-panel-config-page.png").string()));

    // Open is called again so the page reads the changed item; 5 tests a value other than the 0
    // and 1 the page packs itself.
    logger.items[74] = {5, 0};
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_TRUE(Checked(res::kIdcPanelLockout)) << "any non-zero value allows the lockout";
}

TEST_F(FrontPanelPage, KeySequenceIsUpperCasedAndChecked)
{
    struct Case {
        const char* typed;
        const char* shown;
        const char* refusal;  // null: accepted
    };
    // The shown column is the upper-cased text the edit holds after ValidateKeySequence. A wrong
    // length and a character outside the accepted set give different refusals.
    const Case cases[] = {
        {"udbsud", "UDBSUD", nullptr},
        {"SSsSsB", "SSSSSB", nullptr},
        {"dsbds", "DSBDS", "Enter a 6-character key sequence"},
        {"DSBDSUU", "DSBDSUU", "Enter a 6-character key sequence"},
        {"", "", "Enter a 6-character key sequence"},
        {"dsbdsx", "DSBDSX", "Invalid key sequence character"},
        {"DS BDS", "DS BDS", "Invalid key sequence character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_NO_FATAL_FAILURE(Open());
        // Item 71's bytes before typing, to prove a refused sequence never reaches the image.
        const std::vector<std::uint8_t> before = test::ItemBytes(Image(), 71);
        Type(res::kIdcPanelKeySequence, c.typed);
        EXPECT_EQ(page->ValidateKeySequence(), c.refusal == nullptr);
        EXPECT_EQ(Text(res::kIdcPanelKeySequence), c.shown);
        if (c.refusal == nullptr) {
            EXPECT_TRUE(TakeBoxTexts().empty());
            EXPECT_TRUE(page->ValidateValues());
            page->PackIntoConfig();
            // An accepted sequence packs as its six letters and then two zero bytes, so "udbsud"
            // becomes 'U','D','B','S','U','D',0,0.
            std::vector<std::uint8_t> expected(c.shown, c.shown + 6);
            expected.push_back(0);
            expected.push_back(0);
            EXPECT_EQ(test::ItemBytes(Image(), 71), expected);
            // The sheet can move to page 1 because nothing on this page was refused.
            EXPECT_TRUE(sheet->SetActivePage(1));
            continue;
        }
        EXPECT_EQ(TakeBoxTexts(), std::vector<std::string>{c.refusal});
        EXPECT_FALSE(page->ValidateValues()) << "the configuration cannot be sent";
        EXPECT_FALSE(sheet->SetActivePage(1)) << "the page cannot be left";
        // ValidateValues, SetActivePage and PackIntoConfig each raise the refusal again, which
        // gives the three boxes counted below.
        page->PackIntoConfig();
        EXPECT_EQ(test::ItemBytes(Image(), 71), before);
        EXPECT_EQ(TakeBoxTexts().size(), 3U) << "each attempt says why";
    }
}

TEST_F(FrontPanelPage, IntervalsAreHeldToOneToNinetyNine)
{
    struct Case {
        const char* typed;
        bool accepted;
    };
    // Both bounds pass; one step outside either bound, and an empty edit, fail.
    const Case cases[] = {{"1", true}, {"99", true}, {"0", false}, {"100", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_NO_FATAL_FAILURE(Open());
        // Only the third interval is typed into, so the single box names Interval 3.
        Type(kIntervalEdits[2], c.typed);
        EXPECT_EQ(page->ValidateValues(), c.accepted);
        const std::vector<std::string> boxes = TakeBoxTexts();
        if (c.accepted) {
            EXPECT_TRUE(boxes.empty());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1U);
        EXPECT_EQ(boxes[0], "Auto-Sequence Interval 3: enter a whole number from 1 to 99.");
    }
}

TEST_F(FrontPanelPage, EveryProblemOfThePageIsNamedInOneBox)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // The invalid first and fourth intervals must not reach item 89 when the page is packed after
    // the refusal.
    const std::vector<std::uint8_t> before = test::ItemBytes(Image(), 89);
    Type(kIntervalEdits[0], "0");
    Type(kIntervalEdits[3], "x");
    Type(res::kIdcPanelKeySequence, "dsbdsx");
    EXPECT_FALSE(page->ValidateValues());
    // One box lists every problem, each on its own "- " line. The intervals come first in edit
    // order, then the key sequence.
    EXPECT_EQ(TakeBoxTexts(),
        std::vector<std::string>{"Correct these settings:\n\n- Auto-Sequence Interval 1: enter a whole number from 1 "
                                 "to 99.\n- Auto-Sequence Interval 4: enter a whole number from 1 to 99.\n- Invalid "
                                 "key sequence character"});
    // Focus moves to the first field the box names.
    EXPECT_TRUE(page->GetControl(kIntervalEdits[0])->HasFocus());
    page->PackIntoConfig();
    // Discards the box PackIntoConfig raised for the same refusal.
    TakeBoxTexts();
    EXPECT_EQ(test::ItemBytes(Image(), 89), before);
}

// The logger holds front-panel values the page would refuse, set by
// another program. While the user leaves them, the page can be left and
// the configuration sent, and they go as held; changed, they are checked.
TEST_F(FrontPanelPage, HeldValuesTheUserLeftAloneAreKeptAndNotChecked)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> intervals;
        std::vector<std::uint8_t> sequence;
        int edit;             // 0: nothing typed
        const char* typed;    // into edit
        const char* refusal;  // null: accepted
    };
    // A sequence the page accepts, for the cases that vary only the intervals.
    const std::vector<std::uint8_t> valid{'D', 'S', 'B', 'D', 'S', 'U', 0, 0};
    const Case cases[] = {
        {"interval 150 and 0", {150, 4, 0, 16}, valid, 0, "", nullptr},
        {"sequence in lower case", {2, 4, 8, 16}, {'d', 's', 'b', 'd', 's', 'u', 0, 0}, 0, "", nullptr},
        {"sequence of five", {2, 4, 8, 16}, {'D', 'S', 'B', 'D', 'S', 0, 0, 0}, 0, "", nullptr},
        {"sequence with an X", {2, 4, 8, 16}, {'D', 'S', 'B', 'D', 'S', 'X', 0, 0}, 0, "", nullptr},
        {"interval 150, another one changed", {150, 4, 8, 16}, valid, res::kIdcPanelInterval2, "5", nullptr},
        {"interval 150, the sequence changed", {150, 4, 8, 16}, valid, res::kIdcPanelKeySequence, "uuuuuu", nullptr},
        {"interval 150 typed as 120", {150, 4, 8, 16}, valid, res::kIdcPanelInterval1, "120",
            "Auto-Sequence Interval 1: enter a whole number from 1 to 99."},
        {"sequence of five typed on", {2, 4, 8, 16}, {'D', 'S', 'B', 'D', 'S', 0, 0, 0}, res::kIdcPanelKeySequence,
            "DSBDSX", "Invalid key sequence character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These items are set before Open so the page loads them as held values.
        logger.items[89] = c.intervals;
        logger.items[71] = c.sequence;
        ASSERT_NO_FATAL_FAILURE(Open());
        if (c.edit != 0)
            Type(c.edit, c.typed);
        if (c.refusal != nullptr) {
            EXPECT_FALSE(page->ValidateValues());
            EXPECT_EQ(TakeBoxTexts(), std::vector<std::string>{c.refusal});
            EXPECT_FALSE(sheet->SetActivePage(1)) << "the page cannot be left";
            TakeBoxTexts();
            continue;
        }
        EXPECT_TRUE(page->ValidateValues());
        EXPECT_TRUE(TakeBoxTexts().empty());
        page->PackIntoConfig();
        // Only the interval typed into changes, and the held 150 is packed as it is. For example,
        // {150,4,8,16} with "5" typed into the second edit packs as {150,5,8,16}.
        std::vector<std::uint8_t> intervals = c.intervals;
        if (c.edit == res::kIdcPanelInterval2)
            intervals[1] = 5;
        EXPECT_EQ(test::ItemBytes(Image(), 89), intervals);
        // A typed sequence is packed upper-cased, so only untouched sequences are compared with
        // the held bytes. That includes the lower-case, five-letter and X sequences.
        if (c.edit != res::kIdcPanelKeySequence) {
            EXPECT_EQ(test::ItemBytes(Image(), 71), c.sequence) << "the sequence as held";
        }
        EXPECT_TRUE(sheet->SetActivePage(1)) << "the page can be left";
        EXPECT_TRUE(TakeBoxTexts().empty());
    }
}

TEST_F(FrontPanelPage, PacksIntervalsLockoutAndSequence)
{
    // The eighth byte, 0x77, lies outside the six letters and their terminator and must survive
    // packing.
    logger.items[71] = {'D', 'S', 'B', 'D', 'S', 'U', 0, 0x77};
    ASSERT_NO_FATAL_FAILURE(Open());
    Type(kIntervalEdits[0], "1");
    Type(kIntervalEdits[3], "99");
    // Clicking the lockout box, which opens unchecked, makes item 74 pack as {1,0}.
    Click(res::kIdcPanelLockout);
    Type(res::kIdcPanelKeySequence, "bbbbbs");
    page->PackIntoConfig();
    // The untouched second and third intervals keep their held values, 4 and 8.
    EXPECT_EQ(test::ItemBytes(Image(), 89), (std::vector<std::uint8_t>{1, 4, 8, 99}));
    EXPECT_EQ(test::ItemBytes(Image(), 74), (std::vector<std::uint8_t>{1, 0}));
    EXPECT_EQ(test::ItemBytes(Image(), 71), (std::vector<std::uint8_t>{'B', 'B', 'B', 'B', 'B', 'S', 0, 0x77}))
        << "the spare byte stays";
}

}  // namespace
}  // namespace c_front_panel_cfg_page_test
}  // namespace corvane
