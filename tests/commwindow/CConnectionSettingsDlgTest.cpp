/*
 * Tests the connection settings dialog by running it modally over a scratch folder that holds
 * device files and a sysfs-like tree. Run builds a fresh USB manager and serial port list over
 * that folder, opens the dialog on an entry, and lets a ModalDriver call the test's lambda while
 * the dialog is open. Each lambda ends the dialog with an OK or Cancel click, so DoModal returns.
 * The tests then check the end code, what was written back into the entry, and the message boxes
 * the Prompts recorder caught.
 */
#include "commwindow/CConnectionSettingsDlg.h"

#include "ModalDriver.h"
#include "PlatformTestSupport.h"
#include "ScratchFolder.h"

#include "comms/SerialPortNames.h"
#include "platform/ButtonControl.h"
#include "platform/ComboBoxControl.h"
#include "platform/ListViewControl.h"
#include "res/ResourceIds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace corvane {
namespace c_connection_settings_dlg_test {
namespace {

namespace fs = std::filesystem;

// A device folder with two serial ports and two USB loggers known to sysfs,
// of which only the second (ttyACM1) is plugged in.
class ConnectionSettingsDialog : public test::PlatformTest {
protected:
    // Device files are made for ttyS0, ttyS3 and ttyACM1 only, while sysfs knows both ttyACM0 and
    // ttyACM1, so ttyACM0 is known to the system but has no device file.
    ConnectionSettingsDialog()
    {
        fs::create_directories(Dev());
        // Writing an empty string only creates each node as an empty file; its contents are never
        // read here.
        for (const char* node : {"ttyS0", "ttyS3", "ttyACM1"})
            std::ofstream(Dev() / node) << "";
        AddLogger("ttyACM0", "1-1", "LG0");
        AddLogger("ttyACM1", "1-2", "LG1");
    }

    fs::path Dev() const { return scratch_.Path() / "dev"; }
    fs::path Sys() const { return scratch_.Path() / "sys"; }

    // Builds a device folder with vendor, product and serial files, and a class/tty/<tty>/device
    // symlink to that folder's interface subfolder, so a tty name leads through the link to a
    // folder whose parent holds the ids.
    void AddLogger(const std::string& tty, const std::string& device, const std::string& serial)
    {
        const fs::path folder = Sys() / "devices" / device;
        fs::create_directories(folder / "interface");
        std::ofstream(folder / "idVendor") << "1209\n";
        std::ofstream(folder / "idProduct") << "c0a7\n";
        std::ofstream(folder / "serial") << serial << "\n";
        fs::create_directories(Sys() / "class" / "tty" / tty);
        // create_directory_symlink throws if the link already exists, so each tty name can be
        // added only once per fixture.
        fs::create_directory_symlink(folder / "interface", Sys() / "class" / "tty" / tty / "device");
    }

    // Opens the dialog on entry, lets drive act, returns the end code.
    int Run(OM_DIRECTORY_ENTRY& entry, bool showProduction, const std::function<void(CConnectionSettingsDlg&)>& drive)
    {
        // The manager and port list are built on every run, so each run sees the folder as it is
        // at that moment.
        CUSBManager usb(Sys(), Dev(), nullptr);
        SerialPortNames ports(Dev());
        CConnectionSettingsDlg dialog(entry, usb, ports, showProduction);
        // The driver must exist before DoModal so that it can call drive once the dialog is open;
        // every drive here ends the dialog with a button click.
        test::ModalDriver driver(dialog, [&] { drive(dialog); });
        return dialog.DoModal();
    }

    // Both helpers look controls up by resource id; Click goes through the button so the dialog's
    // own click handling runs.
    static void Click(Dialog& d, int id) { d.GetControlAs<ButtonControl>(id)->Click(); }
    static bool Shown(Dialog& d, int id) { return d.GetControl(id)->IsVisible(); }

    test::ScratchFolder scratch_;
};

TEST_F(ConnectionSettingsDialog, EachKindShowsItsControls)
{
    // For each kind radio, which of the three control groups (network, serial, USB list) must be
    // visible after clicking it.
    struct Case {
        int radio;
        bool network;
        bool serial;
        bool usb;
    };
    const Case cases[] = {
        {res::kIdcSettingsEthernet, true, false, false},
        {res::kIdcSettingsWiFi, true, false, false},
        {res::kIdcSettingsCellular, true, false, false},
        {res::kIdcSettingsUsb, false, false, true},
        {res::kIdcSettingsRs232, false, true, false},
    };
    OM_DIRECTORY_ENTRY entry;
    // All cases run in one dialog, clicking the radios in turn, so each case also proves that the
    // previous kind's controls were hidden again.
    Run(entry, true, [&](CConnectionSettingsDlg& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.radio);
            Click(d, c.radio);
            // The address and IP port controls and their labels show and hide together as one
            // network group.
            for (int id : {res::kIdcSettingsAddress, res::kIdcSettingsAddressLabel, res::kIdcSettingsIpPort,
                     res::kIdcSettingsIpPortLabel})
                EXPECT_EQ(Shown(d, id), c.network);
            EXPECT_EQ(Shown(d, res::kIdcSettingsComPort), c.serial);
            EXPECT_EQ(Shown(d, res::kIdcSettingsComPortLabel), c.serial);
            EXPECT_EQ(Shown(d, res::kIdcSettingsUsbList), c.usb);
        }
        Click(d, kIdCancel);
    });
}

