/*
 * Sets up the web page designer's document kind in the same shape as the trending window, with one
 * addition. The File menu carries WebPageSender's send command, and each frame the template makes
 * registers a handler and an update rule for that command. The handler sends the pages from the
 * application's data folder; the update enables the item only while the sender can send. All
 * makers capture this, so the assembly must outlive the template.
 */
#include "app/WebDesignAssembly.h"

#include "app/CCorvaneApp.h"
#include "app/PagePaletteFrame.h"
#include "app/ShellMessages.h"
#include "pages/CWebDoc.h"
#include "pages/CWebView.h"
#include "platform/AcceleratorTable.h"
#include "platform/DocTemplate.h"
#include "platform/KeyCodes.h"
#include "platform/MenuTemplate.h"

#include <array>

namespace corvane {
namespace {

using V = CWebView;

// Exit here is the view's own command, not the shell's kCmdExit that the trending menu uses.
constexpr std::array kWebFileMenu
    = {MenuCommand(V::kNewCommand, "&New\tCtrl+N"), MenuCommand(V::kOpenCommand, "&Open...\tCtrl+O"),
        MenuCommand(V::kSaveCommand, "&Save\tCtrl+S"), MenuCommand(V::kSaveAsCommand, "Save  &As..."), MenuSeparator(),
        MenuCommand(WebPageSender::kSendCommand, WebPageSender::kMenuText), MenuSeparator(),
        MenuCommand(kCmdRecentFirst, "Recent File"), MenuSeparator(), MenuCommand(V::kExitCommand, "E&xit")};
constexpr std::array kWebEditMenu
    = {MenuCommand(V::kDeleteCommand, "&Delete\tDel"), MenuCommand(V::kPropertiesCommand, "P&roperties...")};
constexpr std::array kWebPageMenu = {MenuCommand(V::kPageSizeCommand, "&Configure..."),
    MenuCommand(V::kBackgroundCommand, "&Background..."), MenuCommand(V::kSecurityCommand, "&Security...")};
constexpr std::array kWebHelpMenu = {MenuCommand(kCmdAbout, "&About Corvane...")};
constexpr std::array kWebMenuBar = {MenuPopup("&File", kWebFileMenu), MenuPopup("&Edit", kWebEditMenu),
    MenuPopup("&Page", kWebPageMenu), MenuPopup("&Help", kWebHelpMenu)};
constexpr MenuTemplate kWebMenu{kWebTemplate, kWebMenuBar};

constexpr std::array kWebKeys = {Accelerator{'N', key_modifier::kCtrl, V::kNewCommand},
    Accelerator{'O', key_modifier::kCtrl, V::kOpenCommand}, Accelerator{'S', key_modifier::kCtrl, V::kSaveCommand}};
constexpr AcceleratorTable kWebAccelerators{kWebTemplate, kWebKeys};

}  // namespace

// The initialisers follow the member order; refresher_ and sender_ are then built over services_
// by their default initialisers.
WebDesignAssembly::WebDesignAssembly(CCorvaneApp& app, EditorEnvironment& environment)
    : app_(app), environment_(environment), services_(app)
{}

WebDesignAssembly::~WebDesignAssembly() = default;

std::unique_ptr<DocTemplate> WebDesignAssembly::MakeTemplate()
{
    DocTemplateResources resources;
    resources.id = kWebTemplate;
    resources.menu = &kWebMenu;
    resources.accelerators = &kWebAccelerators;
    resources.newTitle = CWebDoc::kInitialTitle;
    resources.fileFilter = "CorvaWeb Files (*.xml)|*.xml||";
    resources.defaultExtension = "xml";
    return std::make_unique<DocTemplate>(
        resources, [this] { return std::make_unique<CWebDoc>(services_); },
        [this] {
            auto frame = std::make_unique<PagePaletteFrame>(services_);
            // The command's int argument is ignored.
            frame->AddCommand(WebPageSender::kSendCommand, [this](int) { SendWebPages(); });
            // The item is enabled exactly when sender_.CanSend() returns true at the time the
            // state is asked for.
            frame->AddUpdate(
                WebPageSender::kSendCommand, [this](CommandState& state) { state.Enable(sender_.CanSend()); });
            return frame;
        },
        [this] { return std::make_unique<CWebView>(environment_, services_); });
}

// Whatever Send returns is not looked at here.
void WebDesignAssembly::SendWebPages() { (void)sender_.Send(app_.DataFolder()); }

}  // namespace corvane
