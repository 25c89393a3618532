// Feeds arbitrary bytes to the simulated logger's web store as a whole
// image: started, sent in blocks of at most 1000 bytes and verified with its
// true length and CRC, so that the image check reads every record. An image
// taken must be the bytes sent; a refused one leaves the store empty.
#include "base/Crc32.h"
#include "halvix/protocol/RequestTypes.h"
#include "loggersim/WebStoreRequests.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace {

corvane::Frame Request(std::uint16_t type, std::vector<std::uint8_t> payload)
{
    corvane::Frame frame;
    frame.requestType = type;
    frame.payload = std::move(payload);
    return frame;
}

void PutU32(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace corvane;
    const std::span<const std::uint8_t> image = size == 0 ? std::span<const std::uint8_t>{} : std::span(data, size);
    WebStore store;
    bool changed = false;
    const std::string key = "MintRook";
    std::vector<std::uint8_t> init{1};
    init.insert(init.end(), key.begin(), key.end());
    (void)AnswerWebStoreRequest(store, Request(kRequestVfsInit, init), changed);
    for (std::size_t offset = 0; offset < image.size(); offset += 1000) {
        std::vector<std::uint8_t> block{1};
        PutU32(block, static_cast<std::uint32_t>(offset));
        const auto piece = image.subspan(offset, std::min<std::size_t>(1000, image.size() - offset));
        block.insert(block.end(), piece.begin(), piece.end());
        (void)AnswerWebStoreRequest(store, Request(kRequestVfsData, block), changed);
    }
    std::vector<std::uint8_t> verify{1};
    PutU32(verify, static_cast<std::uint32_t>(image.size()));
    PutU32(verify, Crc32(image));
    const RequestOutcome outcome = AnswerWebStoreRequest(store, Request(kRequestVfsVerify, verify), changed);
    if (!outcome.reply)
        __builtin_trap();
    if (changed != !outcome.reply->error)
        __builtin_trap();
    if (changed && !std::equal(store.image.begin(), store.image.end(), image.begin(), image.end()))
        __builtin_trap();
    if (!changed && !store.image.empty())
        __builtin_trap();
    return 0;
}
