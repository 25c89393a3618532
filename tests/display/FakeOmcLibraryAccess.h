#pragma once

#include "FakeOmcState.h"
#include "platform/SharedLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane::test {

// The folder of the fake libraries, and the path of the whole one or of
// the variant that lacks an entry.
inline std::string FakeOmcPath(const std::string& without = {})
{
    const std::string name = without.empty() ? "corvane_fake_omcontrols" : "corvane_fake_omcontrols_without_" + without;
    return std::string(CORVANE_FAKE_OMCONTROLS_DIR) + "/lib" + name + ".so";
}

// The state of the fake library of that path, reset; the library stays
// loaded for the rest of the run, as the binding leaves it.
inline FakeOmcState& FreshFakeOmcState(const std::string& path = FakeOmcPath())
{
    SharedLibrary library;
    EXPECT_TRUE(library.LoadForProcessLifetime(path)) << library.ErrorText();
    auto* entry = library.ResolveFunction<FakeOmcStateEntry>("FakeOmc_State");
    EXPECT_NE(entry, nullptr) << library.ErrorText();
    static FakeOmcState none;  // only when the fake cannot be found; the expectations above fail
    FakeOmcState& state = entry != nullptr ? *entry() : none;
    state.Reset();
    return state;
}

}  // namespace corvane::test
