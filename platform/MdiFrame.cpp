/*
 * The application's main window for a multi-document interface: it owns a Qt main window with an
 * MDI area, the document templates, the toolbars and the status bar, and records which child frame
 * is active. Menu items, toolbar buttons and accelerator keys route a command along a chain from
 * the active view through its document, child frame, this frame and the application target. The
 * same chain answers state queries that enable menu items, buttons and status panes. An
 * application-wide event filter turns key presses into commands and restarts a single-shot timer
 * that refreshes those states after activity. Methods that need the window do nothing until Create
 * succeeds, and Close ends the program's run by posting the quit message.
 */
#include "platform/MdiFrame.h"

#include "platform/Application.h"
#include "platform/ChildFrame.h"
#include "platform/CommandPrompts.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/View.h"
#include "platform/internal/CanvasWidget.h"
#include "platform/internal/DrawingData.h"
#include "platform/internal/FrameWidgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMoveEvent>
#include <QStatusTipEvent>

#include <algorithm>

namespace corvane {

namespace {

// Toolbar buttons and status panes ask their update handlers this long after
// something happened (input, a posted message), at most that often; with
// nothing happening nothing is asked, so an idle program sleeps. A timer of
// the program that changes what a command depends on posts its news.
constexpr int kIdleUpdateMs = 100;

// Events after which command states may have changed.
bool IsActivity(QEvent::Type type)
{
    // Input, focus and visibility changes count, and so does every custom event type at or above
    // QEvent::User.
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
    case QEvent::Show:
    case QEvent::Hide: return true;
    default: return type >= QEvent::User;
    }
}

// Takes the first entry that matches; modifiers must match exactly, so Ctrl+Shift+S does not match
// an entry for Ctrl+S. A null table and no match both give 0, which callers read as no command.
int FindCommand(const AcceleratorTable* table, int key, unsigned modifiers)
{
    if (table == nullptr)
        return 0;
    for (const Accelerator& entry : table->entries)
        if (entry.key == key && entry.modifiers == modifiers)
            return entry.command;
    return 0;
}

}  // namespace

// ------------------------------------------------------------ MdiFrameImpl

MdiFrameImpl::~MdiFrameImpl()
{
    // The filter was installed on the application object in Create and must not be called once
    // destroyed; qApp is checked because the application object may already be gone at exit.
    if (accelerators && qApp != nullptr)
        qApp->removeEventFilter(accelerators.get());
    // The timer's handler calls into the frame, so it is stopped and destroyed before the window
    // goes.
    idleUpdate.reset();
    // The menus go before the bar that shows them.
    menus.clear();
    window.reset();
}

const BuiltMenuBar* MdiFrameImpl::ShownMenus() const
{
    const auto it = menus.find(shownMenu);
    return it == menus.end() ? nullptr : it->second.get();
}

// The active child's table is searched first, so a key bound in both tables runs the child's
// command; a key the child lacks falls through to the main table.
int MdiFrameImpl::AcceleratorCommand(int key, unsigned modifiers) const
{
    if (ChildFrame* child = owner.ActiveChild())
        if (const int command = FindCommand(child->Accelerators(), key, modifiers); command != 0)
            return command;
    return FindCommand(mainAccelerators, key, modifiers);
}

// Ignoring the event keeps Qt from closing the window. Close may refuse when a document is not
// saved, and it hides the window only when it succeeds.
void MainFrameWidget::closeEvent(QCloseEvent* event)
{
    // The frame decides, and hides the window itself when it closes.
    event->ignore();
    owner_.Close();
}

bool MainFrameWidget::event(QEvent* event)
{
    // Buttons and menu items tell the window their prompt as the pointer
    // comes and goes; the frame's own status bar shows it.
    if (event->type() == QEvent::StatusTip) {
        // Returning true keeps QMainWindow's own handling from seeing the tip.
        MdiFrameImpl::CallShowPrompt(owner_, static_cast<QStatusTipEvent*>(event)->tip().toStdString());
        return true;
    }
    return QMainWindow::event(event);
}

void MainFrameWidget::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // The frame's OnMove passes both corners on to every child frame.
    MdiFrameImpl::CallOnMove(owner_, {event->oldPos().x(), event->oldPos().y()}, {event->pos().x(), event->pos().y()});
}

