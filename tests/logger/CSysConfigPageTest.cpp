/*
 * Drives the system settings page through the shared config-page fixture. Open loads the page from
 * a simulated logger's configuration image, and Text, Shown, Checked and Enabled read its controls
 * back. Type and Click edit controls the way a user would; ValidateValues then PackIntoConfig
 * write the edits into Image(), and LoadFromConfig shows the image again. The checks read the
 * image back by item number and byte offset, so they pin down the page's stored layout as well as
 * what it displays.
 */
#include "logger/CSysConfigPage.h"

#include "ConfigPageTestSupport.h"
#include "TestOutput.h"

#include "res/SysConfigIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace c_sys_config_page_test {
namespace {

using SysConfigPage = test::ConfigPageTest<CSysConfigPage>;

// With no changes to the simulated logger, the page shows its stored identity and thresholds, and
// the three calibration fields start disabled.
TEST_F(SysConfigPage, ShowsTheLoggersIdentityAndSettings)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(Text(res::kIdcSysUnitId), "SIM-0001");
    EXPECT_EQ(Text(res::kIdcSysUnitName), "Simulated Logger");
    EXPECT_EQ(Text(res::kIdcSysSerialNumber), "000100001");
    EXPECT_EQ(Text(res::kIdcSysBrand), "Quv40    Rev.A");
    EXPECT_EQ(Text(res::kIdcSysMacAddress), "02:00:5E:10:00:01");
    EXPECT_TRUE(Shown(res::kIdcSysMacAddress)) << "a wired Ethernet logger";
    EXPECT_TRUE(Shown(res::kIdcSysMacAddressLabel));
    EXPECT_EQ(Text(res::kIdcSysModel), "Wired Ethernet");
    EXPECT_FALSE(Checked(res::kIdcSysRunAsBasic));
    EXPECT_EQ(Text(res::kIdcSysThresholdLow), "3.3");
    EXPECT_FALSE(Checked(res::kIdcSysUpdateCalibration));
    for (const int id : {res::kIdcSysLastCalibration, res::kIdcSysCalibrationDue, res::kIdcSysCalibrationNote})
        EXPECT_FALSE(Enabled(id)) << id;
    // Also writes a screenshot of the page to the test output folder; the test fails only if
    // SaveImage reports failure.
    EXPECT_TRUE(page->SaveImage(test::OutputFile("system-config-page.png").string()));
}

// Each case reopens the page after changing the logger. The serial shows as nine characters: 7 is
// zero-padded to "000000007", while 1234567890 is cut to its first nine digits.
TEST_F(SysConfigPage, ModelAndMacAddressFollowTheHardwareType)
{
    // The simulated logger reports its type both in item 91 (whose low three
    // bits equal 1 for wired Ethernet) and at byte 13 of item 76.
    struct Case {
        // Written to the logger's hardware type; 9 and 12 are values with no model name.
        std::uint8_t type;
        // The single byte of item 90, which tells the two Basic models apart.
        std::uint8_t apu;
        std::uint32_t serial;
        const char* model;
        const char* serialText;
        bool mac;
    };
    const Case cases[] = {
        {0, 0, 7, "Basic (AA)", "000000007", false},
        {0, 1, 7, "Basic (APU)", "000000007", false},
        {1, 0, 1234567890, "Wired Ethernet", "123456789", true},
        {2, 0, 3000000000u, "WiFi Network", "300000000", false},
        {3, 1, 42, "Cell Network", "000000042", false},
        {9, 0, 42, "", "000000042", true},
        {12, 0, 42, "", "000000042", false},
    };
    for (const Case& c : cases) {
        // int{} makes the trace print the type as a number rather than as a character.
        SCOPED_TRACE(int{c.type});
        logger.hardwareType = c.type;
        logger.serialNumber = c.serial;
        // Traced for types 9 and 12: 9 is binary 1001, so its low three bits are 1 and the MAC
        // shows. 12 is binary 1100, so its low bits are 4 and the MAC stays hidden, while both
        // show an empty model.
        logger.items[90] = {c.apu};
        ASSERT_NO_FATAL_FAILURE(Open());
        EXPECT_EQ(Text(res::kIdcSysModel), c.model);
        EXPECT_EQ(Text(res::kIdcSysSerialNumber), c.serialText);
        EXPECT_EQ(Shown(res::kIdcSysMacAddress), c.mac);
        EXPECT_EQ(Shown(res::kIdcSysMacAddressLabel), c.mac);
        // Only the WiFi case saves a screenshot, so one output file stands for the wireless
        // layout.
        if (c.type == 2) {
            EXPECT_TRUE(page->SaveImage(test::OutputFile("system-config-page-wifi.png").string()));
        }
    }
}

