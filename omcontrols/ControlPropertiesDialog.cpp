/*
 * Edits a working copy of one control's properties and shows a scaled preview of the control as
 * the fields change. LoadFields writes the copy into the fields. ReadFields reads the fields back,
 * quietly for each preview and loudly on OK, and CheckControlProperties must pass before OK moves
 * the result into working_. Charts give each pen a probe point, and the first pen mirrors the
 * control's own probe. Plotters take pens from the columns of a data file that BackgroundPlotRead
 * reads off the window thread: ReadPlot starts the read, the read posts kPlotReadMessage, and
 * OnMessage hands it to OnPlotRead. OK waits for a pending read and runs again from OnPlotRead.
 */
#include "omcontrols/ControlPropertiesDialog.h"

#include "omcontrols/ChartPainters.h"
#include "omcontrols/ControlKinds.h"
#include "omcontrols/ControlPainter.h"
#include "omcontrols/PlotterFile.h"
#include "omcontrols/PropertyChecks.h"
#include "omcontrols/PropertyGroups.h"
#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/ButtonControl.h"
#include "platform/ComboBoxControl.h"
#include "platform/DataExchange.h"
#include "platform/DeviceContext.h"
#include "platform/EditControl.h"
#include "platform/ListBoxControl.h"
#include "platform/PictureControl.h"
#include "platform/PromptSink.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>

