#pragma once

#include "netmodel/CCorvaneDoc.h"
#include "pages/ControlWindowSettings.h"
#include "pages/PageTrackerMath.h"
#include "pages/PageXml.h"
#include "platform/Geometry.h"
#include "platform/Window.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane {

class CanvasWindow;
class CControlHandler;
class PageServices;
class RectTracker;

// The document of a designed page: the page settings and one rectangle
// tracker per display control, while the controls themselves live in the
// display-controls library on the page's control window. It writes and
// reads the page text (declaration, controls in the library's order, page
// set-up, checksum trailer), keeps that text current, copies the pictures
// a page uses next to its file and applies the user's moves and resizes to
// the library's controls. The trending and web page documents derive from it.
class CControlHandlingDoc : public CCorvaneDoc {
public:
    static constexpr int kSelectedHandleSize = 6;
    static constexpr Size kTrackerMinimum{16, 16};
    // Results of TrackSelected beyond the tracker's own.
    static constexpr int kTrackNoSuchTracker = 4;
    // How the question whether a changed page is saved ended.
    enum class SaveAnswer {
        NothingChanged,
        Saved,
        // No: the changes are to be dropped.
        Declined,
        // Cancel, or a save that failed: the page is kept as it is.
        Kept,
    };

    explicit CControlHandlingDoc(PageServices& services);
    ~CControlHandlingDoc() override;

    PageServices& Services() const { return services_; }

    // The page text with its trailer, built from the library's controls on
    // the control window and the page settings; kept as the built text.
    void BuildPageXml();
    std::string GetPageXml();
    const std::string& BuiltPageXml() const { return builtText_; }
    // Reads a page text with its trailer. A text whose trailer is missing
    // or wrong is refused with "Selected file appears to be corrupted" and
    // leaves the page as it was (false). An empty text does nothing.
    bool LoadPageXml(std::string text);
    // Replaces the page with a page text: the text is checked first, and
    // only a text that passes empties the page and is read; a refused one
    // leaves the page as it was (false).
    bool ReplacePageXml(std::string text);
    const std::string& LoadedPageXml() const { return loadedText_; }
    // Whether a page text is being read now (a box it shows lets other
    // windows run meanwhile).
    bool LoadingPage() const { return loadingPage_; }

    // Page files fetched from the logger for this page: whether one is
    // being fetched, and whether files arrived that the views have not
    // reloaded yet.
    bool PageDownloadRunning() const { return downloadRunning_; }
    bool PageFilesArrived() const { return filesArrived_; }
    void SetPageDownloadRunning(bool running) { downloadRunning_ = running; }
    void SetPageFilesArrived(bool arrived) { filesArrived_ = arrived; }
    // The views take the background and pictures from the net cache folder
    // again; the files that arrived are then shown.
    void ReloadCachedFiles();
    const std::string& RecordedControlLibVersion() const { return recordedLibVersion_; }

    // Page settings.
    const ControlWindowSettings& Settings() const { return settings_; }
    int GetPageWidth() const { return settings_.pageWidth; }
    int GetPageHeight() const { return settings_.pageHeight; }
    void SetPageWidth(int width) { settings_.pageWidth = width; }
    void SetPageHeight(int height) { settings_.pageHeight = height; }
    int GetBackgroundMode() const { return settings_.backgroundMode; }
    void SetBackgroundMode(int mode) { settings_.backgroundMode = mode; }
    int GetSecurityLevel() const { return settings_.securityLevel; }
    void SetSecurityLevel(int level) { settings_.securityLevel = level; }
    const std::string& GetBackgroundImagePath() const { return settings_.backgroundImagePath; }
    const std::string& GetBackgroundImageName() const { return settings_.backgroundImageName; }
    // Empty or "<none>" (any case) clears the background; a name with a
    // separator is a path; a bare name is taken from the net cache folder.
    // The page text is rebuilt and the views updated.
    void SetBackgroundImage(std::string_view name);
    // A background chosen by the user (Page > Background), shown from its
    // copy in the page's folder: the copy becomes the background and the
    // picture chosen is remembered while that copy stays the background.
    void SetChosenBackground(std::string_view copy, std::string_view chosen);
    // The picture the user chose for the background shown, or empty when
    // the background is not the copy of one chosen.
    std::string BackgroundChosenFrom() const;

    // The folder bare picture names are found in; the derived documents
    // choose it (none here).
    virtual void SetPageFolder(const std::optional<std::filesystem::path>& path);
    const std::string& GetPageFolder() const { return pageFolder_; }

    // The logger's copies of a page's pictures. The net cache's file of a
    // name that is drawn: with a net open, only the file that arrived from
    // the logger for it, under the name it arrived with (a copy an earlier
    // read-back left is not); without one, the folder's file of that name.
    std::optional<std::string> CachedCopy(std::string_view name) const;
    // Whether the page is the logger's, read into the net cache for the
    // open net: its pictures are drawn only from what arrived.
    bool IsLoggersPage() const;
    // The background file drawn: the background's path, or, for one in the
    // net cache, the logger's copy (CachedCopy); empty when none is.
    std::string BackgroundToDraw() const;
    // Gives the image control at index a file only to draw it (the logger's
    // copy, or none): the page keeps naming the picture as it did. It
    // stays so until the control is given another picture.
    void DrawPictureFrom(int index, const std::string& file);
    // Whether the control at index still shows the picture the page was
    // read with (drawn from that file or from the one DrawPictureFrom gave);
    // the picture name the page gives it.
    bool ShowsPagePicture(int index, std::string* pageName = nullptr) const;
    // The control at index was given another picture by the user.
    void ForgetPagePicture(int index);

