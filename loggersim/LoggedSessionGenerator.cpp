#include "loggersim/LoggedSessionGenerator.h"

#include "base/ByteWriter.h"
#include "loggersim/LoggerState.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <span>

namespace corvane {

namespace {

// Unit header record (206 bytes)       Point definition (38 bytes)
//   0  u8   8                            0  u8   9
//   2  i32  serial number                1  u8   source key
//   6  c22  unit name                    2  i16  point id
//   28 c22  unit id                      4  u16  decimal places
//   50 c32  calibration date             6  c22  name
//   82 c32  calibration due              28 c10  units
//   114 c32 calibration note
//   179 u8  logging mode                Time stamp (8 bytes)
//   180 c22 program name                  0 u8 13, 1 u8 flags (bit 0: ticks),
//   202 u16 daylight-saving flags         2 u16 ticks, 4 u32 seconds
//   204 u16 zone offset (minutes)       Value (8 bytes)
// End record: 255 and 7 zero bytes.       0 u8 kind, 1 u8 key, 2 i16 id, 4 value
constexpr std::size_t kUnitHeaderLength = 206;
constexpr std::size_t kPointDefinitionLength = 38;
constexpr std::uint8_t kTypeUnitHeader = 8;
constexpr std::uint8_t kTypePointDefinition = 9;
constexpr std::uint8_t kTypeTimeStamp = 13;
constexpr std::uint8_t kTypeEnd = 255;
constexpr std::uint8_t kKindBool = 0;
constexpr std::uint8_t kKindInt = 1;
constexpr std::size_t kHeaderNameWidth = 22;
constexpr std::size_t kCalibrationWidth = 32;
constexpr std::size_t kHeaderUnusedBeforeMode = 33;
constexpr std::size_t kPointNameWidth = 22;
constexpr std::size_t kPointUnitsWidth = 10;
constexpr std::uint32_t kTicksPerSecond = 200;
constexpr std::size_t kStampTicksOffset = 2;
constexpr std::size_t kStampSecondsOffset = 4;
constexpr std::size_t kValueOffset = 4;

// The values of the points, here so a scan's writing has them inline.
float PointFloat(std::size_t pointIndex, std::uint32_t scan)
{
    return 20.0f + static_cast<float>(pointIndex) + static_cast<float>(scan % 80) * 0.25f;
}

std::int32_t PointInt(std::size_t pointIndex, std::uint32_t scan)
{
    return static_cast<std::int32_t>((std::uint64_t{scan} * 3 + pointIndex) % 1000000);
}

bool PointBool(std::size_t pointIndex, std::uint32_t scan) { return ((scan + pointIndex) / 5) % 2 == 1; }

// Stores a record's eight bytes, least significant first.
void StoreRecord(std::uint8_t* at, std::uint64_t record)
{
    for (std::size_t i = 0; i < LoggedSessionGenerator::kRecordSize; ++i, record >>= 8)
        at[i] = static_cast<std::uint8_t>(record & 0xFF);
}

// The first bytes of a record, the first the least significant.
std::uint64_t RecordHead(std::span<const std::uint8_t> bytes)
{
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        head |= std::uint64_t{bytes[i]} << (8 * i);
    return head;
}

}  // namespace

LoggedSessionGenerator::LoggedSessionGenerator(const LoggerState& unit, LoggedSessionPlan plan)
    : plan_(std::move(plan)), intervalTicks_(ScanIntervalTicks(plan_)),
      serialNumber_(static_cast<std::int32_t>(unit.serialNumber)), unitName_(unit.unitName), unitId_(unit.unitId),
      programName_(unit.netName), zoneOffset_(static_cast<std::uint16_t>(unit.timeZoneMinutes)),
      dstFlags_(unit.daylightRule != 0 ? 1 : 0)
{
    if (!plan_.subSecond)
        plan_.startTicks = 0;
    plan_.startTicks = static_cast<std::uint16_t>(plan_.startTicks % kTicksPerSecond);
    // A scan's records differ from one scan to the next only in the stamp's
    // time and the values, so each scan is written over this one.
    scanRecords_.resize(kRecordSize * (1 + plan_.points.size()));
    ByteWriter writer(scanRecords_);
    writer.U8(kTypeTimeStamp);
    writer.U8(plan_.subSecond ? 1 : 0);
    for (std::size_t p = 0; p < plan_.points.size(); ++p) {
        writer.Seek(kRecordSize * (1 + p));
        writer.U8(plan_.points[p].kind);
        writer.U8(plan_.points[p].sourceKey);
        writer.I16LE(plan_.points[p].id);
    }
    // The stamp's head is its type and flags; the ticks are stored over the rest.
    recordHeads_.push_back(RecordHead(std::span(scanRecords_).first(kStampTicksOffset)));
    for (std::size_t p = 0; p < plan_.points.size(); ++p)
        recordHeads_.push_back(RecordHead(std::span(scanRecords_).subspan(kRecordSize * (1 + p), kValueOffset)));
    MakeScan(0);
}

std::vector<std::uint8_t> LoggedSessionGenerator::HeadRecords() const
{
    std::vector<std::uint8_t> head(kUnitHeaderLength + plan_.points.size() * kPointDefinitionLength);
    ByteWriter writer(head);
    writer.U8(kTypeUnitHeader);
    writer.U8(0);
    writer.I32LE(serialNumber_);
    writer.FixedText(unitName_, kHeaderNameWidth);
    writer.FixedText(unitId_, kHeaderNameWidth);
    writer.FixedText("2026-01-15", kCalibrationWidth);
    writer.FixedText("2027-01-15", kCalibrationWidth);
    writer.FixedText("Factory calibration", kCalibrationWidth);
    writer.Zeros(kHeaderUnusedBeforeMode);
    writer.U8(plan_.loggingMode);
    writer.FixedText(programName_, kHeaderNameWidth);
    writer.U16LE(dstFlags_);
    writer.U16LE(zoneOffset_);
    for (const LoggedPoint& point : plan_.points) {
        writer.U8(kTypePointDefinition);
        writer.U8(point.sourceKey);
        writer.I16LE(point.id);
        writer.U16LE(point.decimals);
        writer.FixedText(point.name, kPointNameWidth);
        writer.FixedText(point.units, kPointUnitsWidth);
    }
    return head;
}

bool LoggedSessionGenerator::Next(Record& record)
{
    if (scan_ >= plan_.scanCount) {
        if (!plan_.stopped || endGiven_ || plan_.scanCount == 0)
            return false;
        endGiven_ = true;
        record = Record{kTypeEnd};
        return true;
    }
    if (nextInScan_ == 0)
        MakeScan(scan_);
    std::copy_n(
        scanRecords_.begin() + static_cast<std::ptrdiff_t>(kRecordSize * nextInScan_), kRecordSize, record.begin());
    if (++nextInScan_ > plan_.points.size()) {
        nextInScan_ = 0;
        ++scan_;
    }
    return true;
}

std::size_t LoggedSessionGenerator::Fill(std::span<std::uint8_t> out)
{
    // Whole scans are written straight into out, the rest through the
    // records of the scan under way.
    const std::size_t scanSize = scanRecords_.size();
    std::size_t written = 0;
    std::optional<std::size_t> lastWholeScan;  // where the last scan written whole begins
    while (out.size() - written >= kRecordSize) {
        if (nextInScan_ == 0 && scan_ < plan_.scanCount && out.size() - written >= scanSize) {
            WriteScan(scan_++, out.subspan(written, scanSize));
            lastWholeScan = written;
            written += scanSize;
            continue;
        }
        lastWholeScan.reset();
        if (scan_ >= plan_.scanCount) {
            Record record;
            if (!Next(record))
                break;
            std::copy(record.begin(), record.end(), out.begin() + static_cast<std::ptrdiff_t>(written));
            written += kRecordSize;
            continue;
        }
        if (nextInScan_ == 0)
            MakeScan(scan_);
        // The rest of the scan's records, or as many as fit.
        const std::size_t recordsPerScan = 1 + plan_.points.size();
        const std::size_t count = std::min(recordsPerScan - nextInScan_, (out.size() - written) / kRecordSize);
        const auto first = scanRecords_.begin() + static_cast<std::ptrdiff_t>(kRecordSize * nextInScan_);
        std::copy_n(first, kRecordSize * count, out.begin() + static_cast<std::ptrdiff_t>(written));
        written += kRecordSize * count;
        nextInScan_ += count;
        if (nextInScan_ == recordsPerScan) {
            nextInScan_ = 0;
            ++scan_;
        }
    }
    if (lastWholeScan)
        std::copy_n(out.begin() + static_cast<std::ptrdiff_t>(*lastWholeScan), kRecordSize, stamp_.begin());
    return written;
}

std::uint32_t LoggedSessionGenerator::EndSeconds() const
{
    const std::uint64_t ticks = ScanTicks(plan_.scanCount);
    return static_cast<std::uint32_t>(ticks / kTicksPerSecond);
}

std::uint64_t LoggedSessionGenerator::ScanTicks(std::uint32_t scan) const
{
    return std::uint64_t{plan_.startSeconds} * kTicksPerSecond + plan_.startTicks
        + std::uint64_t{scan} * intervalTicks_;
}

void LoggedSessionGenerator::MakeScan(std::uint32_t scan)
{
    WriteScan(scan, scanRecords_);
    std::copy_n(scanRecords_.begin(), kRecordSize, stamp_.begin());
}

void LoggedSessionGenerator::WriteScan(std::uint32_t scan, std::span<std::uint8_t> records) const
{
    // Runs once per scan of a download, so each record is put together in
    // a register, its first bytes from the records the constructor laid
    // out, which never change, and stored whole, without a checked writer.
    const std::uint64_t ticks = ScanTicks(scan);
    const auto seconds = static_cast<std::uint32_t>(ticks / kTicksPerSecond);
    const auto subSecondTicks = plan_.subSecond ? static_cast<std::uint32_t>(ticks % kTicksPerSecond) : 0u;
    std::uint8_t* out = records.data();
    StoreRecord(out,
        recordHeads_[0] | (std::uint64_t{subSecondTicks} << (8 * kStampTicksOffset))
            | (std::uint64_t{seconds} << (8 * kStampSecondsOffset)));
    const std::size_t points = recordHeads_.size() - 1;
    for (std::size_t p = 0; p < points; ++p) {
        const std::uint64_t head = recordHeads_[1 + p];
        const auto kind = static_cast<std::uint8_t>(head & 0xFF);
        std::uint32_t value = 0;
        if (kind == kKindBool)
            value = PointBool(p, scan) ? 1u : 0u;
        else if (kind == kKindInt)
            value = static_cast<std::uint32_t>(PointInt(p, scan));
        else
            value = std::bit_cast<std::uint32_t>(PointFloat(p, scan));
        // A boolean's value is its first byte; the three behind it are 0.
        StoreRecord(out + kRecordSize * (1 + p), head | (std::uint64_t{value} << (8 * kValueOffset)));
    }
}

// Values with few significant bits, so every rendering shows them exactly.
float LoggedSessionGenerator::FloatValue(std::size_t pointIndex, std::uint32_t scan)
{
    return PointFloat(pointIndex, scan);
}

std::int32_t LoggedSessionGenerator::IntValue(std::size_t pointIndex, std::uint32_t scan)
{
    return PointInt(pointIndex, scan);
}

bool LoggedSessionGenerator::BoolValue(std::size_t pointIndex, std::uint32_t scan)
{
    return PointBool(pointIndex, scan);
}

}  // namespace corvane