namespace corvane::omc {

namespace {

namespace id = properties_id;
namespace g = property_group;

// Caption of the warning boxes Refuse shows; the window title set in OnInitDialog comes from the
// template instead.
constexpr std::string_view kCaption = "Control Properties";
// A plotter's data file read, posted by its read.
constexpr MessageId kPlotReadMessage = kUserMessage + 0x31;
// Fills the preview picture around the scaled control.
constexpr RgbColour kPreviewBackground{255, 255, 255};
// Each of these buttons opens the colour chooser, and each has a swatch picture whose id is the
// button id plus kSwatchOffset.
constexpr std::array kColourButtons
    = {id::kBackground, id::kForeground, id::kFill, id::kAlarmColour, id::kOffColour, id::kPenColour};

// std::to_chars without a format writes the shortest text that reads back to the same double, so
// 100.0 gives "100" and 0.1 gives "0.1"; a failed conversion gives "0".
std::string NumberText(double value)
{
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc{} ? std::string(buffer.data(), end) : std::string("0");
}

// Text of one probe combo entry: number 12, name "Flow" and units "l/min" give "12: Flow (l/min)",
// and an unbound binding gives "(none)".
std::string ProbeText(const ProbeBinding& binding)
{
    if (!binding.IsBound())
        return "(none)";
    std::string text = std::to_string(binding.number) + ": " + binding.name;
    if (!binding.units.empty())
        text += " (" + binding.units + ")";
    return text;
}

// The pens a plotter without pens of its own draws: the first columns of
// its file, in the default colours, two pixels wide.
std::vector<PenSettings> FilePens(const ControlProperties& properties, const PlotterData& plot)
{
    // Pens are cleared so that PenColour works from the control's settings alone and not from pens
    // already set.
    ControlProperties penless = properties;
    penless.pens.clear();
    std::vector<PenSettings> pens;
    // Gives at most kMaxPens pens: a file of 12 columns gives pens for columns 0 to 7, and an
    // empty plot gives none.
    for (std::size_t column = 0; column < plot.columns.size() && column < static_cast<std::size_t>(kMaxPens); ++column)
        pens.push_back({{}, static_cast<int>(column), PenColour(penless, column), 2});
    return pens;
}

}  // namespace

ControlPropertiesDialog::ControlPropertiesDialog(int kind, const ControlProperties& properties,
    const ProbeRegistry& probes, Window* parent, const PlotterData* shownPlot)
    : PropertiesDialogTemplate(kind), Dialog(PropertiesDialogTemplate::dialog, parent), kind_(kind),
      working_(properties)
{
    // A chart with no pens gets a first pen, which ReadFields and SelectPen tie to the control's
    // probe.
    if (ShowsGroup(groups, g::kPenProbe) && working_.pens.empty()) {
        // The first pen is drawn in the fill colour until it has one of its own.
        PenSettings first;
        first.colour = PenColour(working_, 0);
        working_.pens.push_back(first);
    }
    // Only charts are cut to kMaxPens here; a plotter's pens are left as the page gave them.
    if (working_.pens.size() > static_cast<std::size_t>(kMaxPens) && ShowsGroup(groups, g::kChart))
        working_.pens.resize(static_cast<std::size_t>(kMaxPens));
    if (ShowsGroup(groups, g::kPenColumn)) {
        // With the plot the caller already holds, plotPath_ is set first, so a later ReadPlot of
        // the same name returns early instead of reading the file again.
        if (shownPlot != nullptr) {
            plotPath_ = working_.filename;
            ShowPlot(*shownPlot);
        } else {
            // An empty filename shows an empty plot at once; any other name starts a background
            // read.
            ReadPlot(working_.filename);
        }
    }
    // Runs after the pens are settled, because the choices keep every probe the pens name.
    FillProbeChoices(probes);

    for (const int button : kColourButtons)
        On(Notification::Clicked, button, [this, button](NotifyEvent&) { ChooseColour(button); });
    On(Notification::Clicked, id::kFontChoose, [this](NotifyEvent&) { ChooseFont(); });
    On(Notification::Clicked, id::kBrowse, [this](NotifyEvent&) { Browse(); });
    On(Notification::SelectionChanged, id::kProbe, [this](NotifyEvent&) { OnProbeChosen(); });
    // Changing the list's selection moves the pen that the pen combos and the pen colour button
    // act on.
    On(Notification::SelectionChanged, id::kPens, [this](NotifyEvent&) {
        if (const auto* list = GetControlAs<ListBoxControl>(id::kPens))
            SelectPen(list->GetCurSel());
    });
    On(Notification::SelectionChanged, id::kPenProbe, [this](NotifyEvent&) { OnPenProbeChosen(); });
    On(Notification::SelectionChanged, id::kPenColumn, [this](NotifyEvent&) { OnPenColumnChosen(); });
    // Leaving the File field reads the file it names; ReadPlot ignores the path already held, so
    // focus moving in and out restarts nothing.
    On(Notification::KillFocus, id::kFile, [this](NotifyEvent&) {
        if (const Control* file = GetControl(id::kFile); file != nullptr && ShowsGroup(groups, g::kPenColumn))
            ReadPlot(file->GetText());
    });
    On(Notification::Clicked, id::kAddPen, [this](NotifyEvent&) { AddPen(); });
    On(Notification::Clicked, id::kRemovePen, [this](NotifyEvent&) { RemovePen(); });
    // The preview follows every edit and switch.
    for (const ControlTemplate& control : controls) {
        // Edits and check boxes refresh the preview here; combo boxes and buttons call
        // UpdatePreview from their own handlers.
        if (control.kind == ControlKind::Edit)
            On(Notification::Changed, control.id, [this](NotifyEvent&) { UpdatePreview(); });
        else if (control.kind == ControlKind::CheckBox)
            On(Notification::Clicked, control.id, [this](NotifyEvent&) { UpdatePreview(); });
    }
}

ControlPropertiesDialog::~ControlPropertiesDialog() = default;

bool ControlPropertiesDialog::OnInitDialog()
{
    SetCaption(caption);
    // Caps the free-text fields at kMaxPropertyText before LoadFields fills them.
    for (const auto& [editId, limit] : {std::pair{id::kTitle, kMaxPropertyText},
             std::pair{id::kUnits, kMaxPropertyText}, std::pair{id::kText, kMaxPropertyText},
             std::pair{id::kOnText, kMaxPropertyText}, std::pair{id::kOffText, kMaxPropertyText}}) {
        if (auto* edit = GetControlAs<EditControl>(editId))
            edit->SetLimitText(limit);
    }
    LoadFields();
    return true;
}

void ControlPropertiesDialog::LoadFields()
{
    // Setting a field fires its Changed handler, and without this flag each one would redraw the
    // preview from half-loaded fields; one preview is drawn at the end instead.
    loading_ = true;
    const auto setText = [this](int editId, const std::string& text) {
        if (Control* control = GetControl(editId))
            control->SetText(text);
    };
    const auto setCheck = [this](int boxId, bool on) {
        if (auto* box = GetControlAs<ButtonControl>(boxId))
            box->SetCheck(on ? 1 : 0);
    };
    const ControlProperties& p = working_;
    setText(id::kTitle, p.title);
    FillProbeCombo(id::kProbe, p.probe);
    setText(id::kMinimum, NumberText(p.minimum));
    setText(id::kMaximum, NumberText(p.maximum));
    setText(id::kDecimals, std::to_string(p.decimals));
    setText(id::kUnits, p.units);
    setText(id::kMajorTicks, std::to_string(p.majorTicks));
    setText(id::kMinorTicks, std::to_string(p.minorTicks));
    setCheck(id::kLowAlarmOn, p.lowAlarmOn);
    setText(id::kLowAlarm, NumberText(p.lowAlarm));
    setCheck(id::kHighAlarmOn, p.highAlarmOn);
    setText(id::kHighAlarm, NumberText(p.highAlarm));
    setText(id::kFontFace, p.fontFace);
    setText(id::kFontSize, std::to_string(p.fontSize));
    setCheck(id::kBold, p.bold);
    setText(id::kText, p.text);
    setText(id::kOnText, p.onText);
    setText(id::kOffText, p.offText);
    setText(id::kSegments, std::to_string(p.segments));
    setText(id::kFile, p.filename);
    setCheck(id::kStretch, p.stretch);
    setText(id::kSpan, std::to_string(p.spanSeconds));
    setCheck(id::kAutoRange, p.autoRange);
    setCheck(id::kGrid, p.grid);
    setCheck(id::kLegend, p.legend);
    // FillPenList also selects a pen, which fills the pen probe and column combos.
    FillPenList();
    for (const int button : kColourButtons)
        ShowSwatch(button);
    loading_ = false;
    UpdatePreview();
}

// A field whose control this kind's dialog lacks is left as it is in into, so settings of other
// kinds survive the round trip.
bool ControlPropertiesDialog::ReadFields(ControlProperties& into, bool quiet)
{
    bool ok = true;
    // Each reader gives false for a refused field; a quiet read skips it.
    const auto refuse = [&](int fieldId, const std::string& message) {
        if (!quiet)
            Refuse(fieldId, message);
        ok = false;
        return quiet;
    };
    const auto readText = [&](int fieldId, std::string& value) {
        if (const Control* control = GetControl(fieldId))
            value = control->GetText();
    };
    const auto readDouble = [&](int fieldId, std::string_view name, double& value) {
        const Control* control = GetControl(fieldId);
        if (control == nullptr)
            return true;
        double read = 0.0;
        if (!ParseDouble(control->GetText(), read))
            return refuse(fieldId, std::string(name) + " must be a number.");
        value = read;
        return true;
    };
    const auto readInt = [&](int fieldId, std::string_view name, int& value) {
        const Control* control = GetControl(fieldId);
        if (control == nullptr)
            return true;
        std::int64_t read = 0;
        // Parsed as 64 bits, then range-checked, so "3000000000" is refused rather than wrapped
        // into an int.
        if (!ParseInt(control->GetText(), read) || read < std::numeric_limits<int>::min()
            || read > std::numeric_limits<int>::max())
            return refuse(fieldId, std::string(name) + " must be a whole number.");
        value = static_cast<int>(read);
        return true;
    };
    const auto readCheck = [&](int boxId, bool& value) {
        if (const auto* box = GetControlAs<ButtonControl>(boxId))
            value = box->GetCheck() != 0;
    };

    readText(id::kTitle, into.title);
    // The selection indexes choices_; with no selection (-1) the probe is left as it was.
    if (const auto* combo = GetControlAs<ComboBoxControl>(id::kProbe)) {
        const int chosen = combo->GetCurSel();
        if (chosen >= 0 && static_cast<std::size_t>(chosen) < choices_.size())
            into.probe = choices_[static_cast<std::size_t>(chosen)];
    }
    // Fields are checked in dialog order, so a loud read reports the first bad one in that order.
    if (!readDouble(id::kMinimum, "Minimum", into.minimum) || !readDouble(id::kMaximum, "Maximum", into.maximum)
        || !readInt(id::kDecimals, "Decimals", into.decimals))
        return false;
    readText(id::kUnits, into.units);
    if (!readInt(id::kMajorTicks, "Major ticks", into.majorTicks)
        || !readInt(id::kMinorTicks, "Minor ticks", into.minorTicks))
        return false;
    readCheck(id::kLowAlarmOn, into.lowAlarmOn);
    readCheck(id::kHighAlarmOn, into.highAlarmOn);
    if (!readDouble(id::kLowAlarm, "Low alarm", into.lowAlarm)
        || !readDouble(id::kHighAlarm, "High alarm", into.highAlarm))
        return false;
    readText(id::kFontFace, into.fontFace);
    if (!readInt(id::kFontSize, "Font size", into.fontSize))
        return false;
    readCheck(id::kBold, into.bold);
    readText(id::kText, into.text);
    readText(id::kOnText, into.onText);
    readText(id::kOffText, into.offText);
    if (!readInt(id::kSegments, "Segments", into.segments))
        return false;
    readText(id::kFile, into.filename);
    readCheck(id::kStretch, into.stretch);
    if (!readInt(id::kSpan, "Span (seconds)", into.spanSeconds))
        return false;
    readCheck(id::kAutoRange, into.autoRange);
    readCheck(id::kGrid, into.grid);
    readCheck(id::kLegend, into.legend);
    // On a chart the first pen always takes the control's probe, whatever the pen list showed.
    if (ShowsGroup(groups, g::kPenProbe) && !into.pens.empty())
        into.pens.front().probe = into.probe;
    return ok;
}

void ControlPropertiesDialog::Refuse(int controlId, std::string_view message)
{
    MessageBoxRequest request;
    request.owner = Handle();
    request.text = std::string(message);
    request.caption = std::string(kCaption);
    request.icon = MessageBoxIcon::Warning;
    // The warning box is owned by the dialog; afterwards focus moves to the refused field so the
    // user can correct it.
    Application::Instance().Prompts().ShowMessageBox(request);
    if (Control* control = GetControl(controlId))
        control->SetFocus();
}

void ControlPropertiesDialog::OnOK()
{
    // The fields are read into a copy, so a refused OK leaves working_ as it was.
    ControlProperties edited = working_;
    if (!ReadFields(edited, false))
        return;
    // The refusal names a property field, which PropertyFieldControl maps to the control that
    // should get focus.
    if (const std::optional<PropertyRefusal> refused = CheckControlProperties(groups, edited)) {
        Refuse(PropertyFieldControl(refused->field), refused->message);
        return;
    }
    // A plotter's pens and plot come from the file the File field names: a
    // file not read yet is read first, and OK comes again once it is. So is
    // a file changed on disk since the plot held was read (one still being
    // written), once for each OK: a file written all the time cannot keep
    // the dialog open.
    if (ShowsGroup(groups, g::kPenColumn)) {
        // A re-read is forced only on a user's OK (not one re-entered from OnPlotRead), with no
        // read running, for the file already held, and only when that file changed on disk;
        // clearing plotPath_ is what stops ReadPlot from returning early.
        if (!readForThisOk_ && !read_ && edited.filename == plotPath_
            && PlotterFileChanged(preview_.plot, plotPath_))
            plotPath_.clear();
        // An empty filename is shown at once and starts no read, so OK goes on.
        ReadPlot(edited.filename);
        // OK is deferred: OnPlotRead calls OnOK again with readForThisOk_ set, which skips the
        // changed-file check so the same OK cannot start a second read.
        if (read_) {
            okWhenRead_ = true;
            return;
        }
    }
    // A plotter shown its file's pens and left so goes on drawing whatever
    // columns its file has.
    if (!filePens_.empty() && edited.pens == filePens_)
        edited.pens.clear();
    // A file chosen here is the control's one picture file, so where the
    // page finds it to copy beside itself on saving is where it is now.
    if (edited.filename != working_.filename)
        edited.originalFilename = edited.filename;
    // Only a read and checked copy reaches working_, just before the dialog ends with OK.
    working_ = std::move(edited);
    EndDialog(kIdOk);
}

void ControlPropertiesDialog::OnCancel()
{
    // A read still running stops: nothing of it is wanted now.
    okWhenRead_ = false;
    // Dropping the read makes a late kPlotReadMessage find no read, so OnPlotRead does nothing.
    read_.reset();
    KillTimer(kReadingTimer);
    ShowReading(false);
    Dialog::OnCancel();
}

std::intptr_t ControlPropertiesDialog::OnMessage(Message& message)
{
    // Posted by BackgroundPlotRead when its file is read.
    if (message.id == kPlotReadMessage) {
        OnPlotRead();
        return 0;
    }
    if (message.id == kTimerMessage && message.wParam == kReadingTimer) {
        // The timer fires once, kMomentMs after the read started; the reading note appears only if
        // that read is still running.
        KillTimer(kReadingTimer);
        if (read_)
            ShowReading(true);
        return 0;
    }
    return Dialog::OnMessage(message);
}

std::optional<PlotterData> ControlPropertiesDialog::TakePlot()
{
    // The plot is given only when it was read or shown here, no read is running, and it belongs to
    // the file the accepted properties name. It is moved out and plotReadHere_ cleared, so a
    // second call gets nothing.
    if (!plotReadHere_ || read_ || plotPath_ != working_.filename)
        return std::nullopt;
    plotReadHere_ = false;
    return std::move(preview_.plot);
}

void ControlPropertiesDialog::FillProbeChoices(const ProbeRegistry& probes)
{
    // Entry 0 is always the unbound "(none)" choice, so combo indexes and choices_ indexes match.
    choices_.assign(1, ProbeBinding{});
    for (const ProbePoint& point : probes.Points()) {
        // A registered point is offered with ioType 0 unless the control is already bound to it.
        ProbeBinding binding{point.number, point.name, point.units, point.dataType, 0};
        // A point the control is bound to keeps what the page said of its I/O.
        if (working_.probe.number == point.number)
            binding.ioType = working_.probe.ioType;
        choices_.push_back(binding);
    }
    // A point the page names that is not registered now stays choosable.
    const auto keep = [this](const ProbeBinding& binding) {
        // A bound probe absent from the registry is appended once; pens sharing a number add one
        // entry, not two.
        if (binding.IsBound() && ChoiceOf(binding) < 0)
            choices_.push_back(binding);
    };
    keep(working_.probe);
    for (const PenSettings& pen : working_.pens)
        keep(pen.probe);
}

// Matches by number only: 0 for unbound, the index of the first match from 1 on, and -1 when no
// entry has that number.
int ControlPropertiesDialog::ChoiceOf(const ProbeBinding& binding) const
{
    if (!binding.IsBound())
        return 0;
    for (std::size_t i = 1; i < choices_.size(); ++i)
        if (choices_[i].number == binding.number)
            return static_cast<int>(i);
    return -1;
}

void ControlPropertiesDialog::FillProbeCombo(int comboId, const ProbeBinding& selected)
{
    auto* combo = GetControlAs<ComboBoxControl>(comboId);
    if (combo == nullptr)
        return;
    combo->ResetContent();
    for (const ProbeBinding& binding : choices_)
        combo->AddString(ProbeText(binding));
    // A binding not found falls back to "(none)" rather than leaving the combo with no selection.
    combo->SetCurSel(std::max(ChoiceOf(selected), 0));
}

void ControlPropertiesDialog::OnProbeChosen()
{
    const auto* combo = GetControlAs<ComboBoxControl>(id::kProbe);
    const int chosen = combo == nullptr ? -1 : combo->GetCurSel();
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= choices_.size())
        return;
    working_.probe = choices_[static_cast<std::size_t>(chosen)];
    // A chart's first pen follows the control's probe point.
    if (ShowsGroup(groups, g::kPenProbe)) {
        // Refreshes pen 1's text and, through SelectPen, the pen probe combo when pen 1 is
        // selected.
        FillPenList();
        SelectPen(pen_);
    }
    UpdatePreview();
}

