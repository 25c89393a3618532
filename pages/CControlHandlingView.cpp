/*
 * The page designer's view draws the page, turns palette drops into library controls with
 * trackers, and runs the page size, background, security and properties dialogs. Every mouse
 * press, move and release, on the view or on a control's own window, is posted and handled in
 * OnMessage, so all of them take one path in order. Each change goes to the library through the
 * document's binding first. The tracker is then read back from the library's rectangle, and the
 * page text is rebuilt and marked modified. Drag state (dragIndex_, pressIndex_, pressRect_,
 * pressScroll_, mouseBusy_) lasts across a press, its moves and its release. Controls are moved by
 * hand when the view scrolls, so they stay lined up with the scrolled page and their trackers.
 */
#include "pages/CControlHandlingView.h"

#include "controls/CPictureEx.h"
#include "display/CControlHandler.h"
#include "netdoc/CNetDoc.h"
#include "pages/CBackgroundSetup.h"
#include "pages/CCommsWindow.h"
#include "pages/CControlHandlingDoc.h"
#include "pages/CControlHandlingFrm.h"
#include "pages/CCustomPageSetup.h"
#include "pages/CCustomWebPageHelper.h"
#include "pages/CProbePointComparer.h"
#include "pages/CSecuritySetup.h"
#include "pages/CommsWindowMessages.h"
#include "pages/PagePalette.h"
#include "pages/PageServices.h"
#include "pages/PageViewHints.h"
#include "pages/PageViewMessages.h"
#include "platform/Application.h"
#include "platform/ChildWindow.h"
#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/DeviceContext.h"
#include "platform/Dialog.h"
#include "platform/DialogTemplate.h"
#include "platform/KeyCodes.h"
#include "platform/MenuTemplate.h"
#include "platform/PictureControl.h"
#include "platform/PromptSink.h"
#include "platform/RectTracker.h"
#include "shell/LoggerFileNames.h"
#include "shell/StatusHelpers.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace corvane {
namespace {

// Two left presses on the same control less than this far apart count as a double-click even when
// the system reported two single presses; OnLeftButton compares the clock difference with it.
constexpr std::uint64_t kDoubleClickTimeMs = 500;
// In wParam of the posted left-button message, beside the mouse_flag bits:
// the press is a double-click's second one.
constexpr std::uintptr_t kDoubleClickPress = 0x10000;
// The control type the library reports for an image control; only such a control has its chosen
// picture copied into the page folder after the properties dialog.
constexpr int kImageKind = 25;
constexpr RgbColour kWhite{255, 255, 255};
// The selected control's frame: blue.
constexpr RgbColour kSelectionBlue{0, 0, 255};

// The hidden dialog that holds the background picture's control.
constexpr int kPictureId = 1;
// A single picture control that fills kBackgroundPictureRect. The dialog is only created hidden,
// and the view draws through the CPictureEx that wraps this control.
constexpr std::array kPictureHostControls = {
    ControlTemplate{ControlKind::Picture, kPictureId, "",
        {CControlHandlingView::kBackgroundPictureRect.left, CControlHandlingView::kBackgroundPictureRect.top,
            CControlHandlingView::kBackgroundPictureRect.Width(),
            CControlHandlingView::kBackgroundPictureRect.Height()}},
};
constexpr DialogTemplate kPictureHost{0, "", 520, 520, kPictureHostControls};

// The menu's only entry runs kContextPropertiesCommand, which opens the same properties dialog as
// the Properties command.
constexpr std::array kContextMenu = {MenuCommand(CControlHandlingView::kContextPropertiesCommand, "&Properties")};

}  // namespace

CControlHandlingView::CControlHandlingView(EditorEnvironment& environment, PageServices& services)
    : CCorvaneView(environment), services_(services)
{
    RegisterPageCommands();
}

// The picture wrapper is released before its hidden host, because background_ wraps a control that
// pictureHost_ owns.
CControlHandlingView::~CControlHandlingView()
{
    commsWindow_.reset();
    background_.reset();
    pictureHost_.reset();
}

// dynamic_cast gives null when the view's document is not a CControlHandlingDoc; the callers check
// for that.
CControlHandlingDoc* CControlHandlingView::GetDocument() const
{
    return dynamic_cast<CControlHandlingDoc*>(View::GetDocument());
}

void CControlHandlingView::RegisterPageCommands()
{
    AddCommand(kPageSizeCommand, [this](int) { OnPageSize(); });
    AddCommand(kBackgroundCommand, [this](int) { OnBackground(); });
    AddCommand(kSecurityCommand, [this](int) { OnSecurity(); });
    AddCommand(kPropertiesCommand, [this](int) { ShowProperties(); });
    AddCommand(kContextPropertiesCommand, [this](int) { ShowProperties(); });
    AddCommand(kDeleteCommand, [this](int) { DeleteSelected(); });
    // Cut removes the selected control just as Delete does; nothing is kept to paste.
    AddCommand(kCutCommand, [this](int) { DeleteSelected(); });
    // The selection commands are enabled only while the selected index names a tracker of the
    // document.
    const auto whileSelected = [this](CommandState& state) {
        const CControlHandlingDoc* doc = GetDocument();
        state.Enable(doc != nullptr && doc->Tracker(doc->GetSelectedIndex()) != nullptr);
    };
    for (const int id : {kPropertiesCommand, kContextPropertiesCommand, kDeleteCommand, kCutCommand})
        AddUpdate(id, whileSelected);
    // Page size, background and security stay enabled, with or without a selection.
    for (const int id : {kPageSizeCommand, kBackgroundCommand, kSecurityCommand})
        AddUpdate(id, [](CommandState& state) { state.Enable(true); });
}

