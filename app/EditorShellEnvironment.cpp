/*
 * Adapts the application object to the editing views' needs, turning its integer snap setting into
 * a bool and forwarding the logger queries to the connection.
 */
#include "app/EditorShellEnvironment.h"

#include "app/CCorvaneApp.h"
#include "app/CMainFrame.h"
#include "netmodel/CCorvaneDoc.h"
#include "shell/StatusHelpers.h"

namespace corvane {

bool EditorShellEnvironment::GetSnapToGrid() const { return app_.GetSnapToGrid() != 0; }

// Stored as 1 or 0.
void EditorShellEnvironment::SetSnapToGrid(bool snap) { app_.SetSnapToGrid(snap ? 1 : 0); }

bool EditorShellEnvironment::IsConnected() const { return app_.Connection().IsConnected(); }

std::uint8_t EditorShellEnvironment::LoggerCapabilityByte() const
{
    return app_.Connection().GetLoggerCapabilityByte();
}

std::uint16_t EditorShellEnvironment::PolledConfigWord() const { return app_.Connection().GetPolledConfigWord(); }

// Null when there is no current net or when it is not a CCorvaneDoc.
CCorvaneDoc* EditorShellEnvironment::CurrentNetDocument() { return dynamic_cast<CCorvaneDoc*>(app_.NetDocument()); }

void EditorShellEnvironment::ShowStatusMessage(std::string_view text)
{
    // With no main frame yet, the message is dropped.
    if (CMainFrame* frame = app_.MainFrame())
        SetStatusText(*frame, text);
}

}  // namespace corvane
