#include "logger/CConfigDlgs.h"

#include "LoggerLinkTestSupport.h"
#include "TestOutput.h"

#include "base/Cp1252.h"
#include "halvix/CReplyMessage.h"
#include "halvix/HalvixMessages.h"
#include "halvix/protocol/RequestTypes.h"
#include "icons/reporting/CModbusPage.h"
#include "logger/CCfgCommPage.h"
#include "logger/CConfigSheet.h"
#include "logger/CFrontPanelCfgPage.h"
#include "logger/CNetworkPage.h"
#include "logger/CSysConfigPage.h"
#include "logger/ConfigDialogServices.h"
#include "logger/ConfigSendReport.h"
#include "loggersim/ConfigItemTable.h"
#include "platform/ButtonControl.h"
#include "platform/ProgressControl.h"
#include "res/LoggerConfigIds.h"
#include "res/ResourceIds.h"
#include "res/SysConfigIds.h"
#include "shell/AdvisorySuppressions.h"
#include "shell/SettingProblem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace corvane::test {
namespace c_config_dlgs_test {
namespace {

struct TestConfigServices final : ConfigDialogServices {
    TestConfigServices(CConnectionDetails& c, StatusSink& s) : connection(c), status(s) {}
    CConnectionDetails& connection;
    StatusSink& status;
    AdvisorySuppressions advisories;
    std::vector<std::string> lines;
    bool resetAfterUpdate = true;

    CConnectionDetails& Connection() override { return connection; }
    StatusSink& Status() override { return status; }
    void WriteDiagnosticLine(std::string_view line) override { lines.emplace_back(line); }
    AdvisorySuppressions& Advisories() override { return advisories; }
    bool ShouldResetLoggerAfterConfigUpdate() const override { return resetAfterUpdate; }
};

// The dialog with the replies it took noted (request type and, for items,
// the key) and the reset it runs scripted.
class TestConfigDlgs final : public CConfigDlgs {
public:
    using CConfigDlgs::CConfigDlgs;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> replies;
    int resets = 0;
    bool resetResult = true;

    std::vector<std::uint16_t> Keys(std::uint16_t requestType) const
    {
        std::vector<std::uint16_t> keys;
        for (const auto& [type, key] : replies)
            if (type == requestType)
                keys.push_back(key);
        return keys;
    }

protected:
    void OnCommReply(std::unique_ptr<CReplyMessage> reply) override
    {
        if (!reply->ErrorFlag() && reply->DataLength() >= 2)
            replies.emplace_back(reply->RequestType(), reply->U16At(0).value_or(0));
        CConfigDlgs::OnCommReply(std::move(reply));
    }
    bool RunResetDialog() override
    {
        ++resets;
        return resetResult;
    }
};

class CConfigDlgsTest : public LoggerLinkTest {
protected:
    CConfigDlgsTest() : LoggerLinkTest(false) {}

    // The dialog as the Communication Window opens it: the handshake has
    // left the logger's hardware type byte in the connection.
    std::unique_ptr<TestConfigDlgs> Open(std::uint8_t hardwareType = LoggerState{}.hardwareType)
    {
        connection.SetLoggerCapabilityByte(hardwareType);
        auto dialog = std::make_unique<TestConfigDlgs>(services, reconnects, usbLinkCheck);
        (void)dialog->Create();
        // The read begins with the message the dialog posts to itself.
        App().ProcessPending();
        return dialog;
    }

    // A new logger in place of the one before, linked afresh.
    void Restart(const std::function<void(LoggerState&)>& adjust = {}, const std::vector<SimFault>& faults = {})
    {
        CxLoggerConnect(0);
        StartLogger(adjust, faults);
    }

    // Opens the dialog and waits for the read to end.
    std::unique_ptr<TestConfigDlgs> OpenAndRead(std::uint8_t hardwareType = LoggerState{}.hardwareType)
    {
        auto dialog = Open(hardwareType);
        EXPECT_TRUE(RunUntil([&] { return Idle(*dialog); }));
        return dialog;
    }

    static bool Idle(const TestConfigDlgs& dialog) { return dialog.Sheet().IsShown() && !dialog.Transfer().Busy(); }
    static bool Visible(const Dialog& dialog, int id) { return dialog.GetControl(id)->IsVisible(); }
    static void Click(const Dialog& dialog, int id) { dialog.GetControlAs<ButtonControl>(id)->Click(); }

    bool Boxed(std::string_view text) const
    {
        const auto& boxes = const_cast<CConfigDlgsTest*>(this)->Prompts().messageBoxes;
        return std::any_of(boxes.begin(), boxes.end(), [&](const MessageBoxRequest& box) { return box.text == text; });
    }
    int BoxCount(std::string_view text) const
    {
        const auto& boxes = const_cast<CConfigDlgsTest*>(this)->Prompts().messageBoxes;
        return static_cast<int>(
            std::count_if(boxes.begin(), boxes.end(), [&](const MessageBoxRequest& box) { return box.text == text; }));
    }

    std::vector<std::uint16_t> LoggerKeysUpTo95() const
    {
        std::vector<std::uint16_t> keys;
        for (const std::uint8_t key : logger_->State().PresentKeys())
            if (key <= 95)
                keys.push_back(key);
        return keys;
    }

    static std::vector<std::uint16_t> ImageKeys()
    {
        std::vector<std::uint16_t> keys;
        for (const ConfigKeyField& field : ConfigImage::KeyTable())
            keys.push_back(field.key);
        return keys;
    }

