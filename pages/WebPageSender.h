#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace corvane {

class CWebFileImage;
class CWebIcon;
class CWebImageUploader;
class NoticeSink;
class PageServices;

// "Send Web Pages to Logger", from the web page designer and the net
// editor: the open net's web icon's page and the pictures it shows are
// packed into the web file image (made in the folder the caller gives, the
// program's per-user data folder) and sent to the connected logger, the
// status bar's progress running meanwhile; a box then says they were sent,
// or the uploader's box names the step that failed. A user without the
// right to send the program net, a page that is not saved, an icon without
// a page, or a picture that cannot be read or is not whole is refused with a box before
// anything is made or sent. The pictures of image controls after the 20th,
// which the web icon cannot keep, are named in a box and left out; the rest
// is sent. One sending at a time.
class WebPageSender {
public:
    static constexpr int kSendCommand = 32920;
    static constexpr std::string_view kMenuText = "Sen&d Web Pages to Logger";
    static constexpr std::string_view kSentText = "Web pages sent to the logger";

    explicit WebPageSender(PageServices& services);
    ~WebPageSender();
    WebPageSender(const WebPageSender&) = delete;
    WebPageSender& operator=(const WebPageSender&) = delete;

    // The web icon of the open net whose page is sent: the one being
    // edited, else the net's first; null when the net has none.
    CWebIcon* NetWebIcon() const;
    // Connected to a logger, a net with a web icon open, nothing being sent.
    bool CanSend() const;
    bool Sending() const;

    // Makes the image in workFolder and starts sending it; false when
    // nothing was sent (the reason shown in a box).
    bool Send(const std::filesystem::path& workFolder);

private:
    // The icon's page: its text, else its page file; and the folder that
    // file is in (where the page's pictures were copied when it was saved).
    struct PageSource {
        std::string text;
        std::filesystem::path folder;
    };
    PageSource FindPage(const CWebIcon& icon) const;
    bool PageUnsaved(const CWebIcon& icon) const;
    void ShowBox(std::string text, bool warning) const;

    PageServices& services_;
    std::unique_ptr<NoticeSink> notices_;
    // Kept until the next sending: the uploader's window is the one whose
    // reply ends the sending.
    std::unique_ptr<CWebFileImage> image_;
    std::unique_ptr<CWebImageUploader> uploader_;
};

}  // namespace corvane
