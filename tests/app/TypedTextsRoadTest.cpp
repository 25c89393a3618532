// Texts typed for the logger through the whole program against the
// simulated logger: a text with a character the logger cannot store (one
// outside Windows-1252, a pasted tab) is refused at the dialog's OK, in a
// box naming the field, with the field focused, the dialog left open and
// nothing sent to the logger or stored in the net.
#include "LoggerConnectionTest.h"

#include "ModalDialogDriver.h"
#include "app/ShellMessages.h"
#include "commwindow/CChangeModuleName.h"
#include "commwindow/CModuleNodeDlg.h"
#include "icons/common/CIconDialog.h"
#include "icons/hardware/CBattIcon.h"
#include "logger/CLoggerTimeDlg.h"
#include "logger/CUserProperties.h"
#include "logger/CUserSelectionDialog.h"
#include "loggersim/LoggerStateFile.h"
#include "netdoc/CNetDoc.h"
#include "netdoc/CNetView.h"
#include "platform/ControlAutomation.h"
#include "platform/EditControl.h"
#include "platform/FrameAutomation.h"
#include "res/ClockIds.h"
#include "res/LoggerUserIds.h"
#include "res/ModuleNodeIds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace corvane::test {
namespace typed_texts_road_test {
namespace {

namespace fa = frame_automation;

// "Pump Ł2 Süd": the Ł has no Windows-1252 form, the ü has.
constexpr std::string_view kPolishName = "Pump \xC5\x81"
                                         "2 S\xC3\xBC"
                                         "d";
constexpr std::string_view kNoFormReason
    = ": the logger cannot store \"\xC5\x81\"; use only characters of Western European text (Windows-1252).";

void Click(Dialog& dialog, int id) { dialog.GetControlAs<ButtonControl>(id)->Click(); }
std::string Text(const Dialog& dialog, int id) { return dialog.GetControl(id)->GetText(); }

class TypedTextsRoadTest : public LoggerConnectionTest {
protected:
    // A logger without users (anybody may manage its passwords), connected
    // over the network, with the whole Communication Window picture in view.
    void SetUp() override
    {
        StartLogger(false, false, LoggerState{}.firmwareVersion, [](LoggerState& state) {
            state.users.clear();
            state.fullAccess = 1;
        });
        SaveConnections();
        StartProgram();
        ConnectThroughTheDialog("Plant network");
        ASSERT_TRUE(Shell().Connection().IsConnected());
        Shell().MainFrame()->MoveTo({0, 0, 1200, 1000});
        App().ProcessPending();
    }

