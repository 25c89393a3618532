/*
 * Declares the library's exported C entry points and the buffer sizes they work with. Each entry
 * hands its checked arguments to one ControlHost shared by all calls, so windows, controls and
 * probe points set up through one entry are seen by every later one. Control entries name a
 * control by window and index. Probe entries name a point by its number.
 */
#pragma once

// The run-time library's entry points, in the order the program resolves
// them. Every argument is 32 bits wide; texts, buffers and out-values are
// pointers. Each returns 0 on success or an OmcStatus code. Window handles
// are the platform's WindowHandle values.
#include <cstdint>

// extern "C" keeps the names unmangled so the program can resolve them by name, and default
// visibility keeps them exported even when the library is built with hidden symbols.
#define OMC_EXPORT extern "C" __attribute__((visibility("default")))

OMC_EXPORT std::int32_t OMC_GetMaxKnownControls(std::int32_t* count);
OMC_EXPORT std::int32_t OMC_InitializeDllConnection(std::uint32_t window);
// The index is written only when the add succeeds.
OMC_EXPORT std::int32_t OMC_AddControlToWindow(
    std::uint32_t window, std::int32_t kind, std::int32_t x, std::int32_t y, std::int32_t* index);
OMC_EXPORT std::int32_t OMC_GetNumberOfWindowControls(std::uint32_t window, std::int32_t* count);
OMC_EXPORT std::int32_t OMC_GetControlName(std::int32_t kind, char* buffer, std::int32_t size);
OMC_EXPORT std::int32_t OMC_GetWindowControlName(
    std::uint32_t window, std::int32_t index, char* buffer, std::int32_t size);
OMC_EXPORT std::int32_t OMC_ReleaseWindowControls(std::uint32_t window);
OMC_EXPORT std::int32_t OMC_GetWindowControlType(std::uint32_t window, std::int32_t index, std::int32_t* kind);
OMC_EXPORT std::int32_t OMC_AddControlFromSettings(
    std::uint32_t window, std::int32_t kind, const char* text, std::int32_t* index);
OMC_EXPORT std::int32_t OMC_GetWindowControlLocationAndSize(std::uint32_t window, std::int32_t index, std::int32_t* x,
    std::int32_t* y, std::int32_t* width, std::int32_t* height);
