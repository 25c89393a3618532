#include "data/AtomicOutputFile.h"

#include "tests/platform/TestOutput.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/resource.h>

namespace corvane {
namespace atomic_output_file_test {
namespace {

namespace fs = std::filesystem;

// Lowers the largest file size this process may write, so that a write
// fails half-way with EFBIG as it would on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

// A conversion that fills the disk names the output file the user chose,
// never the hidden temporary file, and leaves the old output whole.
TEST(AtomicOutputFileTest, AFullDiskNamesTheChosenFileAndKeepsTheOldOne)
{
    std::string pattern = (test::OutputFolder() / "atomic-output-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const fs::path target = folder / "session.csv";
    std::ofstream(target) << "old";
    // Small writes stay in the buffer; the failure shows at the latest on commit.
    const std::size_t sizes[] = {10000, 1000000};
    for (const std::size_t size : sizes) {
        SCOPED_TRACE(size);
        AtomicOutputFile file;
        ASSERT_FALSE(file.Open(target));
        FileError error;
        {
            const FileSizeLimit limit(4096);
            (void)file.Write(std::string(size, 'n'));
            error = file.Commit();
        }
        EXPECT_EQ(error.systemError, EFBIG);
        EXPECT_EQ(error.message, "cannot write '" + target.string() + "': File too large");
        std::ifstream in(target);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace
}  // namespace atomic_output_file_test
}  // namespace corvane
