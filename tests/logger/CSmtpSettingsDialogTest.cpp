/*
 * Tests for the server settings dialog in its three kinds: 'C' for mail, 'D' for file transfer and
 * 'F' for MQTT. Each test fills a test config image, opens the dialog by kind, types into its
 * controls and presses OK or Cancel. It then compares the image's item bytes, the recorded message
 * boxes and any advisory texts against what is expected. A hidden recording window answers the
 * advisory the dialog opens modally, because PressOk posts it a message before clicking OK. A fake
 * MQTT owner records each request to write the disable switch and answers as the test sets.
 */
#include "logger/CSmtpSettingsDialog.h"

#include "ConfigTestContext.h"
#include "PlatformTestSupport.h"
#include "logger/MqttSwitchOwner.h"
#include "loggersim/ConfigItemTable.h"
#include "platform/ButtonControl.h"
#include "platform/ControlAutomation.h"
#include "res/ResourceIds.h"
#include "res/ServerSettingsIds.h"
#include "tests/platform/TestOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace corvane {
namespace c_smtp_settings_dialog_test {
namespace {

// The Communications page's side of the MQTT switch: records each call and
// answers as told (false: the user declined the caution question).
struct FakeMqttSwitch final : MqttSwitchOwner {
    // Each enable value the dialog asked to write, in call order; tests clear it between cases and
    // compare the whole vector.
    std::vector<bool> calls;
    // Returned by every MayWriteMqttSwitch call; the "user declines" case sets it false and
    // expects the dialog to stay open.
    bool answer = true;
    bool MayWriteMqttSwitch(bool enable) override
    {
        calls.push_back(enable);
        return answer;
    }
    // No logger is linked in these tests, so the dialog must never report the switch as written;
    // if it does, the test fails.
    void MqttSwitchWritten(bool) override { ADD_FAILURE() << "no logger took the switch"; }
};

// Copied into a std::string so it can be compared with the texts the answerer collects in
// advisories.
const std::string kAdvisoryText(CSmtpSettingsDialog::kRetryAdvisoryText);

class CSmtpSettingsDialogTest : public test::PlatformTest {
protected:
    CSmtpSettingsDialogTest()
    {
        // Modal boxes the dialog opens of its own (the advisory) are
        // answered from here, inside their loop.
        answerer_.onMessage = [this](Message&) {
            // OpenModalDialog yields the dialog running its own modal loop; when OK opened none,
            // the posted message arrives with nothing to answer and is ignored.
            if (Dialog* box = control_automation::OpenModalDialog()) {
                // Records the advisory's text so tests can check whether it was shown and what it
                // said.
                advisories.push_back(box->GetControl(res::kIdcAdvisoryMessage)->GetText());
                // Clicking the first button closes the advisory and lets OK go on; every test that
                // gets an advisory then sees the dialog close.
                box->GetControlAs<ButtonControl>(res::kIdcAdvisoryFirst)->Click();
            }
            return 0;
        };
    }

    // A mail, file-transfer and MQTT setup that every check accepts.
    void FillValidImage()
    {
        // Mail items are 79–82 (server, user, password, port) and file-transfer items are 84–87.
        // Keys 67, 68 and 72 each hold retries 3 at offset 0 and minutes 10 at offset 2. MQTT
        // keeps its port at 72 offset 4 and its server name at 72 offset 6. The heartbeat of 5
        // sits at 73 offset 2. Ports 587, 21 and 443 are the standard ones the dialog proposes, so
        // OK asks no port question.
        ConfigImage& image = context.image;
        image.SetText(79, 0, 64, "smtp.example.org");
        image.SetText(80, 0, 64, "logger");
        image.SetText(81, 0, 128, "pass");
        image.SetU32(82, 0, 587);
        image.SetText(84, 0, 64, "ftp.example.org");
        image.SetText(85, 0, 64, "logger");
        image.SetText(86, 0, 128, "pass");
        image.SetU32(87, 0, 21);
        for (const std::uint8_t key : {std::uint8_t{67}, std::uint8_t{68}, std::uint8_t{72}}) {
            image.SetU16(key, 0, 3);
            image.SetU16(key, 2, 10);
        }
        image.SetU16(72, 4, 443);
        image.SetText(72, 6, 128, "broker.example.org");
        image.SetU16(73, 2, 5);
    }

