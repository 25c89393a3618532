// The logger's settings as a user edits them through the whole program,
// against the simulated logger with its shipped configuration: values the
// logger cannot use are refused on "Send to Logger", each page naming all
// of its problems in one box with the first field in focus, and nothing
// reaches the logger until they are mended; then the mended values go.
#include "LoggerConnectionTest.h"

#include "halvix/protocol/RequestTypes.h"
#include "icons/reporting/CModbusPage.h"
#include "logger/CCfgCommPage.h"
#include "logger/CConfigDlgs.h"
#include "logger/CConfigSheet.h"
#include "logger/CFrontPanelCfgPage.h"
#include "logger/CSysConfigPage.h"
#include "platform/FrameAutomation.h"
#include "res/CfgCommIds.h"
#include "res/LoggerConfigIds.h"
#include "res/ResourceIds.h"
#include "res/SysConfigIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace corvane::test {
namespace logger_settings_refusal_test {
namespace {

namespace fa = frame_automation;

// Fixture that starts the simulated logger, then the program connected to it, and lets a test read
// the logger's stored state, the message boxes shown and the requests the logger received.
class LoggerSettingsRefusalTest : public LoggerConnectionTest {
protected:
    void SetUp() override
    {
        // The logger must be running and its connection saved before the program starts, so that
        // the dialog can connect to "Plant network".
        StartLogger(false, false);
        SaveConnections();
        StartProgram();
        ConnectThroughTheDialog("Plant network");
        ASSERT_TRUE(Shell().Connection().IsConnected());
    }

