/*
 * Checks the terminal-strip wiring listing. The manager gathers module entries, then pins, then
 * the logger's fixed pins from the net's icons, builds one text listing, and can save it through a
 * file dialog and hand the file to a TextFileViewer. The fixture builds a logger net with a
 * Program icon, a digital I/O line wired between a clock and a gate, and an unwired GPDI and
 * relay, then compares the listing with the expected text byte for byte. A one-pin channel icon
 * yields bus modules of a chosen type and address, and CHardwareModuleInfo is checked alone for
 * the pin indexes it keeps.
 */
#include "icons/hardware/CWiringListManager.h"

#include "HardwareIconTestSupport.h"

#include "base/AtomicFile.h"
#include "icons/hardware/CGpdiIcon.h"
#include "icons/hardware/COdioIcon.h"
#include "icons/hardware/CQuvEngRelayIcon.h"
#include "icons/hardware/TextFileViewer.h"
#include "netmodel/RecordTransfer.h"
#include "netmodel/TerminalStripEntry.h"

#include <string>
#include <vector>

namespace corvane {
namespace c_wiring_list_manager_test {
namespace {

using test::Link;
using test::Place;

constexpr Rect kDrop{108, 208, 140, 240};

// Records each path passed to Show and returns starts, which no test here changes.
class RecordingViewer final : public TextFileViewer {
public:
    std::vector<std::filesystem::path> shown;
    bool starts = true;
    bool Show(const std::filesystem::path& file) override
    {
        shown.push_back(file);
        return starts;
    }
};

// A channel of a bus module with one pin: its module type and address.
class ModuleChannelIcon final : public CHardwareIcon {
public:
    // Type and address are fixed at construction, so each placement decides which module section
    // its pin joins.
    ModuleChannelIcon(int moduleType, int address) : moduleType_(moduleType), address_(address)
    {
        SetDeletable(false);
        SetName("Channel");
        InitIcon(300, 300, 0, 1, 32, true, true, false);
    }
    void CopyFixedPart(RecordTransfer&) override {}
    int GetPinCount() const override { return 1; }
    // Answers only for pin 1 and returns -1 for any other pin. The entry's name is the icon's own
    // name, so SetName changes the listing's Name column.
    int GetPinInfo(int pin, TerminalStripEntry& entry) const override
    {
        if (pin != 1)
            return -1;
        entry.index = 1;
        entry.terminalNumber = 1;
        entry.name = Header().name;
        entry.function = "CH A; VDC Low In Input A";
        entry.polarity = "[+]";
        entry.moduleHeading = true;
        entry.stripHeading = true;
        return 0;
    }
    int GetModuleType() const override { return moduleType_; }
    int GetModuleAddress() const override { return address_; }

private:
    int moduleType_;
    int address_;
};

// The logger's section of a net with every terminal the logger's own
// fixed terminals and channel icons fill: the digital I/O line wired in
// the net, the GPDI and the relay not connected.
constexpr std::string_view kLoggerSection =
    "\r\nQUV Logger \r\n"
    "\r\n\r\n\r\nQUV Terminal Strip (Left to right listing):\r\n\r\n"
    "Terminal  Name                Function                           Polarity  \r\n\r\n"
    "1                             Vdc+: Ext DC Power In              [+]       \r\n"
    "2                             GND: System Ground                 [-]       \r\n"
    "3                             Vbatt: Ext Battery Pwr In          [+]       \r\n\r\n"
    "Pin 4 is Not Installed\r\n\r\n"
    "Pin 5 is Not Installed\r\n\r\n"
    "Pin 6 is Not Installed\r\n\r\n"
    "Pin 7 is Not Installed\r\n\r\n"
    "Pin 8 is Not Installed\r\n\r\n"
    "Pin 9 is Not Installed\r\n\r\n"
    "Pin 10 is Not Installed\r\n\r\n"
    "Pin 11 is Not Installed\r\n\r\n"
    "Pin 12 is Not Installed\r\n\r\n"
    "Pin 13 is Not Installed\r\n\r\n"
    "Pin 14 is Not Installed\r\n\r\n"
    "Pin 15 is Not Installed\r\n\r\n"
    "16        DI/O                Digital I/O: Ground                [-]       \r\n"
    "17        DI/O                Digital I/O: Event In              [+]       \r\n\r\n"
    "18                            Modbus B                           [-]       \r\n"
    "19                            Modbus A                           [+]       \r\n\r\n"
    "20        Unused              GPDI: Event In                     [+]       \r\n"
    "21        Unused              GPDI: Ground                       [-]       \r\n\r\n"
    "22        Unused              Relay Common                       [-]       \r\n"
    "23        Unused              Relay Normally Open                [+]       \r\n\r\n"
    "24                            ChGnd: Chassis Ground                        \r\n";

// The header's two lines end in a line feed alone.
constexpr std::string_view kHeader =
    "QUV Terminal Strip Connection Listing\n"
    "     Net Program Description: Tank farm\n";

// Every manager built here gets this fixture's viewer by reference.
class WiringListManager : public test::HardwareIconNetTest {
protected:
    // The Program icon, the logger's digital I/O line (clocked, feeding a
    // gate), its GPDI and its relay.
    void BuildLoggerNet()
    {
        PlaceProgramWith(2);
        doc.ProgramIcon()->SetDescription("Tank farm");
        auto& odio = Place<COdioIcon>(doc, kDrop, 0);
        auto& clock = Place<test::ClockIcon>(doc);
        auto& gate = Place<test::GateIcon>(doc);
        // The clock drives the line's trigger and the line feeds the gate, so terminals 16 and 17
        // are named DI/O; the unlinked line in ANetWithoutProgramIconHasNoHeader is listed as
        // Unused.
        Link(clock, 0, odio, kTriggerSlot);
        Link(odio, 0, gate, 0);
        // The GPDI and the relay stay unlinked, so terminals 20 to 23 read Unused.
        std::unique_ptr<CGpdiIcon> gpdi = CGpdiIcon::Place(kDrop, 0);
        doc.AddObject(std::move(gpdi));
        Place<CQuvEngRelayIcon>(doc, kDrop);
    }