void CControlHandlingView::SetLocked(bool locked)
{
    // The lock is kept on the view as well as on the document. OnDraw and the mouse handlers read
    // the view's locked_, and PlaceControl copies it onto the document after each new tracker.
    locked_ = locked;
    UpdateLockState();
}

void CControlHandlingView::UpdateLockState()
{
    if (CControlHandlingDoc* doc = GetDocument())
        doc->SetLocked(locked_);
    Invalidate(false);
}

// --- Placing, deleting, properties.

int CControlHandlingView::PlaceControl(int cell, Point point)
{
    // A cell outside 0..kLastPaletteIndex, or one PaletteKind has no kind for, is refused before
    // the library is asked; without a binding the result is kNoBinding.
    CControlHandlingDoc* doc = GetDocument();
    if (doc == nullptr || cell < 0 || cell > kLastPaletteIndex)
        return kCellRefused;
    CControlHandler* binding = doc->Binding();
    if (binding == nullptr)
        return kNoBinding;
    int index = -1;
    const std::optional<int> kind = PaletteKind(cell);
    if (!kind)
        return kCellRefused;
    // The library reports the new control's index through index. A non-zero result or a negative
    // index is a refusal, and no tracker is added. Edit mode is applied again after the add on
    // both paths.
    if (binding->AddControlToWindow(doc->ControlWindow(), *kind, point.x, point.y, index) != 0 || index < 0) {
        (void)binding->SetEditMode(editMode_);
        return kLibraryRefused;
    }
    (void)binding->SetEditMode(editMode_);
    // The tracker is appended, so the new control is the last one and becomes the selected one:
    // with 3 trackers before, the new one is index 3.
    doc->AddTrackerForControl(index);
    const int added = static_cast<int>(doc->Trackers().size()) - 1;
    doc->SetSelectedIndex(added);
    doc->SetLocked(locked_);
    doc->BuildPageXml();
    doc->SetModified();
    Invalidate(false);
    // The palette the control came from had the keys: they go to the page,
    // where Delete and the Edit keys act on the control just placed.
    TakeFocus();
    return kPlaced;
}

void CControlHandlingView::DeleteSelected()
{
    CControlHandlingDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    const int index = doc->GetSelectedIndex();
    CControlHandler* binding = doc->Binding();
    if (doc->Tracker(index) == nullptr || binding == nullptr)
        return;
    // The tracker goes only once the library let its control go.
    if (binding->RemoveWindowControl(doc->ControlWindow(), index) != 0)
        return;
    doc->RemoveTracker(index);
    // The selection is cleared rather than kept, because after the removal the same index names
    // the next control.
    doc->SetSelectedIndex(-1);
    // The controls after it move down one place: a click before the removal
    // names none of them.
    lastLeftClickIndex_ = -1;
    doc->BuildPageXml();
    doc->SetModified();
    Invalidate(false);
}

void CControlHandlingView::ShowProperties()
{
    CControlHandlingDoc* doc = GetDocument();
    // propertiesOpen_ keeps a second dialog from opening while one runs; OnLeftButton and
    // OnRightButton also do nothing while it is set.
    if (doc == nullptr || propertiesOpen_)
        return;
    const int index = doc->GetSelectedIndex();
    CControlHandler* binding = doc->Binding();
    RectTracker* tracker = doc->Tracker(index);
    if (tracker == nullptr || binding == nullptr)
        return;
    // The dialog takes the mouse only once the view lets it go.
    ReleaseMouse();
    const WindowHandle window = doc->ControlWindow();
    // The file name from before the dialog tells afterwards whether the user chose another picture
    // in it.
    std::string before;
    (void)binding->GetFilename(window, index, before);
    propertiesOpen_ = true;
    const int shown = binding->DisplayControlProperties(window, index, Handle());
    propertiesOpen_ = false;
    // Only a dialog that returns 0 changes the tracker and marks the page modified; the page text
    // is rebuilt and the view repainted either way.
    if (shown == 0) {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        if (binding->GetWindowControlLocationAndSize(window, index, x, y, width, height) == 0) {
            // The tracker keeps its own top left and takes only the library's new width and
            // height.
            const Point at = tracker->GetRect().TopLeft();
            tracker->SetRect(Rect::FromPointAndSize(at, {width, height}));
        }
        // A picture chosen in the dialog is the page's from now on.
        if (std::string after; binding->GetFilename(window, index, after) == 0 && after != before)
            doc->ForgetPagePicture(index);
        int kind = -1;
        std::string picture;
        // An image control's original picture is copied into the page folder and the control is
        // pointed at the copy; a failed copy leaves the control's file as it was.
        if (binding->GetWindowControlType(window, index, kind) == 0 && kind == kImageKind
            && binding->GetOriginalFileLocation(window, index, picture) == 0 && !picture.empty()) {
            CCustomWebPageHelper helper;
            std::string copied = picture;
            if (helper.CopyImageToFolder(copied, doc->GetPageFolder()) == 0)
                (void)binding->SetFilename(window, index, copied);
        }
        doc->SetModified();
    }
    doc->BuildPageXml();
    Invalidate(false);
}

// --- The dialogs.

void CControlHandlingView::OnPageSize()
{
    CControlHandlingDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    CCustomPageSetup dialog(
        static_cast<std::uint32_t>(doc->GetPageWidth()), static_cast<std::uint32_t>(doc->GetPageHeight()), this);
    if (dialog.DoModal() != kIdOk)
        return;
    doc->SetPageWidth(static_cast<int>(dialog.Width()));
    doc->SetPageHeight(static_cast<int>(dialog.Height()));
    // The steps after a new size run in order. The scroll range takes the new size,
    // ApplyTrackersToControls keeps each tracker inside the new page area and places its control,
    // and SyncTrackersFromControls reads back where the library put each control.
    SetPageScrollSizes();
    doc->ApplyTrackersToControls(doc->CurrentPageArea());
    (void)doc->SyncTrackersFromControls();
    LoadBackground();
    doc->BuildPageXml();
    doc->SetModified();
    Invalidate(false);
}

