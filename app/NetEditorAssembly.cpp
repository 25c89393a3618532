/*
 * Builds the net editor's document template. The constructor registers every icon kind in the
 * factory and the palette. MakeTemplate pairs the menu and accelerator tables with makers for the
 * document, frame and view. InstallProgramWindows gives the shell one maker per window: all of
 * them share a single NetEditorAssembly, created by whichever window is made first, whose editor
 * environment the communication, trending and web design assemblies reuse. The web window's
 * assembly also becomes the editor's page cache and sender. ProgramDevicePlaces chooses the device
 * and media roots from the environment.
 */
#include "app/NetEditorAssembly.h"

#include "app/CCorvaneApp.h"
#include "app/CMainFrame.h"
#include "app/CommWindowAssembly.h"
#include "app/NetPaletteFrame.h"
#include "app/ShellMessages.h"
#include "app/TrendingAssembly.h"
#include "app/WebDesignAssembly.h"
#include "icons/function/RegisterFunctionIcons.h"
#include "icons/function/RegisterFunctionPalette.h"
#include "icons/function/RegisterMathIcon.h"
#include "icons/hardware/RegisterHardwareIcons.h"
#include "icons/hardware/RegisterHardwarePlacing.h"
#include "icons/program/RegisterProgramIcon.h"
#include "icons/reporting/RegisterMqttIcon.h"
#include "icons/reporting/RegisterReportingIcons.h"
#include "icons/reporting/RegisterReportingPalette.h"
#include "icons/reporting/RegisterWebIcon.h"
#include "netdoc/CNetDoc.h"
#include "netdoc/CNetFrm.h"
#include "netdoc/CNetView.h"
#include "netdoc/CQuvNetDlg.h"
#include "netmodel/CCorvaneView.h"
#include "netmodel/CIconBar.h"
#include "pages/CWebDialog.h"
#include "platform/AcceleratorTable.h"
#include "platform/DocTemplate.h"
#include "platform/KeyCodes.h"
#include "platform/MenuTemplate.h"

#include <array>
#include <cstdlib>

