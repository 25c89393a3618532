#pragma once

#include "pages/CControlHandlingView.h"

#include <string_view>

namespace corvane {

class CWebDoc;

// The view of the web page designer: a page designer's view in edit mode
// from which the user starts, opens and saves web pages, and leaves the
// designer for the net, the page going to the web icon under edit.
class CWebView : public CControlHandlingView {
public:
    static constexpr int kNewCommand = 57600;
    static constexpr int kOpenCommand = 57601;
    static constexpr int kOpenToolbarCommand = 32832;
    static constexpr int kSaveCommand = 32831;
    static constexpr int kSaveAsCommand = 32844;
    static constexpr int kExitCommand = 32841;
    static constexpr std::string_view kSaveCaption = "Web Design Window";

    CWebView(EditorEnvironment& environment, PageServices& services);
    ~CWebView() override;

    CWebDoc* GetWebDoc() const;

    void OnFileNew();
    void OnFileOpen();
    // Saves the page, asking for its name when it has none or saveAs is
    // set; false when cancelled or failed.
    bool SaveWebFile(bool saveAs);
    // Offers a changed page for saving and gives the web icon under edit
    // its page and pictures; after No the icon keeps the page it held
    // before the changes. False when the user cancelled.
    bool PrepareExit();

    // Exit is prepared here and then left to the main frame, which closes
    // the designer.
    bool HandleCommand(int id) override;
    std::intptr_t OnMessage(Message& message) override;

private:
    void RegisterWebCommands();
};

}  // namespace corvane