TEST_F(SysConfigPage, PacksTheEditedValuesAndKeepsTheRest)
{
    // A nonzero APU flag lets the test see that packing returns item 90 as it was read.
    logger.items[90] = {1};
    ASSERT_NO_FATAL_FAILURE(Open());
    // A snapshot taken before any edit, to show that item 22 stays the same while its fields are
    // locked.
    const std::vector<std::uint8_t> calibration = test::ItemBytes(Image(), 22);
    Type(res::kIdcSysUnitId, "PUMP-7");
    Type(res::kIdcSysUnitName, "Pump House");
    Click(res::kIdcSysRunAsBasic);
    Type(res::kIdcSysThresholdLow, "3.6");
    Type(res::kIdcSysThresholdOff, "2.5");
    // Packing is only meaningful after the values pass validation.
    ASSERT_TRUE(page->ValidateValues());
    page->PackIntoConfig();

    // The unit id item is 22 bytes: the text first, with zero bytes filling the rest.
    std::vector<std::uint8_t> unitId(22, 0);
    std::copy_n("PUMP-7", 6, unitId.begin());
    EXPECT_EQ(test::ItemBytes(Image(), 16), unitId);
    EXPECT_EQ(Image().Text(17, 0, 22), "Pump House");
    EXPECT_EQ(Image().F32(92, 0), 3.6f);
    // The critical threshold at offset 4 was not typed, so it must come back unchanged.
    EXPECT_EQ(Image().F32(92, 4), 3.1f) << "as the logger gave it";
    EXPECT_EQ(Image().F32(92, 12), 2.5f);
    // Checking the Run-as-basic box, which opened unchecked, stores 1 in item 94.
    EXPECT_EQ(test::ItemBytes(Image(), 94), std::vector<std::uint8_t>{1});
    EXPECT_EQ(test::ItemBytes(Image(), 90), std::vector<std::uint8_t>{1}) << "the APU flag goes back as read";
    EXPECT_EQ(test::ItemBytes(Image(), 22), calibration) << "the calibration texts were not unlocked";
    // A valid pack raises no message box.
    EXPECT_TRUE(TakeBoxTexts().empty());
}

TEST_F(SysConfigPage, DefaultShowsAndStoresTheFourThresholds)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    Type(res::kIdcSysUnitName, "Typed first");
    // The Default button refills only the four threshold fields.
    Click(res::kIdcSysThresholdDefault);
    EXPECT_EQ(Text(res::kIdcSysThresholdLow), "3.3");
    EXPECT_EQ(Text(res::kIdcSysThresholdCritical), "3.1");
    // A whole number of volts is shown without a trailing ".0".
    EXPECT_EQ(Text(res::kIdcSysThresholdStop), "3");
    EXPECT_EQ(Text(res::kIdcSysThresholdOff), "2.8");
    EXPECT_EQ(Text(res::kIdcSysUnitName), "Typed first") << "only the thresholds change";
    page->PackIntoConfig();
    // Item 92 holds four floats, LOW, CRITICAL, STOP and OFF, at offsets 0, 4, 8 and 12, each in
    // little-endian byte order. For example, 3.3f is 0x40533333, stored as 33 33 53 40.
    const std::vector<std::uint8_t> expected{0x33, 0x33, 0x53, 0x40, 0x66, 0x66, 0x46, 0x40, 0x00, 0x00, 0x40, 0x40,
        0x33, 0x33, 0x33, 0x40};  // 3.3f, 3.1f, 3.0f, 2.8f
    EXPECT_EQ(test::ItemBytes(Image(), 92), expected);
}

