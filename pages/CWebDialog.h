#pragma once

#include "icons/common/CIconDialog.h"

#include <string>

namespace corvane {

class CWebIcon;
class PageServices;

// "Custom Web Page" (dialog 153): the web icon's dialog. It names the page
// (at most 22 characters as a logger file name), shows the page file and
// background picture the icon uses and whether the page changed since it
// was last written, checks the page's probe-point bindings and pictures on
// OK, and opens the web page designer on the icon's page (Design).
class CWebDialog : public CIconDialog {
public:
    static constexpr std::string_view kTitle = "Custom Webpage";
    static constexpr std::string_view kNone = "<none>";
    static constexpr std::string_view kMismatchCaption = "Probe Point Assignment Mismatch";
    static constexpr int kPageNameLimit = 22;
    static constexpr std::size_t kPageNameEditLimit = 20;

    CWebDialog(CWebIcon& icon, PageServices& services, bool probeCheck = true, Window* parent = nullptr);
    ~CWebDialog() override;

    CWebIcon& WebIcon() const { return webIcon_; }
    const std::string& PageName() const { return pageName_; }
    const std::string& PageFileField() const { return pageFile_; }
    const std::string& BackgroundField() const { return background_; }

    // The Design button.
    void OnDesign();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& exchange) override;
    void OnOK() override;
    void OnCancel() override;

private:
    // Reads the fields, refuses a page name changed to one with characters
    // outside the page name field's set, reports the page's unbound
    // controls and pictures, makes the page name a logger file name and
    // gives the icon its page file; false (nothing done) while no net is
    // open or the name is refused.
    bool ApplyFields();
    // The path of the icon's page file as found (FindPageFile), else the
    // icon's page as the net cache keeps it, else "<none>".
    std::string FoundPageFile(const std::string& cache) const;
    // A path in the net cache folder is shown by its file name.
    std::string Shown(const std::string& path) const;

    CWebIcon& webIcon_;
    PageServices& services_;
    bool probeCheck_;
    std::string pageName_;
    // The page name the dialog opened with.
    std::string openedName_;
    std::string pageFile_;
    std::string background_;
};

}  // namespace corvane
