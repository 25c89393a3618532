// The binding's main calls against the real display-controls library,
// connected to a window the test made.
#include "display/CControlHandler.h"

#include "platform/Application.h"
#include "platform/BitmapTable.h"
#include "platform/ToolWindow.h"

#include "FrameTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace omcontrols_binding_test {
namespace {

// Each case gets a fresh page window, shown at 400 by 300, and a handler bound to the library
// named by CORVANE_OMCONTROLS_LIBRARY.
class OmcontrolsBindingTest : public test::FrameTest {
protected:
    // page_ is declared before handler_, so it is built first and still exists while the
    // destructor's release calls run.
    OmcontrolsBindingTest() : page_(frame_, "Page"), handler_(CORVANE_OMCONTROLS_LIBRARY)
    {
        page_.SetClientSize({400, 300});
        page_.Show(true);
        // Processing pending events lets the page's size and showing take effect before a test
        // hands its handle to the library.
        App().ProcessPending();
    }
    // The results are cast away, so teardown after a case that failed part way does not add
    // failures of its own.
    ~OmcontrolsBindingTest() override
    {
        // The library stays loaded for the rest of the run: leave it empty.
        (void)handler_.ReleaseWindowControls(page_.Handle());
        (void)handler_.DetachAllWindows();
        (void)handler_.RemoveAllProbePoints();
    }

    ToolWindow page_;
    CControlHandler handler_;
};

TEST_F(OmcontrolsBindingTest, ConnectsToAWindowAndPlacesAControlThatReadsBack)
{
    // Loading with a window handle connects; a connected load shows no message box and reports at
    // least one known control kind.
    ASSERT_EQ(handler_.LoadControlLibrary(page_.Handle()), 0);
    EXPECT_TRUE(handler_.IsConnected());
    EXPECT_TRUE(Prompts().messageBoxes.empty());
    ASSERT_GT(handler_.GetMaxKnownControls(), 0);

    std::string kindName;
    // Kind 1 is always within range here, because the maximum was just asserted to be at least 1.
    ASSERT_EQ(handler_.GetControlName(1, kindName), 0);
    EXPECT_FALSE(kindName.empty());

    int index = -1;
    ASSERT_EQ(handler_.AddControlToWindow(page_.Handle(), 1, 20, 30, index), 0);
    int count = 0;
    ASSERT_EQ(handler_.GetNumberOfWindowControls(page_.Handle(), count), 0);
    EXPECT_EQ(count, 1);
    int type = 0;
    ASSERT_EQ(handler_.GetWindowControlType(page_.Handle(), index, type), 0);
    EXPECT_EQ(type, 1);
    std::string name;
    ASSERT_EQ(handler_.GetWindowControlName(page_.Handle(), index, name), 0);
    EXPECT_EQ(name, kindName);

    int length = 0;
    ASSERT_EQ(handler_.GetLengthOfWindowControlXmlString(page_.Handle(), index, length), 0);
    ASSERT_GT(length, 1);
    std::string settings;
    ASSERT_EQ(handler_.GetWindowControlXmlSettingsString(page_.Handle(), index, length, settings), 0);
    // The reported length includes the terminating NUL, so it is one more than the text read back,
    // and a control with any settings has a length above 1.
    EXPECT_EQ(settings.size() + 1, static_cast<std::size_t>(length)) << "the length counts the NUL";
    EXPECT_NE(settings.find("VALUES"), std::string::npos) << settings;

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    ASSERT_EQ(handler_.GetWindowControlLocationAndSize(page_.Handle(), index, x, y, width, height), 0);
    // After the move, the position reads back as given while the width and height stay as they
    // were read before it.
    ASSERT_EQ(handler_.MoveWindowControl(page_.Handle(), index, 60, 70), 0);
    int movedX = 0;
    int movedY = 0;
    int movedWidth = 0;
    int movedHeight = 0;
    ASSERT_EQ(
        handler_.GetWindowControlLocationAndSize(page_.Handle(), index, movedX, movedY, movedWidth, movedHeight), 0);
    EXPECT_EQ(movedX, 60);
    EXPECT_EQ(movedY, 70);
    EXPECT_EQ(movedWidth, width);
    EXPECT_EQ(movedHeight, height);
}

TEST_F(OmcontrolsBindingTest, VersionAndPicturesWithoutAWindow)
{
    // Loaded without a window, the library stays unconnected but still answers for its version and
    // pictures.
    ASSERT_EQ(handler_.LoadControlLibrary(), 0);
    EXPECT_FALSE(handler_.IsConnected());
    std::string version;
    ASSERT_EQ(handler_.GetLibVersion(version), 0);
    // rfind from position 0 succeeds only at 0, so this checks that the text begins with the
    // prefix.
    EXPECT_EQ(version.rfind("omcontrols ", 0), 0U) << version;

    BitmapHandle picture;
    // The picture is registered in the application's bitmap table; releasing it there must
    // succeed, which also leaves the table empty for later cases.
    ASSERT_EQ(handler_.GetHBitmap(0, picture), 0);
    const Bitmap* bitmap = App().BitmapHandles().Find(picture);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_GT(bitmap->Width(), 0);
    EXPECT_TRUE(App().BitmapHandles().Release(picture));
}

}  // namespace
}  // namespace omcontrols_binding_test
}  // namespace corvane
