#include "production/CDebugDialog.h"

#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/EditControl.h"
#include "production/TestLog.h"
#include "res/DebugDialog.h"
#include "res/DebugDialogIds.h"

#include <ctime>
#include <string>

namespace corvane {

namespace {

// The local time of day of a calendar time, "hh:mm:ss".
std::string TimeOfDay(std::int64_t calendarSeconds)
{
    const auto time = static_cast<std::time_t>(calendarSeconds);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr)
        return "??:??:??";
    char text[16];
    const std::size_t length = std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return std::string(text, length);
}

}  // namespace

CDebugDialog::CDebugDialog(Window* parent) : Dialog(res::kDebugDialog, parent)
{
    On(Notification::Clicked, res::kIdcDebugClearTrace, [this](NotifyEvent&) { ClearTrace(); });
    On(Notification::Clicked, res::kIdcDebugHideWindow, [this](NotifyEvent&) { HideWindow(); });
}

void CDebugDialog::AddLine(std::string_view text)
{
    auto* log = GetControlAs<EditControl>(res::kIdcDebugTrace);
    if (log == nullptr)
        return;
    std::string line = TimeOfDay(App().GetClock().CalendarSeconds());
    line += "---";
    line += text;
    AppendTestLogLine(*log, line);
}

void CDebugDialog::ClearTrace()
{
    if (auto* log = GetControlAs<EditControl>(res::kIdcDebugTrace))
        ClearTestLog(*log);
}

void CDebugDialog::HideWindow() { Show(false); }

// Closing the window keeps it, as hiding does: the trace goes on while it
// is out of sight.
void CDebugDialog::OnCancel() { HideWindow(); }

}  // namespace corvane
