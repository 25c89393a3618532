#include "platform/SharedLibrary.h"

#include "FrameTestSupport.h"
#include "TestOutput.h"
#include "platform/BitmapTable.h"
#include "platform/ChildWindow.h"
#include "platform/ToolWindow.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace corvane {
namespace shared_library_test {
namespace {

constexpr const char* kModulePath = CORVANE_LOADABLE_TEST_MODULE;
constexpr const char* kEntryName = "CorvaneTestModuleTriple";
using EntryFunction = int(int);

// Whether the process holds the module now, asked of the loader itself
// without loading it.
bool ModuleInProcess()
{
    void* module = dlopen(kModulePath, RTLD_NOW | RTLD_NOLOAD);
    if (module == nullptr)
        return false;
    dlclose(module);
    return true;
}

TEST(SharedLibraryTest, LoadsByNameAndCallsAnEntryFoundByName)
{
    SharedLibrary library;
    ASSERT_TRUE(library.Load(kModulePath)) << library.ErrorText();
    EXPECT_TRUE(library.IsLoaded());
    EXPECT_EQ(library.ErrorText(), "");

    EntryFunction* triple = library.ResolveFunction<EntryFunction>(kEntryName);
    ASSERT_NE(triple, nullptr) << library.ErrorText();
    EXPECT_EQ(triple(14), 42);
    EXPECT_EQ(library.Resolve(kEntryName), reinterpret_cast<void*>(triple));
}

TEST(SharedLibraryTest, FailuresGiveTheLoadersText)
{
    const std::string missingPath = (test::OutputFile("no-such-library.so")).string();
    struct Case {
        const char* what;
        std::string library;  // empty: nothing loaded
        std::string entry;    // empty: the load itself is expected to fail
        std::string named;    // what the text names
    };
    const Case cases[] = {
        {"missing library by path", missingPath, "", missingPath},
        {"missing library by bare name", "libcorvane-no-such-library.so", "", "libcorvane-no-such-library.so"},
        {"missing entry", kModulePath, "CorvaneNoSuchEntry", "CorvaneNoSuchEntry"},
        // A name alike but for its case is another entry.
        {"entry of another case", kModulePath, "corvanetestmoduletriple", "corvanetestmoduletriple"},
        {"entry of nothing loaded", "", "CorvaneTestModuleTriple", "CorvaneTestModuleTriple"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SharedLibrary library;
        if (!c.library.empty()) {
            const bool loaded = library.Load(c.library);
            EXPECT_EQ(loaded, !c.entry.empty());
            EXPECT_EQ(library.IsLoaded(), loaded);
            if (!loaded) {
                EXPECT_NE(library.ErrorText().find(c.named), std::string::npos) << library.ErrorText();
                continue;
            }
        }
        EXPECT_EQ(library.Resolve(c.entry), nullptr);
        EXPECT_EQ(library.ResolveFunction<EntryFunction>(c.entry), nullptr);
        EXPECT_NE(library.ErrorText().find(c.named), std::string::npos) << library.ErrorText();
        // A look-up that succeeds afterwards clears the failure's text.
        if (library.IsLoaded()) {
            EXPECT_NE(library.Resolve(kEntryName), nullptr);
            EXPECT_EQ(library.ErrorText(), "");
        }
    }
}

TEST(SharedLibraryTest, StaysLoadedWhileOwnedAndGoesWithItsLastOwner)
{
    ASSERT_FALSE(ModuleInProcess());
    {
        SharedLibrary first;
        ASSERT_TRUE(first.Load(kModulePath)) << first.ErrorText();
        EXPECT_TRUE(ModuleInProcess());

        // Moving hands the load over; the emptied object unloads nothing.
        SharedLibrary second(std::move(first));
        EXPECT_FALSE(first.IsLoaded());
        first = SharedLibrary();
        EXPECT_TRUE(ModuleInProcess());
        ASSERT_NE(second.ResolveFunction<EntryFunction>(kEntryName), nullptr);
        EXPECT_EQ(second.ResolveFunction<EntryFunction>(kEntryName)(2), 6);

        SharedLibrary third;
        third = std::move(second);
        EXPECT_TRUE(ModuleInProcess());
        EXPECT_NE(third.Resolve(kEntryName), nullptr);
    }
    EXPECT_FALSE(ModuleInProcess());

    // An explicit release unloads at once, and the object can load again.
    SharedLibrary library;
    ASSERT_TRUE(library.Load(kModulePath));
    library.Release();
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_FALSE(ModuleInProcess());
    EXPECT_EQ(library.Resolve(kEntryName), nullptr);
    ASSERT_TRUE(library.Load(kModulePath));
    EXPECT_TRUE(ModuleInProcess());
}

// The module links the platform as a shared library, so the one the test
// program runs is the one it draws through: what it makes is found by the
// program's own Application, not by a second copy of the platform.
using SharedPlatformTest = test::FrameTest;
using MakeChildFunction = std::uint32_t(std::uint32_t parent, void** child);
using DeleteChildFunction = void(void* child);
using TakeBitmapFunction = std::uint32_t(int width, int height);

TEST_F(SharedPlatformTest, ModulesChildWindowIsTheProgramsAndGoesWithItsParent)
{
    SharedLibrary library;
    ASSERT_TRUE(library.Load(kModulePath)) << library.ErrorText();
    auto* makeChild = library.ResolveFunction<MakeChildFunction>("CorvaneTestModuleMakeChild");
    auto* deleteChild = library.ResolveFunction<DeleteChildFunction>("CorvaneTestModuleDeleteChild");
    ASSERT_NE(makeChild, nullptr) << library.ErrorText();
    ASSERT_NE(deleteChild, nullptr) << library.ErrorText();

    auto parent = std::make_unique<ToolWindow>(frame_, "Page");
    parent->SetClientSize({120, 90});
    parent->SetBackgroundColour({255, 255, 255});
    parent->Show(true);
    void* made = nullptr;
    const WindowHandle child{makeChild(parent->Handle().value, &made)};
    // The module's object is given back before the module is unloaded.
    const std::unique_ptr<void, DeleteChildFunction*> owned(made, deleteChild);
    ASSERT_TRUE(child) << "the module found no application or no parent";
    App().ProcessPending();

    auto* window = dynamic_cast<ChildWindow*>(App().FindWindow(child));
    ASSERT_NE(window, nullptr) << "the program's window table lacks the module's window";
    EXPECT_EQ(window, static_cast<ChildWindow*>(made));
    EXPECT_EQ(window->Parent(), parent->Handle());
    EXPECT_EQ(window->Placement(), (Rect{10, 10, 40, 30}));
    const Bitmap picture = parent->RenderToBitmap();
    EXPECT_EQ(picture.PixelAt(20, 20), (RgbColour{255, 0, 0})) << "the child draws inside its parent";
    EXPECT_EQ(picture.PixelAt(50, 20), (RgbColour{255, 255, 255}));

    parent.reset();
    EXPECT_FALSE(App().IsWindow(child));
    EXPECT_EQ(App().FindWindow(child), nullptr);
    EXPECT_FALSE(static_cast<ChildWindow*>(made)->IsAlive());
}

TEST_F(SharedPlatformTest, ModulesBitmapHandleIsFoundInTheProgramsTable)
{
    SharedLibrary library;
    ASSERT_TRUE(library.Load(kModulePath)) << library.ErrorText();
    auto* takeBitmap = library.ResolveFunction<TakeBitmapFunction>("CorvaneTestModuleTakeBitmap");
    ASSERT_NE(takeBitmap, nullptr) << library.ErrorText();

    BitmapTable& table = App().BitmapHandles();
    const std::size_t heldBefore = table.Count();
    const BitmapHandle handle{takeBitmap(6, 4)};
    ASSERT_TRUE(handle);
    EXPECT_EQ(table.Count(), heldBefore + 1);
    const Bitmap* found = table.Find(handle);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Extent(), (Size{6, 4}));
    EXPECT_EQ(found->PixelAt(5, 3), (RgbColour{0, 160, 0}));
    // The bitmap outlives the module that made it, and the program releases it.
    library.Release();
    ASSERT_NE(table.Find(handle), nullptr);
    EXPECT_EQ(table.Find(handle)->PixelAt(0, 0), (RgbColour{0, 160, 0}));
    EXPECT_TRUE(table.Release(handle));
}

}  // namespace
}  // namespace shared_library_test
}  // namespace corvane