TEST_F(SysConfigPage, CalibrationTextsAreEditedOnlyWhileUnlocked)
{
    // Item 22 is 128 bytes: last calibration at offset 0 (32 bytes), due at 32 (32 bytes) and note
    // at 64 (64 bytes).
    logger.items[22] = std::vector<std::uint8_t>(128, 0);
    std::copy_n("2026-01-15", 10, logger.items[22].begin());
    ASSERT_NO_FATAL_FAILURE(Open());
    const std::vector<int> edits{res::kIdcSysLastCalibration, res::kIdcSysCalibrationDue, res::kIdcSysCalibrationNote};

    // Checking Update calibration unlocks the three text fields.
    Click(res::kIdcSysUpdateCalibration);
    for (const int id : edits)
        EXPECT_TRUE(Enabled(id)) << id;
    Type(res::kIdcSysLastCalibration, "2026-03-01");
    Type(res::kIdcSysCalibrationNote, "changed");
    // Unchecking locks the fields again and throws away the text typed while they were unlocked.
    Click(res::kIdcSysUpdateCalibration);
    for (const int id : edits)
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_EQ(Text(res::kIdcSysLastCalibration), "2026-01-15") << "unchecking puts the image's texts back";
    // The image's note bytes are all zero, so the restored note is empty.
    EXPECT_EQ(Text(res::kIdcSysCalibrationNote), "");

    // The fields are unlocked again. The last calibration is not retyped this time, so the pack
    // must write the restored image text.
    Click(res::kIdcSysUpdateCalibration);
    // 63 characters plus the terminating NUL fill the 64-byte note field exactly.
    const std::string note(63, 'n');
    Type(res::kIdcSysCalibrationNote, note);
    Type(res::kIdcSysCalibrationDue, "2027-03-01");
    page->PackIntoConfig();
    EXPECT_EQ(Image().Text(22, 0, 32), "2026-01-15");
    EXPECT_EQ(Image().Text(22, 32, 32), "2027-03-01");
    EXPECT_EQ(Image().Text(22, 64, 64), note) << "63 characters fit with the NUL";
    EXPECT_EQ(Image().U8(22, 127), 0);
}

TEST_F(SysConfigPage, AValueThatIsNoNumberStopsThePack)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // A snapshot of the thresholds, so the test can show that a refused pack leaves them
    // untouched.
    const std::vector<std::uint8_t> before = test::ItemBytes(Image(), 92);
    Type(res::kIdcSysUnitId, "NEW");
    Type(res::kIdcSysThresholdStop, "three");
    EXPECT_FALSE(page->ValidateValues());
    // With a single problem, the box holds only that problem's text, without the heading.
    EXPECT_EQ(TakeBoxTexts(), std::vector<std::string>{"STOP: enter a number of volts from 2 V to 4.5 V."});
    // Every problem of the page in one box, the first one's box in focus.
    Type(res::kIdcSysUnitName, "");
    Type(res::kIdcSysThresholdLow, "99");
    EXPECT_FALSE(page->ValidateValues());
    // Problems are listed in the page's control order (Unit Name, LOW, STOP), not in the order
    // they were typed.
    EXPECT_EQ(TakeBoxTexts(),
        std::vector<std::string>{"Correct these settings:\n\n- Unit Name: enter a name; it cannot be empty.\n"
                                 "- LOW: enter a number of volts from 2 V to 4.5 V.\n"
                                 "- STOP: enter a number of volts from 2 V to 4.5 V."});
    // Focus goes to the control of the first listed problem.
    EXPECT_TRUE(page->GetControl(res::kIdcSysUnitName)->HasFocus());
    page->PackIntoConfig();
    // Clears any box the refused pack raised, so it does not carry into later checks.
    TakeBoxTexts();
    EXPECT_EQ(test::ItemBytes(Image(), 92), before);
    EXPECT_EQ(Image().Text(16, 0, 22), "SIM-0001") << "nothing is written while a value is refused";
    // The sheet will not switch pages while this page holds a refused value.
    EXPECT_FALSE(sheet->SetActivePage(1));
}

TEST_F(SysConfigPage, LoadingAgainShowsTheNewImage)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    Click(res::kIdcSysUpdateCalibration);
    // The image is changed directly, to see whether LoadFromConfig reads it again instead of
    // keeping the page's state.
    Image().SetText(17, 0, 22, "Renamed");
    Image().SetF32(92, 4, 3.25f);
    page->LoadFromConfig();
    EXPECT_EQ(Text(res::kIdcSysUnitName), "Renamed");
    EXPECT_EQ(Text(res::kIdcSysThresholdCritical), "3.25");
    // Reloading also clears the calibration unlock and disables its fields again.
    EXPECT_FALSE(Checked(res::kIdcSysUpdateCalibration));
    EXPECT_FALSE(Enabled(res::kIdcSysCalibrationNote));
}

}  // namespace
}  // namespace c_sys_config_page_test
}  // namespace corvane
