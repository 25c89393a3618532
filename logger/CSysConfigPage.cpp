/*
 * Edits a logger's system settings: unit ID and name, run-as-basic, four battery thresholds and
 * calibration texts, along with identification that is only shown. LoadFromConfig reads settings_
 * from the sheet's image and keeps a copy in asRead_. UpdateData takes the edits into settings_,
 * and PackIntoConfig writes them back. TakeValues checks the typed name and thresholds against
 * asRead_, judging only what changed, both on leaving the page and in ValidateValues. The
 * calibration edits stay disabled until the update box is checked; unchecking reloads them from
 * the image.
 */
#include "logger/CSysConfigPage.h"

#include "comms/CConnectionDetails.h"
#include "logger/ConfigImage.h"
#include "logger/ConfigSheetContext.h"
#include "logger/SystemPageRules.h"
#include "logger/SystemPageTexts.h"
#include "platform/ButtonControl.h"
#include "platform/DataExchange.h"
#include "platform/EditControl.h"
#include "res/SysConfigDialogs.h"
#include "res/SysConfigIds.h"
#include "shell/CodePageCheck.h"
#include "shell/SettingProblem.h"

#include <array>

namespace corvane {

namespace {

// The image item key whose field holds the MAC address.
constexpr std::uint8_t kMacAddressKey = 1;
// LOW, CRITICAL, STOP, OFF: the order of the thresholds in the image.
constexpr std::array kThresholdEdits{
    res::kIdcSysThresholdLow, res::kIdcSysThresholdCritical, res::kIdcSysThresholdStop, res::kIdcSysThresholdOff};
constexpr std::array kCalibrationEdits{
    res::kIdcSysLastCalibration, res::kIdcSysCalibrationDue, res::kIdcSysCalibrationNote};

// Edit i pairs with threshold i, in image order; the exchange's direction decides whether edits or
// values are filled.
void ExchangeThresholds(DataExchange& exchange, std::array<float, 4>& thresholds)
{
    for (std::size_t i = 0; i < kThresholdEdits.size(); ++i)
        DdxFloat(exchange, kThresholdEdits[i], thresholds[i]);
}

}  // namespace

CSysConfigPage::CSysConfigPage(ConfigSheetContext& context) : CConfigPage(res::kSysConfigPage, context)
{
    On(Notification::Clicked, res::kIdcSysThresholdDefault, [this](NotifyEvent&) { OnDefaultThresholds(); });
    On(Notification::Clicked, res::kIdcSysUpdateCalibration, [this](NotifyEvent&) { OnUpdateCalibration(); });
}

CSysConfigPage::~CSysConfigPage() = default;

void CSysConfigPage::LoadFromConfig()
{
    const ConfigImage& image = Context().Image();
    // asRead_ is the baseline that the checks compare against and PackLoadedInto writes.
    settings_ = SystemSettings::Read(image);
    asRead_ = settings_;
    const auto& identification = Context().Connection().GetLoggerIdBytes();
    serialNumber_ = FormatSerialNumber(SerialNumberOf(identification));
    brand_ = FormatBrandText(identification);
    macAddress_ = FormatMacAddress(image.GetItemField(kMacAddressKey));
    model_ = LoggerModelText(Context().Model().hardwareType, settings_.apuFlag != 0);
    // A page not yet built keeps the values, and its controls are filled when it opens.
    if (!IsOpen())
        return;
    UpdateData(false);
    // Each load locks the calibration again: the update box is cleared and its edits are disabled.
    LockCalibration();
}

void CSysConfigPage::PackIntoConfig()
{
    // An open page whose edits fail to exchange writes nothing; a closed page writes settings_ as
    // last loaded or taken.
    if (IsOpen() && !UpdateData(true))
        return;
    settings_.Write(Context().Image());
}

void CSysConfigPage::PackLoadedInto(ConfigImage& image) const
{
    // The values as read are written, not the edited ones.
    SystemSettings loaded = asRead_;
    // A built page takes its thresholds back from their edits' text.
    if (IsOpen())
        for (float& threshold : loaded.thresholds)
            threshold = FloatThroughEdit(threshold);
    loaded.Write(image);
}

bool CSysConfigPage::ValidateValues()
{
    if (!IsOpen())
        return true;
    // The name and thresholds are checked and taken first; the texts are judged only if that
    // passed.
    if (!TakeValues())
        return false;
    // The page's texts, which go to the logger at Send; each is judged only
    // when it differs from what the logger's last read put in its field.
    const std::array texts{
        PageText{{res::kIdcSysUnitId, "Unit ID"}, settings_.unitId, asRead_.unitId},
        PageText{{res::kIdcSysUnitName, "Unit Name"}, settings_.unitName, asRead_.unitName},
        PageText{{res::kIdcSysLastCalibration, "Last Cal"}, settings_.lastCalibration, asRead_.lastCalibration},
        PageText{{res::kIdcSysCalibrationDue, "Cal Due"}, settings_.calibrationDue, asRead_.calibrationDue},
        PageText{{res::kIdcSysCalibrationNote, "Calibration Note"}, settings_.calibrationNote, asRead_.calibrationNote},
    };
    return AcceptsTypedTexts(*this, "System", texts);
}

// Leaving the page is refused while a changed value fails its check.
bool CSysConfigPage::OnKillActive() { return TakeValues(); }

bool CSysConfigPage::TakeValues()
{
    const auto text = [this](int id) {
        const Control* control = GetControl(id);
        return control != nullptr ? control->GetText() : std::string();
    };
    // Only the unit name and the four thresholds are checked here.
    SystemPageEntries entries;
    entries.unitName = text(res::kIdcSysUnitName);
    for (std::size_t i = 0; i < kThresholdEdits.size(); ++i)
        entries.thresholds[i] = text(kThresholdEdits[i]);
    // Only what the user changed is judged: a value the logger holds goes
    // back as held, even one the page would refuse if typed.
    SystemPageEntries shown;
    shown.unitName = asRead_.unitName;
    // The read thresholds are formatted as the edits format them, so an untouched threshold
    // compares equal to its text.
    for (std::size_t i = 0; i < asRead_.thresholds.size(); ++i)
        shown.thresholds[i] = FloatEditText(asRead_.thresholds[i]);
    const std::vector<SettingProblem> problems = CheckSystemPage(entries, &shown);
    if (!problems.empty()) {
        ShowSettingProblems(*this, problems);
        return false;
    }
    // Values reach settings_ only after every check passed.
    return UpdateData(true);
}

bool CSysConfigPage::OnInitDialog()
{
    const auto limit = [this](int id, std::size_t characters) {
        if (auto* edit = GetControlAs<EditControl>(id))
            edit->SetLimitText(characters);
    };
    // These limits match the lengths DoDataExchange gives DdxText for the same edits.
    limit(res::kIdcSysUnitId, SystemSettings::kUnitTextLimit);
    limit(res::kIdcSysUnitName, SystemSettings::kUnitTextLimit);
    limit(res::kIdcSysLastCalibration, SystemSettings::kCalibrationDateLimit);
    limit(res::kIdcSysCalibrationDue, SystemSettings::kCalibrationDateLimit);
    limit(res::kIdcSysCalibrationNote, SystemSettings::kCalibrationNoteLimit);
    return CConfigPage::OnInitDialog();
}

bool CSysConfigPage::OnSetActive()
{
    if (!CConfigPage::OnSetActive())
        return false;
    // The MAC address and its label show only for wired models, checked again on each activation.
    const bool wired = Context().Model().wired;
    for (const int id : {res::kIdcSysMacAddress, res::kIdcSysMacAddressLabel})
        if (Control* control = GetControl(id))
            control->Show(wired);
    return true;
}

void CSysConfigPage::DoDataExchange(DataExchange& exchange)
{
    DdxText(exchange, res::kIdcSysUnitId, settings_.unitId, SystemSettings::kUnitTextLimit);
    DdxText(exchange, res::kIdcSysUnitName, settings_.unitName, SystemSettings::kUnitTextLimit);
    // The check box exchanges an int, so the bool is converted in both directions.
    int runAsBasic = settings_.runAsBasic ? 1 : 0;
    DdxCheck(exchange, res::kIdcSysRunAsBasic, runAsBasic);
    settings_.runAsBasic = runAsBasic != 0;
    ExchangeThresholds(exchange, settings_.thresholds);
    DdxText(exchange, res::kIdcSysLastCalibration, settings_.lastCalibration, SystemSettings::kCalibrationDateLimit);
    DdxText(exchange, res::kIdcSysCalibrationDue, settings_.calibrationDue, SystemSettings::kCalibrationDateLimit);
    DdxText(exchange, res::kIdcSysCalibrationNote, settings_.calibrationNote, SystemSettings::kCalibrationNoteLimit);
    // Shown only: the identification and the model follow the logger.
    if (exchange.Saving())
        return;
    DdxText(exchange, res::kIdcSysSerialNumber, serialNumber_);
    DdxText(exchange, res::kIdcSysBrand, brand_);
    DdxText(exchange, res::kIdcSysMacAddress, macAddress_);
    // The model text is set directly, with no exchange.
    if (Control* model = GetControl(res::kIdcSysModel))
        model->SetText(model_);
}

void CSysConfigPage::OnDefaultThresholds()
{
    // Only the threshold edits are refreshed; other edits keep what the user typed.
    settings_.thresholds = SystemSettings::kDefaultThresholds;
    DataExchange show(*this, false);
    ExchangeThresholds(show, settings_.thresholds);
}

void CSysConfigPage::OnUpdateCalibration()
{
    auto* check = GetControlAs<ButtonControl>(res::kIdcSysUpdateCalibration);
    if (check == nullptr)
        return;
    // Checking only enables the edits; their text stays as it is.
    if (check->GetCheck() != 0) {
        for (const int id : kCalibrationEdits)
            if (Control* edit = GetControl(id))
                edit->Enable(true);
        return;
    }
    LockCalibration();
    // Unchecking reloads the calibration from the image as it is now, which can differ from
    // asRead_ once the page has been packed, and drops typed changes.
    ShowCalibration(SystemSettings::Read(Context().Image()));
}

void CSysConfigPage::LockCalibration()
{
    if (auto* check = GetControlAs<ButtonControl>(res::kIdcSysUpdateCalibration))
        check->SetCheck(0);
    for (const int id : kCalibrationEdits)
        if (Control* edit = GetControl(id))
            edit->Enable(false);
}

void CSysConfigPage::ShowCalibration(const SystemSettings& from)
{
    settings_.lastCalibration = from.lastCalibration;
    settings_.calibrationDue = from.calibrationDue;
    settings_.calibrationNote = from.calibrationNote;
    // Only the three calibration edits are shown again, so the others keep their text.
    DataExchange show(*this, false);
    DdxText(show, res::kIdcSysLastCalibration, settings_.lastCalibration);
    DdxText(show, res::kIdcSysCalibrationDue, settings_.calibrationDue);
    DdxText(show, res::kIdcSysCalibrationNote, settings_.calibrationNote);
}

}  // namespace corvane
