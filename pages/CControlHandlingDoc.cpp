/*
 * Keeps a page's controls and their on-screen frames in step: the controls live in the display
 * binding, while trackers_ holds one move-and-resize frame per control and pagePictures_ holds, at
 * the same index, what the page itself names for each picture. Opening or loading page text first
 * checks the whole text, then adds the controls through the binding, pushes a tracker for each,
 * and points pictures either at the page's folder or, on the logger's page, at the copies that
 * arrived in the net cache. Building the page text reads every control back from the binding, with
 * the page's own picture names put back in place of any drawn copy. Saving first checks every
 * picture and background for readable files and clashing names, then copies them beside the page,
 * and only then writes the page text atomically, so a refused save leaves the old files whole.
 */
#include "pages/CControlHandlingDoc.h"

#include "base/AtomicFile.h"
#include "base/NoticeSink.h"
#include "display/CControlHandler.h"
#include "display/DisplayServices.h"
#include "netdoc/PageSources.h"
#include "pages/CCustomWebPageHelper.h"
#include "pages/FindFileIgnoringCase.h"
#include "pages/PageFileNames.h"
#include "pages/PageServices.h"
#include "pages/PageViewHints.h"
#include "pages/PageXml.h"
#include "platform/Application.h"
#include "platform/DocTemplate.h"
#include "platform/MdiFrame.h"
#include "platform/PromptSink.h"
#include "platform/RectTracker.h"
#include "platform/ScrollView.h"
#include "platform/View.h"
#include "shell/LoggerFileNames.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <utility>
#include <vector>

