// The logger's configuration through the whole program against the
// simulated logger: opened from the Communication Window's menu and from
// its picture, read, an item changed on the Modbus page and one in the
// image, sent, and the logger reset and connected again, or left running
// under the name the main window's title now shows; and a send while
// another program on a second link changes the logger.
#include "LoggerConfigurationRoad.h"

#include "ModalDialogDriver.h"
#include "TestOutput.h"
#include "halvix/HalvixLib.h"
#include "halvix/protocol/RequestTypes.h"
#include "icons/reporting/CModbusPage.h"
#include "icons/reporting/ModbusConfigItem.h"
#include "logger/CCfgCommPage.h"
#include "logger/CConfigDlgs.h"
#include "logger/CConfigSheet.h"
#include "logger/CFrontPanelCfgPage.h"
#include "logger/CNetworkPage.h"
#include "logger/CResetLoggerDialog.h"
#include "logger/CSmtpSettingsDialog.h"
#include "logger/CSysConfigPage.h"
#include "logger/ConfigSendReport.h"
#include "loggersim/SimFault.h"
#include "platform/FrameAutomation.h"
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
namespace logger_configuration_test {
namespace {

namespace fa = frame_automation;

// A unit name as typed (UTF-8) and as the logger stores it (Windows-1252).
constexpr std::string_view kTypedName = "S\xC3\xBC"
                                        "dhalle";
constexpr std::string_view kStoredName = "S\xFC"
                                         "dhalle";

using logger_configuration_road::ModbusBytes;
using logger_configuration_road::OddModbusItem;

class LoggerConfigurationTest : public logger_configuration_road::LoggerConfigurationRoad {
protected:
    // Lets the program run after start, with drive called every 50 ms on
    // the configuration dialog while it is open (a bound only keeps a
    // broken build from hanging).
    void RunDialog(const std::function<bool()>& start, const std::function<void(CConfigDlgs&)>& drive)
    {
        RecordingWindow driver;
        bool seen = false;
        driver.onMessage = [&](Message&) {
            if (auto* dialog = dynamic_cast<CConfigDlgs*>(view_->OpenLoggerDialog())) {
                seen = true;
                drive(*dialog);
            }
            return std::intptr_t{0};
        };
        driver.SetTimer(1, 50);
        ASSERT_TRUE(start());
        for (int round = 0; round < 1200 && (!seen || view_->OpenLoggerDialog() != nullptr); ++round)
            App().WaitMilliseconds(50);
        driver.KillTimer(1);
        EXPECT_TRUE(seen) << "the dialog did not open";
        if (Dialog* left = view_->OpenLoggerDialog()) {
            ADD_FAILURE() << "the dialog stayed open";
            left->EndDialog(kIdAbort);
        }
        App().ProcessPending();
    }

    // Chooses "Disable MQTT" in the MQTT settings and presses OK: the offer
    // of the standard port in place of the logger's 8883 declined, the
    // caution question answered Yes.
    void PressOkDisablingMqtt(CSmtpSettingsDialog& server)
    {
        if (server.GetControlAs<ButtonControl>(res::kIdcServerDisableMqtt)->GetCheck() == 0)
            Click(server, res::kIdcServerDisableMqtt);
        Prompts().messageBoxAnswers = {kIdNo, kIdYes};
        Click(server, kIdOk);
    }

    std::size_t Taken(std::uint16_t type) const
    {
        const auto types = logger_->RequestTypes();
        return static_cast<std::size_t>(std::count(types.begin(), types.end(), type));
    }

