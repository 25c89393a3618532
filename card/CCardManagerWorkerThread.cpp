/*
 * Runs a card's session jobs on a worker thread: rendering logged data to text (optionally split
 * into numbered parts), copying the raw session files into one output, and deleting a session
 * folder. Messages reach Jobs::OnMessage through the thread, and every result goes back as a
 * posted message to the notify window set by an earlier message, through a poster that defaults to
 * the Application's. Jobs is held by shared pointer by both the owner and the thread's handler, so
 * a thread still running after Stop timed out keeps its state alive. The shared manual-reset
 * cancel event is set by Stop and polled between blocks and files, so a running job ends at its
 * next check with what it has written so far.
 */
#include "card/CCardManagerWorkerThread.h"

#include "base/AtomicFile.h"
#include "card/CRawDataFileInfo.h"
#include "card/CardMessages.h"
#include "card/CardPayloads.h"
#include "data/AtomicOutputFile.h"
#include "data/LoggedDataRenderer.h"
#include "platform/Application.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

namespace corvane {

namespace {

// The render job reads the renderer's output in blocks of this size; the
// copy job reads files the same way.
constexpr std::size_t kBlockSize = 1024;
// The rendered text is about this many times the size of the data files;
// the render job's progress is measured against it (and may pass 100).
constexpr double kRenderedSizeFactor = 5.4;
// Data files: 8 characters and ".vrd".
constexpr std::size_t kDataFileStemLength = 8;
constexpr std::string_view kDataFileExtension = ".vrd";

// Only A to Z are lowered; other bytes, including non-ASCII ones, are left as they are.
std::string AsciiLower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool IsHeaderName(std::string_view name) { return AsciiLower(name) == "header"; }

// Checks only the length, 12, and the extension regardless of case; "ABCDEFGH.VRD" passes, and the
// digits are checked by DataFileNumber.
bool IsDataFileName(std::string_view name)
{
    return name.size() == kDataFileStemLength + kDataFileExtension.size()
        && AsciiLower(name.substr(kDataFileStemLength)) == kDataFileExtension;
}

// The number of a data file named with 8 decimal digits.
std::optional<std::uint32_t> DataFileNumber(std::string_view name)
{
    std::uint32_t number = 0;
    // Eight digits reach at most 99,999,999, which fits in 32 bits; "00000042.vrd" gives 42, and
    // any non-digit gives nullopt.
    for (char c : name.substr(0, kDataFileStemLength)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return number;
}

std::string DataFileName(std::uint32_t number)
{
    std::array<char, 16> name{};
    // Zero-padded to eight digits, matching the names DataFileNumber reads: 42 becomes
    // "00000042.vrd".
    std::snprintf(name.data(), name.size(), "%08u.vrd", static_cast<unsigned>(number));
    return name.data();
}

// Percent of done against base, truncated; base 0 counts as done.
std::intptr_t Percent(double done, double base)
{
    if (base <= 0)
        return 100;
    const double percent = done / base * 100.0;
    // Capped at INT_MAX; 2,700 done against 5,400 gives 50, and a render may pass 100.
    return percent >= double{INT_MAX} ? INT_MAX : static_cast<std::intptr_t>(percent);
}

CCardManagerWorkerThread::ReportPoster PostThroughApplication(Application& app)
{
    // The Application is captured by reference and must outlive the worker.
    return [&app](WindowHandle window, MessageId id, std::uintptr_t wParam, std::intptr_t lParam,
               std::unique_ptr<Payload> payload) {
        return app.PostMessage(window, id, wParam, lParam, std::move(payload));
    };
}

TimeColumns TimeColumnsOf(std::int32_t choice)
{
    // 1 gives UTC, 2 both, and any other value local time.
    switch (choice) {
    case 1: return TimeColumns::Utc;
    case 2: return TimeColumns::Both;
    default: return TimeColumns::Local;
    }
}

}  // namespace

// Everything the thread uses; the thread holds it too, so a thread left
// running after a stop that timed out never reaches freed memory.
class CCardManagerWorkerThread::Jobs {
public:
    explicit Jobs(ReportPoster poster) : poster_(std::move(poster)) {}

    // Manual reset: once set it stays set, so every later check in a job and every later job sees
    // it.
    Event cancel{Event::Reset::Manual};

