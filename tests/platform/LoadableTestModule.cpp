// A small library that the shared-library tests load at run time: plain C
// entries, exported by name. It links the platform as a display-controls
// library does, so what it makes goes into the loading program's own
// Application (its window table and bitmap table), not into a copy of its own.

#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/BitmapTable.h"
#include "platform/ChildWindow.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

extern "C" __attribute__((visibility("default"))) int CorvaneTestModuleTriple(int value) { return value * 3; }

// Makes a red child window at (10, 10)-(40, 30) inside the window of the
// parent handle and returns the child's handle, 0 when there is no window
// (no application in reach, or a parent handle that names none). The child
// object goes to the caller in *child (null when none was made), who gives
// it back to CorvaneTestModuleDeleteChild before unloading this library.
extern "C" __attribute__((visibility("default"))) std::uint32_t CorvaneTestModuleMakeChild(
    std::uint32_t parent, void** child)
{
    *child = nullptr;
    try {
        auto window
            = std::make_unique<corvane::ChildWindow>(corvane::WindowHandle{parent}, corvane::Rect{10, 10, 40, 30});
        window->SetBackgroundColour({255, 0, 0});
        const std::uint32_t handle = window->IsAlive() ? window->Handle().value : 0;
        *child = window.release();
        return handle;
    } catch (const std::exception&) {
        return 0;
    }
}

extern "C" __attribute__((visibility("default"))) void CorvaneTestModuleDeleteChild(void* child)
{
    delete static_cast<corvane::ChildWindow*>(child);
}

// Hands a green bitmap of the size to the application's bitmap table and
// returns its handle, which the caller releases; 0 without an application.
extern "C" __attribute__((visibility("default"))) std::uint32_t CorvaneTestModuleTakeBitmap(int width, int height)
{
    try {
        corvane::Bitmap picture(width, height);
        picture.Fill({0, 160, 0});
        return corvane::Application::Instance().BitmapHandles().Take(std::move(picture)).value;
    } catch (const std::exception&) {
        return 0;
    }
}