    // A box that names settings both this window and another program changed.
    bool BoxedBothChanged() const
    {
        const std::string opening = ConfigSendReport::OverwrittenText({});
        const auto& boxes = const_cast<LoggerConfigurationTest*>(this)->Prompts().messageBoxes;
        return std::any_of(
            boxes.begin(), boxes.end(), [&](const MessageBoxRequest& box) { return box.text.starts_with(opening); });
    }
};

TEST_F(LoggerConfigurationTest, TheMenuReadsTheLoggerAndSendSendsTheChangesAndResetsIt)
{
    Connect();
    std::uint32_t retryDuringDialog = 0;
    bool sent = false;
    int pages = 0;
    RunDialog([&] { return fa::ChooseMenuItem(*Shell().MainFrame(), CLaunchView::kLoggerConfigurationCommand); },
        [&](CConfigDlgs& dialog) {
            if (sent || !ReadDone(dialog))
                return;
            EXPECT_EQ(CxGetRetryTime(retryDuringDialog), kCxOk);
            CConfigSheet& sheet = dialog.Sheet();
            pages = sheet.GetPageCount();
            // Every page edited where the user would, each shown first.
            sheet.SystemPage().GetControl(res::kIdcSysUnitName)->SetText("Pump house");
            ASSERT_TRUE(sheet.SetActivePage(sheet.GetPageIndex(*sheet.CommPage())));
            sheet.CommPage()->GetControl(res::kIdcCommHttpPort)->SetText("8080");
            ASSERT_TRUE(sheet.SetActivePage(sheet.GetPageIndex(*sheet.NetworkPage())));
            sheet.NetworkPage()->GetControlAs<ButtonControl>(res::kIdcNetDhcp)->Click();
            const std::pair<int, const char*> address[] = {{res::kIdcNetIpAddress1, "192"},
                {res::kIdcNetIpAddress2, "168"}, {res::kIdcNetIpAddress3, "1"}, {res::kIdcNetIpAddress4, "50"}};
            for (const auto& [id, text] : address)
                sheet.NetworkPage()->GetControl(id)->SetText(text);
            ASSERT_TRUE(sheet.SetActivePage(sheet.GetPageIndex(sheet.FrontPanelPage())));
            sheet.FrontPanelPage().GetControl(res::kIdcPanelKeySequence)->SetText("UDUDSB");
            ASSERT_TRUE(sheet.SetActivePage(sheet.GetPageIndex(*sheet.ModbusPage())));
            sheet.ModbusPage()->GetControl(res::kIdcModbusPort)->SetText("1502");
            (void)dialog.SaveImage(OutputFile("ProgramLoggerConfiguration.png").string());
            sent = true;
            dialog.GetControlAs<ButtonControl>(res::kIdcLoggerConfigSend)->Click();
        });
    EXPECT_TRUE(sent);
    EXPECT_EQ(pages, 5) << "a wired network logger: System, Communications, Network, Front panel, Modbus";
    const std::uint32_t timeout = Shell().Connection().GetMessageTimeout();
    EXPECT_EQ(retryDuringDialog, std::min<std::uint32_t>(3 * timeout, 65535));
    std::uint32_t retry = 0;
    ASSERT_EQ(CxGetRetryTime(retry), kCxOk);
    EXPECT_EQ(retry, timeout & 0xFFFF) << "back to the message time-out";

    const LoggerState state = logger_->State();
    EXPECT_EQ(state.unitName, "Pump house");
    const auto u16 = [&](std::uint8_t key, std::size_t at) {
        return state.items.at(key).at(at) | (state.items.at(key).at(at + 1) << 8);
    };
    EXPECT_EQ(u16(42, 2), 1502);
    EXPECT_EQ(u16(7, 0), 8080) << "the web server's port";
    EXPECT_EQ(u16(7, 2), 4660);
    EXPECT_EQ(u16(64, 0) | (u16(64, 2) << 16), 0xC0A80132) << "192.168.1.50";
    EXPECT_EQ(state.items.at(64).at(20), 1) << "a static address";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(state.items.at(71).data()), 6), "UDUDSB");
    EXPECT_TRUE(Boxed(CResetLoggerDialog::kQuestionText));
    EXPECT_TRUE(Took(kRequestReset));
    EXPECT_TRUE(Shell().Connection().IsConnected());
    EXPECT_TRUE(view_->IsConnected());
    EXPECT_TRUE(Shell().MainFrame()->UsbLinkCheckEnabled());
}

TEST_F(LoggerConfigurationTest, ThePictureOpensItAndAnEnabledLoggerIsStoppedBeforeTheSend)
{
    Connect([](LoggerState& state) { state.running = true; });
    ASSERT_TRUE(Shell().Connection().IsLoggerEnabled());
    bool sent = false;
    // A double-click on the logger's configuration in the picture.
    const auto doubleClick = [&] {
        const Point item{561, 226};
        return fa::SendMouse(*view_, fa::MouseAction::Press, MouseButton::Left, item)
            && fa::SendMouse(*view_, fa::MouseAction::Release, MouseButton::Left, item)
            && fa::SendMouse(*view_, fa::MouseAction::DoubleClick, MouseButton::Left, item);
    };
    RunDialog(doubleClick, [&](CConfigDlgs& dialog) {
        if (sent || !ReadDone(dialog))
            return;
        dialog.Sheet().SystemPage().GetControl(res::kIdcSysUnitId)->SetText("PUMP-2");
        sent = true;
        dialog.GetControlAs<ButtonControl>(res::kIdcLoggerConfigSend)->Click();
    });
    EXPECT_TRUE(sent);
    EXPECT_TRUE(Boxed(CConfigDlgs::kEnabledShowQuestion));
    EXPECT_TRUE(Boxed(CConfigDlgs::kEnabledStopQuestion));
    const LoggerState state = logger_->State();
    EXPECT_FALSE(state.running);
    EXPECT_EQ(state.unitId, "PUMP-2");
    EXPECT_TRUE(Took(kRequestReset));
    EXPECT_TRUE(Shell().Connection().IsConnected());
    EXPECT_FALSE(Shell().Connection().IsLoggerEnabled());
}

// A unit name pasted with a tab in it would reach the logger as typed and
// split the name over two cells of a tab-separated file's header: Send
// refuses it, naming page and field, with nothing sent; the mended name goes.
TEST_F(LoggerConfigurationTest, APastedTabIsRefusedAtSendNamingPageAndFieldAndTheMendedNameIsSent)
{
    Connect();
    const LoggerState before = logger_->State();
    int stage = 0;
    std::vector<std::string> refusals;
    bool refusedOnTheField = false;
    bool sentNothing = false;
    RunDialog([&] { return fa::ChooseMenuItem(*Shell().MainFrame(), CLaunchView::kLoggerConfigurationCommand); },
        [&](CConfigDlgs& dialog) {
            if (stage != 0 || !ReadDone(dialog))
                return;
            stage = 1;
            CConfigSheet& sheet = dialog.Sheet();
            CSysConfigPage& system = sheet.SystemPage();
            system.GetControl(res::kIdcSysUnitName)->SetText("Tank\tA");
            Prompts().messageBoxes.clear();
            dialog.GetControlAs<ButtonControl>(res::kIdcLoggerConfigSend)->Click();
            for (const MessageBoxRequest& box : Prompts().messageBoxes)
                refusals.push_back(box.text);
            refusedOnTheField = sheet.IsShown() && sheet.GetActivePage() == &system
                && system.GetControl(res::kIdcSysUnitName)->HasFocus();
            sentNothing = !Took(kRequestCfSet) && logger_->State().unitName == before.unitName;
            system.GetControl(res::kIdcSysUnitName)->SetText("Tank A");
            dialog.GetControlAs<ButtonControl>(res::kIdcLoggerConfigSend)->Click();
        });
    ASSERT_EQ(stage, 1);
    EXPECT_EQ(refusals,
        std::vector<std::string>{"System page, Unit Name: the logger cannot store a tab; use only printable characters "
                                 "of Western European text (Windows-1252)."});
    EXPECT_TRUE(refusedOnTheField);
    EXPECT_TRUE(sentNothing);
    EXPECT_EQ(logger_->State().unitName, "Tank A");
    EXPECT_TRUE(Took(kRequestReset));
}

