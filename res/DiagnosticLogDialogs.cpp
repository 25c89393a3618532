/*
 * Defines four dialog templates for the diagnostic log: the level settings, a files dialog, a log
 * viewer and a user login. Each is a constant control table, bound to its id, caption and size in
 * the definitions at the end. In the settings table, each category row pairs a label at
 * kIdcDiagnosticLabelFirst plus n with a level combo at kIdcDiagnosticLevelFirst plus n, where n
 * runs from 0 to 31, left column first. Every level combo starts disabled, and rows 20 to 27 of
 * the right column start hidden, while the Set All combo starts enabled.
 */
#include "res/DiagnosticLogDialogs.h"

#include "res/DiagnosticLogIds.h"

#include <array>

namespace corvane::res {

namespace {

using K = ControlKind;
namespace s = control_style;

// Two columns of sixteen categories, each a label and its level combo,
// close enough that the dialog fits a screen 600 pixels high.
constexpr std::array kSettingsControls = {
    ControlTemplate{K::Static, kIdcDiagnosticLabelFirst + 0, "stdout -> Log", {12, 16, 120, 20}},
    ControlTemplate{K::ComboBox, kIdcDiagnosticLevelFirst + 0, "", {138, 12, 140, 24}, s::kDropDownList | s::kDisabled},
    ControlTemplate{K::Static, kIdcDiagnosticLabelFirst + 1, "System", {12, 42, 120, 20}},
    ControlTemplate{K::ComboBox, kIdcDiagnosticLevelFirst + 1, "", {138, 38, 140, 24}, s::kDropDownList | s::kDisabled},
    ControlTemplate{K::Static, kIdcDiagnosticLabelFirst + 2, "HW Test", {12, 68, 120, 20}},
    ControlTemplate{K::ComboBox, kIdcDiagnosticLevelFirst + 2, "", {138, 64, 140, 24}, s::kDropDownList | s::kDisabled},
    ControlTemplate{K::Static, kIdcDiagnosticLabelFirst + 3, "User IO", {12, 94, 120, 20}},
    ControlTemplate{K::ComboBox, kIdcDiagnosticLevelFirst + 3, "", {138, 90, 140, 24}, s::kDropDownList | s::kDisabled},
    ControlTemplate{K::Static, kIdcDiagnosticLabelFirst + 4, "Program Net", {12, 120, 120, 20}},
    ControlTemplate{K::ComboBox, kIdcDiagnosticLevelFirst + 4, "", {138, 116, 140, 24}, s::kDropDownList | s::kDisabled},
    ControlTemplate{K::Static, kIdcDiagnosticLabelFirst + 5, "Messaging", {12, 146, 120, 20}},
    ControlTemplate{K::ComboBox, kIdcDiagnosticLevelFirst + 5, "", {138, 142, 140, 24}, s::kDropDownList | s::kDisabled},
    ControlTemplate{K::Static, kIdcDiagnosticLabelFirst + 6, "Clocking", {12, 172, 120, 20}},
    ControlTemplate{K::ComboBox, kIdcDiagnosticLevelFirst + 6, "", {138, 168, 140, 24}, s::kDropDownList | s::kDisabled},
    ControlTemplate{K::Static, kIdcDiagnosticLabelFirst + 7, "Data Logging", {12, 198, 120, 20}},
    ControlTemplate{K::ComboBox, kIdcDiagnosticLevelFirst + 7, "", {138, 194, 140, 24}, s::kDropDownList | s::kDisabled},
    ControlTemplate{K::Static, kIdcDiagnosticLabelFirst + 8, "Vexa-7", {12, 224, 120, 20}},
    ControlTemplate{K::ComboBox, kIdcDiagnosticLevelFirst + 8, "", {138, 220, 140, 24}, s::kDropDownList | s::kDisabled},
    ControlTemplate{K::Static, kIdcDiagnosticLabelFirst + 9, "Tevlink Comm", {12, 250, 120, 20}},
    ControlTemplate{K::ComboBox, kIdcDiagnosticLevelFirst + 9, "", {138, 246, 140, 24}, s::kDropDownList | s::kDisabled},
    ControlTemplate{K::Static, kIdcDiagnosticLabelFirst + 10, "Data Manager", {12, 276, 120, 20}},
    ControlTemplate{K::ComboBox, kIdcDiagnosticLevelFirst + 10, "", {138, 272, 140, 24}, s::kDropDownList | s::kDisabled},
    ControlTemplate{K::Static, kIdcDiagnosticLabelFirst + 11, "E-Mail", {12, 302, 120, 20}},
    ControlTemplate{K::ComboBox, kIdcDiagnosticLevelFirst + 11, "", {138, 298, 140, 24}, s::kDropDownList | s::kDisabled},
    ControlTemplate{K::Static, kIdcDiagnosticLabelFirst + 12, "FTP", {12, 328, 120, 20}},
    ControlTemplate{K::ComboBox, kIdcDiagnosticLevelFirst + 12, "", {138, 324, 140, 24}, s::kDropDownList | s::kDisabled},
    ControlTemplate{K::Static, kIdcDiagnosticLabelFirst + 13, "Modbus", {12, 354, 120, 20}},
    ControlTemplate{K::ComboBox, kIdcDiagnosticLevelFirst + 13, "", {138, 350, 140, 24}, s::kDropDownList | s::kDisabled},
    ControlTemplate{K::Static, kIdcDiagnosticLabelFirst + 14, "Vexa-2", {12, 380, 120, 20}},
    ControlTemplate{K::ComboBox, kIdcDiagnosticLevelFirst + 14, "", {138, 376, 140, 24}, s::kDropDownList | s::kDisabled},
    ControlTemplate{K::Static, kIdcDiagnosticLabelFirst + 15, "Log -> stdout", {12, 406, 120, 20}},
    ControlTemplate{K::ComboBox, kIdcDiagnosticLevelFirst + 15, "", {138, 402, 140, 24}, s::kDropDownList | s::kDisabled},
    ControlTemplate{K::Static, kIdcDiagnosticLabelFirst + 16, "Cryptography", {312, 16, 120, 20}},
    ControlTemplate{K::ComboBox, kIdcDiagnosticLevelFirst + 16, "", {438, 12, 140, 24}, s::kDropDownList | s::kDisabled},
    ControlTemplate{K::Static, kIdcDiagnosticLabelFirst + 17, "HTTP", {312, 42, 120, 20}},
    ControlTemplate{K::ComboBox, kIdcDiagnosticLevelFirst + 17, "", {438, 38, 140, 24}, s::kDropDownList | s::kDisabled},
    ControlTemplate{K::Static, kIdcDiagnosticLabelFirst + 18, "Network", {312, 68, 120, 20}},
    ControlTemplate{K::ComboBox, kIdcDiagnosticLevelFirst + 18, "", {438, 64, 140, 24}, s::kDropDownList | s::kDisabled},
    ControlTemplate{K::Static, kIdcDiagnosticLabelFirst + 19, "MQTT", {312, 94, 120, 20}},
    ControlTemplate{K::ComboBox, kIdcDiagnosticLevelFirst + 19, "", {438, 90, 140, 24}, s::kDropDownList | s::kDisabled},
    ControlTemplate{K::Static, kIdcDiagnosticLabelFirst + 20, "Diag-11", {312, 120, 120, 20}, s::kHidden},
    ControlTemplate{K::ComboBox, kIdcDiagnosticLevelFirst + 20, "", {438, 116, 140, 24}, s::kDropDownList | s::kDisabled | s::kHidden},
    ControlTemplate{K::Static, kIdcDiagnosticLabelFirst + 21, "Diag-10", {312, 146, 120, 20}, s::kHidden},
    ControlTemplate{K::ComboBox, kIdcDiagnosticLevelFirst + 21, "", {438, 142, 140, 24}, s::kDropDownList | s::kDisabled | s::kHidden},
    ControlTemplate{K::Static, kIdcDiagnosticLabelFirst + 22, "Diag-09", {312, 172, 120, 20}, s::kHidden},
    ControlTemplate{K::ComboBox, kIdcDiagnosticLevelFirst + 22, "", {438, 168, 140, 24}, s::kDropDownList | s::kDisabled | s::kHidden},
    ControlTemplate{K::Static, kIdcDiagnosticLabelFirst + 23, "Diag-08", {312, 198, 120, 20}, s::kHidden},
    ControlTemplate{K::ComboBox, kIdcDiagnosticLevelFirst + 23, "", {438, 194, 140, 24}, s::kDropDownList | s::kDisabled | s::kHidden},
    ControlTemplate{K::Static, kIdcDiagnosticLabelFirst + 24, "Diag-07", {312, 224, 120, 20}, s::kHidden},
    ControlTemplate{K::ComboBox, kIdcDiagnosticLevelFirst + 24, "", {438, 220, 140, 24}, s::kDropDownList | s::kDisabled | s::kHidden},
    ControlTemplate{K::Static, kIdcDiagnosticLabelFirst + 25, "Diag-06", {312, 250, 120, 20}, s::kHidden},
    ControlTemplate{K::ComboBox, kIdcDiagnosticLevelFirst + 25, "", {438, 246, 140, 24}, s::kDropDownList | s::kDisabled | s::kHidden},
    ControlTemplate{K::Static, kIdcDiagnosticLabelFirst + 26, "Diag-05", {312, 276, 120, 20}, s::kHidden},
    ControlTemplate{K::ComboBox, kIdcDiagnosticLevelFirst + 26, "", {438, 272, 140, 24}, s::kDropDownList | s::kDisabled | s::kHidden},
    ControlTemplate{K::Static, kIdcDiagnosticLabelFirst + 27, "Diag-04", {312, 302, 120, 20}, s::kHidden},
    ControlTemplate{K::ComboBox, kIdcDiagnosticLevelFirst + 27, "", {438, 298, 140, 24}, s::kDropDownList | s::kDisabled | s::kHidden},
    ControlTemplate{K::Static, kIdcDiagnosticLabelFirst + 28, "Diag-03", {312, 328, 120, 20}},
    ControlTemplate{K::ComboBox, kIdcDiagnosticLevelFirst + 28, "", {438, 324, 140, 24}, s::kDropDownList | s::kDisabled},
    ControlTemplate{K::Static, kIdcDiagnosticLabelFirst + 29, "Diag-02", {312, 354, 120, 20}},
    ControlTemplate{K::ComboBox, kIdcDiagnosticLevelFirst + 29, "", {438, 350, 140, 24}, s::kDropDownList | s::kDisabled},
    ControlTemplate{K::Static, kIdcDiagnosticLabelFirst + 30, "Diag-01", {312, 380, 120, 20}},
    ControlTemplate{K::ComboBox, kIdcDiagnosticLevelFirst + 30, "", {438, 376, 140, 24}, s::kDropDownList | s::kDisabled},
    ControlTemplate{K::Static, kIdcDiagnosticLabelFirst + 31, "Diag-00", {312, 406, 120, 20}},
    ControlTemplate{K::ComboBox, kIdcDiagnosticLevelFirst + 31, "", {438, 402, 140, 24}, s::kDropDownList | s::kDisabled},
    ControlTemplate{K::Static, kIdStatic, "Set All", {12, 444, 120, 20}},
    ControlTemplate{K::ComboBox, kIdcDiagnosticSetAll, "", {138, 440, 140, 24}, s::kDropDownList},
    ControlTemplate{K::PushButton, kIdcDiagnosticClearLog, "Clear Log File", {312, 438, 120, 28}},
    ControlTemplate{K::PushButton, kIdcDiagnosticFiles, "Diagnostic Files...", {438, 438, 140, 28}},
    ControlTemplate{K::PushButton, kIdcDiagnosticTraceMessages, "Trace Messages", {438, 438, 140, 28}, s::kHidden},
    ControlTemplate{K::Static, kIdStatic,
        "NOTE: Using the Diagnostic Log places the Logger into a special diagnostic mode while performing tasks, "
        "and should only be used under the supervision of Tarnwick personnel.",
        {12, 476, 566, 40}},
    ControlTemplate{K::PushButton, kIdOk, "OK", {312, 524, 80, 28}, s::kDefault},
    ControlTemplate{K::PushButton, kIdCancel, "Cancel", {405, 524, 80, 28}},
    ControlTemplate{K::PushButton, kIdHelp, "Help", {498, 524, 80, 28}, s::kHidden},
};

// The files dialog places two action buttons above an empty status text and a hidden progress bar.
// Its Close button carries the cancel id rather than one of its own, and Help starts hidden.
constexpr std::array kFilesControls = {
    ControlTemplate{K::PushButton, kIdcDiagnosticDownload, "Download Current Diagnostic File", {12, 12, 260, 28}},
    ControlTemplate{K::PushButton, kIdcDiagnosticViewSaved, "View a Saved Diagnostic File", {12, 48, 260, 28}},
    ControlTemplate{K::Static, kIdcDiagnosticFilesStatus, "", {12, 88, 360, 64}},
    ControlTemplate{K::ProgressBar, kIdcDiagnosticFilesProgress, "", {12, 158, 360, 18}, s::kHidden},
    ControlTemplate{K::PushButton, kIdCancel, "Close", {200, 188, 80, 28}},
    ControlTemplate{K::PushButton, kIdHelp, "Help", {292, 188, 80, 28}, s::kHidden},
};

// The viewer's list view fills most of the dialog. Its progress bar and the copy and save buttons
// start hidden, OK is the default, and this is the only one of the four tables whose Help starts
// visible.
constexpr std::array kViewerControls = {
    ControlTemplate{K::ListView, kIdcDiagnosticEventList, "", {12, 12, 560, 340}},
    ControlTemplate{K::ProgressBar, kIdcDiagnosticViewerProgress, "", {12, 362, 560, 18}, s::kHidden},
    ControlTemplate{K::PushButton, kIdcDiagnosticCopyToClipboard, "Copy to Clipboard", {12, 390, 130, 28}, s::kHidden},
    ControlTemplate{K::PushButton, kIdcDiagnosticSaveToFile, "Save To File", {150, 390, 110, 28}, s::kHidden},
    ControlTemplate{K::PushButton, kIdOk, "OK", {400, 390, 80, 28}, s::kDefault},
    ControlTemplate{K::PushButton, kIdHelp, "Help", {492, 390, 80, 28}},
};

// The labels share kIdStatic, so only the two edits and the buttons carry ids of their own. The
// password edit takes the password style, and OK is the default.
constexpr std::array kAuthControls = {
    ControlTemplate{K::Static, kIdStatic, "User ID", {12, 16, 80, 20}},
    ControlTemplate{K::Edit, kIdcAuthUserId, "", {98, 12, 190, 24}},
    ControlTemplate{K::Static, kIdStatic, "Password", {12, 50, 80, 20}},
    ControlTemplate{K::Edit, kIdcAuthPassword, "", {98, 46, 190, 24}, s::kPassword},
    ControlTemplate{K::PushButton, kIdOk, "OK", {116, 88, 80, 28}, s::kDefault},
    ControlTemplate{K::PushButton, kIdCancel, "Cancel", {208, 88, 80, 28}},
};

}  // namespace

// Rows step 26 down from 12, so row n of the left column sits at 12 + 26n, and row 15 at 402. The
// right column repeats the same heights for rows 16 to 31. Help ends at 498 + 80 = 578 and the
// button row at 524 + 28 = 552, inside 590 by 562. Diagnostic Files... and Trace Messages share
// the box 438, 438, 140 by 28, so showing Trace Messages puts it over the other.
const DialogTemplate kDiagnosticLogSettingsDialog{
    kDialogDiagnosticLogSettings, "Diagnostic Log Settings", 590, 562, kSettingsControls};
// Help ends at 292 + 80 = 372 and the button row at 188 + 28 = 216, inside 384 by 228.
const DialogTemplate kDiagnosticFilesDialog{kDialogDiagnosticFiles, "Diagnostic Files", 384, 228, kFilesControls};
// Help ends at 492 + 80 = 572 and the button row at 390 + 28 = 418, inside 584 by 430.
const DialogTemplate kDiagnosticLogViewerDialog{
    kDialogDiagnosticLogViewer, "Diagnostic Log Viewer", 584, 430, kViewerControls};
// Cancel ends at 208 + 80 = 288 and the button row at 88 + 28 = 116, inside 300 by 128.
const DialogTemplate kAuthDialog{kDialogAuth, "User Authentification", 300, 128, kAuthControls};

}  // namespace corvane::res
