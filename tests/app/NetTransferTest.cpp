// Sending the net to the simulated logger from the Communication Window and
// reading it back, through the whole program.
#include "LoggerConnectionTest.h"

#include "ModalDriver.h"
#include "halvix/protocol/RequestTypes.h"
#include "icons/reporting/CEmailIcon.h"
#include "icons/reporting/CFTPIcon.h"
#include "netdoc/CNetDoc.h"
#include "netdoc/CNetDownloadDialog.h"
#include "netdoc/CNetUploadDialog.h"
#include "netdoc/CNetView.h"
#include "netdoc/CQuvTestDlg.h"
#include "netimage/NetImage.h"
#include "netmodel/CCorvaneIcon.h"
#include "netmodel/PaletteMessages.h"
#include "res/ResourceIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace corvane::test {
namespace net_transfer_test {
namespace {

// Palette cells the tests drop by index: each goes as the first parameter of kPaletteDropMessage,
// with a PaletteDropPayload carrying the drop point in the view.
constexpr int kSampleClockCell = 0;
constexpr int kMemoryCell = 1;
constexpr int kConstantCell = 6;
constexpr int kEmailCell = 11;
constexpr int kFtpCell = 12;
constexpr int kDataTagCell = 44;

// Adds access to the shell's net document and its first view, plus helpers that turn both the
// program's net and a parsed net image into sorted (icon id, type code) keys. Tests compare these
// keys to check that a read-back matches what was sent.
class NetTransferTest : public LoggerConnectionTest {
protected:
    // Both accessors fetch again from the shell on each call, so after a read-back they reach
    // whatever document and view the shell holds then.
    CNetDoc& Net() { return *dynamic_cast<CNetDoc*>(Shell().NetDocument()); }
    CNetView& NetView() { return *dynamic_cast<CNetView*>(Net().FirstView()); }

    // A net for the connected logger: its hardware from the query, a
    // sample-rate clock and the Memory icon.
    void BuildNet()
    {
        ShowWindow(WindowKind::ProgramDevelopment);
        NetView().OnQueryLoggerConfiguration();
        // Waits at most 500 rounds of 20 ms, about 10 seconds, for the hardware poll to end. It
        // then goes on even if the poll still runs; ProcessPending handles what the poll queued
        // before the drops.
        for (int i = 0; i < 500 && Net().GetHardwarePoll().IsRunning(); ++i)
            App().WaitMilliseconds(20);
        App().ProcessPending();
        // The sample clock goes to (300, 100) and the Memory icon to (400, 300), each as its own
        // drop message.
        for (const auto& [cell, point] :
            {std::pair{kSampleClockCell, Point{300, 100}}, std::pair{kMemoryCell, Point{400, 300}}})
            App().SendMessage(NetView().Handle(), kPaletteDropMessage, static_cast<std::uintptr_t>(cell), 0,
                std::make_unique<PaletteDropPayload>(point));
        // Ends on the Communication Window, the window UploadNet and ReadNetBack are driven from.
        ShowWindow(WindowKind::CommWindow);
    }

    // The version boxes shown so far.
    int VersionWarnings()
    {
        // Pending messages go first so that boxes raised by the last action are counted. The count
        // covers every box since the start, so callers subtract a baseline.
        App().ProcessPending();
        return static_cast<int>(std::count_if(Prompts().messageBoxes.begin(), Prompts().messageBoxes.end(),
            [](const MessageBoxRequest& box) { return box.caption == "Version Compatibility Warning"; }));
    }