// The logger holds a unit name with a tab and a unit ID with a C1 byte,
// set by an older program. A tab typed into the name is still refused;
// the held texts, left as read, never block a Send of a change on another
// page.
TEST_F(LoggerConfigurationTest, TextsTheLoggerHoldsDoNotBlockASendOfAnotherPageWhileATypedTabIsRefused)
{
    Connect([](LoggerState& state) {
        state.unitName = "Tank\tA";
        state.unitId = "PUMP\x81";
    });
    std::vector<std::string> typedRefusals;
    bool sentNothing = false;
    bool typed = false;
    RunDialog([&] { return fa::ChooseMenuItem(*Shell().MainFrame(), CLaunchView::kLoggerConfigurationCommand); },
        [&](CConfigDlgs& dialog) {
            if (typed || !ReadDone(dialog))
                return;
            typed = true;
            dialog.Sheet().SystemPage().GetControl(res::kIdcSysUnitName)->SetText("Tank\tB");
            Prompts().messageBoxes.clear();
            dialog.GetControlAs<ButtonControl>(res::kIdcLoggerConfigSend)->Click();
            for (const MessageBoxRequest& box : Prompts().messageBoxes)
                typedRefusals.push_back(box.text);
            sentNothing = !Took(kRequestCfSet);
            dialog.GetControlAs<ButtonControl>(kIdCancel)->Click();
        });
    ASSERT_TRUE(typed);
    EXPECT_EQ(typedRefusals,
        std::vector<std::string>{"System page, Unit Name: the logger cannot store a tab; use only printable characters "
                                 "of Western European text (Windows-1252)."});
    EXPECT_TRUE(sentNothing);

    // The System page shown as read and left alone; the port changed on
    // the Communications page.
    bool sent = false;
    std::vector<std::string> sendBoxes;
    RunDialog([&] { return fa::ChooseMenuItem(*Shell().MainFrame(), CLaunchView::kLoggerConfigurationCommand); },
        [&](CConfigDlgs& dialog) {
            if (sent || !ReadDone(dialog))
                return;
            sent = true;
            CConfigSheet& sheet = dialog.Sheet();
            ASSERT_TRUE(sheet.SetActivePage(sheet.GetPageIndex(*sheet.CommPage())));
            sheet.CommPage()->GetControl(res::kIdcCommHttpPort)->SetText("8080");
            Prompts().messageBoxes.clear();
            dialog.GetControlAs<ButtonControl>(res::kIdcLoggerConfigSend)->Click();
            for (const MessageBoxRequest& box : Prompts().messageBoxes)
                sendBoxes.push_back(box.text);
            // A refused Send leaves the dialog open.
            if (!sendBoxes.empty())
                dialog.GetControlAs<ButtonControl>(kIdCancel)->Click();
        });
    ASSERT_TRUE(sent);
    EXPECT_EQ(sendBoxes, std::vector<std::string>{}) << "nothing refused";
    const LoggerState state = logger_->State();
    EXPECT_EQ(state.items.at(7).at(0) | (state.items.at(7).at(1) << 8), 8080) << "the web server's port";
    EXPECT_EQ(state.unitName, "Tank\tA");
    EXPECT_EQ(state.unitId, "PUMP\x81");
    EXPECT_TRUE(Took(kRequestReset));
}

TEST_F(LoggerConfigurationTest, WithoutTheResetAfterAnUpdateTheDialogStaysUntilCancel)
{
    Connect({}, "[Software\\Tarnwick\\Corvane\\Admin]\nDontResetLoggerAfterConfigUpdate = dword:1\n");
    int stage = 0;
    RunDialog([&] { return fa::ChooseMenuItem(*Shell().MainFrame(), CLaunchView::kLoggerConfigurationCommand); },
        [&](CConfigDlgs& dialog) {
            if (stage == 0 && ReadDone(dialog)) {
                dialog.Sheet().SystemPage().GetControl(res::kIdcSysUnitName)->SetText("Kept running");
                stage = 1;
                dialog.GetControlAs<ButtonControl>(res::kIdcLoggerConfigSend)->Click();
            } else if (stage == 1 && !dialog.Transfer().Busy()) {
                stage = 2;
                EXPECT_FALSE(dialog.Sheet().IsShown());
                dialog.GetControlAs<ButtonControl>(kIdCancel)->Click();
            }
        });
    EXPECT_EQ(stage, 2);
    EXPECT_EQ(logger_->State().unitName, "Kept running");
    EXPECT_FALSE(Took(kRequestReset));
    EXPECT_FALSE(Boxed(CResetLoggerDialog::kQuestionText));
    EXPECT_FALSE(view_->GetLaunchDoc()->IsModified());
    EXPECT_TRUE(Shell().Connection().IsConnected());
    // The logger runs on under its new name, and the title says so.
    EXPECT_EQ(Shell().MainFrame()->Caption(), "Corvane-III - Logger Name: Kept running - ID: SIM-0001 - Communication");
}

