/*
 * A scrolling editor view of a net document. It keeps a selection of raw pointers to objects the
 * document owns, and passes mouse, key and timer events to the current tool of the tool set shared
 * by every view. It draws paper, grid, objects and tool feedback through an off-screen buffer,
 * turns update hints into invalidation, and registers its commands once when it is built. Mouse
 * input reaches the tool only while activeFlag_ is set; OnActivateView sets it, and InvalObj then
 * widens by the tracker handles. Printing and preview capture the view as a bitmap first, and
 * palette drops create icons in the document.
 */
#include "netmodel/CCorvaneView.h"

#include "base/Cp1252.h"
#include "netmodel/CCorvaneDoc.h"
#include "netmodel/CCorvaneIcon.h"
#include "netmodel/CCorvaneObj.h"
#include "netmodel/CCorvaneTool.h"
#include "netmodel/CToolSet.h"
#include "netmodel/EditorEnvironment.h"
#include "netmodel/PaletteCells.h"
#include "netmodel/PaletteIconMakers.h"
#include "platform/Application.h"
#include "platform/ChildFrame.h"
#include "platform/DeviceContext.h"
#include "platform/KeyCodes.h"
#include "platform/PrintDialogs.h"
#include "platform/PromptSink.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace corvane {

namespace {

// The scroll steps of a new view, in pixels.
constexpr Size kInitialPageStep{448, 448};
constexpr Size kInitialLineStep{32, 32};

// A selected object's area grows by its tracker's handles.
constexpr int kTrackerLeft = 4;
// The handles reach 4 or 5 pixels past each edge, unevenly. InvalObj adds one more pixel on every
// side.
constexpr int kTrackerTop = 5;
constexpr int kTrackerRight = 5;
constexpr int kTrackerBottom = 4;

// Brush origins are kept within this 8-pixel lattice, so a patterned fill in the buffer lines up
// with the same fill drawn straight to the window.
constexpr int kBrushLattice = 8;

// Auto-scroll steps by direction: up, down, left, right.
constexpr std::array<Point, 4> kAutoScrollSteps = {Point{0, -CCorvaneView::kAutoScrollStep},
    Point{0, CCorvaneView::kAutoScrollStep}, Point{-CCorvaneView::kAutoScrollStep, 0},
    Point{CCorvaneView::kAutoScrollStep, 0}};

// Shown when an icon is dropped on a document with no objects. The drop still goes on.
constexpr std::string_view kPollNotice
    = "A poll of the connected logger hardware is required to build a valid Program Net. Establish a connection "
      "to the logger, then select the 'Query Logger Configuration' button on the button bar.";

// The window commands whose names the tooltips show.
struct CommandName {
    int id;
    std::string_view name;
};
// A command in the range below with no entry here, such as 32804, gets an empty tooltip.
constexpr std::array kWindowCommandNames = {
    CommandName{32802, "Program Development"},
    CommandName{32803, "Real-Time Trending"},
    CommandName{32806, "Communications"},
};
constexpr int kFirstWindowCommand = 32802;
constexpr int kLastWindowCommand = 32807;

// Unlike %, the result is never negative: -3 with divisor 8 gives a remainder of -3, which becomes
// 5.
int FloorMod(int value, int divisor)
{
    const int remainder = value % divisor;
    return remainder < 0 ? remainder + divisor : remainder;
}

// The screen's resolution, as every view and bitmap context reports it.
Size ScreenPixelsPerInch()
{
    // A 1 x 1 bitmap is enough for a memory context to report the resolution.
    Bitmap probe(1, 1);
    MemoryContext dc(probe);
    return dc.PixelsPerInch();
}

void ShowNotice(WindowHandle owner, std::string text)
{
    MessageBoxRequest request;
    request.owner = owner;
    request.text = std::move(text);
    request.buttons = MessageBoxButtons::Ok;
    Application::Instance().Prompts().ShowMessageBox(request);
}

// Returns null when the any is empty or holds any other type, including a const pointer, so such a
// hint is ignored.
template <class T> const T* AnyAs(const std::any& object) { return std::any_cast<T>(&object); }

}  // namespace

