/*
 * Collects the dialog and page templates declared in the res headers into one constant table, and
 * lists the sheets whose pages sit inside a frame control of a parent dialog. AllDialogTemplates
 * returns the flat table of template pointers. AllChildSheets returns, for each sheet, its parent
 * dialog, the id of the control that frames its pages, and the page templates. A page of a sheet
 * is listed twice: once as a template of its own in the flat table, and again in its sheet's page
 * array. All tables are constexpr arrays in an unnamed namespace, so the returned spans refer to
 * storage fixed at compile time that lasts for the whole run.
 */
#include "res/DialogTemplates.h"

#include "res/AboutDialog.h"
#include "res/AddressBookDialogs.h"
#include "res/AdvisoryDialog.h"
#include "res/BattIconDialog.h"
#include "res/BigDataDialog.h"
#include "res/CardDownloadDialog.h"
#include "res/CheckNetDialog.h"
#include "res/ComparatorDialog.h"
#include "res/ConnectDialog.h"
#include "res/ConnectionSettingsDialog.h"
#include "res/ConstDialog.h"
#include "res/ConvertNetDialog.h"
#include "res/CountDialog.h"
#include "res/DataBufferDialog.h"
#include "res/DataDownloadDialog.h"
#include "res/DataTagDialog.h"
#include "res/DelayDialog.h"
#include "res/DeltaDialog.h"
#include "res/DutyCycleDialog.h"
#include "res/EditMathFunctionDialog.h"
#include "res/EmailAttachPage.h"
#include "res/EngAlarmDialog.h"
#include "res/EngInputsDialog.h"
#include "res/EngLedDialog.h"
#include "res/EngRelayDialog.h"
#include "res/EqnDialog.h"
#include "res/ExciteDialog.h"
#include "res/FileOptionsDialog.h"
#include "res/FilterDialog.h"
#include "res/FilterDownloadDialog.h"
#include "res/TimeFormatDialog.h"
#include "res/RetryMessageBoxDialog.h"
#include "res/DebugDialog.h"
#include "res/EngineMiscTestPage.h"
#include "res/FrequencyTestDialog.h"
#include "res/LithiumTestDialog.h"
#include "res/FlipFlopDialog.h"
#include "res/GlobalDialog.h"
#include "res/GpdiDialog.h"
#include "res/IntegratorDialog.h"
#include "res/IpAddressAndSubnetDialog.h"
#include "res/LatchDialog.h"
#include "res/LcdMessageEntryDialog.h"
#include "res/LcdTextDialog.h"
#include "res/LoggerUserDialogs.h"
#include "res/LogicDialog.h"
#include "res/LoggerConfigDialogs.h"
#include "res/LoggerConfigIds.h"
#include "res/MathDialog.h"
#include "res/MathLibraryDialog.h"
#include "res/MaxMinAvgSumDialog.h"
#include "res/ModbusPage.h"
#include "res/ModbusTestDialog.h"
#include "res/ModbusPropertiesDialog.h"
#include "res/ModbusServerIconDialog.h"
#include "res/ModuleNodeDialogs.h"
#include "res/MultiplexDialog.h"
#include "res/NetDownloadDialog.h"
#include "res/ClockDialogs.h"
#include "res/ServerSettingsDialogs.h"
#include "res/NetUploadDialog.h"
#include "res/OdioDialog.h"
#include "res/OneShotDialog.h"
#include "res/PageDialogs.h"
#include "res/WebDialog.h"
#include "res/PeriodicOutputDialog.h"
#include "res/PowerManagementDialog.h"
#include "res/ProductionUtilitiesDialog.h"
#include "res/ProgramUsbDialog.h"
#include "res/EngineAccuracyTestPage.h"
#include "res/EngineCalibrationPage.h"
#include "res/EnterTemperatureDialog.h"
#include "res/ProgramSettingsDialog.h"
#include "res/RateOfChangeDialog.h"
#include "res/ResourceIds.h"
#include "res/SSClockDialog.h"
#include "res/SampleRateClockDialog.h"
#include "res/SchedDialog.h"
#include "res/ScratchPadDialog.h"
#include "res/SelectModbusIconsDialog.h"
#include "res/SpikeDialog.h"
#include "res/StopDialog.h"
#include "res/TaccumDialog.h"
#include "res/TagPickerPage.h"
#include "res/TempBaseDialog.h"
#include "res/TnoteDialog.h"
#include "res/UserLoginDialog.h"
#include "res/VexaEventCountDialog.h"
#include "res/VexaFiveVoltDialog.h"
#include "res/VexaFreqInDialog.h"
#include "res/VexaFreqOutDialog.h"
#include "res/VxmColdJunctionDialog.h"
#include "res/VxmCurrentDialog.h"
#include "res/VxmHighVoltageDialog.h"
#include "res/VxmLowVoltageDialog.h"
#include "res/WarmupDialog.h"
#include "res/WarningDialog.h"
#include "res/WinCompareDialog.h"
#include "res/RemoteProbeDialogs.h"
#include "res/DiagnosticLogDialogs.h"
#include "res/ReflashDialogs.h"
#include "res/LoggerStatusDialogs.h"
#include "res/SysConfigDialogs.h"
#include "res/CfgCommDialogs.h"

#include <array>

