// Pictures of the main frame and of the smaller windows: the connection
// state in the status bar, the splash window, the collapsed icon palette
// and the images of dialog lists and trees.

#include "res/GateShapes.h"
#include "res/IconShapes.h"
#include "res/AnimationShapes.h"
#include "res/PictureTables.h"
#include "res/LoggerUserIds.h"
#include "res/ResourceIds.h"

#include <array>

namespace corvane::res {

namespace {

// Dark ink and navy shared by several of the list and tree images below for outlines and lines.
constexpr RgbColour kInk{32, 44, 64};
constexpr RgbColour kNavy{22, 46, 92};

// --- Status bar: the state of the connection to the logger.

void StatusBadge(PicturePainter& p, RgbColour fill, bool joined)
{
    // Clears the whole 16 by 16 badge to colour::kMatte before drawing, as every painter whose
    // entry is marked true below does.
    p.Fill({0, 0, 16, 16}, colour::kMatte);
    // The outline is derived from the fill by blending it with black at 0.45, so each badge gets a
    // darker edge of its own colour.
    p.RoundBox({0, 0, 16, 16}, 3, fill, Blend(fill, colour::kBlack, 0.45));
    // A plug in its socket, or pulled out of it.
    const int shift = joined ? 0 : -3;
    // Everything on the plug side moves by shift. Joined, the body spans 4..8 and the prongs reach
    // the socket at 11. With shift -3, the cable shrinks to a point at x 1, the body spans 1..5
    // and the prongs end at 8, leaving a 3-pixel gap before the socket at 11..14, which never
    // moves.
    p.Line({1, 8}, {4 + shift, 8}, colour::kWhite, 2);
    p.Fill({4 + shift, 5, 8 + shift, 12}, colour::kWhite);
    p.Fill({8 + shift, 6, 11 + shift, 7}, colour::kWhite);
    p.Fill({8 + shift, 10, 11 + shift, 11}, colour::kWhite);
    p.Fill({11, 4, 14, 13}, colour::kWhite);
    p.Line({14, 8}, {15, 8}, colour::kWhite, 2);
}

// Red with the plug pulled out, green with it pushed in.
void StatusDisconnected(PicturePainter& p) { StatusBadge(p, colour::kRed, false); }
void StatusConnected(PicturePainter& p) { StatusBadge(p, colour::kGreen, true); }

// --- Splash window.

constexpr Size kSplashSize{480, 280};

void Splash(PicturePainter& p)
{
    // The gradient covers the full 480 by 280 splash.
    const Rect all{0, 0, kSplashSize.width, kSplashSize.height};
    p.Gradient(all, {32, 70, 130}, {12, 28, 60});
    // A trace running across, as on a logger's chart.
    const Point trace[]
        = {{0, 200}, {60, 190}, {110, 205}, {170, 160}, {230, 175}, {290, 120}, {350, 140}, {410, 90}, {480, 100}};
    // The trace points run from x 0 to 480, across the whole width.
    p.Lines(trace, {90, 170, 250}, 3);
    // Ticks every 40 pixels, from x 40 to 440, hang from the baseline at y 236. The loop stops
    // before the right edge.
    for (int x = 40; x < all.right; x += 40)
        p.Line({x, 230}, {x, 236}, {90, 120, 170});
    p.Line({0, 236}, {all.right, 236}, {90, 120, 170});
    LabelStyle title;
    title.face = "DejaVu Sans";
    title.pointSize = 40.0;
    title.minPointSize = 24.0;
    // The title box runs from 24 to 456, a 24 margin on each side.
    p.Label({24, 30, 456, 100}, "Corvane", colour::kWhite, title);
    // The subtitle copies the title's face and settings, then changes size and weight. It is
    // changed again after its use, so the bottom label at y 248 keeps the face and weight 400 but
    // is 9 point, left-aligned and vertically centred.
    LabelStyle subtitle = title;
    subtitle.pointSize = 13.0;
    subtitle.minPointSize = 9.0;
    subtitle.weight = 400;
    p.Label({24, 100, 456, 130}, "Programming and data for your loggers", {200, 220, 245}, subtitle);
    subtitle.pointSize = 9.0;
    subtitle.format = text_format::kLeft | text_format::kVCenter;
    p.Label({16, 248, 300, 272}, "Tarnwick", {170, 190, 220}, subtitle);
}

// --- The icon palette folded to a tab.

void MiniTile(PicturePainter& p, const Rect& tile, const IconColours& c) { p.RoundBox(tile, 2, c.body, c.outline); }

void PaletteCollapsed(PicturePainter& p)
{
    // A light 40 by 40 tab with a grey border that holds the four tiles.
    p.Fill({0, 0, 40, 40}, {236, 238, 242});
    p.Box({0, 0, 40, 40}, std::nullopt, {120, 126, 136});
    // Four 18 by 18 tiles in a 2 by 2 grid with a margin of 2; neighbouring tiles share the edges
    // at x 20 and y 20.
    const Rect a{2, 2, 20, 20};
    const Rect b{20, 2, 38, 20};
    const Rect c{2, 20, 20, 38};
    const Rect d{20, 20, 38, 38};
    // Function colours serve the top two tiles, reporting colours the envelope and hardware
    // colours the bell. Each symbol is drawn inside its tile through Inflated with negative
    // margins.
    MiniTile(p, a, kFunctionColours);
    DrawGateShape(p, GateKind::And, a.Inflated(-4, -4), colour::kWhite, kFunctionColours.ink);
    MiniTile(p, b, kFunctionColours);
    ClockFace(p, b.Centre(), 6, colour::kWhite, kFunctionColours.ink, 60.0, 90.0, false);
    MiniTile(p, c, kReportingColours);
    Envelope(p, c.Inflated(-3, -5), colour::kWhite, kReportingColours.ink);
    MiniTile(p, d, kHardwareColours);
    Bell(p, d.Inflated(-4, -3), colour::kYellow, kHardwareColours.ink);
}

// --- Images of lists and trees.

constexpr Size kConnection{18, 18};

void LoggerMini(PicturePainter& p, const Rect& box)
{
    p.RoundBox(box, 1, {70, 80, 96}, colour::kBlack);
    // A 3-pixel LCD strip inset 2 from the mini logger's top corners.
    p.Fill({box.left + 2, box.top + 2, box.right - 2, box.top + 5}, colour::kLcd);
}

void UsbLogger(PicturePainter& p)
{
    // The mini logger at 11..18 overlaps the trident's right end and is drawn after it, so it sits
    // on top.
    UsbTrident(p, {6, 9}, 14, kNavy);
    LoggerMini(p, {11, 5, 18, 15});
}

void UsbLoggerInUse(PicturePainter& p)
{
    UsbLogger(p);
    // The red dot is painted last, over the mini logger's lower corner.
    p.Circle({14, 14}, 3, colour::kRed, colour::kDarkRed);
}

void ConnectSerial(PicturePainter& p) { SerialConnector(p, {0, 4, 18, 14}, colour::kSilver, kInk); }

void ConnectEthernet(PicturePainter& p) { NetworkJack(p, {1, 2, 17, 16}, colour::kSilver, kInk); }

void ConnectCellular(PicturePainter& p) { CellTower(p, {0, 0, 18, 18}, kInk); }

void ConnectWifi(PicturePainter& p)
{
    RadioWaves(p, {9, 15}, 12, 3, kNavy, 90.0, 100.0);
    // A dot at the waves' own centre.
    p.Circle({9, 15}, 1, kNavy, kNavy);
}

void PermissionStates(PicturePainter& p)
{
    p.Fill({0, 0, 48, 16}, colour::kMatte);
    // Three 12 by 12 boxes at x 2, 18 and 34, one per 16-pixel cell: empty, checked in green, and
    // the fixed state.
    p.Box({2, 2, 14, 14}, colour::kWhite, kInk);
    p.Box({18, 2, 30, 14}, colour::kWhite, kInk);
    CheckMark(p, {20, 4, 28, 12}, colour::kGreen, 2);
    // Checked and fixed: a greyed box whose mark cannot be taken away.
    p.Box({34, 2, 46, 14}, colour::kLight, colour::kGrey);
    CheckMark(p, {36, 4, 44, 12}, colour::kGrey, 2);
}

// A logger user: head and shoulders.
void LoggerUser(PicturePainter& p)
{
    p.Fill({0, 0, 16, 16}, colour::kMatte);
    // The shoulders' oval runs to y 17, one past the bottom of the 16-pixel picture.
    p.Oval({3, 9, 13, 17}, colour::kBlue, kInk);
    p.Circle({8, 5}, 3, colour::kYellow, kInk);
}

void ValueImage(PicturePainter& p, const Rect& box)
{
    p.Box(box, colour::kWhite, kFunctionColours.ink);
    LabelStyle style;
    style.face = "DejaVu Sans Mono";
    style.pointSize = 6.0;
    style.minPointSize = 4.0;
    // The text box is inset 1 from the 18 by 12 outline, with the mono face at 6 point and a 4
    // point minimum.
    p.Label(box.Inflated(-1, -1), "1.2", kFunctionColours.ink, style);
}

void SwitchImage(PicturePainter& p, int left)
{
    p.Circle({left + 4, 14}, 1, colour::kWhite, kInk);
    p.Circle({left + 15, 14}, 1, colour::kWhite, kInk);
    // Terminals sit at left + 4 and left + 15 on y 14, with the blade rising from left + 5 to left
    // + 14 at y 7 to show an open switch. With left 40, the terminals land at 44 and 55, inside
    // the 60-wide strip.
    p.Line({left + 5, 14}, {left + 14, 7}, kInk, 2);
}

void RemoteControlTree(PicturePainter& p)
{
    // Three 20-pixel cells: folder, value and switch.
    p.Fill({0, 0, 60, 20}, colour::kMatte);
    Folder(p, {1, 3, 19, 17}, colour::kYellow, {150, 104, 16});
    ValueImage(p, {21, 4, 39, 16});
    SwitchImage(p, 40);
}

void ModbusMapTree(PicturePainter& p)
{
    // The same strip as RemoteControlTree, with a data tag in the first cell.
    p.Fill({0, 0, 60, 20}, colour::kMatte);
    DataTag(p, {1, 5, 19, 15}, colour::kYellow, kInk);
    ValueImage(p, {21, 4, 39, 16});
    SwitchImage(p, 40);
}

void ProbeList(PicturePainter& p)
{
    // A ground line along y 17 under the probe tip.
    p.Line({1, 17}, {19, 17}, kInk);
    ProbeTip(p, {4, 16}, 19, colour::kRed, colour::kDarkRed);
}

void MathLibrary(PicturePainter& p)
{
    LabelStyle style;
    style.face = "DejaVu Serif";
    style.italic = true;
    style.pointSize = 8.0;
    style.minPointSize = 6.0;
    // The box matches the entry's 20 by 18 size, and the italic serif f(x) is set 1 inside it.
    p.RoundBox({0, 0, 20, 18}, 2, kFunctionColours.body, kFunctionColours.outline);
    p.Label({1, 1, 19, 17}, "f(x)", kFunctionColours.ink, style);
}

// A function being filed into the library, the first frame of its animation.
void MathFunctionSave(PicturePainter& p) { DrawMathFunctionFiling(p, 0); }

// Each entry's size matches the area its painter draws into. The entries given true are exactly
// those whose painters first fill their whole size with colour::kMatte: the two status badges, the
// permission states, the two trees and the logger user.
constexpr std::array kPictures{
    PictureEntry{kBitmapSplash, kSplashSize, Splash},
    PictureEntry{kBitmapPaletteCollapsed, {40, 40}, PaletteCollapsed},
    PictureEntry{kBitmapStatusDisconnected, {16, 16}, StatusDisconnected, true},
    PictureEntry{kBitmapStatusConnected, {16, 16}, StatusConnected, true},
    PictureEntry{kBitmapPermissionStates, {48, 16}, PermissionStates, true},
    PictureEntry{kBitmapUsbLogger, kConnection, UsbLogger},
    PictureEntry{kBitmapUsbLoggerInUse, kConnection, UsbLoggerInUse},
    PictureEntry{kBitmapConnectSerial, kConnection, ConnectSerial},
    PictureEntry{kBitmapConnectEthernet, kConnection, ConnectEthernet},
    PictureEntry{kBitmapRemoteControlTree, {60, 20}, RemoteControlTree, true},
    PictureEntry{kBitmapProbeList, {20, 20}, ProbeList},
    PictureEntry{kBitmapMathLibrary, {20, 18}, MathLibrary},
    PictureEntry{kBitmapMathFunctionSave, {64, 64}, MathFunctionSave},
    PictureEntry{kBitmapModbusMapTree, {60, 20}, ModbusMapTree, true},
    PictureEntry{kBitmapConnectCellular, kConnection, ConnectCellular},
    PictureEntry{kBitmapConnectWifi, kConnection, ConnectWifi},
    PictureEntry{kBitmapLoggerUser, {16, 16}, LoggerUser, true},
};

}  // namespace

// Returns the whole table as a span over static constexpr storage.
std::span<const PictureEntry> FramePictures() { return kPictures; }

}  // namespace corvane::res
