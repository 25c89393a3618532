#pragma once

#include "icons/reporting/CWebIcon.h"

namespace corvane {

class IconFactory;
class PaletteIconMakers;

// Teaches the factory to make Web icons that open their configuration
// dialog through maker (RegisterReportingIcons makes them without one).
// Every icon the factory makes gets a copy of the maker, so what it holds
// must outlive the factory and its icons.
void RegisterWebIcon(IconFactory& factory, CWebIcon::DialogMaker maker);

// Teaches the palette's web page cell (48) to place Web icons that open
// their configuration dialog through maker, with the same lifetime rule.
void RegisterWebPaletteIcon(PaletteIconMakers& makers, CWebIcon::DialogMaker maker);

}  // namespace corvane