    void OnMessage(Message& message)
    {
        // Ids other than these three are ignored.
        switch (message.id) {
        case kCardSetNotifyWindowMessage: OnSetNotifyWindow(message.lParam); break;
        case kCardStartJobMessage: OnStartJob(message); break;
        case kCardDeleteSessionMessage: OnDeleteSession(message); break;
        default: break;
        }
    }

private:
    enum class CopyResult { Copied, Failed, Cancelled, OutputFailed };

    bool Cancelled() const { return cancel.IsSet(); }

    void OnSetNotifyWindow(std::intptr_t lParam)
    {
        // Only values from 1 to the largest 32-bit value name a window; anything else clears the
        // notify window.
        notify_ = lParam > 0 && lParam <= std::intptr_t{std::numeric_limits<std::uint32_t>::max()}
            ? WindowHandle{static_cast<std::uint32_t>(lParam)}
            : WindowHandle{};
    }

    // A window that is gone refuses the post, and its payload is freed.
    void Post(MessageId id, std::uintptr_t wParam = 0, std::intptr_t lParam = 0, std::unique_ptr<Payload> payload = {})
    {
        (void)poster_(notify_, id, wParam, lParam, std::move(payload));
    }
    void PostFailure(CardJobFailure why) { Post(kCardJobFailedMessage, static_cast<std::uintptr_t>(why)); }
    void PostProgress(double done, double base) { Post(kCardProgressMessage, 0, Percent(done, base)); }
    void PostSessionName(MessageId id, const std::string& name)
    {
        Post(id, 0, 0, std::make_unique<ValuePayload<std::string>>(name));
    }

    void OnStartJob(Message& message)
    {
        // The payload is taken over here; a message without one is dropped without any post.
        const std::unique_ptr<CardJobRequest> request = message.TakePayload<CardJobRequest>();
        if (!request)
            return;
        // A cancel set before the job began fails it before the started message is sent.
        if (Cancelled()) {
            PostFailure(CardJobFailure::CancelledBeforeStart);
            return;
        }
        PostSessionName(kCardJobStartedMessage, request->job.sessionName);
        const int result = request->job.kind == CardJobKind::RawCopy ? CopyJob(*request) : RenderJob(*request);
        // A nonzero wParam asks for the session's deletion after a successful job; -1 makes
        // progress count against the files found.
        if (result == 0 && message.wParam != 0)
            DeleteSessionFiles(-1, request->logFolder, request->job.sessionName);
    }

    void OnDeleteSession(Message& message)
    {
        const std::unique_ptr<CardDeleteRequest> request = message.TakePayload<CardDeleteRequest>();
        if (!request)
            return;
        const auto expected = static_cast<std::int64_t>(message.wParam);
        // A count outside int's range becomes -1, meaning the files found are counted instead.
        DeleteSessionFiles(expected > INT_MAX || expected < INT_MIN ? -1 : static_cast<int>(expected),
            request->logFolder, request->sessionName);
    }

    // Deletes the files of the session folder (not those whose names begin
    // with '.') and then the folder, which stays while anything is left in
    // it. The progress counts against the expected number of files, or
    // against the files found when that is not above 0. True when the
    // folder was removed.
    bool DeleteSessionFiles(int expectedCount, const std::filesystem::path& logFolder, const std::string& session)
    {
        // Nothing is deleted, and nothing posted, without a log folder and a session name
        // IsCardEntryName accepts.
        if (logFolder.empty() || !IsCardEntryName(session))
            return false;
        PostSessionName(kCardDeleteStartedMessage, session);
        const std::filesystem::path folder = logFolder / session;
        std::vector<std::filesystem::path> files;
        std::error_code error;
        // The first listing error ends the walk; the files collected so far are still deleted.
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
            if (!it->path().filename().string().starts_with('.'))
                files.push_back(it->path());
        // With no expected count and four files found, the base is 4.
        const double base = expectedCount > 0 ? expectedCount : static_cast<double>(files.size());
        for (std::size_t k = 0; k < files.size(); ++k) {
            std::error_code ignored;  // a file that cannot be deleted is left; the folder then stays
            std::filesystem::remove(files[k], ignored);
            // Progress is posted before counting the file just removed, so four files report 0,
            // 25, 50 and 75.
            PostProgress(static_cast<double>(k), base);
        }
        // Removing the folder fails while anything is left in it, such as the skipped dot files,
        // and then false is returned.
        const bool removed = std::filesystem::remove(folder, error) && !error;
        // Sent whether or not the folder went.
        Post(kCardDeleteDoneMessage);
        return removed;
    }

