#include "icons/reporting/RegisterWebIcon.h"

#include "netdoc/IconFactory.h"

#include <memory>

namespace corvane {

void RegisterWebIcon(IconFactory& factory, CWebIcon::DialogMaker maker)
{
    factory.Register(CWebIcon::kTypeCode, [maker = std::move(maker)](std::uint16_t) {
        auto icon = std::make_unique<CWebIcon>();
        icon->SetDialogMaker(maker);
        return icon;
    });
}

}  // namespace corvane