TEST_F(ConnectionSettingsDialog, SerialChoiceOnlyWithProduction)
{
    // Only the production flag decides whether the RS-232 radio is offered; the port combo is
    // hidden in both runs but is still filled.
    for (bool production : {false, true}) {
        SCOPED_TRACE(production);
        OM_DIRECTORY_ENTRY entry;
        // Only ttyS0 and ttyS3 reach the combo, and ttyACM1 does not. The saved index 3 comes up
        // as ttyS3 although the combo has only two rows, so the index is matched to the number in
        // the port name, not to a row.
        entry.comIndex = 3;
        Run(entry, production, [&](CConnectionSettingsDlg& d) {
            EXPECT_EQ(Shown(d, res::kIdcSettingsRs232), production);
            EXPECT_FALSE(Shown(d, res::kIdcSettingsComPort));
            auto* combo = d.GetControlAs<ComboBoxControl>(res::kIdcSettingsComPort);
            ASSERT_EQ(combo->GetCount(), 2);
            EXPECT_EQ(combo->GetLBText(0), "ttyS0");
            EXPECT_EQ(combo->GetText(), "ttyS3");
            Click(d, kIdCancel);
        });
    }
}

TEST_F(ConnectionSettingsDialog, OkWritesTheFieldsBackAndCancelLeavesTheEntry)
{
    OM_DIRECTORY_ENTRY entry;
    // A copy of the default entry, compared afterwards with the type's operator== to prove Cancel
    // wrote nothing.
    const OM_DIRECTORY_ENTRY before = entry;
    // A default entry opens with the name MyLogger and port 4660. The lambda then changes the
    // name, address and port, switches to RS-232 with the first port, and ends with the given
    // button.
    auto edit = [&](CConnectionSettingsDlg& d, int endButton) {
        EXPECT_EQ(d.GetControl(res::kIdcSettingsName)->GetText(), "MyLogger");
        EXPECT_EQ(d.GetControl(res::kIdcSettingsIpPort)->GetText(), "4660");
        d.GetControl(res::kIdcSettingsName)->SetText("Pump house");
        d.GetControl(res::kIdcSettingsAddress)->SetText("10.1.2.3");
        d.GetControl(res::kIdcSettingsIpPort)->SetText("5000");
        Click(d, res::kIdcSettingsRs232);
        d.GetControlAs<ComboBoxControl>(res::kIdcSettingsComPort)->SetCurSel(0);
        Click(d, endButton);
    };
    // The same edits run twice: ended with Cancel they leave the entry untouched, and ended with
    // OK they are all written back.
    EXPECT_EQ(Run(entry, true, [&](CConnectionSettingsDlg& d) { edit(d, kIdCancel); }), kIdCancel);
    EXPECT_EQ(entry, before);
    EXPECT_EQ(Run(entry, true, [&](CConnectionSettingsDlg& d) { edit(d, res::kIdcSettingsOk); }), kIdOk);
    EXPECT_EQ(entry.name, "Pump house");
    EXPECT_EQ(entry.address, "10.1.2.3");
    EXPECT_EQ(entry.ipPort, 5000);
    // RS-232 is saved as kind 4, and row 0 (ttyS0) is saved as comIndex 0.
    EXPECT_EQ(entry.kind, 4);
    EXPECT_EQ(entry.comIndex, 0);
    // A valid address and port pass without any message box.
    EXPECT_TRUE(Prompts().messageBoxes.empty());
}

TEST_F(ConnectionSettingsDialog, UsbListSelectsTheEntrysActiveLoggerElseTheFirst)
{
    struct Case {
        const char* savedPort;
        int selectedRow;
    };
    // A saved port that names a listed logger selects its row. Both ttyACM0 (row 0) and ttyACM1
    // (row 1) are listed although only ttyACM1 has a device file. An empty name falls back to row
    // 0.
    for (Case c : {Case{"ttyACM1", 1}, Case{"ttyACM0", 0}, Case{"", 0}}) {
        SCOPED_TRACE(c.savedPort);
        OM_DIRECTORY_ENTRY entry;
        entry.kind = 3;
        entry.usbPortName = c.savedPort;
        Run(entry, false, [&](CConnectionSettingsDlg& d) {
            auto* list = d.GetControlAs<ListViewControl>(res::kIdcSettingsUsbList);
            ASSERT_EQ(list->GetItemCount(), 2);
            // Row 1 shows the plugged-in logger with its serial file's text after "SN " and its
            // tty name in the third column.
            EXPECT_EQ(list->GetItemText(1, 0), "2");
            EXPECT_EQ(list->GetItemText(1, 1), "SN LG1");
            EXPECT_EQ(list->GetItemText(1, 2), "ttyACM1");
            EXPECT_EQ(list->GetSelectedItem(), c.selectedRow);
            Click(d, res::kIdcSettingsOk);
        });
        // OK writes back the tty name of whichever row was selected, so the empty saved name
        // becomes ttyACM0.
        EXPECT_EQ(entry.usbPortName, c.selectedRow == 0 ? "ttyACM0" : "ttyACM1");
    }
}

