#include "pages/CSecuritySetup.h"

#include "platform/DataExchange.h"
#include "res/PageDialogs.h"
#include "res/PageIds.h"

namespace corvane {

CSecuritySetup::CSecuritySetup(Window* parent) : Dialog(res::kSecuritySetupDialog, parent)
{
    for (const int id : {res::kIdcSecurityNone, res::kIdcSecurityLow, res::kIdcSecurityMedium, res::kIdcSecurityHigh})
        On(Notification::Clicked, id, [this](NotifyEvent&) { UpdateData(true); });
}

CSecuritySetup::~CSecuritySetup() = default;

void CSecuritySetup::DoDataExchange(DataExchange& exchange) { DdxRadio(exchange, res::kIdcSecurityNone, level_); }

}  // namespace corvane
