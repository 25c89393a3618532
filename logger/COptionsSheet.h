#pragma once

#include "platform/PropertySheet.h"

#include <string>

namespace corvane {

// A property sheet with no pages and no behaviour beyond the platform's
// sheet: a caption, a parent and the index of the page it is to open on.
// Without pages it opens on none.
class COptionsSheet : public PropertySheet {
public:
    explicit COptionsSheet(std::string caption, Window* parent = nullptr, int firstPage = 0);
    ~COptionsSheet() override;

    int FirstPage() const { return firstPage_; }

private:
    int firstPage_;
};

}  // namespace corvane
