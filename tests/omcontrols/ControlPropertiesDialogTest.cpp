/*
 * Tests ControlPropertiesDialog both alone and as the host's modal dialog. Open creates a dialog
 * over a copy of the properties and the host's probes, for direct calls that end with EndDialog.
 * RunModal instead stores the user's actions in inside and posts a message to driver_, then blocks
 * in ShowPropertiesDialog. When the modal loop delivers that message, driver_'s handler finds the
 * open dialog and runs the actions, which end with OK or Cancel. The tests cover the groups each
 * kind shows, layout, refused values, choosers answered through Prompts, probe and pen binding,
 * and plotter data files read off the dialog's thread, including when they are read again.
 */
#include "omcontrols/ControlPropertiesDialog.h"

#include "omcontrols/ControlHost.h"
#include "omcontrols/ControlKinds.h"
#include "omcontrols/ControlPainter.h"
#include "omcontrols/ControlSettings.h"
#include "omcontrols/ControlWindow.h"
#include "omcontrols/PropertyGroups.h"
#include "platform/ButtonControl.h"
#include "platform/ComboBoxControl.h"
#include "platform/ControlAutomation.h"
#include "platform/DeviceContext.h"
#include "platform/DialogLayoutCheck.h"
#include "platform/ListBoxControl.h"
#include "platform/ToolWindow.h"

#include "FrameTestSupport.h"
#include "TestOutput.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace corvane::omc {
namespace control_properties_dialog_test {
namespace {

namespace id = properties_id;

// Dialogs are measured in the face the program's machines resolve its
// default font to.
const LayoutFont kDialogFont{"DejaVu Sans", 9};

class ControlPropertiesDialogTest : public test::FrameTest {
protected:
    ControlPropertiesDialogTest() : page_(frame_, "Page")
    {
        page_.SetClientSize({400, 300});
        page_.Show(true);
        App().ProcessPending();
        // Acts on the modal dialog from inside its loop.
        driver_.onMessage = [this](Message&) {
            if (Dialog* dialog = control_automation::OpenModalDialog())
                inside(*dialog);
            return 0;
        };
    }
    ~ControlPropertiesDialogTest() override { host_.DetachAllWindows(); }

    WindowHandle Page() const { return page_.Handle(); }

    // Adds a control of the kind at (10, 10) and returns its index. A failed add is recorded, and
    // -1 comes back.
    int Place(int kind)
    {
        int index = -1;
        EXPECT_EQ(host_.AddControl(Page(), kind, {10, 10}, index), OmcStatus::kOk);
        return index;
    }

    // Runs the host's modal dialog for the control; act does what the user does.
    OmcStatus RunModal(int index, std::function<void(Dialog&)> act)
    {
        // inside must be set before the message is posted, and the post must come before
        // ShowPropertiesDialog, which does not return until the dialog ends. The dialog's answer,
        // kOk or kCancelled, comes back as the status.
        inside = std::move(act);
        driver_.PostMessage(kUserMessage);
        return host_.ShowPropertiesDialog(Page(), index, WindowHandle{});
    }

    // The dialog belongs to the caller and is shown without a modal loop, so the tests can call
    // its members and must end it with EndDialog, or with OK or Cancel.
    std::unique_ptr<ControlPropertiesDialog> Open(int kind, const ControlProperties& properties = {})
    {
        auto dialog = std::make_unique<ControlPropertiesDialog>(kind, properties, host_.Probes());
        EXPECT_TRUE(dialog->Create());
        return dialog;
    }

    std::string Settings(int index)
    {
        std::string text;
        EXPECT_EQ(host_.SettingsText(Page(), index, text), OmcStatus::kOk);
        return text;
    }

    // An ASSERT inside these helpers returns only from the helper; the calling test goes on.
    static void Type(Dialog& dialog, int control, const std::string& text)
    {
        ASSERT_NE(dialog.GetControl(control), nullptr) << control;
        dialog.GetControl(control)->SetText(text);
    }
    static void Click(Dialog& dialog, int button)
    {
        ASSERT_NE(dialog.GetControlAs<ButtonControl>(button), nullptr) << button;
        dialog.GetControlAs<ButtonControl>(button)->Click();
    }