    // EXPECT rather than ASSERT, so a failed Create still hands back the dialog for the test's own
    // checks.
    std::unique_ptr<CSmtpSettingsDialog> Open(char kind)
    {
        auto dialog = std::make_unique<CSmtpSettingsDialog>(kind, context, mqtt);
        EXPECT_TRUE(dialog->Create());
        return dialog;
    }

    static void Type(Dialog& dialog, int id, const std::string& text) { dialog.GetControl(id)->SetText(text); }
    static std::string TextOf(Dialog& dialog, int id) { return dialog.GetControl(id)->GetText(); }
    static void Click(Dialog& dialog, int id) { dialog.GetControlAs<ButtonControl>(id)->Click(); }

    // Presses OK; an advisory it opens is answered.
    void PressOk(Dialog& dialog)
    {
        // Posted before the click so that it waits in the queue; an advisory's modal loop pumps it
        // and gets answered, otherwise ProcessPending drains it afterwards.
        answerer_.PostMessage(kUserMessage);
        Click(dialog, kIdOk);
        App().ProcessPending();
    }

    std::vector<std::uint8_t> Field(std::uint8_t key) const
    {
        // Copies the item's raw bytes into a vector, so the snapshot keeps its value when the
        // image is written later.
        const auto field = context.image.GetItemField(key);
        return {field.begin(), field.end()};
    }
    std::vector<std::vector<std::uint8_t>> AllFields() const
    {
        std::vector<std::vector<std::uint8_t>> fields;
        // One vector per key in KeyTable order; two equal snapshots mean no item anywhere in the
        // image changed.
        for (const ConfigKeyField& field : ConfigImage::KeyTable())
            fields.push_back(Field(field.key));
        return fields;
    }

