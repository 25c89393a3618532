/*
 * Brings the typed heartbeat into range through the 64-bit CheckHeartbeat overload. When that
 * returns a notice, it is shown as a warning box over owner before the corrected minutes are
 * returned.
 */
#include "logger/MqttHeartbeat.h"

#include "logger/CommPageRules.h"
#include "platform/Application.h"
#include "platform/PromptSink.h"

namespace corvane {

int CheckHeartbeat(int minutes, WindowHandle owner)
{
    HeartbeatCheck corrected = CheckHeartbeat(static_cast<std::int64_t>(minutes));
    if (!corrected.notice.empty()) {
        MessageBoxRequest box;
        box.owner = owner;
        box.text = std::move(corrected.notice);
        box.icon = MessageBoxIcon::Warning;
        (void)Application::Instance().Prompts().ShowMessageBox(box);
    }
    return corrected.minutes;
}

}  // namespace corvane
