#include "pages/CCommsWindow.h"

#include "base/AtomicFile.h"
#include "base/Cp1252.h"
#include "base/LoggerTimeZone.h"
#include "commwindow/ConnectReplies.h"
#include "display/CControlHandler.h"
#include "display/CDataCache.h"
#include "halvix/CReplyMessage.h"
#include "halvix/HalvixLib.h"
#include "halvix/HalvixMessages.h"
#include "halvix/protocol/RemoteIconLayout.h"
#include "halvix/protocol/WebStoreLayout.h"
#include "pages/CControlHandlingDoc.h"
#include "pages/CommsWindowMessages.h"
#include "pages/CommsWindowServices.h"
#include "pages/PictureWholeness.h"
#include "pages/PointListPart.h"
#include "pages/ProbeValuePart.h"
#include "platform/Application.h"
#include "shell/StatusHelpers.h"
#include "shell/Waits.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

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

// A fetched file's name as the notices show it: its name comes from a
// picture's UTF-8 path or from a web icon's name, which its record keeps in
// Windows-1252, so a name that is not UTF-8 is read as the latter.
std::string FetchedFileShownName(const std::string& file) { return IsValidUtf8(file) ? file : Cp1252ToUtf8(file); }

}  // namespace

CCommsWindow::CCommsWindow(CommsWindowServices& services) : services_(services) {}

CCommsWindow::~CCommsWindow()
{
    if (timerRunning_)
        KillTimer(kTimerId);
}

std::intptr_t CCommsWindow::OnMessage(Message& message)
{
    const std::intptr_t result = Dispatch(message);
    if (!downloadActive_ && currentDownload_.empty() && queuedDownloads_.empty())
        TellFilesNotArrived();
    UpdateTimer();
    return result;
}

bool CCommsWindow::HasTickWork() const
{
    return downloadActive_ || !currentDownload_.empty() || !queuedDownloads_.empty()
        || keepAlive_.State() != StreamKeepAlive::kIdle;
}

void CCommsWindow::UpdateTimer()
{
    // The tick runs only while it has something to do (a file to fetch or
    // a retry counting, a stream wanted or live): an idle program is not
    // woken fifty times a second.
    const bool wanted = started_ && HasTickWork();
    if (wanted && !timerRunning_) {
        timerRunning_ = SetTimer(kTimerId, kTickMs);
    } else if (!wanted && timerRunning_) {
        KillTimer(kTimerId);
        timerRunning_ = false;
    }
}