    std::string LoggerStateBytes() const
    {
        std::ifstream in(Scratch() / "logger" / kLoggerStateFileName, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    CNetDoc& Net() { return *dynamic_cast<CNetDoc*>(Shell().NetDocument()); }
    CNetView& NetView() { return *dynamic_cast<CNetView*>(Net().FirstView()); }

    static void DoubleClick(CanvasWindow& view, Point at)
    {
        fa::SendMouse(view, fa::MouseAction::Press, MouseButton::Left, at);
        fa::SendMouse(view, fa::MouseAction::Release, MouseButton::Left, at);
        fa::SendMouse(view, fa::MouseAction::DoubleClick, MouseButton::Left, at);
    }

    // A net built from the logger's hardware in the net editor, and its
    // battery icon.
    CBattIcon* QueryBatteryIcon()
    {
        ShowWindow(WindowKind::ProgramDevelopment);
        NetView().OnQueryLoggerConfiguration();
        (void)RunUntil([&] { return !Net().GetHardwarePoll().IsRunning(); });
        App().ProcessPending();
        for (CCorvaneIcon* icon : Net().Icons())
            if (auto* battery = dynamic_cast<CBattIcon*>(icon))
                return battery;
        return nullptr;
    }
};

TEST_F(TypedTextsRoadTest, ATextTheLoggerCannotStoreIsRefusedOnItsFieldWithNothingSentOrStored)
{
    CBattIcon* battery = nullptr;
    std::string batteryName;
    struct Row {
        const char* what;
        // The user's way to the window, run while the dialogs are answered.
        std::function<void()> open;
        // Steps through the dialogs on the way; the dialog whose field is
        // typed, once it shows what it was filled with.
        std::function<Dialog*(Dialog&)> reach;
        int field;
        int ok;
        std::string typed;
        std::string box;
    };
    bool changeClicked = false;
    bool addClicked = false;
    const Row rows[] = {
        {"bus module name",
            [&] {
                const CTevlinkNode* node = Node(1);
                ASSERT_NE(node, nullptr);
                DoubleClick(*view_, view_->LogicalToClient(node->Position().Centre()));
            },
            [&](Dialog& top) -> Dialog* {
                if (auto* rename = dynamic_cast<CChangeModuleName*>(&top))
                    return rename;
                auto* node = dynamic_cast<CModuleNodeDlg*>(&top);
                if (node != nullptr && !changeClicked && Text(*node, res::kIdcNodeName) == "Analog Inputs") {
                    changeClicked = true;
                    Click(*node, res::kIdcNodeChange);
                }
                return nullptr;
            },
            res::kIdcNewModuleName, kIdOk,
            "Pump\t2 S\xC3\xBC"
            "d",
            "Module name: the logger cannot store a tab; use only printable characters of Western European text "
            "(Windows-1252)."},
        {"time server",
            [&] { EXPECT_TRUE(fa::ChooseMenuItem(*Shell().MainFrame(), CLaunchView::kSetLoggerTimeCommand)); },
            [](Dialog& top) -> Dialog* {
                auto* clock = dynamic_cast<CLoggerTimeDlg*>(&top);
                return clock != nullptr && Text(*clock, res::kIdcTimeServerName) == "pool.ntp.org" ? clock : nullptr;
            },
            res::kIdcTimeServerName, res::kIdcUpdateClock,
            "\xC5\x81\xC3\xB3"
            "d\xC5\xBA.ntp.example",
            "Network Time Server" + std::string(kNoFormReason)},
        {"icon name",
            [&] {
                battery = QueryBatteryIcon();
                ASSERT_NE(battery, nullptr);
                batteryName = battery->Header().name;
                DoubleClick(NetView(), NetView().LogicalToClient(battery->Position().Centre()));
            },
            [](Dialog& top) -> Dialog* { return dynamic_cast<CIconDialog*>(&top); }, CIconDialog::kIdcName, kIdOk,
            std::string(kPolishName), "Icon Name" + std::string(kNoFormReason)},
        {"new user's name",
            [&] {
                ShowWindow(WindowKind::CommWindow);
                // The question of a network connection, answered Yes.
                Prompts().messageBoxAnswers = {kIdYes};
                EXPECT_TRUE(fa::ChooseMenuItem(*Shell().MainFrame(), CLaunchView::kPasswordManagementCommand));
            },
            [&](Dialog& top) -> Dialog* {
                if (auto* properties = dynamic_cast<CUserProperties*>(&top)) {
                    properties->GetControl(res::kIdcUserPassword)->SetText("pw");
                    return properties;
                }
                auto* users = dynamic_cast<CUserSelectionDialog*>(&top);
                if (users != nullptr && !addClicked && users->GetMode() == CUserSelectionDialog::Mode::Idle) {
                    addClicked = true;
                    Click(*users, res::kIdcAddUser);
                }
                return nullptr;
            },
            res::kIdcUserName, kIdOk, std::string(kPolishName), "User Name" + std::string(kNoFormReason)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string stored = LoggerStateBytes();
        Dialog* refusing = nullptr;
        std::vector<std::string> boxes;
        bool onItsField = false;
        // A command may open its dialog later, once the logger has answered.
        const auto openAndAnswer = [&] {
            row.open();
            (void)RunUntil([&] { return refusing != nullptr && control_automation::OpenModalDialog() == nullptr; });
        };
        WithModalDialogs(App(), openAndAnswer, [&](Dialog* top) {
            if (top == nullptr)
                return;
            // Once refused, every dialog of the way is left with Cancel.
            if (refusing != nullptr) {
                top->EndDialog(kIdCancel);
                return;
            }
            Dialog* dialog = row.reach(*top);
            if (dialog == nullptr)
                return;
            refusing = dialog;
            dialog->GetControlAs<EditControl>(row.field)->SetText(row.typed);
            Prompts().messageBoxes.clear();
            Click(*dialog, row.ok);
            for (const MessageBoxRequest& box : Prompts().messageBoxes)
                boxes.push_back(box.text);
            onItsField = dialog->IsOpen() && dialog->GetControl(row.field)->HasFocus();
        });
        ASSERT_NE(refusing, nullptr) << "the dialog was not reached";
        EXPECT_EQ(boxes, std::vector<std::string>{row.box});
        EXPECT_TRUE(onItsField) << "the dialog stays open on the refused field";
        EXPECT_TRUE(LoggerStateBytes() == stored) << "the logger's state changed";
    }
    EXPECT_EQ(logger_->State().modules.at(1).name, "Analog Inputs");
    EXPECT_TRUE(logger_->State().users.empty());
    ASSERT_NE(battery, nullptr);
    EXPECT_EQ(battery->Header().name, batteryName) << "the icon keeps its name";
}

}  // namespace
}  // namespace typed_texts_road_test
}  // namespace corvane::test