    ToolWindow page_;
    ControlHost host_;
    // Set by RunModal and called from driver_'s handler inside the modal loop.
    std::function<void(Dialog&)> inside;

private:
    test::RecordingWindow driver_;
};

// One control that stands for each group of the dialog.
struct GroupMark {
    char letter;
    int control;
};
const std::vector<GroupMark> kMarks = {{'T', id::kTitle}, {'P', id::kProbe}, {'S', id::kMinimum},
    {'A', id::kLowAlarmOn}, {'C', id::kBackground}, {'O', id::kOffColour}, {'F', id::kFontSize}, {'X', id::kText},
    {'N', id::kOnText}, {'G', id::kSegments}, {'L', id::kFile}, {'W', id::kStretch}, {'H', id::kSpan}, {'K', id::kPens},
    {'Q', id::kPenProbe}, {'M', id::kPenColumn}};

TEST_F(ControlPropertiesDialogTest, EachKindShowsItsGroupsTidily)
{
    // The layout checks measure text in this face. If the machine resolved the font to another
    // face, their findings would not hold.
    ASSERT_EQ(ResolvedFontFace(kDialogFont), kDialogFont.face);
    // The groups each kind shows, by the letters of kMarks.
    const std::vector<std::pair<int, std::string>> cases = {
        {kind::kAngularGauge, "TPSACF"},
        {kind::kAngularLogGauge, "TPSACF"},
        {kind::kThermometer, "TPSACF"},
        {kind::kHorizontalLogGauge, "TPSACF"},
        {kind::kVerticalLinearGauge, "TPSACF"},
        {kind::kDigitalReadout, "TPSACF"},
        {kind::kTank, "TPSACF"},
        {kind::kOdometer, "TPSACFG"},
        {kind::kLedBarGraph, "TPSACFG"},
        {kind::kLed, "TPACO"},
        {kind::kPipe, "TPCO"},
        {kind::kValve, "TPCO"},
        {kind::kMotor, "TPCO"},
        {kind::kTogglingText, "TPCOFN"},
        {kind::kTextLabel, "TCFX"},
        {kind::kImage, "TLW"},
        {kind::kPlotter, "TSCFLKM"},
        {kind::kScrollingChart, "TPSACFHKQ"},
    };
    for (const auto& [kind, letters] : cases) {
        SCOPED_TRACE(FindControlKind(kind)->name);
        auto dialog = Open(kind);
        // Every mark is checked both ways: a listed group's control must exist, and an unlisted
        // group's must not.
        for (const GroupMark& mark : kMarks) {
            const bool expected = letters.find(mark.letter) != std::string::npos;
            EXPECT_EQ(dialog->GetControl(mark.control) != nullptr, expected) << mark.letter;
        }
        dialog->EndDialog(kIdCancel);
    }
    // Every kind: its layout holds its controls and captions, and its picture is kept.
    for (const ControlKindInfo& info : ControlKindTable()) {
        SCOPED_TRACE(info.name);
        // The template is checked by CheckDialogLayout without being created. The created dialog
        // is then saved as a picture in the dialog font, under the kind's name with its spaces
        // removed.
        const PropertiesDialogTemplate layout(info.kind);
        for (const LayoutFinding& finding : CheckDialogLayout(layout.dialog, kDialogFont))
            ADD_FAILURE() << finding.message;
        DialogFontScope font(kDialogFont);
        ControlProperties properties;
        properties.title = std::string(info.name);
        auto dialog = Open(info.kind, properties);
        std::string name(info.name);
        std::erase(name, ' ');
        EXPECT_TRUE(dialog->SaveImage(test::OutputFile("ControlProperties" + name + ".png").string()));
        dialog->EndDialog(kIdCancel);
    }
}

TEST_F(ControlPropertiesDialogTest, OkWritesTheEditedCopyBackAndCancelWritesNothing)
{
    const int index = Place(kind::kVerticalBarMeter);
    const std::string before = Settings(index);
    // The same edits are made in both runs. After Cancel the settings must be byte for byte as
    // before, and after OK they must hold each edit.
    const auto edit = [](Dialog& dialog) {
        Type(dialog, id::kTitle, "Boiler");
        Type(dialog, id::kMinimum, "-20");
        Type(dialog, id::kUnits, "degC");
        Click(dialog, id::kHighAlarmOn);
    };
    EXPECT_EQ(RunModal(index,
                  [&](Dialog& dialog) {
                      edit(dialog);
                      Click(dialog, kIdCancel);
                  }),
        OmcStatus::kCancelled);
    EXPECT_EQ(Settings(index), before);

    // The paint count is taken before OK. Handling pending messages and moving the clock 50 ms
    // must then show at least one more paint.
    const int paints = host_.ControlWindowOf(Page(), index)->PaintCount();
    EXPECT_EQ(RunModal(index,
                  [&](Dialog& dialog) {
                      edit(dialog);
                      Click(dialog, kIdOk);
                  }),
        OmcStatus::kOk);
    const ControlProperties after = ReadControlSettings(Settings(index));
    EXPECT_EQ(after.title, "Boiler");
    EXPECT_EQ(after.minimum, -20.0);
    EXPECT_EQ(after.units, "degC");
    EXPECT_TRUE(after.highAlarmOn);
    EXPECT_FALSE(after.lowAlarmOn);
    App().ProcessPending();
    TestClock().Advance(50);
    App().ProcessPending();
    EXPECT_GT(host_.ControlWindowOf(Page(), index)->PaintCount(), paints) << "the control is repainted";
    EXPECT_TRUE(Prompts().messageBoxes.empty());
}

TEST_F(ControlPropertiesDialogTest, RefusedValuesKeepTheDialogOpenWithTheirMessage)
{
    struct Case {
        int kind;
        std::vector<std::pair<int, std::string>> typed;
        std::vector<int> clicked;
        std::string message;
    };
    // Each case gives the fields typed, the check boxes clicked and the one message OK must bring.
    // A span too large gets the whole-number message, not the range one. "inf" is refused as not a
    // number.
    const std::vector<Case> cases = {
        {kind::kAngularLogGauge, {{id::kMinimum, "0"}}, {}, "Minimum must be greater than 0 on a logarithmic scale."},
        {kind::kVerticalLogGauge, {{id::kMinimum, "-3"}}, {}, "Minimum must be greater than 0 on a logarithmic scale."},
        {kind::kHorizontalLogGauge, {{id::kMinimum, "100"}}, {}, "Maximum must be greater than Minimum."},
        {kind::kThermometer, {{id::kMaximum, "-1"}}, {}, "Maximum must be greater than Minimum."},
        {kind::kTank, {{id::kLowAlarm, "80"}, {id::kHighAlarm, "20"}}, {id::kLowAlarmOn, id::kHighAlarmOn},
            "Low alarm must not be above High alarm."},
        {kind::kScrollingChart, {{id::kSpan, "9"}}, {}, "Span (seconds) must lie between 10 and 86400."},
        {kind::kScrollingChart, {{id::kSpan, "86401"}}, {}, "Span (seconds) must lie between 10 and 86400."},
        {kind::kScrollingChart, {{id::kSpan, "99999999999999"}}, {}, "Span (seconds) must be a whole number."},
        {kind::kDigitalReadout, {{id::kMinimum, "abc"}}, {}, "Minimum must be a number."},
        {kind::kDigitalReadout, {{id::kMaximum, "inf"}}, {}, "Maximum must be a number."},
        {kind::kTextLabel, {{id::kFontSize, "2"}}, {}, "Font size must lie between 4 and 200."},
        {kind::kLedBarGraph, {{id::kSegments, "0"}}, {}, "Segments must lie between 1 and 64."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Prompts().messageBoxes.clear();
        auto dialog = Open(c.kind);
        // The dialog's copy is taken before typing. After a refused OK, Properties must still
        // equal it, so typed text reaches the copy only on an accepted OK.
        const ControlProperties opened = dialog->Properties();
        for (const auto& [control, text] : c.typed)
            Type(*dialog, control, text);
        for (const int box : c.clicked)
            Click(*dialog, box);
        Click(*dialog, kIdOk);
        EXPECT_TRUE(dialog->IsOpen());
        ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
        EXPECT_EQ(Prompts().messageBoxes[0].text, c.message);
        EXPECT_TRUE(dialog->Properties() == opened) << "a refused OK keeps the copy as it was";
        dialog->EndDialog(kIdCancel);
    }
    // Equal limits are no refusal, nor is a low alarm above a high one that is off.
    auto dialog = Open(kind::kTank);
    Type(*dialog, id::kLowAlarm, "50");
    Type(*dialog, id::kHighAlarm, "50");
    Click(*dialog, id::kLowAlarmOn);
    Click(*dialog, kIdOk);
    EXPECT_FALSE(dialog->IsOpen());
}

TEST_F(ControlPropertiesDialogTest, ChoosersFillTheirFields)
{
    auto dialog = Open(kind::kTogglingText);
    // The answer 0x00332211 becomes RgbColour{0x11, 0x22, 0x33}: the lowest byte is red.
    Prompts().colourAnswer = 0x00332211u;
    Click(*dialog, id::kOffColour);
    // With no answer the background chooser is cancelled, and the background keeps the default of
    // a fresh ControlProperties.
    Prompts().colourAnswer = std::nullopt;  // a cancelled chooser changes nothing
    Click(*dialog, id::kBackground);
    Prompts().fontAnswer = FontChoice{"DejaVu Serif", 14, true, false};
    Click(*dialog, id::kFontChoose);
    EXPECT_TRUE(dialog->SaveImage(test::OutputFile("ControlPropertiesChosen.png").string()));
    Click(*dialog, kIdOk);
    ASSERT_FALSE(dialog->IsOpen());
    const ControlProperties& chosen = dialog->Properties();
    EXPECT_EQ(chosen.offColour, (RgbColour{0x11, 0x22, 0x33}));
    EXPECT_EQ(chosen.background, ControlProperties{}.background);
    EXPECT_EQ(chosen.fontFace, "DejaVu Serif");
    EXPECT_EQ(chosen.fontSize, 14);
    EXPECT_TRUE(chosen.bold);

    // Assigning a new dialog destroys the one before. The file dialog is answered with one path,
    // and the record of the call shows that an open dialog was asked for.
    dialog = Open(kind::kImage);
    FileDialogResult file;
    file.paths = {"/data/pictures/boiler.png"};
    Prompts().fileDialogAnswers = {file};
    Click(*dialog, id::kBrowse);
    Click(*dialog, id::kStretch);
    Click(*dialog, kIdOk);
    ASSERT_FALSE(dialog->IsOpen());
    EXPECT_EQ(dialog->Properties().filename, "/data/pictures/boiler.png");
    EXPECT_TRUE(dialog->Properties().stretch);
    ASSERT_EQ(Prompts().fileDialogs.size(), 1u);
    EXPECT_TRUE(Prompts().fileDialogs[0].open);

    // A plotter's data files are listed in each text form a download is
    // converted to.
    dialog = Open(kind::kPlotter);
    // The filter is cut at "|All Files", so each pattern is looked for only among the data-file
    // entries.
    Click(*dialog, id::kBrowse);
    ASSERT_EQ(Prompts().fileDialogs.size(), 2u);
    const std::string& filter = Prompts().fileDialogs[1].filter;
    const std::string dataFiles = filter.substr(0, filter.find("|All Files"));
    for (const char* pattern : {"*.csv", "*.tsv", "*.txt"})
        EXPECT_NE(dataFiles.find(pattern), std::string::npos) << pattern << " in " << filter;
    dialog->EndDialog(kIdCancel);
}

TEST_F(ControlPropertiesDialogTest, APictureChosenInTheDialogIsWhereTheImageControlsFileComesFrom)
{
    // A page saved copies each image control's picture from its original
    // file location: a picture chosen here must be found there.
    const int index = Place(kind::kImage);
    // Reads the live control's originalFilename on each call. "(no control)" stands in the failure
    // when the index no longer names a control.
    const auto originalFile = [&] {
        OmcStatus status = OmcStatus::kOk;
        const LiveControl* control = host_.Control(Page(), index, status);
        return control == nullptr ? std::string("(no control)") : control->properties.originalFilename;
    };
    ASSERT_EQ(RunModal(index,
                  [](Dialog& dialog) {
                      Type(dialog, id::kFile, "/data/pictures/boiler.png");
                      Click(dialog, kIdOk);
                  }),
        OmcStatus::kOk);
    EXPECT_EQ(originalFile(), "/data/pictures/boiler.png");
    EXPECT_EQ(ReadControlSettings(Settings(index)).originalFilename, "/data/pictures/boiler.png");

    // A control shown from one file but made with another (a page whose
    // pictures were re-pointed) keeps its original while the file is left.
    ASSERT_EQ(host_.SetOriginalFilename(Page(), index, "/elsewhere/boiler.png"), OmcStatus::kOk);
    ASSERT_EQ(RunModal(index,
                  [](Dialog& dialog) {
                      Type(dialog, id::kTitle, "Boiler");
                      Click(dialog, kIdOk);
                  }),
        OmcStatus::kOk);
    EXPECT_EQ(originalFile(), "/elsewhere/boiler.png");
}

TEST_F(ControlPropertiesDialogTest, AChosenProbePointBindsTheControlAndItsPens)
{
    // The probe combo lists "(none)" first and then the probes in the order added, so index 2 is
    // probe 9, Flow. Its number, name and units all reach the settings text.
    host_.Probes().Add({7, "Boiler", "degC", 0, 1, false, 0.0, 0.0});
    host_.Probes().Add({9, "Flow", "l/min", 0, 2, false, 0.0, 0.0});
    const int gauge = Place(kind::kAngularGauge);
    EXPECT_EQ(RunModal(gauge,
                  [](Dialog& dialog) {
                      auto* combo = dialog.GetControlAs<ComboBoxControl>(id::kProbe);
                      ASSERT_EQ(combo->GetCount(), 3);
                      EXPECT_EQ(combo->GetLBText(0), "(none)");
                      EXPECT_EQ(combo->GetCurSel(), 0);
                      combo->SetCurSel(2);
                      Click(dialog, kIdOk);
                  }),
        OmcStatus::kOk);
    const std::string text = Settings(gauge);
    EXPECT_NE(text.find("<ProbePoint>9</ProbePoint>"), std::string::npos) << text;
    EXPECT_NE(text.find("<ProbePointName>Flow</ProbePointName>"), std::string::npos) << text;
    EXPECT_NE(text.find("<ProbePointUnits>l/min</ProbePointUnits>"), std::string::npos) << text;

    // A chart: pen 1 follows the control's point, a pen added follows its own.
    const int chart = Place(kind::kScrollingChart);
    // SetCurSel raises no notification, so a SelectionChanged one is sent by hand. Choosing index
    // 1, probe 7, for pen 1 also moves the control's probe combo to 1. The added pen 2 takes index
    // 2, Flow, and the colour answer 0x000000FF becomes red 255.
    EXPECT_EQ(RunModal(chart,
                  [this](Dialog& dialog) {
                      auto* pens = dialog.GetControlAs<ComboBoxControl>(id::kPenProbe);
                      pens->SetCurSel(1);
                      NotifyEvent chosen;
                      chosen.code = Notification::SelectionChanged;
                      chosen.controlId = id::kPenProbe;
                      dialog.Notify(chosen);
                      EXPECT_EQ(dialog.GetControlAs<ComboBoxControl>(id::kProbe)->GetCurSel(), 1);
                      Click(dialog, id::kAddPen);
                      pens->SetCurSel(2);
                      dialog.Notify(chosen);
                      Prompts().colourAnswer = 0x000000FFu;
                      Click(dialog, id::kPenColour);
                      EXPECT_EQ(dialog.GetControlAs<ListBoxControl>(id::kPens)->GetText(1), "Pen 2: Flow");
                      EXPECT_TRUE(dialog.SaveImage(test::OutputFile("ControlPropertiesChartPens.png").string()));
                      Click(dialog, kIdOk);
                  }),
        OmcStatus::kOk);
    OmcStatus status = OmcStatus::kOk;
    const LiveControl* live = host_.Control(Page(), chart, status);
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->properties.probe.number, 7);
    ASSERT_EQ(live->properties.pens.size(), 2u);
    EXPECT_EQ(live->properties.pens[1].probe.number, 9);
    EXPECT_EQ(live->properties.pens[1].colour, (RgbColour{255, 0, 0}));
    EXPECT_EQ(live->state.pens.size(), 2u) << "the chart keeps a history per pen";
}

// The legend a control draws now: the texts its painting writes there.
std::vector<std::string> LegendOf(const LiveControl& control)
{
    // The painting logs every text it fits into texts. Only those logged under the part "legend"
    // are kept. The device context lives in its own block, so it is gone before the log is read.
    Bitmap picture(400, 250);
    TextFitLog texts;
    {
        MemoryContext dc(picture);
        PaintControl({dc, Rect{0, 0, 400, 250}, control.kind, control.properties, control.state, &texts});
    }
    std::vector<std::string> legend;
    for (const TextFit& text : texts.Entries())
        if (text.part == "legend")
            legend.push_back(text.text);
    return legend;
}

TEST_F(ControlPropertiesDialogTest, APlotterDrawsThePensChosenFromItsFileColumns)
{
    // The file has 61 rows, times 0 to 60, and three columns. With no pens chosen, the legend
    // names the file's columns in order.
    const std::string file = (test::OutputFolder() / "ControlPropertiesPlotter.csv").string();
    {
        std::ofstream csv(file);
        csv << "Time,Temperature,Pressure,Flow\n";
        for (int i = 0; i <= 60; ++i)
            csv << i << ',' << 20 + i % 7 << ',' << 3 + i % 3 << ',' << 11 + i % 5 << '\n';
    }
    const int plotter = Place(kind::kPlotter);
    ASSERT_EQ(host_.SetFilename(Page(), plotter, file), OmcStatus::kOk);
    OmcStatus status = OmcStatus::kOk;
    const LiveControl* live = host_.Control(Page(), plotter, status);
    ASSERT_NE(live, nullptr);
    const std::string before = Settings(plotter);
    EXPECT_EQ(LegendOf(*live), (std::vector<std::string>{"Temperature", "Pressure", "Flow"}));

    // Pen 1 draws Flow instead, pen 3 goes: the dialog shows the file's
    // columns as the pens drawn now and offers every column.
    const auto choose = [](Dialog& dialog) {
        auto* pens = dialog.GetControlAs<ListBoxControl>(id::kPens);
        ASSERT_NE(pens, nullptr);
        ASSERT_EQ(pens->GetCount(), 3);
        EXPECT_EQ(pens->GetText(0), "Pen 1: Temperature");
        EXPECT_EQ(pens->GetText(2), "Pen 3: Flow");
        auto* columns = dialog.GetControlAs<ComboBoxControl>(id::kPenColumn);
        ASSERT_NE(columns, nullptr);
        ASSERT_EQ(columns->GetCount(), 3);
        EXPECT_EQ(columns->GetCurSel(), 0);
        columns->SetCurSel(2);
        NotifyEvent chosen;
        chosen.code = Notification::SelectionChanged;
        chosen.controlId = id::kPenColumn;
        dialog.Notify(chosen);
        EXPECT_EQ(pens->GetText(0), "Pen 1: Flow");
        pens->SetCurSel(2);
        chosen.controlId = id::kPens;
        dialog.Notify(chosen);
        Click(dialog, id::kRemovePen);
        EXPECT_EQ(pens->GetCount(), 2);
    };
    EXPECT_EQ(RunModal(plotter,
                  [&](Dialog& dialog) {
                      choose(dialog);
                      Click(dialog, kIdCancel);
                  }),
        OmcStatus::kCancelled);
    // Cancel leaves the settings unchanged, and the pen list stays empty, which is how the plotter
    // keeps following its file's columns.
    EXPECT_EQ(Settings(plotter), before);
    EXPECT_TRUE(live->properties.pens.empty());
    EXPECT_EQ(LegendOf(*live), (std::vector<std::string>{"Temperature", "Pressure", "Flow"}));

    // OK without touching the pens keeps the plotter following its file.
    EXPECT_EQ(RunModal(plotter, [](Dialog& dialog) { Click(dialog, kIdOk); }), OmcStatus::kOk);
    // An OK with the pens untouched writes no pen list, so the settings are unchanged.
    EXPECT_EQ(Settings(plotter), before);

    EXPECT_EQ(RunModal(plotter,
                  [&](Dialog& dialog) {
                      choose(dialog);
                      EXPECT_TRUE(dialog.SaveImage(test::OutputFile("ControlPropertiesPlotterPens.png").string()));
                      Click(dialog, kIdOk);
                  }),
        OmcStatus::kOk);
    live = host_.Control(Page(), plotter, status);
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(LegendOf(*live), (std::vector<std::string>{"Flow", "Pressure"}));
    const ControlProperties stored = ReadControlSettings(Settings(plotter));
    ASSERT_EQ(stored.pens.size(), 2u);
    // Pen columns count the data columns from 0 without Time: Flow is 2 and Pressure is 1.
    EXPECT_EQ(stored.pens[0].column, 2);
    EXPECT_EQ(stored.pens[1].column, 1);
    EXPECT_EQ(stored.pens, live->properties.pens) << "the pens come back from the settings as chosen";
}

// A data file of a minute of rows whose columns are the names given.
std::string WriteDataFile(const std::string& name, const std::vector<std::string>& columns)
{
    // Column c of row i holds 10 * c + i % 7, so the columns differ. The 61 rows run from time 0
    // to 60.
    const std::string path = (test::OutputFolder() / name).string();
    std::ofstream csv(path);
    csv << "Time";
    for (const std::string& column : columns)
        csv << ',' << column;
    csv << '\n';
    for (int i = 0; i <= 60; ++i) {
        csv << i;
        for (std::size_t c = 0; c < columns.size(); ++c)
            csv << ',' << 10 * static_cast<int>(c) + i % 7;
        csv << '\n';
    }
    return path;
}

// Handles what is ready until done holds; the bound only keeps a fault
// from hanging the test, it is no timing assertion.
void PumpUntil(Application& app, const std::function<bool()>& done)
{
    // The wait gives up after 30 s of steady time, recording a failure and returning. Each pass
    // handles pending messages and sleeps for 1 ms.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            ADD_FAILURE() << "the data file was not read in time";
            return;
        }
        app.ProcessPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::vector<std::string> PenTexts(Dialog& dialog)
{
    // Comes back empty when the dialog has no pen list.
    std::vector<std::string> texts;
    if (const auto* pens = dialog.GetControlAs<ListBoxControl>(id::kPens))
        for (int i = 0; i < pens->GetCount(); ++i)
            texts.push_back(pens->GetText(i));
    return texts;
}

void LeaveFileField(Dialog& dialog)
{
    // A KillFocus notification for the File field is what starts the dialog's read of the file.
    NotifyEvent left;
    left.code = Notification::KillFocus;
    left.controlId = id::kFile;
    dialog.Notify(left);
}

// Leaving the File field reads the file off the dialog's thread: the dialog
// answers meanwhile, a read longer than a moment shows the busy cursor and
// names the file, and the pens follow the file once it is read.
TEST_F(ControlPropertiesDialogTest, APlotterReadsItsDataFileWhileTheDialogGoesOnAnswering)
{
    const std::string file = WriteDataFile("ControlPropertiesRead.csv", {"Temperature", "Pressure", "Flow"});
    auto dialog = Open(kind::kPlotter);
    Type(*dialog, id::kFile, file);
    LeaveFileField(*dialog);
    // The read is under way at once, but the words and the busy cursor wait for the reading timer.
    // The test sends that timer message itself instead of waiting for it.
    ASSERT_TRUE(dialog->ReadingPlot()) << "the file is read off the dialog's thread";
    const Control* words = dialog->GetControl(id::kFileRead);
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->GetText(), "");
    EXPECT_EQ(App().WaitCursorDepth(), 0);

