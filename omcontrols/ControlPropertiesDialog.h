#pragma once

#include "omcontrols/BackgroundPlotRead.h"
#include "omcontrols/ControlProperties.h"
#include "omcontrols/ControlState.h"
#include "omcontrols/ProbeRegistry.h"
#include "omcontrols/PropertiesDialogTemplates.h"
#include "platform/Dialog.h"
#include "platform/WaitCursor.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::omc {

// The properties dialog of one control. It shows the groups its kind uses
// (PropertyGroupsOf) and edits a copy of the control's properties: colours,
// the font and files come from the prompt sink's choosers, probe points from
// those registered, a plotter's columns from its data file. A plotter
// without pens of its own draws the first columns of its file: the dialog
// shows those as its pens and keeps it without pens unless they are changed. OK reads every field, checks them
// (CheckControlProperties) and ends only when all are accepted, naming the refused field otherwise; the caller then
// takes Properties() back into the control. Cancel leaves the copy unused. A preview draws the control as the fields
// say.
//
// A plotter's data file is read off the window's thread (BackgroundPlotRead) when the File field names another file,
// so the dialog goes on answering; a read that takes longer than a moment shows the busy cursor and, under the File
// field, the name of the file being read. OK waits for the file the field names and ends once it is read; Cancel
// stops a read. The dialog opens on the plot the control shows (shownPlot) rather than reading its file again, and
// hands a plot it read to the control (TakePlot). OK reads the file again, as it reads one not read yet, when it
// changed on disk since the plot held was read (PlotterFileChanged), so a file still being written is shown as far
// as it is now.
class ControlPropertiesDialog : private PropertiesDialogTemplate, public Dialog {
public:
    // The timer that tells a read of a data file longer than a moment.
    static constexpr std::uint32_t kReadingTimer = 1;
    static constexpr std::uint32_t kMomentMs = 200;

    ControlPropertiesDialog(int kind, const ControlProperties& properties, const ProbeRegistry& probes,
        Window* parent = nullptr, const PlotterData* shownPlot = nullptr);
    ~ControlPropertiesDialog() override;

    int Kind() const { return kind_; }
    std::uint32_t Groups() const { return groups; }
    // The edited copy; after OK, every field as the dialog accepted it.
    const ControlProperties& Properties() const { return working_; }
    // Whether a plotter's data file is being read.
    bool ReadingPlot() const { return read_ != nullptr; }
    // After OK, the plot of the data file Properties() names when the dialog
    // read it itself; none when it did not (the control's own plot is still
    // that file's). Handed over once.
    std::optional<PlotterData> TakePlot();

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    std::intptr_t OnMessage(Message& message) override;

private:
    // The fields move between the controls and the copy in LoadFields and
    // ReadFields, which name the field a value is refused for.
    void DoDataExchange(DataExchange&) override {}
    void LoadFields();
    // Reads the shown fields into into; false at the first refused one,
    // told to the user unless quiet (quiet skips it and goes on).
    bool ReadFields(ControlProperties& into, bool quiet);
    void Refuse(int controlId, std::string_view message);

    void FillProbeChoices(const ProbeRegistry& probes);
    int ChoiceOf(const ProbeBinding& binding) const;
    void FillProbeCombo(int id, const ProbeBinding& selected);
    void OnProbeChosen();
    void ChooseColour(int button);
    RgbColour* ColourOf(int button);
    void ShowSwatch(int button);
    void ChooseFont();
    void Browse();
    void FillPenList();
    void SelectPen(int pen);
    void OnPenProbeChosen();
    void ReadPlot(const std::string& path);
    void OnPlotRead();
    void ShowPlot(PlotterData plot);
    // The busy cursor and the words of the file being read, or neither.
    void ShowReading(bool reading);
    std::string ColumnName(int column) const;
    std::string PenText(std::size_t pen) const;
    void FillColumnCombo();
    void OnPenColumnChosen();
    void AddPen();
    void RemovePen();
    void UpdatePreview();

    int kind_;
    ControlProperties working_;
    std::vector<ProbeBinding> choices_;  // the probe combos' items; the first unbound
    int pen_ = 0;                        // the chart pen shown below the list
    bool loading_ = false;
    // A plotter's data file as last read (or being read), and the pens
    // shown for a plotter that had none (empty when it had some).
    std::string plotPath_;
    std::vector<PenSettings> filePens_;
    // What the preview draws: a plotter's data, read once, stays here.
    ControlState preview_;
    bool plotReadHere_ = false;  // the plot is of a read of the dialog's own
    bool okWhenRead_ = false;    // OK was pressed while the file was read
    bool readForThisOk_ = false;  // the file was just read for the OK now handled
    std::optional<WaitCursor> busy_;
    std::unique_ptr<BackgroundPlotRead> read_;  // last: a read still running stops first
};

}  // namespace corvane::omc
