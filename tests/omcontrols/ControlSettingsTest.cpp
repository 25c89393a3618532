/*
 * Tests writing and reading a control's settings text and parsing the Control element that carries
 * a control's placement. Settings text is a VALUES element with one child per field. Control text
 * wraps that settings text, escaped, inside Settings, next to X, Y and an optional size. The tests
 * cover a round trip for every kind in the kind table, which fields each kind keeps, one exact
 * golden text, how reading falls back on bad input, and the wording of errors. No state is shared
 * between tests; each builds its own properties.
 */
#include "omcontrols/ControlSettings.h"

#include "omcontrols/ControlKinds.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace corvane::omc {
namespace control_settings_test {
namespace {

// Positional fields are number, name, units, data type and IO type, as the golden thermometer text
// shows. The units need escaping, and data type 1 and IO type 3 are away from their defaults.
ProbeBinding Probe(std::int32_t number, const char* name) { return {number, name, "deg <C> & co", 1, 3}; }

// Every field away from its default, with texts that need escaping and
// doubles that need every digit.
ControlProperties Everything()
{
    ControlProperties p;
    p.title = "Boiler <1> & \"feed\"";
    p.probe = Probe(4711, "Flow & level");
    p.minimum = -0.1;
    p.maximum = 1e-7 + 123.456789012345678;
    p.decimals = 3;
    // Multi-byte UTF-8 bytes that must pass through writing and reading unchanged.
    p.units = "m\xC2\xB3/h";
    p.majorTicks = 7;
    p.minorTicks = 2;
    p.lowAlarmOn = true;
    // This is the double produced by 0.1 + 0.2. Writing it with fewer than 17 significant digits
    // would read back as 0.3 and fail the equality checks.
    p.lowAlarm = 0.30000000000000004;
    p.highAlarmOn = true;
    p.highAlarm = 99.5;
    p.background = {1, 2, 3};
    p.foreground = {250, 251, 252};
    p.fill = {16, 32, 64};
    p.alarmColour = {255, 128, 0};
    p.fontFace = "DejaVu Sans";
    p.fontSize = 14;
    p.bold = true;
    p.text = "Line one\r\nline <two>";
    p.onText = "Running";
    p.offText = "Stopped";
    p.offColour = {9, 8, 7};
    p.segments = 17;
    p.stretch = true;
    p.filename = "/pages/pictures/pump.png";
    p.originalFilename = "C:\\old\\pump.png";
    // The first pen keeps a default, unbound probe, so pens both with and without a probe are
    // exercised.
    p.pens = {PenSettings{{}, 2, {200, 0, 0}, 2}, PenSettings{Probe(12, "Second"), 3, {0, 200, 0}, 3},
        PenSettings{Probe(13, "Third"), 4, {0, 0, 200}, 1}};
    p.spanSeconds = 3600;
    p.autoRange = true;
    p.grid = false;
    p.legend = false;
    return p;
}

TEST(ControlSettings, EveryKindReadsBackWhatItWrites)
{
    const ControlProperties everything = Everything();
    // Writing, reading and writing again must give identical text. This holds only if every field
    // a kind writes reads back exactly and nothing else feeds the writer.
    for (const ControlKindInfo& info : ControlKindTable()) {
        SCOPED_TRACE(std::string(info.name));
        const std::string text = WriteControlSettings(info.kind, everything);
        std::string error;
        const ControlProperties read = ReadControlSettings(text, &error);
        EXPECT_EQ(error, "");
        EXPECT_EQ(WriteControlSettings(info.kind, read), text) << "the same text again";
        // Reading without an error pointer must give the same properties as reading with one.
        EXPECT_EQ(ReadControlSettings(text), read);
        // What every kind keeps.
        EXPECT_EQ(read.title, everything.title);
        EXPECT_EQ(read.background, everything.background);
        EXPECT_EQ(read.fill, everything.fill);
        EXPECT_EQ(read.fontFace, everything.fontFace);
        EXPECT_EQ(read.bold, everything.bold);
        EXPECT_EQ(read.fontSize, everything.fontSize);
    }
}

TEST(ControlSettings, EachKindKeepsTheFieldsItUses)
{
    const ControlProperties everything = Everything();
    // Writes the full property set as the given kind and reads it back. Only the fields that kind
    // writes survive; all others return to their defaults.
    const auto read = [&](int kind) { return ReadControlSettings(WriteControlSettings(kind, everything)); };
    struct Row {
        int kind;
        const char* what;
        std::function<bool(const ControlProperties&)> kept;
    };
    // Each row checks just the fields its kind should keep. The text label row also proves the
    // probe is dropped, because Everything binds one and the read copy comes back unbound.
    const Row rows[] = {
        {kind::kAngularGauge, "probe, scale and alarms",
            [&](const ControlProperties& p) {
                return p.probe == everything.probe && p.minimum == everything.minimum && p.maximum == everything.maximum
                    && p.units == everything.units && p.decimals == 3 && p.lowAlarm == everything.lowAlarm
                    && p.highAlarmOn && p.alarmColour == everything.alarmColour;
            }},
        {kind::kOdometer, "segments", [](const ControlProperties& p) { return p.segments == 17; }},
        {kind::kLedBarGraph, "segments", [](const ControlProperties& p) { return p.segments == 17; }},
        {kind::kLed, "off colour", [&](const ControlProperties& p) { return p.offColour == everything.offColour; }},
        {kind::kTextLabel, "text and no probe",
            [&](const ControlProperties& p) { return p.text == everything.text && !p.probe.IsBound(); }},
        {kind::kTogglingText, "on and off texts",
            [](const ControlProperties& p) { return p.onText == "Running" && p.offText == "Stopped"; }},
        {kind::kImage, "file names and stretch",
            [&](const ControlProperties& p) {
                // The original file name must survive on its own. When only Filename is present,
                // reading copies it into originalFilename, so this shows the writer emits it
                // separately.
                return p.filename == everything.filename && p.originalFilename == everything.originalFilename
                    && p.stretch;
            }},
        {kind::kPlotter, "file, columns and pens",
            [&](const ControlProperties& p) { return p.filename == everything.filename && p.pens == everything.pens; }},
        {kind::kScrollingChart, "probe, pens, span and flags",
            [&](const ControlProperties& p) {
                return p.probe == everything.probe && p.pens == everything.pens && p.spanSeconds == 3600 && p.autoRange
                    && !p.grid && !p.legend;
            }},
    };
    // FindControlKind must find every kind listed here, since its result is dereferenced for the
    // failure message.
    for (const Row& row : rows)
        EXPECT_TRUE(row.kept(read(row.kind))) << FindControlKind(row.kind)->name << " keeps its " << row.what;

    // A kind does not write fields it has no use for.
    const ControlProperties label = read(kind::kTextLabel);
    // Everything sets minimum to -0.1 and three pens. Getting the default minimum and no pens back
    // shows the label wrote neither.
    EXPECT_EQ(label.minimum, ControlProperties{}.minimum);
    EXPECT_TRUE(label.pens.empty());
}

TEST(ControlSettings, GoldenTextOfAThermometer)
{
    // Only a few fields are set, so the expected text also pins the defaults: decimals 1, ticks 5
    // and 4, alarms at 10 and 90, and the four colours.
    ControlProperties p;
    p.title = "Tank <A>";
    p.probe = {7, "Temp",
        "\xC2\xB0"
        "C",
        0, 1};
    p.minimum = -20;
    // Written as "0.1" rather than as seventeen digits, so the writer uses the shortest form that
    // still reads back exactly.
    p.maximum = 0.1;
    p.units = "\xC2\xB0"
              "C";
    p.highAlarmOn = true;
    // The text uses CRLF after every element, and the title carries the "File Type = Ti" prefix
    // and its own CRLF. Booleans are written as 0 or 1 and colours as uppercase #RRGGBB. Fields a
    // thermometer has no use for, such as segments and pens, do not appear.
    const std::string expected = "<VALUES>\r\n"
                                 "<Title>File Type = TiTank &lt;A&gt;\r\n</Title>\r\n"
                                 "<ProbePoint>7</ProbePoint>\r\n"
                                 "<ProbePointName>Temp</ProbePointName>\r\n"
                                 "<ProbePointUnits>\xC2\xB0"
                                 "C</ProbePointUnits>\r\n"
                                 "<ProbePointDataType>0</ProbePointDataType>\r\n"
                                 "<ProbePointIOType>1</ProbePointIOType>\r\n"
                                 "<Minimum>-20</Minimum>\r\n"
                                 "<Maximum>0.1</Maximum>\r\n"
                                 "<Decimals>1</Decimals>\r\n"
                                 "<Units>\xC2\xB0"
                                 "C</Units>\r\n"
                                 "<MajorTicks>5</MajorTicks>\r\n"
                                 "<MinorTicks>4</MinorTicks>\r\n"
                                 "<LowAlarmOn>0</LowAlarmOn>\r\n"
                                 "<LowAlarm>10</LowAlarm>\r\n"
                                 "<HighAlarmOn>1</HighAlarmOn>\r\n"
                                 "<HighAlarm>90</HighAlarm>\r\n"
                                 "<AlarmColour>#DC0000</AlarmColour>\r\n"
                                 "<BackgroundColour>#F0F0F0</BackgroundColour>\r\n"
                                 "<ForegroundColour>#000000</ForegroundColour>\r\n"
                                 "<FillColour>#0078D7</FillColour>\r\n"
                                 "<FontFace>Sans Serif</FontFace>\r\n"
                                 "<FontSize>9</FontSize>\r\n"
                                 "<Bold>0</Bold>\r\n"
                                 "</VALUES>\r\n";
    EXPECT_EQ(WriteControlSettings(kind::kThermometer, p), expected);
}

TEST(ControlSettings, ReadingForgivesWhatItCannotUse)
{
    const ControlProperties defaults;
    struct Row {
        const char* name;
        std::string text;
        bool error;
        std::function<bool(const ControlProperties&)> check;
    };
    // No line breaks are added, which shows the reader does not need them.
    const auto values = [](const std::string& inner) { return "<VALUES>" + inner + "</VALUES>"; };
    std::string twelvePens;
    // Twelve pens numbered 0 to 11. The reader keeps the first eight, so the last one kept has
    // column 7.
    for (int i = 0; i < 12; ++i)
        twelvePens += "<Pen><Column>" + std::to_string(i) + "</Column></Pen>";
    const Row rows[] = {
        {"empty", "", true, [&](const ControlProperties& p) { return p == defaults; }},
        {"not closed", "<VALUES><Minimum>5</Minimum>", true, [&](const ControlProperties& p) { return p == defaults; }},
        {"other root", "<OTHER><Minimum>5</Minimum></OTHER>", true,
            [&](const ControlProperties& p) { return p == defaults; }},
        {"unknown elements", values("<Zzz>1</Zzz><Minimum>5</Minimum><Zzz><Maximum>7</Maximum></Zzz>"), false,
            [](const ControlProperties& p) { return p.minimum == 5 && p.maximum == 100; }},
        {"bad numbers",
            values("<Minimum>abc</Minimum><Maximum>1e999</Maximum><Decimals>3x</Decimals>"
                   "<LowAlarm>nan</LowAlarm><FontSize></FontSize><Bold>maybe</Bold>"),
            false,
            [&](const ControlProperties& p) {
                // Every bad value keeps its default. "abc" and "3x" are not numbers, and 1e999
                // overflows a double. "nan" is refused, an empty FontSize is ignored, and "maybe"
                // leaves Bold false.
                return p.minimum == 0 && p.maximum == 100 && p.decimals == 1 && p.lowAlarm == 10 && p.fontSize == 9
                    && !p.bold;
            }},
        {"numbers with blanks", values("<Minimum> -2.5 </Minimum><Segments>+12</Segments>"), false,
            [](const ControlProperties& p) { return p.minimum == -2.5 && p.segments == 12; }},
        {"low clamps", values("<Segments>0</Segments><SpanSeconds>1</SpanSeconds><Decimals>-3</Decimals>"), false,
            [](const ControlProperties& p) {
                // Values below a range are raised to its floor. Segments 0 becomes 1, Decimals -3
                // becomes 0, and a one-second span becomes kMinChartSpanSeconds. Segments 999
                // likewise falls to 64 in the next row.
                return p.segments == 1 && p.spanSeconds == kMinChartSpanSeconds && p.decimals == 0;
            }},
        {"high clamps", values("<Segments>999</Segments><SpanSeconds>99999999999</SpanSeconds>"), false,
            [](const ControlProperties& p) { return p.segments == 64 && p.spanSeconds == kMaxChartSpanSeconds; }},
        {"too many pens", values(twelvePens), false,
            [](const ControlProperties& p) { return p.pens.size() == 8 && p.pens[7].column == 7; }},
        {"colours",
            values("<FillColour>255</FillColour><BackgroundColour>#00ff00</BackgroundColour>"
                   "<ForegroundColour>#12345G</ForegroundColour><AlarmColour>-1</AlarmColour>"),
            false,
            [&](const ControlProperties& p) {
                // A plain number is accepted as a colour: 255 reads as red 255 with green and blue
                // 0. Lowercase hex is accepted too. A non-hex digit such as G, or a negative
                // number, leaves the default in place.
                return p.fill == RgbColour{255, 0, 0} && p.background == RgbColour{0, 255, 0}
                && p.foreground == defaults.foreground && p.alarmColour == defaults.alarmColour;
            }},
        {"title without its prefix", values("<Title>Plain</Title>"), false,
            [](const ControlProperties& p) { return p.title == "Plain"; }},
        {"file name alone", values("<Filename>a.png</Filename>"), false,
            [](const ControlProperties& p) { return p.filename == "a.png" && p.originalFilename == "a.png"; }},
        {"entities and CDATA", values("<Units>&lt;&amp;&gt;</Units><Text><![CDATA[<b>]]></Text>"), false,
            [](const ControlProperties& p) { return p.units == "<&>" && p.text == "<b>"; }},
        {"probe out of range", values("<ProbePoint>-7</ProbePoint><ProbePointDataType>9</ProbePointDataType>"), false,
            [](const ControlProperties& p) { return p.probe.number == -1 && p.probe.dataType == 2; }},
    };
    for (const Row& row : rows) {
        // Starting from "stale" proves that a successful read clears the error rather than leaving
        // it untouched.
        std::string error = "stale";
        const ControlProperties p = ReadControlSettings(row.text, &error);
        EXPECT_EQ(!error.empty(), row.error) << row.name << ": " << error;
        EXPECT_TRUE(row.check(p)) << row.name;
    }
    std::string error;
    // The spaces alone reach kMaxControlTextLength, so the VALUES wrapper pushes the whole text
    // past the limit.
    ReadControlSettings(values(std::string(kMaxControlTextLength, ' ')), &error);
    EXPECT_NE(error.find("longer than"), std::string::npos) << "an overlong text is refused without being parsed";
}

// Wraps child elements in a Control element, using CRLF as the writer does.
std::string ControlElement(const std::string& children) { return "<Control>\r\n" + children + "</Control>\r\n"; }

TEST(ControlSettings, ControlTextGivesPlacementAndSettings)
{
    ControlProperties wanted = Everything();
    const std::string settings = WriteControlSettings(kind::kScrollingChart, wanted);
    std::string escaped;
    // Escaping only '<' and '&' is enough to hold the settings as character data inside Settings.
    // The parser must unescape them before reading the settings.
    for (const char c : settings)
        escaped += c == '<' ? std::string("&lt;") : c == '&' ? std::string("&amp;") : std::string(1, c);
    // The negative X shows that a position may lie off the page, while the size must be given as a
    // positive width and height.
    const ControlTextResult read = ParseControlText(
        ControlElement("<Style>Scrolling Chart</Style><ControlType>29</ControlType><X>-5</X><Y>40</Y><Width>300</Width>"
                       "<Height>200</Height><Settings>"
            + escaped + "</Settings>"));
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(read.control.kind, kind::kScrollingChart);
    EXPECT_EQ(read.control.position, (Point{-5, 40}));
    EXPECT_EQ(read.control.size, (Size{300, 200}));
    // The embedded settings must yield exactly what reading the unescaped settings directly
    // yields.
    EXPECT_EQ(read.control.properties, ReadControlSettings(settings));

    // X and Y are the only required children. Without kind or size elements those stay empty, and
    // the properties stay at their defaults.
    const ControlTextResult bare = ParseControlText(ControlElement("<X>1</X><Y>2</Y>"));
    ASSERT_TRUE(bare.Ok()) << bare.error;
    EXPECT_FALSE(bare.control.kind.has_value());
    EXPECT_FALSE(bare.control.size.has_value());
    EXPECT_EQ(bare.control.properties, ControlProperties{});
}

TEST(ControlSettings, ControlTextErrorsNameWhatWasWrong)
{
    // Each error must contain the named fragment. A missing or unclosed root names the control
    // text, and a wrong root names itself. A bad or missing coordinate names its element. A number
    // too large for an integer, such as 99999999999 for Y, names the coordinate, and a zero width
    // names the width. Width given without Height counts as a missing Height. Unclosed settings
    // name Settings, and a settings root other than VALUES is reported as "not VALUES".
    const struct {
        std::string text;
        const char* named;
    } rows[] = {
        {"", "control text"},
        {"<Control><X>1</X>", "control text"},
        {"<Page><X>1</X><Y>2</Y></Page>", "Page"},
        {ControlElement("<Y>2</Y>"), "X is missing"},
        {ControlElement("<X>1</X><Y>two</Y>"), "Y 'two'"},
        {ControlElement("<X>1</X><Y>99999999999</Y>"), "Y"},
        {ControlElement("<X>1</X><Y>2</Y><Width>10</Width>"), "Height is missing"},
        {ControlElement("<X>1</X><Y>2</Y><Width>0</Width><Height>5</Height>"), "Width '0'"},
        {ControlElement("<X>1</X><Y>2</Y><Settings>&lt;VALUES&gt;</Settings>"), "Settings"},
        {ControlElement("<X>1</X><Y>2</Y><Settings>&lt;Other/&gt;</Settings>"), "not VALUES"},
    };
    for (const auto& row : rows) {
        const ControlTextResult read = ParseControlText(row.text);
        EXPECT_FALSE(read.Ok()) << row.text;
        EXPECT_NE(read.error.find(row.named), std::string::npos) << row.text << " gave: " << read.error;
    }
}

}  // namespace
}  // namespace control_settings_test
}  // namespace corvane::omc
