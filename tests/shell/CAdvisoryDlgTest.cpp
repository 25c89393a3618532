/*
 * Checks CAdvisoryDlg's button labels and return codes for each box type, suppression through the
 * "don't show" check box, and the box growing for long text. ShowAndAnswer runs one Show under a
 * ModalDriver whose callback fires while the box is open. The callback records the labels and
 * message, can tick the check box, and then answers. Every box of a test is built from the same
 * suppressed_, and the tests expect a suppression to carry from one Show to the next. shown_
 * records whether the box opened at all.
 */
#include "shell/CAdvisoryDlg.h"

#include "ModalDriver.h"
#include "PlatformTestSupport.h"
#include "platform/ButtonControl.h"
#include "platform/DialogLayoutCheck.h"
#include "res/ResourceIds.h"
#include "shell/AdvisorySuppressions.h"

#include <string>
#include <vector>

namespace corvane {
namespace c_advisory_dlg_test {
namespace {

// Escape and the close box reach the dialog as a cancel.
class EscapableAdvisory : public CAdvisoryDlg {
public:
    using CAdvisoryDlg::CAdvisoryDlg;
    // Lets the test call OnCancel from outside, the way Escape or the close box would reach it.
    void PressEscape() { OnCancel(); }
};

enum class Action { First, Second, Escape };

class CAdvisoryDlgTest : public test::PlatformTest {
protected:
    // Shows the box and answers it with the action; checkDontShow ticks the
    // check box first.
    int ShowAndAnswer(int boxType, const std::string& text, Action action, bool checkDontShow = false)
    {
        EscapableAdvisory box(suppressed_);
        test::ModalDriver driver(box, [&] {
            // A hidden second button is recorded as "(hidden)", so single-button boxes still
            // compare as a two-entry list.
            labels_ = {box.GetControl(res::kIdcAdvisoryFirst)->GetText(),
                box.GetControl(res::kIdcAdvisorySecond)->IsVisible()
                    ? box.GetControl(res::kIdcAdvisorySecond)->GetText()
                    : std::string("(hidden)")};
            message_ = box.GetControl(res::kIdcAdvisoryMessage)->GetText();
            if (checkDontShow)
                box.GetControlAs<ButtonControl>(res::kIdcAdvisoryDontShow)->SetCheck(1);
            switch (action) {
            case Action::First: box.GetControlAs<ButtonControl>(res::kIdcAdvisoryFirst)->Click(); break;
            case Action::Second: box.GetControlAs<ButtonControl>(res::kIdcAdvisorySecond)->Click(); break;
            case Action::Escape: box.PressEscape(); break;
            }
        });
        const int result = box.Show(boxType, text);
        // runs stays zero when Show returns without opening the box, as it does for a suppressed
        // text that answers kIdIgnore.
        shown_ = driver.runs > 0;
        return result;
    }

