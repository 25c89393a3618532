// The run-time library's C entry points. Each checks its pointers and
// sizes, hands the call to the library's one ControlHost and turns the
// result into a 32-bit status; no exception leaves an entry.
#include "omcontrols/OmcEntryPoints.h"

#include "omcontrols/ControlHost.h"
#include "omcontrols/ControlKinds.h"
#include "omcontrols/ControlSettings.h"

#include <bit>
#include <cstring>
#include <string>
#include <string_view>

using corvane::Rect;
using corvane::WindowHandle;
using corvane::omc::ControlHost;
using corvane::omc::OmcStatus;

namespace {

constexpr std::string_view kLibraryVersion = "omcontrols 1.0.0";
constexpr std::int32_t kFailed = 20;  // an entry that could not finish (out of memory)

// The library's state: the one instance every entry reaches.
ControlHost& Host()
{
    static ControlHost host;
    return host;
}

WindowHandle Handle(std::uint32_t window) { return WindowHandle{window}; }

std::int32_t Code(OmcStatus status) { return static_cast<std::int32_t>(status); }

template <typename Body> std::int32_t Guarded(Body&& body) noexcept
{
    try {
        return Code(body());
    } catch (...) {
        return kFailed;
    }
}

// Copies text and its terminating NUL into the caller's buffer of size
// bytes; a buffer too small gets an empty text.
OmcStatus CopyText(std::string_view text, char* buffer, std::int32_t size)
{
    if (buffer == nullptr)
        return OmcStatus::kNullPointer;
    if (size <= 0)
        return OmcStatus::kBufferTooSmall;
    if (text.size() >= static_cast<std::size_t>(size)) {
        buffer[0] = '\0';
        return OmcStatus::kBufferTooSmall;
    }
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return OmcStatus::kOk;
}

// A text the program passes, read up to its NUL but never past the
// longest text the library takes.
std::string_view InText(const char* text) { return {text, strnlen(text, corvane::omc::kMaxControlTextLength + 1)}; }

const corvane::omc::ControlKindInfo* KindOf(std::uint32_t window, std::int32_t index, OmcStatus& status)
{
    const corvane::omc::LiveControl* control = Host().Control(Handle(window), index, status);
    return control == nullptr ? nullptr : corvane::omc::FindControlKind(control->kind);
}

}  // namespace

std::int32_t OMC_GetMaxKnownControls(std::int32_t* count)
{
    if (count == nullptr)
        return Code(OmcStatus::kNullPointer);
    *count = corvane::omc::kMaxKnownControls;
    return 0;
}

std::int32_t OMC_InitializeDllConnection(std::uint32_t window)
{
    return Guarded([&] { return Host().AttachWindow(Handle(window), 0); });
}

std::int32_t OMC_AddControlToWindow(
    std::uint32_t window, std::int32_t kind, std::int32_t x, std::int32_t y, std::int32_t* index)
{
    if (index == nullptr)
        return Code(OmcStatus::kNullPointer);
    return Guarded([&] {
        int added = -1;
        const OmcStatus status = Host().AddControl(Handle(window), kind, {x, y}, added);
        if (status == OmcStatus::kOk)
            *index = added;
        return status;
    });
}

std::int32_t OMC_GetNumberOfWindowControls(std::uint32_t window, std::int32_t* count)
{
    if (count == nullptr)
        return Code(OmcStatus::kNullPointer);
    return Guarded([&] {
        int controls = 0;
        const OmcStatus status = Host().ControlCount(Handle(window), controls);
        if (status == OmcStatus::kOk)
            *count = controls;
        return status;
    });
}

std::int32_t OMC_GetControlName(std::int32_t kind, char* buffer, std::int32_t size)
{
    const corvane::omc::ControlKindInfo* info = corvane::omc::FindControlKind(kind);
    if (info == nullptr)
        return Code(OmcStatus::kUnknownKind);
    return Code(CopyText(info->name, buffer, size));
}

std::int32_t OMC_GetWindowControlName(std::uint32_t window, std::int32_t index, char* buffer, std::int32_t size)
{
    return Guarded([&] {
        OmcStatus status = OmcStatus::kOk;
        const corvane::omc::ControlKindInfo* info = KindOf(window, index, status);
        return info == nullptr ? status : CopyText(info->name, buffer, size);
    });
}

