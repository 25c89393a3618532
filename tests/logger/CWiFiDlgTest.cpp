/*
 * Tests the WiFi settings dialog by opening it over a wireless record filled with a known byte
 * pattern, changing its controls, and closing it with OK or Cancel. On OK, the dialog copies its
 * choices into public fields and rewrites the record. A refused value or Cancel leaves the record
 * exactly as it was given. The test subclass lets a test pick a channel and run the dialog's
 * channel handler in one step, because the scan fields depend on that handler.
 */
#include "logger/CWiFiDlg.h"

#include "PlatformTestSupport.h"
#include "platform/ButtonControl.h"
#include "platform/ComboBoxControl.h"
#include "platform/ControlAutomation.h"
#include "res/ServerSettingsIds.h"
#include "tests/platform/TestOutput.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace corvane {
namespace c_wifi_dlg_test {
namespace {

// The channel list's selection change as the user's choice makes it.
class WiFiDlg : public CWiFiDlg {
public:
    // Moves the selection and then runs the handler, in the same order a user's pick produces, so
    // the fields that depend on it are updated.
    void ChooseChannel(int index)
    {
        GetControlAs<ComboBoxControl>(res::kIdcWiFiChannel)->SetCurSel(index);
        OnChannelChanged();
    }
};

// Counts up from 1 and wraps after 255, so the first 255 bytes are nonzero and distinct, and any
// byte the dialog zeroes or rewrites stands out.
std::array<std::uint8_t, CWiFiDlg::kRecordSize> Pattern()
{
    std::array<std::uint8_t, CWiFiDlg::kRecordSize> record{};
    std::iota(record.begin(), record.end(), std::uint8_t{1});
    return record;
}

class CWiFiDlgTest : public test::PlatformTest {
protected:
    // The record is set before Create, because the dialog reads it while it builds its controls.
    std::unique_ptr<WiFiDlg> Open()
    {
        auto dialog = std::make_unique<WiFiDlg>();
        dialog->wirelessRecord = Pattern();
        EXPECT_TRUE(dialog->Create());
        return dialog;
    }
    static bool Enabled(const Dialog& dialog, int id) { return dialog.GetControl(id)->IsEnabled(); }
};

// Built with empty lists, the dialog starts with scan number 2 and duration 50, and both scan
// fields stay disabled.
TEST_F(CWiFiDlgTest, AsBuiltItsEmptyListsKeepTheScanOffAndOkGivesNoChoices)
{
    auto dialog = Open();
    EXPECT_EQ(dialog->GetControl(res::kIdcWiFiScanNumber)->GetText(), "2");
    EXPECT_EQ(dialog->GetControl(res::kIdcWiFiScanDuration)->GetText(), "50");
    for (const int id :
        {res::kIdcWiFiScanNumber, res::kIdcWiFiScanDuration, res::kIdcWiFiListenInterval, res::kIdcWiFiReceiveAll})
        EXPECT_FALSE(Enabled(*dialog, id)) << id;
    for (const int id : {res::kIdcWiFiChannel, res::kIdcWiFiTxPower, res::kIdcWiFiListenInterval})
        EXPECT_EQ(dialog->GetControlAs<ComboBoxControl>(id)->GetCount(), 0) << id;
    EXPECT_TRUE(dialog->SaveImage(test::OutputFile("WiFiMode.png").string()));

    dialog->GetControl(res::kIdcWiFiSsid)->SetText("plant-net");
    dialog->GetControl(res::kIdcWiFiKey)->SetText("k3y");
    dialog->GetControlAs<ButtonControl>(kIdOk)->Click();
    EXPECT_FALSE(dialog->IsOpen());
    // With nothing in the lists, no selection exists: channel and txPower come back -1, and
    // listenInterval comes back 0.
    EXPECT_EQ(dialog->channel, -1);
    EXPECT_EQ(dialog->listenInterval, 0);
    EXPECT_EQ(dialog->txPower, -1);
    EXPECT_EQ(dialog->scanNumber, 2);
    EXPECT_EQ(dialog->scanDurationMs, 50);
    // On OK the whole record is rebuilt. Only the SSID at offset 8 and the key at offset 40 are
    // nonzero, so the pattern bytes vanish.
    std::array<std::uint8_t, CWiFiDlg::kRecordSize> expected{};
    const std::string ssid = "plant-net";
    const std::string key = "k3y";
    std::copy(ssid.begin(), ssid.end(), expected.begin() + 8);
    std::copy(key.begin(), key.end(), expected.begin() + 40);
    // The transmit-power byte read at opening is zeroed with the rest.
    EXPECT_EQ(dialog->wirelessRecord, expected);
}

TEST_F(CWiFiDlgTest, TheScanFollowsChannelZeroAndTheLowPowerFieldsTheirBox)
{
    auto dialog = Open();
    for (const int id : {res::kIdcWiFiChannel, res::kIdcWiFiTxPower, res::kIdcWiFiListenInterval}) {
        auto* list = dialog->GetControlAs<ComboBoxControl>(id);
        for (const char* entry : {"first", "second", "third"})
            list->AddString(entry);
    }
    // Channel index 0 enables the scan number and duration fields; index 2 disables them again.
    dialog->ChooseChannel(0);
    EXPECT_TRUE(Enabled(*dialog, res::kIdcWiFiScanNumber));
    EXPECT_TRUE(Enabled(*dialog, res::kIdcWiFiScanDuration));
    dialog->ChooseChannel(2);
    EXPECT_FALSE(Enabled(*dialog, res::kIdcWiFiScanNumber));
    dialog->ChooseChannel(0);

    // The low-power box enables the listen interval and receive-all fields.
    dialog->GetControlAs<ButtonControl>(res::kIdcWiFiLowPower)->Click();
    EXPECT_TRUE(Enabled(*dialog, res::kIdcWiFiListenInterval));
    EXPECT_TRUE(Enabled(*dialog, res::kIdcWiFiReceiveAll));
    // Index 1 comes back as listenInterval 2, one more than the index, while the txPower index 2
    // comes back as 2.
    dialog->GetControlAs<ComboBoxControl>(res::kIdcWiFiListenInterval)->SetCurSel(1);
    dialog->GetControlAs<ComboBoxControl>(res::kIdcWiFiTxPower)->SetCurSel(2);
    dialog->GetControlAs<ButtonControl>(res::kIdcWiFiReceiveAll)->Click();
    dialog->GetControl(res::kIdcWiFiScanNumber)->SetText("10");
    dialog->GetControl(res::kIdcWiFiScanDuration)->SetText("200");
    dialog->GetControlAs<ButtonControl>(kIdOk)->Click();
    ASSERT_FALSE(dialog->IsOpen());
    // Index 0 in the channel list stands for the scan channel constant.
    EXPECT_EQ(dialog->channel, CWiFiDlg::kScanChannel);
    EXPECT_EQ(dialog->listenInterval, 2);
    EXPECT_EQ(dialog->txPower, 2);
    EXPECT_EQ(dialog->lowPowerMode, 1);
    EXPECT_EQ(dialog->receiveAllBroadcasts, 1);
    EXPECT_EQ(dialog->scanNumber, 10);
    EXPECT_EQ(dialog->scanDurationMs, 200);
}

TEST_F(CWiFiDlgTest, TheTransmitPowerOpensFromByteSixOfTheRecord)
{
    auto dialog = std::make_unique<WiFiDlg>();
    // The record is set up without Open's pattern; only the transmit-power byte matters here.
    dialog->wirelessRecord[CWiFiDlg::kTxPowerOffset] = 1;
    // Create's result is not checked; only the field it filled is.
    dialog->Create();
    // Without entries no choice shows; the field still took the byte.
    EXPECT_EQ(dialog->txPower, 1);
}

TEST_F(CWiFiDlgTest, ARefusedValueKeepsTheDialogOpenAndTheRecordWhole)
{
    struct Case {
        int id;
        const char* text;
        std::string message;
    };
    // The scan number must be from 2 to 10 and the duration from 10 to 200. Text that is not a
    // whole number gets its own message.
    const std::vector<Case> cases = {
        {res::kIdcWiFiScanNumber, "11", "Enter a whole number from 2 to 10."},
        {res::kIdcWiFiScanNumber, "1", "Enter a whole number from 2 to 10."},
        {res::kIdcWiFiScanNumber, "", "Enter a whole number."},
        {res::kIdcWiFiScanDuration, "5", "Enter a whole number from 10 to 200."},
        {res::kIdcWiFiScanDuration, "201", "Enter a whole number from 10 to 200."},
        {res::kIdcWiFiScanDuration, "fast", "Enter a whole number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Clears the message boxes recorded by earlier cases, so each case counts only its own
        // box.
        Prompts().messageBoxes.clear();
        auto dialog = Open();
        dialog->GetControl(c.id)->SetText(c.text);
        dialog->GetControlAs<ButtonControl>(kIdOk)->Click();
        ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
        EXPECT_EQ(Prompts().messageBoxes[0].text, c.message);
        EXPECT_TRUE(dialog->IsOpen());
        // The record still holds the pattern, so a refused OK wrote nothing.
        EXPECT_EQ(dialog->wirelessRecord, Pattern());
    }
}

TEST_F(CWiFiDlgTest, ThirtyOneCharactersFillTheSsidWithItsNulAndNoMoreCanBeTyped)
{
    auto dialog = Open();
    const std::string ssid(31, 'S');
    // Types 32 characters; the field takes 31 and refuses the last one.
    ASSERT_TRUE(control_automation::TypeText(*dialog->GetControl(res::kIdcWiFiSsid), ssid + "T"));
    EXPECT_EQ(dialog->GetControl(res::kIdcWiFiSsid)->GetText(), ssid);
    dialog->GetControlAs<ButtonControl>(kIdOk)->Click();
    ASSERT_FALSE(dialog->IsOpen());
    // Bytes 8 to 38 are the 31 characters, and byte 39 is the NUL, so the SSID field spans 32
    // bytes.
    for (std::size_t i = 8; i <= 38; ++i)
        EXPECT_EQ(dialog->wirelessRecord[i], 'S') << i;
    EXPECT_EQ(dialog->wirelessRecord[39], 0);
    EXPECT_EQ(dialog->ssid, ssid);
}

TEST_F(CWiFiDlgTest, CancelLeavesTheRecordAlone)
{
    auto dialog = Open();
    dialog->GetControl(res::kIdcWiFiSsid)->SetText("other");
    dialog->GetControlAs<ButtonControl>(kIdCancel)->Click();
    EXPECT_FALSE(dialog->IsOpen());
    // Cancel is the end code, and the SSID typed before it never reaches the record.
    EXPECT_EQ(dialog->EndCode(), kIdCancel);
    EXPECT_EQ(dialog->wirelessRecord, Pattern());
}

}  // namespace
}  // namespace c_wifi_dlg_test
}  // namespace corvane
