/*
 * Hosts one plotter control of CControlHandler in a resizable dialog. OnInitDialog calls the base
 * first so the window exists, then attaches it, clears the library's probe points, adds the
 * plotter and stores its index. OnSize uses that index and does nothing while it is -1. The
 * destructor detaches the window, and the library's return codes are ignored throughout.
 */
#include "pages/CPlotterDlg.h"

#include "display/CControlHandler.h"
#include "res/PageDialogs.h"

#include <algorithm>
#include <utility>

namespace corvane {

CPlotterDlg::CPlotterDlg(std::string dataFile, Window* parent, CControlHandler& controls)
    : Dialog(res::kPlotterDialog, parent), dataFile_(std::move(dataFile)), controls_(controls)
{
    SetResizable(true);
}

CPlotterDlg::~CPlotterDlg()
{
    // The plotter's window goes with the dialog's; the library forgets both.
    if (Handle())
        (void)controls_.DetachWindow(Handle());
}

bool CPlotterDlg::OnInitDialog()
{
    const bool result = Dialog::OnInitDialog();
    (void)controls_.AttachWindow(Handle(), kAttachFlags);
    (void)controls_.RemoveAllProbePoints();
    int index = -1;
    // A return of 0 counts as success; otherwise plotter_ stays -1, so SetFilename and OnSize are
    // skipped.
    if (controls_.AddControlToWindow(Handle(), kPlotterKind, kPlotterOrigin.x, kPlotterOrigin.y, index) == 0)
        plotter_ = index;
    if (plotter_ >= 0)
        (void)controls_.SetFilename(Handle(), plotter_, dataFile_);
    (void)controls_.SetEditMode(true);
    // Called once here so the plotter fits the dialog's size at opening.
    OnSize(ClientSize());
    return result;
}

void CPlotterDlg::OnSize(Size clientSize)
{
    // For example, a 300x200 client area places the plotter at (1, 1) with size 298x198; std::max
    // keeps both sides at 0 or more in a tiny dialog.
    if (plotter_ < 0)
        return;
    (void)controls_.SetWindowControlLocationAndSize(Handle(), plotter_, kPlotterOrigin.x, kPlotterOrigin.y,
        std::max(clientSize.width - kMargin, 0), std::max(clientSize.height - kMargin, 0));
}

}  // namespace corvane
