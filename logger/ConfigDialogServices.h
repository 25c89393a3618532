#pragma once

#include <string_view>

namespace corvane {

class AdvisorySuppressions;
class CConnectionDetails;
class StatusSink;

// What the logger configuration dialog and its sheet need of the program
// around them: the connection state, the status bar, the diagnostics log,
// the run's advisory choices and whether a write of the configuration is
// followed by a reset of the logger. The Communication Window provides it;
// tests fake it. It outlives the dialog.
class ConfigDialogServices {
public:
    virtual ~ConfigDialogServices() = default;

    virtual CConnectionDetails& Connection() = 0;
    virtual StatusSink& Status() = 0;
    virtual void WriteDiagnosticLine(std::string_view line) = 0;
    virtual AdvisorySuppressions& Advisories() = 0;
    // True unless the program's settings ask to keep the logger running
    // after a configuration update (DontResetLoggerAfterConfigUpdate).
    virtual bool ShouldResetLoggerAfterConfigUpdate() const = 0;
};

}  // namespace corvane
