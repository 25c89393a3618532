#pragma once

#include "platform/SharedLibrary.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace corvane {

// The Linux GPIB library ("libgpib.so.0", installed by the user), loaded at
// run time with its entries found by name. Only the entries the bench meter
// needs are taken. Until a load has found them all, the library is not
// usable and every call answers as a failed one without reaching it.
class GpibLibrary {
public:
    // What Load did: 0 loaded; 1 the library could not be loaded; 2 an entry
    // is missing. failureText is the text the user is shown for a failure.
    struct LoadResult {
        int code = 0;
        std::string failureText;
    };

    GpibLibrary() = default;
    GpibLibrary(const GpibLibrary&) = delete;
    GpibLibrary& operator=(const GpibLibrary&) = delete;

    // Loads the library at location (a path, or a bare name for the system
    // loader) and finds its entries in order: ibfind, or else ibfindA; then
    // ibln, ibonl, ibclr, ibdev, ibtmo, ibrd, ibwrt and the status and count
    // variables, named ibsta and ibcnt beside ibfind and user_ibsta and
    // user_ibcnt beside ibfindA. The first one missing ends the load.
    // shownName is the library's name in the text of a failed load.
    LoadResult Load(const std::string& location, std::string_view shownName);
    bool IsUsable() const { return usable_; }
    void Release();

    // A descriptor of the device at a bus address (negative on failure).
    int OpenDevice(int board, int primaryAddress, int secondaryAddress, int timeoutCode, int sendEoi, int eos);
    // Whether a listener answers at the address, asked through the device.
    bool ListenerAt(int device, int primaryAddress, int secondaryAddress);
    void Clear(int device);
    void SetTimeout(int device, int timeoutCode);
    // Raw transfers; their outcome is in Status() and Count() afterwards.
    // Without a usable library nothing is sent and Status() reports an error.
    void Write(int device, std::span<const char> bytes);
    void Read(int device, std::span<char> buffer);

    // The status word and byte count of the latest call.
    int Status() const;
    std::optional<long> Count() const;

private:
    struct Entries {
        int (*ibln)(int, int, int, short*) = nullptr;
        int (*ibonl)(int, int) = nullptr;
        int (*ibclr)(int) = nullptr;
        int (*ibdev)(int, int, int, int, int, int) = nullptr;
        int (*ibtmo)(int, int) = nullptr;
        int (*ibrd)(int, void*, long) = nullptr;
        int (*ibwrt)(int, const void*, long) = nullptr;
        volatile int* ibsta = nullptr;
        volatile int* ibcnt = nullptr;
    };

    SharedLibrary module_;
    Entries entries_;
    bool usable_ = false;
};

}  // namespace corvane
