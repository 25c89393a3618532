// Reads arbitrary bytes both as a raw diagnostic log (blocks of records,
// each record's time made into its text) and as a saved diagnostic file
// (checked whole, then its lines split into time and description): every
// input must convert or stop cleanly, never read past its end or crash; a
// file the check passes reads back as one row per line, each with a whole
// time, except a last line that the file's end cut short, which the check
// names.
#include "data/ConvertDiagnosticLog.h"
#include "data/DiagnosticEventTime.h"
#include "data/DiagnosticFileCheck.h"
#include "data/DiagnosticFileReader.h"
#include "data/DiagnosticLogBlock.h"
#include "data/OutputSink.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The block parser over exactly the input's bytes.
    const std::vector<std::uint8_t> block(data, data + size);
    std::size_t textBytes = 0;
    (void)corvane::ParseDiagnosticBlock(
        block, [&](const corvane::DiagnosticLogRecord& record) { textBytes += record.text.size(); });
    if (textBytes > size)
        __builtin_trap();

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::istringstream in(bytes);
        corvane::StringOutputSink out;
        std::uint64_t lastBlock = 0;
        corvane::DiagnosticConvertEvents events;
        events.block = [&](std::uint64_t read) {
            if (read <= lastBlock || read > size)
                __builtin_trap();
            lastBlock = read;
        };
        const corvane::DiagnosticConvertResult result = corvane::ConvertDiagnosticLog(in, out, events);
        if (result.bytesRead != size)
            __builtin_trap();
    }
    bool passed = false;
    std::uint64_t checkedLines = 0;
    {
        std::istringstream in(bytes);
        const corvane::DiagnosticFileVerdict verdict = corvane::CheckDiagnosticFile(in);
        const auto& problem = verdict.problem;
        passed = !problem;
        if (problem && (problem->line < 1 || problem->offset > size || problem->field.empty() || problem->what.empty()))
            __builtin_trap();
        // A file that passes is read to its end: its whole lines, and a last
        // line without its end when the file was cut inside it.
        const bool cut = !bytes.empty() && bytes.back() != '\n';
        const auto wholeLines = static_cast<std::uint64_t>(std::count(bytes.begin(), bytes.end(), '\n'));
        if (passed
            && (verdict.characters != size || verdict.wholeLines != wholeLines || verdict.cutLine.has_value() != cut
                || (cut && *verdict.cutLine != wholeLines + 1)))
            __builtin_trap();
        if (verdict.characters > size || (problem && verdict.cutLine))
            __builtin_trap();
        checkedLines = verdict.wholeLines;
    }
    {
        std::istringstream in(bytes);
        corvane::DiagnosticFileReader reader(in);
        std::size_t rows = 0;
        while (auto row = reader.Next()) {
            ++rows;
            if (row->time.size() > corvane::kUnconvertibleEventTimeText.size()
                || row->description.size() > corvane::DiagnosticFileReader::kMaxLineCharacters)
                __builtin_trap();
            if (passed && rows <= checkedLines && row->time.size() != corvane::DiagnosticFileReader::kTimeCharacters
                && row->time != corvane::kUnconvertibleEventTimeText)
                __builtin_trap();
        }
        if (reader.CharactersRead() != size)
            __builtin_trap();
        const auto lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'))
            + (bytes.empty() || bytes.back() == '\n' ? 0 : 1);
        if (passed && rows != lines)
            __builtin_trap();
    }
    return 0;
}
