/*
 * Writes timestamped diagnostic lines to one file. Each line is stamped with the time source given
 * at construction, and each write is flushed at once. A mutex guards the file handle, so Open,
 * Close, WriteLine and Flush may be called from different threads.
 */
#include "app/DiagnosticsLog.h"

#include <utility>

namespace corvane {

// Deleter for the unique_ptr, so resetting or destroying file_ closes the file.
void DiagnosticsLog::FileCloser::operator()(std::FILE* file) const { std::fclose(file); }

// Without an injected source, lines are stamped with the wall clock.
DiagnosticsLog::DiagnosticsLog() : DiagnosticsLog([] { return std::time(nullptr); }) {}

DiagnosticsLog::DiagnosticsLog(TimeSource timeSource) : timeSource_(std::move(timeSource)) {}

DiagnosticsLog::~DiagnosticsLog() = default;

bool DiagnosticsLog::Open(const std::filesystem::path& path)
{
    std::lock_guard lock(mutex_);
    // "wb" empties an existing log; when the open fails, file_ is null and later lines are dropped
    // without an error.
    file_.reset(std::fopen(path.c_str(), "wb"));
    return file_ != nullptr;
}

bool DiagnosticsLog::IsOpen() const
{
    std::lock_guard lock(mutex_);
    return file_ != nullptr;
}

void DiagnosticsLog::Close()
{
    std::lock_guard lock(mutex_);
    file_.reset();
}

std::string DiagnosticsLog::Stamp(std::time_t moment)
{
    std::tm local{};
    if (localtime_r(&moment, &local) == nullptr) {
        // Keeps the same width as a real stamp, so entries stay aligned.
        return "0000-00-00 00:00:00  ";
    }
    char buffer[64] = {};
    const std::size_t length = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S  ", &local);
    return std::string(buffer, length);
}

void DiagnosticsLog::WriteLine(std::string_view text)
{
    // The stamp and text are built before the lock is taken, so only the write is serialised.
    std::string line = Stamp(timeSource_());
    // One entry is one line: embedded line breaks would split it.
    for (const char c : text) {
        line.push_back(c == '\r' || c == '\n' ? ' ' : c);
    }
    line += "\r\n";
    std::lock_guard lock(mutex_);
    if (file_) {
        // Each line goes out at once, so a program that ends abruptly
        // still leaves its last lines behind.
        std::fwrite(line.data(), 1, line.size(), file_.get());
        std::fflush(file_.get());
    }
}

void DiagnosticsLog::Flush()
{
    std::lock_guard lock(mutex_);
    if (file_) {
        std::fflush(file_.get());
    }
}

}  // namespace corvane