    // A moment later the read still runs: the dialog says what it reads.
    App().SendMessage(dialog->Handle(), kTimerMessage, ControlPropertiesDialog::kReadingTimer);
    EXPECT_EQ(words->GetText(), "Reading ControlPropertiesRead.csv...");
    EXPECT_EQ(App().WaitCursorDepth(), 1);
    // Typing into the title while the read runs shows that the dialog still answers.
    Type(*dialog, id::kTitle, "Boiler");
    EXPECT_EQ(dialog->GetControl(id::kTitle)->GetText(), "Boiler");

    // Once the read ends, the words are cleared, the busy cursor drops back to depth 0, and the
    // pens list the file's columns.
    PumpUntil(App(), [&] { return !dialog->ReadingPlot(); });
    EXPECT_EQ(words->GetText(), "");
    EXPECT_EQ(App().WaitCursorDepth(), 0);
    EXPECT_EQ(PenTexts(*dialog),
        (std::vector<std::string>{"Pen 1: Temperature", "Pen 2: Pressure", "Pen 3: Flow"}));
    Click(*dialog, kIdOk);
    EXPECT_FALSE(dialog->IsOpen());
    // TakePlot hands over the plot the dialog read: 61 rows and the three column names.
    const std::optional<PlotterData> plot = dialog->TakePlot();
    ASSERT_TRUE(plot.has_value()) << "the dialog hands over the file it read";
    EXPECT_EQ(plot->times.size(), 61u);
    EXPECT_EQ(plot->columnNames, (std::vector<std::string>{"Temperature", "Pressure", "Flow"}));
}

// OK with a file not read yet waits for it and ends once it is read;
// Cancel stops a read and ends at once.
TEST_F(ControlPropertiesDialogTest, OkWaitsForTheDataFileAndCancelStopsItsRead)
{
    const std::string file = WriteDataFile("ControlPropertiesOk.csv", {"Level"});
    // In the OK case the field is never left, so OK itself must start the read. In the Cancel case
    // a read is already running, with the busy cursor showing.
    const struct {
        const char* what;
        bool leaveField;  // else the file is typed and OK pressed with the field still focused
        int button;
    } cases[] = {{"OK", false, kIdOk}, {"Cancel", true, kIdCancel}};
    for (const auto& c : cases) {
        auto dialog = Open(kind::kPlotter);
        Type(*dialog, id::kFile, file);
        if (c.leaveField) {
            LeaveFileField(*dialog);
            App().SendMessage(dialog->Handle(), kTimerMessage, ControlPropertiesDialog::kReadingTimer);
            EXPECT_EQ(App().WaitCursorDepth(), 1) << c.what;
        }
        Click(*dialog, c.button);
        // Cancel closes the dialog, stops the read and releases the busy cursor, all at once.
        if (c.button == kIdCancel) {
            EXPECT_FALSE(dialog->IsOpen()) << c.what;
            EXPECT_FALSE(dialog->ReadingPlot()) << c.what;
            EXPECT_EQ(App().WaitCursorDepth(), 0) << c.what;
            continue;
        }
        // OK leaves the dialog open while the file is read. The dialog then ends itself with
        // kIdOk, with no pens chosen and the plot ready for TakePlot.
        EXPECT_TRUE(dialog->IsOpen()) << c.what << ": open while its file is read";
        EXPECT_TRUE(dialog->ReadingPlot()) << c.what;
        App().SendMessage(dialog->Handle(), kTimerMessage, ControlPropertiesDialog::kReadingTimer);
        EXPECT_EQ(App().WaitCursorDepth(), 1) << c.what;
        PumpUntil(App(), [&] { return !dialog->IsOpen(); });
        EXPECT_EQ(dialog->EndCode(), kIdOk) << c.what;
        EXPECT_EQ(App().WaitCursorDepth(), 0) << c.what;
        EXPECT_EQ(dialog->Properties().filename, file) << c.what;
        EXPECT_TRUE(dialog->Properties().pens.empty()) << c.what << ": the pens follow the file";
        const std::optional<PlotterData> plot = dialog->TakePlot();
        EXPECT_EQ(plot ? plot->columnNames : std::vector<std::string>{}, std::vector<std::string>{"Level"})
            << c.what;
    }
}

// The control's file is read once: the dialog opens on the plot the
// control shows, and the control takes the plot of a file the dialog read.
// Each file is gone from the disk by the time a second read would come.
TEST_F(ControlPropertiesDialogTest, APlotterFileIsNotReadAgainBetweenTheControlAndItsDialog)
{
    // Removing each file after it was read means any second read would fail. The dialog opening on
    // pens "Temperature" and "Pressure" shows that it took the control's plot, not the file.
    const std::string first = WriteDataFile("ControlPropertiesFirst.csv", {"Temperature", "Pressure"});
    const std::string second = WriteDataFile("ControlPropertiesSecond.csv", {"Flow"});
    const int plotter = Place(kind::kPlotter);
    ASSERT_EQ(host_.SetFilename(Page(), plotter, first), OmcStatus::kOk);
    std::filesystem::remove(first);
    OmcStatus status = OmcStatus::kOk;
    const LiveControl* live = host_.Control(Page(), plotter, status);
    ASSERT_NE(live, nullptr);

    std::vector<std::string> opened;
    EXPECT_EQ(RunModal(plotter,
                  [&](Dialog& dialog) {
                      opened = PenTexts(dialog);
                      Click(dialog, kIdOk);
                  }),
        OmcStatus::kOk);
    EXPECT_EQ(opened, (std::vector<std::string>{"Pen 1: Temperature", "Pen 2: Pressure"}));
    EXPECT_EQ(LegendOf(*live), (std::vector<std::string>{"Temperature", "Pressure"}));

    EXPECT_EQ(RunModal(plotter,
                  [&](Dialog& dialog) {
                      Type(dialog, id::kFile, second);
                      LeaveFileField(dialog);
                      auto& properties = static_cast<ControlPropertiesDialog&>(dialog);
                      PumpUntil(App(), [&] { return !properties.ReadingPlot(); });
                      // The second file is removed before OK, so the Flow legend and its 61 rows
                      // on the control come from the plot the dialog read.
                      std::filesystem::remove(second);
                      Click(dialog, kIdOk);
                  }),
        OmcStatus::kOk);
    live = host_.Control(Page(), plotter, status);
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->properties.filename, second);
    EXPECT_EQ(LegendOf(*live), (std::vector<std::string>{"Flow"}));
    EXPECT_EQ(live->state.plot.times.size(), 61u);
}