// Returns a pointer into working_ for the button's colour; the pen colour button gives null when
// no pen is selected.
RgbColour* ControlPropertiesDialog::ColourOf(int button)
{
    switch (button) {
    case id::kBackground: return &working_.background;
    case id::kForeground: return &working_.foreground;
    case id::kFill: return &working_.fill;
    case id::kAlarmColour: return &working_.alarmColour;
    case id::kOffColour: return &working_.offColour;
    case id::kPenColour:
        return pen_ >= 0 && static_cast<std::size_t>(pen_) < working_.pens.size()
            ? &working_.pens[static_cast<std::size_t>(pen_)].colour
            : nullptr;
    default: return nullptr;
    }
}

void ControlPropertiesDialog::ChooseColour(int button)
{
    RgbColour* colour = ColourOf(button);
    if (colour == nullptr)
        return;
    // The colour goes to the chooser in stored form and comes back the same way; a cancelled
    // chooser changes nothing.
    const std::optional<std::uint32_t> chosen
        = Application::Instance().Prompts().ChooseColour(Handle(), StoredColourFromRgb(*colour));
    if (!chosen)
        return;
    *colour = RgbFromStoredColour(*chosen);
    ShowSwatch(button);
    UpdatePreview();
}

void ControlPropertiesDialog::ShowSwatch(int button)
{
    // The swatch picture's id is the button id plus kSwatchOffset.
    auto* swatch = GetControlAs<PictureControl>(button + id::kSwatchOffset);
    const RgbColour* colour = ColourOf(button);
    if (swatch == nullptr || colour == nullptr)
        return;
    const Size size = swatch->PixelSize();
    // A swatch needs at least 3 by 3 pixels: a one-pixel black frame around at least one pixel of
    // colour.
    if (size.width <= 2 || size.height <= 2)
        return;
    Bitmap picture(size.width, size.height);
    // Black first, then the inner rectangle in the colour, leaving the outer edge black as the
    // frame.
    picture.Fill({0, 0, 0});
    {
        MemoryContext dc(picture);
        dc.FillRect(Rect{1, 1, size.width - 1, size.height - 1}, SolidBrush(*colour));
        dc.Flush();
    }
    swatch->ShowDrawnPicture(picture, false, std::nullopt);
}

