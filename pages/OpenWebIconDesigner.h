#pragma once

#include <string>

namespace corvane {

class CWebIcon;
class PageServices;

// What the designer opens on: the page's name, its page file and
// background picture as named (found on this computer or in the net cache
// folder; a page file found nowhere is taken as none, a background found
// nowhere stays named, and missing, in the designer) and the page text the
// icon held.
struct WebIconPage {
    std::string name;
    std::string pageFile;
    std::string background;
    std::string pageText;
};

// Opens the web page designer on a web icon's page and brings it to the
// front: the icon becomes the web icon being edited (its design flag set,
// so that its dialog takes the designer's background back), and the
// designer shows the page text the icon held, else the page file when it
// is found and the icon is not modified; its title names the page (the
// page file's name without extension, else the page name, else "web").
// The open net's data tags linked to a source become the probe points the
// controls' properties offer.
void OpenWebIconDesigner(CWebIcon& icon, PageServices& services, const WebIconPage& page);

// The designer from outside the icon's dialog (the View menu): on the
// icon's own name, page file, background and page text; when the designer
// already edits this icon's page it only comes to the front, keeping what
// was changed there, and offers the net's data tags again.
void OpenWebIconDesigner(CWebIcon& icon, PageServices& services);

// The icon the designer was opened on takes the designer's background (the
// path as the page names it), when its dialog opens again or when the
// designer is left; a path the icon's record cannot keep is refused with a
// notice, and the icon keeps the background it had. Gives the background
// the icon holds then.
std::string TakeDesignersBackground(CWebIcon& icon, const std::string& background, PageServices& services);

}  // namespace corvane
