// The server settings and the connection settings through the whole
// program against the simulated logger with its shipped defaults: the
// logger's own server settings pass OK untouched, a value out of its range
// is refused on its field with nothing sent to the logger, a connection
// whose address or port no logger can use is refused before it is saved,
// and a connect that fails leaves the status bar saying so.
#include "LoggerConnectionTest.h"

#include "ModalDialogDriver.h"
#include "app/ShellMessages.h"
#include "commwindow/CConnectionSettingsDlg.h"
#include "logger/CCfgCommPage.h"
#include "logger/CConfigDlgs.h"
#include "logger/CConfigSheet.h"
#include "logger/CSmtpSettingsDialog.h"
#include "loggersim/LoggerStateFile.h"
#include "platform/FrameAutomation.h"
#include "platform/StatusBar.h"
#include "res/CfgCommIds.h"
#include "res/ResourceIds.h"
#include "res/ServerSettingsIds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace corvane::test {
namespace server_and_connection_settings_test {
namespace {

namespace fa = frame_automation;

std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ServerAndConnectionSettingsTest : public LoggerConnectionTest {
protected:
    std::string LoggerStateBytes() const { return FileBytes(Scratch() / "logger" / kLoggerStateFileName); }
    std::string DirectoryBytes() const { return FileBytes(Scratch() / "work" / "dir.bin"); }

    // The general text and the running operation's message, in this order.
    std::vector<std::string> StatusPanes()
    {
        StatusBar* bar = Shell().MainFrame()->GetStatusBar();
        return {bar->PaneText(bar->IndexOf(kPaneStatus)), bar->PaneText(bar->IndexOf(kPaneStatus2))};
    }

    std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& box : Prompts().messageBoxes)
            texts.push_back(box.text);
        return texts;
    }

    static void Click(Dialog& dialog, int id) { dialog.GetControlAs<ButtonControl>(id)->Click(); }
};

TEST_F(ServerAndConnectionSettingsTest, ShippedServerSettingsPassAndARefusedValueSendsNothing)
{
    StartLogger(false, false);
    SaveConnections();
    StartProgram();
    ConnectThroughTheDialog("Plant network");
    ASSERT_TRUE(Shell().Connection().IsConnected());
    const std::string stored = LoggerStateBytes();
    ASSERT_FALSE(stored.empty());

    // Each server dialog in turn: what it showed, and how its OK ended.
    struct Seen {
        std::string minutes;
        bool closedByOk = false;
        bool refusedOnMinutes = false;
        bool storedUnchanged = false;
        std::vector<std::string> boxes;
    };
    Seen mail;
    Seen files;
    Seen mqtt;
    Seen* current = nullptr;
    bool done = false;
    WithModalDialogs(
        App(), [&] { EXPECT_TRUE(fa::ChooseMenuItem(*Shell().MainFrame(), CLaunchView::kLoggerConfigurationCommand)); },
        [&](Dialog* top) {
            if (auto* server = dynamic_cast<CSmtpSettingsDialog*>(top)) {
                if (current == nullptr || !current->minutes.empty())
                    return;
                current->minutes = server->GetControl(res::kIdcServerMinutes)->GetText();
                Prompts().messageBoxes.clear();
                if (current == &files) {
                    // Another interval than the logger's, beyond the rule.
                    server->GetControl(res::kIdcServerMinutes)->SetText("61");
                    Click(*server, kIdOk);
                    current->boxes = BoxTexts();
                    current->refusedOnMinutes
                        = server->IsOpen() && server->GetControl(res::kIdcServerMinutes)->HasFocus();
                    current->storedUnchanged = LoggerStateBytes() == stored;
                    Click(*server, kIdCancel);
                    return;
                }
                // MQTT offers its standard port in place of the logger's 8883.
                Prompts().messageBoxAnswers = {kIdNo};
                Click(*server, kIdOk);
                current->boxes = BoxTexts();
                current->closedByOk = !server->IsOpen() && server->EndCode() == kIdOk;
                return;
            }
            auto* config = dynamic_cast<CConfigDlgs*>(top);
            if (config == nullptr || done || !config->Sheet().IsShown() || config->Transfer().Busy()
                || !config->Transfer().ReadComplete())
                return;
            done = true;
            CConfigSheet& sheet = config->Sheet();
            ASSERT_TRUE(sheet.SetActivePage(sheet.GetPageIndex(*sheet.CommPage())));
            const std::pair<Seen*, int> buttons[] = {
                {&mail, res::kIdcCommEmailServer}, {&files, res::kIdcCommFtpServer}, {&mqtt, res::kIdcCommMqttServer}};
            for (const auto& [seen, button] : buttons) {
                current = seen;
                Click(*sheet.CommPage(), button);
            }
            current = nullptr;
            Click(*config, kIdCancel);
        });
    EXPECT_TRUE(done) << "the configuration was not read";
    for (const auto& [what, seen] : {std::pair{"mail", &mail}, std::pair{"MQTT", &mqtt}}) {
        SCOPED_TRACE(what);
        EXPECT_EQ(seen->minutes, "300");
        EXPECT_TRUE(seen->closedByOk);
    }
    EXPECT_TRUE(mail.boxes.empty());
    // Only the offer of MQTT's standard port in place of the logger's 8883, answered No.
    EXPECT_EQ(mqtt.boxes, std::vector<std::string>{"The standard AWS MQTT port number is 443. Change 8883 to 443?"});
    EXPECT_EQ(files.minutes, "300");
    // The refusal says why the logger's 300 passed while 61 does not.
    EXPECT_EQ(files.boxes,
        std::vector<std::string>{"Valid retry interval ranges from 0 through 60 minutes\n\nThis applies to a changed "
                                 "value: the 300 the logger holds is accepted as it is, but any other value must lie "
                                 "from 0 through 60."});
    EXPECT_TRUE(files.refusedOnMinutes);
    EXPECT_TRUE(files.storedUnchanged);
    EXPECT_EQ(LoggerStateBytes(), stored);
}

