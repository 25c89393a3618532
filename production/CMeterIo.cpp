/*
 * Drives the bench multimeter over GPIB through a GpibLibrary loaded in the constructor. Each
 * set-up call opens a fresh descriptor into device_, which ReadMeter and Device then use, so a
 * set-up must come before ReadMeter. Commands go out through WriteCommand as MeterCommandBytes
 * text. Replies come back through ReadResponse and FinishMeterResponse and become a number through
 * MeterReadingValue. Failures the object notices are shown in an error box owned by this window
 * and given back as return codes.
 */
#include "production/CMeterIo.h"

#include "platform/Application.h"
#include "platform/PromptSink.h"
#include "platform/SharedLibrary.h"
#include "production/MeterResponse.h"

#include <array>

namespace corvane {

namespace {

// The meter's place on the bus and how its device is opened.
constexpr int kBoard = 0;
constexpr int kMeterAddress = 1;
constexpr int kNoSecondaryAddress = 0;
constexpr int kTimeout3s = 12;   // the library's time-out code for 3 s
constexpr int kTimeout30s = 14;  // and for 30 s, time enough for a slow reading
constexpr int kSendEoi = 1;
constexpr int kNoEos = 0;

// A reading's reply is short ("+1.00050000E+04\n").
constexpr std::size_t kReplySize = 32;

// Waits that let the meter settle after a reset and take its reading.
constexpr std::uint32_t kAfterResetMs = 500;
constexpr std::uint32_t kBeforeReplyMs = 100;

constexpr std::string_view kMeterNotFound = "ERROR: Meter Not Found";

}  // namespace

// The load's code is dropped here; a failed load has already shown its box and leaves gpib_
// unusable, so later set-ups fail at OpenDevice.
CMeterIo::CMeterIo(std::string library) : library_(std::move(library)) { (void)LoadGpibLibrary(); }

CMeterIo::~CMeterIo() = default;

int CMeterIo::LoadGpibLibrary()
{
    // device_ is reset first so a reload never keeps a descriptor opened through the earlier
    // library.
    device_ = -1;
    GpibLibrary::LoadResult result = gpib_.Load(LocateProgramLibrary(library_), library_);
    if (result.code != 0)
        ShowError(result.failureText);
    return result.code;
}

bool CMeterIo::OpenDevice(std::string_view failureText)
{
    // Every open uses the 3 s time-out; only ReadMeter raises it, to 30 s, for its one reading.
    device_ = gpib_.OpenDevice(kBoard, kMeterAddress, kNoSecondaryAddress, kTimeout3s, kSendEoi, kNoEos);
    if (device_ >= 0)
        return true;
    ShowError(failureText);
    return false;
}

bool CMeterIo::MeterFound()
{
    if (gpib_.ListenerAt(device_, kMeterAddress, kNoSecondaryAddress))
        return true;
    ShowError(kMeterNotFound);
    return false;
}

// ResetMeter and SetupMeterVolts neither look for the meter nor check the write, so they return 0
// once the device opens.
int CMeterIo::ResetMeter()
{
    if (!OpenDevice("Error Initializing Meter - ResetMeter()"))
        return -1;
    (void)WriteCommand(device_, "*RST");
    return 0;
}

int CMeterIo::SetupMeterVolts()
{
    if (!OpenDevice("Error Initializing Meter - SetupMeterVolts()"))
        return -1;
    (void)WriteCommand(device_, "*RST");
    App().WaitMilliseconds(kAfterResetMs);
    (void)WriteCommand(device_, "CONF:VOLT:DC");
    return 0;
}

int CMeterIo::SetupMeter(std::string_view failureText, std::string_view command)
{
    if (!OpenDevice(failureText))
        return -1;
    if (!MeterFound())
        return -1;
    gpib_.Clear(device_);
    (void)WriteCommand(device_, command);
    return 0;
}

int CMeterIo::SetupMeterStats() { return SetupMeter("Error Initializing Meter 1", "CALC:STAT ON"); }

int CMeterIo::SetupMeterDcVolts() { return SetupMeter("Error Initializing Meter 2", "CONF:VOLT:DC"); }

int CMeterIo::SetupMeterFrequency() { return SetupMeter("Error Initializing Meter 3", "CONF:FREQ"); }

float CMeterIo::ReadMeter()
{
    // No device is opened here; the one from the last set-up is used, and a 0.0f return cannot be
    // told apart from a real zero reading.
    if (!MeterFound())
        return 0.0f;
    gpib_.Clear(device_);
    gpib_.SetTimeout(device_, kTimeout30s);
    (void)WriteCommand(device_, "READ?");
    App().WaitMilliseconds(kBeforeReplyMs);
    // The reply buffer starts zeroed; ReadResponse's code is ignored because MeterReadingValue
    // turns a reply that is no number into 0.
    std::array<char, kReplySize> reply{};
    (void)ReadResponse(device_, reply);
    return static_cast<float>(MeterReadingValue(reply));
}

int CMeterIo::WriteCommand(int device, std::string_view text)
{
    const std::string bytes = MeterCommandBytes(text);
    gpib_.Write(device, bytes);
    const std::optional<long> sent = gpib_.Count();
    // A missing count (no usable library), a short count or the error bit in the status word each
    // give 1. For example, "*RST" goes out as five bytes with its line feed, so a count of 4
    // fails.
    if (!sent || *sent != static_cast<long>(bytes.size()) || (gpib_.Status() & kGpibErrorBit) != 0)
        return 1;
    return 0;
}

int CMeterIo::ReadResponse(int device, std::span<char> buffer)
{
    gpib_.Read(device, buffer);
    // Count and Status are read straight after the read, before any other library call replaces
    // them.
    return FinishMeterResponse(buffer, gpib_.Count(), gpib_.Status()) ? 0 : 1;
}

void CMeterIo::ShowError(std::string_view text)
{
    MessageBoxRequest request;
    request.owner = Handle();
    request.text = std::string(text);
    request.buttons = MessageBoxButtons::Ok;
    request.icon = MessageBoxIcon::Error;
    (void)App().Prompts().ShowMessageBox(request);
}

}  // namespace corvane