void CControlHandlingView::OnBackground()
{
    CControlHandlingDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    // The dialog starts as stretched when the mode is 2; on OK the mode becomes 2 when stretched
    // and 1 otherwise.
    CBackgroundSetup dialog(doc->GetBackgroundImagePath(), doc->GetBackgroundMode() == 2, IsTrendingView(), this);
    if (dialog.DoModal() != kIdOk)
        return;
    // Any OK marks the page modified, even when nothing in the dialog changed.
    doc->SetModified();
    if (dialog.IsEnabled()) {
        const std::string chosen = dialog.ImagePath();
        std::string path = chosen;
        CCustomWebPageHelper helper;
        // The chosen picture is copied into the page folder, and a failed copy is told to the
        // user. SetChosenBackground runs either way, with the path the helper left and the picture
        // chosen.
        const int copied = helper.CopyImageToFolder(path, doc->GetPageFolder());
        if (copied == CCustomWebPageHelper::kCopyFailed) {
            MessageBoxRequest box;
            box.text = CCustomWebPageHelper::FormatCannotWrite(path, doc->GetPageFolder());
            box.icon = MessageBoxIcon::Warning;
            (void)Application::Instance().Prompts().ShowMessageBox(box);
        }
        doc->SetChosenBackground(path, chosen);
    } else {
        // With the background switched off, an empty name clears it.
        doc->SetBackgroundImage({});
    }
    doc->SetBackgroundMode(dialog.IsStretched() ? 2 : 1);
    LoadBackground();
    doc->BuildPageXml();
    Invalidate(false);
}

void CControlHandlingView::OnSecurity()
{
    CControlHandlingDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    CSecuritySetup dialog(this);
    dialog.SetSecurityLevel(doc->GetSecurityLevel());
    if (dialog.DoModal() != kIdOk)
        return;
    doc->SetSecurityLevel(dialog.SecurityLevel());
    doc->BuildPageXml();
    doc->SetModified();
}

// --- Page files.

std::optional<std::filesystem::path> CControlHandlingView::ChoosePageFileToOpen(std::string_view filter)
{
    // The dialog opens in the web view folder with *.xml. A cancelled dialog or no path gives
    // nothing, and the chosen file's folder is remembered.
    FileDialogRequest request;
    request.owner = Handle();
    request.open = true;
    request.folder = services_.WebViewFolder();
    request.fileName = "*.xml";
    request.filter = std::string(filter);
    request.defaultExtension = "xml";
    request.fileMustExist = true;
    const auto result = Application::Instance().Prompts().ShowFileDialog(request);
    if (!result || result->paths.empty())
        return std::nullopt;
    const std::filesystem::path path = result->paths.front();
    services_.RememberPageFolder(path.parent_path());
    return path;
}

std::optional<std::filesystem::path> CControlHandlingView::ChoosePageFileToSave(
    const std::string& proposed, bool askFirst, std::string_view filter)
{
    // Without askFirst the proposed path is returned without a dialog. Otherwise the dialog starts
    // in its folder with its file name and asks before overwriting.
    const std::filesystem::path path = proposed;
    if (!askFirst)
        return path;
    FileDialogRequest request;
    request.owner = Handle();
    request.open = false;
    request.folder = path.parent_path().string();
    request.fileName = path.filename().string();
    request.filter = std::string(filter);
    request.defaultExtension = "xml";
    request.overwritePrompt = true;
    const auto result = Application::Instance().Prompts().ShowFileDialog(request);
    if (!result || result->paths.empty())
        return std::nullopt;
    const std::filesystem::path chosen = result->paths.front();
    services_.RememberPageFolder(chosen.parent_path());
    return chosen;
}

// --- The comms window.

void CControlHandlingView::CreateCommsWindow()
{
    // The comms window is made at most once, and only when the services give comms services. Its
    // start message is posted, so it is handled from the queue after this returns.
    if (commsWindow_ != nullptr)
        return;
    CommsWindowServices* comms = services_.CommsServices();
    if (comms == nullptr)
        return;
    commsWindow_ = std::make_unique<CCommsWindow>(*comms);
    commsWindow_->PostMessage(kCommsStartMessage);
}

void CControlHandlingView::PostCustomPagePath(const std::filesystem::path& path)
{
    if (path.empty())
        return;
    CreateCommsWindow();
    if (commsWindow_ == nullptr)
        return;
    // Asked for by the name the web store keeps it under.
    std::string name;
    // The page file is asked for by its web-store name; a name MakePictureFileName cannot use is
    // dropped without asking.
    if (MakePictureFileName(name, path.string(), nullptr) == kLoggerFileNameUnusable)
        return;
    const std::string loggerPath = std::string(kWebStoreFolder) + name;
    // The path travels in a zero-filled buffer of kPagePathSize chars. A longer path is cut to
    // kPagePathSize - 1 chars, so the last char stays zero.
    std::array<char, kPagePathSize> text{};
    loggerPath.copy(text.data(), std::min(loggerPath.size(), text.size() - 1));
    commsWindow_->PostMessage(kCommsQueueDownloadMessage, 0, 0, std::make_unique<PagePathPayload>(text));
}

void CControlHandlingView::StopCommsWindow()
{
    if (commsWindow_ != nullptr)
        commsWindow_->PostMessage(kCommsNothingMessage);
}

// --- Background.

void CControlHandlingView::EnsureBackgroundPicture()
{
    // This returns at once once background_ exists. If the hidden host cannot be made, it is
    // dropped and background_ stays null, so no background is drawn and a later call tries again.
    if (background_ != nullptr)
        return;
    pictureHost_ = std::make_unique<Dialog>(kPictureHost, this);
    if (!pictureHost_->CreateHidden()) {
        pictureHost_.reset();
        return;
    }
    if (auto* control = pictureHost_->GetControlAs<PictureControl>(kPictureId))
        background_ = std::make_unique<CPictureEx>(*control);
}