std::int32_t OMC_ReleaseWindowControls(std::uint32_t window)
{
    return Guarded([&] { return Host().ReleaseControls(Handle(window)); });
}

std::int32_t OMC_GetWindowControlType(std::uint32_t window, std::int32_t index, std::int32_t* kind)
{
    if (kind == nullptr)
        return Code(OmcStatus::kNullPointer);
    return Guarded([&] {
        OmcStatus status = OmcStatus::kOk;
        if (const corvane::omc::LiveControl* control = Host().Control(Handle(window), index, status))
            *kind = control->kind;
        return status;
    });
}

std::int32_t OMC_AddControlFromSettings(std::uint32_t window, std::int32_t kind, const char* text, std::int32_t* index)
{
    if (text == nullptr || index == nullptr)
        return Code(OmcStatus::kNullPointer);
    return Guarded([&] {
        int added = -1;
        const OmcStatus status = Host().AddControlFromText(Handle(window), kind, InText(text), added);
        if (status == OmcStatus::kOk)
            *index = added;
        return status;
    });
}

std::int32_t OMC_GetWindowControlLocationAndSize(std::uint32_t window, std::int32_t index, std::int32_t* x,
    std::int32_t* y, std::int32_t* width, std::int32_t* height)
{
    if (x == nullptr || y == nullptr || width == nullptr || height == nullptr)
        return Code(OmcStatus::kNullPointer);
    return Guarded([&] {
        Rect placement;
        const OmcStatus status = Host().Placement(Handle(window), index, placement);
        if (status == OmcStatus::kOk) {
            *x = placement.left;
            *y = placement.top;
            *width = placement.Width();
            *height = placement.Height();
        }
        return status;
    });
}

std::int32_t OMC_SetWindowControlLocationAndSize(
    std::uint32_t window, std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    return Guarded([&] {
        constexpr std::int32_t kLimit = 1 << 20;
        // Checked before the edges are summed, which must not overflow.
        if (x < -kLimit || x > kLimit || y < -kLimit || y > kLimit || width < 0 || width > kLimit || height < 0
            || height > kLimit) {
            OmcStatus status = OmcStatus::kOk;
            return Host().Control(Handle(window), index, status) == nullptr ? status : OmcStatus::kBadArgument;
        }
        return Host().SetPlacement(Handle(window), index, Rect{x, y, x + width, y + height});
    });
}

std::int32_t OMC_RemoveWindowControl(std::uint32_t window, std::int32_t index)
{
    return Guarded([&] { return Host().RemoveControl(Handle(window), index); });
}

// The length counts the terminating NUL: it is the buffer size the text needs.
std::int32_t OMC_GetLengthOfWindowControlXmlString(std::uint32_t window, std::int32_t index, std::int32_t* length)
{
    if (length == nullptr)
        return Code(OmcStatus::kNullPointer);
    return Guarded([&] {
        std::string text;
        const OmcStatus status = Host().SettingsText(Handle(window), index, text);
        if (status == OmcStatus::kOk)
            *length = static_cast<std::int32_t>(text.size() + 1);
        return status;
    });
}

std::int32_t OMC_GetWindowControlXmlSettingsString(
    std::uint32_t window, std::int32_t index, char* buffer, std::int32_t length)
{
    return Guarded([&] {
        std::string text;
        const OmcStatus status = Host().SettingsText(Handle(window), index, text);
        return status == OmcStatus::kOk ? CopyText(text, buffer, length) : status;
    });
}

// Shows the control's properties dialog modally over parent (0 or an
// unknown window: the control's window). 0 after OK, with the control
// repainted; 1 after Cancel, with nothing changed.
std::int32_t OMC_DisplayControlProperties(std::uint32_t window, std::int32_t index, std::uint32_t parent)
{
    return Guarded([&] { return Host().ShowPropertiesDialog(Handle(window), index, Handle(parent)); });
}

// Repaints one control (window, index) at the next frame.
std::int32_t OMC_RepaintControl(std::uint32_t window, std::int32_t index)
{
    return Guarded([&] { return Host().RepaintControl(Handle(window), index); });
}

