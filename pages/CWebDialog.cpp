#include "pages/CWebDialog.h"

#include "base/Cp1252.h"
#include "controls/DosStringEdit.h"
#include "icons/reporting/CWebIcon.h"
#include "netdoc/CNetDoc.h"
#include "pages/CProbePointComparer.h"
#include "pages/CWebDoc.h"
#include "pages/OpenWebIconDesigner.h"
#include "pages/PageServices.h"
#include "platform/Application.h"
#include "platform/Control.h"
#include "platform/DataExchange.h"
#include "platform/EditControl.h"
#include "platform/PromptSink.h"
#include "res/WebDialog.h"
#include "shell/LoggerFileNames.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

namespace corvane {
namespace {

bool IEquals(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// A cut page name is told through the main frame, as a warning.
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

CWebDialog::CWebDialog(CWebIcon& icon, PageServices& services, bool probeCheck, Window* parent)
    : CIconDialog(res::kWebDialog, icon, 0, parent), webIcon_(icon), services_(services), probeCheck_(probeCheck)
{
    On(Notification::Clicked, res::kIdcWebDesign, [this](NotifyEvent&) { OnDesign(); });
}

CWebDialog::~CWebDialog() = default;

std::string CWebDialog::Shown(const std::string& path) const
{
    const std::string cache = services_.NetCacheFolder();
    if (!cache.empty() && IEquals(GetDirectoryPart(path), cache))
        return std::filesystem::path(path).filename().string();
    return path;
}

std::string CWebDialog::FoundPageFile(const std::string& cache) const
{
    // A file of the net cache is the page only when it arrived from the
    // logger for the open net.
    const PageSources* sources = services_.GetNetPageSources();
    std::string found = webIcon_.GetPageFileName();
    if (webIcon_.FindPageFile(found, cache, sources))
        return found;
    // A net read back from a logger names the page file of the computer it
    // was designed on; the page itself was fetched into the net cache under
    // the icon's name.
    if (!cache.empty()) {
        found = cache + WebIconPageFileName(webIcon_.Name());
        if (webIcon_.FindPageFile(found, cache, sources))
            return found;
    }
    return std::string(kNone);
}

bool CWebDialog::OnInitDialog()
{
    // The icon keeps its name as record text.
    pageName_ = Cp1252ToUtf8(webIcon_.Name());
    openedName_ = pageName_;
    SetCaption(kTitle);
    if (!CIconDialog::OnInitDialog())
        return false;
    if (Control* group = GetControl(res::kIdcWebComponents))
        group->SetText(pageName_ + " Page Components");
    pageFile_ = webIcon_.GetPageFileName();
    if (Control* modified = GetControl(res::kIdcWebModified))
        modified->Show(webIcon_.IsModified());
    if (auto* name = GetControlAs<EditControl>(res::kIdcWebPageName))
        name->SetLimitText(kPageNameEditLimit);
    // The page name and the file names take only the logger's name
    // characters, typed or pasted.
    for (const int id : {res::kIdcWebPageName, res::kIdcWebPageFile, res::kIdcWebBackground})
        if (auto* edit = GetControlAs<EditControl>(id))
            (void)DosStringEdit(*edit);

    CWebDoc* web = services_.WebDocument();
    const std::string cache = services_.NetCacheFolder();
    if (webIcon_.GetDesignFlag() && web != nullptr && web->HoldsUnsavedNewPage()) {
        // The designer holds a new page that no name was saved under: it is
        // not the icon's page, so the icon keeps its background. The icon
        // stays the one designed: once that page is saved for it, the
        // designer's background is the icon's.
        background_ = webIcon_.GetBackgroundImageName();
    } else if (webIcon_.GetDesignFlag()) {
        // Back from the designer: its background is the icon's now. A
        // designer left through Exit closed its page, after handing the
        // icon the background it had then.
        background_ = web != nullptr ? TakeDesignersBackground(webIcon_, web->IconsBackground(), services_)
                                     : webIcon_.GetBackgroundImageName();
        webIcon_.SetDesignFlag(false);
        services_.RefreshRecentNetMenu();
    } else {
        if (web != nullptr)
            web->SetBackgroundImage({});
        pageFile_ = FoundPageFile(cache);
        background_ = webIcon_.GetBackgroundImageName();
    }
    pageFile_ = Shown(pageFile_);
    // A picture named by a path of another computer is the one of its name
    // that was fetched into the net cache. One on neither this computer nor
    // the logger stays named, so the user sees which picture to choose
    // again or remove.
    std::string found = background_;
    if (webIcon_.FindPageFile(found, cache, services_.GetNetPageSources()))
        background_ = Shown(found);
    else
        background_ = background_.empty() ? std::string(kNone) : Shown(background_);

    if (Control* design = GetControl(res::kIdcWebDesign)) {
        design->Show(probeCheck_);
        design->Enable(probeCheck_);
    }
    (void)UpdateData(false);
    return true;
}

void CWebDialog::DoDataExchange(DataExchange& exchange)
{
    CIconDialog::DoDataExchange(exchange);
    DdxText(exchange, res::kIdcWebBackground, background_);
    DdxText(exchange, res::kIdcWebPageFile, pageFile_);
    DdxText(exchange, res::kIdcWebPageName, pageName_, kPageNameEditLimit);
}

bool CWebDialog::ApplyFields()
{
    const CNetDoc* net = services_.OpenNetDocument();
    if (net == nullptr)
        return false;
    if (!UpdateData(true))
        return false;
    // A name changed here keeps to the field's characters, whatever way it
    // came in; the name an older net gave the icon is taken as it is.
    if (pageName_ != openedName_ && !DosStringEdit::Accepts(pageName_)) {
        DosStringEdit::ShowRefusal(Handle());
        if (auto* name = GetControlAs<EditControl>(res::kIdcWebPageName)) {
            name->SetFocus();
            name->SetSel(0, -1);
        }
        return false;
    }
    if (probeCheck_) {
        CProbePointComparer comparer;
        std::vector<DataTagChannel> channels;
        if (net->GetDataTagChannels(static_cast<std::size_t>(net->CountConnectedDataTags()), channels))
            for (const DataTagChannel& channel : channels)
                (void)comparer.AddKnownNetPoint(channel.iconId, channel.tagName, channel.valueKind);
        (void)comparer.LoadPagePoints(webIcon_.GetPageText());
        const std::string message = BuildMissingPointsMessage(comparer);
        if (!message.empty()) {
            MessageBoxRequest box;
            box.owner = Handle();
            box.text = message;
            box.caption = std::string(kMismatchCaption);
            box.icon = MessageBoxIcon::Warning;
            (void)Application::Instance().Prompts().ShowMessageBox(box);
        }
        if (CWebDoc* web = services_.WebDocument())
            web->CheckImageNames(webIcon_);
    }
    PostedNotices notices(services_);
    std::string name;
    if (MakeLoggerFileName(name, pageName_, kPageNameLimit, &notices) == kLoggerFileNameUnusable || name.empty())
        name = "web";
    if (const std::size_t xml = name.find(".xml"); xml != std::string::npos)
        name.erase(xml);
    // A name of blanks only is no name.
    if (name.find_first_not_of(' ') == std::string::npos)
        name = "web";
    pageName_ = name;
    std::string found = pageFile_;
    const bool pageFound = webIcon_.FindPageFile(found, services_.NetCacheFolder(), services_.GetNetPageSources());
    if (!webIcon_.SetPageFileName(pageFound ? found : std::string{})) {
        const CWebIcon::PathRefusal refusal = CWebIcon::UnkeptPathText(pageName_, "page file", "page", found);
        services_.PostNotice(
            refusal.words + ".\n" + refusal.way + ", or name another page file.", PageServices::kNoticeError);
        if (auto* field = GetControlAs<EditControl>(res::kIdcWebPageFile))
            field->SetFocus();
        return false;
    }
    (void)UpdateData(false);
    // The icon's name travels through the icon dialogs' own name field.
    if (Control* shared = GetControl(CIconDialog::kIdcName))
        shared->SetText(pageName_);
    return true;
}

void CWebDialog::OnOK()
{
    if (!ApplyFields())
        return;
    CIconDialog::OnOK();
    services_.SetEditedWebIcon(nullptr);
    // No page the designer holds from now on is the icon's: the next
    // opening of this dialog keeps the icon's own background.
    webIcon_.SetDesignFlag(false);
}

void CWebDialog::OnCancel() { CIconDialog::OnCancel(); }

void CWebDialog::OnDesign()
{
    const std::string keptText = webIcon_.GetPageText();
    if (!ApplyFields())
        return;
    webIcon_.SetName(Utf8ToCp1252(pageName_));
    OpenWebIconDesigner(webIcon_, services_, {pageName_, pageFile_, background_, keptText});
    EndDialog(kIdCancel);
}

}  // namespace corvane
