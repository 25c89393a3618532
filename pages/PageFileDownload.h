#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// One page file fetched from the logger's web store into the net cache
// folder. Begin makes the folder and an empty file of the file's name
// (kept as it is when the file is there already); the logger's blocks are
// taken in order up to the length the logger gives for the file, a block
// cut short on its way followed by a read at the length reached; Finish
// replaces the file with the whole of it at once.
// A download that is abandoned removes the empty file it made, so no part
// of a file is ever left in the cache. A step that fails says why
// (GetFailure, FailureReason).
class PageFileDownload {
public:
    enum class Step {
        More,    // ask for the block at NextOffset
        Done,    // the file's length is reached: Finish
        Failed,  // a block out of order, unreadable, a file too large, or
                 // one whose end is not certain
    };
    // Why Begin, TakeBlock or Finish failed.
    enum class Failure {
        None,
        MalformedBlock,    // the logger's block cannot be part of the file
        EndNotCertain,     // the logger's answers leave where the file ends
                           // in doubt: no bytes before the length it gave,
                           // bytes past it, or another length
        FileNotWritten,    // the folder could not take this file
        FolderNotWritten,  // the folder takes no file now (cannot be made,
                           // refuses writing, or is full)
    };

    // The file's name: the path's text after its last '/' or '\' (the whole
    // path when it has neither).
    static std::string FileNameOf(std::string_view loggerPath);

    PageFileDownload(std::string loggerPath, std::filesystem::path folder);

    const std::string& LoggerPath() const { return loggerPath_; }
    // The file's name in the folder.
    const std::string& Name() const { return name_; }
    const std::filesystem::path& Folder() const { return folder_; }
    // Asks the logger for the file under another path (a name an older
    // version stored it under), into the same file of the folder; false,
    // changing nothing, once a block of it came.
    bool AskUnder(std::string loggerPath);
    std::filesystem::path Target() const { return folder_ / name_; }

    // Makes the folder and the empty file; false when the folder is not an
    // absolute path,
    // the name is not one a file may have there, or either cannot be made.
    bool Begin();
    // One answer: u32 offset, u32 the file's length, then up to a block of
    // the file. The file ends at that length, and only there.
    Step TakeBlock(std::span<const std::uint8_t> reply);
    std::uint32_t NextOffset() const { return static_cast<std::uint32_t>(bytes_.size()); }
    // The file's length as the logger's first answer gave it.
    std::optional<std::uint32_t> FileLength() const { return length_; }
    // Writes the whole file; false when it cannot be written, and then the
    // download is abandoned.
    bool Finish();
    // Removes the empty file that Begin made.
    void Abandon();

    Failure GetFailure() const { return failure_; }
    // What failed, in words: the block's fault, or the system's reason the
    // folder or file could not be written.
    const std::string& FailureReason() const { return failureReason_; }

private:
    bool Fail(Failure failure, std::string reason);
    // A failure of the system writing into the folder: the folder's own when
    // the error keeps every file out of it, else this file's.
    bool FailWriting(int systemError, std::string reason);

    std::string loggerPath_;
    std::filesystem::path folder_;
    std::string name_;
    std::vector<std::uint8_t> bytes_;
    std::optional<std::uint32_t> length_;
    bool madeEmptyFile_ = false;
    Failure failure_ = Failure::None;
    std::string failureReason_;
};

}  // namespace corvane
