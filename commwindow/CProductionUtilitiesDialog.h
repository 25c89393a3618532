#pragma once

#include "platform/Dialog.h"

#include <cstdint>
#include <string_view>

namespace corvane {

class CConnectionDetails;
class EngineTestServices;

// "Production Utilities": one small chooser of the production tools. Program
// USB needs no connection; the engineering test wizard needs the connected
// logger and the program's engineering test services, and its button stays
// disabled, with the reason beside it, without them. Each tool runs modal
// over the chooser, which stays open until Close.
class CProductionUtilitiesDialog : public Dialog {
public:
    static constexpr std::string_view kNotConnectedReason = "Engineering Test needs a connected logger.";
    static constexpr std::string_view kNoServicesReason = "Engineering Test is not available in this program.";

    // engineTests may be null: the program offers no engineering tests.
    CProductionUtilitiesDialog(
        CConnectionDetails& connection, EngineTestServices* engineTests, Window* parent = nullptr);

    // The tool a press runs, while it runs, else null.
    Dialog* OpenTool() const { return openTool_; }

protected:
    bool OnInitDialog() override;

private:
    void OnProgramUsb();
    void OnEngineTest();
    // Enables Engineering Test when it can run and says why when it cannot;
    // false when it cannot.
    bool UpdateEngineTest();

    CConnectionDetails& connection_;
    EngineTestServices* engineTests_;
    // The serial number typed into Program USB; the chooser has no use for it.
    std::int32_t programmedSerial_ = 0;
    Dialog* openTool_ = nullptr;
};

}  // namespace corvane
