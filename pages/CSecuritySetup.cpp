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

void CSecuritySetup::DoDataExchange(DataExchange& exchange)
{
    // A level outside the four checks no button; reading back then keeps it
    // rather than making it "no button" (-1).
    int chosen = level_;
    DdxRadio(exchange, res::kIdcSecurityNone, chosen);
    if (chosen >= 0)
        level_ = chosen;
}

}  // namespace corvane
