/*
 * Builds a text listing of the terminal strip connections of each hardware module in a net, saves
 * it to a file the user picks and opens it in a text viewer. CollectModules must run before
 * CollectPins. It records one entry per distinct module type and address, and CollectPins adds
 * pins only to modules found that way. A program icon met during CollectPins supplies the header.
 * BuildListing joins the header and each module's pin list in collection order, converted to UTF-8
 * for SaveAndShow.
 */
#include "icons/hardware/CWiringListManager.h"

#include "base/AtomicFile.h"
#include "base/Cp1252.h"
#include "icons/hardware/TextFileViewer.h"
#include "netdoc/CGlobalIcon.h"
#include "netdoc/CNetDoc.h"
#include "netdoc/NetDocServices.h"
#include "netmodel/CHardwareIcon.h"
#include "platform/Application.h"
#include "platform/PromptSink.h"
#include "platform/Window.h"

namespace corvane {
namespace {

constexpr std::string_view kListingTitle = "QUV Terminal Strip Connection Listing\n";
constexpr std::string_view kUnused = "Unused";
constexpr std::string_view kFilter = "Wiring List (*.txt)|*.txt||";

void ShowError(Window* view, std::string text)
{
    MessageBoxRequest request;
    // Without a view, the box has no owner window.
    request.owner = view != nullptr ? view->Handle() : WindowHandle{};
    request.text = std::move(text);
    request.icon = MessageBoxIcon::Error;
    Application::Instance().Prompts().ShowMessageBox(request);
}

}  // namespace

CWiringListManager::CWiringListManager(Window* view, CNetDoc& document, TextFileViewer& viewer)
    : view_(view), document_(document), viewer_(viewer)
{}

CWiringListManager::~CWiringListManager() = default;

void CWiringListManager::CollectModules(const ObjectList& objects)
{
    // Icons with the same module type and address share one entry, created for the first one seen.
    for (const auto& object : objects)
        if (const auto* icon = dynamic_cast<const CHardwareIcon*>(object.get()); icon != nullptr && !HasModule(*icon))
            AddModule(*icon);
}

bool CWiringListManager::HasModule(const CHardwareIcon& icon) const { return FindModule(icon) != nullptr; }

CHardwareModuleInfo* CWiringListManager::FindModule(const CHardwareIcon& icon) const
{
    for (const auto& module : modules_)
        if (module->ModuleType() == icon.GetModuleType() && module->ModuleAddress() == icon.GetModuleAddress())
            return module.get();
    return nullptr;
}

void CWiringListManager::AddModule(const CHardwareIcon& icon)
{
    modules_.push_back(std::make_unique<CHardwareModuleInfo>(icon.GetModuleType(), icon.GetModuleAddress()));
}

void CWiringListManager::CollectPins(const ObjectList& objects)
{
    for (const auto& object : objects) {
        // A program icon only sets the header; when several appear, the last one wins.
        if (const auto* program = dynamic_cast<const CGlobalIcon*>(object.get())) {
            SetHeader(*program);
            continue;
        }
        auto* icon = dynamic_cast<CHardwareIcon*>(object.get());
        // Hardware icons whose module was not recorded by CollectModules are skipped.
        CHardwareModuleInfo* module = icon != nullptr ? FindModule(*icon) : nullptr;
        if (module == nullptr)
            continue;
        // Connections are checked once per icon; if the check fails, each of the icon's pins is
        // listed under the name Unused.
        const bool connected = document_.CheckIconConnections(*icon);
        // Pins are numbered from 1 to GetPinCount, and a pin whose info call returns nonzero is
        // left out.
        for (int n = 1; n <= icon->GetPinCount(); ++n) {
            TerminalStripEntry pin;
            if (icon->GetPinInfo(n, pin) != 0)
                continue;
            if (!connected)
                pin.name = std::string(kUnused);
            module->AddPin(pin);
        }
    }
}

void CWiringListManager::AddFixedPins()
{
    for (const auto& module : modules_)
        module->AddFixedPins();
}

void CWiringListManager::SetHeader(const CGlobalIcon& program)
{
    header_ = std::string(kListingTitle) + "     Net Program Description: " + program.GetDescription() + "\n";
}

std::string CWiringListManager::BuildListing() const
{
    std::string listing = header_;
    for (const auto& module : modules_)
        module->FormatPinList(listing);
    // The columns are padded in record bytes, one per character; the file
    // the user reads is UTF-8.
    return Cp1252ToUtf8(listing);
}

bool CWiringListManager::SaveAndShow()
{
    FileDialogRequest request;
    request.owner = view_ != nullptr ? view_->Handle() : WindowHandle{};
    request.open = false;
    // The listing belongs with the net it describes: the dialog opens in the
    // folder of program nets (the user's home until one is chosen).
    request.folder = document_.Services().NetFileFolder().string();
    request.filter = std::string(kFilter);
    request.defaultExtension = "txt";
    request.overwritePrompt = true;
    const std::optional<FileDialogResult> chosen = Application::Instance().Prompts().ShowFileDialog(request);
    // A cancelled dialog, or a result with no paths, saves nothing and returns false; only the
    // first path is used.
    if (!chosen || chosen->paths.empty())
        return false;
    const std::filesystem::path path = chosen->paths.front();
    if (WriteFileAtomically(path, BuildListing())) {
        ShowError(view_, "Wiring List File " + path.string() + " Could Not be Saved");
        return false;
    }
    // A viewer that fails to start still yields true, since the file has already been written.
    if (!viewer_.Show(path))
        ShowError(view_, "The Wiring List was saved to " + path.string() + " but no text viewer could be started.");
    return true;
}

}  // namespace corvane
