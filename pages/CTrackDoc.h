#pragma once

#include "pages/CControlHandlingDoc.h"

#include <filesystem>
#include <optional>

namespace corvane {

// The document of the real-time trending page: a designed page whose
// controls show the logger's data tags live. Its page window is its view's
// window, attached to the display-controls library as a trending page; it
// opens probe files (".xml", or a name without an extension) and saves
// them, keeping them at the top of the page recent-file list; a new page's
// pictures are found in the trending file cache folder, an opened one's
// beside its file.
class CTrackDoc : public CControlHandlingDoc {
public:
    // How a trending page's window is attached to the library.
    static constexpr std::uint32_t kAttachFlags = 0x2003;

    explicit CTrackDoc(PageServices& services);
    ~CTrackDoc() override;

    // Writes the page; on success the path becomes the document's path
    // and its file name its title, a ".xml" goes to the top of the page
    // recent-file list and its folder becomes the probe-file folder.
    bool SaveProbePage(const std::filesystem::path& path);

    void SetPageFolder(const std::optional<std::filesystem::path>& path) override;

    bool OnNewDocument() override;
    bool OnOpenDocument(const std::filesystem::path& path) override;
    bool OnSaveDocument(const std::filesystem::path& path) override;
    // A changed page is saved the way the view's Save does it.
    bool SaveModified() override;

    // Removes every control of the page window from the library.
    void RemoveAllControls();

protected:
    void ClearForOpen() override;
};

}  // namespace corvane