std::intptr_t CCommsWindow::Dispatch(Message& message)
{
    switch (message.id) {
    case kCommsStartMessage: started_ = true; return 0;
    case kCommsIdleMessage:
    case kCommsNothingMessage: return 0;
    case kCommsDownloadMessage: return OnStartDownload();
    case kCommsQueueDownloadMessage: return OnQueueDownload(message);
    case kCommsRealTimeMessage: OnRealTimeBlock(message); return 0;
    case kCommsHostMessage: OnHost(message); return 0;
    case kCommsLoadPointsMessage:
        OnLoadPoints(WindowHandle{static_cast<std::uint32_t>(message.lParam)}, message.wParam == kLoadPointsForScan);
        return 0;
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
    // Files queued for the old logger are not asked of the new one.
    queuedDownloads_.clear();
    CxSetNetworkServer(host, kNetworkPort);
    WaitMilliseconds(kConnectStepWaitMs);
    CxSetCommunicationType(kCommTypeNetwork);
    WaitMilliseconds(kConnectStepWaitMs);
    CxLoggerConnect(1);
    host_ = std::string(host);
}

void CCommsWindow::OnLoadPoints(WindowHandle notify, bool scan)
{
    if (loadingPoints_) {
        if (scan && App().IsWindow(notify))
            App().PostMessage(
                notify, kPointListLoadedMessage, kPointScanFailed, static_cast<std::intptr_t>(PointScanFailure::Busy));
        return;
    }
    pointListWindow_ = notify;
    pointScan_ = scan;
    CControlHandler* handler = services_.ControlHandler();
    if (handler == nullptr) {
        FailPointScan(PointScanFailure::NoDisplayControls);
        return;
    }
    if (CxRttId(Handle(), 0) != kCxOk) {
        FailPointScan(PointScanFailure::NotSent);
        return;
    }
    handler->RemoveAllProbePoints();
    pointHandler_ = handler;
    points_.clear();
    loadingPoints_ = true;
}

void CCommsWindow::FailPointScan(PointScanFailure failure)
{
    loadingPoints_ = false;
    if (pointScan_ && App().IsWindow(pointListWindow_))
        App().PostMessage(
            pointListWindow_, kPointListLoadedMessage, kPointScanFailed, static_cast<std::intptr_t>(failure));
    pointScan_ = false;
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
    const std::uint32_t status = CxGetCommsStatus();
    if (CommsLinkOpen(status))
        OnTickDownloads();
    if (keepAlive_.Tick(status))
        CxRtStreamReq(Handle(), 1);
}

void CCommsWindow::OnReply(const CReplyMessage& reply)
{
    switch (reply.RequestType()) {
    case kRequestRttId: OnPointListPart(reply); break;
    case kRequestRtGet: OnValuePart(reply); break;
    case kRequestRtStreamReq: keepAlive_.OnStreamReply(reply.ErrorFlag()); break;
    case kRequestStateGet: OnStateReply(reply); break;
    case kRequestVfsRead: OnFileBlock(reply); break;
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
        FailPointScan(reply.ErrorFlag() ? PointScanFailure::LoggerError
                : handler == nullptr    ? PointScanFailure::NoDisplayControls
                                        : PointScanFailure::BadReply);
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
            FailPointScan(PointScanFailure::NoDisplayControls);
            return;
        }
        points_.push_back(std::move(point));
    }
    if (part->continuation != 0) {
        if (CxRttId(Handle(), part->continuation) != kCxOk)
            FailPointScan(PointScanFailure::NotSent);
        return;
    }
    if (CDataCache* cache = services_.DataCache())
        cache->SetElementCapacity(handler->GetProbePointCount());
    if (App().IsWindow(pointListWindow_)) {
        if (pointScan_)
            App().PostMessage(
                pointListWindow_, kPointListLoadedMessage, kPointScanFound, static_cast<std::intptr_t>(points_.size()));
        else
            App().PostMessage(pointListWindow_, kPointListLoadedMessage, 0, static_cast<std::intptr_t>(points_.size()));
    }
    loadingPoints_ = false;
    pointScan_ = false;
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
    } else {
        // A point list whose next part never comes is over, so that the
        // views may ask for it again.
        if (requestType == kRequestRttId && loadingPoints_)
            FailPointScan(PointScanFailure::NoAnswer);
        SetStatusProgress(services_.Status(), "Timeout", false);
    }
    // A logger that leaves a request unanswered is not asked for the page
    // files either; without any, the status keeps what it says.
    if (downloadActive_ || !currentDownload_.empty() || !queuedDownloads_.empty())
        StopDownloads();
}

// --- Page-file downloads.

std::intptr_t CCommsWindow::OnQueueDownload(Message& message)
{
    const auto path = message.TakePayload<PagePathPayload>();
    if (ReadyPageDocument() == nullptr) {
        StopDownloads();
        SetStatusProgress(services_.Status(), "Comm Down", false);
        return kDownloadNoPage;
    }
    if (path) {
        const std::string_view text = FixedText(path->value);
        if (!text.empty())
            queuedDownloads_.emplace_back(text);
    }
    return kDownloadStarted;
}

void CCommsWindow::OnTickDownloads()
{
    if (downloadActive_) {
        if (downloadCountdown_ > 0 && --downloadCountdown_ == 0) {
            SetStatusMessage(services_.Status(), "Retrying Download");
            RunProgressAnimation(services_.Status(), false);
        }
        return;
    }
    // The next file, unless one is already on its way to being started.
    if (!currentDownload_.empty() || queuedDownloads_.empty())
        return;
    currentDownload_ = queuedDownloads_.front();
    queuedDownloads_.erase(queuedDownloads_.begin());
    const std::string name = PageFileDownload::FileNameOf(currentDownload_);
    std::string text = "Downloading ";
    text += name;
    SetStatusProgress(services_.Status(), text, true);
    PostMessage(kCommsDownloadMessage);
}

