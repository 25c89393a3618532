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
#include "halvix/protocol/RequestTypes.h"
#include "logger/CCfgCommPage.h"
#include "logger/CConfigDlgs.h"
#include "logger/CConfigSheet.h"
#include "logger/CSmtpSettingsDialog.h"
#include "loggersim/LoggerStateFile.h"
#include "platform/FrameAutomation.h"
#include "platform/StatusBar.h"
#include "res/CfgCommIds.h"
#include "res/LoggerConfigIds.h"
#include "res/ResourceIds.h"
#include "res/ServerSettingsIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace corvane::test {
namespace server_and_connection_settings_test {
namespace {

namespace fa = frame_automation;

// Reads the whole file as raw bytes. A missing file gives an empty string, so the tests assert the
// snapshot is non-empty before they compare against it.
std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Adds exact byte snapshots of the simulated logger's state file and of the work folder's dir.bin.
// A test can then show that nothing was written by comparing the bytes before and after.
class ServerAndConnectionSettingsTest : public LoggerConnectionTest {
protected:
    std::string LoggerStateBytes() const { return FileBytes(Scratch() / "logger" / kLoggerStateFileName); }
    std::string DirectoryBytes() const { return FileBytes(Scratch() / "work" / "dir.bin"); }

    // The general text and the running operation's message, in this order.
    std::vector<std::string> StatusPanes()
    {
        // The panes are found by id through IndexOf rather than by position, so the order of the
        // returned pair is set here and not by the bar's layout.
        StatusBar* bar = Shell().MainFrame()->GetStatusBar();
        return {bar->PaneText(bar->IndexOf(kPaneStatus)), bar->PaneText(bar->IndexOf(kPaneStatus2))};
    }

    // Returns only the boxes recorded since Prompts().messageBoxes was last cleared. Callers clear
    // it just before the click they judge, so earlier boxes never reach a check.
    std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& box : Prompts().messageBoxes)
            texts.push_back(box.text);
        return texts;
    }

    // A modal dialog opened by this click is handled by the WithModalDialogs callback before Click
    // returns. The tests rely on this when they set `current` or `stage` just before clicking.
    static void Click(Dialog& dialog, int id) { dialog.GetControlAs<ButtonControl>(id)->Click(); }
};

TEST_F(ServerAndConnectionSettingsTest, ShippedServerSettingsPassAndARefusedValueSendsNothing)
{
    StartLogger(false, false);
    SaveConnections();
    StartProgram();
    ConnectThroughTheDialog("Plant network");
    ASSERT_TRUE(Shell().Connection().IsConnected());
    // The snapshot is taken after connecting, so later comparisons pick up only writes caused by
    // the server dialogs.
    const std::string stored = LoggerStateBytes();
    ASSERT_FALSE(stored.empty());

    // Each server dialog in turn: what it showed, and how its OK ended.
    struct Seen {
        // Besides holding the shown interval, a non-empty value marks the dialog as handled, so a
        // repeated callback for the same dialog returns early.
        std::string minutes;
        bool closedByOk = false;
        // True only if OK left the dialog open with focus back on the minutes field, not merely if
        // a box appeared.
        bool refusedOnMinutes = false;
        bool storedUnchanged = false;
        std::vector<std::string> boxes;
    };
    Seen mail;
    Seen files;
    Seen mqtt;
    // The Seen that the next server dialog belongs to. It is set before each button click and
    // reset to null afterwards, so a server dialog seen at any other time is ignored.
    Seen* current = nullptr;
    // Makes the configuration branch drive the comm page once, even though the callback runs again
    // for each dialog on top.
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
                    // The state file is compared right after the refused OK and before Cancel, so
                    // any write caused by that OK would show here.
                    current->storedUnchanged = LoggerStateBytes() == stored;
                    Click(*server, kIdCancel);
                    return;
                }
                // MQTT offers its standard port in place of the logger's 8883.
                Prompts().messageBoxAnswers = {kIdNo};
                Click(*server, kIdOk);
                current->boxes = BoxTexts();
                // Needs both the dialog closed and the end code OK, so a close through Cancel does
                // not count.
                current->closedByOk = !server->IsOpen() && server->EndCode() == kIdOk;
                return;
            }
            auto* config = dynamic_cast<CConfigDlgs*>(top);
            // Acts only once the sheet is shown and the configuration read has finished and is no
            // longer busy, so the server dialogs open on the values read from the logger.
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
            // Cancelling the configuration dialog sends nothing; the final comparison of state
            // bytes checks that across every dialog in this test.
            Click(*config, kIdCancel);
        });
    EXPECT_TRUE(done) << "the configuration was not read";
    // Mail and MQTT expect the shipped interval and a closing OK. Files is checked on its own
    // below because its OK was refused.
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

