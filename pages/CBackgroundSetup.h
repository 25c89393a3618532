#pragma once

#include "platform/Dialog.h"
#include "platform/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace corvane {

class CPictureEx;

// "Insert Background Image": the picture behind a designed page, whether
// it is shown and whether it is stretched over the page. It opens with
// "Background Image Enabled" checked and a preview when the path it is
// given has at least 2 characters; the check box enables the rest. A
// trending page has no stretching: its box is hidden and unchecked, and
// its pictures may be of any size, whereas a web page's are limited to
// kMaxWebImageBytes. The path is kept whole, however deep its folder. OK
// reads the boxes and the path, which the caller then takes (and copies
// the picture itself); Cancel changes nothing.
class CBackgroundSetup : public Dialog {
public:
    static constexpr std::uint32_t kMaxWebImageBytes = 81920;
    // The preview control and the part of it the picture is stretched over.
    static constexpr Size kPreviewControlSize{174, 104};
    static constexpr Size kPreviewPictureSize{170, 100};
    static constexpr std::string_view kImageFilter
        = "Image Files (*.bmp, *.gif, *.jpg)|*.bmp;*.gif;*.jpg|Bitmaps (*.bmp)|*.bmp|GIF Files (*.gif)|*.gif|"
          "JPEG Files (*.jpg)|*.jpg||";

    CBackgroundSetup(std::string imagePath, bool stretch, bool trendingOwner, Window* parent = nullptr);
    ~CBackgroundSetup() override;

    const std::string& ImagePath() const { return imagePath_; }
    bool IsEnabled() const { return enabled_ != 0; }
    bool IsStretched() const { return stretch_ != 0; }
    // The preview; null until the dialog opens.
    CPictureEx* Preview() const { return preview_.get(); }

    // Whether a picture file of that many bytes may be chosen.
    static bool AcceptsImageBytes(std::uintmax_t bytes, bool trendingOwner)
    {
        return trendingOwner || bytes <= kMaxWebImageBytes;
    }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& exchange) override;

private:
    void OnEnabledClicked();
    void OnBrowse();
    void EnableImageControls(bool enable);
    void ShowPreview(const std::string& path);

    std::string imagePath_;
    int enabled_;
    int stretch_;
    bool trendingOwner_;
    std::unique_ptr<CPictureEx> preview_;
};

}  // namespace corvane
