#pragma once

#include <string_view>

namespace corvane {

class CCorvaneIcon;
class PageSources;

// Where the open net was read from: a net file or the logger.
enum class NetSource { File, Logger };

// How the net document has a web icon's page refreshed from the files
// fetched from the logger: the web page designer, above the net document,
// implements it and the program installs it (CNetDoc::SetWebPageCache).
class WebPageCache {
public:
    virtual ~WebPageCache() = default;
    // Loads the web icon's page into the web page designer, asks for the
    // pictures it shows and the background to be fetched from the logger,
    // and stores the rebuilt page in the icon. sources decides where the
    // page comes from: the page file the icon names on this computer, for a
    // net opened from a file that holds it, else the file fileName of the
    // net cache folder once it arrived from the logger for this net (it is
    // asked for until then). True when anything was asked for.
    virtual bool Refresh(CCorvaneIcon& webIcon, std::string_view fileName, const PageSources& sources) = 0;
};

}  // namespace corvane