// Installed on the application, this sees events for every object, in every window.
bool AcceleratorFilter::eventFilter(QObject* watched, QEvent* event)
{
    MdiFrameImpl& frame = owner_.Impl();
    // The update's own timer is not activity: it would wake itself forever.
    if (frame.idleUpdate && watched != frame.idleUpdate.get() && IsActivity(event->type())
        && !frame.idleUpdate->isActive())
        frame.idleUpdate->start(kIdleUpdateMs);
    // Returning false lets the event go on to its target unchanged.
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    MdiFrameImpl& impl = owner_.Impl();
    // Keys typed in other top-level windows, such as dialogs, or after Close are left alone.
    if (widget == nullptr || impl.closed || !impl.window || widget->window() != impl.window.get())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const int code = KeyFromToolkit(key->key());
    // A key the mapping does not know cannot match any table entry.
    if (code == key_code::kUnknown)
        return false;
    const int command = impl.AcceleratorCommand(code, KeyModifiersFromToolkit(key->modifiers()));
    if (command == 0)
        return false;
    // A disabled command's key does nothing, as its menu item would.
    owner_.RunEnabledCommand(command);
    // The key is consumed whether or not the command ran, so the focused widget never receives a
    // key bound to a command.
    return true;
}

// --------------------------------------------------------------- MdiFrame

MdiFrame::MdiFrame() : impl_(std::make_unique<MdiFrameImpl>(*this)) {}

// Templates own documents and their views, which sit inside child windows of the main window; bars
// and the status bar also live in it; impl_ goes last, taking menus and window with it.
MdiFrame::~MdiFrame()
{
    // Documents, frames and views go while the window they live in is whole.
    templates_.clear();
    statusBar_.reset();
    toolBars_.clear();
    impl_.reset();
}

bool MdiFrame::Create(std::string_view title, const MenuTemplate& menu, const AcceleratorTable* accelerators)
{
    MdiFrameImpl& d = *impl_;
    // A second Create is refused and leaves the first window in place.
    if (d.window)
        return false;
    d.window = std::make_unique<MainFrameWidget>(*this);
    d.area = new QMdiArea(d.window.get());
    // With history order, closing a child activates the one that was active before it.
    d.area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    d.window->setCentralWidget(d.area);
    d.window->resize(800, 600);
    // The area is the connection's context, so the handler stops with the area. Subwindows that
    // belong to no registered child are ignored.
    QObject::connect(d.area, &QMdiArea::subWindowActivated, d.area, [this](QMdiSubWindow* sub) {
        // Losing the keyboard to another window deactivates no document.
        if (sub == nullptr)
            return;
        for (ChildFrame* child : children_)
            if (child->Impl().sub == sub) {
                ChildActivated(child);
                return;
            }
    });
    d.title = std::string(title);
    d.mainMenu = &menu;
    d.mainAccelerators = accelerators;
    // Prompts come from mainMenu, set just above, so they are collected before the bar that shows
    // them is built.
    RefreshCommandPrompts();
    UpdateMenuBar();
    RefreshCaption();
    // Single-shot: the filter restarts it only while it is idle, so a burst of events causes one
    // update 100 ms after its first event, never more often.
    d.idleUpdate = std::make_unique<QTimer>();
    d.idleUpdate->setSingleShot(true);
    QObject::connect(d.idleUpdate.get(), &QTimer::timeout, d.idleUpdate.get(), [this] {
        // A hidden frame has nothing on screen to update.
        if (IsVisible())
            UpdateCommandUi();
    });
    // Started at once so command states are set before the first input arrives.
    d.idleUpdate->start(kIdleUpdateMs);
    d.accelerators = std::make_unique<AcceleratorFilter>(*this);
    qApp->installEventFilter(d.accelerators.get());
    return true;
}

// False both before Create and after Close; after Close the window still exists, hidden.
bool MdiFrame::IsOpen() const { return impl_->window != nullptr && !impl_->closed; }

void MdiFrame::ShowNormal()
{
    if (!IsOpen())
        return;
    impl_->window->showNormal();
    impl_->window->activateWindow();
}

