#pragma once

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace corvane::test {

// The folder a test program leaves pictures and files in for people to look
// at: "output" beside the program in the build tree, never the folder the
// program was started from. Made when missing.
inline std::filesystem::path KeptOutputFolder()
{
#ifdef CORVANE_TEST_OUTPUT_DIR
    const std::filesystem::path folder(CORVANE_TEST_OUTPUT_DIR);
#else
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "corvane-test-output";
#endif
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

// The folder a test writes its files in. Under ctest it is the folder the
// run made for this process under the system's temporary folder
// (CORVANE_TEST_SCRATCH, cmake/run-test-process.sh), removed when the
// process ends, so that a path a test builds there has the length the test
// chose wherever the build folder lies; a program run on its own writes in
// the kept output folder. Made when missing.
inline std::filesystem::path OutputFolder()
{
    const char* scratch = std::getenv("CORVANE_TEST_SCRATCH");
    if (scratch == nullptr || *scratch == '\0')
        return KeptOutputFolder();
    const std::filesystem::path folder(scratch);
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

// A file of that name in the kept output folder: a picture or file left
// for people to look at after the run.
inline std::filesystem::path OutputFile(std::string_view name) { return KeptOutputFolder() / name; }

}  // namespace corvane::test