void ControlPropertiesDialog::ChooseFont()
{
    FontChoice initial;
    if (const Control* face = GetControl(id::kFontFace))
        initial.family = face->GetText();
    std::int64_t size = 0;
    const Control* sizeEdit = GetControl(id::kFontSize);
    // Starts the chooser from the size typed when it reads as a number from kMinFontSize to
    // kMaxFontSize; otherwise it starts from the accepted size.
    initial.pointSize
        = sizeEdit != nullptr && ParseInt(sizeEdit->GetText(), size) && size >= kMinFontSize && size <= kMaxFontSize
        ? static_cast<int>(size)
        : working_.fontSize;
    if (const auto* bold = GetControlAs<ButtonControl>(id::kBold))
        initial.bold = bold->GetCheck() != 0;
    const std::optional<FontChoice> chosen = Application::Instance().Prompts().ChooseFont(Handle(), initial);
    if (!chosen)
        return;
    // The choice goes into the fields, not into working_, so ReadFields takes it like a typed
    // value and OK still checks it.
    if (Control* face = GetControl(id::kFontFace))
        face->SetText(chosen->family);
    if (Control* edit = GetControl(id::kFontSize))
        edit->SetText(std::to_string(std::clamp(chosen->pointSize, kMinFontSize, kMaxFontSize)));
    if (auto* bold = GetControlAs<ButtonControl>(id::kBold))
        bold->SetCheck(chosen->bold ? 1 : 0);
    UpdatePreview();
}