void MdiFrame::ShowMaximized()
{
    if (!IsOpen())
        return;
    impl_->window->showMaximized();
    impl_->window->activateWindow();
}

void MdiFrame::ShowMinimized()
{
    if (IsOpen())
        impl_->window->showMinimized();
}

void MdiFrame::Hide()
{
    if (impl_->window)
        impl_->window->hide();
}

bool MdiFrame::IsVisible() const { return impl_->window && impl_->window->isVisible(); }
bool MdiFrame::IsMaximized() const { return impl_->window && impl_->window->isMaximized(); }
bool MdiFrame::IsMinimized() const { return impl_->window && impl_->window->isMinimized(); }

void MdiFrame::SetTitle(std::string_view title)
{
    impl_->title = std::string(title);
    RefreshCaption();
}

// Title "Editor" and document "Report1" give "Editor - Report1"; an empty title gives "Report1";
// with no active document, or one with an empty title, only the title remains.
std::string MdiFrame::Caption() const
{
    std::string caption = impl_->title;
    if (const Document* document = ActiveDocument(); document != nullptr && !document->Title().empty())
        caption += (caption.empty() ? "" : " - ") + document->Title();
    return caption;
}

void MdiFrame::RefreshCaption()
{
    if (impl_->window)
        impl_->window->setWindowTitle(TextToToolkit(Caption()));
}

Rect MdiFrame::WindowRect() const
{
    if (!impl_->window)
        return {};
    return FromQRect(impl_->window->geometry());
}

void MdiFrame::MoveTo(const Rect& rect)
{
    // Normalized first, so a rectangle given with its corners swapped still applies; one with zero
    // width or height is ignored.
    const Rect r = rect.Normalized();
    if (impl_->window && !r.IsEmpty())
        impl_->window->setGeometry(r.left, r.top, r.Width(), r.Height());
}

WindowPlacement MdiFrame::GetPlacement() const
{
    WindowPlacement placement;
    const MainFrameWidget* w = impl_->window.get();
    if (w == nullptr)
        return placement;
    // A minimized window is also reported as maximized; in either state geometry() is not where it
    // restores to, so normalGeometry() is read instead.
    placement.maximized = w->isMaximized() || w->isMinimized();
    placement.normal = FromQRect(placement.maximized ? w->normalGeometry() : w->geometry());
    return placement;
}

void MdiFrame::SetPlacement(const WindowPlacement& placement)
{
    if (!IsOpen())
        return;
    MainFrameWidget& w = *impl_->window;
    const Rect normal = placement.normal.Normalized();
    if (!normal.IsEmpty()) {
        // The window is restored first so that the geometry set becomes its normal one.
        if (w.isMaximized() || w.isMinimized())
            w.showNormal();
        w.setGeometry(normal.left, normal.top, normal.Width(), normal.Height());
    }
    // An empty normal rectangle gives no place to show normally, so the window is maximized.
    if (placement.maximized || normal.IsEmpty())
        w.showMaximized();
    else
        w.showNormal();
}

// ---- Documents

DocTemplate& MdiFrame::AddDocTemplate(std::unique_ptr<DocTemplate> docTemplate)
{
    // The template's own menu adds prompts, hence the refresh.
    docTemplate->main_ = this;
    templates_.push_back(std::move(docTemplate));
    RefreshCommandPrompts();
    return *templates_.back();
}

std::vector<DocTemplate*> MdiFrame::DocTemplates() const
{
    std::vector<DocTemplate*> out;
    for (const auto& t : templates_)
        out.push_back(t.get());
    return out;
}

DocTemplate* MdiFrame::FindTemplate(int resourceId) const
{
    for (const auto& t : templates_)
        if (t->ResourceId() == resourceId)
            return t.get();
    return nullptr;
}

// ---- Child frames

std::vector<ChildFrame*> MdiFrame::Children() const { return children_; }

View* MdiFrame::ActiveView() const { return active_ != nullptr ? active_->GetView() : nullptr; }

Document* MdiFrame::ActiveDocument() const { return active_ != nullptr ? active_->GetDocument() : nullptr; }

