#pragma once

#include "platform/Window.h"
#include "production/GpibLibrary.h"

#include <span>
#include <string>
#include <string_view>

namespace corvane {

// The bench digital multimeter of the production tests, on the GPIB bus at
// primary address 1 of board 0, spoken to in SCPI text commands through the
// Linux GPIB library. The library is loaded when the object is made and
// released when it goes; a library or entry that is missing leaves the
// object unable to reach the meter, so every set-up fails at opening the
// device. Failures are told in modal message boxes that this window owns.
class CMeterIo : public Window {
public:
    static constexpr std::string_view kDefaultLibrary = "libgpib.so.0";

    // library: a name with a slash is a path; a bare name is taken from the
    // program's own folder when it is there, else left to the loader.
    explicit CMeterIo(std::string library = std::string(kDefaultLibrary));
    ~CMeterIo() override;

    // 0 loaded; 1 the library is missing; 2 one of its entries is.
    int LoadGpibLibrary();

    // Each opens the device and sets the meter up; 0, or -1 when the device
    // could not be opened or (all but the first two) the meter does not answer.
    int ResetMeter();           // "*RST"
    int SetupMeterVolts();      // "*RST", then after 500 ms "CONF:VOLT:DC"
    int SetupMeterStats();      // "CALC:STAT ON"
    int SetupMeterDcVolts();    // "CONF:VOLT:DC"
    int SetupMeterFrequency();  // "CONF:FREQ"

    // One measurement of the device opened last: "READ?" with a 30 s
    // time-out, the reply read as a number; 0 when the meter is not found
    // or the reply is no number.
    float ReadMeter();

    // Sends the text and a line feed; 0, or 1 when not all of it went or the
    // library reported an error.
    int WriteCommand(int device, std::string_view text);
    // Reads a reply into buffer as a NUL-ended text; 0, or 1 with the buffer
    // holding "el problemo" (see FinishMeterResponse).
    int ReadResponse(int device, std::span<char> buffer);

    // The descriptor of the device opened last (negative when none is).
    int Device() const { return device_; }

private:
    // Opens the meter's device; false, after a box of failureText, when it cannot.
    bool OpenDevice(std::string_view failureText);
    // Whether the meter listens at its address; a box tells when it does not.
    bool MeterFound();
    // Opens the device, finds the meter, clears it and sends the command.
    int SetupMeter(std::string_view failureText, std::string_view command);
    void ShowError(std::string_view text);

    std::string library_;
    GpibLibrary gpib_;
    int device_ = -1;
};

}  // namespace corvane
