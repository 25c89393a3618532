#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace corvane::test {

// A text file as another program on a UTF-8 system reads it.
struct ForeignCsv {
    bool read = false;   // decoded as UTF-8 and split without an error
    std::string error;   // why it was not
    std::string reader;  // who read it: "python3 csv" or "strict reader"
    // The records, each cell UTF-8; a blank line is a record of no cells.
    std::vector<std::vector<std::string>> rows;
};

namespace foreign_csv {

// Python reads the file strictly as UTF-8 with its csv module (or, without
// a delimiter, as CR LF lines) and writes the records to the result file,
// cells parted by 0x1F, each record ended by 0x1E; a failure writes its
// message there and ends with status 3.
inline constexpr const char* kScript = R"(import csv, sys
source, delimiter, result = sys.argv[1], sys.argv[2], sys.argv[3]
status = 0
try:
    with open(source, encoding='utf-8', errors='strict', newline='') as f:
        if delimiter:
            rows = list(csv.reader(f, delimiter=delimiter))
        else:
            rows = [[line] for line in f.read().split('\r\n')[:-1]]
    text = ''.join('\x1f'.join(row) + '\x1e' for row in rows)
except Exception as error:
    text = type(error).__name__ + ': ' + str(error)
    status = 3
with open(result, 'w', encoding='utf-8', newline='') as f:
    f.write(text)
sys.exit(status)
)";

// How long python3 may run before the test gives up on it.
inline constexpr std::chrono::seconds kPythonBound{60};

inline std::optional<std::filesystem::path> FindOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    const std::string folders = path != nullptr ? path : "";
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        if (end > start) {
            const std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / name;
            std::error_code error;
            if (std::filesystem::is_regular_file(candidate, error))
                return candidate;
        }
        start = end + 1;
    }
    return std::nullopt;
}

inline std::string ReadWhole(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs python3 without a shell, at most kPythonBound; its exit status or -1.
inline int RunPython(const std::filesystem::path& python, std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, python.c_str(), nullptr, &attributes, argv.data(), environ) == 0;
    posix_spawnattr_destroy(&attributes);
    if (!spawned)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + kPythonBound;
    int status = 0;
    for (;;) {
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid)
            break;
        if (ended < 0 && errno != EINTR)
            return -1;
        if (std::chrono::steady_clock::now() >= deadline) {
            ADD_FAILURE() << "python3 still ran after " << kPythonBound.count() << " s and was killed";
            ::kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether the bytes are well-formed UTF-8: no cut or overlong sequence, no
// surrogate, nothing beyond U+10FFFF.
inline bool StrictUtf8(const std::string& text)
{
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<std::uint8_t>(text[at]);
        std::size_t count = 0;
        std::uint32_t code = 0;
        std::uint32_t least = 0;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        if ((lead & 0xE0) == 0xC0)
            count = 1, code = lead & 0x1Fu, least = 0x80;
        else if ((lead & 0xF0) == 0xE0)
            count = 2, code = lead & 0x0Fu, least = 0x800;
        else if ((lead & 0xF8) == 0xF0)
            count = 3, code = lead & 0x07u, least = 0x10000;
        else
            return false;
        if (text.size() - at <= count)
            return false;
        for (std::size_t i = 1; i <= count; ++i) {
            const auto next = static_cast<std::uint8_t>(text[at + i]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        at += count + 1;
    }
    return true;
}

// Records of CSV text as Python's csv module splits them (double quotes
// around a field, "" for one quote inside); without a delimiter, lines.
inline std::vector<std::vector<std::string>> SplitRecords(const std::string& text, char delimiter)
{
    std::vector<std::vector<std::string>> rows;
    std::size_t at = 0;
    while (at < text.size()) {
        std::vector<std::string> row;
        std::string cell;
        bool quoted = false;
        bool any = false;
        for (; at < text.size(); ++at) {
            const char c = text[at];
            if (quoted) {
                if (c == '"' && at + 1 < text.size() && text[at + 1] == '"')
                    cell.push_back('"'), ++at;
                else if (c == '"')
                    quoted = false;
                else
                    cell.push_back(c);
            } else if (delimiter != '\0' && c == '"' && cell.empty()) {
                quoted = any = true;
            } else if (delimiter != '\0' && c == delimiter) {
                row.push_back(std::move(cell));
                cell.clear();
                any = true;
            } else if (c == '\r' || c == '\n') {
                at += c == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? std::size_t{2} : std::size_t{1};
                break;
            } else {
                cell.push_back(c);
                any = true;
            }
        }
        if (any || delimiter == '\0')
            row.push_back(std::move(cell));
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace foreign_csv

// Reads the file as Python's csv module does on a UTF-8 system, with
// python3 when it is on PATH, else with the strict reader above; a
// delimiter of '\0' reads lines (space-justified text) and checks only the
// decoding. The result file, when python3 runs, goes beside the file.
inline ForeignCsv ReadAsForeignCsv(const std::filesystem::path& file, char delimiter)
{
    ForeignCsv result;
    if (const std::optional<std::filesystem::path> python = foreign_csv::FindOnPath("python3")) {
        result.reader = "python3 csv";
        std::filesystem::path records = file;
        records += ".records";
        std::error_code ignored;
        std::filesystem::remove(records, ignored);
        const int status = foreign_csv::RunPython(*python,
            {python->string(), "-c", foreign_csv::kScript, file.string(), std::string(delimiter != '\0', delimiter),
                records.string()});
        const std::string text = foreign_csv::ReadWhole(records);
        std::filesystem::remove(records, ignored);
        if (status == 3) {
            result.error = text;
            return result;
        }
        if (status != 0) {
            result.error = "python3 ended with status " + std::to_string(status);
            return result;
        }
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = text.find('\x1e', start);
            if (end == std::string::npos) {
                result.error = "python3's records are cut";
                return result;
            }
            const std::string record = text.substr(start, end - start);
            std::vector<std::string> row;
            for (std::size_t from = 0; !record.empty() || delimiter == '\0';) {
                const std::size_t cut = record.find('\x1f', from);
                row.push_back(record.substr(from, cut == std::string::npos ? std::string::npos : cut - from));
                if (cut == std::string::npos)
                    break;
                from = cut + 1;
            }
            result.rows.push_back(std::move(row));
            start = end + 1;
        }
        result.read = true;
        return result;
    }
    result.reader = "strict reader";
    const std::string text = foreign_csv::ReadWhole(file);
    if (!foreign_csv::StrictUtf8(text)) {
        result.error = "the file is no valid UTF-8";
        return result;
    }
    result.rows = foreign_csv::SplitRecords(text, delimiter);
    result.read = true;
    return result;
}

}  // namespace corvane::test