    TestConfigServices services{connection, status};
};

TEST_F(CConfigDlgsTest, ReadsEveryItemOfTheLoggerInAscendingOrderAndShowsItOnTheSheet)
{
    StartLogger([](LoggerState& state) {
        state.unitName = "Boiler house";
        state.serialNumber = 4242;
        state.items[41] = {1, 2, 3, 4};
    });
    auto dialog = Open();
    ASSERT_TRUE(dialog->IsOpen());
    CConfigSheet& sheet = dialog->Sheet();
    // The network logger's pages, in order; the Modbus page joins when the
    // sheet shows again.
    ASSERT_EQ(sheet.GetPageCount(), 4);
    EXPECT_EQ(sheet.GetPage(0), &sheet.SystemPage());
    EXPECT_EQ(sheet.GetPage(1), sheet.CommPage());
    EXPECT_EQ(sheet.GetPage(2), sheet.NetworkPage());
    EXPECT_EQ(sheet.GetPage(3), &sheet.FrontPanelPage());
    EXPECT_EQ(sheet.ModbusPage(), nullptr);
    EXPECT_TRUE(sheet.IsWired());

    ASSERT_TRUE(RunUntil([&] { return Idle(*dialog); }));
    EXPECT_EQ(dialog->Keys(kRequestCfEnum).size(), 1u);
    EXPECT_EQ(dialog->Keys(kRequestCfGet), LoggerKeysUpTo95()) << "one key per reply, ascending";
    EXPECT_TRUE(dialog->Transfer().ReadComplete());
    ASSERT_EQ(sheet.GetPageCount(), 5);
    EXPECT_EQ(sheet.GetPage(4), sheet.ModbusPage());
    EXPECT_FALSE(Visible(*dialog, res::kIdcLoggerConfigProgress));
    EXPECT_FALSE(Visible(*dialog, res::kIdcLoggerConfigWait));

    const ConfigImage& image = sheet.Image();
    EXPECT_EQ(image.Text(17, 0, 22), "Boiler house");
    EXPECT_EQ(image.Text(16, 0, 22), "SIM-0001");
    EXPECT_EQ(image.U16(7, 0), 80);
    EXPECT_EQ(image.U16(7, 2), 4660);
    EXPECT_EQ(image.U8(1, 0), 0x02) << "the MAC address";
    EXPECT_EQ(image.U32(41, 0), 0x04030201u);
    EXPECT_EQ(image.Text(71, 0, 7), "DSBDSU");
    // Items 76 and 91 refresh the connection state.
    const auto& id = connection.GetLoggerIdBytes();
    EXPECT_EQ(id[0] | (id[1] << 8), 4242);
    EXPECT_EQ(id[13], 1);
    EXPECT_EQ(connection.GetLoggerCapabilityByte(), 1);
    EXPECT_TRUE(dialog->SaveImage(OutputFile("LoggerConfiguration.png").string()));
    Click(*dialog, kIdHelp);
    EXPECT_EQ(Prompts().helpIds, std::vector<std::uint32_t>{0x20000 + res::kDialogLoggerConfig});
}

TEST_F(CConfigDlgsTest, ABasicLoggerHasNeitherNetworkItemsNorNetworkPages)
{
    StartLogger([](LoggerState& state) { state.hardwareType = 0; });
    auto dialog = OpenAndRead(0);
    const CConfigSheet& sheet = dialog->Sheet();
    ASSERT_EQ(sheet.GetPageCount(), 3);
    EXPECT_EQ(sheet.GetPage(0), &sheet.SystemPage());
    EXPECT_EQ(sheet.GetPage(1), &sheet.FrontPanelPage());
    EXPECT_EQ(sheet.GetPage(2), sheet.ModbusPage());
    EXPECT_EQ(sheet.CommPage(), nullptr);
    EXPECT_EQ(sheet.NetworkPage(), nullptr);
    const std::vector<std::uint16_t> read = dialog->Keys(kRequestCfGet);
    EXPECT_EQ(read, LoggerKeysUpTo95());
    for (const int key : {1, 7, 64, 65, 72, 73, 79, 88, 93, 95})
        EXPECT_EQ(std::count(read.begin(), read.end(), key), 0) << key;
    EXPECT_NE(std::count(read.begin(), read.end(), 42), 0);
    EXPECT_TRUE(dialog->Transfer().ReadComplete());
}

TEST_F(CConfigDlgsTest, SendWritesEveryItemInAscendingOrderThenTheLoggerIsReset)
{
    StartLogger([](LoggerState& state) {
        state.items[41] = {0x41, 0, 0, 0x41};
        state.items[66] = {0x66, 0, 0, 0x66};
    });
    struct Case {
        const char* unitName;
        bool resetAfterUpdate;
        bool resetResult;
        int endCode;  // 0: still open
    };
    const Case cases[] = {
        {"After reset", true, true, kIdOk},
        // The items are written and the configuration changed; a logger
        // that did not come back is told apart.
        {"Reset failed", true, false, kIdOk},
        {"No reset", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unitName);
        services.resetAfterUpdate = c.resetAfterUpdate;
        auto dialog = OpenAndRead();
        dialog->resetResult = c.resetResult;
        // The System page, displayed, packs its unit name; the Communications
        // page was never displayed, so what is put in the image goes as is.
        dialog->Sheet().SystemPage().GetControl(res::kIdcSysUnitName)->SetText(c.unitName);
        ConfigImage& image = dialog->Sheet().Image();
        image.SetText(79, 0, 64, "smtp.example.com");
        image.SetU16(7, 0, 8080);
        Click(*dialog, res::kIdcLoggerConfigSend);
        EXPECT_FALSE(dialog->Sheet().IsShown());
        ASSERT_TRUE(RunUntil([&] { return !dialog->Transfer().Busy(); }));
        EXPECT_EQ(dialog->Keys(kRequestCfSet), ImageKeys()) << "every mapped key, ascending";
        const LoggerState state = logger_->State();
        EXPECT_EQ(state.unitName, c.unitName);
        EXPECT_EQ(state.items.at(7)[0] | (state.items.at(7)[1] << 8), 8080);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(state.items.at(79).data())), "smtp.example.com");
        EXPECT_EQ(state.items.at(41), (std::vector<std::uint8_t>{0x41, 0, 0, 0x41})) << "written back as read";
        EXPECT_EQ(state.items.at(66), (std::vector<std::uint8_t>{0x66, 0, 0, 0x66}));
        EXPECT_EQ(state.items.at(42), ConfigItemDefault(42)) << "a page never shown sends its item as read";
        EXPECT_EQ(dialog->resets, c.resetAfterUpdate ? 1 : 0);
        if (c.endCode != 0) {
            EXPECT_FALSE(dialog->IsOpen());
            EXPECT_EQ(dialog->EndCode(), c.endCode);
            EXPECT_EQ(dialog->ResetFailed(), !c.resetResult);
            continue;
        }
        // Without the reset the dialog stays, its progress finished, until Cancel.
        EXPECT_TRUE(dialog->IsOpen());
        EXPECT_EQ(dialog->GetControlAs<ProgressControl>(res::kIdcLoggerConfigProgress)->GetPos(), 96);
        EXPECT_TRUE(Visible(*dialog, res::kIdcLoggerConfigProgress));
        Click(*dialog, kIdCancel);
        EXPECT_EQ(dialog->EndCode(), kIdCancel);
    }
}