    // Each record's icon id and type code, sorted.
    using IconKey = std::pair<std::uint16_t, std::uint16_t>;
    // When parsing fails, the expectation fails and no keys are returned. Worked example: bytes
    // 2..5 of 07 00 50 30 give id 7 and type 0x3050 & 0x0FFF = 0x050, which is 80. Sorting makes
    // the result independent of record order.
    static std::vector<IconKey> KeysOf(std::span<const std::uint8_t> image)
    {
        auto parsed = ParseNetImage(image);
        EXPECT_TRUE(std::holds_alternative<NetImageRecords>(parsed));
        std::vector<IconKey> keys;
        if (auto* good = std::get_if<NetImageRecords>(&parsed)) {
            for (const auto& record : good->records) {
                // Record offsets: 2 the icon id, 4 the type word (low 12 bits the code).
                keys.emplace_back(static_cast<std::uint16_t>(record[2] | record[3] << 8),
                    static_cast<std::uint16_t>((record[4] | record[5] << 8) & 0x0FFF));
            }
        }
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    // Builds the same key form from the live icons, so equality with KeysOf means the same set of
    // ids and types, whatever their order.
    std::vector<IconKey> KeysOfNet()
    {
        std::vector<IconKey> keys;
        for (const CCorvaneIcon* icon : Net().Icons())
            keys.emplace_back(icon->UniqueId(), icon->TypeCode());
        std::sort(keys.begin(), keys.end());
        return keys;
    }
};

TEST_F(NetTransferTest, UploadsTheNetFromTheCommunicationWindowAndReadsItBack)
{
    StartLogger(false, false);
    StartProgram();
    SaveConnections();
    ConnectThroughTheDialog("Plant network");
    ASSERT_TRUE(Shell().Connection().IsConnected());
    BuildNet();
    const std::size_t icons = Net().Icons().size();
    ASSERT_GT(icons, 2u);

    // An empty result means the upload reported no findings.
    EXPECT_TRUE(UploadNet().empty());
    const std::vector<std::uint16_t> seen = logger_->RequestTypes();
    // The logger saw a run request directly before the first erase-all, and both a net-set and a
    // net-init request after it.
    const auto first = std::find(seen.begin(), seen.end(), kRequestEraseAll);
    ASSERT_NE(first, seen.end());
    EXPECT_EQ(*(first - 1), kRequestRun);  // stopped first
    EXPECT_NE(std::find(first, seen.end(), kRequestNetSet), seen.end());
    EXPECT_NE(std::find(first, seen.end(), kRequestNetInit), seen.end());
    // A copy taken before the read-back, which the later comparisons use.
    const std::vector<std::uint8_t> uploaded = logger_->State().netImage;
    ASSERT_FALSE(uploaded.empty());
    EXPECT_FALSE(logger_->State().running);

    // Read back into the program net (saved first, so nothing asks): the
    // records the logger runs, those of the icons the compilation took.
    ReadNetBack();
    EXPECT_EQ(KeysOfNet(), KeysOf(uploaded));
    // Strictly fewer icons than the built net, so at least one icon was left out of the image.
    EXPECT_LT(Net().Icons().size(), icons);
}

// The version check of a net made for the connected logger, where the
// program runs it: reopening the saved net, sending it and reading it back.
struct VersionCase {
    // Used by PrintTo and by the suite's name generator; firmware is passed to StartLogger.
    const char* name;
    std::uint32_t firmware;
    // The version boxes counted after the reopen, the upload and the read-back.
    std::vector<int> warnings;
};

// The case's name in the test log, in place of its bytes.
void PrintTo(const VersionCase& version, std::ostream* out) { *out << version.name; }

class NetVersionTest : public NetTransferTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(NetVersionTest, WarnsOnReopenUploadAndReadBackOnlyWhenTheVersionsDiffer)
{
    StartLogger(false, false, GetParam().firmware);
    StartProgram();
    SaveConnections();
    ConnectThroughTheDialog("Plant network");
    ASSERT_TRUE(Shell().Connection().IsConnected());
    BuildNet();
    // Saving comes first; before counts the boxes already shown, so each entry pushed below is a
    // total since the save, not a per-stage count.
    const std::filesystem::path folder = Scratch() / "nets";
    std::filesystem::create_directories(folder);
    std::filesystem::path file = folder / "Pumps.nt3";
    ASSERT_TRUE(Net().SaveNetFile(true, file));
    const int before = VersionWarnings();

