// Values another program on a second link has put on the logger, which
// this program would refuse or would not write itself, through the whole
// program against the simulated logger: while the user leaves them alone
// they neither keep a configuration page nor block a send, no box says
// they were changed, and they reach the logger again as it holds them.
#include "LoggerConfigurationRoad.h"

#include "TestOutput.h"
#include "halvix/protocol/RequestTypes.h"
#include "icons/reporting/CModbusPage.h"
#include "icons/reporting/ModbusConfigItem.h"
#include "logger/CCfgCommPage.h"
#include "logger/CConfigDlgs.h"
#include "logger/CConfigSheet.h"
#include "logger/CSmtpSettingsDialog.h"
#include "logger/CSysConfigPage.h"
#include "platform/ButtonControl.h"
#include "res/CfgCommIds.h"
#include "res/LoggerConfigIds.h"
#include "res/ResourceIds.h"
#include "res/ServerSettingsIds.h"
#include "res/SysConfigIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace corvane::test {
namespace held_values_road_test {
namespace {

constexpr std::string_view kHeartbeatSetTo60 = "The MQTT Heartbeat must be <= 60 minutes.\n\nValue is set to 60.";
constexpr std::string_view kTimeoutRefused = "Max response timeout is 100 (10 seconds)";

class HeldValuesRoadTest : public logger_configuration_road::LoggerConfigurationRoad {
protected:
    bool BoxStartsWith(std::string_view text) const
    {
        const auto& boxes = const_cast<HeldValuesRoadTest*>(this)->Prompts().messageBoxes;
        return std::any_of(
            boxes.begin(), boxes.end(), [&](const MessageBoxRequest& box) { return box.text.starts_with(text); });
    }

    // The logger's Modbus item with its mode word set to modeWord.
    std::vector<std::uint8_t> ModbusItemWithMode(std::uint16_t modeWord) const
    {
        std::vector<std::uint8_t> item = logger_->State().items.at(ModbusConfigItem::kKey);
        item.at(100) = static_cast<std::uint8_t>(modeWord);
        item.at(101) = static_cast<std::uint8_t>(modeWord >> 8);
        return item;
    }
};

// The logger holds a Modbus response time-out of 150, which the page
// refuses when typed. The user shows the Modbus page, leaves it for the
// System page and changes only the unit name: the page lets go, the Send
// goes through, and the logger keeps its time-out.
TEST_F(HeldValuesRoadTest, AHeldModbusTimeoutOf150KeepsNoPageAndIsKeptThroughASendOfAnotherPage)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    const std::vector<std::uint8_t> held = ModbusItemWithMode(0x0396);  // delay 4, time-out 150
    ASSERT_TRUE(OtherLinkSets({{ModbusConfigItem::kKey, held}}));
    bool left = false;
    std::string shownTimeout;
    RunConfiguration([&](CConfigDlgs& config) {
        CConfigSheet& sheet = config.Sheet();
        ASSERT_TRUE(sheet.SetActivePage(sheet.GetPageIndex(*sheet.ModbusPage())));
        shownTimeout = sheet.ModbusPage()->GetControl(res::kIdcModbusTimeout)->GetText();
        left = sheet.SetActivePage(sheet.GetPageIndex(sheet.SystemPage()));
        sheet.SystemPage().GetControl(res::kIdcSysUnitName)->SetText("Pump house");
        Prompts().messageBoxAnswers = {kIdCancel};  // no reset
        Click(config, res::kIdcLoggerConfigSend);
    });
    EXPECT_EQ(shownTimeout, "150") << "the page shows the logger's time-out";
    EXPECT_TRUE(left) << "the Modbus page let the user leave";
    EXPECT_FALSE(BoxStartsWith(kTimeoutRefused));
    const LoggerState state = logger_->State();
    EXPECT_EQ(state.unitName, "Pump house") << "the change of another page was sent";
    EXPECT_EQ(state.items.at(ModbusConfigItem::kKey), held) << "the time-out of 150 as the logger held it";
}

// The logger holds an MQTT heartbeat of 99. Logger Configuration opens
// without "Value is set to 60"; the MQTT settings show the logger's 99 and
// close with OK unchanged; leaving the Communications page says nothing;
// a Send of another change leaves the logger's 99.
TEST_F(HeldValuesRoadTest, AHeldHeartbeatOf99IsShownAsTheLoggersAndNotSetTo60)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    std::vector<std::uint8_t> mqttSwitch = logger_->State().items.at(73);
    mqttSwitch.at(2) = 99;
    mqttSwitch.at(3) = 0;
    ASSERT_TRUE(OtherLinkSets({{73, mqttSwitch}}));
    bool boxedAtOpening = true;
    std::string shownHeartbeat;
    std::string shownUnits;
    bool mqttClosedByOk = false;
    bool left = false;
    RunConfiguration(
        [&](CConfigDlgs& config) {
            boxedAtOpening = Boxed(kHeartbeatSetTo60);
            CConfigSheet& sheet = config.Sheet();
            ASSERT_TRUE(sheet.SetActivePage(sheet.GetPageIndex(*sheet.CommPage())));
            Click(*sheet.CommPage(), res::kIdcCommMqttServer);
            left = sheet.SetActivePage(sheet.GetPageIndex(sheet.SystemPage()));
            sheet.SystemPage().GetControl(res::kIdcSysUnitName)->SetText("Pump house");
            Prompts().messageBoxAnswers = {kIdCancel};  // no reset
            Click(config, res::kIdcLoggerConfigSend);
        },
        [&](Dialog* top) {
            auto* server = dynamic_cast<CSmtpSettingsDialog*>(top);
            if (server == nullptr || server->Kind() != kServerKindMqtt || mqttClosedByOk)
                return;
            shownHeartbeat = server->GetControl(res::kIdcServerHeartbeat)->GetText();
            shownUnits = server->GetControl(res::kIdcServerHeartbeatUnits)->GetText();
            // The standard port offered in place of the logger's own, declined.
            Prompts().messageBoxAnswers = {kIdNo};
            Click(*server, kIdOk);
            mqttClosedByOk = !server->IsOpen() && server->EndCode() == kIdOk;
        });
    EXPECT_FALSE(boxedAtOpening) << "no box as the configuration opens";
    EXPECT_EQ(shownHeartbeat, "99") << "the MQTT settings show the logger's heartbeat";
    EXPECT_EQ(shownUnits, CSmtpSettingsDialog::kHeldHeartbeatUnitsText) << "as the logger's";
    EXPECT_TRUE(mqttClosedByOk);
    EXPECT_TRUE(left);
    EXPECT_FALSE(Boxed(kHeartbeatSetTo60));
    const LoggerState state = logger_->State();
    EXPECT_EQ(state.unitName, "Pump house");
    EXPECT_EQ(state.items.at(73), mqttSwitch) << "the logger keeps its heartbeat of 99";
}

