// Two programs on one simulated logger, each changing other fields of the
// same configuration items: this program through Logger Configuration,
// another on a second link with its own writes. A Send writes each item as
// the logger holds it with only the fields this window changed put in, and
// its box names only a field both programs changed.
#include "LoggerConfigurationRoad.h"

#include "ModalDialogDriver.h"
#include "halvix/protocol/RequestTypes.h"
#include "icons/reporting/CModbusPage.h"
#include "icons/reporting/ModbusConfigItem.h"
#include "logger/CCfgCommPage.h"
#include "logger/CConfigDlgs.h"
#include "logger/CConfigSheet.h"
#include "logger/CSmtpSettingsDialog.h"
#include "logger/CSysConfigPage.h"
#include "logger/ConfigSendReport.h"
#include "platform/FrameAutomation.h"
#include "res/CfgCommIds.h"
#include "res/LoggerConfigIds.h"
#include "res/ResourceIds.h"
#include "res/ServerSettingsIds.h"
#include "res/SysConfigIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace corvane::test {
namespace config_send_fields_road_test {
namespace {

namespace fa = frame_automation;

using logger_configuration_road::ModbusBytes;
using logger_configuration_road::OddModbusItem;

class ConfigSendFieldsRoadTest : public logger_configuration_road::LoggerConfigurationRoad {
protected:
    // Opens Logger Configuration; once it has read the logger, lets the
    // other program act, then act change the configuration in the window
    // (any settings window it opens handed to onServer), and sends,
    // answering the boxes after it with answers (by default declining the
    // reset). True once sent.
    bool ChangeAndSend(const std::function<void()>& otherProgram, const std::function<void(CConfigDlgs&)>& act,
        const std::function<void(CSmtpSettingsDialog&)>& onServer = {}, std::deque<int> answers = {kIdCancel})
    {
        bool sent = false;
        WithModalDialogs(
            App(),
            [&] { EXPECT_TRUE(fa::ChooseMenuItem(*Shell().MainFrame(), CLaunchView::kLoggerConfigurationCommand)); },
            [&](Dialog* top) {
                if (auto* server = dynamic_cast<CSmtpSettingsDialog*>(top)) {
                    if (onServer)
                        onServer(*server);
                    return;
                }
                auto* config = dynamic_cast<CConfigDlgs*>(top);
                if (config == nullptr || sent || !ReadDone(*config))
                    return;
                sent = true;
                otherProgram();
                act(*config);
                Prompts().messageBoxes.clear();
                Prompts().messageBoxAnswers = answers;
                Click(*config, res::kIdcLoggerConfigSend);
            });
        return sent;
    }

    // Shows the Modbus page and types the response time-out.
    static void TypeModbusTimeout(CConfigDlgs& config, std::string_view timeout)
    {
        CConfigSheet& sheet = config.Sheet();
        ASSERT_TRUE(sheet.SetActivePage(sheet.GetPageIndex(*sheet.ModbusPage())));
        sheet.ModbusPage()->GetControl(res::kIdcModbusTimeout)->SetText(std::string(timeout));
    }

    // Shows the Communications page and presses its MQTT settings button;
    // the settings dialog runs modally inside the press.
    static void PressMqttSettings(CConfigDlgs& config) { PressServerSettings(config, res::kIdcCommMqttServer); }

    // Types into one box of the MQTT settings and presses OK, declining the
    // standard port offered in place of the one shown.
    void TypeInMqttSettingsAndOk(CSmtpSettingsDialog& server, int box, std::string_view text)
    {
        if (!server.IsOpen() || server.Kind() != kServerKindMqtt)
            return;
        server.GetControl(box)->SetText(std::string(text));
        Prompts().messageBoxAnswers = {kIdNo};
        Click(server, kIdOk);
    }

