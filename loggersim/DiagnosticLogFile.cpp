/*
 * Simulates the logger's diagnostic log as a byte array of fixed-size blocks. Each block is filled
 * from its start with records of a 4-byte time, 2-byte milliseconds and a 0-terminated text, and
 * the rest of the block is zero. GenerateDiagnosticLog builds such a log from a seed,
 * AppendDiagnosticEvent adds a record after the last one, and Load and Save move the bytes to and
 * from the state folder. AnswerDiagnosticLogRequest serves block reads and the query, clear and
 * start operations, and reports through logChanged and stateChanged what it altered.
 */
#include "loggersim/DiagnosticLogFile.h"

#include "base/AtomicFile.h"
#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "halvix/protocol/DiagnosticLogLayout.h"
#include "halvix/protocol/RequestTypes.h"

#include <algorithm>
#include <array>

namespace corvane {

namespace {

constexpr std::size_t kRecordHeaderSize = 6;
// The largest log the simulator keeps or reads back.
constexpr std::size_t kMaxDiagnosticLogBytes = 64u << 20;
// 2026-01-15 08:00:00, logger time.
constexpr std::int64_t kGeneratedStart = 1768464000;
constexpr std::uint8_t kHighestLevel = 3;

constexpr std::array<std::string_view, 8> kGeneratedTexts = {
    "System: power-up self test passed",
    "Program Net: net loaded and verified",
    "Messaging: link opened",
    "Clocking: clock synchronised",
    "Data Logging: session block written",
    "Tevlink Comm: module poll complete",
    "Modbus: unit 1 answered in time",
    "Network: address renewed",
};

// The next value of a small linear congruential sequence.
std::uint32_t NextRandom(std::uint32_t& value)
{
    value = value * 1664525u + 1013904223u;
    // Returns the upper 24 bits of the new value.
    return value >> 8;
}

// Writes one record at offset of a block (the caller checked the room).
void PutRecord(std::vector<std::uint8_t>& log, std::size_t offset, std::int64_t time, std::uint16_t milliseconds,
    std::string_view text)
{
    // The writer's span is exactly one record: the header, the text and its terminating 0.
    ByteWriter writer(std::span<std::uint8_t>(log).subspan(offset, kRecordHeaderSize + text.size() + 1));
    // The time is truncated to the 32 bits the record stores.
    writer.I32LE(static_cast<std::int32_t>(time));
    writer.U16LE(milliseconds);
    writer.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    writer.U8(0);
}

// Where the used part of the log's last block ends: after its last record.
std::size_t EndOfRecords(const std::vector<std::uint8_t>& log)
{
    if (log.empty())
        return 0;
    // Start of the block holding the last byte. For a log of exactly one block size this is 0; one
    // byte more makes it one block size.
    const std::size_t blockStart = (log.size() - 1) / kDiagnosticLogBlockSize * kDiagnosticLogBlockSize;
    const std::span<const std::uint8_t> block = std::span(log).subspan(blockStart);
    std::size_t offset = 0;
    // Walks the records from the block start. A time of zero or less, or a text with no 0 inside
    // the block, marks the zero tail and ends the walk.
    while (block.size() - offset >= kRecordHeaderSize) {
        ByteReader reader(block.subspan(offset));
        if (reader.I32LE("time") <= 0)
            break;
        const auto text = block.subspan(offset + kRecordHeaderSize);
        const auto nul = std::find(text.begin(), text.end(), std::uint8_t{0});
        if (nul == text.end())
            break;
        offset += kRecordHeaderSize + static_cast<std::size_t>(nul - text.begin()) + 1;
    }
    // A last block that is all zero gives its own start, so the next record begins there.
    return blockStart + offset;
}

std::vector<std::uint8_t> ControlReply(std::uint8_t operation, const LoggerState& state)
{
    // Operation, trace flag and levels sit at fixed offsets, and any further reply bytes stay
    // zero.
    std::vector<std::uint8_t> data(kDiagnosticControlReplyMinSize);
    data[kDiagnosticReplyOperationOffset] = operation;
    data[kDiagnosticReplyStatusOffset] = state.diagnosticTrace;
    std::copy(state.diagnosticLevels.begin(), state.diagnosticLevels.end(),
        data.begin() + static_cast<std::ptrdiff_t>(kDiagnosticReplyLevelsOffset));
    return data;
}

}  // namespace

std::vector<std::uint8_t> GenerateDiagnosticLog(std::uint32_t seed, std::size_t bytes)
{
    std::vector<std::uint8_t> log(bytes, 0);
    std::uint32_t random = seed;
    std::int64_t time = kGeneratedStart;
    for (std::size_t blockStart = 0; blockStart < bytes; blockStart += kDiagnosticLogBlockSize) {
        const std::size_t blockEnd = std::min(bytes, blockStart + kDiagnosticLogBlockSize);
        std::size_t offset = blockStart;
        for (;;) {
            // A text is drawn before the room check, so the draw that ends a block is used up and
            // the next block continues the sequence; the same seed still gives the same log.
            const std::string_view text = kGeneratedTexts[NextRandom(random) % kGeneratedTexts.size()];
            if (blockEnd - offset < kRecordHeaderSize + text.size() + 1)
                break;
            // Times rise by 1 to 3 seconds per record, across block boundaries too.
            time += 1 + NextRandom(random) % 3;
            PutRecord(log, offset, time, static_cast<std::uint16_t>(NextRandom(random) % 1000), text);
            offset += kRecordHeaderSize + text.size() + 1;
        }
    }
    return log;
}

void AppendDiagnosticEvent(
    std::vector<std::uint8_t>& log, std::int64_t loggerTime, std::uint16_t milliseconds, std::string_view text)
{
    // Cuts the text so that the header, the text and its terminator fit in one block.
    text = text.substr(0, std::min(text.size(), kDiagnosticLogBlockSize - kRecordHeaderSize - 1));
    const std::size_t needed = kRecordHeaderSize + text.size() + 1;
    std::size_t offset = EndOfRecords(log);
    const std::size_t blockStart = offset / kDiagnosticLogBlockSize * kDiagnosticLogBlockSize;
    // If the last record ends 10 bytes before the block end and the new one needs 20, the new
    // record starts at the next block.
    if (offset - blockStart + needed > kDiagnosticLogBlockSize)
        offset = blockStart + kDiagnosticLogBlockSize;
    // The zero tail after the last record gives way to the new one; a
    // record that starts a new block leaves the old block's tail zero.
    log.resize(offset, 0);
    log.resize(offset + needed, 0);
    PutRecord(log, offset, loggerTime, milliseconds, text);
}

LoadedDiagnosticLog LoadDiagnosticLog(const std::filesystem::path& stateFolder)
{
    FileContents contents = ReadWholeFile(stateFolder / kDiagnosticLogFileName, kMaxDiagnosticLogBytes);
    LoadedDiagnosticLog loaded;
    // With no file, found stays false and bytes stay empty.
    if (contents.error.kind == FileErrorKind::NotFound)
        return loaded;
    loaded.found = true;
    loaded.error = std::move(contents.error);
    // On a read error, bytes stay empty and error says why.
    if (!loaded.error)
        loaded.bytes = std::move(contents.bytes);
    return loaded;
}

FileError SaveDiagnosticLog(const std::filesystem::path& stateFolder, const std::vector<std::uint8_t>& log)
{
    return WriteFileAtomically(stateFolder / kDiagnosticLogFileName, std::span<const std::uint8_t>(log));
}

RequestOutcome AnswerDiagnosticLogRequest(LoggerState& state, std::vector<std::uint8_t>& log, const Frame& request,
    std::int64_t loggerTime, bool& logChanged)
{
    logChanged = false;
    auto bad = [&] {
        return RefuseRequest(request, kSimErrorBadRequestData,
            "Request " + std::to_string(request.requestType) + " carries bad data");
    };
    // DbFGet carries only a 4-byte offset and returns up to one block starting there.
    if (request.requestType == kRequestDbFGet) {
        ByteReader reader(request.payload);
        const std::uint32_t offset = reader.U32LE("offset");
        if (reader.Failed() || request.payload.size() != 4)
            return bad();
        // An offset past the end is clamped to the end, giving an empty reply. A read near the end
        // returns only the bytes left, without padding to a block.
        const std::size_t from = std::min<std::size_t>(offset, log.size());
        const std::size_t count = std::min(kDiagnosticLogBlockSize, log.size() - from);
        const auto begin = log.begin() + static_cast<std::ptrdiff_t>(from);
        return AnswerRequest(request, std::vector<std::uint8_t>(begin, begin + static_cast<std::ptrdiff_t>(count)));
    }
    // Every other request type is read as a control request of fixed size.
    if (request.payload.size() != kDiagnosticControlRequestSize)
        return bad();
    const std::uint8_t operation = request.payload[kDiagnosticControlOperationOffset];
    const std::uint8_t flag = request.payload[kDiagnosticControlFlagOffset];
    switch (operation) {
    case kDiagnosticOpQuery: return AnswerRequest(request, ControlReply(operation, state));
    // Clear changes only the log, so stateChanged stays unset.
    case kDiagnosticOpClear:
        log.clear();
        logChanged = true;
        return AnswerRequest(request, ControlReply(operation, state));
    case kDiagnosticOpStart: {
        const auto levels = std::span(request.payload).first(kDiagnosticCategoryCount);
        // Each category level must be 0 to 3 and the trace flag 0 or 1; a refusal leaves state and
        // log untouched.
        if (std::any_of(levels.begin(), levels.end(), [](std::uint8_t level) { return level > kHighestLevel; })
            || flag > 1)
            return bad();
        std::copy(levels.begin(), levels.end(), state.diagnosticLevels.begin());
        state.diagnosticTrace = flag;
        AppendDiagnosticEvent(
            log, loggerTime, 0, flag != 0 ? "System: diagnostic log started with trace" : "System: diagnostic log started");
        logChanged = true;
        // The reply carries the new levels and trace flag, since these were copied into state
        // above.
        RequestOutcome outcome = AnswerRequest(request, ControlReply(operation, state));
        outcome.stateChanged = true;
        return outcome;
    }
    default: return bad();
    }
}

std::string DiagnosticEventText(const Frame& request)
{
    switch (request.requestType) {
    case kRequestRun: {
        ByteReader reader(request.payload);
        // A run flag of 1 means enabled; any other value reads as stopped.
        return reader.U16LE("run flag") == 1 ? "Data Logging: logging enabled" : "Data Logging: logging stopped";
    }
    case kRequestReset: return "System: reset requested";
    case kRequestFlashExec: return "System: firmware reflash started";
    // An empty text means the request adds no event.
    default: return {};
    }
}

}  // namespace corvane