// The snap setting is read from the environment once; toggling it writes it back.
CCorvaneView::CCorvaneView(EditorEnvironment& environment)
    : environment_(environment), snapToGrid_(environment.GetSnapToGrid())
{
    RegisterCommands();
}

CCorvaneView::~CCorvaneView() = default;

Point CCorvaneView::BrushOriginFor(Point deviceTopLeft)
{
    return {FloorMod(deviceTopLeft.x, kBrushLattice), FloorMod(deviceTopLeft.y, kBrushLattice)};
}

// Null when the document is of another class, so every caller checks the result.
CCorvaneDoc* CCorvaneView::GetDocument() const { return dynamic_cast<CCorvaneDoc*>(View::GetDocument()); }

CToolSet& CCorvaneView::Tools() const { return environment_.Tools(); }

void CCorvaneView::ClientToDoc(Point& point) { point = ClientToLogical(point); }

void CCorvaneView::ClientToDoc(Rect& rect) { rect = ClientToLogical(rect); }

void CCorvaneView::DocToClient(Rect& rect) { rect = LogicalToClient(rect); }

// --- Selection.

void CCorvaneView::Select(CCorvaneObj* object, bool add)
{
    // The old selection is invalidated before it is cleared, so its highlights are erased.
    // Select(nullptr, false) therefore only deselects everything.
    if (!add) {
        OnUpdate(nullptr, view_hint::kObjects, {});
        selection_.clear();
    }
    // An object already selected is not added twice.
    if (object == nullptr || IsSelected(*object))
        return;
    selection_.push_back(object);
    InvalObj(*object);
}

void CCorvaneView::Deselect(CCorvaneObj* object)
{
    if (object == nullptr)
        return;
    const auto found = std::find(selection_.begin(), selection_.end(), object);
    if (found == selection_.end())
        return;
    selection_.erase(found);
    InvalObj(*object);
}

void CCorvaneView::SelectInRect(Rect rect, bool add)
{
    if (!add)
        Select(nullptr, false);
    // The rectangle comes in client coordinates and is tested against objects in document
    // coordinates.
    ClientToDoc(rect);
    CCorvaneDoc* document = GetDocument();
    if (document == nullptr)
        return;
    for (const auto& object : document->GetObjects())
        if (object->Intersects(rect))
            Select(object.get(), true);
}

// Unlike Deselect, this repaints nothing. OnUpdate repaints the object itself when it is removed.
void CCorvaneView::RemoveFromSelection(const CCorvaneObj& object)
{
    selection_.erase(std::remove(selection_.begin(), selection_.end(), &object), selection_.end());
}

void CCorvaneView::ClearSelectionList() { selection_.clear(); }

bool CCorvaneView::IsSelected(const CCorvaneObj& object) const
{
    return std::find(selection_.begin(), selection_.end(), &object) != selection_.end();
}

void CCorvaneView::InvalObj(const CCorvaneObj& object)
{
    Rect rect = object.Position();
    DocToClient(rect);
    if (activeFlag_ && IsSelected(object)) {
        rect.left -= kTrackerLeft;
        rect.top -= kTrackerTop;
        rect.right += kTrackerRight;
        rect.bottom += kTrackerBottom;
    }
    InvalidateRect(rect.Inflated(1, 1), false);
}

// --- Sizes.

void CCorvaneView::SetPageSize(int cx, int cy)
{
    // The size is in hundredths of an inch: 850 x 1100 at 96 pixels per inch gives 816 x 1056
    // pixels.
    const Size perInch = ScreenPixelsPerInch();
    printSize_ = {cx * perInch.width / 100, cy * perInch.height / 100};
    SetScrollSizes(printSize_);
    if (CCorvaneDoc* document = GetDocument())
        document->UpdateAllViews(nullptr);
}

