#pragma once

// A raw download file on a disk that fills at one block, for the download
// dialogs' tests: that block's write fails, or the block is taken and the
// next flush fails. Counts the blocks that reach it, the failing one
// included, and the flushes asked for. Unbuffered, so each block the dialog
// writes is one call here.

#include <cstdint>
#include <ios>
#include <streambuf>

namespace corvane::test {

class FillingRawFile final : public std::streambuf {
public:
    enum class Fails { Write, Flush };

    FillingRawFile(Fails fails, std::uint32_t fullAtBlock) : fails_(fails), fullAtBlock_(fullAtBlock) {}

    std::uint32_t Blocks() const { return blocks_; }
    std::uint32_t Flushes() const { return flushes_; }

protected:
    std::streamsize xsputn(const char*, std::streamsize count) override
    {
        if (++blocks_ >= fullAtBlock_) {
            full_ = true;
            if (fails_ == Fails::Write)
                return 0;
        }
        return count;
    }
    int_type overflow(int_type) override { return traits_type::eof(); }
    int sync() override
    {
        ++flushes_;
        return full_ && fails_ == Fails::Flush ? -1 : 0;
    }

private:
    const Fails fails_;
    const std::uint32_t fullAtBlock_;
    std::uint32_t blocks_ = 0;
    std::uint32_t flushes_ = 0;
    bool full_ = false;
};

}  // namespace corvane::test