    // Renders the session into the output, or into parts of at most about
    // the split limit, each beginning with the rendering's header lines. 0
    // on success.
    int RenderJob(const CardJobRequest& request)
    {
        const CardJob& job = request.job;
        const bool split = request.splitLimit != 0;
        // About 5.4 times the data size: 1,000,000 data bytes give 5,400,000 expected.
        const double expected = static_cast<double>(job.dataSize) * kRenderedSizeFactor;
        LoggedDataRenderOptions options;
        options.mode = job.kind == CardJobKind::TabText ? '\t' : ',';
        options.timeColumns = TimeColumnsOf(job.timeColumns);

        int partIndex = 0;
        auto part = std::make_unique<AtomicOutputFile>();
        // A nonzero result from Open is a failure; in split mode the first part is numbered
        // 000000.
        if (part->Open(split ? MakeSplitName(job.outputFilePath, partIndex) : job.outputFilePath)) {
            Post(kCardOutputErrorMessage);
            return 1;
        }
        LoggedDataContext context;
        if (LoggedDataOpen(context, job.sessionFolderPath, options) != 0) {
            (void)LoggedDataClose(context);
            PostFailure(CardJobFailure::RenderFailed);
            return 1;  // the empty part is discarded
        }
        std::array<char, kBlockSize> buffer{};
        double total = 0;
        std::uint64_t partBytes = 0;
        std::optional<std::string> header;
        for (;;) {
            // A negative count is a failed read, 0 the end of the rendering.
            const int count = LoggedDataRead(context, buffer);
            if (count < 0) {
                // What was rendered ends with the renderer's message row; it is kept.
                const std::optional<CardReadFailure> failure = LoggedDataFailure(context);
                (void)LoggedDataClose(context);
                // Commit returns 0 on success, so kept means the partial rendering was committed.
                const bool kept = !part->Commit();
                if (kept && failure)
                    Post(kCardJobFailedMessage, static_cast<std::uintptr_t>(CardJobFailure::RenderFailed), 0,
                        std::make_unique<ValuePayload<std::string>>(failure->Describe()));
                else if (kept)
                    PostFailure(CardJobFailure::RenderFailed);
                else
                    Post(kCardOutputErrorMessage);
                return 1;
            }
            if (count == 0)
                break;
            std::string block(buffer.data(), static_cast<std::size_t>(count));
            total += count;
            partBytes += block.size();
            // The header lines are taken once, after a block has been read, and only when
            // splitting; WriteFileAtomically returning nonzero is a failure.
            if (split && !header) {
                if (const std::optional<std::string_view> lines = LoggedDataHeaderLines(context)) {
                    header = std::string(*lines);
                    if (!request.headerFilePath.empty() && WriteFileAtomically(request.headerFilePath, *header)) {
                        (void)LoggedDataClose(context);
                        Post(kCardOutputErrorMessage);
                        return 1;
                    }
                }
            }
            // Once a header is known, a part about to reach the limit takes the block's whole
            // lines and is committed, and a new part opens with the header followed by the carried
            // partial line, so no row is split across parts.
            if (header && partBytes + block.size() + header->size() >= request.splitLimit) {
                std::string carry;
                CutAtLastLine(block, carry);
                if (!part->Write(block) || part->Commit()) {
                    (void)LoggedDataClose(context);
                    Post(kCardOutputErrorMessage);
                    return 1;
                }
                part = std::make_unique<AtomicOutputFile>();
                if (part->Open(MakeSplitName(job.outputFilePath, ++partIndex)) || !part->Write(*header)) {
                    (void)LoggedDataClose(context);
                    Post(kCardOutputErrorMessage);
                    return 1;
                }
                block = std::move(carry);
                // The new part's size starts with the header and the carried bytes.
                partBytes = header->size() + block.size();
            }
            // A block left empty by the cut, with nothing carried, is not written.
            if (!block.empty() && !part->Write(block)) {
                (void)LoggedDataClose(context);
                Post(kCardOutputErrorMessage);
                return 1;
            }
            // Cancellation is checked once a block is written, so the part on disk ends on the
            // last written block.
            if (Cancelled()) {
                // What was written so far stays, the current part closed.
                (void)LoggedDataClose(context);
                if (part->Commit())
                    Post(kCardOutputErrorMessage);
                PostFailure(CardJobFailure::RenderCancelled);
                return 1;
            }
            PostProgress(total, expected);
        }
        // Garbled data is shown as rows of its own; the rendering still completed.
        (void)LoggedDataClose(context);
        if (part->Commit()) {
            Post(kCardOutputErrorMessage);
            return 1;
        }
        Post(kCardJobDoneMessage);
        return 0;
    }