void CCorvaneView::OnInitialUpdate()
{
    if (CCorvaneDoc* document = GetDocument()) {
        // Asking the print system for the paper takes its time: a new
        // document's view asks when its area is first used.
        if (document->IsPaperSizeKnown())
            SizeToPaper();
        else
            SetScrollSizesWhenNeeded([this] { SizeToPaper(); });
    }
    ScrollView::OnInitialUpdate();
    if (ChildFrame* frame = ParentFrame())
        frame->ShowMaximized();
}

void CCorvaneView::SizeToPaper()
{
    if (CCorvaneDoc* document = GetDocument()) {
        // Paper in hundredths of an inch, as SetPageSize converts it.
        const Size paper = document->GetPaperSize();
        const Size perInch = ScreenPixelsPerInch();
        SetScrollSizes({paper.width * perInch.width / 100, paper.height * perInch.height / 100}, kInitialPageStep,
            kInitialLineStep);
    }
}

bool CCorvaneView::OnScrollBy(Size delta, bool doScroll)
{
    // After a real scroll, the whole view is repainted, not just the part that came into view.
    const bool scrolled = ScrollView::OnScrollBy(delta, doScroll);
    if (doScroll && scrolled)
        Invalidate(true);
    return scrolled;
}

// --- Drawing.

void CCorvaneView::OnPrepareDC(DeviceContext& dc)
{
    ScrollView::OnPrepareDC(dc);
    dc.SetMapMode(MapMode::Text);
}

void CCorvaneView::OnDraw(DeviceContext& dc)
{
    const Rect clip = dc.ClipBox();
    if (!dc.IsPrinting()) {
        // Drawn into a buffer of the clip box's device size first, so the
        // window never shows a half-drawn net.
        const Rect device = dc.LogicalToDevice(clip).Normalized();
        Bitmap buffer(device.Width(), device.Height());
        if (!device.IsEmpty() && !buffer.IsNull()) {
            {
                MemoryContext memory(buffer);
                OnPrepareDC(memory);
                // Moving the viewport by the device corner makes the clip's top-left land at the
                // buffer's 0,0.
                memory.OffsetViewportOrigin(-device.left, -device.top);
                memory.SetBrushOrigin(BrushOriginFor(device.TopLeft()));
                memory.IntersectClipRect(clip);
                DrawContents(memory, clip);
            }
            // The origins and mapping are reset so the copy's destination is in plain device
            // pixels; the saved state is then restored.
            const int saved = dc.Save();
            dc.SetMapMode(MapMode::Text);
            dc.SetViewportOrigin({0, 0});
            dc.SetWindowOrigin({0, 0});
            dc.CopyBitmap(device.TopLeft(), buffer, {0, 0, device.Width(), device.Height()});
            dc.Restore(saved);
            return;
        }
    }
    DrawContents(dc, clip);
}

void CCorvaneView::DrawContents(DeviceContext& dc, const Rect& clip)
{
    CCorvaneDoc* document = GetDocument();
    if (document == nullptr)
        return;
    // The paper colour fills the whole clip box, which is why OnEraseBackground erases nothing.
    dc.FillRect(clip, SolidBrush(RgbFromStoredColour(document->GetPaperColor())));
    // The grid is drawn only on screen and only while snapping is on.
    if (!dc.IsPrinting() && snapToGrid_)
        DrawGrid(dc);
    if (DrawsNetText()) {
        dc.SetBackgroundMode(BackgroundMode::Transparent);
        dc.SetTextColour({0, 0, 0});
    }
    document->DrawAll(dc, App().Bitmaps(), this);
    // The gesture under way (a rubber band) shows over the objects.
    if (!dc.IsPrinting())
        Tools().CurrentTool()->DrawFeedback(*this, dc);
}

bool CCorvaneView::OnEraseBackground(DeviceContext& /*dc*/)
{
    // Drawing fills the whole clip box.
    return false;
}

void CCorvaneView::DrawGrid(DeviceContext& /*dc*/) {}

// --- Updates and activation.

