#pragma once

// The road to Logger Configuration shared by the tests that drive it
// through the whole program against the simulated logger: connecting over
// the network, telling when the dialog has read the logger, pressing its
// buttons, the boxes and requests it left, and another program's writes on
// a second link.
#include "LoggerConnectionTest.h"
#include "ModalDialogDriver.h"
#include "commwindow/CLaunchView.h"
#include "halvix/protocol/RequestTypes.h"
#include "icons/reporting/ModbusConfigItem.h"
#include "logger/CCfgCommPage.h"
#include "logger/CConfigDlgs.h"
#include "logger/CConfigSheet.h"
#include "platform/ButtonControl.h"
#include "platform/FrameAutomation.h"
#include "tests/loggersim/WireClient.h"
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane::test {
namespace logger_configuration_road {

inline std::vector<std::uint8_t> ModbusBytes(const ModbusConfigItem& item)
{
    std::vector<std::uint8_t> made(ModbusConfigItem::kSize);
    item.Write(made);
    return made;
}

// A Modbus item this program would not write itself: a TCP server that is
// also an RTU slave, on port 10502, with the serial word's unused bit 13
// and an allowed table holding a repeat.
inline ModbusConfigItem OddModbusItem()
{
    ModbusConfigItem odd;
    odd.serialWord = 0xE001;  // node 1, bit 13, filter, single addresses
    odd.tcpPort = 10502;
    odd.allowed[0] = odd.allowed[1] = 0x0100000A;  // 10.0.0.1 twice
    odd.allowed[3] = 0x0300000A;
    odd.modeWord = 0x530A;  // TCP server, RTU slave, delay 4, time-out 10
    return odd;
}

class LoggerConfigurationRoad : public LoggerConnectionTest {
protected:
    // Starts a logger (adjust changes its state first) and the program,
    // with settings as its settings file when given, and connects.
    void Connect(const std::function<void(LoggerState&)>& adjust = {}, std::string_view settings = {})
    {
        if (!settings.empty())
            std::ofstream(Scratch() / "settings.ini") << settings;
        StartLogger(false, false, LoggerState{}.firmwareVersion, adjust);
        SaveConnections();
        StartProgram();
        ConnectThroughTheDialog("Plant network");
        ASSERT_TRUE(Shell().Connection().IsConnected());
    }

    bool Boxed(std::string_view text) const
    {
        const auto& boxes = const_cast<LoggerConfigurationRoad*>(this)->Prompts().messageBoxes;
        return std::any_of(boxes.begin(), boxes.end(), [&](const MessageBoxRequest& box) { return box.text == text; });
    }

    bool Took(std::uint16_t type) const
    {
        const auto types = logger_->RequestTypes();
        return std::find(types.begin(), types.end(), type) != types.end();
    }

    static bool ReadDone(const CConfigDlgs& dialog)
    {
        return dialog.Sheet().IsShown() && !dialog.Transfer().Busy() && dialog.Transfer().ReadComplete();
    }

    // Opens Logger Configuration from the menu, with onRead called once on
    // the dialog when its read is done and onOther on every other dialog
    // on top (the server settings, the reset question's dialog).
    void RunConfiguration(
        const std::function<void(CConfigDlgs&)>& onRead, const std::function<void(Dialog*)>& onOther = {})
    {
        bool read = false;
        WithModalDialogs(
            App(),
            [&] {
                EXPECT_TRUE(
                    frame_automation::ChooseMenuItem(*Shell().MainFrame(), CLaunchView::kLoggerConfigurationCommand));
            },
            [&](Dialog* top) {
                auto* config = dynamic_cast<CConfigDlgs*>(top);
                if (config == nullptr) {
                    if (onOther)
                        onOther(top);
                    return;
                }
                if (read || !ReadDone(*config))
                    return;
                read = true;
                onRead(*config);
            });
        EXPECT_TRUE(read) << "the configuration was not read";
    }

    static void Click(const Dialog& dialog, int id) { dialog.GetControlAs<ButtonControl>(id)->Click(); }

    // Shows the sheet's Communications page and presses one of its server
    // settings buttons; the settings dialog runs modally inside the press.
    static void PressServerSettings(CConfigDlgs& config, int button)
    {
        CConfigSheet& sheet = config.Sheet();
        ASSERT_TRUE(sheet.SetActivePage(sheet.GetPageIndex(*sheet.CommPage())));
        Click(*sheet.CommPage(), button);
    }

    // Another program, on a second link, sets each item (key, value); true
    // once the logger has accepted every one.
    bool OtherLinkSets(const std::vector<std::pair<std::uint8_t, std::vector<std::uint8_t>>>& items)
    {
        WireClient other(logger_->Port());
        std::uint32_t id = 0;
        for (const auto& [key, value] : items) {
            std::vector<std::uint8_t> payload{key};
            payload.insert(payload.end(), value.begin(), value.end());
            other.Send(kRequestCfSet, ++id, payload);
        }
        std::size_t replies = 0;
        for (int round = 0; round < 20 && replies < items.size(); ++round) {
            const std::vector<Frame> frames = other.Receive(1);
            if (frames.empty())
                break;
            if (frames[0].kind == FrameKind::Reply) {
                EXPECT_FALSE(frames[0].error) << frames[0].requestId;
                ++replies;
            }
        }
        return replies == items.size();
    }
};

}  // namespace logger_configuration_road
}  // namespace corvane::test
