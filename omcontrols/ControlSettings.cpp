/*
 * Converts a control's properties to and from the VALUES markup text its page keeps, and reads a
 * page's Control element into a kind, place, size and properties. GroupsOf picks, per kind, which
 * groups of fields WriteControlSettings writes. Reading does not consult the groups: it takes
 * every element it knows, whatever the kind. Reading is forgiving: ParseNumber and the Read
 * helpers leave a field at its default when its text is no number, and clamp numbers into each
 * field's range. ParseControlText instead reports the first refused X, Y, Width or Height, and
 * both readers refuse texts longer than kMaxControlTextLength before parsing.
 */
#include "omcontrols/ControlSettings.h"

#include "markup/CMarkup.h"
#include "omcontrols/ControlKinds.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <type_traits>

namespace corvane::omc {

namespace {

// Put before the title on writing and stripped again by TitleFrom; a title read without this
// prefix is kept whole.
constexpr std::string_view kTitlePrefix = "File Type = Ti";
// Appended after the title on writing, and stripped on reading only when it ends the data.
constexpr std::string_view kLineEnd = "\r\n";

// The groups of fields a kind keeps in its settings.
enum FieldGroup : unsigned {
    kBound = 1u << 0,      // a probe point
    kScale = 1u << 1,      // range, decimals, units, ticks
    kAlarms = 1u << 2,     // alarm bands and colour
    kLabelText = 1u << 3,  // text label
    kToggleTexts = 1u << 4,
    kOffColour = 1u << 5,
    kSegments = 1u << 6,
    kPicture = 1u << 7,  // stretch
    kFile = 1u << 8,     // file names
    kPens = 1u << 9,     // pens, span, auto range, grid, legend
};

// Any kind not listed gives 0, so WriteControlSettings writes only the title and the colour and
// font elements that it writes for every kind.
unsigned GroupsOf(int kind)
{
    // The groups shared by every dial, gauge, bar meter, thermometer, tank and digital readout: a
    // probe point, a scale and alarm bands.
    constexpr unsigned kMeter = kBound | kScale | kAlarms;
    switch (kind) {
    case kind::kAngularGauge:
    case kind::kThermometer:
    case kind::kHorizontalLogGauge:
    case kind::kHorizontalLinearGauge:
    case kind::kDigitalReadout:
    case kind::kAngularLogGauge:
    case kind::kVerticalBarMeter:
    case kind::kHorizontalBarMeter:
    case kind::kVerticalLogGauge:
    case kind::kVerticalLinearGauge:
    case kind::kTank: return kMeter;
    case kind::kOdometer:
    // These two kinds also keep a segment count on top of the meter groups.
    case kind::kLedBarGraph: return kMeter | kSegments;
    case kind::kLed: return kBound | kAlarms | kOffColour;
    case kind::kPipe:
    case kind::kValve:
    case kind::kMotor: return kBound | kOffColour;
    case kind::kTogglingText: return kBound | kToggleTexts | kOffColour;
    case kind::kTextLabel: return kLabelText;
    case kind::kImage: return kPicture | kFile;
    // A plotter draws its data file rather than a probe point, so it has no kBound group; a
    // scrolling chart keeps one, and its first pen follows it.
    case kind::kPlotter: return kScale | kFile | kPens;
    case kind::kScrollingChart: return kBound | kScale | kAlarms | kPens;
    default: return 0;
    }
}

// --- writing -----------------------------------------------------------

std::string Number(double value)
{
    std::array<char, 32> buffer{};
    // Without a format, to_chars writes the shortest text that reads back to the same double, and
    // 32 characters are more than any double needs; if it still fails, the value is written as 0.
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return ec == std::errc{} ? std::string(buffer.data(), end) : std::string("0");
}

std::string Number(int value) { return std::to_string(value); }

// Writes each channel as two upper-case hex digits after '#', high nibble first: red 255, green
// 128 and blue 0 give #FF8000.
std::string Colour(RgbColour colour)
{
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string text = "#";
    for (const std::uint8_t part : {colour.red, colour.green, colour.blue}) {
        text += kDigits[part >> 4];
        text += kDigits[part & 0xFu];
    }
    return text;
}

// Flags are written as 1 or 0; ReadFlag accepts these as well as the words true and false.
std::string Flag(bool on) { return on ? "1" : "0"; }

// Writes the five elements that ReadProbeElement recognises; reading does not depend on their
// order.
void WriteProbe(CMarkup& markup, const ProbeBinding& probe)
{
    markup.AddChildElement("ProbePoint", Number(probe.number));
    markup.AddChildElement("ProbePointName", probe.name);
    markup.AddChildElement("ProbePointUnits", probe.units);
    markup.AddChildElement("ProbePointDataType", Number(probe.dataType));
    markup.AddChildElement("ProbePointIOType", Number(probe.ioType));
}

// --- reading -----------------------------------------------------------

template <typename T> std::optional<T> ParseNumber(std::string_view text)
{
    // Leading spaces and tabs are trimmed, and trailing spaces, tabs, CR and LF, so ' 42\r\n'
    // reads as 42.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    // A leading '+' is dropped because from_chars refuses it; only one is dropped, so '++1' is
    // still refused.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole rest must be the number: '42abc' fails the end check, and an empty text or a lone
    // '+' fails the empty check.
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    // from_chars reads 'inf' and 'nan' for doubles; these are refused here, so a double field only
    // ever takes a finite value.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value))
            return std::nullopt;
    }
    return value;
}

// Parses as 64-bit, so a text too large for int, such as 99999999999, still clamps to high instead
// of being refused. A text that is no number leaves the field as it was.
void ReadInt(const std::string& text, int& field, int low, int high)
{
    if (const auto value = ParseNumber<std::int64_t>(text))
        field = static_cast<int>(std::clamp<std::int64_t>(*value, low, high));
}

// Doubles are not clamped; a text that is no finite number leaves the field unchanged.
void ReadDouble(const std::string& text, double& field)
{
    if (const auto value = ParseNumber<double>(text))
        field = *value;
}

// Accepts true and false in three spellings, then any integer with nonzero meaning true: '2' gives
// true, while 'yes' leaves the field unchanged.
void ReadFlag(const std::string& text, bool& field)
{
    if (text == "true" || text == "True" || text == "TRUE") {
        field = true;
        return;
    }
    if (text == "false" || text == "False" || text == "FALSE") {
        field = false;
        return;
    }
    if (const auto value = ParseNumber<std::int64_t>(text))
        field = *value != 0;
}

std::optional<int> HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

// Two forms are read. The first is exactly seven characters, '#RRGGBB', in either case; '#ff8000'
// gives red 15*16+15 = 255, green 128 and blue 0. The second is a decimal from 0 to 0xFFFFFFFF,
// handed to RgbFromStoredColour. Anything else leaves the field unchanged.
void ReadColour(const std::string& text, RgbColour& field)
{
    if (text.size() == 7 && text[0] == '#') {
        std::array<std::uint8_t, 3> parts{};
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const auto high = HexDigit(text[1 + 2 * i]);
            const auto low = HexDigit(text[2 + 2 * i]);
            // A non-hex character returns at once, so a malformed '#' text never falls through to
            // the decimal form.
            if (!high || !low)
                return;
            parts[i] = static_cast<std::uint8_t>(*high * 16 + *low);
        }
        field = {parts[0], parts[1], parts[2]};
        return;
    }
    if (const auto value = ParseNumber<std::int64_t>(text); value && *value >= 0 && *value <= 0xFFFFFFFF)
        field = RgbFromStoredColour(static_cast<std::uint32_t>(*value));
}

