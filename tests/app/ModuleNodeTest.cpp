/*
 * Tests the module properties dialog that opens on a double click on a bus module node, run
 * against the simulated logger. Each test starts the logger, optionally changing its state first,
 * and connects over the network. It then hands DoubleClickNode a callback that inspects the open
 * dialog, clicks its buttons and keeps a stage counter, so that each call acts on what the dialog
 * shows at that moment; the callback returns true only after it has pressed OK. Afterwards the
 * recorded message boxes and the logger's state are checked.
 */
#include "LoggerConnectionTest.h"
#include "PinnedTimeZone.h"
#include "TestOutput.h"

#include "commwindow/CChangeModuleName.h"
#include "commwindow/CModuleNodeDlg.h"
#include "icons/hardware/CTevlinkNode.h"
#include "platform/EditControl.h"
#include "platform/FrameAutomation.h"
#include "platform/LocaleFormats.h"
#include "res/ModuleNodeIds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace corvane::test {
namespace module_node_test {
namespace {

class ModuleNodeTest : public LoggerConnectionTest {
protected:
    // Dates and times are formatted as en_US for the fixture's lifetime, so FormatLocaleShortDate
    // and FormatLocaleTime give the same text the dialog shows.
    ModuleNodeTest() { SetFormatLocale("en_US"); }
    ~ModuleNodeTest() override { SetFormatLocale(""); }

    // The program connected over the network to a logger with the shipped
    // modules; adjust changes the logger's state before it starts.
    void Connect(const std::function<void(LoggerState&)>& adjust = {})
    {
        StartLogger(false, false, LoggerState{}.firmwareVersion, adjust);
        StartProgram();
        SaveConnections();
        ConnectThroughTheDialog("Plant network");
        // A fatal assertion here only returns from Connect, not from the calling test, which then
        // goes on unconnected and fails later.
        ASSERT_TRUE(view_->IsConnected());
        // The whole 1024 x 768 picture in view, bus modules included.
        Shell().MainFrame()->MoveTo({0, 0, 1200, 1000});
        App().ProcessPending();
    }

