#include "pages/PageFileDownload.h"

#include "base/AtomicFile.h"
#include "base/ByteReader.h"
#include "halvix/protocol/WebStoreLayout.h"
#include "shell/LoggerFileNames.h"

#include <fstream>
#include <system_error>
#include <utility>

namespace corvane {

std::string PageFileDownload::FileNameOf(std::string_view loggerPath)
{
    return std::string(corvane::FileNameOf(loggerPath));
}

PageFileDownload::PageFileDownload(std::string loggerPath, std::filesystem::path folder)
    : loggerPath_(std::move(loggerPath)), folder_(std::move(folder)), name_(FileNameOf(loggerPath_))
{}

bool PageFileDownload::AskUnder(std::string loggerPath)
{
    if (!bytes_.empty())
        return false;
    loggerPath_ = std::move(loggerPath);
    return true;
}

bool PageFileDownload::Begin()
{
    // A folder that is not whole would be taken from the folder the program
    // was started from; a name of "." or ".." or with a NUL is no file's name.
    if (!folder_.is_absolute() || name_.empty() || name_ == "." || name_ == ".."
        || name_.find('\0') != std::string::npos)
        return false;
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error)
        return false;
    const std::filesystem::path target = Target();
    const bool existed = std::filesystem::exists(target, error);
    if (error)
        return false;
    // Opened for appending, so a file cached before keeps its bytes until
    // the new ones replace them whole.
    std::ofstream file(target, std::ios::binary | std::ios::app);
    if (!file.is_open() || !std::filesystem::is_regular_file(target, error))
        return false;
    madeEmptyFile_ = !existed;
    return true;
}

PageFileDownload::Step PageFileDownload::TakeBlock(std::span<const std::uint8_t> reply)
{
    ByteReader reader(reply);
    const std::uint32_t offset = reader.U32LE("offset");
    if (reader.Failed() || offset != bytes_.size())
        return Step::Failed;
    const std::span<const std::uint8_t> block = reply.subspan(4);
    if (block.size() > kWebStoreBlockBytes || bytes_.size() + block.size() > kWebStoreLargestImage)
        return Step::Failed;
    bytes_.insert(bytes_.end(), block.begin(), block.end());
    return block.size() < kWebStoreBlockBytes ? Step::Done : Step::More;
}

bool PageFileDownload::Finish()
{
    if (WriteFileAtomically(Target(), std::span<const std::uint8_t>(bytes_)).kind == FileErrorKind::None) {
        madeEmptyFile_ = false;
        return true;
    }
    Abandon();
    return false;
}

void PageFileDownload::Abandon()
{
    if (!madeEmptyFile_)
        return;
    std::error_code error;
    std::filesystem::remove(Target(), error);
    madeEmptyFile_ = false;
}

}  // namespace corvane