TEST_F(ServerAndConnectionSettingsTest, AnAddressOrPortNoLoggerCanUseIsRefusedAndAFailedConnectSaysSo)
{
    StartLogger(false, false);
    SaveConnections();
    StartProgram();
    const std::string saved = DirectoryBytes();
    ASSERT_FALSE(saved.empty());

    std::vector<std::string> refusals;
    bool focusOnAddress = false;
    bool savedUnchanged = false;
    std::vector<std::string> statusAfterFailure;
    int stage = 0;
    WithModalDialogs(
        App(), [&] { view_->ShowConnectDialog(); },
        [&](Dialog* top) {
            if (auto* settings = dynamic_cast<CConnectionSettingsDlg*>(top)) {
                if (stage != 1)
                    return;
                stage = 2;
                settings->GetControl(res::kIdcSettingsName)->SetText("Typo");
                settings->GetControl(res::kIdcSettingsAddress)->SetText("999.1.1");
                settings->GetControl(res::kIdcSettingsIpPort)->SetText("0");
                Prompts().messageBoxes.clear();
                Click(*settings, res::kIdcSettingsOk);
                refusals = BoxTexts();
                focusOnAddress = settings->IsOpen() && settings->GetControl(res::kIdcSettingsAddress)->HasFocus();
                Click(*settings, kIdCancel);
                return;
            }
            auto* connect = dynamic_cast<CConnectDialog*>(top);
            if (connect == nullptr)
                return;
            if (stage == 0) {
                stage = 1;
                Click(*connect, res::kIdcConnectAdd);
                savedUnchanged = DirectoryBytes() == saved;
                // The logger goes away: the saved connection can no longer be made.
                logger_->Stop();
                Prompts().messageBoxes.clear();
                auto* list = connect->GetControlAs<ListViewControl>(res::kIdcConnectList);
                EXPECT_TRUE(list->SetItemSelected(connect->FindListRow("Plant network")));
                Click(*connect, res::kIdcConnectNow);
                statusAfterFailure = StatusPanes();
                connect->EndDialog(kIdCancel);
            }
        });
    ASSERT_EQ(stage, 2) << "the settings dialog did not open";
    EXPECT_EQ(refusals,
        std::vector<std::string>{"IP Address \"999.1.1\" is not an address: four numbers from 0 to 255 joined by dots, "
                                 "for example 192.168.1.20\nIP port must be between 1 and 65535"});
    EXPECT_TRUE(focusOnAddress);
    EXPECT_TRUE(savedUnchanged);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Can't connect to network logger"});
    // "Connection Failed" stands where "Initializing Communications..." stood.
    ASSERT_EQ(statusAfterFailure.size(), 2u);
    EXPECT_EQ(statusAfterFailure[1], "Connection Failed");
    EXPECT_NE(statusAfterFailure[0], "Connection Failed");
    EXPECT_FALSE(Shell().Connection().IsConnected());
}

}  // namespace
}  // namespace server_and_connection_settings_test
}  // namespace corvane::test