// Cancel at "Reset the logger?": the logger keeps the new unit name without
// a reconnect, and the main window's title shows it as written, with the
// unit ID another program set meanwhile, which the send kept.
TEST_F(LoggerConfigurationTest, WithTheResetCancelledTheTitleShowsTheUnitNameAndIdAsSent)
{
    Connect();
    ASSERT_EQ(
        Shell().MainFrame()->Caption(), "Corvane-III - Logger Name: Simulated Logger - ID: SIM-0001 - Communication");
    bool sent = false;
    RunDialog([&] { return fa::ChooseMenuItem(*Shell().MainFrame(), CLaunchView::kLoggerConfigurationCommand); },
        [&](CConfigDlgs& dialog) {
            if (sent || !ReadDone(dialog))
                return;
            sent = true;
            logger_->ChangeState([](LoggerState& state) { state.unitId = "PUMP-9"; });
            dialog.Sheet().SystemPage().GetControl(res::kIdcSysUnitName)->SetText(kTypedName);
            Prompts().messageBoxes.clear();
            Prompts().messageBoxAnswers = {kIdCancel};
            dialog.GetControlAs<ButtonControl>(res::kIdcLoggerConfigSend)->Click();
        });
    ASSERT_TRUE(sent);
    EXPECT_TRUE(Boxed(CResetLoggerDialog::kQuestionText));
    EXPECT_FALSE(Took(kRequestReset));
    const LoggerState state = logger_->State();
    EXPECT_EQ(state.unitName, kStoredName);
    EXPECT_EQ(state.unitId, "PUMP-9");
    EXPECT_TRUE(Shell().Connection().IsConnected());
    EXPECT_EQ(Shell().MainFrame()->Caption(),
        "Corvane-III - Logger Name: " + std::string(kTypedName) + " - ID: PUMP-9 - Communication");
}

// The link drops while the items go out, after the HTTP port was written
// and with the unit ID under way. One box says what the logger holds, may
// hold and does not hold; no reset is asked for; a second Send says the
// logger is not connected; and the logger holds the written items only.
TEST_F(LoggerConfigurationTest, ALinkCutDuringTheSendSaysWhatTheLoggerHoldsAndAsksForNoReset)
{
    Connect();
    const LoggerState before = logger_->State();
    // The MAC address and the ports are answered; the link closes instead
    // of answering the unit ID.
    SimFault cut;
    cut.kind = SimFault::Kind::DropLink;
    cut.requestType = kRequestCfSet;
    cut.count = 1;
    cut.skip = 2;
    logger_->InjectFault(cut);
    int stage = 0;
    std::string report;
    RunDialog([&] { return fa::ChooseMenuItem(*Shell().MainFrame(), CLaunchView::kLoggerConfigurationCommand); },
        [&](CConfigDlgs& dialog) {
            CConfigSheet& sheet = dialog.Sheet();
            if (stage == 0 && ReadDone(dialog)) {
                ASSERT_TRUE(sheet.SetActivePage(sheet.GetPageIndex(*sheet.CommPage())));
                sheet.CommPage()->GetControl(res::kIdcCommHttpPort)->SetText("8080");
                ASSERT_TRUE(sheet.SetActivePage(sheet.GetPageIndex(sheet.SystemPage())));
                sheet.SystemPage().GetControl(res::kIdcSysUnitId)->SetText("PUMP-7");
                sheet.SystemPage().GetControl(res::kIdcSysUnitName)->SetText("Pump house");
                sheet.SystemPage().GetControl(res::kIdcSysThresholdLow)->SetText("3.4");
                Prompts().messageBoxes.clear();
                stage = 1;
                dialog.GetControlAs<ButtonControl>(res::kIdcLoggerConfigSend)->Click();
            } else if (stage == 1 && !dialog.Transfer().Busy()) {
                for (const MessageBoxRequest& box : Prompts().messageBoxes)
                    if (box.caption == CConfigDlgs::kCaption)
                        report = box.text;
                EXPECT_TRUE(sheet.IsShown());
                (void)dialog.SaveImage(OutputFile("LoggerConfigurationLinkCut.png").string());
                stage = 2;
                dialog.GetControlAs<ButtonControl>(res::kIdcLoggerConfigSend)->Click();
                dialog.GetControlAs<ButtonControl>(kIdCancel)->Click();
            }
        });
    ASSERT_EQ(stage, 2);
    EXPECT_NE(report.find("The link to the logger was lost while the configuration was being sent."), std::string::npos)
        << report;
    for (const std::string_view group : {"Written to the logger:\n    Email / FTP / MQTT / Comm: Via Browser (HTTP) "
                                         "port\n",
             "May have been written (no reply came):\n    System: Unit ID\n",
             "Not sent:\n    System: Unit Name, Battery threshold LOW\n",
             "A changed port or address takes effect at the logger's next reset.",
             "open Logger Configuration again to see what the logger now holds."})
        EXPECT_NE(report.find(group), std::string::npos) << group << "\nin\n" << report;
    EXPECT_FALSE(Boxed("** TIMEOUT **")) << "the box that names the groups says what happened";
    EXPECT_TRUE(Boxed(CConfigDlgs::kNotConnectedText));
    EXPECT_FALSE(Boxed(CConfigDlgs::kMessagingErrorsText));
    EXPECT_FALSE(Boxed(CResetLoggerDialog::kQuestionText));
    EXPECT_FALSE(Took(kRequestReset));

    // The logger holds the items written before the cut; the one under way
    // was not carried out, and nothing after it reached the logger.
    const LoggerState state = logger_->State();
    EXPECT_EQ(state.items.at(7).at(0) | (state.items.at(7).at(1) << 8), 8080);
    EXPECT_EQ(state.unitId, before.unitId);
    EXPECT_EQ(state.unitName, before.unitName);
    EXPECT_EQ(state.items.at(92), before.items.at(92));
    EXPECT_TRUE(RunUntil([&] { return !Shell().Connection().IsConnected(); })) << "the lost link was not noticed";
}