void ControlPropertiesDialog::Browse()
{
    Control* edit = GetControl(id::kFile);
    if (edit == nullptr)
        return;
    FileDialogRequest request;
    request.owner = Handle();
    request.open = true;
    request.fileName = edit->GetText();
    // Only an existing file can be chosen; the filter offers data files for plotters and pictures
    // for every other kind.
    request.fileMustExist = true;
    request.filter = kind_ == kind::kPlotter ? "Data Files|*.csv;*.tsv;*.txt|All Files|*.*||"
                                             : "Pictures|*.png;*.bmp;*.jpg;*.jpeg;*.gif|All Files|*.*||";
    const std::optional<FileDialogResult> chosen = Application::Instance().Prompts().ShowFileDialog(request);
    if (!chosen || chosen->paths.empty())
        return;
    edit->SetText(chosen->paths.front());
    // A plotter reads the chosen file at once instead of waiting for focus to leave the field.
    if (ShowsGroup(groups, g::kPenColumn))
        ReadPlot(chosen->paths.front());
}

void ControlPropertiesDialog::ReadPlot(const std::string& path)
{
    // The file already held or being read is not read again; an empty path always passes and
    // clears the plot.
    if (path == plotPath_ && !plotPath_.empty())
        return;
    plotPath_ = path;
    // A read of another file stops.
    read_.reset();
    KillTimer(kReadingTimer);
    ShowReading(false);
    if (path.empty()) {
        plotReadHere_ = true;
        ShowPlot({});
        return;
    }
    // The file is read off the window's thread, which goes on answering;
    // a read longer than a moment says so.
    read_ = std::make_unique<BackgroundPlotRead>(path, Handle(), kPlotReadMessage);
    // The reading note is held back for kMomentMs, so quick reads never show it.
    SetTimer(kReadingTimer, kMomentMs);
}

