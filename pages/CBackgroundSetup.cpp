/*
 * Runs the background-image dialog: it keeps the path, the enabled state and the stretch state for
 * data exchange, shows a preview of the chosen picture and enables the image controls only while
 * the feature is on. The constructor derives the starting check states. OnInitDialog builds the
 * preview wrapper, runs the base initialisation, then previews and enables. Browse prompts for a
 * file, refuses one that is too large for a web page, then writes the path into the edit box and
 * previews it.
 */
#include "pages/CBackgroundSetup.h"

#include "controls/CPictureEx.h"
#include "platform/Application.h"
#include "platform/ButtonControl.h"
#include "platform/DataExchange.h"
#include "platform/PictureControl.h"
#include "platform/PromptSink.h"
#include "res/PageDialogs.h"
#include "res/PageIds.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

namespace corvane {

namespace {

// A path this short names no picture.
constexpr std::size_t kShortestImagePath = 2;

// Built from kMaxWebImageBytes, so the message follows the limit.
std::string TooLargeText()
{
    return "Selected file exceeds maximum size limit of " + std::to_string(CBackgroundSetup::kMaxWebImageBytes)
        + " bytes. Please choose a smaller image file";
}

}  // namespace

// The check states are ints for DdxCheck. A one-character path such as "a" starts disabled. A
// trending owner starts with stretch cleared even when stretch is passed as true.
CBackgroundSetup::CBackgroundSetup(std::string imagePath, bool stretch, bool trendingOwner, Window* parent)
    : Dialog(res::kBackgroundSetupDialog, parent), imagePath_(std::move(imagePath)),
      enabled_(imagePath_.size() >= kShortestImagePath ? 1 : 0), stretch_(stretch && !trendingOwner ? 1 : 0),
      trendingOwner_(trendingOwner)
{
    On(Notification::Clicked, res::kIdcBackgroundEnabled, [this](NotifyEvent&) { OnEnabledClicked(); });
    On(Notification::Clicked, res::kIdcBackgroundBrowse, [this](NotifyEvent&) { OnBrowse(); });
}

CBackgroundSetup::~CBackgroundSetup() = default;

bool CBackgroundSetup::OnInitDialog()
{
    // If the picture control is absent, preview_ stays null and ShowPreview does nothing.
    if (auto* picture = GetControlAs<PictureControl>(res::kIdcBackgroundPreview))
        preview_ = std::make_unique<CPictureEx>(*picture);
    if (trendingOwner_)
        if (Control* stretch = GetControl(res::kIdcBackgroundStretch))
            stretch->Show(false);
    // The preview and the enabling come after the base initialisation, so they act on the controls
    // as that step leaves them.
    const bool result = Dialog::OnInitDialog();
    if (enabled_ != 0)
        ShowPreview(imagePath_);
    // This uses enabled_ as the constructor set it; later changes come only through
    // OnEnabledClicked.
    EnableImageControls(enabled_ != 0);
    return result;
}

void CBackgroundSetup::DoDataExchange(DataExchange& exchange)
{
    DdxCheck(exchange, res::kIdcBackgroundEnabled, enabled_);
    DdxCheck(exchange, res::kIdcBackgroundStretch, stretch_);
    DdxText(exchange, res::kIdcBackgroundPath, imagePath_);
}

void CBackgroundSetup::OnEnabledClicked()
{
    const auto* enabled = GetControlAs<ButtonControl>(res::kIdcBackgroundEnabled);
    // A missing check box counts as unchecked and disables the image controls.
    EnableImageControls(enabled != nullptr && enabled->GetCheck() != 0);
}

void CBackgroundSetup::EnableImageControls(bool enable)
{
    for (const int id : {res::kIdcBackgroundPath, res::kIdcBackgroundStretch, res::kIdcBackgroundBrowse,
             res::kIdcBackgroundPreview, res::kIdcBackgroundHint})
        if (Control* control = GetControl(id))
            control->Enable(enable);
}

void CBackgroundSetup::OnBrowse()
{
    Control* edit = GetControl(res::kIdcBackgroundPath);
    FileDialogRequest request;
    request.owner = Handle();
    request.open = true;
    // The dialog is seeded with the edit box's current text rather than imagePath_, so a path the
    // user typed is offered.
    request.fileName = edit != nullptr ? edit->GetText() : std::string();
    request.filter = std::string(kImageFilter);
    request.defaultExtension = "gif";
    request.fileMustExist = true;
    const std::optional<FileDialogResult> chosen = Application::Instance().Prompts().ShowFileDialog(request);
    // A cancel or an empty selection leaves the edit box and the preview as they were.
    if (!chosen || chosen->paths.empty())
        return;
    const std::string& path = chosen->paths.front();
    // A file whose size cannot be read is taken: its preview stays empty.
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    // For a web page, 81920 bytes is accepted and 81921 is refused; a trending owner accepts any
    // size.
    if (!error && !AcceptsImageBytes(bytes, trendingOwner_)) {
        MessageBoxRequest box;
        box.owner = Handle();
        box.text = TooLargeText();
        Application::Instance().Prompts().ShowMessageBox(box);
        return;
    }
    // The path goes into the edit box only after the size check, so a refused file never replaces
    // it.
    if (edit != nullptr)
        edit->SetText(path);
    ShowPreview(path);
}

void CBackgroundSetup::ShowPreview(const std::string& path)
{
    auto* picture = GetControlAs<PictureControl>(res::kIdcBackgroundPreview);
    if (preview_ == nullptr || picture == nullptr)
        return;
    // Drawing sizes the control to the picture; the picture is then
    // stretched over the middle of the preview's place, a 2-pixel margin
    // all round.
    const DialogRect place = [this] {
        for (const ControlTemplate& control : Layout().controls)
            if (control.id == res::kIdcBackgroundPreview)
                return control.rect;
        return DialogRect{};
    }();
    // On a failed load or draw, the picture is unloaded and the control cleared, so no earlier
    // picture stays shown.
    if (!preview_->LoadFromFile(path) || !preview_->Draw()) {
        preview_->UnLoad();
        picture->ClearImage();
        return;
    }
    // (174 - 170) / 2 = 2 and (104 - 100) / 2 = 2, which gives the 2-pixel margin.
    const int marginX = (kPreviewControlSize.width - kPreviewPictureSize.width) / 2;
    const int marginY = (kPreviewControlSize.height - kPreviewPictureSize.height) / 2;
    picture->Move({place.x + marginX, place.y + marginY, kPreviewPictureSize.width, kPreviewPictureSize.height});
    preview_->SetStretch(true);
}

}  // namespace corvane