std::intptr_t CCommsWindow::OnStartDownload()
{
    if (downloadActive_)
        return kDownloadActive;
    CControlHandlingDoc* page = ReadyPageDocument();
    if (page == nullptr) {
        StopDownloads();
        return kDownloadNoPage;
    }
    if (currentDownload_.empty())
        return kDownloadNoFile;
    if (CxGetRetryTime(normalRetryMs_) != kCxOk || normalRetryMs_ == 0)
        normalRetryMs_ = kNormalRetryMs;
    (void)CxSetRetryTime(normalRetryMs_ * 4);
    download_.emplace(currentDownload_, services_.NetCacheFolder());
    if (!download_->Begin()) {
        (void)CxSetRetryTime(normalRetryMs_);
        OnDownloadFailed();
        return kDownloadNoFile;
    }
    downloadCountdown_ = kDownloadCountdown;
    downloadActive_ = true;
    page->SetPageDownloadRunning(true);
    if (!RequestFileBlock())
        StopDownloads();
    return kDownloadStarted;
}

bool CCommsWindow::RequestFileBlock()
{
    return CxVfsRead(Handle(), kWebStoreVolume, download_->NextOffset(), download_->LoggerPath()) == kCxOk;
}

void CCommsWindow::OnFileBlock(const CReplyMessage& reply)
{
    if (!downloadActive_ || !download_)
        return;
    if (reply.ErrorFlag()) {
        if (reply.Code() == kWebStoreNoSuchFile)
            OnNoSuchFile();
        else
            OnFileRefused(reply.Code(), reply.ShownErrorText());
        return;
    }
    const PageFileDownload::Step step = download_->TakeBlock(reply.Data());
    if (step == PageFileDownload::Step::More) {
        downloadCountdown_ = kDownloadCountdown;
        if (!RequestFileBlock())
            StopDownloads();
        return;
    }
    if (step == PageFileDownload::Step::Failed || !download_->Finish()) {
        OnDownloadFailed();
        return;
    }
    const std::filesystem::path file = download_->Target();
    download_.reset();
    currentDownload_.clear();
    downloadActive_ = false;
    (void)CxSetRetryTime(normalRetryMs_);
    if (queuedDownloads_.empty())
        SetStatusProgress(services_.Status(), "", false);
    services_.PageFileArrived(file);
    TellPictureNotWhole(file);
    if (CControlHandlingDoc* page = services_.ServedPageDocument()) {
        page->SetPageDownloadRunning(false);
        page->SetPageFilesArrived(true);
        page->ReloadCachedFiles();
    }
}

void CCommsWindow::TellPictureNotWhole(const std::filesystem::path& file)
{
    // The file arrived as the logger holds it, up to the length the logger
    // gave; a picture that the logger itself holds cut short or damaged
    // shows it only in its bytes.
    const std::string name = file.filename().string();
    if (services_.WebIconOfPage(name))
        return;
    const FileContents contents = ReadWholeFile(file, kWebStoreLargestImage);
    if (contents.error)
        return;
    const PictureWholeness wholeness = CheckPictureWholeness(contents.bytes);
    if (wholeness.whole)
        return;
    services_.PostNotice("The picture /" + FetchedFileShownName(name)
        + " arrived from the logger but not whole: " + wholeness.fault
        + ".\nThe web page is shown without it, and Send Web Pages refuses it. Read the net back "
          "again, or choose the picture again in the web page designer.");
}

void CCommsWindow::OnNoSuchFile()
{
    const std::string& file = download_->Name();
    const std::optional<WebIconOfPageFile> icon = services_.WebIconOfPage(file);
    // A web icon's page that an older version stored is kept under the
    // icon's own name in Windows-1252 followed by ".xml": it is asked for
    // once more under that name, into the file of the UTF-8 name, which the
    // icon is refreshed from when it arrives.
    if (icon && download_->LoggerPath() == currentDownload_) {
        const std::string older = icon->recordName + ".xml";
        if (older != file && download_->AskUnder(std::string(kWebStoreFolder) + older)) {
            downloadCountdown_ = kDownloadCountdown;
            if (!RequestFileBlock())
                StopDownloads();
            return;
        }
    }
    const std::string name = FetchedFileShownName(file);
    if (icon && icon->netFromLogger)
        NoteNotArrived("The logger holds no web page /" + name + " for the web icon " + icon->name
            + "; the net was read without it.");
    else if (icon)
        NoteNotArrived("The web icon " + icon->name + " names the page file " + icon->pageFile
            + ", which is not on this computer, and the logger holds no web page /" + name + ".");
    else {
        NoteNotArrived(
            "The logger holds no picture /" + name + " shown on the web page; the page was read without it.");
        // A copy of that name an earlier read-back left is not the
        // logger's: it is not shown in the picture's place.
        std::error_code ignored;
        std::filesystem::remove(download_->Target(), ignored);
    }
    SkipDownload("Logger has no " + name);
}

