/*
 * Sets up the real-time trending window's document kind. Its menu bar and accelerator keys are
 * constant tables built at compile time. MakeTemplate hands them, with the new-document title and
 * the file filter, to a DocTemplate, together with three makers for the document, the palette
 * frame and the view. The makers capture this, so the assembly must outlive the template it
 * returns. All three makers share services_; only the view also gets the editor environment.
 */
#include "app/TrendingAssembly.h"

#include "app/ShellMessages.h"
#include "app/PagePaletteFrame.h"
#include "pages/CTrackDoc.h"
#include "pages/CTrackView.h"
#include "pages/PageFileNames.h"
#include "platform/AcceleratorTable.h"
#include "platform/DocTemplate.h"
#include "platform/KeyCodes.h"
#include "platform/MenuTemplate.h"

#include <array>

namespace corvane {
namespace {

using V = CTrackView;

// Most commands are the view's own; Recent File and Exit are the shell's commands. The text after
// a tab is the shortcut shown beside the item.
constexpr std::array kTrendFileMenu
    = {MenuCommand(V::kNewCommand, "&New\tCtrl+N"), MenuCommand(V::kOpenCommand, "&Open...\tCtrl+O"),
        MenuCommand(V::kSaveCommand, "&Save\tCtrl+S"), MenuCommand(V::kSaveAsCommand, "Save  &As..."), MenuSeparator(),
        MenuCommand(kCmdRecentFirst, "Recent File"), MenuSeparator(), MenuCommand(kCmdExit, "E&xit")};
constexpr std::array kTrendEditMenu = {MenuCommand(V::kDeleteCommand, "&Delete\tDel"),
    MenuCommand(V::kPropertiesCommand, "P&roperties..."), MenuSeparator(),
    MenuCommand(V::kBackgroundCommand, "Add &Background..."), MenuCommand(V::kLockMenuCommand, "&Lock/Unlock Object")};
constexpr std::array kTrendTrendingMenu = {MenuCommand(V::kScanNetMenuCommand, "Scan open Program &Net for data Tags"),
    MenuCommand(V::kScanLoggerMenuCommand, "Scan connected &Logger for data Tags"), MenuSeparator(),
    MenuCommand(V::kRunMenuCommand, "&Run"), MenuCommand(V::kPauseMenuCommand, "&Pause"),
    MenuCommand(V::kStopMenuCommand, "&Stop and Flush data buffer"), MenuSeparator(),
    MenuCommand(V::kRemoteControlsCommand, "&Access Remote Icon Values")};
// These items move between the program's windows; the last one is the shell's trending command
// rather than the view's.
constexpr std::array kTrendViewMenu = {MenuCommand(V::kToCommunicationsCommand, "&Communications"),
    MenuCommand(V::kToProgramDevelopmentCommand, "&NetProgram Development"),
    MenuCommand(kCmdTrending, "&Real-Time Trending")};
constexpr std::array kTrendHelpMenu = {MenuCommand(kCmdAbout, "&About Corvane...")};
constexpr std::array kTrendMenuBar = {MenuPopup("&File", kTrendFileMenu), MenuPopup("&Edit", kTrendEditMenu),
    MenuPopup("&Trending", kTrendTrendingMenu), MenuPopup("&View", kTrendViewMenu), MenuPopup("&Help", kTrendHelpMenu)};
// The menu, the accelerators and resources.id all use kTrendingTemplate as their id, which ties
// them to this document kind.
constexpr MenuTemplate kTrendMenu{kTrendingTemplate, kTrendMenuBar};

// Only the three Ctrl shortcuts named in the File menu text get keys here.
constexpr std::array kTrendKeys = {Accelerator{'N', key_modifier::kCtrl, V::kNewCommand},
    Accelerator{'O', key_modifier::kCtrl, V::kOpenCommand}, Accelerator{'S', key_modifier::kCtrl, V::kSaveCommand}};
constexpr AcceleratorTable kTrendAccelerators{kTrendingTemplate, kTrendKeys};

}  // namespace

TrendingAssembly::TrendingAssembly(CCorvaneApp& app, EditorEnvironment& environment)
    : environment_(environment), services_(app)
{}

TrendingAssembly::~TrendingAssembly() = default;

std::unique_ptr<DocTemplate> TrendingAssembly::MakeTemplate()
{
    DocTemplateResources resources;
    resources.id = kTrendingTemplate;
    resources.menu = &kTrendMenu;
    resources.accelerators = &kTrendAccelerators;
    resources.newTitle = kUntitledTrendingTitle;
    resources.fileFilter = "CorvaTrack Files (*.xml)|*.xml||";
    resources.defaultExtension = "xml";
    // The template runs each maker anew for every document it opens, so each window gets its own
    // document, frame and view over the one services_ object.
    return std::make_unique<DocTemplate>(
        resources, [this] { return std::make_unique<CTrackDoc>(services_); },
        [this] { return std::make_unique<PagePaletteFrame>(services_); },
        [this] { return std::make_unique<CTrackView>(environment_, services_); });
}

}  // namespace corvane
