// Hands arbitrary bytes to the comms thread as a message the logger sent
// of its own accord: the first byte picks its kind (status, fatal error,
// run-time error, real-time items, or one the thread passes over), the
// rest is its data. A status or error message of fewer than 10 bytes
// changes nothing; a longer one gives one log line of its kind, in UTF-8
// without a NUL and no longer than its text can make, and only the
// notices and changes of its kind reach the main frame. Real-time items
// reach it as one block with every whole item of the data.
#include "comms/CCommsThread.h"
#include "comms/CConnectionDetails.h"
#include "comms/CommLog.h"
#include "comms/CommsSettings.h"
#include "comms/MainFrameMessages.h"
#include "comms/MainFramePoster.h"
#include "comms/RealTimeDataBlock.h"
#include "halvix/CReplyMessage.h"
#include "halvix/HalvixMessages.h"
#include "halvix/protocol/RequestTypes.h"
#include "platform/Application.h"
#include "platform/WorkerThread.h"
#include "testsupport/FuzzApplication.h"
#include "testsupport/FuzzEnvironment.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace corvane;

class RecordingMainFrame final : public MainFramePoster {
public:
    bool PostToMainFrame(MessageId id, std::uintptr_t wParam, std::unique_ptr<Payload>) override
    {
        std::lock_guard lock(mutex);
        posts.push_back({id, wParam});
        return true;
    }
    struct Post {
        MessageId id;
        std::uintptr_t wParam;
    };
    std::mutex mutex;
    std::vector<Post> posts;
};

class RecordingCommLog final : public CommLog {
public:
    void AddCommLogLine(std::string_view label, std::string_view text) override
    {
        std::lock_guard lock(mutex);
        lines.push_back({std::string(label), std::string(text)});
    }
    struct Line {
        std::string label;
        std::string text;
    };
    std::mutex mutex;
    std::vector<Line> lines;
};

class DefaultCommsSettings final : public CommsSettings {
public:
    std::uint32_t LoggerRetryTime() const override { return kDefaultLoggerRetryTime; }
};

using CommsEnvironment = testsupport::FuzzEnvironment<testsupport::FuzzApplication>;

constexpr std::array<std::uint16_t, 6> kKinds = {kUnsolicitedStatus, kUnsolicitedFatalError, kUnsolicitedRuntimeError,
    kUnsolicitedRealTime, kUnsolicitedE020, kUnsolicitedTestResult};
constexpr std::size_t kTextOffset = 10;

bool IsUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1
            : lead >= 0xC2 && lead < 0xE0      ? 2
            : lead >= 0xE0 && lead < 0xF0      ? 3
                                               : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    CommsEnvironment::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    Application& app = CommsEnvironment::Get().App();
    const std::uint16_t kind = kKinds[data[0] % kKinds.size()];
    const std::vector<std::uint8_t> bytes(data + 1, data + size);

    RecordingMainFrame mainFrame;
    RecordingCommLog commLog;
    DefaultCommsSettings settings;
    CConnectionDetails connection(mainFrame, settings);
    {
        CCommsThread thread(app, connection, commLog, mainFrame);
        thread.Resume();
        auto reply = std::make_unique<CReplyMessage>(kind, 0, false, std::string(), bytes);
        if (!app.PostThreadMessage(thread.ThreadId(), kUnsolicitedMessage, kind, 0, std::move(reply)))
            std::abort();
        // Everything posted before the stop is handled first.
        if (thread.Stop() != WorkerThread::StopResult::Joined)
            std::abort();
    }

    const bool report
        = kind == kUnsolicitedStatus || kind == kUnsolicitedFatalError || kind == kUnsolicitedRuntimeError;
    if (report && bytes.size() >= kTextOffset) {
        if (commLog.lines.size() != 1)
            std::abort();
        const std::string& text = commLog.lines[0].text;
        if (!IsUtf8(text) || text.find('\0') != std::string::npos || text.size() > 3 * (bytes.size() - kTextOffset))
            std::abort();
        const std::string_view label = kind == kUnsolicitedStatus ? "INFO  "
            : kind == kUnsolicitedFatalError                      ? "FATAL "
                                                                  : "ERROR ";
        if (commLog.lines[0].label != label)
            std::abort();
    } else if (!commLog.lines.empty()) {
        std::abort();
    }

    const std::uint16_t code = bytes.size() >= kTextOffset ? static_cast<std::uint16_t>(bytes[2] | (bytes[3] << 8)) : 0;
    const std::vector<RecordingMainFrame::Post>& posts = mainFrame.posts;
    switch (kind) {
    case kUnsolicitedStatus:
        for (const auto& post : posts)
            if (post.id != kLoggerEnabledChangedMessage && post.id != kCardStateChangedMessage)
                std::abort();
        if (posts.size() > 1)
            std::abort();
        break;
    case kUnsolicitedFatalError:
        if (posts.size() != (bytes.size() >= kTextOffset && code != 3840 ? 1u : 0u))
            std::abort();
        if (!posts.empty() && posts[0].id != kShowNoticeMessage)
            std::abort();
        break;
    case kUnsolicitedRealTime:
        if (bytes.size() < RealTimeDataBlock::kHeaderSize ? !posts.empty()
                                                          : posts.size() != 1 || posts[0].id != kDataCacheItemMessage
                    || posts[0].wParam
                        != (bytes.size() - RealTimeDataBlock::kHeaderSize) / RealTimeDataBlock::kItemSize)
            std::abort();
        break;
    default:
        if (!posts.empty())
            std::abort();
        break;
    }
    return 0;
}