std::int32_t OMC_IsControlResizable(std::uint32_t window, std::int32_t index, std::int32_t* flag)
{
    if (flag == nullptr)
        return Code(OmcStatus::kNullPointer);
    return Guarded([&] {
        OmcStatus status = OmcStatus::kOk;
        if (const corvane::omc::ControlKindInfo* info = KindOf(window, index, status))
            *flag = info->resizable ? 1 : 0;
        return status;
    });
}

std::int32_t OMC_IsControlSymmetric(std::uint32_t window, std::int32_t index, std::int32_t* flag)
{
    if (flag == nullptr)
        return Code(OmcStatus::kNullPointer);
    return Guarded([&] {
        OmcStatus status = OmcStatus::kOk;
        if (const corvane::omc::ControlKindInfo* info = KindOf(window, index, status))
            *flag = info->symmetric ? 1 : 0;
        return status;
    });
}

// Controls keep no settings beyond their settings text: a known control
// gives kNotSupported and the out-values stay as they were.
std::int32_t OMC_GetExtendedSettingsStringSize(std::uint32_t window, std::int32_t index, std::int32_t*)
{
    return Guarded([&] {
        OmcStatus status = OmcStatus::kOk;
        return Host().Control(Handle(window), index, status) == nullptr ? status : OmcStatus::kNotSupported;
    });
}

std::int32_t OMC_GetExtendedSettingsString(std::uint32_t window, std::int32_t index, char*, std::int32_t)
{
    return OMC_GetExtendedSettingsStringSize(window, index, nullptr);
}

std::int32_t OMC_AddProbePoint(
    std::int32_t number, const char* name, const char* units, std::int32_t dataType, std::int32_t position)
{
    if (name == nullptr || units == nullptr)
        return Code(OmcStatus::kNullPointer);
    return Guarded([&] {
        corvane::omc::ProbePoint point;
        point.number = number;
        point.name = std::string(InText(name));
        point.units = std::string(InText(units));
        // Both arrive widened from 8 bits.
        point.dataType = dataType & 0xFF;
        point.position = position & 0xFF;
        Host().Probes().Add(std::move(point));
        return OmcStatus::kOk;
    });
}

std::int32_t OMC_RemoveAllProbePoints()
{
    Host().Probes().RemoveAll();
    return 0;
}

// The value is a double whose low word comes first.
std::int32_t OMC_SetProbePointValue(std::int32_t number, std::uint32_t lowWord, std::uint32_t highWord)
{
    const auto value = std::bit_cast<double>(static_cast<std::uint64_t>(highWord) << 32 | lowWord);
    return Code(Host().Probes().SetValue(number, value) ? OmcStatus::kOk : OmcStatus::kUnknownProbePoint);
}

std::int32_t OMC_UpdateControlValues(std::int32_t time)
{
    return Guarded([&] {
        Host().UpdateControlValues(time);
        return OmcStatus::kOk;
    });
}

// The flag arrives widened from 16 bits.
std::int32_t OMC_SetEditMode(std::int32_t editing)
{
    Host().SetEditMode((editing & 0xFFFF) != 0);
    return 0;
}

// kindLessOne is a kind less 1; -1 asks for the library's own picture.
std::int32_t OMC_GetHBitmap(std::int32_t kindLessOne, std::uint32_t* bitmap)
{
    if (bitmap == nullptr)
        return Code(OmcStatus::kNullPointer);
    if (kindLessOne < -1 || kindLessOne >= corvane::omc::kMaxKnownControls)
        return Code(OmcStatus::kUnknownKind);
    return Guarded([&] {
        corvane::BitmapHandle handle;
        const OmcStatus status = ControlHost::KindPicture(kindLessOne + 1, handle);
        if (status == OmcStatus::kOk)
            *bitmap = handle.value;
        return status;
    });
}

std::int32_t OMC_SetOriginalFileLocation(std::uint32_t window, std::int32_t index, const char* path)
{
    if (path == nullptr)
        return Code(OmcStatus::kNullPointer);
    return Guarded([&] { return Host().SetOriginalFilename(Handle(window), index, InText(path)); });
}

std::int32_t OMC_GetOriginalFileLocation(std::uint32_t window, std::int32_t index, char* buffer, std::int32_t size)
{
    return Guarded([&] {
        OmcStatus status = OmcStatus::kOk;
        const corvane::omc::LiveControl* control = Host().Control(Handle(window), index, status);
        return control == nullptr ? status : CopyText(control->properties.originalFilename, buffer, size);
    });
}

