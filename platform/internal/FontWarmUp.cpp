#include "platform/internal/FontWarmUp.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>

#include <system_error>

#if defined(CORVANE_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace corvane::internal {

FontWarmUp::FontWarmUp()
{
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // Without a thread the fonts are read when first needed.
        configurationRead_ = true;
    }
}

FontWarmUp::~FontWarmUp()
{
    {
        std::lock_guard lock(mutex_);
        if (state_ == State::Waiting)
            state_ = State::Cancelled;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void FontWarmUp::ToolkitReady()
{
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return configurationRead_; });
        if (state_ == State::Waiting)
            state_ = State::Ready;
    }
    changed_.notify_all();
}

void FontWarmUp::Run()
{
#if defined(CORVANE_HAVE_FONTCONFIG)
    // The configuration files and caches: most of the time the first text
    // measurement takes. Loaded once per process; the toolkit's own call
    // then finds it loaded.
    (void)FcInit();
#endif
    {
        std::unique_lock lock(mutex_);
        configurationRead_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return state_ != State::Waiting; });
        if (state_ != State::Ready)
            return;
    }
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        (void)QFontDatabase::families();
}

}  // namespace corvane::internal
