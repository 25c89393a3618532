/*
 * Engineering analog input channel icon on the hardware net. It keeps a mode word holding the
 * channel and settings, an excitation time and optional scaling points. Layout builds its single
 * data output, and CopyFixedPart and TransferTail move its fields through a record. GetPinInfo
 * describes its three terminals for the terminal strip. A CEngInputsDialog edits these fields and
 * writes them back.
 */
#include "icons/hardware/CEngInputsIcon.h"

#include "icons/hardware/CEngInputsDialog.h"
#include "netmodel/RecordTransfer.h"
#include "netmodel/TerminalStripEntry.h"

#include <array>

namespace corvane {
namespace {

// Four 32-bit floats of scaling points, 4 bytes each.
constexpr std::size_t kScalingTailLength = 16;

// The logger's analog terminal block: three terminals per channel from 4.
constexpr int kFirstTerminal = 4;
// Example: channel C (2), pin 3 gives terminal 4 + 3 * 2 + 2 = 12.
constexpr int kTerminalsPerChannel = 3;

struct PinText {
    std::string_view role;
    std::string_view polarity;
    bool blankLineAfter;
};
// Ordered by pin number: pin 1 is excitation, and only the last pin of a channel is followed by a
// blank line.
constexpr std::array<PinText, CEngInputsIcon::kPinCount> kPins{{
    {"Excitation", "[+]", false},
    {"Positive", "[+]", false},
    {"Negative", "[-]", true},
}};

char ChannelLetter(int channel) { return static_cast<char>('A' + channel); }

// Any kind bits other than voltage or current, including both temperature units, read as
// "Thermocouple".
std::string_view KindWord(std::uint16_t mode)
{
    switch (mode & CEngInputsIcon::kKindMask) {
    case CEngInputsIcon::kKindVoltage: return "Voltage";
    case CEngInputsIcon::kKindCurrent: return "Current";
    default: return "Thermocouple";
    }
}

std::string_view InputKindText(int kind)
{
    switch (kind) {
    case CEngInputsIcon::kCurrentKind: return "mA Input           ";
    case CEngInputsIcon::kLowVoltageKind: return "VDC Input - Low Level";
    case CEngInputsIcon::kThermocoupleKind: return "Thermocouple Input   ";
    case CEngInputsIcon::kHighVoltageKind: return "VDC Input - High Level";
    default: return "";
    }
}

}  // namespace

CEngInputsIcon::CEngInputsIcon() { InitMembers(); }

CEngInputsIcon::CEngInputsIcon(const Rect& position, int channel) : CHardwareIcon(position)
{
    InitMembers();
    // channel_ is read back from the masked mode word, so the channel field and the mode word
    // always agree.
    mode_ = static_cast<std::uint16_t>((channel << kChannelShift) & kChannelMask);
    channel_ = mode_ >> kChannelShift;
}

void CEngInputsIcon::InitMembers()
{
    SetDeletable(false);
    SetHardwareLayout(true);
    SetMinimumInputs(0);
}

void CEngInputsIcon::PlaceAs(int kind, std::uint16_t kindBits, std::string_view units)
{
    SetBitmapId(kind);
    SetChannelLabel();
    // Only the kind bits are replaced; channel and settings bits stay.
    mode_ = static_cast<std::uint16_t>((mode_ & ~kKindMask) | kindBits);
    SetMinimumInputs(0);
    // InitIcon creates no inputs and one output, which must exist before output entry 0 is
    // labelled with the units.
    InitIcon(Position().left, Position().top, 0, 1, kTypeCode, true, true, false);
    SetOutputData(GetOutputEntries()[0], units);
}

void CEngInputsIcon::SetChannelLabel() { SetName(std::string("Analog: CH ") + ChannelLetter(channel_)); }

std::string CEngInputsIcon::GetInputTypeText(int kind) const
{
    return std::string(InputKindText(kind)) + "  Channel " + ChannelLetter(channel_);
}

void CEngInputsIcon::ApplySubtype(std::uint16_t subtype)
{
    // Subtype values 0 to 3 pick a kind bitmap; any other value leaves the bitmap as it is.
    switch (subtype) {
    case 0: SetBitmapId(kLowVoltageKind); break;
    case 1: SetBitmapId(kCurrentKind); break;
    case 2: SetBitmapId(kThermocoupleKind); break;
    case 3: SetBitmapId(kHighVoltageKind); break;
    default: break;
    }
}

void CEngInputsIcon::BuildConnectors()
{
    Output(0) = COutput(
        connector_kind::kOutput, true, false, GetConnectorPoint(1, 1, connector_kind::kOutput), data_type::kData, this);
    SetLabelFlags(label_flag::kOwnLabels);
}

std::unique_ptr<IconDialog> CEngInputsIcon::CreateIconDialog() { return std::make_unique<CEngInputsDialog>(*this); }

void CEngInputsIcon::Layout()
{
    Header().length = kRecordLength;
    BuildConnectors();
    CHardwareIcon::Layout();
    // The units are the channel's own, never taken from a source.
    SetLabelFlags(label_flag::kOwnLabels);
}

int CEngInputsIcon::CheckIconConnections(bool& isolated) const
{
    return CheckConnections(isolated, false, true, false, 0, true, true);
}

void CEngInputsIcon::CopyFixedPart(RecordTransfer& t)
{
    t.U16(mode_, "mode word");
    t.U16(excitationTime_, "excitation time");
    // On load, the channel is taken again from the mode word just read.
    if (t.IsLoading())
        channel_ = mode_ >> kChannelShift;
}

std::size_t CEngInputsIcon::TransferTail(RecordTransfer& t)
{
    // Scaling points are stored only when the scaling bit is set, so this relies on mode_ already
    // holding the record's word. Without the bit, loading resets the points and no bytes are
    // counted.
    if ((mode_ & kScaling) == 0) {
        if (t.IsLoading())
            points_ = ScalingPoints{};
        return 0;
    }
    t.F32(points_.x1, "scaling x1");
    t.F32(points_.x2, "scaling x2");
    t.F32(points_.y1, "scaling y1");
    t.F32(points_.y2, "scaling y2");
    return kScalingTailLength;
}

int CEngInputsIcon::GetPinInfo(int pin, TerminalStripEntry& entry) const
{
    // Pins run from 1 to kPinCount; any other pin returns -1 and leaves the entry untouched.
    if (pin < 1 || pin > kPinCount)
        return -1;
    const PinText& text = kPins[static_cast<std::size_t>(pin - 1)];
    const int terminal = kFirstTerminal + kTerminalsPerChannel * channel_ + pin - 1;
    entry.index = terminal;
    entry.terminalNumber = terminal;
    entry.name = Header().name;
    entry.function = std::string("Analog ") + ChannelLetter(channel_) + ": " + std::string(KindWord(mode_)) + " "
        + std::string(text.role);
    entry.polarity = std::string(text.polarity);
    entry.blankLineAfter = text.blankLineAfter;
    return 0;
}

}  // namespace corvane