void ControlPropertiesDialog::OnPlotRead()
{
    // A message of a read stopped since, or one whose data was taken, finds
    // no read ready.
    if (!read_ || !read_->Finished())
        return;
    // The data is taken before the read is dropped; nothing else keeps it.
    PlotterData plot = read_->Take();
    read_.reset();
    KillTimer(kReadingTimer);
    ShowReading(false);
    // Marks the plot as read here, so TakePlot may hand it out.
    plotReadHere_ = true;
    ShowPlot(std::move(plot));
    // An OK waiting on this read runs now; it can still be refused or end the dialog.
    if (okWhenRead_) {
        okWhenRead_ = false;
        readForThisOk_ = true;
        OnOK();
        readForThisOk_ = false;
    }
}

void ControlPropertiesDialog::ShowPlot(PlotterData plot)
{
    preview_.plot = std::move(plot);
    // Pens shown from the file and not changed follow the file read now.
    if (working_.pens.empty() || (!filePens_.empty() && working_.pens == filePens_)) {
        filePens_ = FilePens(working_, preview_.plot);
        working_.pens = filePens_;
    }
    // The pen list starts again at the first pen, because the old selection may not exist in the
    // new pens.
    pen_ = 0;
    FillPenList();
    UpdatePreview();
}

void ControlPropertiesDialog::ShowReading(bool reading)
{
    // busy_ exists only while the reading note is shown.
    if (!reading)
        busy_.reset();
    else if (!busy_)
        busy_.emplace(App());
    if (Control* words = GetControl(id::kFileRead))
        words->SetText(reading && read_
                ? "Reading " + std::filesystem::path(read_->Path()).filename().string() + "..."
                : std::string());
}