TEST_F(CConfigDlgsTest, ATextTheLoggerCannotStoreIsRefusedAtSendNamingPageAndField)
{
    StartLogger();
    // The link timed as the connect dialog sets it (five seconds, two
    // retries): no time-out is wanted here, and a loaded machine may keep the
    // simulator, which stores each written item on disk, from answering
    // within the fixture's short time.
    ASSERT_EQ(CxSetRetryTime(5000), kCxOk);
    ASSERT_EQ(CxSetMaxRetries(2), kCxOk);
    struct Case {
        int field;
        std::string text;
        std::string refusal;  // empty: sent
    };
    const std::vector<Case> cases{
        {res::kIdcSysUnitName,
            "S\xC3\xBC"
            "d\xC2\xB0\xE2\x82\xAC\xC5\x81x",
            "System page, Unit Name: the logger cannot store \"\xC5\x81\"; use only characters of Western "
            "European text (Windows-1252)."},
        {res::kIdcSysCalibrationNote, "\xCE\xA9 probe",
            "System page, Calibration Note: the logger cannot store \"\xCE\xA9\"; use only characters of "
            "Western European text (Windows-1252)."},
        // A pasted tab would split the name over two cells of a tab-separated file's header.
        {res::kIdcSysUnitName, "Tank\tA",
            "System page, Unit Name: the logger cannot store a tab; use only printable characters of Western "
            "European text (Windows-1252)."},
        {res::kIdcSysUnitId, "U\r\n1",
            "System page, Unit ID: the logger cannot store a line break; use only printable characters of Western "
            "European text (Windows-1252)."},
        {res::kIdcSysUnitName,
            "S\xC3\xBC"
            "d\xC2\xB0\xE2\x82\xAC",
            ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const LoggerState before = logger_->State();
        auto dialog = OpenAndRead();
        Prompts().messageBoxes.clear();
        const std::vector<std::uint16_t> requests = logger_->RequestTypes();
        dialog->Sheet().SystemPage().GetControl(c.field)->SetText(c.text);
        Click(*dialog, res::kIdcLoggerConfigSend);
        App().ProcessPending();
        if (c.refusal.empty()) {
            ASSERT_TRUE(RunUntil([&] { return !dialog->Transfer().Busy(); }));
            EXPECT_EQ(logger_->State().unitName, Utf8ToCp1252(c.text));
            continue;
        }
        ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
        EXPECT_EQ(Prompts().messageBoxes[0].text, c.refusal);
        EXPECT_EQ(Prompts().messageBoxes[0].caption, kSettingProblemsCaption);
        EXPECT_TRUE(dialog->Sheet().IsShown());
        EXPECT_EQ(dialog->Sheet().GetActivePage(), &dialog->Sheet().SystemPage());
        // The sheet's certificate list may still be asked for; no item is written.
        const std::vector<std::uint16_t> taken = logger_->RequestTypes();
        EXPECT_EQ(std::count(taken.begin(), taken.end(), kRequestCfSet),
            std::count(requests.begin(), requests.end(), kRequestCfSet))
            << "nothing sent";
        const LoggerState after = logger_->State();
        EXPECT_EQ(after.unitName, before.unitName);
        EXPECT_EQ(after.items, before.items);
        Click(*dialog, kIdCancel);
    }
}

TEST_F(CConfigDlgsTest, TheModbusPageOnceShownIsCheckedAndPackedBeforeTheSend)
{
    StartLogger();
    auto dialog = OpenAndRead();
    CConfigSheet& sheet = dialog->Sheet();
    ASSERT_TRUE(sheet.SetActivePage(sheet.GetPageIndex(*sheet.ModbusPage())));
    auto* port = sheet.ModbusPage()->GetControl(res::kIdcModbusPort);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->GetText(), "502");
    (void)dialog->SaveImage(OutputFile("LoggerConfigurationModbus.png").string());

    // The logger's own web port is refused in one box that names it, and nothing is sent.
    port->SetText("80");
    Click(*dialog, res::kIdcLoggerConfigSend);
    EXPECT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_TRUE(Boxed("Selected Modbus TCP port conflicts with HTTP or Quv TCP port"));
    EXPECT_TRUE(dialog->Sheet().IsShown());
    App().ProcessPending();
    EXPECT_FALSE(Took(kRequestCfSet));

    port->SetText("1502");
    Click(*dialog, res::kIdcLoggerConfigSend);
    ASSERT_TRUE(RunUntil([&] { return !dialog->IsOpen(); }));
    const std::vector<std::uint8_t> modbus = logger_->State().items.at(42);
    EXPECT_EQ(modbus[2] | (modbus[3] << 8), 1502);
}

