#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace corvane {

class CProbePointComparer;
class CommsWindowServices;
class DisplayServices;
class SettingsStore;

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
    // The display-controls library the palette bar loads for its pictures.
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
    virtual void SaveRecentLists() = 0;
    // The folder page files were last opened from.
    virtual void RememberPageFolder(const std::filesystem::path& folder) = 0;
    // The probe points a page's controls may be bound to: the open net's
    // data tags, else the logger's points; none known leaves the list empty.
    virtual void AddKnownPoints(CProbePointComparer& comparer) { (void)comparer; }
    // A notice shown by the main frame once the running handler returns.
    virtual void PostNotice(std::string text, int captionChoice) = 0;
};

}  // namespace corvane
