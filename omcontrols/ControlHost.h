#pragma once

#include "omcontrols/LiveControl.h"
#include "omcontrols/OmcStatus.h"
#include "omcontrols/ProbeRegistry.h"
#include "platform/BitmapTable.h"
#include "platform/Geometry.h"
#include "platform/Message.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::omc {

class ControlWindow;

// Flags a window is attached with.
inline constexpr std::uint32_t kAttachTrending = 0x2003;
inline constexpr std::uint32_t kAttachWeb = 0x1001;
inline constexpr std::uint32_t kAttachOther = 0x4000;

// The library's state: the program's windows it draws controls in, each
// window's controls in order (index 0 first), each shown as a child window
// of its own inside the program's window, the probe points and the edit
// mode. A window the program names that the library has not seen yet is
// attached on first use. For the UI thread.
class ControlHost {
public:
    ControlHost();
    ~ControlHost();
    ControlHost(const ControlHost&) = delete;
    ControlHost& operator=(const ControlHost&) = delete;

    OmcStatus AttachWindow(WindowHandle window, std::uint32_t flags);
    // Destroys the window's controls and forgets the window.
    OmcStatus DetachWindow(WindowHandle window);
    void DetachAllWindows();
    bool IsAttached(WindowHandle window) const;
    std::uint32_t AttachFlags(WindowHandle window) const;

    // Places a control of the kind at its default size; index is its place.
    OmcStatus AddControl(WindowHandle window, int kind, Point at, int& index);
    // Places a control from a page's Control text; error says what was wrong.
    OmcStatus AddControlFromText(
        WindowHandle window, int kind, std::string_view text, int& index, std::string* error = nullptr);
    OmcStatus RemoveControl(WindowHandle window, int index);
    // Removes every control of the window; the window stays attached.
    OmcStatus ReleaseControls(WindowHandle window);
    OmcStatus ControlCount(WindowHandle window, int& count);

    // The control, or null with the reason in status.
    const LiveControl* Control(WindowHandle window, int index, OmcStatus& status);
    const ControlWindow* ControlWindowOf(WindowHandle window, int index);

    OmcStatus Placement(WindowHandle window, int index, Rect& placement);
    OmcStatus SetPlacement(WindowHandle window, int index, const Rect& placement);
    OmcStatus SettingsText(WindowHandle window, int index, std::string& text);
    OmcStatus SetFilename(WindowHandle window, int index, std::string_view path);
    OmcStatus SetOriginalFilename(WindowHandle window, int index, std::string_view path);

    // Edit mode draws each control's outline; values and charts go on updating.
    void SetEditMode(bool on);
    bool EditMode() const { return editMode_; }

    ProbeRegistry& Probes() { return probes_; }
    OmcStatus AddProbeData(std::int32_t number, double value);
    void FlushProbeData();
    // Brings the controls up to date and repaints those that changed.
    void UpdateControlValues(double time);
    OmcStatus RepaintControl(WindowHandle window, int index);

    // Runs the control's properties dialog modally over the parent window
    // (a null or unknown parent: the control's own window); the message
    // loop runs meanwhile, so values go on reaching the controls. OK writes
    // the edited properties back once and repaints the control (kOk);
    // Cancel changes nothing (kCancelled). A control removed while the
    // dialog was open takes nothing.
    OmcStatus ShowPropertiesDialog(WindowHandle window, int index, WindowHandle parent);
    void RepaintAll();

    // A 32 by 32 picture of the kind drawn with sample values (kind 0: the
    // library's own picture), kept in the application's bitmap table.
    static OmcStatus KindPicture(int kind, BitmapHandle& handle);

private:
    struct HostedControl;
    struct AttachedWindow {
        std::uint32_t flags = 0;
        std::vector<std::unique_ptr<HostedControl>> controls;
    };

    AttachedWindow* Resolve(WindowHandle window, OmcStatus& status);
    HostedControl* Find(WindowHandle window, int index, OmcStatus& status);
    OmcStatus Place(WindowHandle window, int kind, const Rect& placement, ControlProperties properties, int& index);
    std::vector<LiveControl*> AllControls() const;
    bool StillHosted(const HostedControl* hosted) const;

    std::map<std::uint32_t, AttachedWindow> windows_;
    ProbeRegistry probes_;
    bool editMode_ = false;
};

}  // namespace corvane::omc
