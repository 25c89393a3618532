/*
 * Drives the USB programming dialog against a simulated chip library. Open builds the dialog with
 * a pointer to an integer that receives the typed serial number. Program types the text and clicks
 * Program while a hook records whether both buttons were hidden while each message box was open.
 * The tests check the number passed back, the settings written to the chip, the boxes with their
 * icons and captions, whether the buttons return afterwards, and the Programmed flag.
 */
#include "production/CProgramUSBDialog.h"

#include "PlatformTestSupport.h"
#include "SimulatedChip.h"
#include "TestOutput.h"
#include "platform/ButtonControl.h"
#include "platform/EditControl.h"
#include "res/ProgramUsbIds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace corvane::test {
namespace c_program_usb_dialog_test {
namespace {

class CProgramUSBDialogTest : public PlatformTest {
protected:
    // The dialog writes the typed number through this pointer. The library path picks the chip
    // library, and a missing path tests the load failure.
    std::unique_ptr<CProgramUSBDialog> Open(const std::string& library)
    {
        auto dialog = std::make_unique<CProgramUSBDialog>(&serialNumber_, library);
        EXPECT_TRUE(dialog->Create());
        return dialog;
    }
    // Types the text and presses Program; notes whether both buttons were
    // hidden while each box was up.
    void Program(CProgramUSBDialog& dialog, std::string_view typed)
    {
        Prompts().messageBoxes.clear();
        buttonsHiddenAtBoxes_.clear();
        // The hook runs while each box is open. It records true only when both Program and Cancel
        // are hidden.
        Prompts().whileMessageBoxOpen = [this, &dialog] {
            buttonsHiddenAtBoxes_.push_back(!dialog.GetControl(res::kIdcProgramUsbProgram)->IsVisible()
                && !dialog.GetControl(kIdCancel)->IsVisible());
        };
        dialog.GetControl(res::kIdcProgramUsbSerialNumber)->SetText(typed);
        dialog.GetControlAs<ButtonControl>(res::kIdcProgramUsbProgram)->Click();
        // The hook captures the dialog by reference, so it is cleared before the dialog can
        // outlive this call.
        Prompts().whileMessageBoxOpen = nullptr;
    }
    static bool ButtonsShown(const CProgramUSBDialog& dialog)
    {
        return dialog.GetControl(res::kIdcProgramUsbProgram)->IsVisible() && dialog.GetControl(kIdCancel)->IsVisible();
    }

    // A value of -1 shows that the dialog never wrote a number.
    std::int32_t serialNumber_ = -1;
    std::vector<bool> buttonsHiddenAtBoxes_;
};

TEST_F(CProgramUSBDialogTest, ATypedNumberGoesToTheOpenerAndTheChipGetsTheFixedSerialText)
{
    SimulatedChip chip;
    auto dialog = Open(chip.Library());
    // The serial number box takes at most 12 characters.
    EXPECT_EQ(dialog->GetControlAs<EditControl>(res::kIdcProgramUsbSerialNumber)->LimitText(), 12u);
    EXPECT_TRUE(dialog->SaveImage(OutputFile("ProgramUsb.png").string()));

    Program(*dialog, "12345");
    EXPECT_EQ(serialNumber_, 12345);
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "USB Device Programmed And Verified");
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Programming Successful");
    EXPECT_EQ(Prompts().messageBoxes[0].icon, MessageBoxIcon::Information);
    EXPECT_EQ(buttonsHiddenAtBoxes_, std::vector<bool>{true});
    // Once the box is closed, both buttons are visible again and the dialog stays open.
    EXPECT_TRUE(ButtonsShown(*dialog));
    EXPECT_TRUE(dialog->Programmed());
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_TRUE(dialog->SaveImage(OutputFile("ProgramUsbProgrammed.png").string()));

    // The chip receives a fixed settings image. Its SerialNumber is 000000000 whatever was typed.
    const auto stored = chip.Stored();
    const std::map<std::string, std::string> expected = {{"SerialNumber", "000000000"}, {"Description", "Ombrelix"},
        {"Manufacturer", "Tarnwick"}, {"ManufacturerId", "00"}, {"VendorId", "1027"}, {"ProductId", "24577"},
        {"Signature1", "0"}, {"Signature2", "4294967295"}, {"Version", "2"}, {"MaxPower", "100"}, {"PnP", "1"},
        {"SelfPowered", "0"}, {"RemoteWakeup", "0"}, {"Rev4", "1"}, {"SerNumEnable", "1"}, {"USBVersionEnable", "1"},
        {"USBVersion", "512"}, {"SerNumEnableR", "1"}, {"Cbus0", "3"}, {"Cbus3", "1"}, {"EndpointSize", "64"},
        {"RIsD2XX", "0"}};
    for (const auto& [name, value] : expected) {
        ASSERT_EQ(stored.count(name), 1u) << name;
        EXPECT_EQ(stored.at(name), value) << name;
    }

