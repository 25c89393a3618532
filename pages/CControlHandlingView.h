#pragma once

#include "netmodel/CCorvaneView.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

class CCommsWindow;
class CControlHandlingDoc;
class CPictureEx;
class Dialog;
class PageServices;

// The scroll view of the page designers. The page's display controls are
// child windows of this view's window (the library holds them); the view
// places controls from the palette, selects, moves and resizes them with
// their trackers, opens a control's own properties, deletes it, sets the
// page size, background and security level, and draws the page's
// background and the trackers. Mouse input, on the view or on a control,
// comes back to the view as posted messages, so both take one path. The
// controls are placed in client coordinates: scrolling moves them with the
// page, so a control's page position is its place plus the scroll
// position. The trending and web page views derive from it and choose
// whether it runs an embedded comms window and whether it is in edit mode.
class CControlHandlingView : public CCorvaneView {
public:
    // Its messages are those of PageViewMessages.h. Commands:
    static constexpr int kPageSizeCommand = 32842;
    static constexpr int kBackgroundCommand = 32852;
    static constexpr int kSecurityCommand = 32853;
    static constexpr int kPropertiesCommand = 32785;
    static constexpr int kContextPropertiesCommand = 32819;
    static constexpr int kDeleteCommand = 57632;
    static constexpr int kCutCommand = 57635;
    static constexpr int kCommsWindowId = 1234;
    static constexpr Rect kBackgroundPictureRect{10, 10, 500, 500};
    // Status-bar texts of the editing keys.
    static constexpr const char* kNoSelectionText = "No control selected";
    static constexpr const char* kCannotCopyText = "Controls cannot be copied; place them from the objects.";

    // Results of PlaceControl.
    static constexpr int kPlaced = 0;
    static constexpr int kCellRefused = 1;
    static constexpr int kNoBinding = 2;
    static constexpr int kLibraryRefused = 3;

    CControlHandlingView(EditorEnvironment& environment, PageServices& services);
    ~CControlHandlingView() override;

    CControlHandlingDoc* GetDocument() const;
    PageServices& Services() const { return services_; }

    bool HasCommsWindowFlag() const { return commsWindowFlag_; }
    void SetCommsWindowFlag(bool flag) { commsWindowFlag_ = flag; }
    bool IsEditMode() const { return editMode_; }
    void SetEditMode(bool editMode) { editMode_ = editMode; }
    bool IsLocked() const { return locked_; }
    void SetLocked(bool locked);
    bool IsMouseBusy() const { return mouseBusy_; }
    bool IsDragging() const { return dragIndex_ >= 0; }
    // A trending page (its background is not limited in size, the palette
    // asks for scanned data tags first).
    virtual bool IsTrendingView() const { return false; }

    // Places a control of the palette cell's kind at the client point, selects
    // it and gives the view the keyboard focus.
    int PlaceControl(int cell, Point point);
    void DeleteSelected();
    void ShowProperties();
    void LoadBackground();
    void UpdateLockState();
    // The page size, background and security dialogs.
    void OnPageSize();
    void OnBackground();
    void OnSecurity();

    // The embedded comms window (created on first use with the comms-window flag).
    CCommsWindow* CommsWindow() const { return commsWindow_.get(); }
    void PostCustomPagePath(const std::filesystem::path& path);
    void StopCommsWindow();

    bool IsBackgroundShown() const { return backgroundShown_; }
    const CPictureEx* BackgroundPicture() const { return background_.get(); }

    // View.
    void OnInitialUpdate() override;
    void OnUpdate(View* sender, int hint, const std::any& object) override;
    void OnPrepareDC(DeviceContext& dc) override;
    void OnDraw(DeviceContext& dc) override;
    std::intptr_t OnMessage(Message& message) override;

protected:
    // The page file to open, chosen in the page-file folder with the
    // filter; nothing when cancelled. Its folder becomes the page-file folder.
    std::optional<std::filesystem::path> ChoosePageFileToOpen(std::string_view filter);
    // Where Save writes: the proposed path, asked for first when askFirst
    // or saveAs (its folder then becomes the page-file folder); nothing
    // when cancelled.
    std::optional<std::filesystem::path> ChoosePageFileToSave(
        const std::string& proposed, bool askFirst, std::string_view filter);

    void OnScrollPositionChanged(Point previous) override;
    void OnMouseDown(const MouseEvent& event) override;
    void OnMouseUp(const MouseEvent& event) override;
    void OnMouseMove(const MouseEvent& event) override;
    void OnDoubleClick(const MouseEvent& event) override;
    void OnKeyDown(const KeyEvent& event) override;
    void OnKeyUp(const KeyEvent& event) override;
    void OnContextMenu(Point point) override;
    void OnSize(Size clientSize) override;
    void OnKillFocus() override;
    bool OnEraseBackground(DeviceContext& dc) override;
    void SizeToPaper() override;

private:
    void RegisterPageCommands();
    // Tells which controls of the page text are bound to no probe point or
    // to one the program does not know ("Links").
    void CheckLinks(const std::string& pageText);
    // doubleClick: the press is a double-click's second one.
    void OnLeftButton(Point point, bool doubleClick);
    // Undoes what the first press of a double-click did: its drag stops, the
    // mouse is released and its control goes back to where the press found it.
    void CancelFirstPress();
    // Lets the mouse go and stops a drag, before anything modal runs.
    void ReleaseMouse();
    // Moves every control by the change of the scroll position since they
    // were last placed, and the trackers with them.
    void MoveControlsWithScroll();
    void ShowStatusText(const char* text);
    void OnRightButton(Point point);
    void OnDragMove(Point point);
    void EndDrag();
    void CreateCommsWindow();
    void EnsureBackgroundPicture();
    void ReloadCachedPictures(bool hideFirst);
    void SetPageScrollSizes();
    Rect TrackerRepaintRect(const Rect& rect) const;
    void DrawPage(DeviceContext& dc);

    PageServices& services_;
    bool commsWindowFlag_ = false;
    bool editMode_ = true;
    bool locked_ = false;
    bool mouseBusy_ = false;
    Point lastPoint_;
    Point grab_;
    int dragIndex_ = -1;
    std::uint64_t lastLeftClickMs_ = 0;
    bool hadLeftClick_ = false;
    // The control under the last left press (-1 none): a second press makes
    // a double-click only on the same one.
    int lastLeftClickIndex_ = -1;
    // The last press that took a control: which, its rectangle then (at
    // pressScroll_), and whether the page was modified before it.
    int pressIndex_ = -1;
    Rect pressRect_;
    Point pressScroll_;
    bool pressFoundModified_ = false;
    bool propertiesOpen_ = false;
    // The scroll position the controls are placed for.
    Point controlsScroll_;
    std::unique_ptr<Dialog> pictureHost_;
    std::unique_ptr<CPictureEx> background_;
    bool backgroundShown_ = false;
    bool scrollSizesSet_ = false;
    std::unique_ptr<CCommsWindow> commsWindow_;
};

}  // namespace corvane