// Server texts the logger cannot store (a pasted tab, a character outside
// its code page) are refused on their field with the dialog left open and
// nothing sent, not even MQTT switched off; the mended texts go with the
// next Send.
TEST_F(ServerAndConnectionSettingsTest, ServerTextsTheLoggerCannotStoreAreRefusedOnTheirFieldAndNothingIsSent)
{
    StartLogger(false, false);
    SaveConnections();
    StartProgram();
    ConnectThroughTheDialog("Plant network");
    ASSERT_TRUE(Shell().Connection().IsConnected());
    // A copy of the logger's items taken before any edit, so items the Send should leave alone can
    // be compared afterwards.
    const LoggerState before = logger_->State();
    const std::string stored = LoggerStateBytes();

    // What each OK of a server dialog showed, and whether the dialog stayed
    // open on the refused field with the logger untouched.
    struct Refused {
        std::vector<std::string> boxes;
        bool onItsField = false;
        bool nothingSent = false;
    };
    std::vector<Refused> refusals;
    // Records one OK click: the boxes it raised, whether the dialog stayed open with focus on
    // `field`, and whether the logger's request list holds no kRequestCfSet and its state file is
    // byte-identical.
    const auto pressOk = [&](CSmtpSettingsDialog& server, int field) {
        Prompts().messageBoxes.clear();
        Click(server, kIdOk);
        const auto types = logger_->RequestTypes();
        refusals.push_back({BoxTexts(), server.IsOpen() && server.GetControl(field)->HasFocus(),
            std::count(types.begin(), types.end(), kRequestCfSet) == 0 && LoggerStateBytes() == stored});
    };
    bool mailClosed = false;
    // 0 until the configuration is read, 1 while the mail dialog is expected, 2 while MQTT is
    // expected, 3 when both are done. Each branch runs only in its stage, which fixes the order as
    // mail first, then MQTT.
    int stage = 0;
    WithModalDialogs(
        App(), [&] { EXPECT_TRUE(fa::ChooseMenuItem(*Shell().MainFrame(), CLaunchView::kLoggerConfigurationCommand)); },
        [&](Dialog* top) {
            if (auto* server = dynamic_cast<CSmtpSettingsDialog*>(top)) {
                if (server->Kind() == kServerKindMail && stage == 1) {
                    stage = 2;
                    server->GetControl(res::kIdcServerName)->SetText("smtp\texample.org");
                    pressOk(*server, res::kIdcServerName);
                    // The name is mended before the user name is spoiled, so the next refusal can
                    // only come from the user name field.
                    server->GetControl(res::kIdcServerName)->SetText("smtp.example.org");
                    server->GetControl(res::kIdcServerUserName)->SetText("\xC5\x81ukasz");
                    pressOk(*server, res::kIdcServerUserName);
                    server->GetControl(res::kIdcServerUserName)->SetText("Lukasz");
                    // The third OK, with both texts mended, must close the dialog with OK.
                    Click(*server, kIdOk);
                    mailClosed = !server->IsOpen() && server->EndCode() == kIdOk;
                } else if (server->Kind() == kServerKindMqtt && stage == 2) {
                    stage = 3;
                    Click(*server, res::kIdcServerDisableMqtt);
                    server->GetControl(res::kIdcServerName)->SetText("broker\r\nnet");
                    pressOk(*server, res::kIdcServerName);
                    // Cancel drops the MQTT edits, so the Send that follows carries only the mail
                    // changes.
                    Click(*server, kIdCancel);
                }
                return;
            }
            auto* config = dynamic_cast<CConfigDlgs*>(top);
            if (config == nullptr || stage != 0 || !config->Sheet().IsShown() || config->Transfer().Busy()
                || !config->Transfer().ReadComplete())
                return;
            stage = 1;
            CConfigSheet& sheet = config->Sheet();
            ASSERT_TRUE(sheet.SetActivePage(sheet.GetPageIndex(*sheet.CommPage())));
            Click(*sheet.CommPage(), res::kIdcCommEmailServer);
            Click(*sheet.CommPage(), res::kIdcCommMqttServer);
            // Send is clicked only after both server dialogs were handled inside their button
            // clicks, so it carries the mended mail texts.
            Click(*config, res::kIdcLoggerConfigSend);
        });
    ASSERT_EQ(stage, 3) << "the server dialogs did not open";
    // The shared ending of the tab and line-break messages. The code-page refusal words its own
    // ending, without "printable".
    const std::string printable = "; use only printable characters of Western European text (Windows-1252).";
    ASSERT_EQ(refusals.size(), 3u);
    EXPECT_EQ(refusals[0].boxes, std::vector<std::string>{"Server Name: the logger cannot store a tab" + printable});
    EXPECT_EQ(refusals[1].boxes,
        std::vector<std::string>{"User Name: the logger cannot store \"\xC5\x81\"; use only characters of Western "
                                 "European text (Windows-1252)."});
    EXPECT_EQ(
        refusals[2].boxes, std::vector<std::string>{"Server Name: the logger cannot store a line break" + printable});
    for (const Refused& refused : refusals) {
        EXPECT_TRUE(refused.onItsField);
        EXPECT_TRUE(refused.nothingSent);
    }
    EXPECT_TRUE(mailClosed);

    // The Send took the mended mail texts; MQTT stayed as the logger held it.
    const LoggerState after = logger_->State();
    // Reads a NUL-terminated string starting at byte `at` of the item; at() throws if the key is
    // absent, which fails the test.
    const auto text = [&](std::uint8_t key, std::size_t at) {
        return std::string(reinterpret_cast<const char*>(after.items.at(key).data() + at));
    };
    EXPECT_EQ(text(79, 0), "smtp.example.org");
    EXPECT_EQ(text(80, 0), "Lukasz");
    EXPECT_EQ(after.items.at(72), before.items.at(72));
    EXPECT_EQ(after.items.at(73), before.items.at(73));
}