    test::ConfigTestContext context;
    FakeMqttSwitch mqtt;
    std::vector<std::string> advisories;

private:
    test::RecordingWindow answerer_;
};

TEST_F(CSmtpSettingsDialogTest, EachKindOpensWithItsCaptionControlsAndValues)
{
    FillValidImage();
    // With port 0 the dialog shows the standard port for the chosen security: 587 for unsecured
    // mail and 21 for FTP.
    context.image.SetU32(82, 0, 0);  // no port yet: the standard one is offered
    context.image.SetU32(87, 0, 0);
    // Item 88 = 1 selects the file-transfer kind's second button, FTPS, which the 'D' case expects
    // to see checked.
    context.image.SetU32(88, 0, 1);
    // Byte 0 of item 73 set to 1 makes the MQTT kind open with its disable box checked.
    context.image.SetU8(73, 0, 1);
    struct Case {
        char kind;
        const char* caption;
        const char* server;
        const char* port;
        std::vector<std::string> security;  // the visible buttons
        const char* picture;
    };
    const std::vector<Case> cases = {
        {'C', "Email (SMTP) Settings", "smtp.example.org", "587", {"Unsecured", "SSL/TLS"}, "ServerSettingsEmail.png"},
        {'D', "FTP Server Settings", "ftp.example.org", "21", {"FTP", "FTPS"}, "ServerSettingsFtp.png"},
        {'F', "MQTT settings", "broker.example.org", "443", {}, "ServerSettingsMqtt.png"},
    };
    // Account controls must be hidden for MQTT and visible for the other two kinds; the MQTT-only
    // controls are the reverse.
    const std::vector<int> account = {res::kIdcServerUserName, res::kIdcServerPassword, res::kIdcServerVerify,
        res::kIdcServerSecurityGroup, res::kIdcServerUserNameLabel};
    const std::vector<int> mqttOnly
        = {res::kIdcServerHeartbeat, res::kIdcServerHeartbeatLabel, res::kIdcServerDisableMqtt};
    // The texts of the visible security buttons, taken in this order, must equal the case's list;
    // MQTT shows none.
    const std::vector<int> buttons = {res::kIdcServerSecurityFirst, res::kIdcServerSecuritySecond,
        res::kIdcServerSecurityThird, res::kIdcServerSecurityFourth};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto dialog = Open(c.kind);
        const bool isMqtt = c.kind == 'F';
        EXPECT_EQ(dialog->Caption(), c.caption);
        EXPECT_EQ(TextOf(*dialog, res::kIdcServerName), c.server);
        EXPECT_EQ(TextOf(*dialog, res::kIdcServerPort), c.port);
        EXPECT_EQ(TextOf(*dialog, res::kIdcServerRetries), "3");
        EXPECT_EQ(TextOf(*dialog, res::kIdcServerMinutes), "10");
        for (const int id : account)
            EXPECT_EQ(dialog->GetControl(id)->IsVisible(), !isMqtt) << id;
        for (const int id : mqttOnly)
            EXPECT_EQ(dialog->GetControl(id)->IsVisible(), isMqtt) << id;
        std::vector<std::string> shown;
        for (const int id : buttons) {
            if (dialog->GetControl(id)->IsVisible())
                shown.push_back(TextOf(*dialog, id));
        }
        EXPECT_EQ(shown, c.security);
        if (isMqtt) {
            EXPECT_EQ(TextOf(*dialog, res::kIdcServerHeartbeat), "5");
            EXPECT_EQ(dialog->GetControlAs<ButtonControl>(res::kIdcServerDisableMqtt)->GetCheck(), 1);
        } else {
            EXPECT_EQ(TextOf(*dialog, res::kIdcServerUserName), "logger");
            // The verify field starts with the password; both show bullets.
            EXPECT_EQ(TextOf(*dialog, res::kIdcServerVerify), "pass");
            for (const int id : {res::kIdcServerPassword, res::kIdcServerVerify})
                EXPECT_NE(dialog->GetControl(id)->Style() & control_style::kPassword, 0u);
            // Mail's security item 83 is never set here, so its first button is checked; file
            // transfer's 88 is 1, so its second.
            EXPECT_EQ(dialog->GetControlAs<ButtonControl>(buttons[c.kind == 'C' ? 0 : 1])->GetCheck(), 1);
        }
        // Writes a screenshot of each kind to the test output folder.
        EXPECT_TRUE(dialog->SaveImage(test::OutputFile(c.picture).string()));
        dialog->EndDialog(kIdCancel);
    }
    // No kind asks any question while opening, even with ports of 0.
    EXPECT_TRUE(Prompts().messageBoxes.empty());
}

TEST_F(CSmtpSettingsDialogTest, ASecurityChoiceSetsItsStandardPortAndOkOffersItAgain)
{
    FillValidImage();
    auto dialog = Open('C');
    // Choosing SSL/TLS replaces the port with 465; going back to Unsecured restores 587.
    Click(*dialog, res::kIdcServerSecuritySecond);
    EXPECT_EQ(TextOf(*dialog, res::kIdcServerPort), "465");
    Click(*dialog, res::kIdcServerSecurityFirst);
    EXPECT_EQ(TextOf(*dialog, res::kIdcServerPort), "587");
    Click(*dialog, res::kIdcServerSecuritySecond);
    // 25 is not the 465 standard for SSL/TLS, so OK asks to change it. The queued No keeps 25, and
    // the security item 83 is stored as 1, the second button.
    Type(*dialog, res::kIdcServerPort, "25");
    Prompts().messageBoxAnswers = {kIdNo};
    PressOk(*dialog);
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "The standard secured email port number is 465. Change 25 to 465?");
    EXPECT_EQ(Prompts().messageBoxes[0].buttons, MessageBoxButtons::YesNo);
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(context.image.U32(82, 0), 25u);
    EXPECT_EQ(context.image.U32(83, 0), 1u);

    Prompts().messageBoxes.clear();
    dialog = Open('D');
    // 990 is not FTP's standard 21; answering Yes writes 21 in its place before the dialog closes.
    Type(*dialog, res::kIdcServerPort, "990");
    Prompts().messageBoxAnswers = {kIdYes};
    PressOk(*dialog);
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "The standard FTP/FTPS port number is 21. Change 990 to 21?");
    EXPECT_EQ(context.image.U32(87, 0), 21u);
}