namespace corvane {
namespace {

// The shortcut text after each tab is only display text; it must be kept in step with kNetKeys by
// hand.
constexpr std::array kNetFileMenu = {MenuCommand(CNetView::kFileNewCommand, "&New Net from Logger\tCtrl+N"),
    MenuCommand(CNetView::kOpenCommand, "&Open...\tCtrl+O"), MenuCommand(CNetView::kSaveCommand, "&Save\tCtrl+S"),
    MenuCommand(CNetView::kSaveAsCommand, "Save  &As..."), MenuSeparator(),
    MenuCommand(view_command::kPrint, "&Print...\tCtrl+P"), MenuCommand(view_command::kPrintPreview, "Print Pre&view"),
    MenuCommand(kCmdPrintSetup, "P&rint Setup..."), MenuSeparator(), MenuCommand(kCmdRecentFirst, "Recent File"),
    MenuSeparator(), MenuCommand(kCmdExit, "E&xit")};
constexpr std::array kNetEditMenu = {MenuCommand(view_command::kCut, "Cu&t\tCtrl+X"),
    MenuCommand(view_command::kCopy, "&Copy\tCtrl+C"), MenuCommand(view_command::kPaste, "&Paste\tCtrl+V"),
    MenuCommand(view_command::kDelete, "&Delete\tDel"), MenuCommand(view_command::kSelectAll, "Select &All\tCtrl+A"),
    MenuSeparator(), MenuCommand(view_command::kProperties, "P&roperties...")};
constexpr std::array kNetNetMenu = {MenuCommand(CNetView::kQueryCommand, "&Query Logger Configuration"),
    MenuCommand(WebPageSender::kSendCommand, WebPageSender::kMenuText),
    MenuCommand(CNetView::kCheckNetCommand, "&Check Net"),
    MenuCommand(CNetView::kWiringListCommand, "View &Wiring/Connection List"), MenuSeparator(),
    MenuCommand(view_command::kSelectionTool, "&Selection Tool"), MenuCommand(view_command::kLineTool, "&Line Tool"),
    MenuCommand(view_command::kSnapToGrid, "Snap to &grid"), MenuSeparator(),
    MenuCommand(view_command::kBringToTop, "Bring to &Top"),
    MenuCommand(view_command::kSendToBottom, "Send to &Bottom"),
    MenuCommand(CCorvaneDoc::kPaperColourCommand, "Pap&er Colour...")};
constexpr std::array kNetViewMenu
    = {MenuCommand(kCmdCommunications, "&Communications"), MenuCommand(kCmdProgramDevelopment, "&Program Development"),
        MenuCommand(kCmdTrending, "&Real-Time Trending"), MenuCommand(kCmdWebPageDesign, "&Web Page Design")};
constexpr std::array kNetHelpMenu = {MenuCommand(kCmdAbout, "&About Corvane...")};
constexpr std::array kNetMenuBar = {MenuPopup("&File", kNetFileMenu), MenuPopup("&Edit", kNetEditMenu),
    MenuPopup("&Net", kNetNetMenu), MenuPopup("&View", kNetViewMenu), MenuPopup("&Help", kNetHelpMenu)};
// Keyed by kNetTemplate, the same id that MakeTemplate gives the template, as kNetAccelerators is.
constexpr MenuTemplate kNetMenu{kNetTemplate, kNetMenuBar};

// Delete is the only key that works without a modifier.
constexpr std::array kNetKeys = {Accelerator{'N', key_modifier::kCtrl, CNetView::kFileNewCommand},
    Accelerator{'O', key_modifier::kCtrl, CNetView::kOpenCommand},
    Accelerator{'S', key_modifier::kCtrl, CNetView::kSaveCommand},
    Accelerator{'P', key_modifier::kCtrl, view_command::kPrint},
    Accelerator{'X', key_modifier::kCtrl, view_command::kCut},
    Accelerator{'C', key_modifier::kCtrl, view_command::kCopy},
    Accelerator{'V', key_modifier::kCtrl, view_command::kPaste},
    Accelerator{'A', key_modifier::kCtrl, view_command::kSelectAll},
    Accelerator{key_code::kDelete, key_modifier::kNone, view_command::kDelete}};
constexpr AcceleratorTable kNetAccelerators{kNetTemplate, kNetKeys};

}  // namespace

// environment_ keeps a reference to palette_, which is filled only in the body below; because it
// is a reference, the environment sees those registrations.
NetEditorAssembly::NetEditorAssembly(CCorvaneApp& app)
    : app_(app), reporter_(app), sheet_(app), docServices_(app, reporter_), environment_(app, palette_),
      viewServices_(app, hardware_, sheet_, reporter_, viewer_), pageServices_(app)
{
    RegisterFunctionIcons(factory_);
    RegisterMathIcon(factory_, app.Settings());
    RegisterHardwareIcons(factory_);
    RegisterReportingIcons(factory_);
    RegisterMqttIcon(factory_, app.Settings());
    // The same dialog maker goes to both the factory and the palette, so a web icon opens its
    // dialog with pageServices_ whichever way it was made; it captures this, so the assembly must
    // outlive the icons.
    const auto webDialog = [this](CWebIcon& icon) { return std::make_unique<CWebDialog>(icon, pageServices_); };
    RegisterWebIcon(factory_, webDialog);
    RegisterProgramIcon(factory_, sheet_);

    // The palette registrations take the settings by pointer, while the factory registrations
    // above take them by reference.
    RegisterFunctionPaletteIcons(palette_, &app.Settings());
    RegisterReportingPaletteIcons(palette_, &app.Settings());
    RegisterWebPaletteIcon(palette_, webDialog);
    RegisterHardwarePaletteIcons(palette_);
    RegisterHardwarePlacing(hardware_);

    // Old nets are converted through the modal dialog of ConvertNet.
    docServices_.SetConverter([this](const std::filesystem::path& path) { ConvertNet(path); });
}

NetEditorAssembly::~NetEditorAssembly() = default;

// Null when no net is open or the current document is not a CNetDoc.
CNetDoc* NetEditorAssembly::Document() const { return dynamic_cast<CNetDoc*>(app_.NetDocument()); }

// Each call makes a new template whose makers capture this, so the assembly must outlive the
// template.
std::unique_ptr<DocTemplate> NetEditorAssembly::MakeTemplate()
{
    DocTemplateResources resources;
    resources.id = kNetTemplate;
    resources.menu = &kNetMenu;
    resources.accelerators = &kNetAccelerators;
    resources.newTitle = CNetDoc::kDefaultTitle;
    resources.fileFilter = "Net Files (*.nt3)|*.nt3||";
    resources.defaultExtension = "nt3";
    return std::make_unique<DocTemplate>(
        resources,
        [this] {
            // A new document gets whatever cache is set now, which is null until SetWebPageCache
            // has been called.
            auto document = std::make_unique<CNetDoc>(docServices_, factory_);
            document->SetWebPageCache(webPageCache_);
            return document;
        },
        [this] {
            auto frame = std::make_unique<NetPaletteFrame>(environment_);
            // With no web design assembly the command does nothing; the update handler below also
            // shows it disabled then.
            frame->AddCommand(WebPageSender::kSendCommand, [this](int) {
                if (webDesign_ != nullptr)
                    webDesign_->SendWebPages();
            });
            frame->AddUpdate(WebPageSender::kSendCommand,
                [this](CommandState& state) { state.Enable(webDesign_ != nullptr && webDesign_->Sender().CanSend()); });
            return frame;
        },
        [this] { return std::make_unique<CNetView>(environment_, viewServices_); });
}

// Each step may fail (no main frame yet, no net template, no frame made, or a frame that is not a
// CNetFrm), and then nothing is reloaded.
void NetEditorAssembly::UpdateIconBar()
{
    CMainFrame* frame = app_.MainFrame();
    DocTemplate* net = frame != nullptr ? frame->FindTemplate(kNetTemplate) : nullptr;
    auto* netFrame = net != nullptr ? dynamic_cast<CNetFrm*>(net->Frame()) : nullptr;
    if (netFrame != nullptr && netFrame->IconBar() != nullptr)
        netFrame->IconBar()->LoadModelImages();
}

// With no net document nothing is shown; the dialog's result is ignored.
void NetEditorAssembly::ConvertNet(const std::filesystem::path& path)
{
    CNetDoc* document = Document();
    if (document == nullptr)
        return;
    CQuvNetDlg dialog(*document, path, app_.MainFrame());
    (void)dialog.DoModal();
}

// Kept for documents made later and also applied to the one open now.
void NetEditorAssembly::SetWebPageCache(WebPageCache* cache)
{
    webPageCache_ = cache;
    if (CNetDoc* document = Document())
        document->SetWebPageCache(cache);
}

// An unset or empty variable keeps the default. For example, CORVANE_USB_ROOT=/tmp/r gives
// /tmp/r/sys and /tmp/r/dev.
CommWindowShellServices::Places ProgramDevicePlaces()
{
    CommWindowShellServices::Places places;
    if (const char* root = std::getenv("CORVANE_USB_ROOT"); root != nullptr && *root != '\0') {
        places.usbDeviceRoot = std::filesystem::path(root) / "sys";
        places.deviceFolder = std::filesystem::path(root) / "dev";
    }
    if (const char* root = std::getenv("CORVANE_MEDIA_ROOT"); root != nullptr && *root != '\0') {
        places.mountTable = std::filesystem::path(root) / "mounts";
        places.sysBlockRoot = std::filesystem::path(root) / "block";
    }
    return places;
}

void InstallProgramWindows(ShellNeighbours& neighbours, CommWindowShellServices::Places places)
{
    // Owned through a shared_ptr copied into all four makers, so the assemblies live as long as
    // any of those functions.
    struct Windows {
        std::unique_ptr<NetEditorAssembly> editor;
        std::unique_ptr<CommWindowAssembly> comm;
        std::unique_ptr<TrendingAssembly> trending;
        std::unique_ptr<WebDesignAssembly> web;
        // Whichever window is made first creates the editor, and the app passed then is the one it
        // keeps; later calls reuse it.
        NetEditorAssembly& Editor(CCorvaneApp& app)
        {
            if (!editor)
                editor = std::make_unique<NetEditorAssembly>(app);
            return *editor;
        }
    };
    auto windows = std::make_shared<Windows>();
    neighbours.net = [windows](CCorvaneApp& app) { return windows->Editor(app).MakeTemplate(); };
    neighbours.commWindow = [windows, places](CCorvaneApp& app) {
        NetEditorAssembly& editor = windows->Editor(app);
        // A second call replaces the earlier communication assembly; the icon-bar callback holds
        // the editor by reference, which stays valid because windows keeps it.
        windows->comm = std::make_unique<CommWindowAssembly>(
            app, editor.Environment(), places, [&editor] { editor.UpdateIconBar(); });
        return windows->comm->MakeTemplate();
    };
    neighbours.trending = [windows](CCorvaneApp& app) {
        // The trending window shares the editor's environment, so it uses the same mouse tools and
        // snap setting.
        windows->trending = std::make_unique<TrendingAssembly>(app, windows->Editor(app).Environment());
        return windows->trending->MakeTemplate();
    };
    neighbours.web = [windows](CCorvaneApp& app) {
        NetEditorAssembly& editor = windows->Editor(app);
        windows->web = std::make_unique<WebDesignAssembly>(app, editor.Environment());
        // The web assembly's refresher becomes the page cache of the open net and of every net
        // made after this, and the assembly itself serves the send command.
        editor.SetWebPageCache(&windows->web->Refresher());
        editor.SetWebPageSending(windows->web.get());
        return windows->web->MakeTemplate();
    };
}

}  // namespace corvane