void MdiFrame::ActivateChild(ChildFrame& child)
{
    // A child never registered through ChildAdded is ignored.
    if (std::find(children_.begin(), children_.end(), &child) == children_.end())
        return;
    if (ChildFrameWidget* sub = child.Impl().sub; sub != nullptr && impl_->area != nullptr) {
        if (sub->isHidden())
            sub->show();
        // If the area's activation signal already reported this child, the ChildActivated call
        // below returns at once, because active_ already equals it.
        impl_->area->setActiveSubWindow(sub);
    }
    // The toolkit activates only what it shows; the frame's own record follows the request.
    ChildActivated(&child);
}

void MdiFrame::CascadeChildren()
{
    if (impl_->area)
        impl_->area->cascadeSubWindows();
}

void MdiFrame::TileChildren()
{
    if (impl_->area)
        impl_->area->tileSubWindows();
}

void MdiFrame::ChildAdded(ChildFrame& child) { children_.push_back(&child); }

// The old view is deactivated before the new one is activated, and each is told both views. The
// menu bar and caption follow, and OnActivateChild runs last, so it sees active_ already changed.
void MdiFrame::ChildActivated(ChildFrame* child)
{
    if (child == active_)
        return;
    ChildFrame* old = active_;
    active_ = child;
    View* oldView = old != nullptr ? old->GetView() : nullptr;
    View* newView = child != nullptr ? child->GetView() : nullptr;
    if (oldView != nullptr) {
        oldView->active_ = false;
        oldView->OnActivateView(false, newView, oldView);
    }
    if (newView != nullptr) {
        newView->active_ = true;
        newView->OnActivateView(true, newView, oldView);
    }
    UpdateMenuBar();
    RefreshCaption();
    OnActivateChild(child, old);
}

// A leaving child's view is not deactivated; when it was active, the frame is left with no active
// child and the hook hears nullptr for both.
void MdiFrame::ChildGone(ChildFrame& child)
{
    children_.erase(std::remove(children_.begin(), children_.end(), &child), children_.end());
    if (active_ != &child)
        return;
    active_ = nullptr;
    UpdateMenuBar();
    RefreshCaption();
    OnActivateChild(nullptr, nullptr);
}

void MdiFrame::UpdateMenuBar()
{
    MdiFrameImpl& d = *impl_;
    if (!d.window)
        return;
    // A child without a menu of its own shows the main menu.
    const MenuTemplate* wanted = (active_ != nullptr && active_->Menu() != nullptr) ? active_->Menu() : d.mainMenu;
    // Switching between two children that share a menu template rebuilds nothing.
    if (wanted == nullptr || wanted == d.shownMenu)
        return;
    // Built bars are cached by the template's address, so each template is built once and its
    // run-time edits are kept.
    BuiltMenuBar* built = Built(*wanted);
    built->ShowOn(*d.window->menuBar());
    d.shownMenu = wanted;
    // The new bar's top-level items get their enabled state at once instead of waiting for the
    // idle update.
    built->UpdateTopLevel([this](int id) { return QueryCommand(id); });
}

// Returns null before Create. Building on first use lets run-time edits reach a template that is
// not shown yet; they appear when it is.
BuiltMenuBar* MdiFrame::Built(const MenuTemplate& menu)
{
    MdiFrameImpl& d = *impl_;
    if (!d.window)
        return nullptr;
    auto& built = d.menus[&menu];
    if (!built)
        built = std::make_unique<BuiltMenuBar>(
            menu, [this](int id) { return QueryCommand(id); }, [this](int id) { RouteCommand(id); });
    return built.get();
}

// ---- Menus changed at run time

bool MdiFrame::InsertMenuItem(const MenuTemplate& menu, MenuPlace place, const MenuItemTemplate& item)
{
    // Like the methods below, this fails before Create and otherwise edits the cached bar for the
    // template.
    BuiltMenuBar* built = Built(menu);
    return built != nullptr && built->Insert(place, item);
}

bool MdiFrame::InsertMenuItemBefore(const MenuTemplate& menu, int commandId, const MenuItemTemplate& item)
{
    BuiltMenuBar* built = Built(menu);
    return built != nullptr && built->InsertBefore(commandId, item);
}