void CCorvaneView::OnUpdate(View* /*sender*/, int hint, const std::any& object)
{
    switch (hint) {
    case view_hint::kAll:
        Invalidate(false);
        break;
    case view_hint::kObject:
        // Only a non-null CCorvaneObj pointer is repainted.
        if (const auto* given = AnyAs<CCorvaneObj*>(object); given != nullptr && *given != nullptr)
            InvalObj(**given);
        break;
    case view_hint::kObjects: {
        const auto* given = AnyAs<std::vector<CCorvaneObj*>>(object);
        // With no list in the hint, the current selection is repainted.
        const std::vector<CCorvaneObj*> objects = given != nullptr ? *given : selection_;
        for (const CCorvaneObj* each : objects)
            InvalObj(*each);
        break;
    }
    case view_hint::kRemoved:
        if (const auto* given = AnyAs<std::vector<CCorvaneObj*>>(object)) {
            for (const CCorvaneObj* each : *given) {
                // Each removed object is repainted, then dropped from the selection, so the
                // selection never keeps a pointer to an object that is gone.
                InvalObj(*each);
                RemoveFromSelection(*each);
            }
        }
        break;
    case view_hint::kHardware:
        OnHardwareChanged();
        Invalidate(false);
        break;
    default:
        break;
    }
}

void CCorvaneView::OnActivateView(bool activate, View* activated, View* deactivated)
{
    ScrollView::OnActivateView(activate, activated, deactivated);
    // The tool kind is shared by every view: the picture's control tool
    // belongs to the view that asked for it, and editing views take the
    // select tool back when they come to the front.
    if (activate) {
        // A view that asked for the control tool takes it again each time it comes to the front.
        if (usesCtrlTool_)
            Tools().SetCurrentKind(tool_kind::kControl);
        else if (Tools().CurrentKind() == tool_kind::kControl)
            Tools().SetCurrentKind(tool_kind::kSelect);
    }
    // Only a real change repaints the selection, so the tracker handles appear or vanish with the
    // active state.
    if (activate == activeFlag_)
        return;
    activeFlag_ = activate;
    OnUpdate(nullptr, view_hint::kObjects, {});
}

// --- Mouse and keys.

void CCorvaneView::OnMouseDown(const MouseEvent& event)
{
    // Only the left button reaches the tool; other buttons go to the scroll view.
    if (event.button != MouseButton::Left) {
        ScrollView::OnMouseDown(event);
        return;
    }
    currentMousePoint_ = event.point;
    if (activeFlag_)
        Tools().CurrentTool()->OnLButtonDown(*this, event.flags, event.point);
    Invalidate(true);
}

void CCorvaneView::OnMouseUp(const MouseEvent& event)
{
    if (event.button != MouseButton::Left) {
        ScrollView::OnMouseUp(event);
        return;
    }
    // A release at the very edge is taken for the end of a scroll-bar or
    // frame gesture, unless a drag of this view is under way: then the tool
    // must see it to release the mouse and stop scrolling.
    const bool nearEdge = event.point.x < kReleaseMargin || event.point.y < kReleaseMargin;
    // With the mouse captured, an edge release still reaches the tool.
    if (nearEdge && !HasCapture())
        return;
    currentMousePoint_ = event.point;
    if (activeFlag_)
        Tools().CurrentTool()->OnLButtonUp(*this, event.flags, event.point);
    Invalidate(true);
}

void CCorvaneView::OnMouseMove(const MouseEvent& event)
{
    currentMousePoint_ = event.point;
    if (activeFlag_)
        Tools().CurrentTool()->OnMouseMove(*this, event.flags, event.point);
    // The last flags and point are kept so the auto-scroll timer can replay the move.
    lastMouseFlags_ = event.flags;
    lastMousePoint_ = event.point;
    OnHoverMove();
}

void CCorvaneView::OnDoubleClick(const MouseEvent& event)
{
    if (event.button != MouseButton::Left) {
        ScrollView::OnDoubleClick(event);
        return;
    }
    currentMousePoint_ = event.point;
    if (activeFlag_)
        Tools().CurrentTool()->OnLButtonDblClk(*this, event.flags, event.point);
}