namespace corvane::res {

namespace {

// Class template argument deduction makes this a std::array of const DialogTemplate pointers sized
// by its initializer list. Every entry must therefore be the address of a DialogTemplate, and
// adding one needs no count kept by hand. A template left out of this list is not returned by
// AllDialogTemplates, even if its header is included above. Nothing here checks for a template
// listed twice or for two templates sharing a dialog id.
constexpr std::array kTemplates = {
    &kAboutDialog,
    &kAddAddressToBookDialog,
    &kAddressBookDialog,
    &kAddressSelectionDialog,
    &kAdvisoryDialog,
    &kBattIconDialog,
    &kBigDataDialog,
    &kCardDownloadDialog,
    &kCheckNetDialog,
    &kComparatorDialog,
    &kConnectDialog,
    &kConnectionSettingsDialog,
    &kConstDialog,
    &kConvertNetDialog,
    &kCountDialog,
    &kDataBufferDialog,
    &kDataDownloadDialog,
    &kDataTagDialog,
    &kModbusPropertiesDialog,
    &kModbusServerIconDialog,
    &kSelectModbusIconsDialog,
    &kDelayDialog,
    &kDeltaDialog,
    &kDutyCycleDialog,
    &kEditMathFunctionDialog,
    &kEmailAttachPage,
    &kEngAlarmDialog,
    &kEngInputsDialog,
    &kEngLedDialog,
    &kEngRelayDialog,
    &kEqnDialog,
    &kExciteDialog,
    &kFileOptionsDialog,
    &kFilterDialog,
    &kFilterDownloadDialog,
    &kFlipFlopDialog,
    &kGlobalDialog,
    &kGlobalSystemPage,
    &kGlobalLcdPage,
    &kGpdiDialog,
    &kIntegratorDialog,
    &kIpAddressAndSubnetDialog,
    &kLatchDialog,
    &kLcdMessageEntryDialog,
    &kLcdTextDialog,
    &kLogicDialog,
    &kMathDialog,
    &kMathLibraryDialog,
    &kMaxMinAvgSumDialog,
    &kModbusPage,
    &kModbusTestDialog,
    &kMultiplexDialog,
    &kNetDownloadDialog,
    &kNetUploadDialog,
    &kOdioDialog,
    &kOneShotDialog,
    &kPeriodicOutputDialog,
    &kPowerManagementDialog,
    &kProgramSettingsDialog,
    &kRateOfChangeDialog,
    &kSSClockDialog,
    &kSampleRateClockDialog,
    &kSchedDialog,
    &kScratchPadDialog,
    &kSpikeDialog,
    &kStopDialog,
    &kTaccumDialog,
    &kTagPickerPage,
    &kTempBaseDialog,
    &kTnoteDialog,
    &kUserLoginDialog,
    &kUserPropertiesDialog,
    &kUserSelectionDialog,
    &kChangePasswordDialog,
    &kVexaEventCountDialog,
    &kVexaFiveVoltDialog,
    &kVexaFreqInDialog,
    &kVexaFreqOutDialog,
    &kVxmColdJunctionDialog,
    &kVxmCurrentDialog,
    &kVxmHighVoltageDialog,
    &kVxmLowVoltageDialog,
    &kWarmupDialog,
    &kWarningDialog,
    &kWinCompareDialog,
    &kRemoteControlsDialog,
    &kProbeValuesDialog,
    &kDiagnosticLogSettingsDialog,
    &kDiagnosticFilesDialog,
    &kDiagnosticLogViewerDialog,
    &kAuthDialog,
    &kReflashDialog,
    &kLoggerStatusDialog,
    &kEnableIntMemDialog,
    &kVexa7NodeDialog,
    &kVexa2NodeDialog,
    &kChangeModuleNameDialog,
    &kLoggerTimeDialog,
    &kResetLoggerDialog,
    &kServerSettingsDialog,
    &kAdvancedNetworkDialog,
    &kWiFiModeDialog,
    &kChangeLogLevelDialog,
    &kSysConfigPage,
    &kNetworkPage,
    &kFrontPanelCfgPage,
    &kCfgCommPage,
    &kTimeFormatDialog,
    &kLoggerConfigDialog,
    &kCustomPageSetupDialog,
    &kBackgroundSetupDialog,
    &kSecuritySetupDialog,
    &kPlotterDialog,
    &kWebDialog,
    &kRetryMessageBoxDialog,
    &kDebugDialog,
    &kProgramUsbDialog,
    &kProductionUtilitiesDialog,
    &kFrequencyTestDialog,
    &kLithiumTestDialog,
    &kEngineMiscTestPage,
    &kEngineAccuracyTestPage,
    &kEngineCalibrationPage,
    &kEnterTemperatureDialog,
};

// The pages of the global dialog's sheet, in the order its sheet entry carries them; both pages
// are also listed in kTemplates.
constexpr std::array kGlobalPages = {&kGlobalSystemPage, &kGlobalLcdPage};

// The pages of the logger configuration sheet.
constexpr std::array kLoggerConfigPages = {&kSysConfigPage, &kCfgCommPage, &kNetworkPage, &kFrontPanelCfgPage, &kModbusPage};

// Each entry ties a parent dialog to the control id, from the resource ids, of the frame its pages
// are placed in, and to one of the page arrays above. Those arrays are namespace-scope constants,
// so they last as long as these entries. Page order comes from those arrays, not from kTemplates:
// the logger configuration sheet has the comm page second, while kTemplates lists it after the
// network and front panel pages.
constexpr std::array kChildSheets = {
    ChildSheetTemplate{&kGlobalDialog, kIdcGlobalSheetFrame, kGlobalPages},
    ChildSheetTemplate{&kLoggerConfigDialog, kIdcLoggerConfigSheetFrame, kLoggerConfigPages},
};

}  // namespace

// Converts all of kTemplates to a read-only span of pointers. The span cannot dangle because the
// array has static storage.
std::span<const DialogTemplate* const> AllDialogTemplates() { return kTemplates; }

// Same for the sheet table: the global dialog's sheet comes first, then the logger configuration
// sheet.
std::span<const ChildSheetTemplate> AllChildSheets() { return kChildSheets; }

}  // namespace corvane::res
