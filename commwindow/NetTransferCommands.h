#pragma once

namespace corvane {

class CommWindowCommandHost;
class Dialog;

// Download Net and Upload Net: the program's net read from or written to
// the connected logger through the net transfer dialogs, modal.
class NetTransferCommands {
public:
    explicit NetTransferCommands(CommWindowCommandHost& host) : host_(host) {}

    void OnDownloadNet();
    void OnUploadNet();
    // The net upload or download dialog while a command runs it, else null.
    Dialog* OpenTransferDialog() const { return transferDialog_; }

private:
    CommWindowCommandHost& host_;
    Dialog* transferDialog_ = nullptr;
};

}  // namespace corvane