void CControlHandlingView::LoadBackground()
{
    const CControlHandlingDoc* doc = GetDocument();
    backgroundShown_ = false;
    // A background name shorter than two characters counts as none. backgroundShown_ is already
    // false, so a picture loaded before is unloaded and not drawn.
    if (doc == nullptr || doc->GetBackgroundImageName().size() < 2 || background_ == nullptr) {
        if (background_ != nullptr)
            background_->UnLoad();
        Invalidate(false);
        return;
    }
    // The logger's copy, for a background of the net cache.
    const std::string path = doc->BackgroundToDraw();
    if (!path.empty() && background_->LoadFromFile(path)) {
        backgroundShown_ = true;
        // Stretching follows the mode: 2 stretches the picture over the page.
        background_->SetStretch(doc->GetBackgroundMode() == 2);
    } else {
        background_->UnLoad();
    }
    Invalidate(false);
}

void CControlHandlingView::ReloadCachedPictures(bool hideFirst)
{
    CControlHandlingDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    if (hideFirst)
        backgroundShown_ = false;
    // Each is the logger's copy that arrived for the open net (CachedCopy),
    // never one an earlier read-back left. A background the logger's page
    // names that did not arrive is hidden; the user's own one stays.
    std::string background;
    // For a named background, the arrived copy comes first. Without one, the user's own background
    // is drawn as BackgroundToDraw gives it, but only when net page sources exist and the page is
    // not the logger's.
    if (!doc->GetBackgroundImageName().empty()) {
        if (const std::optional<std::string> copy = doc->CachedCopy(WebStoreFileName(doc->GetBackgroundImageName())))
            background = *copy;
        else if (services_.GetNetPageSources() != nullptr && !doc->IsLoggersPage())
            background = doc->BackgroundToDraw();
    }
    // Cleared again here, so a background that does not load is hidden whatever hideFirst was.
    backgroundShown_ = false;
    if (background_ != nullptr && !background.empty() && background_->LoadFromFile(background)) {
        backgroundShown_ = true;
        background_->SetStretch(doc->GetBackgroundMode() == 2);
    } else if (background_ != nullptr) {
        background_->UnLoad();
    }
    CControlHandler* binding = doc->Binding();
    if (binding == nullptr)
        return;
    // When the library cannot count the controls, their pictures are left as they are.
    int count = 0;
    if (binding->GetNumberOfWindowControls(doc->ControlWindow(), count) != 0)
        return;
    // The pictures the page was read with: a picture the user chose
    // since is left as it is.
    for (int i = 0; i < count; ++i) {
        std::string name;
        if (!doc->ShowsPagePicture(i, &name) || name.empty())
            continue;
        // The picture arrives under the name it was asked for by, also for
        // a path of another computer (C:\Users\x\logo.png). It is given to
        // the control only to draw it: the page keeps its own name.
        std::string loggerName;
        if (MakePictureFileName(loggerName, name, nullptr) == kLoggerFileNameUnusable)
            continue;
        // With an arrived copy the control draws it. On the logger's page a picture that did not
        // arrive is given no file, so nothing old is drawn; otherwise the control keeps what it
        // shows.
        if (const std::optional<std::string> copy = doc->CachedCopy(loggerName))
            doc->DrawPictureFrom(i, *copy);
        else if (doc->IsLoggersPage())
            doc->DrawPictureFrom(i, {});
    }
    Invalidate(false);
}

// --- View.

void CControlHandlingView::CheckLinks(const std::string& pageText)
{
    // An empty page text is not checked.
    if (pageText.empty())
        return;
    CProbePointComparer comparer;
    // The open net's data tags, else the points the comms window loaded
    // from the logger.
    if (const CNetDoc* net = services_.OpenNetDocument()) {
        std::vector<DataTagChannel> channels;
        // Channels are asked for by the count of connected data tags. When the read fails none are
        // added, and the comms window's points are then used below.
        if (net->GetDataTagChannels(static_cast<std::size_t>(net->CountConnectedDataTags()), channels))
            for (const DataTagChannel& channel : channels)
                (void)comparer.AddKnownNetPoint(channel.iconId, channel.tagName, channel.valueKind);
    }
    // The comms window's points are used only when the open net gave no known points.
    if (comparer.KnownPoints().empty() && commsWindow_ != nullptr)
        for (const CRealTimePointInfo& point : commsWindow_->Points())
            (void)comparer.AddKnownPoint(point.probeNumber, point.name, point.units, point.dataType);
    (void)comparer.LoadPagePoints(pageText);
    const std::string message = BuildMissingPointsMessage(comparer);
    // Nothing is shown when the comparer's message is empty.
    if (message.empty())
        return;
    MessageBoxRequest box;
    box.owner = Handle();
    box.text = message;
    box.caption = "Links";
    box.icon = MessageBoxIcon::Warning;
    (void)Application::Instance().Prompts().ShowMessageBox(box);
}

void CControlHandlingView::SetPageScrollSizes()
{
    if (const CControlHandlingDoc* doc = GetDocument())
        SetScrollSizes({doc->GetPageWidth(), doc->GetPageHeight()});
    // scrollSizesSet_ is set even without a document, so OnUpdate and OnSize treat the view as
    // sized from then on.
    scrollSizesSet_ = true;
}

void CControlHandlingView::SizeToPaper() { SetPageScrollSizes(); }

