#pragma once

#include "platform/BitmapTable.h"
#include "platform/Message.h"
#include "platform/SharedLibrary.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace corvane {

// The binding of the display-controls library: loads it at run time,
// resolves its 43 entries, connects it to a window and forwards one call
// per entry. Every forwarding method returns the load status while the
// library is not loaded (3 before loading, -1 after a connection call that
// threw); those that take a window return 5 for a null one; otherwise the
// library's own result (0 = success). The library is never unloaded.
class CControlHandler {
public:
    static constexpr int kNotLoaded = 3;
    static constexpr int kNoWindow = 5;
    static constexpr int kLoaded = 0;
    static constexpr int kConnectionThrew = -1;
    // The file loaded when no other is named: looked for in the program's
    // folder first, then where the system's loader looks.
    static constexpr const char* kDefaultLibraryName = "libomcontrols.so";

    // library: a file name (looked for as above) or a path.
    explicit CControlHandler(std::string library = kDefaultLibraryName);
    virtual ~CControlHandler();
    CControlHandler(const CControlHandler&) = delete;
    CControlHandler& operator=(const CControlHandler&) = delete;

    // Loads and resolves the library and, given a window, connects it to
    // that window. 0 on success (or at once when already connected), 1 on
    // a load, resolve or connection failure (with its box), -1 when the
    // connection call threw.
    int LoadControlLibrary(WindowHandle window = {});
    int GetLoadStatus() const { return status_; }
    // The file or path this binding loads.
    const std::string& LibraryName() const { return library_; }
    bool IsConnected() const { return connected_; }
    // Probe points added since the last removal.
    int GetProbePointCount() const { return probePointCount_.load(); }

    // The number of known control kinds; 0 when not loaded or refused.
    int GetMaxKnownControls();
    int AddControlToWindow(WindowHandle window, int type, int x, int y, int& index);
    int GetNumberOfWindowControls(WindowHandle window, int& count);
    int GetControlName(int type, std::string& name);
    int GetWindowControlName(WindowHandle window, int index, std::string& name);
    int ReleaseWindowControls(WindowHandle window);
    int GetWindowControlType(WindowHandle window, int index, int& type);
    int AddControlFromSettings(WindowHandle window, int type, const std::string& controlText, int& index);
    int GetWindowControlLocationAndSize(WindowHandle window, int index, int& x, int& y, int& width, int& height);
    int SetWindowControlLocationAndSize(WindowHandle window, int index, int x, int y, int width, int height);
    // Moves a control keeping its size; the first non-zero status.
    int MoveWindowControl(WindowHandle window, int index, int x, int y);
    int RemoveWindowControl(WindowHandle window, int index);
    int GetLengthOfWindowControlXmlString(WindowHandle window, int index, int& length);
    // Reads a settings text of the length GetLengthOfWindowControlXmlString gave.
    int GetWindowControlXmlSettingsString(WindowHandle window, int index, int length, std::string& text);
    int DisplayControlProperties(WindowHandle window, int index, WindowHandle parent);
    int RepaintControl(WindowHandle window, int index);
    int IsControlResizable(WindowHandle window, int index, bool& resizable);
    int IsControlSymmetric(WindowHandle window, int index, bool& symmetric);
    int AddProbePoint(
        int number, const std::string& name, const std::string& units, std::uint8_t dataType, std::uint8_t position);
    int RemoveAllProbePoints();
    int SetProbePointValue(int number, double value);
    int UpdateControlValues(std::uint32_t seconds);
    int SetEditMode(bool editing);
    // The picture of a control kind (kind - 1; -1 the default picture), a
    // handle of the application's bitmap table that the caller releases.
    int GetHBitmap(int kindLessOne, BitmapHandle& bitmap);
    int SetOriginalFileLocation(WindowHandle window, int index, const std::string& path);
    int GetOriginalFileLocation(WindowHandle window, int index, std::size_t bufferSize, std::string& path);
    // The whole path, however long: asked for in 260 bytes first, then in
    // larger buffers while the library answers that it does not fit.
    int GetOriginalFileLocation(WindowHandle window, int index, std::string& path);
    int SetFilename(WindowHandle window, int index, const std::string& path);
    // The whole path, read as GetOriginalFileLocation without a size reads.
    int GetFilename(WindowHandle window, int index, std::string& path);
    int GetLibVersion(std::string& version);  // 60-byte buffer
    int FlushProbeData();
    int AddProbeData(int number, float value);
    // 0 when the library throws.
    int UpdateLatestValueForProbe(int number, float value, std::uint32_t word);
    // name: up to 63 characters; word: the point's data type. 0 when the library throws.
    int GetProbePointInfoByIconNo(int number, std::string& name, std::uint32_t& word);
    // 4 while the library is busy with an earlier batch.
    int StartOfProbeData(std::uint32_t firstSeconds, std::uint32_t seconds, int entryCount);
    int EndOfProbeData(std::uint32_t timeoutMs);
    int AttachWindow(WindowHandle window, std::uint32_t flags);
    int DetachWindow(WindowHandle window);
    int DetachAllWindows();

private:
    struct Entries;

    std::string library_;
    SharedLibrary module_;
    std::unique_ptr<Entries> entries_;  // the resolved entry addresses
    int status_ = kNotLoaded;
    std::atomic<int> probePointCount_{0};
    bool connected_ = false;
};

}  // namespace corvane
