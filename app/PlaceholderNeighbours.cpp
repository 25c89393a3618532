#include "app/PlaceholderNeighbours.h"

#include "app/CChildFrame.h"
#include "app/ShellMessages.h"
#include "halvix/HalvixLib.h"
#include "platform/DeviceContext.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/ScrollView.h"

#include <array>

namespace corvane {
namespace {

// These menus have static storage, which matters because the makers capture the MenuTemplate
// objects by reference.
constexpr std::array kDocFileMenu = {MenuCommand(kCmdFileNew, "&New\tCtrl+N"),
    MenuCommand(kCmdFileOpen, "&Open...\tCtrl+O"), MenuSeparator(), MenuCommand(kCmdExit, "E&xit")};
constexpr std::array kDocViewMenu = {MenuCommand(kCmdCommunications, "&Communications"),
    MenuCommand(kCmdProgramDevelopment, "&Program Development"), MenuCommand(kCmdTrending, "&Real-Time Trending")};
constexpr std::array kDocHelpMenu = {MenuCommand(kCmdAbout, "&About Corvane...")};
constexpr std::array kDocMenuBar
    = {MenuPopup("&File", kDocFileMenu), MenuPopup("&View", kDocViewMenu), MenuPopup("&Help", kDocHelpMenu)};
constexpr MenuTemplate kCommWindowMenu{kCommWindowTemplate, kDocMenuBar};
constexpr MenuTemplate kNetMenu{kNetTemplate, kDocMenuBar};
constexpr MenuTemplate kTrendingMenu{kTrendingTemplate, kDocMenuBar};
constexpr MenuTemplate kWebMenu{kWebTemplate, kDocMenuBar};

// A document of a kind whose real one comes later: it reads any file as
// empty so that opening names it.
class PlaceholderDocument final : public Document {
public:
    bool OnOpenDocument(const std::filesystem::path&) override { return true; }
};

// An empty sheet of paper on a grey desk.
class PlaceholderPaperView : public ScrollView {
public:
    void OnInitialUpdate() override
    {
        // The scroll size is set before the base initial update runs, and 1100 by 850 matches the
        // desk that OnDraw paints.
        SetScrollSizes({1100, 850});
        ScrollView::OnInitialUpdate();
    }

    void OnDraw(DeviceContext& dc) override
    {
        // A grey 1100 by 850 desk with a white sheet inset by 20 on each side, covering 20 to 1080
        // across and 20 to 830 down.
        dc.FillRect({0, 0, 1100, 850}, SolidBrush({160, 160, 160}));
        dc.FillRect({20, 20, 1080, 830}, SolidBrush({255, 255, 255}));
    }
};

// The Communication Window until its own view exists.
class PlaceholderCommWindowView final : public PlaceholderPaperView, public CommWindowLink {
public:
    void SetRunState(std::uintptr_t) override {}
    void SetCardState(std::uintptr_t) override {}
    void ConnectionLost() override {}
    void Refresh() override { Invalidate(); }
};

template <class ViewType>
ShellNeighbours::TemplateMaker Maker(
    const MenuTemplate& menu, std::string_view title, std::string_view filter, std::string_view extension)
{
    // The menu is captured by reference, so it must outlive the maker. The string views are
    // captured by value and point at literals here.
    return [&menu, title, filter, extension](CCorvaneApp&) {
        DocTemplateResources resources;
        resources.id = menu.id;
        resources.menu = &menu;
        resources.newTitle = title;
        resources.fileFilter = filter;
        resources.defaultExtension = extension;
        // Each maker call builds a fresh template whose three factories make a new placeholder
        // document, child frame and ViewType for every opened window.
        return std::make_unique<DocTemplate>(
            resources, [] { return std::make_unique<PlaceholderDocument>(); },
            [] { return std::make_unique<CChildFrame>(); }, [] { return std::make_unique<ViewType>(); });
    };
}

}  // namespace

ShellNeighbours MakePlaceholderNeighbours()
{
    ShellNeighbours neighbours;
    // The Communication Window and web page get no file filter or extension, while net and
    // trending files use .nt3 and .xml.
    neighbours.commWindow = Maker<PlaceholderCommWindowView>(kCommWindowMenu, "Communications", {}, {});
    neighbours.net = Maker<PlaceholderPaperView>(kNetMenu, "Untitled", "Net Files (*.nt3)|*.nt3||", "nt3");
    neighbours.trending = Maker<PlaceholderPaperView>(kTrendingMenu, "Trending", "Trend Files (*.xml)|*.xml||", "xml");
    neighbours.web = Maker<PlaceholderPaperView>(kWebMenu, "Web Page", {}, {});
    neighbours.usbDevice = [] {
        // The device behind the port the serial link was opened on.
        HalvixLibrary* library = InstalledHalvixLibrary();
        // With no installed library, the device path is empty.
        return library != nullptr ? std::filesystem::path(library->SerialDevice(library->ComPort()))
                                  : std::filesystem::path{};
    };
    return neighbours;
}

}  // namespace corvane