    // Both helpers dereference the control straight away, so the id must exist in the dialog.
    static std::string Text(const Dialog& dialog, int id) { return dialog.GetControl(id)->GetText(); }
    static void Click(const Dialog& dialog, int id) { dialog.GetControlAs<ButtonControl>(id)->Click(); }
};

TEST_F(ModuleNodeTest, EachModulesDialogShowsTheModuleAndChangeRenamesIt)
{
    PinnedTimeZone zone("UTC");
    Connect();
    // Each case holds one module's address, the expected dialog texts, the name it is renamed to
    // and the file name for the dialog's picture.
    struct Case {
        std::uint8_t address;
        const char* caption;
        const char* typeText;
        const char* firmware;
        const char* serial;
        const char* name;
        const char* newName;
        const char* picture;
    };
    const Case cases[] = {
        {1, "VEXA-7 Module Properties", "VEXA-7 Isolated Input Module", "02.01.00", "700101", "Analog Inputs",
            "Boiler inputs", "module-node-analog-program.png"},
        {4, "VEXA-2 Module Properties", "VEXA-2 Digital Input/Output Module", "01.03.00", "700402", "Digital I/O",
            "Valve outputs", "module-node-digital-program.png"},
    };
    for (const Case& c : cases) {
        // Failures inside the loop are labelled with the module's name.
        SCOPED_TRACE(c.name);
        std::map<int, std::string> shown;
        std::string whileUpdating;
        int stage = 0;
        DoubleClickNode(c.address, [&] {
            CModuleNodeDlg* dialog = view_->OpenNodeDialog();
            // No dialog is open yet; returning false keeps waiting.
            if (dialog == nullptr)
                return false;
            // While the rename dialog is open, that call only answers it with the new name and OK
            // and leaves the properties dialog alone.
            if (CChangeModuleName* rename = dialog->OpenNameDialog()) {
                rename->GetControlAs<EditControl>(res::kIdcNewModuleName)->SetText(c.newName);
                Click(*rename, kIdOk);
                return false;
            }
            const std::string name = Text(*dialog, res::kIdcNodeName);
            // Stage 0 reads the fields only once the dialog shows the module's own name. For
            // address 1 it also waits for the comments to be filled, since that module's
            // calibration and comments are checked.
            if (stage == 0 && name == c.name && (c.address != 1 || !Text(*dialog, res::kIdcNodeComments).empty())) {
                for (const int id :
                    {res::kIdcNodeModuleType, res::kIdcNodeFirmware, res::kIdcNodeSerial, res::kIdcNodeAddress,
                        res::kIdcNodeLastCalibration, res::kIdcNodeCalibrationDue, res::kIdcNodeComments}) {
                    // Fields the dialog lacks are not recorded; reading them from the map later
                    // gives an empty string.
                    if (dialog->GetControl(id) != nullptr)
                        shown[id] = Text(*dialog, id);
                }
                EXPECT_EQ(dialog->Layout().caption, c.caption);
                EXPECT_TRUE(dialog->SaveImage(OutputFile(c.picture).string()));
                stage = 1;
                // Change runs the name dialog (answered above) and sends the name.
                Click(*dialog, res::kIdcNodeChange);
                // This is read right after Change returns, while the name is still being sent.
                whileUpdating = Text(*dialog, res::kIdcNodeName);
                return false;
            }
            // The dialog is closed only once it shows the new name; returning true ends the double
            // click.
            if (stage == 1 && name == c.newName) {
                Click(*dialog, kIdOk);
                return true;
            }
            return false;
        });
        EXPECT_EQ(shown[res::kIdcNodeModuleType], c.typeText);
        EXPECT_EQ(shown[res::kIdcNodeFirmware], c.firmware);
        EXPECT_EQ(shown[res::kIdcNodeSerial], c.serial);
        EXPECT_EQ(shown[res::kIdcNodeAddress], std::to_string(c.address));
        // Only the analog module at address 1 carries calibration data and comments.
        if (c.address == 1) {
            // The shipped calibration: 2026-01-15 00:00 UTC, due a year later.
            EXPECT_EQ(shown[res::kIdcNodeLastCalibration],
                FormatLocaleShortDate(2026, 1, 15) + " " + FormatLocaleTime(0, 0, 0));
            EXPECT_EQ(shown[res::kIdcNodeCalibrationDue],
                FormatLocaleShortDate(2027, 1, 15) + " " + FormatLocaleTime(0, 0, 0));
            EXPECT_EQ(shown[res::kIdcNodeComments], "Factory calibration");
        }
        EXPECT_EQ(whileUpdating, "   >> Updating : Please Wait <<");
        EXPECT_EQ(stage, 1);
        EXPECT_EQ(logger_->State().modules.at(c.address).name, c.newName);
        // After OK no node dialog is left open before the next case.
        EXPECT_EQ(view_->OpenNodeDialog(), nullptr);
    }
    EXPECT_TRUE(Prompts().messageBoxes.empty());
}

TEST_F(ModuleNodeTest, SetSnWritesANineDigitSerialNumberWithTheProductionSetting)
{
    Connect();
    // The production setting is turned on before the dialog opens; it is what makes the Set SN
    // button visible.
    ASSERT_FALSE(Shell().Settings().CreateKey("Software\\Tarnwick\\Corvane\\Admin"));
    ASSERT_FALSE(
        Shell().Settings().SetValue("Software\\Tarnwick\\Corvane\\Admin", "ShowProduction", SettingsValue::Dword(1)));
    int stage = 0;
    DoubleClickNode(4, [&] {
        CModuleNodeDlg* dialog = view_->OpenNodeDialog();
        if (dialog == nullptr || Text(*dialog, res::kIdcNodeSerial).empty())
            return false;
        auto* edit = dialog->GetControlAs<EditControl>(res::kIdcNodeNewSerial);
        if (stage == 0) {
            EXPECT_TRUE(dialog->GetControl(res::kIdcNodeSetSerial)->IsVisible());
            // Eight digits are refused with the one message box checked below; the nine-digit
            // number that follows is written.
            edit->SetText("99999999");
            Click(*dialog, res::kIdcNodeSetSerial);
            edit->SetText("987654321");
            Click(*dialog, res::kIdcNodeSetSerial);
            stage = 1;
            return false;
        }
        // Wait until the dialog shows the serial number read back from the module.
        if (Text(*dialog, res::kIdcNodeSerial) != "987654321")
            return false;
        Click(*dialog, kIdOk);
        return true;
    });
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "Valid serial numbers contain 9 decimal digits...");
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Invalid serial number");
    EXPECT_EQ(logger_->State().modules.at(4).serialNumber, 987654321u);
}

// A module file is flashed while the module answers "busy" to a few status
// requests; a failed reflash shows its text and the module is read again.
TEST_F(ModuleNodeTest, ReflashInstallsTheFileAndAFailureShowsItsText)
{
    Connect([](LoggerState& state) { state.modules[1].flashBusy = 4; });
    // The image is a 32-byte header followed by 3000 bytes of 0x11.
    std::vector<std::uint8_t> image(32 + 3000, 0x11);
    std::memcpy(image.data(), "TVLKMODULE", 10);
    image[28] = 0;  // the analog module's firmware
    // Version bytes 3, 7 and 1 show in the dialog as "03.07.01".
    image[32 + 10] = 3;
    image[32 + 11] = 7;
    image[32 + 12] = 1;
    const std::filesystem::path file = OutputFile("module-analog-3.7.1.bin");
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    }
    FileDialogResult chosen;
    chosen.paths = {file.string()};
    // One file dialog answer is given for each of the two reflashes.
    Prompts().fileDialogAnswers = {chosen, chosen};