void CControlHandlingView::OnInitialUpdate()
{
    CControlHandlingDoc* doc = GetDocument();
    // A document without a control window gets the view's own window, so the library's controls
    // are held on this view.
    if (doc != nullptr && !doc->ControlWindow())
        doc->SetControlWindow(Handle());
    SetPageScrollSizes();
    ScrollTo({0, 0});
    // CheckLinks runs before CreateCommsWindow here, so unless a comms window already exists, only
    // the open net's data tags count as known points.
    if (doc != nullptr)
        CheckLinks(doc->LoadedPageXml());
    EnsureBackgroundPicture();
    if (commsWindowFlag_)
        CreateCommsWindow();
    if (auto* frame = dynamic_cast<CControlHandlingFrm*>(ParentFrame()))
        frame->SetPaletteView(this);
    LoadBackground();
    services_.RefreshRecentPageMenu();
    Invalidate(false);
}

void CControlHandlingView::OnUpdate(View* sender, int hint, const std::any& object)
{
    (void)sender;
    CControlHandlingDoc* doc = GetDocument();
    // A view updated before OnInitialUpdate sized it gets its scroll sizes and background host
    // first.
    if (!scrollSizesSet_) {
        SetPageScrollSizes();
        EnsureBackgroundPicture();
    }
    switch (hint) {
    case page_hint::kScrollReset:
        ScrollTo({0, 0});
        SetPageScrollSizes();
        Invalidate(false);
        return;
    case page_hint::kLoadText:
        // kLoadText carries the page text as a std::string in the std::any; any other type, or no
        // document, only repaints the view.
        if (const auto* text = std::any_cast<std::string>(&object); text != nullptr && doc != nullptr) {
            ScrollTo({0, 0});
            // A text that fails its check leaves the page as it is.
            if (!doc->ReplacePageXml(*text)) {
                Invalidate(false);
                return;
            }
            if (CControlHandler* binding = doc->Binding()) {
                (void)binding->SetEditMode(editMode_);
                // Written back so the controls take their places after the scroll reset.
                for (std::size_t i = 0; i < doc->Trackers().size(); ++i) {
                    const Rect r = doc->Trackers()[i]->GetRect();
                    (void)binding->SetWindowControlLocationAndSize(
                        doc->ControlWindow(), static_cast<int>(i), r.left, r.top, r.Width(), r.Height());
                }
            }
        }
        Invalidate(false);
        return;
    // Both hints reload from the net cache; the first also hides the background first.
    case page_hint::kCacheBackgroundHidden: ReloadCachedPictures(true); return;
    case page_hint::kCacheBackground: ReloadCachedPictures(false); return;
    // Any other hint repaints and reloads the background from the document.
    default:
        Invalidate(false);
        LoadBackground();
        return;
    }
}

void CControlHandlingView::OnPrepareDC(DeviceContext& dc) { ScrollView::OnPrepareDC(dc); }

// Nothing is erased here; OnDraw covers the whole client area from its white buffer.
bool CControlHandlingView::OnEraseBackground(DeviceContext&) { return false; }

void CControlHandlingView::DrawPage(DeviceContext& dc)
{
    const CControlHandlingDoc* doc = GetDocument();
    // Without a document a 1000 x 1000 page is drawn.
    const Size page = doc != nullptr ? Size{doc->GetPageWidth(), doc->GetPageHeight()} : Size{1000, 1000};
    const Rect pageRect{0, 0, page.width, page.height};
    // In edit mode the page's edge is drawn as a focus rectangle.
    if (editMode_)
        dc.DrawFocusRect(pageRect);
    if (backgroundShown_ && background_ != nullptr && background_->IsLoaded()) {
        const bool stretched = doc != nullptr && doc->GetBackgroundMode() == 2;
        // Stretched (mode 2) fills the page; otherwise the picture is drawn at its own size from
        // the page's top left.
        const Rect target = stretched ? pageRect : Rect::FromPointAndSize({0, 0}, background_->GetSize());
        // An animated picture scales its current frame surface into the target; a still one draws
        // itself.
        if (background_->IsAnimated()) {
            if (!background_->Surface().IsNull())
                dc.StretchBitmap(target, background_->Surface(),
                    {0, 0, background_->Surface().Width(), background_->Surface().Height()});
        } else {
            (void)background_->DrawToDC(dc, target);
        }
    }
}

void CControlHandlingView::OnDraw(DeviceContext& dc)
{
    const Rect client = ClientRect();
    // The page is drawn into a client-sized buffer, with the viewport moved back by the scroll
    // position, then copied at 0,0. Scrolled to (100, 40), page point (100, 40) lands on the
    // buffer's top left.
    Bitmap buffer(client.Width(), client.Height());
    // When the buffer cannot be made, the page is not drawn, but the trackers still are.
    if (!buffer.IsNull()) {
        {
            MemoryContext memory(buffer);
            memory.FillRect(client, SolidBrush(kWhite));
            memory.SetViewportOrigin({-ScrollPosition().x, -ScrollPosition().y});
            DrawPage(memory);
        }
        const int saved = dc.Save();
        dc.SetViewportOrigin({0, 0});
        dc.CopyBitmap({0, 0}, buffer, client);
        dc.Restore(saved);
    }
    const CControlHandlingDoc* doc = GetDocument();
    // A locked page shows no trackers and no selection frame.
    if (doc == nullptr || locked_)
        return;
    // Trackers are in client coordinates.
    const int saved = dc.Save();
    dc.SetViewportOrigin({0, 0});
    for (std::size_t i = 0; i < doc->Trackers().size(); ++i) {
        const RectTracker& tracker = *doc->Trackers()[i];
        // The blue frame lies 2 pixels outside the selected tracker's true rectangle. It is left
        // out while mouseBusy_ is set by a drag, handle tracking or the context menu.
        if (static_cast<int>(i) == doc->GetSelectedIndex() && !mouseBusy_)
            dc.FrameRect(tracker.TrueRect().Inflated(2, 2), SolidBrush(kSelectionBlue));
        if (tracker.HandleSize() > 0)
            tracker.Draw(dc);
    }
    dc.Restore(saved);
}