// The logger is both an RTU slave and a TCP server. The user unticks RTU
// Slave: TCP Server stays ticked, and the Send leaves the logger a TCP
// server only.
TEST_F(HeldValuesRoadTest, UntickingRtuSlaveOnALoggerWithBothRolesLeavesTcpServer)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    const std::vector<std::uint8_t> both = ModbusItemWithMode(0x530A);  // slave, server, delay 4, time-out 10
    ASSERT_TRUE(OtherLinkSets({{ModbusConfigItem::kKey, both}}));
    bool serverShownBefore = false;
    bool serverShownAfter = false;
    RunConfiguration([&](CConfigDlgs& config) {
        CConfigSheet& sheet = config.Sheet();
        ASSERT_TRUE(sheet.SetActivePage(sheet.GetPageIndex(*sheet.ModbusPage())));
        CModbusPage& page = *sheet.ModbusPage();
        serverShownBefore = page.GetControlAs<ButtonControl>(res::kIdcModbusTcpServer)->GetCheck() != 0;
        ASSERT_NE(page.GetControlAs<ButtonControl>(res::kIdcModbusRtuSlave)->GetCheck(), 0);
        Click(page, res::kIdcModbusRtuSlave);
        serverShownAfter = page.GetControlAs<ButtonControl>(res::kIdcModbusTcpServer)->GetCheck() != 0;
        (void)config.SaveImage(OutputFile("HeldValuesRtuSlaveUnticked.png").string());
        Prompts().messageBoxAnswers = {kIdCancel};  // no reset
        Click(config, res::kIdcLoggerConfigSend);
    });
    EXPECT_TRUE(serverShownBefore);
    EXPECT_TRUE(serverShownAfter) << "unticking RTU Slave leaves TCP Server ticked";
    std::vector<std::uint8_t> expected = both;
    expected.at(101) = 0x13;  // TCP server only
    EXPECT_EQ(logger_->State().items.at(ModbusConfigItem::kKey), expected);
}

}  // namespace
}  // namespace held_values_road_test
}  // namespace corvane::test