TEST_F(CSmtpSettingsDialogTest, OkRefusesInItsOrderAndLeavesTheImageAlone)
{
    struct Edit {
        int id;
        const char* text;
    };
    struct Case {
        const char* what;
        char kind;
        std::vector<Edit> edits;
        std::string text;
        std::string caption;
        int focus;  // the field the refusal names
    };
    const std::string retries = "Valid number of retries ranges from 0 through 10";
    const std::string minutes = "Valid retry interval ranges from 0 through 60 minutes";
    const std::string mismatch(CSmtpSettingsDialog::kPasswordMismatchText);
    const std::string portRange = "Server Port must be between 2 and 65535";
    const std::string printable = "; use only printable characters of Western European text (Windows-1252).";
    // The cases are ordered to show which check wins when two fields are wrong. Retries come
    // before passwords, passwords before names, and two equal but empty passwords still count as a
    // mismatch.
    const std::vector<Case> cases = {
        {"retries 11", 'C', {{res::kIdcServerRetries, "11"}}, retries, "Retry Parameters", res::kIdcServerRetries},
        {"minutes 61", 'D', {{res::kIdcServerMinutes, "61"}}, minutes, "Interval Parameters", res::kIdcServerMinutes},
        {"minutes 61 (MQTT)", 'F', {{res::kIdcServerMinutes, "61"}}, minutes, "Interval Parameters",
            res::kIdcServerMinutes},
        // The retry check comes before the password check.
        {"retries before passwords", 'D', {{res::kIdcServerRetries, "12"}, {res::kIdcServerVerify, "other"}}, retries,
            "Retry Parameters", res::kIdcServerRetries},
        {"verify differs", 'D', {{res::kIdcServerVerify, "other"}}, mismatch, "", res::kIdcServerVerify},
        {"both empty", 'C', {{res::kIdcServerPassword, ""}, {res::kIdcServerVerify, ""}}, mismatch, "",
            res::kIdcServerPassword},
        {"passwords before names", 'C', {{res::kIdcServerVerify, ""}, {res::kIdcServerUserName, ""}}, mismatch, "",
            res::kIdcServerVerify},
        {"no user name", 'C', {{res::kIdcServerUserName, ""}, {res::kIdcServerName, ""}},
            "A \"User name\" value is required.", "", res::kIdcServerUserName},
        {"no server name", 'D', {{res::kIdcServerName, ""}}, "A \"Server name\" value is required.", "",
            res::kIdcServerName},
        {"MQTT needs only a server name", 'F', {{res::kIdcServerName, ""}}, "A \"Server name\" value is required.", "",
            res::kIdcServerName},
        // Texts the logger cannot store, named by their field.
        {"a pasted tab in the server name", 'C', {{res::kIdcServerName, "smtp\texample.org"}},
            "Server Name: the logger cannot store a tab" + printable, "Configuration Error", res::kIdcServerName},
        {"a line break in the user name", 'D', {{res::kIdcServerUserName, "log\r\nger"}},
            "User Name: the logger cannot store a line break" + printable, "Configuration Error",
            res::kIdcServerUserName},
        {"a control character in the password", 'C',
            {{res::kIdcServerPassword, "pa\x1Bss"}, {res::kIdcServerVerify, "pa\x1Bss"}},
            "Password: the logger cannot store a control character (U+001B)" + printable, "Configuration Error",
            res::kIdcServerPassword},
        {"a character outside the code page (MQTT)", 'F', {{res::kIdcServerName, "broker.\xC5\x81"}},
            "Server Name: the logger cannot store \"\xC5\x81\"; use only characters of Western European text "
            "(Windows-1252).",
            "Configuration Error", res::kIdcServerName},
        {"port 1", 'C', {{res::kIdcServerPort, "1"}}, portRange, "Configuration Error", res::kIdcServerPort},
        {"port 65536", 'F', {{res::kIdcServerPort, "65536"}}, portRange, "Configuration Error", res::kIdcServerPort},
    };
    // A single valid image serves every case, and each refusal must leave it identical to this
    // snapshot.
    FillValidImage();
    const auto before = AllFields();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prompts().messageBoxes.clear();
        auto dialog = Open(c.kind);
        for (const Edit& edit : c.edits)
            Type(*dialog, edit.id, edit.text);
        PressOk(*dialog);
        ASSERT_FALSE(Prompts().messageBoxes.empty());
        // Only the standard-port question (answered No) may come first.
        const MessageBoxRequest& refusal = Prompts().messageBoxes.back();
        EXPECT_EQ(refusal.text, c.text);
        EXPECT_EQ(refusal.caption, c.caption);
        // At most two boxes: the optional standard-port question, then the refusal.
        EXPECT_LE(Prompts().messageBoxes.size(), 2u);
        EXPECT_TRUE(dialog->IsOpen());
        // The refused field gets the focus; for "both empty" that is the password, not the verify
        // field.
        EXPECT_TRUE(dialog->GetControl(c.focus)->HasFocus());
        EXPECT_EQ(AllFields(), before);
        dialog->EndDialog(kIdCancel);
    }
    // Every case is refused before the MQTT switch is considered, so the owner is never asked.
    EXPECT_TRUE(mqtt.calls.empty());
}

