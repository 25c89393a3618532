/*
 * Backs the configuration sheet's front panel page: LoadFromConfig reads FrontPanelSettings from
 * the context's image into settings_ and keeps a copy in asRead_, and PackIntoConfig writes
 * settings_ back once ValidateKeySequence accepts the controls. Validation compares the typed
 * boxes with asRead_ shown as text, so a box left as loaded is not range-checked, and
 * DoDataExchange keeps the same rule when it copies the controls into settings_. PackLoadedInto
 * writes the loaded copy untouched.
 */
#include "logger/CFrontPanelCfgPage.h"

#include "logger/ConfigSheetContext.h"
#include "logger/FrontPanelPageRules.h"
#include "platform/Control.h"
#include "platform/DataExchange.h"
#include "res/SysConfigDialogs.h"
#include "res/SysConfigIds.h"
#include "shell/SettingProblem.h"

#include <array>
#include <string>

namespace corvane {

namespace {

constexpr std::array kIntervalEdits{
    res::kIdcPanelInterval1, res::kIdcPanelInterval2, res::kIdcPanelInterval3, res::kIdcPanelInterval4};

// The boxes as the page shows settings.
FrontPanelPageEntries ShownEntries(const FrontPanelSettings& settings)
{
    FrontPanelPageEntries shown;
    // Intervals become plain decimal text (for example 5 shows as "5"), the same form
    // DoDataExchange compares a box against.
    for (std::size_t i = 0; i < shown.intervals.size(); ++i)
        shown.intervals[i] = std::to_string(settings.intervals[i]);
    shown.keySequence = settings.keySequence;
    return shown;
}

}  // namespace

CFrontPanelCfgPage::CFrontPanelCfgPage(ConfigSheetContext& context) : CConfigPage(res::kFrontPanelCfgPage, context) {}

CFrontPanelCfgPage::~CFrontPanelCfgPage() = default;

void CFrontPanelCfgPage::LoadFromConfig()
{
    settings_ = FrontPanelSettings::Read(Context().Image());
    // asRead_ is the reference that every later check compares the boxes against; it changes only
    // on the next load.
    asRead_ = settings_;
    if (IsOpen())
        UpdateData(false);
}

void CFrontPanelCfgPage::PackIntoConfig()
{
    if (!ValidateKeySequence())
        return;
    settings_.Write(Context().Image());
}

void CFrontPanelCfgPage::PackLoadedInto(ConfigImage& image) const { asRead_.Write(image); }

bool CFrontPanelCfgPage::ValidateValues() { return ValidateKeySequence(); }

bool CFrontPanelCfgPage::ValidateKeySequence()
{
    // With no window there are no controls to read, so settings_ stands as loaded and is accepted.
    if (!IsOpen())
        return true;
    const auto text = [this](int id) {
        const Control* control = GetControl(id);
        return control != nullptr ? control->GetText() : std::string();
    };
    FrontPanelPageEntries entries;
    for (std::size_t i = 0; i < kIntervalEdits.size(); ++i)
        entries.intervals[i] = text(kIntervalEdits[i]);
    entries.keySequence = text(res::kIdcPanelKeySequence);
    // Only the boxes the user changed are checked: a value the logger holds
    // goes back as held while the user leaves it alone.
    const FrontPanelPageEntries shown = ShownEntries(asRead_);
    const FrontPanelPageCheck check = CheckFrontPanelPage(std::move(entries), &shown);
    // The edit is rewritten with the checked key sequence before any problem box appears, so it
    // shows that text even when the page is refused.
    if (Control* edit = GetControl(res::kIdcPanelKeySequence))
        edit->SetText(check.keySequence);
    if (!check.problems.empty()) {
        ShowSettingProblems(*this, check.problems);
        return false;
    }
    // UpdateData(true) runs DoDataExchange in saving mode, which copies the accepted boxes into
    // settings_.
    return UpdateData(true);
}

bool CFrontPanelCfgPage::OnKillActive() { return ValidateKeySequence(); }

void CFrontPanelCfgPage::DoDataExchange(DataExchange& exchange)
{
    for (std::size_t i = 0; i < kIntervalEdits.size(); ++i) {
        // An interval left as the logger holds it is taken as held, even
        // outside the range a typed one must meet.
        const Control* edit = GetControl(kIntervalEdits[i]);
        if (exchange.Saving() && edit != nullptr
            && SameFrontPanelBox(edit->GetText(), std::to_string(asRead_.intervals[i]))) {
            settings_.intervals[i] = asRead_.intervals[i];
            continue;
        }
        DdxInt(exchange, kIntervalEdits[i], settings_.intervals[i], FrontPanelSettings::kMinimumInterval,
            FrontPanelSettings::kMaximumInterval);
    }
    DdxText(exchange, res::kIdcPanelKeySequence, settings_.keySequence);
    // The check box exchanges an int, so the flag goes through 0 or 1 and back.
    int lockout = settings_.lockoutAllowed ? 1 : 0;
    DdxCheck(exchange, res::kIdcPanelLockout, lockout);
    settings_.lockoutAllowed = lockout != 0;
}

}  // namespace corvane
