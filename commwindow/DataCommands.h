#pragma once

#include "download/DownloadDialogLinkScope.h"

#include <cstdint>

namespace corvane {

class CommWindowCommandHost;
class CReplyMessage;
class Dialog;
class DownloadDialogLink;

// The logged data on the PC's side: Download Data (its dialog's session
// list and erase replies come through the view), Convert XID File, and
// opening the last downloaded file.
class DataCommands {
public:
    explicit DataCommands(CommWindowCommandHost& host) : host_(host) {}

    void OnDownloadData();
    // "Convert XID File": a raw ".xid" file converted into a text file
    // through the "Time Format" dialog, modal.
    void OnConvertXidFile();
    void OpenLastDownloadFile();

    // The data-download dialog while Download Data runs it, else null.
    DownloadDialogLink* OpenDownloadDialog() const { return downloadDialog_; }
    // Hands the session-list and erase replies to this dialog for the
    // returned scope's life; replies that come later are not passed on.
    [[nodiscard]] DownloadDialogLinkScope AttachDownloadDialog(DownloadDialogLink& dialog)
    {
        return DownloadDialogLinkScope(downloadDialog_, dialog);
    }
    // 1 from Download Data until its session list has been closed out,
    // else 0.
    int DownloadKind() const { return downloadKind_; }
    // The "Time Format" dialog while Convert XID File runs it, else null.
    Dialog* OpenConvertDialog() const { return convertDialog_; }

    void OnSessionListReply(const CReplyMessage& reply);
    // Closes out a session-list request for the open download dialog.
    void OnDownloadFinished();
    // The erase of the download dialog was done or failed.
    void OnErased();
    void OnEraseFailed();
    // Any request went unanswered: a dialog not transferring sessions gets
    // its controls back.
    void OnAnyTimeout();
    // The session list went unanswered: the download ends.
    void OnSessionListTimeout();

private:
    CommWindowCommandHost& host_;
    DownloadDialogLink* downloadDialog_ = nullptr;
    int downloadKind_ = 0;
    Dialog* convertDialog_ = nullptr;
};

}  // namespace corvane
