#pragma once

#include "app/ShellNeighbours.h"
#include "pages/CControlHandlingFrm.h"

namespace corvane {

// A page designer's frame as the main frame sees it: it shows its palette
// of display objects while its window kind is in front.
class PagePaletteFrame final : public CControlHandlingFrm, public PaletteFrame {
public:
    explicit PagePaletteFrame(PageServices& services) : CControlHandlingFrm(services) {}
    void ShowPalette(bool show) override { CControlHandlingFrm::ShowPalette(show); }
};

}  // namespace corvane