// What a fresh logger ships: 5 retries 300 minutes apart, no server, user or
// password, MQTT on port 8883. Those pass OK as they are, while values typed
// anew meet the rules.
TEST_F(CSmtpSettingsDialogTest, TheLoggersShippedValuesPassOkUntouched)
{
    // Rebuilds the image from each key's default, copying only where the default's size matches
    // the item; other items stay as a fresh ConfigImage has them.
    const auto ship = [this] {
        context.image = ConfigImage();
        for (const ConfigKeyField& field : ConfigImage::KeyTable()) {
            const std::vector<std::uint8_t> value = ConfigItemDefault(field.key);
            const auto target = context.image.GetItemField(field.key);
            if (value.size() == target.size())
                std::copy(value.begin(), value.end(), target.begin());
        }
    };
    for (const char kind : {'C', 'D', 'F'}) {
        SCOPED_TRACE(kind);
        ship();
        const auto shipped = AllFields();
        Prompts().messageBoxes.clear();
        // Queued for MQTT's question about 8883; the No keeps 8883, so the MQTT image can still
        // equal the shipped one.
        Prompts().messageBoxAnswers = {kIdNo};
        advisories.clear();
        auto dialog = Open(kind);
        // The held 300 minutes is shown as is, although a typed value must lie from 0 through 60.
        EXPECT_EQ(TextOf(*dialog, res::kIdcServerMinutes), "300");
        PressOk(*dialog);
        EXPECT_FALSE(dialog->IsOpen());
        EXPECT_TRUE(advisories.empty());
        // Only the standard-port question of MQTT's 8883, answered No.
        EXPECT_EQ(Prompts().messageBoxes.size(), kind == 'F' ? 1u : 0u);
        // Mail and file transfer write the standard port in place of none.
        if (kind == 'F') {
            EXPECT_EQ(AllFields(), shipped);
        }
    }

    // Each entry changes one field of the shipped mail setup. "299" is refused with the long text,
    // while "300" typed again is accepted because it equals the held value. A server name alone
    // passes, and a password without its verification is refused.
    const struct {
        const char* what;
        int id;
        const char* text;
        std::string refusal;  // empty: accepted
    } typed[] = {
        {"another interval above 60", res::kIdcServerMinutes, "299",
            "Valid retry interval ranges from 0 through 60 minutes\n\nThis applies to a changed value: the 300 the "
            "logger holds is accepted as it is, but any other value must lie from 0 through 60."},
        {"an interval within 60", res::kIdcServerMinutes, "45", ""},
        {"the shipped interval typed again", res::kIdcServerMinutes, "300", ""},
        {"a server name without user or password", res::kIdcServerName, "smtp.example.org", ""},
        {"a password without its verification", res::kIdcServerPassword, "secret",
            std::string(CSmtpSettingsDialog::kPasswordMismatchText)},
    };
    for (const auto& t : typed) {
        SCOPED_TRACE(t.what);
        ship();
        const auto shipped = AllFields();
        Prompts().messageBoxes.clear();
        auto dialog = Open('C');
        Type(*dialog, t.id, t.text);
        PressOk(*dialog);
        if (t.refusal.empty()) {
            EXPECT_FALSE(dialog->IsOpen());
            continue;
        }
        // The shipped mail port is none, so OK asks no port question, and the refusal is the only
        // box.
        ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
        EXPECT_EQ(Prompts().messageBoxes[0].text, t.refusal);
        EXPECT_TRUE(dialog->IsOpen());
        EXPECT_EQ(AllFields(), shipped);
        dialog->EndDialog(kIdCancel);
    }
}

