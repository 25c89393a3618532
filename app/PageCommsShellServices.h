#pragma once

#include "pages/CommsWindowServices.h"

namespace corvane {

class CCorvaneApp;

// The services of the page views' comms window as the application gives
// them: the program's one display-controls binding and value cache (through
// CCorvaneApp::Display), the main frame's status bar and the connected
// logger's time zone.
class PageCommsShellServices final : public CommsWindowServices {
public:
    explicit PageCommsShellServices(CCorvaneApp& app) : app_(app) {}

    CControlHandler* ControlHandler() const override;
    CDataCache* DataCache() const override;
    StatusSink& Status() override;
    LoggerTimeZone& TimeZone() override;

private:
    CCorvaneApp& app_;
};

}  // namespace corvane
