#pragma once

#include "pages/CControlHandlingDoc.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

class CWebIcon;

// The document of the web page designer: a designed page that the logger
// serves as its custom web page. Its page window is its view's window,
// attached to the display-controls library as a web page; it opens and
// saves ".xml" page files and, while a web icon of the open net is being
// edited, writes every page it opens or saves into that icon (a page it
// starts, once it is saved under a name).
class CWebDoc : public CControlHandlingDoc {
public:
    // How a web page's window is attached to the library.
    static constexpr std::uint32_t kAttachFlags = 0x1001;
    static constexpr std::string_view kInitialTitle = "Web Page Design";

    explicit CWebDoc(PageServices& services);
    ~CWebDoc() override;

    // Writes the page; on success the path becomes the document's path, a
    // ".xml" goes to the top of the page recent-file list, and a web icon
    // under edit takes the page text and file name and is no longer modified.
    // Each image control whose picture a web icon cannot keep is then told
    // as CheckImageNames tells it.
    bool SaveWebPage(const std::filesystem::path& path);

    // A ".xml" page's pictures are found beside it; a page of another or no
    // extension keeps them in a folder named after it; a new page's in the
    // web file cache folder.
    void SetPageFolder(const std::optional<std::filesystem::path>& path) override;

    bool OnNewDocument() override;
    bool OnOpenDocument(const std::filesystem::path& path) override;
    bool OnSaveDocument(const std::filesystem::path& path) override;
    // A changed page is saved the way the view's Save does it.
    bool SaveModified() override;
    // As SaveModified, telling how the user answered.
    SaveAnswer OfferToSave();

    // Before the designer is left: a web icon under edit takes the page
    // text, and the pictures the page refers to are copied into the net
    // cache folder, so the net carries what the logger will be sent. A new
    // page that no name was saved under changes nothing of the icon.
    void FinishForNet();
    // Before the designer is left with its changes declined: the web icon
    // under edit gets back the page text and modified flag KeepIconsPage
    // took, and that page's pictures are copied into the net cache folder;
    // the page is no longer modified. A new page that no name was saved
    // under never reached the icon, which stays as it is.
    void DropChanges();
    // Whether the page is a new one (File > New) that no name was saved
    // under since: it is not the page of the web icon under edit, which
    // takes it only once it is saved under a name. A page opened or saved,
    // or the icon's page shown in the designer, is no longer new.
    bool HoldsUnsavedNewPage() const { return unsavedNewPage_; }
    // The background a web icon names for the page: the page's background,
    // or, while that is the designer's own copy of a picture the user
    // chose, the picture chosen.
    std::string IconsBackground() const;
    // The icon's page as its file holds it: taken when the designer opens
    // on the icon, and each time a page is opened or saved for it.
    void KeepIconsPage(const CWebIcon& icon);

    // Whether the page's background picture is missing from this computer:
    // the page names one whose file is not there. Then the user is told
    // which picture it is (one the net cache lacks is on neither this
    // computer nor the logger) and where to choose it again or remove it,
    // and the page is not saved; the image controls' pictures are checked
    // by the save itself.
    bool RefuseMissingBackground();

    // The icon takes the pictures of the page's image controls, in order;
    // a picture it cannot take is told through the main frame.
    void CheckImageNames(CWebIcon& icon);

    // The page shown was read from the logger's copy kept in the net cache
    // (cacheFile), and the web icon took it as pageText. Forgotten when
    // another page is started, opened or saved.
    void NoteLoggerCopy(std::filesystem::path cacheFile, std::string pageText);
    // The logger's copy an icon's page text was read from, if it was.
    std::optional<std::filesystem::path> LoggerCopyOf(std::string_view pageText) const;
    // A file Save asks about first, proposing it (the user's own page file
    // that the logger's copy shown differs from); none: Save goes as usual.
    const std::optional<std::filesystem::path>& SaveAsProposal() const { return saveAsProposal_; }
    void SetSaveAsProposal(std::optional<std::filesystem::path> path) { saveAsProposal_ = std::move(path); }

private:
    // The icon takes the page text and file, as saved or opened. A path
    // longer than the icon keeps is refused with a notice naming the page:
    // the icon takes the text, marked modified, and false is returned.
    bool GiveIconThePage(const std::filesystem::path& path);
    // Whether the path is the file the icon's page comes from now.
    bool IsIconsPageFile(const CWebIcon& icon, const std::filesystem::path& path) const;
    void ForgetLoggerCopy();
    // Copies the pictures the icon's page refers to into the net cache.
    void CopyPicturesToNetCache(const CWebIcon& icon);

    std::filesystem::path loggerCopyFile_;
    std::string loggerCopyText_;
    std::optional<std::filesystem::path> saveAsProposal_;
    // What KeepIconsPage took, and of which icon (only compared, never
    // followed).
    const CWebIcon* keptFor_ = nullptr;
    std::string keptText_;
    bool keptModified_ = false;
    bool unsavedNewPage_ = false;
};

}  // namespace corvane