void CCorvaneView::OnKeyDown(const KeyEvent& event)
{
    if (event.key == key_code::kEscape && event.modifiers == key_modifier::kNone) {
        HandleCommand(view_command::kCancel);
        return;
    }
    ScrollView::OnKeyDown(event);
}

void CCorvaneView::OnHoverMove() {}

void CCorvaneView::StartConnectDrag(unsigned flags, Point point)
{
    Tools().SetCurrentKind(tool_kind::kConnect);
    // The tool kind is switched first, so the synthesised left press reaches the new tool.
    OnMouseDown({MouseButton::Left, point, flags});
}

void CCorvaneView::StartSelectPress(unsigned flags, Point point)
{
    Tools().SetCurrentKind(tool_kind::kSelect);
    OnMouseDown({MouseButton::Left, point, flags});
}

void CCorvaneView::UseCtrlTool()
{
    usesCtrlTool_ = true;
    Tools().SetCurrentKind(tool_kind::kControl);
}

void CCorvaneView::OnTimer(std::uint32_t id)
{
    if (id != kAutoScrollTimer) {
        ScrollView::OnTimer(id);
        return;
    }
    // The position is read before the replayed move, and the step is added to it. Direction 2
    // moves left by kAutoScrollStep. A direction outside 0..3 replays the move without scrolling.
    const Point position = ScrollPosition();
    OnMouseMove({MouseButton::None, lastMousePoint_, lastMouseFlags_});
    if (autoScrollDirection_ >= 0 && autoScrollDirection_ < static_cast<int>(kAutoScrollSteps.size()))
        ScrollTo(position + kAutoScrollSteps[static_cast<std::size_t>(autoScrollDirection_)]);
    Invalidate(true);
}

// --- Tooltips.

std::string CCorvaneView::OnToolTipText(int toolId)
{
    // A tool id is first taken as an icon id, looked up in the current net document, then in this
    // view's document. An icon with an id from 32802 to 32807 shows its name rather than the
    // command name. Any other id falls back to text such as "ID 7".
    if (toolId > 0 && toolId <= 0xFFFF) {
        const auto id = static_cast<std::uint16_t>(toolId);
        for (const CCorvaneDoc* document : {environment_.CurrentNetDocument(), GetDocument()}) {
            if (document == nullptr)
                continue;
            if (const CCorvaneIcon* icon = document->FindIconById(id))
                return Cp1252ToUtf8(icon->Name());
        }
    }
    if (toolId >= kFirstWindowCommand && toolId <= kLastWindowCommand) {
        for (const CommandName& command : kWindowCommandNames)
            if (command.id == toolId)
                return std::string(command.name);
        return {};
    }
    return "ID " + std::to_string(toolId);
}

// --- Commands.

