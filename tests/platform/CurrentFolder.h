#pragma once

#include <filesystem>

namespace corvane::test {

// Makes a folder the process's current one for its lifetime, so that a test
// can watch what a program puts into the folder it was started from without
// looking at the folder the test run itself was started in.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~CurrentFolder() { std::filesystem::current_path(previous_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::filesystem::path previous_;
};

}  // namespace corvane::test
