/*
 * Fetches one page file from the logger into the net cache folder in three stages. Begin checks
 * the folder and the name and makes an empty file there. TakeBlock gathers the logger's replies in
 * bytes_ in offset order and fixes the file's length from the first reply it takes. Finish writes
 * the gathered bytes over the file in one step. The stages share madeEmptyFile_: Begin sets it
 * only when it made the file, Finish clears it after a good write, and Abandon removes the file
 * only while it is set. Every failure goes through Fail, which keeps a kind and a reason for the
 * caller and returns false.
 */
#include "pages/PageFileDownload.h"

#include "base/AtomicFile.h"
#include "base/ByteReader.h"
#include "halvix/protocol/WebStoreLayout.h"
#include "shell/LoggerFileNames.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iterator>
#include <system_error>
#include <utility>

namespace corvane {

std::string PageFileDownload::FileNameOf(std::string_view loggerPath)
{
    return std::string(corvane::FileNameOf(loggerPath));
}

// Members are set in the order they are declared, so name_ is taken from loggerPath_ after the
// move, and not from the emptied argument.
PageFileDownload::PageFileDownload(std::string loggerPath, std::filesystem::path folder)
    : loggerPath_(std::move(loggerPath)), folder_(std::move(folder)), name_(FileNameOf(loggerPath_))
{}

bool PageFileDownload::AskUnder(std::string loggerPath)
{
    // Once a byte is kept the path can no longer change, since the offsets that follow count the
    // bytes of the path asked before. name_ is not changed, so the other path still fills the same
    // target file.
    if (!bytes_.empty())
        return false;
    loggerPath_ = std::move(loggerPath);
    return true;
}

bool PageFileDownload::Begin()
{
    // A folder that is not whole would be taken from the folder the program
    // was started from; a name of "." or ".." or with a NUL is no file's name.
    if (!folder_.is_absolute())
        return Fail(Failure::FolderNotWritten, "it is not a whole path");
    if (name_.empty() || name_ == "." || name_ == ".." || name_.find('\0') != std::string::npos)
        return Fail(Failure::FileNotWritten, "no file may be named so");
    std::error_code error;
    // create_directories reports no error for a folder that is there already, so a second download
    // into the same folder passes.
    std::filesystem::create_directories(folder_, error);
    if (error)
        return Fail(Failure::FolderNotWritten, error.message());
    const std::filesystem::path target = Target();
    // existed is read before fopen, because opening creates the file; it decides whether Abandon
    // may later remove the file.
    const bool existed = std::filesystem::exists(target, error);
    if (error)
        return FailWriting(error.value(), error.message());
    // Opened for appending, so a file cached before keeps its bytes until
    // the new ones replace them whole.
    errno = 0;
    std::FILE* file = std::fopen(target.c_str(), "ab");
    if (file == nullptr) {
        // errno is read at once, before any other call can change it.
        const int opening = errno;
        return FailWriting(opening, std::generic_category().message(opening));
    }
    std::fclose(file);
    // fopen can succeed on a path that is not a regular file. Such a target is refused, and
    // because madeEmptyFile_ stays unset, Abandon leaves it alone.
    if (!std::filesystem::is_regular_file(target, error))
        return Fail(Failure::FileNotWritten, "it is not a regular file");
    madeEmptyFile_ = !existed;
    return true;
}

bool PageFileDownload::Fail(Failure failure, std::string reason)
{
    // Only the latest failure is kept; each call overwrites the one before.
    failure_ = failure;
    failureReason_ = std::move(reason);
    return false;
}

bool PageFileDownload::FailWriting(int systemError, std::string reason)
{
    // These keep the next file out as well: asking the logger for it would
    // only fail again.
    constexpr int kEveryFile[] = {EACCES, EPERM, EROFS, ENOSPC, EDQUOT, ENOTDIR};
    // Example: ENOSPC gives FolderNotWritten, while ENOENT, or a systemError of 0, gives
    // FileNotWritten.
    const bool everyFile = std::ranges::find(kEveryFile, systemError) != std::end(kEveryFile);
    return Fail(everyFile ? Failure::FolderNotWritten : Failure::FileNotWritten, std::move(reason));
}

PageFileDownload::Step PageFileDownload::TakeBlock(std::span<const std::uint8_t> reply)
{
    ByteReader reader(reply);
    // The offset is read first and the length second; a reply too short for both leaves Failed
    // set.
    const std::uint32_t offset = reader.U32LE("offset");
    const std::uint32_t length = reader.U32LE("file length");
    if (reader.Failed()) {
        (void)Fail(Failure::MalformedBlock,
            "a block of " + std::to_string(reply.size()) + " bytes without its offset and the file's length");
        return Step::Failed;
    }
    // Example: with 4096 bytes kept, only a reply for offset 4096 is taken, and a repeated or
    // skipped block fails.
    if (offset != bytes_.size()) {
        (void)Fail(Failure::MalformedBlock,
            "a block for byte " + std::to_string(offset) + " where byte " + std::to_string(bytes_.size())
                + " was next");
        return Step::Failed;
    }
    const std::span<const std::uint8_t> block = reply.subspan(kWebStoreReadHeaderBytes);
    if (block.size() > kWebStoreBlockBytes) {
        (void)Fail(Failure::MalformedBlock,
            "a block of " + std::to_string(block.size()) + " bytes, where a block holds at most "
                + std::to_string(kWebStoreBlockBytes));
        return Step::Failed;
    }
    if (length > kWebStoreLargestImage) {
        (void)Fail(Failure::MalformedBlock,
            "a file of " + std::to_string(length) + " bytes, past the " + std::to_string(kWebStoreLargestImage)
                + " bytes a file of the store holds");
        return Step::Failed;
    }
    const std::string given = " bytes the logger gave as the file's length";
    // Every reply must repeat the length that the first one gave. length_ is empty only until the
    // first block is accepted.
    if (length_ && *length_ != length) {
        (void)Fail(Failure::EndNotCertain,
            "a block giving " + std::to_string(length) + " bytes as the file's length, where an earlier one gave "
                + std::to_string(*length_));
        return Step::Failed;
    }
    // length - bytes_.size() cannot wrap, because bytes_ never grows past the length. Example:
    // length 5000 with 4096 bytes kept leaves room for 904 bytes, so a block of 1000 bytes fails.
    if (block.size() > length - bytes_.size()) {
        (void)Fail(Failure::EndNotCertain, "a block going on past the " + std::to_string(length) + given);
        return Step::Failed;
    }
    // A block shorter than a whole one before the file's length is one cut
    // on its way: the next read asks for the rest. No bytes at all is no
    // answer to that read.
    if (block.empty() && bytes_.size() < length) {
        (void)Fail(Failure::EndNotCertain,
            "no bytes after byte " + std::to_string(bytes_.size()) + " of the " + std::to_string(length) + given);
        return Step::Failed;
    }
    // length_ is set only after the block passed every check, so a refused first block leaves
    // FileLength empty.
    length_ = length;
    bytes_.insert(bytes_.end(), block.begin(), block.end());
    // On More the caller asks again at NextOffset, which is the number of bytes kept so far.
    return bytes_.size() == length ? Step::Done : Step::More;
}

bool PageFileDownload::Finish()
{
    // The whole file replaces, in one step, the empty or older file that Begin left.
    const FileError error = WriteFileAtomically(Target(), std::span<const std::uint8_t>(bytes_));
    if (!error) {
        // The file now holds the download, so Abandon must no longer remove it.
        madeEmptyFile_ = false;
        return true;
    }
    // Abandon runs first, so that a file Begin made is removed, while a file that was there before
    // stays.
    Abandon();
    // When systemError is 0, the writer's own message is used, and FailWriting then gives
    // FileNotWritten.
    return FailWriting(
        error.systemError, error.systemError != 0 ? std::generic_category().message(error.systemError) : error.message);
}

void PageFileDownload::Abandon()
{
    // Only a file that this download made is removed; a copy cached before is left.
    if (!madeEmptyFile_)
        return;
    std::error_code error;
    // A removal that fails is ignored. The flag is cleared either way, so a second Abandon does
    // nothing.
    std::filesystem::remove(Target(), error);
    madeEmptyFile_ = false;
}

}  // namespace corvane