    // What the net view's command runs before the file is chosen.
    void Collect(CWiringListManager& manager)
    {
        // Modules first, then pins, then fixed pins, in the same sequence the command uses.
        manager.CollectModules(doc.GetObjects());
        manager.CollectPins(doc.GetObjects());
        manager.AddFixedPins();
    }

    RecordingViewer viewer;
};

TEST_F(WiringListManager, ListsTheLoggersTerminalsWithTheirIcons)
{
    BuildLoggerNet();
    CWiringListManager manager(nullptr, doc, viewer);
    Collect(manager);
    ASSERT_EQ(manager.Modules().size(), 1u);
    // The header lines end in a line feed alone, while the logger section uses CR LF throughout.
    EXPECT_EQ(manager.BuildListing(), std::string(kHeader) + std::string(kLoggerSection));
}

TEST_F(WiringListManager, SavesTheListingByteForByteAndShowsIt)
{
    BuildLoggerNet();
    CWiringListManager manager(nullptr, doc, viewer);
    Collect(manager);
    // The dialog must open in this nets folder; the queued answer then picks the path as if the
    // user had chosen it.
    services.netFolder = Folder() / "nets";
    const std::filesystem::path path = Folder() / "wiring.txt";
    Prompts().fileDialogAnswers.push_back(FileDialogResult{{path.string()}, 1, {}});
    EXPECT_TRUE(manager.SaveAndShow());
    ASSERT_EQ(Prompts().fileDialogs.size(), 1u);
    const FileDialogRequest& request = Prompts().fileDialogs[0];
    EXPECT_FALSE(request.open);
    EXPECT_EQ(request.folder, (Folder() / "nets").string()) << "never the folder the program started from";
    EXPECT_EQ(request.filter, "Wiring List (*.txt)|*.txt||");
    EXPECT_EQ(request.defaultExtension, "txt");
    EXPECT_TRUE(request.overwritePrompt);
    // Reads back at most 1 << 20 bytes (1 MiB).
    const FileContents written = ReadWholeFile(path, 1 << 20);
    ASSERT_FALSE(written.error);
    EXPECT_EQ(
        std::string(written.bytes.begin(), written.bytes.end()), std::string(kHeader) + std::string(kLoggerSection));
    // The viewer gets exactly one file, the one just written.
    EXPECT_EQ(viewer.shown, std::vector<std::filesystem::path>{path});
    EXPECT_TRUE(Prompts().messageBoxes.empty());
}

TEST_F(WiringListManager, CancelOrAFileThatCannotBeWrittenShowsNothing)
{
    BuildLoggerNet();
    CWiringListManager manager(nullptr, doc, viewer);
    Collect(manager);
    // nullopt answers the dialog as a cancel: nothing is written, shown or reported.
    Prompts().fileDialogAnswers.push_back(std::nullopt);
    EXPECT_FALSE(manager.SaveAndShow());
    EXPECT_TRUE(Prompts().messageBoxes.empty());

    // A path inside a folder that does not exist cannot be written. The failure is reported in one
    // message box, and the viewer is never called.
    const std::filesystem::path missing = Folder() / "no such folder" / "wiring.txt";
    Prompts().fileDialogAnswers.push_back(FileDialogResult{{missing.string()}, 1, {}});
    EXPECT_FALSE(manager.SaveAndShow());
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "Wiring List File " + missing.string() + " Could Not be Saved");
    EXPECT_TRUE(viewer.shown.empty());
}

TEST_F(WiringListManager, ANetWithoutProgramIconHasNoHeader)
{
    Place<COdioIcon>(doc, kDrop, 0);
    CWiringListManager manager(nullptr, doc, viewer);
    Collect(manager);
    const std::string listing = manager.BuildListing();
    // rfind at position 0 tests for a prefix: with no Program icon, the logger heading opens the
    // listing.
    EXPECT_EQ(listing.rfind("\r\nQUV Logger \r\n", 0), 0u) << listing.substr(0, 40);
    EXPECT_NE(listing.find("16        Unused              Digital I/O: Ground"), std::string::npos);
}

TEST_F(WiringListManager, GivesEachModuleItsSectionInTheOrderMet)
{
    // Four channels make three modules. The two of type 1 at address 3 share one section, kept
    // where the first was met, so the order is address 3, address 1, then type 2 at address 5.
    Place<ModuleChannelIcon>(doc, 1, 3);
    Place<ModuleChannelIcon>(doc, 1, 1);
    Place<ModuleChannelIcon>(doc, 1, 3);
    Place<ModuleChannelIcon>(doc, 2, 5);
    CWiringListManager manager(nullptr, doc, viewer);
    Collect(manager);
    ASSERT_EQ(manager.Modules().size(), 3u);
    EXPECT_EQ(manager.Modules()[0]->ModuleAddress(), 3);
    EXPECT_EQ(manager.Modules()[1]->ModuleAddress(), 1);
    EXPECT_EQ(manager.Modules()[2]->ModuleType(), 2);

    const std::string listing = manager.BuildListing();
    const std::string analog3
        = "\r\nVEXA-7 Analog Input Module Address 3; Left side Terminal Strips (top to bottom listing) \r\n"
          "\r\n\r\n"
          "Terminal  Name                Function                           Polarity  \r\n\r\n"
          "1         Channel             CH A; VDC Low In Input A           [+]       \r\n"
          "Pin 2 is Not Installed\r\n\r\n";
    // The first section starts at offset 0 because there is no header. A module lists each pin it
    // lacks as Not Installed.
    EXPECT_EQ(listing.find(analog3), 0u);
    const std::string excitation = "Pin 24 is Not Installed\r\n\r\n"
                                   "7                             EXC; 5Vdc Excitation Output        [+]       \r\n"
                                   "8                             EXC; 5Vdc Excitation Output        [-]       \r\n";
    // Searching again from just past the first match proves there is a second copy, one for each
    // type-1 module.
    const std::size_t first = listing.find(excitation);
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(listing.find(excitation, first + 1), std::string::npos) << "both analog modules have them";
    EXPECT_NE(listing.find("VEXA-7 Analog Input Module Address 1;"), std::string::npos);
    const std::string digital = "\r\nVEXA-2 Digital I/O Module Address 5;  \r\n\r\n\r\n";
    ASSERT_NE(listing.find(digital), std::string::npos);
    // The 12 characters are "[+]", seven spaces of the Polarity column, then CR LF, which ends the
    // type-2 channel's own line.
    EXPECT_EQ(listing.substr(listing.size() - 12), "[+]       \r\n") << "a digital module has no fixed terminals";
}

// Names and the description are kept in the records as Windows-1252; the
// listing the user reads is UTF-8, its columns still counted in characters.
TEST_F(WiringListManager, ListsNamesAndTheDescriptionAsTyped)
{
    // Each case pairs record bytes with their UTF-8 form: 0xFC becomes ü, 0xE4 becomes ä and 0x80
    // becomes the euro sign.
    struct Case {
        std::string record;  // Windows-1252
        std::string shown;   // UTF-8
        std::string line;    // the channel's line in the listing
    };
    // Padding is counted in characters: "Pumpe Süd" has 9 characters but 10 UTF-8 bytes, and gets
    // 11 spaces to fill its 20-character Name column.
    const Case cases[] = {
        {"Pumpe S\xFC"
         "d",
            "Pumpe S\u00FCd", "1         Pumpe S\u00FCd           CH A; VDC Low In Input A           [+]       \r\n"},
        {"M\xE4th 1", "M\u00E4th 1",
            "1         M\u00E4th 1              CH A; VDC Low In Input A           [+]       \r\n"},
        {"\x80", "\u20AC", "1         \u20AC                   CH A; VDC Low In Input A           [+]       \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Clears the net each round, so only one Program icon and one channel remain.
        doc.DeleteObjects(true);
        PlaceProgramWith(2);
        doc.ProgramIcon()->SetDescription("Tank " + c.record);
        Place<ModuleChannelIcon>(doc, 1, 3).SetName(c.record);
        CWiringListManager manager(nullptr, doc, viewer);
        Collect(manager);
        const std::string listing = manager.BuildListing();
        EXPECT_NE(listing.find(c.line), std::string::npos) << listing.substr(0, 400);
        // The description line ends in a line feed alone, like the rest of the header.
        EXPECT_NE(listing.find("Net Program Description: Tank " + c.shown + "\n"), std::string::npos)
            << listing.substr(0, 100);
    }
}

TEST(HardwareModuleInfo, KeepsOnlyPinsWithinTheStripAndTheLastPinOfAnIndex)
{
    // A module type with no heading gets the error heading and an empty strip heading.
    CHardwareModuleInfo module(7, 0);
    EXPECT_EQ(module.Heading(), "ERROR: Unknown Module Type");
    EXPECT_TRUE(module.GetStripHeading().empty());
    TerminalStripEntry pin;
    // Indexes just outside the range, -1 and one past kMaxPinIndex, are refused and nothing is
    // stored.
    for (const int index : {-1, CHardwareModuleInfo::kMaxPinIndex + 1}) {
        pin.index = index;
        EXPECT_FALSE(module.AddPin(pin)) << index;
    }
    EXPECT_TRUE(module.Pins().empty());
    pin.index = 2;
    pin.terminalNumber = 2;
    pin.function = "first";
    // Index 2 is accepted both times, but only the second entry is kept.
    EXPECT_TRUE(module.AddPin(pin));
    pin.function = "second";
    EXPECT_TRUE(module.AddPin(pin));
    std::string out;
    // Index 1 was never added, so it reads Not Installed; the kept entry has no name or polarity,
    // so those columns are spaces.
    module.FormatPinList(out);
    EXPECT_EQ(out,
        "Pin 1 is Not Installed\r\n\r\n"
        "2                             second                                       \r\n");
}

}  // namespace
}  // namespace c_wiring_list_manager_test
}  // namespace corvane