bool MdiFrame::RemoveMenuItem(const MenuTemplate& menu, MenuPlace place)
{
    BuiltMenuBar* built = Built(menu);
    return built != nullptr && built->Remove(place);
}

bool MdiFrame::RemoveMenuCommand(const MenuTemplate& menu, int commandId)
{
    BuiltMenuBar* built = Built(menu);
    return built != nullptr && built->RemoveCommand(commandId);
}

std::optional<MenuPlace> MdiFrame::FindMenuCommand(const MenuTemplate& menu, int commandId)
{
    BuiltMenuBar* built = Built(menu);
    return built != nullptr ? built->Find(commandId) : std::nullopt;
}

int MdiFrame::MenuItemCount(const MenuTemplate& menu, int popup)
{
    BuiltMenuBar* built = Built(menu);
    // -1 before Create.
    return built != nullptr ? built->ItemCount(popup) : -1;
}

// ---- Bars

ToolBar& MdiFrame::AddToolBar(const ToolBarTemplate& layout)
{
    // Prompts are refreshed so the new bar's buttons get their tooltips and status tips.
    toolBars_.push_back(std::make_unique<ToolBar>(*this, layout));
    RefreshCommandPrompts();
    return *toolBars_.back();
}

int MdiFrame::ToolBarCount() const { return static_cast<int>(toolBars_.size()); }

ToolBar* MdiFrame::GetToolBar(int index) const
{
    if (index < 0 || index >= ToolBarCount())
        return nullptr;
    return toolBars_[static_cast<std::size_t>(index)].get();
}

void MdiFrame::ShowToolBar(int index, bool show)
{
    if (ToolBar* bar = GetToolBar(index))
        bar->Show(show);
}

StatusBar& MdiFrame::CreateStatusBar(std::span<const StatusPaneLayout> panes)
{
    // The old bar is destroyed before the new one is made, so at most one exists at a time.
    statusBar_.reset();
    statusBar_ = std::make_unique<StatusBar>(*this, panes);
    return *statusBar_;
}

StatusBar* MdiFrame::GetStatusBar() const { return statusBar_.get(); }

// ---- Commands

std::vector<CommandTarget*> MdiFrame::ChainFrom(View* view) const
{
    // Order: the view, its document, its child frame (the active child when there is no view or it
    // has no frame), this frame, then the application target. With no active child the chain is
    // just this frame and the application target.
    if (view == nullptr)
        view = ActiveView();
    std::vector<CommandTarget*> chain;
    ChildFrame* frame = nullptr;
    if (view != nullptr) {
        chain.push_back(view);
        if (Document* document = view->GetDocument())
            chain.push_back(document);
        frame = view->ParentFrame();
    }
    if (frame == nullptr)
        frame = active_;
    if (frame != nullptr)
        chain.push_back(frame);
    // The chain holds non-const targets, and the frame handles commands through it.
    chain.push_back(const_cast<MdiFrame*>(this));
    if (appTarget_ != nullptr)
        chain.push_back(appTarget_);
    return chain;
}

// The first target that handles the command stops the search; false when none does.
bool MdiFrame::RouteCommand(int id)
{
    for (CommandTarget* target : ChainFrom(nullptr))
        if (target->HandleCommand(id))
            return true;
    return false;
}

// The state counts as answered only when some target's update handler claims it; callers treat an
// unanswered state as unknown.
CommandState MdiFrame::QueryCommand(int id)
{
    CommandState state(id);
    for (CommandTarget* target : ChainFrom(nullptr)) {
        if (target->HandleUpdate(state)) {
            state.SetAnswered(true);
            break;
        }
    }
    return state;
}

// A command no target answers is not run either, so a key bound to it does nothing and this
// returns false.
bool MdiFrame::RunEnabledCommand(int id)
{
    const CommandState state = QueryCommand(id);
    return state.Answered() && state.IsEnabled() && RouteCommand(id);
}

std::string MdiFrame::CommandPrompt(int id) const
{
    // Prompts collected from templates are checked first; an empty string when the id is found
    // nowhere.
    if (const auto found = prompts_.find(id); found != prompts_.end())
        return found->second;
    // An item put into a menu at run time carries its own prompt.
    for (const auto& [menu, built] : impl_->menus)
        for (const QAction* action : built->AllActions())
            if (CommandIdOf(action) == id)
                return action->statusTip().toStdString();
    return std::string();
}

