// A display-controls library of the tests' own: the 43 entries of the real
// one, answering as FakeOmcState says and writing down each call. A variant
// built with FAKE_OMC_OMIT_<entry> lacks that entry.
#include "omcontrols/OmcEntryPoints.h"

#include "FakeOmcState.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// One instance per loaded copy of the fake; FakeOmc_State hands out its address, so tests set the
// answers and read back the calls through it.
corvane::test::FakeOmcState state;

// Records name followed by each argument through std::to_string, using a fold over the pack, and
// answers with the shared state.result. Note("RepaintControl", 4, 7) records "RepaintControl 4 7".
// Every argument must be a type std::to_string accepts.
template <typename... Args> std::int32_t Note(const char* name, Args... args)
{
    std::string line = name;
    ((line += " " + std::to_string(args)), ...);
    state.calls.push_back(line);
    return state.result;
}

// Reads the bits as a float and prints them with %g, the same format the cache tests expect, so
// the bits of 1.5F give "1.5".
std::string Float(std::uint32_t bits)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(std::bit_cast<float>(bits)));
    return text;
}

// Copies at most size - 1 characters and always ends the text with a terminator. A null buffer or
// a size of 0 or less writes nothing, and size 4 with "Kind 25" leaves "Kin".
void Fill(char* buffer, std::int32_t size, const std::string& text)
{
    if (buffer != nullptr && size > 0) {
        const std::size_t room = static_cast<std::size_t>(size) - 1;
        const std::size_t length = text.size() < room ? text.size() : room;
        std::memcpy(buffer, text.data(), length);
        buffer[length] = '\0';
    }
}

}  // namespace

// C linkage and default visibility keep the plain name FakeOmc_State, so a loader can resolve it
// from the shared library.
extern "C" __attribute__((visibility("default"))) corvane::test::FakeOmcState* FakeOmc_State() { return &state; }

