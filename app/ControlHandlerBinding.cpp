#include "app/ControlHandlerBinding.h"

#include "platform/View.h"

namespace corvane {

void ControlHandlerBinding::AttachTo(View* view)
{
    // A failure has shown its box; the binding then refuses every call and
    // the pages show no values.
    (void)handler_.LoadControlLibrary(view != nullptr ? view->Handle() : WindowHandle{});
}

}  // namespace corvane