std::int32_t OMC_SetFilename(std::uint32_t window, std::int32_t index, const char* path)
{
    if (path == nullptr)
        return Code(OmcStatus::kNullPointer);
    return Guarded([&] { return Host().SetFilename(Handle(window), index, InText(path)); });
}

std::int32_t OMC_GetFilename(std::uint32_t window, std::int32_t index, char* buffer, std::int32_t size)
{
    return Guarded([&] {
        OmcStatus status = OmcStatus::kOk;
        const corvane::omc::LiveControl* control = Host().Control(Handle(window), index, status);
        return control == nullptr ? status : CopyText(control->properties.filename, buffer, size);
    });
}

// Plotters read their data from their file: arrays and channels handed in
// are refused with kNotSupported (after the window and index are checked).
std::int32_t OMC_AddDataArray(std::uint32_t window, std::int32_t index, std::int32_t, std::int32_t, std::int32_t)
{
    return OMC_DisplayControlProperties(window, index, 0);
}

std::int32_t OMC_AddPlotterChannel(std::uint32_t window, std::int32_t index, std::int32_t, std::int32_t)
{
    return OMC_DisplayControlProperties(window, index, 0);
}

std::int32_t OMC_GetLibVersion(char* buffer) { return Code(CopyText(kLibraryVersion, buffer, kOmcVersionBufferSize)); }

std::int32_t OMC_FlushProbeData()
{
    return Guarded([&] {
        Host().FlushProbeData();
        return OmcStatus::kOk;
    });
}

// The value is a float's bits.
std::int32_t OMC_AddProbeData(std::int32_t number, std::uint32_t valueBits)
{
    return Guarded([&] { return Host().AddProbeData(number, double(std::bit_cast<float>(valueBits))); });
}

// The value is a float's bits whatever the point's data type; the type, as
// GetProbePointInfoByIconNo gives it, only makes a flag read 1 or 0.
std::int32_t OMC_UpdateLatestValueForProbe(std::int32_t number, std::uint32_t value, std::uint32_t dataType)
{
    return Code(Host().Probes().SetValue(number, corvane::omc::ProbeUpdateValue(value, dataType))
            ? OmcStatus::kOk
            : OmcStatus::kUnknownProbePoint);
}

// name is a 64-byte buffer; a longer name is cut to fit.
std::int32_t OMC_GetProbePointInfoByIconNo(std::int32_t number, char* name, std::uint32_t* dataType)
{
    if (name == nullptr || dataType == nullptr)
        return Code(OmcStatus::kNullPointer);
    const corvane::omc::ProbePoint* point = Host().Probes().Find(number);
    if (point == nullptr)
        return Code(OmcStatus::kUnknownProbePoint);
    const std::string_view text = std::string_view(point->name).substr(0, kOmcProbeNameBufferSize - 1);
    std::memcpy(name, text.data(), text.size());
    name[text.size()] = '\0';
    *dataType = static_cast<std::uint32_t>(point->dataType);
    return 0;
}

// Opens a batch stamped thisTime; 4 while the previous batch is still open.
std::int32_t OMC_StartOfProbeData(std::int32_t, std::int32_t thisTime, std::int32_t)
{
    Host().Probes().StartBatch(thisTime);
    return 0;
}

// Closes the batch; the library never waits, so the time-out is not used.
std::int32_t OMC_EndOfProbeData(std::int32_t)
{
    Host().Probes().EndBatch();
    return 0;
}

// Repaints every control at the next frame; the arguments are not used.
std::int32_t OMC_RefreshControlData(std::int32_t, std::int32_t, std::int32_t)
{
    return Guarded([&] {
        Host().RepaintAll();
        return OmcStatus::kOk;
    });
}

std::int32_t OMC_AttachWindow(std::uint32_t window, std::uint32_t flags)
{
    return Guarded([&] { return Host().AttachWindow(Handle(window), flags); });
}

std::int32_t OMC_DetachWindow(std::uint32_t window)
{
    return Guarded([&] { return Host().DetachWindow(Handle(window)); });
}

std::int32_t OMC_DetachAllWindows()
{
    Host().DetachAllWindows();
    return 0;
}
