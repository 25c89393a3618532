// Building a web file image of 1 MiB and sending it to the in-process
// simulated logger, measured against a bare loop of the same requests in
// the same run, iterations alternating between the two. The benchmark's
// time is the image's; the counter vs_peer is its speed as a fraction of
// the bare loop's (the loop's time over the image's).
//
// The image: a page of 4 KiB and four pictures of 254 KiB written into a fresh
// image of just under 1 MiB (scratch file, page list, image file), then sent one request a
// reply as the upload window does: CxVfsInit, blocks of 1000 bytes read
// from the image file, CxVfsVerify with its CRC-32. The bare loop: the same
// requests from memory, each waiting for its reply.
#include "base/Crc32.h"
#include "base/NoticeSink.h"
#include "bench/halvix/SimulatorLinkFixture.h"
#include "halvix/HalvixLib.h"
#include "halvix/protocol/RequestTypes.h"
#include "halvix/protocol/WebStoreLayout.h"
#include "pages/CWebFileImage.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace {

using corvane::bench::SimulatorLinkFixture;
using Clock = std::chrono::steady_clock;

constexpr corvane::WindowHandle kWindow{7};
constexpr std::size_t kPictureBytes = 254 * 1024;
constexpr int kPictures = 4;

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

struct SilentNotices final : corvane::NoticeSink {
    void ShowNotice(std::string_view text, std::string_view, corvane::NoticeStyle) override
    {
        throw std::runtime_error(std::string(text));
    }
};

// A fresh folder under $TMPDIR for the image's files, gone with it.
class ScratchFolder {
public:
    ScratchFolder()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/corvane-bench-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no scratch folder");
        path_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t seed)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + seed);
    return bytes;
}

void ExpectReply(SimulatorLinkFixture& link, std::uint16_t& type)
{
    const auto answer = link.Replies().Take();
    if (!answer.reply || answer.reply->ErrorFlag())
        throw std::runtime_error("a web store request was not answered");
    type = answer.reply->RequestType();
}

// Builds the image and sends it; the image's bytes, for the bare loop.
std::vector<std::uint8_t> BuildAndUpload(SimulatorLinkFixture& link, const std::filesystem::path& folder,
    const std::vector<std::uint8_t>& page, const std::vector<std::vector<std::uint8_t>>& pictures)
{
    SilentNotices notices;
    corvane::CWebFileImage image(folder, notices);
    if (image.Open() != 1 || image.AddFile(page, "home", true) != 1)
        throw std::runtime_error("the image was not started");
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (image.AddFile(pictures[i], "picture" + std::to_string(i) + ".gif", false) != 1)
            throw std::runtime_error("a picture was refused");
    image.Finish();
    if (image.UploadStep(false, kWindow) != 1)
        throw std::runtime_error("the upload did not start");
    for (;;) {
        std::uint16_t type = 0;
        ExpectReply(link, type);
        if (image.UploadStep(true, kWindow) != 1)
            throw std::runtime_error("the upload failed");
        if (type == corvane::kRequestVfsVerify)
            break;
    }
    std::ifstream in(image.ImagePath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The same requests from memory, each waiting for its reply.
void RunBareLoop(SimulatorLinkFixture& link, const std::vector<std::uint8_t>& image)
{
    std::uint16_t type = 0;
    if (link.Library().VfsInit(kWindow, corvane::kWebStoreVolume, corvane::kWebStoreKey) != corvane::kCxOk)
        throw std::runtime_error("CxVfsInit refused");
    ExpectReply(link, type);
    const std::span<const std::uint8_t> all(image);
    for (std::size_t offset = 0; offset < all.size(); offset += corvane::kWebStoreBlockBytes) {
        const auto block = all.subspan(offset, std::min(corvane::kWebStoreBlockBytes, all.size() - offset));
        if (link.Library().VfsData(kWindow, corvane::kWebStoreVolume, static_cast<std::uint32_t>(offset), block)
            != corvane::kCxOk)
            throw std::runtime_error("CxVfsData refused");
        ExpectReply(link, type);
    }
    if (link.Library().VfsVerify(
            kWindow, corvane::kWebStoreVolume, static_cast<std::uint32_t>(all.size()), corvane::Crc32(all))
        != corvane::kCxOk)
        throw std::runtime_error("CxVfsVerify refused");
    ExpectReply(link, type);
}

void BM_WebImageBuildAndUpload(benchmark::State& state)
{
    SimulatorLinkFixture link;
    const corvane::HalvixInstallation installed(link.Library());
    const ScratchFolder scratch;
    const std::vector<std::uint8_t> page = Pattern(4096, 1);
    std::vector<std::vector<std::uint8_t>> pictures;
    for (int i = 0; i < kPictures; ++i)
        pictures.push_back(Pattern(kPictureBytes, static_cast<std::uint8_t>(i + 2)));
    double ours = 0;
    double theirs = 0;
    std::size_t imageBytes = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const std::vector<std::uint8_t> image = BuildAndUpload(link, scratch.Path(), page, pictures);
        const auto middle = Clock::now();
        RunBareLoop(link, image);
        const auto end = Clock::now();
        imageBytes = image.size();
        ours += Seconds(middle - start);
        theirs += Seconds(end - middle);
        state.SetIterationTime(Seconds(middle - start));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(imageBytes));
    state.counters["image_bytes"] = static_cast<double>(imageBytes);
    state.counters["vs_peer"] = ours > 0 ? theirs / ours : 0;
}
BENCHMARK(BM_WebImageBuildAndUpload)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