TEST_F(CSmtpSettingsDialogTest, OkWritesTheValuesBackOnceAndCancelWritesNothing)
{
    FillValidImage();
    auto dialog = Open('D');
    Type(*dialog, res::kIdcServerName, "files.example.org");
    Type(*dialog, res::kIdcServerUserName, "ops");
    Type(*dialog, res::kIdcServerPassword, "new");
    Type(*dialog, res::kIdcServerVerify, "new");
    Click(*dialog, res::kIdcServerSecuritySecond);
    // The first opening makes edits and cancels; the image must match the snapshot taken just
    // before Cancel.
    const auto before = AllFields();
    dialog->EndDialog(kIdCancel);
    EXPECT_EQ(AllFields(), before);

    dialog = Open('D');
    Type(*dialog, res::kIdcServerName, "files.example.org");
    Type(*dialog, res::kIdcServerUserName, "ops");
    Type(*dialog, res::kIdcServerPassword, "new");
    Type(*dialog, res::kIdcServerVerify, "new");
    Click(*dialog, res::kIdcServerSecuritySecond);
    PressOk(*dialog);
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(dialog->EndCode(), kIdOk);
    EXPECT_TRUE(Prompts().messageBoxes.empty());
    EXPECT_EQ(context.image.Text(84, 0, 64), "files.example.org");
    EXPECT_EQ(context.image.Text(85, 0, 64), "ops");
    EXPECT_EQ(context.image.Text(86, 0, 128), "new");
    // Port 21 is kept because it is FTPS's standard as well, and 88 becomes 1 from the second
    // security button.
    EXPECT_EQ(context.image.U32(87, 0), 21u);
    EXPECT_EQ(context.image.U32(88, 0), 1u);
    // The mail server's items are another kind's.
    EXPECT_EQ(context.image.Text(79, 0, 64), "smtp.example.org");
}

TEST_F(CSmtpSettingsDialogTest, ChangedRetriesOrMinutesBringTheAdvisoryUnlessItWasSilenced)
{
    FillValidImage();
    const struct {
        int id;
        const char* text;
        bool advisory;
    } cases[] = {
        {res::kIdcServerRetries, "3", false},
        {res::kIdcServerRetries, "0", true},
        {res::kIdcServerMinutes, "60", true},
    };
    // The cases run in turn on the same image. Retries typed as the held 3 bring no advisory, 0
    // brings one, and minutes 60 brings one. Afterwards item 67 holds 0 and 60.
    for (const auto& c : cases) {
        advisories.clear();
        auto dialog = Open('C');
        Type(*dialog, c.id, c.text);
        PressOk(*dialog);
        EXPECT_FALSE(dialog->IsOpen()) << c.text;
        EXPECT_EQ(advisories, c.advisory ? std::vector<std::string>{kAdvisoryText} : std::vector<std::string>{});
    }
    EXPECT_EQ(context.image.U16(67, 0), 0);
    EXPECT_EQ(context.image.U16(67, 2), 60);

    advisories.clear();
    // Listing the advisory's text in the context silences it: retries changed to 7 are written
    // without any advisory opening.
    context.advisories.Add(kAdvisoryText);
    auto dialog = Open('D');
    Type(*dialog, res::kIdcServerRetries, "7");
    PressOk(*dialog);
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_TRUE(advisories.empty());
    EXPECT_EQ(context.image.U16(68, 0), 7);
}