// The Modbus page shown and left alone: whatever the page would rewrite of
// the logger's item (a port of 0 shown as 502, a port longer than its box,
// a serial word bit no field holds, a TCP server that is also an RTU slave,
// a repeated client address), a Send leaves the item as the logger holds it.
TEST_F(CConfigDlgsTest, AModbusItemOnlyLookedAtStaysAsTheLoggerHoldsIt)
{
    const auto item
        = [](std::uint16_t serial, std::uint16_t port, std::uint16_t mode, std::vector<std::uint32_t> allowed = {}) {
              std::vector<std::uint8_t> bytes(102, 0);
              const auto put = [&](std::size_t at, std::uint32_t value, std::size_t size) {
                  for (std::size_t i = 0; i < size; ++i)
                      bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
              };
              put(0, serial, 2);
              put(2, port, 2);
              for (std::size_t i = 0; i < allowed.size(); ++i)
                  put(4 + 4 * i, allowed[i], 4);
              put(100, mode, 2);
              return bytes;
          };
    const struct {
        const char* row;
        std::vector<std::uint8_t> item;
    } rows[] = {
        {"a TCP port of 0", item(0x0001, 0, 0x100A)},
        {"a TCP port of five digits", item(0x0001, 10502, 0x100A)},
        {"serial word bit 13", item(0x2001, 502, 0x000A)},
        {"a TCP server that is also an RTU slave", item(0x0001, 502, 0x500A)},
        {"a repeated client address", item(0xC001, 502, 0x100A, {0x0101A8C0, 0x0101A8C0, 0x0201A8C0})},
    };
    StartLogger();
    for (const auto& row : rows) {
        logger_->ChangeState([&](LoggerState& state) { state.items[42] = row.item; });
        auto dialog = OpenAndRead();
        CConfigSheet& sheet = dialog->Sheet();
        if (!Idle(*dialog) || !sheet.SetActivePage(sheet.GetPageIndex(*sheet.ModbusPage()))) {
            ADD_FAILURE() << row.row;
            continue;
        }
        Prompts().messageBoxes.clear();
        Click(*dialog, res::kIdcLoggerConfigSend);
        EXPECT_TRUE(RunUntil([&] { return !dialog->IsOpen(); })) << row.row;
        EXPECT_EQ(dialog->resets, 1) << row.row;
        EXPECT_EQ(logger_->State().items.at(42), row.item) << row.row;
        for (const MessageBoxRequest& box : Prompts().messageBoxes)
            ADD_FAILURE() << row.row << ": " << box.text;
    }
}

TEST_F(CConfigDlgsTest, AnEnabledLoggerIsStoppedFirstAndItsStopRunsTheSendAgain)
{
    StartLogger([](LoggerState& state) { state.running = true; });
    connection.SetLoggerEnabled(true);
    auto dialog = OpenAndRead();
    ASSERT_FALSE(Prompts().messageBoxes.empty());
    EXPECT_EQ(Prompts().messageBoxes.front().text, CConfigDlgs::kEnabledShowQuestion);
    EXPECT_EQ(Prompts().messageBoxes.front().buttons, MessageBoxButtons::OkCancel);
    Click(*dialog, res::kIdcLoggerConfigSend);
    ASSERT_TRUE(RunUntil([&] { return !dialog->IsOpen(); }));
    EXPECT_EQ(BoxCount(CConfigDlgs::kEnabledStopQuestion), 1) << "the stop's reply marks the logger stopped";
    EXPECT_FALSE(connection.IsLoggerEnabled());
    EXPECT_FALSE(logger_->State().running);
    EXPECT_TRUE(Took(kRequestRun));
    EXPECT_EQ(dialog->Keys(kRequestCfSet), ImageKeys());
    EXPECT_EQ(dialog->EndCode(), kIdOk);

    // Cancel at the stop question closes the dialog with nothing sent.
    Restart([](LoggerState& state) { state.running = true; });
    connection.SetLoggerEnabled(true);
    auto declined = OpenAndRead();
    Prompts().messageBoxAnswers = {kIdCancel};
    Click(*declined, res::kIdcLoggerConfigSend);
    EXPECT_FALSE(declined->IsOpen());
    EXPECT_EQ(declined->EndCode(), kIdCancel);
    EXPECT_FALSE(Took(kRequestRun));
    EXPECT_FALSE(Took(kRequestCfSet));
    EXPECT_TRUE(logger_->State().running);

    // Cancel at the first question closes it before anything is read.
    Restart([](LoggerState& state) { state.running = true; });
    Prompts().messageBoxAnswers = {kIdCancel};
    auto closed = Open();
    EXPECT_FALSE(closed->IsOpen());
    App().ProcessPending();
    EXPECT_FALSE(Took(kRequestCfEnum));
}