    std::vector<int> warnings;
    ASSERT_TRUE(Net().OpenNetFile(false, true, file));
    // The totals add up stage by stage: {1, 2, 3} means one new box at each of the three stages.
    warnings.push_back(VersionWarnings() - before);
    EXPECT_TRUE(UploadNet().empty());
    EXPECT_FALSE(logger_->State().netImage.empty());
    warnings.push_back(VersionWarnings() - before);
    ReadNetBack();
    warnings.push_back(VersionWarnings() - before);
    EXPECT_EQ(warnings, GetParam().warnings);
}

// ShippedDefaults takes the firmware a default LoggerState has and expects no box at any stage.
// The lambda turns each case's name into the test name's suffix.
INSTANTIATE_TEST_SUITE_P(Firmware, NetVersionTest,
    ::testing::Values(VersionCase{"ShippedDefaults", LoggerState{}.firmwareVersion, {0, 0, 0}},
        // 3.2.0.0: the net is made for it, but this program is 3.1.
        VersionCase{"OtherMinorVersion", 0x03020000, {1, 2, 3}}),
    [](const ::testing::TestParamInfo<VersionCase>& version) { return std::string(version.param.name); });

// A logger of another type (1) than the program's nets are for (3): a net
// made while it is connected is refused by Check Net and by the upload.
TEST_F(NetTransferTest, CheckNetAndUploadRefuseANetForAnotherLoggerType)
{
    // The same text is looked for in the Check Net report and in the upload's findings.
    constexpr std::string_view kRefusal = "The net program is not compatible with the logger.";
    StartLogger(false, false, 0x01010000);
    StartProgram();
    SaveConnections();
    ConnectThroughTheDialog("Plant network");
    ASSERT_TRUE(Shell().Connection().IsConnected());
    BuildNet();
    ASSERT_EQ(Net().GetProgramLoggerType(), 1);

    ShowWindow(WindowKind::ProgramDevelopment);
    // The callback given to the driver ends the dialog with OK, and the report is read after
    // DoModal returns.
    CQuvTestDlg check(Net(), {}, &NetView());
    ModalDriver driver(check, [&] { check.EndDialog(kIdOk); });
    EXPECT_EQ(check.DoModal(), kIdOk);
    EXPECT_NE(check.Report().find(kRefusal), std::string::npos) << check.Report();
    ShowWindow(WindowKind::CommWindow);

    // The image held before the upload. Equality afterwards, together with no net-set request at
    // all, shows that the refused upload left the logger's net as it was.
    const std::vector<std::uint8_t> loggersNet = logger_->State().netImage;
    const std::vector<std::string> findings = UploadNet();
    EXPECT_NE(std::find(findings.begin(), findings.end(), kRefusal), findings.end())
        << ::testing::PrintToString(findings);
    EXPECT_EQ(logger_->State().netImage, loggersNet);
    const std::vector<std::uint16_t> seen = logger_->RequestTypes();
    EXPECT_EQ(std::find(seen.begin(), seen.end(), kRequestNetSet), seen.end());
}

// E-mail and FTP icons placed from the palette of a logger with network
// features, checked, sent and read back as they went; deleting a data tag
// then takes it out of both.
TEST_F(NetTransferTest, EmailAndFtpIconsGoToTheLoggerAndComeBackAsTheyWent)
{
    StartLogger(false, false);
    StartProgram();
    SaveConnections();
    ConnectThroughTheDialog("Plant network");
    ASSERT_TRUE(Shell().Connection().IsConnected());
    // Fails early, before any net is built, unless one of the capability byte's low three bits is
    // set.
    ASSERT_NE(Shell().Connection().GetLoggerCapabilityByte() & 0x07, 0) << "the simulator has network features";
    BuildNet();

    ShowWindow(WindowKind::ProgramDevelopment);
    // Expects exactly one new icon per drop and returns the icon at the back of the list, taken to
    // be the one just dropped.
    const auto drop = [&](int cell, Point point) -> CCorvaneIcon& {
        const std::size_t before = Net().Icons().size();
        App().SendMessage(NetView().Handle(), kPaletteDropMessage, static_cast<std::uintptr_t>(cell), 0,
            std::make_unique<PaletteDropPayload>(point));
        EXPECT_EQ(Net().Icons().size(), before + 1) << "cell " << cell;
        return *Net().Icons().back();
    };
    // Marks the giver's output 0 and the receiver's input slot as dragged before LinkFrom, as a
    // drag between them would.
    const auto link = [](CCorvaneIcon& giver, CCorvaneIcon& receiver, int slot) {
        giver.SetDraggedConnector(&giver.Output(0));
        receiver.SetDraggedConnector(receiver.InputConnector(slot));
        receiver.LinkFrom(giver, 0);
    };
    // Takes the last icon with type code 2 as the clock that BuildNet placed.
    CCorvaneIcon* clock = nullptr;
    for (CCorvaneIcon* icon : Net().Icons())
        if (icon->TypeCode() == 2)
            clock = icon;
    ASSERT_NE(clock, nullptr);
    CCorvaneIcon& constant = drop(kConstantCell, {120, 420});
    CCorvaneIcon& level = drop(kDataTagCell, {260, 400});
    CCorvaneIcon& state = drop(kDataTagCell, {260, 480});
    auto& email = dynamic_cast<CEmailIcon&>(drop(kEmailCell, {420, 400}));
    auto& ftp = dynamic_cast<CFTPIcon&>(drop(kFtpCell, {520, 400}));
    level.SetName("Level");
    state.SetName("State");
    // The constant feeds Level and e-mail input 0, while the clock feeds State, e-mail input 1 and
    // the FTP trigger. The e-mail trigger stays unlinked so that the check reports it.
    link(constant, level, 0);
    link(*clock, state, 0);
    link(constant, email, 0);
    link(*clock, email, 1);
    link(*clock, ftp, kTriggerSlot);
    // references point the placeholders ^0 and ^1 at inputs 0 and 1, and inputTexts gives each of
    // those inputs a pair of texts.
    email.Content().message = "Level ^0, state ^1";
    email.Content().references[0] = 0;
    email.Content().references[1] = 1;
    email.Content().inputTexts[0] = {"##", "#"};
    email.Content().inputTexts[1] = {"off", "on"};
    email.SetTextSection(CEmailIcon::TextSection::To, "ops@plant.example");
    email.SetTextSection(CEmailIcon::TextSection::From, "logger@plant.example");
    email.SetTextSection(CEmailIcon::TextSection::Subject, "Report");

    // The e-mail icon's trigger is not linked: the check says so.
    CQuvTestDlg check(Net(), {}, &NetView());
    ModalDriver driver(check, [&] { check.EndDialog(kIdOk); });
    EXPECT_EQ(check.DoModal(), kIdOk);
    EXPECT_NE(check.Report().find("'Email' Icon Trigger Input is not connected."), std::string::npos) << check.Report();
    // Linking the trigger after the check lets the upload below pass with no findings.
    link(*clock, email, kTriggerSlot);
    ShowWindow(WindowKind::CommWindow);

    EXPECT_TRUE(UploadNet().empty());
    const std::vector<std::uint8_t> uploaded = logger_->State().netImage;
    ASSERT_FALSE(uploaded.empty());
    // The ids come in order, Level's then State's, matching inputs 0 and 1.
    EXPECT_EQ(email.TagIds(), (std::vector<std::uint32_t>{level.UniqueId(), state.UniqueId()}))
        << "the check hands the icons their marked tags";
    EXPECT_EQ(ftp.TagIds().size(), 2u);

    ReadNetBack();
    // Each e-mail or FTP record is compared byte for byte with what the read-back icon of the same
    // id stores in compile mode; compared must reach exactly two.
    EXPECT_EQ(KeysOfNet(), KeysOf(uploaded));
    const auto parsed = ParseNetImage(uploaded);
    ASSERT_TRUE(std::holds_alternative<NetImageRecords>(parsed));
    int compared = 0;
    for (const auto& record : std::get<NetImageRecords>(parsed).records) {
        const auto type = static_cast<std::uint16_t>((record[4] | record[5] << 8) & 0x0FFF);
        if (type != CEmailIcon::kTypeCode && type != CFTPIcon::kTypeCode)
            continue;
        CCorvaneIcon* back = Net().FindIconById(static_cast<std::uint16_t>(record[2] | record[3] << 8));
        ASSERT_NE(back, nullptr);
        const auto stored = back->StoreRecord(TransferMode::Compile);
        ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(stored));
        EXPECT_EQ(std::get<std::vector<std::uint8_t>>(stored), std::vector<std::uint8_t>(record.begin(), record.end()))
            << "type " << type;
        ++compared;
    }
    EXPECT_EQ(compared, 2);

