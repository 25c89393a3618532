#pragma once

#include "TestOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include <stdlib.h>

namespace corvane::test {

// A fresh folder inside the test program's output folder, removed with
// everything in it.
class ScratchFolder {
public:
    ScratchFolder() : ScratchFolder(OutputFolder()) {}

    // A fresh folder in `base`, removed with everything in it.
    explicit ScratchFolder(const std::filesystem::path& base)
    {
        std::string pattern = (base / "scratch-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "no scratch folder";
        else
            path_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Where a scratch folder for local sockets goes: the output folder when
    // a socket named with up to `nameBytes` bytes still fits the 107 bytes a
    // socket path holds, else /tmp, which is short wherever the clone lies.
    static std::filesystem::path SocketBase(std::size_t nameBytes)
    {
        constexpr std::size_t kSocketPathBytes = 107;
        constexpr std::size_t kFolderBytes = sizeof "/scratch-XXXXXX/" - 1;
        std::filesystem::path output = OutputFolder();
        if (output.native().size() + kFolderBytes + nameBytes <= kSocketPathBytes)
            return output;
        return "/tmp";
    }

    // Writes a small file in the folder and returns its path.
    std::filesystem::path Write(const std::string& name, std::string_view contents = "x") const
    {
        const std::filesystem::path path = path_ / name;
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }

private:
    std::filesystem::path path_;
};

}  // namespace corvane::test