    // The window the library holds this page's controls on.
    void SetControlWindow(WindowHandle window) { controlWindow_ = window; }
    WindowHandle ControlWindow() const { return controlWindow_; }

    // Copies the pictures of image controls and the background into the
    // folder under the names the logger's web store keeps (a name cut to
    // fit is told for an image control's picture, silently for the
    // background) and points the page at the copies. False (after telling
    // the user) when a copy failed.
    bool CopyImagesToFolder(const std::filesystem::path& folder);

    // Trackers, one per library control, in the library's order.
    const std::vector<std::unique_ptr<RectTracker>>& Trackers() const { return trackers_; }
    RectTracker* Tracker(int index) const;
    // A tracker for the library control at index (its rectangle, resizable
    // or not), appended; the selection stays as it is.
    void AddTrackerForControl(int index);
    void RemoveTracker(int index);
    void DeleteAllTrackers();
    void OffsetTrackers(int dx, int dy);
    // The first tracker hit at the point becomes the selected one (handle
    // size 6), every other gets none; -1 when nothing was hit.
    int SelectTrackerAt(Point point);
    // As SelectTrackerAt; also the point's offset from the control's top
    // left and whether the hit was the tracker's inside.
    int SelectTrackerForDrag(Point point, Point& grab, bool& inside);
    // The tracker SelectTrackerAt would select at the point, with the
    // selection and handles left as they are; -1 when none.
    int TrackerIndexAt(Point point) const;
    int GetSelectedIndex() const { return selected_; }
    void SetSelectedIndex(int index) { selected_ = index; }
    bool IsLocked() const { return locked_; }
    void SetLocked(bool locked);
    // Each tracker takes its control's place; the first failing library
    // call stops the walk and is returned (0 when all worked).
    int SyncTrackersFromControls();
    // Keeps every tracker inside the page and places its control on it.
    void ApplyTrackersToControls(const PageArea& page);
    // Runs the interactive tracking of one tracker in the window from the
    // point, then keeps it inside the page and places its control on it.
    // Returns whether the tracking changed the rectangle, or
    // kTrackNoSuchTracker.
    int TrackSelected(int index, CanvasWindow& window, Point point, bool allowInvert, const PageArea& page);

    // The page area of the first view (its scroll position and the page size).
    PageArea CurrentPageArea() const;
    CControlHandler* Binding() const;

    // Empties the page: trackers and the library's controls on the window.
    virtual void DeleteContents();

    bool OnNewDocument() override;
    bool OnOpenDocument(const std::filesystem::path& path) override;
    bool OnSaveDocument(const std::filesystem::path& path) override;
    void OnCloseDocument() override;

protected:
    void SetPageFolderValue(std::string folder) { pageFolder_ = std::move(folder); }
    // Called once a page file has been read and checked, just before the
    // open page is emptied for it.
    virtual void ClearForOpen() {}
    // Asks whether a changed page is saved: Yes runs save, No drops the
    // changes, Cancel keeps the page.
    SaveAnswer AskToSaveChanges(const std::function<bool()>& save);
    // As AskToSaveChanges; false when the page is kept.
    bool AskToSave(const std::function<bool()>& save) { return AskToSaveChanges(save) != SaveAnswer::Kept; }

private:
    Point FirstViewScroll() const;
    // Tells the user that the page file cannot be opened, naming it and
    // what is wrong with it.
    void RefusePageFile(const std::filesystem::path& path, std::string_view problem, bool checksumProblem) const;
    void ShowCorruptedTextBox() const;
    // Reads a page text already checked into the page.
    void ApplyPageText(std::string text, const PageXmlContent& content);
    // Places the control of the tracker on the page and the tracker on the control.
    void PlaceTracker(int index, const PageArea& page, Rect trueRect, int margin);
    // The image controls' pictures all open, have logger-side names, and
    // the oversized ones were warned about; false (after the notice) when
    // one cannot be saved.
    bool CheckImagesBeforeSave();
    // Takes a picture's copy name for the save, refused (after the notice)
    // when another picture (not the same file, nor a copy of the same
    // bytes) already took that name.
    bool TakeCopyName(
        std::vector<std::pair<std::string, std::string>>& copies, std::string name, std::string path) const;
    std::string ResolveStoredName(std::string_view name) const;
    // The picture an image control of a page read was given: the names the
    // page has for it, the file the reading showed it from and, once the
    // control is given a file only to draw, that file.
    struct PagePicture {
        std::string filename;
        std::string original;
        std::string loaded;
        std::optional<std::string> drawn;
    };
    const PagePicture* PagePictureAt(int index) const;
    // The control's settings text with the names the page has for its
    // picture in place of a file given only to draw it.
    bool ReadSettingsAsPaged(int index, std::string& settings);

    PageServices& services_;
    ControlWindowSettings settings_;
    std::string pageFolder_;
    std::string loadedText_;
    std::string recordedLibVersion_;
    std::string builtText_;
    std::vector<std::unique_ptr<RectTracker>> trackers_;
    // One per tracker: the picture the page gave an image control.
    std::vector<std::optional<PagePicture>> pagePictures_;
    int selected_ = -1;
    bool locked_ = false;
    bool loadingPage_ = false;
    // The copy made of the background the user chose, and the picture chosen.
    std::string chosenBackgroundCopy_;
    std::string chosenBackground_;
    bool downloadRunning_ = false;
    bool filesArrived_ = false;
    WindowHandle controlWindow_;
};

}  // namespace corvane
