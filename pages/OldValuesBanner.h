#pragma once

#include "platform/ChildWindow.h"

#include <string>
#include <string_view>

namespace corvane {

// The note over a trending page whose values are no longer live: red text
// in a framed white band at the top left of the view, above the page's
// controls, so no control hides it.
class OldValuesBanner final : public ChildWindow {
public:
    explicit OldValuesBanner(WindowHandle parent);
    ~OldValuesBanner() override;

    // Shows the text, sized to fit it, above the parent's other children;
    // an empty text hides the band.
    void ShowText(std::string_view text);
    const std::string& Text() const { return text_; }

protected:
    void OnPaint(DeviceContext& dc) override;

private:
    std::string text_;
};

}  // namespace corvane