void CControlHandlingView::OnScrollPositionChanged(Point previous)
{
    CCorvaneView::OnScrollPositionChanged(previous);
    MoveControlsWithScroll();
}

void CControlHandlingView::MoveControlsWithScroll()
{
    const Point now = ScrollPosition();
    // The controls move by the scroll change reversed: scrolling from (0,0) to (30,10) gives dx
    // -30 and dy -10, so each control moves 30 left and 10 up.
    const int dx = controlsScroll_.x - now.x;
    const int dy = controlsScroll_.y - now.y;
    if (dx == 0 && dy == 0)
        return;
    // The new scroll position is stored before the document is checked, so a scroll made without a
    // document is not applied later.
    controlsScroll_ = now;
    CControlHandlingDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    CControlHandler* binding = doc->Binding();
    int count = 0;
    // Without a binding, a control window or a control count, only the trackers are shifted by the
    // same amount.
    if (binding == nullptr || !doc->ControlWindow()
        || binding->GetNumberOfWindowControls(doc->ControlWindow(), count) != 0) {
        doc->OffsetTrackers(dx, dy);
        return;
    }
    for (int i = 0; i < count; ++i) {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        if (binding->GetWindowControlLocationAndSize(doc->ControlWindow(), i, x, y, width, height) == 0)
            (void)binding->SetWindowControlLocationAndSize(doc->ControlWindow(), i, x + dx, y + dy, width, height);
        // Drawn whole at its new place, so nothing of the scrolled picture stays on it.
        (void)binding->RepaintControl(doc->ControlWindow(), i);
    }
    (void)doc->SyncTrackersFromControls();
    Invalidate(false);
}

void CControlHandlingView::OnSize(Size clientSize)
{
    CCorvaneView::OnSize(clientSize);
    // Before the first sizing nothing is synced; after it, each resize reads the controls' places
    // back into their trackers.
    if (scrollSizesSet_)
        if (CControlHandlingDoc* doc = GetDocument())
            (void)doc->SyncTrackersFromControls();
}

void CControlHandlingView::OnKillFocus()
{
    CCorvaneView::OnKillFocus();
    // The recent lists are saved each time the view loses focus.
    services_.SaveRecentLists();
}

// --- Mouse and keys: every press and move, on the view or on a control,
// comes back as a posted message and takes one path.

void CControlHandlingView::OnMouseDown(const MouseEvent& event)
{
    // Presses are posted with their flags and packed point, so they are handled in the same queue
    // order as presses forwarded from a control's own window.
    if (event.button == MouseButton::Left)
        PostMessage(kPageLeftButtonMessage, event.flags, PackPagePoint(event.point));
    else if (event.button == MouseButton::Right)
        PostMessage(kPageRightButtonMessage, event.flags, PackPagePoint(event.point));
}

void CControlHandlingView::OnMouseMove(const MouseEvent& event)
{
    // The first tracker that has a pointer for the point shows it.
    const CControlHandlingDoc* doc = GetDocument();
    // Cursors are set only while the page is unlocked and no drag runs. When no tracker claims the
    // point, the default cursor is set.
    if (doc != nullptr && !locked_ && dragIndex_ < 0) {
        bool set = false;
        for (const auto& tracker : doc->Trackers()) {
            if (tracker->SetCursor(*this, event.point)) {
                set = true;
                break;
            }
        }
        if (!set)
            SetCursor(Cursor());
    }
    // The move is posted in every case; OnDragMove ignores it when no drag runs.
    PostMessage(kPageMouseMoveMessage, event.flags, PackPagePoint(event.point));
}

void CControlHandlingView::OnMouseUp(const MouseEvent& event)
{
    // Posted, as the press was: a release handled before its press would
    // leave the drag the press starts without its end.
    if (event.button == MouseButton::Left)
        PostMessage(kPageLeftButtonUpMessage, event.flags, PackPagePoint(event.point));
}

void CControlHandlingView::OnDoubleClick(const MouseEvent& event)
{
    // The double-click stands for its second press, which the view does not
    // get otherwise; it takes the presses' path.
    if (event.button == MouseButton::Left)
        PostMessage(kPageLeftButtonMessage, event.flags | kDoubleClickPress, PackPagePoint(event.point));
}

// The context menu is opened from the right-button press path (OnRightButton) instead.
void CControlHandlingView::OnContextMenu(Point) {}

void CControlHandlingView::OnKeyDown(const KeyEvent& event)
{
    // Delete, Shift+Delete, Ctrl+X and Shift+X delete as the Delete and Cut
    // commands do; copy and paste have nothing to act on in a page and say
    // so. They act when pressed, with the modifiers held then: a hand lets
    // Ctrl or Shift go as often before the letter as after it. A key held
    // down acts once.
    if (event.autoRepeat)
        return;
    const bool shift = (event.modifiers & key_modifier::kShift) != 0;
    const bool ctrl = (event.modifiers & key_modifier::kCtrl) != 0;
    // Delete without Ctrl deletes, Shift+Delete included, and X deletes with Shift or Ctrl.
    // Ctrl+C, Ctrl+V, Ctrl+Insert and Shift+Insert only show kCannotCopyText.
    const bool deletes = (event.key == key_code::kDelete && !ctrl) || (event.key == 'X' && (shift || ctrl));
    const bool copies = (ctrl && (event.key == 'C' || event.key == 'V' || event.key == key_code::kInsert))
        || (shift && event.key == key_code::kInsert);
    if (deletes) {
        const CControlHandlingDoc* doc = GetDocument();
        // With no selected tracker the status line says so instead of deleting.
        if (doc != nullptr && doc->Tracker(doc->GetSelectedIndex()) == nullptr)
            ShowStatusText(kNoSelectionText);
        else
            DeleteSelected();
    } else if (copies) {
        ShowStatusText(kCannotCopyText);
    }
}

