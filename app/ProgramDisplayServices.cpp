/*
 * Looks up the display handler and the data cache afresh on each call, through the main frame's
 * display-controls binding and the application's value cache. It returns null whenever any link in
 * that chain is missing.
 */
#include "app/ProgramDisplayServices.h"

#include "app/CCorvaneApp.h"
#include "app/CMainFrame.h"
#include "app/ShellNeighbours.h"

namespace corvane {

CControlHandler* ProgramDisplayServices::ControlHandler() const
{
    const CMainFrame* frame = app_.MainFrame();
    DisplayControlsBinding* binding = frame != nullptr ? frame->DisplayControls() : nullptr;
    return binding != nullptr ? binding->ControlHandler() : nullptr;
}

CDataCache* ProgramDisplayServices::DataCache() const
{
    ValueCache* cache = app_.Cache();
    return cache != nullptr ? cache->DataCache() : nullptr;
}

}  // namespace corvane
