/*
 * Tests the advanced network settings dialog. Each test creates it with a preset TCP port, HTTP
 * port and web server switch, and checks the edits, the switch enabling the HTTP port edit and its
 * label, reset to defaults, help, and OK's port checks. Open sets the public fields before Create.
 * OK checks the HTTP port first and then the TCP port, both against 2 to 65535 whatever the switch
 * shows, and refuses equal ports. A refusal leaves the dialog open with the typed text.
 */
#include "logger/CAdvancedDlg.h"

#include "PlatformTestSupport.h"
#include "platform/ButtonControl.h"
#include "res/ServerSettingsIds.h"
#include "tests/platform/TestOutput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace corvane {
namespace c_advanced_dlg_test {
namespace {

class CAdvancedDlgTest : public test::PlatformTest {
protected:
    std::unique_ptr<CAdvancedDlg> Open(std::uint32_t tcp, std::uint32_t http, int web)
    {
        auto dialog = std::make_unique<CAdvancedDlg>();
        dialog->tcpPort = tcp;
        dialog->httpPort = http;
        dialog->webServerEnabled = web;
        EXPECT_TRUE(dialog->Create());
        return dialog;
    }
    // Returns whether the HTTP edit is enabled, and requires its label to match, so one call
    // checks both.
    static bool HttpEnabled(const Dialog& dialog)
    {
        const bool edit = dialog.GetControl(res::kIdcAdvancedHttpPort)->IsEnabled();
        EXPECT_EQ(dialog.GetControl(res::kIdcAdvancedHttpPortLabel)->IsEnabled(), edit);
        return edit;
    }
    static void Click(Dialog& dialog, int id) { dialog.GetControlAs<ButtonControl>(id)->Click(); }
};

TEST_F(CAdvancedDlgTest, OpensWithTheFieldsAndTheHttpPortFollowingTheSwitch)
{
    auto dialog = Open(CAdvancedDlg::kDefaultTcpPort, CAdvancedDlg::kDefaultHttpPort, 0);
    // The default ports appear as 4660 and 80 in the edits.
    EXPECT_EQ(dialog->GetControl(res::kIdcAdvancedTcpPort)->GetText(), "4660");
    EXPECT_EQ(dialog->GetControl(res::kIdcAdvancedHttpPort)->GetText(), "80");
    EXPECT_EQ(dialog->GetControlAs<ButtonControl>(res::kIdcAdvancedEnableHttp)->GetCheck(), 0);
    EXPECT_FALSE(HttpEnabled(*dialog));
    // Writes a picture of the dialog into the test output folder; only whether this succeeds is
    // checked.
    EXPECT_TRUE(dialog->SaveImage(test::OutputFile("AdvancedNetworkSettings.png").string()));

    Click(*dialog, res::kIdcAdvancedEnableHttp);
    EXPECT_TRUE(HttpEnabled(*dialog));
    // The click updates webServerEnabled at once, before any OK.
    EXPECT_EQ(dialog->webServerEnabled, 1);
    Click(*dialog, res::kIdcAdvancedEnableHttp);
    EXPECT_FALSE(HttpEnabled(*dialog));

    // A second dialog, opened with the switch on, starts with the HTTP edit enabled; it is a
    // temporary and leaves the first dialog alone.
    EXPECT_TRUE(HttpEnabled(*Open(1000, 8080, 1)));

    Click(*dialog, kIdHelp);
    // Help records the dialog's help id in the prompts log.
    EXPECT_EQ(Prompts().helpIds, std::vector<std::uint32_t>{0x20000u + 461u});
}

TEST_F(CAdvancedDlgTest, ResetToDefaultsTurnsTheWebServerOnAgain)
{
    auto dialog = Open(5000, 8080, 1);
    // The switch is turned off first, so the reset can be seen turning it back on.
    Click(*dialog, res::kIdcAdvancedEnableHttp);
    ASSERT_FALSE(HttpEnabled(*dialog));
    Click(*dialog, res::kIdcAdvancedResetDefaults);
    EXPECT_TRUE(HttpEnabled(*dialog));
    EXPECT_EQ(dialog->GetControlAs<ButtonControl>(res::kIdcAdvancedEnableHttp)->GetCheck(), 1);
    EXPECT_EQ(dialog->GetControl(res::kIdcAdvancedTcpPort)->GetText(), "4660");
    EXPECT_EQ(dialog->GetControl(res::kIdcAdvancedHttpPort)->GetText(), "80");
    // Reset writes the defaults into the fields as well as into the edits.
    EXPECT_EQ(dialog->tcpPort, 4660u);
    EXPECT_EQ(dialog->httpPort, 80u);
    EXPECT_EQ(dialog->webServerEnabled, 1);
}

TEST_F(CAdvancedDlgTest, OkChecksBothPortsWhateverTheSwitchAndRefusesMatchingPorts)
{
    struct Case {
        const char* http;
        const char* tcp;
        int web;
        std::string text;  // empty: accepted
        std::string caption;
    };
    const std::string httpRange = "HTTP port must be between 2 and 65535";
    const std::string tcpRange = "TCP port must be between 2 and 65535";
    const std::string match(CAdvancedDlg::kPortsMatchText);
    // Matching ports get their own caption and an Error icon, while range failures show a Warning
    // icon.
    const std::vector<Case> cases = {
        {"4660", "4660", 1, match, "Port Configuration Error"},
        {"1", "4660", 1, httpRange, "Configuration Error"},
        {"65536", "4660", 0, httpRange, "Configuration Error"},
        // The HTTP port is checked first; the TCP port waits for the next try.
        {"1", "0", 0, httpRange, "Configuration Error"},
        // An emptied edit reads as 0, and is refused although the switch is off.
        {"", "4660", 0, httpRange, "Configuration Error"},
        {"80", "1", 1, tcpRange, "Configuration Error"},
        {"80", "99999999999", 1, tcpRange, "Configuration Error"},
        {"2", "65535", 0, "", ""},
        {"65535", "2", 1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.http) + "/" + c.tcp);
        Prompts().messageBoxes.clear();
        auto dialog = Open(4660, 80, c.web);
        dialog->GetControl(res::kIdcAdvancedHttpPort)->SetText(c.http);
        dialog->GetControl(res::kIdcAdvancedTcpPort)->SetText(c.tcp);
        Click(*dialog, kIdOk);
        if (c.text.empty()) {
            EXPECT_TRUE(Prompts().messageBoxes.empty());
            EXPECT_FALSE(dialog->IsOpen());
            // Accepted texts are stored as numbers: "2" and "65535" become 2 and 65535.
            EXPECT_EQ(dialog->httpPort, std::stoul(c.http));
            EXPECT_EQ(dialog->tcpPort, std::stoul(c.tcp));
            continue;
        }
        ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
        EXPECT_EQ(Prompts().messageBoxes[0].text, c.text);
        EXPECT_EQ(Prompts().messageBoxes[0].caption, c.caption);
        EXPECT_EQ(Prompts().messageBoxes[0].icon, c.text == match ? MessageBoxIcon::Error : MessageBoxIcon::Warning);
        EXPECT_TRUE(dialog->IsOpen());
        // After a refusal the typed HTTP text stays in its edit, even when it is empty.
        EXPECT_EQ(dialog->GetControl(res::kIdcAdvancedHttpPort)->GetText(), c.http);
    }
}

}  // namespace
}  // namespace c_advanced_dlg_test
}  // namespace corvane
