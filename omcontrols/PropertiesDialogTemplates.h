#pragma once

#include "omcontrols/PropertyChecks.h"
#include "platform/DialogTemplate.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::omc {

// The control ids of a control's properties dialog.
namespace properties_id {
inline constexpr int kTitle = 1100;
inline constexpr int kProbe = 1101;
inline constexpr int kMinimum = 1110;
inline constexpr int kMaximum = 1111;
inline constexpr int kDecimals = 1112;
inline constexpr int kUnits = 1113;
inline constexpr int kMajorTicks = 1114;
inline constexpr int kMinorTicks = 1115;
inline constexpr int kLowAlarmOn = 1120;
inline constexpr int kLowAlarm = 1121;
inline constexpr int kHighAlarmOn = 1122;
inline constexpr int kHighAlarm = 1123;
inline constexpr int kBackground = 1130;  // each colour's button; its swatch is the id + kSwatchOffset
inline constexpr int kForeground = 1131;
inline constexpr int kFill = 1132;
inline constexpr int kAlarmColour = 1133;
inline constexpr int kOffColour = 1134;
inline constexpr int kPenColour = 1135;
inline constexpr int kSwatchOffset = 20;
inline constexpr int kFontFace = 1160;
inline constexpr int kFontChoose = 1161;
inline constexpr int kFontSize = 1162;
inline constexpr int kBold = 1163;
inline constexpr int kText = 1170;
inline constexpr int kOnText = 1171;
inline constexpr int kOffText = 1172;
inline constexpr int kSegments = 1180;
inline constexpr int kFile = 1190;
inline constexpr int kBrowse = 1191;
inline constexpr int kStretch = 1192;
inline constexpr int kFileRead = 1193;  // the words of a data file being read
inline constexpr int kSpan = 1200;
inline constexpr int kAutoRange = 1201;
inline constexpr int kGrid = 1202;
inline constexpr int kLegend = 1203;
inline constexpr int kPens = 1204;
inline constexpr int kAddPen = 1205;
inline constexpr int kRemovePen = 1206;
inline constexpr int kPenProbe = 1207;
inline constexpr int kPenColumn = 1208;
inline constexpr int kPreview = 1210;
}  // namespace properties_id

// The control a refusal of the field gives the focus to.
int PropertyFieldControl(PropertyField field);

// The layout of one kind's properties dialog: the groups the kind shows
// (PropertyGroupsOf), each a group box of rows, stacked in two columns
// (each group goes to the shorter one), a preview of the control, and OK
// and Cancel below. Built from the library's tables of rows; it holds the
// controls the template's span points at, so it is neither copied nor moved.
struct PropertiesDialogTemplate {
    explicit PropertiesDialogTemplate(int kind);
    PropertiesDialogTemplate(const PropertiesDialogTemplate&) = delete;
    PropertiesDialogTemplate& operator=(const PropertiesDialogTemplate&) = delete;

    std::uint32_t groups = 0;
    std::string caption;
    std::vector<ControlTemplate> controls;
    DialogTemplate dialog;
};

}  // namespace corvane::omc