    std::vector<std::string> firmware;
    int stage = 0;
    DoubleClickNode(1, [&] {
        CModuleNodeDlg* dialog = view_->OpenNodeDialog();
        if (dialog == nullptr)
            return false;
        const std::string version = Text(*dialog, res::kIdcNodeFirmware);
        // Each firmware text is recorded once, in the order it appears.
        if (!version.empty() && (firmware.empty() || firmware.back() != version))
            firmware.push_back(version);
        if (stage == 0 && version == "02.01.00") {
            Click(*dialog, res::kIdcNodeReflash);
            stage = 1;
        } else if (stage == 1 && version == "03.07.01" && !dialog->Reflash().Running()) {
            // The second reflash loses its end step's answer from the module.
            SimFault fault{SimFault::Kind::ErrorReply, kRequestTlFlash, 0, 0x0B0B, "Module bus error", 1};
            fault.skip = 5;
            logger_->InjectFault(fault);
            Click(*dialog, res::kIdcNodeReflash);
            stage = 2;
        } else if (stage == 2 && version == "Reflash Needed" && !dialog->Reflash().Running()) {
            Click(*dialog, kIdOk);
            return true;
        }
        return false;
    });
    ASSERT_EQ(Prompts().messageBoxes.size(), 2u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "Reflash operation successful.");
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Reflash Complete");
    EXPECT_EQ(Prompts().messageBoxes[1].text, "Error (0B0B) while processing request.\n\nModule bus error");
    EXPECT_EQ(Prompts().messageBoxes[1].caption, "Communication Error");
    EXPECT_EQ(firmware, (std::vector<std::string>{"02.01.00", "03.07.01", "Reflash Needed"}));
    // The first reflash: prepare, erase, three blocks, end, the four busy
    // answers and the last status; the second: up to its refused end.
    std::size_t flashRequests = 0;
    for (const std::uint16_t type : logger_->RequestTypes())
        flashRequests += type == kRequestTlFlash ? 1 : 0;
    // 2 + 3 + 1 + 4 + 1 = 11 flash requests for the first reflash, plus 6 for the second, makes
    // 17.
    EXPECT_EQ(flashRequests, (2u + 3u + 1u + 4u + 1u) + 6u);
    const std::array<std::uint8_t, 3> erased{0xFF, 0xFF, 0xFF};
    // After the failed reflash the module's firmware bytes are all 0xFF, which the dialog shows as
    // "Reflash Needed".
    EXPECT_EQ(logger_->State().modules.at(1).firmware, erased);
}

TEST_F(ModuleNodeTest, OtherModuleTypesOpenNothingOrAreReportedAsUnknown)
{
    Connect([](LoggerState& state) {
        // Type 5 has no dialog and is reported as unknown; type 2 is expected to open nothing and
        // report nothing.
        state.modules[3] = BusModule{5, {1, 0, 0}, 1, "Strange"};
        state.modules[6] = BusModule{2, {1, 0, 0}, 2, "Other"};
    });
    ASSERT_NE(Node(3), nullptr);
    ASSERT_NE(Node(6), nullptr);
    // No callback is given, because neither node is expected to open a dialog.
    DoubleClickNode(6);
    EXPECT_TRUE(Prompts().messageBoxes.empty());
    DoubleClickNode(3);
    // Pending work is processed so that the warning for address 3 has been shown before the
    // message boxes are counted.
    App().ProcessPending();
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "Unknown module type 5 at Tevlink address 3");
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Warning");
    EXPECT_EQ(view_->OpenNodeDialog(), nullptr);
}

}  // namespace
}  // namespace module_node_test
}  // namespace corvane::test
