#pragma once

#include "platform/Dialog.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <string>

namespace corvane {

class CControlHandler;

// "Data File Plotter": one plotter control of the display-controls library
// over the whole of a resizable dialog, showing a converted logged-data
// file. When it opens it attaches its window to the library, clears the
// library's probe points, places the plotter at (1, 1), gives it the file
// and puts the library in edit mode; the plotter fills the dialog less a
// pixel on each side, and follows every change of the dialog's size. The
// dialog's window is detached from the library when the dialog goes.
class CPlotterDlg : public Dialog {
public:
    static constexpr std::uint32_t kAttachFlags = 0x4000;
    static constexpr int kPlotterKind = 7;
    static constexpr Point kPlotterOrigin{1, 1};
    // The client area's width and height less the plotter's.
    static constexpr int kMargin = 2;

    CPlotterDlg(std::string dataFile, Window* parent, CControlHandler& controls);
    ~CPlotterDlg() override;

    const std::string& DataFile() const { return dataFile_; }
    // The plotter's index in the library, -1 until it is placed.
    int PlotterIndex() const { return plotter_; }

protected:
    bool OnInitDialog() override;
    void OnSize(Size clientSize) override;

private:
    std::string dataFile_;
    CControlHandler& controls_;
    int plotter_ = -1;
};

}  // namespace corvane
