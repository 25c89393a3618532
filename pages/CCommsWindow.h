#pragma once

#include "display/CRealTimePointInfo.h"
#include "pages/CommsWindowMessages.h"
#include "pages/PageFileDownload.h"
#include "pages/StreamKeepAlive.h"
#include "platform/Window.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class CControlHandlingDoc;
class CControlHandler;
class CReplyMessage;
class CommsWindowServices;

// The hidden window through which the trending and web page views talk to
// the logger: it loads the real-time point list into the display-controls
// binding, polls the points' values into the value cache, keeps the
// logger's real-time stream alive on a 20 ms tick (running only while a
// stream or a page download needs it), hands stream blocks to
// the cache, connects to a network logger by host name and fetches the
// page files the views queue into the net cache folder, one after another.
// The views drive it with the messages of CommsWindowMessages.h. UI thread
// only.
class CCommsWindow final : public Window {
public:
    static constexpr std::uint32_t kTimerId = 3219;
    static constexpr std::uint32_t kTickMs = 20;
    static constexpr std::uint16_t kNetworkPort = 4660;
    // The pause between the steps of connecting to a new host.
    static constexpr std::uint32_t kConnectStepWaitMs = 20;
    // The library's retry time outside downloads when it cannot be read; a
    // download runs with four times the retry time it found.
    static constexpr std::uint32_t kNormalRetryMs = 5000;
    // Ticks of an open link without a block of the file before the status
    // says the download is retried.
    static constexpr int kDownloadCountdown = 100;
    // What the status says when downloading stops for want of an answer.
    static constexpr std::string_view kDownloadTimeoutText = "Download Timeout";

    explicit CCommsWindow(CommsWindowServices& services);
    ~CCommsWindow() override;

    std::intptr_t OnMessage(Message& message) override;

    const std::vector<CRealTimePointInfo>& Points() const { return points_; }
    std::uint32_t StreamId() const { return streamId_; }
    bool LoadingPoints() const { return loadingPoints_; }
    bool ValuesBusy() const { return valuesBusy_; }
    const StreamKeepAlive& KeepAlive() const { return keepAlive_; }
    const std::string& Host() const { return host_; }
    // The logger files queued for download ("/custom/<name>"), in order.
    const std::vector<std::string>& QueuedDownloads() const { return queuedDownloads_; }
    bool DownloadActive() const { return downloadActive_; }
    // The file being fetched ("/custom/<name>"), or the one that is next.
    const std::string& CurrentDownload() const { return currentDownload_; }
    int DownloadCountdown() const { return downloadCountdown_; }
    // Whether the 20 ms tick is running now.
    bool TickRunning() const { return timerRunning_; }

private:
    std::intptr_t Dispatch(Message& message);
    // Whether the tick has work: a file queued or being fetched, a retry
    // counting, the stream wanted or live.
    bool HasTickWork() const;
    void UpdateTimer();
    void OnRealTimeBlock(Message& message);
    void OnHost(Message& message);
    void OnLoadPoints(WindowHandle notify, bool scan);
    // A scan's list ended without its points: the window asking is told why.
    void FailPointScan(PointScanFailure failure);
    std::intptr_t OnPoll(Message& message);
    void OnTick();
    void OnReply(const CReplyMessage& reply);
    void OnPointListPart(const CReplyMessage& reply);
    void OnValuePart(const CReplyMessage& reply);
    void OnStateReply(const CReplyMessage& reply);
    void OnTimeout(std::uint16_t requestType);
    std::intptr_t OnQueueDownload(Message& message);
    std::intptr_t OnStartDownload();
    void OnTickDownloads();
    void OnFileBlock(const CReplyMessage& reply);
    // Asks for the current file's next block; false when it is not queued.
    bool RequestFileBlock();
    // The served page document, when it can take page files now.
    CControlHandlingDoc* ReadyPageDocument();
    // A picture that arrived (any file but a web icon's page) and is not
    // whole, or of 0 bytes, is named in a notice; the file stays, as the
    // logger's copy, for Send and the designer to refuse and name.
    void TellPictureNotWhole(const std::filesystem::path& file);
    // The logger holds no file of the name asked for. A web icon's page
    // whose name differs from the icon's own Windows-1252 name followed by
    // ".xml" is asked for once more under that name (an older version
    // stored it so); otherwise the page is named with its icon, or the
    // picture is named, and the files queued after it are still fetched.
    void OnNoSuchFile();
    // The logger answered the current file's fetch with another error: the
    // file is left out, named with the logger's error, and the files queued
    // after it are still fetched.
    void OnFileRefused(std::uint16_t code, std::string_view text);
    // The current file could not be read (the logger's block was malformed,
    // or its answers left where the file ends in doubt) or kept (its file
    // in the net cache folder, or the folder itself, could not be written):
    // it is named with the file or folder that failed and why, and the
    // files queued after it are still fetched, unless the folder takes no
    // file at all.
    void OnDownloadFailed();
    // Words naming a file that did not arrive, told together with the
    // others' once downloading ends.
    void NoteNotArrived(std::string words);
    // Downloading has ended (nothing fetched, starting or queued): one
    // notice names every file that did not arrive since it last ended.
    void TellFilesNotArrived();
    // Drops the current file and goes on with the queue; with nothing
    // queued, ends downloading as StopDownloads does, showing statusText.
    void SkipDownload(std::string_view statusText);
    // Ends downloading: the queue emptied, the file being fetched dropped,
    // the retry time restored, the page document's flags cleared and the
    // status text shown (a time-out's unless another is given).
    void StopDownloads(std::string_view statusText = kDownloadTimeoutText);
    // The binding the point list went to, while it is still the program's.
    CControlHandler* PointHandler() const;

    CommsWindowServices& services_;
    StreamKeepAlive keepAlive_;
    bool started_ = false;  // the start message came: ticks may run
    bool timerRunning_ = false;
    std::uint32_t streamId_ = 0;
    std::vector<CRealTimePointInfo> points_;
    std::string host_;
    std::vector<std::string> queuedDownloads_;
    std::string currentDownload_;
    bool downloadActive_ = false;
    int downloadCountdown_ = 0;
    std::uint32_t normalRetryMs_ = kNormalRetryMs;
    std::optional<PageFileDownload> download_;
    // The words on each file that did not arrive, in the order they failed.
    std::vector<std::string> notArrived_;
    bool loadingPoints_ = false;
    CControlHandler* pointHandler_ = nullptr;
    WindowHandle pointListWindow_;
    bool pointScan_ = false;
    bool valuesBusy_ = false;
    WindowHandle valuesWindow_;
    std::uint32_t valuesTimeStamp_ = 0;
    // The loaded point of the next value part's first entry.
    std::size_t nextValuePoint_ = 0;
};

}  // namespace corvane
