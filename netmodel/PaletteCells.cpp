/*
 * Holds the icon palette's fixed table of 49 cells and the checks made before a cell's icon is
 * placed. CheckPaletteRule looks the cell up and applies its rule. It uses the logger's capability
 * byte, the polled configuration word and, for one-per-net rules, a scan of the document's icons.
 * Only Modbus refusals and one-per-net refusals carry a message. Lookups by stored type code, the
 * one-only names and messages, and grid snapping share these tables and constants.
 */
#include "netmodel/PaletteCells.h"

#include "netmodel/CCorvaneDoc.h"
#include "netmodel/CCorvaneIcon.h"
#include "netmodel/IconRecordHeader.h"

#include <algorithm>
#include <array>

namespace corvane {

namespace {

// Placing rectangles: most icons are square, memory, probe and MQTT are tall, and the text note is
// small.
constexpr Size kSquare{32, 32};
constexpr Size kTall{32, 64};
constexpr Size kNote{9, 13};

using R = PaletteRule;

// The palette's cells in order: six columns, the web page alone on the ninth row.
constexpr std::array<PaletteCell, kPaletteCellCount> kCells = {{
    {"Sample Rate Clock", "CSampleRateClockIcon", kSquare, false, R::None, 2},
    {"Memory", "CBigRamIcon", kTall, false, R::OnePerNet, 81},
    {"Probe Point", "CBigProbeIcon", kTall, false, R::OnePerNet, 82},
    {"Math", "CMathIcon", kSquare, false, R::None, 273},
    {"Comparator", "CComparatorIcon", kSquare, true, R::None, 261},
    {"Window Comparator", "CComparatorIcon", kSquare, true, R::None, 261},
    {"Constant", "CConstIcon", kSquare, true, R::None, 260},
    {"Remote Control Constant", "CConstIcon", kSquare, true, R::None, 260},
    {"Remote Control Switch", "CConstIcon", kSquare, true, R::None, 260},
    {"Stopwatch", "CTaccumIcon", kSquare, false, R::None, 271},
    {"Start/Stop Clock", "CSSClockIcon", kSquare, false, R::None, 3},
    {"E-Mail", "CEmailIcon", kSquare, false, R::Network, 67},
    {"FTP", "CFTPIcon", kSquare, false, R::Network, 68},
    {"LCD Latched Message", "CLCDtextIcon", kSquare, true, R::None, 64},
    {"LCD Conditional Message", "CLCDtextIcon", kSquare, true, R::None, 64},
    {"Warning", "CWarningIcon", kSquare, false, R::None, 65},
    {"Logic-NOT (Inverter)", "CNotIcon", kSquare, false, R::None, 256},
    {"Logic-AND", "CAndIcon", kSquare, false, R::None, 256},
    {"Logic-OR", "COrIcon", kSquare, false, R::None, 256},
    {"Logic-XOR", "CXorIcon", kSquare, false, R::None, 256},
    {"R-S FlipFlop", "CFlipFlopIcon", kSquare, false, R::None, 257},
    {"Multiplexer", "CMultiplexIcon", kSquare, false, R::None, 265},
    {"Time Integral", "CDCintIcon", kSquare, true, R::None, 267},
    {"Rate of Change", "CRateOfChangeIcon", kSquare, false, R::None, 269},
    {"Duty Cycle", "CDCintIcon", kSquare, true, R::None, 267},
    {"Summation", "CSumIcon", kSquare, false, R::None, 258},
    {"Average", "CAvgIcon", kSquare, false, R::None, 258},
    {"Min/Max", "CMinMaxIcon", kSquare, false, R::None, 258},
    {"Delta Function", "CDeltaIcon", kSquare, false, R::None, 262},
    {"Filter", "CFilterIcon", kSquare, false, R::None, 274},
    {"Timed Counter", "CCountIcon", kSquare, true, R::None, 263},
    {"Count Accumulator", "CCountIcon", kSquare, true, R::None, 263},
    {"Stop Program Execution", "CStopIcon", kSquare, false, R::None, 4},
    {"Periodic Output", "CPeriodicOutputIcon", kSquare, false, R::None, 268},
    {"Warmup", "CWarmupIcon", kSquare, false, R::None, 266},
    {"Delay", "CDelayIcon", kSquare, false, R::None, 264},
    {"Latch", "CLatchIcon", kSquare, false, R::None, 257},
    {"Text Note", "CTnoteIcon", kNote, false, R::None, 270},
    {"Scheduler", "CSchedIcon", kSquare, false, R::None, 272},
    {"Data Buffer", "CDataBufferIcon", kSquare, false, R::None, 275},
    {"Read/Write Modbus Slave/Server Register", "CModbusServerIcon", kSquare, false, R::ModbusMasterOrClient, 7},
    {"Transient Reject Filter", "CSpikeBlockerIcon", kSquare, false, R::None, 276},
    {"One Shot", "COneShotIcon", kSquare, false, R::None, 278},
    {"Scratchpad", "CScratchPadIcon", kSquare, false, R::None, 277},
    {"Data Tag", "CDataTagIcon", kSquare, false, R::None, 80},
    {"MQTT", "CBigMqttIcon", kTall, false, R::NetworkThenOnePerNet, 70},
    {"Excitation", "CExciteIcon", kSquare, false, R::None, 26},
    {"Modbus Address Map", "CModbusClientIcon", kSquare, false, R::ModbusSlaveOrServerThenOnePerNet, 5},
    {"Custom Web Page", "CWebIcon", kSquare, false, R::NetworkThenOnePerNet, 69},
}};

// The logger's network features: the low three bits of its capability byte.
constexpr std::uint8_t kNetworkCapabilityBits = 0x07;
// Modbus roles in the polled configuration word.
constexpr std::uint16_t kModbusMasterOrClientBits = 0xA000;
// The two Modbus masks share no bits. Each rule passes when any one bit of its own mask is set.
constexpr std::uint16_t kModbusSlaveOrServerBits = 0x5000;

constexpr std::string_view kMasterOrClientMessage = "Either the Modbus RTU Master function or TCP Client function must "
                                                    "be enabled to use this icon in a program net.";
constexpr std::string_view kSlaveOrServerMessage = "Either the Modbus RTU Slave function or TCP Server function must be "
                                                   "enabled to use this icon in a program net.";

struct OneOnlyName {
    std::uint16_t typeCode;
    std::string_view name;
};
// Names for the five single-instance type codes. A code not listed here gets an empty one-per-net
// message.
constexpr std::array kOneOnlyNames = {
    OneOnlyName{5, "Modbus slave/server"},
    // The logger serves one custom web page, sent from the net's one web icon.
    OneOnlyName{69, "Web Page"},
    OneOnlyName{70, "MQTT"},
    OneOnlyName{81, "Log memory"},
    OneOnlyName{82, "Probe"},
};

// Refuses when the document already holds an icon of the type, with the message naming it;
// otherwise it allows.
PaletteVerdict OnePerNet(const CCorvaneDoc& doc, std::uint16_t typeCode)
{
    if (HoldsIconOfType(doc, typeCode))
        return {false, OneOnlyMessage(typeCode)};
    return {};
}

// Integer division truncating toward zero, then onto the grid.
constexpr int SnapAxis(int value, int offset, int pitch) { return ((value + offset) / pitch) * pitch + 20; }

}  // namespace

std::span<const PaletteCell> PaletteCells() { return kCells; }

const PaletteCell* PaletteCellAt(int cell)
{
    // Negative indices and the past-the-end index 49 both give null.
    if (cell < 0 || cell >= kPaletteCellCount)
        return nullptr;
    return &kCells[static_cast<std::size_t>(cell)];
}

int PaletteCellForType(std::uint16_t typeCode)
{
    // Only the bits kept by kIconTypeCodeMask are compared. The first match wins, so code 256,
    // shared by the four logic gates, maps to the NOT cell at index 16. An unmatched code gives
    // -1.
    const std::uint16_t code = typeCode & kIconTypeCodeMask;
    const auto found
        = std::find_if(kCells.begin(), kCells.end(), [code](const PaletteCell& cell) { return cell.typeCode == code; });
    return found != kCells.end() ? static_cast<int>(found - kCells.begin()) : -1;
}

std::string_view OneOnlyDisplayName(std::uint16_t typeCode)
{
    for (const OneOnlyName& entry : kOneOnlyNames)
        if (entry.typeCode == typeCode)
            return entry.name;
    return {};
}

std::string OneOnlyMessage(std::uint16_t typeCode)
{
    const std::string_view name = OneOnlyDisplayName(typeCode);
    if (name.empty())
        return {};
    return "A program net may contain only one\n" + std::string(name) + " icon.";
}

bool HoldsIconOfType(const CCorvaneDoc& doc, std::uint16_t typeCode)
{
    // The scan compares each icon's TypeCode with the masked code; a document with no icons gives
    // false.
    const std::uint16_t code = typeCode & kIconTypeCodeMask;
    const std::vector<CCorvaneIcon*> icons = doc.Icons();
    return std::any_of(icons.begin(), icons.end(), [code](const CCorvaneIcon* icon) { return icon->TypeCode() == code; });
}

PaletteVerdict CheckPaletteRule(
    const CCorvaneDoc& doc, int cell, std::uint8_t capabilityByte, std::uint16_t configWord)
{
    // An index outside the table is refused without a message.
    const PaletteCell* row = PaletteCellAt(cell);
    if (row == nullptr)
        return {false, {}};
    // Any of the low three capability bits counts as network support: byte 0x04 passes, 0x08 does
    // not.
    const bool network = (capabilityByte & kNetworkCapabilityBits) != 0;
    switch (row->rule) {
    case PaletteRule::None:
        return {};
    case PaletteRule::OnePerNet:
        return OnePerNet(doc, row->typeCode);
    case PaletteRule::Network:
        return {network, {}};
    // Network is checked first, so a logger without it is refused silently even when the net
    // already holds the icon.
    case PaletteRule::NetworkThenOnePerNet:
        if (!network)
            return {false, {}};
        return OnePerNet(doc, row->typeCode);
    case PaletteRule::ModbusMasterOrClient:
        if ((configWord & kModbusMasterOrClientBits) == 0)
            return {false, std::string(kMasterOrClientMessage)};
        return {};
    // E.g. the word 0x1000 passes this mask but would fail the master/client mask 0xA000.
    case PaletteRule::ModbusSlaveOrServerThenOnePerNet:
        if ((configWord & kModbusSlaveOrServerBits) == 0)
            return {false, std::string(kSlaveOrServerMessage)};
        return OnePerNet(doc, row->typeCode);
    }
    // Reached only for a rule value outside the named cases, which is refused silently.
    return {false, {}};
}

// Pitch 90 across and 70 down, offset by 20. For x = 100: (125 / 90) * 90 + 20 = 110. For y = 100:
// (115 / 70) * 70 + 20 = 90. Division truncates toward zero, so x = -50 gives 0 * 90 + 20 = 20.
Point SnapToIconGrid(Point point) { return {SnapAxis(point.x, 25, 90), SnapAxis(point.y, 15, 70)}; }

}  // namespace corvane