// How a data file changes on disk while its plot is held.
enum class FileChange { SameSizeAndTime, Grown, SameSizeLaterTime };

// Changes the data file WriteDataFile wrote of one "Level" column: rows
// written after it, or its column renamed "Depth" in as many bytes with
// its time of last change kept or set later.
void ChangeDataFile(const std::string& name, FileChange change)
{
    // Grown appends 30 rows, times 61 to 90, for 91 in all. Otherwise the file is rewritten with
    // one "Depth" column, whose size must match the "Level" file. Its time of last change is then
    // put back to before, or set 10 s later.
    const std::filesystem::path path = test::OutputFolder() / name;
    const std::filesystem::file_time_type before = std::filesystem::last_write_time(path);
    const std::uintmax_t size = std::filesystem::file_size(path);
    if (change == FileChange::Grown) {
        std::ofstream csv(path, std::ios::app);
        for (int i = 61; i <= 90; ++i)
            csv << i << ',' << i % 7 << '\n';
        return;
    }
    WriteDataFile(name, {"Depth"});
    ASSERT_EQ(std::filesystem::file_size(path), size);
    std::filesystem::last_write_time(
        path, change == FileChange::SameSizeAndTime ? before : before + std::chrono::seconds(10));
}

// OK reads a plotter's file again when it changed on disk, in size or
// time of last change, since the plot the dialog holds was read, by the
// control or by the dialog: a file still being written shows its new rows.
// A file of the same size and time is not read again, even where its
// bytes differ (which is how the test sees that it was not).
TEST_F(ControlPropertiesDialogTest, OkReadsAPlotterFileAgainWhenItChangedOnDisk)
{
    const struct {
        const char* what;
        bool readByDialog;  // else the control read it before the dialog opened
        FileChange change;
        std::vector<std::string> legend;
        std::size_t rows;
    } cases[] = {
        {"as the control read it", false, FileChange::SameSizeAndTime, {"Level"}, 61},
        {"grown since the control read it", false, FileChange::Grown, {"Level"}, 91},
        {"rewritten later in as many bytes", false, FileChange::SameSizeLaterTime, {"Depth"}, 61},
        {"as the dialog read it", true, FileChange::SameSizeAndTime, {"Level"}, 61},
        {"grown since the dialog read it", true, FileChange::Grown, {"Level"}, 91},
    };
    // Each case has its own file name, so no change carries over to the next case. A legend still
    // saying "Level" after a same-size, same-time rewrite to "Depth" shows the file was not read
    // again.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "ControlPropertiesChanged" + std::to_string(++n) + ".csv";
        const std::string file = WriteDataFile(name, {"Level"});
        const int plotter = Place(kind::kPlotter);
        if (!c.readByDialog) {
            ASSERT_EQ(host_.SetFilename(Page(), plotter, file), OmcStatus::kOk);
        }
        EXPECT_EQ(RunModal(plotter,
                      [&](Dialog& dialog) {
                          if (c.readByDialog) {
                              Type(dialog, id::kFile, file);
                              LeaveFileField(dialog);
                              auto& properties = static_cast<ControlPropertiesDialog&>(dialog);
                              PumpUntil(App(), [&] { return !properties.ReadingPlot(); });
                          }
                          // The file is changed after the plot was read, by the control or by the
                          // dialog, and before OK, so OK must decide whether to read it again.
                          ChangeDataFile(name, c.change);
                          Click(dialog, kIdOk);
                      }),
            OmcStatus::kOk);
        OmcStatus status = OmcStatus::kOk;
        const LiveControl* live = host_.Control(Page(), plotter, status);
        ASSERT_NE(live, nullptr);
        EXPECT_EQ(LegendOf(*live), c.legend);
        EXPECT_EQ(live->state.plot.times.size(), c.rows);
    }
}