std::int32_t OMC_GetMaxKnownControls(std::int32_t* count)
{
    *count = 33;
    return Note("GetMaxKnownControls");
}
std::int32_t OMC_InitializeDllConnection(std::uint32_t window)
{
    // The call is noted first, so it is recorded even when it then throws. It answers
    // connectResult, not the shared result.
    Note("InitializeDllConnection", window);
    if (state.connectThrows)
        throw std::runtime_error("connection refused");
    return state.connectResult;
}
std::int32_t OMC_AddControlToWindow(
    std::uint32_t window, std::int32_t kind, std::int32_t x, std::int32_t y, std::int32_t* index)
{
    *index = 7;
    return Note("AddControlToWindow", window, kind, x, y);
}
std::int32_t OMC_GetNumberOfWindowControls(std::uint32_t window, std::int32_t* count)
{
    *count = 2;
    return Note("GetNumberOfWindowControls", window);
}
std::int32_t OMC_GetControlName(std::int32_t kind, char* buffer, std::int32_t size)
{
    Fill(buffer, size, "Kind " + std::to_string(kind));
    return Note("GetControlName", kind, size);
}
std::int32_t OMC_GetWindowControlName(std::uint32_t window, std::int32_t index, char* buffer, std::int32_t size)
{
    Fill(buffer, size, "Control " + std::to_string(index));
    return Note("GetWindowControlName", window, index, size);
}
#ifndef FAKE_OMC_OMIT_ReleaseWindowControls
std::int32_t OMC_ReleaseWindowControls(std::uint32_t window) { return Note("ReleaseWindowControls", window); }
#endif
std::int32_t OMC_GetWindowControlType(std::uint32_t window, std::int32_t index, std::int32_t* kind)
{
    *kind = 25;
    return Note("GetWindowControlType", window, index);
}
std::int32_t OMC_AddControlFromSettings(std::uint32_t window, std::int32_t kind, const char* text, std::int32_t* index)
{
    *index = 3;
    // Text arguments are folded into the name, because Note formats only numbers.
    return Note(("AddControlFromSettings " + std::string(text)).c_str(), window, kind);
}
std::int32_t OMC_GetWindowControlLocationAndSize(std::uint32_t window, std::int32_t index, std::int32_t* x,
    std::int32_t* y, std::int32_t* width, std::int32_t* height)
{
    *x = state.x;
    *y = state.y;
    *width = state.width;
    *height = state.height;
    return Note("GetWindowControlLocationAndSize", window, index);
}
std::int32_t OMC_SetWindowControlLocationAndSize(
    std::uint32_t window, std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    return Note("SetWindowControlLocationAndSize", window, index, x, y, width, height);
}
std::int32_t OMC_RemoveWindowControl(std::uint32_t window, std::int32_t index)
{
    return Note("RemoveWindowControl", window, index);
}
std::int32_t OMC_GetLengthOfWindowControlXmlString(std::uint32_t window, std::int32_t index, std::int32_t* length)
{
    *length = 6;
    return Note("GetLengthOfWindowControlXmlString", window, index);
}
std::int32_t OMC_GetWindowControlXmlSettingsString(
    std::uint32_t window, std::int32_t index, char* buffer, std::int32_t length)
{
    // Fill keeps length - 1 characters, so the length of 6 reported above yields "<V/>x".
    Fill(buffer, length, "<V/>xyz");
    return Note("GetWindowControlXmlSettingsString", window, index, length);
}
std::int32_t OMC_DisplayControlProperties(std::uint32_t window, std::int32_t index, std::uint32_t parent)
{
    return Note("DisplayControlProperties", window, index, parent);
}
std::int32_t OMC_RepaintControl(std::uint32_t window, std::int32_t index)
{
    return Note("RepaintControl", window, index);
}
std::int32_t OMC_IsControlResizable(std::uint32_t window, std::int32_t index, std::int32_t* flag)
{
    *flag = 1;
    return Note("IsControlResizable", window, index);
}
std::int32_t OMC_IsControlSymmetric(std::uint32_t window, std::int32_t index, std::int32_t* flag)
{
    *flag = 0;
    return Note("IsControlSymmetric", window, index);
}
// These entries record nothing and only answer state.result.
std::int32_t OMC_GetExtendedSettingsStringSize(std::uint32_t, std::int32_t, std::int32_t*) { return state.result; }
std::int32_t OMC_GetExtendedSettingsString(std::uint32_t, std::int32_t, char*, std::int32_t) { return state.result; }
std::int32_t OMC_AddProbePoint(
    std::int32_t number, const char* name, const char* units, std::int32_t dataType, std::int32_t position)
{
    return Note(("AddProbePoint " + std::string(name) + " " + units).c_str(), number, dataType, position);
}
std::int32_t OMC_RemoveAllProbePoints() { return Note("RemoveAllProbePoints"); }
std::int32_t OMC_SetProbePointValue(std::int32_t number, std::uint32_t lowWord, std::uint32_t highWord)
{
    return Note("SetProbePointValue", number, lowWord, highWord);
}
std::int32_t OMC_UpdateControlValues(std::int32_t time) { return Note("UpdateControlValues", time); }
std::int32_t OMC_SetEditMode(std::int32_t editing) { return Note("SetEditMode", editing); }
std::int32_t OMC_GetHBitmap(std::int32_t kindLessOne, std::uint32_t* bitmap)
{
    *bitmap = 900;
    return Note("GetHBitmap", kindLessOne);
}
std::int32_t OMC_SetOriginalFileLocation(std::uint32_t window, std::int32_t index, const char* path)
{
    return Note(("SetOriginalFileLocation " + std::string(path)).c_str(), window, index);
}
#ifndef FAKE_OMC_OMIT_GetOriginalFileLocation
std::int32_t OMC_GetOriginalFileLocation(std::uint32_t window, std::int32_t index, char* buffer, std::int32_t size)
{
    Fill(buffer, size, "/pictures/pump.png");
    return Note("GetOriginalFileLocation", window, index, size);
}
#endif
#ifndef FAKE_OMC_OMIT_SetFilename
std::int32_t OMC_SetFilename(std::uint32_t window, std::int32_t index, const char* path)
{
    return Note(("SetFilename " + std::string(path)).c_str(), window, index);
}
#endif
std::int32_t OMC_GetFilename(std::uint32_t window, std::int32_t index, char* buffer, std::int32_t size)
{
    Fill(buffer, size, "plot.dat");
    return Note("GetFilename", window, index, size);
}
std::int32_t OMC_AddDataArray(std::uint32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    return state.result;
}
std::int32_t OMC_AddPlotterChannel(std::uint32_t, std::int32_t, std::int32_t, std::int32_t) { return state.result; }
std::int32_t OMC_GetLibVersion(char* buffer)
{
    // The caller's buffer is taken to hold kOmcVersionBufferSize bytes, since no size is passed
    // in.
    Fill(buffer, kOmcVersionBufferSize, "fake omcontrols 1.0");
    return Note("GetLibVersion");
}
std::int32_t OMC_FlushProbeData() { return Note("FlushProbeData"); }
std::int32_t OMC_AddProbeData(std::int32_t number, std::uint32_t valueBits)
{
    return Note(("AddProbeData " + std::to_string(number) + " " + Float(valueBits)).c_str());
}
std::int32_t OMC_UpdateLatestValueForProbe(std::int32_t number, std::uint32_t value, std::uint32_t dataType)
{
    // When probeInfoThrows is set, this entry and GetProbePointInfoByIconNo both throw before
    // noting, so neither call appears in calls.
    if (state.probeInfoThrows)
        throw std::runtime_error("no such probe");
    return Note(("UpdateLatestValueForProbe " + std::to_string(number) + " " + Float(value)).c_str(), dataType);
}
std::int32_t OMC_GetProbePointInfoByIconNo(std::int32_t number, char* name, std::uint32_t* dataType)
{
    if (state.probeInfoThrows)
        throw std::runtime_error("no such probe");
    Fill(name, kOmcProbeNameBufferSize, "P" + std::to_string(number));
    *dataType = static_cast<std::uint32_t>(number) + 100U;
    return Note("GetProbePointInfoByIconNo", number);
}
std::int32_t OMC_StartOfProbeData(std::int32_t firstTime, std::int32_t thisTime, std::int32_t count)
{
    // Every call is counted, whether it is busy or not, so startCalls includes retries.
    ++state.startCalls;
    // A positive busyStarts answers busy (4) that many times, counting down; a negative one
    // answers busy on every call. Busy calls are not recorded in calls.
    if (state.busyStarts != 0) {
        if (state.busyStarts > 0)
            --state.busyStarts;
        return 4;
    }
    return Note("StartOfProbeData", firstTime, thisTime, count);
}
std::int32_t OMC_EndOfProbeData(std::int32_t timeoutMs) { return Note("EndOfProbeData", timeoutMs); }
std::int32_t OMC_RefreshControlData(std::int32_t, std::int32_t, std::int32_t) { return state.result; }
std::int32_t OMC_AttachWindow(std::uint32_t window, std::uint32_t flags) { return Note("AttachWindow", window, flags); }
std::int32_t OMC_DetachWindow(std::uint32_t window) { return Note("DetachWindow", window); }
#ifndef FAKE_OMC_OMIT_DetachAllWindows
std::int32_t OMC_DetachAllWindows() { return Note("DetachAllWindows"); }
#endif