    // Joins "HEADER" and the data files, by name, into the output. 0 on success.
    int CopyJob(const CardJobRequest& request)
    {
        AtomicOutputFile output;
        if (output.Open(request.job.outputFilePath)) {
            Post(kCardOutputErrorMessage);
            return 1;
        }
        // The report collects skipped and missing names and goes out with the done message only on
        // success.
        auto report = std::make_unique<CardCopyReport>();
        CopyResult result = CopySessionFiles(request.job.sessionFolderPath, output, *report);
        // The output is committed only after every file was appended.
        if (result == CopyResult::Copied && output.Commit())
            result = CopyResult::OutputFailed;
        switch (result) {
        case CopyResult::Copied: Post(kCardJobDoneMessage, 0, 0, std::move(report)); return 0;
        case CopyResult::OutputFailed: Post(kCardOutputErrorMessage); return 1;
        // The break falls through to the CopyFailed post, so a cancelled copy posts CopyCancelled
        // and then CopyFailed.
        case CopyResult::Cancelled: PostFailure(CardJobFailure::CopyCancelled); break;
        case CopyResult::Failed: break;
        }
        PostFailure(CardJobFailure::CopyFailed);
        return 1;
    }

    CopyResult CopySessionFiles(const std::filesystem::path& folder, AtomicOutputFile& output, CardCopyReport& report)
    {
        std::optional<CRawDataFileInfo> header;
        std::vector<CRawDataFileInfo> dataFiles;
        std::error_code error;
        // A folder that cannot be listed fails the copy.
        std::filesystem::directory_iterator it(folder, error);
        if (error)
            return CopyResult::Failed;
        for (std::filesystem::directory_iterator end; !error && it != end; it.increment(error)) {
            const std::string name = it->path().filename().string();
            std::error_code sizeError;
            const bool regular = it->is_regular_file(sizeError);
            // Names neither "HEADER" nor a data file, and entries that are not regular files, are
            // listed as skipped and not copied.
            if (IsExcluded(name) || !regular) {
                report.skipped.push_back(name);
                continue;
            }
            CRawDataFileInfo info;
            info.path = it->path();
            // A size that cannot be read counts as 0, which only lowers the progress base.
            info.size = it->file_size(sizeError);
            if (sizeError)
                info.size = 0;
            // The name is matched regardless of case; if two entries match, the last one listed is
            // kept.
            if (IsHeaderName(name))
                header = std::move(info);
            else
                dataFiles.push_back(std::move(info));
        }
        // A listing error or a missing header fails the copy.
        if (error || !header)
            return CopyResult::Failed;
        std::sort(report.skipped.begin(), report.skipped.end());
        // Names are compared lowercased, and the zero-padded numbers sort in numeric order.
        std::sort(dataFiles.begin(), dataFiles.end(), [](const CRawDataFileInfo& a, const CRawDataFileInfo& b) {
            return AsciiLower(a.path.filename().string()) < AsciiLower(b.path.filename().string());
        });
        NoteMissingDataFiles(dataFiles, report);

        // The header goes first, ahead of the sorted data files, and its size is in the base.
        dataFiles.insert(dataFiles.begin(), std::move(*header));
        double base = 0;
        for (const CRawDataFileInfo& file : dataFiles)
            base += static_cast<double>(file.size);
        double copied = 0;
        for (const CRawDataFileInfo& file : dataFiles) {
            // Cancellation is checked between files; a file already begun is appended whole.
            if (Cancelled())
                return CopyResult::Cancelled;
            const CopyResult result = AppendFile(file, output, copied, base);
            if (result != CopyResult::Copied)
                return result;
        }
        return CopyResult::Copied;
    }