    // The simulated logger's stored state, byte for byte.
    std::string StateFile() const
    {
        // Reads the whole file as raw bytes; a missing file gives an empty string, which the test
        // rejects once it takes its snapshot.
        std::ifstream in(Scratch() / "logger" / kLoggerStateFileName, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The texts of the boxes shown since the last call.
    std::vector<std::string> TakeBoxTexts()
    {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& box : Prompts().messageBoxes)
            texts.push_back(box.text);
        // Clearing makes each call return only the boxes shown since the previous one, so a test
        // can tell one box from two.
        Prompts().messageBoxes.clear();
        return texts;
    }

    bool Took(std::uint16_t type) const
    {
        // Every request type the simulated logger has received since it started, so a request of
        // this type sent at any earlier point also counts.
        const auto types = logger_->RequestTypes();
        return std::find(types.begin(), types.end(), type) != types.end();
    }

    static void Type(Dialog& page, int id, std::string_view text) { page.GetControl(id)->SetText(text); }
    static bool Focused(Dialog& page, int id) { return page.GetControl(id)->HasFocus(); }
};

TEST_F(LoggerSettingsRefusalTest, BadValuesAreRefusedPageByPageAndNothingIsSentUntilMended)
{
    enum class Stage { Read, SystemRefused, CommRefused, ModbusRefused, Sent };
    Stage stage = Stage::Read;
    std::string stored;
    bool sawDialog = false;
    RecordingWindow driver;
    // Runs on each 50 ms timer tick while the modal dialog's message loop is running, so each
    // stage acts once and then waits for the next tick; ticks that find no open logger dialog do
    // nothing.
    driver.onMessage = [&](Message&) {
        auto* dialog = dynamic_cast<CConfigDlgs*>(view_->OpenLoggerDialog());
        if (dialog == nullptr)
            return std::intptr_t{0};
        sawDialog = true;
        CConfigSheet& sheet = dialog->Sheet();
        const auto send = [&] { dialog->GetControlAs<ButtonControl>(res::kIdcLoggerConfigSend)->Click(); };
        // What every refusal leaves: the sheet shown, nothing sent, the logger's state as it was.
        const auto nothingSent = [&] {
            EXPECT_TRUE(sheet.IsShown());
            EXPECT_FALSE(Took(kRequestCfSet));
            EXPECT_EQ(StateFile(), stored) << "the simulator's stored state changed";
        };
        switch (stage) {
        case Stage::Read: {
            // Until the sheet is shown and the read from the logger has finished, nothing is
            // typed, since the values read would overwrite the edits.
            if (!sheet.IsShown() || dialog->Transfer().Busy() || !dialog->Transfer().ReadComplete())
                return std::intptr_t{0};
            // A snapshot of the logger's state before any edit; each refusal must leave it byte
            // for byte the same.
            stored = StateFile();
            EXPECT_FALSE(stored.empty());
            // Throws away any boxes shown while the settings were read, so the next check sees
            // only the refusal's box.
            TakeBoxTexts();
            CSysConfigPage& system = sheet.SystemPage();
            Type(system, res::kIdcSysUnitName, "");
            Type(system, res::kIdcSysThresholdLow, "99");
            // The page is not left with its problems: one box names them all.
            EXPECT_FALSE(sheet.SetActivePage(sheet.GetPageIndex(sheet.FrontPanelPage())));
            EXPECT_EQ(TakeBoxTexts(),
                std::vector<std::string>{"Correct these settings:\n\n- Unit Name: enter a name; it cannot be empty.\n"
                                         "- LOW: enter a number of volts from 2 V to 4.5 V."});
            EXPECT_EQ(sheet.GetActivePage(), &system);
            // Sending while the page is still wrong must show the same single box again, keep the
            // page and put focus on its first bad field, Unit Name.
            send();
            EXPECT_EQ(TakeBoxTexts(),
                std::vector<std::string>{"Correct these settings:\n\n- Unit Name: enter a name; it cannot be empty.\n"
                                         "- LOW: enter a number of volts from 2 V to 4.5 V."})
                << "one box, and no second one after it";
            EXPECT_EQ(sheet.GetActivePage(), &system);
            EXPECT_TRUE(Focused(system, res::kIdcSysUnitName));
            stage = Stage::SystemRefused;
            return std::intptr_t{0};
        }
        case Stage::SystemRefused: {
            nothingSent();
            CSysConfigPage& system = sheet.SystemPage();
            Type(system, res::kIdcSysUnitName, "Pump house");
            Type(system, res::kIdcSysThresholdLow, "3.3");
            CCfgCommPage& comm = *sheet.CommPage();
            EXPECT_TRUE(sheet.SetActivePage(sheet.GetPageIndex(comm)));
            // The shipped ports are 4660 and 80; typing 80 into the program's port makes the two
            // clash.
            EXPECT_EQ(comm.GetControl(res::kIdcCommQuvPort)->GetText(), "4660");
            EXPECT_EQ(comm.GetControl(res::kIdcCommHttpPort)->GetText(), "80");
            // The program's port on the web server's.
            Type(comm, res::kIdcCommQuvPort, "80");
            send();
            EXPECT_EQ(TakeBoxTexts(),
                std::vector<std::string>{"Via Corvane and Via Browser (HTTP) are both port 80: each of the logger's "
                                         "ports must be different."});
            EXPECT_EQ(sheet.GetActivePage(), &comm);
            // For a clash, focus goes to the HTTP port field, not to the Quv field the user just
            // edited.
            EXPECT_TRUE(Focused(comm, res::kIdcCommHttpPort));
            stage = Stage::CommRefused;
            return std::intptr_t{0};
        }
        case Stage::CommRefused: {
            nothingSent();
            CCfgCommPage& comm = *sheet.CommPage();
            Type(comm, res::kIdcCommQuvPort, "4660");
            // Moving HTTP to 1502 mends the clash; 1502 is then used to make the Modbus port clash
            // next.
            Type(comm, res::kIdcCommHttpPort, "1502");
            // The Modbus page takes the web server's new port as its own.
            CModbusPage& modbus = *sheet.ModbusPage();
            EXPECT_TRUE(sheet.SetActivePage(sheet.GetPageIndex(modbus)));
            // Changing pages shows no box, because the system and comm pages now pass their
            // checks.
            EXPECT_TRUE(TakeBoxTexts().empty());
            modbus.GetControlAs<ButtonControl>(res::kIdcModbusTcpServer)->Click();
            Type(modbus, res::kIdcModbusPort, "1502");
            send();
            EXPECT_EQ(TakeBoxTexts(),
                std::vector<std::string>{"Selected Modbus TCP port conflicts with HTTP or Quv TCP port"})
                << "one box, and no second one after it";
            EXPECT_EQ(sheet.GetActivePage(), &modbus);
            EXPECT_TRUE(Focused(modbus, res::kIdcModbusPort));
            stage = Stage::ModbusRefused;
            return std::intptr_t{0};
        }
        case Stage::ModbusRefused:
            nothingSent();
            // Any free port works here; 1503 clashes with neither 4660 nor 1502.
            Type(*sheet.ModbusPage(), res::kIdcModbusPort, "1503");
            // The stage is set before the click, so ticks that come while the send runs, or after
            // it, do nothing.
            stage = Stage::Sent;
            send();
            return std::intptr_t{0};
        case Stage::Sent: return std::intptr_t{0};
        }
        return std::intptr_t{0};
    };
    driver.SetTimer(1, 50);
    ASSERT_TRUE(fa::ChooseMenuItem(*Shell().MainFrame(), CLaunchView::kLoggerConfigurationCommand));
    // At most 1200 rounds of 50 ms, about a minute; the wait ends early once the dialog has been
    // seen and has then closed.
    for (int round = 0; round < 1200 && (!sawDialog || view_->OpenLoggerDialog() != nullptr); ++round)
        App().WaitMilliseconds(50);
    driver.KillTimer(1);
    // Aborts a dialog still open, so that a failing run does not hang.
    if (Dialog* left = view_->OpenLoggerDialog()) {
        ADD_FAILURE() << "the dialog stayed open";
        left->EndDialog(kIdAbort);
    }
    App().ProcessPending();
    // Reaching Sent shows that every refusal stage ran in order.
    ASSERT_EQ(stage, Stage::Sent);

    // The mended values reached the logger.
    const LoggerState state = logger_->State();
    EXPECT_EQ(state.unitName, "Pump house");
    const auto u16 = [&](std::uint8_t key, std::size_t at) {
        // Reads a 16-bit little-endian value: low byte at `at`, high byte at `at + 1`, so bytes
        // 0xDC 0x05 give 1502.
        return state.items.at(key).at(at) | (state.items.at(key).at(at + 1) << 8);
    };
    EXPECT_EQ(u16(7, 0), 1502) << "the web server's port";
    // The Quv port sits two bytes after the web server's port in the same item and holds the 4660
    // typed back in.
    EXPECT_EQ(u16(7, 2), 4660);
    // The Modbus port typed last, 1503.
    EXPECT_EQ(u16(42, 2), 1503);
    EXPECT_TRUE(Took(kRequestReset));
}

}  // namespace
}  // namespace logger_settings_refusal_test
}  // namespace corvane::test
