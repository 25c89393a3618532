/*
 * Registers Web icon makers with the icon factory and with palette cell 48. Each maker holds its
 * own moved-in dialog maker and hands a copy of it to every icon it makes.
 */
#include "icons/reporting/RegisterWebIcon.h"

#include "netdoc/IconFactory.h"
#include "netmodel/PaletteIconMakers.h"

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

void RegisterWebPaletteIcon(PaletteIconMakers& makers, CWebIcon::DialogMaker maker)
{
    constexpr int kWebPageCell = 48;
    // The int argument is ignored, and the icon is placed at the given position.
    makers.Register(kWebPageCell, [maker = std::move(maker)](const Rect& position, int) {
        auto icon = std::make_unique<CWebIcon>(position);
        icon->SetDialogMaker(maker);
        return icon;
    });
}

}  // namespace corvane
