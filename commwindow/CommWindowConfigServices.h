#pragma once

#include "logger/ConfigDialogServices.h"
#include "shell/AdvisorySuppressions.h"

namespace corvane {

class CommWindowServices;

// The logger configuration dialog's services as the Communication Window
// gives them. Without the program's advisory choices the dialog's own are
// kept for the window's life.
class CommWindowConfigServices final : public ConfigDialogServices {
public:
    explicit CommWindowConfigServices(CommWindowServices& services) : services_(services) {}

    CConnectionDetails& Connection() override;
    StatusSink& Status() override;
    void WriteDiagnosticLine(std::string_view line) override;
    AdvisorySuppressions& Advisories() override;
    bool ShouldResetLoggerAfterConfigUpdate() const override;

private:
    CommWindowServices& services_;
    AdvisorySuppressions ownAdvisories_;
};

}  // namespace corvane