TEST_F(CSmtpSettingsDialogTest, DisablingMqttIsSentOnlyWhenChangedAndEverythingElseWasAccepted)
{
    // checkAfter is the disable box's state at OK, and calls are the owner requests expected.
    // flagAfter is byte 0 of item 73 afterwards.
    struct Case {
        const char* what;
        bool disabledAtOpen;
        bool checkAfter;
        const char* server;
        const char* port;
        bool ownerAgrees;
        std::vector<bool> calls;
        bool closes;
        int flagAfter;
    };
    const std::vector<Case> cases = {
        // No logger is linked here: the switch cannot be read again, so
        // nothing is written and the dialog stays (the logger's answers are
        // walked through the whole program).
        {"switched off without a logger to read", false, true, "broker", "443", true, {false}, false, 0},
        {"the user declines", false, true, "broker", "443", false, {false}, false, 0},
        {"no server name", false, true, "", "443", true, {}, false, 0},
        {"port refused", false, true, "broker", "1", true, {}, false, 0},
        {"a tab in the server name", false, true, "broker\tnet", "443", true, {}, false, 0},
        {"already off", true, true, "broker", "443", true, {}, true, 1},
        {"switched on again", true, false, "broker", "443", true, {}, true, 0},
        {"left on", false, false, "broker", "443", true, {}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        context.image = ConfigImage();
        FillValidImage();
        // Each case starts from a fresh valid image, so the disable flag reflects only this case's
        // opening state.
        context.image.SetU8(73, 0, c.disabledAtOpen ? 1 : 0);
        mqtt.calls.clear();
        mqtt.answer = c.ownerAgrees;
        auto dialog = Open('F');
        Type(*dialog, res::kIdcServerName, c.server);
        Type(*dialog, res::kIdcServerPort, c.port);
        auto* box = dialog->GetControlAs<ButtonControl>(res::kIdcServerDisableMqtt);
        // Clicks only when the box differs from the wanted state, since a click toggles it.
        if ((box->GetCheck() != 0) != c.checkAfter)
            box->Click();
        PressOk(*dialog);
        // The owner is asked only when the box goes from clear to checked and every other check
        // passed. Unchecking an already-off switch writes 0 without asking.
        EXPECT_EQ(mqtt.calls, c.calls);
        EXPECT_EQ(dialog->IsOpen(), !c.closes);
        EXPECT_EQ(context.image.U8(73, 0), c.flagAfter);
        // The server name reaches item 72 only when the dialog closes; otherwise the filled name
        // stays.
        EXPECT_EQ(context.image.Text(72, 6, 128), c.closes ? c.server : "broker.example.org");
        dialog->EndDialog(kIdCancel);
    }
}

// Each kind's server name box takes the longest name its item holds: a
// logger's name of that length passes OK untouched.
TEST_F(CSmtpSettingsDialogTest, EachKindKeepsTheLongestServerNameItsItemHolds)
{
    const struct {
        char kind;
        std::uint8_t key;
        std::size_t offset;
        std::size_t field;
    } cases[] = {{'C', 79, 0, 64}, {'D', 84, 0, 64}, {'F', 72, 6, 128}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        context.image = ConfigImage();
        FillValidImage();
        // One byte short of the field size, the longest name SetText stores into that item.
        const std::string longest(c.field - 1, 'n');
        context.image.SetText(c.key, c.offset, c.field, longest);
        const auto before = AllFields();
        auto dialog = Open(c.kind);
        EXPECT_EQ(TextOf(*dialog, res::kIdcServerName), longest);
        PressOk(*dialog);
        EXPECT_FALSE(dialog->IsOpen());
        EXPECT_EQ(context.image.Text(c.key, c.offset, c.field), longest);
        // OK writes the name back byte for byte, so no item changes anywhere.
        EXPECT_EQ(AllFields(), before);
    }
}

TEST_F(CSmtpSettingsDialogTest, MqttValuesGoIntoTheirItemsWithTheHeartbeatBroughtIntoRange)
{
    FillValidImage();
    const struct {
        const char* heartbeat;
        std::uint16_t written;
        bool notice;
    } cases[] = {{"45", 45, false}, {"0", 1, true}, {"90", 60, true}};
    for (const auto& c : cases) {
        Prompts().messageBoxes.clear();
        auto dialog = Open('F');
        Type(*dialog, res::kIdcServerHeartbeat, c.heartbeat);
        // 8883 is not MQTT's standard 443, so the last box is always that question; 8883 is still
        // what the image receives.
        Type(*dialog, res::kIdcServerPort, "8883");
        PressOk(*dialog);
        EXPECT_FALSE(dialog->IsOpen()) << c.heartbeat;
        EXPECT_EQ(context.image.U16(73, 2), c.written);
        EXPECT_EQ(context.image.U16(72, 4), 8883);
        ASSERT_FALSE(Prompts().messageBoxes.empty());
        EXPECT_EQ(Prompts().messageBoxes.front().text.rfind("The MQTT Heartbeat must be", 0) == 0, c.notice);
        EXPECT_EQ(Prompts().messageBoxes.back().text, "The standard AWS MQTT port number is 443. Change 8883 to 443?");
    }
    EXPECT_TRUE(mqtt.calls.empty());

    // The logger's own heartbeat of 99 is shown and kept untouched, without a word.
    context.image.SetU16(73, 2, 99);
    Prompts().messageBoxes.clear();
    auto dialog = Open('F');
    EXPECT_EQ(TextOf(*dialog, res::kIdcServerHeartbeat), "99");
    EXPECT_EQ(TextOf(*dialog, res::kIdcServerHeartbeatUnits), CSmtpSettingsDialog::kHeldHeartbeatUnitsText);
    Type(*dialog, res::kIdcServerPort, "443");
    PressOk(*dialog);
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(context.image.U16(73, 2), 99);
    EXPECT_TRUE(Prompts().messageBoxes.empty());

    // Typed over, it is the user's: held to the range and no more the logger's.
    dialog = Open('F');
    // A typed 70 is the user's value, so it is clamped to 60 and the units text returns to the
    // usual one.
    Type(*dialog, res::kIdcServerHeartbeat, "70");
    Type(*dialog, res::kIdcServerPort, "443");
    PressOk(*dialog);
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(context.image.U16(73, 2), 60);
    EXPECT_EQ(TextOf(*dialog, res::kIdcServerHeartbeatUnits), CSmtpSettingsDialog::kHeartbeatUnitsText);
}

TEST_F(CSmtpSettingsDialogTest, ASecurityChoiceOnlyTheLoggerGivesSurvivesOk)
{
    FillValidImage();
    // SFTP has no button the user can choose; the logger may report it.
    context.image.SetU32(87, 0, 0);
    context.image.SetU32(88, 0, 2);
    auto dialog = Open('D');
    EXPECT_EQ(TextOf(*dialog, res::kIdcServerPort), "22");
    EXPECT_FALSE(dialog->GetControl(res::kIdcServerSecurityThird)->IsVisible());
    PressOk(*dialog);
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_TRUE(Prompts().messageBoxes.empty());
    // OK keeps security 2 and writes the shown 22, asking nothing.
    EXPECT_EQ(context.image.U32(88, 0), 2u);
    EXPECT_EQ(context.image.U32(87, 0), 22u);
}

TEST_F(CSmtpSettingsDialogTest, AnUnknownKindEndsAtOnceAndEditsNothing)
{
    FillValidImage();
    const auto before = AllFields();
    // 'E' is none of the three kinds; Create ends the dialog at once with Cancel.
    CSmtpSettingsDialog dialog('E', context, mqtt);
    dialog.Create();
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_EQ(dialog.EndCode(), kIdCancel);
    EXPECT_EQ(AllFields(), before);
}

TEST_F(CSmtpSettingsDialogTest, HelpOpensTheDialogsTopic)
{
    auto dialog = Open('C');
    Click(*dialog, kIdHelp);
    ASSERT_EQ(Prompts().helpIds.size(), 1u);
    // Help hands exactly one topic id to the prompts recorder.
    EXPECT_EQ(Prompts().helpIds[0], 0x20000u + 468u);
}

}  // namespace
}  // namespace c_smtp_settings_dialog_test
}  // namespace corvane