void CCorvaneView::RegisterCommands()
{
    using namespace view_command;
    AddCommand(kCancel, [this](int) {
        if (HasCapture())
            ReleaseCapture();
        Tools().CurrentTool()->OnCancel(*this);
    });

    // A tool whose command does nothing, such as the rectangle, still shows its check mark when it
    // is the current kind.
    const auto toolCommand = [this](int command, int kind, bool makesCurrent) {
        if (makesCurrent)
            AddCommand(command, [this, kind](int) { Tools().SetCurrentKind(kind); });
        else
            AddCommand(command, [](int) {});
        AddUpdate(command, [this, kind](CommandState& state) { state.SetCheck(Tools().CurrentKind() == kind); });
    };
    toolCommand(kSelectionTool, tool_kind::kSelect, true);
    toolCommand(kLineTool, tool_kind::kConnect, true);
    toolCommand(kRectangleTool, tool_kind::kRectangle, false);

    AddCommand(kSnapToGrid, [this](int) {
        snapToGrid_ = !snapToGrid_;
        environment_.SetSnapToGrid(snapToGrid_);
        Invalidate(false);
    });
    AddUpdate(kSnapToGrid, [this](CommandState& state) { state.SetCheck(snapToGrid_); });

    // The layering commands act only when exactly one object is selected.
    for (const int command : {kBringToTop, kSendToBottom, kBringForward, kSendBackward}) {
        AddCommand(command, [this](int id) { MoveInList(id); });
        AddUpdate(command, [this](CommandState& state) { state.Enable(selection_.size() == 1); });
    }

    AddCommand(kProperties, [this](int) {
        if (selection_.size() == 1 && Tools().CurrentKind() == tool_kind::kSelect)
            Tools().FindTool(tool_kind::kSelect)->OnEditProperties(*this);
    });
    // An object that opens no dialog greys the command.
    AddUpdate(kProperties, [this](CommandState& state) {
        // With exactly one object selected, the command is enabled only when that object has
        // properties.
        state.Enable(selection_.size() != 1 || selection_.front()->HasProperties());
    });

    AddCommand(kSelectAll, [this](int) {
        if (CCorvaneDoc* document = GetDocument())
            for (const auto& object : document->GetObjects())
                Select(object.get(), true);
    });
    AddUpdate(kSelectAll, [this](CommandState& state) {
        const CCorvaneDoc* document = GetDocument();
        state.Enable(document != nullptr && document->GetObjectCount() > 0);
    });

    // The base view keeps no clipboard: the net view brings its own.
    AddCommand(kDelete, [](int) {});
    AddCommand(kCopy, [](int) {});
    AddUpdate(kCopy, [this](CommandState& state) { state.Enable(!selection_.empty()); });
    // Copy runs before delete, so it still sees the selection.
    AddCommand(kCut, [this](int) {
        HandleCommand(kCopy);
        HandleCommand(kDelete);
    });
    AddUpdate(kCut, [this](CommandState& state) { state.Enable(!selection_.empty()); });
    // Paste here only clears the selection, marks the document modified and repaints.
    AddCommand(kPaste, [this](int) {
        Select(nullptr, false);
        if (CCorvaneDoc* document = GetDocument()) {
            document->SetModified(true);
            document->UpdateAllViews(nullptr, view_hint::kObjects);
        }
    });

    AddCommand(kPrint, [this](int) { OnPrintCommand(true); });
    AddCommand(kPrintDirect, [this](int) { OnPrintCommand(false); });
    AddCommand(kPrintPreview, [this](int) { OnPrintPreviewCommand(); });
}

void CCorvaneView::MoveInList(int command)
{
    CCorvaneDoc* document = GetDocument();
    if (document == nullptr || selection_.size() != 1)
        return;
    CCorvaneObj* object = selection_.front();
    // The document's order is copied, changed in the copy, then written back. With A, B, C, D and
    // B selected: bring-to-top gives A, C, D, B; send-to-bottom gives B, A, C, D; forward gives A,
    // C, B, D.
    std::vector<CCorvaneObj*> order;
    for (const auto& each : document->GetObjects())
        order.push_back(each.get());
    const auto found = std::find(order.begin(), order.end(), object);
    if (found == order.end())
        return;
    switch (command) {
    case view_command::kBringToTop:
        std::rotate(found, found + 1, order.end());
        break;
    case view_command::kSendToBottom:
        std::rotate(order.begin(), found, found + 1);
        break;
    case view_command::kBringForward:
        if (found + 1 != order.end())
            std::iter_swap(found, found + 1);
        break;
    case view_command::kSendBackward:
        if (found != order.begin())
            std::iter_swap(found, found - 1);
        break;
    default:
        return;
    }
    // Bringing each object to the head, last first, leaves the list in
    // this order without taking anything out of a view's selection.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        document->MoveToFront(**it);
    InvalObj(*object);
}

// --- Printing.

std::string CCorvaneView::PrintDocumentName() const
{
    const CCorvaneDoc* document = GetDocument();
    return document != nullptr ? document->Title() : std::string("Corvane");
}