// Two programs on one logger: while this one shows the configuration,
// another, on a second link, sets the unit name and a name server. This
// one changes only the name servers and sends: the other's unit name
// stays, the name server both changed goes with this window's value, and
// one box names it before the reset question.
TEST_F(LoggerConfigurationTest, ASendKeepsTheUnitNameAnotherLinkSetAndNamesTheSettingBothChanged)
{
    Connect();
    const std::vector<std::uint8_t> network = logger_->State().items.at(64);
    const auto otherProgramSends = [&] {
        const std::string name = "Second Window";
        std::vector<std::uint8_t> unitName(name.begin(), name.end());
        unitName.push_back(0);
        std::vector<std::uint8_t> servers = network;
        std::fill_n(servers.begin() + 12, 4, std::uint8_t{9});
        return OtherLinkSets({{17, unitName}, {64, servers}});
    };
    bool sent = false;
    RunDialog([&] { return fa::ChooseMenuItem(*Shell().MainFrame(), CLaunchView::kLoggerConfigurationCommand); },
        [&](CConfigDlgs& dialog) {
            if (sent || !ReadDone(dialog))
                return;
            sent = true;
            ASSERT_TRUE(otherProgramSends());
            ASSERT_EQ(logger_->State().unitName, "Second Window");
            CConfigSheet& sheet = dialog.Sheet();
            ASSERT_TRUE(sheet.SetActivePage(sheet.GetPageIndex(*sheet.NetworkPage())));
            for (const int id :
                {res::kIdcNetPrimaryDns1, res::kIdcNetPrimaryDns2, res::kIdcNetPrimaryDns3, res::kIdcNetPrimaryDns4})
                sheet.NetworkPage()->GetControl(id)->SetText("1");
            Prompts().messageBoxes.clear();
            dialog.GetControlAs<ButtonControl>(res::kIdcLoggerConfigSend)->Click();
        });
    ASSERT_TRUE(sent);
    const LoggerState state = logger_->State();
    EXPECT_EQ(state.unitName, "Second Window") << "the other program's unit name stays";
    const std::vector<std::uint8_t>& servers = state.items.at(64);
    EXPECT_EQ(std::vector<std::uint8_t>(servers.begin() + 12, servers.begin() + 16), std::vector<std::uint8_t>(4, 1))
        << "the name server both changed goes with this window's value";
    const auto& boxes = Prompts().messageBoxes;
    const auto named = std::find_if(boxes.begin(), boxes.end(), [](const MessageBoxRequest& box) {
        return box.text == ConfigSendReport::OverwrittenText({{"Network", "DNS Primary"}});
    });
    const auto question = std::find_if(boxes.begin(), boxes.end(),
        [](const MessageBoxRequest& box) { return box.text == CResetLoggerDialog::kQuestionText; });
    ASSERT_NE(named, boxes.end()) << "no box names the setting both changed";
    EXPECT_LT(named, question) << "the box comes before the reset question";
    EXPECT_TRUE(Took(kRequestReset));
    EXPECT_TRUE(Shell().Connection().IsConnected());
}

// The logger holds MQTT switched off as 2 (the MQTT settings write 1) and
// a Modbus TCP server that is also an RTU slave on port 0 (the Modbus page
// shows a server only, on 502). This window opens the MQTT settings and
// closes them with OK, changing nothing, and shows the Modbus page; another
// program on a second link meanwhile sets the heartbeat and the Modbus
// retry. The Send leaves both items as the other program left them and
// names nothing as changed by both.
TEST_F(LoggerConfigurationTest, SettingsOnlyLookedAtKeepWhatAnotherLinkSetAndNoBoxSaysBothChangedThem)
{
    std::vector<std::uint8_t> modbus(102, 0);
    modbus[0] = 1;       // node address 1; TCP port 0
    modbus[100] = 10;    // response time-out
    modbus[101] = 0x50;  // TCP server and RTU slave
    Connect([&](LoggerState& state) {
        state.items[73] = {2, 0, 10, 0};
        state.items[42] = modbus;
    });
    const std::vector<std::uint8_t> otherSwitch{2, 0, 7, 0};
    std::vector<std::uint8_t> otherModbus = modbus;
    otherModbus[101] |= 0x08;  // retry on Modbus error
    bool sent = false;
    bool mqttClosedByOk = false;
    WithModalDialogs(
        App(), [&] { EXPECT_TRUE(fa::ChooseMenuItem(*Shell().MainFrame(), CLaunchView::kLoggerConfigurationCommand)); },
        [&](Dialog* top) {
            if (auto* server = dynamic_cast<CSmtpSettingsDialog*>(top)) {
                if (server->Kind() != kServerKindMqtt || mqttClosedByOk)
                    return;
                // The standard port offered in place of the logger's 8883, declined.
                Prompts().messageBoxAnswers = {kIdNo};
                Click(*server, kIdOk);
                mqttClosedByOk = !server->IsOpen() && server->EndCode() == kIdOk;
                return;
            }
            auto* config = dynamic_cast<CConfigDlgs*>(top);
            if (config == nullptr || sent || !ReadDone(*config))
                return;
            sent = true;
            ASSERT_TRUE(OtherLinkSets({{73, otherSwitch}, {42, otherModbus}}));
            ASSERT_NO_FATAL_FAILURE(PressServerSettings(*config, res::kIdcCommMqttServer));
            CConfigSheet& sheet = config->Sheet();
            ASSERT_TRUE(sheet.SetActivePage(sheet.GetPageIndex(*sheet.ModbusPage())));
            Prompts().messageBoxes.clear();
            Click(*config, res::kIdcLoggerConfigSend);
        });
    ASSERT_TRUE(sent);
    EXPECT_TRUE(mqttClosedByOk);
    const LoggerState state = logger_->State();
    EXPECT_EQ(state.items.at(73), otherSwitch) << "the other program's heartbeat, MQTT off as the logger holds it";
    EXPECT_EQ(state.items.at(42), otherModbus) << "the other program's retry, port 0, server and slave";
    EXPECT_FALSE(BoxedBothChanged());
    EXPECT_TRUE(Took(kRequestReset));
}

