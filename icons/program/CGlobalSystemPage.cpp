/*
 * Loads the Program icon's description, memory mode and version words into page fields, lets the
 * user edit the description and memory mode, and writes both back at OK. BindRecord loads the
 * icon. OnSetActive reloads only while left_ is false, which holds after binding or WriteRecord;
 * OnKillActive sets left_, so returning to the page keeps typed values. The current program and
 * logger versions are shown only when the services' version check returns a value. The Update
 * button writes those versions into the icon at once.
 */
#include "icons/program/CGlobalSystemPage.h"

#include "base/Cp1252.h"
#include "icons/program/ProgramSheetServices.h"
#include "netdoc/CGlobalIcon.h"
#include "platform/Application.h"
#include "platform/Control.h"
#include "platform/DataExchange.h"
#include "platform/EditControl.h"
#include "platform/PromptSink.h"
#include "res/GlobalDialog.h"
#include "res/ResourceIds.h"
#include "shell/CodePageCheck.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace corvane {
namespace {

// Bits 15 and 14 of the option flags: the memory mode.
constexpr std::uint16_t kMemoryModeMask = 0xC000;
constexpr std::uint16_t kLogToFullAndStop = 0x4000;
constexpr std::uint16_t kLogToFullAndContinue = 0x8000;
constexpr int kModeFifo = 0;
constexpr int kModeStop = 1;
constexpr int kModeContinue = 2;
// The exchange takes one more than the page keeps; typing cuts to the limit.
constexpr std::size_t kDescriptionExchangeLimit = 21;

constexpr std::array kVersionEdits{res::kIdcGlobalSavedProgram, res::kIdcGlobalSavedLogger,
    res::kIdcGlobalCurrentProgram, res::kIdcGlobalCurrentLogger};
constexpr std::array kCurrentVersionControls{res::kIdcGlobalCurrentGroup, res::kIdcGlobalCurrentProgramLabel,
    res::kIdcGlobalCurrentLoggerLabel, res::kIdcGlobalCurrentProgram, res::kIdcGlobalCurrentLogger,
    res::kIdcGlobalUpdateNote, res::kIdcGlobalUpdateVersions};

// The first count characters of a UTF-8 text.
std::string FirstCharacters(std::string_view text, std::size_t count)
{
    // The index advances past one lead byte and then past its continuation bytes (10xxxxxx); for
    // the text "aéb" and a count of 2, it stops after the two bytes of é and returns "aé".
    std::size_t at = 0;
    for (std::size_t seen = 0; at < text.size() && seen < count; ++seen) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            ++at;
    }
    return std::string(text.substr(0, at));
}

}  // namespace

CGlobalSystemPage::CGlobalSystemPage(const ProgramSheetServices& services)
    : PropertyPage(res::kGlobalSystemPage), services_(services)
{
    On(Notification::Changed, res::kIdcGlobalDescription, [this](NotifyEvent&) { OnDescriptionChange(); });
    On(Notification::Clicked, res::kIdcGlobalUpdateVersions, [this](NotifyEvent&) { OnUpdateVersions(); });
}

std::string CGlobalSystemPage::FormatVersion(std::uint32_t word)
{
    char text[24];
    std::snprintf(text, sizeof text, "%u.%02u.%02u.%02u", (word >> 24) & 0xFFu, (word >> 16) & 0xFFu,
        (word >> 8) & 0xFFu, word & 0xFFu);
    return text;
}

void CGlobalSystemPage::BindRecord(CGlobalIcon& icon, std::string_view netName)
{
    icon_ = &icon;
    netName_ = std::string(netName);
    // Clearing left_ makes the next OnSetActive reload from the newly bound icon.
    left_ = false;
    LoadFromRecord();
}

void CGlobalSystemPage::SetNetName(std::string_view name)
{
    netName_ = std::string(name);
    if (Control* edit = GetControl(res::kIdcGlobalNetName))
        edit->SetText(netName_);
}

void CGlobalSystemPage::LoadFromRecord()
{
    if (icon_ == nullptr)
        return;
    versions_[0] = FormatVersion(icon_->GetSecondVersionWord());
    versions_[1] = FormatVersion(icon_->GetModelWord());
    // Current versions are fetched only when the check reports something; otherwise programWord_
    // and firmwareWord_ keep their earlier values.
    showCurrent_ = services_.CheckNetVersion(icon_->GetModelWord(), icon_->GetSecondVersionWord()).has_value();
    if (showCurrent_) {
        programWord_ = services_.ProgramVersionWord();
        firmwareWord_ = services_.LoggerFirmwareWord();
        versions_[2] = FormatVersion(programWord_);
        versions_[3] = FormatVersion(firmwareWord_);
    }
    const std::uint16_t mode = icon_->GetOptionFlags() & kMemoryModeMask;
    // Only the two top bits decide: 0x8000 means continue, 0x4000 means stop, and 0 or both bits
    // set read as FIFO.
    memoryMode_ = mode == kLogToFullAndContinue ? kModeContinue : mode == kLogToFullAndStop ? kModeStop : kModeFifo;
    // The stored text is cut to kDescriptionLimit bytes before conversion, and loadedDescription_
    // keeps the result for Validate.
    description_ = Cp1252ToUtf8(icon_->GetDescription().substr(0, kDescriptionLimit));
    loadedDescription_ = description_;
}

