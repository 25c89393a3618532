#pragma once

#include <cstdint>

namespace corvane {

class CLaunchDoc;
class CommandBoxes;
class CommWindowServices;
class Window;

// What the Communication Window's command handlers need of its view: the
// window that owns their dialogs and boxes (its handle receives their
// logger requests' replies, its timers are theirs), the program's
// services, the connection, and the picture.
class CommWindowCommandHost {
public:
    virtual ~CommWindowCommandHost() = default;

    virtual Window& CommandWindow() = 0;
    virtual CommWindowServices& CommandServices() = 0;
    virtual CommandBoxes& Boxes() = 0;
    virtual bool IsConnected() const = 0;
    virtual CLaunchDoc* GetLaunchDoc() const = 0;
    virtual void RebuildHardwarePicture() = 0;
    // The run state as the view keeps it (CLaunchView::kRunUnknown, ...).
    virtual void RecordRunState(int runState) = 0;
    // The message time-out, taken from the connection state the first time
    // it is needed.
    virtual std::uint32_t MessageTimeout() = 0;
    // Marks the connection gone; non-zero send also drops the link and
    // connects anew.
    virtual void Reconnect(int send) = 0;
    virtual void ShowConnectDialog() = 0;
};

}  // namespace corvane
