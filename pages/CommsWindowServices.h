#pragma once

#include "display/DisplayServices.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

class CControlHandlingDoc;
class LoggerTimeZone;
class StatusSink;

// The open net's web icon whose page a file of the logger's web store is.
struct WebIconOfPageFile {
    std::string name;           // the icon's name in UTF-8, as the user typed it
    std::string recordName;     // the same name as the icon's record keeps it, in Windows-1252
    bool netFromLogger = true;  // the net was read from the logger, not opened from a file
    std::string pageFile;       // the page file the icon names
};

// What the comms window of the page views needs of the program: the
// display-controls binding and the value cache (either may be null), the
// main window's status bar, the logger's time zone, the trace of replies
// it only notes, and for page files fetched from the logger the page
// document they are for, the net cache folder they go to, the web icon
// whose page a file is and the notices that tell of a page the logger
// lacks.
class CommsWindowServices : public DisplayServices {
public:
    virtual StatusSink& Status() = 0;
    virtual LoggerTimeZone& TimeZone() = 0;
    virtual void Trace(std::string_view line) { (void)line; }
    // The page document the logger serves (the web page designer's); null
    // when there is none.
    virtual CControlHandlingDoc* ServedPageDocument() { return nullptr; }
    // Where fetched page files go; empty when there is no such folder.
    virtual std::filesystem::path NetCacheFolder() { return {}; }
    // A fetched file is whole in the net cache folder (before the page
    // document's views reload the cached pictures).
    virtual void PageFileArrived(const std::filesystem::path& file) { (void)file; }
    // The open net's web icon whose page the logger's web store keeps under
    // fileName (WebIconPageFileName); nullopt when the file is no web icon's
    // page.
    virtual std::optional<WebIconOfPageFile> WebIconOfPage(std::string_view fileName)
    {
        (void)fileName;
        return std::nullopt;
    }
    // A notice the main frame shows once the running handler returns.
    virtual void PostNotice(std::string text) { (void)text; }
};

}  // namespace corvane
