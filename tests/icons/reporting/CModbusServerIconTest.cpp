/*
 * Checks the Modbus register icon's record and its place in a net, then the import of saved icon
 * files through the net view. ModbusServerRecords places icons in the shared reporting net, saves
 * them with Saved, reads bytes back with Load and compares whole byte vectors built with
 * RecordBytes, so any change to the record layout shows up here. The record holds a header, a
 * 14-byte fixed part at bytes 72 to 85, one 12-byte connector entry from byte 86, then the note
 * and the server text, each ending in a zero byte. ModbusImport builds a CNetView over a CNetDoc
 * whose Modbus folder is a folder of its own, and drives the add-saved-icon and add-new-icon
 * commands through scripted file dialogs and the logger's configuration word.
 */
#include "icons/reporting/CModbusServerIcon.h"

#include "EditorTestSupport.h"
#include "NetViewTestSupport.h"
#include "ReportingIconTestSupport.h"
#include "TestOutput.h"

#include "base/AtomicFile.h"
#include "icons/reporting/ModbusIconWord.h"
#include "icons/reporting/RegisterReportingPalette.h"
#include "netdoc/CNetView.h"
#include "netdoc/ModbusIconFile.h"
#include "res/ResourceIds.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace corvane {
namespace c_modbus_server_icon_test {
namespace {

using test::Link;
using test::Place;
using test::RecordBytes;

// One 32-by-32 drop area for every placed server icon; the expected records read the resulting
// position from Header() instead of assuming it.
constexpr Rect kDrop{100, 100, 132, 132};

class ModbusServerRecords : public test::ReportingNetTest {};

TEST_F(ModbusServerRecords, PlacedIconReadsHoldingRegister40001OverRtu)
{
    auto& server = Place<CModbusServerIcon>(doc, kDrop);
    EXPECT_EQ(server.Name(), "R/W Modbus Reg");
    EXPECT_EQ(server.BitmapId(), res::kBitmapModbusRegister);
    EXPECT_FALSE(server.IsWriteMode());
    EXPECT_EQ(server.TotalInputs(), 0);
    EXPECT_EQ(server.OutputCount(), 1);
    EXPECT_TRUE(server.TriggerInput().IsActive());
    EXPECT_TRUE(server.EnableInput().IsActive());
    EXPECT_EQ(server.Output(0).GetDataType(), data_type::kData);
    // The length 100 is 72 header bytes, 14 fixed bytes, the 12-byte output entry and two empty
    // texts of one zero byte each; 7 is the type code, and 0 and 1 are the input and output
    // counts.
    RecordBytes expected;
    expected.Header(100, server.UniqueId(), 7, static_cast<std::uint16_t>(server.Header().x),
        static_cast<std::uint16_t>(server.Header().y), 0, 1, "R/W Modbus Reg");
    // The fixed part in record order: icon word, register offset, device address, port, server
    // address.
    expected.U16(0x1030).U32(0).U16(1).U16(502).U32(0);
    expected.Output(2).U8(0).U8(0);
    EXPECT_EQ(Saved(server), expected.Bytes());
}

TEST_F(ModbusServerRecords, RecordKeepsEveryFieldAndBothTexts)
{
    auto& server = Place<CModbusServerIcon>(doc, kDrop);
    server.SetIconWord(0x106D);
    // 70000 does not fit in 16 bits, so the offset must survive as the U32 at byte 74.
    server.SetRegisterOffset(70000);
    server.SetDeviceAddress(247);
    server.SetPort(1023);
    server.SetServerAddress(0x0A000001);
    server.SetNote("Pump speed");
    server.SetServerText("10.0.0.1");
    const auto saved = Saved(server);
    ASSERT_EQ(saved.size(), 86u + 12u + 11u + 9u);
    EXPECT_EQ(std::vector<std::uint8_t>(saved.begin() + 72, saved.begin() + 86),
        RecordBytes().U16(0x106D).U32(70000).U16(247).U16(1023).U32(0x0A000001).Bytes());
    // The texts start at byte 98, right after the output entry; the explicit length 20 keeps the
    // embedded zero bytes in the string.
    EXPECT_EQ(std::string(saved.begin() + 98, saved.end()),
        std::string("Pump speed\0"
                    "10.0.0.1\0",
            20));
    const auto loaded = Load(saved);
    auto* copy = dynamic_cast<CModbusServerIcon*>(loaded.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Note(), "Pump speed");
    EXPECT_EQ(copy->ServerText(), "10.0.0.1");
    EXPECT_EQ(copy->BitmapId(), res::kBitmapModbusRegisterTcp) << "the TCP picture follows the icon word";
    EXPECT_EQ(copy->ModbusModeWord(), 0x106D);
    // Saving the loaded copy must give the same bytes, so loading and saving are exact inverses
    // for this record.
    EXPECT_EQ(Saved(*copy), saved);

    // An over-long note is cut to kTextLimit, not refused.
    server.SetNote(std::string(100, 'n'));
    EXPECT_EQ(server.Note().size(), CModbusServerIcon::kTextLimit);
}

TEST_F(ModbusServerRecords, RefusesRecordsWithTheWrongConnectorsOrCutShort)
{
    auto& server = Place<CModbusServerIcon>(doc, kDrop);
    server.SetNote("n");
    const auto saved = Saved(server);
    // Every prefix from 6 bytes up to one byte short of the whole record must be refused.
    for (std::size_t cut = 6; cut < saved.size(); ++cut)
        EXPECT_EQ(
            Load(std::vector<std::uint8_t>(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(cut))), nullptr)
            << cut;
    // Read mode's one output, made two outputs or no connector at all.
    for (const std::uint8_t outputs : {std::uint8_t{0}, std::uint8_t{2}}) {
        auto damaged = saved;
        // Byte 11 of the header holds the output count; the connector bytes from 86 are then added
        // or removed to match that count.
        damaged[11] = outputs;
        if (outputs == 2)
            damaged.insert(damaged.begin() + 98, 12, 0);
        else
            damaged.erase(damaged.begin() + 86, damaged.begin() + 98);
        // Byte 0, the low byte of the record length, is rewritten to the new size so the length
        // stays consistent and only the wrong connector count can cause the refusal.
        damaged[0] = static_cast<std::uint8_t>(damaged.size());
        EXPECT_EQ(Load(damaged), nullptr) << int{outputs};
    }
}

TEST_F(ModbusServerRecords, ModeAndKindDecideTheConnectors)
{
    struct Case {
        const char* name;
        std::uint16_t word;
        bool write;
        bool writes;  // the mode the icon takes
        // The connector's data type, compared against the connector's type masked with 3.
        int dataType;
        bool trigger;
    };
    // Only holding registers and coils take write mode; contacts (0x1010) and input registers
    // (0x1020) stay read even when write is asked. Writing on change (0x1030, 0x1000) drops the
    // trigger, while 0x10B0 writes on trigger and keeps it.
    const std::vector<Case> cases{
        {"holding register read", 0x1030, false, false, data_type::kData, true},
        {"holding register written on change", 0x1030, true, true, data_type::kData, false},
        {"holding register written on trigger", 0x10B0, true, true, data_type::kData, true},
        {"coil written on change", 0x1000, true, true, data_type::kLogic, false},
        {"contact stays read", 0x1010, true, false, data_type::kLogic, true},
        {"input register stays read", 0x1020, true, false, data_type::kData, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& server = Place<CModbusServerIcon>(doc, kDrop);
        server.SetIconWord(c.word);
        server.SetMode(c.write);
        EXPECT_EQ(server.IsWriteMode(), c.writes);
        EXPECT_EQ(server.InputCount(), c.writes ? 1 : 0);
        EXPECT_EQ(server.OutputCount(), c.writes ? 0 : 1);
        EXPECT_EQ(server.TriggerInput().IsActive(), c.trigger);
        const auto saved = Saved(server);
        // The connector's flags byte is 0 for a logic connector and 2 for a data one.
        const std::uint8_t flags = c.dataType == data_type::kLogic ? 0 : 2;
        if (c.writes) {
            EXPECT_EQ(server.Input(0).GetDataType() & 3, c.dataType);
            // In write mode the input link takes the output entry's place at byte 86, with its
            // flags at byte 3 of the link.
            EXPECT_EQ(saved.at(86 + 3), flags) << "the input link's flags";
        } else {
            EXPECT_EQ(server.Output(0).GetDataType() & 3, c.dataType);
            EXPECT_EQ(saved.at(86 + 11), flags) << "the output entry's byte 11";
        }
        const auto loaded = Load(saved);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(Saved(*loaded), saved);
        // The trigger's state is rebuilt from the saved word on load, not kept from the placed
        // icon.
        EXPECT_EQ(loaded->TriggerInput().IsActive(), c.trigger);
    }
}

TEST_F(ModbusServerRecords, ConnectionCheckAsksForTheModesLinks)
{
    auto& reader = Place<CModbusServerIcon>(doc, kDrop);
    bool isolated = false;
    // A reader with no links at all is reported isolated.
    EXPECT_EQ(reader.CheckIconConnections(isolated), missing_connection::kIsolated);
    EXPECT_TRUE(isolated);
    auto& fed = Place<test::GateIcon>(doc, 300, 100, 2, test::kTestGateType);
    // Once its output feeds a gate, the only thing the reader still lacks is a link to its active
    // trigger input.
    Link(reader, 0, fed, 0);
    EXPECT_EQ(reader.CheckIconConnections(isolated), missing_connection::kTriggerInput);
    auto& writer = Place<CModbusServerIcon>(doc, kDrop);
    writer.SetMode(true);
    auto& source = Place<test::SourceIcon>(doc, test::kTestConstType, 10, 10);
    Link(source, 0, writer, 0);
    // A writer at the default word writes on change and has no trigger, so its one linked input is
    // all it needs.
    EXPECT_EQ(writer.CheckIconConnections(isolated), 0);
    EXPECT_FALSE(isolated);
}

TEST_F(ModbusServerRecords, SavedIconFileHoldsTheVersionWordAndTheRecord)
{
    auto& server = Place<CModbusServerIcon>(doc, kDrop);
    server.SetNote("odd");
    const auto record = Saved(server);
    // The icon file is the record behind a two-byte version prefix, here 0x01 0x01.
    const auto file = BuildModbusIconFile(record);
    ASSERT_EQ(file.size(), record.size() + 2);
    EXPECT_EQ(file[0], 0x01);
    EXPECT_EQ(file[1], 0x01);
    const auto parsed = ParseModbusIconFile(file);
    // A good file parses to a span over exactly the record bytes.
    ASSERT_TRUE(std::holds_alternative<std::span<const std::uint8_t>>(parsed));
    const auto span = std::get<std::span<const std::uint8_t>>(parsed);
    EXPECT_EQ(std::vector<std::uint8_t>(span.begin(), span.end()), record);
    const auto loaded = Load(record);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(BuildModbusIconFile(Saved(*loaded)), file) << "byte for byte";
}

TEST_F(ModbusServerRecords, NetFileKeepsTheIconItsTextsAndItsLinks)
{
    PlaceProgram(doc);
    auto& source = Place<test::SourceIcon>(doc, test::kTestConstType, 10, 10);
    auto& writer = Place<CModbusServerIcon>(doc, kDrop);
    writer.SetIconWord(0x10B0);
    writer.SetMode(true);
    writer.SetNote("Valve");
    Link(source, 0, writer, 0);
    // At 0x10B0 the writer's trigger is active, so the source feeds both its data input and its
    // trigger slot.
    Link(source, 0, writer, kTriggerSlot);
    const auto image = doc.BuildSaveImage();
    const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&image);
    ASSERT_NE(bytes, nullptr);
    test::FakeNetServices otherServices;
    CNetDoc other(otherServices, factory);
    // LoadNetImage returns an error only on failure, so an empty optional means the net loaded.
    ASSERT_FALSE(other.LoadNetImage(*bytes, false).has_value());
    auto* loaded = dynamic_cast<CModbusServerIcon*>(other.FindIconById(writer.UniqueId()));
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->IsWriteMode());
    EXPECT_EQ(loaded->Note(), "Valve");
    // Links are restored with the original source id, since the other net is loaded from the same
    // image.
    EXPECT_EQ(loaded->GetInputLinks()[0].sourceId, source.UniqueId());
    EXPECT_EQ(Saved(*loaded), Saved(writer));
}

// The polled configuration word of a logger that is a Modbus RTU master.
constexpr std::uint16_t kRtuMaster = 0x8000;

// A net view over a net whose factory knows the reporting icons.
class ModbusImport : public test::EditorTest {
protected:
    ModbusImport()
    {
        // Every view gets a CNetDoc over this fixture's services and the reporting factory, so
        // Modbus icons can be created in it.
        makeDocument = [this] { return std::make_unique<CNetDoc>(netServices, factory); };
        makeView
            = [this](EditorEnvironment& environment) { return std::make_unique<CNetView>(environment, viewServices); };
        // The folder name holds the process id and the test name so concurrent runs never share a
        // folder; the destructor removes it again.
        folder_ = test::OutputFolder()
            / ("corvane-modbus-import-" + std::to_string(::getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        // The add-saved-icon file dialog is expected to open in this folder.
        netServices.modbusFolder = folder_;
    }
    ~ModbusImport() override { std::filesystem::remove_all(folder_); }
    CNetView& Net() { return dynamic_cast<CNetView&>(View()); }
    CNetDoc& NetDoc() { return dynamic_cast<CNetDoc&>(Doc()); }
    const std::filesystem::path& Folder() const { return folder_; }

    // A configured write-mode icon of another net, saved as a file.
    std::filesystem::path SaveIconOfAnotherNet(const std::string& name, std::vector<std::uint8_t>* record)
    {
        test::FakeNetServices services;
        CNetDoc other(services, factory);
        auto& source = Place<test::SourceIcon>(other, test::kTestConstType, 10, 10);
        auto& server = Place<CModbusServerIcon>(other, kDrop);
        // The word is set before SetMode because whether write mode is taken depends on the
        // register kind in the word.
        server.SetIconWord(0x10F8);
        server.SetRegisterOffset(41);
        server.SetDeviceAddress(17);
        server.SetMode(true);
        server.SetNote("Setpoint");
        // Both links are made so the import can be shown to drop them.
        Link(source, 0, server, 0);
        Link(source, 0, server, kTriggerSlot);
        // The byte vector is taken straight from the variant, so a failed store would make
        // std::get throw.
        auto stored = server.StoreRecord(TransferMode::Save);
        *record = std::get<std::vector<std::uint8_t>>(stored);
        const auto path = folder_ / name;
        // WriteFileAtomically gives back nothing on success, hence EXPECT_FALSE.
        EXPECT_FALSE(WriteFileAtomically(path, BuildModbusIconFile(*record)));
        return path;
    }

    test::FakeNetServices netServices;
    IconFactory factory = test::ReportingIconFactory();
    test::FakeNetViewServices viewServices;

private:
    std::filesystem::path folder_;
};

TEST_F(ModbusImport, ASavedIconJoinsTheNetUnderANewIdWithoutItsLinks)
{
    std::vector<std::uint8_t> record;
    const auto path = SaveIconOfAnotherNet("setpoint.mbi", &record);
    // An icon already in the net lets the import be checked for a fresh id rather than one in use.
    const auto here = Place<test::SourceIcon>(NetDoc(), test::kTestConstType, 10, 10).UniqueId();
    // Import needs the RTU master or TCP client role in the configuration word.
    Environment().configWord = kRtuMaster;
    // The scripted file dialog answers with the one saved path.
    Prompts().fileDialogAnswers.push_back(FileDialogResult{{path.string()}, 1, {}});
    EXPECT_TRUE(Net().QueryCommand(CNetView::kAddSavedIconsCommand).IsEnabled());
    Net().RouteCommand(CNetView::kAddSavedIconsCommand);

    ASSERT_EQ(Prompts().fileDialogs.size(), 1u);
    EXPECT_EQ(Prompts().fileDialogs[0].folder, Folder().string());
    EXPECT_EQ(Prompts().fileDialogs[0].filter, "Modbus Icon Files (*.mbi)| *.mbi||");
    EXPECT_TRUE(Prompts().fileDialogs[0].multiSelect);
    EXPECT_TRUE(Prompts().messageBoxes.empty());
    const auto icons = NetDoc().Icons();
    ASSERT_EQ(icons.size(), 2u);
    auto* imported = dynamic_cast<CModbusServerIcon*>(icons[1]);
    ASSERT_NE(imported, nullptr);
    EXPECT_NE(imported->UniqueId(), here);
    EXPECT_NE(imported->UniqueId(), 0);
    // The imported icon remembers only the file name, not its folder.
    EXPECT_EQ(imported->SavedFileName(), "setpoint.mbi");
    EXPECT_EQ(netServices.modbusFolder, Folder());
    EXPECT_TRUE(NetDoc().IsModified());
    // The settings are the saved ones; only the id and the links differ.
    EXPECT_EQ(imported->IconWord(), 0x10F8);
    EXPECT_EQ(imported->RegisterOffset(), 41u);
    EXPECT_EQ(imported->DeviceAddress(), 17);
    EXPECT_EQ(imported->Note(), "Setpoint");
    EXPECT_TRUE(imported->IsWriteMode());
    EXPECT_FALSE(imported->GetInputLinks()[0].IsConnected());
    EXPECT_FALSE(imported->Header().trigger.IsConnected());
    auto stored = imported->StoreRecord(TransferMode::Save);
    auto mine = std::get<std::vector<std::uint8_t>>(stored);
    ASSERT_EQ(mine.size(), record.size());
    // The id at bytes 2 and 3 and the bytes at 36, 37, 86 and 87 are taken from the saved record,
    // so every other byte must match it exactly.
    for (const std::size_t at : {2u, 3u, 36u, 37u, 86u, 87u})
        mine[at] = record[at];
    EXPECT_EQ(mine, record);
}

TEST_F(ModbusImport, DamagedOrForeignFilesAreRefusedByNameAndAddNothing)
{
    std::vector<std::uint8_t> record;
    const auto good = SaveIconOfAnotherNet("good.mbi", &record);
    auto file = BuildModbusIconFile(record);
    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;
    };
    // Short drops the last two bytes, long gets two extra zero bytes, version has the first prefix
    // byte set to 2, type has its type code changed, and empty has no bytes at all.
    std::vector<Case> cases{{"short.mbi", std::vector<std::uint8_t>(file.begin(), file.end() - 2)}, {"long.mbi", file},
        {"version.mbi", file}, {"type.mbi", file}, {"empty.mbi", {}}};
    cases[1].bytes.push_back(0);
    cases[1].bytes.push_back(0);
    cases[2].bytes[0] = 2;
    // The record's type code sits at its byte 4, after the length and id words, which is file byte
    // 6 behind the version prefix.
    cases[3].bytes[2 + 4] = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prompts().messageBoxes.clear();
        const auto path = Folder() / c.name;
        ASSERT_FALSE(WriteFileAtomically(path, c.bytes));
        // Each bad file is refused with exactly one message that names its path, and the net stays
        // empty.
        EXPECT_FALSE(Net().AddSavedIcon(path));
        ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
        EXPECT_NE(Prompts().messageBoxes[0].text.find(path.string()), std::string::npos)
            << Prompts().messageBoxes[0].text;
        EXPECT_TRUE(NetDoc().Icons().empty());
    }
    Prompts().messageBoxes.clear();
    // A file that does not exist is refused with one message as well.
    EXPECT_FALSE(Net().AddSavedIcon(Folder() / "missing.mbi"));
    EXPECT_EQ(Prompts().messageBoxes.size(), 1u);
    Environment().configWord = kRtuMaster;
    // With the RTU master role set, the good file is added.
    EXPECT_TRUE(Net().AddSavedIcon(good));
    EXPECT_EQ(NetDoc().Icons().size(), 1u);
}

// A saved icon needs the logger's Modbus master or client role, as the
// palette's cell for the icon does; a refusal names the file and the rule.
TEST_F(ModbusImport, ASavedIconNeedsTheLoggersModbusMasterOrClientRole)
{
    std::vector<std::uint8_t> record;
    const auto path = SaveIconOfAnotherNet("setpoint.mbi", &record);
    struct Case {
        const char* roles;
        std::uint16_t configWord;
        bool added;
    };
    // Only the 0x8000 (RTU master) and 0x2000 (TCP client) bits allow the icon; 0x5000 and 0x0FFF
    // set neither of them.
    const Case cases[] = {
        {"none", 0x0000, false},
        {"slave and server only", 0x5000, false},
        {"other bits only", 0x0FFF, false},
        {"RTU master", 0x8000, true},
        {"TCP client", 0x2000, true},
        {"every role", 0xF000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roles);
        // Each case starts from an empty net so the icon count shows this case alone.
        NetDoc().DeleteObjects(true);
        Prompts().messageBoxes.clear();
        Environment().configWord = c.configWord;
        Prompts().fileDialogAnswers.push_back(FileDialogResult{{path.string()}, 1, {}});
        Net().RouteCommand(CNetView::kAddSavedIconsCommand);
        EXPECT_EQ(NetDoc().Icons().size(), c.added ? 1u : 0u);
        if (c.added) {
            EXPECT_TRUE(Prompts().messageBoxes.empty());
            continue;
        }
        ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
        const std::string& text = Prompts().messageBoxes[0].text;
        EXPECT_NE(text.find(path.string()), std::string::npos) << text;
        EXPECT_NE(text.find("Either the Modbus RTU Master function or TCP Client function must be enabled"),
            std::string::npos)
            << text;
    }
}

TEST_F(ModbusImport, AddNewIconPlacesTheRemoteRegisterIconWhenTheLoggerIsAMaster)
{
    // Registers the palette's makers so the add-new-icon command has a Modbus icon to place.
    RegisterReportingPaletteIcons(Environment().makers, nullptr);
    // The command is enabled without the role; the role is checked only when it runs, which gives
    // the message below.
    EXPECT_TRUE(Net().QueryCommand(CNetView::kAddNewIconCommand).IsEnabled());
    Net().RouteCommand(CNetView::kAddNewIconCommand);
    ASSERT_FALSE(Prompts().messageBoxes.empty());
    EXPECT_EQ(Prompts().messageBoxes.back().text,
        "Either the Modbus RTU Master function or TCP Client function must be enabled to use this icon in a program "
        "net.");
    EXPECT_TRUE(NetDoc().Icons().empty());
    Environment().configWord = 0x8000;
    Net().RouteCommand(CNetView::kAddNewIconCommand);
    const auto icons = NetDoc().Icons();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_NE(dynamic_cast<CModbusServerIcon*>(icons[0]), nullptr);
    EXPECT_TRUE(icons[0]->Position().Contains({200, 200}));
}

}  // namespace
}  // namespace c_modbus_server_icon_test
}  // namespace corvane