// The largest int; ProbePoint is clamped into the range -1 to this, so any negative number reads
// as -1.
constexpr int kMaxProbeNumber = 0x7FFFFFFF;

// Reads a probe element into the binding; false for any other element.
bool ReadProbeElement(const std::string& name, const std::string& data, ProbeBinding& probe)
{
    // Names and units are taken verbatim; the data type is clamped to 0..2 and the IO type to
    // 0..255.
    if (name == "ProbePoint") {
        ReadInt(data, probe.number, -1, kMaxProbeNumber);
        // Point 0 is no point.
        if (probe.number == 0)
            probe.number = -1;
    }
    else if (name == "ProbePointName")
        probe.name = data;
    else if (name == "ProbePointUnits")
        probe.units = data;
    else if (name == "ProbePointDataType")
        ReadInt(data, probe.dataType, 0, 2);
    else if (name == "ProbePointIOType")
        ReadInt(data, probe.ioType, 0, 255);
    else
        return false;
    // True tells the caller that the element was a probe element, so it tries no other field for
    // it.
    return true;
}

// Reads one Pen element's children into a fresh PenSettings, so missing or refused children keep
// their defaults and unknown ones are skipped. Column is clamped to 0..1024 and Width to 1..20.
// EnterElement and LeaveElement are paired around the walk.
PenSettings ReadPen(CMarkup& markup)
{
    PenSettings pen;
    markup.EnterElement();
    while (markup.FindChildElement()) {
        const std::string name = markup.GetChildTagName();
        const std::string data = markup.GetChildData();
        if (ReadProbeElement(name, data, pen.probe))
            continue;
        if (name == "Column")
            ReadInt(data, pen.column, 0, 1024);
        else if (name == "Colour")
            ReadColour(data, pen.colour);
        else if (name == "Width")
            ReadInt(data, pen.width, 1, 20);
    }
    markup.LeaveElement();
    return pen;
}

