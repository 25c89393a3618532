// A GPIB library of the tests' own, built as "libgpib.so.0": the entries
// and variables of the Linux GPIB library that the bench meter code uses,
// with a SCPI multimeter listening at primary address 1 of board 0. The
// meter records every command it takes and answers "READ?" with its
// reading. The Sim... entries let a test set the meter up and look at what
// it received; the test loads the same file to reach them, so both share
// this state.
//
// Variants for the load checks: SIM_GPIB_OMIT_<name> leaves one name out
// (SIM_GPIB_OMIT_ibfind leaves out both find entries), SIM_GPIB_USER_NAMES
// exports ibfindA, user_ibsta and user_ibcnt in place of ibfind, ibsta and
// ibcnt.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#define SIM_EXPORT extern "C" __attribute__((visibility("default")))

#ifdef SIM_GPIB_USER_NAMES
#define SIM_GPIB_FIND ibfindA
#define SIM_GPIB_STATUS user_ibsta
#define SIM_GPIB_COUNT user_ibcnt
#else
#define SIM_GPIB_FIND ibfind
#define SIM_GPIB_STATUS ibsta
#define SIM_GPIB_COUNT ibcnt
#endif

#ifdef SIM_GPIB_OMIT_ibsta
namespace {
int SIM_GPIB_STATUS = 0;
}
#else
extern "C" {
__attribute__((visibility("default"))) int SIM_GPIB_STATUS = 0;
}
#endif

#ifdef SIM_GPIB_OMIT_ibcnt
namespace {
int SIM_GPIB_COUNT = 0;
}
#else
extern "C" {
__attribute__((visibility("default"))) int SIM_GPIB_COUNT = 0;
}
#endif

namespace {

// Status bits of the library.
constexpr int kError = 0x8000;
constexpr int kTimedOut = 0x4000;
constexpr int kEnd = 0x2000;
constexpr int kComplete = 0x0100;

constexpr int kBoardDescriptor = 0;
constexpr int kMeterAddress = 1;
constexpr int kAddresses = 31;
// Device descriptors follow the board's: 1 + the primary address.
constexpr int kFirstDevice = 1;

struct Device {
    bool open = false;
    int timeoutCode = 0;
};

struct Meter {
    double reading = 0.0;
    bool present = true;
    std::string commands;
    bool readingAsked = false;
    // A reply set by the test, given in place of the reading.
    bool fixedReply = false;
    std::string reply;
    bool replyError = false;
    // The most bytes a write takes (negative: all of them).
    long writeLimit = -1;
    std::array<Device, kAddresses> devices{};
};

Meter meter;

int Finish(int status, int count)
{
    SIM_GPIB_STATUS = status;
    SIM_GPIB_COUNT = count;
    return status;
}

// The device of a descriptor, or null for the board or an unknown one.
Device* DeviceOf(int descriptor)
{
    const int address = descriptor - kFirstDevice;
    if (address < 0 || address >= kAddresses || !meter.devices[static_cast<std::size_t>(address)].open)
        return nullptr;
    return &meter.devices[static_cast<std::size_t>(address)];
}

bool IsMeter(int descriptor) { return DeviceOf(descriptor) != nullptr && descriptor - kFirstDevice == kMeterAddress; }

}  // namespace

#ifndef SIM_GPIB_OMIT_ibfind
SIM_EXPORT int SIM_GPIB_FIND(const char* name)
{
    if (name == nullptr || std::string_view(name) != "gpib0") {
        Finish(kError, 0);
        return -1;
    }
    Finish(kComplete, 0);
    return kBoardDescriptor;
}
#endif

#ifndef SIM_GPIB_OMIT_ibdev
SIM_EXPORT int ibdev(int board, int pad, int sad, int timeout, int sendEoi, int eos)
{
    (void)sad;
    (void)sendEoi;
    (void)eos;
    if (board != 0 || pad < 0 || pad >= kAddresses) {
        Finish(kError, 0);
        return -1;
    }
    Device& device = meter.devices[static_cast<std::size_t>(pad)];
    device.open = true;
    device.timeoutCode = timeout;
    Finish(kComplete, 0);
    return kFirstDevice + pad;
}
#endif

