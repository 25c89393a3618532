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
#include "logger/ConfigSendRules.h"
#include "platform/FrameAutomation.h"
#include "res/CfgCommIds.h"
#include "res/LoggerConfigIds.h"
#include "res/ResourceIds.h"
#include "res/ServerSettingsIds.h"
#include "res/SysConfigIds.h"
#include "shell/SettingProblem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

constexpr std::uint8_t kPortItemKey = 7;
constexpr std::uint8_t kUnitNameKey = 17;
constexpr std::uint8_t kThresholdsKey = 92;

// The port item: the HTTP port, then the port of this program.
std::vector<std::uint8_t> PortItem(std::uint16_t http, std::uint16_t program)
{
    return {static_cast<std::uint8_t>(http), static_cast<std::uint8_t>(http >> 8), static_cast<std::uint8_t>(program),
        static_cast<std::uint8_t>(program >> 8)};
}

// The battery thresholds LOW, CRITICAL, STOP and OFF as the logger holds them.
std::vector<std::uint8_t> ThresholdItem(const std::array<float, 4>& volts)
{
    std::vector<std::uint8_t> item;
    for (const float value : volts) {
        const auto bits = std::bit_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            item.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
    return item;
}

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

    static void ShowPage(CConfigDlgs& config, PropertyPage& page)
    {
        ASSERT_TRUE(config.Sheet().SetActivePage(config.Sheet().GetPageIndex(page)));
    }

    // The CxCfSet requests the logger took so far, from either link.
    std::size_t ItemWrites() const
    {
        const std::vector<std::uint16_t> types = logger_->RequestTypes();
        return static_cast<std::size_t>(std::count(types.begin(), types.end(), kRequestCfSet));
    }

    bool BoxedStartingWith(std::string_view head)
    {
        return std::any_of(Prompts().messageBoxes.begin(), Prompts().messageBoxes.end(),
            [&](const MessageBoxRequest& box) { return box.text.starts_with(head); });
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

// The logger holds Via Corvane 4661. Another program moves the HTTP port
// from 80 to 8080 while this window moves only Via Corvane to 4662: the
// logger then holds both moves, and no box names a port.
TEST_F(ConfigSendFieldsRoadTest, AnotherLinksHttpPortStaysThroughAChangedViaCorvanePort)
{
    Connect([](LoggerState& state) { state.items[kPortItemKey] = PortItem(80, 4661); });
    ASSERT_TRUE(ChangeAndSend(
        [&] {
            ASSERT_TRUE(OtherLinkSets({{kPortItemKey, PortItem(8080, 4661)}}));
        },
        [](CConfigDlgs& config) {
            ASSERT_NO_FATAL_FAILURE(ShowPage(config, *config.Sheet().CommPage()));
            config.Sheet().CommPage()->GetControl(res::kIdcCommQuvPort)->SetText("4662");
        }));
    EXPECT_EQ(logger_->State().items.at(kPortItemKey), PortItem(8080, 4662))
        << "the other's HTTP port, this window's Via Corvane";
    EXPECT_TRUE(BoxesBothChanged().empty());
    EXPECT_FALSE(BoxedStartingWith(ConfigSendRules::kRefusalHead));
}

// Another program lowers STOP to 2.85 V while this window raises OFF to
// 2.9 V, each right against what it read (3.0 and 2.8 V). The Send is
// refused with both values named: nothing is written, and the sheet shows
// again with this window's OFF. Lowered to 2.75 V, OFF then goes, beside
// the other's STOP.
TEST_F(ConfigSendFieldsRoadTest, AnotherLinksStopAndThisWindowsOffThatWouldCrossItAreRefusedWithBothValues)
{
    Connect();
    const std::vector<std::uint8_t> otherStop = ThresholdItem({3.3f, 3.1f, 2.85f, 2.8f});
    enum class Stage { Reading, Refused, Sent } stage = Stage::Reading;
    std::size_t writesBefore = 0;
    std::size_t writesAtRefusal = 0;
    std::vector<std::uint8_t> heldAtRefusal;
    std::string offShown;
    bool systemPageShown = false;
    std::vector<std::string> refusals;
    WithModalDialogs(
        App(), [&] { EXPECT_TRUE(fa::ChooseMenuItem(*Shell().MainFrame(), CLaunchView::kLoggerConfigurationCommand)); },
        [&](Dialog* top) {
            auto* config = dynamic_cast<CConfigDlgs*>(top);
            if (config == nullptr || !ReadDone(*config))
                return;
            CSysConfigPage& system = config->Sheet().SystemPage();
            if (stage == Stage::Reading) {
                stage = Stage::Refused;
                ASSERT_TRUE(OtherLinkSets({{kThresholdsKey, otherStop}}));
                writesBefore = ItemWrites();
                ASSERT_NO_FATAL_FAILURE(ShowPage(*config, system));
                system.GetControl(res::kIdcSysThresholdOff)->SetText("2.9");
                Prompts().messageBoxes.clear();
                Prompts().messageBoxAnswers = {kIdCancel};  // no reset, should the Send go
                Click(*config, res::kIdcLoggerConfigSend);
                return;
            }
            if (stage != Stage::Refused || Prompts().messageBoxes.empty())
                return;
            stage = Stage::Sent;
            for (const MessageBoxRequest& box : Prompts().messageBoxes)
                refusals.push_back(box.text);
            writesAtRefusal = ItemWrites();
            heldAtRefusal = logger_->State().items.at(kThresholdsKey);
            offShown = system.GetControl(res::kIdcSysThresholdOff)->GetText();
            systemPageShown = config->Sheet().IsShown() && config->Sheet().GetActivePage() == &system;
            system.GetControl(res::kIdcSysThresholdOff)->SetText("2.75");
            Prompts().messageBoxAnswers = {kIdCancel};  // no reset
            Click(*config, res::kIdcLoggerConfigSend);
        });
    ASSERT_EQ(stage, Stage::Sent) << "no box came after the first Send";
    const ConfigRuleBreak expected{{{"System", "Battery threshold STOP"}, "2.85 V", false},
        {{"System", "Battery threshold OFF"}, "2.9 V", true},
        "Battery threshold OFF cannot be above Battery threshold STOP: the thresholds fall in the order LOW, "
        "CRITICAL, STOP, OFF."};
    EXPECT_EQ(refusals, std::vector<std::string>{ConfigSendRules::RefusalText({expected})});
    EXPECT_EQ(writesAtRefusal, writesBefore) << "nothing was sent";
    EXPECT_EQ(heldAtRefusal, otherStop);
    EXPECT_EQ(offShown, "2.9") << "the sheet shows this window's entry again";
    EXPECT_TRUE(systemPageShown);
    EXPECT_EQ(logger_->State().items.at(kThresholdsKey), ThresholdItem({3.3f, 3.1f, 2.85f, 2.75f}))
        << "the other's STOP, this window's second OFF";
}

// The logger holds its HTTP port and its Modbus TCP port both at 80, which
// this program would refuse, and Via Corvane at 4661. The user types 0 as
// Via Corvane, which puts both ports back to 4660 and 80 (this window sets
// both), and sends again: the clash the logger held blocks nothing.
TEST_F(ConfigSendFieldsRoadTest, AClashTheLoggerHeldAtOpeningBlocksNothingAtSend)
{
    Connect([](LoggerState& state) {
        state.items[kPortItemKey] = PortItem(80, 4661);
        ModbusConfigItem modbus = ModbusConfigItem::Read(state.items.at(ModbusConfigItem::kKey));
        modbus.tcpPort = 80;
        state.items[ModbusConfigItem::kKey] = ModbusBytes(modbus);
    });
    const std::vector<std::uint8_t> heldModbus = logger_->State().items.at(ModbusConfigItem::kKey);
    std::string quvShownAfterZero;
    ASSERT_TRUE(ChangeAndSend([] {},
        [&](CConfigDlgs& config) {
            CCfgCommPage& comm = *config.Sheet().CommPage();
            ASSERT_NO_FATAL_FAILURE(ShowPage(config, comm));
            comm.GetControl(res::kIdcCommQuvPort)->SetText("0");
            // The page puts both ports back and shows them before anything is sent.
            Click(config, res::kIdcLoggerConfigSend);
            quvShownAfterZero = comm.GetControl(res::kIdcCommQuvPort)->GetText();
        }));
    EXPECT_EQ(quvShownAfterZero, "4660");
    EXPECT_FALSE(BoxedStartingWith(ConfigSendRules::kRefusalHead));
    EXPECT_EQ(logger_->State().items.at(kPortItemKey), PortItem(80, 4660));
    EXPECT_EQ(logger_->State().items.at(ModbusConfigItem::kKey), heldModbus) << "the Modbus port as held";
}

// A 0 typed as Via Corvane puts both ports back to their defaults, so this
// window sets both, the HTTP port too although the logger held its default
// 80 at the read: another program's HTTP port 8081, set after the read,
// goes under this window's 80, and the box names the HTTP port.
TEST_F(ConfigSendFieldsRoadTest, AZeroTypedAsViaCorvaneSetsBothPortsOverAnotherLinksHttpPort)
{
    Connect([](LoggerState& state) { state.items[kPortItemKey] = PortItem(80, 4661); });
    ASSERT_TRUE(ChangeAndSend(
        [&] {
            ASSERT_TRUE(OtherLinkSets({{kPortItemKey, PortItem(8081, 4661)}}));
        },
        [](CConfigDlgs& config) {
            ASSERT_NO_FATAL_FAILURE(ShowPage(config, *config.Sheet().CommPage()));
            config.Sheet().CommPage()->GetControl(res::kIdcCommQuvPort)->SetText("0");
            Click(config, res::kIdcLoggerConfigSend);  // the page shows 4660 and 80
        },
        {}, {kIdOk, kIdCancel}));  // the box seen, no reset
    EXPECT_EQ(logger_->State().items.at(kPortItemKey), PortItem(80, 4660));
    EXPECT_EQ(BoxesBothChanged(), std::vector<std::string>{ConfigSendReport::OverwrittenText(
                                      {{"Email / FTP / MQTT / Comm", "Via Browser (HTTP) port"}})});
}

// Values the System page refuses when typed, which another program put on
// the logger, block no Send of another change while the user leaves them:
// a LOW threshold of 4.8 V, STOP 2.85 V below OFF 2.9 V, an empty unit
// name. Each goes back as held beside the change.
TEST_F(ConfigSendFieldsRoadTest, SystemValuesTheLoggerHoldsBlockNoSendOfAnotherChange)
{
    Connect();
    struct Case {
        const char* what;
        std::vector<std::pair<std::uint8_t, std::vector<std::uint8_t>>> held;
        int box;
        const char* typed;
        std::function<void(const LoggerState&)> expect;
    };
    const Case cases[] = {
        {"a held LOW of 4.8 V, OFF changed", {{kThresholdsKey, ThresholdItem({4.8f, 3.1f, 3.0f, 2.8f})}},
            res::kIdcSysThresholdOff, "2.7",
            [](const LoggerState& state) {
                EXPECT_EQ(state.items.at(kThresholdsKey), ThresholdItem({4.8f, 3.1f, 3.0f, 2.7f}));
            }},
        {"held STOP 2.85 V and OFF 2.9 V, LOW changed", {{kThresholdsKey, ThresholdItem({3.3f, 3.1f, 2.85f, 2.9f})}},
            res::kIdcSysThresholdLow, "3.4",
            [](const LoggerState& state) {
                EXPECT_EQ(state.items.at(kThresholdsKey), ThresholdItem({3.4f, 3.1f, 2.85f, 2.9f}));
            }},
        {"a held empty unit name, the unit ID changed", {{kUnitNameKey, std::vector<std::uint8_t>(22, 0)}},
            res::kIdcSysUnitId, "Pump 7",
            [](const LoggerState& state) {
                EXPECT_EQ(state.unitName, "");
                EXPECT_EQ(state.unitId, "Pump 7");
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(OtherLinkSets(c.held));
        const std::size_t writesBefore = ItemWrites();
        ASSERT_TRUE(ChangeAndSend([] {}, [&](CConfigDlgs& config) {
            CSysConfigPage& system = config.Sheet().SystemPage();
            ASSERT_NO_FATAL_FAILURE(ShowPage(config, system));
            system.GetControl(c.box)->SetText(c.typed);
        }));
        EXPECT_GT(ItemWrites(), writesBefore) << "the Send went";
        EXPECT_TRUE(std::none_of(Prompts().messageBoxes.begin(), Prompts().messageBoxes.end(),
            [](const MessageBoxRequest& box) { return box.caption == kSettingProblemsCaption; }))
            << "no page refused";
        c.expect(logger_->State());
    }
}

}  // namespace
}  // namespace config_send_fields_road_test
}  // namespace corvane::test
