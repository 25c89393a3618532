#pragma once

#include "platform/Message.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace corvane {

// What the page views send their comms window, and what it posts back.
inline constexpr MessageId kCommsStartMessage = 0x812D;          // starts the 20 ms tick
inline constexpr MessageId kCommsIdleMessage = 0x812E;           // nothing
inline constexpr MessageId kCommsDownloadMessage = 0x8130;       // starts the current page-file download
inline constexpr MessageId kCommsRealTimeMessage = 0x8131;       // payload: a CReplyMessage holding a real-time block
inline constexpr MessageId kCommsHostMessage = 0x8132;           // payload: HostTextPayload
inline constexpr MessageId kCommsQueueDownloadMessage = 0x8133;  // payload: PagePathPayload, queued for download
inline constexpr MessageId kCommsLoadPointsMessage = 0x8136;     // lParam: the window told when the list is loaded;
                                                                 // wParam kLoadPointsForScan: told how it ended
inline constexpr MessageId kCommsStreamMessage = 0x8137;         // asks for the real-time stream
inline constexpr MessageId kCommsNothingMessage = 0x8138;        // nothing
inline constexpr MessageId kPointListLoadedMessage = 0x8139;     // posted when the point list is loaded
// (wParam 0, the number of points in lParam), or for a scan how it ended
// (wParam kPointScanFound with the number of points in lParam, or
// kPointScanFailed with a PointScanFailure)
inline constexpr MessageId kCommsPollMessage = 0x813A;     // payload: none or ValuesRequestPayload
inline constexpr MessageId kValuesPolledMessage = 0x813B;  // posted when the last value part arrived

// The host name of a network logger, NUL-terminated within its 60 bytes.
inline constexpr std::size_t kHostTextSize = 60;
using HostTextPayload = ValuePayload<std::array<char, kHostTextSize>>;
// A page file's path, NUL-terminated within its 260 bytes.
inline constexpr std::size_t kPagePathSize = 260;
// The folder of the logger's web store that pages and pictures are read
// from by path.
inline constexpr std::string_view kWebStoreFolder = "/custom/";
using PagePathPayload = ValuePayload<std::array<char, kPagePathSize>>;

// A poll's time stamp for the values and the window told when they are in.
struct ValuesRequest {
    std::uint32_t timeStamp = 0;
    WindowHandle window;
};
using ValuesRequestPayload = ValuePayload<ValuesRequest>;

// A point list asked for by the user's scan, whose end the window asking is
// told in words, as against the list a run loads before it polls.
inline constexpr std::uintptr_t kLoadPointsForScan = 1;
inline constexpr std::uintptr_t kPointScanFound = 1;
inline constexpr std::uintptr_t kPointScanFailed = 2;
enum class PointScanFailure : std::intptr_t {
    NoDisplayControls = 1,
    NotSent,      // the request could not be sent: no link
    LoggerError,  // the logger answered with an error
    BadReply,     // a part of the list could not be read
    NoAnswer,     // a part never came
    Busy,         // a list is being read already
};

// Results of kCommsPollMessage.
inline constexpr int kPollStarted = 0;
inline constexpr int kPollBusy = 1;
inline constexpr int kPollNotQueued = 2;
inline constexpr int kPollNoBinding = 3;
inline constexpr int kPollNoPointList = 4;

// Results of kCommsDownloadMessage and kCommsQueueDownloadMessage.
inline constexpr int kDownloadStarted = 0;  // also: queued
inline constexpr int kDownloadActive = 1;
inline constexpr int kDownloadNoPage = 2;  // the served page document is missing or loading
inline constexpr int kDownloadNoFile = 3;  // the net cache file could not be made

}  // namespace corvane