TEST_F(CConfigDlgsTest, AnErrorOrATimeOutDuringTheReadRefusesTheLaterSend)
{
    struct Case {
        const char* name;
        SimFault fault;
        std::string_view box;
        std::string_view statusText;
    };
    const Case cases[] = {
        {"error reply to an item", {SimFault::Kind::ErrorReply, kRequestCfGet, 0, 0x4105, "Item unreadable", 1, 3}, "",
            "Error"},
        {"refused enumeration", {SimFault::Kind::ErrorReply, kRequestCfEnum, 0, 0x4106, "Busy", 1, 0}, "", "Error"},
        {"time-out of an item", {SimFault::Kind::NoReply, kRequestCfGet, 0, 0, "", 1, 3}, "** TIMEOUT **", "Timeout"},
        // The fourth key the logger has is the unit name.
        {"an item's reply too short for its key", {SimFault::Kind::Cut, kRequestCfGet, 0, 0, "", 1, 3, 1},
            "The logger's reply to the read of configuration item 17 is too short to name the item.\n\nThe "
            "configuration was not read completely.",
            "Error"},
        {"an item's reply without data", {SimFault::Kind::Cut, kRequestCfGet, 0, 0, "", 1, 3, 0},
            "The logger's reply to the read of configuration item 17 holds no data.\n\nThe configuration was not "
            "read completely.",
            "Error"},
        {"an enumeration without data", {SimFault::Kind::Cut, kRequestCfEnum, 0, 0, "", 1, 0, 0},
            "The logger's reply to the request for its list of configuration items holds no data.\n\nThe "
            "configuration was not read completely.",
            "Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart({}, {c.fault});
        Prompts().messageBoxes.clear();
        status.messages.clear();
        auto dialog = Open();
        if (!RunUntil([&] { return Idle(*dialog); })) {
            ADD_FAILURE() << c.name << ": the read did not end";
            continue;
        }
        EXPECT_FALSE(dialog->Transfer().ReadComplete());
        if (Prompts().messageBoxes.size() != 1u) {
            ADD_FAILURE() << c.name << ": " << Prompts().messageBoxes.size() << " boxes";
            continue;
        }
        if (!c.box.empty()) {
            EXPECT_EQ(Prompts().messageBoxes[0].text, c.box);
        }
        EXPECT_EQ(status.Last(), c.statusText);
        // The sheet is back, with the Modbus page, for the user to look at.
        EXPECT_NE(dialog->Sheet().ModbusPage(), nullptr);

        Click(*dialog, res::kIdcLoggerConfigSend);
        EXPECT_TRUE(Boxed(CConfigDlgs::kMessagingErrorsText));
        App().ProcessPending();
        EXPECT_FALSE(Took(kRequestCfSet));
        EXPECT_TRUE(dialog->IsOpen());
    }
}

// A send cut short (an item refused, or no reply while the link stays)
// asks for no reset; one box names, page by page, the changed settings the
// logger holds, may hold and does not hold, and a later send is refused for
// what it is: a cut send, and then a logger no longer connected.
TEST_F(CConfigDlgsTest, ASendCutShortSaysWhatTheLoggerHoldsAndAsksForNoReset)
{
    struct Case {
        const char* name;
        SimFault fault;  // at the unit ID, the third item; the MAC address and the ports go first
        std::string_view status;
        std::string group;
        std::string refusal;  // the logger's own words as the box shows them
    };
    const Case cases[] = {
        // The logger's text is Windows-1252; the box shows it in UTF-8.
        {"the unit ID refused",
            {SimFault::Kind::ErrorReply, kRequestCfSet, 0, 0x4104, "Eintrag zu lang f\xFCr die ID", 1, 2}, "Error",
            "Refused by the logger:\n    System: Unit ID\n", "(error 4104: Eintrag zu lang f\xC3\xBCr die ID)"},
        {"no reply to the unit ID", {SimFault::Kind::NoReply, kRequestCfSet, 0, 0, "", 1, 2}, "Timeout",
            "May have been written (no reply came):\n    System: Unit ID\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart({}, {c.fault});
        const LoggerState before = logger_->State();
        auto dialog = OpenAndRead();
        Prompts().messageBoxes.clear();
        CSysConfigPage& system = dialog->Sheet().SystemPage();
        system.GetControl(res::kIdcSysUnitId)->SetText("PUMP-7");
        system.GetControl(res::kIdcSysUnitName)->SetText("Pump house");
        system.GetControl(res::kIdcSysThresholdLow)->SetText("3.4");
        dialog->Sheet().Image().SetU16(7, 0, 8080);
        Click(*dialog, res::kIdcLoggerConfigSend);
        ASSERT_TRUE(RunUntil([&] { return Idle(*dialog); }));
        App().ProcessPending();

        ASSERT_EQ(Prompts().messageBoxes.size(), 1u) << "one box";
        const MessageBoxRequest& box = Prompts().messageBoxes[0];
        EXPECT_EQ(box.caption, CConfigDlgs::kCaption);
        EXPECT_EQ(box.icon, MessageBoxIcon::Warning);
        for (const std::string& part : {std::string("Written to the logger:\n    Email / FTP / MQTT / Comm: Via "
                                                    "Browser (HTTP) port\n"),
                 c.group, c.refusal, std::string("Not sent:\n    System: Unit Name, Battery threshold LOW\n"),
                 std::string("A changed port or address takes effect at the logger's next reset.")})
            EXPECT_NE(box.text.find(part), std::string::npos) << part << "\nin\n" << box.text;
        EXPECT_EQ(status.Last(), c.status);
        EXPECT_EQ(dialog->resets, 0) << "no reset after a partial send";
        EXPECT_TRUE(dialog->IsOpen());
        // The logger holds what it acknowledged, and none of the rest.
        const LoggerState state = logger_->State();
        EXPECT_EQ(state.items.at(7)[0] | (state.items.at(7)[1] << 8), 8080);
        EXPECT_EQ(state.unitId, before.unitId);
        EXPECT_EQ(state.unitName, before.unitName);
        EXPECT_EQ(state.items.at(92), before.items.at(92));

        Prompts().messageBoxes.clear();
        const std::vector<std::uint16_t> sent = logger_->RequestTypes();
        const auto sets = std::count(sent.begin(), sent.end(), kRequestCfSet);
        Click(*dialog, res::kIdcLoggerConfigSend);
        EXPECT_TRUE(Boxed(CConfigDlgs::kSendCutText));
        // Without a link the send says so first.
        CxLoggerConnect(0);
        Click(*dialog, res::kIdcLoggerConfigSend);
        EXPECT_TRUE(Boxed(CConfigDlgs::kNotConnectedText));
        App().ProcessPending();
        const std::vector<std::uint16_t> types = logger_->RequestTypes();
        EXPECT_EQ(std::count(types.begin(), types.end(), kRequestCfSet), sets);
    }
}

// A send reads the logger again and writes what changed in this window
// over what the logger holds then: another program's changes since the
// read stay, even to items whose page was displayed and rewrites them as
// it packs (the bytes after a text's NUL, a threshold with more digits
// than its edit shows, a switch stored as 2), and so do its changes to
// fields this window did not change in an item it changed (the secondary
// name server); a field changed on both sides goes with this window's
// value, and one box names it.
TEST_F(CConfigDlgsTest, ASendKeepsWhatAnotherProgramChangedSinceTheReadAndSendsWhatChangedHere)
{
    const auto calibration = [](std::string_view due) {
        std::vector<std::uint8_t> item(128, 0);
        std::copy(due.begin(), due.end(), item.begin() + 32);
        return item;
    };
    const auto thresholds = [](float low) {
        std::vector<std::uint8_t> item(16, 0);
        const float values[] = {low, 3.1f, 3.0f, 2.8f};
        std::memcpy(item.data(), values, sizeof values);
        return item;
    };
    StartLogger([&](LoggerState& state) {
        state.items[22] = calibration("2026-01-01");
        state.items[22][32 + 12] = 'x';
        state.items[92] = thresholds(3.1234567f);
        state.items[93] = {2};
    });
    auto dialog = OpenAndRead();
    CConfigSheet& sheet = dialog->Sheet();
    // Every page that packs these items displayed; only a name server changed.
    ASSERT_TRUE(sheet.SetActivePage(sheet.GetPageIndex(*sheet.CommPage())));
    ASSERT_TRUE(sheet.SetActivePage(sheet.GetPageIndex(*sheet.NetworkPage())));
    for (const int id :
        {res::kIdcNetPrimaryDns1, res::kIdcNetPrimaryDns2, res::kIdcNetPrimaryDns3, res::kIdcNetPrimaryDns4})
        sheet.NetworkPage()->GetControl(id)->SetText("1");
    const std::vector<std::uint8_t> network = logger_->State().items.at(64);
    // Another program, meanwhile.
    logger_->ChangeState([&](LoggerState& state) {
        state.unitName = "Second Window";
        state.items[22] = calibration("2027-06-30");
        state.items[92] = thresholds(3.5f);
        state.items[93] = {0};
        std::fill_n(state.items.at(64).begin() + 12, 8, std::uint8_t{9});
    });
    Prompts().messageBoxes.clear();
    Click(*dialog, res::kIdcLoggerConfigSend);
    ASSERT_TRUE(RunUntil([&] { return !dialog->IsOpen(); }));
    EXPECT_EQ(dialog->Keys(kRequestCfSet), ImageKeys()) << "every mapped key, ascending";
    EXPECT_EQ(dialog->resets, 1);

    const LoggerState state = logger_->State();
    EXPECT_EQ(state.unitName, "Second Window");
    EXPECT_EQ(state.items.at(22), calibration("2027-06-30"));
    EXPECT_EQ(state.items.at(92), thresholds(3.5f));
    EXPECT_EQ(state.items.at(93), std::vector<std::uint8_t>{0});
    const std::vector<std::uint8_t> sent = state.items.at(64);
    EXPECT_EQ(std::vector<std::uint8_t>(sent.begin() + 12, sent.begin() + 16), std::vector<std::uint8_t>(4, 1));
    EXPECT_EQ(std::vector<std::uint8_t>(sent.begin() + 16, sent.begin() + 20), std::vector<std::uint8_t>(4, 9))
        << "the other program's secondary name server stays";
    EXPECT_EQ(std::vector<std::uint8_t>(sent.begin() + 20, sent.end()),
        std::vector<std::uint8_t>(network.begin() + 20, network.end()));
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    const MessageBoxRequest& box = Prompts().messageBoxes[0];
    EXPECT_EQ(box.text, ConfigSendReport::OverwrittenText({{"Network", "DNS Primary"}}));
    EXPECT_EQ(box.caption, CConfigDlgs::kCaption);
    EXPECT_EQ(box.icon, MessageBoxIcon::Warning);
}

// A check read that fails (an error reply, or no reply) writes nothing and
// is told as a failed read is; the sheet keeps the user's values, the read
// at opening still counts, and the next send reads again and writes.
TEST_F(CConfigDlgsTest, ACheckReadThatFailsWritesNothingAndTheNextSendReadsAgain)
{
    struct Case {
        const char* name;
        SimFault fault;
        std::string_view box;  // empty: the logger's error box, naming its text
        std::string_view statusText;
    };
    const Case cases[] = {
        {"error reply to the enumeration", {SimFault::Kind::ErrorReply, kRequestCfEnum, 0, 0x4106, "Busy", 1, 0}, "",
            "Error"},
        {"error reply to an item", {SimFault::Kind::ErrorReply, kRequestCfGet, 0, 0x4105, "Item unreadable", 1, 2}, "",
            "Error"},
        {"no reply to an item", {SimFault::Kind::NoReply, kRequestCfGet, 0, 0, "", 1, 2}, "** TIMEOUT **", "Timeout"},
        // The third key the logger has is the unit ID.
        {"an item's reply too short for its key", {SimFault::Kind::Cut, kRequestCfGet, 0, 0, "", 1, 2, 1},
            "The logger's reply to the read of configuration item 16 is too short to name the item.\n\nNothing was "
            "sent to the logger.",
            "Error"},
        {"an item's reply without data", {SimFault::Kind::Cut, kRequestCfGet, 0, 0, "", 1, 2, 0},
            "The logger's reply to the read of configuration item 16 holds no data.\n\nNothing was sent to the "
            "logger.",
            "Error"},
        {"an enumeration without data", {SimFault::Kind::Cut, kRequestCfEnum, 0, 0, "", 1, 0, 0},
            "The logger's reply to the request for its list of configuration items holds no data.\n\nNothing was "
            "sent to the logger.",
            "Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        const std::string unitName = logger_->State().unitName;
        auto dialog = OpenAndRead();
        Prompts().messageBoxes.clear();
        status.messages.clear();
        Control* name = dialog->Sheet().SystemPage().GetControl(res::kIdcSysUnitName);
        name->SetText("Pump house");
        logger_->InjectFault(c.fault);
        const std::vector<std::uint16_t> before = logger_->RequestTypes();
        Click(*dialog, res::kIdcLoggerConfigSend);
        if (!RunUntil([&] { return Idle(*dialog); })) {
            ADD_FAILURE() << c.name << ": the send did not end";
            continue;
        }
        App().ProcessPending();
        const std::vector<std::uint16_t> types = logger_->RequestTypes();
        EXPECT_EQ(std::count(types.begin(), types.end(), kRequestCfEnum),
            std::count(before.begin(), before.end(), kRequestCfEnum) + 1);
        EXPECT_FALSE(Took(kRequestCfSet));
        EXPECT_EQ(logger_->State().unitName, unitName);
        EXPECT_EQ(Prompts().messageBoxes.size(), 1u);
        if (Prompts().messageBoxes.empty()) {
            ADD_FAILURE() << c.name << ": nothing told";
            continue;
        }
        if (c.box.empty())
            EXPECT_NE(Prompts().messageBoxes[0].text.find(c.fault.text), std::string::npos)
                << Prompts().messageBoxes[0].text;
        else
            EXPECT_EQ(Prompts().messageBoxes[0].text, c.box);
        EXPECT_EQ(status.Last(), c.statusText);
        EXPECT_TRUE(dialog->IsOpen());
        EXPECT_TRUE(dialog->Sheet().IsShown());
        EXPECT_EQ(name->GetText(), "Pump house");
        EXPECT_TRUE(dialog->Transfer().ReadComplete());

        Prompts().messageBoxes.clear();
        Click(*dialog, res::kIdcLoggerConfigSend);
        if (!RunUntil([&] { return !dialog->IsOpen(); })) {
            ADD_FAILURE() << c.name << ": the next send did not end";
            continue;
        }
        EXPECT_TRUE(Prompts().messageBoxes.empty());
        const std::vector<std::uint16_t> after = logger_->RequestTypes();
        EXPECT_EQ(std::count(after.begin(), after.end(), kRequestCfEnum),
            std::count(before.begin(), before.end(), kRequestCfEnum) + 2)
            << "the next send reads again";
        EXPECT_EQ(logger_->State().unitName, "Pump house");
        EXPECT_EQ(dialog->EndCode(), kIdOk);
    }
}

// Without a reset after the update the dialog stays open; a second send
// from it reads the logger again and keeps what another program changed
// after the first, even in the item the first send wrote. The title shows
// the unit name and ID as each send wrote them.
TEST_F(CConfigDlgsTest, ASecondSendFromTheOpenDialogKeepsWhatAnotherProgramChangedAfterTheFirst)
{
    StartLogger();
    services.resetAfterUpdate = false;
    auto dialog = OpenAndRead();
    // Typed as UTF-8, stored by the logger as Windows-1252.
    const std::string typed = "S\xC3\xBC"
                              "dhalle";
    dialog->Sheet().SystemPage().GetControl(res::kIdcSysUnitName)->SetText(typed);
    Click(*dialog, res::kIdcLoggerConfigSend);
    ASSERT_TRUE(RunUntil([&] { return !dialog->Transfer().Busy(); }));
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_EQ(logger_->State().unitName, Utf8ToCp1252(typed));
    EXPECT_EQ(connection.GetTitleText(), "Logger Name: " + typed + " - ID: SIM-0001");

    // Another program, after the first send.
    logger_->ChangeState([](LoggerState& state) {
        state.unitName = "Second Window";
        state.unitId = "OTHER-2";
        state.items[92][0] ^= 0x01;
    });
    const LoggerState changed = logger_->State();
    Prompts().messageBoxes.clear();
    Click(*dialog, res::kIdcLoggerConfigSend);
    ASSERT_TRUE(dialog->Transfer().Busy());
    ASSERT_TRUE(RunUntil([&] { return !dialog->Transfer().Busy(); }));
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_EQ(dialog->Keys(kRequestCfEnum).size(), 3u) << "each send reads the logger again";
    const LoggerState state = logger_->State();
    EXPECT_EQ(state.unitName, "Second Window");
    EXPECT_EQ(state.unitId, "OTHER-2");
    EXPECT_EQ(state.items.at(92), changed.items.at(92));
    EXPECT_TRUE(Prompts().messageBoxes.empty()) << "nothing changed on both sides";
    EXPECT_EQ(connection.GetTitleText(), "Logger Name: Second Window - ID: OTHER-2");
}

TEST_F(CConfigDlgsTest, ALoggerWithoutKeysUpTo95ShowsNoKeysAndNothingIsSent)
{
    // The logger's own enumeration comes late; the one the dialog takes
    // first names only keys above 95.
    StartLogger({}, {{SimFault::Kind::Delay, kRequestCfEnum, 300, 0, "", 1, 0}});
    auto dialog = Open();
    App().ProcessPending();
    ASSERT_TRUE(dialog->Transfer().Busy());
    ASSERT_TRUE(dialog->PostMessage(kReplyMessage, 0, 0,
        std::make_unique<CReplyMessage>(kRequestCfEnum, 0, false, "", std::vector<std::uint8_t>{200, 96})));
    ASSERT_TRUE(RunUntil([&] { return Boxed(CConfigDlgs::kNoKeysText); }));
    // The late enumeration reads nothing either.
    ASSERT_TRUE(RunUntil([&] { return dialog->Keys(kRequestCfEnum).size() == 2; }));
    App().ProcessPending();
    EXPECT_TRUE(dialog->Keys(kRequestCfGet).empty());
    EXPECT_FALSE(Took(kRequestCfGet));
    EXPECT_FALSE(dialog->Sheet().IsShown()) << "behind the progress display";
    EXPECT_TRUE(Visible(*dialog, res::kIdcLoggerConfigProgress));
    Click(*dialog, res::kIdcLoggerConfigSend);
    EXPECT_TRUE(Boxed(CConfigDlgs::kMessagingErrorsText));
    EXPECT_FALSE(Took(kRequestCfSet));
}

TEST_F(CConfigDlgsTest, ReadRightsAloneAskFirstAndNoReadRightsRefuse)
{
    StartLogger();
    connection.SetRightsLoaded(true);
    connection.SetAuthenticated(true);
    struct Case {
        const char* name;
        std::uint32_t rights;
        int answer;
        std::string_view box;
        MessageBoxIcon icon;
        bool reads;
    };
    constexpr std::uint32_t kReadConfiguration = 1u << 28;
    const Case cases[] = {
        {"read only, Yes", kReadConfiguration, kIdYes, CConfigDlgs::kReadOnlyQuestion, MessageBoxIcon::Warning, true},
        {"read only, No", kReadConfiguration, kIdNo, CConfigDlgs::kReadOnlyQuestion, MessageBoxIcon::Warning, false},
        {"no rights", 0, kIdOk, CConfigDlgs::kNoReadRightsText, MessageBoxIcon::Error, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connection.SetRightsLow(c.rights);
        Prompts().messageBoxes.clear();
        Prompts().messageBoxAnswers = {c.answer};
        const std::vector<std::uint16_t> before = logger_->RequestTypes();
        const auto enumerations = std::count(before.begin(), before.end(), kRequestCfEnum);
        auto dialog = Open();
        ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
        EXPECT_EQ(Prompts().messageBoxes[0].text, c.box);
        EXPECT_EQ(Prompts().messageBoxes[0].caption, CConfigDlgs::kCaption);
        EXPECT_EQ(Prompts().messageBoxes[0].icon, c.icon);
        EXPECT_EQ(dialog->IsOpen(), c.reads);
        if (c.reads) {
            ASSERT_TRUE(RunUntil([&] { return Idle(*dialog); }));
            EXPECT_TRUE(dialog->Transfer().ReadComplete());
            // Send is not disabled; the logger refuses what the user may not write.
            EXPECT_TRUE(dialog->GetControl(res::kIdcLoggerConfigSend)->IsEnabled());
        }
        App().ProcessPending();
        const std::vector<std::uint16_t> types = logger_->RequestTypes();
        EXPECT_EQ(std::count(types.begin(), types.end(), kRequestCfEnum), enumerations + (c.reads ? 1 : 0));
    }
}

}  // namespace
}  // namespace c_config_dlgs_test
}  // namespace corvane::test