std::string ControlPropertiesDialog::ColumnName(int column) const
{
    // The file's name for the column if it has one, else a 1-based label: column 2 without a name
    // gives "Column 3".
    const auto index = static_cast<std::size_t>(std::max(column, 0));
    const PlotterData& plot = preview_.plot;
    if (index < plot.columnNames.size() && !plot.columnNames[index].empty())
        return plot.columnNames[index];
    return "Column " + std::to_string(column + 1);
}

std::string ControlPropertiesDialog::PenText(std::size_t pen) const
{
    const std::string head = "Pen " + std::to_string(pen + 1) + ": ";
    if (ShowsGroup(groups, g::kPenColumn))
        return head + ColumnName(working_.pens[pen].column);
    // A chart's first pen shows the control's probe, because that is the point it follows.
    const ProbeBinding& probe = pen == 0 ? working_.probe : working_.pens[pen].probe;
    return head + (probe.IsBound() ? probe.name : std::string("(none)"));
}

void ControlPropertiesDialog::FillColumnCombo()
{
    auto* combo = GetControlAs<ComboBoxControl>(id::kPenColumn);
    if (combo == nullptr)
        return;
    combo->ResetContent();
    // The file's columns, and any column a pen names beyond them (a file
    // missing now, or shorter than when the pen was set).
    int count = static_cast<int>(std::max(preview_.plot.columns.size(), preview_.plot.columnNames.size()));
    for (const PenSettings& pen : working_.pens)
        count = std::max(count, pen.column + 1);
    for (int column = 0; column < count; ++column)
        combo->AddString(ColumnName(column));
    if (pen_ >= 0 && static_cast<std::size_t>(pen_) < working_.pens.size())
        combo->SetCurSel(working_.pens[static_cast<std::size_t>(pen_)].column);
}

void ControlPropertiesDialog::OnPenColumnChosen()
{
    const auto* combo = GetControlAs<ComboBoxControl>(id::kPenColumn);
    const int chosen = combo == nullptr ? -1 : combo->GetCurSel();
    if (chosen < 0 || pen_ < 0 || static_cast<std::size_t>(pen_) >= working_.pens.size())
        return;
    // The combo index is the column number, as FillColumnCombo builds it.
    working_.pens[static_cast<std::size_t>(pen_)].column = chosen;
    FillPenList();
    UpdatePreview();
}

void ControlPropertiesDialog::FillPenList()
{
    auto* list = GetControlAs<ListBoxControl>(id::kPens);
    if (list == nullptr)
        return;
    list->ResetContent();
    for (std::size_t pen = 0; pen < working_.pens.size(); ++pen)
        list->AddString(PenText(pen));
    // Keeps the selection in range after pens change; with no pens it becomes 0 and SelectPen
    // returns early.
    pen_ = std::clamp(pen_, 0, std::max(static_cast<int>(working_.pens.size()) - 1, 0));
    SelectPen(pen_);
}

void ControlPropertiesDialog::SelectPen(int pen)
{
    if (pen < 0 || static_cast<std::size_t>(pen) >= working_.pens.size())
        return;
    pen_ = pen;
    // The list is set only when it shows another pen, as when called after a refill or from code.
    if (auto* list = GetControlAs<ListBoxControl>(id::kPens); list != nullptr && list->GetCurSel() != pen)
        list->SetCurSel(pen);
    // Pen 0 shows the control's probe, which it follows, in the pen probe combo.
    const ProbeBinding& probe = pen == 0 ? working_.probe : working_.pens[static_cast<std::size_t>(pen)].probe;
    FillProbeCombo(id::kPenProbe, probe);
    FillColumnCombo();
    // A chart's first pen stays; a plotter keeps one pen at least.
    if (Control* remove = GetControl(id::kRemovePen))
        remove->Enable(ShowsGroup(groups, g::kPenProbe) ? pen > 0 : working_.pens.size() > 1);
    if (Control* add = GetControl(id::kAddPen))
        add->Enable(working_.pens.size() < static_cast<std::size_t>(kMaxPens));
    ShowSwatch(id::kPenColour);
}

