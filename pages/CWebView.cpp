#include "pages/CWebView.h"

#include "icons/reporting/CWebIcon.h"
#include "pages/CWebDoc.h"
#include "pages/OpenWebIconDesigner.h"
#include "pages/PageFileNames.h"
#include "pages/PageServices.h"
#include "pages/PageViewMessages.h"
#include "platform/Application.h"
#include "platform/PromptSink.h"
#include "shell/StatusHelpers.h"

namespace corvane {
namespace {

constexpr std::string_view kOpenFilter = "Custom Web Files (*.xml)|*.xml||";
constexpr std::string_view kSaveFilter = "Probe Files (*.xml)|*.xml||";

}  // namespace

CWebView::CWebView(EditorEnvironment& environment, PageServices& services) : CControlHandlingView(environment, services)
{
    SetEditMode(true);
    RegisterWebCommands();
}

CWebView::~CWebView() = default;

CWebDoc* CWebView::GetWebDoc() const { return dynamic_cast<CWebDoc*>(GetDocument()); }

void CWebView::RegisterWebCommands()
{
    AddCommand(kNewCommand, [this](int) { OnFileNew(); });
    AddCommand(kOpenCommand, [this](int) { OnFileOpen(); });
    AddCommand(kOpenToolbarCommand, [this](int) { OnFileOpen(); });
    AddCommand(kSaveCommand, [this](int) { (void)SaveWebFile(false); });
    AddCommand(kSaveAsCommand, [this](int) { (void)SaveWebFile(true); });
}

void CWebView::OnFileNew()
{
    CWebDoc* doc = GetWebDoc();
    // A changed page is offered for saving before it goes.
    if (doc == nullptr || !doc->SaveModified())
        return;
    (void)doc->OnNewDocument();
    LoadBackground();
    doc->BuildPageXml();
    // A new page is untitled, also for a web icon under edit: its first
    // Save asks where it goes, so no saved page file (the icon's own among
    // them) is replaced without the user choosing it. The icon keeps its
    // own page until then and takes the file chosen.
    doc->SetPathName({}, false);
    doc->SetTitle(kUntitledWebTitle);
    doc->SetModified(false);
    Invalidate(false);
}

void CWebView::OnFileOpen()
{
    CWebDoc* doc = GetWebDoc();
    if (doc == nullptr || !doc->SaveModified())
        return;
    if (const auto path = ChoosePageFileToOpen(kOpenFilter); path && doc->OnOpenDocument(*path)) {
        doc->SetPathName(*path, false);
        doc->SetModified(false);
        Services().AddRecentPage(*path);
    }
    Invalidate(false);
}

bool CWebView::SaveWebFile(bool saveAs)
{
    CWebDoc* doc = GetWebDoc();
    if (doc == nullptr)
        return false;
    // A page whose background picture is missing cannot be saved whole:
    // the user is told which picture it is before any name is asked for.
    if (doc->RefuseMissingBackground())
        return false;
    ProbeSaveName proposal = ProposeWebSaveName(doc->Title(), Services().WebViewFolder());
    if (const auto& users = doc->SaveAsProposal()) {
        // The logger's copy shown differs from the user's own page file:
        // that file is replaced only when the user says so.
        proposal = {users->string(), true};
    } else if (LiesInFolder(doc->PathName(), Services().NetCacheFolder())) {
        // The net cache lasts only as long as the session: a page read
        // from there is saved where the user chooses, in the folder of
        // the user's pages.
        std::string folder = Services().WebViewFolder();
        if (!folder.empty() && folder.back() != '/')
            folder += '/';
        proposal = {folder + doc->PathName().filename().string(), true};
    }
    const auto path = ChoosePageFileToSave(proposal.path, saveAs || proposal.askFirst, kSaveFilter);
    if (!path)
        return false;
    if (!doc->SaveWebPage(*path)) {
        MessageBoxRequest box;
        box.owner = Handle();
        box.text = "Web File " + path->string() + " Could Not be Saved";
        box.caption = std::string(kSaveCaption);
        box.icon = MessageBoxIcon::Warning;
        (void)Application::Instance().Prompts().ShowMessageBox(box);
        return false;
    }
    doc->SetModified(false);
    // A titled page is saved without a dialog: the status bar's first pane
    // says so, the file's name first, where the pane shows it, the folder
    // after.
    if (StatusSink* status = Services().Status())
        SetStatusText(*status, "Saved " + NameThenFolder(*path));
    return true;
}

bool CWebView::PrepareExit()
{
    CWebDoc* doc = GetWebDoc();
    if (doc == nullptr)
        return true;
    switch (doc->OfferToSave()) {
    case CWebDoc::SaveAnswer::Kept: return false;
    case CWebDoc::SaveAnswer::Declined:
        // The icon keeps the page its file holds.
        doc->DropChanges();
        return true;
    case CWebDoc::SaveAnswer::NothingChanged:
    case CWebDoc::SaveAnswer::Saved: break;
    }
    doc->FinishForNet();
    doc->SetModified(false);
    // Leaving closes the page: the icon the designer was opened on from its
    // dialog takes the page's background now, which the dialog shows when
    // it opens again. Changes declined above, and a new page no name was
    // saved under, leave the icon its own.
    if (CWebIcon* icon = Services().EditedWebIcon();
        icon != nullptr && icon->GetDesignFlag() && !doc->HoldsUnsavedNewPage())
        (void)TakeDesignersBackground(*icon, doc->IconsBackground(), Services());
    return true;
}

bool CWebView::HandleCommand(int id)
{
    if (id == kExitCommand)
        return !PrepareExit();  // not handled here: the main frame leaves
    return CControlHandlingView::HandleCommand(id);
}

std::intptr_t CWebView::OnMessage(Message& message)
{
    // Brought to the front: as the trending view is.
    if (message.id == kWebPageBroughtToFrontMessage)
        message.id = kPageBroughtToFrontMessage;
    return CControlHandlingView::OnMessage(message);
}

}  // namespace corvane
