/*
 * Writes a file through a uniquely named temporary in the target's folder, which Commit renames
 * over the target, so the target name only ever sees a finished file. Open creates the temporary,
 * Write gathers bytes in a buffer and writes them out in 256 KiB runs, and Commit flushes, syncs,
 * closes and renames it. Discard, also run by the destructor, closes and removes the temporary. A
 * write failure stays in writeError_, so every later Write fails and Commit returns it.
 */
#include "data/AtomicOutputFile.h"

#include "base/QuotedPath.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {
namespace {

constexpr std::size_t kBufferSize = std::size_t{256} * 1024;
constexpr int kNameAttempts = 64;
// With the dot and the 21-character ".tmp-" suffix, a temporary name is at most 1 + 200 + 21 = 222
// bytes.
constexpr std::size_t kMaxNameStem = 200;

FileError Failure(int error, std::string_view step, const std::filesystem::path& path)
{
    FileError failure;
    failure.kind = FileErrorKind::Failed;
    failure.systemError = error;
    failure.message = "cannot " + std::string(step) + " " + QuotedPath(path) + ": " + std::generic_category().message(error);
    return failure;
}

// If getrandom cannot give all 8 bytes at once, the clock is mixed with the attempt number, so
// each retry still gets a different name.
std::uint64_t RandomNumber(int attempt)
{
    std::uint64_t value = 0;
    if (::getrandom(&value, sizeof value, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof value))
        return value;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return (static_cast<std::uint64_t>(now.tv_sec) << 32) ^ static_cast<std::uint64_t>(now.tv_nsec)
        ^ static_cast<std::uint64_t>(attempt);
}

}  // namespace

AtomicOutputFile::~AtomicOutputFile() { Discard(); }

// A second call finds fd_ at -1 and temporary_ empty, and does nothing.
void AtomicOutputFile::Discard()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
}

FileError AtomicOutputFile::Open(const std::filesystem::path& target)
{
    // Reopening drops any unfinished temporary from an earlier Open.
    Discard();
    target_ = target;
    writeError_ = {};
    buffer_.clear();
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    const std::string stem = target.filename().string().substr(0, kMaxNameStem);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".tmp-%016llx", static_cast<unsigned long long>(RandomNumber(attempt)));
        const std::filesystem::path candidate = folder / ("." + stem + suffix);
        // O_EXCL makes a taken name fail with EEXIST, and the loop then tries a new name.
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            fd_ = fd;
            temporary_ = candidate;
            // An existing file keeps its permission bits.
            struct stat old {};
            if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
                ::fchmod(fd, old.st_mode & 07777);
            buffer_.reserve(kBufferSize);
            return {};
        }
        // Any error other than a name clash ends Open at once.
        if (errno != EEXIST)
            return Failure(errno, "write", target);
    }
    return Failure(EEXIST, "write", target);
}

bool AtomicOutputFile::FlushBuffer()
{
    std::size_t done = 0;
    while (done < buffer_.size()) {
        // write may take fewer bytes than asked, so the loop goes on from done; EINTR retries.
        const ssize_t written = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            writeError_ = Failure(errno, "write", target_);
            buffer_.clear();
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    buffer_.clear();
    return true;
}

bool AtomicOutputFile::Write(std::string_view bytes)
{
    // Write before a successful Open records EBADF.
    if (writeError_ || fd_ < 0) {
        if (!writeError_)
            writeError_ = Failure(EBADF, "write", target_);
        return false;
    }
    buffer_.append(bytes);
    if (buffer_.size() >= kBufferSize)
        return FlushBuffer();
    return true;
}

FileError AtomicOutputFile::Commit()
{
    if (fd_ < 0 && !writeError_)
        writeError_ = Failure(EBADF, "write", target_);
    // The result is not checked here because a failed flush sets writeError_, which the next check
    // reads.
    if (!writeError_)
        FlushBuffer();
    if (writeError_) {
        FileError failure = writeError_;
        Discard();
        return failure;
    }
    if (::fsync(fd_) != 0) {
        FileError failure = Failure(errno, "flush", target_);
        Discard();
        return failure;
    }
    // fd_ is cleared first, so Discard after a failed close does not close it a second time.
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        FileError failure = Failure(errno, "close", target_);
        Discard();
        return failure;
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        FileError failure = Failure(errno, "replace", target_);
        Discard();
        return failure;
    }
    // Cleared so the destructor's Discard leaves the renamed target alone.
    temporary_.clear();
    return {};
}

}  // namespace corvane
