#include "logger/CSmtpSettingsDialog.h"

#include "platform/DialogTemplate.h"

#include <span>

namespace corvane {

namespace {

const DialogTemplate kLayout { 468, "Email (SMTP) Settings", 400, 300, std::span<const ControlTemplate> {} };

}  // namespace

CSmtpSettingsDialog::CSmtpSettingsDialog(char kind, ConfigSheetContext& context, MqttSwitchOwner& mqtt, Window* parent)
    : Dialog(kLayout, parent)
    , kind_(kind)
    , context_(context)
    , mqtt_(mqtt)
{
    (void)context_;
    (void)mqtt_;
}

CSmtpSettingsDialog::~CSmtpSettingsDialog() = default;

}  // namespace corvane