// Another program has put a Modbus item on the logger that this one would
// not write itself: a TCP server that is also an RTU slave, on port 10502,
// with the serial word's unused bit 13 and an allowed table holding a
// repeat. This window changes only the response time-out on the Modbus
// page and sends: the logger then holds that item with the new time-out,
// everything else whole. Opened again, the page is only looked at while the
// other program moves the port; the send leaves the other's item alone.
TEST_F(LoggerConfigurationTest, AModbusSendKeepsTheSettingsTheUserDidNotChange)
{
    Connect();
    const ModbusConfigItem odd = OddModbusItem();
    ASSERT_TRUE(OtherLinkSets({{ModbusConfigItem::kKey, ModbusBytes(odd)}}));

    // Opens the configuration, shows the Modbus page, lets onModbusPage act
    // there and sends, declining the reset; true once sent.
    const auto send = [&](const std::function<void(CModbusPage&)>& onModbusPage) {
        bool sent = false;
        RunDialog([&] { return fa::ChooseMenuItem(*Shell().MainFrame(), CLaunchView::kLoggerConfigurationCommand); },
            [&](CConfigDlgs& dialog) {
                if (sent || !ReadDone(dialog))
                    return;
                sent = true;
                CConfigSheet& sheet = dialog.Sheet();
                ASSERT_TRUE(sheet.SetActivePage(sheet.GetPageIndex(*sheet.ModbusPage())));
                onModbusPage(*sheet.ModbusPage());
                Prompts().messageBoxes.clear();
                Prompts().messageBoxAnswers = {kIdCancel};  // no reset
                Click(dialog, res::kIdcLoggerConfigSend);
            });
        return sent;
    };
    ASSERT_TRUE(send([](CModbusPage& page) {
        EXPECT_EQ(page.GetControl(res::kIdcModbusPort)->GetText(), "10502");
        EXPECT_EQ(page.GetControl(res::kIdcModbusTimeout)->GetText(), "10");
        page.GetControl(res::kIdcModbusTimeout)->SetText("20");
    }));
    ModbusConfigItem expected = odd;
    expected.modeWord = 0x5314;
    EXPECT_EQ(logger_->State().items.at(ModbusConfigItem::kKey), ModbusBytes(expected))
        << "port 10502, server and slave, bit 13 and the table as the logger held them";

    ModbusConfigItem moved = expected;
    moved.tcpPort = 10503;
    ASSERT_TRUE(send([&](CModbusPage&) {
        ASSERT_TRUE(OtherLinkSets({{ModbusConfigItem::kKey, ModbusBytes(moved)}}));
    }));
    EXPECT_EQ(logger_->State().items.at(ModbusConfigItem::kKey), ModbusBytes(moved))
        << "the page only looked at sends nothing";
    EXPECT_FALSE(BoxedBothChanged());
    EXPECT_FALSE(Took(kRequestReset));
}

