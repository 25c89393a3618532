/*
 * Keeps, for each program window (keyed by its handle value), an ordered list of hosted controls,
 * each pairing the control's live data with its placement and its own child window. Every call
 * that names a window goes through Resolve, which attaches a window the application knows on first
 * use. Calls that name a control go through Find, which adds the index check, and the returned
 * status says which step refused. Placing a control checks the kind and the rectangle, sizes the
 * chart rings and reads a plotter's file, all before the child window is made. Probe data and time
 * updates run over a flat list of all controls, built in map order.
 */
#include "omcontrols/ControlHost.h"

#include "omcontrols/ControlKinds.h"
#include "omcontrols/ControlPainter.h"
#include "omcontrols/ControlPropertiesDialog.h"
#include "omcontrols/ControlSettings.h"
#include "omcontrols/ControlWindow.h"
#include "omcontrols/PlotterFile.h"
#include "platform/Application.h"
#include "platform/DeviceContext.h"
#include "platform/DialogTemplate.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

namespace corvane::omc {

// Held by unique_ptr, so its address stays fixed while the window's vector grows or shrinks;
// pointers given out by Control, and the one held across the properties dialog, stay valid until
// this control itself goes.
struct ControlHost::HostedControl {
    LiveControl live;
    Rect placement;
    std::unique_ptr<ControlWindow> window;
};

namespace {

// The largest width and height FitsAPage accepts, 32768 pixels; with kMaxCoordinate, a corner plus
// this extent stays far inside the int range.
constexpr int kMaxExtent = 1 << 15;
// Where a control's top-left corner may be: far beyond any page, yet far
// enough from the int range that its right and bottom edges never overflow.
constexpr int kMaxCoordinate = 1 << 20;

// Refuses empty or inverted rectangles as well as ones too large or too far out; e.g. a width of 0
// fails, and so does left 2000000, since it exceeds 1048576.
bool FitsAPage(const Rect& placement)
{
    return placement.left >= -kMaxCoordinate && placement.left <= kMaxCoordinate && placement.top >= -kMaxCoordinate
        && placement.top <= kMaxCoordinate && placement.Width() > 0 && placement.Height() > 0
        && placement.Width() <= kMaxExtent && placement.Height() <= kMaxExtent;
}

// A chart keeps one history ring per pen.
void FitRings(LiveControl& live)
{
    // A chart with no pens still gets one ring; one with more than kMaxPens gets only kMaxPens.
    if (live.kind == kind::kScrollingChart)
        live.state.pens.resize(std::clamp<std::size_t>(live.properties.pens.size(), 1, kMaxPens));
    else
        live.state.pens.clear();
}

// A plotter shows the data of its file: read when the control is placed
// and when its file changes (its properties dialog reads a file chosen
// there and hands the plot over). Other kinds keep no data.
void LoadPlot(LiveControl& live)
{
    // Replaces the whole plot with what the file read gives; every other kind is reset to an empty
    // plot.
    live.state.plot = live.kind == kind::kPlotter ? ReadPlotterDataFile(live.properties.filename) : PlotterData{};
}

}  // namespace

ControlHost::ControlHost() = default;

// Clearing in the body destroys every hosted control and its child window before the members
// themselves are destroyed.
ControlHost::~ControlHost() { DetachAllWindows(); }

ControlHost::AttachedWindow* ControlHost::Resolve(WindowHandle window, OmcStatus& status)
{
    // A window already in the map is returned without asking the application whether it still
    // exists.
    if (const auto found = windows_.find(window.value); found != windows_.end()) {
        status = OmcStatus::kOk;
        return &found->second;
    }
    // An unseen handle is attached only if it is non-null and the application has a window for it.
    if (!window || !Application::Exists() || Application::Instance().FindWindow(window) == nullptr) {
        status = OmcStatus::kUnknownWindow;
        return nullptr;
    }
    status = OmcStatus::kOk;
    // operator[] inserts a new entry with flags 0 and no controls.
    return &windows_[window.value];
}

ControlHost::HostedControl* ControlHost::Find(WindowHandle window, int index, OmcStatus& status)
{
    AttachedWindow* attached = Resolve(window, status);
    if (attached == nullptr)
        return nullptr;
    // Valid indexes run from 0 to count - 1; e.g. with 3 controls, both 3 and -1 give
    // kUnknownIndex.
    if (index < 0 || static_cast<std::size_t>(index) >= attached->controls.size()) {
        status = OmcStatus::kUnknownIndex;
        return nullptr;
    }
    return attached->controls[static_cast<std::size_t>(index)].get();
}

OmcStatus ControlHost::AttachWindow(WindowHandle window, std::uint32_t flags)
{
    OmcStatus status = OmcStatus::kOk;
    AttachedWindow* attached = Resolve(window, status);
    // Attaching a window that is already attached only replaces its flags; its controls stay.
    if (attached != nullptr)
        attached->flags = flags;
    return status;
}

OmcStatus ControlHost::DetachWindow(WindowHandle window)
{
    // Skips Resolve, so a window never seen is reported as unknown rather than attached only to be
    // removed.
    const auto found = windows_.find(window.value);
    if (found == windows_.end())
        return OmcStatus::kUnknownWindow;
    windows_.erase(found);
    return OmcStatus::kOk;
}

void ControlHost::DetachAllWindows() { windows_.clear(); }

bool ControlHost::IsAttached(WindowHandle window) const { return windows_.contains(window.value); }

std::uint32_t ControlHost::AttachFlags(WindowHandle window) const
{
    const auto found = windows_.find(window.value);
    // Gives 0 for a window that is not attached, which cannot be told apart from one attached with
    // flags 0.
    return found == windows_.end() ? 0 : found->second.flags;
}

OmcStatus ControlHost::Place(
    WindowHandle window, int kind, const Rect& placement, ControlProperties properties, int& index)
{
    OmcStatus status = OmcStatus::kOk;
    AttachedWindow* attached = Resolve(window, status);
    if (attached == nullptr)
        return status;
    // The checks run window, then kind, then rectangle, so the status names the first failure; on
    // failure nothing is added and index is left untouched.
    if (FindControlKind(kind) == nullptr)
        return OmcStatus::kUnknownKind;
    if (!FitsAPage(placement))
        return OmcStatus::kBadArgument;
    auto hosted = std::make_unique<HostedControl>();
    hosted->live.kind = kind;
    hosted->live.properties = std::move(properties);
    FitRings(hosted->live);
    LoadPlot(hosted->live);
    hosted->placement = placement;
    // The child window is made last, once the rings and the plot in live are ready.
    hosted->window = std::make_unique<ControlWindow>(window, placement, hosted->live, editMode_);
    // The new index is the count before push_back; e.g. with 2 controls already present, the new
    // one gets index 2.
    index = static_cast<int>(attached->controls.size());
    attached->controls.push_back(std::move(hosted));
    return OmcStatus::kOk;
}

OmcStatus ControlHost::AddControl(WindowHandle window, int kind, Point at, int& index)
{
    const ControlKindInfo* info = FindControlKind(kind);
    if (info == nullptr) {
        OmcStatus status = OmcStatus::kOk;
        // With an unknown kind, an unknown window is still reported first, as in Place; this
        // Resolve may attach the window.
        return Resolve(window, status) == nullptr ? status : OmcStatus::kUnknownKind;
    }
    // The corner is bounded before the rectangle is built, so adding the default size to it cannot
    // overflow int.
    if (at.x < -kMaxCoordinate || at.x > kMaxCoordinate || at.y < -kMaxCoordinate || at.y > kMaxCoordinate) {
        OmcStatus status = OmcStatus::kOk;
        return Resolve(window, status) == nullptr ? status : OmcStatus::kBadArgument;
    }
    return Place(window, kind, Rect::FromPointAndSize(at, info->defaultSize), NewControlProperties(kind), index);
}

OmcStatus ControlHost::AddControlFromText(
    WindowHandle window, int kind, std::string_view text, int& index, std::string* error)
{
    OmcStatus status = OmcStatus::kOk;
    if (Resolve(window, status) == nullptr)
        return status;
    const ControlKindInfo* info = FindControlKind(kind);
    if (info == nullptr)
        return OmcStatus::kUnknownKind;
    ControlTextResult read = ParseControlText(text);
    if (!read.Ok()) {
        // Parse errors are copied out only when the caller passed a string for them.
        if (error != nullptr)
            *error = read.error;
        return OmcStatus::kBadControlText;
    }
    // A text without a size takes the kind's default; a size that is zero or too large is refused
    // later by FitsAPage in Place.
    const Size size = read.control.size.value_or(info->defaultSize);
    return Place(
        window, kind, Rect::FromPointAndSize(read.control.position, size), std::move(read.control.properties), index);
}

OmcStatus ControlHost::RemoveControl(WindowHandle window, int index)
{
    OmcStatus status = OmcStatus::kOk;
    if (Find(window, index, status) == nullptr)
        return status;
    // at cannot fail here, because Find has just resolved this window.
    auto& controls = windows_.at(window.value).controls;
    // Controls after the removed one move down by one index, so any index the program holds for
    // them changes.
    controls.erase(controls.begin() + index);
    return OmcStatus::kOk;
}

OmcStatus ControlHost::ReleaseControls(WindowHandle window)
{
    OmcStatus status = OmcStatus::kOk;
    // Unlike DetachWindow, this goes through Resolve, so it may attach an unseen window that has
    // no controls.
    if (AttachedWindow* attached = Resolve(window, status))
        attached->controls.clear();
    return status;
}

OmcStatus ControlHost::ControlCount(WindowHandle window, int& count)
{
    OmcStatus status = OmcStatus::kOk;
    if (const AttachedWindow* attached = Resolve(window, status))
        count = static_cast<int>(attached->controls.size());
    return status;
}

const LiveControl* ControlHost::Control(WindowHandle window, int index, OmcStatus& status)
{
    const HostedControl* hosted = Find(window, index, status);
    return hosted == nullptr ? nullptr : &hosted->live;
}

const ControlWindow* ControlHost::ControlWindowOf(WindowHandle window, int index)
{
    OmcStatus status = OmcStatus::kOk;
    // The status is dropped; null stands for every kind of failure.
    const HostedControl* hosted = Find(window, index, status);
    return hosted == nullptr ? nullptr : hosted->window.get();
}

OmcStatus ControlHost::Placement(WindowHandle window, int index, Rect& placement)
{
    OmcStatus status = OmcStatus::kOk;
    if (const HostedControl* hosted = Find(window, index, status))
        placement = hosted->placement;
    return status;
}

OmcStatus ControlHost::SetPlacement(WindowHandle window, int index, const Rect& placement)
{
    OmcStatus status = OmcStatus::kOk;
    HostedControl* hosted = Find(window, index, status);
    if (hosted == nullptr)
        return status;
    // A refused rectangle leaves both the stored placement and the child window unchanged.
    if (!FitsAPage(placement))
        return OmcStatus::kBadArgument;
    hosted->placement = placement;
    hosted->window->MoveTo(placement);
    return OmcStatus::kOk;
}

OmcStatus ControlHost::SettingsText(WindowHandle window, int index, std::string& text)
{
    OmcStatus status = OmcStatus::kOk;
    if (const HostedControl* hosted = Find(window, index, status))
        text = WriteControlSettings(hosted->live.kind, hosted->live.properties);
    return status;
}

OmcStatus ControlHost::SetFilename(WindowHandle window, int index, std::string_view path)
{
    OmcStatus status = OmcStatus::kOk;
    HostedControl* hosted = Find(window, index, status);
    if (hosted == nullptr)
        return status;
    hosted->live.properties.filename = std::string(path);
    // The file is read at once and the control repainted, whereas SetOriginalFilename only stores
    // the path.
    LoadPlot(hosted->live);
    hosted->window->RequestRepaint();
    return OmcStatus::kOk;
}

OmcStatus ControlHost::SetOriginalFilename(WindowHandle window, int index, std::string_view path)
{
    OmcStatus status = OmcStatus::kOk;
    HostedControl* hosted = Find(window, index, status);
    if (hosted != nullptr)
        hosted->live.properties.originalFilename = std::string(path);
    return status;
}

void ControlHost::SetEditMode(bool on)
{
    // Repaints only when the mode actually changes; controls placed later get the current mode
    // when their window is made.
    if (editMode_ == on)
        return;
    editMode_ = on;
    RepaintAll();
}

std::vector<LiveControl*> ControlHost::AllControls() const
{
    std::vector<LiveControl*> all;
    for (const auto& [handle, attached] : windows_)
        for (const auto& hosted : attached.controls)
            all.push_back(&hosted->live);
    return all;
}

OmcStatus ControlHost::AddProbeData(std::int32_t number, double value)
{
    const std::vector<LiveControl*> all = AllControls();
    // A false result from the registry is reported as kUnknownProbePoint.
    return probes_.AddData(number, value, all) ? OmcStatus::kOk : OmcStatus::kUnknownProbePoint;
}

void ControlHost::FlushProbeData()
{
    const std::vector<LiveControl*> all = AllControls();
    ProbeRegistry::Flush(all);
}

void ControlHost::UpdateControlValues(double time)
{
    std::vector<ControlWindow*> windows;
    std::vector<LiveControl*> all;
    // Both lists are filled in the same loop, so windows[i] belongs to all[i].
    for (const auto& [handle, attached] : windows_) {
        for (const auto& hosted : attached.controls) {
            all.push_back(&hosted->live);
            windows.push_back(hosted->window.get());
        }
    }
    // UpdateControls returns positions within all, which index windows directly.
    for (const std::size_t changed : probes_.UpdateControls(time, all))
        windows[changed]->RequestRepaint();
}

OmcStatus ControlHost::RepaintControl(WindowHandle window, int index)
{
    OmcStatus status = OmcStatus::kOk;
    if (HostedControl* hosted = Find(window, index, status))
        hosted->window->RequestRepaint();
    return status;
}

bool ControlHost::StillHosted(const HostedControl* hosted) const
{
    // A linear search by address over the controls of every window.
    for (const auto& [handle, attached] : windows_)
        for (const auto& control : attached.controls)
            if (control.get() == hosted)
                return true;
    return false;
}

OmcStatus ControlHost::ShowPropertiesDialog(WindowHandle window, int index, WindowHandle parent)
{
    OmcStatus status = OmcStatus::kOk;
    HostedControl* hosted = Find(window, index, status);
    if (hosted == nullptr)
        return status;
    if (!Application::Exists())
        return OmcStatus::kNoApplication;
    Application& application = Application::Instance();
    // A null or unknown parent falls back to the control's own window.
    Window* owner = parent ? application.FindWindow(parent) : nullptr;
    if (owner == nullptr)
        owner = application.FindWindow(window);
    // The dialog starts from the plot the control shows, not a read of its own.
    ControlPropertiesDialog dialog(
        hosted->live.kind, hosted->live.properties, probes_, owner, &hosted->live.state.plot);
    // DoModal runs the message loop, so any host call, including RemoveControl, may run before it
    // returns; hosted is used again only after StillHosted.
    if (dialog.DoModal() != kIdOk)
        return OmcStatus::kCancelled;
    // The program may have removed the control while the dialog was open.
    if (!StillHosted(hosted))
        return OmcStatus::kUnknownIndex;
    // Compared before the properties are overwritten; after the assignment the change could no
    // longer be seen.
    const bool fileChanged = dialog.Properties().filename != hosted->live.properties.filename;
    hosted->live.properties = dialog.Properties();
    // The rings are fitted again because the edited properties may have a different pen count.
    FitRings(hosted->live);
    // A file the dialog read is not read again; one it did not read is.
    if (std::optional<PlotterData> plot = dialog.TakePlot())
        hosted->live.state.plot = std::move(*plot);
    else if (fileChanged)
        LoadPlot(hosted->live);
    hosted->window->RequestRepaint();
    return OmcStatus::kOk;
}

void ControlHost::RepaintAll()
{
    for (const auto& [handle, attached] : windows_)
        for (const auto& hosted : attached.controls)
            hosted->window->RequestRepaint();
}

OmcStatus ControlHost::KindPicture(int kind, BitmapHandle& handle)
{
    if (kind != 0 && FindControlKind(kind) == nullptr)
        return OmcStatus::kUnknownKind;
    if (!Application::Exists())
        return OmcStatus::kNoApplication;
    constexpr int kSide = 32;
    ControlProperties properties;
    // Two pens, the second with its own colour, so a chart picture shows two lines that can be
    // told apart.
    properties.pens.resize(2);
    properties.pens[1].colour = {200, 0, 0};
    properties.text = "Abc";
    ControlState state;
    state.hasValue = true;
    state.value = 62.5;
    if (kind == kind::kScrollingChart) {
        state.pens.resize(2);
        // 60 samples at times 0 to 59, with state.time at 59, fill the chart up to its current
        // time.
        for (int i = 0; i < 60; ++i) {
            state.pens[0].Push({double(i), 50.0 + 30.0 * std::sin(i / 6.0)});
            state.pens[1].Push({double(i), 50.0 + 20.0 * std::cos(i / 9.0)});
        }
        state.time = 59.0;
    }
    Bitmap picture(kSide, kSide);
    {
        MemoryContext dc(picture);
        PaintControl({dc, Rect{0, 0, kSide, kSide}, kind, properties, state});
        dc.Flush();
    }
    handle = Application::Instance().BitmapHandles().Take(std::move(picture));
    return OmcStatus::kOk;
}

}  // namespace corvane::omc