// Coordinates outside ±2^20, or a width or height outside 0..2^20, give kBadArgument for an
// existing control and the lookup's failure otherwise.
OMC_EXPORT std::int32_t OMC_SetWindowControlLocationAndSize(
    std::uint32_t window, std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
OMC_EXPORT std::int32_t OMC_RemoveWindowControl(std::uint32_t window, std::int32_t index);
// Sizes the buffer for OMC_GetWindowControlXmlSettingsString: a buffer one byte shorter than this
// length gets an empty text and kBufferTooSmall.
OMC_EXPORT std::int32_t OMC_GetLengthOfWindowControlXmlString(
    std::uint32_t window, std::int32_t index, std::int32_t* length);
OMC_EXPORT std::int32_t OMC_GetWindowControlXmlSettingsString(
    std::uint32_t window, std::int32_t index, char* buffer, std::int32_t length);
OMC_EXPORT std::int32_t OMC_DisplayControlProperties(std::uint32_t window, std::int32_t index, std::uint32_t parent);
OMC_EXPORT std::int32_t OMC_RepaintControl(std::uint32_t window, std::int32_t index);
OMC_EXPORT std::int32_t OMC_IsControlResizable(std::uint32_t window, std::int32_t index, std::int32_t* flag);
OMC_EXPORT std::int32_t OMC_IsControlSymmetric(std::uint32_t window, std::int32_t index, std::int32_t* flag);
OMC_EXPORT std::int32_t OMC_GetExtendedSettingsStringSize(std::uint32_t window, std::int32_t index, std::int32_t* size);
// Checks only the control and returns what the size entry returns; the buffer is never written.
OMC_EXPORT std::int32_t OMC_GetExtendedSettingsString(
    std::uint32_t window, std::int32_t index, char* buffer, std::int32_t size);
OMC_EXPORT std::int32_t OMC_AddProbePoint(
    std::int32_t number, const char* name, const char* units, std::int32_t dataType, std::int32_t position);
OMC_EXPORT std::int32_t OMC_RemoveAllProbePoints();
// The halves rejoin as high << 32 | low before the bits are read as a double: high 0x3FF00000 with
// low 0 gives 1.0.
OMC_EXPORT std::int32_t OMC_SetProbePointValue(std::int32_t number, std::uint32_t lowWord, std::uint32_t highWord);
OMC_EXPORT std::int32_t OMC_UpdateControlValues(std::int32_t time);
// Only the low 16 bits count, so 0x10000 turns edit mode off.
OMC_EXPORT std::int32_t OMC_SetEditMode(std::int32_t editing);
// Accepts -1 to kMaxKnownControls - 1 and looks up kind kindLessOne + 1, so -1 gives kind 0.
OMC_EXPORT std::int32_t OMC_GetHBitmap(std::int32_t kindLessOne, std::uint32_t* bitmap);
OMC_EXPORT std::int32_t OMC_SetOriginalFileLocation(std::uint32_t window, std::int32_t index, const char* path);
OMC_EXPORT std::int32_t OMC_GetOriginalFileLocation(
    std::uint32_t window, std::int32_t index, char* buffer, std::int32_t size);
OMC_EXPORT std::int32_t OMC_SetFilename(std::uint32_t window, std::int32_t index, const char* path);
OMC_EXPORT std::int32_t OMC_GetFilename(std::uint32_t window, std::int32_t index, char* buffer, std::int32_t size);
OMC_EXPORT std::int32_t OMC_AddDataArray(
    std::uint32_t window, std::int32_t index, std::int32_t a, std::int32_t b, std::int32_t c);
OMC_EXPORT std::int32_t OMC_AddPlotterChannel(std::uint32_t window, std::int32_t index, std::int32_t a, std::int32_t b);
OMC_EXPORT std::int32_t OMC_GetLibVersion(char* buffer);
OMC_EXPORT std::int32_t OMC_FlushProbeData();
OMC_EXPORT std::int32_t OMC_AddProbeData(std::int32_t number, std::uint32_t valueBits);
OMC_EXPORT std::int32_t OMC_UpdateLatestValueForProbe(std::int32_t number, std::uint32_t value, std::uint32_t dataType);
OMC_EXPORT std::int32_t OMC_GetProbePointInfoByIconNo(std::int32_t number, char* name, std::uint32_t* dataType);
// Only thisTime reaches the probe list; firstTime and count are ignored.
OMC_EXPORT std::int32_t OMC_StartOfProbeData(std::int32_t firstTime, std::int32_t thisTime, std::int32_t count);
OMC_EXPORT std::int32_t OMC_EndOfProbeData(std::int32_t timeoutMs);
OMC_EXPORT std::int32_t OMC_RefreshControlData(std::int32_t a, std::int32_t b, std::int32_t c);
OMC_EXPORT std::int32_t OMC_AttachWindow(std::uint32_t window, std::uint32_t flags);
OMC_EXPORT std::int32_t OMC_DetachWindow(std::uint32_t window);
OMC_EXPORT std::int32_t OMC_DetachAllWindows();

// Buffer sizes the program passes or the entries assume.
inline constexpr std::int32_t kOmcNameBufferSize = 50;
// OMC_GetLibVersion takes no size and assumes its buffer holds this many bytes.
inline constexpr std::int32_t kOmcVersionBufferSize = 60;
inline constexpr std::int32_t kOmcFileBufferSize = 260;
// OMC_GetProbePointInfoByIconNo copies at most 63 characters of a name, then the NUL.
inline constexpr std::int32_t kOmcProbeNameBufferSize = 64;