// What the user changes in the server settings still goes out: a heartbeat
// typed in the MQTT settings and the standard port taken where the dialog
// offered it, over the port another program set meanwhile, which the box
// then names. The mail settings, closed with OK unchanged (the logger's
// port 0 shows as 587), and the file-transfer settings, never opened, keep
// the ports the other program set.
TEST_F(LoggerConfigurationTest, ServerSettingsChangedGoOutAndUntouchedOnesKeepAnotherLinksPorts)
{
    Connect();
    const auto u32 = [](std::uint32_t value) {
        return std::vector<std::uint8_t>{static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    };
    const auto u16At
        = [](const std::vector<std::uint8_t>& item, std::size_t at) { return item.at(at) | item.at(at + 1) << 8; };
    std::vector<std::uint8_t> otherMqtt = logger_->State().items.at(72);
    otherMqtt[4] = 1883 & 0xFF;
    otherMqtt[5] = 1883 >> 8;
    bool sent = false;
    bool mailClosedByOk = false;
    bool mqttClosedByOk = false;
    WithModalDialogs(
        App(), [&] { EXPECT_TRUE(fa::ChooseMenuItem(*Shell().MainFrame(), CLaunchView::kLoggerConfigurationCommand)); },
        [&](Dialog* top) {
            if (auto* server = dynamic_cast<CSmtpSettingsDialog*>(top)) {
                if (server->Kind() == kServerKindMail && !mailClosedByOk) {
                    Click(*server, kIdOk);
                    mailClosedByOk = !server->IsOpen() && server->EndCode() == kIdOk;
                } else if (server->Kind() == kServerKindMqtt && !mqttClosedByOk) {
                    server->GetControl(res::kIdcServerHeartbeat)->SetText("20");
                    Prompts().messageBoxAnswers = {kIdYes};
                    Click(*server, kIdOk);
                    mqttClosedByOk = !server->IsOpen() && server->EndCode() == kIdOk;
                }
                return;
            }
            auto* config = dynamic_cast<CConfigDlgs*>(top);
            if (config == nullptr || sent || !ReadDone(*config))
                return;
            sent = true;
            ASSERT_TRUE(OtherLinkSets({{72, otherMqtt}, {82, u32(2525)}, {87, u32(2121)}}));
            ASSERT_NO_FATAL_FAILURE(PressServerSettings(*config, res::kIdcCommEmailServer));
            ASSERT_NO_FATAL_FAILURE(PressServerSettings(*config, res::kIdcCommMqttServer));
            Prompts().messageBoxes.clear();
            Click(*config, res::kIdcLoggerConfigSend);
        });
    ASSERT_TRUE(sent);
    EXPECT_TRUE(mailClosedByOk);
    EXPECT_TRUE(mqttClosedByOk);
    const LoggerState state = logger_->State();
    EXPECT_EQ(u16At(state.items.at(73), 2), 20) << "the heartbeat typed";
    EXPECT_EQ(u16At(state.items.at(72), 4), 443) << "the standard port taken";
    EXPECT_EQ(state.items.at(82), u32(2525)) << "the mail port the other program set";
    EXPECT_EQ(state.items.at(87), u32(2121)) << "the file-transfer port the other program set";
    EXPECT_TRUE(Boxed(ConfigSendReport::OverwrittenText({{"Email / FTP / MQTT / Comm", "MQTT server port"}})));
    EXPECT_TRUE(Took(kRequestReset));
}

// The logger holds a 100-character MQTT server name, which the item takes
// (up to 127) and the mail and file-transfer names could not. This window
// opens the MQTT settings and closes them with OK, typing nothing; another
// program on a second link meanwhile sets the MQTT retries. The Send keeps
// the whole name and the other program's retries, and names nothing as
// changed by both.
TEST_F(LoggerConfigurationTest, AnMqttServerNameLongerThanTheMailNamesSurvivesTheSettingsAndAnotherLinksRetriesStay)
{
    const std::string name = std::string(90, 'm') + ".broker.io";
    std::vector<std::uint8_t> mqtt;
    Connect([&](LoggerState& state) {
        mqtt = state.items.at(72);
        std::copy(name.begin(), name.end(), mqtt.begin() + 6);
        state.items[72] = mqtt;
    });
    std::vector<std::uint8_t> otherMqtt = mqtt;
    otherMqtt[0] = 2;  // MQTT number of retries
    bool sent = false;
    std::string shownName;
    bool mqttClosedByOk = false;
    WithModalDialogs(
        App(), [&] { EXPECT_TRUE(fa::ChooseMenuItem(*Shell().MainFrame(), CLaunchView::kLoggerConfigurationCommand)); },
        [&](Dialog* top) {
            if (auto* server = dynamic_cast<CSmtpSettingsDialog*>(top)) {
                if (mqttClosedByOk)
                    return;
                shownName = server->GetControl(res::kIdcServerName)->GetText();
                Prompts().messageBoxAnswers = {kIdNo};
                Click(*server, kIdOk);
                mqttClosedByOk = !server->IsOpen() && server->EndCode() == kIdOk;
                return;
            }
            auto* config = dynamic_cast<CConfigDlgs*>(top);
            if (config == nullptr || sent || !ReadDone(*config))
                return;
            sent = true;
            ASSERT_TRUE(OtherLinkSets({{72, otherMqtt}}));
            ASSERT_NO_FATAL_FAILURE(PressServerSettings(*config, res::kIdcCommMqttServer));
            Prompts().messageBoxes.clear();
            Click(*config, res::kIdcLoggerConfigSend);
        });
    ASSERT_TRUE(sent);
    EXPECT_TRUE(mqttClosedByOk);
    EXPECT_EQ(shownName, name);
    EXPECT_EQ(logger_->State().items.at(72), otherMqtt) << "the whole name, the other program's retries";
    EXPECT_FALSE(BoxedBothChanged());
    EXPECT_TRUE(Took(kRequestReset));
}

// The logger holds byte 1 of the MQTT switch item set, which this program
// never writes. Another program on a second link sets the heartbeat to 7
// while this window shows the 10 it read; this window disables MQTT in the
// MQTT settings: the switch goes to the logger at once with the heartbeat
// and byte 1 as the logger holds them, and the dialog closes only once the
// logger took it. The other program sets the heartbeat to 8 before the
// Send, which keeps it and names nothing as changed by both.
TEST_F(LoggerConfigurationTest, DisablingMqttKeepsTheHeartbeatAnotherLinkSetThroughTheNextSend)
{
    Connect([](LoggerState& state) { state.items[73] = {0, 3, 10, 0}; });
    bool sent = false;
    bool waitedForTheLogger = false;
    std::vector<std::uint8_t> afterDisabling;
    std::vector<std::string> boxesWhileDisabling;
    WithModalDialogs(
        App(), [&] { EXPECT_TRUE(fa::ChooseMenuItem(*Shell().MainFrame(), CLaunchView::kLoggerConfigurationCommand)); },
        [&](Dialog* top) {
            if (auto* server = dynamic_cast<CSmtpSettingsDialog*>(top)) {
                if (server->SwitchingMqtt())
                    return;
                Prompts().messageBoxes.clear();
                PressOkDisablingMqtt(*server);
                waitedForTheLogger = server->IsOpen() && server->SwitchingMqtt();
                return;
            }
            auto* config = dynamic_cast<CConfigDlgs*>(top);
            if (config == nullptr || sent || !ReadDone(*config))
                return;
            sent = true;
            ASSERT_TRUE(OtherLinkSets({{73, {0, 3, 7, 0}}}));
            ASSERT_NO_FATAL_FAILURE(PressServerSettings(*config, res::kIdcCommMqttServer));
            afterDisabling = logger_->State().items.at(73);
            for (const MessageBoxRequest& box : Prompts().messageBoxes)
                boxesWhileDisabling.push_back(box.text);
            ASSERT_TRUE(OtherLinkSets({{73, {1, 3, 8, 0}}}));
            Prompts().messageBoxes.clear();
            Click(*config, res::kIdcLoggerConfigSend);
        });
    ASSERT_TRUE(sent);
    EXPECT_TRUE(waitedForTheLogger);
    EXPECT_EQ(afterDisabling, (std::vector<std::uint8_t>{1, 3, 7, 0})) << "only the switch changed";
    ASSERT_FALSE(boxesWhileDisabling.empty());
    EXPECT_EQ(boxesWhileDisabling.back(), CSmtpSettingsDialog::kMqttDisabledText);
    EXPECT_EQ(logger_->State().items.at(73), (std::vector<std::uint8_t>{1, 3, 8, 0}))
        << "the Send keeps the other program's heartbeat";
    EXPECT_FALSE(BoxedBothChanged());
    EXPECT_TRUE(Took(kRequestReset));
}

// Disabling MQTT when the logger's answers fail: a read of the switch that
// is refused, that times out or that comes back too short sends nothing; a
// write that is refused or not answered is told. Each time the dialog stays
// open with a box that says so, and the heartbeat another program set on a
// second link stays.
TEST_F(LoggerConfigurationTest, DisablingMqttThatTheLoggerDoesNotAnswerAsAskedIsToldAndTheDialogStays)
{
    Connect([](LoggerState& state) { state.items[73] = {0, 3, 10, 0}; });
    const std::vector<std::uint8_t> other{0, 3, 7, 0};
    const auto error = [](std::uint16_t type) {
        return SimFault{SimFault::Kind::ErrorReply, type, 0, 0x0105, "refused", -1};
    };
    SimFault noReply{SimFault::Kind::NoReply, kRequestCfGet, 0, 0, {}, -1};
    SimFault cut{SimFault::Kind::Cut, kRequestCfGet, 0, 0, {}, -1};
    cut.keptBytes = 4;
    SimFault writeUnanswered = noReply;
    writeUnanswered.requestType = kRequestCfSet;
    const struct {
        const char* what;
        SimFault fault;
        std::string_view told;
        bool readOnly;
    } cases[] = {
        {"read refused", error(kRequestCfGet), CSmtpSettingsDialog::kMqttNotReadText, true},
        {"read timed out", noReply, CSmtpSettingsDialog::kMqttNotReadText, true},
        {"read cut short", cut, CSmtpSettingsDialog::kMqttNotReadText, true},
        {"write refused", error(kRequestCfSet), CSmtpSettingsDialog::kMqttNotWrittenText, false},
        {"write timed out", writeUnanswered, CSmtpSettingsDialog::kMqttUnansweredText, false},
    };
    struct Seen {
        std::string lastBox;
        bool open = false;
        std::size_t writes = 0;
        std::vector<std::uint8_t> item;
    };
    std::vector<Seen> seen;
    std::size_t writesBefore = 0;
    bool pressed = false;
    bool started = false;
    WithModalDialogs(
        App(), [&] { EXPECT_TRUE(fa::ChooseMenuItem(*Shell().MainFrame(), CLaunchView::kLoggerConfigurationCommand)); },
        [&](Dialog* top) {
            if (auto* server = dynamic_cast<CSmtpSettingsDialog*>(top)) {
                if (server->SwitchingMqtt())
                    return;
                if (pressed) {
                    pressed = false;
                    logger_->ClearFaults();
                    const auto& boxes = Prompts().messageBoxes;
                    seen.push_back({boxes.empty() ? std::string() : boxes.back().text, server->IsOpen(),
                        Taken(kRequestCfSet) - writesBefore, logger_->State().items.at(73)});
                }
                if (seen.size() == std::size(cases)) {
                    Click(*server, kIdCancel);
                    return;
                }
                logger_->InjectFault(cases[seen.size()].fault);
                // Time-outs within the test's bound.
                ASSERT_EQ(CxSetRetryTime(300), kCxOk);
                writesBefore = Taken(kRequestCfSet);
                Prompts().messageBoxes.clear();
                PressOkDisablingMqtt(*server);
                pressed = true;
                return;
            }
            auto* config = dynamic_cast<CConfigDlgs*>(top);
            if (config == nullptr || started || !ReadDone(*config))
                return;
            started = true;
            ASSERT_TRUE(OtherLinkSets({{73, other}}));
            ASSERT_NO_FATAL_FAILURE(PressServerSettings(*config, res::kIdcCommMqttServer));
            Click(*config, kIdCancel);
        });
    ASSERT_EQ(seen.size(), std::size(cases));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(seen[i].lastBox, cases[i].told);
        EXPECT_TRUE(seen[i].open);
        if (cases[i].readOnly) {
            EXPECT_EQ(seen[i].writes, 0u);
        }
        if (i < 4) {
            EXPECT_EQ(seen[i].item, other) << "the switch and heartbeat as the logger holds them";
        }
    }
}

}  // namespace
}  // namespace logger_configuration_test
}  // namespace corvane::test
