/*
 * Drives UsbChipProgrammer against a simulated chip library that can lack chosen entry points or
 * fail at chosen steps, and checks the code each write or read returns. Operate builds a fresh
 * programmer per call and collects the message boxes it raises and the reason it reports. Besides
 * the codes, the tests check that no device is left open and whether a write's serial number
 * reached the chip.
 */
#include "production/UsbChipProgrammer.h"

#include "SimulatedChip.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace corvane::test {
namespace usb_chip_programmer_test {
namespace {

struct Outcome {
    int code = -1;
    // Every text the programmer hands to its message callback, in order.
    std::vector<std::string> boxes;
    std::string reason;
};

// One write or read through the library at that path.
Outcome Operate(const std::string& library, bool write, std::string_view serial = "000000000")
{
    Outcome run;
    // A new programmer per call means nothing carries over between operations on the same chip.
    UsbChipProgrammer programmer(library, [&run](const std::string& text) { run.boxes.push_back(text); });
    run.code = write ? programmer.WriteEeprom(serial) : programmer.ReadEeprom(serial);
    run.reason = programmer.ChipReason();
    return run;
}

const std::string kMissingLibrary = std::string(CORVANE_SIMULATED_CHIP_DIR) + "/no-such-chip/libftd2xx.so";

TEST(UsbChipProgrammerTest, EachFailureOfAWriteHasItsCodeAndLeavesNoDeviceOpen)
{
    struct Case {
        const char* without;  // the entry the library lacks
        const char* faults;
        int code;
        const char* reason;
    };
    // A missing FT_Open, FT_Close or FT_EE_Program gives 2, 3 or 4. Refusals give 5 to 7 in the
    // order open, program, close. The reason is what the library's CorvaneChipLastError reports,
    // and it is empty when that entry is absent.
    const std::vector<Case> cases = {
        {"FT_Open", "", 2, ""},
        {"FT_Close", "", 3, ""},
        {"FT_EE_Program", "", 4, ""},
        {"", "no-device", 5, "No simulated chip is connected"},
        {"", "open", 5, "The simulated chip refuses to open"},
        {"", "program", 6, "The simulated chip refuses to be programmed"},
        {"", "close", 7, "The simulated chip fails to close"},
        // A read's failure is nothing to a write, nor is a missing reason entry.
        {"FT_EE_Read", "read", 0, ""},
        {"CorvaneChipLastError", "program", 6, ""},
        {"", "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.without) + "/" + c.faults);
        SimulatedChip chip(c.without);
        chip.Configure(c.faults);
        const Outcome run = Operate(chip.Library(), true);
        EXPECT_EQ(run.code, c.code);
        EXPECT_EQ(run.reason, c.reason);
        // None of these failures raises a message box.
        EXPECT_TRUE(run.boxes.empty());
        EXPECT_EQ(chip.OpenDevices(), 0);
        // Only a close that fails comes after the chip was programmed.
        EXPECT_EQ(chip.Stored().count("SerialNumber"), c.code == 0 || c.code == 7 ? 1u : 0u);
    }
}

TEST(UsbChipProgrammerTest, EachFailureOfAReadHasItsCode)
{
    struct Case {
        const char* without;
        const char* faults;
        int code;
    };
    // For missing entries a read's codes match a write's, but every refusal up to and including
    // the read gives 5 and a failing close gives 11.
    const std::vector<Case> cases = {
        {"FT_Open", "", 2},
        {"FT_Close", "", 3},
        {"FT_EE_Read", "", 4},
        {"", "no-device", 5},
        {"", "open", 5},
        {"", "read", 5},
        {"", "close", 11},
        {"FT_EE_Program", "program", 0},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.without) + "/" + c.faults);
        SimulatedChip chip(c.without);
        // The chip holds a good set of fields first, so a read with no fault verifies and returns
        // 0.
        chip.Store(GoodChipFields("000000000"));
        chip.Configure(c.faults);
        const Outcome run = Operate(chip.Library(), false);
        EXPECT_EQ(run.code, c.code);
        EXPECT_TRUE(run.boxes.empty());
        EXPECT_EQ(chip.OpenDevices(), 0);
    }
}

TEST(UsbChipProgrammerTest, AMissingLibraryIsBoxedOnAWriteOnly)
{
    const Outcome write = Operate(kMissingLibrary, true);
    EXPECT_EQ(write.code, 1);
    // Both a write and a read return code 1, but only the write tells the user the library could
    // not be loaded.
    EXPECT_EQ(write.boxes, std::vector<std::string>{"Failed to load " + kMissingLibrary});

    const Outcome read = Operate(kMissingLibrary, false);
    EXPECT_EQ(read.code, 1);
    EXPECT_TRUE(read.boxes.empty());

    // A bare name that is neither beside the program nor where the loader looks.
    const Outcome bare = Operate("libcorvane-no-such-chip.so", true);
    EXPECT_EQ(bare.boxes, std::vector<std::string>{"Failed to load libcorvane-no-such-chip.so"});
}

TEST(UsbChipProgrammerTest, AReadIsVerifiedAndTheLastFailingCheckIsReported)
{
    struct Case {
        std::map<std::string, std::string> changed;  // stored fields that differ from a good chip
        int code;
    };
    // Verification checks serial number, description, manufacturer, vendor id and product id, with
    // codes 6 to 10 in that order, and the last mismatch wins. A wrong serial and description give
    // 7; a wrong serial, manufacturer and product id give 10.
    const std::vector<Case> cases = {
        {{}, 0},
        {{{"SerialNumber", "000000001"}}, 6},
        {{{"SerialNumber", ""}}, 6},
        {{{"Description", "Ombrelix "}}, 7},
        {{{"Manufacturer", "tarnwick"}}, 8},
        {{{"VendorId", "1028"}}, 9},
        {{{"ProductId", "24592"}}, 10},
        {{{"SerialNumber", "1"}, {"Description", "Other"}}, 7},
        {{{"Description", "Other"}, {"VendorId", "0"}}, 9},
        {{{"SerialNumber", "1"}, {"ProductId", "1"}, {"Manufacturer", "X"}}, 10},
    };
    for (const Case& c : cases) {
        SimulatedChip chip;
        auto fields = GoodChipFields("000000000");
        for (const auto& [name, value] : c.changed)
            fields[name] = value;
        chip.Store(fields);
        EXPECT_EQ(Operate(chip.Library(), false).code, c.code) << ::testing::PrintToString(c.changed);
    }
}

TEST(UsbChipProgrammerTest, ATextThatFillsItsWholeBufferIsTakenNoFurther)
{
    // 24 characters fill the serial number's buffer with no NUL after them.
    const std::string longSerial(24, '7');
    SimulatedChip chip;
    // The stored 26-character serial is cut to its first 24. So only the 24-character expectation
    // matches, and a 25-character one fails with 6.
    chip.Configure("unterminated");
    chip.Store(GoodChipFields(longSerial + "99"));
    EXPECT_EQ(Operate(chip.Library(), false, longSerial).code, 0);
    EXPECT_EQ(Operate(chip.Library(), false, longSerial + "9").code, 6);
}

TEST(UsbChipProgrammerTest, AWrittenChipReadsBackAsVerified)
{
    SimulatedChip chip;
    ASSERT_EQ(Operate(chip.Library(), true, "123456789").code, 0);
    // Reading with another serial number shows that verification compares against what the write
    // stored.
    EXPECT_EQ(Operate(chip.Library(), false, "123456789").code, 0);
    EXPECT_EQ(Operate(chip.Library(), false, "000000000").code, 6);
}

}  // namespace
}  // namespace usb_chip_programmer_test
}  // namespace corvane::test