// Every key-up stops here.
void CControlHandlingView::OnKeyUp(const KeyEvent&) {}

void CControlHandlingView::ShowStatusText(const char* text)
{
    if (StatusSink* status = services_.Status())
        SetStatusText(*status, text);
}

void CControlHandlingView::ReleaseMouse()
{
    if (HasCapture())
        ReleaseCapture();
    // Ending a drag here also clears mouseBusy_, so the selection frame is drawn again.
    if (dragIndex_ >= 0) {
        dragIndex_ = -1;
        mouseBusy_ = false;
        Invalidate(false);
    }
}

// This undoes what the first press of a double-click did. If the tracker moved since that press,
// the control goes back to pressRect_ shifted by any scroll since, and the modified flag returns
// to what it was at the press. Pressed at y 50 with scroll y 0 and now at scroll y 20, it is put
// back at y 30.
void CControlHandlingView::CancelFirstPress()
{
    ReleaseMouse();
    CControlHandlingDoc* doc = GetDocument();
    const int index = pressIndex_;
    pressIndex_ = -1;
    if (doc == nullptr || index < 0)
        return;
    RectTracker* tracker = doc->Tracker(index);
    CControlHandler* binding = doc->Binding();
    if (tracker == nullptr || binding == nullptr)
        return;
    const Point scroll = ScrollPosition();
    const Rect found = pressRect_.Offset(pressScroll_.x - scroll.x, pressScroll_.y - scroll.y);
    if (tracker->GetRect() == found)
        return;
    (void)binding->SetWindowControlLocationAndSize(
        doc->ControlWindow(), index, found.left, found.top, found.Width(), found.Height());
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // The tracker takes the library's rectangle after the move, so tracker and control agree.
    if (binding->GetWindowControlLocationAndSize(doc->ControlWindow(), index, x, y, width, height) == 0)
        tracker->SetRect({x, y, x + width, y + height});
    doc->BuildPageXml();
    doc->SetModified(pressFoundModified_);
    Invalidate(false);
}

void CControlHandlingView::OnLeftButton(Point point, bool doubleClick)
{
    // Keys go to the view, also after a press on a control's own window.
    SetFocus();
    // A press queued before the properties dialog opened (the double-click
    // beside its own second press) does nothing while it is open.
    if (propertiesOpen_)
        return;
    lastPoint_ = point;
    CControlHandlingDoc* doc = GetDocument();
    const std::uint64_t now = Application::Instance().GetClock().NowMilliseconds();
    // A double-click is either reported by the system or timed: two presses less than
    // kDoubleClickTimeMs apart.
    const bool timedDoubleClick = hadLeftClick_ && now - lastLeftClickMs_ < kDoubleClickTimeMs;
    // Two quick clicks on two controls select the second; only a second
    // press on the control of the first is a double-click.
    const int under = doc != nullptr ? doc->TrackerIndexAt(point) : -1;
    const bool sameControl = under >= 0 && under == lastLeftClickIndex_;
    // The time and the control under the point are recorded for every press, hit or not, so the
    // next press compares with this one.
    lastLeftClickMs_ = now;
    hadLeftClick_ = true;
    lastLeftClickIndex_ = under;
    if ((doubleClick || timedDoubleClick) && sameControl) {
        // Cleared so that a third quick press starts a new pair rather than another double-click.
        hadLeftClick_ = false;
        CancelFirstPress();
        ShowProperties();
        return;
    }
    pressIndex_ = -1;
    // On a locked page, while busy or without a document, a press only takes part in double-click
    // timing.
    if (doc == nullptr || locked_ || mouseBusy_)
        return;
    Point grab;
    bool inside = false;
    const int hit = doc->SelectTrackerForDrag(point, grab, inside);
    if (hit < 0) {
        Invalidate(false);
        return;
    }
    // The press's tracker, rectangle, scroll position and modified flag are kept, so EndDrag and
    // CancelFirstPress can tell whether it moved anything and undo it.
    pressIndex_ = hit;
    pressRect_ = doc->Tracker(hit)->GetRect();
    pressScroll_ = ScrollPosition();
    pressFoundModified_ = doc->IsModified();
    // A press inside the tracker starts a drag that later posted moves carry on. The mouse is
    // captured, so moves and the release outside the view still arrive.
    if (inside) {
        grab_ = grab;
        dragIndex_ = hit;
        mouseBusy_ = true;
        SetCapture();
        Invalidate(false);
        return;
    }
    // A press on a handle or edge runs the tracker's interactive tracking in TrackSelected with
    // mouseBusy_ set. A result of 1 means the rectangle changed.
    mouseBusy_ = true;
    Invalidate(false);
    const Point scroll = ScrollPosition();
    const PageArea page{scroll.x, scroll.y, doc->GetPageWidth(), doc->GetPageHeight()};
    if (doc->TrackSelected(hit, *this, point, false, page) == 1) {
        doc->BuildPageXml();
        doc->SetModified();
    }
    mouseBusy_ = false;
    Invalidate(false);
}

void CControlHandlingView::OnRightButton(Point point)
{
    SetFocus();
    CControlHandlingDoc* doc = GetDocument();
    if (doc == nullptr || locked_ || mouseBusy_ || propertiesOpen_)
        return;
    // The right press selects the control under it; with nothing hit, no menu is shown.
    const int hit = doc->SelectTrackerAt(point);
    Invalidate(false);
    if (hit < 0)
        return;
    // mouseBusy_ holds while the menu is open, so left and right presses handled meanwhile are
    // ignored.
    mouseBusy_ = true;
    const int command = TrackPopupMenu(kContextMenu, point);
    mouseBusy_ = false;
    // A chosen entry runs through the view's command table, like the menu commands.
    if (command != 0)
        (void)HandleCommand(command);
}