TEST_F(ConnectionSettingsDialog, UsbWithoutASelectedRowIsRefused)
{
    OM_DIRECTORY_ENTRY entry;
    entry.kind = 3;
    const OM_DIRECTORY_ENTRY before = entry;
    const int end = Run(entry, false, [&](CConnectionSettingsDlg& d) {
        d.GetControl(res::kIdcSettingsName)->SetText("Changed");
        // Row 0 is selected by default, so clearing it leaves no row selected when OK is pressed.
        d.GetControlAs<ListViewControl>(res::kIdcSettingsUsbList)->SetItemSelected(0, false);
        Click(d, res::kIdcSettingsOk);
        // The refusal keeps the dialog open; the name change is then thrown away by Cancel.
        EXPECT_TRUE(d.IsOpen());
        Click(d, kIdCancel);
    });
    EXPECT_EQ(end, kIdCancel);
    EXPECT_EQ(entry, before);
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "No logger has been selected");
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Invalid Selection");
    EXPECT_EQ(Prompts().messageBoxes[0].icon, MessageBoxIcon::Warning);
}

// A network connection's address and port are checked before anything is
// written: all problems in one box, the focus on the first field named, the
// entry untouched. The hidden fields of USB do not count.
TEST_F(ConnectionSettingsDialog, ANetworkAddressAndPortNoLoggerCanUseAreRefused)
{
    // The address refusal quotes the entered text; when both checks fail, the two texts are joined
    // by a newline in one box.
    const std::string badAddress = "IP Address \"999.1.1\" is not an address: four numbers from 0 to 255 joined by "
                                   "dots, for example 192.168.1.20";
    const std::string badPort = "IP port must be between 1 and 65535";
    struct Case {
        const char* what;
        int radio;
        const char* address;
        const char* port;
        // An empty refusal means OK must close the dialog and save savedAddress and savedPort;
        // otherwise focus names the control that must hold focus.
        std::string refusal;  // empty: accepted
        int focus;
        const char* savedAddress = "";
        int savedPort = 0;
    };
    const Case cases[] = {
        {"a dotted address", res::kIdcSettingsEthernet, "10.1.2.3", "65535", "", 0, "10.1.2.3", 65535},
        {"a host name", res::kIdcSettingsWiFi, " logger.example.org ", "4660", "", 0, "logger.example.org", 4660},
        {"not an address", res::kIdcSettingsEthernet, "999.1.1", "4660", badAddress, res::kIdcSettingsAddress},
        {"port 0", res::kIdcSettingsCellular, "10.1.2.3", "0", badPort, res::kIdcSettingsIpPort},
        {"port 65536", res::kIdcSettingsEthernet, "10.1.2.3", "65536", badPort, res::kIdcSettingsIpPort},
        {"both", res::kIdcSettingsEthernet, "999.1.1", "0", badAddress + "\n" + badPort, res::kIdcSettingsAddress},
        {"USB keeps its hidden fields", res::kIdcSettingsUsb, "999.1.1", "0", "", 0, "999.1.1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Prompts keeps its boxes across runs within one test, so each case starts from an empty
        // list.
        Prompts().messageBoxes.clear();
        OM_DIRECTORY_ENTRY entry;
        // A non-default address, so a write of any field would show up against before.
        entry.address = "10.0.0.5";
        const OM_DIRECTORY_ENTRY before = entry;
        Run(entry, false, [&](CConnectionSettingsDlg& d) {
            d.GetControl(res::kIdcSettingsAddress)->SetText(c.address);
            d.GetControl(res::kIdcSettingsIpPort)->SetText(c.port);
            // The radio is clicked after the texts are set, so the kind chosen last decides which
            // fields are checked; the host name case also shows that surrounding spaces are
            // trimmed when saved.
            Click(d, c.radio);
            Click(d, res::kIdcSettingsOk);
            EXPECT_EQ(d.IsOpen(), !c.refusal.empty());
            if (d.IsOpen()) {
                // With both fields wrong, focus goes to the address, the first field named in the
                // box.
                EXPECT_TRUE(d.GetControl(c.focus)->HasFocus());
                Click(d, kIdCancel);
            }
        });
        if (c.refusal.empty()) {
            EXPECT_TRUE(Prompts().messageBoxes.empty());
            EXPECT_EQ(entry.address, c.savedAddress);
            EXPECT_EQ(entry.ipPort, c.savedPort);
        } else {
            EXPECT_EQ(entry, before);
            ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
            EXPECT_EQ(Prompts().messageBoxes[0].text, c.refusal);
            EXPECT_EQ(Prompts().messageBoxes[0].caption, "Configuration Error");
        }
    }
}

}  // namespace
}  // namespace c_connection_settings_dlg_test
}  // namespace corvane