    AdvisorySuppressions suppressed_;
    std::vector<std::string> labels_;
    std::string message_;
    bool shown_ = false;
};

TEST_F(CAdvisoryDlgTest, EachBoxTypeLabelsItsButtonsAndAnswersWithMessageBoxCodes)
{
    struct Case {
        int type;
        Action action;
        int expected;
        std::vector<std::string> labels;
    };
    // Escape answers with the second button's code (kIdCancel or kIdNo), except for kOk, whose
    // only button gives kIdYes whichever way it is closed.
    const std::vector<Case> cases = {
        {CAdvisoryDlg::kOkCancel, Action::First, kIdOk, {"OK", "Cancel"}},
        {CAdvisoryDlg::kOkCancel, Action::Second, kIdCancel, {"OK", "Cancel"}},
        {CAdvisoryDlg::kOkCancel, Action::Escape, kIdCancel, {"OK", "Cancel"}},
        {CAdvisoryDlg::kOk, Action::First, kIdYes, {"Ok", "(hidden)"}},
        {CAdvisoryDlg::kOk, Action::Escape, kIdYes, {"Ok", "(hidden)"}},
        {CAdvisoryDlg::kYesNo, Action::First, kIdYes, {"Yes", "No"}},
        {CAdvisoryDlg::kYesNo, Action::Second, kIdNo, {"Yes", "No"}},
        {CAdvisoryDlg::kYesNo, Action::Escape, kIdNo, {"Yes", "No"}},
    };
    for (const Case& c : cases) {
        const std::string text = "Check the battery (" + std::to_string(c.type) + ")";
        EXPECT_EQ(ShowAndAnswer(c.type, text, c.action), c.expected)
            << "type " << c.type << " action " << static_cast<int>(c.action);
        EXPECT_EQ(labels_, c.labels) << "type " << c.type;
        EXPECT_EQ(message_, text);
    }
    // None of the eight answers ticked the check box, so nothing may be suppressed.
    EXPECT_EQ(suppressed_.Count(), 0u);
}

TEST_F(CAdvisoryDlgTest, ASuppressedTextIsNotShownAgainForAnyBoxType)
{
    const std::string text = "The net will be replaced.";
    // Ticking the check box and answering No suppresses the text; later Shows of it answer
    // kIdIgnore unopened, even with another box type.
    EXPECT_EQ(ShowAndAnswer(CAdvisoryDlg::kYesNo, text, Action::Second, true), kIdNo);
    EXPECT_TRUE(shown_);
    EXPECT_EQ(ShowAndAnswer(CAdvisoryDlg::kYesNo, text, Action::First), kIdIgnore);
    EXPECT_FALSE(shown_);
    EXPECT_EQ(ShowAndAnswer(CAdvisoryDlg::kOkCancel, text, Action::First), kIdIgnore);
    EXPECT_FALSE(shown_);
    // Only the exact text: another case is shown.
    EXPECT_EQ(ShowAndAnswer(CAdvisoryDlg::kOkCancel, "THE NET WILL BE REPLACED.", Action::First), kIdOk);
    EXPECT_TRUE(shown_);
}

TEST_F(CAdvisoryDlgTest, EscapeDoesNotSuppressTheText)
{
    // The box is ticked and Escape still answers kIdYes, but the tick is not kept.
    EXPECT_EQ(ShowAndAnswer(CAdvisoryDlg::kOk, "Note", Action::Escape, true), kIdYes);
    EXPECT_EQ(suppressed_.Count(), 0u);
}

// A long text is shown whole: the box grows under it and keeps its choice
// and buttons below it; a short one leaves the box as it was made.
TEST_F(CAdvisoryDlgTest, TheBoxGrowsToShowItsWholeText)
{
    std::string longText;
    // Three long paragraphs plus a closing line are far more than the made box holds, so this case
    // must grow.
    for (int paragraph = 0; paragraph < 3; ++paragraph)
        longText += "If the interval between retries is longer than the trigger interval, errors can result during "
                    "a logging session because attempts to retry the operation meet the next trigger.\n\n";
    longText += "Refer to dialog HELP for additional usage information.";
    const struct {
        const char* what;
        std::string text;
        bool grows;
    } cases[] = {
        {"short", "Check the battery", false},
        {"long", longText, true},
    };
    // Both cases are measured under one fixed layout font for the whole loop.
    const DialogFontScope font(LayoutFont{"DejaVu Sans", 9});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CAdvisoryDlg box(suppressed_);
        Size size;
        std::vector<LayoutFinding> findings;
        DialogRect message;
        DialogRect check;
        test::ModalDriver driver(box, [&] {
            size = box.ClientSize();
            // Findings are gathered while the box is open and turned into failures after Show
            // returns.
            findings = CheckBuiltDialogLayout(box);
            message = box.GetControl(res::kIdcAdvisoryMessage)->Rect();
            check = box.GetControl(res::kIdcAdvisoryDontShow)->Rect();
            box.GetControlAs<ButtonControl>(res::kIdcAdvisoryFirst)->Click();
        });
        (void)box.Show(CAdvisoryDlg::kOk, c.text);
        for (const LayoutFinding& finding : findings)
            ADD_FAILURE() << finding.message;
        // Growth is judged against the height the box was made with; for the short text the client
        // height must not exceed it.
        EXPECT_EQ(size.height > box.Layout().height, c.grows) << size.height;
        // In both cases, the message's bottom edge must stay above the check box.
        EXPECT_LT(message.y + message.height, check.y);
    }
}

}  // namespace
}  // namespace c_advisory_dlg_test
}  // namespace corvane