void CControlHandlingView::OnDragMove(Point point)
{
    CControlHandlingDoc* doc = GetDocument();
    // A move to the point last handled is skipped.
    if (dragIndex_ < 0 || doc == nullptr || point == lastPoint_)
        return;
    lastPoint_ = point;
    RectTracker* tracker = doc->Tracker(dragIndex_);
    CControlHandler* binding = doc->Binding();
    if (tracker == nullptr || binding == nullptr)
        return;
    const Rect before = tracker->GetRect();
    const Point scroll = ScrollPosition();
    // The control's new top left is the pointer minus the grab offset, clamped by ClampDragTopLeft
    // to the page area for the control's size. A grab of (10,5) and a pointer at (200,120) give
    // (190,115) before clamping.
    const Point topLeft = ClampDragTopLeft(Point{point.x - grab_.x, point.y - grab_.y},
        PageArea{scroll.x, scroll.y, doc->GetPageWidth(), doc->GetPageHeight()}, before.Extent());
    (void)binding->MoveWindowControl(doc->ControlWindow(), dragIndex_, topLeft.x, topLeft.y);
    // Drawn whole at its new place, so nothing of where it was stays on it.
    (void)binding->RepaintControl(doc->ControlWindow(), dragIndex_);
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // The tracker follows the library's rectangle, so the place the library gave the control is
    // what is drawn.
    if (binding->GetWindowControlLocationAndSize(doc->ControlWindow(), dragIndex_, x, y, width, height) == 0)
        tracker->SetRect({x, y, x + width, y + height});
    // Only the old and new rectangles together, grown by the frame and handle margin, are
    // repainted, and at once.
    InvalidateRect(TrackerRepaintRect(before.United(tracker->GetRect())), false);
    UpdateWindow();
}

void CControlHandlingView::EndDrag()
{
    CControlHandlingDoc* doc = GetDocument();
    if (HasCapture())
        ReleaseCapture();
    mouseBusy_ = false;
    if (doc != nullptr) {
        if (const RectTracker* tracker = doc->Tracker(dragIndex_)) {
            InvalidateRect(TrackerRepaintRect(tracker->TrueRect()), false);
            // A press that moved nothing leaves the page as it was.
            const Point scroll = ScrollPosition();
            // A drag of another tracker than the one pressed also counts as a change.
            if (dragIndex_ != pressIndex_
                || tracker->GetRect() != pressRect_.Offset(pressScroll_.x - scroll.x, pressScroll_.y - scroll.y)) {
                doc->BuildPageXml();
                doc->SetModified();
            }
        }
    }
    dragIndex_ = -1;
    Invalidate(false);
}

Rect CControlHandlingView::TrackerRepaintRect(const Rect& rect) const
{
    // 2 pixels for the selection frame plus the handle size, so each side grows by 8.
    const int grow = 2 + CControlHandlingDoc::kSelectedHandleSize;
    return rect.Inflated(grow, grow);
}

std::intptr_t CControlHandlingView::OnMessage(Message& message)
{
    switch (message.id) {
    // A drop from the palette: wParam is the cell and lParam the packed point.
    case kPlaceControlMessage:
        (void)PlaceControl(static_cast<int>(message.wParam), UnpackPagePoint(message.lParam));
        return 0;
    // Placement by cell alone uses the point PalettePlacementPoint gives that cell.
    case kPlaceControlAtCellMessage: {
        const int cell = static_cast<int>(message.lParam);
        (void)PlaceControl(cell, PalettePlacementPoint(cell));
        return 0;
    }
    // When the page comes to the front, edit mode is applied again and the cache handler message
    // is posted to this view before the background reloads.
    case kPageBroughtToFrontMessage:
        services_.RefreshRecentPageMenu();
        if (CControlHandlingDoc* doc = GetDocument(); doc != nullptr && doc->Binding() != nullptr)
            (void)doc->Binding()->SetEditMode(editMode_);
        PostMessage(kPageCacheHandlerMessage);
        LoadBackground();
        return 0;
    case kPageLeftButtonMessage:
        OnLeftButton(UnpackPagePoint(message.lParam), (message.wParam & kDoubleClickPress) != 0);
        return 0;
    case kPageRightButtonMessage: OnRightButton(UnpackPagePoint(message.lParam)); return 0;
    case kPageMouseMoveMessage: OnDragMove(UnpackPagePoint(message.lParam)); return 0;
    // A release with no drag running is ignored.
    case kPageLeftButtonUpMessage:
        if (dragIndex_ >= 0)
            EndDrag();
        return 0;
    case kParentNotifyMessage: {
        // A press or move on a control reaches the view as its own.
        const ParentNotification notification = UnpackParentNotification(message.wParam, message.lParam);
        const std::intptr_t point = PackPagePoint(notification.point);
        // Forwarded presses carry no modifier flags: wParam is 0, or kDoubleClickPress for a
        // double-click on a control.
        if (notification.event == kParentNotifyMouseMove)
            PostMessage(kPageMouseMoveMessage, 0, point);
        else if (notification.event == kParentNotifyLeftButtonDown)
            PostMessage(kPageLeftButtonMessage, 0, point);
        else if (notification.event == kParentNotifyLeftButtonDoubleClick)
            PostMessage(kPageLeftButtonMessage, kDoubleClickPress, point);
        else if (notification.event == kParentNotifyRightButtonDown)
            PostMessage(kPageRightButtonMessage, 0, point);
        else if (notification.event == kParentNotifyLeftButtonUp)
            PostMessage(kPageLeftButtonUpMessage, 0, point);
        return 0;
    }
    default: return CCorvaneView::OnMessage(message);
    }
}

}  // namespace corvane