void CCorvaneView::OnPrintCommand(bool withDialog)
{
    // The image is captured before any dialog, and the page size is recomputed even when the job
    // is cancelled.
    printImage_.Capture(RenderToBitmap());
    const std::string name = PrintDocumentName();
    const std::optional<PrintSettings> job
        = withDialog ? OnPreparePrinting(name) : PreparePrintJob(Handle(), name, false);
    if (job) {
        const PrintResult result = Print(*job);
        if (!result.ok)
            ShowNotice(Handle(), result.error);
    }
    if (CCorvaneDoc* document = GetDocument())
        document->ComputePageSize();
}

void CCorvaneView::OnPrintPreviewCommand()
{
    printImage_.Capture(RenderToBitmap());
    const std::string name = PrintDocumentName();
    // Each preview setup goes through the same print dialog preparation as printing.
    RunPrintPreview(PreviewSettings(name), [this, name](const PrintSettings&) { return OnPreparePrinting(name); });
    if (CCorvaneDoc* document = GetDocument())
        document->ComputePageSize();
}

PrintResult CCorvaneView::PrintWindow(const PrintSettings& settings)
{
    printImage_.Capture(RenderToBitmap());
    return Print(settings);
}

void CCorvaneView::OnBeginPrinting()
{
    if (CCorvaneDoc* document = GetDocument())
        document->ComputePageSize();
}

bool CCorvaneView::OnPrint(DeviceContext& page, int /*pageNumber*/)
{
    // The page number is not used: the page receives the captured image.
    printImage_.PrintToDC(page);
    return false;
}

// --- Palette icons.

void CCorvaneView::SnapDropPoint(Point& point) const
{
    if (snapToGrid_)
        point = SnapToIconGrid(point);
}

bool CCorvaneView::CheckOneOnly(std::uint16_t typeCode)
{
    const CCorvaneDoc* document = GetDocument();
    std::string message = OneOnlyMessage(typeCode);
    // It returns true only when the type is limited to one, which a non-empty message shows, and
    // the document already holds one. The drop must then stop.
    if (document == nullptr || message.empty() || !HoldsIconOfType(*document, typeCode))
        return false;
    ShowNotice(Handle(), std::move(message));
    return true;
}

CCorvaneIcon* CCorvaneView::CreatePaletteIcon(int cell, Point docPoint)
{
    CCorvaneDoc* document = GetDocument();
    if (document == nullptr)
        return nullptr;
    const std::uint16_t configWord = environment_.PolledConfigWord();
    // Placement continues after the notice.
    if (document->GetObjectCount() < 1)
        ShowNotice(Handle(), std::string(kPollNotice));
    SnapDropPoint(docPoint);
    const PaletteCell* row = PaletteCellAt(cell);
    if (row == nullptr)
        return nullptr;
    const PaletteVerdict verdict
        = CheckPaletteRule(*document, cell, environment_.LoggerCapabilityByte(), configWord);
    if (!verdict.allowed) {
        // A refusal with an empty message is silent.
        if (!verdict.message.empty())
            ShowNotice(Handle(), verdict.message);
        return nullptr;
    }
    std::unique_ptr<CCorvaneIcon> made
        = environment_.PaletteMakers().Make(cell, Rect::FromPointAndSize(docPoint, row->size), kPaletteFirstBitmap + cell);
    if (!made)
        return nullptr;
    made->SetType(object_type::kIconOrControl);
    // A reference is taken before the move, because made is empty once the document owns the icon.
    CCorvaneIcon& icon = *made;
    document->SetModified(true);
    document->AddObject(std::move(made));
    // Laid out in its document, where it takes its icon id.
    icon.Layout();
    Invalidate(true);
    Rect tipArea = icon.Position();
    DocToClient(tipArea);
    // The tooltip is keyed by the icon's unique id, which OnToolTipText turns back into the icon's
    // name.
    AddToolTip(icon.UniqueId(), tipArea);
    return &icon;
}

}  // namespace corvane
