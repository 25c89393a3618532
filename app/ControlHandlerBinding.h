#pragma once

#include "app/ShellNeighbours.h"
#include "display/CControlHandler.h"

namespace corvane {

// The program's display-controls binding: one CControlHandler, loaded
// without a window when the main frame is made and connected to the view
// of the trending or web window when that comes to the front.
class ControlHandlerBinding final : public DisplayControlsBinding {
public:
    // library: as CControlHandler takes it.
    explicit ControlHandlerBinding(std::string library = CControlHandler::kDefaultLibraryName)
        : handler_(std::move(library))
    {}

    void AttachTo(View* view) override;
    void DetachAllWindows() override { (void)handler_.DetachAllWindows(); }
    CControlHandler* ControlHandler() override { return &handler_; }

private:
    CControlHandler handler_;
};

}  // namespace corvane
