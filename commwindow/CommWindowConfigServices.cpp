/*
 * Passes the configuration dialog's service calls through to the Communication Window's services.
 * Advisories falls back to this object's own suppressions when the program keeps none.
 */
#include "commwindow/CommWindowConfigServices.h"

#include "commwindow/CommWindowServices.h"

namespace corvane {

CConnectionDetails& CommWindowConfigServices::Connection() { return services_.Connection(); }

StatusSink& CommWindowConfigServices::Status() { return services_.Status(); }

void CommWindowConfigServices::WriteDiagnosticLine(std::string_view line) { services_.WriteDiagnosticLine(line); }

AdvisorySuppressions& CommWindowConfigServices::Advisories()
{
    AdvisorySuppressions* program = services_.Advisories();
    // The choice is made on each call, so the fallback is used only while the program returns
    // null.
    return program != nullptr ? *program : ownAdvisories_;
}

bool CommWindowConfigServices::ShouldResetLoggerAfterConfigUpdate() const
{
    return services_.ShouldResetLoggerAfterConfigUpdate();
}

}  // namespace corvane
