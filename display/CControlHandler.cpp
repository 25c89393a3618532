/*
 * Loads the display-controls library at run time and forwards one call per library entry. The
 * X-macro list below drives both the typed pointer struct and the resolution loop, so one line in
 * the list adds a member and its lookup. LoadControlLibrary resolves every entry into a local
 * struct and copies it in only when all of them resolved, then optionally connects a window; the
 * status_ it sets gates every forwarding method. Forwarding methods pass fixed 32-bit arguments,
 * collect out-values in local int32 temporaries, and read library-filled text with a bounded
 * length. Path getters can grow their buffer by doubling until the library stops answering that it
 * is too small.
 */
#include "display/CControlHandler.h"

#include "omcontrols/OmcEntryPoints.h"
#include "omcontrols/OmcStatus.h"
#include "platform/Application.h"
#include "platform/PromptSink.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>

namespace corvane {

// Every entry of the library in the order it is resolved: its name without
// the "OMC_" prefix and the name its missing-address box gives (empty: a
// missing entry fails the load without a box).
#define CORVANE_OMC_ENTRIES(X)                                                                                         \
    X(GetMaxKnownControls, "GetMaxKnownControls")                                                                      \
    X(InitializeDllConnection, "InitializeDllConnection")                                                              \
    X(AddControlToWindow, "AddControlToWindow")                                                                        \
    X(GetNumberOfWindowControls, "GetNumberOfWindowControls")                                                          \
    X(GetControlName, "GetControlName")                                                                                \
    X(GetWindowControlName, "GetWindowControlName")                                                                    \
    X(ReleaseWindowControls, "ReleasewindowControls")                                                                  \
    X(GetWindowControlType, "GetWindowControlType")                                                                    \
    X(AddControlFromSettings, "AddControlFromSettings")                                                                \
    X(GetWindowControlLocationAndSize, "GetWindowControlLocationAndSize")                                              \
    X(SetWindowControlLocationAndSize, "SetWindowControlLocationAndSize")                                              \
    X(RemoveWindowControl, "RemoveWindowControl")                                                                      \
    X(GetLengthOfWindowControlXmlString, "GetLengthOfWindowControlXmlString")                                          \
    X(GetWindowControlXmlSettingsString, "GetWindowControlXmlSettingsString")                                          \
    X(DisplayControlProperties, "DisplayControlProperties")                                                            \
    X(RepaintControl, "RepaintControl")                                                                                \
    X(IsControlResizable, "IsControlResizable")                                                                        \
    X(IsControlSymmetric, "IsControlSymmetric")                                                                        \
    X(GetExtendedSettingsStringSize, "GetExtendedSettingsStringSize")                                                  \
    X(GetExtendedSettingsString, "GetExtendedSettingsString")                                                          \
    X(AddProbePoint, "AddProbePoint")                                                                                  \
    X(RemoveAllProbePoints, "RemoveAllProbePoints")                                                                    \
    X(SetProbePointValue, "SetProbePointValue")                                                                        \
    X(UpdateControlValues, "UpdateControlValues")                                                                      \
    X(SetEditMode, "SetEditMode")                                                                                      \
    X(GetHBitmap, "GetHBitmap")                                                                                        \
    X(SetOriginalFileLocation, "SetOriginalFileLocation")                                                              \
    X(GetOriginalFileLocation, "GetOriginalFileLocation")                                                              \
    X(SetFilename, "")                                                                                                 \
    X(GetFilename, "")                                                                                                 \
    X(AddDataArray, "")                                                                                                \
    X(AddPlotterChannel, "")                                                                                           \
    X(GetLibVersion, "")                                                                                               \
    X(FlushProbeData, "")                                                                                              \
    X(AddProbeData, "")                                                                                                \
    X(UpdateLatestValueForProbe, "")                                                                                   \
    X(GetProbePointInfoByIconNo, "")                                                                                   \
    X(StartOfProbeData, "")                                                                                            \
    X(EndOfProbeData, "")                                                                                              \
    X(RefreshControlData, "")                                                                                          \
    X(AttachWindow, "")                                                                                                \
    X(DetachWindow, "")                                                                                                \
    X(DetachAllWindows, "")

// The entry addresses, typed as the library declares them.
struct CControlHandler::Entries {
// decltype gives each member exactly the type of the library's declared OMC_ function, so a
// changed signature in that header changes the pointer and the resolve call with it; every member
// starts null.
#define CORVANE_OMC_POINTER(name, boxName) decltype(&OMC_##name) name = nullptr;
    // Expands to one member per list entry, in list order.
    CORVANE_OMC_ENTRIES(CORVANE_OMC_POINTER)
#undef CORVANE_OMC_POINTER
};

namespace {

// Passed to the library as the length of every control-name buffer, so it knows where to stop
// writing.
constexpr std::int32_t kNameBufferSize = kOmcNameBufferSize;  // 50

// Shows the text in an OK-only box through the application's prompt sink and ignores the answer;
// with no Application instance it shows nothing and returns.
void ShowBox(std::string text)
{
    if (!Application::Exists())
        return;
    MessageBoxRequest request;
    request.text = std::move(text);
    request.buttons = MessageBoxButtons::Ok;
    (void)Application::Instance().Prompts().ShowMessageBox(request);
}

// Makes each argument's 32-bit width explicit at the call; where int is already 32 bits the value
// is unchanged.
std::int32_t Wide(int value) { return static_cast<std::int32_t>(value); }

// A NUL-terminated text of a buffer the library filled, never past its end.
std::string TextOf(const char* buffer, std::size_t size) { return std::string(buffer, strnlen(buffer, size)); }

// A file path is asked for in a buffer of the library's usual size, and
// again in one twice as large while the library answers that it does not
// fit, up to kLongestFilePath bytes: a picture in a deep folder is read
// whole, never cut.
constexpr std::size_t kLongestFilePath = std::size_t{1} << 20;
// The library's too-small status as a plain int, so it compares directly with the int results the
// entries return.
constexpr int kBufferTooSmall = static_cast<int>(omc::OmcStatus::kBufferTooSmall);

// read takes a buffer and its size and returns the library's status. Worked case: if the first
// call answers too small and the second answers 0, the loop stops after two calls, with a buffer
// twice kOmcFileBufferSize. If every size up to kLongestFilePath is too small, the last too-small
// result is returned, with the text from the largest buffer tried.
template <typename Read> int ReadWholePath(Read read, std::string& path)
{
    // Reassigned on each pass, so every call sees a zeroed buffer of the new size.
    std::string buffer;
    // Seeded with the too-small status so the loop test passes and read runs at least once.
    int result = kBufferTooSmall;
    for (std::size_t size = static_cast<std::size_t>(kOmcFileBufferSize);
         result == kBufferTooSmall && size <= kLongestFilePath; size *= 2) {
        buffer.assign(size, '\0');
        result = read(buffer.data(), static_cast<std::int32_t>(size));
    }
    // Taken from the buffer of the last call; the strnlen bound keeps an unterminated answer
    // inside the buffer.
    path = TextOf(buffer.data(), buffer.size());
    return result;
}

}  // namespace

// The entry struct exists from construction with every pointer null; forwarding methods do not
// call through it while status_ is not kLoaded.
CControlHandler::CControlHandler(std::string library)
    : library_(std::move(library)), entries_(std::make_unique<Entries>())
{}

// The library stays loaded for the rest of the run (it was loaded for the
// life of the process): windows and pictures it made may outlive the binding.
CControlHandler::~CControlHandler() = default;

// Steps: load the module, resolve every entry, publish the entries and mark loaded, then connect
// only when a window is given.
int CControlHandler::LoadControlLibrary(WindowHandle window)
{
    // Only a completed connection short-circuits. A binding loaded without a window has status_
    // kLoaded but connected_ false, so it goes through load and resolve again and can then
    // connect.
    if (connected_)
        return 0;
    // On failure status_ keeps its previous value and the box carries the module's own error text.
    if (!module_.LoadForProcessLifetime(LocateProgramLibrary(library_))) {
        ShowBox("AfxLoadLibrary had an error\n" + module_.ErrorText());
        return 1;
    }
    // Resolved into a local struct, so a failure part way leaves entries_ and status_ as they
    // were; only a complete set is copied in.
    Entries found;
    // The function type is taken from the member's own pointer type, so each lookup asks for the
    // signature the member holds. The library name gets the prefix: GetMaxKnownControls is looked
    // up as "OMC_GetMaxKnownControls".
    const auto resolve = [this](auto& entry, std::string_view name, std::string_view boxName) {
        entry = module_.ResolveFunction<std::remove_pointer_t<std::remove_reference_t<decltype(entry)>>>(
            std::string("OMC_").append(name));
        if (entry != nullptr)
            return true;
        // Entries listed with an empty box name fail with no box; the others show "Proc" plus
        // their box name plus " address error".
        if (!boxName.empty())
            ShowBox(std::string("Proc").append(boxName).append(" address error\n"));
        return false;
    };
// One check per entry in list order; the first unresolved entry makes LoadControlLibrary return 1,
// and no later entry is looked up.
#define CORVANE_OMC_RESOLVE(name, boxName)                                                                             \
    if (!resolve(found.name, #name, boxName))                                                                          \
        return 1;
    CORVANE_OMC_ENTRIES(CORVANE_OMC_RESOLVE)
#undef CORVANE_OMC_RESOLVE
    *entries_ = found;
    // Marked loaded before connecting, so a connection that answers non-zero still leaves the
    // forwarding methods usable, with connected_ false.
    status_ = kLoaded;
    // No window: load and resolve only; a later call with a window connects.
    if (!window)
        return 0;
    // Catches any C++ exception that crosses the call boundary.
    try {
        if (entries_->InitializeDllConnection(window.value) != 0) {
            ShowBox("ProcInitializeDllConnection failed\n");
            return 1;
        }
    } catch (...) {
        // The library is in an unknown state: every call is refused from now on.
        status_ = kConnectionThrew;
        // kConnectionThrew stays in status_, so each forwarding method returns -1 rather than
        // calling into the library.
        return kConnectionThrew;
    }
    // Only a zero answer marks the binding connected, which makes every later LoadControlLibrary
    // return 0 at once.
    connected_ = true;
    return 0;
}

#undef CORVANE_OMC_ENTRIES

// Unlike the other methods this returns a count, not a status: 0 when not loaded and 0 when the
// library refuses, so neither case can be told apart from zero kinds.
int CControlHandler::GetMaxKnownControls()
{
    if (status_ != kLoaded)
        return 0;
    std::int32_t count = 0;
    // The count is read only when the library answered 0.
    return entries_->GetMaxKnownControls(&count) == 0 ? count : 0;
}

// Guard order is load status first, then null window, so an unloaded binding returns its status
// even for a null window. On either early return index is left as the caller had it.
int CControlHandler::AddControlToWindow(WindowHandle window, int type, int x, int y, int& index)
{
    if (status_ != kLoaded)
        return status_;
    if (!window)
        return kNoWindow;
    std::int32_t out = 0;
    const int result = entries_->AddControlToWindow(window.value, Wide(type), Wide(x), Wide(y), &out);
    // Written whatever the result; it is 0 when the library did not fill it.
    index = out;
    return result;
}

int CControlHandler::GetNumberOfWindowControls(WindowHandle window, int& count)
{
    if (status_ != kLoaded)
        return status_;
    if (!window)
        return kNoWindow;
    std::int32_t out = 0;
    const int result = entries_->GetNumberOfWindowControls(window.value, &out);
    count = out;
    return result;
}

// The zeroed buffer makes the name empty when the library writes nothing.
int CControlHandler::GetControlName(int type, std::string& name)
{
    if (status_ != kLoaded)
        return status_;
    std::array<char, kNameBufferSize> buffer{};
    const int result = entries_->GetControlName(Wide(type), buffer.data(), kNameBufferSize);
    // Read up to the first NUL or the buffer end.
    name = TextOf(buffer.data(), buffer.size());
    return result;
}

int CControlHandler::GetWindowControlName(WindowHandle window, int index, std::string& name)
{
    if (status_ != kLoaded)
        return status_;
    if (!window)
        return kNoWindow;
    std::array<char, kNameBufferSize> buffer{};
    const int result = entries_->GetWindowControlName(window.value, Wide(index), buffer.data(), kNameBufferSize);
    // Read up to the first NUL or the buffer end, as for control names.
    name = TextOf(buffer.data(), buffer.size());
    return result;
}

int CControlHandler::ReleaseWindowControls(WindowHandle window)
{
    if (status_ != kLoaded)
        return status_;
    if (!window)
        return kNoWindow;
    // Forwards as is; the guards above decide only whether the call happens.
    return entries_->ReleaseWindowControls(window.value);
}

int CControlHandler::GetWindowControlType(WindowHandle window, int index, int& type)
{
    if (status_ != kLoaded)
        return status_;
    if (!window)
        return kNoWindow;
    std::int32_t out = 0;
    const int result = entries_->GetWindowControlType(window.value, Wide(index), &out);
    type = out;
    return result;
}

int CControlHandler::AddControlFromSettings(WindowHandle window, int type, const std::string& controlText, int& index)
{
    if (status_ != kLoaded)
        return status_;
    if (!window)
        return kNoWindow;
    std::int32_t out = 0;
    // The text is passed as a C string that stays valid only for this call.
    const int result = entries_->AddControlFromSettings(window.value, Wide(type), controlText.c_str(), &out);
    index = out;
    return result;
}

int CControlHandler::GetWindowControlLocationAndSize(
    WindowHandle window, int index, int& x, int& y, int& width, int& height)
{
    if (status_ != kLoaded)
        return status_;
    if (!window)
        return kNoWindow;
    std::int32_t outX = 0;
    std::int32_t outY = 0;
    std::int32_t outWidth = 0;
    std::int32_t outHeight = 0;
    const int result
        = entries_->GetWindowControlLocationAndSize(window.value, Wide(index), &outX, &outY, &outWidth, &outHeight);
    // Each value is written whatever the result, 0 where the library left it unfilled.
    x = outX;
    y = outY;
    width = outWidth;
    height = outHeight;
    return result;
}

int CControlHandler::SetWindowControlLocationAndSize(
    WindowHandle window, int index, int x, int y, int width, int height)
{
    if (status_ != kLoaded)
        return status_;
    if (!window)
        return kNoWindow;
    return entries_->SetWindowControlLocationAndSize(
        window.value, Wide(index), Wide(x), Wide(y), Wide(width), Wide(height));
}

// Reads the current rectangle and sets it again with only the origin changed. Example: a control
// at (10,10) sized 80 by 20 moved to (50,5) is set to (50,5,80,20). Any failure of the read,
// including kNotLoaded and kNoWindow, is returned without a set.
int CControlHandler::MoveWindowControl(WindowHandle window, int index, int x, int y)
{
    int oldX = 0;
    int oldY = 0;
    int width = 0;
    int height = 0;
    if (const int result = GetWindowControlLocationAndSize(window, index, oldX, oldY, width, height); result != 0)
        return result;
    return SetWindowControlLocationAndSize(window, index, x, y, width, height);
}

int CControlHandler::RemoveWindowControl(WindowHandle window, int index)
{
    if (status_ != kLoaded)
        return status_;
    if (!window)
        return kNoWindow;
    return entries_->RemoveWindowControl(window.value, Wide(index));
}

int CControlHandler::GetLengthOfWindowControlXmlString(WindowHandle window, int index, int& length)
{
    if (status_ != kLoaded)
        return status_;
    if (!window)
        return kNoWindow;
    std::int32_t out = 0;
    const int result = entries_->GetLengthOfWindowControlXmlString(window.value, Wide(index), &out);
    length = out;
    return result;
}

// The buffer is exactly length bytes; the library is told length as given.
int CControlHandler::GetWindowControlXmlSettingsString(WindowHandle window, int index, int length, std::string& text)
{
    if (status_ != kLoaded)
        return status_;
    if (!window)
        return kNoWindow;
    // A buffer of the length asked for, never less than one byte for the NUL.
    std::string buffer(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    const int result
        = entries_->GetWindowControlXmlSettingsString(window.value, Wide(index), buffer.data(), Wide(length));
    // Read up to the first NUL or the buffer end.
    text = TextOf(buffer.data(), buffer.size());
    return result;
}

int CControlHandler::DisplayControlProperties(WindowHandle window, int index, WindowHandle parent)
{
    if (status_ != kLoaded)
        return status_;
    if (!window)
        return kNoWindow;
    // Only window is checked for null; parent is passed as given.
    return entries_->DisplayControlProperties(window.value, Wide(index), parent.value);
}

int CControlHandler::RepaintControl(WindowHandle window, int index)
{
    if (status_ != kLoaded)
        return status_;
    // Forwards the window as given.
    return entries_->RepaintControl(window.value, Wide(index));
}

int CControlHandler::IsControlResizable(WindowHandle window, int index, bool& resizable)
{
    if (status_ != kLoaded)
        return status_;
    if (!window)
        return kNoWindow;
    std::int32_t flag = 0;
    const int result = entries_->IsControlResizable(window.value, Wide(index), &flag);
    // Any non-zero flag counts as resizable.
    resizable = flag != 0;
    return result;
}

int CControlHandler::IsControlSymmetric(WindowHandle window, int index, bool& symmetric)
{
    if (status_ != kLoaded)
        return status_;
    if (!window)
        return kNoWindow;
    std::int32_t flag = 0;
    const int result = entries_->IsControlSymmetric(window.value, Wide(index), &flag);
    // Any non-zero flag counts as symmetric.
    symmetric = flag != 0;
    return result;
}

// Points are counted only while loaded, since the guard returns before the count.
int CControlHandler::AddProbePoint(
    int number, const std::string& name, const std::string& units, std::uint8_t dataType, std::uint8_t position)
{
    if (status_ != kLoaded)
        return status_;
    // dataType and position reach the library as single bytes, unchanged.
    const int result = entries_->AddProbePoint(Wide(number), name.c_str(), units.c_str(), dataType, position);
    // Counted whatever the library answered: callers size the cache's
    // elements by the points they offered.
    ++probePointCount_;
    return result;
}

int CControlHandler::RemoveAllProbePoints()
{
    // Reset before the load check, so the count returns to 0 even when nothing is forwarded.
    probePointCount_.store(0);
    if (status_ != kLoaded)
        return status_;
    return entries_->RemoveAllProbePoints();
}

int CControlHandler::SetProbePointValue(int number, double value)
{
    if (status_ != kLoaded)
        return status_;
    // The double's 64-bit pattern goes as two words, low first. Example: 1.0 is
    // 0x3FF0000000000000, sent as 0 and 0x3FF00000.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    return entries_->SetProbePointValue(
        Wide(number), static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32));
}

int CControlHandler::UpdateControlValues(std::uint32_t seconds)
{
    if (status_ != kLoaded)
        return status_;
    // Values above 0x7FFFFFFF reach the library as negative 32-bit numbers.
    return entries_->UpdateControlValues(static_cast<std::int32_t>(seconds));
}

int CControlHandler::SetEditMode(bool editing)
{
    if (status_ != kLoaded)
        return status_;
    return entries_->SetEditMode(editing ? 1 : 0);
}

// kindLessOne is passed unchanged; the returned 32-bit value is wrapped as a bitmap-table handle.
int CControlHandler::GetHBitmap(int kindLessOne, BitmapHandle& bitmap)
{
    if (status_ != kLoaded)
        return status_;
    std::uint32_t out = 0;
    const int result = entries_->GetHBitmap(Wide(kindLessOne), &out);
    bitmap = BitmapHandle{out};
    return result;
}

int CControlHandler::SetOriginalFileLocation(WindowHandle window, int index, const std::string& path)
{
    if (status_ != kLoaded)
        return status_;
    if (!window)
        return kNoWindow;
    return entries_->SetOriginalFileLocation(window.value, Wide(index), path.c_str());
}

int CControlHandler::GetOriginalFileLocation(WindowHandle window, int index, std::size_t bufferSize, std::string& path)
{
    if (status_ != kLoaded)
        return status_;
    if (!window)
        return kNoWindow;
    // The size the caller names, held to what a 32-bit argument carries.
    const std::size_t size = std::clamp<std::size_t>(bufferSize, 1, 0x7FFFFFFF);
    std::string buffer(size, '\0');
    const int result
        = entries_->GetOriginalFileLocation(window.value, Wide(index), buffer.data(), static_cast<std::int32_t>(size));
    // Read up to the first NUL or the buffer end.
    path = TextOf(buffer.data(), buffer.size());
    return result;
}

int CControlHandler::SetFilename(WindowHandle window, int index, const std::string& path)
{
    if (status_ != kLoaded)
        return status_;
    if (!window)
        return kNoWindow;
    return entries_->SetFilename(window.value, Wide(index), path.c_str());
}

// This overload takes no size and grows the buffer through ReadWholePath.
int CControlHandler::GetOriginalFileLocation(WindowHandle window, int index, std::string& path)
{
    if (status_ != kLoaded)
        return status_;
    if (!window)
        return kNoWindow;
    return ReadWholePath(
        [&](char* buffer, std::int32_t size) {
            return entries_->GetOriginalFileLocation(window.value, Wide(index), buffer, size);
        },
        path);
}

int CControlHandler::GetFilename(WindowHandle window, int index, std::string& path)
{
    if (status_ != kLoaded)
        return status_;
    if (!window)
        return kNoWindow;
    // Same growth as GetOriginalFileLocation; the library's too-small answer drives each retry.
    return ReadWholePath(
        [&](char* buffer, std::int32_t size) { return entries_->GetFilename(window.value, Wide(index), buffer, size); },
        path);
}

int CControlHandler::GetLibVersion(std::string& version)
{
    if (status_ != kLoaded)
        return status_;
    std::array<char, kOmcVersionBufferSize> buffer{};
    // The library gets no size, so the buffer's length is this fixed constant.
    const int result = entries_->GetLibVersion(buffer.data());
    version = TextOf(buffer.data(), buffer.size());
    return result;
}

int CControlHandler::FlushProbeData()
{
    if (status_ != kLoaded)
        return status_;
    return entries_->FlushProbeData();
}

int CControlHandler::AddProbeData(int number, float value)
{
    if (status_ != kLoaded)
        return status_;
    // The float goes as its 32-bit pattern, not as a converted integer: 1.0f is sent as
    // 0x3F800000.
    return entries_->AddProbeData(Wide(number), std::bit_cast<std::uint32_t>(value));
}

int CControlHandler::UpdateLatestValueForProbe(int number, float value, std::uint32_t word)
{
    if (status_ != kLoaded)
        return status_;
    // A thrown exception returns 0, the same value as success.
    try {
        return entries_->UpdateLatestValueForProbe(Wide(number), std::bit_cast<std::uint32_t>(value), word);
    } catch (...) {
        return 0;
    }
}

int CControlHandler::GetProbePointInfoByIconNo(int number, std::string& name, std::uint32_t& word)
{
    if (status_ != kLoaded)
        return status_;
    // Zeroed, so a throw before anything is written leaves name empty and word 0.
    std::array<char, kOmcProbeNameBufferSize> buffer{};
    std::uint32_t out = 0;
    int result = 0;
    try {
        result = entries_->GetProbePointInfoByIconNo(Wide(number), buffer.data(), &out);
    } catch (...) {
        result = 0;
    }
    name = TextOf(buffer.data(), buffer.size());
    word = out;
    return result;
}

int CControlHandler::StartOfProbeData(std::uint32_t firstSeconds, std::uint32_t seconds, int entryCount)
{
    if (status_ != kLoaded)
        return status_;
    // Both times reach the library as 32-bit signed values.
    return entries_->StartOfProbeData(
        static_cast<std::int32_t>(firstSeconds), static_cast<std::int32_t>(seconds), Wide(entryCount));
}

int CControlHandler::EndOfProbeData(std::uint32_t timeoutMs)
{
    if (status_ != kLoaded)
        return status_;
    return entries_->EndOfProbeData(static_cast<std::int32_t>(timeoutMs));
}

int CControlHandler::AttachWindow(WindowHandle window, std::uint32_t flags)
{
    if (status_ != kLoaded)
        return status_;
    // flags reach the library unchanged.
    return entries_->AttachWindow(window.value, flags);
}

int CControlHandler::DetachWindow(WindowHandle window)
{
    if (status_ != kLoaded)
        return status_;
    return entries_->DetachWindow(window.value);
}

int CControlHandler::DetachAllWindows()
{
    if (status_ != kLoaded)
        return status_;
    return entries_->DetachAllWindows();
}

}  // namespace corvane
