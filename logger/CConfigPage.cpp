/*
 * Builds a configuration page from its dialog layout and keeps the sheet context through which it
 * reaches the image.
 */
#include "logger/CConfigPage.h"

namespace corvane {

CConfigPage::CConfigPage(const DialogTemplate& layout, ConfigSheetContext& context)
    : PropertyPage(layout)
    , context_(context)
{
}

CConfigPage::~CConfigPage() = default;

}  // namespace corvane
