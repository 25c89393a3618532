#pragma once

#include "platform/Dialog.h"

#include <cstdint>

namespace corvane {

// Shows the communications library's own logging flags as three check
// boxes and composes a new flags word from them for its opener; it sets
// nothing in the library itself.
class CChangeLogLevelDialog : public Dialog {
public:
    static constexpr std::uint16_t kDebugFlag = 1;
    static constexpr std::uint16_t kCommsFlag = 2;
    static constexpr std::uint16_t kErrorsFlag = 4;

    // Reads the library's flags.
    explicit CChangeLogLevelDialog(Window* parent = nullptr);
    ~CChangeLogLevelDialog() override;

    // The library's flags until OK; then the composed word, which has no
    // bit above the three boxes.
    std::uint16_t Flags() const { return flags_; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(DataExchange& exchange) override;

private:
    std::uint16_t flags_ = 0;
    int comms_ = 0;
    int debug_ = 0;
    int errors_ = 0;
};

}  // namespace corvane