    // Keeps the last e-mail and the last FTP icon, and the type-80 icon named Level, from the
    // read-back net.
    CEmailIcon* emailBack = nullptr;
    CFTPIcon* ftpBack = nullptr;
    CCorvaneIcon* levelBack = nullptr;
    for (CCorvaneIcon* icon : Net().Icons()) {
        if (auto* e = dynamic_cast<CEmailIcon*>(icon))
            emailBack = e;
        else if (auto* f = dynamic_cast<CFTPIcon*>(icon))
            ftpBack = f;
        else if (icon->TypeCode() == 80 && icon->Name() == "Level")
            levelBack = icon;
    }
    ASSERT_TRUE(emailBack != nullptr && ftpBack != nullptr && levelBack != nullptr);
    EXPECT_EQ(emailBack->Content().message, "Level ^0, state ^1");
    // Kept before removal, to check afterwards that neither icon's tag list still holds it and
    // that each list is down to one id.
    const std::uint32_t gone = levelBack->UniqueId();
    levelBack->Remove();
    (void)Net().RemoveObject(*levelBack);
    for (const auto* ids : {&emailBack->TagIds(), &ftpBack->TagIds()}) {
        EXPECT_EQ(ids->size(), 1u);
        EXPECT_EQ(std::count(ids->begin(), ids->end(), gone), 0);
    }
}

}  // namespace
}  // namespace net_transfer_test
}  // namespace corvane::test