// Undoes what WriteControlSettings adds: 'File Type = TiTank 1\r\n' gives 'Tank 1'. Either part is
// removed only where it stands at its end of the data.
std::string TitleFrom(std::string data)
{
    if (data.starts_with(kTitlePrefix))
        data.erase(0, kTitlePrefix.size());
    if (data.ends_with(kLineEnd))
        data.erase(data.size() - kLineEnd.size());
    return data;
}

// Sets the one field that an element names. Title is tried first, then the probe elements, so a
// probe name never reaches the later cases. Unknown names change nothing, and a repeated element
// overwrites the earlier one.
void ReadField(const std::string& name, const std::string& data, ControlProperties& p, bool& originalSeen)
{
    if (name == "Title")
        p.title = TitleFrom(data);
    else if (ReadProbeElement(name, data, p.probe))
        return;
    else if (name == "Minimum")
        ReadDouble(data, p.minimum);
    else if (name == "Maximum")
        ReadDouble(data, p.maximum);
    else if (name == "Decimals")
        ReadInt(data, p.decimals, 0, 10);
    else if (name == "Units")
        p.units = data;
    else if (name == "MajorTicks")
        ReadInt(data, p.majorTicks, 0, 100);
    else if (name == "MinorTicks")
        ReadInt(data, p.minorTicks, 0, 100);
    else if (name == "LowAlarmOn")
        ReadFlag(data, p.lowAlarmOn);
    else if (name == "LowAlarm")
        ReadDouble(data, p.lowAlarm);
    else if (name == "HighAlarmOn")
        ReadFlag(data, p.highAlarmOn);
    else if (name == "HighAlarm")
        ReadDouble(data, p.highAlarm);
    else if (name == "BackgroundColour")
        ReadColour(data, p.background);
    else if (name == "ForegroundColour")
        ReadColour(data, p.foreground);
    else if (name == "FillColour")
        ReadColour(data, p.fill);
    else if (name == "AlarmColour")
        ReadColour(data, p.alarmColour);
    else if (name == "FontFace")
        p.fontFace = data;
    else if (name == "FontSize")
        ReadInt(data, p.fontSize, 1, 200);
    else if (name == "Bold")
        ReadFlag(data, p.bold);
    else if (name == "Text")
        p.text = data;
    else if (name == "OnText")
        p.onText = data;
    else if (name == "OffText")
        p.offText = data;
    else if (name == "OffColour")
        ReadColour(data, p.offColour);
    else if (name == "Segments")
        ReadInt(data, p.segments, 1, 64);
    else if (name == "Stretch")
        ReadFlag(data, p.stretch);
    else if (name == "Filename")
        p.filename = data;
    else if (name == "OriginalFilename") {
        // originalSeen is set even when the data is empty, so an empty OriginalFilename is kept
        // instead of being replaced by Filename.
        p.originalFilename = data;
        originalSeen = true;
    } else if (name == "SpanSeconds")
        ReadInt(data, p.spanSeconds, kMinChartSpanSeconds, kMaxChartSpanSeconds);
    else if (name == "AutoRange")
        ReadFlag(data, p.autoRange);
    else if (name == "Grid")
        ReadFlag(data, p.grid);
    else if (name == "Legend")
        ReadFlag(data, p.legend);
}

// Each call rewinds to the document start and finds Control again, so ParseControlText can look up
// children in any order. Gives none when either Control or the child is absent.
std::optional<std::string> ChildData(CMarkup& markup, std::string_view name)
{
    markup.ResetPosition();
    if (!markup.FindSiblingElement("Control"))
        return std::nullopt;
    if (!markup.FindChildElement(name))
        return std::nullopt;
    return markup.GetChildData();
}

}  // namespace

