#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace corvane {

class CConnectionDetails;
class CNetDoc;
class CWebDoc;
class CWebIcon;
class PageSources;
class CommsWindowServices;
class DisplayServices;
class SettingsStore;
class StatusSink;

// What the page designers need of the program around them: the main
// frame's binding of the display-controls library, the comms window's
// services, the library version the connection state holds, the net cache
// folder, the page recent-file list and folder, the settings store and the
// notices posted to the main frame.
class PageServices {
public:
    // Caption choices of a posted notice: 1 an error, -1 a warning.
    static constexpr int kNoticeError = 1;
    static constexpr int kNoticeWarning = -1;

    virtual ~PageServices() = default;

    // The main frame's binding and the value cache (either may be null).
    virtual DisplayServices& Display() = 0;
    // Null: the views run no embedded comms window.
    virtual CommsWindowServices* CommsServices() = 0;
    virtual SettingsStore& Settings() = 0;
    // The display-controls library the palette bar loads for its pictures
    // (empty: none, the bar keeps its drawn cells).
    virtual std::string ControlLibrary() = 0;
    // The display-controls library's version as the connection state holds
    // it; empty when none was recorded.
    virtual std::string ControlLibVersion() = 0;
    // The folder of files fetched from the logger for the page views, with
    // a separator at its end.
    virtual std::string NetCacheFolder() = 0;
    // The connection's message time-out, the embedded comms window's retry time.
    virtual std::uint32_t MessageTimeoutMs() { return 5000; }

    // The page recent-file list: a page file opened or saved goes first;
    // the menu listing it is refreshed; the lists are saved.
    virtual void AddRecentPage(const std::filesystem::path& path) = 0;
    virtual void RefreshRecentPageMenu() = 0;
    // The net recent-file menu is refreshed (a web icon back from the designer).
    virtual void RefreshRecentNetMenu() {}
    virtual void SaveRecentLists() = 0;
    // The folder page files were last opened from.
    virtual void RememberPageFolder(const std::filesystem::path& folder) = 0;
    // A notice shown by the main frame once the running handler returns.
    virtual void PostNotice(std::string text, int captionChoice) = 0;

    // What the trending page needs besides: the connection state (null: no
    // connection can be made), the main frame's status bar, the program-net
    // document when one is open, the folder probe files are opened from and
    // saved to (with a separator at its end; empty: none chosen yet), the
    // folder a new trending page's pictures are found in, the session's
    // choice to confirm remote values before they are sent.
    virtual CConnectionDetails* Connection() { return nullptr; }
    virtual StatusSink* Status() { return nullptr; }
    virtual const CNetDoc* OpenNetDocument() { return nullptr; }
    // Which files of the net cache folder are the logger's copies for the
    // open net (PageSources): the open net's; null when no net is open, and
    // then no file of the cache is the logger's.
    virtual const PageSources* GetNetPageSources();
    virtual std::string WebViewFolder() { return {}; }
    virtual std::string TrackFileCacheFolder() { return {}; }
    virtual bool* VerifyRemoteValues() { return nullptr; }

    // What the web page designer needs besides: the web icon of the open
    // net whose page is being edited (null: none), the folder a new web
    // page's pictures are found in, and bringing the designer to the front.
    virtual CWebIcon* EditedWebIcon() { return nullptr; }
    virtual void SetEditedWebIcon(CWebIcon* icon) { (void)icon; }
    virtual std::string WebFileCacheFolder() { return {}; }
    virtual CWebDoc* WebDocument() { return nullptr; }
    // The web page document, opened anew when the designer was left (its
    // window shown when show is set, else left unseen until it is shown).
    virtual CWebDoc* OpenWebDocument(bool show)
    {
        (void)show;
        return WebDocument();
    }
    virtual void ShowWebDesigner() {}
};

}  // namespace corvane
