/*
 * Builds a control kind's properties dialog layout from fixed tables. Captioned groups hold rows
 * of control templates, and each group and each row carries a property-group bit. The constructor
 * keeps the groups and rows whose bits the kind shows. It places each kept group in whichever of
 * two columns is shorter, offsetting each row's controls by the group's corner and the heights of
 * the rows above. OK and Cancel buttons go under the taller column. PropertyFieldControl maps a
 * field to the id of the control that edits it.
 */
#include "omcontrols/PropertiesDialogTemplates.h"

#include "omcontrols/ControlKinds.h"
#include "omcontrols/PropertyGroups.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

namespace corvane::omc {

namespace {

using K = ControlKind;
namespace s = control_style;
namespace id = properties_id;
namespace g = property_group;

// A row of a group: its controls with places relative to the row's top
// left corner inside the group box, shown when the kind shows part.
struct Row {
    // The bit the kind must show for this row to appear. Rows are filtered on their own, so a
    // shown group can still hide some of its rows.
    std::uint32_t part = 0;
    // How far the next row starts below this one: 32 for most rows, 104 for the pen list and 128
    // for the preview.
    int height = 32;
    std::span<const ControlTemplate> controls;
};

// A group's bit decides whether its box appears at all.
struct Group {
    std::uint32_t part = 0;
    std::string_view caption;
    std::span<const Row> rows;
};

// Used as the outer border and also as the gap between the two columns.
constexpr int kMargin = 12;
constexpr int kGroupWidth = 340;
constexpr int kGroupGap = 8;
// A two-row group is 24 + 2 * 32 + 6 = 94 high.
constexpr int kGroupHead = 24;  // the group box's caption above its first row
constexpr int kGroupFoot = 6;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 28;

// Labels take the left part of a row, fields the rest.
constexpr std::array kTitleRow = {
    ControlTemplate{K::Static, -1, "Title:", {12, 4, 90, 20}},
    ControlTemplate{K::Edit, id::kTitle, "", {106, 0, 222, 24}},
};
// Labels sit 4 lower than their 24-high fields so that the texts line up.
constexpr std::array kProbeRow = {
    ControlTemplate{K::Static, -1, "Probe point:", {12, 4, 90, 20}},
    ControlTemplate{K::ComboBox, id::kProbe, "", {106, 0, 222, 24}, s::kDropDownList},
};
// The probe row has its own bit, so kinds without a probe point show only the title.
constexpr std::array kGeneralRows = {Row{g::kGeneral, 32, kTitleRow}, Row{g::kProbePoint, 32, kProbeRow}};

// Two label and field pairs per row.
constexpr std::array kRangeRow = {
    ControlTemplate{K::Static, -1, "Minimum:", {12, 4, 84, 20}},
    ControlTemplate{K::Edit, id::kMinimum, "", {100, 0, 70, 24}},
    ControlTemplate{K::Static, -1, "Maximum:", {180, 4, 74, 20}},
    ControlTemplate{K::Edit, id::kMaximum, "", {258, 0, 70, 24}},
};
constexpr std::array kNumberRow = {
    ControlTemplate{K::Static, -1, "Decimals:", {12, 4, 84, 20}},
    ControlTemplate{K::Edit, id::kDecimals, "", {100, 0, 70, 24}},
    ControlTemplate{K::Static, -1, "Units:", {180, 4, 74, 20}},
    ControlTemplate{K::Edit, id::kUnits, "", {258, 0, 70, 24}},
};
constexpr std::array kTicksRow = {
    ControlTemplate{K::Static, -1, "Major ticks:", {12, 4, 84, 20}},
    ControlTemplate{K::Edit, id::kMajorTicks, "", {100, 0, 70, 24}},
    ControlTemplate{K::Static, -1, "Minor ticks:", {180, 4, 74, 20}},
    ControlTemplate{K::Edit, id::kMinorTicks, "", {258, 0, 70, 24}},
};
constexpr std::array kScaleRows
    = {Row{g::kScale, 32, kRangeRow}, Row{g::kScale, 32, kNumberRow}, Row{g::kScale, 32, kTicksRow}};

// Each check box turns its alarm on; the field beside it holds the level.
constexpr std::array kLowAlarmRow = {
    ControlTemplate{K::CheckBox, id::kLowAlarmOn, "Low alarm at", {12, 1, 150, 22}},
    ControlTemplate{K::Edit, id::kLowAlarm, "", {170, 0, 90, 24}},
};
constexpr std::array kHighAlarmRow = {
    ControlTemplate{K::CheckBox, id::kHighAlarmOn, "High alarm at", {12, 1, 150, 22}},
    ControlTemplate{K::Edit, id::kHighAlarm, "", {170, 0, 90, 24}},
};
constexpr std::array kAlarmRows = {Row{g::kAlarms, 32, kLowAlarmRow}, Row{g::kAlarms, 32, kHighAlarmRow}};

// A colour: its swatch and the button that opens the colour chooser.
constexpr ControlTemplate Swatch(int button)
{
    // A swatch's id is its button's id plus kSwatchOffset, so each swatch is paired with the
    // button that sets its colour.
    return ControlTemplate{K::Picture, button + id::kSwatchOffset, "", {12, 2, 40, 22}};
}
constexpr std::array kBackgroundRow
    = {Swatch(id::kBackground), ControlTemplate{K::PushButton, id::kBackground, "Background...", {60, 0, 140, 26}}};
constexpr std::array kForegroundRow
    = {Swatch(id::kForeground), ControlTemplate{K::PushButton, id::kForeground, "Foreground...", {60, 0, 140, 26}}};
constexpr std::array kFillRow
    = {Swatch(id::kFill), ControlTemplate{K::PushButton, id::kFill, "Fill...", {60, 0, 140, 26}}};
constexpr std::array kAlarmColourRow
    = {Swatch(id::kAlarmColour), ControlTemplate{K::PushButton, id::kAlarmColour, "Alarm...", {60, 0, 140, 26}}};
constexpr std::array kOffColourRow
    = {Swatch(id::kOffColour), ControlTemplate{K::PushButton, id::kOffColour, "Off...", {60, 0, 140, 26}}};
// The alarm and off colour rows sit in Colours but carry their own bits, so they appear only for
// kinds that show alarms or off colours.
constexpr std::array kColourRows = {Row{g::kColours, 32, kBackgroundRow}, Row{g::kColours, 32, kForegroundRow},
    Row{g::kColours, 32, kFillRow}, Row{g::kAlarms, 32, kAlarmColourRow}, Row{g::kOffColour, 32, kOffColourRow}};

// The face field is read-only; the Font button beside it fills it.
constexpr std::array kFontFaceRow = {
    ControlTemplate{K::Static, -1, "Face:", {12, 4, 60, 20}},
    ControlTemplate{K::Edit, id::kFontFace, "", {76, 0, 156, 24}, s::kReadOnly},
    ControlTemplate{K::PushButton, id::kFontChoose, "Font...", {240, -1, 88, 26}},
};
constexpr std::array kFontSizeRow = {
    ControlTemplate{K::Static, -1, "Size:", {12, 4, 60, 20}},
    ControlTemplate{K::Edit, id::kFontSize, "", {76, 0, 50, 24}, s::kNumber},
    ControlTemplate{K::CheckBox, id::kBold, "Bold", {140, 1, 90, 22}},
};
constexpr std::array kFontRows = {Row{g::kFont, 32, kFontFaceRow}, Row{g::kFont, 32, kFontSizeRow}};

constexpr std::array kTextRow = {
    ControlTemplate{K::Static, -1, "Text:", {12, 4, 90, 20}},
    ControlTemplate{K::Edit, id::kText, "", {106, 0, 222, 24}},
};
constexpr std::array kTextRows = {Row{g::kText, 32, kTextRow}};

constexpr std::array kOnTextRow = {
    ControlTemplate{K::Static, -1, "On text:", {12, 4, 90, 20}},
    ControlTemplate{K::Edit, id::kOnText, "", {106, 0, 222, 24}},
};
constexpr std::array kOffTextRow = {
    ControlTemplate{K::Static, -1, "Off text:", {12, 4, 90, 20}},
    ControlTemplate{K::Edit, id::kOffText, "", {106, 0, 222, 24}},
};
constexpr std::array kOnOffRows = {Row{g::kOnOffTexts, 32, kOnTextRow}, Row{g::kOnOffTexts, 32, kOffTextRow}};

// The range label is text only; nothing here limits the value.
constexpr std::array kSegmentsRow = {
    ControlTemplate{K::Static, -1, "Segments:", {12, 4, 90, 20}},
    ControlTemplate{K::Edit, id::kSegments, "", {106, 0, 60, 24}, s::kNumber},
    ControlTemplate{K::Static, -1, "(1 - 64)", {174, 4, 100, 20}},
};
constexpr std::array kSegmentsRows = {Row{g::kSegments, 32, kSegmentsRow}};

constexpr std::array kFileRow = {
    ControlTemplate{K::Static, -1, "File:", {12, 4, 50, 20}},
    ControlTemplate{K::Edit, id::kFile, "", {66, 0, 166, 24}},
    ControlTemplate{K::PushButton, id::kBrowse, "Browse...", {240, -1, 88, 26}},
};
constexpr std::array kStretchRow = {
    ControlTemplate{K::CheckBox, id::kStretch, "Stretch over the control", {12, 1, 300, 22}},
};
// Empty but while a plotter's data file takes longer than a moment to read.
constexpr std::array kFileReadRow = {ControlTemplate{K::Static, id::kFileRead, "", {12, 0, 316, 20}}};
// The read-status row carries the pen column bit, so it appears only for kinds that show pen
// columns.
constexpr std::array kFileRows = {
    Row{g::kFile, 32, kFileRow}, Row{g::kStretch, 32, kStretchRow}, Row{g::kPenColumn, 24, kFileReadRow}};

constexpr std::array kSpanRow = {
    ControlTemplate{K::Static, -1, "Span:", {12, 4, 60, 20}},
    ControlTemplate{K::Edit, id::kSpan, "", {76, 0, 80, 24}, s::kNumber},
    ControlTemplate{K::Static, -1, "seconds (10 - 86400)", {164, 4, 164, 20}},
};
constexpr std::array kChartSwitchesRow = {
    ControlTemplate{K::CheckBox, id::kAutoRange, "Automatic range", {12, 1, 150, 22}},
    ControlTemplate{K::CheckBox, id::kGrid, "Grid", {166, 1, 70, 22}},
    ControlTemplate{K::CheckBox, id::kLegend, "Legend", {240, 1, 88, 22}},
};
// The buttons are stacked beside a list 96 high, which the row's height of 104 covers.
constexpr std::array kPenListRow = {
    ControlTemplate{K::ListBox, id::kPens, "", {12, 0, 220, 96}},
    ControlTemplate{K::PushButton, id::kAddPen, "Add Pen", {240, 0, 88, 28}},
    ControlTemplate{K::PushButton, id::kRemovePen, "Remove", {240, 36, 88, 28}},
};
constexpr std::array kPenProbeRow = {
    ControlTemplate{K::Static, -1, "Pen probe:", {12, 4, 84, 20}},
    ControlTemplate{K::ComboBox, id::kPenProbe, "", {100, 0, 228, 24}, s::kDropDownList},
};
constexpr std::array kPenColourRow
    = {Swatch(id::kPenColour), ControlTemplate{K::PushButton, id::kPenColour, "Pen colour...", {60, 0, 140, 26}}};
constexpr std::array kPenColumnRow = {
    ControlTemplate{K::Static, -1, "Pen column:", {12, 4, 84, 20}},
    ControlTemplate{K::ComboBox, id::kPenColumn, "", {100, 0, 228, 24}, s::kDropDownList},
};
constexpr std::array kChartRows
    = {Row{g::kSpan, 32, kSpanRow}, Row{g::kChart, 32, kChartSwitchesRow}, Row{g::kChart, 104, kPenListRow},
        Row{g::kPenProbe, 32, kPenProbeRow}, Row{g::kPenColumn, 32, kPenColumnRow}, Row{g::kChart, 32, kPenColourRow}};

// The preview is 120 high inside a row of 128.
constexpr std::array kPreviewRow = {ControlTemplate{K::Picture, id::kPreview, "", {12, 0, 316, 120}}};
constexpr std::array kPreviewRows = {Row{g::kGeneral, 128, kPreviewRow}};

// In the order the columns are filled.
constexpr std::array kGroups = {
    Group{g::kGeneral, "General", kGeneralRows},
    Group{g::kScale, "Scale", kScaleRows},
    Group{g::kAlarms, "Alarms", kAlarmRows},
    Group{g::kText, "Text", kTextRows},
    Group{g::kOnOffTexts, "Texts", kOnOffRows},
    Group{g::kSegments, "Segments", kSegmentsRows},
    Group{g::kFile, "File", kFileRows},
    Group{g::kChart, "Chart", kChartRows},
    Group{g::kColours, "Colours", kColourRows},
    Group{g::kFont, "Font", kFontRows},
    Group{g::kGeneral, "Preview", kPreviewRows},
};

}  // namespace

int PropertyFieldControl(PropertyField field)
{
    switch (field) {
    case PropertyField::Title: return id::kTitle;
    case PropertyField::Minimum: return id::kMinimum;
    case PropertyField::Maximum: return id::kMaximum;
    case PropertyField::Decimals: return id::kDecimals;
    case PropertyField::Units: return id::kUnits;
    case PropertyField::MajorTicks: return id::kMajorTicks;
    case PropertyField::MinorTicks: return id::kMinorTicks;
    case PropertyField::LowAlarm: return id::kLowAlarm;
    case PropertyField::HighAlarm: return id::kHighAlarm;
    case PropertyField::FontSize: return id::kFontSize;
    case PropertyField::Text: return id::kText;
    case PropertyField::OnText: return id::kOnText;
    case PropertyField::OffText: return id::kOffText;
    case PropertyField::Segments: return id::kSegments;
    case PropertyField::File: return id::kFile;
    case PropertyField::Span: return id::kSpan;
    case PropertyField::Pens: return id::kPens;
    }
    // Reached only for a value outside the enumerators.
    return id::kTitle;
}

PropertiesDialogTemplate::PropertiesDialogTemplate(int kind) : groups(PropertyGroupsOf(kind))
{
    const ControlKindInfo* info = FindControlKind(kind);
    // An unknown kind gets the caption "Control Properties".
    caption = std::string(info != nullptr ? info->name : std::string_view("Control")) + " Properties";
    // With no groups at all, General is still shown, so the dialog is never empty.
    if (groups == 0)
        groups = property_group::kGeneral;

    // Both columns start at the top margin.
    std::array<int, 2> bottom = {kMargin, kMargin};  // the next free place of each column
    for (const Group& group : kGroups) {
        if (!ShowsGroup(groups, group.part))
            continue;
        // Ties go to the left column: the first group lands left, and the second goes right
        // because the right column is then shorter.
        const std::size_t column = bottom[1] < bottom[0] ? 1 : 0;
        // The right column starts at 12 + 340 + 12 = 364.
        const int left = kMargin + static_cast<int>(column) * (kGroupWidth + kMargin);
        const int top = bottom[column];
        const std::size_t box = controls.size();
        // The box's height is 0 until its rows are counted; it is filled in below through the
        // saved index.
        controls.push_back(ControlTemplate{K::GroupBox, -1, group.caption, {left, top, kGroupWidth, 0}});
        int y = top + kGroupHead;
        for (const Row& row : group.rows) {
            if (!ShowsGroup(groups, row.part))
                continue;
            // Each control is copied, so the shared tables keep their relative places.
            for (ControlTemplate control : row.controls) {
                control.rect.x += left;
                control.rect.y += y;
                controls.push_back(control);
            }
            y += row.height;
        }
        // Two 32-high rows give y = top + 88 and a box height of 88 + 6 = 94.
        controls[box].rect.height = y + kGroupFoot - top;
        bottom[column] = y + kGroupFoot + kGroupGap;
    }
    // The right column has been used if its bottom moved from the margin.
    const bool twoColumns = bottom[1] > kMargin;
    // One column gives a width of 364 and two give 716.
    const int width = kMargin + kGroupWidth + kMargin + (twoColumns ? kGroupWidth + kMargin : 0);
    // The bottoms already include kGroupGap, so the buttons start 12 below the taller column.
    const int buttonsTop = std::max(bottom[0], bottom[1]) + 4;
    // With a width of 364, OK sits at x = 164 and Cancel at x = 264, leaving 12 between them and
    // 12 to the right edge.
    controls.push_back(ControlTemplate{K::PushButton, kIdOk, "OK",
        {width - 2 * (kButtonWidth + kMargin), buttonsTop, kButtonWidth, kButtonHeight}, s::kDefault});
    controls.push_back(ControlTemplate{
        K::PushButton, kIdCancel, "Cancel", {width - kButtonWidth - kMargin, buttonsTop, kButtonWidth, kButtonHeight}});
    // The height adds the button row and a bottom margin to buttonsTop.
    dialog = DialogTemplate{0, caption, width, buttonsTop + kButtonHeight + kMargin, controls};
}

}  // namespace corvane::omc
