#include "logger/MqttHeartbeat.h"

#include "platform/Application.h"
#include "platform/PromptSink.h"

namespace corvane {

HeartbeatCorrection CorrectHeartbeat(int minutes)
{
    if (minutes < kMinHeartbeatMinutes)
        return {kMinHeartbeatMinutes, "The MQTT Heartbeat must be >= 1.\n\nValue is set to one."};
    if (minutes > kMaxHeartbeatMinutes) {
        const std::string limit = std::to_string(kMaxHeartbeatMinutes);
        return {kMaxHeartbeatMinutes,
            "The MQTT Heartbeat must be <= " + limit + " minutes.\n\nValue is set to " + limit + "."};
    }
    return {minutes, {}};
}

int CheckHeartbeat(int minutes, WindowHandle owner)
{
    HeartbeatCorrection corrected = CorrectHeartbeat(minutes);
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