TEST_F(ServerAndConnectionSettingsTest, AnAddressOrPortNoLoggerCanUseIsRefusedAndAFailedConnectSaysSo)
{
    StartLogger(false, false);
    SaveConnections();
    StartProgram();
    // The saved connections before the settings dialog, used to show that a refused entry is never
    // written.
    const std::string saved = DirectoryBytes();
    ASSERT_FALSE(saved.empty());

    std::vector<std::string> refusals;
    bool focusOnAddress = false;
    bool savedUnchanged = false;
    std::vector<std::string> statusAfterFailure;
    // 0 until the connect dialog first appears, 1 once Add is clicked and the settings dialog is
    // expected, 2 once it has been handled.
    int stage = 0;
    WithModalDialogs(
        App(), [&] { view_->ShowConnectDialog(); },
        [&](Dialog* top) {
            if (auto* settings = dynamic_cast<CConnectionSettingsDlg*>(top)) {
                if (stage != 1)
                    return;
                stage = 2;
                // Both the three-part address and port 0 are invalid. The expected single box
                // reports both, joined by a newline.
                settings->GetControl(res::kIdcSettingsName)->SetText("Typo");
                settings->GetControl(res::kIdcSettingsAddress)->SetText("999.1.1");
                settings->GetControl(res::kIdcSettingsIpPort)->SetText("0");
                Prompts().messageBoxes.clear();
                Click(*settings, res::kIdcSettingsOk);
                refusals = BoxTexts();
                // Focus must land on the address, the first bad field, not on the port.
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
                // Checked after Add returns, that is, after the settings dialog was refused and
                // cancelled inside it.
                savedUnchanged = DirectoryBytes() == saved;
                // The logger goes away: the saved connection can no longer be made.
                logger_->Stop();
                // Cleared so that afterwards only the boxes from the failed connect remain; the
                // test expects exactly one.
                Prompts().messageBoxes.clear();
                auto* list = connect->GetControlAs<ListViewControl>(res::kIdcConnectList);
                EXPECT_TRUE(list->SetItemSelected(connect->FindListRow("Plant network")));
                Click(*connect, res::kIdcConnectNow);
                // The panes are read while the connect dialog is still open, straight after the
                // failed attempt.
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
    // The failure text must appear only in the operation pane, not in the general one.
    EXPECT_NE(statusAfterFailure[0], "Connection Failed");
    EXPECT_FALSE(Shell().Connection().IsConnected());
}

}  // namespace
}  // namespace server_and_connection_settings_test
}  // namespace corvane::test
