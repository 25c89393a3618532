#include "pages/CCommsWindow.h"

#include "base/Cp1252.h"
#include "base/LoggerTimeZone.h"
#include "commwindow/ConnectReplies.h"
#include "display/CControlHandler.h"
#include "display/CDataCache.h"
#include "halvix/CReplyMessage.h"
#include "halvix/HalvixLib.h"
#include "halvix/HalvixMessages.h"
#include "halvix/protocol/RemoteIconLayout.h"
#include "pages/CommsWindowMessages.h"
#include "pages/CommsWindowServices.h"
#include "pages/PointListPart.h"
#include "pages/ProbeValuePart.h"
#include "platform/Application.h"
#include "shell/StatusHelpers.h"
#include "shell/Waits.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

namespace {

constexpr std::size_t kStateBlockSize = 136;
// A real-time block: a 10-byte header, then 6 bytes an item.
constexpr std::size_t kRealTimeItemSize = 6;

bool SameHost(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The text of a fixed buffer up to its first NUL.
template <std::size_t N> std::string_view FixedText(const std::array<char, N>& buffer)
{
    const auto end = std::find(buffer.begin(), buffer.end(), '\0');
    return {buffer.data(), static_cast<std::size_t>(end - buffer.begin())};
}

// A point's data type as the display-controls library numbers it (0 float,
// 1 integer, 2 boolean), the other way round from the logger's: the library
// reads the latest value the cache hands it by this number, so a real point
// registered with the logger's 2 would show every value as a flag.
std::uint8_t LibraryDataType(std::uint8_t loggerType)
{
    switch (loggerType) {
    case kProbeBoolean: return 2;
    case kProbeInteger: return 1;
    default: return 0;
    }
}

}  // namespace

CCommsWindow::CCommsWindow(CommsWindowServices& services) : services_(services) {}

CCommsWindow::~CCommsWindow()
{
    if (timerRunning_)
        KillTimer(kTimerId);
}

std::intptr_t CCommsWindow::OnMessage(Message& message)
{
    switch (message.id) {
    case kCommsStartMessage: timerRunning_ = SetTimer(kTimerId, kTickMs); return 0;
    case kCommsIdleMessage:
    case kCommsNothingMessage: return 0;
    case kCommsDownloadMessage:
        // Page-file downloads are not made yet; what the message carries is
        // freed with it.
        return 0;
    case kCommsQueueDownloadMessage:
        // A logger file the page views want: kept in order for the download.
        if (const auto path = message.TakePayload<PagePathPayload>()) {
            const auto end = std::find(path->value.begin(), path->value.end(), '\0');
            if (end != path->value.begin())
                queuedDownloads_.emplace_back(path->value.begin(), end);
        }
        return 0;
    case kCommsRealTimeMessage: OnRealTimeBlock(message); return 0;
    case kCommsHostMessage: OnHost(message); return 0;
    case kCommsLoadPointsMessage: OnLoadPoints(WindowHandle{static_cast<std::uint32_t>(message.lParam)}); return 0;
    case kCommsStreamMessage: keepAlive_.Want(); return 0;
    case kCommsPollMessage: return OnPoll(message);
    case kTimerMessage:
        if (message.wParam == kTimerId)
            OnTick();
        return 0;
    case kReplyMessage:
        if (const auto reply = message.TakePayload<CReplyMessage>())
            OnReply(*reply);
        return 0;
    case kTimeoutMessage: OnTimeout(static_cast<std::uint16_t>(message.wParam)); return 0;
    default: return Window::OnMessage(message);
    }
}

void CCommsWindow::OnRealTimeBlock(Message& message)
{
    const auto reply = message.TakePayload<CReplyMessage>();
    if (!reply || reply->DataLength() < CDataCache::kHeaderSize)
        return;
    CDataCache* cache = services_.DataCache();
    if (cache == nullptr)
        return;
    const std::size_t count = (reply->DataLength() - CDataCache::kHeaderSize) / kRealTimeItemSize;
    cache->AddData(reply->Data(), count);
}

void CCommsWindow::OnHost(Message& message)
{
    const auto text = message.TakePayload<HostTextPayload>();
    if (!text)
        return;
    const std::string_view host = FixedText(text->value);
    if (SameHost(host, host_))
        return;
    CxSetNetworkServer(host, kNetworkPort);
    WaitMilliseconds(kConnectStepWaitMs);
    CxSetCommunicationType(kCommTypeNetwork);
    WaitMilliseconds(kConnectStepWaitMs);
    CxLoggerConnect(1);
    host_ = std::string(host);
}

void CCommsWindow::OnLoadPoints(WindowHandle notify)
{
    if (loadingPoints_)
        return;
    CControlHandler* handler = services_.ControlHandler();
    if (handler == nullptr)
        return;
    pointListWindow_ = notify;
    if (CxRttId(Handle(), 0) != kCxOk)
        return;
    handler->RemoveAllProbePoints();
    pointHandler_ = handler;
    points_.clear();
    loadingPoints_ = true;
}

std::intptr_t CCommsWindow::OnPoll(Message& message)
{
    if (valuesBusy_)
        return kPollBusy;
    if (CxRtGet(Handle(), 0) != kCxOk)
        return kPollNotQueued;
    if (services_.ControlHandler() == nullptr)
        return kPollNoBinding;
    if (PointHandler() == nullptr)
        return kPollNoPointList;
    const auto request = message.TakePayload<ValuesRequestPayload>();
    const ValuesRequest values = request ? request->value : ValuesRequest{};
    valuesTimeStamp_ = values.timeStamp;
    valuesWindow_ = values.window;
    nextValuePoint_ = 0;
    valuesBusy_ = true;
    return kPollStarted;
}

void CCommsWindow::OnTick()
{
    if (keepAlive_.Tick(CxGetCommsStatus()))
        CxRtStreamReq(Handle(), 1);
}

void CCommsWindow::OnReply(const CReplyMessage& reply)
{
    switch (reply.RequestType()) {
    case kRequestRttId: OnPointListPart(reply); break;
    case kRequestRtGet: OnValuePart(reply); break;
    case kRequestRtStreamReq: keepAlive_.OnStreamReply(reply.ErrorFlag()); break;
    case kRequestStateGet: OnStateReply(reply); break;
    case kRequestPassWd:
    case kRequestNetGet:
    case kRequestNetParm:
    case kRequestPing:
        services_.Trace("Comms window reply " + std::to_string(reply.RequestType()) + " code "
            + std::to_string(reply.Code()) + (reply.ErrorFlag() ? " error" : ""));
        break;
    default: break;
    }
}

void CCommsWindow::OnPointListPart(const CReplyMessage& reply)
{
    if (!loadingPoints_)
        return;
    CControlHandler* handler = PointHandler();
    const auto part = reply.ErrorFlag() ? std::nullopt : ReadPointListPart(reply.Data());
    if (handler == nullptr || !part) {
        loadingPoints_ = false;
        return;
    }
    streamId_ = part->streamId;
    for (const ProbeDescriptor& descriptor : part->descriptors) {
        CRealTimePointInfo point;
        point.probeNumber = descriptor.id;
        point.name = Cp1252ToUtf8(descriptor.name);
        point.units = Cp1252ToUtf8(descriptor.units);
        point.dataType = descriptor.dataType;
        if (handler->AddProbePoint(descriptor.id, point.name, point.units, LibraryDataType(descriptor.dataType), 0)
            != 0) {
            loadingPoints_ = false;
            return;
        }
        points_.push_back(std::move(point));
    }
    if (part->continuation != 0) {
        if (CxRttId(Handle(), part->continuation) != kCxOk)
            loadingPoints_ = false;
        return;
    }
    if (CDataCache* cache = services_.DataCache())
        cache->SetElementCapacity(handler->GetProbePointCount());
    if (App().IsWindow(pointListWindow_))
        App().PostMessage(pointListWindow_, kPointListLoadedMessage);
    loadingPoints_ = false;
}

void CCommsWindow::OnValuePart(const CReplyMessage& reply)
{
    if (!valuesBusy_)
        return;
    // A part without a single entry ends the poll as an error does.
    const auto part
        = reply.ErrorFlag() || reply.DataLength() <= kProbeHeaderSize ? std::nullopt : ReadProbeValuePart(reply.Data());
    if (!part) {
        valuesBusy_ = false;
        return;
    }
    const bool last = part->continuation == 0;
    if (!last && CxRtGet(Handle(), part->continuation) != kCxOk)
        valuesBusy_ = false;
    const ValueBlock block = BuildValueBlock(*part, valuesTimeStamp_, points_, nextValuePoint_);
    nextValuePoint_ += part->entries.size();
    if (CDataCache* cache = services_.DataCache())
        cache->AddData(block.bytes, block.count);
    if (last) {
        if (App().IsWindow(valuesWindow_))
            App().PostMessage(valuesWindow_, kValuesPolledMessage);
        valuesBusy_ = false;
    }
}

void CCommsWindow::OnStateReply(const CReplyMessage& reply)
{
    if (reply.ErrorFlag() || reply.DataLength() != kStateBlockSize)
        return;
    const LoggerStateBlock block = ParseLoggerStateBlock(reply.Data());
    services_.TimeZone().SetLoggerTimeZone(block.zoneMinutes, block.daylightRule);
}

void CCommsWindow::OnTimeout(std::uint16_t requestType)
{
    if (requestType == kRequestRtGet) {
        valuesBusy_ = false;
        return;
    }
    // A point list whose next part never comes is over, so that the views
    // may ask for it again.
    if (requestType == kRequestRttId)
        loadingPoints_ = false;
    SetStatusProgress(services_.Status(), "Timeout", false);
}

CControlHandler* CCommsWindow::PointHandler() const
{
    CControlHandler* current = services_.ControlHandler();
    return current != nullptr && current == pointHandler_ ? current : nullptr;
}

}  // namespace corvane
