// Feeds arbitrary answers to a page-file download: the input is cut into
// answers, each led by its length (u16, little-endian). The download never
// takes more than the store's largest file nor past the length the logger
// gave, its next offset is always the bytes it took, and it is done exactly
// when it reached that length.
#include "halvix/protocol/WebStoreLayout.h"
#include "pages/PageFileDownload.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace corvane;
    const std::span<const std::uint8_t> input = size == 0 ? std::span<const std::uint8_t>{} : std::span(data, size);
    PageFileDownload download("/custom/logo.gif", "/nonexistent");
    std::size_t at = 0;
    while (input.size() - at >= 2) {
        const std::size_t wanted = input[at] | std::size_t{input[at + 1]} << 8;
        const std::size_t length = std::min(wanted, input.size() - at - 2);
        const auto answer = input.subspan(at + 2, length);
        at += 2 + length;
        const std::uint32_t before = download.NextOffset();
        const PageFileDownload::Step step = download.TakeBlock(answer);
        if (step == PageFileDownload::Step::Failed) {
            if (download.NextOffset() != before)
                __builtin_trap();
            break;
        }
        if (download.NextOffset() != before + answer.size() - kWebStoreReadHeaderBytes
            || download.NextOffset() > kWebStoreLargestImage)
            __builtin_trap();
        const std::optional<std::uint32_t> fileLength = download.FileLength();
        if (!fileLength || download.NextOffset() > *fileLength
            || (step == PageFileDownload::Step::Done) != (download.NextOffset() == *fileLength))
            __builtin_trap();
        if (step == PageFileDownload::Step::Done)
            break;
    }
    return 0;
}