void CGlobalSystemPage::ShowCurrentVersions(bool show)
{
    for (int id : kCurrentVersionControls)
        if (Control* control = GetControl(id))
            control->Show(show);
}

bool CGlobalSystemPage::OnSetActive()
{
    if (!PropertyPage::OnSetActive())
        return false;
    // Once the user has left the page, coming back keeps the typed values instead of reloading.
    if (left_)
        return true;
    LoadFromRecord();
    ShowCurrentVersions(showCurrent_);
    UpdateData(false);
    return true;
}

bool CGlobalSystemPage::OnKillActive()
{
    (void)UpdateData(true);
    left_ = true;
    return true;
}

void CGlobalSystemPage::DoDataExchange(DataExchange& exchange)
{
    DdxText(exchange, res::kIdcGlobalDescription, description_, kDescriptionExchangeLimit);
    DdxRadio(exchange, res::kIdcGlobalMemoryFifo, memoryMode_);
    // Shown only: the net name follows the dialog's icon name, and the
    // version texts follow the icon.
    if (exchange.Saving())
        return;
    DdxText(exchange, res::kIdcGlobalNetName, netName_);
    for (std::size_t i = 0; i < kVersionEdits.size(); ++i)
        DdxText(exchange, kVersionEdits[i], versions_[i]);
}

void CGlobalSystemPage::OnDescriptionChange()
{
    auto* edit = GetControlAs<EditControl>(res::kIdcGlobalDescription);
    if (edit == nullptr)
        return;
    const std::string text = edit->GetText();
    // Text within kDescriptionLimit by Cp1252Length is left alone. Longer text is cut to its first
    // 20 characters with the selection clamped, so typing a 21st character at the end leaves the
    // caret at 20.
    if (Cp1252Length(text) <= kDescriptionLimit)
        return;
    const auto [start, end] = edit->GetSel();
    const int limit = static_cast<int>(kDescriptionLimit);
    edit->SetText(FirstCharacters(text, kDescriptionLimit));
    edit->SetSel(std::min(start, limit), std::min(end, limit));
}

void CGlobalSystemPage::OnUpdateVersions()
{
    if (icon_ == nullptr)
        return;
    MessageBoxRequest request;
    request.owner = Handle();
    request.text = std::string(kUpdateQuestion);
    request.buttons = MessageBoxButtons::OkCancel;
    request.icon = MessageBoxIcon::Question;
    // Anything but OK leaves the icon unchanged; accepting writes the icon right away, not at OK
    // of the dialog.
    if (Application::Instance().Prompts().ShowMessageBox(request) != kIdOk)
        return;
    icon_->SetVersionWords(firmwareWord_, programWord_);
    versions_[0] = FormatVersion(programWord_);
    versions_[1] = FormatVersion(firmwareWord_);
    if (Control* saved = GetControl(res::kIdcGlobalSavedProgram))
        saved->SetText(versions_[0]);
    if (Control* saved = GetControl(res::kIdcGlobalSavedLogger))
        saved->SetText(versions_[1]);
}

bool CGlobalSystemPage::Validate()
{
    const std::vector<PageText> typed{
        {{res::kIdcGlobalDescription, "Program Net Description"}, description_, loadedDescription_}};
    return AcceptsTypedTexts(*this, "System", typed);
}

void CGlobalSystemPage::WriteRecord()
{
    if (icon_ == nullptr)
        return;
    // Other option bits are kept: the two memory bits are cleared, then one is set for stop or
    // continue, while FIFO leaves both clear.
    std::uint16_t flags = icon_->GetOptionFlags() & static_cast<std::uint16_t>(~kMemoryModeMask);
    if (memoryMode_ == kModeContinue)
        flags |= kLogToFullAndContinue;
    else if (memoryMode_ == kModeStop)
        flags |= kLogToFullAndStop;
    icon_->SetOptionFlags(flags);
    icon_->SetDescription(Utf8ToCp1252(description_, kDescriptionLimit));
    // Clearing left_ makes the next activation reload from what was just written.
    left_ = false;
}

}  // namespace corvane
