#pragma once

// The configuration sheet's shared state as plain fields, for tests of its
// pages and dialogs: an image with the sheet's defaults, a connection whose
// identification block and hardware type byte the test sets, a status bar
// that notes what it shows, and the diagnostics lines written.

#include "RecordingStatusSink.h"
#include "comms/CConnectionDetails.h"
#include "comms/CommsSettings.h"
#include "comms/MainFramePoster.h"
#include "logger/ConfigImage.h"
#include "logger/ConfigSheetContext.h"
#include "shell/AdvisorySuppressions.h"

#include <string>
#include <vector>

namespace corvane::test {

class ConfigTestContext final : public ConfigSheetContext {
public:
    struct Poster final : MainFramePoster {
        bool PostToMainFrame(MessageId, std::uintptr_t, std::unique_ptr<Payload>) override { return true; }
    };
    struct RetrySettings final : CommsSettings {
        std::uint32_t LoggerRetryTime() const override { return 5000; }
    };

    Poster poster;
    RetrySettings retry;
    CConnectionDetails connection{poster, retry};
    ConfigImage image;
    RecordingStatusSink status;
    AdvisorySuppressions advisories;
    std::vector<std::string> diagnosticLines;

    ConfigImage& Image() override { return image; }
    CConnectionDetails& Connection() override { return connection; }
    LoggerModel Model() const override
    {
        return DescribeLoggerModel(connection.GetLoggerCapabilityByte(), connection.GetLoggerIdBytes());
    }
    StatusSink& Status() override { return status; }
    void WriteDiagnosticLine(std::string_view line) override { diagnosticLines.emplace_back(line); }
    AdvisorySuppressions& Advisories() override { return advisories; }
};

}  // namespace corvane::test
