#pragma once

#include <string_view>

namespace corvane {

class CCorvaneIcon;

// Where the open net was read from: a net file or the logger.
enum class NetSource { File, Logger };

// Why a web icon's page is refreshed: its net was just opened or read
// back, or the page file of its name just arrived from the logger in the
// net cache folder.
enum class PageRefreshCause { NetRead, PageArrived };

// How the net document has a web icon's page refreshed from the files
// fetched from the logger: the web page designer, above the net document,
// implements it and the program installs it (CNetDoc::SetWebPageCache).
class WebPageCache {
public:
    virtual ~WebPageCache() = default;
    // Loads the web icon's page (fileName in the net cache folder) into the
    // web page designer, asks for the pictures it shows and the background
    // to be fetched from the logger, and stores the rebuilt page in the
    // icon. A net opened from a file takes its page from the page file the
    // icon names, and its pictures, where this computer holds them; a file
    // of the net cache is its page only once it arrived from the logger for
    // it. True when anything was asked for.
    virtual bool Refresh(CCorvaneIcon& webIcon, std::string_view fileName, NetSource source, PageRefreshCause cause)
        = 0;
};

}  // namespace corvane
