#pragma once

#include "platform/Dialog.h"
#include "platform/PropertyPage.h"

#include <memory>
#include <string>
#include <vector>

namespace corvane {

class TabControl;

// A dialog of pages under a row of tabs, one tab per page (see
// PropertyPage). The sheet owns its pages; AddPage returns the page for the
// caller to keep using. It is sized to its largest page.
//
// As a window (DoModal, Create, CreateHidden) it has OK, Cancel and Apply
// buttons, and Help when asked for. Apply is enabled while a page is
// modified (PropertyPage::SetModified). Escape and the close box are Cancel.
//   OK:     OnKillActive of the current page (false keeps the sheet open),
//           OnApply of every page that has been current (a false keeps it
//           open), then their OnOK, and the sheet ends with kIdOk.
//   Apply:  the same up to OnApply; the sheet stays and Apply is disabled.
//   Cancel: OnCancel of every page that has been current; ends with kIdCancel.
//
// As a child of a dialog (CreateAsChild) it lies over a placeholder control
// of that dialog and has no buttons: the dialog's own buttons drive it
// through OkAll (or ApplyAll) and CancelAll.
//
// Changing pages, by the user or SetActivePage: OnKillActive of the current
// page (false: the tab stays), then OnSetActive of the new one (false: the
// switch is undone and the old page gets OnSetActive again).
//
// As a wizard (SetWizardMode) the pages follow one another without tabs,
// over Back, Next, Finish (in Next's place, shown only when asked for),
// Cancel and Help when asked for. Which are enabled is set by
// SetWizardButtons, also through the posted kSetWizardButtonsMessage, as a
// page does when it becomes current; Back and Next start enabled.
//   Back, Next: the page's OnWizardBack or OnWizardNext (-1 keeps it
//           current), then the change of pages above to the page before or
//           after it.
//   Finish: the page's OnWizardFinish (false keeps the sheet open), then
//           OkAll, and the sheet ends with kIdWizardFinish.
//   Cancel: as above.
class PropertySheet : public Dialog {
public:
    // Ids of the sheet's own controls.
    static constexpr int kIdTabStrip = 0x3020;
    static constexpr int kIdApply = 0x3021;
    static constexpr int kIdWizardBack = 0x3023;
    static constexpr int kIdWizardNext = 0x3024;
    // Also the end code of a wizard closed with Finish.
    static constexpr int kIdWizardFinish = 0x3025;
    // The wizard buttons SetWizardButtons enables: Back, Next, Finish (shown
    // in Next's place), and Finish shown but disabled.
    static constexpr int kWizardBack = 1;
    static constexpr int kWizardNext = 2;
    static constexpr int kWizardFinish = 4;
    static constexpr int kWizardDisabledFinish = 8;
    // Posted to a wizard by its pages: lParam the wizard buttons.
    static constexpr MessageId kSetWizardButtonsMessage = 0x470;

    explicit PropertySheet(std::string caption, Window* parent = nullptr);
    ~PropertySheet() override;

    // Adds a page after the others (also once the sheet is open) and returns it.
    template <class Page> Page& AddPage(std::unique_ptr<Page> page)
    {
        Page& added = *page;
        Append(std::move(page));
        return added;
    }

    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    // Null for a bad index.
    PropertyPage* GetPage(int index) const;
    // -1 when the page is not in this sheet.
    int GetPageIndex(const PropertyPage& page) const;
    // Before the sheet is open: the page it will open on (0 unless set).
    int GetActiveIndex() const { return active_; }
    PropertyPage* GetActivePage() const { return GetPage(active_); }
    // Before the sheet is open: chooses the page it opens on. Once open:
    // changes pages as described above; true when index is then current.
    bool SetActivePage(int index);

    // Whether the sheet has a Help button, which calls the current page's
    // OnHelp; set before the sheet is made.
    void SetHelpButton(bool show);

    // Makes the sheet a wizard; set before the sheet is made, and not for a
    // child sheet.
    void SetWizardMode();
    bool IsWizard() const { return wizard_; }
    // The wizard buttons enabled, kWizardBack | kWizardNext and the rest.
    void SetWizardButtons(int buttons);
    int WizardButtons() const { return wizardButtons_; }

    // Builds the sheet inside host (which must be open) over its control
    // placeholderId, which is hidden; false, and nothing made, when host or
    // the control is missing or the sheet exists already.
    bool CreateAsChild(Dialog& host, int placeholderId);
    // Where the sheet lies: in its host's coordinates for a child sheet.
    DialogRect Rect() const;

    // What the sheet's buttons do, for a host dialog that drives a child
    // sheet. ApplyAll: OnKillActive of the current page, then OnApply of
    // every page that has been current; false at the first refusal.
    // OkAll: ApplyAll, then those pages' OnOK. CancelAll: their OnCancel.
    bool ApplyAll();
    bool OkAll();
    void CancelAll();

    // A child sheet shown or hidden inside its host, its pages with it
    // (nothing before the sheet is built); IsShown: built and not hidden.
    void ShowInHost(bool show);
    bool IsShown() const;

protected:
    // Lays the sheet out and opens its first page; a derived sheet calls it first.
    bool OnInitDialog() override;
    // OK: OkAll, then ends with kIdOk. Cancel: CancelAll, then ends with kIdCancel.
    void OnOK() override;
    void OnCancel() override;
    std::intptr_t OnMessage(Message& message) override;

private:
    friend class PropertyPage;
    struct SheetLayout;

    PropertySheet(std::unique_ptr<SheetLayout> layout, Window* parent);
    bool Built() const;
    TabControl* Strip() const;
    void Append(std::unique_ptr<PropertyPage> page);
    void LayOut();
    bool BuildPage(PropertyPage& page);
    bool LeaveCurrent();
    bool Activate(int index);
    void OpenOn(int index);
    bool SwitchTo(int index);
    void ShowOnly(int index);
    void UpdateApplyButton();
    void UpdateWizardButtons();
    void WizardStep(int step);
    void WizardFinish();

    std::unique_ptr<SheetLayout> layout_;
    std::vector<std::unique_ptr<PropertyPage>> pages_;
    int active_ = 0;
    bool child_ = false;
    bool switching_ = false;
    bool wizard_ = false;
    int wizardButtons_ = kWizardBack | kWizardNext;
};

}  // namespace corvane