// Builds a VALUES document with the title first, then each group that GroupsOf gives the kind, in
// a fixed order. The background, foreground and fill colours and the font are written for every
// kind.
std::string WriteControlSettings(int kind, const ControlProperties& p)
{
    const unsigned groups = GroupsOf(kind);
    CMarkup markup;
    markup.AddElement("VALUES");
    // The title is always written, wrapped in the prefix and CR LF that TitleFrom strips.
    markup.AddChildElement("Title", std::string(kTitlePrefix) + p.title + std::string(kLineEnd));
    // A control that can show a probe point always says which: an unbound
    // one as point 0, so a page's check lists it as not assigned.
    if ((groups & kBound) != 0)
        WriteProbe(markup, p.probe.IsBound() ? p.probe : ProbeBinding{0, {}, {}, 0, 0});
    if ((groups & kScale) != 0) {
        markup.AddChildElement("Minimum", Number(p.minimum));
        markup.AddChildElement("Maximum", Number(p.maximum));
        markup.AddChildElement("Decimals", Number(p.decimals));
        markup.AddChildElement("Units", p.units);
        markup.AddChildElement("MajorTicks", Number(p.majorTicks));
        markup.AddChildElement("MinorTicks", Number(p.minorTicks));
    }
    if ((groups & kAlarms) != 0) {
        markup.AddChildElement("LowAlarmOn", Flag(p.lowAlarmOn));
        markup.AddChildElement("LowAlarm", Number(p.lowAlarm));
        markup.AddChildElement("HighAlarmOn", Flag(p.highAlarmOn));
        markup.AddChildElement("HighAlarm", Number(p.highAlarm));
        markup.AddChildElement("AlarmColour", Colour(p.alarmColour));
    }
    markup.AddChildElement("BackgroundColour", Colour(p.background));
    markup.AddChildElement("ForegroundColour", Colour(p.foreground));
    markup.AddChildElement("FillColour", Colour(p.fill));
    markup.AddChildElement("FontFace", p.fontFace);
    markup.AddChildElement("FontSize", Number(p.fontSize));
    markup.AddChildElement("Bold", Flag(p.bold));
    if ((groups & kLabelText) != 0)
        markup.AddChildElement("Text", p.text);
    if ((groups & kToggleTexts) != 0) {
        markup.AddChildElement("OnText", p.onText);
        markup.AddChildElement("OffText", p.offText);
    }
    if ((groups & kOffColour) != 0)
        markup.AddChildElement("OffColour", Colour(p.offColour));
    if ((groups & kSegments) != 0)
        markup.AddChildElement("Segments", Number(p.segments));
    if ((groups & kPicture) != 0)
        markup.AddChildElement("Stretch", Flag(p.stretch));
    if ((groups & kFile) != 0) {
        markup.AddChildElement("Filename", p.filename);
        // Kept only when the page was made with another file than the one
        // shown now; otherwise reading takes Filename for both.
        if (p.originalFilename != p.filename)
            markup.AddChildElement("OriginalFilename", p.originalFilename);
    }
    if ((groups & kPens) != 0) {
        markup.AddChildElement("SpanSeconds", Number(p.spanSeconds));
        markup.AddChildElement("AutoRange", Flag(p.autoRange));
        markup.AddChildElement("Grid", Flag(p.grid));
        markup.AddChildElement("Legend", Flag(p.legend));
        // At most kMaxPens pens are written and the rest of p.pens is dropped, matching the limit
        // that ReadControlSettings keeps.
        const std::size_t count = std::min<std::size_t>(p.pens.size(), kMaxPens);
        for (std::size_t i = 0; i < count; ++i) {
            const PenSettings& pen = p.pens[i];
            markup.AddChildElement("Pen");
            markup.EnterElement();
            // A scrolling chart's first pen follows the control's own ProbePoint, so its Pen gets
            // no probe elements. An unbound pen gets none either.
            if (pen.probe.IsBound() && !(kind == kind::kScrollingChart && i == 0))
                WriteProbe(markup, pen.probe);
            markup.AddChildElement("Column", Number(pen.column));
            markup.AddChildElement("Colour", Colour(pen.colour));
            markup.AddChildElement("Width", Number(pen.width));
            markup.LeaveElement();
        }
    }
    return markup.GetDocument();
}