#ifndef SIM_GPIB_OMIT_ibln
SIM_EXPORT int ibln(int ud, int pad, int sad, short* listener)
{
    if (listener == nullptr || (ud != kBoardDescriptor && DeviceOf(ud) == nullptr))
        return Finish(kError, 0);
    *listener = meter.present && pad == kMeterAddress && sad == 0 ? 1 : 0;
    return Finish(kComplete, 0);
}
#endif

#ifndef SIM_GPIB_OMIT_ibonl
SIM_EXPORT int ibonl(int ud, int online)
{
    (void)online;
    return Finish(ud == kBoardDescriptor || DeviceOf(ud) != nullptr ? kComplete : kError, 0);
}
#endif

#ifndef SIM_GPIB_OMIT_ibclr
SIM_EXPORT int ibclr(int ud)
{
    if (!IsMeter(ud) || !meter.present)
        return Finish(kError, 0);
    meter.readingAsked = false;
    return Finish(kComplete, 0);
}
#endif

#ifndef SIM_GPIB_OMIT_ibtmo
SIM_EXPORT int ibtmo(int ud, int timeout)
{
    Device* device = DeviceOf(ud);
    if (device == nullptr)
        return Finish(kError, 0);
    device->timeoutCode = timeout;
    return Finish(kComplete, 0);
}
#endif

#ifndef SIM_GPIB_OMIT_ibwrt
SIM_EXPORT int ibwrt(int ud, const void* buffer, long count)
{
    if (!IsMeter(ud) || !meter.present || buffer == nullptr || count < 0)
        return Finish(kError, 0);
    const long taken = meter.writeLimit >= 0 ? std::min(count, meter.writeLimit) : count;
    const std::string_view bytes(static_cast<const char*>(buffer), static_cast<std::size_t>(taken));
    meter.commands += bytes;
    if (bytes == "READ?\n")
        meter.readingAsked = true;
    return Finish(kComplete | kEnd, static_cast<int>(taken));
}
#endif

#ifndef SIM_GPIB_OMIT_ibrd
SIM_EXPORT int ibrd(int ud, void* buffer, long count)
{
    if (!IsMeter(ud) || !meter.present || buffer == nullptr || count < 0)
        return Finish(kError, 0);
    std::string reply;
    int status = kComplete | kEnd;
    if (meter.fixedReply) {
        reply = meter.reply;
        if (meter.replyError)
            status |= kError;
    } else if (meter.readingAsked) {
        char text[64];
        std::snprintf(text, sizeof text, "%+.8E\n", meter.reading);
        reply = text;
    } else {
        // Nothing was asked: the read waits for its time-out.
        return Finish(kError | kTimedOut, 0);
    }
    meter.readingAsked = false;
    const std::size_t taken = std::min(reply.size(), static_cast<std::size_t>(count));
    std::memcpy(buffer, reply.data(), taken);
    return Finish(status, static_cast<int>(taken));
}
#endif

// The meter's reading and whether it is on the bus; forgets the commands
// taken and any reply set.
SIM_EXPORT void SimMeterSet(double reading, int present)
{
    meter.reading = reading;
    meter.present = present != 0;
    meter.commands.clear();
    meter.readingAsked = false;
    meter.fixedReply = false;
    meter.reply.clear();
    meter.replyError = false;
    meter.writeLimit = -1;
}

// Every read answers with these bytes (and the error bit when error is set)
// until SimMeterSet.
SIM_EXPORT void SimMeterSetReply(const char* bytes, long length, int error)
{
    meter.fixedReply = true;
    meter.reply.assign(bytes, static_cast<std::size_t>(length));
    meter.replyError = error != 0;
}

// Each write takes at most that many bytes until SimMeterSet.
SIM_EXPORT void SimMeterTakeAtMost(long bytes) { meter.writeLimit = bytes; }

// The commands taken since SimMeterSet, joined, each with its line feed.
SIM_EXPORT const char* SimMeterCommands() { return meter.commands.c_str(); }

// The time-out code the meter's device has now; -1 before it was opened.
SIM_EXPORT int SimMeterTimeout()
{
    const Device& device = meter.devices[kMeterAddress];
    return device.open ? device.timeoutCode : -1;
}