void ControlPropertiesDialog::OnPenProbeChosen()
{
    const auto* combo = GetControlAs<ComboBoxControl>(id::kPenProbe);
    const int chosen = combo == nullptr ? -1 : combo->GetCurSel();
    // The chosen binding goes to the selected pen. This needs at least one pen, and pen_ is kept
    // in range by FillPenList and SelectPen.
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= choices_.size() || working_.pens.empty())
        return;
    const ProbeBinding& binding = choices_[static_cast<std::size_t>(chosen)];
    working_.pens[static_cast<std::size_t>(pen_)].probe = binding;
    // Choosing a probe for pen 1 also rebinds the control and moves the general combo, which
    // shares the same choice indexes.
    if (pen_ == 0) {
        working_.probe = binding;
        if (auto* general = GetControlAs<ComboBoxControl>(id::kProbe))
            general->SetCurSel(chosen);
    }
    FillPenList();
    UpdatePreview();
}

void ControlPropertiesDialog::AddPen()
{
    if (working_.pens.size() >= static_cast<std::size_t>(kMaxPens))
        return;
    // The colour comes from the settings without pens, so each new pen gets the default colour of
    // its position.
    ControlProperties defaults = working_;
    defaults.pens.clear();
    PenSettings pen;
    pen.colour = PenColour(defaults, working_.pens.size());
    if (ShowsGroup(groups, g::kPenColumn)) {
        // The first column no pen draws yet, as wide as the file's pens.
        while (std::any_of(working_.pens.begin(), working_.pens.end(),
            [&](const PenSettings& other) { return other.column == pen.column; }))
            ++pen.column;
        // As wide as the pens FilePens makes; a chart's new pen keeps width 1.
        pen.width = 2;
    }
    working_.pens.push_back(pen);
    pen_ = static_cast<int>(working_.pens.size()) - 1;
    FillPenList();
    UpdatePreview();
}

void ControlPropertiesDialog::RemovePen()
{
    // A chart's first pen follows the control's probe point and always
    // stays; a plotter keeps one pen at least.
    const bool keeps = ShowsGroup(groups, g::kPenProbe) ? pen_ <= 0 : working_.pens.size() <= 1;
    if (keeps || pen_ < 0 || static_cast<std::size_t>(pen_) >= working_.pens.size())
        return;
    working_.pens.erase(working_.pens.begin() + pen_);
    // Selects the pen that moved into the removed pen's place, or the new last pen if the last was
    // removed.
    pen_ = std::min(pen_, static_cast<int>(working_.pens.size()) - 1);
    FillPenList();
    UpdatePreview();
}

void ControlPropertiesDialog::UpdatePreview()
{
    // Suppressed while LoadFields fills the fields; it draws once when loading ends.
    if (loading_)
        return;
    auto* preview = GetControlAs<PictureControl>(id::kPreview);
    if (preview == nullptr)
        return;
    const Size size = preview->PixelSize();
    if (size.width <= 0 || size.height <= 0)
        return;
    // The fields as typed so far; a field that does not read, or values the
    // checks would refuse, leave the preview drawn from the accepted copy.
    ControlProperties shown = working_;
    // A quiet read: any unreadable field or any refusal by the checks makes the preview fall back
    // to the accepted properties.
    if (!ReadFields(shown, true) || CheckControlProperties(groups, shown))
        shown = working_;
    // The control at its placing size, scaled down to fit and centred.
    const ControlKindInfo* info = FindControlKind(kind_);
    const Size natural = info != nullptr ? info->defaultSize : Size{size.width, size.height};
    // Scales down only, never up, leaving 4 pixels on each side. A 300 by 150 control in a 200 by
    // 100 preview gets min(1, 192/300, 92/150) ≈ 0.613, so it is drawn 184 by 92 at (8, 4).
    const double scale
        = std::min({1.0, double(size.width - 8) / natural.width, double(size.height - 8) / natural.height});
    const int width = std::max(1, static_cast<int>(natural.width * scale));
    const int height = std::max(1, static_cast<int>(natural.height * scale));
    const Rect area = Rect::FromPointAndSize({(size.width - width) / 2, (size.height - height) / 2}, {width, height});

    // A plotter's data stays where it was read to, however many rows it holds.
    ControlState& state = preview_;
    state.hasValue = true;
    // The sample value sits 62% of the way up the range: 0 to 100 shows 62.
    state.value = shown.minimum + 0.62 * (shown.maximum - shown.minimum);
    state.pens.clear();
    if (kind_ == kind::kScrollingChart)
        state.pens.resize(std::clamp<std::size_t>(shown.pens.size(), 1, kMaxPens));
    Bitmap picture(size.width, size.height);
    picture.Fill(kPreviewBackground);
    {
        MemoryContext dc(picture);
        // No TextFitLog is passed, so the preview records nothing about where its texts went.
        PaintControl({dc, area, kind_, shown, state});
        dc.Flush();
    }
    preview->ShowDrawnPicture(picture, false, std::nullopt);
}

}  // namespace corvane::omc
