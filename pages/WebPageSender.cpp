#include "pages/WebPageSender.h"

#include "base/AtomicFile.h"
#include "base/Cp1252.h"
#include "base/NoticeSink.h"
#include "comms/CConnectionDetails.h"
#include "halvix/HalvixLib.h"
#include "halvix/HalvixMessages.h"
#include "halvix/protocol/RequestTypes.h"
#include "icons/reporting/CWebIcon.h"
#include "logger/CCommDialog.h"
#include "netdoc/CNetDoc.h"
#include "pages/CWebDoc.h"
#include "pages/CWebFileImage.h"
#include "pages/CWebImageUploader.h"
#include "pages/PageServices.h"
#include "pages/WebImageFiles.h"
#include "platform/Application.h"
#include "platform/PromptSink.h"

#include <vector>

namespace corvane {
namespace {

// What the image tells (a file it cannot make, a full list) goes to the
// main frame as a warning.
class PostedNotices final : public NoticeSink {
public:
    explicit PostedNotices(PageServices& services) : services_(services) {}
    void ShowNotice(std::string_view text, std::string_view, NoticeStyle) override
    {
        services_.PostNotice(std::string(text), PageServices::kNoticeWarning);
    }

private:
    PageServices& services_;
};

}  // namespace

WebPageSender::WebPageSender(PageServices& services)
    : services_(services), notices_(std::make_unique<PostedNotices>(services))
{}

WebPageSender::~WebPageSender()
{
    // The uploader reads the image to its end.
    uploader_.reset();
    image_.reset();
}

CWebIcon* WebPageSender::NetWebIcon() const
{
    const CNetDoc* net = services_.OpenNetDocument();
    if (net == nullptr)
        return nullptr;
    CWebIcon* first = nullptr;
    for (CCorvaneIcon* icon : net->Icons()) {
        auto* web = dynamic_cast<CWebIcon*>(icon);
        if (web == nullptr)
            continue;
        if (web == services_.EditedWebIcon())
            return web;
        if (first == nullptr)
            first = web;
    }
    return first;
}

bool WebPageSender::Sending() const { return uploader_ != nullptr && uploader_->Running(); }

bool WebPageSender::CanSend() const
{
    const CConnectionDetails* connection = services_.Connection();
    return connection != nullptr && connection->IsConnected() && !Sending() && NetWebIcon() != nullptr;
}

WebPageSender::PageSource WebPageSender::FindPage(const CWebIcon& icon) const
{
    PageSource source{icon.GetPageText(), {}};
    std::string pageFile = icon.GetPageFileName();
    if (!CWebIcon::FindPageFile(pageFile, services_.NetCacheFolder(), services_.GetNetPageSources()))
        return source;
    source.folder = std::filesystem::path(pageFile).parent_path();
    if (source.text.empty()) {
        // A net read from its file carries the page's name, not the page.
        const FileContents contents = ReadWholeFile(pageFile, CWebIcon::kMaxPageFileBytes);
        if (contents.error.kind == FileErrorKind::None)
            source.text.assign(contents.bytes.begin(), contents.bytes.end());
    }
    return source;
}

bool WebPageSender::PageUnsaved(const CWebIcon& icon) const
{
    if (icon.IsModified())
        return true;
    // The designer's page is the icon's while the icon is being edited.
    const CWebDoc* web = services_.WebDocument();
    return services_.EditedWebIcon() == &icon && web != nullptr && web->IsModified();
}

void WebPageSender::ShowBox(std::string text, bool warning) const
{
    MessageBoxRequest box;
    box.text = std::move(text);
    box.caption = std::string(CWebImageUploader::kCaption);
    box.icon = warning ? MessageBoxIcon::Warning : MessageBoxIcon::Information;
    (void)Application::Instance().Prompts().ShowMessageBox(box);
}

bool WebPageSender::Send(const std::filesystem::path& workFolder)
{
    if (Sending())
        return false;
    const CConnectionDetails* connection = services_.Connection();
    if (connection == nullptr || !connection->IsConnected()) {
        ShowBox("Connect to a logger before sending web pages.", true);
        return false;
    }
    // Web pages go to the logger with the program net, so they need the
    // right that sending the net needs.
    if (!connection->IsRequestAllowed(kRequestNetSet)) {
        ShowBox(std::string(CCommDialog::kNoRightsText), true);
        return false;
    }
    const CWebIcon* icon = NetWebIcon();
    if (icon == nullptr) {
        ShowBox("The open net has no web icon.", true);
        return false;
    }
    // The icon keeps its name as record text; the boxes, the page's name in
    // the web store and its page list are UTF-8.
    const std::string iconName = Cp1252ToUtf8(icon->Name());
    if (PageUnsaved(*icon)) {
        ShowBox("The web page of " + iconName
                + " has changes that are not saved.\nSave the page before sending it to the logger.",
            true);
        return false;
    }
    const PageSource page = FindPage(*icon);
    // Pictures are copied beside a saved page; those the logger gave for
    // this net are in the net cache.
    const PicturePlaces places{
        page.folder, std::filesystem::path(services_.NetCacheFolder()), services_.GetNetPageSources()};
    WebImageFiles files = CollectWebImageFiles(iconName, page.text, places);
    if (!files.refusal.empty()) {
        ShowBox(files.refusal + "\nNothing was sent to the logger.", true);
        return false;
    }

    if (!files.leftOut.empty()) {
        // Told before anything is sent; the rest of the page goes on.
        std::string text = "The web icon " + iconName + " keeps the pictures of "
            + std::to_string(CWebIcon::kMaxAssignments)
            + " image controls. These pictures of the image controls after them are not sent to the logger:";
        for (const std::string& picture : files.leftOut)
            text += "\n" + picture;
        ShowBox(std::move(text), true);
    }

    uploader_.reset();
    image_ = std::make_unique<CWebFileImage>(workFolder, *notices_);
    if (image_->Open() != 1)
        return false;  // the image told why
    for (const WebImageFile& file : files.files) {
        if (image_->AddFile(file.data, file.name, file.page) != 1) {
            image_->Reset();
            ShowBox("The web page image could not take " + file.name + ".\nNothing was sent to the logger.", true);
            return false;
        }
    }
    image_->Finish();
    if (image_->GetImageSize() == 0) {
        image_->Reset();
        ShowBox(
            "The web page image could not be written in " + workFolder.string() + ".\nNothing was sent to the logger.",
            true);
        return false;
    }
    // The upload raises the library's retry time and puts back the one it
    // found, whatever the connection set.
    if (std::uint32_t retry = 0; CxGetRetryTime(retry) == kCxOk)
        image_->SetRetryTime(retry);
    uploader_ = std::make_unique<CWebImageUploader>(*image_, services_.Status());
    const bool started = uploader_->Start([this](bool uploaded) {
        if (uploaded)
            ShowBox(std::string(kSentText), false);
    });
    if (!started) {
        image_->Reset();
        ShowBox("Starting the web page image failed:\nThe request could not be sent", true);
    }
    return started;
}

}  // namespace corvane