// Parses into a fresh ControlProperties, so elements that are absent keep their defaults. fail
// returns the defaults and fills error only when one was given; error is cleared first, so an
// empty error after the call means the text was read.
ControlProperties ReadControlSettings(std::string_view text, std::string* error)
{
    ControlProperties p;
    const auto fail = [&](std::string reason) {
        if (error != nullptr)
            *error = std::move(reason);
        return ControlProperties{};
    };
    if (error != nullptr)
        error->clear();
    // The length is checked before any parsing, so an oversized text costs no markup work.
    if (text.size() > kMaxControlTextLength)
        return fail("settings: text of " + std::to_string(text.size()) + " bytes is longer than "
            + std::to_string(kMaxControlTextLength));
    CMarkup markup(text);
    if (!markup.IsWellFormedDocument())
        return fail("settings: " + markup.GetError());
    if (!markup.FindSiblingElement("VALUES"))
        return fail("settings: the root element is " + markup.GetTagName() + ", not VALUES");

    bool originalSeen = false;
    // Walks the children of VALUES in order, sending each to ReadField, except Pen elements.
    while (markup.FindChildElement()) {
        const std::string name = markup.GetChildTagName();
        if (name == "Pen") {
            // Every Pen is read, but once kMaxPens have been kept, further ones are dropped.
            PenSettings pen = ReadPen(markup);
            if (p.pens.size() < static_cast<std::size_t>(kMaxPens))
                p.pens.push_back(std::move(pen));
            continue;
        }
        ReadField(name, markup.GetChildData(), p, originalSeen);
    }
    // A text without OriginalFilename takes Filename for both names, matching
    // WriteControlSettings, which leaves that element out when the two names agree.
    if (!originalSeen)
        p.originalFilename = p.filename;
    return p;
}

// Checks the length and that the text is well formed, then reads ControlType, X, Y, Width, Height
// and the Settings text. The first problem found goes into result.error, and later checks never
// overwrite it.
ControlTextResult ParseControlText(std::string_view text)
{
    ControlTextResult result;
    if (text.size() > kMaxControlTextLength) {
        result.error = "control text: " + std::to_string(text.size()) + " bytes is longer than "
            + std::to_string(kMaxControlTextLength);
        return result;
    }
    CMarkup markup(text);
    if (!markup.IsWellFormedDocument()) {
        result.error = "control text: " + markup.GetError();
        return result;
    }
    if (!markup.FindSiblingElement("Control")) {
        // On a wrong root it rewinds and steps to the first element, only so that the message can
        // name it.
        markup.ResetPosition();
        markup.FindSiblingElement();
        result.error = "control text: the root element is " + markup.GetTagName() + ", not Control";
        return result;
    }

    // 1 << 20 is 1048576; X and Y may range over plus or minus this, and Width and Height over 1
    // to this.
    constexpr int kLimit = 1 << 20;  // coordinates and sizes beyond this are no page's
    // A missing required child, or a value that is no number or out of range, sets the error only
    // when none is set yet. The message therefore names the first failing element, quoting at most
    // 40 characters of its data.
    const auto readInt = [&](std::string_view name, bool required, int low, int high) -> std::optional<int> {
        const auto data = ChildData(markup, name);
        if (!data) {
            if (required && result.error.empty())
                result.error = "control text: " + std::string(name) + " is missing";
            return std::nullopt;
        }
        const auto value = ParseNumber<std::int64_t>(*data);
        if (!value || *value < low || *value > high) {
            if (result.error.empty())
                result.error = "control text: " + std::string(name) + " '" + data->substr(0, 40)
                    + "' is no number from " + std::to_string(low) + " to " + std::to_string(high);
            return std::nullopt;
        }
        return static_cast<int>(*value);
    };

    // A ControlType that is absent, no number or outside 0..kLimit leaves kind unset and raises no
    // error.
    const auto kind = ChildData(markup, "ControlType");
    if (kind)
        if (const auto value = ParseNumber<std::int64_t>(*kind); value && *value >= 0 && *value <= kLimit)
            result.control.kind = static_cast<int>(*value);
    const auto x = readInt("X", true, -kLimit, kLimit);
    const auto y = readInt("Y", true, -kLimit, kLimit);
    const auto width = readInt("Width", false, 1, kLimit);
    const auto height = readInt("Height", false, 1, kLimit);
    // X and Y are required, so they both hold values whenever no error was set; this return comes
    // before they are dereferenced.
    if (!result.error.empty())
        return result;
    // Width and Height must come together: Width alone gives 'Height is missing', and Height alone
    // gives 'Width is missing'.
    if (width.has_value() != height.has_value()) {
        result.error = std::string("control text: ") + (width ? "Height" : "Width") + " is missing";
        return result;
    }
    result.control.position = {*x, *y};
    if (width)
        result.control.size = Size{*width, *height};

    // An absent or empty Settings keeps the default properties. A bad Settings also gives the
    // defaults, with its reason prefixed in the error, while the position and size already read
    // stay set.
    if (const auto settings = ChildData(markup, "Settings"); settings && !settings->empty()) {
        std::string settingsError;
        result.control.properties = ReadControlSettings(*settings, &settingsError);
        if (!settingsError.empty())
            result.error = "control text: Settings: " + settingsError;
    }
    return result;
}

}  // namespace corvane::omc
