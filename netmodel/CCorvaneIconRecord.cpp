// The icon record: moving an icon's record between the icon and bytes.
#include "netmodel/CCorvaneIcon.h"

#include "base/ByteReader.h"
#include "base/Cp1252.h"
#include "netmodel/CCorvaneDoc.h"
#include "netmodel/IconRecord.h"
#include "netmodel/RecordTransfer.h"

namespace corvane {
namespace {

// Any icon of this type code is given an input count of 4, both when its record is read and when
// it is written, whatever count the record or its links hold.
constexpr std::uint16_t kTypeMath = 273;
constexpr std::uint8_t kMathInputCount = 4;
constexpr std::size_t kNameToWarningGap = 1;  // byte 33
constexpr std::size_t kReservedTail = 20;     // bytes 52 to 71, written as 0
constexpr std::size_t kOutputGap = 2;         // bytes 8 and 9 of an output entry

// An input link: an unconnected one is written with source output 0.
void TransferLink(RecordTransfer& t, InputLink& link, std::string_view field)
{
    // A link takes 8 bytes: the source id, the source output, the flags and four zero bytes. On
    // storing, an unconnected link writes output 0 whatever sourceOutput holds.
    t.U16(link.sourceId, field);
    std::uint8_t output = link.IsConnected() ? link.sourceOutput : 0;
    t.U8(output, field);
    // On loading, the byte just read is kept only when IsConnected, judged after the new id is in
    // place, calls the link connected; otherwise the output becomes 0.
    if (t.IsLoading())
        link.sourceOutput = link.IsConnected() ? output : 0;
    t.U8(link.flags, field);
    t.Zeros(4, field);
}

void TransferOutput(RecordTransfer& t, OutputEntry& entry)
{
    // An output entry is its data bytes, two zero bytes, then byte10 and the flag byte.
    t.Bytes(entry.data, "output entry");
    t.Zeros(kOutputGap, "output entry");
    t.U8(entry.byte10, "output entry");
    t.U8(entry.flags, "output entry");
}

}  // namespace

// One routine serves both directions. When storing, inputCount is the count to write. When
// loading, it receives the stored byte, so the 0 that LoadRecord passes is replaced before it is
// used.
void CCorvaneIcon::TransferHeader(RecordTransfer& t, std::uint8_t inputCount)
{
    std::uint8_t outputs = static_cast<std::uint8_t>(outputCount_);
    t.U16(header_.length, "record length");
    t.U16(header_.uniqueId, "unique id");
    t.U16(header_.typeWord, "type word");
    t.U16(header_.x, "x");
    t.U16(header_.y, "y");
    t.U8(inputCount, "input count");
    t.U8(outputs, "output count");
    t.FixedText(header_.name, kIconNameFieldSize, "name");
    t.Zeros(kNameToWarningGap, "name");
    t.U16(header_.warningFlags, "warning flags");
    TransferLink(t, header_.trigger, "trigger link");
    TransferLink(t, header_.enable, "enable link");
    t.Zeros(kReservedTail, "header");
    // This runs before the failure check, so the owner is told about a load even when reading the
    // header failed.
    if (t.IsLoading() && Owner() != nullptr)
        Owner()->OnIconIdChanged();
    if (!t.IsLoading() || t.Failed())
        return;
    // The stored byte is ignored for this type: a record holding 0 still yields 4 inputs.
    if (TypeCode() == kTypeMath)
        inputCount = kMathInputCount;
    // The byte can hold up to 255. A stored 30 fails as BadCount at the input-count offset, before
    // any count of the icon is changed.
    if (inputCount > kMaxInputs) {
        t.Fail({RecordErrorKind::BadCount, kIconInputCountOffset, "input count"});
        return;
    }
    if (outputs > kMaxOutputs) {
        t.Fail({RecordErrorKind::BadCount, kIconOutputCountOffset, "output count"});
        return;
    }
    // The extra count goes to 0, so TotalInputs equals the stored count and LoadRecord reads
    // exactly that many links.
    extraInputs_ = 0;
    inputCount_ = inputCount;
    outputCount_ = outputs;
    // Once true, the flag stays true, even when a later record holds no inputs.
    hasInputTable_ = hasInputTable_ || inputCount > 0;
}

std::variant<std::size_t, RecordError> CCorvaneIcon::LoadRecord(std::span<const std::uint8_t> record)
{
    ByteReader head(record);
    const std::size_t length = head.U16LE("record length");
    if (head.Failed())
        return RecordErrorFromByteError(head.Error());
    // These checks run before any transfer, so an odd length, one shorter than the header, or one
    // running past the given bytes never reaches CopyFixedPart.
    if (length < kIconRecordHeaderSize || length % 2 != 0)
        return RecordError{RecordErrorKind::BadLength, kIconLengthOffset, "record length"};
    if (length > record.size())
        return RecordError{RecordErrorKind::Truncated, record.size(), "record length"};

    // The transfer sees only the first length bytes, so a part that reads too far fails instead of
    // reading the next record.
    RecordTransfer t = RecordTransfer::ForLoading(record.first(length));
    TransferHeader(t, 0);
    if (!t.Failed())
        CopyFixedPart(t);
    for (int i = 0; i < TotalInputs() && !t.Failed(); ++i)
        TransferLink(t, inputLinks_[static_cast<std::size_t>(i)], "input links");
    for (int i = 0; i < outputCount_ && !t.Failed(); ++i)
        TransferOutput(t, outputEntries_[static_cast<std::size_t>(i)]);
    if (!t.Failed())
        TransferTail(t);
    if (t.Failed())
        return *t.Error();
    // The result is the number of bytes consumed, made even: 73 becomes 74. The stored length is
    // even and no read passes it, so the result never exceeds it. It replaces header_.length.
    std::size_t total = t.Position();
    total += total % 2;
    header_.length = static_cast<std::uint16_t>(total);
    // The icon is called what its record says.
    name_ = header_.name;
    caption_ = Cp1252ToUtf8(name_);
    return total;
}

std::variant<std::vector<std::uint8_t>, RecordError> CCorvaneIcon::StoreRecord(TransferMode mode)
{
    // The links are copied so that compaction changes only what is written, never the icon's own
    // table.
    std::vector<InputLink> links(inputLinks_.begin(), inputLinks_.begin() + TotalInputs());
    if (mode == TransferMode::Compile && compaction_) {
        // The select input keeps its place; the connected inputs move to
        // the front, and only they (or the minimum) are written.
        const std::span<const InputLink> ordinary(inputLinks_.data() + extraInputs_, static_cast<std::size_t>(inputCount_));
        // A negative minimum is taken as 0. The select or extra slots are kept first, and
        // CompactInputLinks decides which ordinary links follow.
        const std::vector<InputLink> compacted = CompactInputLinks(
            ordinary, static_cast<std::size_t>(std::max(minimumInputs_, 0)), IsSampleRateClock());
        links.resize(static_cast<std::size_t>(extraInputs_));
        links.insert(links.end(), compacted.begin(), compacted.end());
    }
    const std::uint8_t inputCount =
        TypeCode() == kTypeMath ? kMathInputCount : static_cast<std::uint8_t>(links.size());

    RecordTransfer t = RecordTransfer::ForStoring();
    // The length field written here still holds the old header_.length; the final size is patched
    // into bytes 0 and 1 below.
    TransferHeader(t, inputCount);
    CopyFixedPart(t);
    for (InputLink& link : links)
        TransferLink(t, link, "input links");
    for (int i = 0; i < outputCount_; ++i)
        TransferOutput(t, outputEntries_[static_cast<std::size_t>(i)]);
    TransferTail(t);
    std::vector<std::uint8_t>& bytes = t.Written();
    // Records are kept at an even length, so an odd size gets one padding byte.
    if (bytes.size() % 2 != 0)
        bytes.push_back(0);
    if (bytes.size() > 0xFFFF)
        return RecordError{RecordErrorKind::BadLength, kIconLengthOffset, "record length"};
    header_.length = static_cast<std::uint16_t>(bytes.size());
    // The length goes in little-endian: 300 bytes give 0x2C then 0x01.
    bytes[0] = static_cast<std::uint8_t>(header_.length & 0xFF);
    bytes[1] = static_cast<std::uint8_t>(header_.length >> 8);
    return std::move(bytes);
}

}  // namespace corvane