    // The box that names settings both this window and another program changed.
    std::vector<std::string> BoxesBothChanged()
    {
        const std::string opening = ConfigSendReport::OverwrittenText({});
        std::vector<std::string> texts;
        for (const MessageBoxRequest& box : Prompts().messageBoxes)
            if (box.text.starts_with(opening))
                texts.push_back(box.text);
        return texts;
    }
};

// The logger holds the odd Modbus item. While this window shows it, another
// program moves the port to 10600 and the node address to 42; this window
// changes only the response time-out. The logger then holds the other's
// port and node with this window's time-out, the rest as it was, and no
// box says both changed them.
TEST_F(ConfigSendFieldsRoadTest, AnotherLinksModbusPortAndNodeStayThroughAChangedTimeOut)
{
    Connect([](LoggerState& state) { state.items[ModbusConfigItem::kKey] = ModbusBytes(OddModbusItem()); });
    ModbusConfigItem other = OddModbusItem();
    other.tcpPort = 10600;
    other.serialWord = 0xE02A;  // node 42
    ASSERT_TRUE(ChangeAndSend(
        [&] {
            ASSERT_TRUE(OtherLinkSets({{ModbusConfigItem::kKey, ModbusBytes(other)}}));
        },
        [](CConfigDlgs& config) { TypeModbusTimeout(config, "30"); }));
    ModbusConfigItem expected = other;
    expected.modeWord = 0x531E;
    EXPECT_EQ(logger_->State().items.at(ModbusConfigItem::kKey), ModbusBytes(expected))
        << "the other's port and node, this window's time-out, the rest as held";
    EXPECT_TRUE(BoxesBothChanged().empty());
}

// Another program sets the MQTT retries to 2 while this window changes only
// the MQTT server port in the MQTT settings: the logger holds both, and no
// box says both changed them.
TEST_F(ConfigSendFieldsRoadTest, AnotherLinksMqttRetriesStayThroughAChangedMqttPort)
{
    Connect();
    std::vector<std::uint8_t> other = logger_->State().items.at(72);
    other[0] = 2;
    other[1] = 0;
    ASSERT_TRUE(ChangeAndSend(
        [&] {
            ASSERT_TRUE(OtherLinkSets({{72, other}}));
        },
        [](CConfigDlgs& config) { ASSERT_NO_FATAL_FAILURE(PressMqttSettings(config)); },
        [&](CSmtpSettingsDialog& server) { TypeInMqttSettingsAndOk(server, res::kIdcServerPort, "1884"); }));
    std::vector<std::uint8_t> expected = other;
    expected[4] = 1884 & 0xFF;
    expected[5] = 1884 >> 8;
    EXPECT_EQ(logger_->State().items.at(72), expected) << "the other's retries, this window's port";
    EXPECT_TRUE(BoxesBothChanged().empty());
}

// Another program moves the Modbus port and sets the response time-out to
// 50; this window sets the time-out to 30. The port stays the other's, the
// time-out is this window's, and the box names the time-out alone.
TEST_F(ConfigSendFieldsRoadTest, TheBoxNamesOnlyTheFieldBothChanged)
{
    Connect([](LoggerState& state) { state.items[ModbusConfigItem::kKey] = ModbusBytes(OddModbusItem()); });
    ModbusConfigItem other = OddModbusItem();
    other.tcpPort = 10600;
    other.modeWord = 0x5332;  // time-out 50
    ASSERT_TRUE(ChangeAndSend(
        [&] {
            ASSERT_TRUE(OtherLinkSets({{ModbusConfigItem::kKey, ModbusBytes(other)}}));
        },
        [](CConfigDlgs& config) { TypeModbusTimeout(config, "30"); }, {},
        {kIdOk, kIdCancel}));  // the box seen, no reset
    ModbusConfigItem expected = other;
    expected.modeWord = 0x531E;
    EXPECT_EQ(logger_->State().items.at(ModbusConfigItem::kKey), ModbusBytes(expected));
    EXPECT_EQ(BoxesBothChanged(),
        std::vector<std::string>{ConfigSendReport::OverwrittenText({{"Modbus", "Response Timeout"}})});
}

// The logger holds a LOW battery threshold of 3.1234567 V, which the System
// page shows as "3.12346", and byte 1 of the MQTT switch item set to 3,
// which the page never writes. This window changes only the OFF threshold
// and the MQTT heartbeat (10 to 12): the logger keeps its LOW threshold and
// byte 1 as it held them.
TEST_F(ConfigSendFieldsRoadTest, AHeldThresholdAndTheMqttSwitchsByteOneStayThroughAChangedNeighbour)
{
    constexpr float kHeldLow = 3.1234567f;
    const auto floatBytes = [](float value) {
        const auto bits = std::bit_cast<std::uint32_t>(value);
        return std::vector<std::uint8_t>{static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
    };
    std::vector<std::uint8_t> thresholds;
    Connect([&](LoggerState& state) {
        thresholds = state.items.at(92);
        const std::vector<std::uint8_t> low = floatBytes(kHeldLow);
        std::copy(low.begin(), low.end(), thresholds.begin());
        state.items[92] = thresholds;
        state.items[73] = {0, 3, 10, 0};
    });
    std::string shownLow;
    ASSERT_TRUE(ChangeAndSend([] {},
        [&](CConfigDlgs& config) {
            CSysConfigPage& system = config.Sheet().SystemPage();
            ASSERT_TRUE(config.Sheet().SetActivePage(config.Sheet().GetPageIndex(system)));
            shownLow = system.GetControl(res::kIdcSysThresholdLow)->GetText();
            system.GetControl(res::kIdcSysThresholdOff)->SetText("2.5");
            ASSERT_NO_FATAL_FAILURE(PressMqttSettings(config));
        },
        [&](CSmtpSettingsDialog& server) { TypeInMqttSettingsAndOk(server, res::kIdcServerHeartbeat, "12"); }));
    EXPECT_EQ(shownLow, "3.12346");
    const LoggerState state = logger_->State();
    std::vector<std::uint8_t> expected = thresholds;
    const std::vector<std::uint8_t> off = floatBytes(2.5f);
    std::copy(off.begin(), off.end(), expected.begin() + 12);
    EXPECT_EQ(state.items.at(92), expected) << "LOW as held, OFF as typed";
    EXPECT_EQ(state.items.at(73), (std::vector<std::uint8_t>{0, 3, 12, 0})) << "byte 1 as held, the new heartbeat";
    EXPECT_TRUE(BoxesBothChanged().empty());
}

}  // namespace
}  // namespace config_send_fields_road_test
}  // namespace corvane::test