void CCommsWindow::OnFileRefused(std::uint16_t code, std::string_view text)
{
    // One file the logger will not give ends that file only: the page's
    // other files are still asked for.
    const std::string name = FetchedFileShownName(download_->Name());
    std::array<char, 16> number{};
    std::snprintf(number.data(), number.size(), "%04X", static_cast<unsigned>(code));
    std::string words = "Reading /" + name + " from the logger failed: the logger answered with error " + number.data();
    if (!text.empty())
        words += " (" + std::string(text) + ")";
    NoteNotArrived(words + ". The file was left out.");
    SkipDownload("Logger refused " + name);
}

void CCommsWindow::OnDownloadFailed()
{
    const std::string name = FetchedFileShownName(download_->Name());
    const PageFileDownload::Failure failure = download_->GetFailure();
    std::string text = "Reading /" + name + " from the logger failed: ";
    std::string status;
    if (failure == PageFileDownload::Failure::MalformedBlock) {
        text += "the logger's block was malformed (" + download_->FailureReason() + ").";
        status = "Malformed block of " + name;
    } else if (failure == PageFileDownload::Failure::EndNotCertain) {
        // Taken as it came, the file might lack its end: it is not kept,
        // so neither the designer nor Send Web Pages takes it for the
        // logger's.
        text += "where the file ends is not certain (" + download_->FailureReason() + ").";
        status = "Not whole: " + name;
    } else {
        // The file itself (a name no file may have, a folder or another
        // kind of file holding its name) or the whole folder.
        const std::string what = failure == PageFileDownload::Failure::FileNotWritten
            ? "the file " + (download_->Folder() / name).string()
            : "the net cache folder " + download_->Folder().string();
        text += what + " could not be written (" + download_->FailureReason() + ").";
        status = "Cannot write " + name;
    }
    // A folder that takes no file would refuse the files after it as well:
    // they are not asked for.
    const bool everyFile = failure == PageFileDownload::Failure::FolderNotWritten;
    text += everyFile && !queuedDownloads_.empty() ? " It and the files queued after it were left out."
                                                   : " The file was left out.";
    NoteNotArrived(std::move(text));
    if (everyFile)
        StopDownloads(status);
    else
        SkipDownload(status);
}

void CCommsWindow::NoteNotArrived(std::string words) { notArrived_.push_back(std::move(words)); }

void CCommsWindow::TellFilesNotArrived()
{
    if (notArrived_.empty())
        return;
    // One notice for the whole read, not one box a file.
    std::string text;
    for (const std::string& words : notArrived_) {
        if (!text.empty())
            text += "\n\n";
        text += words;
    }
    notArrived_.clear();
    services_.PostNotice(std::move(text));
}

void CCommsWindow::SkipDownload(std::string_view statusText)
{
    if (queuedDownloads_.empty()) {
        StopDownloads(statusText);
        return;
    }
    download_->Abandon();
    download_.reset();
    currentDownload_.clear();
    downloadActive_ = false;
    (void)CxSetRetryTime(normalRetryMs_);
    if (CControlHandlingDoc* page = services_.ServedPageDocument())
        page->SetPageDownloadRunning(false);
}

CControlHandlingDoc* CCommsWindow::ReadyPageDocument()
{
    CControlHandlingDoc* page = services_.ServedPageDocument();
    return page != nullptr && !page->LoadingPage() ? page : nullptr;
}

void CCommsWindow::StopDownloads(std::string_view statusText)
{
    queuedDownloads_.clear();
    if (download_) {
        download_->Abandon();
        download_.reset();
    }
    currentDownload_.clear();
    if (downloadActive_)
        (void)CxSetRetryTime(normalRetryMs_);
    downloadActive_ = false;
    if (CControlHandlingDoc* page = services_.ServedPageDocument()) {
        page->SetPageDownloadRunning(false);
        page->SetPageFilesArrived(false);
    }
    SetStatusProgress(services_.Status(), statusText, false);
}

CControlHandler* CCommsWindow::PointHandler() const
{
    CControlHandler* current = services_.ControlHandler();
    return current != nullptr && current == pointHandler_ ? current : nullptr;
}

}  // namespace corvane
