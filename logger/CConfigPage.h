#pragma once

#include "platform/PropertyPage.h"

#include <bitset>

namespace corvane {

class ConfigImage;
class ConfigSheetContext;

// The base of the pages of the logger configuration sheet that edit the
// sheet's configuration image. A page keeps its values in members: loading
// takes them from the image (and shows them once the page is built; a page
// built later shows them when first made current), packing writes them
// back. The sheet packs only pages that have been displayed, so a page
// never shown sends its items back exactly as read.
class CConfigPage : public PropertyPage {
public:
    CConfigPage(const DialogTemplate& layout, ConfigSheetContext& context);
    ~CConfigPage() override;

    // Takes the page's values from the image.
    virtual void LoadFromConfig() = 0;
    // Takes the values from the controls and writes them into the image.
    virtual void PackIntoConfig() = 0;
    // Writes into image what PackIntoConfig would write had the user
    // changed nothing since the last load: the values loaded, rewritten as
    // the page's packing rewrites them. A send compares the two packs to
    // tell which items the user changed.
    virtual void PackLoadedInto(ConfigImage& image) const = 0;
    // True when the page accepts its values; a refusal has told the user why.
    virtual bool ValidateValues() = 0;
    // Marks in keys the items the page set whole since the last load: a
    // send counts each of their fields as changed in this window, even one
    // that kept its value.
    virtual void MarkItemsSetWhole(std::bitset<256>& /*keys*/) const {}

protected:
    ConfigSheetContext& Context() const { return context_; }

private:
    ConfigSheetContext& context_;
};

}  // namespace corvane