// Rebuilt from the main menu and each template's menu; toolbar buttons then take their tips from
// CommandPrompt, which also searches menus built at run time.
void MdiFrame::RefreshCommandPrompts()
{
    prompts_.clear();
    if (impl_->mainMenu != nullptr)
        CollectCommandPrompts(impl_->mainMenu->items, prompts_);
    for (const auto& t : templates_)
        if (const MenuTemplate* menu = t->Resources().menu)
            CollectCommandPrompts(menu->items, prompts_);
    for (const auto& bar : toolBars_) {
        for (QAction* button : bar->Impl().buttons) {
            const QString prompt = TextToToolkit(CommandPrompt(CommandIdOf(button)));
            button->setToolTip(prompt);
            button->setStatusTip(prompt);
        }
    }
}

void MdiFrame::ShowPrompt(std::string_view prompt)
{
    if (statusBar_)
        statusBar_->ShowPrompt(prompt);
}

// Asks the chain about every button, the shown bar's top-level items and every status pane with a
// non-zero id.
void MdiFrame::UpdateCommandUi()
{
    const CommandQuery query = [this](int id) { return QueryCommand(id); };
    for (const auto& bar : toolBars_)
        for (QAction* button : bar->Impl().buttons)
            ApplyCommandState(*button, query(CommandIdOf(button)));
    if (const BuiltMenuBar* menus = impl_->ShownMenus())
        menus->UpdateTopLevel(query);
    if (statusBar_) {
        for (int index = 0; index < statusBar_->PaneCount(); ++index) {
            const int id = statusBar_->PaneId(index);
            if (id == 0)
                continue;
            const CommandState state = query(id);
            if (!state.Answered())
                continue;  // a pane nobody updates keeps what it was given
            statusBar_->EnablePane(index, state.IsEnabled());
            // Pane text is replaced only when the answer carries text that differs from what is
            // shown.
            if (state.Text() && *state.Text() != statusBar_->PaneText(index))
                statusBar_->SetPaneText(index, *state.Text());
        }
    }
}

// ---- Closing

bool MdiFrame::Close()
{
    // Closing a frame that is not open counts as success. If OnClose refuses, nothing is closed
    // and false is returned.
    if (!IsOpen())
        return true;
    if (!OnClose())
        return false;
    for (const auto& t : templates_)
        t->CloseDocument(false);
    OnDestroy();
    // OnDestroy runs while the frame still reads as open; after this, the filter ignores keys.
    impl_->closed = true;
    impl_->idleUpdate->stop();
    impl_->window->hide();
    // The window is hidden, not destroyed; it goes with the frame.
    App().PostQuitMessage(0);
    return true;
}

bool MdiFrame::SaveImage(const std::filesystem::path& pngPath) const
{
    // Fails before Create, when the grab gives no image, or when writing the PNG fails.
    if (!impl_->window)
        return false;
    // A picture is drawn afresh, so what the windows drew before is not
    // there to draw over: everything is erased first.
    for (QWidget* child : impl_->window->findChildren<QWidget*>())
        if (auto* canvas = dynamic_cast<CanvasWidget*>(child))
            canvas->ErasePending();
    Bitmap picture;
    picture.Data().image = ToBitmapImage(impl_->window->grab().toImage());
    return !picture.IsNull() && picture.SavePng(pngPath);
}

void MdiFrame::OnMove(Point oldTopLeft, Point newTopLeft)
{
    // Children() returns a copy, so a child leaving during the loop does not disturb it.
    for (ChildFrame* child : Children())
        ChildFrameImpl::CallOnMainFrameMoved(*child, oldTopLeft, newTopLeft);
}

// The first document that refuses stops the close; documents checked before it may already have
// been saved.
bool MdiFrame::OnClose()
{
    for (const auto& t : templates_)
        if (Document* document = t->GetDocument(); document != nullptr && !document->SaveModified())
            return false;
    return true;
}

void MdiFrame::OnDestroy() {}

void MdiFrame::OnActivateChild(ChildFrame*, ChildFrame*) {}

}  // namespace corvane