namespace corvane {
namespace {

// Holds a flag set for as long as it lives.
class FlagScope {
public:
    // The flag is set on construction and cleared on destruction, so it drops back even when the
    // load returns early on a bad checksum; it is cleared to false whatever it held before.
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

// Controls whose type equals this are the ones whose file names are handled as pictures here.
constexpr int kImageKind = 25;
// A page text larger than this is no page.
constexpr std::size_t kLargestPageFile = 16u << 20;

bool DocNameEquals(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Either slash marks a path: "pics\\a.png" and "pics/a.png" both count as paths, while "a.png" is
// a bare name.
bool HasSeparator(std::string_view path) { return path.find_first_of("/\\") != std::string_view::npos; }

// "cache" becomes "cache/" and "cache/" stays as it is; an empty folder stays empty, so appending
// a name to it gives the bare name.
std::string WithSeparator(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// The parent folder with a trailing '/', as used in the cannot-write notice.
std::string FolderOf(const std::filesystem::path& path) { return WithSeparator(path.parent_path().string()); }

// One picture: one file, or a picture and its copy beside the page.
bool SamePicture(const std::string& a, const std::string& b)
{
    // The error_code form keeps equivalent from throwing when either file is missing; in that case
    // the byte comparison below decides.
    std::error_code error;
    if (a == b || std::filesystem::equivalent(a, b, error))
        return true;
    // Both files must read without error, and within the size limit, before their bytes are
    // compared; identical contents count as one picture, so an original and its copy beside the
    // page are not a name clash.
    const FileContents first = ReadWholeFile(a, kLargestPageFile);
    const FileContents second = ReadWholeFile(b, kLargestPageFile);
    return first.error.kind == FileErrorKind::None && second.error.kind == FileErrorKind::None
        && first.bytes == second.bytes;
}

// A cut logger-side name is told through the main frame, as a warning.
class PostedNotices final : public NoticeSink {
public:
    // Handed to MakePictureFileName during the copy before save; the notice's second text and its
    // style are dropped, and each notice is posted as a warning.
    explicit PostedNotices(PageServices& services) : services_(services) {}
    void ShowNotice(std::string_view text, std::string_view, NoticeStyle) override
    {
        services_.PostNotice(std::string(text), PageServices::kNoticeWarning);
    }

private:
    PageServices& services_;
};

// A resizable control gets a solid line, a hatched border and handles outside its rectangle; any
// other control gets only the hatched border.
unsigned TrackerStyle(bool resizable)
{
    return resizable ? tracker_style::kSolidLine | tracker_style::kHatchedBorder | tracker_style::kResizeOutside
                     : tracker_style::kHatchedBorder;
}

}  // namespace

CControlHandlingDoc::CControlHandlingDoc(PageServices& services) : services_(services) {}

// The trackers and picture records go with the document; the binding's controls are released
// elsewhere, by DeleteContents.
CControlHandlingDoc::~CControlHandlingDoc() { DeleteAllTrackers(); }

// Fetched anew on each call from the display services and possibly null, which is why every caller
// checks it before use.
CControlHandler* CControlHandlingDoc::Binding() const { return services_.Display().ControlHandler(); }

// Only a scrolling first view has a scroll position; with any other view, or no view at all, the
// origin is used.
Point CControlHandlingDoc::FirstViewScroll() const
{
    if (const auto* scroll = dynamic_cast<const ScrollView*>(FirstView()))
        return scroll->ScrollPosition();
    return {0, 0};
}

// The visible page area starts at the scroll position and has the page size taken from the
// settings.
PageArea CControlHandlingDoc::CurrentPageArea() const
{
    const Point scroll = FirstViewScroll();
    return PageArea{scroll.x, scroll.y, settings_.pageWidth, settings_.pageHeight};
}

// --- The page text.

void CControlHandlingDoc::BuildPageXml()
{
    // Controls are read in binding order. A name or type that cannot be read becomes an empty
    // style or type -1, and a location that cannot be read keeps the record's default position.
    std::vector<PageControlRecord> controls;
    if (CControlHandler* binding = Binding(); binding != nullptr && controlWindow_) {
        int count = 0;
        // When the count cannot be read, the text is built from the page settings alone, with no
        // controls.
        if (binding->GetNumberOfWindowControls(controlWindow_, count) == 0) {
            const Point scroll = FirstViewScroll();
            for (int i = 0; i < count; ++i) {
                PageControlRecord record;
                if (binding->GetWindowControlName(controlWindow_, i, record.style) != 0)
                    record.style.clear();
                if (binding->GetWindowControlType(controlWindow_, i, record.type) != 0)
                    record.type = -1;
                int x = 0;
                int y = 0;
                if (binding->GetWindowControlLocationAndSize(controlWindow_, i, x, y, record.width, record.height)
                    == 0) {
                    // The binding reports view positions, so the scroll offset is added to get
                    // page positions: x 10 with a scroll of 200 is stored as 210.
                    record.x = x + scroll.x;
                    record.y = y + scroll.y;
                }
                std::string settings;
                if (ReadSettingsAsPaged(i, settings))
                    record.settings = std::move(settings);
                controls.push_back(std::move(record));
            }
        }
    }
    // builtText_ is replaced on every call; it is the text a save writes to disk.
    builtText_ = corvane::BuildPageXml(controls, settings_, services_.ControlLibVersion());
}

// Yields the settings text for one control; true only when the binding gave a positive length and
// the text itself.
bool CControlHandlingDoc::ReadSettingsAsPaged(int index, std::string& settings)
{
    CControlHandler* binding = Binding();
    if (binding == nullptr)
        return false;
    // A file given only to draw the picture is not the page's: the page's
    // own names are put back while the library writes the settings.
    std::string filename;
    std::string original;
    bool filenameBack = false;
    bool originalBack = false;
    // Only a picture that was drawn from a copy is swapped, and only while the control still shows
    // that copy under a name that differs from the page's own.
    if (const PagePicture* picture = PagePictureAt(index); picture != nullptr && picture->drawn) {
        if (binding->GetFilename(controlWindow_, index, filename) == 0 && filename == *picture->drawn
            && filename != picture->filename)
            filenameBack = binding->SetFilename(controlWindow_, index, picture->filename) == 0;
        if (binding->GetOriginalFileLocation(controlWindow_, index, original) == 0 && original == *picture->drawn
            && original != picture->original)
            originalBack = binding->SetOriginalFileLocation(controlWindow_, index, picture->original) == 0;
    }
    // The settings are read with exactly the length the library gives.
    int length = 0;
    // A length of 0 counts as a failed read and leaves settings untouched, so the caller keeps the
    // record's empty settings.
    const bool read = binding->GetLengthOfWindowControlXmlString(controlWindow_, index, length) == 0 && length > 0
        && binding->GetWindowControlXmlSettingsString(controlWindow_, index, length, settings) == 0;
    // The drawn copy is restored whether or not the read succeeded, so the control goes on showing
    // what it showed before.
    if (filenameBack)
        (void)binding->SetFilename(controlWindow_, index, filename);
    if (originalBack)
        (void)binding->SetOriginalFileLocation(controlWindow_, index, original);
    return read;
}

std::string CControlHandlingDoc::GetPageXml()
{
    // The text is always rebuilt, so it reflects moves and edits made since the last build.
    BuildPageXml();
    return builtText_;
}

void CControlHandlingDoc::ShowCorruptedTextBox() const
{
    MessageBoxRequest box;
    if (const View* view = FirstView())
        box.owner = view->Handle();
    box.text = "Selected file appears to be corrupted";
    box.caption = "Checksum mismatch";
    box.icon = MessageBoxIcon::Warning;
    (void)Application::Instance().Prompts().ShowMessageBox(box);
}

// problem is the reason shown under the path; checksumProblem picks the corrupted-file wording
// instead of the cannot-open wording.
void CControlHandlingDoc::RefusePageFile(
    const std::filesystem::path& path, std::string_view problem, bool checksumProblem) const
{
    MessageBoxRequest box;
    // Owned by the page's own window, so that window stays the active one.
    if (const View* view = FirstView())
        box.owner = view->Handle();
    if (checksumProblem) {
        box.text = "Selected file appears to be corrupted\n\n";
        box.caption = "Checksum mismatch";
    } else {
        box.text = "The page file cannot be opened.\n\n";
        box.caption = "Open File";
    }
    box.text += path.string() + "\n" + std::string(problem) + "\n\nThe open page is unchanged.";
    box.icon = MessageBoxIcon::Warning;
    (void)Application::Instance().Prompts().ShowMessageBox(box);
}

// Adds the text's controls to those already on the page; an empty text changes nothing and still
// counts as success.
bool CControlHandlingDoc::LoadPageXml(std::string text)
{
    if (text.empty())
        return true;
    const FlagScope loading(loadingPage_);
    // The checksum is verified before anything is added, so a corrupted text leaves the page
    // exactly as it was.
    if (VerifyChecksum(text) != 0) {
        ShowCorruptedTextBox();
        return false;
    }
    const PageXmlContent content = ReadPageXml(text);
    ApplyPageText(std::move(text), content);
    return true;
}

bool CControlHandlingDoc::ReplacePageXml(std::string text)
{
    if (text.empty())
        return true;
    const FlagScope loading(loadingPage_);
    if (VerifyChecksum(text) != 0) {
        ShowCorruptedTextBox();
        return false;
    }
    const PageXmlContent content = ReadPageXml(text);
    // Unlike LoadPageXml, the old controls and trackers are cleared, but only after the checksum
    // and the parse have passed.
    DeleteContents();
    ApplyPageText(std::move(text), content);
    return true;
}

// Each control the binding accepts is given a tracker in the order the text lists them; a control
// the binding refuses gets no tracker.
void CControlHandlingDoc::ApplyPageText(std::string text, const PageXmlContent& content)
{
    CControlHandler* binding = Binding();
    if (binding != nullptr && controlWindow_) {
        for (const PageControlText& control : content.controls) {
            int index = -1;
            if (binding->AddControlFromSettings(controlWindow_, control.kind, control.text, index) == 0 && index >= 0)
                AddTrackerForControl(index);
        }
    }
    // Receives settings_, recordedLibVersion_ and pageFolder_, which is why the logger's-page test
    // comes only after it.
    ApplyPageSetup(content.pageSetup, settings_, recordedLibVersion_, pageFolder_);
    const bool loggersPage = IsLoggersPage();
    // On the logger's page the background becomes the cached copy of the stored name, or the page
    // folder joined with that name when no copy is cached.
    if (loggersPage && !settings_.backgroundImageName.empty()) {
        // The logger's page shows the background that arrived, under the
        // name it arrived with.
        if (const std::optional<std::string> copy = CachedCopy(settings_.backgroundImageName))
            settings_.backgroundImagePath = *copy;
        else
            settings_.backgroundImagePath = WithSeparator(pageFolder_) + settings_.backgroundImageName;
    }

    // Pictures stored by their bare names are found in the page's folder,
    // and so are those whose stored path this computer does not have (a
    // page made elsewhere, whose pictures came with it). The logger's page
    // shows the logger's copies of its pictures that arrived, and no file
    // for the others, while it keeps naming them as it does.
    if (binding != nullptr && controlWindow_) {
        int count = 0;
        if (binding->GetNumberOfWindowControls(controlWindow_, count) == 0) {
            for (int i = 0; i < count; ++i) {
                int kind = -1;
                std::string name;
                if (binding->GetWindowControlType(controlWindow_, i, kind) != 0 || kind != kImageKind
                    || binding->GetFilename(controlWindow_, i, name) != 0)
                    continue;
                // A picture slot exists only for indices that AddTrackerForControl sized
                // pagePictures_ to cover; the record starts with every name equal to the control's
                // file, nothing drawn, and the original location then read from the binding.
                if (static_cast<std::size_t>(i) < pagePictures_.size()) {
                    PagePicture picture{name, name, name, std::nullopt};
                    (void)binding->GetOriginalFileLocation(controlWindow_, i, picture.original);
                    pagePictures_[static_cast<std::size_t>(i)] = std::move(picture);
                }
                if (loggersPage) {
                    std::string loggerName;
                    std::optional<std::string> copy;
                    // A name the logger cannot use gets no copy, and the control is then drawn
                    // from an empty file name while its original keeps the page's own name.
                    if (!name.empty() && MakePictureFileName(loggerName, name, nullptr) != kLoggerFileNameUnusable)
                        copy = CachedCopy(loggerName);
                    if (!name.empty())
                        DrawPictureFrom(i, copy.value_or(std::string()));
                    // The logger's page skips the folder lookup below: its pictures are only ever
                    // the cached copies.
                    continue;
                }
                std::error_code missing;
                // A stored path missing on this computer falls back to its last component when the
                // page folder holds that file in any case: "C:/pics/Logo.PNG" is missing, the
                // folder holds "logo.png", so the name becomes "Logo.PNG".
                if (HasSeparator(name) && !std::filesystem::exists(name, missing) && !pageFolder_.empty()) {
                    const std::string bare = name.substr(name.find_last_of("/\\") + 1);
                    if (FindFileIgnoringCase(pageFolder_, bare))
                        name = bare;
                }
                // Bare names longer than one character are pointed at the page folder, and loaded
                // records that path so ShowsPagePicture still recognises it.
                if (name.size() > 1 && !HasSeparator(name)) {
                    const std::string path = ResolveStoredName(name);
                    (void)binding->SetFilename(controlWindow_, i, path);
                    (void)binding->SetOriginalFileLocation(controlWindow_, i, path);
                    if (static_cast<std::size_t>(i) < pagePictures_.size()
                        && pagePictures_[static_cast<std::size_t>(i)])
                        pagePictures_[static_cast<std::size_t>(i)]->loaded = path;
                }
            }
        }
    }
    loadedText_ = std::move(text);
    // The stored text is kept as loaded, while the built text reflects where the controls and
    // pictures actually ended up.
    BuildPageXml();
    UpdateAllViews(nullptr);
}

std::string CControlHandlingDoc::ResolveStoredName(std::string_view name) const
{
    // Case is ignored when matching a file in the folder: "logo.png" resolves to ".../Logo.PNG" if
    // that exists, and otherwise to the folder plus "/logo.png".
    if (const auto found = FindFileIgnoringCase(pageFolder_, name))
        return found->string();
    return WithSeparator(pageFolder_) + std::string(name);
}

// --- Page settings.

void CControlHandlingDoc::SetBackgroundImage(std::string_view name)
{
    if (name.empty() || DocNameEquals(name, "<none>")) {
        settings_.backgroundImagePath.clear();
        settings_.backgroundImageName.clear();
    } else {
        // A bare name is the net cache's file; with a net open, the logger's
        // copy under the name it arrived with when it did.
        std::string path;
        // A path is kept as given. A bare name goes to the logger's copy when there is one, and
        // otherwise to the net cache folder joined with the name.
        if (HasSeparator(name))
            path = std::string(name);
        else if (const std::optional<std::string> copy = CachedCopy(name))
            path = *copy;
        else
            path = services_.NetCacheFolder() + std::string(name);
        settings_.backgroundImagePath = path;
        // The stored name is always the last component of whichever path was chosen.
        settings_.backgroundImageName = std::filesystem::path(path).filename().string();
    }
    BuildPageXml();
    UpdateAllViews(nullptr);
}

void CControlHandlingDoc::SetChosenBackground(std::string_view copy, std::string_view chosen)
{
    SetBackgroundImage(copy);
    // Remembers the path actually set, so a later change of background can be told apart from this
    // one; an empty path also clears the chosen name.
    chosenBackgroundCopy_ = settings_.backgroundImagePath;
    chosenBackground_ = chosenBackgroundCopy_.empty() ? std::string() : std::string(chosen);
}

std::string CControlHandlingDoc::BackgroundChosenFrom() const
{
    // A background set since (a page opened, saved elsewhere or another
    // background) is no longer the copy of the one chosen.
    if (chosenBackgroundCopy_.empty() || settings_.backgroundImagePath != chosenBackgroundCopy_)
        return {};
    return chosenBackground_;
}

void CControlHandlingDoc::SetPageFolder(const std::optional<std::filesystem::path>&) {}

// --- The logger's copies.

std::optional<std::string> CControlHandlingDoc::CachedCopy(std::string_view name) const
{
    // A name containing a separator is never treated as a cached copy. With net page sources open,
    // those sources decide which file is the logger's copy; otherwise the copy is a plain file of
    // that name in the cache folder.
    const std::string cache = services_.NetCacheFolder();
    if (cache.empty() || name.empty() || HasSeparator(name))
        return std::nullopt;
    if (const PageSources* sources = services_.GetNetPageSources()) {
        const std::optional<std::filesystem::path> copy = sources->LoggersCopy(cache, name);
        return copy ? std::optional<std::string>(copy->string()) : std::nullopt;
    }
    const std::filesystem::path file = std::filesystem::path(cache) / std::string(name);
    std::error_code error;
    // The error_code form makes a missing or unreadable entry count as having no copy instead of
    // throwing.
    if (!std::filesystem::is_regular_file(file, error))
        return std::nullopt;
    return file.string();
}

bool CControlHandlingDoc::IsLoggersPage() const
{
    // Folders are compared after lexical normalising with trailing slashes trimmed, so "cache/./"
    // and "cache" compare equal; nothing on disk is consulted.
    const auto normal = [](std::string_view folder) {
        std::string text = std::filesystem::path(folder).lexically_normal().string();
        while (text.size() > 1 && text.back() == '/')
            text.pop_back();
        return text;
    };
    const std::string cache = services_.NetCacheFolder();
    // This is true only while net page sources are open and both folders are known.
    return services_.GetNetPageSources() != nullptr && !pageFolder_.empty() && !cache.empty()
        && normal(pageFolder_) == normal(cache);
}

std::string CControlHandlingDoc::BackgroundToDraw() const
{
    const std::string& path = settings_.backgroundImagePath;
    // Only a background inside the net cache is swapped for the logger's copy of the same file
    // name, and it becomes empty when no copy arrived; any other path is drawn as it stands.
    if (path.empty() || services_.GetNetPageSources() == nullptr || !LiesInFolder(path, services_.NetCacheFolder()))
        return path;
    return CachedCopy(std::filesystem::path(path).filename().string()).value_or(std::string());
}

const CControlHandlingDoc::PagePicture* CControlHandlingDoc::PagePictureAt(int index) const
{
    // Null for an index out of range or for a slot that was never filled or has been forgotten.
    if (index < 0 || static_cast<std::size_t>(index) >= pagePictures_.size()
        || !pagePictures_[static_cast<std::size_t>(index)])
        return nullptr;
    return &*pagePictures_[static_cast<std::size_t>(index)];
}

void CControlHandlingDoc::DrawPictureFrom(int index, const std::string& file)
{
    CControlHandler* binding = Binding();
    // Does nothing for a control that has no picture record.
    if (binding == nullptr || PagePictureAt(index) == nullptr)
        return;
    PagePicture& picture = *pagePictures_[static_cast<std::size_t>(index)];
    (void)binding->SetFilename(controlWindow_, index, file);
    // The copy is also where a save takes the picture from; without one
    // the control keeps the page's own name for it.
    (void)binding->SetOriginalFileLocation(controlWindow_, index, file.empty() ? picture.original : file);
    // drawn records the file even when it is empty, which is the state ReadSettingsAsPaged and
    // ShowsPagePicture compare against.
    picture.drawn = file;
}

bool CControlHandlingDoc::ShowsPagePicture(int index, std::string* pageName) const
{
    const PagePicture* picture = PagePictureAt(index);
    CControlHandler* binding = Binding();
    std::string current;
    // This is true only while the control still shows the file loading set or the copy that was
    // drawn; once a different picture is chosen it is false.
    if (picture == nullptr || binding == nullptr || binding->GetFilename(controlWindow_, index, current) != 0
        || (current != picture->loaded && current != picture->drawn))
        return false;
    if (pageName != nullptr)
        *pageName = picture->filename;
    return true;
}

void CControlHandlingDoc::ForgetPagePicture(int index)
{
    // The slot is emptied rather than erased, so the other controls keep their indices.
    if (index >= 0 && static_cast<std::size_t>(index) < pagePictures_.size())
        pagePictures_[static_cast<std::size_t>(index)].reset();
}

// --- Pictures.

bool CControlHandlingDoc::CopyImagesToFolder(const std::filesystem::path& folder)
{
    // Each picture is copied as the folder with a trailing slash plus its logger-side name.
    const std::string target = WithSeparator(folder.string());
    PostedNotices notice(services_);
    // A failed copy is reported and the loop goes on, so every picture is tried, and false is
    // returned at the end.
    bool copied = true;
    CControlHandler* binding = Binding();
    if (binding != nullptr && controlWindow_) {
        int count = 0;
        if (binding->GetNumberOfWindowControls(controlWindow_, count) == 0) {
            for (int i = 0; i < count; ++i) {
                int kind = -1;
                std::string path;
                if (binding->GetWindowControlType(controlWindow_, i, kind) != 0 || kind != kImageKind
                    || binding->GetOriginalFileLocation(controlWindow_, i, path) != 0 || path.empty())
                    continue;
                std::string name;
                // Names the logger cannot use are skipped here; CheckImagesBeforeSave has already
                // refused them before any save gets this far.
                if (MakePictureFileName(name, path, &notice) == kLoggerFileNameUnusable)
                    continue;
                std::error_code error;
                if (!CCustomWebPageHelper::CopyFileIfDifferent(path, target + name, error)) {
                    services_.PostNotice(
                        CCustomWebPageHelper::FormatCannotWrite(path, target), PageServices::kNoticeError);
                    copied = false;
                    continue;
                }
                (void)binding->SetOriginalFileLocation(controlWindow_, i, target + name);
                // A picture shown from outside the page's folder (placed
                // before the page had one), or under a name longer than the
                // logger keeps, is shown from its copy, so the page names
                // the picture that goes with it by the name the logger keeps.
                std::string shown;
                const std::filesystem::path copy(target + name);
                // A control shown from another folder, or under a different file name, is pointed
                // at the copy: a control showing "C:/tmp/LongPictureName.png" is switched to the
                // shortened copy in the target folder.
                if (binding->GetFilename(controlWindow_, i, shown) == 0
                    && (std::filesystem::path(shown).parent_path() != copy.parent_path()
                        || std::filesystem::path(shown).filename() != copy.filename()))
                    (void)binding->SetFilename(controlWindow_, i, target + name);
            }
        }
    }
    if (!settings_.backgroundImagePath.empty()) {
        // The file drawn (for a net read from the logger, the copy that
        // arrived), never a net-cache copy an earlier read-back left.
        const std::string drawn = BackgroundToDraw();
        const std::string source = drawn.empty() ? settings_.backgroundImagePath : drawn;
        std::string name;
        if (MakePictureFileName(name, source, nullptr) != kLoggerFileNameUnusable) {
            std::error_code error;
            // The new path contains a separator, so SetBackgroundImage keeps it as given, and the
            // page text is rebuilt.
            if (CCustomWebPageHelper::CopyFileIfDifferent(source, target + name, error)) {
                SetBackgroundImage(target + name);
                std::error_code sizeError;
                const auto size = std::filesystem::file_size(source, sizeError);
                // The size warning is informational only, and is skipped when the file size cannot
                // be read.
                if (!sizeError && WarnsOfImageSize(size))
                    services_.PostNotice(
                        "Background Image Files should be limited to 180 K each, and all image files to 600 K total",
                        PageServices::kNoticeWarning);
            } else {
                services_.PostNotice(
                    CCustomWebPageHelper::FormatCannotWrite(source, target), PageServices::kNoticeError);
                copied = false;
            }
        }
    }
    return copied;
}

bool CControlHandlingDoc::CheckImagesBeforeSave()
{
    CControlHandler* binding = Binding();
    // Without a binding, or when the count cannot be read, there is nothing to check and the save
    // may go on.
    if (binding == nullptr || !controlWindow_)
        return true;
    int count = 0;
    if (binding->GetNumberOfWindowControls(controlWindow_, count) != 0)
        return true;
    // Each picture is copied beside the page under its logger-side name:
    // two pictures of one name would share one copy.
    std::vector<std::pair<std::string, std::string>> copies;
    for (int i = 0; i < count; ++i) {
        int kind = -1;
        std::string path;
        if (binding->GetWindowControlType(controlWindow_, i, kind) != 0 || kind != kImageKind)
            continue;
        if (binding->GetOriginalFileLocation(controlWindow_, i, path) != 0 || path.empty())
            continue;
        std::error_code error;
        const auto size = std::filesystem::file_size(path, error);
        // A picture whose file size cannot be read, or which is not a regular file, stops the save
        // before anything is copied.
        if (error || !std::filesystem::is_regular_file(path, error)) {
            services_.PostNotice("Cannot Open " + path, PageServices::kNoticeError);
            return false;
        }
        // An oversized picture only warns; the check goes on.
        if (WarnsOfImageSize(size))
            services_.PostNotice("Image Files should be limited to 180 K each, and all image files to 600 K total",
                PageServices::kNoticeWarning);
        std::string name;
        if (MakePictureFileName(name, path, nullptr) == kLoggerFileNameUnusable) {
            services_.PostNotice(
                CCustomWebPageHelper::FormatCannotWrite(path, FolderOf(PathName())), PageServices::kNoticeError);
            return false;
        }
        // Pictures are checked in control order, so a clash is reported against the first control
        // that took the name.
        if (!TakeCopyName(copies, std::move(name), std::move(path)))
            return false;
    }
    // The background is copied beside the page in the same way.
    std::string background;
    // The background joins the same name list as the pictures, so a background and a picture that
    // share a copy name are also caught; a background whose name the logger cannot use is not
    // checked here.
    if (!settings_.backgroundImagePath.empty()
        && MakePictureFileName(background, settings_.backgroundImagePath, nullptr) != kLoggerFileNameUnusable)
        return TakeCopyName(copies, std::move(background), settings_.backgroundImagePath);
    return true;
}

bool CControlHandlingDoc::TakeCopyName(
    std::vector<std::pair<std::string, std::string>>& copies, std::string name, std::string path) const
{
    // Names are compared exactly, case included. The same name is allowed when SamePicture holds,
    // so two controls showing one "logo.png" share a copy, while "a/logo.png" and "b/logo.png"
    // with different bytes stop the save.
    for (const auto& [otherName, otherPath] : copies) {
        if (otherName != name || SamePicture(otherPath, path))
            continue;
        services_.PostNotice("Two pictures of the page have the same file name, " + name + ":\n" + otherPath + "\n"
                + path + "\n\nBoth would be copied beside the page as " + name
                + ", one over the other. Rename one of them and choose it again; the page was not saved.",
            PageServices::kNoticeError);
        return false;
    }
    copies.emplace_back(std::move(name), std::move(path));
    return true;
}

// --- Trackers.

RectTracker* CControlHandlingDoc::Tracker(int index) const
{
    // Null for any index outside trackers_, which is how callers detect a bad index.
    if (index < 0 || index >= static_cast<int>(trackers_.size()))
        return nullptr;
    return trackers_[static_cast<std::size_t>(index)].get();
}

void CControlHandlingDoc::AddTrackerForControl(int index)
{
    CControlHandler* binding = Binding();
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool resizable = false;
    // Without a binding, or when a read fails, the tracker may start at zero size and not
    // resizable.
    if (binding != nullptr) {
        (void)binding->GetWindowControlLocationAndSize(controlWindow_, index, x, y, width, height);
        (void)binding->IsControlResizable(controlWindow_, index, resizable);
    }
    auto tracker = std::make_unique<RectTracker>(Rect{x, y, x + width, y + height}, TrackerStyle(resizable));
    tracker->SetMinimumSize(kTrackerMinimum);
    // Handles stay hidden until the tracker is selected.
    tracker->SetHandleSize(0);
    trackers_.push_back(std::move(tracker));
    // Keeps a picture slot for every tracker; the new slot is empty until the page text fills it.
    pagePictures_.resize(trackers_.size());
}

void CControlHandlingDoc::RemoveTracker(int index)
{
    if (Tracker(index) == nullptr)
        return;
    // Later trackers and picture slots move down one place, and the selection moves with them:
    // with 5 selected, removing 2 makes it 4.
    trackers_.erase(trackers_.begin() + index);
    if (static_cast<std::size_t>(index) < pagePictures_.size())
        pagePictures_.erase(pagePictures_.begin() + index);
    if (selected_ == index)
        selected_ = -1;
    else if (selected_ > index)
        --selected_;
}

void CControlHandlingDoc::DeleteAllTrackers()
{
    trackers_.clear();
    pagePictures_.clear();
    selected_ = -1;
}

void CControlHandlingDoc::OffsetTrackers(int dx, int dy)
{
    // Moves only the frames; the controls move when the trackers are applied to them.
    for (const auto& tracker : trackers_)
        tracker->SetRect(tracker->GetRect().Offset(dx, dy));
}

int CControlHandlingDoc::SelectTrackerAt(Point point)
{
    // Same as a drag selection, with the grab point and the inside flag thrown away.
    Point grab;
    bool inside = false;
    return SelectTrackerForDrag(point, grab, inside);
}

int CControlHandlingDoc::SelectTrackerForDrag(Point point, Point& grab, bool& inside)
{
    int hit = -1;
    for (std::size_t i = 0; i < trackers_.size(); ++i) {
        RectTracker& tracker = *trackers_[i];
        // Hit-tested as a selected tracker would be, so its handles count.
        tracker.SetHandleSize(kSelectedHandleSize);
        // The lowest index that is hit wins; every tracker after it is not tested, and it and any
        // tracker that misses lose their handles.
        const TrackerHit code = hit < 0 ? tracker.HitTest(point) : TrackerHit::Nothing;
        if (code != TrackerHit::Nothing) {
            hit = static_cast<int>(i);
            // The offset from the control's top left, where a drag keeps the point.
            const Rect rect = tracker.GetRect().Normalized();
            // A point at (120,80) on a control whose top left is (100,50) gives a grab of (20,30).
            // When nothing is hit, grab and inside are left untouched and the selection becomes
            // -1.
            grab = Point{point.x - rect.left, point.y - rect.top};
            inside = code == TrackerHit::Middle;
        } else {
            tracker.SetHandleSize(0);
        }
    }
    selected_ = hit;
    return hit;
}

int CControlHandlingDoc::TrackerIndexAt(Point point) const
{
    for (std::size_t i = 0; i < trackers_.size(); ++i) {
        // A copy is probed so that the real trackers' handle sizes, and the selection, stay as
        // they are.
        RectTracker probe = *trackers_[i];
        probe.SetHandleSize(kSelectedHandleSize);
        if (probe.HitTest(point) != TrackerHit::Nothing)
            return static_cast<int>(i);
    }
    return -1;
}

void CControlHandlingDoc::ReloadCachedFiles()
{
    // Cleared before the views are told to reload the cached background.
    filesArrived_ = false;
    UpdateAllViews(nullptr, page_hint::kCacheBackground);
}

void CControlHandlingDoc::SetLocked(bool locked)
{
    locked_ = locked;
    for (std::size_t i = 0; i < trackers_.size(); ++i)
        trackers_[i]->SetHandleSize(!locked && static_cast<int>(i) == selected_ ? kSelectedHandleSize : 0);
}

int CControlHandlingDoc::SyncTrackersFromControls()
{
    CControlHandler* binding = Binding();
    // Returns 3 when there is no binding; otherwise the first failing read's code is returned, and
    // trackers before it have already been updated.
    if (binding == nullptr)
        return 3;
    for (std::size_t i = 0; i < trackers_.size(); ++i) {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        const int result
            = binding->GetWindowControlLocationAndSize(controlWindow_, static_cast<int>(i), x, y, width, height);
        if (result != 0)
            return result;
        trackers_[i]->SetRect({x, y, x + width, y + height});
    }
    return 0;
}

void CControlHandlingDoc::PlaceTracker(int index, const PageArea& page, Rect trueRect, int margin)
{
    RectTracker& tracker = *trackers_[static_cast<std::size_t>(index)];
    CControlHandler* binding = Binding();
    // Without a binding the control is placed as resizable and not symmetric.
    bool resizable = true;
    bool symmetric = false;
    if (binding != nullptr) {
        (void)binding->IsControlResizable(controlWindow_, index, resizable);
        (void)binding->IsControlSymmetric(controlWindow_, index, symmetric);
    }
    // The placed rectangle goes both to the tracker and to the control, so the two agree
    // afterwards.
    const Rect placed = PlaceControlRect(trueRect, margin, page, resizable, tracker.GetRect().Extent(), symmetric);
    tracker.SetRect(placed);
    if (binding != nullptr)
        (void)binding->SetWindowControlLocationAndSize(
            controlWindow_, index, placed.left, placed.top, placed.Width(), placed.Height());
}

void CControlHandlingDoc::ApplyTrackersToControls(const PageArea& page)
{
    for (std::size_t i = 0; i < trackers_.size(); ++i) {
        const RectTracker& tracker = *trackers_[i];
        const Rect rect = tracker.GetRect();
        // The margin is how far the true rectangle reaches left of the frame: a true left of 96
        // with a frame left of 100 gives 4, and no reach gives 0.
        const int margin = tracker.TrueRect().left < rect.left ? rect.left - tracker.TrueRect().left : 0;
        PlaceTracker(static_cast<int>(i), page, tracker.TrueRect(), margin);
    }
}

int CControlHandlingDoc::TrackSelected(
    int index, CanvasWindow& window, Point point, bool allowInvert, const PageArea& page)
{
    RectTracker* tracker = Tracker(index);
    if (tracker == nullptr)
        return kTrackNoSuchTracker;
    const bool changed = tracker->Track(window, point, allowInvert);
    // Placement runs even when Track reports no change; the result is 1 for a change and 0
    // otherwise.
    PlaceTracker(index, page, tracker->GetRect(), 0);
    return changed ? 1 : 0;
}

// --- The document.

void CControlHandlingDoc::DeleteContents()
{
    // The trackers go before the binding releases its controls, so no tracker outlives its
    // control.
    DeleteAllTrackers();
    if (CControlHandler* binding = Binding(); binding != nullptr && controlWindow_)
        (void)binding->ReleaseWindowControls(controlWindow_);
}

bool CControlHandlingDoc::OnNewDocument()
{
    if (!CCorvaneDoc::OnNewDocument())
        return false;
    SetPageFolder(std::nullopt);
    BuildPageXml();
    UpdateAllViews(nullptr);
    return true;
}

bool CControlHandlingDoc::OnOpenDocument(const std::filesystem::path& path)
{
    // The whole file is read and checked before anything of the open page
    // changes: a refused file leaves the page, its name and its folder as
    // they were.
    const FileContents file = ReadWholeFile(path, kLargestPageFile);
    if (file.error.kind != FileErrorKind::None) {
        RefusePageFile(path, file.error.message, false);
        return false;
    }
    CheckedPageText checked = CheckPageText(std::string(file.bytes.begin(), file.bytes.end()));
    if (!checked.good) {
        RefusePageFile(path, checked.problem, checked.checksumProblem);
        return false;
    }
    ClearForOpen();
    DeleteContents();
    SetPageFolder(path);
    // Scroll is reset before the page text is applied and again after, with an update in between.
    UpdateAllViews(nullptr, page_hint::kScrollReset);
    {
        const FlagScope loading(loadingPage_);
        ApplyPageText(std::move(checked.text), checked.content);
    }
    UpdateAllViews(nullptr, 0);
    UpdateAllViews(nullptr, page_hint::kScrollReset);
    (void)SyncTrackersFromControls();
    BuildPageXml();
    UpdateAllViews(nullptr);
    std::string extension = path.extension().string();
    // Only ".xml" files, in any case, are added to the recent pages list; the title is the file
    // name without its extension.
    if (DocNameEquals(extension, ".xml"))
        services_.AddRecentPage(path);
    SetTitle(path.stem().string());
    services_.RememberPageFolder(path.parent_path());
    return true;
}

bool CControlHandlingDoc::OnSaveDocument(const std::filesystem::path& path)
{
    const std::string text = path.string();
    // An empty path or one containing '*' is refused before anything is checked.
    if (text.empty() || text.find('*') != std::string::npos)
        return false;
    if (Binding() == nullptr)
        return false;
    // Every picture is checked before anything is copied or written, so a
    // save that cannot complete leaves the old page file and pictures whole.
    if (!CheckImagesBeforeSave())
        return false;
    if (!CopyImagesToFolder(path.parent_path()))
        return false;
    // The page name is set before the text is built, so it is part of the text that gets written.
    settings_.pageName = text;
    BuildPageXml();
    // Written atomically, and only after the pictures are copied; on failure the error is posted
    // and the save reports false.
    const FileError written = WriteFileAtomically(path, std::string_view(builtText_));
    if (written.kind != FileErrorKind::None) {
        services_.PostNotice(written.message, PageServices::kNoticeError);
        return false;
    }
    if (DocNameEquals(path.extension().string(), ".xml"))
        services_.AddRecentPage(path);
    return true;
}

CControlHandlingDoc::SaveAnswer CControlHandlingDoc::AskToSaveChanges(const std::function<bool()>& save)
{
    // An unmodified page is never asked about.
    if (!IsModified())
        return SaveAnswer::NothingChanged;
    MessageBoxRequest request;
    if (const DocTemplate* owner = Template(); owner != nullptr && owner->MainFrame() != nullptr)
        request.owner = owner->MainFrame()->Handle();
    request.text = "Save changes to " + Title() + "?";
    request.buttons = MessageBoxButtons::YesNoCancel;
    request.icon = MessageBoxIcon::Warning;
    switch (Application::Instance().Prompts().ShowMessageBox(request)) {
    // A failed save counts as Kept, the same as Cancel or a closed box, so the caller does not go
    // on to close the page.
    case kIdYes: return save() ? SaveAnswer::Saved : SaveAnswer::Kept;
    case kIdNo: return SaveAnswer::Declined;
    default: return SaveAnswer::Kept;
    }
}

void CControlHandlingDoc::OnCloseDocument()
{
    // The trackers are cleared before the base class closes the document.
    DeleteAllTrackers();
    CCorvaneDoc::OnCloseDocument();
}

}  // namespace corvane
