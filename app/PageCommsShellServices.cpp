#include "app/PageCommsShellServices.h"

#include "app/CCorvaneApp.h"
#include "app/CMainFrame.h"

namespace corvane {

CControlHandler* PageCommsShellServices::ControlHandler() const { return app_.Display().ControlHandler(); }

CDataCache* PageCommsShellServices::DataCache() const { return app_.Display().DataCache(); }

StatusSink& PageCommsShellServices::Status()
{
    // The page views live in windows of the main frame, which goes after
    // the last of them.
    return *app_.MainFrame();
}

LoggerTimeZone& PageCommsShellServices::TimeZone() { return app_.TimeZone(); }

}  // namespace corvane