    // The typed text is read as its leading number; the chip's serial stays fixed.
    Program(*dialog, "0042abc");
    // Only the leading digits of "0042abc" are read, which gives 42.
    EXPECT_EQ(serialNumber_, 42);
    EXPECT_EQ(chip.Stored().at("SerialNumber"), "000000000");
}

TEST_F(CProgramUSBDialogTest, AnEmptySerialNumberAbortsBeforeTheChipIsTouched)
{
    SimulatedChip chip;
    auto dialog = Open(chip.Library());
    // With empty text, only a warning box appears. The number stays -1 and nothing is stored on
    // the chip.
    Program(*dialog, "");
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "Please enter the serial number before\nprogramming the USB device.");
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Programming Aborted");
    EXPECT_EQ(Prompts().messageBoxes[0].icon, MessageBoxIcon::Warning);
    EXPECT_EQ(serialNumber_, -1);
    EXPECT_TRUE(chip.Stored().empty());
    EXPECT_TRUE(ButtonsShown(*dialog));
    EXPECT_FALSE(dialog->Programmed());
}

TEST_F(CProgramUSBDialogTest, EachFailureShowsItsBoxWithTheChipsReasonAndTheButtonsComeBack)
{
    struct Case {
        const char* without;
        const char* faults;
        std::vector<std::string> texts;
        const char* caption;  // of the last box
    };
    const std::string missing = std::string(CORVANE_SIMULATED_CHIP_DIR) + "/no-such-chip/libftd2xx.so";
    // In each case, without names an export the simulated chip library lacks, faults lists
    // failures separated by commas, and texts lists every box in order. A case without the
    // last-error export loses the chip's reason line.
    const std::vector<Case> cases = {
        {"", "no-device",
            {"Problem Communicating with USB Device\n\nIs it connected to PC ??\n\nNo simulated chip is connected"},
            "Programming Error"},
        {"", "program", {"Problem Programming USB Device (error 6)\n\nThe simulated chip refuses to be programmed"},
            "Programming Error"},
        {"", "close", {"Problem Programming USB Device (error 7)\n\nThe simulated chip fails to close"},
            "Programming Error"},
        {"FT_EE_Program", "", {"Problem Programming USB Device (error 4)"}, "Programming Error"},
        {"CorvaneChipLastError", "program", {"Problem Programming USB Device (error 6)"}, "Programming Error"},
        {"", "read", {"Problem Verifying USB Device (error 5)"}, "Verification Error"},
        {"FT_EE_Read", "", {"Problem Verifying USB Device (error 4)"}, "Verification Error"},
        {"", "description", {"Problem Verifying USB Device (error 7)"}, "Verification Error"},
        {"", "description,vendor", {"Problem Verifying USB Device (error 9)"}, "Verification Error"},
        {"missing", "", {"Failed to load " + missing, "Problem Programming USB Device (error 1)"}, "Programming Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.without) + "/" + c.faults);
        // "missing" is not an export name. That case uses a complete chip and points the dialog at
        // a path that does not exist, which gives a load box before the error box.
        SimulatedChip chip(std::string_view(c.without) == "missing" ? "" : c.without);
        chip.Configure(c.faults);
        auto dialog = Open(std::string_view(c.without) == "missing" ? missing : chip.Library());
        Program(*dialog, "7");
        std::vector<std::string> texts;
        for (const MessageBoxRequest& box : Prompts().messageBoxes) {
            texts.push_back(box.text);
            EXPECT_EQ(box.icon, MessageBoxIcon::Error);
        }
        EXPECT_EQ(texts, c.texts);
        ASSERT_FALSE(Prompts().messageBoxes.empty());
        EXPECT_EQ(Prompts().messageBoxes.back().caption, c.caption);
        // Both buttons are hidden at every box raised, not just the last one.
        EXPECT_EQ(buttonsHiddenAtBoxes_, std::vector<bool>(c.texts.size(), true));
        EXPECT_TRUE(ButtonsShown(*dialog));
        EXPECT_FALSE(dialog->Programmed());
        // The number reaches the opener even when programming then fails.
        EXPECT_EQ(serialNumber_, 7);
        // No device is left open after any failure.
        EXPECT_EQ(chip.OpenDevices(), 0);
    }
}

TEST_F(CProgramUSBDialogTest, AFailedPressClearsWhatAnEarlierPressProgrammed)
{
    SimulatedChip chip;
    auto dialog = Open(chip.Library());
    Program(*dialog, "1");
    ASSERT_TRUE(dialog->Programmed());
    chip.Configure("no-device");
    Program(*dialog, "2");
    // A failed second press clears the Programmed flag set by the first press.
    EXPECT_FALSE(dialog->Programmed());
}

}  // namespace
}  // namespace c_program_usb_dialog_test
}  // namespace corvane::test
