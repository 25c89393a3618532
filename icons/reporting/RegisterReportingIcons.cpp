/*
 * Registers a maker for each of the nine reporting icon types with the icon factory. Each maker
 * ignores the uint16 it is given and returns a new, default-constructed icon of its type, so icons
 * made here carry no dialog maker or other settings of their own.
 */
#include "icons/reporting/RegisterReportingIcons.h"

#include "icons/reporting/CBigMqttIcon.h"
#include "icons/reporting/CBigProbeIcon.h"
#include "icons/reporting/CBigRamIcon.h"
#include "icons/reporting/CDataTagIcon.h"
#include "icons/reporting/CEmailIcon.h"
#include "icons/reporting/CFTPIcon.h"
#include "icons/reporting/CModbusClientIcon.h"
#include "icons/reporting/CModbusServerIcon.h"
#include "icons/reporting/CWebIcon.h"
#include "netdoc/IconFactory.h"

#include <memory>

namespace corvane {

void RegisterReportingIcons(IconFactory& factory)
{
    factory.Register(CDataTagIcon::kTypeCode, [](std::uint16_t) { return std::make_unique<CDataTagIcon>(); });
    factory.Register(CBigRamIcon::kTypeCode, [](std::uint16_t) { return std::make_unique<CBigRamIcon>(); });
    factory.Register(CBigProbeIcon::kTypeCode, [](std::uint16_t) { return std::make_unique<CBigProbeIcon>(); });
    factory.Register(CBigMqttIcon::kTypeCode, [](std::uint16_t) { return std::make_unique<CBigMqttIcon>(); });
    factory.Register(CEmailIcon::kTypeCode, [](std::uint16_t) { return std::make_unique<CEmailIcon>(); });
    factory.Register(CFTPIcon::kTypeCode, [](std::uint16_t) { return std::make_unique<CFTPIcon>(); });
    factory.Register(CModbusClientIcon::kTypeCode, [](std::uint16_t) { return std::make_unique<CModbusClientIcon>(); });
    factory.Register(CModbusServerIcon::kTypeCode, [](std::uint16_t) { return std::make_unique<CModbusServerIcon>(); });
    // The Web icon is made here without a dialog maker; RegisterWebIcon registers the same type
    // code with one.
    factory.Register(CWebIcon::kTypeCode, [](std::uint16_t) { return std::make_unique<CWebIcon>(); });
}

}  // namespace corvane