TEST_F(ControlPropertiesDialogTest, ValuesArrivingWhileADialogIsOpenStillReachTheControls)
{
    // Index 1 of the probe combo is probe 1, the only probe, so the readout is bound to it. The
    // label is placed and its paints settled before the readout's paints are counted.
    host_.Probes().Add({1, "Flow", "l/s", 0, 0, false, 0.0, 0.0});
    const int readout = Place(kind::kDigitalReadout);
    ASSERT_EQ(RunModal(readout,
                  [](Dialog& dialog) {
                      dialog.GetControlAs<ComboBoxControl>(id::kProbe)->SetCurSel(1);
                      Click(dialog, kIdOk);
                  }),
        OmcStatus::kOk);
    const int label = Place(kind::kTextLabel);
    App().ProcessPending();
    TestClock().Advance(50);
    App().ProcessPending();
    const int paints = host_.ControlWindowOf(Page(), readout)->PaintCount();

    // The label's dialog is open while the program feeds a batch.
    EXPECT_EQ(RunModal(label,
                  [&](Dialog& dialog) {
                      // The batch is fed from inside the label's modal loop, and the repaint must
                      // come while that dialog is still open.
                      host_.Probes().StartBatch(10);
                      EXPECT_EQ(host_.AddProbeData(1, 42.5), OmcStatus::kOk);
                      host_.Probes().EndBatch();
                      host_.UpdateControlValues(10);
                      TestClock().Advance(50);
                      App().ProcessPending();
                      EXPECT_GT(host_.ControlWindowOf(Page(), readout)->PaintCount(), paints)
                          << "repainted while the dialog is open";
                      Click(dialog, kIdCancel);
                  }),
        OmcStatus::kCancelled);
    // Cancelling the label's dialog leaves the readout holding the value 42.5 fed during it.
    OmcStatus status = OmcStatus::kOk;
    const LiveControl* shown = host_.Control(Page(), readout, status);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->state.hasValue);
    EXPECT_EQ(shown->state.value, 42.5);
}

}  // namespace
}  // namespace control_properties_dialog_test
}  // namespace corvane::omc