    // Names the data files missing from the run numbered from 00000000 up
    // to the highest present, a run of several as "first to last".
    static void NoteMissingDataFiles(const std::vector<CRawDataFileInfo>& dataFiles, CardCopyReport& report)
    {
        std::vector<std::uint32_t> numbers;
        for (const CRawDataFileInfo& file : dataFiles)
            if (const std::optional<std::uint32_t> number = DataFileNumber(file.path.filename().string()))
                numbers.push_back(*number);
        std::sort(numbers.begin(), numbers.end());
        std::uint32_t expected = 0;
        // Present numbers 0, 1, 4, 5, 9 give "00000002 to 00000003" and "00000006 to 00000008"; a
        // number below the one expected, a duplicate, changes nothing.
        for (std::uint32_t number : numbers) {
            if (number > expected) {
                std::string gap = DataFileName(expected);
                if (number - 1 > expected)
                    gap += " to " + DataFileName(number - 1);
                report.missing.push_back(std::move(gap));
            }
            if (number >= expected)
                expected = number + 1;
        }
    }

    CopyResult AppendFile(const CRawDataFileInfo& file, AtomicOutputFile& output, double& copied, double base)
    {
        std::ifstream in(file.path, std::ios::binary);
        if (!in.is_open())
            return CopyResult::Failed;
        std::array<char, kBlockSize> buffer{};
        for (;;) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            const std::streamsize count = in.gcount();
            // Only bad() is an error here; reaching the end also sets fail(), and the short count
            // below ends the loop.
            if (in.bad())
                return CopyResult::Failed;
            if (count > 0) {
                if (!output.Write(std::string_view(buffer.data(), static_cast<std::size_t>(count))))
                    return CopyResult::OutputFailed;
                copied += static_cast<double>(count);
                PostProgress(copied, base);
            }
            // A short read means the end: a 2,500-byte file reads 1,024, 1,024 and 452 bytes, and
            // a 2,048-byte file ends on a third read of 0.
            if (static_cast<std::size_t>(count) < buffer.size())
                return CopyResult::Copied;
        }
    }

    ReportPoster poster_;
    // The default handle until a set-notify-window message arrives.
    WindowHandle notify_;
};

// The thread's handler holds its own copy of the shared pointer to Jobs; a null poster is replaced
// by posting through the Application.
CCardManagerWorkerThread::CCardManagerWorkerThread(Application& app, ReportPoster poster)
    : jobs_(std::make_shared<Jobs>(poster ? std::move(poster) : PostThroughApplication(app))),
      thread_(app.Threads(), [jobs = jobs_](Message& message) { jobs->OnMessage(message); })
{}

CCardManagerWorkerThread::~CCardManagerWorkerThread() { Stop(); }

WorkerThread::StopResult CCardManagerWorkerThread::Stop(std::chrono::milliseconds bound)
{
    // The cancel is set before stopping so a running job ends at its next check within the bound.
    jobs_->cancel.Set();
    return thread_.Stop(bound);
}

Event& CCardManagerWorkerThread::CancelEvent() { return jobs_->cancel; }

// "out.csv" with index 3 gives "out-000003.csv" in the same folder.
std::filesystem::path CCardManagerWorkerThread::MakeSplitName(const std::filesystem::path& path, int index)
{
    std::array<char, 16> number{};
    std::snprintf(number.data(), number.size(), "-%06d", index);
    std::filesystem::path name = path.parent_path() / path.stem();
    name += number.data();
    name += path.extension();
    return name;
}

void CCardManagerWorkerThread::CutAtLastLine(std::string& block, std::string& carry)
{
    // "a\nbc" keeps "a\n" and carries "bc"; a block with no line feed is carried whole and left
    // empty.
    const std::size_t lastLineFeed = block.rfind('\n');
    const std::size_t kept = lastLineFeed == std::string::npos ? 0 : lastLineFeed + 1;
    carry = block.substr(kept);
    block.resize(kept);
}

bool CCardManagerWorkerThread::IsExcluded(std::string_view fileName)
{
    // Excluded means neither the header nor a data file name.
    return !IsHeaderName(fileName) && !IsDataFileName(fileName);
}

}  // namespace corvane
