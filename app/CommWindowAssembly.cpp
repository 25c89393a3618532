/*
 * Builds the document template for the communications window: a constant menu bar of File, Logger,
 * SD Card, View and Help popups, and factories for the launch document, a child frame and the
 * launch view. The document and the view both get the one services_ object held here, so every
 * communications window shares it. The factories capture this, so the assembly has to outlive the
 * template it returns.
 */
#include "app/CommWindowAssembly.h"

#include "app/CChildFrame.h"
#include "app/ShellMessages.h"
#include "commwindow/CLaunchDoc.h"
#include "commwindow/CLaunchView.h"
#include "platform/DocTemplate.h"
#include "platform/MenuTemplate.h"

#include <array>
#include <utility>

namespace corvane {
namespace {

using V = CLaunchView;

// Commands named through V are constants of the launch view; the kCmd ones are program-wide
// command ids.
constexpr std::array kCommFileMenu = {MenuCommand(V::kProgramSettingsCommand, "Corvane &Settings"),
    MenuCommand(V::kConvertXidFileCommand, "Con&vert XID File"), MenuSeparator(),
    MenuCommand(kCmdRecentFirst, "Recent File"), MenuSeparator(), MenuCommand(kCmdExit, "E&xit")};
// Commands whose dialogs the program does not have yet are listed too; the
// view keeps them greyed.
constexpr std::array kCommLoggerMenu = {MenuCommand(V::kLoggerConnectionCommand, "Logger &Connection..."),
    MenuCommand(V::kPasswordManagementCommand, "&Password Management"), MenuSeparator(),
    MenuCommand(V::kViewLoggerStatusCommand, "View Logger &Status"),
    MenuCommand(V::kViewProbePointsCommand, "View Probe Point &Values"),
    MenuCommand(V::kRemoteControlsCommand, "&Access Remote Controls"),
    MenuCommand(V::kSetLoggerTimeCommand, "Set Logger T&ime"), MenuSeparator(),
    MenuCommand(V::kDownloadDataCommand, "Download Data from &Logger"),
    MenuCommand(V::kDownloadNetCommand, "&Download Net from Logger"),
    MenuCommand(V::kUploadNetCommand, "&Upload Net to Logger"), MenuSeparator(),
    MenuCommand(V::kEnableLoggingCommand, "&Enable Logging"), MenuCommand(V::kStopLoggingCommand, "St&op Logging"),
    MenuCommand(V::kClearMemoryCommand, "Clear &Memory"), MenuSeparator(),
    MenuCommand(V::kLoggerConfigurationCommand, "Logger Con&figuration"),
    MenuCommand(V::kLoggerDiagnosticsCommand, "Logger Dia&gnostics"),
    MenuCommand(V::kReflashFirmwareCommand, "&Reflash Firmware"), MenuCommand(V::kResetLoggerCommand, "Rese&t Logger")};
// The memory card in the PC's reader (the picture's tip names "SD Card | Scan Card").
constexpr std::array kCommCardMenu
    = {MenuCommand(V::kScanCardCommand, "&Scan Card"), MenuCommand(V::kDownloadCardDataCommand, "&Download Data")};
// The View popup holds only program-wide kCmd commands, one for each window kind listed.
constexpr std::array kCommViewMenu
    = {MenuCommand(kCmdCommunications, "&Communications"), MenuCommand(kCmdProgramDevelopment, "&Program Development"),
        MenuCommand(kCmdTrending, "&Real-Time Trending"), MenuCommand(kCmdWebPageDesign, "&Web Page Design")};
constexpr std::array kCommHelpMenu
    = {MenuCommand(V::kHelpTopicsCommand, "&Help Topics"), MenuCommand(kCmdAbout, "&About Corvane...")};
// The popups appear on the menu bar in this order, each made from one of the arrays above.
constexpr std::array kCommMenuBar = {MenuPopup("&File", kCommFileMenu), MenuPopup("&Logger", kCommLoggerMenu),
    MenuPopup("&SD Card", kCommCardMenu), MenuPopup("&View", kCommViewMenu), MenuPopup("&Help", kCommHelpMenu)};
// The menu carries the same id as resources.id below, kCommWindowTemplate.
constexpr MenuTemplate kCommMenu{kCommWindowTemplate, kCommMenuBar};

}  // namespace

// services_ is built from the app, the places and the net icon bar callback; the environment is
// only kept by reference and handed to each new view.
CommWindowAssembly::CommWindowAssembly(CCorvaneApp& app, EditorEnvironment& environment,
    CommWindowShellServices::Places places, std::function<void()> updateNetIconBar)
    : environment_(environment), services_(app, std::move(places), std::move(updateNetIconBar))
{}

std::unique_ptr<DocTemplate> CommWindowAssembly::MakeTemplate()
{
    DocTemplateResources resources;
    resources.id = kCommWindowTemplate;
    resources.menu = &kCommMenu;
    resources.newTitle = "Communication";
    // The three factories run for each new window: the document and the view get references to
    // services_, and the view also gets environment_, while the child frame needs nothing.
    return std::make_unique<DocTemplate>(
        resources, [this] { return std::make_unique<CLaunchDoc>(services_); },
        [] { return std::make_unique<CChildFrame>(); },
        [this] { return std::make_unique<CLaunchView>(environment_, services_); });
}

}  // namespace corvane
