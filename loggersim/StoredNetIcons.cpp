/*
 * Reads the icon records of a stored net image for the simulated logger. It collects the
 * remote-controlled constants and switches, and the Data Tag icons that the net's first Probe icon
 * lists. Both public functions open the image through Records. Records yields nothing when
 * ParseNetImage does not return NetImageRecords, so an image that does not open gives empty
 * results. Each record gets its own ByteReader, and its failed state is checked once after all
 * reads; a record too short for them is skipped, not reported.
 */
#include "loggersim/StoredNetIcons.h"

#include "base/ByteReader.h"
#include "netimage/IconRecordLayout.h"
#include "netimage/NetImage.h"

#include <map>
#include <variant>

namespace corvane {

namespace {

// Offsets within an icon record, as the header describes them. The constant's mode word and the
// Data Tag's format word share offset 72 because they belong to different record types.
constexpr std::size_t kModeOffset = 72;
constexpr std::size_t kValueOffset = 74;
constexpr std::size_t kFormatOffset = 72;
constexpr std::size_t kTagInputLinkOffset = 76;
constexpr std::size_t kTagLinkFlagsOffset = 79;
constexpr std::size_t kTagIdSize = 4;
constexpr std::size_t kInputLinkBytes = 8;
constexpr std::size_t kOutputEntryBytes = 12;

std::vector<std::span<const std::uint8_t>> Records(std::span<const std::uint8_t> netImage)
{
    auto parsed = ParseNetImage(netImage);
    if (auto* records = std::get_if<NetImageRecords>(&parsed))
        return std::move(records->records);
    return {};
}

// Each helper seeks before it reads, so it does not depend on where the reader was left and fields
// can be read in any order.
std::uint16_t IconId(ByteReader& reader)
{
    reader.Seek(kIconUniqueIdOffset);
    return reader.U16LE("unique id");
}

std::string IconName(ByteReader& reader)
{
    reader.Seek(kIconNameOffset);
    return std::string(reader.FixedText(kIconNameFieldSize, "name"));
}

}  // namespace

std::vector<StoredRemoteIcon> StoredRemoteIcons(std::span<const std::uint8_t> netImage)
{
    std::vector<StoredRemoteIcon> icons;
    for (const auto record : Records(netImage)) {
        if (RecordTypeCode(record) != kSimConstantIconType)
            continue;
        ByteReader reader(record);
        StoredRemoteIcon icon;
        icon.iconId = IconId(reader);
        icon.name = IconName(reader);
        reader.Seek(kModeOffset);
        const std::uint16_t mode = reader.U16LE("mode word");
        reader.Seek(kValueOffset);
        // Reads as many bytes as initialValue holds (four). The span is copied only after the
        // failure check, so a short record never leaves a partial value.
        const std::span<const std::uint8_t> value = reader.Bytes(icon.initialValue.size(), "value");
        // Constants without the remote bit are left out, as are records too short for the mode
        // word or the value.
        if (reader.Failed() || (mode & kSimRemoteModeBit) == 0)
            continue;
        icon.isSwitch = (mode & kSimSwitchModeBit) != 0;
        std::copy(value.begin(), value.end(), icon.initialValue.begin());
        icons.push_back(std::move(icon));
    }
    return icons;
}

std::vector<StoredProbeTag> StoredProbeTags(std::span<const std::uint8_t> netImage)
{
    const auto records = Records(netImage);
    // Keyed by tag id so the Probe's list can look tags up. On a duplicate id, emplace keeps the
    // first tag read.
    std::map<std::uint32_t, StoredProbeTag> tags;
    std::span<const std::uint8_t> probe;
    for (const auto record : records) {
        const std::uint16_t type = RecordTypeCode(record);
        // Only the first Probe icon counts; once probe holds a record, later Probe icons are
        // ignored.
        if (type == kSimProbeIconType && probe.empty()) {
            probe = record;
        } else if (type == kSimDataTagIconType) {
            ByteReader reader(record);
            StoredProbeTag tag;
            tag.tagId = IconId(reader);
            tag.name = IconName(reader);
            reader.Seek(kFormatOffset);
            const std::uint16_t format = reader.U16LE("format word");
            reader.Seek(kTagInputLinkOffset);
            const std::uint16_t source = reader.U16LE("input link");
            reader.Seek(kTagLinkFlagsOffset);
            const std::uint8_t linkFlags = reader.U8("input link flags");
            if (reader.Failed())
                continue;
            tag.decimals = static_cast<std::uint8_t>(format & kSimDigitsMask);
            tag.fed = source != 0;
            tag.sourceId = source;
            // The program writes the number format into the link's flags
            // byte for a number source only; a fed tag without it takes an
            // on/off value.
            if (tag.fed && linkFlags == 0)
                tag.dataType = kProbeBoolean;
            else
                tag.dataType = (format & kSimWholeNumberBit) != 0 ? kProbeInteger : kProbeReal;
            tags.emplace(tag.tagId, std::move(tag));
        }
    }
    std::vector<StoredProbeTag> listed;
    // The ids follow the head and any connectors the record counts.
    ByteReader counts(probe);
    counts.Seek(kIconInputCountOffset);
    const std::size_t inputs = counts.U8("input count");
    const std::size_t outputs = counts.U8("output count");
    // Example: with a 72-byte head, a Probe with 2 inputs and 1 output has its ids from byte 72 +
    // 2 * 8 + 1 * 12 = 100.
    const std::size_t tailStart = kIconRecordHeaderSize + inputs * kInputLinkBytes + outputs * kOutputEntryBytes;
    // With no Probe icon, probe is empty and 0 <= tailStart holds, so the list is empty; the same
    // happens when no bytes follow the connectors.
    if (counts.Failed() || probe.size() <= tailStart)
        return listed;
    ByteReader reader(probe.subspan(tailStart));
    // Reads u32 ids while four bytes remain; fewer than four trailing bytes are ignored. An id
    // with no Data Tag is skipped, and an id listed twice yields its tag twice.
    while (reader.Remaining() >= kTagIdSize) {
        const auto found = tags.find(reader.U32LE("tag id"));
        if (found != tags.end())
            listed.push_back(found->second);
    }
    return listed;
}

}  // namespace corvane
