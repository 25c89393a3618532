/*
 * A dialog that edits three logging flags. The constructor reads the library's flag word into
 * flags_, the dialog's start splits it into three check boxes, and OK rebuilds flags_ from the
 * boxes before closing.
 */
#include "logger/CChangeLogLevelDialog.h"

#include "halvix/HalvixLib.h"
#include "platform/DataExchange.h"
#include "res/ServerSettingsDialogs.h"
#include "res/ServerSettingsIds.h"

namespace corvane {

CChangeLogLevelDialog::CChangeLogLevelDialog(Window* parent) : Dialog(res::kChangeLogLevelDialog, parent)
{
    // A library that cannot answer leaves the word 0; nobody is told.
    std::int32_t flags = 0;
    (void)CxGetLoggingFlags(flags);
    // Only the low 16 bits of the library's word are kept.
    flags_ = static_cast<std::uint16_t>(flags);
}

CChangeLogLevelDialog::~CChangeLogLevelDialog() = default;

bool CChangeLogLevelDialog::OnInitDialog()
{
    errors_ = (flags_ & kErrorsFlag) != 0 ? 1 : 0;
    debug_ = (flags_ & kDebugFlag) != 0 ? 1 : 0;
    comms_ = (flags_ & kCommsFlag) != 0 ? 1 : 0;
    return Dialog::OnInitDialog();
}

void CChangeLogLevelDialog::DoDataExchange(DataExchange& exchange)
{
    DdxCheck(exchange, res::kIdcLogLevelComms, comms_);
    DdxCheck(exchange, res::kIdcLogLevelDebug, debug_);
    DdxCheck(exchange, res::kIdcLogLevelErrors, errors_);
}

void CChangeLogLevelDialog::OnOK()
{
    // If the boxes cannot be read, the dialog stays open and flags_ keeps its old value.
    if (!UpdateData(true))
        return;
    // Starting from 0 drops any bits other than these three from the word read at construction.
    std::uint16_t flags = 0;
    if (errors_ != 0)
        flags = kErrorsFlag;
    if (debug_ != 0)
        flags |= kDebugFlag;
    if (comms_ != 0)
        flags |= kCommsFlag;
    flags_ = flags;
    EndDialog(kIdOk);
}

}  // namespace corvane
