#pragma once

#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/Clock.h"
#include "platform/DeviceContext.h"
#include "testsupport/QuietPrompts.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace corvane::testsupport {

// The toolkit of a fuzz program whose parsers ask it for prompts, threads
// or fonts: offscreen, with prompts that ask nobody. It is made before the
// first input (see FuzzEnvironment) and waits for the fonts that the
// start-up reads on a thread of its own, so the toolkit makes none of its
// font data once the program's exit handler is in place.
class FuzzApplication {
public:
    FuzzApplication()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        app_ = std::make_unique<Application>(std::vector<std::string>{"corvane-fuzz"});
        app_->SetPromptSink(&prompts_);
        // Measuring a text waits while the warm-up thread fills the font
        // database.
        Bitmap canvas(8, 8);
        MemoryContext context(canvas);
        (void)context.TextExtent("M");
    }
    ~FuzzApplication() { app_->SetPromptSink(nullptr); }
    FuzzApplication(const FuzzApplication&) = delete;
    FuzzApplication& operator=(const FuzzApplication&) = delete;

    Application& App() { return *app_; }

private:
    QuietPrompts prompts_;
    std::unique_ptr<Application> app_;
};

}  // namespace corvane::testsupport
